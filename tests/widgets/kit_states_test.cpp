// Every kit control drawn in each of its states, in both palettes, under whichever scene graph the
// test runs on (the offscreen platform's software renderer; under Xvfb, the software renderer or
// OpenGL as QT_QUICK_BACKEND or QSG_RHI_BACKEND choose): the pixels that must differ between two
// states differ, and no state draws outside its control.
#include "core/theme/fonts.h"
#include "core/theme/velto_palette.h"
#include "tests/support/qml_smoke.h"

#include <QImage>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Qt::Literals::StringLiterals;
using velto::test::QmlSmoke;

Q_IMPORT_QML_PLUGIN(Velto_CorePlugin)
Q_IMPORT_QML_PLUGIN(Velto_WidgetsPlugin)

namespace {

constexpr auto kStates = R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Velto.Core
import Velto.Widgets

ApplicationWindow {
    id: win
    width: 960
    height: 720
    visible: true
    color: VeltoColors.paper
    // The style's theme and accent as the program's root sets them.
    Material.theme: VeltoColors.isDark ? Material.Dark : Material.Light
    Material.accent: Theme.accent
    Material.primary: Theme.primary
    ScrimDimmers {}
    FocusRing { focusItem: win.activeFocusItem }
    // A sidebar and an app bar beside the controls: a state must not draw over them.
    Rectangle { x: 0; y: 0; width: 200; height: win.height; color: VeltoColors.surface }
    Rectangle { x: 200; y: 0; width: win.width - 200; height: 60; color: VeltoColors.surface }
    Grid {
        x: 240
        y: 100
        columns: 2
        columnSpacing: 60
        rowSpacing: 28
        IconToolButton { objectName: "iconTool"; glyph: "help_outline"; tooltip: "Bantuan" }
        IconToolButton { objectName: "iconToolOff"; glyph: "help_outline"; tooltip: "Bantuan"; enabled: false }
        RoundIconButton { objectName: "roundIcon"; glyph: "add"; tooltip: "Tambah" }
        RoundIconButton { objectName: "roundIconOff"; glyph: "add"; tooltip: "Tambah"; enabled: false }
        KitButton { objectName: "outlined"; text: "Batal"; glyph: "close" }
        KitButton { objectName: "outlinedOff"; text: "Batal"; glyph: "close"; enabled: false }
        KitButton { objectName: "filled"; text: "Kirim"; fill: Theme.whatsApp; ink: Theme.textOnWhatsApp }
        KitButton { objectName: "filledOff"; text: "Kirim"; fill: Theme.whatsApp; ink: Theme.textOnWhatsApp; enabled: false }
        TextLinkButton { objectName: "link"; text: "Lupa sandi" }
        TextLinkButton { objectName: "linkOff"; text: "Lupa sandi"; enabled: false }
        AccentButton { objectName: "accent"; text: "Simpan"; fullWidth: false }
        AccentButton { objectName: "accentOff"; text: "Simpan"; fullWidth: false; hasAction: false }
        KitSwitch { objectName: "switch"; text: "Pengingat" }
        KitSwitch { objectName: "switchOff"; text: "Pengingat"; enabled: false }
        KitCheckRow { objectName: "check"; text: "Setuju"; width: 200 }
        KitCheckRow { objectName: "checkOff"; text: "Setuju"; width: 200; enabled: false }
    }
    KitTabBar {
        objectName: "tabs"
        x: 680
        y: 100
        width: 240
        KitTabButton { objectName: "tabChosen"; text: "Ringkasan" }
        KitTabButton { objectName: "tabOther"; text: "Individu" }
    }
    // A list's row, as the features' lists use it.
    KitItemDelegate { objectName: "delegate"; x: 680; y: 300; width: 240; text: "Dimas Pratama" }
    // A bar's flat button written as the style's, with its text.
    KitToolButton { objectName: "tool"; x: 680; y: 380; text: "Semua" }
    // Shown only by the case that looks at it: its turning spinner changes every frame.
    AccentButton { objectName: "accentBusy"; x: 800; y: 380; text: "Simpan"; fullWidth: false; busy: true; visible: false }
    // The style's own controls as the features use them, each in the kit's form: a flat and a
    // raised text button, a box, a radio, and a list's check and choice rows. They hover as the
    // style has it, on a desktop's pointer; the offscreen platform has no hover of its own.
    KitTextButton { objectName: "textFlat"; x: 680; y: 440; flat: true; text: "Tutup"; hoverEnabled: true }
    KitTextButton { objectName: "textRaised"; x: 820; y: 440; highlighted: true; text: "Tutup"; hoverEnabled: true }
    KitCheckBox { objectName: "checkBox"; x: 680; y: 500; text: "Selesai"; hoverEnabled: true }
    KitRadioButton { objectName: "radio"; x: 820; y: 500; text: "Sedang"; hoverEnabled: true }
    KitCheckDelegate { objectName: "checkDelegate"; x: 680; y: 560; width: 240; text: "Proyek A"; hoverEnabled: true }
    KitRadioDelegate { objectName: "radioDelegate"; x: 680; y: 620; width: 240; text: "Spam"; hoverEnabled: true }
    // A slider and a spin box on the sidebar's ground, below its top corner.
    KitSlider { objectName: "slider"; x: 10; y: 300; width: 180; hoverEnabled: true }
    // Its number stays as it is, so that a press on the plus changes nothing but the plus.
    KitSpinBox {
        x: 10
        y: 380
        width: 180
        to: 23
        hoverEnabled: true
        focusPolicy: Qt.NoFocus
        textFromValue: () => "07"
    }
    // A round button as the features' floating buttons use it.
    KitRoundButton {
        objectName: "fab"
        x: 680
        y: 200
        width: 56
        height: 56
        text: "+"
        hoverEnabled: true
        Material.background: "#ff8a00"
    }
    // A toast's close button: a light ink on the dark ground that the toast has in either palette.
    Rectangle {
        x: 10
        y: 460
        width: 120
        height: 64
        color: Theme.snackBar
        IconToolButton {
            objectName: "iconToolOnDark"
            anchors.centerIn: parent
            glyph: Theme.iconClose
            tooltip: "Tutup"
            tone: Theme.textOnDarkMuted
        }
    }
    // A field whose text is selected, on the sidebar's ground below the toast; shown only by the
    // case that looks at it, so that no other case meets its focus.
    KitTextField { objectName: "fieldSelected"; x: 10; y: 560; width: 180; text: "Dewi Lestari"; visible: false }
    KitDialog {
        objectName: "dialog"
        parent: Overlay.overlay
        title: "Gabung meeting"
        Label { text: "Isi" }
        footer: DialogFooter { confirmLabel: "Gabung" }
    }
}
)";

class KitStatesTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(velto::core::loadBundledFonts());
        velto::core::VeltoColors::use(GetParam());
        ASSERT_TRUE(qml.loadSource(kStates, {QSize(960, 720), {}}));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(qml.window()));
        QQuickWindow *window = qml.window();
        const QSGRendererInterface::GraphicsApi api = window->rendererInterface()->graphicsApi();
        RecordProperty("renderer", api == QSGRendererInterface::Software ? "software" : "hardware");
    }
    void TearDown() override
    {
        EXPECT_TRUE(qml.noWarnings());
        velto::core::VeltoColors::use(false);
    }

    QQuickItem *control(const char *name)
    {
        QQuickItem *item = qml.item(QString::fromLatin1(name));
        EXPECT_NE(item, nullptr) << name;
        return item;
    }
    // The window as drawn now, after the frame that shows the last change.
    QImage shot()
    {
        QTest::qWait(50); // one frame: a hover or press is drawn on the next one
        return qml.window()->grabWindow().convertToFormat(QImage::Format_RGB32);
    }
    static QRect rectOf(QQuickItem *item, int grow = 0)
    {
        const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        return r.toAlignedRect().adjusted(-grow, -grow, grow, grow);
    }
    // The number of pixels that differ between a and b inside (or, outside, beyond) rect.
    static int differing(const QImage &a, const QImage &b, const QRect &rect, bool inside)
    {
        int count = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (rect.contains(x, y) == inside && a.pixel(x, y) != b.pixel(x, y))
                    ++count;
        return count;
    }
    // Where pixels outside rect differ, as text for a failure's message.
    static std::string outsideBounds(const QImage &a, const QImage &b, const QRect &rect)
    {
        QRect box;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (!rect.contains(x, y) && a.pixel(x, y) != b.pixel(x, y))
                    box |= QRect(x, y, 1, 1);
        return QStringLiteral("control %1,%2 %3x%4; outside changed %5,%6 %7x%8")
            .arg(rect.x())
            .arg(rect.y())
            .arg(rect.width())
            .arg(rect.height())
            .arg(box.x())
            .arg(box.y())
            .arg(box.width())
            .arg(box.height())
            .toStdString();
    }
    // The control's pixels, placed at the origin, so that two controls can be compared.
    static QImage part(const QImage &image, QQuickItem *item) { return image.copy(rectOf(item)); }
    QColor palette(const QString &name)
    {
        QQmlExpression e(qmlContext(qml.root()), qml.root(), u"VeltoColors."_s + name);
        return e.evaluate().value<QColor>();
    }

    QmlSmoke qml;
};

// Switched off, every control looks switched off: its pixels are not those of its enabled twin.
TEST_P(KitStatesTest, ADisabledControlDoesNotLookEnabled)
{
    const QImage image = shot();
    for (const char *name :
         {"iconTool", "roundIcon", "outlined", "filled", "link", "accent", "switch", "check"}) {
        SCOPED_TRACE(name);
        QQuickItem *on = control(name);
        QQuickItem *off = control((QByteArray(name) + "Off").constData());
        ASSERT_TRUE(on && off);
        ASSERT_EQ(rectOf(on).size(), rectOf(off).size());
        EXPECT_NE(part(image, on), part(image, off));
    }
    // The switched-off icon button draws its icon in the faint ink, never in its tone.
    const QImage offIcon = part(image, control("iconToolOff"));
    const QRgb text = palette(u"text"_s).rgb();
    bool toneSeen = false;
    for (int y = 0; y < offIcon.height(); ++y)
        for (int x = 0; x < offIcon.width(); ++x)
            toneSeen = toneSeen || offIcon.pixel(x, y) == text;
    EXPECT_FALSE(toneSeen);
    qml.keepScreenshot(u"kit-states-"_s + (GetParam() ? u"dark"_s : u"light"_s));
}

// Hovered and pressed, each control changes inside itself and nowhere else (a hovered tab draws
// no disc over the sidebar and the bar, a hovered row nothing at the window's corner).
TEST_P(KitStatesTest, HoverAndPressShowInsideTheControlOnly)
{
    QQuickWindow *window = qml.window();
    // The slider comes last: its handle shrinks back from a press for a while after it.
    for (const char *name :
         {"iconTool", "roundIcon",     "outlined",      "filled",     "link",
          "accent",   "switch",        "check",         "tabOther",   "delegate",
          "tool",     "fab",           "textFlat",      "textRaised", "checkBox",
          "radio",    "checkDelegate", "radioDelegate", "kitSpinUp",  "slider"}) {
        SCOPED_TRACE(name);
        QQuickItem *item = control(name);
        ASSERT_NE(item, nullptr);
        QTest::mouseMove(window, QPoint(950, 710));
        const QImage rest = shot();
        const QPoint middle = rectOf(item).center();
        QTest::mouseMove(window, middle);
        ASSERT_TRUE(qml.waitFor([&] { return item->property("hovered").toBool(); }));
        const QImage hovered = shot();
        EXPECT_GT(differing(rest, hovered, rectOf(item), true), 0) << "hover shows";
        // Inside the control and its edge pixel (a fractional edge blends into the next pixel).
        const QRect edge = rectOf(item, 1);
        EXPECT_EQ(differing(rest, hovered, edge, false), 0)
            << "hover stays inside " << outsideBounds(rest, hovered, edge);
        QTest::mousePress(window, Qt::LeftButton, {}, middle);
        const QImage pressed = shot();
        EXPECT_GT(differing(hovered, pressed, rectOf(item), true), 0) << "press shows";
        EXPECT_EQ(differing(rest, pressed, edge, false), 0)
            << "press stays inside " << outsideBounds(rest, pressed, edge);
        QTest::mouseRelease(window, Qt::LeftButton, {}, middle);
        // Back to rest (a tab or switch the click chose), once its motion has ended.
        if (item->property("checkable").toBool()) {
            item->setProperty("checked", false);
            control("tabChosen")->setProperty("checked", true);
            QTest::qWait(400);
        }
    }
    QTest::mouseMove(window, QPoint(950, 710));
}

// On a dark ground a hovered control's fill lightens it, as it darkens a light one: a fill in the
// palette's dark text colour would not show there at all. Read away from the glyph, inside the
// round ground.
TEST_P(KitStatesTest, AHoverOnADarkGroundShows)
{
    QQuickWindow *window = qml.window();
    QQuickItem *item = control("iconToolOnDark");
    ASSERT_NE(item, nullptr);
    const QRect r = rectOf(item);
    const QPoint probe(r.center().x(), r.top() + 4);
    const auto brightness = [](QRgb c) { return qRed(c) + qGreen(c) + qBlue(c); };
    QTest::mouseMove(window, QPoint(950, 710));
    const int rest = brightness(shot().pixel(probe));
    QTest::mouseMove(window, r.center());
    ASSERT_TRUE(qml.waitFor([&] { return item->property("hovered").toBool(); }));
    EXPECT_GE(brightness(shot().pixel(probe)) - rest, 3 * 5);
    QTest::mouseMove(window, QPoint(950, 710));
}

// Reached from the keyboard, a control wears the focus ring; a chosen switch, box or tab is drawn
// unlike an unchosen one.
TEST_P(KitStatesTest, FocusAndCheckedShow)
{
    for (const char *name : {"iconTool", "roundIcon", "outlined", "link", "switch", "tabOther",
                             "textFlat", "checkBox", "checkDelegate"}) {
        SCOPED_TRACE(name);
        QQuickItem *item = control(name);
        ASSERT_NE(item, nullptr);
        const QImage rest = shot();
        item->forceActiveFocus(Qt::TabFocusReason);
        ASSERT_TRUE(qml.waitFor([&] { return item->property("visualFocus").toBool(); }));
        EXPECT_GT(differing(rest, shot(), rectOf(item, 4), true), 0);
        qml.root()->setProperty("activeFocusItem", {});
        control("tabChosen")->forceActiveFocus(Qt::OtherFocusReason);
    }
    for (const char *name :
         {"switch", "check", "tabOther", "checkBox", "radio", "checkDelegate", "radioDelegate"}) {
        SCOPED_TRACE(name);
        QQuickItem *item = control(name);
        const QImage before = part(shot(), item);
        item->setProperty("checked", true);
        EXPECT_NE(before, part(shot(), item));
        item->setProperty("checked", false);
    }
    control("tabChosen")->setProperty("checked", true);
}

// A round button keeps its disc under either renderer (its shadow layer needs shaders, which the
// software renderer has not): a point of the disc away from its glyph is its colour.
TEST_P(KitStatesTest, ARoundButtonDrawsItsDisc)
{
    QQuickItem *fab = control("fab");
    ASSERT_NE(fab, nullptr);
    const QRect r = rectOf(fab);
    const QRgb seen = shot().pixel(r.left() + 12, r.center().y());
    EXPECT_LT(std::abs(qRed(seen) - 0xff) + std::abs(qGreen(seen) - 0x8a) + std::abs(qBlue(seen)),
              24)
        << std::hex << seen;
}

// A busy accent button's spinner turns in the label's near-black on the orange, not in the window's
// accent, which is the orange itself: part of its ring is that ink.
TEST_P(KitStatesTest, ABusyAccentButtonsSpinnerShowsOnItsFill)
{
    QQuickItem *button = control("accentBusy");
    ASSERT_NE(button, nullptr);
    button->setVisible(true);
    QQuickItem *spinner = QmlSmoke::findItem(button, u"accentSpinner"_s);
    ASSERT_NE(spinner, nullptr);
    ASSERT_TRUE(spinner->isVisible());
    const QImage image = part(shot(), spinner);
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb seen = image.pixel(x, y);
            ink += qRed(seen) + qGreen(seen) + qBlue(seen) < 3 * 0x40 ? 1 : 0;
        }
    EXPECT_GT(ink, 10);
    button->setVisible(false);
}

// A tab bar stands on the palette's surface in either palette, never on the style's own ground
// (in dark, a grey band lighter than every bar around it): a corner of the bar away from the
// labels and the chosen tab's line is the surface's colour. Its last row is the soft line that
// parts it from the page.
TEST_P(KitStatesTest, ATabBarStandsOnThePalettesSurface)
{
    QQuickItem *bar = control("tabs");
    ASSERT_NE(bar, nullptr);
    const QRect r = rectOf(bar);
    const QRgb surface = palette(u"surface"_s).rgb();
    const QImage image = shot();
    for (const QPoint at :
         {QPoint(r.right() - 4, r.top() + 4), QPoint(r.left() + 4, r.top() + 4)}) {
        const QRgb seen = image.pixel(at);
        EXPECT_EQ(seen, surface) << std::hex << seen << " " << surface << std::dec << " at "
                                 << at.x() << "," << at.y();
    }
    // The unchosen tab's end: no indicator there.
    EXPECT_EQ(image.pixel(r.right() - 4, r.bottom()), palette(u"lineSoft"_s).rgb());
}

// A dialog stands on an opaque ground: the page does not show through it.
TEST_P(KitStatesTest, ADialogIsOpaque)
{
    QObject *dialog = qml.find(u"dialog"_s);
    ASSERT_NE(dialog, nullptr);
    QMetaObject::invokeMethod(dialog, "open");
    ASSERT_TRUE(qml.waitFor([&] { return dialog->property("opened").toBool(); }));
    QQuickItem *ground = qml.item(u"kitDialogGround"_s);
    ASSERT_NE(ground, nullptr);
    // Just inside the right edge, half way down: the ground alone, no text, once the opening
    // motion (the style's scale and fade) has settled.
    // Under the style's dark theme the ground now and then reads one step off its colour; a page
    // showing through would be far off.
    const QRgb surface2 = palette(u"surface2"_s).rgb();
    const auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
               std::abs(qBlue(a) - qBlue(b)) <= 2;
    };
    QRgb seen = 0;
    EXPECT_TRUE(qml.waitFor([&] {
        const QRect r = rectOf(ground);
        seen = shot().pixel(r.right() - 6, r.center().y());
        return near(seen, surface2);
    })) << std::hex
        << seen << " " << surface2;
    qml.keepScreenshot(u"kit-dialog-"_s + (GetParam() ? u"dark"_s : u"light"_s));
}

// Selected text in a field lies on a tint of the accent and keeps its own colour: the style's
// own selection is the accent itself, opaque, under text in another colour.
TEST_P(KitStatesTest, SelectedTextLiesOnATintOfTheAccent)
{
    QQuickItem *field = control("fieldSelected");
    ASSERT_NE(field, nullptr);
    field->setVisible(true);
    field->forceActiveFocus();
    QMetaObject::invokeMethod(field, "selectAll");
    const QImage image = shot();
    const QColor surface = palette(u"surface"_s);
    const QColor accent(0xff, 0x45, 0x1a);
    const auto mix = [&](auto channel) {
        return qRound(channel(surface) * 0.72 + channel(accent) * 0.28);
    };
    const QColor tint(mix([](const QColor &c) { return c.red(); }),
                      mix([](const QColor &c) { return c.green(); }),
                      mix([](const QColor &c) { return c.blue(); }));
    const auto near = [](QRgb a, const QColor &b, int by) {
        return std::abs(qRed(a) - b.red()) <= by && std::abs(qGreen(a) - b.green()) <= by &&
               std::abs(qBlue(a) - b.blue()) <= by;
    };
    int tinted = 0;
    int opaque = 0;
    const QRect r = rectOf(field);
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            tinted += near(image.pixel(x, y), tint, 3) ? 1 : 0;
            opaque += near(image.pixel(x, y), accent, 12) ? 1 : 0;
        }
    EXPECT_GT(tinted, 100) << "the selection shows as a tint";
    EXPECT_LT(opaque, 10) << "no opaque accent under the text";
    qml.keepScreenshot(u"kit-selection-"_s + (GetParam() ? u"dark"_s : u"light"_s));
}

INSTANTIATE_TEST_SUITE_P(Palettes, KitStatesTest, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "Dark" : "Light"; });

} // namespace
