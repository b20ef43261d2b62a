/*
 * Checks the team state of the drive feature against a test backend that records requests and
 * answers them from registered routes. The fixture signs in an administrator and loads one
 * prepared team, so a test body starts with its lists already filled. From there a test reads the
 * derived rows, labels and menus, or calls choose and invite and compares the signals and the
 * recorded request bodies. Answers arrive through the event loop, so what follows from a request
 * is waited for with until. Registering a route again in a test counts on the later answer
 * winning.
 */
#include "features/drive/drive_team.h"

#include "tests/features/drive/drive_fixture.h"

#include <nlohmann/json.hpp>

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::drive::DriveTeamState;

namespace {

class DriveTeamTest : public velto::drive::test::DriveTest
{
protected:
    DriveTeamTest()
    {
        // The signed-in id matches the first member of the list below; the test of the own row's
        // menu rests on that match.
        backend.onJson("GET", u"/drive/api/auth/me"_s, 200,
                       {{"user", {{"role", "admin"}, {"id", "me"}}}});
        velto::test::await(api->loadMe());
        // The records cover the edges: u2 is suspended, u3 has no name, no status and a role
        // without a label, one invitation has only a phone and no expiry, and one is already used.
        backend.onJson("GET", u"/drive/api/admin/users"_s, 200, Json::parse(R"({
            "users": [
              {"id": "me", "name": "Dewi Contoh", "email": "dewi@demo.invalid", "role": "admin"},
              {"id": "u2", "name": "Bagus Pratama", "email": "bagus@demo.invalid",
               "role": "editor", "status": "suspended"},
              {"id": "u3", "email": "tanpa.nama@demo.invalid", "role": "auditor"}],
            "invites": [
              {"email": "andi@demo.invalid", "role": "viewer", "expiresAt": "2027-01-05 03:00:00"},
              {"whatsappPhone": "+62812", "role": "editor"},
              {"email": "dipakai@demo.invalid", "role": "viewer", "usedAt": "2026-12-01 03:00:00"}]
        })"));
        team.load();
        // A fatal ASSERT returns from its function, which a constructor cannot do, so a load that
        // fails is recorded here and the test body still runs.
        EXPECT_TRUE(until([&] { return team.loaded(); }));
    }

    // A member without a name adds an empty string, so the list stays as long as the shown rows
    // and keeps their order.
    QStringList memberNames()
    {
        QStringList names;
        for (const QVariant &m : team.members())
            names << m.toMap().value(u"name"_s).toString();
        return names;
    }

    // Building the state sends no request for the users; the counts of that route in the tests
    // start at one, from the load above.
    DriveTeamState team;
};

// The header counts the loaded members while the rows come from the filtered ones, so the header
// stays at 3 even when no row is left.
TEST_F(DriveTeamTest, SearchFiltersMembersButNeverTheCountOrTheInvitations)
{
    EXPECT_EQ(team.membersHeader(), u"Anggota (3)"_s);
    EXPECT_EQ(memberNames(), (QStringList{u"Dewi Contoh"_s, u"Bagus Pratama"_s, QString()}));
    const QVariantMap bagus = team.members()[1].toMap();
    EXPECT_EQ(bagus.value(u"roleLabel"_s), u"Editor"_s);
    EXPECT_TRUE(bagus.value(u"suspended"_s).toBool());
    // A role without a label of its own is shown as the server sent it.
    EXPECT_EQ(team.members()[2].toMap().value(u"roleLabel"_s), u"auditor"_s);

    // Name and e-mail are searched together, in any case.
    team.setSearch(u"PRATAMA bagus@"_s);
    // The text begins in the name and ends in the e-mail, so it matches only when the two are
    // joined by one space, name first, and compared without regard to case.
    EXPECT_EQ(memberNames(), QStringList{u"Bagus Pratama"_s});
    team.setSearch(u"tanpa.NAMA"_s);
    // The member without a name is found by the e-mail alone.
    EXPECT_EQ(memberNames(), QStringList{QString()});

    team.setSearch(u"Zaki"_s);
    EXPECT_TRUE(team.members().isEmpty());
    EXPECT_EQ(team.emptyMessage(), u"Tidak ada anggota yang cocok dengan \"Zaki\"."_s);
    EXPECT_EQ(team.membersHeader(), u"Anggota (3)"_s);
    // A used invitation never shows; the pending ones show whatever the search.
    const QVariantList invites = team.invites();
    // Fatal, because the lines below index both invitations.
    ASSERT_EQ(invites.size(), 2);
    EXPECT_EQ(invites[0].toMap().value(u"title"_s), u"andi@demo.invalid"_s);
    EXPECT_EQ(invites[0].toMap().value(u"subtitle"_s), u"Viewer · berlaku s.d. 5 Jan 2027"_s);
    EXPECT_EQ(invites[1].toMap().value(u"title"_s), u"+62812"_s);
    // Without an e-mail the phone becomes the title, and without an expiry a dash takes the place
    // of the date.
    EXPECT_EQ(invites[1].toMap().value(u"subtitle"_s), u"Editor · berlaku s.d. —"_s);
}

TEST_F(DriveTeamTest, OwnRowOffersRolesButNoStatusAndOthersTheirStatusEntry)
{
    const auto keysOf = [&](const QString &id) {
        QStringList keys;
        for (const QVariant &e : team.memberMenu(id).value(u"entries"_s).toList())
            keys << e.toMap().value(u"key"_s).toString();
        return keys;
    };
    EXPECT_EQ(keysOf(u"me"_s), (QStringList{u"role:admin"_s, u"role:editor"_s, u"role:viewer"_s}));
    // The last entry offers the opposite of the present status. u3 carries no status and counts as
    // active, so it is offered suspension.
    EXPECT_EQ(keysOf(u"u2"_s).last(), u"status:active"_s);
    EXPECT_EQ(keysOf(u"u3"_s).last(), u"status:suspended"_s);
    const QVariantList entries = team.memberMenu(u"u2"_s).value(u"entries"_s).toList();
    EXPECT_EQ(entries[0].toMap().value(u"label"_s), u"Jadikan Admin"_s);
    // The roles come first as admin, editor, viewer, so index 1 is u2's own role and index 3 is
    // the status entry.
    EXPECT_TRUE(entries[1].toMap().value(u"current"_s).toBool());
    EXPECT_EQ(entries[3].toMap().value(u"label"_s), u"Aktifkan kembali"_s);
}

TEST_F(DriveTeamTest, SuspendingAsksFirstWhileReactivatingAndRolesAreSentAtOnce)
{
    backend.onJson("PATCH", u"/drive/api/admin/users/u3"_s, 200, Json::object());
    backend.onJson("PATCH", u"/drive/api/admin/users/u2"_s, 200, Json::object());
    QSignalSpy asked(&team, &DriveTeamState::confirmRequested);
    QSignalSpy toasts(&team, &DriveTeamState::toast);

    team.choose(u"u3"_s, u"status:suspended"_s);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0][2],
              u"Pengguna ini tidak bisa masuk ke VelDrive sampai diaktifkan kembali."_s);
    // Nobody answers the question in this test, so the request for u3 must stay unsent.
    EXPECT_EQ(backend.count("PATCH", u"/drive/api/admin/users/u3"_s), 0);

    team.choose(u"u2"_s, u"status:active"_s);
    ASSERT_TRUE(until([&] { return toasts.size() == 1; }));
    EXPECT_EQ(toasts[0][0], u"Pengguna diperbarui"_s);
    // Both sides are parsed, so key order and spacing do not matter; the body holds the changed
    // field alone.
    EXPECT_EQ(Json::parse(last("PATCH", u"/drive/api/admin/users/u2"_s).body.toStdString()),
              Json::parse(R"({"status": "active"})"));
    // A success loads the members again.
    EXPECT_TRUE(until([&] { return backend.count("GET", u"/drive/api/admin/users"_s) == 2; }));

    // The current role is sent all the same.
    team.choose(u"u2"_s, u"role:editor"_s);
    ASSERT_TRUE(until([&] { return toasts.size() == 2; }));
    EXPECT_EQ(Json::parse(last("PATCH", u"/drive/api/admin/users/u2"_s).body.toStdString()),
              Json::parse(R"({"role": "editor"})"));
}

TEST_F(DriveTeamTest, FailuresToastAndKeepTheLists)
{
    backend.onJson("PATCH", u"/drive/api/admin/users/u2"_s, 403,
                   {{"error", "Tidak boleh mengubah pengguna ini"}});
    backend.onJson("POST", u"/drive/api/admin/invites"_s, 400,
                   {{"error", "Isi email atau nomor WhatsApp"}});
    QSignalSpy toasts(&team, &DriveTeamState::toast);
    QSignalSpy invited(&team, &DriveTeamState::invited);

    team.choose(u"u2"_s, u"role:viewer"_s);
    ASSERT_TRUE(until([&] { return toasts.size() == 1; }));
    EXPECT_EQ(toasts[0][0], u"Tidak boleh mengubah pengguna ini"_s);
    // The second argument of the signal marks the toast as a failure.
    EXPECT_TRUE(toasts[0][1].toBool());

    // An invitation with neither address still goes to the server, which refuses it.
    team.invite(u"  "_s, QString(), u"editor"_s, 7);
    ASSERT_TRUE(until([&] { return toasts.size() == 2; }));
    EXPECT_EQ(toasts[1][0], u"Isi email atau nomor WhatsApp"_s);
    // An e-mail of blanks is trimmed to nothing, and an empty address is left out of the body
    // rather than sent as an empty string.
    EXPECT_EQ(Json::parse(last("POST", u"/drive/api/admin/invites"_s).body.toStdString()),
              Json::parse(R"({"role": "editor", "expiresInDays": 7})"));
    EXPECT_TRUE(invited.isEmpty());

    backend.onJson("GET", u"/drive/api/admin/users"_s, 500, {{"error", "Server sibuk"}});
    team.load();
    ASSERT_TRUE(until([&] { return !team.error().isEmpty(); }));
    EXPECT_EQ(team.membersHeader(), u"Anggota (3)"_s);
    // One request comes from the fixture and one from the load above: the refused change did not
    // load the members again.
    EXPECT_EQ(backend.count("GET", u"/drive/api/admin/users"_s), 2);
}

TEST_F(DriveTeamTest, AnInvitationTellsWhatWentOutAndItsLink)
{
    backend.onJson("POST", u"/drive/api/admin/invites"_s, 200, Json::parse(R"({
        "invite": {"url": "https://drive.demo.invalid/invite/x1"},
        "emailSent": false, "emailError": "SMTP menolak alamat", "whatsappSent": true})"));
    QSignalSpy invited(&team, &DriveTeamState::invited);
    team.invite(u" andi@demo.invalid "_s, u" +62812 "_s, u"viewer"_s, 14);
    ASSERT_TRUE(until([&] { return invited.size() == 1; }));
    const QVariantMap result = invited[0][0].toMap();
    EXPECT_EQ(result.value(u"url"_s), u"https://drive.demo.invalid/invite/x1"_s);
    EXPECT_FALSE(result.value(u"emailSent"_s).toBool());
    // The server's reason is put after a sentence of the program's own.
    EXPECT_EQ(result.value(u"emailError"_s), u"Email gagal dikirim. SMTP menolak alamat"_s);
    EXPECT_TRUE(result.value(u"whatsappSent"_s).toBool());
    // Both addresses are trimmed, and the phone is sent as "phone" although the listing names it
    // "whatsappPhone".
    EXPECT_EQ(Json::parse(last("POST", u"/drive/api/admin/invites"_s).body.toStdString()),
              Json::parse(R"({"email": "andi@demo.invalid", "phone": "+62812", "role": "viewer",
                             "expiresInDays": 14})"));
}

} // namespace
