#include "core/theme/velto_palette.h"
#include "tests/support/latch.h"
#include "tests/support/qml_smoke.h"
#include "widgets/startup_sequence.h"
#include "widgets/velto_one_app_state.h"

#include <QFile>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::StartupSequence;

namespace {

using velto::test::Latch;

class AppRootTest : public velto::test::QmlSmokeTest
{};

TEST_F(AppRootTest, ShowsNothingThenTheSplashThenTheApplicationRoot)
{
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Widgets/AppRoot.qml"_s)));
    ASSERT_NE(qml.window(), nullptr);
    EXPECT_EQ(qml.window()->title(), u"Velto Duz"_s);
    EXPECT_EQ(qml.find(u"bootSplash"_s), nullptr);
    EXPECT_EQ(qml.find(u"veltoOneApp"_s), nullptr);

    // One step that lasts until the test lets it end, while the splash shows.
    Latch latch;
    velto::core::StartupPlan plan;
    plan.desktop = {u"desktop"_s, []() -> QCoro::Task<> { co_return; }};
    plan.steps.push_back({u"settings"_s, [&latch]() -> QCoro::Task<> { co_await latch; }, 1h});
    plan.mountRoot = [] { velto::core::VeltoOneAppState::instance().mount(); };
    // The program shows its window here: the splash stands in it already, so that the window's
    // first frame is the splash's.
    bool splashWhenShown = false;
    plan.onSplash = [&] { splashWhenShown = qml.find(u"bootSplash"_s) != nullptr; };
    StartupSequence::instance().start(std::move(plan));
    EXPECT_TRUE(splashWhenShown);
    ASSERT_TRUE(qml.waitFor([&] { return qml.find(u"bootSplash"_s) != nullptr; }));
    EXPECT_EQ(qml.text(u"bootSplashTitle"_s), u"Velto Duz"_s);
    EXPECT_EQ(qml.find(u"veltoOneApp"_s), nullptr);
    // The window itself is the splash's ground, so that no frame before the splash shows another
    // colour (a light flash before a dark splash).
    EXPECT_EQ(qml.window()->color(),
              QColor::fromRgb(StartupSequence::instance().systemDark() ? 0x141414 : 0xF6F5F2));

    latch.open();
    ASSERT_TRUE(qml.waitFor([&] { return qml.find(u"veltoOneApp"_s) != nullptr; }));
    EXPECT_EQ(qml.find(u"bootSplash"_s), nullptr);
    EXPECT_NE(velto::core::VeltoOneAppState::instance().router(), nullptr);
}

// The window and its splash load no controls; the style comes with the root. A popup on the
// window's overlay, which takes its style from the window and not from the item that made it,
// has the palette's theme and colours from the root's first frame on and follows a switch, and
// the window's font (no capitals on buttons).
TEST_F(AppRootTest, TheRootBringsTheStyleToTheWholeWindow)
{
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Widgets/AppRoot.qml"_s)));
    ASSERT_NE(qml.window(), nullptr);
    // The dark palette is in force when the root mounts (start-up chooses it just before).
    if (StartupSequence::instance().rootMounted()) {
        velto::core::VeltoColors::use(true);
    } else {
        velto::core::StartupPlan plan;
        plan.desktop = {u"desktop"_s, []() -> QCoro::Task<> { co_return; }};
        plan.beforeMount = [] { velto::core::VeltoColors::use(true); };
        plan.mountRoot = [] { velto::core::VeltoOneAppState::instance().mount(); };
        StartupSequence::instance().start(std::move(plan));
    }
    ASSERT_TRUE(qml.waitFor([&] { return qml.find(u"veltoOneApp"_s) != nullptr; }));

    // Made by an item of the content, as a screen makes its dialog, shown on the overlay.
    QQmlComponent component(&qml.engine());
    component.setData(R"(import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Velto.Core
Item {
    readonly property bool dark: popup.Material.theme === Material.Dark
    readonly property color ground: popup.Material.backgroundColor
    readonly property color paper: VeltoColors.paper
    readonly property int capitals: button.font.capitalization
    Popup {
        id: popup
        parent: Overlay.overlay
        visible: true
        Button { id: button; text: "Simpan" }
    }
})",
                      QUrl(u"qrc:/probe/Probe.qml"_s));
    auto *content = qml.item(u"veltoOneApp"_s);
    ASSERT_NE(content, nullptr);
    std::unique_ptr<QObject> popup(component.createWithInitialProperties(
        {{u"parent"_s, QVariant::fromValue(content)}}, qmlContext(qml.root())));
    ASSERT_NE(popup, nullptr) << component.errorString().toStdString();
    const QQuickWindow *window = qml.window();
    EXPECT_TRUE(popup->property("dark").toBool());
    EXPECT_EQ(popup->property("ground").value<QColor>(), popup->property("paper").value<QColor>());
    EXPECT_EQ(window->color(), popup->property("paper").value<QColor>());
    EXPECT_EQ(popup->property("capitals").toInt(), int(QFont::MixedCase));

    velto::core::VeltoColors::use(false);
    EXPECT_FALSE(popup->property("dark").toBool());
    EXPECT_EQ(popup->property("ground").value<QColor>(), popup->property("paper").value<QColor>());
    EXPECT_EQ(window->color(), popup->property("paper").value<QColor>());
}

// The ring follows the control that took the focus from the keyboard, as the window root has it.
TEST_F(AppRootTest, KeyboardFocusShowsTheFocusRing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(u"Ring.qml"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(import QtQuick
import QtQuick.Controls
import Velto.Widgets
ApplicationWindow {
    id: window
    width: 300; height: 200; visible: true
    FocusRing { objectName: "focusRing"; focusItem: window.activeFocusItem }
    Column {
        Button { objectName: "first"; text: "Satu" }
        Button { objectName: "second"; text: "Dua" }
    }
})");
    file.close();
    ASSERT_TRUE(qml.load(QUrl::fromLocalFile(file.fileName())));
    auto *ring = qobject_cast<QQuickItem *>(qml.find(u"focusRing"_s));
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->isVisible());
    qml.window()->requestActivate();
    QTest::keyClick(qml.window(), Qt::Key_Tab);
    QQuickItem *focused = qml.window()->activeFocusItem();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName(), u"first"_s);
    EXPECT_TRUE(ring->isVisible());
    EXPECT_EQ(ring->parentItem(), focused);
    QTest::keyClick(qml.window(), Qt::Key_Tab);
    EXPECT_EQ(ring->parentItem(), qml.item(u"second"_s));
}

// An entrance made while its content is hidden (behind a loading state) waits instead of
// playing unseen, then plays once when the content shows.
TEST_F(AppRootTest, EntranceWaitsWhileHiddenAndPlaysOnceShown)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(u"Enter.qml"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(import QtQuick
import Velto.Widgets
Item {
    width: 300; height: 200
    Item {
        objectName: "box"; anchors.fill: parent; visible: false
        FadeSlideIn {
            objectName: "entrance"; width: 100; height: 20
            Rectangle { objectName: "content"; width: 100; height: 20 }
        }
    }
})");
    file.close();
    ASSERT_TRUE(qml.load(QUrl::fromLocalFile(file.fileName())));
    auto *content = qml.item(u"content"_s);
    ASSERT_NE(content, nullptr);
    QQuickItem *holder = content->parentItem();
    QTest::qWait(400); // longer than the whole entrance
    EXPECT_FALSE(qml.property(u"entrance"_s, "entered").toBool());
    EXPECT_EQ(holder->opacity(), 0.0);

    qml.item(u"box"_s)->setVisible(true);
    ASSERT_TRUE(qml.waitFor([&] { return qml.property(u"entrance"_s, "entered").toBool(); }));
    EXPECT_EQ(holder->opacity(), 1.0);
    EXPECT_EQ(holder->y(), 0.0);
    // Hidden and shown again, it stays in place.
    qml.item(u"box"_s)->setVisible(false);
    qml.item(u"box"_s)->setVisible(true);
    EXPECT_EQ(holder->opacity(), 1.0);
}

} // namespace
