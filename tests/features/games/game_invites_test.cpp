/*
 * Drives the invite card and the invite sheet of a game room against a fake back-end and checks
 * the texts, flags and requests that result. The card tests load states by room code and use
 * request counts to tell a cached answer from a fetched one. Room and icon caches outlive a single
 * card, so that fixture clears them around each test and runs on a manual clock. The sheet fixture
 * records the body of each invitation and can refuse an answer or hold it back, which lets a test
 * act while a request is still open. One test loads the sheet in QML and works it by click and
 * key.
 */
#include "core/theme/fonts.h"
#include "features/games/game_invite_card_state.h"
#include "features/games/game_invite_sheet_state.h"
#include "tests/features/games/games_world.h"
#include "tests/support/manual_clock.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/wait.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace velto::games {
namespace {

using core::Json;
using test::RecordedRequest;
using test::Responder;

// Invite cards on the fake back-end, on a clock that stands still until the test moves it.
class GameInviteCardTest : public test::GamesWorld
{
protected:
    // The caches are shared by all cards, so a room left by one test would be served to the next.
    // Members are built before this body runs and destroyed after the destructor's body, so both
    // resets happen while the manual clock is in place.
    GameInviteCardTest() { GameInviteCardState::resetCaches(); }
    ~GameInviteCardTest() override { GameInviteCardState::resetCaches(); }

    // A card for code that has started to load.
    static std::unique_ptr<GameInviteCardState> card(const QString &code, const QString &game = {})
    {
        // Code and game are set before load(), which needs them for its requests. The answer
        // arrives later through the event loop, so the caller has to keep the returned state and
        // wait on it.
        auto state = std::make_unique<GameInviteCardState>();
        state->setCode(code);
        state->setGame(game);
        state->load();
        return state;
    }

    // Takes the room by value because it writes the code into it, so the answer agrees with the
    // path it is served under. A test lists only the fields it cares about.
    void serveRoom(const QString &code, Json room)
    {
        room["code"] = code.toStdString();
        backend.onJson("GET", u"/games/rooms/"_s + code, 200, {{"room", room}});
    }

    test::ScopedManualClock time;
};

TEST_F(GameInviteCardTest, ALoadedRoomSaysWhoHostsHowFullAndWhetherTheReaderMayJoin)
{
    struct Case
    {
        const char *name;
        Json room;
        QString title;
        QString line;
        QString note; // empty: joinable
        // Compared only when the card is joinable; the cases with a note leave it empty.
        QString button;
    };
    const Json base = {{"gameId", "quiz"}, {"gameName", "Kuis"}, {"hostName", "Budi Santoso"},
                       {"players", 2},     {"maxPlayers", 4},    {"status", "lobby"}};
    // Copies base and overwrites or adds top-level keys, so base stays the same for the next case.
    // For example {"locked", true} keeps the host, the 2 of 4 players and the lobby status.
    auto with = [&base](Json extra) {
        Json room = base;
        room.update(extra);
        return room;
    };
    const std::vector<Case> cases = {
        {"open", base, u"Main Kuis"_s, u"Host Budi · 2/4 pemain"_s, {}, u"Gabung"_s},
        {"playing without host or name",
         with({{"hostName", ""}, {"gameName", ""}, {"status", "playing"}}),
         u"Undangan main game"_s,
         u"2/4 pemain · sedang main"_s,
         {},
         u"Gabung"_s},
        {"kicked before expired and locked",
         with({{"kicked", true}, {"expired", true}, {"locked", true}}),
         u"Main Kuis"_s,
         u"Host Budi · 2/4 pemain"_s,
         u"Kamu dikeluarkan host"_s,
         {}},
        {"expired before locked",
         with({{"expired", true}, {"locked", true}}),
         u"Main Kuis"_s,
         u"Host Budi · 2/4 pemain"_s,
         u"Kode kedaluwarsa"_s,
         {}},
        {"locked",
         with({{"locked", true}}),
         u"Main Kuis"_s,
         u"Host Budi · 2/4 pemain"_s,
         u"Room dikunci host"_s,
         {}},
        {"locked for a member",
         with({{"locked", true}, {"member", true}}),
         u"Main Kuis"_s,
         u"Host Budi · 2/4 pemain"_s,
         {},
         u"Kembali ke room"_s},
        // A full room is for the join screen to judge.
        {"full",
         with({{"players", 4}, {"full", true}}),
         u"Main Kuis"_s,
         u"Host Budi · 4/4 pemain"_s,
         {},
         u"Gabung"_s},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own code, ROOM1, ROOM2 and so on. With a shared code the cached room
        // of the first case would answer for the others, as the clock does not move.
        const QString code = u"ROOM%1"_s.arg(++n);
        serveRoom(code, c.room);
        const auto state = card(code);
        ASSERT_EVENTUALLY_TRUE(state->roomLoaded());
        EXPECT_EQ(state->title(), c.title);
        EXPECT_EQ(state->line(), c.line);
        EXPECT_EQ(state->note(), c.note);
        // A note and joining exclude each other: the note is the reason the reader cannot join.
        EXPECT_EQ(state->joinable(), c.note.isEmpty());
        if (state->joinable()) {
            EXPECT_EQ(state->buttonText(), c.button);
        }
        // The label joins title, line and either the note or the tap hint. The first case reads
        // "Main Kuis. Host Budi · 2/4 pemain. Ketuk untuk gabung".
        EXPECT_EQ(state->accessibleLabel(),
                  c.title + u". "_s + c.line + u". "_s +
                      (c.note.isEmpty() ? u"Ketuk untuk gabung"_s : c.note));
    }
}

TEST_F(GameInviteCardTest, RoomsAreReusedForTwoMinutesAndAnEndedRoomToo)
{
    serveRoom(u"AB12CD"_s, {{"gameName", "Kuis"}, {"players", 1}, {"maxPlayers", 4}});
    const QString path = u"/games/rooms/AB12CD"_s;
    {
        // The block destroys this card before the next one is made, so what the next one shows can
        // come only from the shared cache.
        const auto first = card(u"AB12CD"_s);
        ASSERT_EVENTUALLY_TRUE(first->roomLoaded());
    }
    EXPECT_EQ(backend.count("GET", path), 1);

    // Just under two minutes: the next card shows the room at once, without asking.
    time.clock.advance(std::chrono::milliseconds(119'999));
    {
        GameInviteCardState again;
        again.setCode(u"AB12CD"_s);
        again.load();
        // Checked straight after load() with no wait in between: a cached room has to be applied
        // inside load() itself, not on a later turn of the event loop.
        EXPECT_TRUE(again.roomLoaded());
        EXPECT_EQ(again.title(), u"Main Kuis"_s);
    }
    EXPECT_EQ(backend.count("GET", path), 1);

    // Exactly two minutes old: asked again, and this time the room has ended.
    time.clock.advance(std::chrono::milliseconds(1));
    // 119,999 ms plus 1 ms makes an age of 120,000 ms, which no longer counts as fresh. The new
    // answer takes the place of the room for this path, while the request count runs on from 1 to
    // 2.
    backend.onJson("GET", path, 404, {{"error", "Room tidak ditemukan."}});
    {
        const auto ended = card(u"AB12CD"_s);
        // The wait is on the note, since roomLoaded() stays false for a room that has ended. With
        // no room data the line falls back to the code.
        ASSERT_EVENTUALLY_EQ(ended->note(), u"Room sudah berakhir"_s);
        EXPECT_EQ(ended->line(), u"Kode AB12CD"_s);
        EXPECT_FALSE(ended->joinable());
        EXPECT_FALSE(ended->roomLoaded());
    }
    EXPECT_EQ(backend.count("GET", path), 2);

    // The ended room is remembered like any other.
    time.clock.advance(std::chrono::seconds(60));
    GameInviteCardState remembered;
    remembered.setCode(u"AB12CD"_s);
    remembered.load();
    // Again without a wait: 60 seconds after the 404 the ended state comes from the cache, and the
    // count stays at 2.
    EXPECT_EQ(remembered.note(), u"Room sudah berakhir"_s);
    EXPECT_EQ(backend.count("GET", path), 2);
}

TEST_F(GameInviteCardTest, AFailedLookupStaysNeutralAndIsNotRemembered)
{
    const QString path = u"/games/rooms/ZZ99ZZ"_s;
    backend.onJson("GET", path, 500, {{"error", "Server sibuk."}});
    // The invite's game icon is asked for once the lookup is over: the sign that it is.
    backend.onJson("GET", u"/games/modules/tebak/icon"_s, 404, {{"error", "x"}});
    // The loop index is also the expected number of room requests: 1 for the first card and 2 for
    // the second, because a 500 is not cached. The icon stays at one request, because its failure
    // is.
    for (int i = 1; i <= 2; ++i) {
        const auto state = card(u"ZZ99ZZ"_s, u"tebak"_s);
        ASSERT_EVENTUALLY_EQ(backend.count("GET", path), i);
        ASSERT_EVENTUALLY_EQ(backend.count("GET", u"/games/modules/tebak/icon"_s), 1);
        if (i == 1) {
            ASSERT_EVENTUALLY_TRUE(state->iconSource().isEmpty() && !state->roomLoaded());
        }
        EXPECT_EQ(state->title(), u"Undangan main game"_s);
        EXPECT_EQ(state->line(), u"Kode room ZZ99ZZ"_s);
        // Unlike the 404 of an ended room, a server error says nothing about the room, so the card
        // still offers to join.
        EXPECT_TRUE(state->joinable());
        EXPECT_EQ(state->buttonText(), u"Gabung"_s);
    }
}

TEST_F(GameInviteCardTest, IconsAreFetchedOncePerGameEvenWhenTheyFail)
{
    serveRoom(u"ICON01"_s, {{"gameId", "quiz"}, {"gameName", "Kuis"}});
    serveRoom(u"ICON02"_s, {{"gameId", "quiz"}, {"gameName", "Kuis"}});
    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\"/>";
    // Registered with on() because the reply is raw bytes with an image type, not JSON. The
    // handler holds svg by reference, so svg must outlive the requests made here.
    backend.on("GET", u"/games/modules/quiz/icon"_s, [&svg](const RecordedRequest &, Responder r) {
        r.bytes(200, svg, "image/svg+xml");
    });
    // No game is passed to this card, so the game for the icon comes from the loaded room's
    // gameId.
    const auto first = card(u"ICON01"_s);
    ASSERT_EVENTUALLY_TRUE(!first->iconSource().isEmpty());
    EXPECT_TRUE(first->iconSource().startsWith(u"data:image/svg+xml;base64,"_s));
    // A different code with the same gameId: the icon cache goes by game, so the second card gets
    // the same source without a second request.
    const auto second = card(u"ICON02"_s);
    ASSERT_EVENTUALLY_TRUE(second->roomLoaded());
    EXPECT_EQ(second->iconSource(), first->iconSource());
    EXPECT_EQ(backend.count("GET", u"/games/modules/quiz/icon"_s), 1);

    // No room to read: the invite's own game, whose icon cannot be had, is not asked again.
    backend.onJson("GET", u"/games/rooms/NOROOM"_s, 503, {{"error", "x"}});
    backend.onJson("GET", u"/games/modules/dam/icon"_s, 500, {{"error", "x"}});
    // Both lookups fail, yet they are treated differently: the room is asked for by each card, the
    // icon only by the first.
    for (int i = 0; i < 2; ++i) {
        const auto state = card(u"NOROOM"_s, u"dam"_s);
        ASSERT_EVENTUALLY_EQ(backend.count("GET", u"/games/rooms/NOROOM"_s), i + 1);
        ASSERT_EVENTUALLY_EQ(backend.count("GET", u"/games/modules/dam/icon"_s), 1);
        EXPECT_TRUE(state->iconSource().isEmpty());
    }
}

TEST(GameInviteCardIcon, SvgIsALessThanSignWithinTheFirstBytesOfFiveOrMore)
{
    // The window is 64 bytes. After 63 spaces the sign is the 64th byte and still counts; after 64
    // spaces it is the 65th and does not. Four bytes are too few even with a leading sign, and
    // five are enough.
    const struct
    {
        QByteArray bytes;
        bool svg;
    } cases[] = {
        {"<svg", false}, // four bytes: a raster image, whatever it holds
        {"<svg>", true},
        {QByteArray(63, ' ') + "<svg/>", true},
        {QByteArray(64, ' ') + "<svg/>", false},
        {"\x89PNG\r\n\x1a\n", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        EXPECT_EQ(GameInviteCardState::iconSourceFor(c.bytes).startsWith(u"data:image/svg+xml"_s),
                  c.svg);
    }
}

// The invite sheet over a running room, its conversations and colleagues on the fake back-end.
class GameInviteSheetTest : public test::GamesWorld
{
protected:
    // The answers are registered before load(), which asks for the conversations. The invite
    // handler reads hold and status when a request arrives, so changing them affects later
    // requests and not one already held.
    GameInviteSheetTest()
    {
        backend.onJson("GET", u"/chat/api/conversations"_s, 200,
                       {{"conversations",
                         {{{"id", "c1"}, {"name", "Tim Kuis"}, {"isGroup", true}},
                          {{"id", "c2"}, {"name", "Sari"}, {"isGroup", false}}}}});
        backend.on(
            "POST", u"/games/rooms/AB12CD/invite"_s,
            [this](const RecordedRequest &request, Responder r) {
                // Recorded before the answer is chosen, so refused and held requests count in
                // bodies too.
                bodies.push_back(request.json());
                if (hold)
                    held.emplace(r);
                else
                    r.json(status, status == 200 ? Json::object() : Json{{"error", "Ditolak."}});
            });
        sheet.setCode(u"AB12CD"_s);
        sheet.setGameId(u"quiz"_s);
        sheet.setGameName(u"Kuis"_s);
        sheet.load();
    }

    // An unknown id gives an empty map, whose flags all read as false. A test that expects false
    // should therefore first wait until the list is filled.
    [[nodiscard]] QVariantMap row(const QString &id) const
    {
        for (const QVariant &each : sheet.conversations())
            if (each.toMap().value(u"id"_s) == id)
                return each.toMap();
        return {};
    }

    GameInviteSheetState sheet;
    std::vector<Json> bodies;
    int status = 200;
    bool hold = false;
    std::optional<Responder> held;
};

TEST_F(GameInviteSheetTest, OneRequestAtATimeAndTheButtonCountsWhatWasSent)
{
    // The toast signal carries the text first and then a flag, which is true for the refusal
    // below.
    QSignalSpy toasts(&sheet, &GameInviteSheetState::toast);
    ASSERT_EVENTUALLY_EQ(sheet.conversations().size(), 2);
    EXPECT_EQ(sheet.closeLabel(), u"Tutup"_s);
    EXPECT_EQ(sheet.sentCount(), 0);

    // While a colleague is being invited nothing else starts, and no row shows it as its own.
    hold = true;
    sheet.invitePerson(u"u-7"_s, u"Budi Santoso"_s);
    ASSERT_EVENTUALLY_TRUE(held.has_value());
    EXPECT_TRUE(sheet.isBusy());
    EXPECT_FALSE(row(u"c1"_s).value(u"busy"_s).toBool());
    // Both calls are dropped, not queued: after the held answer there is still just one body, and
    // u-8 has to be invited again further down.
    sheet.send(u"c1"_s);
    sheet.invitePerson(u"u-8"_s, u"Sari"_s);
    hold = false;
    held->json(200, Json::object());
    ASSERT_EVENTUALLY_TRUE(!sheet.isBusy());
    ASSERT_EQ(bodies.size(), 1U);
    // People and chats go to the same address. A colleague is sent as a list under "subs", a chat
    // as a single "conversationId".
    EXPECT_EQ(bodies[0], Json({{"subs", {"u-7"}}}));
    EXPECT_EQ(toasts.last()[0].toString(), u"Undangan terkirim ke Budi"_s);
    EXPECT_EQ(sheet.invitedSubs(), QStringList{u"u-7"_s});

    // A colleague already invited is not invited twice in the same sheet.
    sheet.invitePerson(u"u-7"_s, u"Budi Santoso"_s);
    // Follows the repeated u-7 without a wait. If the repeat had started a request, the sheet
    // would be busy and this call would be dropped, so reaching two invited people also shows that
    // the repeat did nothing.
    sheet.invitePerson(u"u-8"_s, u"Sari Dewi"_s);
    ASSERT_EVENTUALLY_EQ(sheet.invitedSubs().size(), 2);
    EXPECT_EQ(bodies.size(), 2U);
    EXPECT_EQ(sheet.invitedText(), u"Diundang: Budi Santoso, Sari Dewi"_s);

    // A refused send leaves the row as it was and says why; the next try goes through.
    status = 403;
    sheet.send(u"c1"_s);
    // The body is recorded when the request arrives, before the sheet has handled the answer. The
    // second wait is needed before the toast can be read.
    ASSERT_EVENTUALLY_EQ(bodies.size(), 3U);
    ASSERT_EVENTUALLY_TRUE(!sheet.isBusy());
    EXPECT_EQ(toasts.last()[0].toString(), u"Ditolak."_s);
    EXPECT_TRUE(toasts.last()[1].toBool());
    EXPECT_FALSE(row(u"c1"_s).value(u"sent"_s).toBool());
    status = 200;
    sheet.send(u"c1"_s);
    ASSERT_EVENTUALLY_TRUE(row(u"c1"_s).value(u"sent"_s).toBool());
    EXPECT_EQ(bodies.back(), Json({{"conversationId", "c1"}}));

    // A chat that has the invitation is not sent it again.
    sheet.send(u"c1"_s);
    EXPECT_FALSE(sheet.isBusy());
    // Four requests were made: u-7, u-8, the refused c1 and the accepted c1. The button counts the
    // three that went through, colleagues and chats together.
    EXPECT_EQ(bodies.size(), 4U);
    EXPECT_EQ(sheet.closeLabel(), u"Selesai (3 terkirim)"_s);
}

TEST_F(GameInviteSheetTest, EachOpeningStartsEmptyAndALateAnswerOfAClosedSheetMarksNothing)
{
    QSignalSpy toasts(&sheet, &GameInviteSheetState::toast);
    ASSERT_EVENTUALLY_EQ(sheet.conversations().size(), 2);
    sheet.setQuery(u"tim"_s);
    sheet.send(u"c1"_s);
    ASSERT_EVENTUALLY_TRUE(row(u"c1"_s).value(u"sent"_s).toBool());

    // Opened anew: nothing sent, no search, and the list read again.
    sheet.reset();
    EXPECT_EQ(sheet.sentCount(), 0);
    EXPECT_EQ(sheet.closeLabel(), u"Tutup"_s);
    EXPECT_EQ(sheet.query(), QString());
    // One read came from the fixture's load() and the second from reset(). Waiting for both rows
    // keeps the check on c1 from passing on an empty list.
    ASSERT_EVENTUALLY_EQ(backend.count("GET", u"/chat/api/conversations"_s), 2);
    ASSERT_EVENTUALLY_EQ(sheet.conversations().size(), 2);
    EXPECT_FALSE(row(u"c1"_s).value(u"sent"_s).toBool());

    // Closed while a colleague's invitation runs: its answer neither toasts nor counts.
    hold = true;
    sheet.invitePerson(u"u-7"_s, u"Budi Santoso"_s);
    ASSERT_EVENTUALLY_TRUE(held.has_value());
    const qsizetype before = toasts.size();
    // Gives up the running request at once, although its answer is still held. The sheet is idle
    // again, which is what lets the send to c2 start below.
    sheet.forget();
    EXPECT_FALSE(sheet.isBusy());
    held->json(200, Json::object());
    // A later chat's answer comes after the late one, which by then has been dropped.
    hold = false;
    sheet.send(u"c2"_s);
    ASSERT_EVENTUALLY_TRUE(row(u"c2"_s).value(u"sent"_s).toBool());
    EXPECT_TRUE(sheet.invitedSubs().isEmpty());
    // The size was taken just before forget(). That it is unchanged also shows that a successful
    // send to a chat raises no toast; the row's mark tells of it.
    EXPECT_EQ(toasts.size(), before);
}

// The sheet as the game host opens it: what it finishes with, and a second opening.
TEST_F(GameInviteSheetTest, OnlyTheSheetsButtonAnswersThatSomethingWasSent)
{
    ASSERT_TRUE(core::loadBundledFonts());
    test::QmlSmoke smoke;
    // The QML sheet works with its own state; from the fixture this test uses the back-end and
    // bodies. Each finish adds one strict boolean to results, so any result other than true is
    // stored as false.
    ASSERT_TRUE(smoke.loadSource(R"qml(
import QtQuick
import QtQuick.Controls
import Velto.Games
Item {
    id: root
    property var results: []
    anchors.fill: parent
    GameInviteSheet {
        id: sheet
        objectName: "sheet"
        parent: Overlay.overlay
        onFinished: result => root.results = root.results.concat([result === true])
    }
    function show() { sheet.show("AB12CD", "quiz", "Kuis", false); }
}
)qml",
                                 {QSize(420, 900), {}}));
    QObject *root = smoke.root();
    QObject *sheetItem = smoke.find(u"sheet"_s);
    auto results = [&] { return root->property("results").toList(); };
    auto opened = [&] { return sheetItem->property("opened").toBool(); };

    // Sent into a chat, then closed with Escape: nothing counts as sent.
    QMetaObject::invokeMethod(root, "show");
    QQuickItem *send = nullptr;
    // The condition also fetches the button: opened() is tested first, and send is set once the
    // row exists.
    ASSERT_TRUE(smoke.waitFor([&] { return opened() && (send = smoke.item(u"inviteSend_c1"_s)); }));
    ASSERT_TRUE(smoke.click(send));
    ASSERT_TRUE(
        smoke.waitFor([&] { return smoke.text(u"inviteDone"_s) == u"Selesai (1 terkirim)"_s; }));
    QTest::keyClick(smoke.window(), Qt::Key_Escape);
    ASSERT_TRUE(smoke.waitFor([&] { return results().size() == 1; }));
    EXPECT_FALSE(results()[0].toBool());

    // Opened again it starts empty; the same chat can be sent the room, and the button says so.
    QMetaObject::invokeMethod(root, "show");
    ASSERT_TRUE(smoke.waitFor([&] { return opened(); }));
    EXPECT_EQ(smoke.text(u"inviteDone"_s), u"Tutup"_s);
    // The button is looked up anew instead of reusing send, since the row's item may have been
    // replaced between openings. It must be visible and enabled, as a chat still marked as sent
    // could not be sent to again.
    ASSERT_TRUE(smoke.waitFor([&] {
        QQuickItem *again = smoke.item(u"inviteSend_c1"_s);
        return again && again->isVisible() && again->isEnabled();
    }));
    ASSERT_TRUE(smoke.click(smoke.item(u"inviteSend_c1"_s)));
    ASSERT_TRUE(
        smoke.waitFor([&] { return smoke.text(u"inviteDone"_s) == u"Selesai (1 terkirim)"_s; }));
    ASSERT_TRUE(smoke.click(smoke.item(u"inviteDone"_s)));
    ASSERT_TRUE(smoke.waitFor([&] { return results().size() == 2; }));
    EXPECT_TRUE(results()[1].toBool());
    // One request for each opening: the mark that stops a second send to the same chat does not
    // carry over to the next opening.
    EXPECT_EQ(bodies.size(), 2U);
    EXPECT_TRUE(smoke.noWarnings());
}

TEST_F(GameInviteSheetTest, TheLinkAndTheTextsFollowTheRoom)
{
    // Only the end of the link is compared, so the check does not depend on the host in front of
    // it.
    EXPECT_TRUE(sheet.shareLink().endsWith(u"/g/quiz/AB12CD"_s)) << sheet.shareLink().toStdString();
    EXPECT_EQ(sheet.intro(), u"Kirim ajakan main Kuis ke percakapan VeChat."_s);
    // The code is spaced out character by character, AB12CD becoming "A B 1 2 C D".
    EXPECT_EQ(sheet.codeLabel(), u"Kode room A B 1 2 C D"_s);
    // Without a game id the link has no game part and takes the /join/ form. The intro for a
    // private room no longer names the game.
    sheet.setGameId({});
    sheet.setPrivate(true);
    EXPECT_TRUE(sheet.shareLink().endsWith(u"/join/AB12CD"_s)) << sheet.shareLink().toStdString();
    EXPECT_EQ(sheet.intro(), u"Room Tertutup — hanya orang yang kamu undang atau yang punya "
                             u"kode/tautan bisa bergabung."_s);
}

} // namespace
} // namespace velto::games
