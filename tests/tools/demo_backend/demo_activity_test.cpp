#include "features/activity/activity_api.h"
#include "features/activity/activity_files.h"
#include "features/activity/activity_outbox.h"
#include "tests/core/api/api_fixture.h"
#include "tools/demo_backend/demo_activity.h"
#include "tools/demo_backend/demo_world.h"

#include <QDir>
#include <QFile>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::await;

namespace velto::activity {
namespace {

const QString kDataDir = QString::fromUtf8(VELTO_DEMO_DATA_DIR);

// The demo's sport tracker under the real client and outbox.
class DemoActivityTest : public velto::test::ApiTest
{
protected:
    DemoActivityTest()
    {
        signIn();
        world->people = Json::array({{{"name", "Dewi Contoh"}}, {{"name", "Rudi Hartono"}}});
        velto::demo::installDemoActivity(backend, kDataDir, world);
    }

    ActivityDraft recording(const QString &clientId) const
    {
        ActivityDraft draft;
        draft.clientId = clientId;
        draft.sport = Sport::Run;
        draft.source = u"gps"_s;
        draft.startedAt = env.clock.now().addSecs(-600);
        for (int i = 0; i < 3; ++i) {
            ActPt p;
            p.t = draft.startedAt.toMSecsSinceEpoch() + i * 1000;
            p.lat = -6.2 + i * 0.001;
            p.lng = 106.8;
            draft.points.append(p);
        }
        return draft;
    }

    std::shared_ptr<velto::demo::DemoWorld> world = std::make_shared<velto::demo::DemoWorld>();
    ActivityApi api{*client};
    ActivityOutbox outbox{&api};
};

TEST_F(DemoActivityTest, UploadsAreStoredOnceAndMeasured)
{
    const auto first = await(outbox.send(recording(u"rec_1"_s)));
    ASSERT_TRUE(first);
    EXPECT_NEAR((*first)["distanceM"].get<double>(), 222, 1); // measured from the points
    // A draft sent twice (its send, then a flush of a copy queued again) is one activity.
    await(outbox.enqueue(recording(u"rec_1"_s)));
    EXPECT_EQ(await(outbox.flush()), 1);
    const ActivityPage mine = await(api.list());
    int copies = 0;
    for (const Json &a : mine.items)
        copies += a.value("id", "") == (*first)["id"].get<std::string>() ? 1 : 0;
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(mine.items.front()["id"], (*first)["id"]);

    // Without consent a track is refused with 428; a draft without a start with 422.
    await(api.withdrawPrivacy());
    EXPECT_THROW(await(outbox.send(recording(u"rec_2"_s))), core::ApiException);
    ActivityDraft broken;
    broken.clientId = u"rec_3"_s;
    const Json body = broken.toJson();
    const auto failure = failureOf(api.create(body));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->status(), 422);
}

TEST_F(DemoActivityTest, ListsPageByCursorAndTheFeedHidesPrivateActivities)
{
    std::vector<std::string> ids;
    std::optional<QString> cursor;
    int pages = 0;
    do {
        const ActivityPage page = await(api.list(cursor, u"feed"_s));
        for (const Json &a : page.items) {
            EXPECT_FALSE(a.value("mine", true));
            ids.push_back(a.value("id", ""));
        }
        cursor = page.next;
        ++pages;
    } while (cursor && pages < 10);
    EXPECT_EQ(ids.size(), 21u);
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());

    const Json overview = await(api.overview());
    EXPECT_TRUE(overview["consent"].get<bool>());
    EXPECT_EQ(overview["allTime"]["count"], 7);
    EXPECT_EQ(overview["weeks"].size(), 12u); // "12 minggu terakhir"
}

// What the detail, the settings and the leaderboard show comes from the one world: the settings'
// consent is the notice's, a comment is its writer's to delete, recorded activities carry their
// splits and charts, and the leaderboard counts the chosen period and sport.
TEST_F(DemoActivityTest, SettingsCommentsChartsAndTheLeaderboardFollowTheWorld)
{
    const auto settings = [&] { return await(api.settings())["settings"]; };
    EXPECT_TRUE(settings()["consent"].get<bool>());
    await(api.withdrawPrivacy());
    EXPECT_FALSE(settings()["consent"].get<bool>());
    await(api.acceptPrivacy(u"1"_s));
    EXPECT_TRUE(settings()["consent"].get<bool>());

    const ActivityPage mine = await(api.list());
    ASSERT_FALSE(mine.items.empty());
    const QString id = QString::fromStdString(mine.items.front()["id"].get<std::string>());
    const Json activity = await(api.get(id));
    EXPECT_FALSE(activity["splits"].empty());
    EXPECT_GE(activity["elevProfile"].size(), 2u);
    EXPECT_GE(activity["hrSeries"].size(), 2u);
    EXPECT_GT(activity.value("pointCount", 0), 1);

    const Json comment = await(api.comment(id, u"Mantap"_s));
    EXPECT_EQ(comment["person"]["name"], "Dewi Contoh");
    EXPECT_TRUE(comment.value("canDelete", false));
    EXPECT_EQ(await(api.kudosList(id)).front()["person"]["name"], "Rudi Hartono");

    const auto total = [&](const QString &period, const QString &sport) {
        int count = 0;
        const Json answer = await(api.leaderboard(std::nullopt, period, sport));
        for (const Json &e : answer["entries"])
            count += e.value("count", 0);
        return count;
    };
    // The seeded activities reach four weeks back; this month (the clock's 2 March) holds few.
    const int month = total(u"month"_s, u"all"_s);
    EXPECT_GT(month, 0);
    EXPECT_LT(month, 10);
    EXPECT_LE(total(u"month"_s, u"ride"_s), month);
    EXPECT_EQ(total(u"month"_s, u"swim"_s), 0);
}

// The sample files of the demo read as the activities they hold.
TEST(DemoActivitySamples, SampleFilesParse)
{
    const std::vector<std::tuple<QString, Sport, qsizetype>> cases = {
        {u"sample_run.gpx"_s, Sport::Run, 360},
        {u"sample_ride.tcx"_s, Sport::Ride, 300},
        {u"sample_walk.fit"_s, Sport::Walk, 240},
    };
    for (const auto &[name, sport, points] : cases) {
        SCOPED_TRACE(name.toStdString());
        QFile file(QDir(kDataDir).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const ParsedActivity parsed = parseActivityFile(file.readAll(), name);
        EXPECT_EQ(parsed.sport, sport);
        EXPECT_EQ(parsed.points.size(), points);
        ASSERT_TRUE(parsed.start());
        EXPECT_EQ(parsed.start()->toUTC(), QDateTime(QDate(2026, 12, 19), QTime(23, 0), Qt::UTC));
    }
}

} // namespace
} // namespace velto::activity
