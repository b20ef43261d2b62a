// The share intake's hot paths (run by hand: build/bin/share_bench): the targets offered (and the
// summary shown) for a share of 1,000 files, the waiting shares read from an inbox of 200
// folders of three files each, in a throw-away private folder, and the peak resident memory a
// 200 MB file adds while the share goes up to storage. The upload goes to a server in a process
// of its own (this program started again with "--serve"), so that only the client's memory counts.
#include "core/api/vov_oda.h"
#include "features/drive/drive_api.h"
#include "features/share/share_actions.h"
#include "features/share/share_inbox.h"
#include "features/share/share_payload.h"
#include "tests/support/await.h"
#include "tests/support/fake_backend.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include <QCoroTask>

using namespace Qt::Literals::StringLiterals;
using namespace velto::share;

namespace {

const QSet<QString> kBenchKeys{u"activity"_s, u"chat"_s,  u"feed"_s,      u"drive"_s,
                               u"editor"_s,   u"ai"_s,    u"pdf_tools"_s, u"doc_scanner"_s,
                               u"mail"_s,     u"tasks"_s, u"notes"_s,     u"reimburse"_s};

void OffersFor1000Files(benchmark::State &state)
{
    SharePayload p;
    p.id = u"bench"_s;
    p.source = u"desktop"_s;
    for (int i = 0; i < 1000; ++i)
        p.files.push_back({u"/data/foto-%1.jpg"_s.arg(i), u"foto-%1.jpg"_s.arg(i), {}, 2048});
    for (auto _ : state) {
        benchmark::DoNotOptimize(shareActionsFor(p, kBenchKeys));
        benchmark::DoNotOptimize(p.summary());
    }
}
BENCHMARK(OffersFor1000Files)->Unit(benchmark::kMillisecond);

// Runs a task that never waits on the event loop (the inbox's file work) to its end.
template <typename T>
T benchRun(QCoro::Task<T> task)
{
    std::optional<T> out;
    auto runner = [&]() -> QCoro::Task<> { out = co_await std::move(task); };
    auto running = runner();
    return std::move(*out);
}

void PendingOf200Shares(benchmark::State &state)
{
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    QFile::setPermissions(runtime.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QTemporaryDir files;
    for (int i = 0; i < 200; ++i) {
        SharePayload p;
        p.id = u"desk%1"_s.arg(i, 6, 10, QChar(u'0'));
        p.source = u"desktop"_s;
        for (int f = 0; f < 3; ++f) {
            const QString path = files.filePath(u"%1-%2.pdf"_s.arg(i).arg(f));
            QFile out(path);
            (void)out.open(QIODevice::WriteOnly);
            p.files.push_back({path, u"%1.pdf"_s.arg(f), {}, 1});
        }
        p.at = QDateTime::fromMSecsSinceEpoch(1767225600000 + i * 1000LL);
        benchRun([&]() -> QCoro::Task<bool> {
            co_await ShareInbox::write(p);
            co_return true;
        }());
    }
    for (auto _ : state) {
        const auto pending = benchRun(ShareInbox::pending());
        if (pending.size() != 200)
            state.SkipWithError("not every share was read");
        benchmark::DoNotOptimize(pending);
    }
}
BENCHMARK(PendingOf200Shares)->Unit(benchmark::kMillisecond);

constexpr qint64 kUploadBytes = 200LL * 1024 * 1024;

// A field of /proc/self/status in KiB ("VmRSS:", "VmHWM:").
long shareStatusKb(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::char_traits<char>::length(field)));
    return 0;
}

// The storage of the memory benchmark: takes any upload and names the file it stored.
int serveStorage()
{
    velto::test::FakeBackend backend;
    backend.listen();
    backend.on("POST", u"/drive/api/files"_s, [](const auto &, velto::test::Responder r) {
        r.json(201, {{"file", {{"id", "f-1"}, {"name", "rekaman.mp4"}}}, {"duplicate", false}});
    });
    std::printf("%s\n", qPrintable(backend.baseUrl()));
    std::fflush(stdout);
    return QCoreApplication::exec();
}

void StorageUploadOf200MbPeakGrowth(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"rekaman.mp4"_s);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("no temporary file");
            return;
        }
        QByteArray block(1024 * 1024, '\0');
        for (qint64 written = 0; written < kUploadBytes; written += block.size()) {
            block.fill(static_cast<char>(written >> 20));
            file.write(block);
        }
    }
    QProcess server;
    server.start(QCoreApplication::applicationFilePath(), {u"--serve"_s});
    if (!server.waitForReadyRead(20000)) {
        state.SkipWithError("the server did not start");
        return;
    }
    velto::core::VovOda client(QString::fromUtf8(server.readLine()).trimmed());
    velto::drive::DriveApi drive(client);
    velto::drive::DriveApi::setInstance(&drive);
    const std::vector<SharedItem> files{{path, u"rekaman.mp4"_s, u"video/mp4"_s, kUploadBytes}};
    long growth = 0;
    std::size_t uploaded = 0;
    for (auto _ : state) {
        const long before = shareStatusKb("VmRSS:");
        // Resets the peak to the current size, so the peak read after is this upload's.
        std::ofstream("/proc/self/clear_refs") << "5";
        const DriveShareResult result = velto::test::await(uploadShareToDrive(
            files, [](const QString &, std::optional<double>) {}, true));
        growth = shareStatusKb("VmHWM:") - before;
        uploaded = result.uploaded.size();
    }
    velto::drive::DriveApi::setInstance(nullptr);
    server.kill();
    server.waitForFinished();
    if (uploaded != 1)
        state.SkipWithError("the upload failed");
    state.counters["peak_growth_mb"] = double(growth) / 1024.0;
}
BENCHMARK(StorageUploadOf200MbPeakGrowth)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--serve") == 0)
        return serveStorage();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
