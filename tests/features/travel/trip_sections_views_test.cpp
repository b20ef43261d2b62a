// The trip page's place, sharing, plan and money sections and the expense sheet over the demo
// back-end: each loads without a QML warning and shows what a person looks for first. Pictures
// land in VELTO_SCREENSHOT_DIR.
#include "tests/features/travel/travel_view_fixture.h"

#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QVariant>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::test::QmlSmoke;

namespace {

using TripSectionsViewTest = velto::test::TravelViewFixture;

// Loads the whole screen the way navigation would, with the trip id in the route's arguments, and
// looks for the controls by object name.
TEST_F(TripSectionsViewTest, ARunningTripOffersCheckinSharingAndExpenses)
{
    qml = std::make_unique<QmlSmoke>();
    QmlSmoke::Options options;
    options.windowSize = windowSize(2400);
    options.initialProperties = {
        {u"route"_s, QVariantMap{{u"args"_s, QVariantMap{{u"id"_s, u"7"_s}}}}}};
    ASSERT_TRUE(qml->load(QUrl(u"qrc:/qt/qml/Velto/Travel/TripDetailScreen.qml"_s), options));
    ASSERT_TRUE(shows(u"tripCheckin"_s));
    EXPECT_EQ(qml->text(u"tripCheckin"_s), u"Check-in di sini"_s);
    ASSERT_TRUE(shows(u"tripLiveSharing"_s));
    EXPECT_EQ(qml->text(u"tripLiveSharing"_s), u"Berbagi lokasi langsung"_s);
    // The switch is offered but off, so opening the page does not by itself share a position.
    EXPECT_FALSE(qml->property(u"tripLiveSharing"_s, "checked").toBool());
    EXPECT_TRUE(qml->property(u"tripShareDestination"_s, "enabled").toBool());
    qml->keepScreenshot(u"travel-detail-sections"_s);
}

// The sheet needs a window around it and a call to ask() to open, so a small host file is written
// and loaded in place of a screen.
TEST_F(TripSectionsViewTest, TheExpenseSheetOffersTheReimbursementWithItsReceipts)
{
    // Removes the host file when the test ends, so it has to outlive the load below.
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
    // The text must be on disk before the QML engine reads the file.
    host.close();
    qml = std::make_unique<QmlSmoke>();
    QmlSmoke::Options options;
    options.windowSize = QSize(windowSize(2400).width(), 1000);
    ASSERT_TRUE(qml->load(QUrl::fromLocalFile(path), options));
    ASSERT_TRUE(shows(u"travelExpenseSave"_s));
    EXPECT_EQ(qml->text(u"travelExpenseSave"_s), u"Simpan & ajukan"_s);
    EXPECT_TRUE(qml->item(u"travelExpenseReimburse"_s)->isVisible());
    // The sheet slides in; at position 1.0 it is fully open, and an earlier picture would catch it
    // halfway.
    EXPECT_TRUE(
        qml->waitFor([&] { return qml->property(u"sheet"_s, "position").toDouble() == 1.0; }));
    qml->keepScreenshot(u"travel-expense-sheet"_s);
}

} // namespace
