// The people directory's and the organisation's heavy paths (run by hand: build/bin/people_bench):
// a directory of 5,000 people decoded, filtered for one keystroke, drawn from its decoded data
// and after its answer, and a structure of 3,000 positions laid out, drawn after its answer and
// panned one frame.
#include "core/api/vov_oda.h"
#include "core/platform/secure_store.h"
#include "core/prefs.h"
#include "core/theme/fonts.h"
#include "features/org/chart_view.h"
#include "features/org/org_api.h"
#include "features/org/org_layout.h"
#include "features/org/org_models.h"
#include "features/org/org_structure_state.h"
#include "features/people/people_api.h"
#include "features/people/people_models.h"
#include "features/people/people_screen_state.h"
#include "tests/support/await.h"
#include "tests/support/fake_backend.h"
#include "tools/bench/screen_bench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QSet>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <string>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace {

const char *const kBenchFirstNames[] = {"Agus",   "Budi", "Citra", "Dewi",  "Eko",    "Fajar",
                                        "Gita",   "Hadi", "Indah", "Joko",  "Kurnia", "Lestari",
                                        "Made",   "Nina", "Oki",   "Putri", "Rudi",   "Sari",
                                        "Taufik", "Umar", "Wati",  "Yuni",  "Zaki"};

// The "/people" answer of a company of count people in 12 departments, ordered by name.
Json benchDirectory(int count)
{
    Json people = Json::array();
    for (int i = 0; i < count; ++i) {
        const std::string first = kBenchFirstNames[i * std::size(kBenchFirstNames) / count];
        const std::string n = std::to_string(i);
        Json p = {{"id", "p" + n},
                  {"sub", "u" + n},
                  {"name", first + " Contoh " + n},
                  {"code", "VD-" + n},
                  {"email", "orang" + n + "@demo.invalid"},
                  {"phone", "0812" + n},
                  {"position", i % 9 == 0 ? "Kepala" : "Staf"},
                  {"department", "Departemen " + std::to_string(i % 12)},
                  {"employmentType", i % 5 == 0 ? "projek" : "internal"},
                  {"location", "Kantor " + std::to_string(i % 4)}};
        if (i % 5 == 0)
            p["project"] = {{"ref", "P" + std::to_string(i % 30)},
                            {"name", "Gedung " + std::to_string(i % 30)}};
        people.push_back(std::move(p));
    }
    Json departments = Json::array();
    for (int d = 0; d < 12; ++d)
        departments.push_back({{"name", "Departemen " + std::to_string(d)}});
    return {{"people", people},
            {"departments", departments},
            {"counts", {{"all", count}}},
            {"viewer", {{"role", "hr"}, {"canEdit", true}, {"canSeeOff", true}}},
            {"me", "u0"}};
}

// The "/org" answer of count positions, eight below each, the holders on every third.
Json benchOrg(int count)
{
    Json positions = Json::array();
    for (int i = 0; i < count; ++i) {
        Json p = {{"id", "pos" + std::to_string(i)},
                  {"title", "Jabatan " + std::to_string(i)},
                  {"unitId", "u" + std::to_string(i % 20)}};
        if (i > 0)
            p["parentId"] = "pos" + std::to_string((i - 1) / 8);
        if (i % 3 == 0)
            p["holders"] = {
                {{"kind", "definitif"}, {"card", {{"name", "Pemegang " + std::to_string(i)}}}}};
        positions.push_back(std::move(p));
    }
    Json units = Json::array();
    for (int u = 0; u < 20; ++u)
        units.push_back({{"id", "u" + std::to_string(u)}, {"name", "Unit " + std::to_string(u)}});
    return {{"units", units}, {"positions", positions}};
}

void BM_PeopleDecode(benchmark::State &state)
{
    const Json answer = benchDirectory(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(velto::people::PeopleDirectory::fromJson(answer));
}
BENCHMARK(BM_PeopleDecode)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A directory served by a fake back-end, behind the process facade.
struct BenchPeopleServer
{
    explicit BenchPeopleServer(const Json &answer)
    {
        backend.listen();
        client = std::make_unique<velto::core::VovOda>(backend.baseUrl());
        velto::test::await(client->saveTokens(u"a"_s, u"r"_s));
        backend.onJson("GET", u"/people"_s, 200, answer);
        api = std::make_unique<velto::people::PeopleApi>(*client);
        velto::people::PeopleApi::setInstance(api.get());
        velto::people::peopleDirectory().reset();
    }
    ~BenchPeopleServer()
    {
        velto::people::peopleDirectory().reset();
        velto::people::PeopleApi::setInstance(nullptr);
    }

    velto::test::FakeBackend backend;
    std::unique_ptr<velto::core::VovOda> client;
    std::unique_ptr<velto::people::PeopleApi> api;
};

void BM_PeopleKeystroke(benchmark::State &state)
{
    BenchPeopleServer server(benchDirectory(5000));
    velto::people::PeopleScreenState people;
    velto::test::await(velto::people::peopleDirectory().refresh());
    bool longer = false;
    for (auto _ : state) {
        // One more or one fewer letter, as typing and erasing do.
        people.setQuery(longer ? u"dewi contoh 2"_s : u"dewi contoh"_s);
        longer = !longer;
    }
    state.counters["shown"] = people.shownCount();
}
BENCHMARK(BM_PeopleKeystroke)->Unit(benchmark::kMillisecond)->UseRealTime();

// The directory's answer fetched and decoded alone, to take from the next figure.
void BM_PeopleFetch(benchmark::State &state)
{
    BenchPeopleServer server(benchDirectory(5000));
    for (auto _ : state)
        benchmark::DoNotOptimize(velto::test::await(server.api->load(false)));
}
BENCHMARK(BM_PeopleFetch)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the request to the screen state's rows, without a window; less BM_PeopleFetch, the
// state's share of the frame below.
void BM_PeopleStateAfterData(benchmark::State &state)
{
    BenchPeopleServer server(benchDirectory(5000));
    velto::people::PeopleScreenState people;
    velto::test::await(velto::people::peopleDirectory().refresh());
    for (auto _ : state) {
        // A first load: the earlier directory goes before the timing.
        state.PauseTiming();
        velto::people::peopleDirectory().reset();
        state.ResumeTiming();
        velto::test::await(velto::people::peopleDirectory().refresh());
    }
    state.counters["shown"] = people.shownCount();
}
BENCHMARK(BM_PeopleStateAfterData)->Unit(benchmark::kMillisecond)->UseRealTime();

// The directory's rows made: the people rows the list holds, in view and in its cache.
int rowsIn(QQuickItem *item)
{
    int rows = 0;
    for (QQuickItem *child : item->childItems())
        rows += (child->objectName().startsWith(u"person_"_s) ? 1 : 0) + rowsIn(child);
    return rows;
}

// The directory screen in its window of the earlier figures, in the program's fonts (the fallback
// faces shape the icons' names as words).
struct BenchPeopleWindow
{
    BenchPeopleWindow()
        : fonts(velto::core::loadBundledFonts()),
          window(QUrl(u"qrc:/qt/qml/Velto/People/PeopleScreen.qml"_s), QSize(1024, 900),
                 {{u"route"_s, QVariantMap{{u"args"_s, QVariantMap()}}}})
    {}

    // The directory goes and its loading frame shows, outside the timing: a first load.
    void empty()
    {
        velto::people::peopleDirectory().reset();
        window.nextFrame();
        // The rows of this round go now, not inside the next round's timing: a directory opened
        // from another screen has none to take down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    bool fonts;
    velto::bench::ScreenWindow window;
};

// The decoded directory set to the frame that shows it: the screen state's rows, the list's
// delegates in view and the drawing, without the request. first_frame_swapped_ms is when the
// first frame synchronised after the directory was set was swapped; rows_made counts the people
// rows the list made for it.
void BM_PeopleFirstFrame(benchmark::State &state)
{
    BenchPeopleServer server(benchDirectory(5000));
    BenchPeopleWindow host;
    if (!host.window.screen()) {
        state.SkipWithError("the directory did not load");
        return;
    }
    const Json answer = benchDirectory(5000);
    velto::test::await(velto::people::peopleDirectory().refresh());
    velto::bench::ScreenWindow::settle(500);
    host.window.nextFrame();
    velto::bench::SwapClock clock(host.window);
    double swappedMs = 0;
    int caught = 0;
    int iterations = 0;
    int made = 0;
    double setMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        host.empty();
        auto directory = velto::people::PeopleDirectory::fromJson(answer);
        state.ResumeTiming();
        clock.arm();
        QElapsedTimer set;
        set.start();
        velto::people::peopleDirectory().set(std::move(directory));
        setMs += double(set.nsecsElapsed()) / 1e6;
        host.window.nextFrame();
        const double swapped = clock.stop();
        swappedMs += swapped;
        caught += swapped > 0 ? 1 : 0;
        ++iterations;
        state.PauseTiming();
        made = rowsIn(host.window.screen());
        state.ResumeTiming();
    }
    state.counters["first_frame_swapped_ms"] = caught > 0 ? swappedMs / caught : 0;
    state.counters["wait_ended_early"] =
        iterations > 0 ? double(iterations - caught) / iterations : 0;
    state.counters["rows_made"] = made;
    state.counters["set_ms"] = iterations > 0 ? setMs / iterations : 0;
}
BENCHMARK(BM_PeopleFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the request to the directory's frame with the answer on screen; less BM_PeopleFetch, the
// time from the data to the frame.
void BM_PeopleFrameAfterData(benchmark::State &state)
{
    BenchPeopleServer server(benchDirectory(5000));
    BenchPeopleWindow host;
    if (!host.window.screen()) {
        state.SkipWithError("the directory did not load");
        return;
    }
    velto::test::await(velto::people::peopleDirectory().refresh());
    velto::bench::ScreenWindow::settle(500);
    host.window.nextFrame();
    for (auto _ : state) {
        state.PauseTiming();
        host.empty();
        state.ResumeTiming();
        velto::test::await(velto::people::peopleDirectory().refresh());
        host.window.nextFrame();
    }
    state.counters["loads"] = server.backend.count("GET", u"/people"_s);
}
BENCHMARK(BM_PeopleFrameAfterData)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OrgLayout(benchmark::State &state)
{
    const velto::org::OrgView view =
        velto::org::OrgView::fromJson(benchOrg(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        const velto::org::OrgTree tree(view.positions);
        benchmark::DoNotOptimize(tree.layout({}));
    }
}
BENCHMARK(BM_OrgLayout)->Arg(3000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A structure served by a fake back-end, behind the process facade.
struct BenchOrgServer
{
    explicit BenchOrgServer(const Json &answer)
    {
        backend.listen();
        client = std::make_unique<velto::core::VovOda>(backend.baseUrl());
        velto::test::await(client->saveTokens(u"a"_s, u"r"_s));
        backend.onJson("GET", u"/org"_s, 200, answer);
        api = std::make_unique<velto::org::OrgApi>(*client);
        velto::org::OrgApi::setInstance(api.get());
        velto::org::orgView().reset();
    }
    ~BenchOrgServer()
    {
        velto::org::orgView().reset();
        velto::org::OrgApi::setInstance(nullptr);
    }

    velto::test::FakeBackend backend;
    std::unique_ptr<velto::core::VovOda> client;
    std::unique_ptr<velto::org::OrgApi> api;
};

void BM_OrgFetch(benchmark::State &state)
{
    BenchOrgServer server(benchOrg(3000));
    for (auto _ : state)
        benchmark::DoNotOptimize(velto::test::await(server.api->load()));
}
BENCHMARK(BM_OrgFetch)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the request to the chart's frame; less BM_OrgFetch, the chart's first frame after data.
// Then one short pan of the chart to its next frame, back and forth; and a long pan (150 px a
// frame, twenty frames one way and twenty back) that keeps bringing new cards into view.
void BM_OrgChartFrames(benchmark::State &state)
{
    BenchOrgServer server(benchOrg(3000));
    velto::bench::ScreenWindow window(QUrl(u"qrc:/qt/qml/Velto/Org/OrgStructureScreen.qml"_s),
                                      QSize(1024, 900), {{u"route"_s, QVariantMap()}});
    auto *structure = window.find<velto::org::OrgStructureState>(u"orgStructureState"_s);
    if (!structure) {
        state.SkipWithError("the structure did not load");
        return;
    }
    velto::test::await(velto::org::orgView().refresh());
    velto::bench::ScreenWindow::settle(500);
    window.nextFrame();
    const bool pan = state.range(0) == 1;
    const bool far = state.range(0) == 2;
    int step = 0;
    for (auto _ : state) {
        if (far) {
            structure->chart()->pan((step++ / 20) % 2 ? 150 : -150, 0);
        } else if (pan) {
            structure->chart()->pan(++step % 2 ? 40 : -40, 12);
        } else {
            state.PauseTiming();
            velto::org::orgView().reset();
            window.nextFrame();
            state.ResumeTiming();
            velto::test::await(velto::org::orgView().refresh());
        }
        window.nextFrame();
    }
}
BENCHMARK(BM_OrgChartFrames)
    ->ArgName("pan")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // The token pair of the benchmark's sign-in stays in memory, its preferences in a temporary
    // folder.
    QTemporaryDir dir;
    velto::core::Prefs prefs(dir.filePath(u"prefs.db"_s));
    velto::core::Prefs::setInstance(&prefs);
    velto::core::MemorySecureStore secure;
    velto::core::SecureStore::setInstance(&secure);
    const int result = velto::bench::runBenchmarks(argc, argv);
    velto::core::SecureStore::setInstance(nullptr);
    velto::core::Prefs::setInstance(nullptr);
    return result;
}
