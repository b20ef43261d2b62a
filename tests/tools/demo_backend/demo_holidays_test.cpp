#include "features/center/core/center_api.h"
#include "features/insights/insights_api.h"
#include "tests/core/api/api_fixture.h"
#include "tools/demo_backend/demo_world.h"

#include <QDateTime>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <chrono>
#include <set>
#include <string>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::await;

namespace {

// The whole demo world on Tuesday 5 January, the week after New Year's Day: the data's company
// event of four days ago and the project week of 28 December both meet the holiday.
class DemoHolidaysTest : public velto::test::ApiTest
{
protected:
    DemoHolidaysTest()
    {
        const QDateTime at(QDate(2027, 1, 5), QTime(9, 0));
        env.clock.shiftWallClock(std::chrono::milliseconds(env.clock.now().msecsTo(at)));
        world = velto::demo::installDemo(backend, QString::fromUtf8(VELTO_DEMO_DATA_DIR));
        signIn(u"demo-access-token-1"_s, u"demo-refresh-token-1"_s);
    }

    Json events(const QString &from, const QString &to)
    {
        QUrlQuery q;
        q.addQueryItem(u"from"_s, from);
        q.addQueryItem(u"to"_s, to);
        return await(client->get(u"/calendar/events"_s, q))["events"];
    }

    std::shared_ptr<velto::demo::DemoWorld> world;
};

TEST_F(DemoHolidaysTest, NoWorkEventFallsOnADayOff)
{
    const Json all = events(u"2026-12-20"_s, u"2027-01-31"_s);
    std::set<std::string> daysOff;
    for (const Json &e : all) {
        const std::string category = e.value("category", "");
        if (category == "libur" || category == "cuti_bersama" || category == "libur_perusahaan")
            daysOff.insert(e.value("date", ""));
    }
    ASSERT_TRUE(daysOff.count("2027-01-01")) << all.dump();
    bool donation = false;
    for (const Json &e : all) {
        const std::string category = e.value("category", "");
        if (category != "acara" && category != "meeting")
            continue;
        EXPECT_FALSE(daysOff.count(e.value("date", ""))) << e.dump();
        // The blood drive written four days back moves to the day after the holiday.
        if (e.value("title", "") == "Donor darah") {
            donation = true;
            EXPECT_EQ(e.value("date", ""), "2027-01-02");
        }
    }
    EXPECT_TRUE(donation);
}

// A project's week counts nobody on a holiday, and its totals are its days added up.
TEST_F(DemoHolidaysTest, AProjectWeekCountsNobodyOnAHoliday)
{
    velto::center::CenterApi center(*client);
    velto::insights::InsightsApi api(center, *client);
    const struct
    {
        const char *week;
        const char *holiday; // a weekday of the week that is a public holiday, or none
        int absent;
    } weeks[] = {{"2026-12-28", "2027-01-01", 0}, {"2027-01-04", nullptr, 1}};
    for (const auto &w : weeks) {
        const Json attendance =
            await(api.dashboard(u"41"_s, QString::fromLatin1(w.week)))["attendance"];
        Json sum = Json::object();
        for (const Json &day : attendance["days"]) {
            for (const auto &[key, value] : day.items()) {
                if (key != "date")
                    sum[key] = sum.value(key, 0) + value.get<int>();
            }
            if (!w.holiday || day.value("date", "") != w.holiday)
                continue;
            for (const char *key : {"hadir", "terlambat", "izin", "sakit", "cuti", "alpha"})
                EXPECT_EQ(day.value(key, -1), 0) << w.week << " " << key;
        }
        EXPECT_EQ(attendance["totals"], sum) << w.week;
        EXPECT_EQ(attendance["totals"].value("alpha", -1), w.absent) << w.week;
    }
}

} // namespace
