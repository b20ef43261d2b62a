#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <vector>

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

// The answer drawn as rich text for one selectable text area: every piece of the answer is
// escaped, only the renderer's own marks become markup.
class DriveAiHtml : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The blocks of text as one document; accent colours the list markers, codeGround the
    // inline code's background, fontSize the base size in pixels.
    Q_INVOKABLE [[nodiscard]] static QString html(const QString &text, const QString &accent,
                                                  const QString &codeGround, qreal fontSize);
};

} // namespace velto::drive
