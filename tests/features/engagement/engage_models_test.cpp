/*
 * Checks how the engagement models turn loose JSON into typed values, and which defaults, clamps
 * and fallbacks they apply when members are missing or malformed. The first tests cover the shared
 * conversions for text, numbers, lists, dates, colours and addresses; the later ones cover records
 * built from JSON, whose results show the same leniency. Most tests walk a table of inputs and
 * expected results and print the failing input. Results that depend on the time zone or the
 * present moment run under a ZoneGuard and a manual clock, so they do not vary with the machine or
 * the day.
 */
#include "features/engagement/engage_activities.h"
#include "features/engagement/engage_badges.h"
#include "features/engagement/engage_json.h"
#include "features/engagement/engage_people.h"
#include "tests/support/manual_clock.h"
#include "tests/support/zone_guard.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using namespace velto::engage;

namespace {

// Parses text into a JSON value. A plain string literal handed to a Json parameter becomes a JSON
// string instead, which is why some rows below use j() and others do not. Malformed text throws
// and fails the test.
Json j(const char *text)
{
    return Json::parse(text);
}

TEST(EngageJson, TextConversions)
{
    // An empty string and null count as absent, but a single space is kept, so nothing is trimmed
    // here. Zero and false are real values and become text, and 12.0 keeps its fraction.
    const std::vector<std::pair<Json, std::optional<QString>>> opt = {
        {"", std::nullopt},      {" ", u" "_s},     {0, u"0"_s},     {false, u"false"_s},
        {nullptr, std::nullopt}, {12.0, u"12.0"_s}, {1.5, u"1.5"_s}, {-7, u"-7"_s}};
    for (const auto &[value, expected] : opt)
        EXPECT_EQ(jopt(value), expected) << value.dump();
    EXPECT_EQ(jstr(nullptr, u"Rekan"_s), u"Rekan"_s);
    // The fallback replaces null but not an empty string, although jopt treats both as absent.
    EXPECT_EQ(jstr("", u"Rekan"_s), QString());
}

TEST(EngageJson, NumberConversions)
{
    // Text must be a whole number through to its end: spaces around it, a sign and a hexadecimal
    // prefix are accepted, a fraction or an exponent is not. A JSON number is cut towards zero
    // instead, so 12.9 gives 12 and -3.7 gives -3. Text beyond 64 bits gives no value rather than
    // a wrapped one, while the largest 64-bit value still passes.
    const std::vector<std::pair<Json, std::optional<qint64>>> whole = {
        {"12", 12},
        {" 7 ", 7},
        {"0x1F", 31},
        {"12.5", std::nullopt},
        {12.9, 12},
        {-3.7, -3},
        {"", std::nullopt},
        {"+4", 4},
        {"-0X10", -16},
        {true, std::nullopt},
        {"1e3", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"9223372036854775807", INT64_MAX}};
    for (const auto &[value, expected] : whole)
        EXPECT_EQ(jintOpt(value), expected) << value.dump();
    EXPECT_EQ(jint(nullptr, 1), 1);
    EXPECT_EQ(jint("12.5", 9), 9);
    // An exponent is fine for a double, though jintOpt refuses the same text.
    EXPECT_EQ(jdouble("1e3"), 1000.0);
    EXPECT_EQ(jdouble("abc"), 0.0);
    EXPECT_EQ(jdoubleOpt("abc"), std::nullopt);
    EXPECT_EQ(jdoubleOpt(" -2.5 "), -2.5);
    EXPECT_TRUE(std::isinf(*jdoubleOpt("-Infinity")));
    // Neither the text "true" nor the number 1 counts as true; the JSON boolean does.
    for (const Json &value : {Json("true"), Json(1), Json(nullptr)})
        EXPECT_FALSE(jbool(value)) << value.dump();
    EXPECT_TRUE(jbool(true));
}

TEST(EngageJson, ListConversions)
{
    // Entries that are not objects are dropped, so two of the four remain. A lone object is not
    // taken as a list of one.
    EXPECT_EQ(jmaps(j(R"([{"a":1}, 2, null, {"b":2}])")).size(), 2);
    EXPECT_TRUE(jmaps(j(R"({"a":1})")).isEmpty());
    EXPECT_EQ(jstrs(j(R"(["a", null, 3])")), (QStringList{u"a"_s, u"3"_s}));
    // Each entry follows the whole-number rules: "1" gives 1 and 2.5 is cut to 2, while "x" and
    // null are dropped without leaving a zero.
    EXPECT_EQ(jints(j(R"(["1", "x", 2.5, null])")), (QList<qint64>{1, 2}));
    EXPECT_EQ(jmap(3), Json::object());
}

TEST(EngageJson, DatesColoursAndAddresses)
{
    // The zone fixes local time at UTC+7, so 10:00 UTC must read as 17:00 below.
    const velto::test::ZoneGuard zone("Asia/Jakarta");
    EXPECT_EQ(parseTime(u"2024-05-01T10:00:00Z"_s), QDateTime(QDate(2024, 5, 1), QTime(17, 0)));
    EXPECT_EQ(parseTime(u""_s), std::nullopt);
    EXPECT_EQ(parseTime(u"kemarin"_s), std::nullopt);
    // The day needs two-digit parts joined by dashes, but its values may run over: month 13 of
    // 2024 becomes January 2025, and 32 January becomes 1 February.
    EXPECT_EQ(parseDay(u"2024-5-1"_s), std::nullopt);
    EXPECT_EQ(parseDay(u"2024/05/01"_s), std::nullopt);
    EXPECT_EQ(parseDay(u"2024-13-01"_s), QDate(2025, 1, 1));
    EXPECT_EQ(parseDay(u"2024-01-32"_s), QDate(2024, 2, 1));
    // The written day counts and the offset is ignored. As an instant this would already be 2 May
    // in Jakarta.
    EXPECT_EQ(parseDay(u"2024-05-01T23:59:00-09:00"_s), QDate(2024, 5, 1));
    EXPECT_EQ(dayKey(QDate(2024, 1, 5)), u"2024-01-05"_s);
    // Three digits are doubled to six, the hash is optional and case does not matter. Eight digits
    // are refused, so a colour with an alpha part gives no value.
    EXPECT_EQ(hexColor(u"#abc"_s), hexColor(u"AABBCC"_s));
    EXPECT_EQ(hexColor(u"  #fff "_s), QColor(Qt::white));
    EXPECT_EQ(hexColor(u"#ff451a80"_s), std::nullopt);
    EXPECT_EQ(hexColor(u"#ggg"_s), std::nullopt);
    EXPECT_EQ(hexColor(std::nullopt), std::nullopt);
    // The origin is asked for rather than written out, so the checks hold for whichever base
    // address is configured.
    const QString origin = apiOrigin();
    EXPECT_EQ(absoluteUrl(u"engage/x.svg"_s), origin + u"/v1/engage/x.svg"_s);
    EXPECT_EQ(absoluteUrl(u"/engage/x.svg"_s), origin + u"/v1/engage/x.svg"_s);
    // A path that already begins with /v1 must not get that prefix twice.
    EXPECT_EQ(absoluteUrl(u"/v1/engage/x.svg"_s), origin + u"/v1/engage/x.svg"_s);
    EXPECT_EQ(absoluteUrl(u"https://cdn.example.org/a.svg"_s), u"https://cdn.example.org/a.svg"_s);
    // Local 07:05:03.009 less seven hours is 00:05:03.009 UTC; the milliseconds are padded to
    // three digits.
    EXPECT_EQ(utcInstant(QDateTime(QDate(2024, 5, 1), QTime(7, 5, 3, 9))),
              u"2024-05-01T00:05:03.009Z"_s);
    EXPECT_EQ(uriComponent(u"a b/c(1)"_s), u"a%20b%2Fc(1)"_s);
}

TEST(EngageJson, TokenGoesOnlyToTheApiOriginItself)
{
    // The base has a port of its own, so the rows can show that scheme, host and port must all
    // agree. The host is compared without regard to case, a missing port does not stand for 8443,
    // and an address with a user name is refused. Comparing only the beginning of the text would
    // wrongly accept the third row.
    qputenv("VELTO_API_BASE", "https://api.velto.test:8443/v1");
    const std::vector<std::pair<QString, bool>> cases = {
        {u"https://api.velto.test:8443/v1/engage/a.svg"_s, true},
        {u"https://API.velto.test:8443/files/p.png"_s, true},
        {u"https://api.velto.test:8443.evil.test/a.png"_s, false},
        {u"https://api.velto.test.evil.test:8443/a.png"_s, false},
        {u"https://api.velto.test/a.png"_s, false},
        {u"http://api.velto.test:8443/a.png"_s, false},
        {u"https://user@api.velto.test:8443/a.png"_s, false},
        {u"/v1/engage/a.svg"_s, false},
        {u""_s, false}};
    for (const auto &[address, expected] : cases)
        EXPECT_EQ(sendsToken(address), expected) << address.toStdString();
    // The variable holds for the whole process, so it is removed before other tests ask for the
    // origin.
    qunsetenv("VELTO_API_BASE");
}

TEST(EngageJson, WeekStartsOnMondayInUtcPlus7)
{
    // A zone with daylight saving: calendar-day steps keep Monday a Monday across the change.
    const velto::test::ZoneGuard zone("Europe/Berlin");
    velto::test::ScopedManualClock clock;
    // In the first row, stepping back from Sunday 31 March to Monday 25 March crosses the day on
    // which Berlin's clocks go forward. Steps of 24 hours could miss local midnight there.
    const std::vector<std::pair<QDateTime, QDate>> cases = {
        // Sunday 23:30 in UTC+7 is still that week.
        {QDateTime(QDate(2024, 3, 31), QTime(16, 30), Qt::UTC), QDate(2024, 3, 25)},
        // Monday 00:30 in UTC+7 (Sunday 17:30 UTC) is the new week.
        {QDateTime(QDate(2024, 3, 31), QTime(17, 30), Qt::UTC), QDate(2024, 4, 1)},
        {QDateTime(QDate(2024, 10, 30), QTime(12, 0), Qt::UTC), QDate(2024, 10, 28)}};
    for (const auto &[now, monday] : cases) {
        // The clock is moved by a difference, not set, so each round measures from where the
        // previous one left it. The shift may be negative.
        clock.clock.shiftWallClock(std::chrono::milliseconds(clock.clock.now().msecsTo(now)));
        EXPECT_EQ(currentWeekMonday(), monday) << now.toString(Qt::ISODate).toStdString();
    }
}

TEST(EngageModels, PeopleAndAudiences)
{
    // Without any members the name falls back to "Rekan", and the initials are made from that
    // fallback.
    const EPerson empty = EPerson::fromJson(Json::object());
    EXPECT_EQ(empty.sub, QString());
    EXPECT_EQ(empty.name, u"Rekan"_s);
    EXPECT_EQ(empty.initials(), u"R"_s);
    EXPECT_EQ(empty.subtitle(), QString());
    // A name of spaces is not replaced by the fallback; it gives "?" and an empty first name.
    // Initials use the first two words in capitals, so "lestari" adds nothing, while the first
    // name keeps its own case.
    const std::vector<std::tuple<const char *, QString, QString>> names = {
        {R"({"name": "   "})", u"?"_s, QString()},
        {R"({"name": "dewi ayu lestari"})", u"DA"_s, u"dewi"_s},
        // A first character outside the basic plane is kept whole, never half of it.
        {R"({"name": "🎉 tim"})", u"🎉T"_s, u"🎉"_s}};
    for (const auto &[json, initials, first] : names) {
        const EPerson p = EPerson::fromJson(j(json));
        EXPECT_EQ(p.initials(), initials);
        EXPECT_EQ(p.firstName(), first);
        // The view gets both forms of the name from one split.
        EXPECT_EQ(p.toVariant()[u"initials"_s], initials);
        EXPECT_EQ(p.toVariant()[u"firstName"_s], first);
    }
    // The whole object stays, extra members included, for screens that read them.
    EXPECT_EQ(EPerson::fromJson(j(R"({"sub": "a", "checkedIn": true})")).raw,
              j(R"({"sub": "a", "checkedIn": true})"));
    EXPECT_EQ(EPerson::fromJson(j(R"({"project": "Tol"})")).subtitle(), u"Tol"_s);
    EXPECT_EQ(EPerson::fromJson(j(R"({"department": "TI", "project": "Tol"})")).subtitle(),
              u"TI · Tol"_s);
    // opt() tells a value that is no object from an empty person, whereas fromJson() fills in
    // defaults.
    EXPECT_EQ(EPerson::opt(3), std::nullopt);

    const Audience fallback = Audience::fromJson(Json::object());
    EXPECT_EQ(fallback.type, u"internal"_s);
    EXPECT_EQ(fallback.label, u"Semua internal"_s);
    // The label is for display and is not written back; ref is written only when there is one, as
    // the project row below shows.
    EXPECT_EQ(fallback.toJson(), j(R"({"type": "internal"})"));
    EXPECT_EQ(Audience::fromJson(j(R"({"type": "guild"})")).label, u"guild"_s);
    EXPECT_EQ(Audience::fromJson(j(R"({"type": "project", "ref": "p1"})")).toJson(),
              j(R"({"type": "project", "ref": "p1"})"));
    EXPECT_EQ(audienceIcon(u"guild"_s), u"groups_2"_s);
}

TEST(EngageModels, ContextTemplatesAndKudos)
{
    // Even an empty context has one template, so templateFor() has something to fall back on.
    const EngageContext bare = EngageContext::fromJson(Json::object());
    ASSERT_EQ(bare.templates.size(), 1);
    EXPECT_EQ(bare.templates[0].id, u"terima-kasih"_s);
    EXPECT_TRUE(bare.values.isEmpty());
    const EngageContext ctx = EngageContext::fromJson(j(R"({"me": {"sub": "u1", "internal": true},
        "canAdmin": true, "kudos": {"templates": [{"id": "a", "from": "#fff", "to": "#ffffff"},
        {"id": "b", "from": "zz"}], "values": ["Jujur", null]}})"));
    EXPECT_TRUE(ctx.internal);
    EXPECT_TRUE(ctx.canAdmin);
    EXPECT_EQ(ctx.templateFor(u"b"_s).id, u"b"_s);
    // An unknown or absent id gives the first template in the list, here "a", not the built-in
    // one.
    EXPECT_EQ(ctx.templateFor(u"zz"_s).id, u"a"_s);
    EXPECT_EQ(ctx.templateFor(std::nullopt).id, u"a"_s);
    // "zz" is no colour, so the template keeps its default starting colour.
    EXPECT_EQ(ctx.templates[1].from, QColor(0xEA, 0x4A, 0x1F));
    // Text on the white template is dark, while text on the default colours is white.
    EXPECT_EQ(ctx.templates[0].onColor(), QColor(0x0B, 0x17, 0x24));
    EXPECT_EQ(KudosTemplate{}.onColor(), QColor(Qt::white));
    EXPECT_EQ(ctx.values, QStringList{u"Jujur"_s});

    // A kudos without an id is dropped, and so is the recipient that is no object. The missing
    // template becomes the built-in one.
    const QList<Kudos> list = Kudos::list(j(R"([{"id": "k1", "recipients": [{"name": "A B"}, 3]},
        {"message": "tanpa id"}])"));
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].templ.id, u"terima-kasih"_s);
    EXPECT_EQ(list[0].recipients.size(), 1);
    EXPECT_EQ(list[0].audience, std::nullopt);
    // At most three names are shown and the rest are counted: five names give three and "+2".
    const std::vector<std::pair<QStringList, QString>> labels = {
        {{}, QString()},
        {{u"A"_s, u"B"_s, u"C"_s}, u"A, B, C"_s},
        {{u"A"_s, u"B"_s, u"C"_s, u"D"_s}, u"A, B, C +1"_s},
        {{u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s}, u"A, B, C +2"_s}};
    for (const auto &[names, label] : labels)
        EXPECT_EQ(recipientsLabel(names), label);
}

TEST(EngageModels, BadgesStatsAndPrefs)
{
    // A badge without a seen member counts as seen. Its icon path is built from its id, so without
    // an id there is no path either.
    const BadgeEntry only = BadgeEntry::fromJson(j(R"({"id": "b1"})"));
    EXPECT_EQ(only.name, u"Lencana"_s);
    // The fallback name "Lencana" does not carry over to the title. Only a given name fills a
    // missing title, and a given title a missing name.
    EXPECT_EQ(only.title, QString());
    EXPECT_EQ(only.tier, 1);
    EXPECT_TRUE(only.seen);
    EXPECT_EQ(only.iconUrl, u"/v1/engage/badge-icons/b1.svg"_s);
    const BadgeEntry noId = BadgeEntry::fromJson(Json::object());
    EXPECT_EQ(noId.iconUrl, QString());
    EXPECT_EQ(noId.iconAbsUrl(), std::nullopt);
    EXPECT_EQ(BadgeEntry::list(j(R"([{"id": "x"}, {"name": "y"}])")).size(), 1);
    EXPECT_EQ(BadgeEntry::fromJson(j(R"({"title": "T"})")).name, u"T"_s);
    EXPECT_EQ(BadgeEntry::fromJson(j(R"({"name": "N"})")).title, u"N"_s);
    EXPECT_EQ(BadgeEntry::fromJson(j(R"({"color": "nope"})")).tint(), QColor(0xEA, 0x4A, 0x1F));

    // Progress is held between 0 and 1, so 1.4 becomes 1 and -0.2 becomes 0.
    EXPECT_EQ(BadgeFamily::fromJson(j(R"({"progress": 1.4})")).progress, 1.0);
    const BadgeFamily low = BadgeFamily::fromJson(j(R"({"progress": -0.2, "family": "f"})"));
    EXPECT_EQ(low.progress, 0.0);
    EXPECT_EQ(low.title, u"f"_s);
    EXPECT_EQ(low.nextId, std::nullopt);
    EXPECT_EQ(low.remaining, 0);
    const BadgeShelf shelf = BadgeShelf::fromJson(Json::object());
    // Absent families stay absent and do not become an empty list, so a caller can tell the two
    // apart.
    EXPECT_EQ(shelf.families, std::nullopt);
    EXPECT_FALSE(shelf.stats.has_value());
    // Counters follow the whole-number rules: "12" is read, 3.9 is cut to 3, and unreadable text
    // or a missing name gives 0.
    const EngageStats stats = EngageStats::fromJson(j(R"({"a": "12", "b": 3.9, "c": "x"})"));
    EXPECT_EQ(stats.value(u"a"_s), 12);
    EXPECT_EQ(stats.value(u"b"_s), 3);
    EXPECT_EQ(stats.value(u"c"_s), 0);
    EXPECT_EQ(stats.value(u"missing"_s), 0);

    // The birthday may be plain text or an object. Plain text has no source, and an object without
    // a date leaves the birthday absent.
    const Prefs plain = Prefs::fromJson(j(R"({"birthday": "08-17"})"));
    EXPECT_EQ(plain.birthday, u"08-17"_s);
    EXPECT_EQ(plain.birthdaySource, std::nullopt);
    EXPECT_EQ(Prefs::fromJson(j(R"({"birthday": {"source": "sso"}})")).birthday, std::nullopt);

    const CelebrationsData data = CelebrationsData::fromJson(j(R"({"today": {
        "birthdays": [{"person": {"name": "A"}}, {"person": {"name": "B"}}],
        "anniversaries": [{"person": {"name": "C"}, "years": 3}]}})"));
    // The day's birthdays come first and the anniversaries after them, so index 2 is C. The kind
    // comes from the list a person stood in, as the JSON does not name it.
    const QList<Celebrant> today = data.today();
    ASSERT_EQ(today.size(), 3);
    EXPECT_EQ(today[0].person.name, u"A"_s);
    EXPECT_EQ(today[2].kind, u"anniversary"_s);
    EXPECT_EQ(metricUnit(u"gameWins"_s), u"kemenangan"_s);
    EXPECT_EQ(metricUnit(u"nope"_s), QString());
}

// Holds the zone and the clock still, so that tests can place moments exactly at an edge. in()
// writes the moment a given number of milliseconds from the manual clock's now as UTC text, the
// form in which the records receive it; a negative number lies in the past.
class EngageTimeTest : public ::testing::Test
{
protected:
    const velto::test::ZoneGuard zone{"Asia/Jakarta"};
    velto::test::ScopedManualClock clock;
    QString in(qint64 ms) const { return utcInstant(clock.clock.now().addMSecs(ms)); }
};

TEST_F(EngageTimeTest, PollRulesAndDeadlineTextAtEachEdge)
{
    const auto poll = [](const Json &json) { return Poll::fromJson(json); };
    Json p = j(R"({"id": "p"})");
    p["deadline"] = in(-60000).toStdString();
    EXPECT_TRUE(poll(p).expired());
    EXPECT_FALSE(poll(p).canVote());
    // A poll without a deadline does not expire, and one without allowChange lets votes be
    // changed.
    EXPECT_FALSE(poll(j(R"({"id": "p"})")).expired());
    EXPECT_FALSE(poll(j(R"({"locked": true})")).canVote());
    EXPECT_TRUE(poll(Json::object()).allowChange);
    EXPECT_FALSE(poll(j(R"({"allowChange": false})")).allowChange);
    // An option without an index takes its position in the list, while a given index is kept.
    // Missing voters stay absent, unlike an empty list. An "other" that is no object counts as
    // missing, but an empty object counts as present without entries.
    const Poll withOptions = poll(j(R"({"options": [{"text": "A"}, {"index": 7, "voters": []}],
        "other": 3})"));
    EXPECT_EQ(withOptions.options[0].index, 0);
    EXPECT_EQ(withOptions.options[0].voters, std::nullopt);
    EXPECT_EQ(withOptions.options[1].index, 7);
    EXPECT_TRUE(withOptions.options[1].voters->isEmpty());
    EXPECT_FALSE(withOptions.other.has_value());
    EXPECT_EQ(poll(j(R"({"other": {}})")).other->entries, std::nullopt);

    constexpr qint64 minute = 60000;
    constexpr qint64 hour = 60 * minute;
    // The deadline is still a day ahead, so this row shows that being closed takes precedence over
    // it.
    Json closed = j(R"({"closed": true})");
    closed["deadline"] = in(24 * hour).toStdString();
    // Time left is rounded down: 30 seconds give 0 minutes, one second under an hour gives 59
    // minutes, and one minute under a day gives 23 hours. From exactly 24 hours on, the local date
    // and time are shown instead. A deadline that is empty or unreadable counts as none.
    const std::vector<std::pair<Json, QString>> cases = {
        {closed, u"Ditutup"_s},
        {j(R"({"deadline": ""})"), u"Tanpa batas waktu"_s},
        {j(R"({"deadline": "bukan tanggal"})"), u"Tanpa batas waktu"_s},
        {Json{{"deadline", in(-1000).toStdString()}}, u"Berakhir"_s},
        {Json{{"deadline", in(30000).toStdString()}}, u"Berakhir 0 menit lagi"_s},
        {Json{{"deadline", in(hour - 1000).toStdString()}}, u"Berakhir 59 menit lagi"_s},
        {Json{{"deadline", in(hour).toStdString()}}, u"Berakhir 1 jam lagi"_s},
        {Json{{"deadline", in(24 * hour - minute).toStdString()}}, u"Berakhir 23 jam lagi"_s},
        {Json{{"deadline", in(24 * hour).toStdString()}}, u"Sampai Sel, 3 Mar 2026 · 15:00"_s}};
    for (const auto &[json, text] : cases)
        EXPECT_EQ(pollDeadlineText(poll(json)), text) << json.dump();
}

TEST_F(EngageTimeTest, EventRulesAndOtherRecords)
{
    Json e = j(R"({"id": "e"})");
    e["startsAt"] = in(-2 * 3600 * 1000).toStdString();
    EXPECT_FALSE(EngageEvent::fromJson(e).past());
    // That is 3 hours and 1 minute ago. An event that gives only its start is not yet past after 2
    // hours but is by then; an unreadable start is not past.
    e["startsAt"] = in(-(3 * 3600 + 60) * 1000).toStdString();
    EXPECT_TRUE(EngageEvent::fromJson(e).past());
    EXPECT_FALSE(EngageEvent::fromJson(j(R"({"startsAt": "x"})")).past());
    // A web link comes first, then the coordinates, then the place name. The "geo:" link is passed
    // over in favour of the coordinates. A whole coordinate keeps one decimal, so 107 is written
    // as 107.0, and the place name is percent-encoded.
    const std::vector<std::pair<Json, std::optional<QString>>> maps = {
        {j(R"({"mapUrl": "https://m/x", "lat": 1, "lng": 2})"), u"https://m/x"_s},
        {j(R"({"mapUrl": "geo:1,2", "lat": -6.2, "lng": 106.8, "location": "Aula"})"),
         u"https://www.google.com/maps/search/?api=1&query=-6.2,106.8"_s},
        {j(R"({"lat": -6.2, "lng": 107})"),
         u"https://www.google.com/maps/search/?api=1&query=-6.2,107.0"_s},
        {j(R"({"location": "Aula 1"})"),
         u"https://www.google.com/maps/search/?api=1&query=Aula%201"_s},
        {Json::object(), std::nullopt}};
    for (const auto &[json, link] : maps)
        EXPECT_EQ(EngageEvent::fromJson(json).mapLink(), link) << json.dump();

    EXPECT_EQ(Tournament::fromJson(j(R"({"gameId": "ludo"})")).gameName, u"ludo"_s);
    EXPECT_EQ(Tournament::fromJson(Json::object()).gameName, u"Permainan"_s);
    EXPECT_EQ(TRound::fromJson(j(R"({"round": 2})")).label, u"Babak 2"_s);
    EXPECT_FALSE(TMatch::fromJson(j(R"({"mine": true, "status": "done"})")).playable());
    EXPECT_TRUE(TMatch::fromJson(j(R"({"mine": true, "status": "ready"})")).playable());
    // Difficulty is held between 1 and 3, so 0 is raised and 7 is lowered.
    EXPECT_EQ(QuizQuestion::fromJson(j(R"({"difficulty": 0})")).difficulty, 1);
    EXPECT_EQ(QuizQuestion::fromJson(j(R"({"difficulty": 7})")).difficulty, 3);
    EXPECT_TRUE(QuizQuestion::fromJson(Json::object()).active);
    EXPECT_EQ(QuizQuestion::fromJson(j(R"({"createdBy": {"name": "Ayu"}})")).createdBy, u"Ayu"_s);
    // Comparing the dumped text fixes the order of the members as well as their values. The id is
    // left out, and the members not given are written with their defaults.
    EXPECT_EQ(
        QuizQuestion::fromJson(j(R"({"id": "q", "question": "?"})")).toJson().dump(),
        R"({"question":"?","options":[],"answer":0,"category":"Umum","explanation":"","difficulty":1,"active":true})");
    // A null "me" leaves rank and value absent, so that they cannot be mistaken for zero.
    const LbResult noMe = LbResult::fromJson(j(R"({"me": null})"));
    EXPECT_EQ(noMe.myRank, std::nullopt);
    EXPECT_EQ(noMe.myValue, std::nullopt);
}

} // namespace
