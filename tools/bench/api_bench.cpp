// Speed of the API client against the fake back-end on loopback, compared in the same run with
// the same request through a bare QNetworkAccessManager, and the throughput of the event-stream
// parser on its own.
#include "core/api/sse_parser.h"
#include "core/api/vov_oda.h"
#include "tests/support/await.h"
#include "tests/support/fake_backend.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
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
