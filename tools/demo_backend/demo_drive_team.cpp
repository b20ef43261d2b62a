/*
 * Builds the storage's member list once from the accounts in DriveStore and the roles in a seed
 * file, then lets requests list and change members and add invitations. The handlers share one
 * DriveTeam, while store->me decides who the caller is and whether they are an admin. Members are
 * copies of the accounts, so a change of the user's own role has to be written in both places. The
 * store's me and users must be filled before installDemoDriveTeam runs.
 */
#include "tools/demo_backend/demo_drive_store.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_routes.h"

#include <QDateTime>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::demo {

using core::Json;

namespace {

// The storage's members: the accounts of the storage with their roles and sign-in state, and the
// invitations sent to people who have no account yet.
struct DriveTeam
{
    Json members = Json::array();
    Json invites = Json::array();
    int next = 1;
};

std::string teamS8(const QString &text)
{
    return text.toStdString();
}

std::string teamText(const Json &map, const char *key)
{
    const auto it = map.find(key);
    return it != map.end() && it->is_string() ? it->get<std::string>() : std::string();
}

Json teamMemberOf(const Json &account, const Json &seed)
{
    // Identity comes from the account, role and status from the seed. An account the seed does not
    // know arrives here with an empty object and becomes an active viewer.
    Json m = {{"id", account.value("id", "")},
              {"name", account.value("name", "")},
              {"email", account.value("email", "")},
              {"role", seed.value("role", "viewer")},
              {"status", seed.value("status", "active")}};
    // The key is left out when the seed lacks it; reading it unchecked would not be allowed on a
    // const Json.
    if (seed.contains("lastSeenAt"))
        m["lastSeenAt"] = seed["lastSeenAt"];
    return m;
}

} // namespace

void installDemoDriveTeam(test::FakeBackend &backend, const std::shared_ptr<DriveStore> &store,
                          const QString &seedPath)
{
    auto team = std::make_shared<DriveTeam>();
    const Json seed = readJsonFile(seedPath);
    const Json seeds = seed.value("members", Json::array());
    // Captures seeds by reference and so may be used only while this function runs; the handlers
    // below must not take it along. It returns a copy, and an empty object for an unknown id, so
    // that value() in teamMemberOf still works.
    const auto seedOf = [&seeds](const std::string &id) {
        for (const Json &s : seeds)
            if (teamText(s, "id") == id)
                return s;
        return Json::object();
    };
    team->members.push_back(teamMemberOf(store->me, seedOf(teamText(store->me, "id"))));
    for (const Json &u : store->users)
        team->members.push_back(teamMemberOf(u, seedOf(teamText(u, "id"))));
    team->invites = seed.value("invites", Json::array());

    backend.on("GET", u"/drive/api/admin/users"_s, [store, team](const auto &, test::Responder r) {
        if (teamText(store->me, "role") != "admin") {
            r.json(403, {{"error", "Hanya admin VelDrive yang dapat mengelola tim"}});
            return;
        }
        r.json(200, {{"users", team->members}, {"invites", team->invites}});
    });
    backend.onPrefix(
        "PATCH", u"/drive/api/admin/users/"_s,
        [store, team](const test::RecordedRequest &req, test::Responder r) {
            // Takes what follows the prefix as the id and decodes it, so the prefix text here must
            // stay the same as the one registered above.
            const std::string id = teamS8(QUrl::fromPercentEncoding(
                req.path.mid(QStringLiteral("/drive/api/admin/users/").size()).toUtf8()));
            if (teamText(store->me, "role") != "admin") {
                r.json(403, {{"error", "Hanya admin VelDrive yang dapat mengelola tim"}});
                return;
            }
            const Json body = req.json();
            for (Json &m : team->members) {
                if (teamText(m, "id") != id)
                    continue;
                const std::string role = teamText(body, "role");
                const std::string status = teamText(body, "status");
                // Both refusals come before the first write, so a request with a valid status but
                // an unknown role changes neither. An absent field reads as empty and leaves the
                // stored value alone.
                if (!role.empty() && role != "admin" && role != "editor" && role != "viewer") {
                    r.json(400, {{"error", "Peran tidak dikenal"}});
                    return;
                }
                // Any status sent for the user's own account is refused, even "active"; only the
                // role can be changed there.
                if (!status.empty() && id == teamText(store->me, "id")) {
                    r.json(400, {{"error", "Akun sendiri tidak bisa dinonaktifkan"}});
                    return;
                }
                // m refers to the entry in the team's list, so this changes what the next listing
                // shows. An admin who sets their own role to "editor" gets this answer still, but
                // the next listing is refused with 403.
                if (!role.empty())
                    m["role"] = role;
                if (!status.empty())
                    m["status"] = status;
                // The storage user's own role is what the screens ask "auth/me" for.
                if (id == teamText(store->me, "id") && !role.empty())
                    store->me["role"] = role;
                r.json(200, {{"user", m}});
                return;
            }
            r.json(404, {{"error", "Pengguna tidak ditemukan"}});
        });
    backend.on(
        "POST", u"/drive/api/admin/invites"_s,
        [team](const test::RecordedRequest &req, test::Responder r) {
            const Json body = req.json();
            const std::string email = teamText(body, "email");
            const std::string phone = teamText(body, "phone");
            if (email.empty() && phone.empty()) {
                r.json(400, {{"error", "Isi email atau nomor WhatsApp"}});
                return;
            }
            // Seven days unless the request says otherwise: an invitation made on 1 March at
            // 09:30:00 UTC expires on 8 March at 09:30:00. The text carries no zone mark, so a
            // reader has to take it as UTC.
            const int days = body.value("expiresInDays", 7);
            // Numbers start at 1 for each installed backend. The token ends both the id and the
            // link, so the first invitation is inv-new-demo-1.
            const std::string token = "demo-" + std::to_string(team->next++);
            Json invite = {
                {"id", "inv-new-" + token},
                {"role", body.value("role", "editor")},
                {"expiresAt", teamS8(core::Clock::instance().now().toUTC().addDays(days).toString(
                                  u"yyyy-MM-dd HH:mm:ss"_s))},
                {"usedAt", nullptr},
                {"url", "https://drive.demo.invalid/invite/" + token}};
            if (!email.empty())
                invite["email"] = email;
            if (!phone.empty())
                invite["whatsappPhone"] = phone;
            team->invites.push_back(invite);
            // The two flags say only which contacts the request named. They are part of the reply
            // and are not kept with the invitation.
            Json reply = {{"invite", invite},
                          {"emailSent", !email.empty()},
                          {"whatsappSent", !phone.empty()}};
            r.json(200, reply);
        });
}

} // namespace velto::demo
