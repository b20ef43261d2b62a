// The storage's heavy paths (run by hand: build/bin/drive_bench): the view rows of a 5,000-file
// listing from the moment its answer is in, the summary and tags of 2,000,000 characters of text,
// and the memory a 200 MB upload adds while it streams to a local server.
#include "core/api/vov_oda.h"
#include "features/drive/drive_api.h"
#include "features/drive/drive_extract.h"
#include "features/drive/drive_screen_state.h"
#include "tests/support/await.h"
#include "tests/support/fake_backend.h"

#include <QFile>
#include <QGuiApplication>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace {

long residentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

void BM_ListingRows(benchmark::State &state)
{
    velto::test::FakeBackend backend;
    backend.listen();
    velto::core::VovOda client(backend.baseUrl());
    velto::drive::DriveApi api(client);
    velto::drive::DriveScreenState::useApi(&api);
    Json files = Json::array();
    for (int i = 0; i < state.range(0); ++i)
        files.push_back({{"id", "f" + std::to_string(i)},
                         {"name", "Laporan " + std::to_string(i) + ".pdf"},
                         {"mime", "application/pdf"},
                         {"size", 1000 + i},
                         {"ownerName", "Dewi"},
                         {"updatedAt", "2026-03-01T08:00:00Z"}});
    backend.onJson("GET", u"/drive/api/files"_s, 200, {{"files", files}});
    backend.onJson("GET", u"/drive/api/folders"_s, 200, {{"folders", Json::array()}});
    velto::drive::DriveScreenState screen;
    for (auto _ : state) {
        // Answer in, rows built: what stands between the data and the first frame of the list.
        velto::test::await(screen.load(false, true));
        benchmark::DoNotOptimize(screen.files().size());
    }
    velto::drive::DriveScreenState::useApi(nullptr);
}
BENCHMARK(BM_ListingRows)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_Extraction(benchmark::State &state)
{
    QString text;
    const QString sentence =
        u"Rapat anggaran gudang membahas jadwal pindahan dan biaya operasional kuartal. "_s;
    while (text.size() < state.range(0))
        text += sentence;
    text.truncate(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(velto::drive::deriveLocalMetadata(text, u"catatan.txt"_s));
}
BENCHMARK(BM_Extraction)->Arg(2'000'000)->Unit(benchmark::kMillisecond);

void BM_UploadMemory(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"besar.bin"_s);
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        const QByteArray block(1024 * 1024, 'x');
        for (int i = 0; i < state.range(0); ++i)
            file.write(block);
    }
    // A server that reads and drops the body, so that only the client's memory is counted.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&server] {
        QTcpSocket *socket = server.nextPendingConnection();
        auto header = std::make_shared<QByteArray>();
        auto left = std::make_shared<qint64>(-1);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, header, left] {
            if (*left < 0) {
                *header += socket->readAll();
                const qsizetype end = header->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                const qsizetype at = header->toLower().indexOf("content-length:");
                *left = header->mid(at + 15, header->indexOf('\r', at) - at - 15)
                            .trimmed()
                            .toLongLong() -
                        (header->size() - end - 4);
            } else {
                *left -= socket->readAll().size();
            }
            if (*left <= 0)
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                              "Content-Length: 2\r\nConnection: close\r\n\r\n{}");
        });
    });
    velto::core::VovOda client(u"http://127.0.0.1:"_s + QString::number(server.serverPort()) +
                               u"/v1"_s);
    velto::drive::DriveApi api(client);
    for (auto _ : state) {
        const long before = residentKb();
        long peak = before;
        velto::test::await(api.upload(path, u"besar.bin"_s, u"/"_s, u"one_1_a"_s, u"workspace"_s,
                                      [&](double) { peak = std::max(peak, residentKb()); }));
        state.counters["growth_mb"] = double(peak - before) / 1024.0;
    }
}
BENCHMARK(BM_UploadMemory)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
