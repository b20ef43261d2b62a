// Speed of the API client against the fake back-end on loopback, compared in the same run with
// the same request through a bare QNetworkAccessManager, and the throughput of the event-stream
// parser on its own. The posts of bodies larger than one socket write (Qt writes 16 KiB at a
// time) show what the client's switching off Nagle's algorithm saves: the bare manager, on a
// server of its own, still waits for the delayed acknowledgement between the writes.
#include "core/api/sse_parser.h"
#include "core/api/vov_oda.h"
#include "tests/support/await.h"
#include "tests/support/fake_backend.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryDir>
#include <QUrl>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <string>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace {

// A 2 KB JSON object, the size of a typical record screen's answer.
Json twoKilobyteObject()
{
    Json out = Json::object();
    for (int i = 0; out.dump().size() < 2048; ++i)
        out["field_" + std::to_string(i)] = "nilai " + std::to_string(i * 7919);
    return out;
}

struct Server
{
    Server()
    {
        backend.listen();
        backend.onJson("GET", u"/bench/record"_s, 200, twoKilobyteObject());
    }
    velto::test::FakeBackend backend;
};

Server &server()
{
    static Server s;
    return s;
}

QCoro::Task<Json> bareGet(QNetworkAccessManager &network, QUrl url)
{
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(url)));
    co_await qCoro(reply.get()).waitForFinished();
    const QByteArray body = reply->readAll();
    co_return Json::parse(body.constBegin(), body.constEnd());
}

// The same GET of a 2 KB JSON object through the client and through a bare
// QNetworkAccessManager (reading and parsing the answer), alternating request by request so that
// both see the same machine load. Reports both mean times and the client's overhead.
void BM_GetOverhead(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    velto::core::VovOda client(server().backend.baseUrl());
    QNetworkAccessManager network;
    const QUrl url(server().backend.baseUrl() + u"/bench/record"_s);
    Clock::duration viaClient{}, bare{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(velto::test::await(client.get(u"/bench/record"_s)).size());
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(velto::test::await(bareGet(network, url)).size());
        const auto t2 = Clock::now();
        viaClient += t1 - t0;
        bare += t2 - t1;
    }
    const auto us = [&](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() /
               static_cast<double>(state.iterations());
    };
    state.counters["client_us"] = us(viaClient);
    state.counters["bare_us"] = us(bare);
    state.counters["overhead_pct"] = (us(viaClient) / us(bare) - 1.0) * 100.0;
}
BENCHMARK(BM_GetOverhead)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The mean of a summed duration per benchmark iteration, in milliseconds.
double meanMs(std::chrono::steady_clock::duration total, const benchmark::State &state)
{
    return std::chrono::duration<double, std::milli>(total).count() /
           static_cast<double>(state.iterations());
}

QCoro::Task<> barePost(QNetworkAccessManager &network, QUrl url, QByteArray body)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
    std::unique_ptr<QNetworkReply> reply(network.post(request, body));
    co_await qCoro(reply.get()).waitForFinished();
}

QCoro::Task<> bareUpload(QNetworkAccessManager &network, QUrl url, QString path)
{
    auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setRawHeader("Content-Disposition", R"(form-data; name="file"; filename="foto.bin")");
    auto *file = new QFile(path, form);
    file->open(QIODevice::ReadOnly);
    part.setBodyDevice(file);
    form->append(part);
    std::unique_ptr<QNetworkReply> reply(network.post(QNetworkRequest(url), form));
    form->setParent(reply.get());
    co_await qCoro(reply.get()).waitForFinished();
}

// One POST of a JSON body of range(0) bytes (an attendance entry with its photo is about 40 kB)
// through the client and through a bare manager, alternating; each on a server of its own, so
// that the client's connections are not the bare manager's.
void BM_PostBody(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    velto::test::FakeBackend own;
    velto::test::FakeBackend other;
    for (auto *backend : {&own, &other}) {
        backend->listen();
        backend->onJson("POST", u"/absensi/clock"_s, 200, {{"message", "ok"}});
    }
    velto::core::VovOda client(own.baseUrl());
    QNetworkAccessManager network;
    const QUrl url(other.baseUrl() + u"/absensi/clock"_s);
    const Json body = {{"photo", std::string(static_cast<size_t>(state.range(0)), 'A')}};
    const QByteArray bytes = QByteArray::fromStdString(body.dump());
    Clock::duration viaClient{}, bare{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        velto::test::await(client.post(u"/absensi/clock"_s, body));
        const auto t1 = Clock::now();
        velto::test::await(barePost(network, url, bytes));
        const auto t2 = Clock::now();
        viaClient += t1 - t0;
        bare += t2 - t1;
    }
    state.counters["client_ms"] = meanMs(viaClient, state);
    state.counters["bare_ms"] = meanMs(bare, state);
}
BENCHMARK(BM_PostBody)->Arg(2'000)->Arg(40'000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 1 MB file uploaded as a multipart form, through the client and through a bare manager.
void BM_Upload1MB(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    velto::test::FakeBackend own;
    velto::test::FakeBackend other;
    for (auto *backend : {&own, &other}) {
        backend->listen();
        backend->onJson("POST", u"/drive/upload"_s, 200, {{"id", "f1"}});
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(u"foto.bin"_s);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray(1'000'000, 'f'));
    file.close();
    velto::core::VovOda client(own.baseUrl());
    QNetworkAccessManager network;
    const QUrl url(other.baseUrl() + u"/drive/upload"_s);
    Clock::duration viaClient{}, bare{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        velto::test::await(client.upload(u"/drive/upload"_s, path));
        const auto t1 = Clock::now();
        velto::test::await(bareUpload(network, url, path));
        const auto t2 = Clock::now();
        viaClient += t1 - t0;
        bare += t2 - t1;
    }
    state.counters["client_ms"] = meanMs(viaClient, state);
    state.counters["bare_ms"] = meanMs(bare, state);
}
BENCHMARK(BM_Upload1MB)->Unit(benchmark::kMillisecond)->UseRealTime();

QByteArray eventStream(qsizetype size)
{
    QByteArray out;
    int n = 0;
    while (out.size() < size) {
        out += "event: push\r\nid: " + QByteArray::number(n++) +
               "\r\ndata: {\"type\":\"chat\",\"title\":\"Pesan baru\",\"body\":\"Halo, rapat "
               "dipindah ke pukul 14.00 di ruang Merapi \xF0\x9F\x99\x82\"}\r\n\r\n";
    }
    return out;
}

void BM_SseParser(benchmark::State &state)
{
    const QByteArray stream = eventStream(8 * 1024 * 1024);
    const qsizetype piece = state.range(0);
    for (auto _ : state) {
        velto::core::SseParser parser;
        size_t events = 0;
        for (qsizetype at = 0; at < stream.size(); at += piece)
            events +=
                parser.feed(QByteArrayView(stream).sliced(at, qMin(piece, stream.size() - at)))
                    .size();
        benchmark::DoNotOptimize(events);
    }
    state.SetBytesProcessed(state.iterations() * stream.size());
}
BENCHMARK(BM_SseParser)->Arg(16 * 1024)->Arg(1400)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
