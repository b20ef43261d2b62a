/*
 * Tests announcements from the JSON helpers through the screen states to the QML screen. The
 * helpers are called directly with small JSON texts, while the states talk to a fake backend
 * through the API instance the fixture registers. The fixture answers the list request from a
 * member that tests edit, so a change there shows up at the next load. Answers arrive through the
 * event loop: a test sets the answer first, starts the action and then waits for the visible
 * result.
 */
#include "features/home/announcements/announcements_api.h"
#include "features/home/announcements/announcements_model.h"
#include "features/home/announcements/announcements_screen_state.h"
#include "features/home/home_screen_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/zone_guard.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using namespace velto::home::announcements;
using velto::test::QmlSmoke;

namespace {

TEST(AnnouncementTimes, NaiveServerTimesAreUtc)
{
    // A time with a space and no offset gets a "T" and a "Z", so it is read as UTC. Times that
    // carry an offset or a "Z", or already use "T", come back unchanged. Blank text and null give
    // no value.
    const std::vector<std::pair<Json, std::optional<QString>>> cases = {
        {"2025-03-01 08:00:00", u"2025-03-01T08:00:00Z"_s},
        {"2025-03-01T08:00:00", u"2025-03-01T08:00:00"_s},
        {"2025-03-01 08:00:00+07:00", u"2025-03-01 08:00:00+07:00"_s},
        {"2025-03-01 08:00:00-0300", u"2025-03-01 08:00:00-0300"_s},
        {"2025-03-01 08:00:00Z", u"2025-03-01 08:00:00Z"_s},
        {"  ", std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(utcIso(value), expected) << value.dump();
}

TEST(AnnouncementCards, FlagsMetaAndDefaults)
{
    // Dates are shown in the local zone, so the zone is fixed to keep the expected text the same
    // on every machine.
    const velto::test::ZoneGuard zone("Asia/Jakarta");
    // Shown in UTC+7: 08:00 UTC is still 1 March.
    const QVariantMap required = announcementCard(Json::parse(R"({"id": 5, "title": "Cuti",
        "author_name": "HR", "created_at": "2025-03-01 08:00:00", "audience": "project",
        "require_ack": true, "acked": "true", "pinned": true, "link_url": "https://x.invalid/a"})"));
    // The server may send the id as a number; the card holds it as text.
    EXPECT_EQ(required.value(u"id"_s), u"5"_s);
    EXPECT_TRUE(required.value(u"needsAck"_s).toBool()); // only the JSON true counts
    // Author, local date and audience label, joined by a middle dot.
    EXPECT_EQ(required.value(u"meta"_s), u"HR · 1 Mar 2025 · tenaga projek"_s);
    EXPECT_EQ(required.value(u"linkLabel"_s), u"Buka dokumen"_s);
    // A missing count reads as zero.
    EXPECT_EQ(required.value(u"acks"_s).toInt(), 0);

    const QVariantMap confirmed = announcementCard(
        Json::parse(R"({"id": "a", "require_ack": true, "acked": true, "acks": 3})"));
    EXPECT_FALSE(confirmed.value(u"needsAck"_s).toBool());
    EXPECT_TRUE(confirmed.value(u"acked"_s).toBool());
    // With no author, date or audience the line is a dash instead of empty text.
    EXPECT_EQ(confirmed.value(u"meta"_s), u"—"_s);
    EXPECT_EQ(confirmed.value(u"acks"_s).toInt(), 3);

    const QVariantMap plain =
        announcementCard(Json::parse(R"({"id": "b", "require_ack": false, "acked": false})"));
    EXPECT_FALSE(plain.value(u"requireAck"_s).toBool());
    // An announcement that doesn't require confirmation needs none, even though acked is false.
    EXPECT_FALSE(plain.value(u"needsAck"_s).toBool());
}

TEST(AnnouncementAcks, NameFallsBackToTheSubject)
{
    const velto::test::ZoneGuard zone("Asia/Jakarta");
    const QVariantMap named =
        ackRow(Json::parse(R"({"name": " ayu ", "at": "2025-03-01 08:00:00"})"));
    // The initial skips the leading space of " ayu " and is put in upper case.
    EXPECT_EQ(named.value(u"initial"_s), u"A"_s);
    // 08:00 UTC is 15:00 in UTC+7, still the same Saturday.
    EXPECT_EQ(named.value(u"at"_s), u"Sab, 1 Mar 2025 · 15:00"_s);
    const QVariantMap bySub = ackRow(Json::parse(R"({"sub": "usr_9", "at": ""})"));
    // Without a name the subject is shown in its place.
    EXPECT_EQ(bySub.value(u"name"_s), u"usr_9"_s);
    EXPECT_EQ(bySub.value(u"at"_s), u"—"_s);
    // Neither name nor subject is there to take a letter from.
    EXPECT_EQ(ackRow(Json::parse(R"({"name": ""})")).value(u"initial"_s), u"?"_s);
}

TEST(AnnouncementWork, OnlyUnconfirmedRequiredOnesBecomeItems)
{
    // Of the four, the first is already confirmed and the second says "yes", which isn't the JSON
    // true. The third and fourth remain, in the order given.
    const QVariantList items = announcementWorkItems(Json::parse(R"({"announcements": [
        {"id": "1", "title": "A", "require_ack": true, "acked": true},
        {"id": "2", "title": "B", "require_ack": "yes"},
        {"id": "3", "require_ack": true, "author_name": "HR"},
        {"id": "4", "title": "D", "require_ack": true}]})"));
    // An assertion, because the lines below index into the list.
    ASSERT_EQ(items.size(), 2);
    const QVariantMap first = items[0].toMap();
    // The prefix marks the id as an announcement's among other work items.
    EXPECT_EQ(first.value(u"id"_s), u"ann-3"_s);
    // The third announcement has no title, so a general one stands in.
    EXPECT_EQ(first.value(u"title"_s), u"Pengumuman"_s);
    EXPECT_TRUE(first.value(u"subtitle"_s).toString().startsWith(u"HR · "_s));
    // The fourth has no author, so "Admin" takes that place.
    EXPECT_TRUE(items[1].toMap().value(u"subtitle"_s).toString().startsWith(u"Admin · "_s));
    EXPECT_EQ(first.value(u"route"_s), u"/announcements"_s);
}

// Registers its own AnnouncementsApi for the states, which are created without arguments and find
// it through the instance. The base class supplies the client and the backend.
class AnnouncementsStateTest : public velto::test::ApiTest
{
protected:
    AnnouncementsStateTest() : api(*client)
    {
        allowSlowAnswers();
        signIn();
        AnnouncementsApi::setInstance(&api);
        // The handler reads list when a request arrives, not when it is registered, so tests can
        // edit list between two loads.
        backend.on("GET", u"/announcements"_s,
                   [this](const velto::test::RecordedRequest &, velto::test::Responder r) {
                       r.json(200, list);
                   });
    }
    // The body runs before the members are destroyed, so the instance never points at a dead api.
    ~AnnouncementsStateTest() override { AnnouncementsApi::setInstance(nullptr); }

    // The slash in "a/1" is deliberate: it must be escaped in request paths but kept as it is in
    // ids.
    Json list = Json::parse(R"({"announcements": [
        {"id": "a/1", "title": "Kebijakan", "require_ack": true, "acked": false, "acks": 2},
        {"id": "a2", "title": "Info", "require_ack": false}],
        "canManage": true, "pending": 1})");
    AnnouncementsApi api;
};

TEST_F(AnnouncementsStateTest, LoadsAcknowledgesAndArchives)
{
    AnnouncementsScreenState state;
    QSignalSpy toasts(&state, &AnnouncementsScreenState::toast);
    state.load();
    // load returns before the answer is in; the view turns to "data" once it has been handled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.view() == u"data"_s; }, 5000));
    EXPECT_EQ(state.items().size(), 2);
    EXPECT_EQ(state.summary().value(u"headline"_s), u"1 wajib dibaca"_s);
    EXPECT_EQ(state.summary().value(u"countLine"_s), u"2 pengumuman aktif"_s);
    EXPECT_TRUE(state.canManage());

    // The slash of the id is sent as %2F; unescaped, it would split the id into two path segments
    // and miss this handler.
    backend.onJson("POST", u"/announcements/a%2F1/ack"_s, 200, Json::object());
    // Changed before ack is called, because the reload that follows the confirmation reads these
    // values.
    list["announcements"][0]["acked"] = true;
    list["pending"] = 0;
    state.ack(u"a/1"_s);
    // The headline comes from pending, so it can change only through a fresh list: this waits for
    // the reload as well as the POST.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return state.summary().value(u"headline"_s) == u"Semua sudah dibaca"_s; }, 5000));
    // The last request is the list's reload; the one before it is the confirmation, sent with an
    // empty object.
    EXPECT_EQ(backend.requests().at(backend.requests().size() - 2).json(), Json::object());

    backend.onJson("POST", u"/announcements/a2/archive"_s, 403, {{"error", "Bukan pengelola"}});
    state.archive(u"a2"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.size() == 1; }, 5000));
    EXPECT_EQ(toasts.first().at(0).toString(), u"Bukan pengelola"_s);
    // The second argument is true for this failure; the first carries the server's own message.
    EXPECT_TRUE(toasts.first().at(1).toBool());
    // The busy mark is gone after a failure, so the entry doesn't stay stuck as being archived.
    EXPECT_FALSE(state.items().at(1).toMap().value(u"archiving"_s).toBool());

    // Takes the place of the 403 answer for the same route, so the second try succeeds.
    backend.onJson("POST", u"/announcements/a2/archive"_s, 200, Json::object());
    state.archive(u"a2"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.size() == 2; }, 5000));
    EXPECT_EQ(toasts.last().at(0).toString(), u"Pengumuman diarsipkan"_s);
}

// Reading or archiving an announcement reloads Home's summary too: its feed's count follows.
TEST_F(AnnouncementsStateTest, ReadingOrArchivingReloadsHome)
{
    // The handler holds a reference, so the value set later is what the next request for Home
    // returns.
    int pending = 1;
    backend.on(
        "GET", u"/home"_s,
        [&pending](const velto::test::RecordedRequest &, velto::test::Responder r) {
            r.json(200, {{"announcements", {{"pending", pending}, {"latest", Json::array()}}}});
        });
    // Set before the state is created, as the state starts loading without a call from the test.
    velto::home::HomeScreenState::useApi(client.get());
    velto::home::HomeScreenState home;
    const auto feedTitle = [&home] {
        return home.feed().value(u"announcements"_s).toMap().value(u"title"_s).toString();
    };
    // The first load has to finish with 1 before pending changes; otherwise the new title could
    // come from that load and not from a reload.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return feedTitle() == u"1 pengumuman wajib dibaca"_s; }, 5000));
    // Never loaded here: confirming and archiving work from the id alone.
    AnnouncementsScreenState state;

    backend.onJson("POST", u"/announcements/a%2F1/ack"_s, 200, Json::object());
    pending = 0;
    state.ack(u"a/1"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return feedTitle() == u"Pengumuman"_s; }, 5000));
    EXPECT_EQ(backend.count("GET", u"/home"_s), 2);

    backend.onJson("POST", u"/announcements/a2/archive"_s, 200, Json::object());
    state.archive(u"a2"_s);
    // pending is already 0, so archiving leaves the title as it was. The third request is what
    // shows the reload.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.count("GET", u"/home"_s) == 3; }, 5000));
    velto::home::HomeScreenState::useApi(nullptr);
}

TEST_F(AnnouncementsStateTest, AcknowledgementListAndLoadFailure)
{
    AnnouncementsScreenState state;
    QSignalSpy sheets(&state, &AnnouncementsScreenState::acksReady);
    backend.onJson("GET", u"/announcements/a2/acks"_s, 200, {{"acks", Json::array()}});
    state.showAcks(u"a2"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheets.size() == 1; }, 5000));
    // Nobody has confirmed yet, and the sheet is still announced, with a count of zero.
    EXPECT_EQ(sheets.first().at(0).toString(), u"Sudah membaca · 0"_s);

    // Overrides the fixture's list answer for this test.
    backend.onJson("GET", u"/announcements"_s, 500, {{"error", "Server sibuk"}});
    state.load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.view() == u"error"_s; }, 5000));
    // The text is the server's error, not a general one.
    EXPECT_EQ(state.errorText(), u"Server sibuk"_s);
}

TEST_F(AnnouncementsStateTest, ComposeRefusesABlankTitleAndSendsTheFieldsInOrder)
{
    AnnouncementComposeState compose;
    QSignalSpy published(&compose, &AnnouncementComposeState::published);
    QSignalSpy failed(&compose, &AnnouncementComposeState::failed);
    // The arguments are title, body, link, audience, confirmation required and pinned, in that
    // order.
    compose.publish(u"   "_s, u"isi"_s, QString(), u"all"_s, true, false);
    EXPECT_EQ(compose.titleError(), u"Judul wajib diisi."_s);
    // Typing in the title field removes the error without waiting for another attempt.
    compose.titleEdited();
    EXPECT_EQ(compose.titleError(), QString());
    // The blank title was refused before a request was made.
    EXPECT_EQ(backend.count("POST", u"/announcements"_s), 0);

    backend.onJson("POST", u"/announcements"_s, 500, {{"error", "Gagal menyimpan"}});
    compose.publish(u" Rapat "_s, u" isi \n"_s, u" https://x.invalid "_s, u"project"_s, false,
                    true);
    // Set as soon as publish is called, before an answer can arrive.
    EXPECT_TRUE(compose.isPublishing());
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed.size() == 1; }, 5000));
    EXPECT_EQ(failed.first().at(0).toString(), u"Gagal menyimpan"_s);
    // Back to false after the failure, so the same sheet can try again.
    EXPECT_FALSE(compose.isPublishing());
    // Compared as text, because that also pins the order of the fields. The spaces and the line
    // break around title, body and link are gone.
    EXPECT_EQ(
        backend.requests().last().body,
        R"({"title":"Rapat","body":"isi","link_url":"https://x.invalid","audience":"project","require_ack":false,"pinned":true})");

    backend.onJson("POST", u"/announcements"_s, 200, Json::object());
    compose.publish(u"Rapat"_s, QString(), QString(), QString(), true, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return published.size() == 1; }, 5000));
    // An empty audience is sent as "all".
    EXPECT_EQ(backend.requests().last().json()["audience"], "all");
}

TEST_F(AnnouncementsStateTest, ScreenShowsManagerActionsOnlyToManagers)
{
    for (const bool manager : {true, false}) {
        // Has to be set before the screen loads, since it is part of the list answer. A new
        // QmlSmoke on each pass gives each role a fresh screen.
        list["canManage"] = manager;
        QmlSmoke qml;
        ASSERT_TRUE(
            qml.load(QUrl(u"qrc:/qt/qml/Velto/Home/Announcements/AnnouncementsScreen.qml"_s),
                     {QSize(900, 1000), {{u"route"_s, QVariantMap()}}}));
        auto *state = qobject_cast<AnnouncementsScreenState *>(qml.find(u"announcementsState"_s));
        ASSERT_NE(state, nullptr);
        ASSERT_TRUE(qml.waitFor([&] { return state->view() == u"data"_s; }));
        // The state has its data before the view has built its rows, so the row is awaited
        // separately.
        ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"announcement_a2"_s) != nullptr; }));
        qml.keepScreenshot(manager ? u"announcements-manager"_s : u"announcements-user"_s);
        EXPECT_EQ(qml.text(u"summaryHeadline"_s), u"1 wajib dibaca"_s);
        EXPECT_EQ(qml.item(u"composeAnnouncement"_s)->isVisible(), manager);
        // The object name uses the id as the server sent it, with its slash.
        QQuickItem *first = qml.item(u"announcement_a/1"_s);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(QmlSmoke::findItem(first, u"announcementStatus"_s)->property("text"),
                  u"Wajib baca"_s);
        // Confirming depends on the announcement, not on the role, so both passes expect the
        // button.
        EXPECT_TRUE(QmlSmoke::findItem(first, u"announcementAck"_s)->isVisible());
        EXPECT_EQ(QmlSmoke::findItem(first, u"announcementArchive"_s)->isVisible(), manager);
        EXPECT_EQ(QmlSmoke::findItem(first, u"announcementAcks"_s)->property("text"),
                  u"2 sudah baca"_s);
        QQuickItem *second = qml.item(u"announcement_a2"_s);
        // The second announcement requires no confirmation: neither the status nor the button is
        // shown.
        EXPECT_FALSE(QmlSmoke::findItem(second, u"announcementStatus"_s)->isVisible());
        EXPECT_FALSE(QmlSmoke::findItem(second, u"announcementAck"_s)->isVisible());
        EXPECT_TRUE(qml.noWarnings());
    }
}

// "Sematkan di atas" in the compose sheet turns on under the pointer, tells assistive technology
// it is on, and the announcement goes out pinned.
TEST_F(AnnouncementsStateTest, ThePinSwitchOfTheSheetTurnsOnAndPinsTheAnnouncement)
{
    // The compose button is visible to managers only.
    list["canManage"] = true;
    backend.onJson("POST", u"/announcements"_s, 200, Json::object());
    QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Home/Announcements/AnnouncementsScreen.qml"_s),
                         {QSize(900, 1000), {{u"route"_s, QVariantMap()}}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"composeAnnouncement"_s) != nullptr; }));
    QMetaObject::invokeMethod(qml.item(u"composeAnnouncement"_s), "clicked");
    QQuickItem *pinned = nullptr;
    // Visible isn't enough: the click below goes to a scene position, so the sheet must have
    // finished opening.
    ASSERT_TRUE(qml.waitFor([&] {
        pinned = qml.item(u"composePinned"_s);
        return pinned && pinned->isVisible() &&
               qml.find(u"composeSheet"_s)->property("opened").toBool();
    }));
    // While this handler is installed, accessibility updates go to it and not to the platform; the
    // null handler further down restores the normal path.
    QAccessible::installUpdateHandler([](QAccessibleEvent *) {});
    QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(pinned);
    ASSERT_TRUE(shown);
    // Both the switch and what assistive technology sees start as off, so the change after the
    // click is a real one.
    EXPECT_FALSE(pinned->property("checked").toBool());
    EXPECT_FALSE(shown->state().checked);
    // The item's middle is converted to scene coordinates, since mouseClick aims at a point in the
    // window.
    const QPointF middle = pinned->mapToScene(QPointF(pinned->width() / 2, pinned->height() / 2));
    QTest::mouseClick(qml.window(), Qt::LeftButton, {}, middle.toPoint());
    EXPECT_TRUE(pinned->property("checked").toBool());
    EXPECT_TRUE(shown->state().checked);
    QAccessibleInterface *ack =
        QAccessible::queryAccessibleInterface(qml.item(u"composeRequireAck"_s));
    ASSERT_TRUE(ack);
    EXPECT_TRUE(ack->state().checked) << "on from the start";
    QAccessible::installUpdateHandler(nullptr);
    // A blank title would be refused and no request would be sent.
    qml.item(u"composeTitle"_s)->setProperty("text", u"Rapat"_s);
    QMetaObject::invokeMethod(qml.item(u"composePublish"_s), "clicked");
    ASSERT_TRUE(qml.waitFor([&] { return backend.count("POST", u"/announcements"_s) == 1; }));
    EXPECT_EQ(backend.requests().last().json()["pinned"], true);
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace
