#include "features/center/center_routes.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_nav.h"
#include "features/center/hub/center_hub_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/qml_smoke.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::core::Json;
using velto::test::QmlSmoke;

namespace {

// The views over the demo back-end's answers (tools/demo_backend/data), so that what the tests
// check is what the demo shows.
Json demoFile(const QString &name)
{
    QFile file(QStringLiteral(VELTO_SOURCE_DIR "/tools/demo_backend/data/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return Json::object();
    return Json::parse(file.readAll().toStdString());
}

class CenterViewTest : public velto::test::ApiTest
{
protected:
    CenterViewTest() : center(*client)
    {
        signIn();
        CenterApi::setInstance(&center);
        velto::center::setNavigator([this](const QString &location) {
            opened.append(location);
            return true;
        });
        const std::pair<const char *, const char *> routes[] = {
            {"/auth/me", "center_auth_me.json"},
            {"/notifications/unread-count", "center_unread_count.json"},
            {"/hris/reimbursements", "center_reimbursements_submitted.json"},
            {"/letters/inbox/signing", "center_letters_signing.json"},
            {"/hris/subscriptions/alerts", "center_subscription_alerts.json"},
            {"/notifications", "center_notifications.json"},
            {"/operational/overview", "center_ops_overview.json"},
            {"/hris/overview", "center_hris_overview.json"},
            {"/marketing/overview", "center_marketing_overview.json"},
        };
        for (const auto &[path, file] : routes)
            backend.onJson("GET", u"/center/api/v1"_s + QString::fromLatin1(path), 200,
                           demoFile(QString::fromLatin1(file)));
    }
    ~CenterViewTest() override
    {
        EXPECT_TRUE(qml->noWarnings()) << qml->messages().join(u'\n').toStdString();
        qml.reset();
        velto::center::setNavigator({});
        CenterApi::setInstance(nullptr);
    }

    bool load(const QString &view, const QVariantMap &route, QSize size = QSize(900, 900))
    {
        QmlSmoke::Options options;
        options.windowSize = size;
        options.initialProperties = {{u"route"_s, route}};
        return qml->load(QUrl(u"qrc:/qt/qml/Velto/Center/"_s + view), options);
    }
    // A picture for a person to look at, when VELTO_SHOT_DIR names a folder.
    void shot(const QString &name)
    {
        const QString dir = qEnvironmentVariable("VELTO_SHOT_DIR");
        if (dir.isEmpty() || !qml->window())
            return;
        QTest::qWait(300);
        qml->window()->grabWindow().save(QDir(dir).filePath(name + u".png"_s));
    }
    QString text(const QString &name) { return qml->text(name); }

    CenterApi center;
    QStringList opened;
    std::unique_ptr<QmlSmoke> qml = std::make_unique<QmlSmoke>();
};

TEST_F(CenterViewTest, HubGreetsAndListsWhatTheUserMayUse)
{
    ASSERT_TRUE(load(u"CenterHubScreen.qml"_s, {{u"screen"_s, u"CenterHubScreen"_s}}));
    ASSERT_TRUE(qml->waitFor([&] { return text(u"hubHeadline"_s) == u"Halo, Dewi"_s; }));
    EXPECT_EQ(text(u"hubRoles"_s), u"Koordinator · Staf SDM"_s);
    auto *hub = qobject_cast<velto::center::CenterHubState *>(qml->find(u"hubState"_s));
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(qml->waitFor([&] { return hub->lettersToSign() == 1; }));
    EXPECT_NE(qml->item(u"entry_Perlu tanda tangan"_s), nullptr);
    EXPECT_NE(qml->item(u"section_CRM"_s), nullptr);
    shot(u"hub"_s);
    QMetaObject::invokeMethod(qml->item(u"entry_Ringkasan operasional"_s), "activated");
    EXPECT_EQ(opened, QStringList({u"/center/ops-overview"_s}));
}

// Each dashboard in an engine of its own: one engine per test.
class OverviewViewTest : public CenterViewTest,
                         public ::testing::WithParamInterface<std::pair<const char *, const char *>>
{};

TEST_P(OverviewViewTest, ShowsItsTilesUnderItsTitle)
{
    const QString screen = QString::fromLatin1(GetParam().first);
    const QString gate = QString::fromUtf8(GetParam().second);
    ASSERT_TRUE(load(u"OverviewScreen.qml"_s, {{u"screen"_s, screen}, {u"gate"_s, gate}}));
    ASSERT_TRUE(qml->waitFor([&] {
        return qml->item(u"overviewTiles"_s) && qml->item(u"overviewTiles"_s)->isVisible();
    }));
    EXPECT_EQ(qml->property(u"overviewBar"_s, "title").toString(), gate);
    shot(screen);
}

INSTANTIATE_TEST_SUITE_P(
    Dashboards, OverviewViewTest,
    ::testing::Values(std::pair{"OperationalOverviewScreen", "Ringkasan operasional"},
                      std::pair{"HrisOverviewScreen", "Ringkasan SDM"},
                      std::pair{"MarketingOverviewScreen", "Ringkasan marketing"}));

TEST_F(CenterViewTest, NotificationsListWithTheirCount)
{
    ASSERT_TRUE(
        load(u"CenterNotificationsScreen.qml"_s,
             {{u"screen"_s, u"CenterNotificationsScreen"_s}, {u"gate"_s, u"Notifikasi Center"_s}}));
    ASSERT_TRUE(qml->waitFor([&] {
        return qml->item(u"notificationsCount"_s) &&
               qml->item(u"notificationsCount"_s)->isVisible();
    }));
    EXPECT_EQ(text(u"notificationsCount"_s), u"4 dari 4"_s);
    EXPECT_EQ(qml->property(u"readAll"_s, "text").toString(), u"Baca semua"_s);
    shot(u"notifications"_s);
}

TEST_F(CenterViewTest, TheGateExplainsAMissingCenterUserUnderThePageTitle)
{
    backend.onJson("GET", u"/center/api/v1/auth/me"_s, 401,
                   {{"error", {{"code", "ONE_USER_NOT_LINKED"}, {"message", "x"}}}});
    ASSERT_TRUE(
        load(u"CenterNotificationsScreen.qml"_s,
             {{u"screen"_s, u"CenterNotificationsScreen"_s}, {u"gate"_s, u"Notifikasi Center"_s}}));
    ASSERT_TRUE(qml->waitFor([&] {
        return qml->item(u"centerErrorNote"_s) && qml->item(u"centerErrorNote"_s)->isVisible();
    }));
    EXPECT_EQ(qml->property(u"gateBar"_s, "title").toString(), u"Notifikasi Center"_s);
    shot(u"gate_not_linked"_s);
}

} // namespace
