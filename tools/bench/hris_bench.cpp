// The HR screens' heavy paths (run by hand: build/bin/hris_bench): the first page of a directory
// of 5,000 employees from its answer to the cards the list draws, a 12-megapixel receipt shrunk
// to 2200 px as the claim form picks it, and the resident memory that ten 8 MB receipts add while
// they go up in one multipart call.
#include "core/api/vov_oda.h"
#include "core/platform/file_picker.h"
#include "features/center/core/center_api.h"
#include "features/center/core/paged_list_model.h"
#include "features/center/hris/employees_state.h"
#include "tests/support/await.h"
#include "tests/support/fake_backend.h"
#include "tools/bench/demo_session.h"
#include "tools/bench/screen_bench.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace {

// The directory's first page as the Center answers it: 30 rows of 5,000.
Json employeePage(int total)
{
    Json rows = Json::array();
    // Rows 0, 7, 14, 21 and 28 are on probation and the other 25 are active, so the cards cover
    // both states.
    for (int i = 0; i < 30; ++i)
        rows.push_back(
            {{"id", "e-" + std::to_string(i)},
             {"full_name", "Karyawan Contoh " + std::to_string(i)},
             {"email", "karyawan" + std::to_string(i) + "@demo.invalid"},
             {"position", "Full Time"},
             {"department", "Operasional"},
             {"employment_status", i % 7 == 0 ? "probation" : "active"},
             {"avatar_url", i % 2 ? "files/avatars/" + std::to_string(i) + ".jpg" : ""}});
    // The total in meta comes from the argument while data holds 30 rows whatever it is: 5,000
    // changes what the client is told, not the size of the answer.
    return {{"success", true}, {"data", rows}, {"meta", {{"total", total}, {"per_page", 30}}}};
}

void BM_EmployeeFirstPage(benchmark::State &state)
{
    velto::test::FakeBackend backend;
    // The server has to listen before the client is built, because the base URL carries its port.
    backend.listen();
    velto::core::VovOda client(backend.baseUrl());
    velto::center::CenterApi api(client);
    const Json page = employeePage(static_cast<int>(state.range(0)));
    backend.on("GET", u"/center/api/v1/hris/employees"_s,
               [&](const auto &, velto::test::Responder r) { r.json(200, page); });
    velto::center::hris::EmployeesState directory(api);
    // One refresh ahead of the loop keeps first-time costs, such as opening the connection, out of
    // the timed passes.
    velto::test::await(directory.list()->refresh());
    for (auto _ : state) {
        velto::test::await(directory.list()->refresh());
        // Builds a card for every row the model holds after the refresh; DoNotOptimize keeps the
        // compiler from dropping results that nothing reads.
        for (int i = 0; i < directory.list()->rowCount(); ++i)
            benchmark::DoNotOptimize(directory.card(i));
    }
    state.counters["rows"] = directory.list()->rowCount();
}
BENCHMARK(BM_EmployeeFirstPage)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 4000 × 3000 photo with enough detail that its JPEG is not trivially small.
QString writePhoto(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(u"struk.jpg"_s);
    QImage image(4000, 3000, QImage::Format_RGB32);
    // The fixed seed gives the same pixels, and so the same work, on each run.
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        // Red and green rise by one every 8 pixels and wrap after 2048: x = 2100 gives 262 % 256 =
        // 6. Blue is noise from 96 to 159, which JPEG cannot pack as tightly as the flat steps.
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb((x / 8) % 256, (y / 8) % 256, int(random.bounded(64)) + 96);
    }
    image.save(path, "JPEG", 90);
    return path;
}

void BM_ReceiptShrink(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString photo = writePhoto(dir);
    velto::core::FakeFilePicker picker;
    // The global instance now points to a local, so it has to be reset before this function ends.
    // The failure path leaves the loop with break, not return, so that it reaches the reset too.
    velto::core::FilePicker::setInstance(&picker);
    velto::core::ImagePickRequest request;
    request.maxWidth = 2200;
    request.quality = 85;
    int width = 0;
    for (auto _ : state) {
        picker.answers.push_back({photo});
        const auto shrunk = velto::test::await(picker.pickImage(request));
        // Opening the result to read its width and deleting it are not part of the shrink, so the
        // clock stands still for them.
        state.PauseTiming();
        if (!shrunk) {
            state.SkipWithError("the picture was not shrunk");
            break;
        }
        width = QImage(*shrunk).width();
        QFile::remove(*shrunk);
        state.ResumeTiming();
    }
    velto::core::FilePicker::setInstance(nullptr);
    state.counters["width"] = width;
}
BENCHMARK(BM_ReceiptShrink)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_ReceiptUploadMemory(benchmark::State &state)
{
    QTemporaryDir dir;
    std::vector<std::pair<QString, QString>> files;
    QByteArray block(8 * 1024 * 1024, '\0');
    for (int i = 0; i < 10; ++i) {
        const QString path = dir.filePath(u"struk-%1.jpg"_s.arg(i));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("no temporary file");
            return;
        }
        block.fill(static_cast<char>(i + 1));
        // The QFile goes out of scope at the end of the pass, which flushes and closes it before
        // the upload reads the path.
        file.write(block);
        files.emplace_back(u"files"_s, path);
    }
    // Frees the 8 MiB buffer before the baseline is taken, so that neither memory reading includes
    // it while live.
    block = QByteArray();
    velto::bench::DemoSession demo(VELTO_DEMO_BACKEND);
    if (!demo.client()) {
        state.SkipWithError("the demo back-end did not start");
        return;
    }
    velto::center::CenterApi api(*demo.client());
    long growth = 0;
    for (auto _ : state) {
        const long before = velto::bench::residentKb();
        velto::test::await(api.upload(u"/hris/reimbursements/rb-31/attachments"_s, files));
        growth = velto::bench::residentKb() - before;
    }
    state.counters["rss_growth_mb"] = double(growth) / 1024.0;
}
// A single pass, because growth is overwritten by each one, and memory kept from a first upload
// would already be in the baseline of a second.
BENCHMARK(BM_ReceiptUploadMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return velto::bench::runBenchmarks(argc, argv);
}
