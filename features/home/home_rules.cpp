/*
 * Turns the home summary's JSON and the list of visible features into the maps and lists the Home
 * screen shows, with no state kept between calls. The JSON functions lean on homeBlock, homeList,
 * homeText and homeLooseInt, which turn a missing or mistyped member into an empty value, so that
 * a card hides itself instead of failing. homeFeed gathers the announcement, meeting, chat and
 * file cards, and todayCard picks one of four states. mostUsed and explore let FeatureUsage order
 * the features first and cut the lists afterwards, while firstTip walks a fixed table in order.
 */
#include "features/home/home_rules.h"

#include "core/auth/me.h"
#include "core/features/feature_registry.h"
#include "core/features/feature_usage.h"
#include "core/format/clock_format.h"
#include "core/format/formatters.h"
#include "core/json_text.h"
#include "core/ui/shortcut_text.h"

#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::home {
namespace {

// The result refers either into the summary or to one shared empty object, so it must not outlive
// the summary. A member of another type, such as a text, counts as missing.
const core::Json &homeBlock(const core::Json &summary, const char *key)
{
    static const core::Json empty = core::Json::object();
    const core::Json &block = core::memberOf(summary, key);
    return block.is_object() ? block : empty;
}

// The array counterpart of homeBlock: callers can loop over the result or ask empty() without
// checking its type first.
const core::Json &homeList(const core::Json &block, const char *key)
{
    static const core::Json empty = core::Json::array();
    const core::Json &list = core::memberOf(block, key);
    return list.is_array() ? list : empty;
}

// A loose server integer: a number, or a text holding one; else 0.
qint64 homeLooseInt(const core::Json &value)
{
    // A fraction such as 3.5 is not an integer in JSON terms and ends as 0, not as 3.
    if (value.is_number_integer())
        return value.get<qint64>();
    if (value.is_string()) {
        bool ok = false;
        const qint64 n = QString::fromStdString(value.get<std::string>()).trimmed().toLongLong(&ok);
        // The whole trimmed text must be a number: " 12 " gives 12, while "12 pesan" and an empty
        // text give 0.
        return ok ? n : 0;
    }
    return 0;
}

// The text of a value that may be missing or null.
QString homeText(const core::Json &value)
{
    return value.is_null() ? QString() : core::textOf(value);
}

QString homeDuration(int minutes)
{
    // 59 gives "59 mnt", 60 gives "1 j" and 135 gives "2 j 15 mnt". Callers pass a difference that
    // is above zero.
    if (minutes < 60)
        return QString::number(minutes) + u" mnt"_s;
    QString text = QString::number(minutes / 60) + u" j"_s;
    if (minutes % 60 != 0)
        text += u" "_s + QString::number(minutes % 60) + u" mnt"_s;
    return text;
}

QVariantMap homeAnnouncements(const core::Json &summary)
{
    const core::Json &block = homeBlock(summary, "announcements");
    // Only a real JSON integer counts here: the text "3" gives 0. homeFeed applies the same test,
    // so both agree on whether something is pending.
    const qint64 pending = core::memberOf(block, "pending").is_number_integer()
                               ? core::memberOf(block, "pending").get<qint64>()
                               : 0;
    const core::Json &latest = homeList(block, "latest");
    QVariantList rows;
    for (const core::Json &entry : latest) {
        // The limit counts rows made, not entries read, so a malformed entry takes no place: null
        // followed by two objects still gives two rows.
        if (rows.size() == 2)
            break;
        if (!entry.is_object())
            continue;
        // A row is open only when require_ack is exactly true and acked is not. Comparing with a
        // JSON true keeps a missing member, or the text "true", from counting as true.
        const bool done = core::memberOf(entry, "acked") == core::Json(true) ||
                          core::memberOf(entry, "require_ack") != core::Json(true);
        rows.append(QVariantMap{
            {u"title"_s, homeText(core::memberOf(entry, "title"))},
            {u"time"_s, core::relativeTime(homeText(core::memberOf(entry, "created_at")))},
            {u"done"_s, done},
        });
    }
    // Pending announcements show the card even when the latest list is empty; without any, the
    // list alone decides and the title carries no count.
    return {
        {u"show"_s, pending > 0 || !latest.empty()},
        {u"highlighted"_s, pending > 0},
        {u"title"_s,
         pending > 0 ? QString::number(pending) + u" pengumuman wajib dibaca"_s : u"Pengumuman"_s},
        {u"rows"_s, rows},
    };
}

QVariantMap homeMeeting(const core::Json &summary)
{
    const core::Json &block = homeBlock(summary, "meetings");
    const core::Json &next = core::memberOf(block, "next");
    // Both conditions are needed: an explicit true in "enabled" and an object in "next". The early
    // map holds nothing but "show", so the other keys exist only on a shown card.
    if (core::memberOf(block, "enabled") != core::Json(true) || !next.is_object())
        return {{u"show"_s, false}};
    // Collecting the parts before joining them keeps a stray separator out: a meeting without a
    // host reads just "30 menit".
    QStringList line;
    if (const QString host = homeText(core::memberOf(next, "hostName")); !host.isEmpty())
        line << host;
    if (const QString minutes = homeText(core::memberOf(next, "durationMinutes"));
        !minutes.isEmpty())
        line << minutes + u" menit"_s;
    const core::Json &url = core::memberOf(next, "url");
    return {
        {u"show"_s, true},
        {u"when"_s, core::formatDate(homeText(core::memberOf(next, "startsAt")), true)},
        {u"title"_s, homeText(core::memberOf(next, "title"))},
        {u"line"_s, line.join(u" · "_s)},
        {u"url"_s, url.is_string() ? QString::fromStdString(url.get<std::string>()) : QString()},
    };
}

QVariantMap homeChat(const core::Json &summary)
{
    const core::Json &block = homeBlock(summary, "chat");
    // The total comes from chatUnread, which also feeds the navigation badge, so the title and the
    // badge agree. It is not the sum of the rows, which cover three chats at most.
    const int unread = chatUnread(summary);
    if (core::memberOf(block, "enabled") != core::Json(true) || unread <= 0)
        return {{u"show"_s, false}};
    QVariantList rows;
    for (const core::Json &entry : homeList(block, "top")) {
        if (rows.size() == 3)
            break;
        if (!entry.is_object())
            continue;
        // Trimmed before the initial is taken, so a name of spaces gives "?" and not a blank.
        const QString name = homeText(core::memberOf(entry, "name")).trimmed();
        rows.append(QVariantMap{
            {u"initial"_s, name.isEmpty() ? u"?"_s : name.left(1).toUpper()},
            {u"name"_s, name},
            {u"lastMessage"_s, homeText(core::memberOf(entry, "lastMessage"))},
            {u"unread"_s, homeLooseInt(core::memberOf(entry, "unread"))},
        });
    }
    return {
        {u"show"_s, true},
        {u"title"_s, QString::number(unread) + u" pesan belum dibaca"_s},
        {u"rows"_s, rows},
    };
}

QVariantMap homeFiles(const core::Json &summary)
{
    const core::Json &block = homeBlock(summary, "drive");
    const core::Json &recent = homeList(block, "recent");
    if (core::memberOf(block, "enabled") != core::Json(true) || recent.empty())
        return {{u"show"_s, false}};
    QVariantList rows;
    for (const core::Json &entry : recent) {
        if (rows.size() == 3)
            break;
        if (!entry.is_object())
            continue;
        const core::Json &size = core::memberOf(entry, "size");
        // Whole and fractional sizes are both accepted; a missing or mistyped size is shown as
        // zero bytes.
        const double bytes = size.is_number() ? size.get<double>() : 0.0;
        rows.append(QVariantMap{
            {u"name"_s, homeText(core::memberOf(entry, "name"))},
            {u"line"_s, core::formatBytes(bytes) + u" · "_s +
                            core::relativeTime(homeText(core::memberOf(entry, "updatedAt")))},
        });
    }
    // Tested on the rows and not on the list, since a list without a single object passes the
    // check above and still leaves nothing to show.
    return {{u"show"_s, !rows.isEmpty()}, {u"rows"_s, rows}};
}

} // namespace

QString greetingFor(int hour)
{
    // The tests rely on their order, each one taking the hours left by those before: 10 is pagi,
    // 11 siang, 15 sore and 19 malam.
    if (hour < 11)
        return u"Selamat pagi"_s;
    if (hour < 15)
        return u"Selamat siang"_s;
    if (hour < 19)
        return u"Selamat sore"_s;
    return u"Selamat malam"_s;
}

std::optional<int> clockOutMinutes(const core::Json &value)
{
    // Anchored at the start only, so seconds after the minutes are ignored: "17:00:00" gives 17 ×
    // 60 + 0 = 1020. The pattern is built once and shared by later calls.
    static const QRegularExpression pattern(u"^(\\d{1,2}):(\\d{2})"_s);
    const auto match = pattern.match(homeText(value).trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const int minutes = match.captured(1).toInt() * 60 + match.captured(2).toInt();
    // What passes lies between 1 and 1439, so a result can never be mistaken for the -1 that
    // todayCard uses for no countdown.
    if (minutes <= 0 || minutes >= 1440)
        return std::nullopt;
    return minutes;
}

QString clockOutCountdownText(int target, int now)
{
    // Both parts are padded to two digits, so 485 reads "08:05". With target 1020 and now 885 the
    // line is "pulang 17:00 · 2 j 15 mnt lagi"; with now 1050 it is "jam pulang 17:00 sudah lewat
    // · 30 mnt".
    const QString at =
        u"%1:%2"_s.arg(target / 60, 2, 10, QChar(u'0')).arg(target % 60, 2, 10, QChar(u'0'));
    if (target > now)
        return u"pulang "_s + at + u" · "_s + homeDuration(target - now) + u" lagi"_s;
    if (target == now)
        return u"pulang "_s + at + u" · sekarang"_s;
    return u"jam pulang "_s + at + u" sudah lewat · "_s + homeDuration(now - target);
}

QString roleLabel(bool admin, bool internal, const QString &tier)
{
    // The order is the precedence: an administrator who is also internal is shown as
    // administrator, and the tier matters only to those who are neither. A tier other than
    // "pejabat", the empty one included, falls to the last label.
    if (admin)
        return u"Administrator"_s;
    if (internal)
        return u"Internal VELTO"_s;
    return tier == u"pejabat"_s ? u"Pejabat projek"_s : u"Tenaga projek"_s;
}

QVariantMap todayCard(const core::Json *summary, bool loading, bool hasAttendance,
                      const core::Me *me, const QString &tier)
{
    // These three keys are set for every state, while title, subtitle and button are left out
    // during loading. Both summary and me may be null.
    QVariantMap card{
        {u"role"_s, roleLabel(me && me->user.admin, me && me->user.internal, tier)},
        {u"countdown"_s, -1},
        {u"muted"_s, false},
    };
    const core::Json &attendance =
        summary ? homeBlock(*summary, "attendance") : core::memberOf(core::Json(), "x");
    // Loading wins over everything else, so no button is offered before it is known which one
    // fits.
    if (loading) {
        card[u"state"_s] = u"loading"_s;
    } else if (hasAttendance && core::memberOf(attendance, "enabled") == core::Json(true)) {
        const core::Json &data = core::memberOf(attendance, "data");
        const core::Json &today = core::memberOf(data, "today");
        const core::Json &employee = core::memberOf(data, "pegawai");
        const core::Json &schedule = core::memberOf(employee, "jadwal");
        const QString in = homeText(core::memberOf(today, "jam_masuk"));
        const QString out = homeText(core::memberOf(today, "jam_pulang"));
        card[u"state"_s] = u"attendance"_s;
        // The clock-in time decides first: without it the card asks for clock-in, whatever the
        // clock-out holds. With both times the day is done, and with clock-in alone the card
        // offers clock-out.
        if (in.isEmpty()) {
            card[u"title"_s] = u"Belum absen masuk"_s;
            card[u"button"_s] = u"Absen masuk"_s;
            card[u"buttonGlyph"_s] = u"login"_s;
        } else if (!out.isEmpty()) {
            card[u"title"_s] = u"Selesai · "_s + core::clockHm(in) + u" – "_s + core::clockHm(out);
            card[u"button"_s] = u"Lihat absensi"_s;
            card[u"buttonGlyph"_s] = u"checklist"_s;
            card[u"muted"_s] = true;
        } else {
            card[u"title"_s] = u"Sudah masuk "_s + core::clockHm(in);
            card[u"button"_s] = u"Absen pulang"_s;
            card[u"buttonGlyph"_s] = u"logout"_s;
            if (schedule.is_object()) {
                // The countdown aims at the scheduled clock-out, not at today's record, which is
                // empty in this branch. A time that cannot be read leaves the -1 set at the start.
                if (const auto minutes = clockOutMinutes(core::memberOf(schedule, "jam_pulang")))
                    card[u"countdown"_s] = *minutes;
            }
        }
        QStringList subtitle;
        if (const QString project = homeText(core::memberOf(employee, "proyek"));
            !project.isEmpty())
            subtitle << project;
        if (schedule.is_object())
            subtitle << u"jadwal "_s + core::clockHm(core::memberOf(schedule, "jam_masuk")) +
                            u"–"_s + core::clockHm(core::memberOf(schedule, "jam_pulang"));
        card[u"subtitle"_s] = subtitle.join(u" · "_s);
    } else if (hasAttendance && !summary) {
        // Reached only without a summary. A summary in which attendance is not enabled goes to the
        // welcome card instead, since reloading would not change it into a failure to load.
        card[u"state"_s] = u"notLoaded"_s;
        card[u"title"_s] = u"Status absen belum termuat"_s;
        card[u"subtitle"_s] = u"Tarik ke bawah untuk memuat ulang, atau buka absensi langsung."_s;
        card[u"button"_s] = u"Buka absensi"_s;
        card[u"buttonGlyph"_s] = u"fingerprint"_s;
    } else {
        QStringList title;
        if (me) {
            // Each part is skipped when absent or blank, so the title is the position, the
            // department, both joined, or the general welcome.
            for (const auto &part : {me->user.position, me->user.department}) {
                if (part && !part->trimmed().isEmpty())
                    title << part->trimmed();
            }
        }
        card[u"state"_s] = u"welcome"_s;
        card[u"title"_s] =
            title.isEmpty() ? u"Selamat datang di ekosistem VELTO."_s : title.join(u" · "_s);
        card[u"subtitle"_s] =
            u"Semua layanan VELTO dalam satu aplikasi — fitur menyesuaikan peran Anda."_s;
    }
    return card;
}

int chatUnread(const core::Json &summary)
{
    const core::Json &unread = core::memberOf(core::memberOf(summary, "chat"), "unread");
    // Clamped before the narrowing to int: a negative count gives 0, and a huge one stops at 1 <<
    // 30 instead of overflowing.
    return unread.is_number_integer() ? int(std::clamp<qint64>(unread.get<qint64>(), 0, 1 << 30))
                                      : 0;
}

QVariantMap homeFeed(const core::Json &summary)
{
    const QVariantMap announcements = homeAnnouncements(summary);
    const QVariantMap meeting = homeMeeting(summary);
    const QVariantMap chat = homeChat(summary);
    const core::Json &announceBlock = homeBlock(summary, "announcements");
    const bool nextPresent = core::memberOf(homeBlock(summary, "meetings"), "next").is_object();
    // homeLooseInt alone would also take the text "3"; the integer test beside it keeps this in
    // step with homeAnnouncements.
    const bool pending = homeLooseInt(core::memberOf(announceBlock, "pending")) > 0 &&
                         core::memberOf(announceBlock, "pending").is_number_integer();
    // Announcements, a next meeting or unread chat turn the header on; recent files alone do not.
    const bool header = pending || !homeList(announceBlock, "latest").empty() || nextPresent ||
                        chatUnread(summary) > 0;
    return {
        {u"offline"_s, core::memberOf(summary, "_offline") == core::Json(true)},
        {u"cachedAt"_s, homeText(core::memberOf(summary, "_cachedAt"))},
        {u"header"_s, header},
        {u"announcements"_s, announcements},
        {u"meeting"_s, meeting},
        {u"chat"_s, chat},
        {u"files"_s, homeFiles(summary)},
    };
}

QVariantMap motivationCard(const core::Json &summary)
{
    const core::Json &motivation = core::memberOf(summary, "motivation");
    if (!motivation.is_object())
        return {{u"show"_s, false}};
    // Only the exact text "pulang" selects the closing label; a missing or unknown type reads as
    // the start of the day.
    const bool closing = core::memberOf(motivation, "type") == core::Json("pulang");
    return {
        {u"show"_s, true},
        {u"quote"_s, homeText(core::memberOf(motivation, "quote"))},
        {u"label"_s, u"Semangat hari ini · "_s + (closing ? u"tutup hari"_s : u"mulai hari"_s)},
    };
}

MostUsed mostUsed(const std::vector<core::AppFeature> &visible, const core::FeatureUsage &usage)
{
    std::vector<core::AppFeature> candidates;
    for (const core::AppFeature &feature : visible) {
        // Features with an icon URL and those of the Admin category never enter the grid, however
        // often they are used.
        if (feature.iconUrl.isEmpty() && feature.category != core::FeatureCategory::Admin)
            candidates.push_back(feature);
    }
    MostUsed result;
    result.tiles = usage.sort(std::move(candidates));
    // Eight candidates fill the eight cells as they are. A ninth would not fit, so the list is cut
    // to seven and the last cell leads to all features. The cut must follow the sort, or it would
    // drop tiles by position instead of use.
    if (result.tiles.size() >= 9) {
        result.tiles.resize(7);
        result.allTile = true;
    }
    return result;
}

std::vector<ExploreGroup> explore(const std::vector<core::AppFeature> &visible,
                                  const core::FeatureUsage &usage)
{
    std::vector<ExploreGroup> groups;
    // Groups follow the registry's category order, not usage; usage only orders the tiles inside a
    // group. Unlike mostUsed, there is no special case for Admin here.
    for (const core::FeatureCategoryInfo &info : core::FeatureRegistry::categories()) {
        std::vector<core::AppFeature> candidates;
        for (const core::AppFeature &feature : visible) {
            if (feature.iconUrl.isEmpty() && feature.category == info.category)
                candidates.push_back(feature);
        }
        // HomeScreenState::rebuild reads the front tile of each group, so a category without
        // candidates must not become one.
        if (candidates.empty())
            continue;
        // Braces evaluate from left to right, so the size is read before the vector is moved away.
        // The count is thus the full one: six candidates give count 6 and four tiles.
        ExploreGroup group{info.key, int(candidates.size()), usage.sort(std::move(candidates))};
        if (group.tiles.size() > 4)
            group.tiles.resize(4);
        groups.push_back(std::move(group));
    }
    if (groups.size() < 2)
        groups.clear();
    return groups;
}

QVariantMap firstTip(const QSet<QString> &visible, const QStringList &seen)
{
    struct HomeTip
    {
        const char16_t *id;
        const char16_t *needs; // a visible key, or empty for always
        const char16_t *glyph;
        const char16_t *title;
        const char16_t *body;
        const char16_t *action;
        const char16_t *location;
    };
    // The order is the priority, as the first match wins. The ids are compared with the list of
    // seen tips, so renaming one makes its tip appear again for users who already dismissed it.
    static constexpr HomeTip kTips[] = {
        {u"assistant_intro", u"assistant", u"support_agent", u"Resepsionis VELTO",
         u"Bingung menu mana? Tanya Tirsa dan rekan dengan suara atau teks — mereka menjawab dan "
         u"membukakan menu yang tepat.",
         u"Coba sekarang", u"/assistant"},
        {u"search_intro", u"", u"search", u"Cari Semua",
         u"Satu kolom untuk orang, pesan, file, projek, surat, dan menu. Di papan ketik: Ctrl/⌘ + "
         u"K.",
         u"Coba cari", u"/search"},
        {u"meet_now_intro", u"meet_now", u"video_call", u"Meeting sekarang",
         u"Satu ketukan untuk rapat video instan — lalu bagikan undangan ke VeChat atau WhatsApp.",
         u"", u""},
        {u"assessment_home", u"assessment", u"school", u"Asesmen Kearsipan",
         u"Pelajari materi, latihan, lalu ikuti asesmen untuk meraih sertifikat dan lencana "
         u"kompetensi.",
         u"Lihat", u"/assessment"},
    };
    for (const HomeTip &tip : kTips) {
        const QString needs = QString::fromUtf16(tip.needs);
        const QString id = QString::fromUtf16(tip.id);
        // A tip whose feature is not visible is passed over without being marked, so it can still
        // come up once the feature appears.
        if ((!needs.isEmpty() && !visible.contains(needs)) || seen.contains(id))
            continue;
        return {
            {u"id"_s, id},
            {u"glyph"_s, QString::fromUtf16(tip.glyph)},
            {u"title"_s, QString::fromUtf16(tip.title)},
            {u"body"_s, core::withPlatformShortcuts(QString::fromUtf16(tip.body))},
            {u"action"_s, QString::fromUtf16(tip.action)},
            {u"location"_s, QString::fromUtf16(tip.location)},
        };
    }
    return {};
}

} // namespace velto::home
