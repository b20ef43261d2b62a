// The share intake's hot paths (run by hand: build/bin/share_bench): the targets offered (and the
// summary shown) for a share of 1,000 files, and the waiting shares read from an inbox of 200
// folders of three files each, in a throw-away private folder.
#include "features/share/share_inbox.h"
#include "features/share/share_payload.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
