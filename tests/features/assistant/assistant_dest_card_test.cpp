// The assistant's offer of a destination, in both palettes: its "Buka" reads as a button that
// can be pressed, its label standing out from its fill as the theme's filled buttons do.
#include "core/theme/fonts.h"
#include "core/theme/velto_palette.h"
#include "tests/support/qml_smoke.h"

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::test::QmlSmoke;

namespace {

constexpr auto kCard = R"(
import QtQuick
import Velto.Core
import Velto.Assistant

Rectangle {
    width: 560
    height: 160
    color: VeltoColors.paper
    AssistantDestCard {
        x: 20
        y: 30
        width: 520
        view: QtObject {
            property var dest: ({ "route": "/drive", "label": "VelDrive", "icon": "cloud",
                                  "reason": "SOP ada di folder Anggaran 2027" })
            property color destTint: "#33D6AE7B"
            property color accentInk: "#D6AE7B"
        }
    }
}
)";

double luminance(QRgb rgb)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) +
           0.0722 * channel(qBlue(rgb));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class AssistantDestCardTest : public ::testing::TestWithParam<bool>
{
protected:
    void TearDown() override { velto::core::VeltoColors::use(false); }
};

// The button's fill, read beside its label, and its label's ink, the pixel of the label farthest
// from the fill: the two stand 4.5 to 1 apart (a mid grey fill under dark ink, as a switched-off
// button looks, stands about 3.5 to 1).
TEST_P(AssistantDestCardTest, ItsOpenButtonReadsAsOneThatCanBePressed)
{
    ASSERT_TRUE(velto::core::loadBundledFonts());
    velto::core::VeltoColors::use(GetParam());
    QmlSmoke qml;
    ASSERT_TRUE(qml.loadSource(kCard, {QSize(560, 160), {}}));
    QQuickItem *open = qml.item(u"assistantDestOpen"_s);
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(qml.waitFor([&] { return open->isVisible() && open->width() > 0; }));
    // Past the entrance's slide and fade.
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"assistantDestCard"_s)->opacity() == 1.0; }));
    QImage image;
    QRect r;
    double seen = 0;
    EXPECT_TRUE(qml.waitFor([&] {
        image = qml.window()->grabWindow().convertToFormat(QImage::Format_RGB32);
        r = open->mapRectToScene(open->boundingRect()).toAlignedRect();
        const QRgb fill = image.pixel(r.left() + r.width() / 8, r.center().y());
        QRgb label = fill;
        for (int y = r.top() + r.height() / 4; y < r.bottom() - r.height() / 4; ++y)
            for (int x = r.left() + r.width() / 4; x < r.right() - r.width() / 4; ++x)
                if (contrast(image.pixel(x, y), fill) > contrast(label, fill))
                    label = image.pixel(x, y);
        seen = contrast(label, fill);
        return seen >= 4.5;
    })) << "label against fill "
        << seen;
    EXPECT_TRUE(qml.noWarnings());
    qml.keepScreenshot(u"assistant-dest-card-"_s + (GetParam() ? u"dark"_s : u"light"_s));
}

INSTANTIATE_TEST_SUITE_P(Palettes, AssistantDestCardTest, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "Dark" : "Light"; });

} // namespace
