#pragma once

#include "features/editor/editor_common.h"
#include "features/editor/pdf_engine.h"
#include "features/editor/pdf_engine_async.h"
#include "features/pdf_tools/pdf_page_view.h"

#include <QCoroTask>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>
#include <vector>

namespace velto::pdf_tools {

// "Redaksi": areas of a PDF marked by hand or found by text and patterns, then blacked out for
// good by turning the marked pages into pictures. The source file is never changed.
class PdfRedactState : public QObject, public PdfPageProvider
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    // What a running find or apply is doing ("Mencari di halaman 3/50…"); empty otherwise.
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(int pageIndex READ pageIndex NOTIFY changed)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY changed)
    Q_PROPERTY(double pageAspect READ pageAspect NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // The page's rectangles and the one being drawn: {x, y, w, h, drawing} in page fractions.
    Q_PROPERTY(QVariantList rects READ rects NOTIFY changed)
    Q_PROPERTY(int total READ total NOTIFY changed)
    Q_PROPERTY(QStringList patternLabels READ patternLabels CONSTANT)
    Q_PROPERTY(int revision READ revision NOTIFY changed)

public:
    explicit PdfRedactState(QObject *parent = nullptr);
    ~PdfRedactState() override;

    [[nodiscard]] editor::PdfDocPtr pageDocument() const override { return m_doc; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] QString status() const { return m_status; }
    [[nodiscard]] int pageIndex() const { return m_index; }
    [[nodiscard]] int pageCount() const { return static_cast<int>(m_pages.size()); }
    [[nodiscard]] double pageAspect() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QVariantList rects() const;
    [[nodiscard]] int total() const;
    [[nodiscard]] int markedPages() const;
    [[nodiscard]] QStringList patternLabels() const;
    [[nodiscard]] int revision() const { return m_revision; }
    [[nodiscard]] const std::vector<QRectF> &marksOf(int page) const;

    Q_INVOKABLE void start(const QVariantMap &source);
    Q_INVOKABLE void retry();
    Q_INVOKABLE void goToPage(int index);
    Q_INVOKABLE void dragStart(double x, double y);
    Q_INVOKABLE void dragMove(double x, double y);
    Q_INVOKABLE void dragEnd();
    Q_INVOKABLE void tap(double x, double y);
    Q_INVOKABLE void clearAll();
    // "Tandai semua" of the find dialog.
    Q_INVOKABLE void findText(const QString &text);
    Q_INVOKABLE void findPattern(int index);
    // The apply button: the confirmation, or the toast when nothing is marked.
    Q_INVOKABLE void requestApply();
    Q_INVOKABLE void apply();
    Q_INVOKABLE void answerPassword(const QString &password);
    Q_INVOKABLE void cancelPassword();

    // Runs one find over every page (tests call it directly).
    QCoro::Task<> find(QRegularExpression regex, QString label);

Q_SIGNALS:
    void changed();
    void toast(const QString &text, bool bad);
    void passwordRequested(const QString &name, bool retry);
    void passwordAnswered(const QVariant &password);
    void confirmRequested(const QString &text);
    void exportRequested(const QString &path, const QString &name, const QVariant &source);

private:
    QCoro::Task<> open();
    QCoro::Task<> applyTask();
    // Opens the source on the engine thread; throws PdfPasswordError when it is locked.
    QCoro::Task<editor::PdfDocPtr> load(QString password);
    void setStatus(const QString &text);

    editor::EditorSource m_source;
    editor::PdfDocPtr m_doc;
    std::vector<editor::PageRef> m_pages;
    std::vector<std::vector<QRectF>> m_marks;
    int m_index = 0;
    bool m_loading = true;
    bool m_busy = false;
    QString m_status;
    // Raised when the screen goes away: a running find or apply stops at its next page.
    editor::PdfCancel m_cancel;
    QString m_error;
    std::optional<QPointF> m_anchor;
    std::optional<QRectF> m_drag;
    int m_revision = 0;
};

} // namespace velto::pdf_tools
