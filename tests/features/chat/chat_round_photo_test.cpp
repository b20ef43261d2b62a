/*
 * Loads a small QML page that shows one picture at three sizes and counts the requests reaching
 * the test backend. The first size fills a decoded picture cache shared by the process; the other
 * two then show which sizes it can serve. The cache has to be emptied around the test for the
 * counts to mean anything.
 */
#include "core/api/auth_image_provider.h"
#include "features/chat/chat_round_photo.h"
#include "tests/features/chat/chat_test_fixture.h"
#include "tests/support/qml_smoke.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::chat::ChatRoundPhoto;
using velto::test::QmlSmoke;

namespace {

class ChatRoundPhotoTest : public velto::chat::test::ChatFixture
{
protected:
    ChatRoundPhotoTest()
    {
        // The cache is static, so a picture left by an earlier test could otherwise hide the first
        // request.
        ChatRoundPhoto::clearCache();
        QImage picture(200, 200, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        // The handler reads png when a request comes in, so the member has to outlive the
        // requests.
        backend.on("GET", u"/files/ayu.png"_s,
                   [this](const auto &, auto r) { r.bytes(200, png, "image/png"); });
        // The engine takes ownership of the provider, hence the bare new.
        qml.engine().addImageProvider(u"auth"_s, new velto::core::AuthImageProvider(*client));
    }
    ~ChatRoundPhotoTest() override
    {
        EXPECT_TRUE(qml.noWarnings());
        ChatRoundPhoto::clearCache();
    }

    QByteArray png;
    QTemporaryDir dir;
    // Declared last, so it is destroyed first: the engine and its provider go before the base
    // fixture's client.
    QmlSmoke qml;
};

// One person's avatar shown at several sizes (a list row, a header, a bubble) is fetched once:
// the smaller sizes are drawn from the picture already decoded.
TEST_F(ChatRoundPhotoTest, AnAvatarShownAtASmallerSizeIsNotFetchedAgain)
{
    const QString path = dir.filePath(u"Photos.qml"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The Loader stays inactive until more is set, so the 96 pixel picture is decoded before the
    // other two exist.
    file.write(R"(import QtQuick
import Velto.Chat
Item {
    id: root
    required property string src
    property bool more: false
    width: 200; height: 200
    ChatRoundPhoto { objectName: "large"; width: 96; height: 96; url: root.src; decodeWidth: 96 }
    Loader {
        active: root.more
        sourceComponent: Column {
            ChatRoundPhoto { objectName: "small"; width: 40; height: 40; url: root.src; decodeWidth: 40 }
            ChatRoundPhoto { objectName: "larger"; width: 120; height: 120; url: root.src; decodeWidth: 120 }
        }
    }
}
)");
    // Closing flushes the text to disk before the engine reads it.
    file.close();
    const QString src = backend.baseUrl() + u"/files/ayu.png"_s;
    ASSERT_TRUE(qml.load(QUrl::fromLocalFile(path), {QSize(200, 200), {{u"src"_s, src}}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.property(u"large"_s, "ready").toBool(); }));
    EXPECT_EQ(backend.count("GET", u"/files/ayu.png"_s), 1);

    qml.root()->setProperty("more", true);
    // Of the two new sizes, 40 fits within the decoded 96 and adds no request, while 120 exceeds
    // it and adds one: 1 + 1 = 2.
    ASSERT_TRUE(qml.waitFor([&] {
        QQuickItem *small = qml.item(u"small"_s);
        QQuickItem *larger = qml.item(u"larger"_s);
        return small && larger && small->property("ready").toBool() &&
               larger->property("ready").toBool();
    }));
    // A larger size than any decoded one is fetched at that size.
    EXPECT_EQ(backend.count("GET", u"/files/ayu.png"_s), 2);
}

} // namespace
