// The trip page's place, sharing, plan and money sections and the expense sheet over the demo
// back-end: each loads without a QML warning and shows what a person looks for first. Pictures
// land in VELTO_SCREENSHOT_DIR.
#include "core/theme/fonts.h"
#include "core/theme/velto_palette.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_nav.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/demo_data.h"
#include "tests/support/qml_smoke.h"
#include "tools/demo_backend/demo_travel.h"

#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QVariant>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::test::QmlSmoke;

namespace {

class TripSectionsViewTest : public velto::test::ApiTest
{
protected:
    TripSectionsViewTest() : center(*client)
    {
        allowSlowAnswers();
        (void)velto::core::loadBundledFonts();
        signIn();
        velto::core::VeltoColors::use(qEnvironmentVariableIntValue("VELTO_SHOT_DARK") == 1);
        CenterApi::setInstance(&center);
        velto::center::setNavigator([](const QString &) { return true; });
        backend.onJson("GET", u"/center/api/v1/auth/me"_s, 200,
                       velto::test::demoData(u"center_auth_me.json"_s));
        env.clock.shiftWallClock(
            std::chrono::milliseconds(env.clock.now().msecsTo(QDateTime::currentDateTimeUtc())));
        velto::demo::installDemoTravel(backend);
    }
    ~TripSectionsViewTest() override
    {
        if (qml) {
            EXPECT_TRUE(qml->noWarnings()) << qml->messages().join(u'\n').toStdString();
        }
        qml.reset();
        velto::center::setNavigator({});
        velto::core::VeltoColors::use(false);
        CenterApi::setInstance(nullptr);
    }

    [[nodiscard]] QSize windowSize() const
    {
        QSize size(1000, 2400);
        if (const int width = qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH"); width > 0)
            size.setWidth(width);
        return size;
    }
    [[nodiscard]] bool shows(const QString &name)
    {
        return qml->waitFor([&] {
            QQuickItem *found = qml->item(name);
            return found && found->isVisible();
        });
    }

    CenterApi center;
    std::unique_ptr<QmlSmoke> qml;
};

TEST_F(TripSectionsViewTest, ARunningTripOffersCheckinSharingAndExpenses)
{
    qml = std::make_unique<QmlSmoke>();
    QmlSmoke::Options options;
    options.windowSize = windowSize();
    options.initialProperties = {
        {u"route"_s, QVariantMap{{u"args"_s, QVariantMap{{u"id"_s, u"7"_s}}}}}};
    ASSERT_TRUE(qml->load(QUrl(u"qrc:/qt/qml/Velto/Travel/TripDetailScreen.qml"_s), options));
    ASSERT_TRUE(shows(u"tripCheckin"_s));
    EXPECT_EQ(qml->text(u"tripCheckin"_s), u"Check-in di sini"_s);
    ASSERT_TRUE(shows(u"tripLiveSharing"_s));
    EXPECT_EQ(qml->text(u"tripLiveSharing"_s), u"Berbagi lokasi langsung"_s);
    EXPECT_FALSE(qml->property(u"tripLiveSharing"_s, "checked").toBool());
    EXPECT_TRUE(qml->property(u"tripShareDestination"_s, "enabled").toBool());
    qml->keepScreenshot(u"travel-detail-sections"_s);
}

TEST_F(TripSectionsViewTest, TheExpenseSheetOffersTheReimbursementWithItsReceipts)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"host.qml"_s);
    QFile host(path);
    ASSERT_TRUE(host.open(QIODevice::WriteOnly));
    host.write(R"(import QtQuick
import QtQuick.Controls
import Velto.Travel

ApplicationWindow {
    visible: true
    TravelExpenseSheet {
        id: sheet
        objectName: "sheet"
    }
    Component.onCompleted: sheet.ask("7", true, ({ "end_date": "2020-01-02" }))
}
)");
    host.close();
    qml = std::make_unique<QmlSmoke>();
    QmlSmoke::Options options;
    options.windowSize = QSize(windowSize().width(), 1000);
    ASSERT_TRUE(qml->load(QUrl::fromLocalFile(path), options));
    ASSERT_TRUE(shows(u"travelExpenseSave"_s));
    EXPECT_EQ(qml->text(u"travelExpenseSave"_s), u"Simpan & ajukan"_s);
    EXPECT_TRUE(qml->item(u"travelExpenseReimburse"_s)->isVisible());
    EXPECT_TRUE(
        qml->waitFor([&] { return qml->property(u"sheet"_s, "position").toDouble() == 1.0; }));
    qml->keepScreenshot(u"travel-expense-sheet"_s);
}

} // namespace
