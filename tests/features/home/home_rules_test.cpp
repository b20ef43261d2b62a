/*
 * Checks the rules behind the home page: how features are ranked by use, what the attendance, feed
 * and tip cards say, and how tile labels shrink. Most tests feed a small JSON text or a hand-built
 * feature list to a free function and compare the returned map, list or text, so no window is
 * needed. The usage score lives in one process-wide FeatureUsage object, so tests that depend on
 * it reset it at both ends. Time comes from a manual clock, which lets the fading score and the
 * count-down be checked at exact moments.
 */
#include "core/auth/me.h"
#include "core/clock.h"
#include "core/features/feature_registry.h"
#include "core/features/feature_usage.h"
#include "core/prefs.h"
#include "features/home/clock_out_countdown.h"
#include "features/home/feature_tiles.h"
#include "features/home/home_rules.h"
#include "tests/support/test_env.h"

#include <QSignalSpy>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::AppFeature;
using velto::core::FeatureCategory;
using velto::core::FeatureUsage;
using velto::core::Json;
using velto::core::Me;

namespace {

// Builds a feature with the fields that ranking and grouping use here. The label repeats the key,
// and the defaults (Work, no picture) make a plain candidate for the most used grid.
AppFeature feature(const QString &key, int weight, FeatureCategory category = FeatureCategory::Work,
                   const QString &icon = {})
{
    AppFeature f;
    f.key = key;
    f.label = key;
    f.weight = weight;
    f.category = category;
    f.iconUrl = icon;
    return f;
}

// Keeps the order of the input, so comparing the result with a list checks the sorting as well as
// the contents.
QStringList keysOf(const std::vector<AppFeature> &features)
{
    QStringList keys;
    for (const auto &f : features)
        keys << f.key;
    return keys;
}

// Resets the shared usage object before and after each test, so counts from one test cannot change
// the ranking in the next. The derived destructor runs before the base one, so the last reset
// happens while the test environment still exists.
class FeatureUsageTest : public velto::test::EnvTest
{
protected:
    FeatureUsageTest() { FeatureUsage::instance().resetForTest(); }
    ~FeatureUsageTest() override { FeatureUsage::instance().resetForTest(); }
    FeatureUsage &usage = FeatureUsage::instance();
};

TEST_F(FeatureUsageTest, ScoreMixesWeightCountAndFadingRecency)
{
    const AppFeature small = feature(u"kecil"_s, 5);
    EXPECT_DOUBLE_EQ(usage.score(small), 5.0);
    usage.record(u"kecil"_s);
    // Weight 5, plus 14 for one use, plus a fresh bonus of 16.8, gives 35.8.
    EXPECT_DOUBLE_EQ(usage.score(small), 5.0 + 14.0 + 16.8);
    env.clock.advance(std::chrono::hours(24 * 14));
    // After 14 days the bonus is fully gone and the count part stays: 5 + 14 = 19.
    EXPECT_DOUBLE_EQ(usage.score(small), 19.0);
    usage.record(u"kecil"_s);
    usage.record(u"kecil"_s);
    env.clock.advance(std::chrono::hours(24 * 30));
    // Three uses add 28, only twice what one use adds, so the count part grows more slowly than
    // the count itself.
    EXPECT_DOUBLE_EQ(usage.score(small), 5.0 + 28.0);

    // A clock set back before the last use gives more than the fresh bonus.
    env.clock.shiftWallClock(-std::chrono::hours(24 * 31));
    // The clock stood 30 days after the last use, so going back 31 days puts now one day before
    // it. The age is then negative and the bonus is not capped at 16.8, so the score exceeds 49.8.
    EXPECT_GT(usage.score(small), 5.0 + 28.0 + 16.8);
}

TEST_F(FeatureUsageTest, SortKeepsWeightOrderUntilUsedAndPersists)
{
    const std::vector<AppFeature> list = {feature(u"chat"_s, 96), feature(u"absensi"_s, 100),
                                          feature(u"notes"_s, 57), feature(u"ai"_s, 90)};
    // With no use recorded, weight alone decides: 100, 96, 90, 57.
    EXPECT_EQ(keysOf(usage.sort(list)),
              (QStringList{u"absensi"_s, u"chat"_s, u"ai"_s, u"notes"_s}));
    for (int i = 0; i < 3; ++i)
        usage.record(u"notes"_s); // 57 + 28 + 16.8 > 100
    EXPECT_EQ(keysOf(usage.sort(list)).first(), u"notes"_s);

    // The store maps each key to a pair: the count, then the time of the last use in milliseconds
    // since the epoch.
    const Json stored = Json::parse(env.prefs->text(u"feature_usage_v1"_s)->toStdString());
    EXPECT_EQ(stored["notes"][0], 3);
    EXPECT_EQ(stored["notes"][1], env.clock.now().toMSecsSinceEpoch());

    // A new process reads it back once and says so.
    usage.resetForTest();
    // The spy is made after the reset, so it counts only what loading emits. The second
    // ensureLoaded must not read or announce again, hence one signal for two calls.
    QSignalSpy revisions(&usage, &FeatureUsage::revisionChanged);
    usage.ensureLoaded();
    usage.ensureLoaded();
    EXPECT_EQ(revisions.size(), 1);
    EXPECT_EQ(usage.counts().value(u"notes"_s).count, 3);
}

TEST_F(FeatureUsageTest, ABadStoreIsIgnoredThenOverwritten)
{
    // One bad entry rejects the whole store: in the second text "a" is well formed, yet the counts
    // stay empty because "b" has a text where the time belongs. The others are a wrong root, a
    // value that is not a pair, and text that is not JSON.
    for (const char *bad : {"[1,2]", "{\"a\":[1,2],\"b\":[1,\"x\"]}", "{\"a\":5}", "bukan json"}) {
        // Loading happens once per reset, so without this the later texts would never be read.
        usage.resetForTest();
        env.prefs->setText(u"feature_usage_v1"_s, QString::fromLatin1(bad));
        QSignalSpy revisions(&usage, &FeatureUsage::revisionChanged);
        usage.ensureLoaded();
        EXPECT_EQ(revisions.size(), 0) << bad;
        EXPECT_TRUE(usage.counts().isEmpty()) << bad;
    }
    usage.record(u"chat"_s);
    const Json stored = Json::parse(env.prefs->text(u"feature_usage_v1"_s)->toStdString());
    // The stored object holds chat alone, so nothing of the bad text survives the first save.
    EXPECT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored["chat"][0], 1);
}

TEST(HomeGreeting, ByHour)
{
    // The hours sit on both sides of each change: 10 and 11, 14 and 15, 18 and 19, plus the two
    // ends of the day.
    const std::vector<std::pair<int, QString>> cases = {
        {0, u"Selamat pagi"_s},   {10, u"Selamat pagi"_s},  {11, u"Selamat siang"_s},
        {14, u"Selamat siang"_s}, {15, u"Selamat sore"_s},  {18, u"Selamat sore"_s},
        {19, u"Selamat malam"_s}, {23, u"Selamat malam"_s},
    };
    for (const auto &[hour, text] : cases)
        EXPECT_EQ(velto::home::greetingFor(hour), text) << hour;
}

TEST(ClockOut, MinutesAndCountdownTexts)
{
    using velto::home::clockOutCountdownText;
    using velto::home::clockOutMinutes;
    // The result is minutes since midnight: 8 × 60 + 5 = 485. Seconds, outer spaces and a missing
    // leading zero make no difference.
    EXPECT_EQ(clockOutMinutes(Json("8:05")), 485);
    EXPECT_EQ(clockOutMinutes(Json("08:05:00")), 485);
    EXPECT_EQ(clockOutMinutes(Json(" 17:00 ")), 1020);
    // Midnight, written 00:00 or 24:00, counts as no clock-out time, just like null or malformed
    // text.
    for (const Json &none : {Json("00:00"), Json("24:00"), Json(""), Json("17.00"), Json(nullptr),
                             Json("25:00"), Json("x17:00")})
        EXPECT_EQ(clockOutMinutes(none), std::nullopt) << none.dump();

    // The second argument is the current minute of the day: 1020 − 975 leaves 45. Hours appear
    // from 60 minutes on, and a zero minutes part is dropped, as in the 120 minute case below.
    EXPECT_EQ(clockOutCountdownText(1020, 16 * 60 + 15), u"pulang 17:00 · 45 mnt lagi"_s);
    EXPECT_EQ(clockOutCountdownText(1020, 14 * 60 + 50), u"pulang 17:00 · 2 j 10 mnt lagi"_s);
    EXPECT_EQ(clockOutCountdownText(1020, 15 * 60), u"pulang 17:00 · 2 j lagi"_s);
    EXPECT_EQ(clockOutCountdownText(1020, 17 * 60), u"pulang 17:00 · sekarang"_s);
    // Past the target the text turns round and gives the time elapsed: 1085 − 1020 = 65, so 1 j 5
    // mnt.
    EXPECT_EQ(clockOutCountdownText(1020, 18 * 60 + 5),
              u"jam pulang 17:00 sudah lewat · 1 j 5 mnt"_s);
    EXPECT_EQ(clockOutCountdownText(485, 0), u"pulang 08:05 · 8 j 5 mnt lagi"_s);
}

TEST(ClockOut, CountdownRedrawsOnTheChangeOfMinute)
{
    velto::test::ManualClock clock(QDateTime(QDate(2026, 3, 2), QTime(6, 14, 50), Qt::UTC));
    // The clock is a local object and the global instance only points at it, so the instance has
    // to be cleared before this function returns. The inner block makes the count-down end first,
    // while its clock is still installed.
    velto::core::Clock::setInstance(&clock);
    {
        // Ten seconds before a change of minute, whatever the zone; the target 46 minutes on.
        const QTime local = clock.now().toLocalTime().time();
        ASSERT_EQ(local.second(), 50);
        const int target = local.hour() * 60 + local.minute() + 46;
        velto::home::ClockOutCountdown line;
        line.setTarget(target);
        // Attached after setTarget, so the redraw counts below start from zero.
        QSignalSpy redraws(&line, &velto::home::ClockOutCountdown::changed);
        EXPECT_TRUE(line.text().endsWith(u" · 46 mnt lagi"_s));
        clock.advance(9s);
        EXPECT_EQ(redraws.size(), 0);
        clock.advance(1s);
        EXPECT_EQ(redraws.size(), 1);
        EXPECT_TRUE(line.text().endsWith(u" · 45 mnt lagi"_s));
        clock.advance(60s);
        EXPECT_EQ(redraws.size(), 2);

        // Hidden (Home behind another page), it stays still; shown again, it catches up at once
        // and then keeps to the change of minute.
        line.setShown(false);
        // 44 minutes were left before hiding, so three hidden minutes leave 41 when the line is
        // shown again.
        clock.advance(std::chrono::minutes(3));
        EXPECT_EQ(redraws.size(), 2);
        line.setShown(true);
        EXPECT_EQ(redraws.size(), 3);
        EXPECT_TRUE(line.text().endsWith(u" · 41 mnt lagi"_s));
        clock.advance(59s);
        EXPECT_EQ(redraws.size(), 3);
        clock.advance(1s);
        EXPECT_EQ(redraws.size(), 4);
        // 40 minutes were left, so this lands exactly on the target: past() is already true there,
        // while the text still says now instead of naming an overrun.
        clock.advance(std::chrono::minutes(40));
        EXPECT_TRUE(line.past());
        EXPECT_TRUE(line.text().endsWith(u" · sekarang"_s));
    }
    velto::core::Clock::setInstance(nullptr);
}

// Builds a summary with attendance enabled. Both arguments must be valid JSON text, since parse
// throws otherwise; the schedule may be any JSON value, which lets a test pass one of the wrong
// shape.
Json summaryWith(const char *today,
                 const char *schedule = R"({"jam_masuk":"08:00","jam_pulang":"17:00"})")
{
    Json summary =
        Json::parse(R"({"attendance":{"enabled":true,"data":{"pegawai":{"proyek":"Gedung A"}}}})");
    summary["attendance"]["data"]["today"] = Json::parse(today);
    summary["attendance"]["data"]["pegawai"]["jadwal"] = Json::parse(schedule);
    return summary;
}

TEST(TodayCard, AttendanceStates)
{
    using velto::home::todayCard;
    const Json in = summaryWith(R"({"jam_masuk":"07:58:10","jam_pulang":null})");
    QVariantMap card = todayCard(&in, false, true, nullptr, {});
    EXPECT_EQ(card[u"state"_s], u"attendance"_s);
    EXPECT_EQ(card[u"title"_s], u"Sudah masuk 07:58"_s);
    EXPECT_EQ(card[u"subtitle"_s], u"Gedung A · jadwal 08:00–17:00"_s);
    EXPECT_EQ(card[u"countdown"_s], 1020);
    EXPECT_EQ(card[u"button"_s], u"Absen pulang"_s);

    const Json done = summaryWith(R"({"jam_masuk":"07:58","jam_pulang":"17:02"})");
    card = todayCard(&done, false, true, nullptr, {});
    EXPECT_EQ(card[u"title"_s], u"Selesai · 07:58 – 17:02"_s);
    EXPECT_EQ(card[u"button"_s], u"Lihat absensi"_s);
    EXPECT_TRUE(card[u"muted"_s].toBool());
    // The schedule still names 17:00, but a recorded clock-out ends the count-down; -1 stands for
    // none.
    EXPECT_EQ(card[u"countdown"_s], -1);

    const Json none = summaryWith(R"({})");
    EXPECT_EQ(todayCard(&none, false, true, nullptr, {})[u"title"_s], u"Belum absen masuk"_s);

    // A schedule that is not an object: no schedule line and no count-down.
    const Json loose = summaryWith(R"({"jam_masuk":"07:58"})", R"("08-17")");
    card = todayCard(&loose, false, true, nullptr, {});
    EXPECT_EQ(card[u"subtitle"_s], u"Gedung A"_s);
    EXPECT_EQ(card[u"countdown"_s], -1);

    // "/home" failed: not loaded with attendance, a welcome without it.
    card = todayCard(nullptr, false, true, nullptr, {});
    EXPECT_EQ(card[u"title"_s], u"Status absen belum termuat"_s);
    EXPECT_EQ(card[u"button"_s], u"Buka absensi"_s);
    EXPECT_EQ(todayCard(nullptr, false, false, nullptr, {})[u"title"_s],
              u"Selamat datang di ekosistem VELTO."_s);
    EXPECT_EQ(todayCard(nullptr, true, true, nullptr, {})[u"state"_s], u"loading"_s);
    // Attendance not enabled in the summary: the welcome with position and department.
    Me me;
    me.user.position = u"Staf"_s;
    me.user.department = u"Keuangan"_s;
    // Here "enabled" is the text "true", not a boolean, and so counts as off, even though the
    // third argument is true.
    const Json off = Json::parse(R"({"attendance":{"enabled":"true"}})");
    EXPECT_EQ(todayCard(&off, false, true, &me, {})[u"title"_s], u"Staf · Keuangan"_s);
}

TEST(TodayCard, RoleLabels)
{
    using velto::home::roleLabel;
    // The labels have a fixed precedence: the first flag beats the second, and the text matters
    // only when both are false.
    EXPECT_EQ(roleLabel(true, true, u"pejabat"_s), u"Administrator"_s);
    EXPECT_EQ(roleLabel(false, true, u"pejabat"_s), u"Internal VELTO"_s);
    EXPECT_EQ(roleLabel(false, false, u"pejabat"_s), u"Pejabat projek"_s);
    EXPECT_EQ(roleLabel(false, false, u"staf"_s), u"Tenaga projek"_s);
}

TEST(HomeFeed, CardsFromLooseSummaries)
{
    using velto::home::chatUnread;
    using velto::home::homeFeed;
    // A pending count is enough for a highlighted card, even when the list of latest items is
    // empty.
    QVariantMap feed = homeFeed(Json::parse(R"({"announcements":{"pending":2,"latest":[]}})"));
    EXPECT_TRUE(feed[u"header"_s].toBool());
    QVariantMap cards = feed[u"announcements"_s].toMap();
    EXPECT_TRUE(cards[u"highlighted"_s].toBool());
    EXPECT_EQ(cards[u"title"_s], u"2 pengumuman wajib dibaca"_s);
    EXPECT_TRUE(cards[u"rows"_s].toList().isEmpty());

    // A next meeting while meetings are off: the header, no card.
    feed = homeFeed(Json::parse(R"({"meetings":{"enabled":false,"next":{"title":"Rapat"}}})"));
    EXPECT_TRUE(feed[u"header"_s].toBool());
    EXPECT_FALSE(feed[u"meeting"_s].toMap()[u"show"_s].toBool());
    feed = homeFeed(Json::parse(
        R"({"meetings":{"enabled":true,"next":{"title":"Rapat","hostName":"Ayu","durationMinutes":30}}})"));
    EXPECT_EQ(feed[u"meeting"_s].toMap()[u"line"_s], u"Ayu · 30 menit"_s);
    // A meeting without a link still gets a card; its url is empty instead of missing text.
    EXPECT_EQ(feed[u"meeting"_s].toMap()[u"url"_s], QString());

    // Chat: unread 0 hides the card; loose counters; at most three rows.
    feed = homeFeed(Json::parse(R"({"chat":{"enabled":true,"unread":0,"top":[{"name":"A"}]}})"));
    EXPECT_FALSE(feed[u"chat"_s].toMap()[u"show"_s].toBool());
    feed = homeFeed(Json::parse(R"({"chat":{"enabled":true,"unread":9,"top":[
        {"name":"ayu","unread":"4"},{"unread":"x"},{"name":"","unread":1},{"name":"D"}]}})"));
    const QVariantList rows = feed[u"chat"_s].toMap()[u"rows"_s].toList();
    // Four entries go in and three come out. A missing name gives the initial "?", and an unread
    // text that is not a number gives 0, while "4" is read as 4.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].toMap()[u"initial"_s], u"A"_s);
    EXPECT_EQ(rows[0].toMap()[u"unread"_s].toInt(), 4);
    EXPECT_EQ(rows[1].toMap()[u"initial"_s], u"?"_s);
    EXPECT_EQ(rows[1].toMap()[u"unread"_s].toInt(), 0);
    // The title takes the total from the summary, 9, and not the sum of the rows.
    EXPECT_EQ(feed[u"chat"_s].toMap()[u"title"_s], u"9 pesan belum dibaca"_s);

    // The chat badge takes only a number; wrong shapes count as missing.
    EXPECT_EQ(chatUnread(Json::parse(R"({"chat":{"unread":"3"}})")), 0);
    EXPECT_EQ(chatUnread(Json::parse(R"({"chat":{"unread":3}})")), 3);
    feed = homeFeed(
        Json::parse(R"({"chat":[],"announcements":"x","drive":{"enabled":true,"recent":{}}})"));
    EXPECT_FALSE(feed[u"header"_s].toBool());
    EXPECT_FALSE(feed[u"files"_s].toMap()[u"show"_s].toBool());
}

TEST(HomeSections, MostUsedExploreAndTips)
{
    // The tile orders expected below follow from weights alone, so leftover use counts would upset
    // them.
    FeatureUsage::instance().resetForTest();
    velto::test::TestEnv env;
    std::vector<AppFeature> visible;
    for (int i = 0; i < 8; ++i)
        visible.push_back(feature(u"f%1"_s.arg(i), 50 - i));
    auto grid = velto::home::mostUsed(visible, FeatureUsage::instance());
    EXPECT_EQ(grid.tiles.size(), 8u);
    EXPECT_FALSE(grid.allTile);
    // Admin entries and pictures are not candidates.
    visible.push_back(feature(u"admin"_s, 99, FeatureCategory::Admin));
    visible.push_back(feature(u"web:x"_s, 99, FeatureCategory::More, u"https://x/i.png"_s));
    EXPECT_FALSE(velto::home::mostUsed(visible, FeatureUsage::instance()).allTile);
    visible.push_back(feature(u"f8"_s, 1));
    // Nine candidates exceed the eight places, so seven tiles are kept and the last place goes to
    // the tile that opens everything.
    grid = velto::home::mostUsed(visible, FeatureUsage::instance());
    EXPECT_EQ(grid.tiles.size(), 7u);
    EXPECT_TRUE(grid.allTile);

    // Explorer: one category is none; five in a category give the count and four tiles.
    EXPECT_EQ(
        velto::home::explore({feature(u"a"_s, 1), feature(u"b"_s, 2)}, FeatureUsage::instance())
            .size(),
        0u);
    std::vector<AppFeature> two;
    for (int i = 0; i < 5; ++i)
        two.push_back(feature(u"w%1"_s.arg(i), i));
    two.push_back(feature(u"c"_s, 1, FeatureCategory::Communication));
    const auto groups = velto::home::explore(two, FeatureUsage::instance());
    // Work features were added first, yet communication leads, so group order does not follow
    // input order. The count covers all five work entries, while the tiles stop at the four
    // heaviest.
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].category, u"communication"_s);
    EXPECT_EQ(groups[1].count, 5);
    EXPECT_EQ(keysOf(groups[1].tiles), (QStringList{u"w4"_s, u"w3"_s, u"w2"_s, u"w1"_s}));

    // Tips: in order, by visibility, until all are seen.
    using velto::home::firstTip;
    const QSet<QString> keys{u"assistant"_s, u"meet_now"_s, u"assessment"_s};
    QStringList seen;
    QStringList shown;
    // Each tip shown is added to seen, so the next call moves on; an empty map ends the loop.
    for (QVariantMap tip = firstTip(keys, seen); !tip.isEmpty(); tip = firstTip(keys, seen)) {
        shown << tip[u"id"_s].toString();
        seen << tip[u"id"_s].toString();
    }
    EXPECT_EQ(shown, (QStringList{u"assistant_intro"_s, u"search_intro"_s, u"meet_now_intro"_s,
                                  u"assessment_home"_s}));
    // The search tip needs no feature key, so it is offered even when nothing is visible.
    EXPECT_EQ(firstTip({}, {})[u"id"_s], u"search_intro"_s);
    EXPECT_EQ(firstTip({}, {})[u"title"_s], u"Cari Semua"_s);
    FeatureUsage::instance().resetForTest();
}

TEST(FeatureTiles, LabelShrinkAndAccessibleNames)
{
    using velto::home::tileAccessibleName;
    using velto::home::tileLabelSize;
    // The arguments are the label's width at full size and the width available; a label that fits
    // keeps 11.5.
    EXPECT_DOUBLE_EQ(tileLabelSize(50, 60), 11.5);
    // 11.5 × 60 / 120 = 5.75 falls below the floor of 7, so the result is 7 less the 0.05 margin,
    // 6.95.
    EXPECT_DOUBLE_EQ(tileLabelSize(120, 60), 5.75 < 7 ? 6.95 : 5.7);
    // 11.5 × 60 / 69 = 10, less a margin of 0.05, so the shrunk label stays just inside the tile.
    EXPECT_DOUBLE_EQ(tileLabelSize(69, 60), 10.0 - 0.05);
    EXPECT_DOUBLE_EQ(tileLabelSize(500, 60), 6.95);
    EXPECT_EQ(tileAccessibleName(u"Pesan"_s, 3), u"Pesan, 3 baru"_s);
    // A count of zero adds no suffix, so a screen reader hears only the label.
    EXPECT_EQ(tileAccessibleName(u"Pesan"_s, 0), u"Pesan"_s);

    // Every built-in feature has a glyph of its own or of its category.
    for (const AppFeature &f : velto::core::FeatureRegistry::features())
        EXPECT_FALSE(velto::home::featureGlyph(f).isEmpty()) << f.key.toStdString();
    EXPECT_EQ(velto::home::featureGlyph(feature(u"web:abc"_s, 1)), u"public"_s);
}

} // namespace
