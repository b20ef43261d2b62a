/*
 * Tests the Work screen, which merges the items of several sources into sections, counts and a
 * badge, and the My Tasks screen, which groups the tasks of one request by project. The Work tests
 * add scripted sources, start a screen on them and steer time with the test clock, so delays pass
 * without real waiting. The sources count their loads, which shows when the screen reloads and
 * when it leaves a source alone. The My Tasks tests put a client on a fake back-end instead. The
 * badge registry and the client given to My Tasks are shared by the whole process, so the fixtures
 * set them up for each test.
 */
#include "core/auth/me.h"
#include "core/clock.h"
#include "core/offline_collection.h"
#include "features/reminders/reminders_store.h"
#include "features/work/my_tasks_screen_state.h"
#include "features/work/work_mail.h"
#include "features/work/work_screen_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/zone_guard.h"
#include "widgets/nav_state.h"

#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::Json;
using velto::core::NavBadges;
using velto::test::await;
using velto::test::Responder;
using velto::work::MyTasksScreenState;
using velto::work::Urgency;
using velto::work::WorkItem;
using velto::work::WorkItems;
using velto::work::WorkScreenState;
using velto::work::WorkSource;

namespace {

// A source whose answers the test scripts: each load takes the next answer (the last repeats);
// an empty optional is "does not apply", a thrown error a failed load.
class ScriptedSource final : public WorkSource
{
public:
    using Answer = std::function<WorkItems()>;
    // Needs at least one answer, since load() picks the last one when the script runs out.
    ScriptedSource(QString key, std::vector<Answer> answers, bool local = false)
        : m_key(std::move(key)), m_answers(std::move(answers)), m_local(local)
    {}
    QString key() const override { return m_key; }
    QString title() const override { return u"Sumber "_s + m_key; }
    QString glyph() const override { return u"alarm"_s; }
    QColor colorLight() const override { return Qt::red; }
    QColor colorDark() const override { return Qt::red; }
    std::optional<QString> allRoute() const override { return u"/"_s + m_key; }
    bool isLocal() const override { return m_local; }
    QCoro::Task<WorkItems> load() override
    {
        // Counted before the wait, so "loads" tells how many loads have begun, not how many are
        // done.
        ++loads;
        // Without a delay the load runs through in one go. That is why many tests can read the
        // sections right after start().
        if (delay > 0ms)
            co_await velto::core::Clock::instance().sleep(delay);
        // The count starts at 1 and is capped at the number of answers: with two answers, load 1
        // takes index 0, load 2 takes index 1, and load 3 takes index 1 again.
        const Answer &answer = m_answers[std::min(loads, m_answers.size()) - 1];
        // An answer that throws ends the task with that exception, which the screen receives when
        // it awaits the load.
        co_return answer();
    }
    QCoro::Task<WorkItems> loadHeld() override
    {
        // Goes on to load(), so a held load raises both counters and takes its answer from the
        // same script.
        ++held;
        return load();
    }

    std::size_t loads = 0;
    std::size_t held = 0;               // of the loads, those from what the source holds
    std::chrono::milliseconds delay{0}; // how long each load takes (the test clock's time)

private:
    QString m_key;
    std::vector<Answer> m_answers;
    bool m_local;
};

// The id serves as the title too, so a failing comparison names the item at once.
WorkItem item(const QString &id, Urgency urgency, std::optional<QDateTime> due = std::nullopt)
{
    WorkItem w;
    w.id = id;
    w.title = id;
    w.urgency = urgency;
    w.due = due;
    return w;
}

ScriptedSource::Answer items(std::vector<WorkItem> list)
{
    // Holds its own copy of the list, because the last answer may be asked for many times. Even an
    // empty list comes back as a filled optional: the source applies but has nothing to show.
    return [list] { return WorkItems(list); };
}

ScriptedSource::Answer fails(const char *message)
{
    // Keeps only the pointer, so the message has to outlive the source, as a string literal does.
    // The return type is spelled out because the body returns nothing to deduce it from.
    return [message]() -> WorkItems { throw std::runtime_error(message); };
}

// Keeps the order of the section, so comparing the result checks the sorting as well as the
// content.
QStringList idsOf(const QVariantMap &section)
{
    QStringList ids;
    for (const QVariant &entry : section.value(u"items"_s).toList())
        ids.append(entry.toMap().value(u"id"_s).toString());
    return ids;
}

class WorkScreenTest : public velto::test::EnvTest
{
protected:
    // Due times are read in a fixed zone, whatever the machine is set to. The badge is set to zero
    // because its registry is a singleton and may hold a count from before.
    WorkScreenTest() : zone("Asia/Jakarta") { NavBadges::instance().set(u"work"_s, 0); }

    // Call this before started(). Sections appear in the order the sources were added, and the
    // returned pointer lets a test set the delay and read the counters while the screen uses the
    // source.
    std::shared_ptr<ScriptedSource> add(QString key, std::vector<ScriptedSource::Answer> answers,
                                        bool local = false)
    {
        auto source = std::make_shared<ScriptedSource>(std::move(key), std::move(answers), local);
        sources.push_back(source);
        return source;
    }
    std::unique_ptr<WorkScreenState> started()
    {
        auto screen = std::make_unique<WorkScreenState>(sources, nullptr);
        screen->start();
        return screen;
    }

    velto::test::ZoneGuard zone;
    std::vector<std::shared_ptr<WorkSource>> sources;
};

TEST_F(WorkScreenTest, SectionsSortByUrgencyThenDueTime)
{
    // The urgencies are given by hand, so this date only puts the two due times in order.
    const QDate today(2026, 3, 2);
    add(u"a"_s, {items({item(u"later"_s, Urgency::Later), item(u"soon"_s, Urgency::Soon),
                        item(u"today-none"_s, Urgency::Today),
                        item(u"today-17"_s, Urgency::Today, QDateTime(today, QTime(17, 0))),
                        item(u"today-09"_s, Urgency::Today, QDateTime(today, QTime(9, 0))),
                        item(u"late"_s, Urgency::Overdue)})});
    // Neither this source, which does not apply, nor the next one, which applies but is empty,
    // gets a section. That leaves the single one asserted below.
    add(u"hidden"_s, {[] { return WorkItems(); }});
    add(u"empty"_s, {items({})});
    const auto screen = started();
    const QVariantList sections = screen->sections();
    ASSERT_EQ(sections.size(), 1);
    // Within one urgency the earlier due time comes first and an item without a due time comes
    // last, so "today-none" follows 17:00.
    EXPECT_EQ(idsOf(sections[0].toMap()), (QStringList{u"late"_s, u"today-09"_s, u"today-17"_s,
                                                       u"today-none"_s, u"soon"_s, u"later"_s}));
    EXPECT_EQ(screen->totalCount(), 6);
    EXPECT_EQ(screen->overdueCount(), 1);
    EXPECT_EQ(screen->todayCount(), 3);
    EXPECT_EQ(screen->soonCount(), 1);
    // The badge counts only what is overdue or due today: 1 + 3 = 4 of the six items.
    EXPECT_EQ(NavBadges::instance().count(u"work"_s), 4);

    screen->setUrgentOnly(true);
    EXPECT_EQ(idsOf(screen->sections()[0].toMap()),
              (QStringList{u"late"_s, u"today-09"_s, u"today-17"_s, u"today-none"_s}));
    EXPECT_FALSE(screen->isEmpty());
}

// An item opened on its own page and approved there: back on the Work screen, its sources load
// again quietly and "Mendesak" and the badge drop; a screen shown again without having opened
// anything loads nothing.
TEST_F(WorkScreenTest, BackFromAnOpenedItemTheCountsFollowWhatWasDoneThere)
{
    WorkItem approval = item(u"reimburse-7"_s, Urgency::Overdue);
    approval.route = u"/center/reimbursements/7"_s;
    // The first load has both items, the second lacks the approved one; the script thus plays the
    // approval done on the item's own page.
    const auto center = add(u"center"_s, {items({approval, item(u"reimburse-8"_s, Urgency::Today)}),
                                          items({item(u"reimburse-8"_s, Urgency::Today)})});
    const auto screen = started();
    ASSERT_EQ(screen->overdueCount() + screen->todayCount(), 2);
    EXPECT_EQ(NavBadges::instance().count(u"work"_s), 2);
    // Nothing has been opened yet, so coming back must not load.
    screen->returned();
    EXPECT_EQ(center->loads, 1u);

    // Opening an item is what makes the next returned() reload.
    screen->open(u"reimburse-7"_s);
    screen->returned();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->overdueCount() == 0; }, 5000));
    EXPECT_EQ(screen->todayCount(), 1);
    EXPECT_EQ(NavBadges::instance().count(u"work"_s), 1);
    EXPECT_EQ(center->loads, 2u);
    // Quietly: the section kept its items while it loaded, no skeleton came up.
    EXPECT_FALSE(screen->sections()[0].toMap().value(u"skeleton"_s).toBool());
    // The first return used up the opened item, so a second one loads nothing more.
    screen->returned();
    EXPECT_EQ(center->loads, 2u);
}

// The badge stays as it was while the tab's first load is under way: counting only the sources
// already in, it would drop to a few and climb back as the others arrive.
TEST_F(WorkScreenTest, TheBadgeWaitsForEverySourceBeforeItChanges)
{
    // The slow source's sleep now ends only when the test moves the clock, which keeps the first
    // load half done for as long as the test needs.
    env.clock.setAutoAdvanceSleeps(false);
    // A value neither stage can produce: the quick source alone would give 1, both together give
    // 2.
    NavBadges::instance().set(u"work"_s, 7);
    add(u"quick"_s, {items({item(u"q1"_s, Urgency::Overdue)})});
    const auto slow =
        add(u"slow"_s, {items({item(u"s1"_s, Urgency::Today), item(u"s2"_s, Urgency::Later)})});
    slow->delay = 1s;
    const auto screen = started();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->sections().isEmpty(); }));
    EXPECT_EQ(NavBadges::instance().count(u"work"_s), 7);
    env.clock.advance(1s);
    // One overdue item from the quick source and one due today from the slow one; "s2" is for
    // later and does not count.
    ASSERT_TRUE(QTest::qWaitFor([] { return NavBadges::instance().count(u"work"_s) == 2; }));
}

TEST_F(WorkScreenTest, UrgentFilterWithNothingUrgentShowsTheEmptyState)
{
    add(u"a"_s, {items({item(u"soon"_s, Urgency::Soon), item(u"later"_s, Urgency::Later)})});
    const auto screen = started();
    EXPECT_FALSE(screen->isEmpty());
    screen->setUrgentOnly(true);
    EXPECT_TRUE(screen->sections().isEmpty());
    // Emptiness follows the filtered view, while the total below still counts both hidden items.
    EXPECT_TRUE(screen->isEmpty());
    EXPECT_EQ(screen->totalCount(), 2);
    EXPECT_EQ(screen->overdueCount() + screen->todayCount(), 0);
}

TEST_F(WorkScreenTest, AFailingSourceKeepsItsItemsAndSparesTheOthers)
{
    // Loads well the first time and fails from then on, so the retry meets a source that already
    // has an item.
    const auto flaky = add(u"flaky"_s, {items({item(u"x"_s, Urgency::Overdue)}), fails("putus")});
    add(u"steady"_s, {items({item(u"y"_s, Urgency::Today)})});
    add(u"broken"_s, {fails("Server sedang gangguan")});
    const auto screen = started();
    // Asks this one source again. With no delay set, the load is over when the call returns.
    screen->retry(u"flaky"_s);
    ASSERT_EQ(flaky->loads, 2u);
    // Failed sources keep a section to show their error in, even the one that never had an item,
    // so all three are here in the order they were added.
    const QVariantList sections = screen->sections();
    ASSERT_EQ(sections.size(), 3);
    // The failed source shows its error, and its earlier item still counts.
    EXPECT_EQ(sections[0].toMap().value(u"error"_s), u"putus"_s);
    EXPECT_EQ(sections[1].toMap().value(u"error"_s), QString());
    EXPECT_EQ(idsOf(sections[1].toMap()), QStringList{u"y"_s});
    EXPECT_EQ(sections[2].toMap().value(u"error"_s), u"Server sedang gangguan"_s);
    // A first load that failed is over all the same; the error takes the place of the skeleton.
    EXPECT_FALSE(sections[2].toMap().value(u"skeleton"_s).toBool());
    // "x" from before the failure and "y" from the steady source.
    EXPECT_EQ(screen->overdueCount() + screen->todayCount(), 2);
    EXPECT_EQ(NavBadges::instance().count(u"work"_s), 2);
}

TEST_F(WorkScreenTest, StoreChangesCoalesceIntoOneQuietReload)
{
    // Only sources marked as local reload when the store changes; the remote one is here to show
    // that it is left alone.
    const auto local = add(u"local"_s, {items({item(u"r"_s, Urgency::Today)})}, true);
    const auto remote = add(u"remote"_s, {items({})});
    const auto screen = started();
    auto &store = velto::reminders::RemindersStore::instance();
    // Each change starts the 300 ms wait again. The first comes at 0 ms, the second at 100 ms, so
    // nothing has loaded at 399 ms and the reload runs at 400 ms.
    Q_EMIT store.changed();
    env.clock.advance(100ms);
    Q_EMIT store.changed();
    env.clock.advance(299ms);
    EXPECT_EQ(local->loads, 1u);
    env.clock.advance(1ms);
    EXPECT_EQ(local->loads, 2u);
    // The reload reads the store as it is: syncing it again would announce another change, and
    // the screen would reload for as long as it is open.
    EXPECT_EQ(local->held, 1u);
    EXPECT_EQ(remote->loads, 1u);
    // A further second without a load shows that the reload did not set off another one.
    env.clock.advance(1s);
    EXPECT_EQ(local->loads, 2u);
}

// A source whose item's button waits for the test clock, then succeeds or fails.
TEST_F(WorkScreenTest, ActionsSpinThenReloadOrReportTheirFailure)
{
    // Holds the action in its sleep, so the busy state can be looked at before the action ends.
    env.clock.setAutoAdvanceSleeps(false);
    bool fail = false;
    // The flag is captured by reference, so setting it later changes what the actions do,
    // including those already handed out.
    auto acting = [&fail](const QString &id) {
        WorkItem w = item(id, Urgency::Today);
        w.actionLabel = u"Sudah baca"_s;
        // A coroutine lambda does not copy its captures into the coroutine. "fail" is read after
        // the wait, so the function object holding this lambda must stay alive until the action
        // has ended.
        w.onAction = [&fail]() -> QCoro::Task<> {
            co_await velto::core::Clock::instance().sleep(1s);
            if (fail)
                throw std::runtime_error("Gagal menandai");
        };
        return w;
    };
    // The second answer is an empty list, as if the server no longer listed the announcement once
    // it was read.
    const auto source = add(u"ann"_s, {[acting] { return WorkItems({acting(u"a1"_s)}); },
                                       [] { return WorkItems(std::vector<WorkItem>{}); }});
    const auto screen = started();
    QString failure;
    QObject::connect(screen.get(), &WorkScreenState::actionFailed,
                     [&failure](const QString &text) { failure = text; });
    // Looks at the first item of the first section, so it may be called only while there is one.
    const auto busyOf = [&screen] {
        return screen->sections()[0]
            .toMap()
            .value(u"items"_s)
            .toList()[0]
            .toMap()
            .value(u"busy"_s)
            .toBool();
    };
    screen->runAction(u"a1"_s);
    // The button is busy as soon as runAction returns, before any time has passed.
    EXPECT_TRUE(busyOf());
    screen->runAction(u"a1"_s); // a second click while it runs does nothing
    env.clock.advance(1s);
    // The quiet reload replaced the items: the acknowledged one is gone, no skeleton came.
    ASSERT_TRUE(QTest::qWaitFor([&] { return source->loads == 2u; }, 5000));
    EXPECT_TRUE(screen->sections().isEmpty());

    fail = true;
    const auto again = add(u"ann2"_s, {[acting] { return WorkItems({acting(u"a2"_s)}); }});
    // Gets only the new source, so the first screen's source does not mix into its sections.
    const auto second =
        std::make_unique<WorkScreenState>(std::vector<std::shared_ptr<WorkSource>>{again}, nullptr);
    QObject::connect(second.get(), &WorkScreenState::actionFailed,
                     [&failure](const QString &text) { failure = text; });
    second->start();
    second->runAction(u"a2"_s);
    env.clock.advance(1s);
    // The text is still empty at this point because the first action succeeded, so any text must
    // come from the second.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !failure.isEmpty(); }, 5000));
    EXPECT_EQ(failure, u"Gagal menandai"_s);
    // After a failure the item stays and is no longer busy, so it can be tried again; nothing is
    // reloaded.
    const QVariantList items = second->sections()[0].toMap().value(u"items"_s).toList();
    ASSERT_EQ(items.size(), 1);
    EXPECT_FALSE(items[0].toMap().value(u"busy"_s).toBool());
    EXPECT_EQ(again->loads, 1u);
}

class MyTasksTest : public velto::test::ApiTest
{
protected:
    MyTasksTest() : zone("Asia/Jakarta")
    {
        signIn();
        // The screens take their client from a static setting. It has to be made before a test
        // creates a screen, and it points to a client the base class owns.
        MyTasksScreenState::useApi(client.get());
    }
    // Runs before the base class lets go of the client, so the static setting does not keep a
    // dangling pointer.
    ~MyTasksTest() override { MyTasksScreenState::useApi(nullptr); }

    // Waits until the view leaves "loading", whatever it turns into; false means the time ran out.
    bool settle(MyTasksScreenState &screen)
    {
        return QTest::qWaitFor([&screen] { return screen.view() != u"loading"_s; }, 10000);
    }

    velto::test::ZoneGuard zone;
};

TEST_F(MyTasksTest, GroupsByProjectInFirstSeenOrder)
{
    QStringList statuses;
    // Two tasks of project A stand apart, with one of B between them, so the test shows that a
    // later task joins its existing group instead of opening a second one.
    backend.on("GET", u"/center/api/v1/operational/my-tasks"_s,
               [&statuses](const auto &request, Responder r) {
                   statuses.append(request.query.queryItemValue(u"status"_s));
                   EXPECT_EQ(request.query.queryItemValue(u"per_page"_s), u"100"_s);
                   r.json(200, Json::parse(R"({"data": [
            {"title": "A1", "project_id": 1, "project_name": "A", "column_name": "To do",
             "priority": "critical", "due_date": "2026-03-01"},
            {"title": "B1", "project_id": 2, "project_name": "B"},
            {"project_id": 1, "project_name": "A", "column_type": "done",
             "deadline": "2026-02-01"},
            {"title": "Lepas", "deadline": "2026-02-20T10:00:00+07:00"}]})"));
               });
    MyTasksScreenState screen;
    screen.load();
    ASSERT_TRUE(settle(screen));
    ASSERT_EQ(screen.view(), u"list"_s);
    const QVariantList groups = screen.groups();
    // A, B and the group for tasks without a project, in the order in which each first appeared.
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].toMap().value(u"name"_s), u"A"_s);
    EXPECT_EQ(groups[0].toMap().value(u"count"_s), 2);
    EXPECT_EQ(groups[1].toMap().value(u"name"_s), u"B"_s);
    EXPECT_EQ(groups[2].toMap().value(u"name"_s), u"Tanpa projek"_s);
    const QVariantList a = groups[0].toMap().value(u"tasks"_s).toList();
    // The line joins the column name and the due date. The tasks without a "due_date" take
    // "deadline" instead, and the loose one, having no column either, shows only its date.
    EXPECT_EQ(a[0].toMap().value(u"meta"_s), u"To do · tenggat 1 Mar"_s);
    EXPECT_TRUE(a[0].toMap().value(u"metaOverdue"_s).toBool());
    EXPECT_EQ(a[0].toMap().value(u"priority"_s), u"critical"_s);
    // A finished task past its due date is never shown as overdue.
    EXPECT_EQ(a[1].toMap().value(u"title"_s), u"Tugas"_s);
    EXPECT_TRUE(a[1].toMap().value(u"done"_s).toBool());
    EXPECT_FALSE(a[1].toMap().value(u"metaOverdue"_s).toBool());
    const QVariantMap loose = groups[2].toMap().value(u"tasks"_s).toList()[0].toMap();
    EXPECT_EQ(loose.value(u"projectId"_s), QString());
    EXPECT_EQ(loose.value(u"meta"_s), u"tenggat 20 Feb"_s);
    EXPECT_TRUE(loose.value(u"metaOverdue"_s).toBool());

    // Changing the filter starts a load by itself, and the view reads "loading" straight away, so
    // settle() cannot return on the old list.
    screen.setStatus(u"done"_s);
    EXPECT_EQ(screen.view(), u"loading"_s);
    ASSERT_TRUE(settle(screen));
    screen.setStatus(u"all"_s);
    ASSERT_TRUE(settle(screen));
    // One request for each state of the filter, beginning with the default "open".
    EXPECT_EQ(statuses, (QStringList{u"open"_s, u"done"_s, u"all"_s}));
}

TEST_F(MyTasksTest, LockedEmptyAndFailed)
{
    MyTasksScreenState screen;
    // A refusal gets a view of its own, apart from other errors. The same screen goes through
    // every answer below, so each load must also clear what the previous one left.
    backend.onJson("GET", u"/center/api/v1/operational/my-tasks"_s, 403, {{"error", "x"}});
    screen.load();
    ASSERT_TRUE(settle(screen));
    EXPECT_EQ(screen.view(), u"locked"_s);

    // Here "data" is an object instead of a list, and it is treated as having no tasks.
    backend.onJson("GET", u"/center/api/v1/operational/my-tasks"_s, 200, {{"data", {{"x", 1}}}});
    screen.load();
    ASSERT_TRUE(settle(screen));
    EXPECT_EQ(screen.view(), u"empty"_s);
    EXPECT_EQ(screen.emptyTitle(), u"Tidak ada tugas terbuka"_s);
    screen.setStatus(u"done"_s);
    ASSERT_TRUE(settle(screen));
    // The empty text depends on the filter: "no open tasks" fits only the default one.
    EXPECT_EQ(screen.emptyTitle(), u"Belum ada tugas"_s);

    backend.onJson("GET", u"/center/api/v1/operational/my-tasks"_s, 500,
                   {{"error", "Server sedang gangguan"}});
    screen.load();
    ASSERT_TRUE(settle(screen));
    EXPECT_EQ(screen.view(), u"error"_s);
    // The server's message is shown as it was sent.
    EXPECT_EQ(screen.errorText(), u"Server sedang gangguan"_s);
}

} // namespace
