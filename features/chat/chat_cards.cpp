/*
 * Turns chat messages and JSON records into flat maps and strings that QML can draw directly.
 * chatCardFor picks a builder by message type; the builder reads the metadata through the core
 * member helpers, fills gaps with fallback texts and names the layout in the "card" key.
 * Recommended files, suggestion rows and video labels are worked out the same way, without shared
 * state. contactCardMetadata goes in the opposite direction and writes keys that cardEmployee
 * later reads, so the two must agree on the names.
 */
#include "features/chat/chat_cards.h"

#include "core/json_text.h"
#include "features/chat/chat_models.h"

#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::chat {
namespace {

constexpr int kMaxRecommended = 6;
constexpr QRgb kStoryGreen = 0xFF08725F;

// The pattern is not anchored, so a colour is also found inside longer text such as a gradient.
// Short forms such as #fff do not match.
const QRegularExpression &cardHexPattern()
{
    static const QRegularExpression pattern(u"#([0-9a-fA-F]{6})"_s);
    return pattern;
}

QColor cardColourOf(const QRegularExpressionMatch &match)
{
    // The pattern guarantees six hex digits, so the conversion cannot fail: "#10243a" becomes
    // 0xFF10243A.
    return QColor::fromRgb(0xFF000000u | match.captured(1).toUInt(nullptr, 16));
}

// Empty parts are skipped, so no separator is left dangling: a position without a department gives
// just the position.
QString cardJoined(const Json &meta, std::initializer_list<const char *> keys)
{
    QStringList parts;
    for (const char *key : keys) {
        const QString part = core::memberText(meta, key).value_or(QString());
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(u" · "_s);
}

QVariantMap cardRef(const ChatMessage &m, const Json &meta)
{
    const bool document = m.type() == u"document"_s;
    const QString link = core::memberText(meta, "url").value_or(QString());
    const QString summary = core::memberText(meta, "summary").value_or(QString());
    QString title = core::memberText(meta, "title").value_or(QString());
    // Only a title that cannot be read at all falls back to the name, with the message body as its
    // default; a title that is present but empty stays empty.
    if (!core::memberText(meta, "title"))
        title = core::memberText(meta, "name", m.body());
    return {{u"card"_s, u"ref"_s},
            {u"document"_s, document},
            {u"link"_s, link},
            {u"title"_s, title},
            {u"summary"_s, summary.isEmpty() ? u"Buka referensi internal"_s : summary},
            {u"action"_s, link.isEmpty() ? QString()
                          : document     ? u"Buka dokumen"_s
                                         : u"Buka aset"_s}};
}

QVariantMap cardEmployee(const ChatMessage &m, const Json &meta, const QString &myId)
{
    const QString id = core::memberText(meta, "id").value_or(QString());
    // The body stands in only when the name key is missing. A key that yields no text leaves the
    // name empty.
    const QString name = meta.is_object() && meta.contains("name")
                             ? core::memberText(meta, "name").value_or(QString())
                             : m.body();
    QString subtitle = cardJoined(meta, {"position", "department"});
    if (subtitle.isEmpty())
        subtitle = core::memberText(meta, "email", u"Karyawan VELTO"_s);
    // A card without an id, or one showing the signed-in user, offers no message button.
    return {{u"card"_s, u"employee"_s},
            {u"id"_s, id},
            {u"name"_s, name},
            {u"subtitle"_s, subtitle},
            {u"canMessage"_s, !id.isEmpty() && id != myId}};
}

QVariantMap cardStory(const ChatMessage &m, const Json &meta)
{
    const QString type = core::memberText(meta, "storyType", u"text"_s);
    const QString text = core::memberText(meta, "storyBody").value_or(QString());
    const QString background = core::memberText(meta, "storyBackground").value_or(QString());
    // A photo story without an attachment has no picture to show, so it is drawn as a text story,
    // though its line below still says "📷 Foto" when the story has no text.
    const bool image = type == u"image"_s && m.hasAttachment();
    const bool video = type == u"video"_s;
    QStringList colours;
    // A video without a background gets a dark blue here; other stories without one get the
    // default green from chatStoryColours.
    for (const QColor &c : chatStoryColours(
             video && background.isEmpty() ? QStringView(u"#10243a") : QStringView(background)))
        colours << c.name();
    QString line = text;
    if (line.isEmpty())
        line = video ? u"🎬 Video"_s : type == u"image"_s ? u"📷 Foto"_s : u"Story"_s;
    return {
        {u"card"_s, u"story"_s},
        {u"storyType"_s, image   ? u"image"_s
                         : video ? u"video"_s
                                 : u"text"_s},
        {u"colours"_s, colours},
        {u"imageId"_s, image ? m.attachmentId().value_or(QString()) : QString()},
        {u"thumbText"_s, text.isEmpty() ? u"Story"_s : text},
        {u"thumbInk"_s,
         chatHexColour(core::stringMember(core::memberOf(meta, "storyStyle"), "color")).name()},
        {u"heading"_s,
         (u"Story "_s + core::memberText(meta, "storyOwnerName").value_or(QString())).trimmed()},
        {u"line"_s, line}};
}

QVariantMap cardCall(const ChatMessage &m, const Json &meta, const QString &myId, bool group)
{
    const QString status = core::memberText(meta, "callStatus").value_or(QString());
    const bool failed =
        status == u"missed"_s || status == u"declined"_s || status == u"cancelled"_s;
    const bool video = core::memberText(meta, "callType").value_or(QString()) == u"video"_s;
    bool whole = false;
    const qint64 read =
        core::memberText(meta, "durationSeconds").value_or(QString()).toLongLong(&whole);
    // Text that is not a whole number, such as "12.5" or an empty string, counts as zero seconds,
    // and the line then shows no duration.
    const qint64 seconds = whole ? read : 0;
    // With an empty myId the call counts as incoming.
    const bool outgoing = !myId.isEmpty() && m.senderId() == myId;
    QStringList parts{outgoing ? u"Keluar"_s : u"Masuk"_s, video ? u"Video"_s : u"Suara"_s};
    // Minutes do not roll over into hours: 75 seconds gives "1:15" and 3605 gives "60:05".
    if (seconds > 0)
        parts << QString::number(seconds / 60) + u':' +
                     QString::number(seconds % 60).rightJustified(2, u'0');
    QString title = m.body();
    if (title.isEmpty())
        title = failed ? u"Panggilan tak terjawab"_s : u"Panggilan"_s;
    return {{u"card"_s, u"call"_s},
            {u"failed"_s, failed},
            {u"video"_s, video},
            {u"outgoing"_s, outgoing},
            {u"title"_s, title},
            {u"line"_s, parts.join(u" · "_s)},
            // Calling again is offered in direct chats only.
            {u"again"_s, group   ? QString()
                         : video ? u"Panggil video lagi"_s
                                 : u"Panggil lagi"_s}};
}

} // namespace

QVariantMap chatCardFor(const ChatMessage &message, const QString &myId, bool group)
{
    // A deleted message gets no card, whatever its type and metadata.
    if (message.deleted())
        return {};
    const QString type = message.type();
    const Json meta = message.metadata();
    // Both types share one builder and give a card named "ref"; only the document flag and the
    // action text tell them apart.
    if (type == u"document"_s || type == u"asset"_s)
        return cardRef(message, meta);
    if (type == u"employee"_s)
        return cardEmployee(message, meta, myId);
    if (type == u"story_reply"_s)
        return cardStory(message, meta);
    if (type == u"call"_s)
        return cardCall(message, meta, myId, group);
    return {};
}

QVariantList chatRecommendedFiles(const Json &metadata)
{
    const Json &files = core::memberOf(metadata, "recommendedFiles");
    QVariantList out;
    // Metadata without a list under this key simply gives no rows.
    if (!files.is_array())
        return out;
    for (const Json &file : files) {
        if (out.size() >= kMaxRecommended)
            break;
        QString line = core::memberText(file, "summary").value_or(QString());
        if (line.isEmpty())
            line = core::memberText(file, "mime", u"Dokumen VelDrive"_s);
        // Covers a mime that comes back empty, so the row does not end up with a blank second
        // line.
        if (line.isEmpty())
            line = u"Dokumen VelDrive"_s;
        out << QVariantMap{{u"name"_s, core::memberText(file, "name", u"Dokumen"_s)},
                           {u"line"_s, line},
                           {u"url"_s, core::memberText(file, "url").value_or(QString())}};
    }
    return out;
}

QColor chatHexColour(QStringView text)
{
    const auto match = cardHexPattern().match(text);
    return match.hasMatch() ? cardColourOf(match) : QColor(Qt::white);
}

QList<QColor> chatStoryColours(QStringView text)
{
    QList<QColor> out;
    auto it = cardHexPattern().globalMatch(text);
    while (it.hasNext())
        out << cardColourOf(it.next());
    // The result holds at least one colour, so callers can draw a background without checking for
    // an empty list.
    if (out.isEmpty())
        out << QColor::fromRgb(kStoryGreen);
    return out;
}

QString chatVideoCardLabel(const QString &name, std::optional<double> progress)
{
    // No progress means nothing is being uploaded, so the label offers playback. Otherwise the
    // fraction is rounded to a percentage: 0.426 reads as 43%.
    if (!progress)
        return u"Putar video "_s + name;
    return u"Mengunggah video "_s + QString::number(std::lround(*progress * 100)) + u'%';
}

// The kind decides which fields are read. A user shows the handle, an employee the position and
// department, then the email, and other kinds their summary, or the kind itself when there is
// none.
QString chatSuggestionLine(const Json &item)
{
    const QString kind = core::memberText(item, "kind").value_or(QString());
    if (kind == u"user"_s) {
        const auto handle = core::memberText(item, "username");
        return handle && !handle->isEmpty() ? u"@"_s + *handle : u"Pengguna"_s;
    }
    if (kind == u"employee"_s) {
        const QString line = cardJoined(item, {"position", "department"});
        if (!line.isEmpty())
            return line;
        return core::memberText(item, "email", u"Karyawan"_s);
    }
    const QString summary = core::memberText(item, "summary").value_or(QString());
    return summary.isEmpty() ? kind : summary;
}

core::Json contactCardMetadata(const ChatUser &user)
{
    core::Json meta = core::Json::object();
    meta["id"] = core::utf8(user.id());
    meta["name"] = core::utf8(user.name());
    // Position is taken from the raw record and copied only when it is a string. An absent
    // position or department leaves its key out, and cardJoined then skips it.
    if (const core::Json &position = core::memberOf(user.raw(), "position"); position.is_string())
        meta["position"] = position;
    if (const auto department = user.department())
        meta["department"] = core::utf8(*department);
    return meta;
}

} // namespace velto::chat
