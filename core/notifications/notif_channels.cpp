/*
 * Holds the fixed table of notification channels and picks one of them for a pushed message. The
 * message's own channel and category ids are tried first, then an ordered list of rules on type,
 * route, title and single members, and last the general channel. The table, the id index and the
 * list of owned channels are built on first use and kept for the life of the process. The index
 * and the owned list point into the table, so the table must not change once it is built. Rules
 * refer to channels by id text alone, so a renamed id has to be changed in the rule list as well
 * as in the table.
 */
#include "core/notifications/notif_channels.h"
#include "core/json_text.h"

#include <QHash>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

// A classification rule: a message of type (when set) whose further condition holds (when set)
// goes to channel.
using Pred = bool (*)(const QString &type, const QString &route, const QString &title,
                      const Json &message);

struct Rule
{
    // A plain function pointer: the lambdas below convert to it because they capture nothing.
    // Whatever a rule needs has to come in through the four arguments.
    Pred matches;
    // Has to be an id from buildTable. The compiler does not check this; forPush answers an id it
    // cannot find with the fallback channel.
    const char16_t *channel;
};

// Exact and case-sensitive. A caller that wants to ignore case lowers the text first, as the
// call_end rule does with the status.
bool is(const QString &type, std::initializer_list<const char16_t *> names)
{
    for (const auto *n : names) {
        if (type == QStringView(n))
            return true;
    }
    return false;
}

// Substring test, also case-sensitive. forPush lowers the title before the rules run, so the parts
// must be written in lower case or they can't match.
bool containsAny(const QString &text, std::initializer_list<const char16_t *> parts)
{
    for (const auto *p : parts) {
        if (text.contains(QStringView(p)))
            return true;
    }
    return false;
}

bool isTaskRoute(const QString &route)
{
    // Compiled once, on the first call. The pattern is anchored at the start only, so
    // "/office/tasks/12" matches through its prefix, while "/office/letters" does not.
    static const QRegularExpression pattern(
        u"^/(center/reimbursements|office/(requests|timesheet|tasks)|travel|insights)"_s);
    return pattern.match(route).hasMatch();
}

// In order; the first that holds picks the channel.
const std::array<Rule, 35> kRules{{
    {[](auto &t, auto &, auto &, auto &m) {
         // Must stay ahead of the group rule: a group message with mention "1" goes to
         // chat_mention and would otherwise end in chat_group.
         return t == u"chat"_s && memberText(m, "mention", {}) == u"1"_s;
     },
     u"chat_mention"},
    {[](auto &t, auto &, auto &, auto &m) {
         // The group flag is accepted as "1" or "true"; any other value leaves the message to the
         // private-message rule that follows.
         return t == u"chat"_s && is(memberText(m, "isGroup", {}), {u"1", u"true"});
     },
     u"chat_group"},
    {[](auto &t, auto &, auto &, auto &) { return t == u"chat"_s; }, u"messages"},
    {[](auto &t, auto &, auto &, auto &) { return t == u"call"_s; }, u"call"},
    {[](auto &t, auto &, auto &, auto &m) {
         // Lowered first, so "Missed" counts as "missed". A call that ended with another status,
         // or without one, falls through to the plain call channel.
         return t == u"call_end"_s &&
                is(memberText(m, "status", {}).toLower(),
                   {u"missed", u"no_answer", u"timeout", u"cancelled", u"canceled", u"unanswered"});
     },
     u"call_missed"},
    {[](auto &t, auto &, auto &, auto &) { return t == u"call_end"_s; }, u"call"},
    {[](auto &t, auto &, auto &, auto &) { return t == u"announcement"_s; }, u"announcements"},
    {[](auto &t, auto &, auto &ti, auto &) { return t == u"meet"_s && ti.contains(u"undang"_s); },
     u"meet_invite"},
    {[](auto &t, auto &, auto &ti, auto &) {
         // Reached only when the title has no "undang", because the invitation rule runs first:
         // "undangan: rapat dimulai besok" is an invitation, not a running meeting.
         return t == u"meet"_s && containsAny(ti, {u"dimulai", u"berlangsung"});
     },
     u"meet_live"},
    {[](auto &t, auto &, auto &, auto &) { return t == u"meet"_s; }, u"meet"},
    {[](auto &t, auto &, auto &, auto &m) {
         // Any non-empty reminder value is enough, and it wins over the review rule even when the
         // route contains "tinjauan".
         return t == u"absensi"_s && !memberText(m, "reminder", {}).isEmpty();
     },
     u"absensi"},
    {[](auto &t, auto &r, auto &, auto &) {
         // The word may stand anywhere in the route, unlike the prefix tests that the other route
         // rules use.
         return t == u"absensi"_s && r.contains(u"tinjauan"_s);
     },
     u"absensi_review"},
    {[](auto &t, auto &, auto &, auto &) { return t == u"absensi"_s; }, u"absensi_status"},
    {[](auto &t, auto &, auto &, auto &) { return t == u"reminder"_s; }, u"reminders"},
    {[](auto &t, auto &, auto &, auto &) {
         return is(t, {u"kudos", u"greeting"});
     },
     u"social_reactions"},
    {[](auto &t, auto &, auto &ti, auto &) {
         // Feed mentions and replies share the channel of chat mentions. A title such as "budi
         // membalas kudos anda" fits this rule and the next one, and the order decides for
         // chat_mention.
         return t == u"social"_s && containsAny(ti, {u"menyebut", u"membalas"});
     },
     u"chat_mention"},
    {[](auto &t, auto &, auto &ti, auto &) {
         // As a substring, "suka" also catches longer forms such as "disukai".
         return t == u"social"_s && containsAny(ti, {u"kudos", u"suka"});
     },
     u"social_reactions"},
    {[](auto &t, auto &, auto &, auto &) { return t == u"social"_s; }, u"social_feed"},
    {[](auto &t, auto &r, auto &, auto &) {
         // The route splits badges in two: those under /assessment go to assessment, the others to
         // engage through the next rule.
         return t == u"badge"_s && r.startsWith(u"/assessment"_s);
     },
     u"assessment"},
    {[](auto &t, auto &, auto &, auto &) { return t == u"badge"_s; }, u"engage"},
    {[](auto &t, auto &, auto &, auto &) {
         return is(t, {u"event", u"poll", u"celebration", u"leaderboard"});
     },
     u"engage"},
    {[](auto &t, auto &, auto &, auto &) { return t == u"tournament"_s; }, u"games"},
    {[](auto &t, auto &, auto &, auto &) { return t == u"mail"_s; }, u"mail"},
    {[](auto &t, auto &, auto &, auto &) { return t == u"briefing"_s; }, u"assistant"},
    {[](auto &t, auto &, auto &, auto &) {
         // After the letter rule that follows, the rules look at the route alone, so they see just
         // the messages whose type no earlier rule has taken, such as an empty type. Among them
         // "/engage/tournaments" must stay before "/engage", or tournaments would land in engage
         // instead of games.
         return is(t, {u"approval", u"task"});
     },
     u"tasks"},
    {[](auto &t, auto &, auto &, auto &) { return t == u"letter"_s; }, u"letters"},
    {[](auto &, auto &r, auto &, auto &) { return r.startsWith(u"/update"_s); }, u"app_update"},
    {[](auto &, auto &r, auto &, auto &) { return r.startsWith(u"/games"_s); }, u"games"},
    {[](auto &, auto &r, auto &, auto &) { return r.startsWith(u"/engage/tournaments"_s); },
     u"games"},
    {[](auto &, auto &r, auto &, auto &) { return r.startsWith(u"/engage"_s); }, u"engage"},
    {[](auto &, auto &r, auto &, auto &) { return r.startsWith(u"/assessment"_s); }, u"assessment"},
    {[](auto &, auto &r, auto &, auto &) { return r.startsWith(u"/center/letters"_s); },
     u"letters"},
    {[](auto &, auto &r, auto &, auto &) { return isTaskRoute(r); }, u"tasks"},
    {[](auto &, auto &r, auto &, auto &) { return r.startsWith(u"/ai"_s); }, u"assistant"},
    {[](auto &, auto &r, auto &, auto &) { return r.startsWith(u"/mail"_s); }, u"mail"},
}};

std::vector<NotifChannelDef> buildTable()
{
    using L = NotifLevel;
    // The description comes last here but before the level in the struct. The initialiser below
    // goes by position, so a new field in NotifChannelDef has to be added there at the matching
    // place.
    const auto c = [](const char16_t *id, const char16_t *label, const char16_t *group, L level,
                      const char16_t *description) {
        return NotifChannelDef{QString::fromUtf16(id),
                               QString::fromUtf16(label),
                               QString::fromUtf16(group),
                               QString::fromUtf16(description),
                               level,
                               false,
                               std::nullopt};
    };
    // The order of the entries is the order that all() and owned() hand out. Ids must be unique,
    // because the index keeps one entry for an id, the last one inserted.
    std::vector<NotifChannelDef> t{
        c(u"messages", u"Pesan pribadi", u"comm", L::Max, u"Pesan VeChat dari satu orang"),
        c(u"chat_group", u"Pesan grup", u"comm", L::High, u"Pesan baru di grup VeChat"),
        c(u"chat_mention", u"Mention & balasan", u"comm", L::Max,
          u"Saat Anda disebut atau dibalas, di chat maupun feed"),
        c(u"call", u"Panggilan masuk", u"comm", L::Max,
          u"Layar penuh saat ada panggilan suara/video"),
        c(u"call_missed", u"Panggilan tak terjawab", u"comm", L::High,
          u"Riwayat panggilan yang terlewat"),
        c(u"social_reactions", u"Reaksi & kudos", u"comm", L::Normal,
          u"Suka, kudos, dan ucapan dari rekan"),
        c(u"social_feed", u"Feed, Story & Reels", u"comm", L::Normal,
          u"Komentar & aktivitas di postingan"),
        c(u"meet_invite", u"Meeting: undangan", u"work", L::High,
          u"Undangan & perubahan jadwal meeting"),
        c(u"meet", u"Meeting: pengingat", u"work", L::High, u"Pengingat meeting sebentar lagi"),
        c(u"meet_live", u"Meeting: mulai sekarang", u"work", L::Max, u"Meeting sudah dimulai"),
        c(u"absensi", u"Diradiv: pengingat masuk/pulang", u"work", L::High,
          u"Pengingat absen masuk, terlambat, dan pulang"),
        c(u"absensi_status", u"Diradiv: status", u"work", L::Normal,
          u"Hasil pengajuan & status presensi Anda"),
        c(u"absensi_review", u"Diradiv: tinjauan", u"work", L::High,
          u"Pengecualian presensi tim yang perlu ditinjau"),
        c(u"tasks", u"Tugas & persetujuan", u"work", L::High,
          u"Tugas, reimburse, cuti, timesheet, perjalanan dinas"),
        c(u"letters", u"Surat & tanda tangan", u"work", L::High,
          u"Surat masuk, paraf, dan tanda tangan elektronik"),
        c(u"mail", u"Email", u"work", L::Normal, u"Email penting & tenggat dari kotak masuk"),
        c(u"assistant", u"Velto AI & briefing", u"work", L::Normal,
          u"Hasil tugas Velto AI dan briefing pagi"),
        c(u"announcements", u"Pengumuman perusahaan", u"work", L::High, u"Pengumuman resmi VELTO"),
        c(u"reminders", u"Pengingat pribadi", u"work", L::High,
          u"Pengingat & tagihan yang Anda buat"),
        c(u"hr_personal", u"Data pribadi & HR", u"hr", L::High,
          u"Perubahan data pribadi, kontrak, dan dokumen HR"),
        c(u"assessment", u"Asesmen", u"hr", L::Normal, u"Jadwal, hasil, dan lencana asesmen"),
        c(u"games", u"Game & turnamen", u"fun", L::Normal, u"Ajakan main, turnamen, dan room game"),
        c(u"engage", u"Acara, polling & perayaan", u"fun", L::Normal,
          u"Acara kantor, polling, ulang tahun, dan lencana"),
        c(u"app_update", u"Pembaruan aplikasi", u"system", L::Low, u"Versi baru Velto Duz"),
        c(u"security", u"Sistem & keamanan", u"system", L::High,
          u"Login baru dan peringatan keamanan akun"),
        c(u"general", u"Lainnya", u"system", L::Normal, u"Notifikasi lain dari Velto Duz"),
    };
    // Sets the few values that differ from the defaults, while the vector can still be changed. A
    // channel that gets a callChannelId here drops out of owned().
    for (auto &channel : t) {
        if (channel.id == u"security"_s)
            channel.alwaysOn = true;
        else if (channel.id == u"call"_s)
            channel.callChannelId = u"callkit_incoming_channel_id_v2"_s;
        else if (channel.id == u"call_missed"_s)
            channel.callChannelId = u"callkit_missed_channel_id"_s;
    }
    return t;
}

const QHash<QString, const NotifChannelDef *> &index()
{
    static const QHash<QString, const NotifChannelDef *> byId = [] {
        QHash<QString, const NotifChannelDef *> out;
        // Bound by reference on purpose: the index stores the element's address, and the address
        // of a loop copy would dangle after each pass.
        for (const auto &channel : NotifChannels::all())
            out.insert(channel.id, &channel);
        return out;
    }();
    return byId;
}

} // namespace

const std::vector<NotifChannelDef> &NotifChannels::all()
{
    // The language lets one thread build the table while others wait, so the first call may come
    // from any thread.
    static const std::vector<NotifChannelDef> table = buildTable();
    return table;
}

const std::vector<NotifGroupDef> &NotifChannels::groups()
{
    static const std::vector<NotifGroupDef> table{{u"comm"_s, u"Komunikasi"_s},
                                                  {u"work"_s, u"Kerja"_s},
                                                  {u"hr"_s, u"HR"_s},
                                                  {u"fun"_s, u"Hiburan"_s},
                                                  {u"system"_s, u"Sistem"_s}};
    return table;
}

const NotifChannelDef *NotifChannels::byId(const QString &id)
{
    // Case-sensitive; an unknown or empty id gives null.
    return index().value(id, nullptr);
}

const NotifChannelDef &NotifChannels::fallback()
{
    // Dereferenced without a test, so "general" has to stay in the table.
    return *byId(u"general"_s);
}

const std::vector<const NotifChannelDef *> &NotifChannels::owned()
{
    static const std::vector<const NotifChannelDef *> list = [] {
        std::vector<const NotifChannelDef *> out;
        for (const auto &channel : all()) {
            // A set callChannelId means that the channel is created elsewhere, so registering it
            // here as well would double it.
            if (!channel.callChannelId)
                out.push_back(&channel);
        }
        return out;
    }();
    return list;
}

const NotifChannelDef &NotifChannels::forPush(const Json &message)
{
    // An unknown id does not end the search: channel "promo" with category "mail" gives the mail
    // channel.
    if (const auto *named = byId(memberText(message, "channel", {})))
        return *named;
    if (const auto *named = byId(memberText(message, "category", {})))
        return *named;
    const QString type = memberText(message, "type", {});
    const QString route = memberText(message, "route", {});
    // Only the title is lowered, since the rules look for lower-case words in it; type and route
    // are compared as sent.
    const QString title = memberText(message, "title", {}).toLower();
    // With type "meet" and title "Rapat dimulai", the chat, call and announcement rules fail on
    // the type, the invitation rule finds no "undang", and the next one finds "dimulai", which
    // gives meet_live.
    for (const auto &rule : kRules) {
        if (rule.matches(type, route, title, message)) {
            const auto *channel = byId(QString::fromUtf16(rule.channel));
            return channel ? *channel : fallback();
        }
    }
    return fallback();
}

NotifSystemChannel NotifChannels::describe(const NotifChannelDef &channel)
{
    NotifImportance importance = NotifImportance::Default;
    // The switch names each level and has no default, so a compiler that checks enum switches can
    // point here when a level is added.
    switch (channel.level) {
    case NotifLevel::Low:
        importance = NotifImportance::Low;
        break;
    case NotifLevel::Normal:
        importance = NotifImportance::Default;
        break;
    case NotifLevel::High:
        importance = NotifImportance::High;
        break;
    case NotifLevel::Max:
        importance = NotifImportance::Max;
        break;
    }
    return {channel.id, channel.label, channel.description, importance};
}

} // namespace velto::core
