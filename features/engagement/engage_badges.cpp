/*
 * Turns the JSON answers about badges, statistics, preferences and celebrations into plain
 * records, and badges and celebrants further into the maps that views read. The larger records
 * pass nested objects to the fromJson of the inner ones, so a shelf or a summary is built top down
 * in one call. Absent values get their fallbacks here, or stay empty optionals where the caller
 * has to notice the absence. Apart from constants, no state outlives a call.
 */
#include "features/engagement/engage_badges.h"

#include "core/api/auth_image_provider.h"
#include "core/format/dates.h"
#include "features/engagement/engage_json.h"

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::engage {

namespace {

// Stands in when hexColor finds no colour in the badge's text; toVariant then hands it out as
// "#ea4a1f".
const QColor kBadgeDefault(0xEA, 0x4A, 0x1F);

} // namespace

BadgeEntry BadgeEntry::fromJson(const Json &value)
{
    const Json map = jmap(value);
    BadgeEntry b;
    b.id = jstr(at(map, "id"));
    b.family = jstr(at(map, "family"));
    const Json &name = at(map, "name");
    const Json &title = at(map, "title");
    // Name and title stand in for each other, and only null triggers this, not an empty string.
    // With title "Gold" alone both become "Gold"; with neither, name is "Lencana" and title stays
    // empty.
    b.name = !name.is_null() ? jstr(name) : !title.is_null() ? jstr(title) : u"Lencana"_s;
    b.title = !title.is_null() ? jstr(title) : !name.is_null() ? jstr(name) : QString();
    b.description = jstr(at(map, "description"));
    b.metric = jstr(at(map, "metric"));
    const Json &icon = at(map, "iconUrl");
    // A sent iconUrl wins. Otherwise the path is built from the id, so "kudos-2" gives
    // "/v1/engage/badge-icons/kudos-2.svg"; without an id it stays empty, which iconAbsUrl reports
    // as no icon.
    b.iconUrl = !icon.is_null()  ? jstr(icon)
                : b.id.isEmpty() ? QString()
                                 : u"/v1/engage/badge-icons/"_s + b.id + u".svg"_s;
    b.tier = jint(at(map, "tier"), 1);
    b.threshold = jint(at(map, "threshold"));
    b.color = jopt(at(map, "color"));
    b.earnedAt = jopt(at(map, "earnedAt"));
    b.earned = jbool(at(map, "earned"));
    b.seen = jboolUnlessFalse(at(map, "seen"));
    return b;
}

QList<BadgeEntry> BadgeEntry::list(const Json &value)
{
    return recordsWithIds<BadgeEntry>(value);
}

QColor BadgeEntry::tint() const
{
    return hexColor(color).value_or(kBadgeDefault);
}

std::optional<QString> BadgeEntry::iconAbsUrl() const
{
    if (iconUrl.isEmpty())
        return std::nullopt;
    return absoluteUrl(iconUrl);
}

QVariantMap BadgeEntry::toVariant() const
{
    QString earnedText;
    // A date that is missing or can't be parsed leaves earnedText empty, while the raw text still
    // goes out as earnedAt.
    if (const auto when = parseTime(earnedAt)) {
        static const QStringList months = {u"Jan"_s, u"Feb"_s, u"Mar"_s, u"Apr"_s,
                                           u"Mei"_s, u"Jun"_s, u"Jul"_s, u"Agu"_s,
                                           u"Sep"_s, u"Okt"_s, u"Nov"_s, u"Des"_s};
        const QDate day = when->date();
        // month() counts from 1 and the list from 0, so May reads index 4 and the third of that
        // month starts with "3 Mei".
        earnedText = QString::number(day.day()) + u' ' + months[day.month() - 1] + u' ' +
                     QString::number(day.year());
    }
    const QColor color = tint();
    const QString icon = iconAbsUrl().value_or(QString());
    // iconSource equals icon unless sendsToken picks the address out; then it is the source
    // AuthImageProvider makes of it. The empty test comes first, so a badge without an icon gets
    // an empty source.
    return {{u"id"_s, id},
            {u"family"_s, family},
            {u"name"_s, name},
            {u"title"_s, title},
            {u"description"_s, description},
            {u"metric"_s, metric},
            {u"unit"_s, metricUnit(metric)},
            {u"tier"_s, tier},
            {u"threshold"_s, threshold},
            {u"tint"_s, color.name()},
            {u"icon"_s, icon},
            {u"iconSource"_s,
             icon.isEmpty() || !sendsToken(icon) ? icon : core::AuthImageProvider::sourceFor(icon)},
            {u"earned"_s, earned},
            {u"seen"_s, seen},
            {u"earnedAt"_s, earnedAt.value_or(QString())},
            {u"earnedText"_s, earnedText}};
}

BadgeFamily BadgeFamily::fromJson(const Json &value)
{
    const Json map = jmap(value);
    BadgeFamily f;
    f.family = jstr(at(map, "family"));
    // A family without a title shows its key instead.
    f.title = at(map, "title").is_null() ? f.family : jstr(at(map, "title"));
    f.metric = jstr(at(map, "metric"));
    f.value = jint(at(map, "value"));
    f.tier = jint(at(map, "tier"));
    f.maxTier = jint(at(map, "maxTier"));
    const Json &next = at(map, "next");
    // Unless next is an object, nextId stays empty and remaining stays 0.
    if (next.is_object()) {
        f.nextId = jopt(at(next, "id"));
        f.remaining = jint(at(next, "remaining"));
    }
    // Keeps progress between 0 and 1: 1.2 becomes 1.0 and -0.5 becomes 0.0. NaN compares false
    // with both bounds and leaves clamp unchanged, so the test for it has to come afterwards.
    f.progress = std::clamp(jdouble(at(map, "progress")), 0.0, 1.0);
    if (std::isnan(f.progress))
        f.progress = 0;
    return f;
}

EngageStats EngageStats::fromJson(const Json &value)
{
    EngageStats stats;
    if (!value.is_object())
        return stats;
    for (auto it = value.begin(); it != value.end(); ++it) {
        const Json &v = it.value();
        // Each key keeps its entry even if its value is no number: true, null or an object counts
        // as 0, and jint sees numbers and strings only.
        const qint64 number = v.is_number() || v.is_string() ? jint(v) : 0;
        stats.entries.append({QString::fromStdString(it.key()), number});
    }
    return stats;
}

// Walks the list to the first matching key. An unknown metric gives 0, so a caller can't tell it
// from a counter that stands at 0.
qint64 EngageStats::value(const QString &metric) const
{
    for (const auto &[key, number] : entries)
        if (key == metric)
            return number;
    return 0;
}

BadgeShelf BadgeShelf::fromJson(const Json &object)
{
    BadgeShelf shelf;
    shelf.user = EPerson::fromJson(at(object, "user"));
    shelf.mine = jbool(at(object, "mine"));
    shelf.catalog = BadgeEntry::list(at(object, "catalog"));
    // An empty array gives a set but empty list, while null or another type leaves families unset;
    // stats is likewise set only from an object. Test the optional before reading either.
    if (const Json &families = at(object, "families"); families.is_array()) {
        QList<BadgeFamily> list;
        for (const Json &map : jmaps(families))
            list.append(BadgeFamily::fromJson(map));
        shelf.families = list;
    }
    if (const Json &stats = at(object, "stats"); stats.is_object())
        shelf.stats = EngageStats::fromJson(stats);
    return shelf;
}

QList<BadgeEntry> BadgeShelf::earned() const
{
    QList<BadgeEntry> result;
    for (const BadgeEntry &b : catalog)
        if (b.earned)
            result.append(b);
    return result;
}

EngageMe EngageMe::fromJson(const Json &object)
{
    EngageMe me;
    me.stats = EngageStats::fromJson(at(object, "stats"));
    const Json &badges = at(object, "badges");
    // Both counts are taken as sent, not derived from the lists, so unseen and recent may hold
    // fewer badges than earned says.
    me.earned = jint(at(badges, "earned"));
    me.total = jint(at(badges, "total"));
    me.week = jint(at(at(object, "points"), "week"));
    me.unseen = BadgeEntry::list(at(badges, "unseen"));
    me.recent = BadgeEntry::list(at(badges, "recent"));
    return me;
}

Prefs Prefs::fromJson(const Json &object)
{
    Prefs prefs;
    prefs.leaderboardOptOut = jbool(at(object, "leaderboardOptOut"));
    prefs.celebrationsOptOut = jbool(at(object, "celebrationsOptOut"));
    const Json &birthday = at(object, "birthday");
    // The birthday is accepted in two forms: an object with monthDay and source, or a bare string,
    // which leaves birthdaySource empty. With anything else both stay empty.
    if (birthday.is_object()) {
        prefs.birthday = jopt(at(birthday, "monthDay"));
        prefs.birthdaySource = jopt(at(birthday, "source"));
    } else if (birthday.is_string()) {
        prefs.birthday = jopt(birthday);
    }
    prefs.joinDate = jopt(at(object, "joinDate"));
    prefs.joinSource = jopt(at(object, "joinSource"));
    return prefs;
}

// The caller gives the kind, because it follows from the list the entry was found in and is not
// read from the entry.
Celebrant Celebrant::fromJson(const Json &value, const QString &kind)
{
    Celebrant c;
    c.person = EPerson::fromJson(at(value, "person"));
    c.kind = kind;
    c.years = jintOpt(at(value, "years"));
    c.isMe = jbool(at(value, "isMe"));
    c.greeted = jbool(at(value, "greeted"));
    return c;
}

QVariantMap Celebrant::toVariant() const
{
    // Unknown years become a null value and an empty yearsText, not 0.
    return {{u"person"_s, person.toVariant()},
            {u"kind"_s, kind},
            {u"years"_s, years ? QVariant(*years) : QVariant()},
            {u"yearsText"_s, years ? QString::number(*years) : QString()},
            {u"isMe"_s, isMe},
            {u"greeted"_s, greeted}};
}

UpcomingCelebration UpcomingCelebration::fromJson(const Json &value)
{
    UpcomingCelebration u;
    u.date = jstr(at(value, "date"));
    // The member's own default is passed as the fallback, so the default kind is written in the
    // struct alone; Greeting does the same.
    u.kind = jstr(at(value, "kind"), u.kind);
    u.person = EPerson::fromJson(at(value, "person"));
    u.years = jintOpt(at(value, "years"));
    return u;
}

Greeting Greeting::fromJson(const Json &value)
{
    Greeting g;
    g.kind = jstr(at(value, "kind"), g.kind);
    g.message = jstr(at(value, "message"));
    g.createdAt = jstr(at(value, "createdAt"));
    g.from = EPerson::fromJson(at(value, "from"));
    g.templ = KudosTemplate::opt(at(value, "template"));
    return g;
}

CelebrationsData CelebrationsData::fromJson(const Json &object)
{
    CelebrationsData data;
    data.optedOut = jbool(at(object, "optedOut"));
    const Json &today = at(object, "today");
    // The kind words set here and for anniversaries are matched again by engageTodayValue, which
    // tests for "birthday", and by markGreeted, so they must stay in step with both.
    for (const Json &map : jmaps(at(today, "birthdays")))
        data.birthdays.append(Celebrant::fromJson(map, u"birthday"_s));
    for (const Json &map : jmaps(at(today, "anniversaries")))
        data.anniversaries.append(Celebrant::fromJson(map, u"anniversary"_s));
    for (const Json &map : jmaps(at(object, "upcoming")))
        data.upcoming.append(UpcomingCelebration::fromJson(map));
    return data;
}

// The order has an effect: engageTodayValue builds rows for the first three colleagues only, so
// birthdays take those places before anniversaries.
QList<Celebrant> CelebrationsData::today() const
{
    return birthdays + anniversaries;
}

// Keys match exactly, including case. A new metric needs an entry here, or its badges reach the
// views with an empty unit.
QString metricUnit(const QString &metric)
{
    static const QHash<QString, QString> units = {{u"ontimeBest"_s, u"hari"_s},
                                                  {u"ontimeStreak"_s, u"hari"_s},
                                                  {u"timesheetBest"_s, u"hari"_s},
                                                  {u"timesheetStreak"_s, u"hari"_s},
                                                  {u"tasksDone"_s, u"tugas"_s},
                                                  {u"kudosReceived"_s, u"kudos"_s},
                                                  {u"kudosSent"_s, u"kudos"_s},
                                                  {u"meetingsHosted"_s, u"rapat"_s},
                                                  {u"knowledgeDocs"_s, u"dokumen"_s},
                                                  {u"eventsAttended"_s, u"acara"_s},
                                                  {u"gameWins"_s, u"kemenangan"_s},
                                                  {u"quizCorrect"_s, u"jawaban benar"_s},
                                                  {u"tournamentWins"_s, u"gelar juara"_s},
                                                  {u"tenureYears"_s, u"tahun"_s}};
    return units.value(metric);
}

} // namespace velto::engage
