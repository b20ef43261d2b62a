/*
 * Turns the announcements JSON into the maps and lists that the views show. The functions keep no
 * state between calls, and flags or counts of the wrong JSON type become false or 0. Times pass
 * through utcIso before they are formatted. needsAck decides both the card's mark and which
 * announcements become work items, so the two agree.
 */
#include "features/home/announcements/announcements_model.h"

#include "core/format/formatters.h"
#include "core/json_text.h"

#include <QRegularExpression>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::home::announcements {

namespace {

// Only a JSON true sets the flag: 1 or "true" counts as false. The type test has to come first,
// because get<bool>() throws on another type.
bool annFlag(const core::Json &map, const char *key)
{
    const core::Json &value = core::memberOf(map, key);
    return value.is_boolean() && value.get<bool>();
}

} // namespace

std::optional<QString> utcIso(const core::Json &value)
{
    if (value.is_null())
        return std::nullopt;
    const QString text = core::textOf(value).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // Matches a trailing offset such as "+07:00" or "+0700". The end of a bare "2024-05-01" does
    // not match, because a dash and not a colon stands between its last two numbers.
    static const QRegularExpression offset(u"[+-]\\d\\d:?\\d\\d$"_s);
    if (text.contains(u'T') || text.endsWith(u'Z') || offset.match(text).hasMatch())
        return text;
    // "2024-05-01 08:30:00" becomes "2024-05-01T08:30:00Z". Without the "Z", Qt's ISO parsing
    // would take the time as local and shift it by the user's offset.
    QString iso = text;
    if (const qsizetype space = iso.indexOf(u' '); space >= 0)
        iso[space] = u'T';
    return iso + u'Z';
}

bool needsAck(const core::Json &announcement)
{
    return annFlag(announcement, "require_ack") && !annFlag(announcement, "acked");
}

QVariantMap announcementCard(const core::Json &announcement)
{
    QStringList meta;
    if (const QString author = core::memberText(announcement, "author_name", QString());
        !author.isEmpty())
        meta.append(author);
    meta.append(
        core::formatDate(utcIso(core::memberOf(announcement, "created_at")).value_or(QString())));
    // "all" and an unknown audience add no label, so the meta line then ends with the date.
    const QString audience = core::memberText(announcement, "audience", u"all"_s);
    if (audience == u"internal")
        meta.append(u"internal"_s);
    else if (audience == u"project")
        meta.append(u"tenaga projek"_s);
    const core::Json &acks = core::memberOf(announcement, "acks");
    const QString linkLabel = core::memberText(announcement, "link_label", QString());
    return {{u"id"_s, core::memberText(announcement, "id", QString())},
            {u"title"_s, core::memberText(announcement, "title", QString())},
            {u"body"_s, core::memberText(announcement, "body", QString())},
            {u"meta"_s, meta.join(u" · "_s)},
            {u"pinned"_s, annFlag(announcement, "pinned")},
            {u"requireAck"_s, annFlag(announcement, "require_ack")},
            {u"acked"_s, annFlag(announcement, "acked")},
            {u"needsAck"_s, needsAck(announcement)},
            {u"linkUrl"_s, core::memberText(announcement, "link_url", QString())},
            {u"linkLabel"_s, linkLabel.isEmpty() ? u"Buka dokumen"_s : linkLabel},
            {u"acks"_s, acks.is_number() ? acks.get<qint64>() : 0}};
}

QVariantMap ackRow(const core::Json &confirmation)
{
    // A null name falls back to "sub". A name of blanks does not: it stays as the name and gives
    // the initial "?", while " ani" gives "A".
    const QString name = core::memberOf(confirmation, "name").is_null()
                             ? core::memberText(confirmation, "sub", QString())
                             : core::memberText(confirmation, "name", QString());
    const QString trimmed = name.trimmed();
    const auto at = utcIso(core::memberOf(confirmation, "at"));
    return {{u"initial"_s, trimmed.isEmpty() ? u"?"_s : trimmed.left(1).toUpper()},
            {u"name"_s, name},
            {u"at"_s, at ? core::formatDate(*at, true) : u"—"_s}};
}

QVariantList announcementWorkItems(const core::Json &answer)
{
    QVariantList items;
    const core::Json &list = core::memberOf(answer, "announcements");
    if (!list.is_array())
        return items;
    for (const core::Json &announcement : list) {
        if (!announcement.is_object() || !needsAck(announcement))
            continue;
        const QString id = core::memberText(announcement, "id", QString());
        const QString age = core::relativeTime(
            utcIso(core::memberOf(announcement, "created_at")).value_or(QString()));
        // The row's own id carries a prefix while announcementId keeps the plain one for requests:
        // 42 gives "ann-42" and "42".
        items.append(
            QVariantMap{{u"id"_s, u"ann-"_s + id},
                        {u"announcementId"_s, id},
                        {u"title"_s, core::memberText(announcement, "title", u"Pengumuman"_s)},
                        {u"subtitle"_s, core::memberText(announcement, "author_name", u"Admin"_s) +
                                            u" · "_s + age},
                        {u"icon"_s, u"mark_email_unread"_s},
                        {u"urgency"_s, u"today"_s},
                        {u"route"_s, u"/announcements"_s},
                        {u"actionLabel"_s, u"Sudah baca"_s}});
    }
    return items;
}

} // namespace velto::home::announcements
