#include "core/clock.h"
#include "features/reminders/reminder_list.h"
#include "tests/core/api/api_fixture.h"
#include "tools/demo_backend/demo_ai_answers.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_world.h"

#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::await;

namespace {

// The demo's answers (the AI's, the briefing's, the cards', the dashboards') are written from the
// records the other screens show.
class DemoAnswersTest : public velto::test::ApiTest
{
protected:
    DemoAnswersTest()
        : world(velto::demo::installDemo(backend, QString::fromUtf8(VELTO_DEMO_DATA_DIR)))
    {
        // The demo answers only a token it handed out.
        signIn(u"demo-access-token-1"_s, u"demo-refresh-token-1"_s);
    }

    Json get(const QString &path, const QList<std::pair<QString, QString>> &query = {})
    {
        QUrlQuery q;
        for (const auto &[key, value] : query)
            q.addQueryItem(key, value);
        return await(client->get(path, q));
    }

    std::shared_ptr<velto::demo::DemoWorld> world;
};

TEST_F(DemoAnswersTest, TheAiAnswersWhatItIsAskedFromTheRecords)
{
    using velto::demo::demoAiAnswer;
    // Every open task of the user is in the answer about her tasks, and nothing else comes with it.
    const auto tasks = demoAiAnswer(*world, "Apa saja tugas saya?", Json::array());
    for (const Json &t : world->tasks()) {
        if (t.value("status", "") == "open") {
            EXPECT_NE(tasks.text.find(t.value("title", "")), std::string::npos) << t.dump();
        }
    }
    for (const Json &t : world->projectTasks())
        EXPECT_NE(tasks.text.find(t.value("title", "")), std::string::npos) << t.dump();
    EXPECT_TRUE(tasks.approval.is_null());
    EXPECT_FALSE(tasks.composition);

    // The leave rules are the policy's, routed to the supervisor the directory names.
    const auto rules = demoAiAnswer(*world, "Bagaimana aturan cuti?", Json::array());
    const int quota = world->leave()["policy"].value("annual_quota", 0);
    EXPECT_NE(rules.text.find("| Jatah cuti tahunan | " + std::to_string(quota) + " hari |"),
              std::string::npos)
        << rules.text;
    EXPECT_NE(rules.text.find("Eka Putri (atasan)"), std::string::npos) << rules.text;

    // Mail is sent only after an approval naming the colleague's address.
    const auto mail = demoAiAnswer(*world, "Kirim email ringkasan tugas ke Eka", Json::array());
    ASSERT_TRUE(mail.approval.is_object());
    EXPECT_EQ(mail.approval["params"].value("Kepada", ""), "Eka Putri <eka@demo.invalid>");

    // A mentioned document is summarised from its own text.
    const auto summary = demoAiAnswer(*world, "Ringkas dokumen ini", Json::array({"f-35"}));
    EXPECT_NE(summary.text.find("- Semua barang dipindahkan sebelum akhir bulan."),
              std::string::npos)
        << summary.text;
    ASSERT_EQ(summary.sources.size(), 1U);
    EXPECT_EQ(summary.sources[0].value("driveFileId", ""), "f-35");

    // The travel rules come from the procedure in the drive, with its sheet and an approval.
    const auto travel = demoAiAnswer(*world, "Berapa batas anggaran perjalanan dinas?", {});
    EXPECT_NE(travel.text.find("Batas hotel Rp 850.000 per malam"), std::string::npos);
    EXPECT_EQ(travel.sources.at(0).value("driveFileId", ""), "doc-sop");
    EXPECT_TRUE(travel.file.is_object());
    EXPECT_TRUE(travel.approval.is_object());
}

TEST_F(DemoAnswersTest, TheBriefingIsTheUsersDay)
{
    const Json briefing = velto::demo::demoBriefing(*world);
    const Json &data = briefing["data"];
    EXPECT_EQ(data.value("name", ""), get(u"/me"_s)["user"].value("name", ""));
    // Today's meetings are those of the meeting list that start today.
    int today = 0;
    const QDate day = velto::demo::demoToday();
    const Json meetings = world->meetings();
    for (const char *when : {"upcoming", "past"})
        for (const Json &m : meetings[when])
            today += m.value("status", "") != "cancelled" &&
                             QDateTime::fromString(QString::fromStdString(m.value("startsAt", "")),
                                                   Qt::ISODate)
                                     .toLocalTime()
                                     .date() == day
                         ? 1
                         : 0;
    EXPECT_EQ(data["meetings"].size(), std::size_t(today));
    EXPECT_EQ(data["attendance"].value("jamMasuk", ""), "07.52");
    EXPECT_EQ(velto::demo::demoBriefingMessage(*world).rfind("Selamat pagi, Dewi! ", 0), 0U);

    // Its tasks are the work tab's "Tugas" (the Center cards, open) that fall due by today, out of
    // all of them; its reminders split as the reminders screen splits "Terlambat" and "Hari ini".
    const Json cards = get(u"/center/api/v1/operational/my-tasks"_s,
                           {{u"status"_s, u"open"_s}, {u"per_page"_s, u"30"_s}})["data"];
    EXPECT_EQ(data.value("openTasks", -1), static_cast<int>(cards.size()));
    std::set<std::string> titles;
    for (const Json &card : cards)
        titles.insert(card.value("title", ""));
    for (const Json &task : data["tasks"])
        EXPECT_TRUE(titles.contains(task.value("title", ""))) << task.value("title", "");
    std::vector<Json> open;
    for (const Json &r : world->reminders())
        if (!r.value("done", false))
            open.push_back(r);
    const QVariantMap screen =
        velto::reminders::billsSummary(open, velto::core::Clock::instance().now());
    int late = 0;
    for (const Json &r : data["reminders"])
        late += r.value("overdue", false) ? 1 : 0;
    EXPECT_EQ(late, screen.value(u"overdue"_s).toInt());
    EXPECT_EQ(static_cast<int>(data["reminders"].size()) - late, screen.value(u"today"_s).toInt());
    const std::string summary = briefing.value("summary", "");
    EXPECT_NE(summary.find(" pengingat"), std::string::npos) << summary;
    if (screen.value(u"today"_s).toInt() == 0) {
        EXPECT_EQ(summary.find("pengingat hari ini"), std::string::npos) << summary;
    }

    // Its mails are those the inbox holds for a reply (the work tab's and Home's mail count).
    const Json inbox =
        get(u"/mail/inbox"_s, {{u"filter"_s, u"needs_reply"_s}, {u"limit"_s, u"50"_s}});
    ASSERT_FALSE(inbox["messages"].empty());
    ASSERT_TRUE(data["emails"].is_array());
    ASSERT_EQ(data["emails"].size(), inbox["messages"].size());
    for (std::size_t i = 0; i < data["emails"].size(); ++i) {
        EXPECT_EQ(data["emails"][i]["id"], inbox["messages"][i]["id"]);
        EXPECT_EQ(data["emails"][i]["subject"], inbox["messages"][i]["subject"]);
    }
}

TEST_F(DemoAnswersTest, CardsDashboardsAndMeetingsAreTheRecords)
{
    // The user's card and a colleague's are the directory's records.
    const Json mine = get(u"/idcard/me"_s)["card"];
    EXPECT_EQ(mine.value("name", ""), "Dewi Contoh");
    EXPECT_EQ(mine.value("code", ""), "DEMO-0001");
    EXPECT_EQ(mine.value("position", ""), get(u"/me"_s)["user"].value("position", ""));
    const Json ayu = get(u"/idcard/people/usr_ayu"_s)["card"];
    EXPECT_EQ(ayu.value("code", ""), "VD-0102");
    EXPECT_TRUE(
        QString::fromStdString(ayu.value("photoUrl", "")).endsWith(u"/people/photos/usr_ayu"_s));

    // The marketing overview counts the leads the pipeline holds.
    const Json overview = get(u"/center/api/v1/marketing/overview"_s)["data"];
    const Json pipeline = get(u"/center/api/v1/marketing/leads/pipeline"_s)["data"];
    int leads = 0;
    for (const Json &column : pipeline)
        leads += int(column["leads"].size());
    EXPECT_EQ(overview.value("total_leads", -1), leads);
    for (const Json &stage : overview["leads_by_stage"])
        EXPECT_FALSE(stage.value("label", "").empty()) << stage.dump();

    // The HR summary has today's attendance and the leave figures.
    const Json hr = get(u"/org/hr-summary"_s);
    EXPECT_EQ(hr["attendance"]["total"].value("total", 0), 7);
    EXPECT_TRUE(hr["leave"]["queue"].is_object());

    // An instant meeting is a record of the list, and its room reads the same record.
    const Json instant = await(client->post(u"/meet/api/meetings/instant"_s, Json::object()));
    const std::string slug = instant["meeting"].value("slug", "");
    EXPECT_EQ(get(u"/meet/api/meetings/"_s + QString::fromStdString(slug))["meeting"],
              instant["meeting"]);
    EXPECT_EQ(get(u"/meet/meetings"_s)["upcoming"][0], instant["meeting"]);
    EXPECT_EQ(instant["meeting"].value("title", ""), "Rapat cepat Dewi Contoh");
}

} // namespace
