/*
 * Tests the state behind the conversation info screen by feeding it profile answers from a fake
 * backend and checking the texts, menus, requests and toasts that come out. The state joins two
 * sources: the profile gives name, role and members, and the conversation list gives the pin, mute
 * and push settings. open() builds a fresh state and waits for its first load; after an action,
 * settled() waits for the reload. Navigation and toasts go through ChatShell callbacks, which the
 * fixture records. The last two tests load the QML screen itself and hand it the API through a
 * static setter.
 */
#include "features/chat/group_info_screen_state.h"

#include "core/app_paths.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_shell.h"
#include "features/chat/conversation_notifications_state.h"
#include "tests/features/chat/chat_test_fixture.h"
#include "tests/support/qml_smoke.h"

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::chat::ChatShell;
using velto::chat::ConversationInfoScreenState;
using velto::core::Json;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace {

// What is left out matters as much as what is given: Budi has no position, no canSend and no
// internal flag, so his row shows how each missing field is read.
const Json kGroup = Json::parse(R"({
    "conversation": {"type": "group", "name": "Tim Desain", "avatarUrl": "/x", "bio": ""},
    "myRole": "admin",
    "members": [
        {"id": "me", "name": "Dewi", "role": "admin", "internal": true},
        {"id": "u1", "name": "Ayu", "position": "Desainer", "role": "member", "canSend": false,
         "internal": true},
        {"id": "u2", "name": "Budi", "role": "member"}]})");

const Json kDirect = Json::parse(R"({
    "conversation": {"type": "direct"},
    "user": {"id": "u1", "name": "Ayu Lestari", "position": "Akuntan", "department": "Keuangan",
             "currentStatus": "Cuti", "username": "", "email": "ayu@contoh.invalid",
             "phone": "", "bio": "Suka angka", "internal": false}})");

class ConversationInfoTest : public velto::chat::test::ChatFixture
{
protected:
    ConversationInfoTest()
    {
        backend.onJson("GET", u"/chat/api/me"_s, 200, {{"user", {{"id", "me"}}}});
        // The id loaded here is how the state knows its own row among the members: "me" is titled
        // Anda and cannot be tapped.
        velto::test::await(api->loadMe());
        // g1 is the one listed conversation; any other id, such as g2, has no record to take
        // settings from. The mute date lies so far ahead that the sheet words it as muted forever.
        backend.onJson("GET", u"/chat/api/conversations"_s, 200,
                       {{"conversations",
                         {{{"id", "g1"},
                           {"name", "Tim Desain"},
                           {"type", "group"},
                           {"pinnedAt", "2026-02-20T02:00:00Z"},
                           {"mutedUntil", "2099-01-01T00:00:00Z"},
                           {"notifyPush", false},
                           {"notifyEmail", true}}}}});
        // The prefixes keep the two ways of navigating apart within one list, as "bad" does for
        // error toasts in the other.
        ChatShell::instance().open = [this](const QString &l) { opened << u"open "_s + l; };
        ChatShell::instance().go = [this](const QString &l) { opened << u"go "_s + l; };
        ChatShell::instance().errorToast = [this](const QString &t) { toasts << u"bad "_s + t; };
        ChatShell::instance().infoToast = [this](const QString &t) { toasts << t; };
    }
    // The callbacks captured this, so they are dropped before the lists they write to are
    // destroyed.
    ~ConversationInfoTest() override { ChatShell::instance() = {}; }

    void open(const QString &id, const Json &profile)
    {
        backend.onJson("GET", u"/chat/api/conversations/"_s + id + u"/profile"_s, 200, profile);
        // Replaces the state of an earlier call, so a test can open several conversations in turn
        // without carrying over loaded content or an error text.
        state = std::make_unique<ConversationInfoScreenState>(*api);
        state->setConversationId(id);
        state->load();
        ASSERT_TRUE(QTest::qWaitFor([&] { return state->isLoaded(); }, 5000));
    }

    // The screen of the group g1 as the profile answers it, in its own view.
    [[nodiscard]] bool showGroup(velto::test::QmlSmoke &qml, const Json &profile)
    {
        backend.onJson("GET", u"/chat/api/conversations/g1/profile"_s, 200, profile);
        // The view works with a state of its own and not with the fixture's state member, so the
        // API has to be in place before the QML loads. The caller clears it again once the view is
        // gone.
        ConversationInfoScreenState::setApi(api.get());
        const QVariantMap route{{u"args"_s, QVariantMap{{u"id"_s, u"g1"_s}}}};
        return qml.load(QUrl(u"qrc:/qt/qml/Velto/Chat/ConversationInfoScreen.qml"_s),
                        {QSize(420, 900), {{u"route"_s, route}}});
    }

    // Waits for the reload that follows an action.
    void settled(int profileLoadsBefore, const QString &id = u"g1"_s)
    {
        const QString path = u"/chat/api/conversations/"_s + id + u"/profile"_s;
        // One number is compared with both counts, which fits as long as each load asks for the
        // profile and the list alike: after open() settled(1) waits for a second request of each.
        // A count shows that a request came in, not that its answer was handled; the short wait
        // below leaves time for that.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return backend.count("GET", path) > profileLoadsBefore &&
                       backend.count("GET", u"/chat/api/conversations"_s) > profileLoadsBefore;
            },
            5000));
        QTest::qWait(20);
    }

    std::unique_ptr<ConversationInfoScreenState> state;
    QStringList opened;
    QStringList toasts;
};

TEST_F(ConversationInfoTest, AnAdministratorSeesTheGroupAndItsMembers)
{
    open(u"g1"_s, kGroup);
    EXPECT_EQ(state->title(), u"Info grup"_s);
    EXPECT_TRUE(state->isAdmin());
    EXPECT_EQ(state->header()[u"line"_s].toString(), u"Grup · 3 anggota"_s);
    EXPECT_EQ(state->header()[u"avatarSubtitle"_s].toString(), u"Foto grup"_s);
    EXPECT_FALSE(state->header()[u"avatarUrl"_s].toString().isEmpty());
    EXPECT_EQ(state->about(), u"Belum ada deskripsi"_s);
    // Each part comes from the list record of g1: mutedUntil, notifyPush false and notifyEmail
    // true. The profile carries none of them.
    EXPECT_EQ(state->notificationSubtitle(), u"Dibisukan · Push nonaktif · Email ringkasan"_s);
    EXPECT_TRUE(state->isPinned());

    const auto members = state->members();
    ASSERT_EQ(members.size(), 3);
    const auto me = members[0].toMap();
    EXPECT_EQ(me[u"title"_s].toString(), u"Anda"_s);
    EXPECT_FALSE(me[u"tappable"_s].toBool()); // never one's own row
    EXPECT_TRUE(me[u"admin"_s].toBool());
    const auto ayu = members[1].toMap();
    EXPECT_TRUE(ayu[u"silenced"_s].toBool());
    EXPECT_EQ(ayu[u"line"_s].toString(), u"Desainer"_s);
    const auto budi = members[2].toMap();
    EXPECT_FALSE(budi[u"silenced"_s].toBool()); // "canSend" missing counts as allowed
    EXPECT_EQ(budi[u"line"_s].toString(), u"eksternal"_s);
    EXPECT_TRUE(budi[u"tappable"_s].toBool());

    QStringList labels;
    // The labels name the change and not the present state: Budi may send, so his entry offers to
    // forbid it, while Ayu's offers to allow it.
    for (const auto &item : state->memberMenu(u"u2"_s))
        labels << item.toMap()[u"label"_s].toString();
    EXPECT_EQ(labels, (QStringList{u"Jadikan admin"_s, u"Larang mengirim pesan"_s,
                                   u"Keluarkan dari grup"_s}));
    EXPECT_EQ(state->memberMenu(u"u1"_s)[1].toMap()[u"label"_s].toString(),
              u"Izinkan mengirim pesan"_s);
}

TEST_F(ConversationInfoTest, MemberChangesAreSentAndTheScreenReloads)
{
    open(u"g1"_s, kGroup);
    backend.onJson("PATCH", u"/chat/api/conversations/g1/members/u2"_s, 200, Json::object());
    backend.onJson("DELETE", u"/chat/api/conversations/g1/members/u2"_s, 200, Json::object());
    backend.onJson("PATCH", u"/chat/api/conversations/g1/members/u1"_s, 200, Json::object());
    backend.onJson("PATCH", u"/chat/api/conversations/g1/group"_s, 200, Json::object());

    // Role and send both flip the present value: u2 is a member and becomes admin, u1 has canSend
    // false and gets true. The backend goes on answering with the same profile, so each reload
    // brings the starting values back and Budi is still there to be removed. Waiting after each
    // step fixes the order of the requests compared below.
    state->memberAction(u"u2"_s, u"role"_s);
    settled(1);
    state->memberAction(u"u1"_s, u"send"_s);
    settled(2);
    state->removeMember(u"u2"_s);
    settled(3);
    // A null QString has to go out as an empty string, not as a JSON null.
    state->rename(QString());
    settled(4);

    std::vector<std::string> bodies;
    for (const auto &r : backend.requests()) {
        if (r.method == "PATCH" || r.method == "DELETE")
            bodies.push_back(r.method.toStdString() + " " + r.path.toStdString() + " " +
                             r.body.toStdString());
    }
    EXPECT_EQ(bodies, (std::vector<std::string>{
                          R"(PATCH /chat/api/conversations/g1/members/u2 {"role":"admin"})",
                          R"(PATCH /chat/api/conversations/g1/members/u1 {"canSend":true})",
                          R"(DELETE /chat/api/conversations/g1/members/u2 )",
                          R"(PATCH /chat/api/conversations/g1/group {"name":""})"}));
    // The toast follows its answer, which may come after the reload was already asked for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return toasts.size() >= 2; }, 5000));
    // The role and send changes raise no toast; these two come from the removal and the rename.
    EXPECT_EQ(toasts, (QStringList{u"Budi dikeluarkan"_s, u"Tersimpan"_s}));
}

TEST_F(ConversationInfoTest, TheNotificationSheetStartsFromTheRecordAndASaveReloads)
{
    open(u"g1"_s, kGroup);
    state->openNotifications();
    velto::chat::ConversationNotificationsState *sheet = state->notificationSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->push());
    EXPECT_TRUE(sheet->email());
    EXPECT_EQ(sheet->muteLabel(), u"Dibisukan selamanya"_s);

    // Closed without a save: nothing is loaded again.
    const int loads = backend.count("GET", u"/chat/api/conversations/g1/profile"_s);
    state->closeNotifications();
    EXPECT_EQ(state->notificationSheet(), nullptr);
    // A reload that must not happen can be ruled out only after the event loop has had time to
    // send it.
    QTest::qWait(50);
    EXPECT_EQ(backend.count("GET", u"/chat/api/conversations/g1/profile"_s), loads);

    backend.onJson("PATCH", u"/chat/api/conversations/g1/notifications"_s, 200, Json::object());
    state->openNotifications();
    // The setter starts the save by itself; there is no separate save call. Push begins as false,
    // so true is a real change, and waiting for saved() makes the close that follows one that must
    // reload.
    state->notificationSheet()->setPush(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->notificationSheet()->saved(); }, 5000));
    state->closeNotifications();
    settled(loads);
}

TEST_F(ConversationInfoTest, AGroupWithoutNameOrMembersAndAPlainMember)
{
    open(u"g2"_s, Json::parse(R"({"conversation": {"type": "group"}, "myRole": "member"})"));
    // The fallback name is for display alone: the header says Grup, while groupName() stays empty
    // and so still tells that no name is set.
    EXPECT_EQ(state->header()[u"name"_s].toString(), u"Grup"_s);
    EXPECT_TRUE(state->groupName().isEmpty());
    EXPECT_EQ(state->memberTitle(), u"0 anggota"_s);
    EXPECT_EQ(state->header()[u"line"_s].toString(), u"Grup · 0 anggota"_s);
    EXPECT_FALSE(state->isAdmin());
    EXPECT_TRUE(state->header()[u"avatarUrl"_s].toString().isEmpty());
    // Not in the conversation list: no mute, push or pin state.
    EXPECT_EQ(state->notificationSubtitle(), u"Aktif"_s);
    EXPECT_FALSE(state->isPinned());
}

TEST_F(ConversationInfoTest, ADirectConversationShowsThePersonsDetails)
{
    open(u"k1"_s, kDirect);
    EXPECT_EQ(state->title(), u"Profil"_s);
    EXPECT_EQ(state->header()[u"name"_s].toString(), u"Ayu Lestari"_s);
    EXPECT_EQ(state->header()[u"line"_s].toString(), u"Akuntan · Keuangan"_s);
    EXPECT_EQ(state->header()[u"status"_s].toString(), u"Cuti"_s);
    QStringList rows;
    for (const auto &row : state->infoRows())
        rows << row.toMap()[u"label"_s].toString() + u'=' + row.toMap()[u"value"_s].toString();
    // Empty fields are not treated alike: the empty username still gives a row with a bare "@",
    // while the empty phone gives no row. The status row comes from internal being false; the
    // current status, Cuti, is shown in the header instead.
    EXPECT_EQ(rows, (QStringList{u"Username=@"_s, u"Email=ayu@contoh.invalid"_s,
                                 u"Bio=Suka angka"_s, u"Status=Eksternal"_s}));
    EXPECT_EQ(state->ringtoneSubtitle(), u"Khusus untuk Ayu Lestari"_s);

    backend.onJson("PATCH", u"/chat/api/conversations/k1/pin"_s, 200, Json::object());
    state->setPinned(true);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return backend.count("PATCH", u"/chat/api/conversations/k1/pin"_s) == 1; }, 5000));
    state->call(u"video"_s);
    // Checked without a wait, so call() has to open the route before it returns.
    EXPECT_EQ(opened.last(), u"open /chat/k1/call?type=video"_s);

    // Without a user: no name, no details, and the ringtone row speaks of "kontak ini".
    open(u"k2"_s, Json::parse(R"({"conversation": {}})"));
    EXPECT_TRUE(state->header()[u"name"_s].toString().isEmpty());
    EXPECT_TRUE(state->infoRows().isEmpty());
    EXPECT_FALSE(state->header()[u"hasUser"_s].toBool());
    EXPECT_EQ(state->ringtoneSubtitle(), u"Khusus untuk kontak ini"_s);
}

TEST_F(ConversationInfoTest, LoadFailuresAndLeaving)
{
    backend.onJson("GET", u"/chat/api/conversations/g1/profile"_s, 500,
                   {{"error", "Server sibuk"}});
    state = std::make_unique<ConversationInfoScreenState>(*api);
    state->setConversationId(u"g1"_s);
    state->load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->errorText().isEmpty(); }, 5000));
    EXPECT_FALSE(state->isLoaded());
    // Without a profile the type of the conversation is unknown, so the title is neither Info grup
    // nor Profil.
    EXPECT_EQ(state->title(), u"Info"_s);

    // Loaded, then a reload fails: the content stays, nothing is said.
    open(u"g1"_s, kGroup);
    backend.onJson("GET", u"/chat/api/conversations/g1/profile"_s, 500,
                   {{"error", "Server sibuk"}});
    state->load();
    // open() made a new state with no error text, so a text found here belongs to the failed
    // reload and not to the first failure above.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->errorText().isEmpty(); }, 5000));
    EXPECT_TRUE(state->isLoaded());
    EXPECT_EQ(state->members().size(), 3);
    EXPECT_TRUE(toasts.isEmpty());

    // A refused leave stays; an accepted one lands on the chat list.
    backend.onJson("POST", u"/chat/api/conversations/g1/leave"_s, 403, {{"error", "Tidak boleh"}});
    state->leave();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.isEmpty(); }, 5000));
    // The list holds this one entry, which also confirms that the failed reload before it stayed
    // silent.
    EXPECT_EQ(toasts, QStringList{u"bad Tidak boleh"_s});
    backend.onJson("POST", u"/chat/api/conversations/g1/leave"_s, 200, Json::object());
    state->leave();
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.contains(u"go /chat"_s); }, 5000));
}

TEST_F(ConversationInfoTest, TheGroupPhotoIsUploadedAndItsCopyRemovedWhateverTheOutcome)
{
    open(u"g1"_s, kGroup);
    QImage picture(1600, 900, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString source = env.path(u"foto.png"_s);
    ASSERT_TRUE(picture.save(source));
    const QDir temp(velto::core::AppPaths::privateTempDir());
    // Finds upload copies by their name prefix. The checks come right after the toast, so the copy
    // has to be gone by the time the outcome is announced, on success and on failure.
    const auto leftovers = [&] { return temp.entryList({u"grup_*"_s}, QDir::Files).size(); };

    int width = 0;
    backend.on("POST", u"/chat/api/conversations/g1/avatar"_s,
               [&width](const RecordedRequest &request, Responder responder) {
                   for (const auto &part : request.multipart())
                       if (!part.filename.isEmpty())
                           width = QImage::fromData(part.data).width();
                   responder.json(200, Json::object());
               });
    state->changeAvatar(source);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.contains(u"Foto grup diperbarui"_s); }, 5000));
    // The handler decodes the part that has a file name, so this measures the picture as it was
    // sent: 1600 pixels wide at the source, 800 in the upload.
    EXPECT_EQ(width, 800);
    EXPECT_EQ(leftovers(), 0);

    backend.onJson("POST", u"/chat/api/conversations/g1/avatar"_s, 500, {{"error", "Gagal"}});
    state->changeAvatar(source);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.contains(u"bad Gagal"_s); }, 5000));
    EXPECT_EQ(leftovers(), 0);
}

TEST_F(ConversationInfoTest, TheScreenShowsAGroupForItsAdministrator)
{
    {
        // The inner block destroys the view before the shared API is cleared, so no live screen is
        // left with a null API.
        velto::test::QmlSmoke qml;
        ASSERT_TRUE(showGroup(qml, kGroup));
        ASSERT_TRUE(qml.waitFor([&] { return qml.text(u"infoTitle"_s) == u"Info grup"_s; }));
        EXPECT_EQ(qml.text(u"infoName"_s), u"Tim Desain"_s);
        EXPECT_TRUE(qml.item(u"cameraBadge"_s)->isVisible());
        EXPECT_TRUE(qml.item(u"renameButton"_s)->isVisible());
        EXPECT_EQ(qml.property(u"memberTitle"_s, "title").toString(), u"3 anggota"_s);
        // Another member's row opens the member's menu; the own row does nothing, yet is not
        // switched off (its photo still opens the viewer).
        QObject *sheet = qml.find(u"memberSheet"_s);
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(qml.click(qml.item(u"member-me"_s)));
        EXPECT_TRUE(qml.item(u"member-me"_s)->isEnabled());
        EXPECT_FALSE(sheet->property("opened").toBool());
        ASSERT_TRUE(qml.click(qml.item(u"member-u1"_s)));
        EXPECT_TRUE(qml.waitFor([&] { return sheet->property("opened").toBool(); }));
        EXPECT_TRUE(qml.noWarnings());
    }
    ConversationInfoScreenState::setApi(nullptr);
}

// A plain member reads the same rows, none of them switched off, and a tap on one opens no menu.
TEST_F(ConversationInfoTest, APlainMembersRowsStayEnabledAndOpenNothing)
{
    // Just this field changes. The member list still calls "me" an admin, so the test also shows
    // that myRole decides about the menu and not the role in the list.
    Json plain = kGroup;
    plain["myRole"] = "member";
    {
        velto::test::QmlSmoke qml;
        ASSERT_TRUE(showGroup(qml, plain));
        // The rows come with the profile answer, after the view has loaded, so the test waits for
        // one of them before it looks up the others.
        ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"member-u1"_s) != nullptr; }));
        QObject *sheet = qml.find(u"memberSheet"_s);
        ASSERT_NE(sheet, nullptr);
        for (const QString &name : {u"member-me"_s, u"member-u1"_s, u"member-u2"_s}) {
            SCOPED_TRACE(name.toStdString());
            QQuickItem *row = qml.item(name);
            ASSERT_NE(row, nullptr);
            EXPECT_TRUE(row->isEnabled());
            ASSERT_TRUE(qml.click(row));
        }
        // Gives a menu that opens with a delay the time to appear; checked straight after the last
        // click, it could be missed.
        QTest::qWait(50);
        EXPECT_FALSE(sheet->property("opened").toBool());
        EXPECT_TRUE(qml.noWarnings());
    }
    ConversationInfoScreenState::setApi(nullptr);
}

} // namespace
