#pragma once

#include "features/editor/pdf_engine.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>
#include <vector>

namespace velto::pdf_editor {

// The text layer of one page: the text and one rectangle per character, in page fractions.
struct PageTextCache
{
    QString text;
    std::vector<QRectF> rects;
    [[nodiscard]] bool empty() const { return text.isEmpty() || rects.empty(); }
};

// The character at or nearest a page-fraction point, scored dx² + 4·dy²; -1 when none lies
// within tolerance.
[[nodiscard]] int charAt(const PageTextCache &cache, QPointF p, double tolerance = 0.02);
// Whether a tool reacts to drags (else to taps).
[[nodiscard]] bool toolDraws(const QString &tool);
// The colour a new mark of a tool takes when the user chose colour.
[[nodiscard]] quint32 toolColor(const QString &tool, quint32 chosen);
// A finished drag's mark is worth keeping.
[[nodiscard]] bool markKept(const editor::PdfMark &mark);

// The annotator: one page at a time of the editor's pages, drawn on with one of the tools; every
// change goes straight into the page's marks.
class PdfAnnotateState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "Halaman 2 / 5".
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(int index READ index NOTIFY changed)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY changed)
    Q_PROPERTY(bool canPrev READ canPrev NOTIFY changed)
    Q_PROPERTY(bool canNext READ canNext NOTIFY changed)
    // The chosen tool's id, colour, stroke width and font size.
    Q_PROPERTY(QString tool READ tool WRITE setTool NOTIFY changed)
    Q_PROPERTY(int colorIndex READ colorIndex WRITE setColorIndex NOTIFY changed)
    Q_PROPERTY(double strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY changed)
    Q_PROPERTY(double fontSize READ fontSize WRITE setFontSize NOTIFY changed)
    // The slider sets the stroke width (else the font size).
    Q_PROPERTY(bool sliderStroke READ sliderStroke NOTIFY changed)
    // The line above the page for some tools.
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    // The tools {id, glyph, label} and the colours {color, name}.
    Q_PROPERTY(QVariantList tools READ tools CONSTANT)
    Q_PROPERTY(QVariantList colors READ colors CONSTANT)
    // The displayed page's size in points (its aspect ratio fits the page area).
    Q_PROPERTY(QSizeF pageSize READ pageSize NOTIFY changed)

public:
    explicit PdfAnnotateState(QObject *parent = nullptr);

    // The pages edited, shared with their owner, and the page shown first.
    void attach(std::shared_ptr<std::vector<editor::PageRef>> pages, int index);

    Q_INVOKABLE void go(int index);
    Q_INVOKABLE void undo();
    // Gestures in pixels of a page area of width × height.
    Q_INVOKABLE void press(double x, double y, double width, double height);
    Q_INVOKABLE void drag(double x, double y, double dx, double dy, double width, double height);
    Q_INVOKABLE void release();
    Q_INVOKABLE void tap(double x, double y, double width, double height);
    // The text dialog's answer: the trimmed text, or undefined when cancelled.
    Q_INVOKABLE void answerText(const QVariant &text);

    [[nodiscard]] QString title() const;
    [[nodiscard]] int index() const { return m_index; }
    [[nodiscard]] bool canUndo() const;
    [[nodiscard]] bool canPrev() const { return m_index > 0; }
    [[nodiscard]] bool canNext() const;
    [[nodiscard]] QString tool() const { return m_tool; }
    void setTool(const QString &tool);
    [[nodiscard]] int colorIndex() const { return m_colorIndex; }
    void setColorIndex(int index);
    [[nodiscard]] quint32 color() const;
    [[nodiscard]] double strokeWidth() const { return m_strokeWidth; }
    void setStrokeWidth(double width);
    [[nodiscard]] double fontSize() const { return m_fontSize; }
    void setFontSize(double size);
    [[nodiscard]] bool sliderStroke() const;
    [[nodiscard]] QString hint() const;
    [[nodiscard]] static QVariantList tools();
    [[nodiscard]] static QVariantList colors();
    [[nodiscard]] QSizeF pageSize() const;

    // For the canvas and for tests.
    [[nodiscard]] editor::PageRef *page() const;
    [[nodiscard]] std::vector<editor::PdfMarkPtr> shownMarks() const;
    [[nodiscard]] editor::PdfMarkPtr hit(QPointF pixel, QSizeF area) const;
    void setTextCache(const QString &key, PageTextCache cache);
    // Whether the shown page's text has arrived from the engine thread.
    [[nodiscard]] bool textReady() const;
    [[nodiscard]] std::vector<editor::PdfMarkPtr> textMarks(const PageTextCache &cache, int a,
                                                            int b) const;

Q_SIGNALS:
    void changed();
    // Ask for a text: its dialog's title, hint and first value; answerText() replies.
    void textRequested(const QString &title, const QString &hint, const QString &initial);
    void textAnswered(const QVariant &text);
    void toast(const QString &text);

private:
    QCoro::Task<std::optional<QString>> askText(QString title, QString hint, QString initial);
    QCoro::Task<> textTap(QPointF p, QString tool);
    QCoro::Task<> editTextAt(QPointF p, QSizeF area);
    QCoro::Task<> placePicture(QPointF p);
    // The shown page's text when it has arrived, else the empty cache (and its loading starts).
    [[nodiscard]] const PageTextCache &loadedText();
    // Starts loading the shown page's text on the engine thread unless it is there or coming.
    void prefetchText();
    QCoro::Task<PageTextCache> fetchText(editor::PageRef ref);
    void previewSelection(QPointF p);

    std::shared_ptr<std::vector<editor::PageRef>> m_pages;
    int m_index = 0;
    QString m_tool = QStringLiteral("ink");
    int m_colorIndex = 1;
    double m_strokeWidth = 0.004;
    double m_fontSize = 0.024;
    editor::PdfMarkPtr m_current;
    std::vector<editor::PdfMarkPtr> m_preview;
    editor::PdfMarkPtr m_grabbed;
    bool m_resizing = false;
    std::optional<QPointF> m_dragStart;
    QSizeF m_area;
    QHash<QString, PageTextCache> m_text;
    QSet<QString> m_textPending;
};

} // namespace velto::pdf_editor
