#include "core/media/media_relay.h"

#include "core/api/vov_oda.h"
#include "tests/support/await.h"
#include "tests/support/fake_backend.h"
#include "tests/support/test_env.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTest>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

class MediaRelayTest : public test::EnvTest
{
protected:
    MediaRelayTest()
    {
        // The backend listens before its base URL is read, and the tokens are saved before any
        // fetch, as the relay takes the authorization from this client.
        backend.listen();
        client = std::make_unique<VovOda>(backend.baseUrl());
        test::await(client->saveTokens(u"akses-1"_s, u"segar-1"_s));
        relay = std::make_unique<MediaRelay>(*client);
        clip.resize(100'000);
        // The pattern repeats after 251 bytes, which does not divide usual block sizes. A piece
        // shifted by 4096 bytes, say, would be 80 steps off in the pattern and fail the
        // comparison.
        for (int i = 0; i < clip.size(); ++i)
            clip[i] = static_cast<char>(i % 251);
        backend.on("GET", u"/chat/api/attachments/att_1"_s,
                   [this](const test::RecordedRequest &request, test::Responder r) {
                       const QByteArray range = request.header("range");
                       if (range.startsWith("bytes=")) {
                           // For "bytes=60000-" the dash is at index 11, so five characters from
                           // index 6 give 60000. An end in the range is not read: the answer runs
                           // to the last byte of the clip.
                           const qint64 from = range.mid(6, range.indexOf('-') - 6).toLongLong();
                           r.addHeader("Content-Range", "bytes " + QByteArray::number(from) + "-" +
                                                            QByteArray::number(clip.size() - 1) +
                                                            "/" + QByteArray::number(clip.size()));
                           r.addHeader("Accept-Ranges", "bytes");
                           return r.bytes(206, clip.mid(from), "video/webm");
                       }
                       r.bytes(200, clip, "video/webm");
                   });
    }

    // A GET of address as the player sends it; the reply is finished.
    std::unique_ptr<QNetworkReply> fetch(const QUrl &address, const QByteArray &range = {})
    {
        QNetworkRequest request(address);
        if (!range.isEmpty())
            request.setRawHeader("Range", range);
        std::unique_ptr<QNetworkReply> reply(network.get(request));
        EXPECT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, 10000));
        return reply;
    }

    // The relay is built on the client and the client on the backend's address, so they are
    // declared in that order and destroyed in reverse.
    test::FakeBackend backend;
    std::unique_ptr<VovOda> client;
    std::unique_ptr<MediaRelay> relay;
    QNetworkAccessManager network;
    QByteArray clip;
};

TEST_F(MediaRelayTest, ARangedRequestReachesTheApiWithTheTokenAndComesBackWhole)
{
    const QUrl address =
        relay->playable(QUrl(backend.baseUrl() + u"/chat/api/attachments/att_1"_s));
    ASSERT_EQ(address.host(), u"127.0.0.1"_s);
    const auto reply = fetch(address, "bytes=60000-");
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 206);
    // The last byte is counted from zero, so a clip of 100000 bytes ends at 99999, and the relay
    // must hand the header on unchanged.
    EXPECT_EQ(reply->rawHeader("Content-Range"), "bytes 60000-99999/100000");
    EXPECT_EQ(reply->readAll(), clip.mid(60000));
    const auto &sent = backend.requests().back();
    EXPECT_EQ(sent.header("range"), "bytes=60000-");
    EXPECT_EQ(sent.header("authorization"), "Bearer akses-1");
}

TEST_F(MediaRelayTest, OnlyTheHandedOutPathIsServedAndTheTokenStaysOffOtherHosts)
{
    const QUrl address =
        relay->playable(QUrl(backend.baseUrl() + u"/chat/api/attachments/att_1"_s));
    // A guessed path on the relay's port gets nothing and asks the API nothing.
    QUrl guessed = address;
    guessed.setPath(u"/00000000000000000000000000000000/1"_s);
    const int before = static_cast<int>(backend.requests().size());
    EXPECT_EQ(fetch(guessed)->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
    EXPECT_EQ(static_cast<int>(backend.requests().size()), before);
    // The same file under another host name of the machine is not the API's origin.
    test::FakeBackend other;
    other.listen();
    other.on("GET", u"/clip"_s,
             [this](const test::RecordedRequest &, test::Responder r) { r.bytes(200, clip); });
    // An address of another origin is still relayed in full; it just goes out without the token.
    const auto reply = fetch(relay->playable(QUrl(other.baseUrl() + u"/clip"_s)));
    EXPECT_EQ(reply->readAll().size(), clip.size());
    EXPECT_TRUE(other.requests().back().header("authorization").isEmpty());
    // After sign-out an address handed out before leads nowhere.
    relay->forget();
    EXPECT_EQ(fetch(address)->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
}

} // namespace
} // namespace velto::core
