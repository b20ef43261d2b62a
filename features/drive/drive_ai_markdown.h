#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QTimer>
#include <QtQmlIntegration/qqmlintegration.h>

#include <vector>

class QTextDocument;

namespace velto::drive {

// One marked piece of a line of an answer.
struct DriveAiRun
{
    enum class Style { Plain, Bold, Code, Italic };
    Style style = Style::Plain;
    QString text;
    friend bool operator==(const DriveAiRun &, const DriveAiRun &) = default;
};

// One block of an answer: a gap, a heading, a paragraph or a list item with its marker.
struct DriveAiBlock
{
    enum class Kind { Gap, Heading, Paragraph, Item };
    Kind kind = Kind::Paragraph;
    int level = 0;  // headings: the number of hash marks
    QString marker; // items: "•" or "<n>."
    std::vector<DriveAiRun> runs;
};

// The storage AI's light markdown: headings of one to four hash marks, bullet and numbered
// items, bold, inline code and italics; everything else shows as typed.
[[nodiscard]] std::vector<DriveAiBlock> driveAiBlocks(const QString &text);
[[nodiscard]] std::vector<DriveAiRun> driveAiRuns(const QString &line);

// The colours and size an answer is drawn with: accent colours the list markers, codeGround the
// inline code's background, fontSize is the base size in pixels.
struct DriveAiLook
{
    QColor accent;
    QColor codeGround;
    qreal fontSize = 14;
};

// Writes the blocks of text into document as runs with formats (the answer's text is never
// read as markup), replacing what it held.
void renderDriveAi(QTextDocument &document, const QString &text, const DriveAiLook &look);
// Appends blocks [from, to) of an answer to document; from 0 starts the document afresh.
void appendDriveAiBlocks(QTextDocument &document, const std::vector<DriveAiBlock> &blocks,
                         size_t from, size_t to, const DriveAiLook &look);

// Writes an answer into its text area's document: its beginning at once and the rest after the
// frame that shows it, so that the start of a long answer shows in the next frame instead of
// waiting until all of it is laid out and drawn.
class DriveAiWriter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The text area written into (its document and its window).
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    // Whether all of the last answer is in the document.
    Q_PROPERTY(bool complete READ complete NOTIFY completeChanged)

public:
    // More than a window shows at the narrowest width: the first frame holds what is seen.
    static constexpr qsizetype kFirstPart = 6000;

    explicit DriveAiWriter(QObject *parent = nullptr);

    [[nodiscard]] QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *view);
    [[nodiscard]] bool complete() const { return m_next >= m_blocks.size(); }

    // Replaces what the view shows by the answer text.
    Q_INVOKABLE void write(const QString &text, const QColor &accent, const QColor &codeGround,
                           qreal fontSize);

Q_SIGNALS:
    void viewChanged();
    void completeChanged();

private:
    [[nodiscard]] QTextDocument *document() const;
    void writeNext();

    QPointer<QQuickItem> m_view;
    std::vector<DriveAiBlock> m_blocks;
    size_t m_next = 0;
    DriveAiLook m_look;
    QMetaObject::Connection m_frames;
    // The rest waits for the event loop's next turn after the frame, so the frame goes out first.
    QTimer m_rest;
};

} // namespace velto::drive
