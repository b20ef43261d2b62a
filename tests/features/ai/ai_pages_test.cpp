// The AI pages against the fake back-end: the daily briefing and its settings, document
// templates, memory, connectors, usage and project briefs.

#include "features/ai/ai_briefs_screen.h"
#include "features/ai/ai_jobs.h"
#include "features/ai/ai_jobs_screen.h"
#include "features/ai/ai_settings_screen.h"
#include "features/ai/ai_templates_screen.h"
#include "features/ai/briefing_screen.h"

#include "tests/features/ai/ai_fixture.h"
#include "tests/support/zone_guard.h"

#include <nlohmann/json.hpp>

#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::Json;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace velto::ai {
namespace {

// Runs the Qt event loop until the condition holds, so replies from the fake back-end can be
// delivered. The limit is 5 seconds of real time, separate from the manual clock, which moves only
// when a test advances it. A condition that already holds returns at once, and a timeout returns
// false, which the callers turn into a stopped test with ASSERT_TRUE.
bool settle(const std::function<bool()> &pred)
{
    return QTest::qWaitFor(pred, 5000);
}

// Whether a one-shot timer of this many milliseconds is pending.
bool timerPending(const velto::test::ManualClock &clock, qint64 ms)
{
    // The interval has to match exactly, which lets a test tell a 3-second follow-up from an
    // 8-second retry.
    const auto timers = clock.pendingTimers();
    return std::find(timers.begin(), timers.end(), ms) != timers.end();
}

// Finds a section by its key, so a check does not depend on the order of the sections. An unknown
// key gives an empty map, and comparing a title from it then fails the test.
QVariantMap sectionOf(const QVariantList &sections, const QString &key)
{
    for (const QVariant &s : sections) {
        if (s.toMap().value(u"key"_s) == key)
            return s.toMap();
    }
    return {};
}

TEST(BriefingRules, GreetsByTheFirstWordOfTheName)
{
    // The first word ends at the first space. " Budi" therefore has an empty first word and is
    // greeted without a name, just like an empty or missing name.
    const std::vector<std::pair<Json, QString>> cases = {
        {Json{{"name", "Budi Santoso"}}, u"Selamat pagi, Budi!"_s},
        {Json{{"name", ""}}, u"Selamat pagi!"_s},
        {Json{{"name", " Budi"}}, u"Selamat pagi!"_s},
        {Json::object(), u"Selamat pagi!"_s},
    };
    for (const auto &[data, greeting] : cases)
        EXPECT_EQ(briefingGreeting(data), greeting) << data.dump();
}

TEST(BriefingRules, SectionsCountTheWholeListAndShowTheirCap)
{
    // Twelve meetings are more than a section shows: the title must count all 12 while the lines
    // stop at 8.
    Json meetings = Json::array();
    for (int i = 0; i < 12; ++i)
        meetings.push_back(
            {{"title", "M" + std::to_string(i)}, {"startsAt", "2026-12-19T02:00:00Z"}});
    const Json data = {
        {"meetings", meetings},
        {"tasks",
         {{{"title", "A"}},
          {{"title", "B"}, {"overdue", true}, {"due", "2026-01-05"}},
          {{"project", ""}}}},
        {"openTasks", 7},
        {"emails", {{{"subject", ""}, {"from", "Rina"}}, {{"id", "m/1"}, {"subject", "Audit"}}}},
        {"attendance", {{"done", "selesai"}, {"jamMasuk", "07.50"}}}};
    const QVariantList sections = briefingSections(data);
    const QVariantMap m = sectionOf(sections, u"meetings"_s);
    EXPECT_EQ(m.value(u"title"_s), u"Meeting hari ini (12)"_s);
    EXPECT_EQ(m.value(u"lines"_s).toList().size(), 8);
    const QVariantMap t = sectionOf(sections, u"tasks"_s);
    EXPECT_EQ(t.value(u"title"_s), u"Tugas jatuh tempo (3)"_s);
    // The title counts the 3 listed tasks, and the subtitle sets them against the separate
    // openTasks total of 7.
    EXPECT_EQ(t.value(u"subtitle"_s), u"dari 7 tugas terbuka"_s);
    EXPECT_TRUE(t.value(u"actionReplace"_s).toBool()); // "/work" replaces the page
    const QVariantMap overdue = t.value(u"lines"_s).toList()[1].toMap();
    // The date is shortened to weekday, day and month: 5 January 2026 is a Monday, "Sen". The
    // overdue flag adds the word in front and changes the icon.
    EXPECT_EQ(overdue.value(u"sub"_s), u"terlambat · Sen, 5 Jan"_s);
    EXPECT_EQ(overdue.value(u"icon"_s), u"warning"_s);
    // The third task has no title and an empty project, so a general word stands in for its text.
    EXPECT_EQ(t.value(u"lines"_s).toList()[2].toMap().value(u"text"_s), u"Tugas"_s);
    const QVariantList mails = sectionOf(sections, u"emails"_s).value(u"lines"_s).toList();
    EXPECT_EQ(mails[0].toMap().value(u"text"_s), u"(tanpa subjek)"_s);
    EXPECT_EQ(mails[0].toMap().value(u"route"_s), QString()); // no id: not tappable
    // The slash in the id "m/1" is percent-encoded. Left as it is, it would split the id into two
    // path segments of the route.
    EXPECT_EQ(mails[1].toMap().value(u"route"_s), u"/mail/messages/m%2F1"_s);
    const QVariantMap a = sectionOf(sections, u"attendance"_s);
    EXPECT_EQ(a.value(u"title"_s), u"Diradiv"_s);
    EXPECT_EQ(a.value(u"actionLabel"_s), QString());
    // Only the arrival time is given, so the departure is shown as a dash.
    EXPECT_EQ(a.value(u"lines"_s).toList()[0].toMap().value(u"text"_s),
              u"Masuk 07.50 · pulang -"_s);
    // Reminders always come, even when the briefing holds none.
    EXPECT_EQ(sectionOf(sections, u"reminders"_s).value(u"title"_s), u"Pengingat (0)"_s);
}

TEST(BriefingRules, MissingSectionsStayAwayAndBadValuesCountAsEmpty)
{
    const QVariantList only = briefingSections(Json{{"meetings", "nope"}});
    // Two sections: meetings, because its key is present even though the value is no list, and
    // reminders, which need no key. Tasks, emails and attendance have no key here and add nothing.
    ASSERT_EQ(only.size(), 2);
    EXPECT_EQ(only[0].toMap().value(u"title"_s), u"Meeting hari ini (0)"_s);
    EXPECT_EQ(only[0].toMap().value(u"emptyText"_s), u"Tidak ada meeting terjadwal."_s);
    EXPECT_EQ(only[1].toMap().value(u"emptyText"_s), u"Tidak ada pengingat untuk hari ini."_s);
    const QVariantList tasks =
        briefingSections(Json{{"tasks", {{{"title", "A"}}}}, {"openTasks", 1}});
    // One listed task out of one open task tells the reader nothing new, so the subtitle is empty,
    // unlike the 3 of 7 above.
    EXPECT_EQ(tasks[0].toMap().value(u"subtitle"_s), QString());
    // The data holds only reminders, so index 0 is the reminders section.
    const QVariantMap bill =
        briefingSections(Json{{"reminders",
                               {{{"id", "r 1"}, {"title", "Listrik"}, {"kind", "bill"}},
                                {{"title", "Sewa"},
                                 {"kind", "bill"},
                                 {"overdue", true},
                                 {"due_at", "2026-01-05T03:00:00Z"}}}}})[0]
            .toMap();
    const QVariantList lines = bill.value(u"lines"_s).toList();
    EXPECT_EQ(lines[0].toMap().value(u"text"_s), u"Tagihan: Listrik"_s);
    EXPECT_EQ(lines[0].toMap().value(u"icon"_s), u"receipt"_s);
    // The space in the id "r 1" is encoded as %20 in the query.
    EXPECT_EQ(lines[0].toMap().value(u"route"_s), u"/reminders?id=r%201"_s);
    // Both reminders are bills, but being overdue outranks the receipt icon.
    EXPECT_EQ(lines[1].toMap().value(u"icon"_s), u"warning"_s);
    EXPECT_TRUE(lines[1].toMap().value(u"sub"_s).toString().startsWith(u"terlambat · "_s));
}

TEST(BriefingRules, TheConversationIsTodaysOnlyWhenTheSentDateMatches)
{
    // The day comes from the briefing's own data, not from the clock. A thread id is returned only
    // if lastSentDate equals that day and lastThreadId is present; a digest sent on the 18th does
    // not match the 19th.
    const Json data = {{"date", "2026-12-19"}};
    EXPECT_EQ(briefingThreadId({{"lastSentDate", "2026-12-19"}, {"lastThreadId", "t1"}}, data),
              u"t1"_s);
    EXPECT_FALSE(briefingThreadId({{"lastSentDate", "2026-12-18"}, {"lastThreadId", "t1"}}, data));
    EXPECT_FALSE(briefingThreadId({{"lastSentDate", "2026-12-19"}}, data));
    EXPECT_FALSE(briefingThreadId(Json::object(), data));
}

// Adds nothing to the shared fixture, but gives the tests that talk to the fake back-end a suite
// name of their own. The rules suites use plain TEST, since they call functions that need no
// back-end.
class AiPagesTest : public test::AiFixture
{};

// The list follows its jobs every 5 seconds while one runs; a failed refresh keeps the rows and
// stops following until the person asks again; a list of finished jobs is not followed.
TEST_F(AiPagesTest, TheJobsListFollowsRunningJobsAndStopsAfterAFailure)
{
    // The reply has to be registered before the state is built, because the constructor itself
    // starts the first load.
    backend.onJson("GET", u"/ai/jobs"_s, 200,
                   {{"jobs",
                     {{{"jobId", "j1"}, {"title", "Riset"}, {"status", "running"}},
                      {{"jobId", "j2"}, {"title", "Surat"}, {"status", "done"}}}}});
    AiJobsState list(*api);
    ASSERT_TRUE(settle([&] { return list.isLoaded(); }));
    ASSERT_EQ(list.jobs().size(), 2);
    EXPECT_EQ(list.jobs().at(0).toMap().value(u"id"_s), u"j1"_s); // the server's order
    EXPECT_TRUE(list.isPolling());
    EXPECT_TRUE(timerPending(env.clock, 5000));

    backend.onJson("GET", u"/ai/jobs"_s, 500, {{"error", "Server sibuk"}});
    // The count is taken before the clock moves, so the check after it proves that the elapsed
    // interval led to exactly one request.
    const int asked = backend.count("GET", u"/ai/jobs"_s);
    // Advancing the manual clock fires the pending timer. The reply still arrives through the
    // event loop, so a settle has to follow.
    env.clock.advance(5s);
    ASSERT_TRUE(settle([&] { return !list.error().isEmpty(); }));
    EXPECT_EQ(backend.count("GET", u"/ai/jobs"_s), asked + 1);
    EXPECT_EQ(list.error(), u"Server sibuk"_s);
    EXPECT_EQ(list.jobs().size(), 2) << "the rows stay";
    EXPECT_FALSE(list.isPolling());

    // The list is also accepted under "items". The failed job counts as finished, so a successful
    // reload does not start the polling again.
    backend.onJson("GET", u"/ai/jobs"_s, 200,
                   {{"items", {{{"jobId", "j1"}, {"status", "failed"}}}}});
    list.reload();
    ASSERT_TRUE(settle([&] { return list.error().isEmpty(); }));
    EXPECT_EQ(list.jobs().size(), 1);
    EXPECT_FALSE(list.isPolling()) << "nothing runs";

    // A 404 on the list means that the server has no such feature, which is reported apart from an
    // ordinary error.
    backend.onJson("GET", u"/ai/jobs"_s, 404, {{"error", "tidak ada"}});
    list.reload();
    ASSERT_TRUE(settle([&] { return list.notSupported(); }));
    EXPECT_FALSE(list.isPolling());
}

// A card whose job the server stops knowing shows no job any more: its title and hint are
// those of a job not known, not the finished job's.
TEST_F(AiPagesTest, AJobCardWhoseJobIsGoneShowsNoJob)
{
    backend.onJson("GET", u"/ai/jobs/j1"_s, 200, {{"title", "Riset"}, {"status", "done"}});
    AiJobCardState card(*api);
    card.setJobId(u"j1"_s);
    // Waiting for a known job first matters: without it the later checks for an empty card could
    // pass before anything was loaded.
    ASSERT_TRUE(settle([&] { return card.current().has_value(); }));
    EXPECT_EQ(card.hint(), u"Ketuk untuk melihat hasil"_s);
    // A 404 empties the card. Compare the detail test below, where a 502 leaves the job on show.
    backend.onJson("GET", u"/ai/jobs/j1"_s, 404, {{"error", "tidak ada"}});
    card.reload();
    ASSERT_TRUE(settle([&] { return card.title() == u"Pekerjaan latar"_s; }));
    EXPECT_TRUE(card.job().isEmpty());
    EXPECT_EQ(card.hint(), u"Anda akan mendapat notifikasi saat selesai · ketuk untuk detail"_s);
    EXPECT_FALSE(card.isPolling());
}

// The detail follows a running job every 3 seconds and retries a failed request after 8,
// keeping the job it shows; its cancellation reports the server's refusal, and a cancelled job
// is no longer followed.
TEST_F(AiPagesTest, AJobDetailFollowsRetriesAndCancels)
{
    // The GET handler below answers from this variable by reference, so changing it later changes
    // what the next GET returns.
    Json job = {{"status", "running"}, {"title", "Riset pasar"}, {"progress", 0.456}};
    backend.on("GET", u"/ai/jobs/j1"_s,
               [&](const RecordedRequest &, Responder r) { r.json(200, job); });
    AiJobDetailState detail(*api);
    // The spy is connected before the first request, so no toast can be missed.
    QSignalSpy toasts(&detail, &AiJobDetailState::toast);
    detail.setJobId(u"j1"_s);
    ASSERT_TRUE(settle([&] { return !detail.job().isEmpty(); }));
    // The fraction is shown as a rounded percentage: 0.456 gives 46.
    EXPECT_EQ(detail.job().value(u"progressText"_s), u"46% selesai"_s);
    EXPECT_TRUE(timerPending(env.clock, 3000));

    backend.onJson("GET", u"/ai/jobs/j1"_s, 502, {{"error", "Gerbang rusak"}});
    env.clock.advance(3s);
    ASSERT_TRUE(settle([&] { return !detail.error().isEmpty(); }));
    EXPECT_EQ(detail.job().value(u"title"_s), u"Riset pasar"_s) << "the job stays";
    EXPECT_TRUE(timerPending(env.clock, 8000));
    // The retry timer takes the place of the usual one. If both were pending, a failing server
    // would be asked more often than a healthy one.
    EXPECT_FALSE(timerPending(env.clock, 3000));

    // The server refuses: its words in a bad toast, and the button is back.
    backend.on("GET", u"/ai/jobs/j1"_s,
               [&](const RecordedRequest &, Responder r) { r.json(200, job); });
    backend.onJson("POST", u"/ai/jobs/j1/cancel"_s, 409, {{"error", "Pekerjaan sudah selesai"}});
    detail.cancel();
    // Checked without a settle: the flag has to be set by the call itself, before any reply.
    EXPECT_TRUE(detail.isCancelling());
    ASSERT_TRUE(settle([&] { return toasts.size() == 1; }));
    EXPECT_EQ(toasts.at(0).at(0).toString(), u"Pekerjaan sudah selesai"_s);
    // The second argument of the toast signal marks a failure.
    EXPECT_TRUE(toasts.at(0).at(1).toBool());
    EXPECT_FALSE(detail.isCancelling());

    // The reply carries no status of its own. The handler changes the shared job before it
    // answers, so a GET made afterwards already reports the cancellation.
    backend.on("POST", u"/ai/jobs/j1/cancel"_s, [&](const RecordedRequest &, Responder r) {
        job["status"] = "cancelled";
        r.json(200, {{"ok", true}});
    });
    detail.cancel();
    ASSERT_TRUE(settle([&] { return !detail.isCancelling(); }));
    EXPECT_EQ(detail.job().value(u"status"_s), u"Dibatalkan"_s);
    EXPECT_FALSE(detail.isPolling());

    // A job the server does not know: the sentence, and nothing more is asked.
    AiJobDetailState gone(*api);
    // Registering this after the state exists is early enough, because the request path contains
    // the id and cannot be formed before setJobId.
    backend.onJson("GET", u"/ai/jobs/j9"_s, 404, {{"error", "tidak ada"}});
    gone.setJobId(u"j9"_s);
    ASSERT_TRUE(settle([&] { return !gone.error().isEmpty(); }));
    EXPECT_EQ(gone.error(),
              u"Pekerjaan tidak ditemukan atau server belum mendukung pekerjaan latar."_s);
    EXPECT_FALSE(gone.isPolling());
}

TEST_F(AiPagesTest, ABriefingLoadsWithoutItsSettingsAndKeepsWhatItShowsWhenARefreshFails)
{
    // Settings and briefing are two requests. The settings fail here while the briefing succeeds,
    // and the page must still count as loaded.
    backend.onJson("GET", u"/ai/briefing"_s, 500, {{"error", "Server bermasalah"}});
    backend.onJson(
        "GET", u"/ai/briefing/today"_s, 200,
        {{"summary", "Ringkas"}, {"data", {{"name", "Sari Wulan"}, {"date", "2026-12-19"}}}});
    // 17:00 on the local clock (Jakarta is UTC+7): the morning's digest still greets the morning.
    const velto::test::ZoneGuard zone("Asia/Jakarta");
    env.clock.shiftWallClock(std::chrono::hours(2)); // 08:00 UTC becomes 10:00 UTC
    BriefingTodayState state(*client);
    ASSERT_TRUE(settle([&] { return state.isLoaded(); }));
    EXPECT_EQ(state.greeting(), u"Selamat pagi, Sari!"_s);
    EXPECT_FALSE(state.notEnabled()); // no settings: no hint
    // The thread id comes from the settings, so without them there is no conversation to open.
    EXPECT_FALSE(state.canDiscuss());

    // The thread id is a number here, and canDiscuss at the end of the test shows that it is
    // accepted as well as text.
    backend.onJson("GET", u"/ai/briefing"_s, 200,
                   {{"enabled", false}, {"lastSentDate", "2026-12-19"}, {"lastThreadId", 5}});
    // Now the other request fails: the settings arrive and the briefing does not, so the error
    // appears beside the summary loaded earlier.
    backend.onJson("GET", u"/ai/briefing/today"_s, 503, {{"error", "Sedang pemeliharaan"}});
    state.reload();
    ASSERT_TRUE(settle([&] { return !state.error().isEmpty(); }));
    EXPECT_EQ(state.error(), u"Sedang pemeliharaan"_s);
    EXPECT_EQ(state.summary(), u"Ringkas"_s); // the briefing stays

    backend.onJson("GET", u"/ai/briefing/today"_s, 200,
                   {{"data", {{"name", "Sari"}, {"date", "2026-12-19"}}}});
    state.reload();
    // A later success has to clear the error. Only then do the settings checks below describe a
    // fully loaded page.
    ASSERT_TRUE(settle([&] { return state.error().isEmpty(); }));
    EXPECT_TRUE(state.notEnabled());
    EXPECT_TRUE(state.canDiscuss());
}

TEST_F(AiPagesTest, DiscussingReturnsToTheWorkspaceThatOpenedTheBriefing)
{
    // The value "d" is no real date. The sent date and the briefing's date only have to be equal.
    backend.onJson("GET", u"/ai/briefing"_s, 200, {{"lastSentDate", "d"}, {"lastThreadId", "t7"}});
    backend.onJson("GET", u"/ai/briefing/today"_s, 200, {{"data", {{"date", "d"}}}});
    QObject workspace;
    QString opened;
    // The opener has to be armed before the page state is built, since the constructor picks it
    // up. The first state takes it and the second, built right after, finds none, so the order of
    // these three lines is what the test is about.
    BriefingThreadOpener::arm(&workspace, [&](const QString &id) { opened = id; });
    BriefingTodayState fromWorkspace(*client);
    BriefingTodayState fromElsewhere(*client); // the opener was taken once
    EXPECT_TRUE(fromWorkspace.hasOpener());
    EXPECT_FALSE(fromElsewhere.hasOpener());
    ASSERT_TRUE(settle([&] { return fromWorkspace.canDiscuss(); }));
    fromWorkspace.discuss();
    // No settle is needed, because discuss() calls the opener directly with lastThreadId.
    EXPECT_EQ(opened, u"t7"_s);
}

TEST_F(AiPagesTest, SettingsSaveAtOnceAndComeBackWhenTheServerRefuses)
{
    // The stored time has no leading zeros. It still has to be split into hour 7 and minute 5 for
    // the picker.
    backend.onJson("GET", u"/ai/briefing"_s, 200, {{"enabled", false}, {"time", "7:5"}});
    BriefingSettingsState state(*client);
    ASSERT_TRUE(settle([&] { return state.isLoaded(); }));
    EXPECT_EQ(state.pickHour(), 7);
    EXPECT_EQ(state.pickMinute(), 5);
    EXPECT_EQ(state.previewSubtitle(), u"Pratinjau isi briefing sekarang"_s);
    QSignalSpy toasts(&state, &BriefingSettingsState::toast);

    state.pickTime(7, 5); // "07:05" differs from the stored "7:5"
    ASSERT_TRUE(settle([&] { return backend.count("PUT", u"/ai/briefing"_s) == 1; }));
    backend.onJson("PUT", u"/ai/briefing"_s, 200, {{"enabled", true}, {"time", "06:30"}});
    ASSERT_TRUE(settle([&] { return !state.isSaving(); }));
    state.pickTime(6, 30);
    ASSERT_TRUE(settle([&] { return backend.count("PUT", u"/ai/briefing"_s) == 2; }));
    // Only the changed field is sent. Sending the switch along could overwrite a value changed
    // elsewhere.
    EXPECT_EQ(backend.requests().last().json(), (Json{{"time", "06:30"}}));
    ASSERT_TRUE(settle([&] { return !state.isSaving(); }));
    // The state began as disabled and the request never mentioned the switch, so this value comes
    // from the server's reply, which is adopted as the new settings.
    EXPECT_TRUE(state.isEnabled());
    EXPECT_EQ(toasts.last().at(0).toString(), u"Briefing aktif setiap hari pukul 06.30 WIB"_s);
    state.pickTime(6, 30); // the same time sends nothing
    // 06:30 is already the stored time, so the count stays at the two earlier requests.
    EXPECT_EQ(backend.count("PUT", u"/ai/briefing"_s), 2);

    // The switch moves before the server answers, so a refusal has to undo it: true, then false at
    // once, then true again after the 500.
    backend.onJson("PUT", u"/ai/briefing"_s, 500, {{"error", "Gagal menyimpan"}});
    state.setEnabled(false);
    EXPECT_FALSE(state.isEnabled()); // shown at once
    EXPECT_TRUE(state.isSaving());
    ASSERT_TRUE(settle([&] { return !state.isSaving(); }));
    EXPECT_TRUE(state.isEnabled()); // back as it was
    EXPECT_EQ(toasts.last().at(0).toString(), u"Gagal menyimpan"_s);
    EXPECT_TRUE(toasts.last().at(1).toBool());

    // An empty object is a successful save. The missing time keeps the known 06:30, while the
    // missing switch is read as off.
    backend.onJson("PUT", u"/ai/briefing"_s, 200, Json::object());
    state.setEnabled(false);
    ASSERT_TRUE(settle([&] { return !state.isSaving(); }));
    EXPECT_FALSE(state.isEnabled()); // a reply without "enabled" means off
    EXPECT_EQ(state.time(), u"06:30"_s);
    EXPECT_EQ(toasts.last().at(0).toString(), u"Briefing pagi dimatikan"_s);
}

TEST(TemplateRules, ColumnsFieldsAndValues)
{
    // The boundary itself belongs to the narrower layout: 560 gives two columns and 561 gives
    // three.
    EXPECT_EQ(templateColumns(560), 2);
    EXPECT_EQ(templateColumns(561), 3);
    struct FieldCase
    {
        Json field;
        QString label, hint;
        int minLines, maxLines;
        bool readOnly;
    };
    // A label falls back to the field's name and gains " *" only when required is the boolean
    // true, so "yes" adds nothing. Dates are read-only, lists and tables get 3 to 8 lines with a
    // hint, and an unknown type such as "rating" is laid out like plain text.
    const std::vector<FieldCase> fields = {
        {{{"name", "n"}}, u"n"_s, u""_s, 1, 2, false},
        {{{"name", "n"}, {"type", "number"}, {"label", "Jumlah"}, {"required", true}},
         u"Jumlah *"_s,
         u""_s,
         1,
         2,
         false},
        {{{"name", "d"}, {"type", "date"}}, u"d"_s, u""_s, 1, 2, true},
        {{{"name", "l"}, {"type", "list"}}, u"l"_s, u"Satu butir per baris"_s, 3, 8, false},
        {{{"name", "t"}, {"type", "table"}},
         u"t"_s,
         u"Satu baris per entri, pisahkan kolom dengan |"_s,
         3,
         8,
         false},
        {{{"name", "x"}, {"type", "rating"}, {"required", "yes"}}, u"x"_s, u""_s, 1, 2, false},
    };
    for (const FieldCase &c : fields) {
        const QVariantMap f = templateField(c.field);
        EXPECT_EQ(f.value(u"label"_s), c.label) << c.field.dump();
        EXPECT_EQ(f.value(u"hint"_s), c.hint) << c.field.dump();
        EXPECT_EQ(f.value(u"minLines"_s), c.minLines) << c.field.dump();
        EXPECT_EQ(f.value(u"maxLines"_s), c.maxLines) << c.field.dump();
        EXPECT_EQ(f.value(u"readOnly"_s), c.readOnly) << c.field.dump();
    }
    // A list is split into lines, each trimmed and the empty ones dropped, giving two entries
    // here. A table stays one text with its separators, and a blank text gives no value at all.
    EXPECT_EQ(templateFieldValue(u"list"_s, u" a \n\n  b  "_s), (Json{"a", "b"}));
    EXPECT_EQ(templateFieldValue(u"table"_s, u"x | y"_s), Json("x | y"));
    EXPECT_FALSE(templateFieldValue(u"text"_s, u"   "_s));
    EXPECT_EQ(templateDateText(2026, 1, 5), u"Senin, 5 Januari 2026"_s);
    // The search ignores case, so "Surat" finds "surat tugas".
    EXPECT_TRUE(templateMatches({{"name", "surat tugas"}}, u"Surat"_s));
    EXPECT_FALSE(templateMatches({{"name", "Proposal"}, {"description", "projek"}}, u"surat"_s));
    const QVariantMap pdf = templateCard({{"name", "A"}, {"formats", {"pdf"}}});
    // The tone follows the formats: pdf gives "bad", and a card without formats falls back to
    // "word". A missing name is replaced by the type.
    EXPECT_EQ(pdf.value(u"badgeTone"_s), u"bad"_s);
    const QVariantMap plain = templateCard({{"type", "memo"}});
    EXPECT_EQ(plain.value(u"name"_s), u"memo"_s);
    EXPECT_EQ(plain.value(u"badgeTone"_s), u"word"_s);
    EXPECT_TRUE(plain.value(u"formats"_s).toStringList().isEmpty());
}

TEST_F(AiPagesTest, ATemplateFormSendsItsFieldsAndShowsAFileOrAJob)
{
    AiTemplateFormState form(*api);
    // The last entry of the fields is a plain text instead of an object. It is skipped, which
    // leaves three fields.
    form.setTemplate({{"type", "surat_tugas"},
                      {"name", "Surat Tugas"},
                      {"formats", {"pdf"}},
                      {"fields",
                       {{{"name", "nama"}, {"label", "Nama"}, {"required", true}},
                        {{"name", "tugas"}, {"type", "list"}},
                        {{"name", "catatan"}},
                        "bukan peta"}}});
    EXPECT_EQ(form.fields().size(), 3);
    EXPECT_EQ(form.formats(), QStringList{u"pdf"_s});
    // The required "nama" is missing and the instruction is blank, so the form stops before any
    // request is made.
    form.submit({{u"tugas"_s, u"a"_s}}, u"  "_s);
    EXPECT_EQ(form.error(), u"Lengkapi: Nama"_s);
    EXPECT_EQ(backend.count("POST", u"/ai/documents"_s), 0);

    // The reply offers both a file and a job. The file is shown, and as it has no name it is
    // called after the template and the chosen format.
    backend.onJson("POST", u"/ai/documents"_s, 200,
                   {{"file", {{"fileId", "f9"}, {"size", 10}}}, {"jobId", "j1"}});
    // "nama" is still missing, yet this request goes out: an instruction that is not blank stands
    // in for the required fields. The blank "catatan" is left out of the body instead of being
    // sent empty.
    form.submit({{u"tugas"_s, u" a \n\n b "_s}, {u"catatan"_s, u" "_s}}, u"nada formal"_s);
    ASSERT_TRUE(settle([&] { return form.hasResult(); }));
    EXPECT_EQ(backend.requests().last().json(), (Json{{"type", "surat_tugas"},
                                                      {"fields", {{"tugas", {"a", "b"}}}},
                                                      {"instruction", "nada formal"},
                                                      {"format", "pdf"},
                                                      {"source", "app"}}));
    EXPECT_EQ(form.resultFile().value(u"name"_s), u"Surat Tugas.pdf"_s);

    backend.onJson("POST", u"/ai/documents"_s, 200, {{"jobId", 42}, {"note", "Di latar."}});
    form.submit({{u"nama"_s, u"Budi"_s}}, QString());
    // Both conditions are needed: the form has to be idle again and hold a result, or the checks
    // might still see the state before the reply.
    ASSERT_TRUE(settle([&] { return !form.isBusy() && form.hasResult(); }));
    EXPECT_TRUE(form.resultFile().isEmpty());
    // A numeric job id is turned into text. The file from the previous result has to be gone, or
    // the page would show an old document beside the new job.
    EXPECT_EQ(form.resultJobId(), u"42"_s);
    EXPECT_EQ(form.resultNote(), u"Di latar."_s);

    // A 404 here means that the endpoint is absent, so a fixed sentence replaces the server's own
    // words and the earlier result is cleared.
    backend.onJson("POST", u"/ai/documents"_s, 404, {{"error", "Tidak ada"}});
    form.submit({{u"nama"_s, u"Budi"_s}}, QString());
    ASSERT_TRUE(settle([&] { return !form.isBusy() && !form.error().isEmpty(); }));
    EXPECT_EQ(form.error(),
              u"Pembuatan dokumen dari templat belum tersedia di server Velto Duz."_s);
    EXPECT_FALSE(form.hasResult());
}

TEST_F(AiPagesTest, TemplatesFilterAndAnAbsentEndpointIsNotAnError)
{
    backend.onJson("GET", u"/ai/templates"_s, 200,
                   {{"templates", {{{"name", "Surat Tugas"}}, {{"name", "Proposal"}}}}});
    AiTemplatesState state(*api);
    ASSERT_TRUE(settle([&] { return state.isLoaded(); }));
    // The query is trimmed and compared without regard to case.
    state.setQuery(u"  SURAT "_s);
    ASSERT_EQ(state.cards().size(), 1);
    // The way from a card back to its template goes through the index the card carries, so a
    // filtered list can still open the right one.
    EXPECT_EQ(state.templateAt(state.cards()[0].toMap().value(u"index"_s).toInt()).value(u"name"_s),
              u"Surat Tugas"_s);
    state.setQuery(u"Memo"_s);
    EXPECT_EQ(
        state.notFoundText(),
        u"Tidak ada templat yang cocok dengan \"Memo\". Coba kata lain, atau tulis permintaan "
        u"langsung di Velto AI."_s);

    // A 501 is treated as a missing feature: the page counts as loaded and shows no error.
    backend.onJson("GET", u"/ai/templates"_s, 501, {{"error", "x"}});
    AiTemplatesState absent(*api);
    ASSERT_TRUE(settle([&] { return absent.isLoaded(); }));
    EXPECT_TRUE(absent.notSupported());
    EXPECT_TRUE(absent.error().isEmpty());
}

// One round trip of the memory page: what the server sends, the entry the person adds, and the
// exact body that must be written back. The name labels a failing case.
struct MemoryCase
{
    const char *name;
    Json reply;
    QString added;
    Json saved;
};

TEST_F(AiPagesTest, MemoryIsWrittenBackInTheShapeItCameIn)
{
    // New entries follow the form of the old ones. Bare texts gain a text, and maps gain a map
    // with the key "text" while the old entry keeps its id and "content". An inner map is sent
    // back without its "memory" wrapper. In the last case "ya" is no boolean, so it is dropped and
    // the list is created under "items".
    const std::vector<MemoryCase> cases = {
        {"bare texts", {{"items", {"a"}}}, u"b"_s, {{"items", {"a", "b"}}}},
        {"maps keep their keys",
         {{"memories", {{{"id", 1}, {"content", "a"}}}}},
         u"b"_s,
         {{"memories", {{{"id", 1}, {"content", "a"}}, {{"text", "b"}}}}}},
        {"inner map with switch",
         {{"memory", {{"enabled", true}, {"facts", Json::array()}}}},
         u"b"_s,
         {{"enabled", true}, {"facts", {"b"}}}},
        {"neither list nor text", {{"enabled", "ya"}}, u"b"_s, {{"items", {"b"}}}},
    };
    for (const MemoryCase &c : cases) {
        backend.onJson("GET", u"/ai/memory"_s, 200, c.reply);
        backend.onJson("PUT", u"/ai/memory"_s, 200, {{"ok", true}});
        // A fresh state for each case, built after its replies are registered, so nothing carries
        // over from the case before.
        AiMemoryState state(*api);
        ASSERT_TRUE(settle([&] { return !state.isLoading(); })) << c.name;
        // Blank input is refused and must not mark the memory as changed.
        EXPECT_FALSE(state.add(u"   "_s)) << c.name;
        EXPECT_FALSE(state.isDirty()) << c.name;
        EXPECT_TRUE(state.add(c.added)) << c.name;
        EXPECT_TRUE(state.isDirty()) << c.name;
        state.save();
        // The change mark goes away only once the save has succeeded, so waiting for both flags
        // also proves that the PUT was accepted.
        ASSERT_TRUE(settle([&] { return !state.isSaving() && !state.isDirty(); })) << c.name;
        EXPECT_EQ(backend.requests().last().json(), c.saved) << c.name;
    }
}

TEST_F(AiPagesTest, MemoryTextIsSavedTrimmedAndAFailedSaveKeepsTheChange)
{
    // A text instead of a list switches the page to free text. Without an "enabled" value there is
    // no switch to show.
    backend.onJson("GET", u"/ai/memory"_s, 200, {{"memory", "Saya PIC"}});
    AiMemoryState state(*api);
    ASSERT_TRUE(settle([&] { return !state.isLoading(); }));
    EXPECT_TRUE(state.textMode());
    EXPECT_FALSE(state.hasSwitch());
    state.setText(u"  Saya PIC projek  \n"_s);
    EXPECT_TRUE(state.isDirty());
    backend.onJson("PUT", u"/ai/memory"_s, 500, {{"error", "Gagal"}});
    QSignalSpy toasts(&state, &AiMemoryState::toast);
    state.save();
    ASSERT_TRUE(settle([&] { return toasts.size() == 1; }));
    EXPECT_EQ(toasts[0].at(0).toString(), u"Gagal"_s);
    // The change stays marked after the refusal, so the person can save again without retyping.
    EXPECT_TRUE(state.isDirty());
    // The spaces and the line break typed above are removed when saving, and the text returns
    // under the key it came in.
    EXPECT_EQ(backend.requests().last().json(), (Json{{"memory", "Saya PIC projek"}}));

    backend.onJson("GET", u"/ai/memory"_s, 404, {{"error", "x"}});
    AiMemoryState absent(*api);
    ASSERT_TRUE(settle([&] { return !absent.isLoading(); }));
    EXPECT_TRUE(absent.isUnsupported());
}

TEST(ConnectorRules, StateAndConnectLinks)
{
    struct Case
    {
        Json connector;
        QString status, connectUrl, icon, title;
    };
    // A switched-off connector is unavailable even if its status is "ok". The text "ya" is no
    // boolean and is ignored, and a connector that says nothing about its state counts as active.
    // A connect link is kept only with https, so the http one becomes empty. Unknown ids get the
    // general icon, and a missing name is replaced by the id.
    const std::vector<Case> cases = {
        {{{"id", "web"}, {"enabled", false}, {"status", "ok"}},
         u"Tidak tersedia"_s,
         u""_s,
         u"public"_s,
         u"web"_s},
        {{{"id", "drive"}, {"available", "ya"}, {"connected", true}},
         u"Aktif"_s,
         u""_s,
         u"folder"_s,
         u"drive"_s},
        {{{"id", "x"}, {"name", "X"}}, u"Aktif"_s, u""_s, u"extension"_s, u"X"_s},
        {{{"id", "mail"}, {"status", "error"}, {"connectUrl", "https://a.test/c"}},
         u"Tidak tersedia"_s,
         u"https://a.test/c"_s,
         u"mail"_s,
         u"mail"_s},
        {{{"id", "calendar"}, {"status", "error"}, {"connectUrl", "http://a.test/c"}},
         u"Tidak tersedia"_s,
         u""_s,
         u"event"_s,
         u"calendar"_s},
    };
    for (const Case &c : cases) {
        const QVariantMap row = connectorRow(c.connector);
        EXPECT_EQ(row.value(u"status"_s), c.status) << c.connector.dump();
        EXPECT_EQ(row.value(u"connectUrl"_s), c.connectUrl) << c.connector.dump();
        EXPECT_EQ(row.value(u"icon"_s), c.icon) << c.connector.dump();
        EXPECT_EQ(row.value(u"title"_s), c.title) << c.connector.dump();
    }
}

TEST_F(AiPagesTest, ABareConnectorListReadsAsTheConnectors)
{
    // The array is the whole reply here, with no object and key around it.
    backend.onJson("GET", u"/ai/connectors"_s, 200, Json::array({{{"id", "web"}}}));
    AiConnectorsState state(*api);
    ASSERT_TRUE(settle([&] { return state.isLoaded(); }));
    ASSERT_EQ(state.connectors().size(), 1);
}

TEST(UsageRules, PeriodsGrantsAndFeatures)
{
    const QVariantMap warn =
        usagePeriod(u"HARI INI"_s, {{"used", 850}, {"limit", 1000}, {"calls", 3}});
    // 850 of 1,000 fills 0.85 of the bar and already warns. 1,200 of 1,000 would be 1.2, so the
    // fill is capped at 1.0.
    EXPECT_DOUBLE_EQ(warn.value(u"fill"_s).toDouble(), 0.85);
    EXPECT_EQ(warn.value(u"tone"_s), u"warn"_s);
    EXPECT_EQ(warn.value(u"limitText"_s), u"/ 1.000 kredit"_s);
    EXPECT_EQ(warn.value(u"accessibleText"_s), u"HARI INI: 850 dari 1.000 kredit, 3 panggilan"_s);
    const QVariantMap over = usagePeriod(u"HARI INI"_s, {{"used", 1200}, {"limit", 1000}});
    EXPECT_DOUBLE_EQ(over.value(u"fill"_s).toDouble(), 1.0);
    EXPECT_EQ(over.value(u"tone"_s), u"bad"_s);
    // A limit of 0 means no limit. The fill is then 0, with no division by the limit.
    const QVariantMap open = usagePeriod(u"BULAN INI"_s, {{"used", 12500}, {"limit", 0}});
    EXPECT_EQ(open.value(u"limitText"_s), u"kredit · tanpa batas"_s);
    EXPECT_EQ(open.value(u"used"_s), u"12.500"_s);
    EXPECT_DOUBLE_EQ(open.value(u"fill"_s).toDouble(), 0.0);
    // Numbers are written the Indonesian way, with a dot for thousands and a comma for decimals.
    EXPECT_EQ(usagePeriod(u"X"_s, {{"used", 2.5}}).value(u"used"_s), u"2,5"_s);

    // An end date in the year 9999 stands for no end, so the sentence names no date.
    EXPECT_EQ(usageGrantText({{"unlimited", true}, {"unlimitedUntil", "9999-12-31T00:00:00Z"}}),
              u"Tanpa batas kuota dari admin."_s);
    EXPECT_TRUE(usageGrantText({{"unlimited", true}, {"unlimitedUntil", "2027-01-19T03:00:00Z"}})
                    .startsWith(u"Tanpa batas kuota sampai "_s));
    EXPECT_EQ(usageGrantText({{"boost", {{"credits", 500}}}}), u"Bonus +500 kredit."_s);
    EXPECT_EQ(usageGrantText({{"unlimited", false}}), QString());
    EXPECT_EQ(usageFeatureLabel("jobs"), u"Pekerjaan latar"_s);
    // An unknown feature is shown under its own key, and a null one as a dash.
    EXPECT_EQ(usageFeatureLabel("assistant"), u"assistant"_s);
    EXPECT_EQ(usageFeatureLabel(Json()), u"—"_s);
}

TEST_F(AiPagesTest, ThePackageComesFromTheProfileFirst)
{
    backend.onJson("GET", u"/ai/usage/me"_s, 200, {{"tier", "Dasar"}, {"maxDepth", "light"}});
    // The profile request fails at first, so the package has to come from the usage tier.
    backend.onJson("GET", u"/ai/profile"_s, 404, {{"error", "x"}});
    AiUsageState state(*api);
    ASSERT_TRUE(settle([&] { return state.isLoaded(); }));
    EXPECT_EQ(state.package(), u"Dasar"_s);
    state.setProfile({{"label", "Pejabat"}, {"maxDepth", "deep"}});
    EXPECT_EQ(state.package(), u"Pejabat"_s);
    EXPECT_EQ(state.depth(), u"Ringan"_s); // the usage's own depth wins
    // The profile is emptied before the reload. Otherwise its label would still fill the package,
    // and the dash for nothing known would never appear.
    state.setProfile(Json::object());
    backend.onJson("GET", u"/ai/usage/me"_s, 200, Json::object());
    state.reload();
    ASSERT_TRUE(settle([&] { return state.package() == u"—"_s; }));
    EXPECT_EQ(state.depth(), u"—"_s);
}

TEST(BriefRules, CardsOfGlobalAndProjectBriefs)
{
    // The project "*" stands for all projects and gets its own title and label. With neither a
    // date nor an author the footer is just its opening word.
    const QVariantMap global = briefCard({{"project", "*"}, {"content", "x"}});
    EXPECT_EQ(global.value(u"title"_s), u"Semua projek"_s);
    EXPECT_TRUE(global.value(u"global"_s).toBool());
    EXPECT_EQ(global.value(u"accessibleLabel"_s), u"Ubah brief semua projek"_s);
    EXPECT_EQ(global.value(u"footer"_s), u"Diperbarui "_s);
    const QVariantMap project = briefCard({{"project", "Kemenkes"}, {"updatedBy", "Sari"}});
    EXPECT_TRUE(project.value(u"footer"_s).toString().endsWith(u" oleh Sari"_s));
}

TEST_F(AiPagesTest, AFailedBriefSaveKeepsTheSheetAndAnEmptyContentDeletes)
{
    // The second entry is a text and not a brief, so it is skipped.
    backend.onJson("GET", u"/ai/briefs"_s, 200, {{"briefs", {{{"project", "*"}}, "x"}}});
    BriefsState state(*client);
    ASSERT_TRUE(settle([&] { return !state.isLoading(); }));
    EXPECT_EQ(state.briefs().size(), 1);
    QSignalSpy failed(&state, &BriefsState::saveFailed);
    QSignalSpy saved(&state, &BriefsState::saved);
    QSignalSpy toasts(&state, &BriefsState::toast);

    state.save(u"   "_s, u"isi"_s);
    // Checked without a settle: a blank project name is refused on the spot, before any request.
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed[0].at(0).toString(), u"Nama projek wajib diisi."_s);
    EXPECT_EQ(backend.count("PUT", u"/ai/briefs"_s), 0);

    backend.onJson("PUT", u"/ai/briefs"_s, 500, {{"error", "Server penuh"}});
    state.save(u"Kemenkes"_s, u"Gajian 28"_s);
    ASSERT_TRUE(settle([&] { return failed.size() == 2; }));
    EXPECT_EQ(failed[1].at(0).toString(), u"Server penuh"_s);
    EXPECT_EQ(saved.size(), 0); // the sheet stays open with what was typed

    backend.onJson("PUT", u"/ai/briefs"_s, 200, {{"ok", true}});
    // The name is trimmed, and the blank content is sent as an empty text. That is how a brief is
    // deleted, and the toast reports it as a deletion.
    state.save(u" Kemenkes "_s, u"  "_s);
    ASSERT_TRUE(settle([&] { return saved.size() == 1; }));
    EXPECT_EQ(backend.requests().last().json(), (Json{{"project", "Kemenkes"}, {"content", ""}}));
    EXPECT_EQ(toasts.last().at(0).toString(), u"Brief dihapus."_s);
    // One GET came from building the state and the second follows the successful save. The total
    // of two also shows that the refused saves did not reload the list.
    ASSERT_TRUE(settle([&] { return backend.count("GET", u"/ai/briefs"_s) == 2; }));
}

} // namespace
} // namespace velto::ai
