// The adjust tool's fragment program and its blur pass drawn by a real graphics interface,
// against their CPU port:
// the preview a person sees and the photo "Terapkan" makes must be the same picture. Runs on a
// private X server (the offscreen platform draws in software, where no program runs).
#include "features/studio/photo_adjust.h"
#include "features/studio/photo_adjust_port.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace velto::studio;

namespace {

// Colours, edges and a dark and a light corner: every step of the program has something to move.
QImage shaderFixture()
{
    // Red runs 0 to 255 across and green 0 to 255 down, since 95 and 63 are the last column and
    // row. Blue switches every 8 pixels between 200 and a value from 40 to 99, which gives hard
    // edges for sharpening and blur.
    QImage image(96, 64, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool block = ((x / 8) + (y / 8)) % 2 == 0;
            image.setPixel(x, y, qRgb(x * 255 / 95, y * 255 / 63, block ? 200 : 40 + (x * y) % 60));
        }
    return image;
}

// The markers are filled in order: views folder, width, height, photo address. The window takes
// the fixture's size and smoothing is off, so one photo pixel lands on one window pixel. The
// aliases let the test set the program's inputs on the root object.
constexpr auto kShaderScene = R"(
import QtQuick
import "%1" as Studio
Window {
    property alias values: shaded.values
    property alias blurShare: shaded.blurShare
    width: %2; height: %3; visible: true; color: "black"
    Image { id: photo; source: "%4"; smooth: false }
    Studio.AdjustShaderView {
        id: shaded
        objectName: "shaded"
        anchors.fill: parent
        source: ShaderEffectSource { sourceItem: photo; hideSource: true }
    }
}
)";

// The worst gap in any single colour channel, not a sum: (10, 20, 30) against (12, 20, 29) gives
// 2. Alpha is ignored, and b must be at least as large as a, which the caller asserts first.
int largestDifference(const QImage &a, const QImage &b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

TEST(StudioShader, TheProgramDrawsWhatItsCpuPortComputes)
{
    ASSERT_TRUE(AdjustShader::available());
    const QImage fixture = shaderFixture();
    QTemporaryDir dir;
    const QString png = dir.filePath(u"foto.png"_s);
    // PNG is lossless, so the scene loads exactly the pixels the CPU port is given.
    ASSERT_TRUE(fixture.save(png));

    QQmlEngine engine;
    QQmlComponent scene(&engine);
    const QString views = QUrl::fromLocalFile(QStringLiteral(VELTO_STUDIO_VIEWS)).toString();
    scene.setData(QString::fromLatin1(kShaderScene)
                      .arg(views)
                      .arg(fixture.width())
                      .arg(fixture.height())
                      .arg(QUrl::fromLocalFile(png).toString())
                      .toUtf8(),
                  QUrl::fromLocalFile(dir.filePath(u"Scene.qml"_s)));
    // Declared after the engine and the component, so the window is destroyed before them.
    std::unique_ptr<QObject> root(scene.create());
    ASSERT_TRUE(root) << scene.errorString().toStdString();
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    ASSERT_NE(window, nullptr);
    // The graphics interface is settled only when the scene graph starts, so it is asked for after
    // the window is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const QSGRendererInterface::GraphicsApi api = window->rendererInterface()->graphicsApi();
    if (api == QSGRendererInterface::Software || api == QSGRendererInterface::Unknown)
        GTEST_SKIP() << "this display draws in software: no fragment program runs";

    struct Case
    {
        const char *name;
        AdjustState state;
    };
    // Builds a state from named values; withValue returns a changed copy, so each result is
    // assigned back before the next key is set.
    auto withUser = [](std::initializer_list<std::pair<const char *, double>> values) {
        AdjustState state;
        for (const auto &[key, v] : values)
            state.adjust = state.adjust.withValue(QString::fromLatin1(key), v);
        return state;
    };
    AdjustState senja;
    senja.preset = u"senja"_s;
    AdjustState noir;
    noir.preset = u"noir"_s;
    AdjustState drama;
    drama.preset = u"drama"_s;
    drama.intensity = 0.6;
    // Each group of steps is tried alone first, so a mismatch points at its step; presets and
    // combined steps follow. The unchanged case shows whether the scene itself already alters
    // pixels.
    const Case cases[] = {
        {"nothing changed", AdjustState{}},
        {"colour steps", withUser({{"exposure", 0.4},
                                   {"contrast", -0.3},
                                   {"saturation", 0.7},
                                   {"warmth", -0.5},
                                   {"tint", 0.6},
                                   {"fade", 0.5}})},
        {"tonal ranges", withUser({{"highlights", -0.8}, {"shadows", 0.9}})},
        {"vignette and grain", withUser({{"vignette", 0.9}, {"grain", 1.0}})},
        {"sharpen", withUser({{"sharpen", 1.0}})},
        {"senja", senja},
        {"noir", noir},
        {"drama at 0.6", drama},
        // The blur comes after the program: grain and sharpening blurred, not drawn sharp.
        {"grain and sharpen, then blur",
         withUser({{"grain", 1.0}, {"sharpen", 1.0}, {"blur", 1.0}})},
    };
    const QSizeF size(fixture.size());
    for (const Case &c : cases) {
        // Both sides start from the same state: the drawn side gets it as uniforms plus a blur
        // share, the computed side works it out inside applyAdjustFull.
        const PhotoAdjust effective = c.state.effective();
        const std::vector<float> values = effective.uniforms(c.state.matrix(), size, size);
        // QML takes the numbers as a list of doubles; widening a float to a double loses nothing.
        QVariantList list;
        for (const float v : values)
            list << static_cast<double>(v);
        root->setProperty("values", list);
        root->setProperty("blurShare", adjustBlurSigma(effective, 1.0));
        auto *shaded = root->findChild<QQuickItem *>(u"shaded"_s);
        ASSERT_NE(shaded, nullptr);
        // A program that failed to build would leave a picture not worth comparing, so status 2
        // stops the test here and prints the program's log.
        ASSERT_NE(shaded->property("status").toInt(), 2)
            << shaded->property("log").toString().toStdString();
        // The grab renders a frame with the properties just set, so no separate wait for a repaint
        // is needed. Both pictures are brought to the same format before comparing.
        const QImage drawn = window->grabWindow().convertToFormat(QImage::Format_ARGB32);
        // A display that scales windows would give a grab of another size; pixel by pixel
        // comparison needs equal sizes.
        ASSERT_EQ(drawn.size(), fixture.size()) << c.name;
        const QImage computed =
            applyAdjustFull(fixture, c.state).convertToFormat(QImage::Format_ARGB32);
        // Eight-bit textures and single-precision rounding: a level or two apart at most.
        EXPECT_LE(largestDifference(drawn, computed), 2) << c.name;
    }
}

} // namespace
