// The personal-data screens' heavy paths (run by hand: build/bin/personal_bench): HR's people
// tab with 5,000 employees, from the answer to its first frame on screen, and the resident memory
// that a 25 MB document upload, a 25 MB document download and a 50 MB payroll export add. The
// memory is measured against a server in a process of its own (this program started again with
// "--serve"), so that only the client's memory counts.
#include "core/api/vov_oda.h"
#include "features/personal/personal_api.h"
#include "features/personal/personal_hr_state.h"
#include "tests/support/await.h"
#include "tests/support/fake_backend.h"
#include "tools/bench/screen_bench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QQuickItem>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <string>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
namespace personal = velto::personal;

namespace {

constexpr qint64 kDocumentBytes = 25LL * 1024 * 1024;
constexpr qint64 kExportBytes = 50LL * 1024 * 1024;

// HR's people list as the server answers it.
Json peopleAnswer(int count)
{
    // The rows follow from the index alone, so every run gets the same list. Completeness stays
    // within 0 to 100, since 7i is taken modulo 101: row 15 gives 105 % 101 = 4. Two pending
    // changes fall on rows 0, 11, 22 and so on.
    Json people = Json::array();
    for (int i = 0; i < count; ++i)
        people.push_back({{"sub", "pd-" + std::to_string(i)},
                          {"name", "Karyawan Contoh " + std::to_string(i)},
                          {"code", "EMP-" + std::to_string(10000 + i)},
                          {"internal", i % 5 != 0},
                          {"consent", i % 3 != 0},
                          {"completeness", (i * 7) % 101},
                          {"pending", i % 11 == 0 ? 2 : 0}});
    return {{"people", people}};
}

void BM_HrPeopleFirstFrame(benchmark::State &state)
{
    velto::test::FakeBackend backend;
    backend.listen();
    const Json answer = peopleAnswer(static_cast<int>(state.range(0)));
    backend.on("GET", u"/personal/hr/people"_s,
               [&](const auto &, velto::test::Responder r) { r.json(200, answer); });
    backend.on("GET", u"/personal/hr/summary"_s, [](const auto &, velto::test::Responder r) {
        // This total is fixed and does not follow the benchmark's argument, unlike the list above.
        r.json(200, {{"pending", 0}, {"people", 5000}, {"complete", 0}});
    });
    backend.on("GET", u"/personal/hr/queue"_s, [](const auto &, velto::test::Responder r) {
        r.json(200, {{"requests", Json::array()}});
    });
    velto::core::VovOda client(backend.baseUrl());
    personal::PersonalApi api(client);
    // The instance is a pointer to a local object, so each way out of this function has to clear
    // it again.
    personal::PersonalApi::setInstance(&api);
    {
        velto::bench::ScreenWindow window(
            QUrl(u"qrc:/qt/qml/Velto/Personal/PersonalHrScreen.qml"_s), QSize(1000, 900),
            {{u"route"_s, QVariantMap()}});
        auto *hr = window.find<personal::PersonalHrState>(u"personalHrState"_s);
        if (!hr || !window.screen()) {
            state.SkipWithError("the HR console did not load");
            personal::PersonalApi::setInstance(nullptr);
            return;
        }
        window.screen()->setProperty("tab", 1);
        QElapsedTimer clock;
        clock.start();
        qint64 dataAt = -1;
        // The signal can also fire while the list is still loading, so the time is taken only once
        // loading is over and the row count equals the argument. A later signal that passes the
        // same test moves the time forward.
        const auto connection = QObject::connect(hr, &personal::PersonalHrState::changed, [&] {
            if (!hr->peopleLoading() && hr->people().size() == state.range(0))
                dataAt = clock.nsecsElapsed();
        });
        double afterDataMs = 0;
        for (auto _ : state) {
            // Without this reset the previous round's time would end the wait below at once.
            dataAt = -1;
            const qint64 start = clock.nsecsElapsed();
            hr->reloadPeople();
            // The wait polls the event loop, because the handler that sets dataAt runs from it. It
            // gives up after 10 seconds, counted in nanoseconds.
            while (dataAt < 0 && clock.nsecsElapsed() - start < 10'000'000'000LL)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            window.nextFrame();
            // Only the part from the rows' arrival to the frame, in milliseconds: data at
            // 40,000,000 ns and a frame at 55,000,000 ns give 15. The benchmark's own time also
            // holds the request and its answer. The counter keeps the last round's value.
            afterDataMs = double(clock.nsecsElapsed() - dataAt) / 1e6;
        }
        // The handler refers to locals declared after the window, which are destroyed before it. A
        // signal during the window's teardown must not reach them.
        QObject::disconnect(connection);
        state.counters["after_data_ms"] = afterDataMs;
        state.counters["rows"] = double(hr->people().size());
    }
    personal::PersonalApi::setInstance(nullptr);
}
BENCHMARK(BM_HrPeopleFirstFrame)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The server of the memory benchmarks, in a process of its own.
int serve()
{
    // Needs a running QCoreApplication, which main creates before calling this.
    velto::test::FakeBackend backend;
    backend.listen();
    QByteArray document(kDocumentBytes, '\0');
    for (qint64 i = 0; i < document.size(); ++i)
        document[i] = static_cast<char>((i * 31) % 251);
    QByteArray csv = "nama,kode,bank,no_rekening,npwp\n";
    // The loop stops at the first row that reaches the size, so the text can pass it by part of a
    // row. A row with a six-digit index is 78 bytes, so the 128 spare bytes keep the buffer from
    // growing again.
    csv.reserve(kExportBytes + 128);
    for (int i = 0; csv.size() < kExportBytes; ++i)
        csv += "Karyawan Contoh " + QByteArray::number(i) + ",EMP-" + QByteArray::number(i) +
               ",Bank Contoh," + QByteArray::number(1000000000LL + i) + ",09.254.294.3-407.000\n";
    backend.on("POST", u"/personal/me/documents"_s,
               [](const velto::test::RecordedRequest &, velto::test::Responder r) {
                   r.json(200, {{"document", {{"id", "ver-1"}}}});
               });
    backend.onPrefix("GET", u"/personal/me/documents/"_s,
                     [document](const auto &, velto::test::Responder r) {
                         r.bytes(200, document, "application/pdf");
                     });
    backend.on("GET", u"/personal/hr/export.csv"_s, [csv](const auto &, velto::test::Responder r) {
        r.bytes(200, csv, "text/csv; charset=utf-8");
    });
    // The address is the first line on standard output, and ServedClient reads it from there. It
    // is printed after the port is open, the bodies are built and the routes are set, so none of
    // that work falls inside a measurement.
    std::printf("%s\n", qPrintable(backend.baseUrl()));
    // Output to a pipe is buffered; unflushed, the line would stay here while the parent waits.
    std::fflush(stdout);
    return QCoreApplication::exec();
}

// A client of the server above; the server stops when it goes.
class ServedClient
{
public:
    // If no output comes within 20 seconds, both pointers stay null. Callers must therefore check
    // api() before use.
    ServedClient()
    {
        m_server.start(QCoreApplication::applicationFilePath(), {u"--serve"_s});
        if (!m_server.waitForReadyRead(20000))
            return;
        // readLine keeps the line break, which would otherwise end up in the address.
        m_client =
            std::make_unique<velto::core::VovOda>(QString::fromUtf8(m_server.readLine()).trimmed());
        m_api = std::make_unique<personal::PersonalApi>(*m_client);
    }
    ~ServedClient()
    {
        // The API object was built on a reference to the client, so it goes first, and both go
        // while the server still runs. The server sits in its event loop with no quit of its own,
        // hence the kill; the wait lets the process end before QProcess is destroyed.
        m_api.reset();
        m_client.reset();
        m_server.kill();
        m_server.waitForFinished();
    }
    ServedClient(const ServedClient &) = delete;
    ServedClient &operator=(const ServedClient &) = delete;

    [[nodiscard]] personal::PersonalApi *api() const { return m_api.get(); }

private:
    QProcess m_server;
    std::unique_ptr<velto::core::VovOda> m_client;
    std::unique_ptr<personal::PersonalApi> m_api;
};

void BM_DocumentUploadMemory(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"ijazah.pdf"_s);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("no temporary file");
            return;
        }
        // Written in 1 MB blocks, so this process never holds the whole document before the
        // measurement. The shift turns the offset into the block number: 3,145,728 >> 20 is 3. The
        // enclosing scope closes the file before the upload reads it.
        QByteArray block(1024 * 1024, '\0');
        for (qint64 written = 0; written < kDocumentBytes; written += block.size()) {
            block.fill(static_cast<char>(written >> 20));
            file.write(block);
        }
    }
    ServedClient served;
    if (!served.api()) {
        state.SkipWithError("the server did not start");
        return;
    }
    long growth = 0;
    for (auto _ : state) {
        const long before = velto::bench::residentKb();
        const QString id =
            velto::test::await(served.api()->uploadDocument(path, u"ijazah"_s, u"ijazah.pdf"_s));
        // The difference once the upload has ended, not its peak: memory taken and given back on
        // the way does not show.
        growth = velto::bench::residentKb() - before;
        benchmark::DoNotOptimize(id);
    }
    state.counters["rss_growth_mb"] = double(growth) / 1024.0;
}
// One round only, since a second would start with pages the first had left resident and show less
// growth.
BENCHMARK(BM_DocumentUploadMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_DocumentDownloadMemory(benchmark::State &state)
{
    ServedClient served;
    if (!served.api()) {
        state.SkipWithError("the server did not start");
        return;
    }
    long growth = 0;
    qint64 size = 0;
    for (auto _ : state) {
        const long before = velto::bench::residentKb();
        const QString path =
            velto::test::await(served.api()->downloadDocument(u"ver-1"_s, u"ijazah.pdf"_s));
        // Taken before the file is looked at and removed, so that neither counts.
        growth = velto::bench::residentKb() - before;
        // A missing file has size 0, so file_mb shows whether the download really arrived whole.
        size = QFile(path).size();
        QFile::remove(path);
    }
    state.counters["rss_growth_mb"] = double(growth) / 1024.0;
    state.counters["file_mb"] = double(size) / (1024.0 * 1024.0);
}
BENCHMARK(BM_DocumentDownloadMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_PayrollExportMemory(benchmark::State &state)
{
    ServedClient served;
    if (!served.api()) {
        state.SkipWithError("the server did not start");
        return;
    }
    long growth = 0;
    qint64 size = 0;
    for (auto _ : state) {
        const long before = velto::bench::residentKb();
        const QString path =
            velto::test::await(served.api()->exportPayroll(u"payroll Oktober 2026"_s));
        growth = velto::bench::residentKb() - before;
        size = QFile(path).size();
        // The export leaves its file on disk, and nothing else here removes it.
        QFile::remove(path);
    }
    state.counters["rss_growth_mb"] = double(growth) / 1024.0;
    state.counters["file_mb"] = double(size) / (1024.0 * 1024.0);
}
BENCHMARK(BM_PayrollExportMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    // Checked before the benchmarks start, or the child process would run them itself instead of
    // serving.
    if (argc > 1 && qstrcmp(argv[1], "--serve") == 0) {
        QCoreApplication app(argc, argv);
        return serve();
    }
    return velto::bench::runBenchmarks(argc, argv);
}
