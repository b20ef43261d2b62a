// The leads pipeline (run by hand: build/bin/marketing_bench): 2,000 leads in six stages made into
// board columns and drawn, from the pipeline's answer to the board's next frame on screen.
#include "core/json.h"
#include "features/center/core/center_api.h"
#include "features/center/marketing/lead_records.h"
#include "tools/bench/screen_bench.h"

#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace {

std::vector<Json> pipeline(int leads)
{
    const char *stages[] = {"new", "contacted", "qualified", "proposal", "negotiation", "won"};
    const char *sources[] = {"whatsapp", "email", "instagram", "website"};
    std::vector<Json> columns;
    for (const char *stage : stages)
        columns.push_back({{"status", stage}, {"label", ""}, {"leads", Json::array()}});
    for (int i = 0; i < leads; ++i)
        columns[static_cast<std::size_t>(i % 6)]["leads"].push_back(
            {{"id", "ld-" + std::to_string(i)},
             {"name", "Pengadaan perangkat kantor " + std::to_string(i)},
             {"company_name", "PT Contoh " + std::to_string(i % 97)},
             {"campaign_name", "Promo akhir tahun"},
             {"source_channel", sources[i % 4]},
             {"pipeline_status", stages[i % 6]},
             {"estimated_value", 1000000 * (i % 50)},
             {"assigned_to_name", "Dewi Contoh"}});
    return columns;
}

void BM_LeadsBoardFirstFrame(benchmark::State &state)
{
    const std::vector<Json> answer = pipeline(static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    QFile host(dir.filePath(u"BoardHost.qml"_s));
    if (!host.open(QIODevice::WriteOnly)) {
        state.SkipWithError("no temporary file");
        return;
    }
    host.write("import QtQuick\nimport Velto.Center\nimport Velto.Center.Marketing\n"
               "Item {\n    id: host\n    objectName: \"host\"\n    property var columns: []\n"
               "    DragBoard { anchors.fill: parent; columns: host.columns\n"
               "        cardDelegate: LeadBoardCard {} }\n}\n");
    host.close();
    velto::bench::ScreenWindow window(QUrl::fromLocalFile(host.fileName()), QSize(1280, 900));
    if (!window.screen()) {
        state.SkipWithError("the board did not load");
        return;
    }
    window.nextFrame();
    for (auto _ : state) {
        window.screen()->setProperty("columns", velto::center::marketing::pipelineColumns(answer));
        window.nextFrame();
        state.PauseTiming();
        window.screen()->setProperty("columns", QVariantList());
        window.nextFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LeadsBoardFirstFrame)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The columns alone, without drawing: how much of the frame the data takes.
void BM_LeadsBoardColumns(benchmark::State &state)
{
    const std::vector<Json> answer = pipeline(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(velto::center::marketing::pipelineColumns(answer));
}
BENCHMARK(BM_LeadsBoardColumns)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return velto::bench::runBenchmarks(argc, argv);
}
