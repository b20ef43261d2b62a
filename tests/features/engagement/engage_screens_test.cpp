/*
 * Exercises the engagement feature on two levels: state objects and value functions called
 * directly, and QML screens loaded into a window and driven by mouse and keyboard. A typical
 * network test scripts answers on the fixture's backend, starts a state object or screen, spins
 * the event loop until a condition holds, then compares what is shown with the requests the
 * backend recorded. The fixtures publish their API objects as process-wide instances, so these
 * must be in place before a state loads and be cleared before the API object dies. The plain TEST
 * cases feed hand-written values to functions or a single component and use no backend. Expected
 * texts are the Indonesian strings the user sees, so a change of wording has to be made here too.
 */
#include "core/api/auth_image_provider.h"
#include "features/assessment/assessment_api.h"
#include "features/engagement/badges_screen_state.h"
#include "features/engagement/celebrations_states.h"
#include "features/engagement/engage_api.h"
#include "features/engagement/engage_asm.h"
#include "features/engagement/engage_blocks.h"
#include "features/engagement/engage_hub_state.h"
#include "features/engagement/engage_settings_state.h"
#include "features/engagement/kudos_composer_state.h"
#include "features/engagement/kudos_states.h"
#include "features/engagement/person_picker_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/await.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/zone_guard.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using namespace velto::engage;

namespace {

// Json::parse throws on malformed text, so a slip in one of the literals below ends that test with
// an exception instead of quietly feeding it empty data.
Json parsed(const char *text)
{
    return Json::parse(text);
}

// Signed-in fixture for the state and screen tests. The base class is built first, which is why
// the API member can be made from its client.
class EngageScreensTest : public velto::test::ApiTest
{
protected:
    EngageScreensTest() : api(*client)
    {
        allowSlowAnswers();
        signIn();
        // The states below take no API argument, and QML creates its own, so they can reach this
        // test's backend only through the shared instance.
        EngageApi::setInstance(&api);
    }
    // The destructor body runs before the member is destroyed, so the instance is cleared while
    // the object it points to still exists.
    ~EngageScreensTest() override { EngageApi::setInstance(nullptr); }

    // Runs the event loop until the condition holds or five seconds pass, and returns false on a
    // timeout. Callers wrap it in ASSERT_TRUE so that later lines don't read data that has not
    // arrived.
    bool wait(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 5000); }

    EngageApi api;
};

TEST_F(EngageScreensTest, HubCelebratesUnseenBadgesOnceAndMarksThemAfterwards)
{
    // Two unseen badges, one without an id, and four recent ones: the first list must shrink to
    // one entry and the second to three.
    backend.onJson("GET", u"/engage/me"_s, 200, parsed(R"({"points": {"week": 40},
        "badges": {"earned": 2, "total": 9, "unseen": [{"id": "b1", "name": "Satu"}, {"name": "x"}],
        "recent": [{"id": "b1"}, {"id": "b2"}, {"id": "b3"}, {"id": "b4"}]}})"));
    backend.onJson("GET", u"/engage/context"_s, 200, parsed(R"({"canAdmin": true})"));
    backend.onJson("POST", u"/engage/badges/seen"_s, 200, Json::object());
    EngageHubState hub;
    // The spy has to be connected before start(), or a celebration sent during the load would go
    // uncounted.
    QSignalSpy celebrations(&hub, &EngageHubState::celebrate);
    hub.start();
    // The figures and the admin right come from two separate requests that can finish in either
    // order, so both are awaited.
    ASSERT_TRUE(wait([&] { return hub.hasData() && hub.canAdmin(); }));
    ASSERT_EQ(celebrations.size(), 1);
    // The first argument of the signal is the badge list. It holds just b1, because the entry
    // without an id could not be reported as seen later.
    EXPECT_EQ(celebrations.first().first().toList().size(), 1);
    EXPECT_EQ(hub.tiles().size(), 9);
    EXPECT_EQ(hub.data().toMap().value(u"recent"_s).toList().size(), 3);
    // Sending the celebration reports nothing by itself; the POST waits for markSeen() below.
    EXPECT_EQ(backend.count("POST", u"/engage/badges/seen"_s), 0);
    hub.reload();
    ASSERT_TRUE(wait([&] { return backend.count("GET", u"/engage/me"_s) == 2; }));
    // The count reaches 2 when the request arrives, before its answer has been handled. The pause
    // lets that answer through, so a repeated celebration for b1 would show up in the next check.
    QTest::qWait(50);
    EXPECT_EQ(celebrations.size(), 1);
    hub.markSeen({u"b1"_s});
    ASSERT_TRUE(wait([&] { return backend.count("POST", u"/engage/badges/seen"_s) == 1; }));
    // Only the ids travel in the body, in a list under "ids".
    EXPECT_EQ(backend.requests().last().json(), parsed(R"({"ids": ["b1"]})"));
}

TEST_F(EngageScreensTest, OnlyTheNewestOfOverlappingLoadsCounts)
{
    // The first answer is held back and arrives after the second.
    std::optional<velto::test::Responder> held;
    int calls = 0;
    // The responder is copied out of the handler for the first call, which leaves that request
    // open until the test answers it; later calls are answered on the spot with week 2.
    backend.on("GET", u"/engage/me"_s, [&](const auto &, velto::test::Responder r) {
        if (++calls == 1)
            held = r;
        else
            r.json(200, parsed(R"({"points": {"week": 2}})"));
    });
    EngageHubState hub;
    hub.reload();
    // The second load may start only once the first request has reached the handler. Otherwise it
    // would not be certain which of the two is held back.
    ASSERT_TRUE(wait([&] { return held.has_value(); }));
    hub.reload();
    ASSERT_TRUE(wait([&] { return hub.hasData(); }));
    held->json(200, parsed(R"({"points": {"week": 1}})"));
    // Gives the late answer time to be processed. If it were accepted, week would fall from 2 to
    // 1.
    QTest::qWait(100);
    EXPECT_EQ(hub.data().toMap().value(u"week"_s).toInt(), 2);
}

TEST_F(EngageScreensTest, BadgesPullSaysTooSoonPlainlyAndStillReloads)
{
    // The catalog lists tier 2 before tier 1 on purpose, so the order checked below can only come
    // from sorting. Badge "a" is earned but unseen, and "b" is still locked with a threshold of
    // 30.
    backend.onJson("GET", u"/engage/badges"_s, 200, parsed(R"({"mine": true, "catalog": [
        {"id": "a", "family": "f", "tier": 2, "earned": true, "seen": false},
        {"id": "b", "family": "f", "tier": 1, "threshold": 30, "metric": "ontimeStreak"}],
        "families": [{"family": "f", "title": "Tepat waktu", "next": {"id": "z", "remaining": 3},
        "metric": "ontimeStreak"}], "stats": {"ontimeStreak": 4, "ontimeBest": 9}})"));
    backend.onJson("POST", u"/engage/refresh"_s, 429,
                   parsed(R"({"error": "x", "code": "rate_limited"})"));
    BadgesScreenState badges;
    // Names the badge to celebrate once the shelf has loaded, so the signal is expected although
    // the test calls nothing but reload().
    badges.setProperty("celebrateId", u"a"_s);
    QSignalSpy toasts(&badges, &BadgesScreenState::toast);
    QSignalSpy celebrate(&badges, &BadgesScreenState::celebrate);
    badges.reload();
    ASSERT_TRUE(wait([&] { return badges.hasData(); }));
    ASSERT_EQ(celebrate.size(), 1);
    const QVariantMap shelf = badges.data().toMap();
    EXPECT_EQ(shelf.value(u"headerLine"_s), u"1 dari 2 lencana diraih"_s);
    const QVariantList cells =
        shelf.value(u"shelves"_s).toList().first().toMap().value(u"badges"_s).toList();
    EXPECT_EQ(cells.first().toMap().value(u"id"_s), u"b"_s); // by tier
    // The label of a locked badge is built from its threshold and metric: 30 with ontimeStreak is
    // counted in days, giving "30 hari".
    EXPECT_EQ(cells.first().toMap().value(u"label"_s), u"30 hari"_s);
    // Badge "a" comes last as tier 2 and is marked new because it is earned and "seen" is false.
    EXPECT_TRUE(cells.last().toMap().value(u"isNew"_s).toBool());
    const QVariantMap progress = shelf.value(u"progress"_s).toList().first().toMap();
    // The remaining count of 3 is worded by the family's metric, here again in days.
    EXPECT_EQ(progress.value(u"caption"_s), u"3 hari lagi"_s);
    EXPECT_EQ(shelf.value(u"stats"_s).toList().first().toMap().value(u"label"_s),
              u"Streak tepat waktu · terbaik 9"_s);
    // The server refuses with 429 and the code rate_limited. The user must get a readable
    // sentence, not the raw error text "x".
    badges.refresh();
    // Both conditions are needed: the toast tells that the refusal was handled, and refreshing()
    // turning false tells that the reload after it has ended.
    ASSERT_TRUE(wait([&] { return toasts.size() == 1 && !badges.refreshing(); }));
    EXPECT_EQ(toasts.first().at(0).toString(),
              u"Data lencana sudah diperbarui barusan. Coba lagi beberapa menit lagi."_s);
    EXPECT_FALSE(toasts.first().at(1).toBool());
    // One load from reload() and one from the refused refresh, which still fetches the shelf.
    EXPECT_EQ(backend.count("GET", u"/engage/badges"_s), 2);
    // The second load brings the same badge "a" again, and celebrateId must not set off another
    // celebration.
    EXPECT_EQ(celebrate.size(), 1);
}

TEST_F(EngageScreensTest, WallPagesWithoutDuplicates)
{
    // Builds cards k<from> up to but not including k<to>, newest first: card i carries minute 59 -
    // i, so k0 is 10:59 and k19 is 10:40. The minute stays two digits for the numbers used here,
    // which keeps the timestamps valid.
    const auto page = [](int from, int to) {
        Json list = Json::array();
        for (int i = from; i < to; ++i)
            list.push_back({{"id", "k" + std::to_string(i)},
                            {"createdAt", "2024-05-01T10:" + std::to_string(59 - i) + ":00Z"}});
        return list;
    };
    // A request with "before" gets k18 to k24, which overlaps the first page by k18 and k19. Of
    // its seven cards five are new, so the list must end at 25 and not 27.
    backend.on("GET", u"/engage/kudos"_s,
               [&](const velto::test::RecordedRequest &request, velto::test::Responder r) {
                   if (request.query.hasQueryItem(u"before"_s))
                       r.json(200, {{"kudos", page(18, 25)}, {"hasMore", true}});
                   else
                       r.json(200, {{"kudos", page(0, 20)}, {"hasMore", true}});
               });
    KudosListState list;
    QSignalSpy cardsChanged(&list, &KudosListState::itemsChanged);
    list.load();
    ASSERT_TRUE(wait([&] { return list.loaded(); }));
    EXPECT_EQ(cardsChanged.size(), 1);
    QAbstractItemModel &cards = *list.cards();
    ASSERT_EQ(cards.rowCount(), 20);
    // These spies are attached after the first page is in, so they record only what the next page
    // does to the model.
    QSignalSpy reset(&cards, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&cards, &QAbstractItemModel::rowsInserted);
    list.more();
    list.more(); // a second call while one runs does nothing
    // Starting to load the next page leaves the cards as they are.
    EXPECT_EQ(cardsChanged.size(), 1);
    // The count is tested along with loadingMore(), so the wait can't end on a moment when no page
    // is being loaded but nothing has been added yet.
    ASSERT_TRUE(wait([&] { return !list.loadingMore() && list.count() > 20; }));
    EXPECT_EQ(list.count(), 25);
    EXPECT_EQ(cardsChanged.size(), 2);
    // The next page's cards join at the end; the ones shown stay.
    EXPECT_EQ(reset.size(), 0);
    // One insertion covers the whole page. The signal's arguments are parent, first row and last
    // row, so the five new cards take rows 20 to 24. A model reset instead would make a view
    // rebuild its cards and could lose the scroll position.
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 20);
    EXPECT_EQ(inserted[0][2].toInt(), 24);
    EXPECT_EQ(cards.data(cards.index(24, 0), Qt::UserRole).toMap().value(u"id"_s), u"k24"_s);
    // items() and the model expose the same cards in two forms, and both have to grow together.
    ASSERT_EQ(list.items().size(), 25);
    EXPECT_EQ(list.items().last().toMap().value(u"id"_s), u"k24"_s);
    // The cursor is the createdAt of the last card shown, k19: 59 - 19 = 40, hence 10:40. The
    // server's overlap is therefore removed by id, not avoided by the cursor.
    EXPECT_EQ(backend.requests().last().query.queryItemValue(u"before"_s),
              u"2024-05-01T10:40:00Z"_s);
    EXPECT_EQ(backend.count("GET", u"/engage/kudos"_s), 2);
}

TEST_F(EngageScreensTest, ComposerLimitsAndTheBodyItSends)
{
    // The "company" audience comes first but must not be offered to this internal user, which
    // leaves the department as the one choice. Four values are listed to go one past the limit of
    // three.
    backend.onJson("GET", u"/engage/context"_s, 200,
                   parsed(R"({"me": {"sub": "me", "internal": true},
        "audiences": [{"type": "company"}, {"type": "department", "ref": "d1"}],
        "kudos": {"templates": [{"id": "t1"}, {"id": "t2"}], "values": ["A", "B", "C", "D"]}})"));
    backend.onJson("GET", u"/engage/people"_s, 200,
                   parsed(R"({"people": [{"sub": "u1", "name": "Ayu L"}]})"));
    // The answer mixes success and failure: the kudos exists, sharing it to the feed failed, and a
    // badge was earned. The composer has to deal with the three in one go.
    backend.onJson("POST", u"/engage/kudos"_s, 200, parsed(R"({"kudos": {"id": "k 9"},
        "feed": {"error": "Feed sibuk"}, "newBadges": [{"id": "nb"}]})"));
    KudosComposerState composer;
    QSignalSpy toasts(&composer, &KudosComposerState::toast);
    QSignalSpy sent(&composer, &KudosComposerState::sent);
    QSignalSpy celebrate(&composer, &KudosComposerState::celebrate);
    // Started with a sub but no name, as from a link that carries only the id; the composer has to
    // look the name up.
    composer.start(u"u1"_s, QString());
    ASSERT_TRUE(wait([&] { return composer.view() == u"data"_s; }));
    // The name arrives from its own request, so the "data" view can be reached while the recipient
    // is still unnamed.
    ASSERT_TRUE(
        wait([&] { return composer.recipients().first().toMap().value(u"name"_s) == u"Ayu L"_s; }));
    // The first recorded request is the lookup, and it searches people by the sub itself.
    EXPECT_EQ(backend.requests().at(0).query.queryItemValue(u"q"_s), u"u1"_s);
    EXPECT_EQ(composer.audiences().size(), 1);
    // With one audience left, the composer has chosen it without being asked.
    EXPECT_EQ(composer.audience().value(u"ref"_s), u"d1"_s);
    // The sender's own sub is excluded, so people can't be picked for their own kudos.
    EXPECT_TRUE(composer.excluded().contains(u"me"_s));
    for (const QString &v : {u"A"_s, u"B"_s, u"C"_s, u"D"_s})
        composer.toggleValue(v);
    // The fourth value is refused with a toast, and the first three keep the order in which they
    // were chosen.
    EXPECT_EQ(composer.chosenValues(), (QStringList{u"A"_s, u"B"_s, u"C"_s}));
    EXPECT_EQ(toasts.last().at(0).toString(), u"Pilih maksimal 3 nilai"_s);
    // Blanks alone count as no message, so send() stops at the toast and sends no request, as the
    // count of one further down confirms.
    composer.setMessage(u"   "_s);
    composer.send();
    EXPECT_EQ(toasts.last().at(0).toString(), u"Tulis pesan apresiasi dulu"_s);
    composer.setMessage(QString(600, u'x'));
    // A message over the limit is cut to 500 characters rather than rejected.
    EXPECT_EQ(composer.message().size(), 500);
    // Adds p2 to p10, nine people, who with u1 make the maximum of ten.
    for (int i = 2; i <= 10; ++i)
        composer.addRecipient({{u"sub"_s, u"p"_s + QString::number(i)}, {u"name"_s, u"P"_s}});
    EXPECT_FALSE(composer.canAddRecipient());
    // At the limit, asking for another recipient ends in a toast.
    composer.askRecipient();
    EXPECT_EQ(toasts.last().at(0).toString(), u"Maksimal 10 penerima"_s);
    // Takes the number down to nine, the size the body is checked for, so the removal is seen to
    // reach the server as well.
    composer.removeRecipient(u"p10"_s);
    composer.setMessage(u"  Terima kasih!  "_s);
    composer.send();
    composer.send(); // one request only
    ASSERT_TRUE(wait([&] { return sent.size() == 1; }));
    EXPECT_EQ(backend.count("POST", u"/engage/kudos"_s), 1);
    // The body shows what the composer fills in or tidies up by itself: the first template t1,
    // which was never picked here, the message without its outer blanks, and sharing to the feed
    // switched on.
    const Json body = backend.requests().last().json();
    EXPECT_EQ(body["recipients"].size(), 9u);
    EXPECT_EQ(body["template"], "t1");
    EXPECT_EQ(body["message"], "Terima kasih!");
    EXPECT_EQ(body["values"], parsed(R"(["A", "B", "C"])"));
    EXPECT_EQ(body["audience"], parsed(R"({"type": "department", "ref": "d1"})"));
    EXPECT_EQ(body["shareToFeed"], true);
    // A failed share does not undo the kudos: the toast names the server's reason, and sent is
    // emitted all the same.
    EXPECT_EQ(toasts.last().at(0).toString(),
              u"Kudos terkirim, tapi gagal dibagikan ke Feed: Feed sibuk"_s);
    EXPECT_EQ(celebrate.size(), 1);
    // The signal carries the route of the new kudos. The id "k 9" has a space, which must be
    // percent-encoded to make a usable path.
    EXPECT_EQ(sent.first().first().toString(), u"/engage/kudos/k%209"_s);
}

TEST_F(EngageScreensTest, PickerWaitsForAPauseAndKeepsOnlyTheNewestAnswer)
{
    // Echoes the query in the returned sub, so the result shows which request it belongs to. The
    // second person, "me", is there to be filtered out and has no name.
    backend.on(
        "GET", u"/engage/people"_s,
        [](const velto::test::RecordedRequest &request, velto::test::Responder r) {
            r.json(
                200,
                {{"people",
                  Json::array({{{"sub", request.query.queryItemValue(u"q"_s).toStdString() + "-1"},
                                {"name", "Rekan"}},
                               {{"sub", "me"}}})}});
        });
    PersonPickerState picker;
    picker.setProperty("exclude", QStringList{u"me"_s});
    // The three changes follow each other without the event loop running, so no pause can elapse
    // between them and only the last text is searched for.
    picker.setQuery(u"a"_s);
    picker.setQuery(u"ay"_s);
    picker.setQuery(u"ayu "_s);
    ASSERT_TRUE(wait([&] { return picker.view() == u"data"_s; }));
    EXPECT_EQ(backend.count("GET", u"/engage/people"_s), 1);
    // The trailing blank of "ayu " is trimmed before the search.
    EXPECT_EQ(backend.requests().last().query.queryItemValue(u"q"_s), u"ayu"_s);
    ASSERT_EQ(picker.people().size(), 1);
    EXPECT_EQ(picker.people().first().toMap().value(u"sub"_s), u"ayu-1"_s);
}

// Declared in a page far taller than the window, the sheet still opens at 85 % of the window with
// its list inside it; the keyboard reaches a colleague from the search and Return picks them.
TEST_F(EngageScreensTest, PersonPickerFitsTheWindowAndPicksFromTheKeyboard)
{
    allowSlowAnswers();
    Json people = Json::array();
    for (int i = 0; i < 30; ++i)
        people.push_back(
            {{"sub", "u" + std::to_string(i)}, {"name", "Rekan " + std::to_string(i)}});
    backend.onJson("GET", u"/engage/people"_s, 200, {{"people", people}});
    velto::test::QmlSmoke qml;
    // The page hands the picked person to host.chosen, where the test can read it. The sheet opens
    // with u0 already taken, so the first colleague it offers is u1.
    ASSERT_TRUE(qml.loadSource(R"(
import QtQuick
import Velto.Engagement

Item {
    id: host

    property var chosen: null
    Column {
        width: parent.width
        Item {
            width: 1
            height: 4000
        }
        PersonPickerSheet {
            objectName: "sheet"
            onPicked: person => host.chosen = person
            Component.onCompleted: pick(["u0"], "Kudos untuk siapa?")
        }
    }
}
)",
                               {QSize(420, 700), {}}));
    QObject *sheet = qml.find(u"sheet"_s);
    ASSERT_NE(sheet, nullptr);
    QQuickItem *list = qml.item(u"personList"_s);
    ASSERT_NE(list, nullptr);
    // The geometry below is meaningful only once the sheet has finished opening, so "opened" is
    // awaited and not just the list's visibility.
    ASSERT_TRUE(
        qml.waitFor([&] { return list->isVisible() && sheet->property("opened").toBool(); }));
    auto *drawer = qobject_cast<QObject *>(sheet);
    const qreal height = drawer->property("height").toReal();
    // 85 % of the 700 pixel window is 595; two pixels are allowed for rounding.
    EXPECT_NEAR(height, 0.85 * 700, 2);
    // Maps the bottom edge of the list to window coordinates. Sized by the 4000 pixel page instead
    // of the window, it would end far below 700.
    EXPECT_LT(list->mapToScene(QPointF(0, list->height())).y(), 700 + 1);

    QQuickItem *search = qml.item(u"personSearch"_s);
    ASSERT_NE(search, nullptr);
    // The search field has the focus without a click, which the two key presses below depend on:
    // Tab goes from there into the list and Return picks its current row.
    EXPECT_TRUE(search->hasActiveFocus());
    QTest::keyClick(qml.window(), Qt::Key_Tab);
    QTest::keyClick(qml.window(), Qt::Key_Return);
    ASSERT_TRUE(qml.waitFor([&] {
        // chosen starts as null in QML, which reads as a valid variant holding null. Testing
        // isValid() alone would end the wait before anything was picked.
        return qml.root()->property("chosen").isValid() && !qml.root()->property("chosen").isNull();
    }));
    EXPECT_EQ(qml.root()->property("chosen").toMap().value(u"sub"_s), u"u1"_s);
    EXPECT_TRUE(qml.noWarnings()) << qml.messages().join(u'\n').toStdString();
}

TEST_F(EngageScreensTest, SettingsSaveInTurnAndAFailureTakesBackOnlyItsKey)
{
    backend.onJson("GET", u"/engage/prefs"_s, 200,
                   parsed(R"({"birthday": {"monthDay": "12-25", "source": "self"}})"));
    int puts = 0;
    // Refuses a change of the leaderboard key and accepts the rest, so the two saves below have
    // different outcomes whatever their order. The accepted answer doesn't mention the leaderboard
    // key at all.
    backend.on("PUT", u"/engage/prefs"_s,
               [&](const velto::test::RecordedRequest &request, velto::test::Responder r) {
                   ++puts;
                   const Json body = request.json();
                   if (body.contains("leaderboardOptOut"))
                       return r.json(500, {{"error", "Gagal menyimpan"}});
                   r.json(200, {{"celebrationsOptOut", body.value("celebrationsOptOut", false)},
                                {"birthday", {{"monthDay", "12-25"}, {"source", "self"}}}});
               });
    EngageSettingsState settings;
    QSignalSpy toasts(&settings, &EngageSettingsState::toast);
    settings.reload();
    ASSERT_TRUE(wait([&] { return settings.hasData(); }));
    EXPECT_EQ(settings.data().toMap().value(u"birthdayTitle"_s), u"Ulang tahun: 25 Desember"_s);
    // The stored "12-25" is split into numbers, month first, as the start value for the birthday
    // picker.
    EXPECT_EQ(settings.birthdayStart(), (QVariantMap{{u"month"_s, 12}, {u"day"_s, 25}}));
    // The second change is made while the first is still being saved. The settings speak of
    // "shown" and the server of "opt out", so a false here is sent as a true.
    settings.setLeaderboardShown(false);
    settings.setCelebrated(false);
    // Both changes show before the server has answered; the loop has not run since they were made.
    EXPECT_FALSE(settings.data().toMap().value(u"leaderboardShown"_s).toBool());
    EXPECT_FALSE(settings.data().toMap().value(u"celebrated"_s).toBool());
    EXPECT_TRUE(settings.saving());
    ASSERT_TRUE(wait([&] { return !settings.saving(); }));
    // One request per change: merging them into a single PUT would let the refused key take the
    // accepted one down with it.
    EXPECT_EQ(puts, 2);
    EXPECT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts.first().at(0).toString(), u"Gagal menyimpan"_s);
    // The failed key returns to its earlier value while the other keeps its new one. Restoring a
    // snapshot of the whole settings would wrongly undo both.
    EXPECT_TRUE(settings.data().toMap().value(u"leaderboardShown"_s).toBool());
    EXPECT_FALSE(settings.data().toMap().value(u"celebrated"_s).toBool());

    EXPECT_EQ(monthDayLabel(u"05-17"_s), u"17 Mei"_s);
    // Text that isn't in two-digit MM-DD form gives a dash, while a well-formed value with an
    // impossible month such as 13 is returned unchanged.
    EXPECT_EQ(monthDayLabel(u"5-1"_s), u"—"_s);
    EXPECT_EQ(monthDayLabel(u"13-01"_s), u"13-01"_s);
    // A day past the end of the month is lowered to its last day. No year is known, so February
    // runs to 29: (2, 31) becomes 02-29 and (4, 31) becomes 04-30.
    EXPECT_EQ(EngageSettingsState::monthDay(2, 31), u"02-29"_s);
    EXPECT_EQ(EngageSettingsState::monthDay(4, 31), u"04-30"_s);
}

TEST(EngageHomeCard, OutcomeTable)
{
    const CelebrationsData none = CelebrationsData::fromJson(Json::object());
    // Six birthdays, one of them the user's own. The five others are shown as three people and a
    // "+2" text, and the own one goes into a separate list.
    const CelebrationsData five = CelebrationsData::fromJson(parsed(R"({"today": {"birthdays": [
        {"person": {"sub": "a"}}, {"person": {"sub": "b"}}, {"person": {"sub": "c"}},
        {"person": {"sub": "me"}, "isMe": true}, {"person": {"sub": "d"}}, {"person": {"sub": "e"}}]}})"));
    // Streaks of 2 and 3 days stand on the two sides of the limit for a chip: 2 shows nothing, 3
    // gives "3 hari".
    const EngageMe quiet = EngageMe::fromJson(parsed(R"({"stats": {"ontimeStreak": 2}})"));
    const EngageMe streak = EngageMe::fromJson(parsed(R"({"stats": {"ontimeStreak": 3}})"));
    const EngageMe badges = EngageMe::fromJson(
        parsed(R"({"badges": {"unseen": [{"id": "x/1", "name": "N"}, {"id": "y"}]}})"));
    // An invalid variant means there is no card at all. That holds while nothing has loaded, and
    // also when what has loaded contains nothing worth showing.
    EXPECT_FALSE(engageTodayValue(std::nullopt, std::nullopt).isValid());
    EXPECT_FALSE(engageTodayValue(none, std::nullopt).isValid());
    EXPECT_FALSE(engageTodayValue(none, quiet).isValid());
    // Either source is enough by itself: here the celebrations are absent, and the streak alone
    // makes the card.
    EXPECT_EQ(engageTodayValue(std::nullopt, streak).toMap().value(u"chips"_s).toStringList(),
              QStringList{u"🔥 3 hari"_s});
    const QVariantMap full = engageTodayValue(five, badges).toMap();
    EXPECT_EQ(full.value(u"others"_s).toList().size(), 3);
    EXPECT_EQ(full.value(u"mine"_s).toList().size(), 1);
    EXPECT_EQ(full.value(u"moreText"_s), u"+2 rekan lainnya"_s);
    // The text counts both unseen badges, but the route celebrates only the first. Its id "x/1"
    // has to be encoded as x%2F1, or the slash would stand bare in the query.
    EXPECT_EQ(full.value(u"badge"_s).toMap().value(u"text"_s), u"2 lencana baru menunggumu!"_s);
    EXPECT_EQ(full.value(u"badge"_s).toMap().value(u"route"_s),
              u"/engage/badges?celebrate=x%2F1"_s);
    EXPECT_TRUE(
        engageTodayValue(five, std::nullopt).toMap().value(u"chips"_s).toStringList().isEmpty());
}

TEST(EngagePersonSection, ShelfTable)
{
    // The catalog has a badge but not an earned one, so the shelf counts as empty.
    const BadgeShelf none = BadgeShelf::fromJson(parsed(R"({"catalog": [{"id": "x"}]})"));
    // The name begins with a blank to check that the first name is found after trimming: "Ayu",
    // not an empty word.
    const QVariantMap colleague =
        PersonEngageState::shelfValue(none, u"u/1"_s, u" Ayu Lestari"_s, false);
    EXPECT_EQ(colleague.value(u"subtitle"_s), u"Belum ada lencana"_s);
    EXPECT_EQ(colleague.value(u"emptyText"_s), u"Kirim kudos untuk menyemangati Ayu!"_s);
    EXPECT_EQ(colleague.value(u"route"_s), u"/engage/badges?sub=u%2F1"_s);
    EXPECT_TRUE(colleague.value(u"badges"_s).toList().isEmpty());

    // Eight earned badges: the six newest, undated ones last.
    Json catalog = Json::array();
    for (int i = 1; i <= 8; ++i) {
        Json b = {{"id", "b" + std::to_string(i)}, {"earned", true}};
        // b1 to b7 are dated 1 to 7 January and b8 has no date, so it must sort behind them
        // although it was added after them.
        if (i != 8)
            b["earnedAt"] = "2025-01-0" + std::to_string(i);
        catalog.push_back(b);
    }
    // Has the latest date of the whole catalog but was not earned. If it were sorted before being
    // filtered, it would head the list.
    catalog.push_back({{"id", "locked"}, {"earnedAt", "2026-01-01"}});
    const QVariantMap mine = PersonEngageState::shelfValue(
        BadgeShelf::fromJson({{"catalog", catalog}}), u"me"_s, u"Dewi"_s, true);
    // The subtitle counts the eight earned badges, while the list below stops at six.
    EXPECT_EQ(mine.value(u"subtitle"_s), u"8 lencana diraih"_s);
    EXPECT_EQ(mine.value(u"emptyText"_s), u"Belum ada lencana"_s);
    // The own route has no sub, unlike the colleague's above, which is how the badges screen tells
    // the two apart.
    EXPECT_EQ(mine.value(u"route"_s), u"/engage/badges"_s);
    QStringList ids;
    for (const QVariant &b : mine.value(u"badges"_s).toList())
        ids.append(b.toMap().value(u"id"_s).toString());
    // After sorting, b1 and the undated b8 are in places seven and eight and fall off the end.
    EXPECT_EQ(ids, (QStringList{u"b7"_s, u"b6"_s, u"b5"_s, u"b4"_s, u"b3"_s, u"b2"_s}));
}

TEST_F(EngageScreensTest, PersonSectionAsksForThePersonsBadgesAndOffersKudos)
{
    backend.onJson("GET", u"/engage/badges"_s, 200,
                   parsed(R"({"catalog": [{"id": "a", "earned": true, "name": "Rajin"}]})"));
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(
        QUrl(u"qrc:/qt/qml/Velto/Engagement/PersonEngageSection.qml"_s),
        {QSize(420, 400), {{u"sub"_s, u"u 1"_s}, {u"name"_s, u"Ayu & Co"_s}, {u"isMe"_s, false}}}));
    ASSERT_TRUE(qml.waitFor([&] { return backend.count("GET", u"/engage/badges"_s) == 1; }));
    EXPECT_EQ(backend.requests().last().query.queryItemValue(u"sub"_s), u"u 1"_s);
    auto *section = qml.find(u"personEngageSection"_s);
    ASSERT_NE(section, nullptr);
    // The request count says only that the question was asked, so the shelf itself needs a second
    // wait before the button is checked.
    ASSERT_TRUE(qml.waitFor([&] { return !section->property("shelf").toMap().isEmpty(); }));
    QQuickItem *kudos = qml.item(u"personKudos"_s);
    ASSERT_NE(kudos, nullptr);
    EXPECT_TRUE(kudos->isVisible());
    // A separate state object is enough to check the route without clicking. The "&" in the name
    // must become %26, since a bare one would end the name parameter early.
    PersonEngageState state;
    state.setProperty("sub", u"u 1"_s);
    state.setProperty("name", u"Ayu & Co"_s);
    EXPECT_EQ(state.kudosRoute(), u"/engage/kudos/new?to=u%201&name=Ayu%20%26%20Co"_s);
    EXPECT_TRUE(qml.noWarnings());
}

TEST_F(EngageScreensTest, OwnSectionAsksForOwnBadgesAndAFailureShowsNothing)
{
    backend.onJson("GET", u"/engage/badges"_s, 500, {{"error", "x"}});
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(
        QUrl(u"qrc:/qt/qml/Velto/Engagement/PersonEngageSection.qml"_s),
        {QSize(420, 400), {{u"sub"_s, u"me"_s}, {u"name"_s, u"Dewi"_s}, {u"isMe"_s, true}}}));
    ASSERT_TRUE(qml.waitFor([&] { return backend.count("GET", u"/engage/badges"_s) == 1; }));
    // For the own profile the sub is left out of the request even though the section was given
    // one.
    EXPECT_FALSE(backend.requests().last().query.hasQueryItem(u"sub"_s));
    QQuickItem *kudos = qml.item(u"personKudos"_s);
    ASSERT_NE(kudos, nullptr);
    EXPECT_FALSE(kudos->isVisible());
    auto *root = qobject_cast<QQuickItem *>(qml.find(u"personEngageSection"_s));
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->property("shelf").toMap().isEmpty());
    // With no shelf to show, the section takes up no height, so the profile has no gap where it
    // would be.
    EXPECT_EQ(root->implicitHeight(), 0);
}

// The profile shelf: the newest of both kinds of badges; the competency badges alone make a shelf
// titled "Lencana" that leads to the assessments.
TEST(EngageMyBadgeShelf, ShelfTable)
{
    using velto::assessment::AsmBadge;
    // earned and total are larger or smaller than the recent list on purpose or by chance; the
    // subtitle must take its "2/9" from these figures. e2 has no date and so belongs at the end.
    const EngageMe me = EngageMe::fromJson(parsed(R"({"stats": {"ontimeStreak": 4},
        "badges": {"earned": 2, "total": 9, "recent": [{"id": "e1", "earnedAt": "2026-01-05"},
        {"id": "e2"}]}})"));
    // The trailing underscore is needed because asm is a C++ keyword.
    const QList<AsmBadge> asm_ = AsmBadge::list(parsed(R"([{"id": "a1", "earnedAt": "2026-02-01"},
        {"id": "a2", "earnedAt": "2025-12-01"}])"));
    const QVariantMap both = MyBadgeShelfState::shelfValue(me, asm_).toMap();
    EXPECT_EQ(both.value(u"title"_s), u"Lencana & Streak"_s);
    EXPECT_EQ(both.value(u"subtitle"_s),
              u"2/9 lencana · 2 lencana asesmen · 🔥 4 hari tepat waktu"_s);
    EXPECT_EQ(both.value(u"route"_s), u"/engage/badges"_s);
    QStringList order;
    // Joins id and kind so one list checks both the order and the source: competency badges carry
    // the kind "asm", the others an empty one.
    for (const QVariant &b : both.value(u"badges"_s).toList())
        order.append(b.toMap().value(u"id"_s).toString() + b.toMap().value(u"kind"_s).toString());
    // Newest first across both sources: 1 February 2026, 5 January 2026, 1 December 2025, then the
    // undated e2.
    EXPECT_EQ(order, (QStringList{u"a1asm"_s, u"e1"_s, u"a2asm"_s, u"e2"_s}));

    const QVariantMap alone = MyBadgeShelfState::shelfValue(std::nullopt, asm_).toMap();
    EXPECT_EQ(alone.value(u"title"_s), u"Lencana"_s);
    EXPECT_EQ(alone.value(u"subtitle"_s), u"2 lencana asesmen"_s);
    EXPECT_EQ(alone.value(u"route"_s), u"/assessment"_s);
    // With neither source there is no shelf, which is told by an invalid variant and not an empty
    // map.
    EXPECT_FALSE(MyBadgeShelfState::shelfValue(std::nullopt, std::nullopt).isValid());
}

// Adds the assessment API and switches the feature on for the tests that mix both kinds of badges.
// The base fixture has signed in and published its own API by the time this constructor runs.
class EngageAssessmentTest : public EngageScreensTest
{
protected:
    EngageAssessmentTest() : assessmentApi(*client)
    {
        velto::assessment::AssessmentApi::setInstance(&assessmentApi);
        setAssessmentEnabledOverride(true);
        backend.onJson("GET", u"/engage/badges"_s, 200, parsed(R"({"mine": true, "catalog": []})"));
        // Badge "n" is marked unseen, while "o" has no "seen" field and must not count as new. The
        // certificate below shares track and level with "o", which is how the two are matched.
        backend.onJson("GET", u"/assessment/badges"_s, 200, parsed(R"({"badges": [
            {"id": "n", "track": "PAD", "title": "Baru", "tier": 3, "seen": false},
            {"id": "o", "track": "DASAR", "level": "dasar", "title": "Lama", "score": 80}]})"));
        backend.onJson("GET", u"/assessment/certificates"_s, 200, parsed(R"({"certificates": [
            {"code": "C 1", "track": "DASAR", "level": "dasar"}]})"));
        backend.onJson("POST", u"/assessment/badges/seen"_s, 200, Json::object());
    }
    ~EngageAssessmentTest() override
    {
        // Both settings outlive the fixture, so they are reset here; a leftover override or
        // pointer would reach into the next test.
        setAssessmentEnabledOverride(std::nullopt);
        velto::assessment::AssessmentApi::setInstance(nullptr);
    }
    velto::assessment::AssessmentApi assessmentApi;
};

// The own shelf loads the competency badges once, reports the unseen one at once and keeps its
// "Baru" mark for the visit; a failed certificates call only drops the certificates.
TEST_F(EngageAssessmentTest, BadgesScreenShowsCompetencyBadgesAndReportsTheNewOne)
{
    // Registering the same path again replaces the answer the fixture's constructor set up.
    backend.onJson("GET", u"/assessment/certificates"_s, 500, {{"error", "x"}});
    BadgesScreenState badges;
    badges.reload();
    // Called twice to check that the second call doesn't load again; the request count below must
    // stay at 1.
    badges.startAssessment();
    badges.startAssessment();
    ASSERT_TRUE(wait([&] { return badges.asmShown(); }));
    const QVariantList rows = badges.asmBadges();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].toMap().value(u"isNew"_s).toBool());
    EXPECT_FALSE(rows[1].toMap().value(u"isNew"_s).toBool());
    // Badge "o" would lead to its certificate, but that call failed, so the route falls back to
    // the assessments page.
    EXPECT_EQ(rows[1].toMap().value(u"route"_s), u"/assessment"_s);
    EXPECT_EQ(badges.asmCount(), 2);
    ASSERT_TRUE(wait([&] { return backend.count("POST", u"/assessment/badges/seen"_s) == 1; }));
    // Only "n" is reported, as "o" was not unseen.
    EXPECT_EQ(backend.requests().last().json(), parsed(R"({"ids": ["n"]})"));
    EXPECT_EQ(backend.count("GET", u"/assessment/badges"_s), 1);

    // A pull loads them again; the server now says seen, the mark stays for this visit.
    backend.onJson("GET", u"/assessment/badges"_s, 200, parsed(R"({"badges": [
        {"id": "n", "track": "PAD", "title": "Baru", "tier": 3},
        {"id": "o", "track": "DASAR", "level": "dasar", "title": "Lama"}]})"));
    backend.onJson("GET", u"/assessment/certificates"_s, 200, parsed(R"({"certificates": [
        {"code": "C 1", "track": "DASAR", "level": "dasar"}]})"));
    backend.onJson("POST", u"/engage/refresh"_s, 200, parsed(R"({"newBadges": []})"));
    badges.refresh();
    // The checks that follow don't wait any more, so refreshing() has to stay true until the
    // competency badges are in as well.
    ASSERT_TRUE(wait([&] { return !badges.refreshing(); }));
    EXPECT_EQ(backend.count("GET", u"/assessment/badges"_s), 2);
    // The new answer no longer calls "n" unseen, so the mark can only come from what the state
    // remembered.
    EXPECT_TRUE(badges.asmBadges()[0].toMap().value(u"isNew"_s).toBool());
    // The certificates load this time, and "o" now leads to its own, with the blank in "C 1"
    // encoded.
    EXPECT_EQ(badges.asmBadges()[1].toMap().value(u"route"_s), u"/assessment/certificate/C%201"_s);
    EXPECT_EQ(backend.count("POST", u"/assessment/badges/seen"_s), 1);
}

// A pull that earns a badge celebrates it first; the competency badges load again only once the
// overlay has closed.
TEST_F(EngageAssessmentTest, PullWithNewBadgesLoadsCompetencyBadgesAfterTheCelebration)
{
    backend.onJson("POST", u"/engage/refresh"_s, 200,
                   parsed(R"({"newBadges": [{"id": "e1", "name": "Baru"}]})"));
    backend.onJson("POST", u"/engage/badges/seen"_s, 200, Json::object());
    BadgesScreenState badges;
    QSignalSpy celebrate(&badges, &BadgesScreenState::celebrate);
    badges.reload();
    badges.startAssessment();
    ASSERT_TRUE(wait([&] { return badges.asmShown(); }));
    badges.refresh();
    ASSERT_TRUE(wait([&] { return celebrate.size() == 1 && !badges.refreshing(); }));
    // The refresh has ended, yet the competency badges have been asked for only once, by
    // startAssessment(): their reload is being held back.
    EXPECT_EQ(backend.count("GET", u"/assessment/badges"_s), 1);
    // markSeen() stands for the overlay closing. It reports the badge and releases the reload that
    // was held back.
    badges.markSeen({u"e1"_s});
    ASSERT_TRUE(wait([&] { return backend.count("GET", u"/assessment/badges"_s) == 2; }));
    // A second call posts again but must not load again, since the held-back reload has been used
    // up.
    badges.markSeen({u"e1"_s});
    ASSERT_TRUE(wait([&] { return backend.count("POST", u"/engage/badges/seen"_s) == 2; }));
    EXPECT_EQ(backend.count("GET", u"/assessment/badges"_s), 2);
}

// Another person's shelf, or the feature switched off: the competency badges are neither asked
// for nor shown.
TEST_F(EngageAssessmentTest, NoCompetencyBadgesForOthersOrWithTheFeatureOff)
{
    BadgesScreenState other;
    other.setProperty("sub", u"u-2"_s);
    other.reload();
    other.startAssessment();
    // Switched off only after the other person's shelf was started, so that shelf is turned down
    // because of its sub and not because of the switch.
    setAssessmentEnabledOverride(false);
    BadgesScreenState off;
    off.reload();
    off.startAssessment();
    // The ordinary badges still load in both cases; only the competency part is left out.
    ASSERT_TRUE(wait([&] { return other.hasData() && off.hasData(); }));
    EXPECT_FALSE(other.asmShown());
    EXPECT_FALSE(off.asmShown());
    EXPECT_EQ(backend.count("GET", u"/assessment/badges"_s), 0);
}

// The badges screen and the profile shelf draw the competency badges with their tier pill and
// medal without a warning.
TEST_F(EngageAssessmentTest, ScreenAndShelfShowTheCompetencyBadges)
{
    // With the engagement figures failing, the profile shelf further down has to stand on the
    // competency badges alone.
    backend.onJson("GET", u"/engage/me"_s, 500, {{"error", "x"}});
    {
        velto::test::QmlSmoke qml;
        // Empty route arguments name no person, so the screen opens the user's own shelf, the one
        // that shows competency badges.
        ASSERT_TRUE(
            qml.load(QUrl(u"qrc:/qt/qml/Velto/Engagement/BadgesScreen.qml"_s),
                     {QSize(420, 900), {{u"route"_s, QVariantMap{{u"args"_s, QVariantMap()}}}}}));
        ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"asmBadgeRow"_s) != nullptr; }));
        QQuickItem *section = qml.item(u"asmSection"_s);
        ASSERT_NE(section, nullptr);
        EXPECT_TRUE(qml.waitFor([&] { return section->isVisible(); }));
        EXPECT_EQ(qml.item(u"badgesAsmCount"_s)->property("text").toString(),
                  u"+ 2 lencana asesmen"_s);
        EXPECT_EQ(qml.item(u"tierChipLabel"_s)->property("text").toString(), u"Emas"_s);
        EXPECT_TRUE(qml.item(u"asmMedal"_s)->isVisible());
        EXPECT_TRUE(qml.noWarnings()) << qml.messages().join(u'\n').toStdString();
    }
    velto::test::QmlSmoke shelf;
    // Must be registered before the QML loads, since pictures are requested during loading. The
    // engine takes ownership of the provider, so the bare new needs no delete.
    shelf.engine().addImageProvider(u"auth"_s, new velto::core::AuthImageProvider(*client));
    ASSERT_TRUE(shelf.load(QUrl(u"qrc:/qt/qml/Velto/Engagement/MyBadgeShelf.qml"_s),
                           {QSize(420, 300), {}}));
    QObject *root = shelf.find(u"myBadgeShelf"_s);
    ASSERT_NE(root, nullptr);
    // The property stays null or invalid until the value has been computed, so both are ruled out
    // before the subtitle is read.
    ASSERT_TRUE(shelf.waitFor(
        [&] { return root->property("shelf").isValid() && !root->property("shelf").isNull(); }));
    EXPECT_EQ(shelf.text(u"shelfSubtitle"_s), u"2 lencana asesmen"_s);
    EXPECT_TRUE(shelf.noWarnings()) << shelf.messages().join(u'\n').toStdString();
}

TEST(EngageAudiencePicker, ChosenGroupStandsOnTheLastChipAlone)
{
    velto::test::QmlSmoke qml;
    // The chosen group c1 is not among the options, which hold only another chat, c0. The picker
    // must take the label from the value itself.
    const QVariantList options{
        QVariantMap{
            {u"type"_s, u"internal"_s}, {u"label"_s, u"Internal"_s}, {u"icon"_s, u"public"_s}},
        QVariantMap{{u"type"_s, u"conversation"_s}, {u"ref"_s, u"c0"_s}, {u"label"_s, u"Lama"_s}}};
    const QVariantMap group{
        {u"type"_s, u"conversation"_s}, {u"ref"_s, u"c1"_s}, {u"label"_s, u"Tim Mobile"_s}};
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Engagement/AudiencePicker.qml"_s),
                         {QSize(420, 200), {{u"options"_s, options}, {u"value"_s, group}}}));
    QQuickItem *chip = qml.item(u"audienceGroup"_s);
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->property("text"), u"Tim Mobile"_s);
    EXPECT_TRUE(chip->property("chosen").toBool());
    // One chip for the one offered audience that is not a chat, not chosen, and the group chip.
    int chips = 0;
    // The parent can hold items that are not chips, such as a Repeater, so only visible children
    // with a "chosen" property are counted.
    for (QQuickItem *child : chip->parentItem()->childItems()) {
        if (!child->property("chosen").isValid() || !child->isVisible())
            continue;
        ++chips;
        if (child != chip) {
            EXPECT_FALSE(child->property("chosen").toBool());
        }
    }
    EXPECT_EQ(chips, 2);
    EXPECT_TRUE(qml.noWarnings());
}

TEST(EngageCelebrations, DayLabels)
{
    // 4 May 2025 is a Sunday. The next day reads "BESOK", while today and later days get their
    // weekday and date. Text that isn't a date comes back unchanged.
    const QDate today(2025, 5, 4);
    EXPECT_EQ(celebrationDayLabel(u"2025-05-05"_s, today), u"BESOK"_s);
    EXPECT_EQ(celebrationDayLabel(u"2025-05-04"_s, today), u"MINGGU, 4 MEI"_s);
    EXPECT_EQ(celebrationDayLabel(u"2025-05-06"_s, today), u"SELASA, 6 MEI"_s);
    EXPECT_EQ(celebrationDayLabel(u"besok"_s, today), u"besok"_s);
}

TEST_F(EngageScreensTest, HubScreenShowsItsTilesAndFigures)
{
    backend.onJson("GET", u"/engage/me"_s, 200, parsed(R"({"points": {"week": 0},
        "badges": {"earned": 1, "total": 4, "recent": [{"id": "b1", "name": "Satu", "iconUrl": ""}]},
        "stats": {"kudosReceived": 2}})"));
    // Without the context the user's admin right is unknown, so the quiz management tile must be
    // missing, while the rest of the hub still appears.
    backend.onJson("GET", u"/engage/context"_s, 500, {{"error", "x"}});
    backend.onJson("GET", u"/engage/polls/pinned"_s, 200, parsed(R"({"polls": []})"));
    velto::test::QmlSmoke qml;
    // The recent badge's picture comes through the signed-in image provider, as in the program.
    qml.engine().addImageProvider(u"auth"_s, new velto::core::AuthImageProvider(*client));
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Engagement/EngageHubScreen.qml"_s),
                         {QSize(900, 1000), {{u"route"_s, QVariantMap()}}}));
    auto *hub = qobject_cast<EngageHubState *>(qml.find(u"hubState"_s));
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(qml.waitFor([&] { return hub->hasData(); }));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"hubTile_Pengaturan"_s) != nullptr; }));
    EXPECT_EQ(qml.item(u"hubTile_Kelola Kuis"_s), nullptr);
    qml.keepScreenshot(u"engage-hub"_s);

    // A recent badge is shown again by a click on its name as well as its picture, and from the
    // keyboard; nothing is reported seen.
    QQuickItem *recent = qml.item(u"hubRecent_0"_s);
    ASSERT_NE(recent, nullptr);
    QObject *overlay = qml.find(u"celebrationOverlay"_s);
    ASSERT_NE(overlay, nullptr);
    // Six pixels above the bottom edge, which is where the name stands, so the click misses the
    // picture.
    const QPointF nameSpot(recent->width() / 2, recent->height() - 6);
    QTest::mouseClick(qml.window(), Qt::LeftButton, {}, recent->mapToScene(nameSpot).toPoint());
    ASSERT_TRUE(qml.waitFor([&] { return overlay->property("opened").toBool(); }));
    QQuickItem *done = qml.item(u"celebrationNext"_s);
    ASSERT_NE(done, nullptr);
    // The button fades in, so the click waits until it is practically opaque and ready to take it.
    ASSERT_TRUE(qml.waitFor([&] { return done->isVisible() && done->opacity() > 0.99; }));
    QTest::mouseClick(qml.window(), Qt::LeftButton, {},
                      done->mapToScene(QPointF(done->width() / 2, done->height() / 2)).toPoint());
    // Waits for "visible" to go false, not just "opened", so the overlay is gone before the
    // keyboard has its turn and the next wait can't succeed on the first opening.
    ASSERT_TRUE(qml.waitFor([&] { return !overlay->property("visible").toBool(); }));
    // Focus is given with the Tab reason, as if the user had moved there by keyboard, and Return
    // must then act like the click.
    recent->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(qml.window(), Qt::Key_Return);
    ASSERT_TRUE(qml.waitFor([&] { return overlay->property("opened").toBool(); }));
    EXPECT_EQ(backend.count("POST", u"/engage/badges/seen"_s), 0);
    EXPECT_TRUE(qml.noWarnings()) << qml.messages().join(u'\n').toStdString();
}

// The streak's flame pulses while the hub shows; hidden behind another page or branch (an ancestor
// made invisible) its animation stops, since a running one makes the window render every frame.
TEST_F(EngageScreensTest, HubStreakPulseStopsWhileAnAncestorIsHidden)
{
    backend.onJson("GET", u"/engage/me"_s, 200, parsed(R"({"points": {"week": 0},
        "badges": {"earned": 0, "total": 4, "recent": []}, "stats": {"ontimeStreak": 3}})"));
    backend.onJson("GET", u"/engage/context"_s, 500, {{"error", "x"}});
    backend.onJson("GET", u"/engage/polls/pinned"_s, 200, parsed(R"({"polls": []})"));
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Engagement/EngageHubScreen.qml"_s),
                         {QSize(900, 1000), {{u"route"_s, QVariantMap()}}}));
    auto *hub = qobject_cast<EngageHubState *>(qml.find(u"hubState"_s));
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(qml.waitFor([&] { return hub->hasData(); }));
    QObject *pulse = qml.find(u"streakPulse"_s);
    ASSERT_NE(pulse, nullptr);
    EXPECT_TRUE(pulse->property("running").toBool());
    // Hides the parent of the loaded page, not the page itself: the page's own visible setting is
    // untouched, so the animation has to follow the effective visibility inherited from above.
    QQuickItem *branch = qobject_cast<QQuickItem *>(qml.root())->parentItem();
    ASSERT_NE(branch, nullptr);
    branch->setVisible(false);
    // Checked without a wait, so the animation has to stop as part of the visibility change
    // itself.
    EXPECT_FALSE(pulse->property("running").toBool());
    branch->setVisible(true);
    EXPECT_TRUE(pulse->property("running").toBool());
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace

namespace {

TEST_F(EngageScreensTest, ComposerOpensAgainOnACachedContext)
{
    backend.onJson("GET", u"/engage/context"_s, 200,
                   parsed(R"({"me": {"sub": "me", "internal": true},
        "audiences": [{"type": "internal"}], "kudos": {"templates": [{"id": "t1"}]}})"));
    backend.onJson("GET", u"/engage/people"_s, 200,
                   parsed(R"({"people": [{"sub": "u2", "name": "Ayu Lestari"}]})"));
    (void)velto::test::await(api.context());
    // The context was fetched before the loop, so both rounds open the composer on an answer
    // already held, each with a new QML engine and state. The trace adds the round to a failure
    // message.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        velto::test::QmlSmoke qml;
        const QVariantMap route{
            {u"args"_s, QVariantMap{{u"to"_s, u"u2"_s}, {u"name"_s, u"Ayu Lestari"_s}}}};
        ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Engagement/KudosComposerScreen.qml"_s),
                             {QSize(420, 900), {{u"route"_s, route}}}));
        auto *composer = qobject_cast<KudosComposerState *>(qml.find(u"kudosComposer"_s));
        ASSERT_NE(composer, nullptr);
        ASSERT_TRUE(qml.waitFor([&] { return composer->view() == u"data"_s; }));
        // The route supplies the full name, and the heading uses just the first one.
        EXPECT_EQ(qml.text(u"kudosFor"_s), u"untuk Ayu"_s);
        EXPECT_TRUE(qml.noWarnings());
    }
}

TEST_F(EngageScreensTest, ReceivedGreetingsAreCardsOfTheirTemplateOrTheKindsDefault)
{
    backend.onJson("GET", u"/engage/celebrations"_s, 200,
                   parsed(R"({"today": {}, "upcoming": []})"));
    // Covers three cases: a birthday without a template, an anniversary with its own light
    // template, and an anniversary without one, which has to get a different default emoji from
    // the birthday.
    backend.onJson("GET", u"/engage/celebrations/greetings"_s, 200, parsed(R"({"greetings": [
        {"kind": "birthday", "message": "Selamat ya!", "createdAt": "2027-01-01T08:00:00.000Z",
         "from": {"sub": "u2", "name": "Ayu Lestari"}},
        {"kind": "anniversary", "message": "Lima tahun!", "createdAt": "2027-01-01T08:00:00.000Z",
         "from": {"sub": "u3", "name": "Budi Santoso"},
         "template": {"id": "ide", "name": "Ide", "emoji": "💡", "from": "#FFE08A", "to": "#FFF4C2"}},
        {"kind": "anniversary", "message": "Tanpa kartu", "createdAt": "2027-01-01T08:00:00.000Z",
         "from": {"sub": "u4", "name": "Citra"}}]})"));
    velto::test::QmlSmoke qml;
    const QVariantMap route{{u"args"_s, QVariantMap{{u"greetings"_s, true}}}};
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Engagement/CelebrationsScreen.qml"_s),
                         {QSize(420, 900), {{u"route"_s, route}}}));
    // Walks the visual tree from the window's content item, as items made by a view's delegate
    // need not be QObject children of the page. The inner function is a std::function because it
    // has to call itself.
    const auto greetingCards = [&] {
        QList<QQuickItem *> found;
        const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (item->objectName() == u"greetingCard"_s)
                found.append(item);
            for (QQuickItem *child : item->childItems())
                walk(child);
        };
        walk(qml.window()->contentItem());
        return found;
    };
    ASSERT_TRUE(qml.waitFor([&] { return greetingCards().size() == 3; }));
    // Collected again after the wait, in tree order; the checks below expect that to be the order
    // of the greetings in the answer.
    const QList<QQuickItem *> cards = greetingCards();
    // No template: the default orange with white text and the kind's emoji; a light template
    // gets the dark text.
    EXPECT_EQ(cards[0]->property("startColor").value<QColor>(), QColor(0xEA, 0x4A, 0x1F));
    EXPECT_EQ(cards[0]->property("ink").value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(cards[0]->property("modelData").toMap().value(u"emoji"_s).toString(), u"🎂"_s);
    EXPECT_EQ(cards[1]->property("ink").value<QColor>(), QColor(0x0B, 0x17, 0x24));
    EXPECT_EQ(cards[1]->property("modelData").toMap().value(u"emoji"_s).toString(), u"💡"_s);
    EXPECT_EQ(cards[2]->property("modelData").toMap().value(u"emoji"_s).toString(), u"🏅"_s);
    qml.keepScreenshot(u"greetings-received"_s);
    EXPECT_TRUE(qml.noWarnings());
}

TEST_F(EngageScreensTest, ComposerMessageFieldRefusesTextPastTheLimit)
{
    backend.onJson("GET", u"/engage/context"_s, 200,
                   parsed(R"({"me": {"sub": "me", "internal": true},
        "audiences": [{"type": "internal"}], "kudos": {"templates": [{"id": "t1"}]}})"));
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Engagement/KudosComposerScreen.qml"_s),
                         {QSize(420, 900), {{u"route"_s, QVariantMap{}}}}));
    auto *composer = qobject_cast<KudosComposerState *>(qml.find(u"kudosComposer"_s));
    ASSERT_NE(composer, nullptr);
    ASSERT_TRUE(qml.waitFor([&] { return composer->view() == u"data"_s; }));
    QQuickItem *frame = qml.item(u"kudosMessageField"_s);
    ASSERT_NE(frame, nullptr);
    // The named item is a frame around the real text field and hands it out through its "field"
    // property; text has to be inserted into the inner one.
    auto *field = frame->property("field").value<QQuickItem *>();
    ASSERT_NE(field, nullptr);
    // Typed in two goes, the second crossing the limit: the field keeps what the state keeps.
    for (const int chunk : {490, 30}) {
        // Inserts at the current end: 490 characters fit, and of the next 30 only ten do, making
        // 500. Field and state are both checked, since a field showing 520 over a state holding
        // 500 would mislead the user about what is sent.
        QMetaObject::invokeMethod(field, "insert", Q_ARG(int, field->property("length").toInt()),
                                  Q_ARG(QString, QString(chunk, u'a')));
    }
    EXPECT_EQ(field->property("text").toString().size(), 500);
    EXPECT_EQ(composer->message().size(), 500);
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace
