// The projects' board and locations rules (run by hand: build/bin/projects_bench): a board of
// 1,000 tasks in 10 columns, each column's cards gathered and filtered as the board draws them,
// drawn from the tasks' answer to the board's next frame on screen (in the program's fonts), and
// one card moved to another column; the cards of a page of 30 of 5,000 locations; and the memory a
// 50 MB document adds while it is uploaded.
#include "core/api/vov_oda.h"
#include "core/theme/fonts.h"
#include "features/center/core/center_api.h"
#include "features/center/form/form_page_state.h"
#include "features/center/operational/project_documents_state.h"
#include "features/center/operational/project_locations.h"
#include "features/center/operational/project_records.h"
#include "tools/bench/demo_session.h"
#include "tools/bench/screen_bench.h"

#include <QCoreApplication>
#include <QDate>
#include <QEventLoop>
#include <QFile>
#include <QQuickItem>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <string>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
namespace ops = velto::center::operational;

namespace {

std::vector<Json> boardColumnsAnswer()
{
    std::vector<Json> columns;
    for (int c = 0; c < 10; ++c)
        columns.push_back({{"id", "c" + std::to_string(c)},
                           {"name", "Kolom " + std::to_string(c + 1)},
                           {"position", c + 1},
                           {"color", "#2456A5"},
                           {"column_type", c == 9 ? "done" : "todo"}});
    return columns;
}

// Half the tasks assigned, a quarter of those by the column's rule, as the server names them.
std::vector<Json> board()
{
    std::vector<Json> tasks;
    const char *priorities[] = {"low", "medium", "high", "critical"};
    const char *assignees[] = {"Budi Santoso", "Sari Dewi", "Andi Pratama", "Rina Wulandari"};
    for (int i = 0; i < 1000; ++i) {
        const bool assigned = i % 2 != 0;
        tasks.push_back({{"id", "t" + std::to_string(i)},
                         {"column_id", "c" + std::to_string(i % 10)},
                         {"position", i / 10 + 1},
                         {"title", "Kartu " + std::to_string(i)},
                         {"priority", priorities[i % 4]},
                         {"label", i % 3 ? "desain" : "bug"},
                         {"assignee_id", assigned ? Json("101") : Json()},
                         {"assignee_name", assigned ? Json(assignees[i / 2 % 4]) : Json()},
                         {"assigned_via", assigned && i % 8 == 1 ? "auto" : "manual"},
                         {"due_date", "2027-01-" + std::to_string(10 + i % 18) + "T00:00:00Z"}});
    }
    return tasks;
}

// The board's card slots under an item, at any depth.
int cardsIn(const QQuickItem *item)
{
    int count = item->objectName().startsWith(u"boardCard_"_s) ? 1 : 0;
    for (const QQuickItem *child : item->childItems())
        count += cardsIn(child);
    return count;
}

// Every column's cards in order, the hidden ones left out: what one filter change redraws.
void BM_BoardFilter(benchmark::State &state)
{
    const std::vector<Json> tasks = board();
    const ops::TaskFilter filter{u"mine"_s, u"high"_s, {}};
    const QDate today(2027, 1, 15);
    for (auto _ : state) {
        int shown = 0;
        for (int c = 0; c < 10; ++c)
            for (const Json *task : ops::columnTasks(tasks, u"c"_s + QString::number(c)))
                shown += ops::taskPasses(*task, filter, u"101"_s, today) ? 1 : 0;
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_BoardFilter)->Unit(benchmark::kMillisecond);

// The board drawn from its tasks: the columns made from the answer, then the next frame of the
// project's drag board with its task cards, in a window of the program's size.
void BM_BoardFirstFrame(benchmark::State &state)
{
    const std::vector<Json> columns = boardColumnsAnswer();
    const std::vector<Json> tasks = board();
    const QDate today(2027, 1, 15);
    // The cards' texts and icons in the program's own faces: the fallback faces shape the icons'
    // names as words.
    velto::core::loadBundledFonts();
    QTemporaryDir dir;
    QFile host(dir.filePath(u"BoardHost.qml"_s));
    if (!host.open(QIODevice::WriteOnly)) {
        state.SkipWithError("no temporary file");
        return;
    }
    host.write("import QtQuick\nimport Velto.Center\nimport Velto.Center.Operational\n"
               "Item {\n    id: host\n    objectName: \"host\"\n    property var columns: []\n"
               "    DragBoard { anchors.fill: parent; columns: host.columns; movable: true\n"
               "        cardDelegate: TaskCard {} }\n}\n");
    host.close();
    velto::bench::ScreenWindow window(QUrl::fromLocalFile(host.fileName()), QSize(1280, 900));
    if (!window.screen()) {
        state.SkipWithError("the board did not load");
        return;
    }
    window.nextFrame();
    // As the other boards' benches: the swap of the board's own frame, how often the wait ended
    // on an earlier one, and how many cards the first frame made (those in view only).
    velto::bench::SwapClock clock(window);
    double swappedMs = 0;
    int caught = 0;
    int iterations = 0;
    int made = 0;
    for (auto _ : state) {
        clock.arm();
        window.screen()->setProperty("columns",
                                     ops::boardColumns(columns, tasks, {}, u"101"_s, today));
        window.nextFrame();
        const double swapped = clock.stop();
        swappedMs += swapped;
        caught += swapped > 0 ? 1 : 0;
        ++iterations;
        state.PauseTiming();
        made = cardsIn(window.screen());
        window.screen()->setProperty("columns", QVariantList());
        window.nextFrame();
        // The columns of this round go now, not inside the next round's timing: a board opened
        // from another screen has none to take down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["first_frame_swapped_ms"] = caught > 0 ? swappedMs / caught : 0;
    state.counters["wait_ended_early"] =
        iterations > 0 ? double(iterations - caught) / iterations : 0;
    state.counters["cards_made"] = made;
}
BENCHMARK(BM_BoardFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The columns alone, without drawing: how much of the first frame the data takes.
void BM_BoardColumns(benchmark::State &state)
{
    const std::vector<Json> columns = boardColumnsAnswer();
    const std::vector<Json> tasks = board();
    const QDate today(2027, 1, 15);
    for (auto _ : state)
        benchmark::DoNotOptimize(ops::boardColumns(columns, tasks, {}, u"101"_s, today));
}
BENCHMARK(BM_BoardColumns)->Unit(benchmark::kMillisecond)->UseRealTime();

// One card carried to another column and back, each place renumbered at once.
void BM_BoardMove(benchmark::State &state)
{
    std::vector<Json> tasks = board();
    bool there = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            ops::applyMove(tasks, u"t5"_s, there ? u"c5"_s : u"c7"_s, u"t17"_s));
        there = !there;
    }
}
BENCHMARK(BM_BoardMove)->Unit(benchmark::kMicrosecond);

// The first page of the locations list (30 of 5,000) turned into its cards.
void BM_LocationsPage(benchmark::State &state)
{
    std::vector<Json> page;
    for (int i = 0; i < 30; ++i)
        page.push_back({{"id", i},
                        {"name", "Lokasi " + std::to_string(i)},
                        {"city", "Bogor"},
                        {"province", "Jawa Barat"},
                        {"latitude", "-6.59"},
                        {"longitude", 106.8 + i / 100.0},
                        {"radius_meters", 150},
                        {"project_count", i % 4}});
    for (auto _ : state)
        for (const Json &row : page)
            benchmark::DoNotOptimize(ops::locationCard(row));
}
BENCHMARK(BM_LocationsPage)->Unit(benchmark::kMicrosecond);

// A 50 MB document (the largest allowed) uploaded from the project's "Dokumen" form to the demo
// back-end in a process of its own: the growth of this process's memory while it streams,
// sampled every 10 ms, and after it.
void BM_DocumentUploadMemory(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"gambar-kerja.pdf"_s);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("no temporary file");
            return;
        }
        QByteArray block(1024 * 1024, '\0');
        for (int i = 0; i < 50; ++i) {
            block.fill(static_cast<char>('a' + i % 26));
            file.write(block);
        }
    }
    velto::bench::DemoSession demo(VELTO_DEMO_BACKEND);
    if (!demo.client()) {
        state.SkipWithError("the demo back-end did not start");
        return;
    }
    velto::center::CenterApi api(*demo.client());
    velto::center::ProjectDocumentsState documents(api);
    documents.setProjectId(u"41"_s);
    long peak = 0;
    long after = 0;
    bool saved = false;
    for (auto _ : state) {
        velto::center::FormPageState *form = nullptr;
        QObject::connect(
            &documents, &velto::center::ProjectDocumentsState::formRequested, &documents,
            [&form](velto::center::FormPageState *f, const QVariantMap &) { form = f; },
            Qt::SingleShotConnection);
        documents.uploadForm(path, u"gambar-kerja.pdf"_s, QFile(path).size(), false, false);
        if (!form) {
            state.SkipWithError("the upload form did not open");
            break;
        }
        const long before = velto::bench::residentKb();
        QEventLoop loop;
        QTimer sampler;
        QObject::connect(&sampler, &QTimer::timeout, &sampler,
                         [&] { peak = std::max(peak, velto::bench::residentKb() - before); });
        QObject::connect(form, &velto::center::FormPageState::finished, &loop, [&] {
            saved = true;
            loop.quit();
        });
        QObject::connect(form, &velto::center::FormPageState::changed, &loop, [&] {
            if (!form->isBusy() && !form->submitError().isEmpty())
                loop.quit();
        });
        sampler.start(10);
        form->submit();
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        loop.exec();
        sampler.stop();
        after = velto::bench::residentKb() - before;
        if (!saved) {
            state.SkipWithError("the upload did not finish");
            break;
        }
    }
    state.counters["rss_peak_growth_mb"] = double(peak) / 1024.0;
    state.counters["rss_growth_after_mb"] = double(after) / 1024.0;
}
BENCHMARK(BM_DocumentUploadMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return velto::bench::runBenchmarks(argc, argv);
}
