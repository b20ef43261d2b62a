/*
 * Runs the super admin console against a fake HTTP back-end and checks both the requests it sends
 * and what it shows. The earlier tests drive SuperadminApi, SuperadminActions and SuperadminLoad
 * directly, awaiting calls or watching signals. Later ones mostly load SuperadminRoutes.qml at a
 * given location and look items up by object name. The fixture gives the tests a listening
 * back-end, saved tokens and a default flag list. A test that needs other answers registers them
 * before the action that fetches them, and a test that depends on the user's rights signs in
 * before it opens the window.
 */
#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/auth/auth_controller.h"
#include "core/theme/fonts.h"
#include "features/superadmin/superadmin_api.h"
#include "features/superadmin/superadmin_state.h"
#include "features/superadmin/superadmin_ui.h"
#include "tests/support/demo_data.h"
#include "tests/support/fake_backend.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/test_env.h"
#include "tests/support/wait.h"
#include "widgets/velto_one_app_state.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::superadmin::SuperadminActions;
using velto::superadmin::SuperadminApi;
using velto::superadmin::SuperadminLoad;
using velto::test::await;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace {

// The default answer for the flag list: one flag that is on and has a usage count, and one that is
// off and has a message. Tests rely on these values: the list has two entries, and the label
// "Pesan" and the count 5 are read back from the chat flag's row.
const Json kFlags = {{"features",
                      {{{"key", "chat"},
                        {"label", "Pesan"},
                        {"categoryLabel", "Komunikasi"},
                        {"state", "on"},
                        {"impact", {{"active", 5}}}},
                       {{"key", "crm"},
                        {"label", "CRM"},
                        {"categoryLabel", "Center"},
                        {"state", "off"},
                        {"flag", {{"message", "Perawatan"}}}}}}};

// The process client on a fresh fake back-end, signed in as a super admin (or not).
class SuperadminConsoleTest : public velto::test::EnvTest
{
protected:
    // Listening comes first, then the process client is pointed at this back-end, and then the
    // tokens are stored. The flag list registered last is a default: a test that wants other flags
    // registers the same path again.
    SuperadminConsoleTest()
    {
        backend.listen();
        backend.serveProcessClient();
        await(velto::core::VovOda::instance().saveTokens(u"akses-1"_s, u"segar-1"_s));
        backend.onJson("GET", u"/superadmin/features"_s, 200, kFlags);
    }

    // Serves a profile and loads it through the real controller, so the screens see the user as
    // they would after a sign-in. Only the admin right varies; the user is internal either way, so
    // a refusal with false comes from the missing admin right and not from being a guest.
    void signInAs(bool admin)
    {
        backend.onJson("GET", u"/me"_s, 200,
                       {{"user",
                         {{"sub", "u-1"},
                          {"name", "Rina Admin"},
                          {"email", "rina@contoh.invalid"},
                          {"internal", true},
                          {"admin", admin}}}});
        // Awaited so that the user is in place before a test opens a window. The controller is one
        // instance for the process, so a test whose result depends on the user must sign in itself
        // and not count on what an earlier test left.
        await(velto::core::AuthController::instance().loadMe());
    }

    // GoogleTest builds a new fixture for each test, so recorded requests and counts start from
    // zero. As a member, the back-end also outlives the windows and action objects that are local
    // to a test body.
    velto::test::FakeBackend backend;
};

// Checks the API layer without any QML: how odd answers are read, which limits are sent, and how
// text from the caller is escaped in queries and paths.
TEST_F(SuperadminConsoleTest, ListsAndPathsOfTheFlagCalls)
{
    auto &api = SuperadminApi::instance();
    EXPECT_EQ(await(api.features()).size(), 2u);

    // A missing list is an empty one; a list of something else fails the call.
    backend.onJson("GET", u"/superadmin/features/audit"_s, 200, Json::object());
    EXPECT_TRUE(await(api.audit()).empty());
    // The limit is the client's own default, as audit() is called without an argument.
    EXPECT_EQ(backend.requests().back().query.queryItemValue(u"limit"_s), u"100"_s);
    // Numbers stand where user objects belong. The status is 200, so the exception has to come
    // from reading the body and not from the HTTP result.
    backend.onJson("GET", u"/superadmin/features/users"_s, 200, {{"users", {1, 2}}});
    EXPECT_THROW((void)await(api.users(u"a&b=c"_s)), velto::core::ApiException);
    const RecordedRequest &search = backend.requests().back();
    // Unescaped, q=a&b=c would arrive as two parameters, q with "a" and b with "c". Getting the
    // whole text back under q shows that both & and = were escaped.
    EXPECT_EQ(search.query.queryItemValue(u"q"_s, QUrl::FullyDecoded), u"a&b=c"_s);
    EXPECT_EQ(search.query.queryItemValue(u"limit"_s), u"15"_s);

    // User ids and flag keys stay one path segment.
    backend.onPrefix("GET", u"/superadmin/features/preview/"_s,
                     [](const RecordedRequest &, Responder r) {
                         r.json(200, {{"user", {}}});
                     });
    (void)await(api.preview(u"a b/c"_s));
    // The space becomes %20 and the slash %2F. A bare slash would make "a b/c" two segments and so
    // address another resource.
    EXPECT_EQ(backend.requests().back().path, u"/superadmin/features/preview/a%20b%2Fc"_s);
    backend.onPrefix("PUT", u"/superadmin/features/"_s, [](const RecordedRequest &, Responder r) {
        r.json(200, {{"ok", true}});
    });
    (void)await(api.save(u"x/../y"_s, {{"state", "on"}}));
    // Dots need no escaping, but the slashes around them do: with bare slashes, x/../y could be
    // resolved to /superadmin/features/y and the save would land on a different flag.
    EXPECT_EQ(backend.requests().back().path, u"/superadmin/features/x%2F..%2Fy"_s);
}

// Follows a save through the confirmation round trip: a 409 with the code confirm_required becomes
// a question carrying the body to send again, and passing that body back to saveFlag completes the
// save.
TEST_F(SuperadminConsoleTest, ASaveInUseAsksAndRepeatsTheSameBodyConfirmed)
{
    // Acts as the server's rule: a body without confirm counts as unconfirmed and gets the 409,
    // and only one with confirm set to true is accepted. The same path thus gives two different
    // answers in one test.
    backend.on("PUT", u"/superadmin/features/crm"_s, [](const RecordedRequest &req, Responder r) {
        if (req.json().value("confirm", false))
            r.json(200, {{"ok", true}});
        else
            r.json(409, {{"error", "Dipakai 12 orang hari ini."}, {"code", "confirm_required"}});
    });
    SuperadminActions actions;
    // saveFlag reports its result through signals, so the spies are connected before the first
    // call.
    QSignalSpy asks(&actions, &SuperadminActions::confirmRequired);
    QSignalSpy saved(&actions, &SuperadminActions::saved);
    const QVariantMap body{{u"state"_s, u"beta"_s}, {u"reason"_s, u"uji"_s}};
    actions.saveFlag(u"crm"_s, body);
    ASSERT_EVENTUALLY_EQ(asks.size(), 1);
    EXPECT_EQ(asks[0][0].toString(), u"Dipakai 12 orang hari ini."_s);
    // Taking confirm out of the copy both checks its value and leaves the rest to compare. What
    // remains must equal the original body, so state and reason may not be lost or altered on the
    // way.
    QVariantMap again = asks[0][1].toMap();
    EXPECT_EQ(again.take(u"confirm"_s), true);
    EXPECT_EQ(again, body);
    // A save that waits for confirmation must not be reported as done, or the screen would take
    // the flag as changed.
    EXPECT_EQ(saved.size(), 0);

    // Sends the map from the signal untouched, as the screen can do once the user agrees. The
    // count of two PUTs below is one refused and one confirmed.
    actions.saveFlag(u"crm"_s, asks[0][1].toMap());
    ASSERT_EVENTUALLY_EQ(saved.size(), 1);
    EXPECT_EQ(backend.count("PUT", u"/superadmin/features/crm"_s), 2);

    // Any other refusal is a failure with the server's text.
    backend.onJson("PUT", u"/superadmin/features/chat"_s, 422, {{"error", "Jadwal tidak valid."}});
    QSignalSpy failed(&actions, &SuperadminActions::failed);
    actions.saveFlag(u"chat"_s, body);
    ASSERT_EVENTUALLY_EQ(failed.size(), 1);
    EXPECT_EQ(failed[0][0].toString(), u"Jadwal tidak valid."_s);
}

// Checks the body sent to the Center when a role is given or withdrawn, and the sentence reported
// to the user afterwards.
TEST_F(SuperadminConsoleTest, RoleAssignmentsSendOneEntryPerModule)
{
    QList<Json> bodies;
    // The registered path holds the encoded id, so the id "u/9" reaches this handler only if its
    // slash is sent as %2F. Bodies are kept in order of arrival: index 0 is the assignment, index
    // 1 the withdrawal.
    backend.on("PUT", u"/center/api/v1/admin/users/u%2F9/roles"_s,
               [&bodies](const RecordedRequest &req, Responder r) {
                   bodies.append(req.json());
                   r.json(200, {{"success", true}, {"data", Json::object()}});
               });
    SuperadminActions actions;
    QSignalSpy done(&actions, &SuperadminActions::roleChanged);
    const QVariantMap member{{u"user"_s, QVariantMap{{u"id"_s, u"u/9"_s}}}};
    // The role id stays the string "7" in the body. The role's name is not sent; it appears in the
    // message alone.
    actions.assignRole(member, u"hris"_s, u"7"_s, u"Admin SDM"_s);
    ASSERT_EVENTUALLY_EQ(done.size(), 1);
    EXPECT_EQ(done[0][0].toString(), u"Pengguna kini memegang peran Admin SDM."_s);
    EXPECT_EQ(bodies[0],
              Json::parse(R"({"module_roles": [{"module_id": "hris", "role_id": "7"}]})"));

    // Withdrawing from two modules is one request with two entries, each with a null role_id. The
    // null has to be written out: an entry without the key would not equal the expected JSON.
    actions.withdrawRole(member, {u"hris"_s, u"crm"_s}, u"Budi"_s);
    ASSERT_EVENTUALLY_EQ(done.size(), 2);
    EXPECT_EQ(done[1][0].toString(), u"Peran dicabut dari Budi."_s);
    EXPECT_EQ(bodies[1], Json::parse(R"({"module_roles": [{"module_id": "hris", "role_id": null},
                                                          {"module_id": "crm", "role_id": null}]})"));

    // A Center 403 reads as the missing admin right.
    backend.onJson("PUT", u"/center/api/v1/admin/users/u%2F9/roles"_s, 403,
                   {{"success", false}, {"message", "Forbidden"}});
    QSignalSpy failed(&actions, &SuperadminActions::failed);
    actions.assignRole(member, u"hris"_s, u"7"_s, u"Admin SDM"_s);
    ASSERT_EVENTUALLY_EQ(failed.size(), 1);
    EXPECT_EQ(failed[0][0].toString(),
              u"Akun Center Anda belum punya izin admin peran (admin:roles:view)."_s);
}

// Checks the delay and the minimum length of the candidate search by counting the requests that
// reach the back-end.
TEST_F(SuperadminConsoleTest, CandidateSearchWaitsForTheLastKeystrokeAndSkipsOneLetter)
{
    backend.on("GET", u"/center/api/v1/admin/users"_s, [](const RecordedRequest &, Responder r) {
        r.json(200, {{"data", {{{"user", {{"id", 1}, {"full_name", "Budi"}}}}}},
                     {"meta", {{"total", 1}}}});
    });
    SuperadminLoad load;
    load.setProperty("kind", u"candidates"_s);
    // Without its spaces this is a single letter, too short to search for. The list is still empty
    // right after the call in any case, so it is the count of one request further down that shows
    // nothing was sent for it.
    load.search(u" b "_s);
    EXPECT_EQ(load.data().toList().size(), 0);
    // The three calls follow each other without returning to the event loop, as fast typing would,
    // so they fall within one waiting period and only "budi" is sent.
    for (const QString &typed : {u"bu"_s, u"bud"_s, u"budi"_s})
        load.search(typed);
    ASSERT_EVENTUALLY_EQ(load.data().toList().size(), 1);
    EXPECT_EQ(backend.count("GET", u"/center/api/v1/admin/users"_s), 1);
    EXPECT_EQ(backend.requests().back().query.queryItemValue(u"search"_s), u"budi"_s);
    EXPECT_EQ(backend.requests().back().query.queryItemValue(u"per_page"_s), u"10"_s);
}

// Just the call for the user's preview is set to fail. The loader must then report that error and
// not count as loaded, so that a screen cannot show half a preview.
TEST_F(SuperadminConsoleTest, ThePreviewFailsWholeWhenEitherCallFails)
{
    backend.onJson("GET", u"/superadmin/features/preview/u-2"_s, 500, {{"error", "Rusak."}});
    SuperadminLoad load;
    // The kind selects what is fetched and arg names the user, here u-2, which ends up in the path
    // registered above. Both are set before load() is called.
    load.setProperty("kind", u"preview"_s);
    load.setProperty("arg", u"u-2"_s);
    load.load();
    // This wait depends on load() having set the loading state by the time it returns; otherwise
    // it could end before the request was answered.
    ASSERT_EVENTUALLY_TRUE(!load.isLoading());
    EXPECT_EQ(load.error(), u"Rusak."_s);
    EXPECT_FALSE(load.isLoaded());
}

// Opens the same route twice, first without and then with the admin right, and checks that the
// refusal also keeps the flag list from being fetched.
TEST_F(SuperadminConsoleTest, TheConsoleOpensForASuperAdminOnly)
{
    // The inner block destroys the first window before the user changes, so the second one starts
    // fresh as the super admin.
    signInAs(false);
    {
        velto::test::QmlSmoke smoke;
        ASSERT_TRUE(smoke.load(
            QUrl(u"qrc:/qt/qml/Velto/Superadmin/SuperadminRoutes.qml"_s),
            {QSize(420, 900), {{u"route"_s, QVariantMap{{u"location"_s, u"/superadmin"_s}}}}}));
        EXPECT_NE(smoke.item(u"superadminRefused"_s), nullptr);
        EXPECT_EQ(smoke.item(u"superadminScreen"_s), nullptr);
        EXPECT_TRUE(smoke.noWarnings());
    }
    // Hiding the screen is not enough: for a refused user the flag request must not go out at all.
    EXPECT_EQ(backend.count("GET", u"/superadmin/features"_s), 0);

    signInAs(true);
    velto::test::QmlSmoke smoke;
    ASSERT_TRUE(smoke.load(
        QUrl(u"qrc:/qt/qml/Velto/Superadmin/SuperadminRoutes.qml"_s),
        {QSize(1100, 900), {{u"route"_s, QVariantMap{{u"location"_s, u"/superadmin?tab=0"_s}}}}}));
    // Rows appear once the list has been answered. The chat row is then looked up without a wait
    // of its own, as both flags arrive in the same answer.
    ASSERT_TRUE(smoke.waitFor([&] { return smoke.item(u"flagRow_crm"_s) != nullptr; }));
    QQuickItem *chat = smoke.item(u"flagRow_chat"_s);
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->property("flag").toMap().value(u"label"_s), u"Pesan"_s);
    QQuickItem *detail = velto::test::QmlSmoke::findItem(chat, u"flagDetail"_s);
    ASSERT_NE(detail, nullptr);
    // The 5 is impact.active of the chat flag in kFlags.
    EXPECT_EQ(detail->property("text").toString(), u"5 org aktif 14 hr"_s);
    EXPECT_TRUE(smoke.noWarnings());
}

// On a narrow window a flag's name takes its row's width beside its tags and is not cut; the
// console's "Lainnya" leads to the usage statistics and the home-screen widgets.
TEST_F(SuperadminConsoleTest, FlagNamesUseTheRowAndTheConsoleLeadsToItsOtherPages)
{
    // The demo's flags, in the program's own faces: short and long names, tags and a lock.
    ASSERT_TRUE(velto::core::loadBundledFonts());
    const Json flags = velto::test::demoData(u"superadmin.json"_s).value("flags", Json::array());
    // Guards the loop below: with an empty or missing list it would check no title and still pass.
    ASSERT_GT(flags.size(), 10U);
    // Takes the place of the fixture's two flags; it must be registered before the window loads
    // and fetches them.
    backend.onJson("GET", u"/superadmin/features"_s, 200, {{"features", flags}});
    signInAs(true);
    velto::test::QmlSmoke smoke;
    // Tall enough for every row to be made.
    ASSERT_TRUE(smoke.load(
        QUrl(u"qrc:/qt/qml/Velto/Superadmin/SuperadminRoutes.qml"_s),
        {QSize(420, 2000), {{u"route"_s, QVariantMap{{u"location"_s, u"/superadmin"_s}}}}}));
    for (const Json &flag : flags) {
        const QString key = QString::fromStdString(flag.value("key", ""));
        SCOPED_TRACE(key.toStdString());
        QQuickItem *row = nullptr;
        // The predicate assigns as it tests, so row holds the found item once the wait succeeds. A
        // flag without a key would look for "flagRow_" and fail here.
        ASSERT_TRUE(smoke.waitFor([&] { return (row = smoke.item(u"flagRow_"_s + key)); }));
        QQuickItem *title = velto::test::QmlSmoke::findItem(row, u"flagTitle"_s);
        ASSERT_NE(title, nullptr);
        // Until the layout has run the title has no width, and truncated would say nothing about
        // the final row.
        ASSERT_TRUE(smoke.waitFor([&] { return title->width() > 0; }));
        EXPECT_FALSE(title->property("truncated").toBool()) << title->width();
    }
    smoke.keepScreenshot(u"superadmin-flags-narrow"_s);
    // The app bar holds its one action: the usage statistics are a feature of the apps grid and
    // of search, and the home-screen widgets a phone's page.
    EXPECT_NE(smoke.item(u"previewAsUser"_s), nullptr);
    EXPECT_EQ(smoke.item(u"superadminMore"_s), nullptr);
    EXPECT_TRUE(smoke.noWarnings());
}

// Opens a flag's editor from its row and checks that the fields belonging to a beta are shown and
// filled in from the flag.
TEST_F(SuperadminConsoleTest, ABetaFlagOpensWithItsAudienceScheduleAndMessage)
{
    ASSERT_TRUE(velto::core::loadBundledFonts());
    const Json flags = velto::test::demoData(u"superadmin.json"_s).value("flags", Json::array());
    backend.onJson("GET", u"/superadmin/features"_s, 200, {{"features", flags}});
    // A second answer, besides the flag list, taken from the same demo file; a missing key gives
    // an empty object.
    backend.onJson("GET", u"/superadmin/features/options"_s, 200,
                   velto::test::demoData(u"superadmin.json"_s).value("options", Json::object()));
    signInAs(true);
    velto::test::QmlSmoke smoke;
    ASSERT_TRUE(smoke.load(
        QUrl(u"qrc:/qt/qml/Velto/Superadmin/SuperadminRoutes.qml"_s),
        {QSize(420, 1400), {{u"route"_s, QVariantMap{{u"location"_s, u"/superadmin"_s}}}}}));
    QQuickItem *row = nullptr;
    ASSERT_TRUE(smoke.waitFor([&] { return (row = smoke.item(u"flagRow_games"_s)); }));
    ASSERT_TRUE(smoke.click(row));
    // Waits for the editor to be open and its audience block to be visible; the null test comes
    // first because the block may not exist yet. The fields below are read without further waits.
    ASSERT_TRUE(smoke.waitFor([&] {
        QQuickItem *audience = smoke.item(u"audienceBlock"_s);
        return audience && audience->isVisible() &&
               smoke.property(u"flagEditor"_s, "opened").toBool();
    }));
    EXPECT_TRUE(smoke.item(u"scheduleStart"_s)->isVisible()) << "a beta has its schedule";
    EXPECT_EQ(smoke.text(u"flagMessage"_s), u"Uji coba untuk tim Gedung Selatan"_s);
    smoke.keepScreenshot(u"superadmin-flag-editor-narrow"_s);
    EXPECT_TRUE(smoke.noWarnings());
}

// Checks that a gateway status of "qr" leads to a picture that has really loaded, not merely to an
// item for it.
TEST_F(SuperadminConsoleTest, TheGatewayTabShowsTheQrWhilePairing)
{
    ASSERT_TRUE(velto::core::loadBundledFonts());
    signInAs(true);
    // The picture is a data URL, so showing it needs no further request. The adjacent literals are
    // joined by the compiler into one string.
    backend.onJson("GET", u"/superadmin/whatsapp"_s, 200,
                   {{"status", "qr"},
                    {"qr", "data:image/"
                           "png;base64,"
                           "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQG"
                           "AhKmMIQAAAABJRU5ErkJggg=="},
                    {"queue", {{"pending", 2}}}});
    velto::test::QmlSmoke smoke;
    ASSERT_TRUE(smoke.load(
        QUrl(u"qrc:/qt/qml/Velto/Superadmin/SuperadminRoutes.qml"_s),
        {QSize(420, 900), {{u"route"_s, QVariantMap{{u"location"_s, u"/superadmin?tab=4"_s}}}}}));
    ASSERT_TRUE(
        smoke.waitFor([&] { return smoke.text(u"waStatusTitle"_s) == u"Menunggu pindai QR"_s; }));
    // Visible alone would also hold for a picture that failed to load. In Qt Quick's Image, status
    // 1 is Image.Ready, reached after decoding, which is why this is waited for.
    ASSERT_TRUE(smoke.waitFor([&] {
        QQuickItem *qr = smoke.item(u"waQr"_s);
        return qr && qr->isVisible() && qr->property("status").toInt() == 1;
    }));
    EXPECT_EQ(smoke.text(u"waPrimary"_s), u"Minta QR baru"_s);
    smoke.keepScreenshot(u"superadmin-whatsapp-qr-narrow"_s);
    EXPECT_TRUE(smoke.noWarnings());
}

// First runs through a table of server states and the buttons each one gives, then presses the
// connect button and holds back the answer to see the screen in between.
TEST_F(SuperadminConsoleTest, TheGatewayButtonsFollowTheStatusAndAnActionShowsItsAnswer)
{
    ASSERT_TRUE(velto::core::loadBundledFonts());
    signInAs(true);
    // One server state and what the screen must make of it. Shown and enabled are separate, since
    // a button can be visible but not usable.
    struct Case
    {
        const char *name;
        Json state;
        QString title;
        bool primary; // shown
        QString primaryText;
        bool logout;  // shown
        bool enabled; // every button
        bool note;    // the worker's note
    };
    // An answer without a status reads as disconnected and shows the worker's note. When
    // connected, an error still present in the answer no longer brings up the note. With the cloud
    // engine the buttons stay in place but disabled, and the empty qr gives no picture.
    const std::vector<Case> cases = {
        {"no status",
         {{"error", "sesi habis"}},
         u"Terputus"_s,
         true,
         u"Hubungkan ulang"_s,
         false,
         true,
         true},
        {"connected",
         {{"status", "connected"}, {"error", "lama"}},
         u"Tersambung"_s,
         false,
         {},
         true,
         true,
         false},
        {"cloud",
         {{"status", "qr"}, {"qr", ""}, {"engine", "cloud"}},
         u"Menunggu pindai QR"_s,
         true,
         u"Minta QR baru"_s,
         true,
         false,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Replaced before each window is made, so the window's first fetch already gets this
        // case's state.
        backend.onJson("GET", u"/superadmin/whatsapp"_s, 200, c.state);
        velto::test::QmlSmoke smoke;
        ASSERT_TRUE(
            smoke.load(QUrl(u"qrc:/qt/qml/Velto/Superadmin/SuperadminRoutes.qml"_s),
                       {QSize(420, 900),
                        {{u"route"_s, QVariantMap{{u"location"_s, u"/superadmin?tab=4"_s}}}}}));
        ASSERT_TRUE(smoke.waitFor([&] {
            return smoke.item(u"waStatusTitle"_s)->isVisible() &&
                   smoke.text(u"waStatusTitle"_s) == c.title;
        }));
        EXPECT_EQ(smoke.item(u"waPrimary"_s)->isVisible(), c.primary);
        // The connected case hides this button and leaves primaryText empty, so its text is
        // compared only where it is shown.
        if (c.primary) {
            EXPECT_EQ(smoke.text(u"waPrimary"_s), c.primaryText);
        }
        EXPECT_EQ(smoke.item(u"waLogout"_s)->isVisible(), c.logout);
        EXPECT_EQ(smoke.item(u"waWorkerNote"_s)->isVisible(), c.note);
        // Hidden buttons are asked too: in the connected case waPrimary is out of sight but must
        // still be enabled.
        for (const QString &button : {u"waPrimary"_s, u"waResetPairing"_s, u"waLogout"_s})
            EXPECT_EQ(smoke.item(button)->isEnabled(), c.enabled) << button.toStdString();
        // Either a missing item or a hidden one will do, as none of the cases supplies a picture.
        EXPECT_FALSE(smoke.item(u"waQr"_s) && smoke.item(u"waQr"_s)->isVisible());
        EXPECT_TRUE(smoke.noWarnings());
    }

    // "Hubungkan ulang" connects, and the answer is the state shown at once.
    backend.onJson("GET", u"/superadmin/whatsapp"_s, 200, Json::object());
    // Keeps the responder instead of answering, so the POST stays open until the test replies.
    // That leaves time to check the busy state, which a direct answer could end before it was
    // seen.
    std::optional<Responder> held;
    backend.on("POST", u"/superadmin/whatsapp/connect"_s,
               [&held](const RecordedRequest &req, Responder r) {
                   EXPECT_EQ(req.json(), Json::object());
                   held.emplace(r);
               });
    velto::test::QmlSmoke smoke;
    ASSERT_TRUE(smoke.load(
        QUrl(u"qrc:/qt/qml/Velto/Superadmin/SuperadminRoutes.qml"_s),
        {QSize(420, 900), {{u"route"_s, QVariantMap{{u"location"_s, u"/superadmin?tab=4"_s}}}}}));
    ASSERT_TRUE(smoke.waitFor([&] { return smoke.item(u"waPrimary"_s)->isVisible(); }));
    // The windows above have fetched the status as well, so the number is noted just before the
    // press and compared afterwards rather than expected to be a fixed value.
    const int loads = backend.count("GET", u"/superadmin/whatsapp"_s);
    ASSERT_TRUE(smoke.click(smoke.item(u"waPrimary"_s)));
    // Once the back-end holds the request the action is surely under way: the pressed button must
    // be busy and the others locked against a second action.
    ASSERT_TRUE(smoke.waitFor([&] { return held.has_value(); }));
    EXPECT_TRUE(smoke.property(u"waPrimary"_s, "busy").toBool());
    EXPECT_FALSE(smoke.item(u"waResetPairing"_s)->isEnabled());
    // The GET still answers with an empty object, which would read "Terputus". The title
    // "Menghubungkan…" can therefore only come from this reply.
    held->json(200, {{"status", "connecting"}});
    ASSERT_TRUE(
        smoke.waitFor([&] { return smoke.text(u"waStatusTitle"_s) == u"Menghubungkan…"_s; }));
    EXPECT_EQ(smoke.text(u"waPrimary"_s), u"Minta QR baru"_s);
    EXPECT_FALSE(smoke.property(u"waPrimary"_s, "busy").toBool());
    EXPECT_TRUE(smoke.item(u"waResetPairing"_s)->isEnabled());
    EXPECT_TRUE(smoke.item(u"waLogout"_s)->isVisible());
    // The answer is the state: nothing is fetched to show it.
    EXPECT_EQ(backend.count("GET", u"/superadmin/whatsapp"_s), loads);
    EXPECT_TRUE(smoke.noWarnings());
}

// Opens the page with a key that matches none of the fixture's flags, so the title falls back to
// the general "Fitur ini". The user has no admin right, and the page must open all the same.
TEST_F(SuperadminConsoleTest, TheFeatureOffPageNamesTheFeature)
{
    signInAs(false);
    velto::test::QmlSmoke smoke;
    ASSERT_TRUE(smoke.load(
        QUrl(u"qrc:/qt/qml/Velto/Superadmin/SuperadminRoutes.qml"_s),
        {QSize(420, 900),
         {{u"route"_s, QVariantMap{{u"location"_s, u"/feature-off?key=tidak_dikenal"_s}}}}}));
    ASSERT_TRUE(smoke.waitFor([&] { return smoke.item(u"featureOffTitle"_s) != nullptr; }));
    EXPECT_EQ(smoke.text(u"featureOffTitle"_s), u"Fitur ini sedang tidak aktif"_s);
    EXPECT_EQ(smoke.text(u"featureOffText"_s),
              u"Fitur ini sedang dinonaktifkan oleh admin VELTO. Data Anda tetap aman dan akan "
              u"tersedia lagi saat fitur dinyalakan."_s);
    EXPECT_EQ(smoke.text(u"featureOffMain"_s), u"Ke Beranda"_s);
    EXPECT_TRUE(smoke.noWarnings());
}

// The scope chips over a role's permission cards sum them up: left out of the accessibility tree
// (the cards tell the same), they take no focus and offer no press that would do nothing.
TEST_F(SuperadminConsoleTest, ARolesScopeChipsAreASummaryNotButtons)
{
    signInAs(true);
    // Two permission ids share the prefix hris, and the chip must read "SDM (HR) · 2".
    backend.onJson("GET", u"/center/api/v1/admin/roles/7"_s, 200,
                   {{"success", true},
                    {"data",
                     {{"id", 7},
                      {"name", "Admin SDM"},
                      {"permission_ids", {"hris:attendance:view", "hris:leave:view"}}}}});
    // The permission catalogue is empty, so the chip's count has to come from the role's own ids.
    backend.onJson("GET", u"/center/api/v1/admin/permissions"_s, 200,
                   {{"success", true}, {"data", Json::array()}});
    backend.onJson("GET", u"/center/api/v1/admin/users"_s, 200,
                   {{"success", true}, {"data", Json::array()}});
    velto::test::QmlSmoke smoke;
    ASSERT_TRUE(
        smoke.load(QUrl(u"qrc:/qt/qml/Velto/Superadmin/SuperadminRoutes.qml"_s),
                   {QSize(1000, 800),
                    {{u"route"_s, QVariantMap{{u"location"_s, u"/superadmin/roles/7"_s}}}}}));
    QQuickItem *chip = nullptr;
    ASSERT_TRUE(smoke.waitFor([&] { return (chip = smoke.item(u"roleScopeChip_hr"_s)); }));
    EXPECT_EQ(chip->property("text").toString(), u"SDM (HR) · 2"_s);
    EXPECT_EQ(chip->property("focusPolicy").toInt(), int(Qt::NoFocus));
    EXPECT_FALSE(chip->property("hoverEnabled").toBool());
    // Qt keeps the Accessible attached object as a child of the item, and its class is private to
    // Qt, so it is found by class name. If the chip had none, the null check below fails instead
    // of letting the test pass unseen.
    QObject *attached = nullptr;
    for (QObject *child : chip->children()) {
        if (QByteArray(child->metaObject()->className()).contains("QQuickAccessibleAttached"))
            attached = child;
    }
    ASSERT_NE(attached, nullptr);
    EXPECT_TRUE(attached->property("ignored").toBool());
    smoke.keepScreenshot(u"superadmin-role-detail"_s);
    EXPECT_TRUE(smoke.noWarnings());
}

// Withdrawing: pressed on a member's row, asked, sent for every module at once, and the detail
// is read again so that the members shown are the server's.
TEST_F(SuperadminConsoleTest, AWithdrawnRoleIsAskedSentOnceAndTheDetailIsReadAgain)
{
    signInAs(true);
    backend.onJson(
        "GET", u"/center/api/v1/admin/roles/7"_s, 200,
        {{"success", true},
         {"data", {{"id", 7}, {"name", "Admin SDM"}, {"permission_ids", Json::array()}}}});
    backend.onJson("GET", u"/center/api/v1/admin/permissions"_s, 200,
                   {{"success", true}, {"data", Json::array()}});
    // Holds role 7 in two modules, once as the number 7 and once as the string "7", and another
    // role in pos. Both spellings must count as the role shown, and pos must stay out of the row's
    // text and of the withdrawal.
    const Json budi = {
        {"user", {{"id", 9}, {"full_name", "Budi Santoso"}, {"email", "budi@contoh.invalid"}}},
        {"module_roles",
         {{"hris", {{"role_id", 7}}}, {"crm", {{"role_id", "7"}}}, {"pos", {{"role_id", 3}}}}}};
    // Has only role 3, so there is nothing of role 7 to withdraw and the row's button must be
    // disabled.
    const Json sari = {{"user", {{"id", 4}, {"email", "sari@contoh.invalid"}}},
                       {"module_roles", {{"hris", {{"role_id", 3}}}}}};
    // Shared by the two handlers below: the GET serves it as it stands and the PUT takes the first
    // entry, Budi, out of it. A read after the withdrawal therefore returns Sari alone.
    Json members = Json::array({budi, sari});
    backend.on(
        "GET", u"/center/api/v1/admin/users"_s, [&members](const RecordedRequest &, Responder r) {
            r.json(200,
                   {{"success", true}, {"data", members}, {"meta", {{"total", members.size()}}}});
        });
    QList<Json> bodies;
    backend.on("PUT", u"/center/api/v1/admin/users/9/roles"_s,
               [&bodies, &members](const RecordedRequest &req, Responder r) {
                   bodies.append(req.json());
                   // Done before the reply, so a reload triggered by the answer cannot still find
                   // the old member.
                   members.erase(members.begin());
                   r.json(200, {{"success", true}, {"data", Json::object()}});
               });
    velto::test::QmlSmoke smoke;
    ASSERT_TRUE(
        smoke.load(QUrl(u"qrc:/qt/qml/Velto/Superadmin/SuperadminRoutes.qml"_s),
                   {QSize(1000, 800),
                    {{u"route"_s, QVariantMap{{u"location"_s, u"/superadmin/roles/7"_s}}}}}));
    QQuickItem *budiRow = nullptr;
    ASSERT_TRUE(smoke.waitFor([&] { return (budiRow = smoke.item(u"member_9"_s)); }));
    EXPECT_FALSE(velto::test::QmlSmoke::findItem(smoke.item(u"member_4"_s), u"memberWithdraw"_s)
                     ->isEnabled());
    EXPECT_EQ(velto::test::QmlSmoke::findItem(budiRow, u"memberLine"_s)->property("text"),
              u"budi@contoh.invalid · modul hris, crm"_s);
    // The starting point for the count of two at the end: the detail has been read once so far.
    EXPECT_EQ(backend.count("GET", u"/center/api/v1/admin/roles/7"_s), 1);

    QQuickItem *withdraw = velto::test::QmlSmoke::findItem(budiRow, u"memberWithdraw"_s);
    ASSERT_TRUE(smoke.click(withdraw));
    // The press on the row only opens the question. The request is expected after confirmOk, and
    // the recorded bodies must then number exactly one.
    ASSERT_TRUE(
        smoke.waitFor([&] { return smoke.property(u"withdrawConfirm"_s, "opened").toBool(); }));
    EXPECT_EQ(smoke.text(u"confirmTitle"_s), u"Cabut peran dari Budi Santoso?"_s);
    ASSERT_TRUE(smoke.click(smoke.item(u"confirmOk"_s)));
    ASSERT_TRUE(smoke.waitFor([&] { return !smoke.item(u"member_9"_s); }));
    ASSERT_EQ(bodies.size(), 1);
    // One entry per module holding the role, in the server's order.
    EXPECT_EQ(bodies[0], Json::parse(R"({"module_roles": [{"module_id": "hris", "role_id": null},
                                                          {"module_id": "crm", "role_id": null}]})"));
    // The missing row alone could also come from a local removal; the second read shows that the
    // detail was fetched anew.
    EXPECT_EQ(backend.count("GET", u"/center/api/v1/admin/roles/7"_s), 2);
    EXPECT_NE(smoke.item(u"member_4"_s), nullptr);
    EXPECT_TRUE(smoke.noWarnings());
}

// The approvals tab changes nothing: the people named for a kind of approval are read as text in
// the accessibility tree (with a reader on, where the toolkit gives a button back its own role),
// taking no focus and offering no press that would do nothing.
TEST_F(SuperadminConsoleTest, TheApprovalsMembersAreNamesNotButtons)
{
    signInAs(true);
    // The second member has no full_name, so the chip must be named by the e-mail address instead.
    backend.onJson("GET", u"/center/api/v1/admin/approval-assignments"_s, 200,
                   {{"success", true},
                    {"data",
                     {{"can_edit", false},
                      {"types",
                       {{{"key", "leave"},
                         {"label", "Cuti"},
                         {"members",
                          {{{"full_name", "Dewi Contoh"}, {"notify", true}},
                           {{"email", "budi@contoh.invalid"}}}}}}}}}});
    velto::test::QmlSmoke smoke;
    ASSERT_TRUE(smoke.load(
        QUrl(u"qrc:/qt/qml/Velto/Superadmin/SuperadminRoutes.qml"_s),
        {QSize(1100, 900), {{u"route"_s, QVariantMap{{u"location"_s, u"/superadmin?tab=2"_s}}}}}));
    QQuickItem *named = nullptr;
    ASSERT_TRUE(
        smoke.waitFor([&] { return (named = smoke.item(u"approvalMember_Dewi Contoh"_s)); }));
    // Switched on after the chips exist and before the tree is walked, so the roles read are those
    // given while a reader is active.
    QAccessible::setActive(true);
    // Every element of the window's tree by its name: the roles it is read with.
    std::map<QString, std::set<QAccessible::Role>> read;
    // A std::function because the walk calls itself for the children. A child can be null and is
    // then skipped.
    const std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *element) {
        read[element->text(QAccessible::Name)].insert(element->role());
        for (int i = 0; i < element->childCount(); ++i) {
            if (QAccessibleInterface *child = element->child(i))
                walk(child);
        }
    };
    walk(QAccessible::queryAccessibleInterface(smoke.window()));
    // The setting holds for the whole process, so it is turned off again before the checks, where
    // a failed assertion could leave the test early.
    QAccessible::setActive(false);
    for (const QString &name : {u"Dewi Contoh"_s, u"budi@contoh.invalid"_s}) {
        SCOPED_TRACE(name.toStdString());
        QQuickItem *chip = smoke.item(u"approvalMember_"_s + name);
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(chip->property("focusPolicy").toInt(), int(Qt::NoFocus));
        EXPECT_FALSE(chip->property("hoverEnabled").toBool());
        EXPECT_EQ(read[name], std::set<QAccessible::Role>{QAccessible::StaticText});
    }
    EXPECT_TRUE(smoke.noWarnings());
}

// The widgets offered follow the phone's catalogue and its rule (a staff-only one not for a
// guest); a desktop places none, so every "Pasang" says how to place the widget by hand.
TEST_F(SuperadminConsoleTest, TheWidgetsOfferedFollowTheUserAndPasangSaysHowToPlaceOne)
{
    ASSERT_TRUE(velto::core::loadBundledFonts());
    // signInAs() is of no use here, as it makes the user internal; this guest must be neither
    // internal nor an admin.
    backend.onJson(
        "GET", u"/me"_s, 200,
        {{"user", {{"sub", "u-5"}, {"name", "Tamu"}, {"internal", false}, {"admin", false}}}});
    await(velto::core::AuthController::instance().loadMe());
    // Asks for the list anew on each call, so the result reflects the user loaded just above.
    auto classes = [] {
        QStringList found;
        for (const QVariant &row : velto::superadmin::SuperadminUi::instance().homeWidgets())
            found.append(row.toMap().value(u"className"_s).toString());
        return found;
    };
    EXPECT_TRUE(classes().contains(u"VeltoTodayWidget"_s));
    EXPECT_FALSE(classes().contains(u"VeltoTenderWidget"_s));

    velto::test::QmlSmoke smoke;
    ASSERT_TRUE(smoke.load(
        QUrl(u"qrc:/qt/qml/Velto/Superadmin/SuperadminRoutes.qml"_s),
        {QSize(1280, 800), {{u"route"_s, QVariantMap{{u"location"_s, u"/widgets/android"_s}}}}}));
    QQuickItem *row = nullptr;
    ASSERT_TRUE(smoke.waitFor([&] { return (row = smoke.item(u"widget_VeltoTodayWidget"_s)); }));
    QQuickItem *pin = nullptr;
    // The button is looked up inside this widget's row, because the other rows carry one of the
    // same name.
    ASSERT_TRUE(smoke.waitFor(
        [&] { return (pin = velto::test::QmlSmoke::findItem(row, u"widgetPin"_s)); }));
    // Connected just before the press, so toasts from loading the page are not counted. The size
    // is checked without a wait: the toast must have been requested by the time click() returns.
    QSignalSpy toasts(&velto::core::VeltoOneAppState::instance(),
                      &velto::core::VeltoOneAppState::toastRequested);
    ASSERT_TRUE(smoke.click(pin));
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0].toString(), u"Peluncur ini tidak mendukung pasang otomatis. Tahan layar "
                                       u"utama → Widget → Velto Duz → \"Velto Hari Ini\"."_s);
    EXPECT_TRUE(smoke.noWarnings());
}

// The chat-names switch starts on and a press anywhere on its row turns it off at once.
TEST_F(SuperadminConsoleTest, TheChatNamesSwitchFollowsAPressOnItsRow)
{
    signInAs(true);
    velto::test::QmlSmoke smoke;
    ASSERT_TRUE(smoke.load(
        QUrl(u"qrc:/qt/qml/Velto/Superadmin/SuperadminRoutes.qml"_s),
        {QSize(1280, 800), {{u"route"_s, QVariantMap{{u"location"_s, u"/widgets/android"_s}}}}}));
    QQuickItem *names = nullptr;
    ASSERT_TRUE(smoke.waitFor([&] { return (names = smoke.item(u"chatNamesSwitch"_s)); }));
    // Checked before the press, so that the false expected afterwards is a real change and not the
    // starting state.
    EXPECT_TRUE(names->property("checked").toBool());
    ASSERT_TRUE(smoke.click(names));
    EXPECT_TRUE(smoke.waitFor([&] { return !names->property("checked").toBool(); }));
    smoke.keepScreenshot(u"android-widgets-names-off"_s);
    EXPECT_TRUE(smoke.noWarnings());
}

} // namespace
