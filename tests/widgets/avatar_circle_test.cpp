#include "tests/support/qml_smoke.h"

#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::test::QmlSmoke;

// The kit's QML modules are imported once for this test program (kit_gallery_test.cpp).

namespace {

constexpr auto kAvatarWindow = R"(
import QtQuick
import QtQuick.Controls
import Velto.Widgets

ApplicationWindow {
    id: win
    property url photo
    width: 200
    height: 200
    visible: true
    color: "white"
    AvatarCircle {
        objectName: "avatar"
        x: 50
        y: 50
        size: 100
        initials: "RA"
        source: win.photo
    }
}
)";

// A photo wider than high shows round inside the avatar: its corners are the page's, its middle
// the photo's, whether a graphics card renders (a shader cuts it) or the software renderer does
// (the offscreen tests and a desktop without one: a canvas cuts it).
TEST(AvatarCircleTest, APhotoIsCutRound)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage picture(300, 150, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString photo = dir.filePath(u"foto.png"_s);
    ASSERT_TRUE(picture.save(photo));
    QFile view(dir.filePath(u"Avatar.qml"_s));
    ASSERT_TRUE(view.open(QIODevice::WriteOnly));
    view.write(kAvatarWindow);
    view.close();

    QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl::fromLocalFile(view.fileName()),
                         {{}, {{u"photo"_s, QUrl::fromLocalFile(photo)}}}));
    QQuickItem *avatar = qml.item(u"avatar"_s);
    ASSERT_NE(avatar, nullptr);
    ASSERT_TRUE(qml.waitFor([&] { return avatar->property("showsPicture").toBool(); }));
    QImage shown;
    ASSERT_TRUE(qml.waitFor([&] {
        shown = qml.window()->grabWindow();
        return !shown.isNull() && shown.pixelColor(100, 100) == QColor(Qt::red);
    }));
    const qreal ratio = shown.devicePixelRatio();
    const auto at = [&](int x, int y) {
        return shown.pixelColor(qRound(x * ratio), qRound(y * ratio));
    };
    EXPECT_EQ(at(100, 100), QColor(Qt::red));
    EXPECT_EQ(at(100, 53), QColor(Qt::red)); // the top of the circle
    for (const QPoint corner : {QPoint(53, 53), QPoint(146, 53), QPoint(53, 146), QPoint(146, 146)})
        EXPECT_EQ(at(corner.x(), corner.y()), QColor(Qt::white)) << corner.x() << "," << corner.y();
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace
