/*
 * Checks the Center hub at two levels: the registry that decides which sections and entries a
 * session may see, and the state object that turns a session and its counts into texts, cards,
 * shortcuts and badges. The registry tests build sessions straight from JSON and compare the
 * visible titles as plain lines. The state tests script the backend first, then build a hub, wait
 * for its signals and read the results. Registry switches, registry extensions and the navigator
 * are shared beyond a single test, so the fixtures reset them on teardown.
 */
#include "features/center/core/center_api.h"
#include "features/center/core/center_nav.h"
#include "features/center/core/center_session.h"
#include "features/center/hub/center_hub_state.h"
#include "features/center/hub/hub_registry.h"
#include "tests/core/api/api_fixture.h"
#include "tests/features/center/center_fixture.h"
#include "tests/support/wait.h"

#include <QSignalSpy>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::center::CenterHubState;
using velto::center::CenterSession;
using velto::center::HubEntry;
using velto::center::HubSection;
namespace HubRegistry = velto::center::HubRegistry;
using velto::core::Json;
using velto::test::Responder;

namespace {

// Titles of the visible sections and their entries, "Section: a, b".
QStringList shown(const CenterSession &session)
{
    // Flattening to one line per section lets a test compare titles, grouping and order at once; a
    // section with two entries reads like "Persuratan & TTE: Disposisi saya, Verifikasi dokumen".
    QStringList lines;
    for (const HubSection &section : HubRegistry::visibleSections(session)) {
        QStringList titles;
        for (const HubEntry &entry : section.entries)
            titles.append(entry.title);
        lines.append(section.title + u": "_s + titles.join(u", "_s));
    }
    return lines;
}

// Builds a session without the network, from the two fields given here. Permissions are a JSON
// array of strings, and an empty array stands for a user with no grants.
CenterSession sessionWith(const Json &permissions, bool superAdmin = false)
{
    return CenterSession::fromJson({{"permissions", permissions}, {"is_super_admin", superAdmin}});
}

class HubRegistryTest : public ::testing::Test
{
protected:
    // The registry's switches and extensions belong to a namespace, not to an object of the test.
    // Resetting them in the destructor also covers a test that ended early on a failed ASSERT.
    ~HubRegistryTest() override
    {
        HubRegistry::setUserInternal(true);
        HubRegistry::setCrmInternalOnly(false);
        HubRegistry::extensions().clear();
    }
};

TEST_F(HubRegistryTest, WhatEachUserSees)
{
    // Without permissions two entries remain, the own payslips and the document check. Sections
    // left with no visible entry do not appear at all.
    EXPECT_EQ(shown(sessionWith(Json::array())),
              QStringList({u"SDM & Keuangan: Slip gaji saya"_s,
                           u"Persuratan & TTE: Verifikasi dokumen"_s}));
    // One more permission adds one entry to an existing section, placed by the registry's order:
    // it comes before "Verifikasi dokumen", not after it.
    EXPECT_EQ(shown(sessionWith({"operational:letter:dispose"})),
              QStringList({u"SDM & Keuangan: Slip gaji saya"_s,
                           u"Persuratan & TTE: Disposisi saya, Verifikasi dokumen"_s}));
    // Only the first line is compared, which also shows that the asset section comes ahead of the
    // sections everyone sees.
    EXPECT_EQ(shown(sessionWith({"operational:asset:reminder:manage"})).first(),
              u"Aset: Pengingat aset"_s);
}

TEST_F(HubRegistryTest, MergedOrderAndCrmForInternalAccountsOnly)
{
    // The permission list is empty on purpose: the super admin flag alone must open all six
    // sections.
    const auto admin = sessionWith(Json::array(), true);
    QStringList titles;
    for (const HubSection &section : HubRegistry::visibleSections(admin))
        titles.append(section.title);
    EXPECT_EQ(titles, QStringList({u"Operasional"_s, u"Aset"_s, u"SDM & Keuangan"_s, u"Marketing"_s,
                                   u"Persuratan & TTE"_s, u"CRM"_s}));
    const QStringList all = shown(admin);
    // Checks just the tail of the section, so entries placed earlier can change without touching
    // this test.
    EXPECT_TRUE(all[0].endsWith(u"Activity tracker, Lokasi proyek"_s)) << all[0].toStdString();
    EXPECT_TRUE(all[2].endsWith(u"Ringkasan SDM, Pajak"_s)) << all[2].toStdString();
    EXPECT_EQ(all[5], u"CRM: Klien, Kontak, Aktivitas"_s);

    HubRegistry::setUserInternal(false);
    EXPECT_EQ(shown(admin).size(), 5);
    // The account is set back to internal before the other switch is turned, so each drop from six
    // sections to five has a single cause.
    HubRegistry::setUserInternal(true);
    HubRegistry::setCrmInternalOnly(true);
    EXPECT_EQ(shown(admin).size(), 5);
}

TEST_F(HubRegistryTest, ExtensionsMergeByExactTitle)
{
    // An entry with a title and nothing else, so it carries no permission that could matter here.
    HubEntry extra{u"Ekstra"_s, {}, {}, {}, {}, {}, {}};
    // The first section has the title of a built-in one and is merged into it. The second differs
    // by a trailing space, which is enough to make it a section of its own.
    HubRegistry::extensions() = {HubSection{u"Marketing"_s, u"lain"_s, {extra}},
                                 HubSection{u"Marketing "_s, {}, {extra}}};
    // Reads the full list, which takes no session, so visibility rules play no part in the merge
    // checked here.
    const auto sections = HubRegistry::sections();
    const auto marketing = std::find_if(sections.begin(), sections.end(),
                                        [](const auto &s) { return s.title == u"Marketing"_s; });
    ASSERT_NE(marketing, sections.end());
    // On a merge the built-in subtitle wins over the extension's "lain", and the extra entry goes
    // after the last built-in one.
    EXPECT_EQ(marketing->subtitle, u"Kampanye, iklan, leads, WhatsApp"_s);
    EXPECT_EQ(marketing->entries.back().title, u"Ekstra"_s);
    EXPECT_EQ(marketing->entries[marketing->entries.size() - 2].title, u"Ringkasan marketing"_s);
    EXPECT_EQ(sections.back().title, u"Marketing "_s);
}

// Runs a real hub state against the scripted backend and records every location handed to the
// navigator in the order it was opened.
class HubStateTest : public velto::test::ApiTest
{
protected:
    HubStateTest() : center(*client)
    {
        signIn();
        // The lambda captures the fixture, so the navigator must be cleared in the destructor; a
        // later call would otherwise write to a list that is gone.
        velto::center::setNavigator([this](const QString &location) {
            opened.append(location);
            return true;
        });
    }
    ~HubStateTest() override { velto::center::setNavigator({}); }

    // Wraps the data in the success envelope of the session request. Call it before the hub is
    // built, since the hub loads without being asked.
    void serveSession(const Json &data)
    {
        backend.onJson("GET", u"/center/api/v1/auth/me"_s, 200,
                       {{"success", true}, {"data", data}});
    }
    // Takes the path after the API prefix and the whole body, envelope included, because the
    // answers differ in shape: some tests need "meta" next to "data".
    void serve(const QString &path, const Json &body)
    {
        backend.onJson("GET", u"/center/api/v1"_s + path, 200, body);
    }
    std::unique_ptr<CenterHubState> openHub()
    {
        auto hub = std::make_unique<CenterHubState>(center);
        QSignalSpy loaded(hub.get(), &CenterHubState::signalsLoaded);
        // A timeout is recorded as a failure but the hub is still returned, so the checks in the
        // calling test run as well.
        EXPECT_TRUE(loaded.wait(3000));
        return hub;
    }

    CenterApi center;
    QStringList opened;
};

TEST_F(HubStateTest, SignalsFillQuickActionsCardsAndBadges)
{
    // Both modules give the same role name, and the role line is expected to show it once.
    serveSession(
        {{"user", {{"full_name", "Sari Dewi"}}},
         {"permissions",
          {"operational:letter:sign", "hris:reimbursement:create", "operational:asset:view",
           "operational:project:view", "hris:reimbursement:mark_paid", "hris:subscription:view"}},
         {"module_roles",
          {{"operational", {{"role_name", "Admin"}}}, {"hris", {{"role_name", "Admin"}}}}}});
    // A fractional count is cut, not rounded: 4.7 becomes 4.
    serve(u"/notifications/unread-count"_s, {{"success", true}, {"data", {{"unread_count", 4.7}}}});
    // The list is empty while the total is 3, so the card that says three can only take its number
    // from "meta". Letters to sign work the other way: the two rows served give the count of 2.
    serve(u"/hris/reimbursements"_s, {{"data", Json::array()}, {"meta", {{"total", 3}}}});
    serve(u"/letters/inbox/signing"_s, {{"success", true}, {"data", {{{"id", 1}}, {{"id", 2}}}}});
    Json alerts = Json::array();
    // Five unread alerts go in, followed by a read one. The cards expected below show the first
    // three, in the order served, each with its own wording for the due time.
    for (const char *type : {"30_days", "7_days", "1_day", "other", "30_days"})
        alerts.push_back(
            {{"subscription_name", "Cloud"}, {"alert_type", type}, {"is_read", false}});
    alerts.push_back({{"subscription_name", "Dibaca"}, {"is_read", true}});
    serve(u"/hris/subscriptions/alerts"_s, {{"success", true}, {"data", alerts}});

    const auto hub = openHub();
    EXPECT_EQ(hub->phase(), CenterHubState::Phase::Ready);
    EXPECT_EQ(hub->headline(), u"Halo, Sari"_s);
    EXPECT_EQ(hub->roleLine(), u"Admin"_s);
    EXPECT_EQ(hub->unreadCount(), 4);
    // The shortcuts follow the hub's own order, not that of the permissions above. The project
    // permission gives no shortcut here because four others come before it.
    EXPECT_EQ(
        velto::test::memberTexts(hub->quickActions(), u"label"_s),
        QStringList({u"Slip gaji"_s, u"Tanda tangan"_s, u"Ajukan reimburse"_s, u"Pindai aset"_s}));
    EXPECT_EQ(
        velto::test::memberTexts(hub->actionCards(), u"title"_s),
        QStringList({u"2 surat menunggu tanda tangan Anda"_s, u"3 reimbursement siap dibayar"_s,
                     u"Tagihan Cloud jatuh tempo dalam 30 hari"_s,
                     u"Tagihan Cloud jatuh tempo dalam 7 hari"_s,
                     u"Tagihan Cloud jatuh tempo besok"_s}));
    const auto &reimburse = backend.requests();
    const auto page = std::find_if(reimburse.begin(), reimburse.end(), [](const auto &r) {
        return r.path == u"/center/api/v1/hris/reimbursements"_s;
    });
    ASSERT_NE(page, reimburse.end());
    // The card needs the total alone, so the hub asks for approved claims with one row per page.
    EXPECT_EQ(page->query.queryItemValue(u"status"_s), u"approved"_s);
    EXPECT_EQ(page->query.queryItemValue(u"per_page"_s), u"1"_s);

    // The entry of letters to sign carries its count; opening it reloads the signals on return.
    QString signKey;
    // The key is looked up by the entry's title, as the page itself would get it from the list, so
    // the test does not depend on how keys are formed.
    for (const QVariant &section : hub->sections()) {
        for (const QVariant &entry : section.toMap().value(u"entries"_s).toList()) {
            if (entry.toMap().value(u"title"_s) == u"Perlu tanda tangan"_s) {
                EXPECT_EQ(entry.toMap().value(u"badge"_s).toInt(), 2);
                signKey = entry.toMap().value(u"key"_s).toString();
            }
        }
    }
    hub->open(signKey);
    EXPECT_EQ(opened, QStringList({u"/center/letters?tab=sign"_s}));
    // Counting the requests before the return makes the check independent of how many loads came
    // earlier; one return must add exactly one.
    const int before = backend.count("GET", u"/center/api/v1/notifications/unread-count"_s);
    QSignalSpy again(hub.get(), &CenterHubState::signalsLoaded);
    hub->returned();
    EXPECT_TRUE(again.wait(3000));
    EXPECT_EQ(backend.count("GET", u"/center/api/v1/notifications/unread-count"_s), before + 1);

    // Any page the hub opens, on the router or on its own stack, brings the counts back up to
    // date on return (an approval there, notifications read); a return without a page opened
    // loads nothing.
    hub->returned();
    const int settled = backend.count("GET", u"/center/api/v1/notifications/unread-count"_s);
    EXPECT_EQ(settled, before + 1);
    for (const QString &title : {u"Persetujuan reimbursement"_s, u"Lokasi aset"_s}) {
        SCOPED_TRACE(title.toStdString());
        QString key;
        for (const QVariant &section : hub->sections()) {
            for (const QVariant &entry : section.toMap().value(u"entries"_s).toList()) {
                if (entry.toMap().value(u"title"_s) == title)
                    key = entry.toMap().value(u"key"_s).toString();
            }
        }
        // Stops here if the title is not in the hub, since opening an empty key would make the
        // later counts misleading.
        ASSERT_FALSE(key.isEmpty());
        const int loads = backend.count("GET", u"/center/api/v1/notifications/unread-count"_s);
        hub->open(key);
        // The spy is created after the page is opened, so the signal it waits for belongs to the
        // reload on return.
        QSignalSpy reloaded(hub.get(), &CenterHubState::signalsLoaded);
        hub->returned();
        EXPECT_TRUE(reloaded.wait(3000));
        EXPECT_EQ(backend.count("GET", u"/center/api/v1/notifications/unread-count"_s), loads + 1);
    }
}

TEST_F(HubStateTest, SignalFailuresAreSilentAndNoSessionShowsThePanel)
{
    serveSession({{"is_super_admin", true}});
    serve(u"/notifications/unread-count"_s, {{"success", true}, {"data", {{"unread_count", 2}}}});
    // One failing count falls back to zero and leaves the others alone: unread stays at 2, and the
    // hub still finishes loading.
    backend.onJson("GET", u"/center/api/v1/letters/inbox/signing"_s, 500, Json::object());
    const auto hub = openHub();
    EXPECT_EQ(hub->roleLine(), u"Super admin · akses penuh"_s);
    EXPECT_EQ(hub->lettersToSign(), 0);
    EXPECT_EQ(hub->unreadCount(), 2);
    // Without letters waiting, no "Tanda tangan" action: five candidates, four shown.
    EXPECT_EQ(velto::test::memberTexts(hub->quickActions(), u"label"_s),
              QStringList({u"Slip gaji"_s, u"Ajukan reimburse"_s, u"Pindai aset"_s, u"Proyek"_s}));

    // A separate client aimed at a local port where no server is expected, so the session request
    // itself fails instead of getting an error answer.
    velto::core::VovOda dead(u"http://127.0.0.1:1/v1"_s);
    CenterApi offline(dead);
    CenterHubState failed(offline);
    ASSERT_EVENTUALLY_EQ_WITHIN(failed.phase(), CenterHubState::Phase::Failed, 3000);
    EXPECT_EQ(failed.failure().value(u"message"_s).toString(),
              u"Tidak dapat terhubung ke server. Periksa koneksi Anda."_s);
    // With no session there is no name or role to show, so both lines fall back to general texts.
    EXPECT_EQ(failed.headline(), u"Operasional, SDM & marketing"_s);
    EXPECT_EQ(failed.roleLine(), u"Semua alat kerja internal dalam satu tempat."_s);
    // After a failed load a shortcut key does not lead to its page: the hub opens "/center"
    // instead. The list holds that one location because the first hub opened nothing.
    failed.open(u"quick:payslips"_s);
    EXPECT_EQ(opened, QStringList({u"/center"_s}));
}

TEST_F(HubStateTest, GreetingAndRolesFromTheSession)
{
    // The greeting takes the text before the first space, without trimming. "Sari Dewi" gives
    // "Sari" in the test above, while the leading space here gives an empty name.
    serveSession({{"user", {{"full_name", " Budi"}}}});
    const auto hub = openHub();
    EXPECT_EQ(hub->headline(), u"Halo, "_s);
    EXPECT_EQ(hub->roleLine(), u"Akses dasar"_s);
}

} // namespace
