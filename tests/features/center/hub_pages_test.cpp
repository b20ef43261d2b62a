// Every page the Center hub opens on its own stack is one the program has: with the Center's
// features installed as the program installs them, no shortcut or entry of the hub leads to the
// not-available page.
#include "core/router/route_table.h"
#include "features/center/assets/assets_routes.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_nav.h"
#include "features/center/crm/crm_routes.h"
#include "features/center/hris/hris_routes.h"
#include "features/center/hub/center_hub_state.h"
#include "features/center/letters/letters_routes.h"
#include "features/center/marketing/marketing_routes.h"
#include "features/center/operational/operational_routes.h"
#include "tests/core/api/api_fixture.h"

#include <QSignalSpy>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::center::CenterHubState;
using velto::core::Json;
using velto::core::RouteTable;

namespace {

// Shared setup for the page check. The Center API is built on the client that ApiTest provides, so
// its requests go to the scripted backend.
class HubPagesTest : public velto::test::ApiTest
{
protected:
    HubPagesTest() : center(*client)
    {
        signIn();
        // Accepts every location and records none. Entries opened by address end here, while pages
        // pushed on the hub's own stack are announced through pageRequested, which the test
        // watches.
        velto::center::setNavigator([](const QString &) { return true; });
        velto::center::assets::install();
        velto::center::crm::install();
        velto::center::hris::install();
        velto::center::letters::install();
        velto::center::marketing::install();
        velto::center::operational::install();
    }
    // The navigator is set through a free function and outlives the fixture, so an empty one is
    // put back to keep this stub out of later tests.
    ~HubPagesTest() override { velto::center::setNavigator({}); }

    CenterApi center;
};

TEST_F(HubPagesTest, EveryPageTheHubPushesHasItsView)
{
    // The session answer has to be in place before the hub is built, because building the hub is
    // what starts loading.
    backend.onJson("GET", u"/center/api/v1/auth/me"_s, 200,
                   {{"success", true},
                    {"data",
                     {{"user", {{"full_name", "Sari Dewi"}}},
                      {"is_super_admin", true},
                      {"permissions",
                       {"hris:reimbursement:create", "hris:reimbursement:view",
                        "operational:asset:view", "operational:asset:reminder:manage",
                        "operational:letter:create", "operational:letter:sign"}}}}});
    CenterHubState hub(center);
    // Attaching the spy after construction is early enough: the signal arrives while wait() runs
    // the event loop, for up to three seconds.
    QSignalSpy loaded(&hub, &CenterHubState::signalsLoaded);
    ASSERT_TRUE(loaded.wait(3000));
    QStringList keys;
    for (const QVariant &action : hub.quickActions())
        keys.append(action.toMap().value(u"key"_s).toString());
    for (const QVariant &section : hub.sections())
        for (const QVariant &entry : section.toMap().value(u"entries"_s).toList())
            keys.append(entry.toMap().value(u"key"_s).toString());
    // Proves that the shortcuts were really collected. With an empty key list the loops below
    // would check nothing.
    ASSERT_TRUE(keys.contains(u"quick:reimburse"_s));

    QSignalSpy pushed(&hub, &CenterHubState::pageRequested);
    for (const QString &key : keys)
        hub.open(key);
    QStringList screens;
    for (const QList<QVariant> &signal : pushed)
        screens.append(signal.at(0).toString());
    // The claim form of the shortcut, and the pages that have no address of their own.
    for (const QString &screen : {u"ReimbursementFormScreen"_s, u"AssetLocationsScreen"_s,
                                  u"LetterheadTemplatesScreen"_s, u"LetterSettingsScreen"_s})
        EXPECT_TRUE(screens.contains(screen)) << screen.toStdString();
    // Asking for a name no feature registers yields the not-available page, so its address need
    // not be written here.
    const QUrl unavailable = RouteTable::viewFor(u"no such screen"_s);
    for (const QString &screen : screens)
        EXPECT_NE(RouteTable::viewFor(screen), unavailable) << screen.toStdString();
}

} // namespace
