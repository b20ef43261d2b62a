/*
 * Checks which launcher tiles a feature set and the staff flag make available, and that on a
 * desktop the launcher calls simply report nothing: no tiles, no pin, no start route.
 */
#include "core/platform/home_widget_sync.h"

#include "tests/support/await.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::AndroidHomeWidget;
using velto::core::HomeWidgetSync;

namespace {

TEST(HomeWidgets, AvailabilityByFeaturesAndStaff)
{
    // byClass gives null for an unknown name, so this dereference holds only for names in the tile
    // table.
    const auto tile = [](const QString &name) { return *HomeWidgetSync::byClass(name); };
    struct Case
    {
        QString tile;
        QSet<QString> features;
        bool staff;
        bool available;
    };
    // The tasks tile opens with either of two features; the tender tile needs its feature and
    // staff together, so each alone gives false.
    const std::vector<Case> cases = {
        {u"VeltoTodayWidget"_s, {}, false, true},
        {u"VeltoTasksWidget"_s, {u"reminders"_s}, false, true},
        {u"VeltoTasksWidget"_s, {u"tasks"_s}, false, true},
        {u"VeltoTasksWidget"_s, {u"chat"_s}, false, false},
        {u"VeltoTenderWidget"_s, {u"tender_radar"_s}, false, false},
        {u"VeltoTenderWidget"_s, {u"tender_radar"_s}, true, true},
        {u"VeltoTenderWidget"_s, {}, true, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tile(c.tile).availableFor(c.features, c.staff), c.available)
            << c.tile.toStdString();
    EXPECT_EQ(AndroidHomeWidget::all().size(), 14u);
    EXPECT_EQ(HomeWidgetSync::byClass(u"VeltoNoSuchWidget"_s), nullptr);
}

TEST(HomeWidgets, DesktopHasNoLauncherTiles)
{
    EXPECT_TRUE(velto::test::await(HomeWidgetSync::installed()).isEmpty());
    EXPECT_FALSE(velto::test::await(HomeWidgetSync::requestPin(u"VeltoTodayWidget"_s)));
    EXPECT_FALSE(HomeWidgetSync::initialRoute().has_value());
}

} // namespace
