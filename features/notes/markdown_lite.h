#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <vector>

class QQmlEngine;
class QJSEngine;

namespace velto::notes {

// The kinds of a note body's lines.
enum class LineKind { Heading, Todo, Done, Bullet, Text };

// One parsed line: its kind, the indentation and marker as written, and what is shown.
struct MdLine
{
    LineKind kind = LineKind::Text;
    QString prefix;
    QString content;

    [[nodiscard]] static MdLine parse(const QString &line);
    friend bool operator==(const MdLine &, const MdLine &) = default;
};

// A run of a line's content: plain or bold.
struct InlineSpan
{
    QString text;
    bool bold = false;
    friend bool operator==(const InlineSpan &, const InlineSpan &) = default;
};

// The runs of a content: "**…**" (lazily, within the line) is bold without its asterisks,
// everything else plain; no empty plain run.
[[nodiscard]] std::vector<InlineSpan> inlineSpans(const QString &text);
// The body with its line-th line (counted in the whole body) ticked or unticked.
[[nodiscard]] QString toggleLine(const QString &body, int line);

// What the note body's reading view draws, for QML.
class MarkdownLite final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static MarkdownLite &instance();
    static MarkdownLite *create(QQmlEngine *, QJSEngine *);

    // The shown lines of a body, at most maxLines (0: all): [{index, kind ("heading", "todo",
    // "done", "bullet", "text"), html (the content with its bold runs, escaped), empty}], and
    // a last {kind: "more"} when lines were cut.
    Q_INVOKABLE static QVariantList lines(const QString &body, int maxLines = 0);
    // The check mark's colour on a ticked box.
    Q_INVOKABLE static QColor checkInk(bool dark);
    // toggleLine() for the view's taps.
    Q_INVOKABLE static QString toggle(const QString &body, int line);

private:
    MarkdownLite() = default;
};

} // namespace velto::notes
