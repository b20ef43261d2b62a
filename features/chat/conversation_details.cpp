/*
 * Shapes receipt entries and grouped reactions into the maps and lists that the detail sheets
 * show. Both functions work on their arguments alone, with no request and no stored state, so a
 * sheet is a snapshot of the moment it was built. Within a section or emoji the rows keep the
 * order of the input.
 */
#include "features/chat/conversation_details.h"

#include "core/format/formatters.h"
#include "core/json_text.h"

#include <nlohmann/json.hpp>

#include <array>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::chat {

QVariantMap conversationReceipts(const std::vector<Json> &entries)
{
    std::array<QVariantList, 3> groups; // read, delivered, not delivered
    for (const Json &entry : entries) {
        const auto readAt = core::memberText(entry, "readAt");
        const auto deliveredAt = core::memberText(entry, "deliveredAt");
        // readAt wins over deliveredAt, so an entry that has both counts once, as read.
        const int group = readAt ? 0 : deliveredAt ? 1 : 2;
        const QString line = readAt        ? u"Dibaca "_s + core::formatDate(*readAt, true)
                             : deliveredAt ? u"Terkirim "_s + core::formatDate(*deliveredAt, true)
                                           : u"Belum terkirim"_s;
        // tick falls as the group index rises: 3 for read, 2 for delivered, 1 for not delivered.
        groups[group] << QVariantMap{
            {u"userId"_s, core::memberText(entry, "id", core::stringMember(entry, "userId"))},
            {u"name"_s, core::memberText(entry, "name").value_or(QString())},
            {u"line"_s, line},
            {u"tick"_s, 3 - group}};
    }
    static const std::array<QString, 3> titles{u"Dibaca"_s, u"Terkirim"_s, u"Belum terkirim"_s};
    QVariantList sections;
    for (size_t i = 0; i < groups.size(); ++i) {
        if (!groups[i].isEmpty())
            sections << QVariantMap{{u"title"_s, titles[i]}, {u"rows"_s, groups[i]}};
    }
    // Read entries are counted against all entries: 2 read out of 5 gives "Dilihat 2 dari 5
    // anggota".
    return {{u"line"_s, u"Dilihat "_s + QString::number(groups[0].size()) + u" dari "_s +
                            QString::number(entries.size()) + u" anggota"_s},
            {u"sections"_s, sections}};
}

QVariantList conversationReactions(const ReactionGroups &groups, const Json &profile,
                                   const QString &myId)
{
    QHash<QString, QString> names;
    const Json &members = core::memberOf(profile, "members");
    if (members.is_array()) {
        for (const Json &member : members) {
            if (member.is_object())
                names.insert(core::memberText(member, "id").value_or(QString()),
                             core::memberText(member, "name").value_or(QString()));
        }
    }
    const Json &user = core::memberOf(profile, "user");
    // The order decides the name: one's own id is "Anda" even when the members list names it, then
    // come the members, then the profile's user, and last the general word "Pengguna".
    const auto nameOf = [&](const QString &id) {
        if (id == myId)
            return u"Anda"_s;
        if (names.contains(id))
            return names.value(id);
        if (user.is_object() && core::memberText(user, "id") == id)
            return core::memberText(user, "name").value_or(QString());
        return u"Pengguna"_s;
    };
    QVariantList rows;
    for (const auto &[emoji, users] : groups) {
        for (const QString &id : users) {
            // The empty check keeps a missing own id from matching an empty user id and offering
            // that row for removal.
            const bool mine = !myId.isEmpty() && id == myId;
            rows << QVariantMap{{u"userId"_s, id},
                                {u"name"_s, nameOf(id)},
                                {u"line"_s, mine ? u"Ketuk untuk menghapus"_s : QString()},
                                {u"emoji"_s, emoji},
                                {u"mine"_s, mine}};
        }
    }
    return rows;
}

} // namespace velto::chat
