#include "core/api/auth_image_provider.h"

#include "tests/core/api/api_fixture.h"
#include "tests/core/api/flood_server.h"

#include <QBuffer>
#include <QEventLoop>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickImageResponse>
#include <QQuickTextureFactory>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>
#include <thread>

// The view below imports Velto.Core, the only module it needs.
Q_IMPORT_QML_PLUGIN(Velto_CorePlugin)

using namespace Qt::Literals::StringLiterals;
using velto::core::AuthImageProvider;
using velto::test::ApiTest;
using velto::test::FakeBackend;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace {

QByteArray png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

struct Loaded
{
    QImage image;
    QString error;
};

// Asks the provider for url as an Image element would and waits for the answer (up to wait ms).
Loaded load(AuthImageProvider &provider, const QString &url, QSize requested = {}, int wait = 5000)
{
    const QString source = AuthImageProvider::sourceFor(url);
    const QString id = source.mid(QStringLiteral("image://auth/").size());
    std::unique_ptr<QQuickImageResponse> response(provider.requestImageResponse(id, requested));
    QEventLoop loop;
    QObject::connect(response.get(), &QQuickImageResponse::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(wait, &loop, &QEventLoop::quit);
    loop.exec();
    std::unique_ptr<QQuickTextureFactory> factory(response->textureFactory());
    return {factory ? factory->image() : QImage(), response->errorString()};
}

class AuthImageProviderTest : public ApiTest
{
protected:
    AuthImageProviderTest()
    {
        foreign.listen();
        signIn(u"akses-rahasia"_s);
    }

    // Serves a 6x4 PNG at path on server and keeps the requests that reach it.
    void servePng(FakeBackend &server, const QString &pathWithinHost)
    {
        server.onRaw("GET", pathWithinHost, [](const RecordedRequest &, Responder r) {
            r.bytes(200, png(6, 4), "image/png");
        });
    }

    FakeBackend foreign;
    AuthImageProvider provider{*client};
};

TEST_F(AuthImageProviderTest, OwnHostGetsTheBearerTokenAndTheImageArrives)
{
    servePng(backend, u"/v1/files/foto.png"_s);
    const Loaded loaded = load(provider, backend.address(u"/v1/files/foto.png"_s));
    EXPECT_EQ(loaded.error, QString());
    EXPECT_EQ(loaded.image.size(), QSize(6, 4));
    ASSERT_EQ(backend.requests().size(), 1);
    EXPECT_EQ(backend.requests().front().header("authorization"), "Bearer akses-rahasia");
}

TEST_F(AuthImageProviderTest, AnExpiredTokenIsRenewedOnceLikeEveryOtherRequest)
{
    serveRefresh();
    backend.onRaw("GET", u"/v1/foto.png"_s, [](const RecordedRequest &request, Responder r) {
        if (request.header("authorization") == "Bearer akses-baru-1")
            r.bytes(200, png(6, 4), "image/png");
        else
            r.json(401, {{"error", "Token kedaluwarsa"}});
    });
    const Loaded renewed = load(provider, backend.baseUrl() + u"/foto.png"_s);
    EXPECT_EQ(renewed.image.size(), QSize(6, 4)) << renewed.error.toStdString();
    EXPECT_EQ(refreshCalls, 1);

    // A token the server keeps refusing is renewed once, not in a loop.
    backend.onRaw("GET", u"/v1/tolak.png"_s, [](const RecordedRequest &, Responder r) {
        r.json(401, {{"error", "Token kedaluwarsa"}});
    });
    const Loaded refused = load(provider, backend.baseUrl() + u"/tolak.png"_s);
    EXPECT_TRUE(refused.image.isNull());
    EXPECT_EQ(refreshCalls, 2);
}

TEST_F(AuthImageProviderTest, ForeignHostAndRedirectsAwayFromTheOwnHostGetNoToken)
{
    servePng(foreign, u"/cdn/foto.png"_s);
    backend.onRaw("GET", u"/v1/files/pindah.png"_s, [this](const RecordedRequest &, Responder r) {
        r.redirect(302, foreign.address(u"/cdn/foto.png"_s));
    });

    const Loaded direct = load(provider, foreign.address(u"/cdn/foto.png"_s));
    EXPECT_EQ(direct.image.size(), QSize(6, 4));
    const Loaded redirected = load(provider, backend.address(u"/v1/files/pindah.png"_s));
    EXPECT_EQ(redirected.error, QString());
    EXPECT_EQ(redirected.image.size(), QSize(6, 4));

    ASSERT_EQ(foreign.requests().size(), 2);
    for (const auto &request : foreign.requests())
        EXPECT_EQ(request.header("authorization"), QByteArray()) << request.path.toStdString();
    // The own host did get the token for its own address.
    EXPECT_EQ(backend.requests().front().header("authorization"), "Bearer akses-rahasia");
}

// A view that names one side only (an avatar's decode width, an Image's sourceSize.width) gets
// the picture at that side, not whole; nothing is enlarged.
TEST_F(AuthImageProviderTest, APictureIsDecodedAtTheSizeTheViewAskedFor)
{
    backend.onRaw("GET", u"/v1/foto.png"_s, [](const RecordedRequest &, Responder r) {
        r.bytes(200, png(60, 40), "image/png");
    });
    const struct
    {
        QSize requested;
        QSize decoded;
    } cases[] = {
        {{}, {60, 40}},       {{30, 0}, {30, 20}},  {{30, -1}, {30, 20}}, {{0, 20}, {30, 20}},
        {{-1, 10}, {15, 10}}, {{120, 0}, {60, 40}}, {{12, 12}, {12, 8}},
    };
    for (const auto &c : cases) {
        const Loaded loaded = load(provider, backend.address(u"/v1/foto.png"_s), c.requested);
        EXPECT_EQ(loaded.image.size(), c.decoded)
            << c.requested.width() << "x" << c.requested.height();
    }
}

TEST_F(AuthImageProviderTest, FailuresGiveAnEmptyImageWithAReason)
{
    AuthImageProvider small(*client, 1024);
    backend.onRaw("GET", u"/v1/besar.png"_s, [](const RecordedRequest &, Responder r) {
        r.bytes(200, QByteArray(4096, 'x'), "image/png");
    });
    backend.onRaw("GET", u"/v1/rusak.png"_s, [](const RecordedRequest &, Responder r) {
        r.bytes(200, "bukan gambar", "image/png");
    });
    backend.onRaw("GET", u"/v1/putus.png"_s, [](const RecordedRequest &, Responder r) {
        r.raw("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 5000\r\n\r\n" +
              png(6, 4));
        r.drop();
    });

    for (const QString &path :
         {u"/v1/besar.png"_s, u"/v1/rusak.png"_s, u"/v1/putus.png"_s, u"/v1/tidak-ada.png"_s}) {
        const Loaded loaded =
            load(path == u"/v1/besar.png"_s ? small : provider, backend.address(path));
        EXPECT_TRUE(loaded.image.isNull()) << path.toStdString();
        EXPECT_FALSE(loaded.error.isEmpty()) << path.toStdString();
    }
    const Loaded address = load(small, u"file:///etc/passwd"_s);
    EXPECT_TRUE(address.image.isNull());
    EXPECT_FALSE(address.error.isEmpty());
}

// An image without a length that never ends is refused at the limit, and while the window is
// busy the network thread reads no further ahead than its buffer (it used to take in all the
// server sent until the window came back to count it).
TEST_F(AuthImageProviderTest, AFloodIsReadNoFurtherThanTheLimitAndTheBuffer)
{
    constexpr qint64 kMiB = 1024 * 1024;
    const qint64 kSocketSlack = velto::test::loopbackSocketSlack();
    velto::test::FloodServer flood("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n"
                                   "Connection: close\r\n\r\n",
                                   400 * kMiB, std::chrono::seconds(20));
    velto::core::VovOda flooded(flood.baseUrl());
    AuthImageProvider images(flooded);
    // The window is busy for a moment once the answer flows, as when it lays out a screen.
    QTimer busy;
    busy.setInterval(5);
    QObject::connect(&busy, &QTimer::timeout, &busy, [&] {
        if (flood.sent() < kMiB)
            return;
        busy.stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    });
    busy.start();
    const Loaded loaded = load(images, flood.baseUrl() + u"/banjir.png"_s, {}, 30'000);
    EXPECT_TRUE(loaded.image.isNull());
    EXPECT_FALSE(loaded.error.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return flood.done(); }, 20'000));
    EXPECT_LT(flood.sent(), AuthImageProvider::kMaxImageBytes + kMiB + kSocketSlack);
}

TEST_F(AuthImageProviderTest, ViewsLoadThroughTheSingletonSource)
{
    servePng(backend, u"/v1/avatars/a%20b.png"_s);
    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    engine.addImageProvider(u"auth"_s, new AuthImageProvider(*client));
    QQmlComponent component(&engine);
    component.setData(R"(import QtQuick
import Velto.Core
Image {
    required property string address
    asynchronous: true
    source: AuthImage.source(address)
})",
                      QUrl());
    std::unique_ptr<QObject> image(component.createWithInitialProperties(
        {{u"address"_s, backend.address(u"/v1/avatars/a%20b.png"_s)}}));
    ASSERT_TRUE(image) << component.errorString().toStdString();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (image->property("status").toInt() != 2) // Loading
            loop.quit();
    });
    poll.start(10);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(image->property("status").toInt(), 1); // Ready
    EXPECT_EQ(image->property("sourceSize").toSize(), QSize(6, 4));
    ASSERT_EQ(backend.requests().size(), 1);
    EXPECT_EQ(backend.requests().front().header("authorization"), "Bearer akses-rahasia");

    QQmlEngine installed;
    AuthImageProvider::install(installed);
    EXPECT_NE(installed.imageProvider(u"auth"_s), nullptr);
}

// The account's photo keeps its address when a new one is uploaded: a view that follows the
// picture epoch asks the server again after a bump instead of showing the engine's cached copy,
// and the bumped source still reaches the same address.
TEST_F(AuthImageProviderTest, ABumpedEpochFetchesAPictureAtTheSameAddressAgain)
{
    int served = 0;
    backend.onRaw("GET", u"/v1/profile/avatar/current"_s,
                  [&served](const RecordedRequest &, Responder r) {
                      ++served;
                      r.bytes(200, png(served == 1 ? 6 : 8, 4), "image/png");
                  });
    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    engine.addImageProvider(u"auth"_s, new AuthImageProvider(*client));
    QQmlComponent component(&engine);
    component.setData(R"(import QtQuick
import Velto.Core
Image {
    required property string address
    asynchronous: true
    source: AuthImage.sourceAt(address, AuthImage.epoch)
})",
                      QUrl());
    std::unique_ptr<QObject> image(component.createWithInitialProperties(
        {{u"address"_s, backend.address(u"/v1/profile/avatar/current"_s)}}));
    ASSERT_TRUE(image) << component.errorString().toStdString();
    const auto shown = [&](int width) {
        return QTest::qWaitFor(
            [&] {
                return image->property("status").toInt() == 1 &&
                       image->property("sourceSize").toSize() == QSize(width, 4);
            },
            5000);
    };
    ASSERT_TRUE(shown(6));

    AuthImageProvider::bumpPictures();
    EXPECT_TRUE(image->property("source").toString().startsWith(u"image://auth/v"_s));
    EXPECT_TRUE(shown(8));
    EXPECT_EQ(served, 2);
    EXPECT_EQ(backend.requests().back().header("authorization"), "Bearer akses-rahasia");
}

} // namespace
