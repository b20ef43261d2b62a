/*
 * Loads the work tab and the my-tasks screen as QML against a scripted backend and checks what
 * their items show. The fixture points process-wide state (screen states, stores, visible
 * features, palette) at its own client and Me, and registers default answers, which a test
 * replaces by registering the same path again. Each test loads one view, then polls with waitFor,
 * since answers arrive asynchronously; where the screen holds back on a timer, the test moves the
 * fixture's clock instead of sleeping. Teardown fails the test on QML warnings and detaches the
 * shared state, which the next test in the same process meets again.
 */
#include "core/auth/me.h"
#include "core/offline_collection.h"
#include "core/theme/velto_palette.h"
#include "features/notes/notes_store.h"
#include "features/reminders/reminders_store.h"
#include "features/work/my_tasks_screen_state.h"
#include "features/work/work_mail.h"
#include "features/work/work_routes.h"
#include "features/work/work_screen_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/demo_data.h"
#include "tests/support/qml_smoke.h"
#include "widgets/nav_state.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::demoData;
using velto::test::QmlSmoke;
using velto::test::Responder;

namespace {

class WorkViewTest : public velto::test::ApiTest
{
protected:
    // All wiring happens here, before a test body runs, so that a view finds its client, its Me
    // and its answers when load() creates it.
    WorkViewTest() : me(velto::core::Me::fromJson(demoData(u"me.json"_s)))
    {
        allowSlowAnswers();
        signIn();
        // Only the value 1 passes true; an unset or non-numeric variable reads as 0.
        velto::core::VeltoColors::use(qEnvironmentVariableIntValue("VELTO_SHOT_DARK") == 1);
        velto::work::install();
        // The order written here is not the order of the shortcut tiles: the first test expects
        // absensi, tasks, leave, projects.
        velto::core::VisibleFeatures::instance().setKeys(
            {u"projects"_s, u"leave"_s, u"chat"_s, u"tasks"_s, u"absensi"_s, u"asset_scan"_s});
        // Static state that the destructor does not put back, so it is set anew for each test.
        velto::work::MailInbox::setAvailability(velto::work::MailAvailability::Undecided);
        velto::work::WorkScreenState::useApi(client.get());
        velto::work::WorkScreenState::useMe(&me);
        velto::work::MyTasksScreenState::useApi(client.get());
        for (velto::core::OfflineCollection *store : stores())
            store->setApi(client.get());
        const std::vector<std::pair<QString, QString>> answers = {
            {u"/absensi/status"_s, u"absensi_status.json"_s},
            {u"/center/api/v1/auth/me"_s, u"center_auth_me.json"_s},
            {u"/center/api/v1/hris/reimbursements"_s, u"center_reimbursements_submitted.json"_s},
            {u"/center/api/v1/letters/inbox/dispositions"_s, u"center_dispositions_open.json"_s},
            {u"/center/api/v1/operational/my-tasks"_s, u"center_my_tasks.json"_s},
            {u"/mail/inbox"_s, u"mail_inbox_needs_reply.json"_s},
            {u"/reminders"_s, u"reminders.json"_s},
        };
        for (const auto &[path, file] : answers)
            backend.onJson("GET", path, 200, demoData(file));
        // The demo's pinned checklists are all ticked, which the tab does not list: one of them
        // still open here, so that the notes have their section.
        Json notes = demoData(u"notes.json"_s);
        // Only the first pinned note is rewritten, to one ticked and one open line; a note without
        // the flag counts as not pinned.
        for (Json &note : notes["notes"]) {
            if (note.value("pinned", false)) {
                note["body"] = "- [x] Beras 5 kg\n- [ ] Telur";
                break;
            }
        }
        backend.onJson("GET", u"/notes"_s, 200, notes);
        backend.onJson(
            "GET", u"/announcements"_s, 200,
            Json::parse(R"({"announcements": [{"id": "w1", "title": "Kebijakan cuti baru",
                           "author_name": "HR", "require_ack": true,
                           "created_at": "2026-03-02T06:00:00Z"}]})"));
    }
    // The order matters: the warnings are read while the QML still exists, then the QML goes, and
    // only then are the stores emptied and the pointers to the client and to me cleared, so that
    // no live screen meets them half taken down.
    ~WorkViewTest() override
    {
        EXPECT_TRUE(qml->noWarnings()) << qml->messages().join(u'\n').toStdString();
        qml.reset();
        for (velto::core::OfflineCollection *store : stores()) {
            store->reset();
            store->setApi(nullptr);
        }
        velto::work::MyTasksScreenState::useApi(nullptr);
        velto::work::WorkScreenState::useMe(nullptr);
        velto::work::WorkScreenState::useApi(nullptr);
        velto::core::VeltoColors::use(false);
        velto::core::VisibleFeatures::instance().setKeys({});
    }
    // Setup and teardown both walk this list, so a store added here is given the client and also
    // released from it. The stores are singletons and outlive the fixture.
    static std::vector<velto::core::OfflineCollection *> stores()
    {
        return {&velto::reminders::RemindersStore::instance(),
                &velto::notes::NotesStore::instance()};
    }

    // VELTO_SHOT_WIDTH, when above zero, wins over the width a test asks for, while the height
    // stays: 420 turns 900 x 1400 into 420 x 1400. It applies to the checks as well as to the
    // pictures.
    bool load(const QString &view, QSize size = QSize(900, 1400))
    {
        QmlSmoke::Options options;
        if (const int width = qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH"); width > 0)
            size.setWidth(width);
        options.windowSize = size;
        options.initialProperties = {{u"route"_s, QVariantMap{}}};
        return qml->load(QUrl(u"qrc:/qt/qml/Velto/Work/"_s + view), options);
    }
    // A picture for a person to look at, when VELTO_SHOT_DIR names a folder.
    void shot(const QString &name)
    {
        const QString dir = qEnvironmentVariable("VELTO_SHOT_DIR");
        if (dir.isEmpty() || !qml->window())
            return;
        QTest::qWait(800); // entrances end first
        qml->window()->grabWindow().save(QDir(dir).filePath(name + u".png"_s));
    }
    // A missing item and an empty text both give an empty string, so compare with a text that is
    // not empty.
    QString shown(const QString &name)
    {
        QQuickItem *found = qml->item(name);
        return found ? found->property("text").toString() : QString();
    }
    // False for an item not created yet, which lets waitFor poll for it. isVisible() also takes
    // the parents into account, so an item in a hidden section counts as hidden.
    bool visible(const QString &name)
    {
        QQuickItem *found = qml->item(name);
        return found && found->isVisible();
    }

    // Declared before qml, so it is destroyed after it, and the screens are given its address.
    velto::core::Me me;
    std::unique_ptr<QmlSmoke> qml = std::make_unique<QmlSmoke>();
};

TEST_F(WorkViewTest, TheWorkTabShowsEverySourceAndTheBadge)
{
    // Registered before the load, so that the first request for letters already fails.
    backend.onJson("GET", u"/center/api/v1/letters/inbox/signing"_s, 500,
                   {{"error", "Server surat sedang gangguan"}});
    ASSERT_TRUE(load(u"WorkScreen.qml"_s));
    EXPECT_EQ(shown(u"workTitle"_s), u"Kerja"_s);
    // The stores fill from the server after their first, empty read; their change reloads the
    // local sections 300 ms later.
    ASSERT_TRUE(
        qml->waitFor([&] { return !velto::notes::NotesStore::instance().items().empty(); }));
    // Moved only after the notes are in: the 300 ms run from the stores' change, so an earlier
    // step would be spent before the reload is due.
    env.clock.advance(std::chrono::milliseconds(300));
    ASSERT_TRUE(qml->waitFor([&] {
        return visible(u"workSection_center-tasks"_s) && visible(u"workSection_mail"_s) &&
               visible(u"workSection_announcements"_s) && visible(u"workSection_notes"_s) &&
               visible(u"workSection_center-dispositions"_s) &&
               visible(u"workSection_center-letters"_s);
    }));
    // The failing letters show their error in their own section; the rest stand.
    QQuickItem *letters = qml->item(u"workSection_center-letters"_s);
    // Searched from the letters section down, so an error shown in another section cannot pass for
    // this one.
    QQuickItem *error = QmlSmoke::findItem(letters, u"sectionError"_s);
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisible());
    EXPECT_NE(qml->item(u"workTile_task-9101"_s), nullptr);
    EXPECT_NE(qml->item(u"workTile_ann-w1"_s), nullptr);
    auto *state = qobject_cast<velto::work::WorkScreenState *>(qml->find(u"workState"_s));
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(qml->waitFor([&] { return !state->summaryLoading(); }));
    // The badge follows once every source is in.
    ASSERT_TRUE(qml->waitFor([&] {
        return velto::core::NavBadges::instance().count(u"work"_s) ==
               state->overdueCount() + state->todayCount();
    }));
    // Read after the waits, when the counts have settled. With 2 overdue and 1 today the chip
    // reads "Mendesak · 3". The check above zero matters because a badge of 0 would also equal two
    // empty counts.
    const int urgent = state->overdueCount() + state->todayCount();
    EXPECT_GT(urgent, 0);
    EXPECT_EQ(shown(u"chipUrgent"_s), u"Mendesak · "_s + QString::number(urgent));
    EXPECT_EQ(shown(u"overviewTotal"_s), QString::number(state->totalCount()) + u" hal"_s);
    // The shortcuts are feature tiles: the first four visible work features, in preference order.
    QQuickItem *grid = qml->item(u"workShortcutGrid"_s);
    ASSERT_NE(grid, nullptr);
    QStringList keys;
    for (const QVariant &tile : grid->property("tiles").toList())
        keys.append(tile.toMap().value(u"key"_s).toString());
    EXPECT_EQ(keys, (QStringList{u"absensi"_s, u"tasks"_s, u"leave"_s, u"projects"_s}));
    shot(u"work"_s);
}

// While another branch or a page above covers the tab, its rows are let go (they are most of the
// tab's memory); shown again, they come back from the state at the place the page was left.
TEST_F(WorkViewTest, TheRowsGoWhileTheTabIsCoveredAndComeBackWhereItWasLeft)
{
    // The low window makes the content overflow, which the scroll position below needs.
    ASSERT_TRUE(load(u"WorkScreen.qml"_s, QSize(900, 600)));
    ASSERT_TRUE(
        qml->waitFor([&] { return !velto::notes::NotesStore::instance().items().empty(); }));
    env.clock.advance(std::chrono::milliseconds(300));
    ASSERT_TRUE(qml->waitFor(
        [&] { return visible(u"workSection_notes"_s) && visible(u"workSection_center-tasks"_s); }));
    auto *tab = qobject_cast<QQuickItem *>(qml->root());
    QQuickItem *page = qml->item(u"workPage"_s);
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(page, nullptr);
    // The furthest a page scrolls is its content height less its own height. A page 500 high needs
    // content taller than 700 before 200 is a position inside its range.
    ASSERT_TRUE(qml->waitFor(
        [&] { return page->property("contentHeight").toDouble() - page->height() > 200; }));
    page->setProperty("contentY", 200.0);

    tab->setVisible(false);
    // No wait before these two lookups: the rows must be gone as soon as the tab is hidden.
    EXPECT_EQ(qml->item(u"workSection_notes"_s), nullptr);
    EXPECT_EQ(qml->item(u"workTile_task-9101"_s), nullptr);

    tab->setVisible(true);
    ASSERT_TRUE(qml->waitFor([&] {
        return visible(u"workSection_notes"_s) && qml->item(u"workTile_task-9101"_s) != nullptr;
    }));
    // Polled apart from the rows, because the position can only be restored once the content is
    // tall enough again.
    EXPECT_TRUE(qml->waitFor([&] { return page->property("contentY").toDouble() == 200.0; }));
}

TEST_F(WorkViewTest, NothingToDoShowsAllClear)
{
    // This Me carries nothing but a sub. The zero request counts at the end check that attendance
    // and center tasks are then not even asked for, rather than asked for and found empty.
    velto::core::Me nobody = velto::core::Me::fromJson({{"user", {{"sub", "u-2"}}}});
    velto::work::WorkScreenState::useMe(&nobody);
    backend.onJson("GET", u"/announcements"_s, 200, {{"announcements", Json::array()}});
    // Unlike the 500 for letters in the first test, this refusal must leave the all-clear state
    // standing.
    backend.onJson("GET", u"/mail/inbox"_s, 404, {{"error", "tidak"}});
    backend.onJson("GET", u"/reminders"_s, 200, {{"reminders", Json::array()}});
    backend.onJson("GET", u"/notes"_s, 200, {{"notes", Json::array()}});
    ASSERT_TRUE(load(u"WorkScreen.qml"_s));
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"workEmpty"_s); }));
    EXPECT_EQ(shown(u"overviewTotal"_s), u"Tidak ada"_s);
    EXPECT_EQ(backend.count("GET", u"/absensi/status"_s), 0);
    EXPECT_EQ(backend.count("GET", u"/center/api/v1/operational/my-tasks"_s), 0);
    shot(u"work-empty"_s);
}

// The shift comes before the load, so the header is built with the late date. 290 days before
// Thursday 17 December is Monday 2 March, the day of the fixture's announcement.
TEST_F(WorkViewTest, TheHeaderDateIsNeverCut)
{
    // "Kamis, 17 Desember", one of the longest dates, beside the labelled pills of a window just
    // too wide for the icon-only ones.
    env.clock.shiftWallClock(std::chrono::days(290));
    ASSERT_TRUE(load(u"WorkScreen.qml"_s, QSize(420, 900)));
    QQuickItem *date = qml->item(u"workDate"_s);
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->property("text").toString(), u"Kamis, 17 Desember"_s);
    // Until the layout has given the text a width, the truncated flag says nothing about the final
    // header.
    ASSERT_TRUE(qml->waitFor([&] { return date->width() > 0; }));
    EXPECT_FALSE(date->property("truncated").toBool());
    // Confirms that the window is still wide enough for the labelled pills; with the icon-only
    // ones the date would have more room and the check would prove less.
    EXPECT_TRUE(visible(u"quickAdd_Pengingat"_s));
    shot(u"work-header-narrow"_s);
}

TEST_F(WorkViewTest, MyTasksGroupsAndFilters)
{
    ASSERT_TRUE(load(u"MyTasksScreen.qml"_s, QSize(700, 900)));
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"taskRow"_s) != nullptr; }));
    EXPECT_EQ(qml->property(u"myTasksBar"_s, "title").toString(), u"Tugas saya"_s);
    shot(u"my-tasks"_s);
    QObject *done = qml->item(u"chip_done"_s);
    ASSERT_NE(done, nullptr);
    // Emits the chip's signal directly, so neither its position nor a mouse event plays a part.
    QMetaObject::invokeMethod(done, "clicked");
    // The filter has to reach the server as status=done in the query; rows hidden on the screen
    // alone would not pass.
    ASSERT_TRUE(qml->waitFor([&] {
        for (const auto &request : backend.requests()) {
            if (request.query.queryItemValue(u"status"_s) == u"done"_s)
                return true;
        }
        return false;
    }));
    // Swapped in only after the filtered request was seen, so the earlier loads succeed and the
    // one started by the next chip meets the 403, which must show the locked state.
    backend.onJson("GET", u"/center/api/v1/operational/my-tasks"_s, 403, {{"error", "x"}});
    QMetaObject::invokeMethod(qml->item(u"chip_all"_s), "clicked");
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"myTasksLocked"_s); }));
}

} // namespace
