// The community's heavy paths (run by hand: build/bin/social_bench): the feed with 2,000 posts,
// from the answer to its first frame on screen; 10,000 live "post-stats" events applied to that
// feed while it is shown; and a seek through the media relay, from the player's ranged request
// to the first byte of the answer.
#include "core/api/vov_oda.h"
#include "core/media/media_relay.h"
#include "core/platform/secure_store.h"
#include "features/chat/chat_api.h"
#include "features/social/post_list_state.h"
#include "features/social/social_api.h"
#include "tests/support/await.h"
#include "tests/support/fake_backend.h"
#include "tools/bench/screen_bench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
namespace social = velto::social;

namespace {

// A feed answer of count posts as the server sends them: authors, captions with a hashtag and a
// mention, likes, and every fourth a coloured text post.
Json feedAnswer(int count)
{
    // Ids run from post_0 to post_(count - 1), and BM_PostStatsApplied builds its event targets on
    // that numbering. Authors repeat every 40 posts, so post_41 belongs to usr_1.
    Json posts = Json::array();
    for (int i = 0; i < count; ++i) {
        Json post = {{"id", "post_" + std::to_string(i)},
                     {"kind", "post"},
                     {"userId", "usr_" + std::to_string(i % 40)},
                     {"author",
                      {{"id", "usr_" + std::to_string(i % 40)},
                       {"name", "Pegawai Contoh " + std::to_string(i % 40)}}},
                     {"caption", "Kabar tim gudang hari ke-" + std::to_string(i) +
                                     " bersama @ayu #gudangbaru"},
                     {"audience", "internal"},
                     {"likeCount", i % 97},
                     {"commentCount", i % 13},
                     {"likedBy", Json::array({"Ayu Lestari"})},
                     {"createdAt", "2026-12-19T08:00:00Z"},
                     {"media", Json::array()}};
        if (i % 4 == 0)
            post["style"] = {{"background", "#0B7A5F"}, {"color", "#ffffff"}};
        posts.push_back(std::move(post));
    }
    // The null cursor goes with a single page: all count posts travel in one answer.
    return {{"posts", posts}, {"nextCursor", nullptr}};
}

// The clients the screens use, over a fake back-end, as the process-wide ones.
struct SocialClients
{
    SocialClients()
    {
        backend.listen();
        backend.onJson("GET", u"/chat/api/me"_s, 200, {{"user", {{"id", "me"}}}});
        backend.onJson("GET", u"/chat/api/social/config"_s, 200, {{"isAdmin", false}});
        velto::core::SecureStore::setInstance(&secure);
        client = std::make_unique<velto::core::VovOda>(backend.baseUrl());
        velto::test::await(client->saveTokens(u"akses-1"_s, u"segar-1"_s));
        chat = std::make_unique<velto::chat::ChatApi>(*client);
        api = std::make_unique<social::SocialApi>(*client, *chat);
        social::SocialApi::setInstance(api.get());
    }
    // This body runs before any member is destroyed, so the process-wide pointers are cleared
    // while the objects they name still exist.
    ~SocialClients()
    {
        social::SocialApi::setInstance(nullptr);
        velto::core::SecureStore::setInstance(nullptr);
    }

    // The order of these members matters. They are destroyed from the last to the first, so api
    // goes before the chat and client it was built on, and the back-end and the store go last.
    velto::core::MemorySecureStore secure;
    velto::test::FakeBackend backend;
    std::unique_ptr<velto::core::VovOda> client;
    std::unique_ptr<velto::chat::ChatApi> chat;
    std::unique_ptr<social::SocialApi> api;
};

// Two times come out of this. The benchmark's own time covers a whole iteration, from refresh()
// through request and answer to the frame, while the after_data_ms, best_ms and worst_ms counters
// start only when the list has been reset with the posts.
void BM_FeedFirstFrameAfterData(benchmark::State &state)
{
    SocialClients clients;
    const Json answer = feedAnswer(static_cast<int>(state.range(0)));
    // The handler holds answer by reference, so the posts are built once, outside the timed loop,
    // and answer has to live as long as requests may come in.
    clients.backend.on("GET", u"/chat/api/feed"_s,
                       [&](const auto &, velto::test::Responder r) { r.json(200, answer); });
    // Declared after clients, the window is destroyed first, while SocialApi's instance is still
    // set.
    velto::bench::ScreenWindow window(QUrl(u"qrc:/qt/qml/Velto/Social/FeedList.qml"_s),
                                      QSize(1280, 800), {{u"sheets"_s, QVariant()}});
    auto *feed = window.find<social::PostListState>(u"feedState"_s);
    if (!feed || !window.screen()) {
        state.SkipWithError("the feed did not load");
        return;
    }
    QElapsedTimer clock;
    clock.start();
    qint64 dataAt = -1;
    // The data is in when the list is reset with the answer: refresh() itself already reports a
    // state change while the previous posts are still shown, which is not the answer.
    const auto connection = QObject::connect(feed, &social::PostListState::modelReset, [&] {
        // Only the first full reset of an iteration sets the time; a later one finds dataAt
        // already set and leaves it.
        if (dataAt < 0 && feed->count() == state.range(0))
            dataAt = clock.nsecsElapsed();
    });
    double totalMs = 0;
    double bestMs = 1e9;
    double worstMs = 0;
    for (auto _ : state) {
        dataAt = -1;
        const qint64 start = clock.nsecsElapsed();
        feed->refresh();
        // The answer can only arrive while events are processed, so the wait pumps them in short
        // turns and checks its 10 s limit between them.
        while (dataAt < 0 && clock.nsecsElapsed() - start < 10'000'000'000LL)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        window.nextFrame();
        // With dataAt at 850,000,000 ns and the clock at 874,000,000 ns after the frame, the
        // sample is 24 ms.
        const double afterDataMs = double(clock.nsecsElapsed() - dataAt) / 1e6;
        totalMs += afterDataMs;
        worstMs = std::max(worstMs, afterDataMs);
        bestMs = std::min(bestMs, afterDataMs);
    }
    // The slot writes to locals of this function, which are destroyed before the window and its
    // feed, so it must not stay connected.
    QObject::disconnect(connection);
    state.counters["after_data_ms"] = totalMs / double(state.iterations());
    state.counters["best_ms"] = bestMs;
    state.counters["worst_ms"] = worstMs;
    state.counters["posts"] = double(feed->count());
}
// The argument serves both as the number of posts generated and as the count the reset must show.
BENCHMARK(BM_FeedFirstFrameAfterData)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Loading the feed and building the events happen before the timed loop, which calls applyEvent()
// alone and never hands control to Qt's event loop in between.
void BM_PostStatsApplied(benchmark::State &state)
{
    SocialClients clients;
    const Json answer = feedAnswer(2000);
    clients.backend.on("GET", u"/chat/api/feed"_s,
                       [&](const auto &, velto::test::Responder r) { r.json(200, answer); });
    velto::bench::ScreenWindow window(QUrl(u"qrc:/qt/qml/Velto/Social/FeedList.qml"_s),
                                      QSize(1280, 800), {{u"sheets"_s, QVariant()}});
    auto *feed = window.find<social::PostListState>(u"feedState"_s);
    if (!feed) {
        state.SkipWithError("the feed did not load");
        return;
    }
    QElapsedTimer wait;
    wait.start();
    while (feed->count() < 2000 && wait.elapsed() < 10'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    if (feed->count() < 2000) {
        state.SkipWithError("the feed did not fill");
        return;
    }
    // Drawing a frame first keeps the filled list's first display out of the timing.
    window.nextFrame();
    // The events as the socket delivers them, spread over the whole feed.
    std::vector<Json> events;
    const auto count = static_cast<int>(state.range(0));
    events.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // 7919 shares no factor with 2000, so any 2000 events in a row reach every post once: i =
        // 0, 1, 2 give post_0, post_1919, post_1838. With 10,000 events each post is updated five
        // times. The product fits an int up to i = 271,181.
        events.push_back({{"event", "post-stats"},
                          {"postId", "post_" + std::to_string((i * 7919) % 2000)},
                          {"likeCount", i},
                          {"commentCount", i % 50},
                          {"viewCount", i * 3}});
    }
    for (auto _ : state) {
        for (const Json &event : events)
            feed->applyEvent(event);
    }
    state.counters["events"] = double(count);
}
BENCHMARK(BM_PostStatsApplied)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RangeSeekFirstByte(benchmark::State &state)
{
    velto::test::FakeBackend backend;
    backend.listen();
    QByteArray clip(32 * 1024 * 1024, '\0');
    // Marks the first byte of each 4096-byte block with its block number modulo 251: offset 8192
    // holds 2, and offset 1,028,096 (block 251) holds 0 again.
    for (qsizetype i = 0; i < clip.size(); i += 4096)
        clip[i] = static_cast<char>(i / 4096 % 251);
    backend.on("GET", u"/chat/api/attachments/att_reel"_s,
               [&](const velto::test::RecordedRequest &request, velto::test::Responder r) {
                   const QByteArray range = request.header("range");
                   // For "bytes=7340033-" the dash is at index 13, so mid(6, 7) yields the start
                   // offset. The end is taken as open, whatever follows the dash.
                   const qint64 from = range.mid(6, range.indexOf('-') - 6).toLongLong();
                   // The last position is inclusive, hence size - 1: "bytes
                   // 7340033-33554431/33554432".
                   r.addHeader("Content-Range", "bytes " + QByteArray::number(from) + "-" +
                                                    QByteArray::number(clip.size() - 1) + "/" +
                                                    QByteArray::number(clip.size()));
                   r.addHeader("Accept-Ranges", "bytes");
                   r.bytes(206, clip.mid(from), "video/webm");
               });
    velto::core::VovOda client(backend.baseUrl());
    velto::core::MediaRelay relay(client);
    const QUrl address =
        relay.playable(QUrl(backend.baseUrl() + u"/chat/api/attachments/att_reel"_s));
    // Offsets go 7,340,033, 14,680,066, 22,020,099, 29,360,132, then wrap to 3,145,734. The
    // modulus of size - 1 leaves at least two bytes to send after any seek.
    qint64 seek = 0;
    double firstByteMs = 0;
    for (auto _ : state) {
        // A seek deep into the clip, as the player asks after a jump.
        seek = (seek + 7'340'033) % (clip.size() - 1);
        // A new socket for each seek puts the connection set-up inside the measured time.
        QTcpSocket player;
        QElapsedTimer clock;
        clock.start();
        player.connectToHost(address.host(), static_cast<quint16>(address.port()));
        // The connection is not up yet here; the socket buffers the request and sends it once
        // events are processed.
        player.write("GET " + address.path().toLatin1() +
                     " HTTP/1.1\r\nHost: 127.0.0.1\r\nRange: bytes=" + QByteArray::number(seek) +
                     "-\r\n\r\n");
        QByteArray seen;
        qsizetype bodyAt = -1;
        while (clock.elapsed() < 10'000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            seen += player.readAll();
            // The whole buffer is searched, as the blank line may be split between two reads.
            // Found at 176, it puts the body at 180, and the wait ends once more than 180 bytes
            // are in.
            if (bodyAt < 0 && (bodyAt = seen.indexOf("\r\n\r\n")) >= 0)
                bodyAt += 4;
            if (bodyAt >= 0 && seen.size() > bodyAt)
                break;
        }
        // Overwritten in each iteration, so the counter shows the last seek, while the benchmark's
        // own time averages all of them.
        firstByteMs = double(clock.nsecsElapsed()) / 1e6;
        // The order of the tests keeps at(bodyAt) within the received bytes.
        if (bodyAt < 0 || seen.size() <= bodyAt || seen.at(bodyAt) != clip.at(seek)) {
            state.SkipWithError("the relay did not answer with the asked range");
            break;
        }
        // Drops the connection without reading the rest of the clip, which can be many megabytes.
        player.abort();
    }
    state.counters["first_byte_ms"] = firstByteMs;
}
BENCHMARK(BM_RangeSeekFirstByte)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return velto::bench::runBenchmarks(argc, argv);
}
