#include "core/api/auth_image_provider.h"

#include "tests/core/api/api_fixture.h"
#include "tests/support/qml_smoke.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::test::QmlSmoke;
using velto::test::Responder;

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

// The red photo stands round in the avatar at 50,50 (100 wide) of the white window: its corners
// are the page's, its middle the photo's.
void expectDrawnRound(QmlSmoke &qml)
{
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
}

QImage widePhoto()
{
    QImage picture(300, 150, QImage::Format_RGB32);
    picture.fill(Qt::red);
    return picture;
}

// A photo wider than high shows round inside the avatar: its corners are the page's, its middle
// the photo's, whether a graphics card renders (a shader cuts it) or the software renderer does
// (the offscreen tests and a desktop without one: a canvas cuts it).
TEST(AvatarCircleTest, APhotoIsCutRound)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString photo = dir.filePath(u"foto.png"_s);
    ASSERT_TRUE(widePhoto().save(photo));
    QFile view(dir.filePath(u"Avatar.qml"_s));
    ASSERT_TRUE(view.open(QIODevice::WriteOnly));
    view.write(kAvatarWindow);
    view.close();

    QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl::fromLocalFile(view.fileName()),
                         {{}, {{u"photo"_s, QUrl::fromLocalFile(photo)}}}));
    expectDrawnRound(qml);
    EXPECT_TRUE(qml.noWarnings());
}

// A colleague's photo lies on the program's own server behind the user's token: the avatar
// fetches it through the program's image provider, which sends the token, and draws it round
// (a plain fetch got "Host requires authentication" and showed the initials).
class AvatarPhotoTest : public velto::test::ApiTest
{};

TEST_F(AvatarPhotoTest, AColleaguesPhotoComesWithTheTokenAndIsDrawnRound)
{
    signIn();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    widePhoto().save(&buffer, "PNG");
    QByteArrayList tokens;
    backend.on("GET", u"/people/photos/usr_ayu"_s, [&](const auto &request, Responder r) {
        tokens << request.header("authorization");
        if (request.header("authorization") == "Bearer akses-1")
            r.bytes(200, png, "image/png");
        else
            r.json(401, {{"error", "Sesi tidak valid"}});
    });
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile view(dir.filePath(u"Avatar.qml"_s));
    ASSERT_TRUE(view.open(QIODevice::WriteOnly));
    view.write(kAvatarWindow);
    view.close();

    QmlSmoke qml;
    qml.engine().addImageProvider(u"auth"_s, new velto::core::AuthImageProvider(*client));
    const QUrl photo(backend.baseUrl() + u"/people/photos/usr_ayu"_s);
    ASSERT_TRUE(qml.load(QUrl::fromLocalFile(view.fileName()), {{}, {{u"photo"_s, photo}}}));
    expectDrawnRound(qml);
    // Every fetch of it carried the token (the software renderer's round cut loads its own copy).
    ASSERT_FALSE(tokens.isEmpty());
    for (const QByteArray &token : tokens)
        EXPECT_EQ(token, "Bearer akses-1");
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace
