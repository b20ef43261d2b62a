#include "tests/support/qml_smoke.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::test::QmlSmoke;

namespace {

// A locked badge beside an earned one of the same colour, both the drawn medal (no picture), on
// white.
constexpr const char *kBadges = R"(
import QtQuick
import Velto.Engagement

Rectangle {
    width: 200
    height: 100
    color: "white"

    BadgeIcon {
        objectName: "earned"
        x: 20
        y: 20
        size: 56
        badge: ({ name: "Satu", tint: "#d0342c" })
    }
    BadgeIcon {
        objectName: "locked"
        x: 120
        y: 20
        size: 56
        locked: true
        badge: ({ name: "Satu", tint: "#d0342c" })
    }
}
)";

// Sets the scene graph's backend for the windows made in this scope only.
class GraphicsApiScope
{
public:
    explicit GraphicsApiScope(QSGRendererInterface::GraphicsApi api)
        : m_previous(QQuickWindow::graphicsApi())
    {
        QQuickWindow::setGraphicsApi(api);
    }
    ~GraphicsApiScope() { QQuickWindow::setGraphicsApi(m_previous); }
    GraphicsApiScope(const GraphicsApiScope &) = delete;
    GraphicsApiScope &operator=(const GraphicsApiScope &) = delete;

private:
    QSGRendererInterface::GraphicsApi m_previous;
};

// Drawn by Qt Quick's software renderer, as on a machine whose OpenGL runs on the processor: it has
// no shaders, and the locked badge must still show, in greys, fainter than the earned one.
TEST(BadgeIconTest, ALockedBadgeShowsInGreysUnderTheSoftwareRenderer)
{
    const GraphicsApiScope software(QSGRendererInterface::Software);
    QmlSmoke qml;
    ASSERT_TRUE(qml.loadSource(kBadges, {QSize(200, 100), {}}));
    ASSERT_EQ(qml.window()->rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
    const QImage shot = qml.window()->grabWindow();
    ASSERT_FALSE(shot.isNull());
    // Inside the medal, below the glyph in it.
    const QColor earned = shot.pixelColor(48, 70);
    const QColor locked = shot.pixelColor(148, 70);
    EXPECT_GT(earned.red() - earned.blue(), 60) << earned.name().toStdString();
    EXPECT_LT(locked.lightness(), 240) << "nothing drawn: " << locked.name().toStdString();
    EXPECT_LE(std::abs(locked.red() - locked.green()), 3) << locked.name().toStdString();
    EXPECT_LE(std::abs(locked.green() - locked.blue()), 3) << locked.name().toStdString();
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace
