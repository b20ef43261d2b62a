#pragma once

#include "core/json.h"

#include <QColor>
#include <QObject>
#include <QQuickTextDocument>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <vector>

class QTextDocument;

namespace velto::meet {

// The avatar colour of a participant or person, from a stable hash of the key.
[[nodiscard]] QColor meetAvatarColor(const QString &key);
// One or two upper-case initials of a name, "?" for a blank name.
[[nodiscard]] QString meetInitials(const QString &name);

// One run of a line's inline content.
struct MeetRun
{
    enum class Kind { Plain, Bold, Italic, Code, Link };
    Kind kind = Kind::Plain;
    QString text;
    bool operator==(const MeetRun &) const = default;
};

// One block of meeting minutes as the line-based reader classifies it.
struct MeetBlock
{
    enum class Kind { Code, Gap, Heading, Rule, ListItem, Quote, Table, Paragraph };
    Kind kind = Kind::Paragraph;
    int level = 0;     // heading level 1..6, list level 0..4
    QString text;      // code text, heading title, item, quote or paragraph text
    QString marker;    // an ordered item's marker as written; empty for bullets
    int check = -1;    // list check box: -1 none, 0 open, 1 ticked
    QStringList cells; // table cells
};

// Splits minutes written in the small line-based markdown subset into blocks.
[[nodiscard]] std::vector<MeetBlock> parseMeetMarkdown(const QString &source);
// The inline runs of one line: bold, italics, code and link texts, never nested.
[[nodiscard]] std::vector<MeetRun> meetInlineRuns(const QString &text);
// Writes the blocks of source into document as formatted text (no markup is interpreted).
void renderMeetMarkdown(QTextDocument &document, const QString &source, bool dark);

// What meeting views ask of the helpers above.
class MeetText final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The dark room colours of meeting pages, whatever the program's own mode.
    Q_PROPERTY(QColor roomBackground READ roomBackground CONSTANT)
    Q_PROPERTY(QColor roomSurface READ roomSurface CONSTANT)
    Q_PROPERTY(QColor roomAccent READ roomAccent CONSTANT)
    Q_PROPERTY(QColor roomText READ roomText CONSTANT)
public:
    [[nodiscard]] static QColor roomBackground() { return QColor(0x14, 0x14, 0x14); }
    [[nodiscard]] static QColor roomSurface() { return QColor(0x24, 0x24, 0x24); }
    [[nodiscard]] static QColor roomAccent() { return QColor(0xD6, 0xAE, 0x7B); }
    [[nodiscard]] static QColor roomText() { return QColor(0xF5, 0xF3, 0xEF); }
    using QObject::QObject;
    Q_INVOKABLE static QColor avatarColor(const QString &key) { return meetAvatarColor(key); }
    Q_INVOKABLE static QString initials(const QString &name) { return meetInitials(name); }
    // Fills the document of a read-only TextEdit with the rendered minutes.
    Q_INVOKABLE static void render(QQuickTextDocument *document, const QString &source);
};

} // namespace velto::meet

namespace velto::meet {
// A value that came back from QML (a map of a meeting) as JSON again.
[[nodiscard]] core::Json meetJsonOf(const QVariant &value);
// Puts text on the system clipboard.
void meetCopy(const QString &text);
} // namespace velto::meet
