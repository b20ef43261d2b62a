// The forms screens' heavy paths (run by hand: build/bin/forms_bench): the fill screen's first
// frame with a 300-question preview (no request), the builder's first frame once its 300-question
// form has arrived from the loopback server, one whole-body save body serialised, and the
// responses summary's first frame over 10,000 responses; and one structural edit of that builder.
// The first frames are timed twice: in a fresh engine and window each time, and opened in the one
// window the run keeps (InWindow), as the program opens a screen.
#include "core/api/vov_oda.h"
#include "core/json.h"
#include "features/forms/form_builder_state.h"
#include "features/forms/form_fill_state.h"
#include "features/forms/form_responses_state.h"
#include "features/forms/forms_api.h"
#include "features/forms/forms_model.h"
#include "tests/support/fake_backend.h"
#include "tools/bench/screen_bench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickItem>

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using namespace velto::forms;

namespace {

// A form of count questions cycling through the sixteen types, in ten sections.
Json formOf(int count)
{
    Json sections = Json::array();
    for (int s = 0; s < 10; ++s)
        sections.push_back({{"id", "s" + std::to_string(s)},
                            {"title", "Bagian " + std::to_string(s + 1)},
                            {"questions", Json::array()}});
    for (int i = 0; i < count; ++i) {
        Json q = FQuestion::blank(QTypes::all()[i % 16]).toJson();
        q["title"] = "Pertanyaan nomor " + std::to_string(i + 1) + " tentang layanan kantor?";
        q["required"] = i % 3 == 0;
        sections[size_t(i * 10 / count)]["questions"].push_back(q);
    }
    return {{"id", "f1"},        {"slug", "bench"},
            {"status", "draft"}, {"title", "Formulir besar"},
            {"role", "owner"},   {"schema", {{"sections", sections}}}};
}

// The fill screen shows one section: the whole form in one, the heaviest page.
Json onePageOf(int count)
{
    Json form = formOf(count);
    Json all = Json::array();
    for (const Json &s : form["schema"]["sections"])
        for (const Json &q : s["questions"])
            all.push_back(q);
    form["schema"] = {{"sections", {{{"id", "s0"}, {"title", ""}, {"questions", all}}}}};
    form["availability"] = {{"open", true}};
    return {{"form", form}, {"canSubmit", true}};
}

struct Services
{
    Services() : client((backend.listen(), backend.baseUrl())), api(client)
    {
        FormsApi::setInstance(&api);
    }
    ~Services() { FormsApi::setInstance(nullptr); }
    velto::test::FakeBackend backend;
    velto::core::VovOda client;
    FormsApi api;
};

void waitFor(const std::function<bool()> &done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void BM_FillFirstFrame(benchmark::State &state)
{
    Services services;
    const QString preview = QString::fromStdString(onePageOf(int(state.range(0))).dump());
    for (auto _ : state) {
        velto::bench::ScreenWindow window(QUrl(u"qrc:/qt/qml/Velto/Forms/FormFillScreen.qml"_s),
                                          QSize(1280, 800), {{u"previewJson"_s, preview}});
        window.nextFrame();
    }
}
BENCHMARK(BM_FillFirstFrame)->Arg(6)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same screen opened in a window and engine that were there before, as the program opens
// it: the screen's own cost, without a fresh engine's and window's. The second argument 0 opens
// it again in the window the run keeps (its types already loaded, as on a second visit); 1 opens
// it in a window made for it outside the timing, the types loaded anew (a first visit, whose
// engine has not yet loaded even the shared widgets).
void BM_FillFirstFrameInWindow(benchmark::State &state)
{
    Services services;
    const QString preview = QString::fromStdString(onePageOf(int(state.range(0))).dump());
    const bool fresh = state.range(1) == 1;
    auto host = std::make_unique<velto::bench::ScreenHost>(QSize(1280, 800));
    for (auto _ : state) {
        if (fresh) {
            state.PauseTiming();
            host = std::make_unique<velto::bench::ScreenHost>(QSize(1280, 800));
            state.ResumeTiming();
        }
        if (!host->open(QUrl(u"qrc:/qt/qml/Velto/Forms/FormFillScreen.qml"_s),
                        {{u"previewJson"_s, preview}})) {
            state.SkipWithError("the fill screen did not load");
            return;
        }
        host->nextFrame();
        state.PauseTiming();
        host->close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FillFirstFrameInWindow)
    ->Args({6, 0})
    ->Args({300, 0})
    ->Args({300, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The fill screen's state alone for that preview: the form read and the first section's rows.
void BM_FillState(benchmark::State &state)
{
    const QString preview = QString::fromStdString(onePageOf(int(state.range(0))).dump());
    for (auto _ : state) {
        FormFillState fill;
        fill.setPreviewJson(preview);
        benchmark::DoNotOptimize(fill.questionRows()->rowCount());
    }
}
BENCHMARK(BM_FillState)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_BuilderFirstFrame(benchmark::State &state)
{
    Services services;
    services.backend.onJson("GET", u"/forms/f1"_s, 200,
                            Json{{"form", formOf(int(state.range(0)))}});
    for (auto _ : state) {
        velto::bench::ScreenWindow window(QUrl(u"qrc:/qt/qml/Velto/Forms/FormBuilderScreen.qml"_s),
                                          QSize(1280, 800), {{u"formId"_s, u"f1"_s}});
        state.PauseTiming();
        // The answer from the loopback server is not the screen's cost.
        auto *builder = window.screen()->findChild<FormBuilderState *>();
        waitFor([&] { return builder && builder->loaded(); });
        state.ResumeTiming();
        window.nextFrame();
    }
}
BENCHMARK(BM_BuilderFirstFrame)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BuilderFirstFrameInWindow(benchmark::State &state)
{
    Services services;
    services.backend.onJson("GET", u"/forms/f1"_s, 200,
                            Json{{"form", formOf(int(state.range(0)))}});
    velto::bench::ScreenHost host(QSize(1280, 800));
    for (auto _ : state) {
        QQuickItem *screen = host.open(QUrl(u"qrc:/qt/qml/Velto/Forms/FormBuilderScreen.qml"_s),
                                       {{u"formId"_s, u"f1"_s}});
        state.PauseTiming();
        auto *builder = screen ? screen->findChild<FormBuilderState *>() : nullptr;
        waitFor([&] { return builder && builder->loaded(); });
        if (!builder || !builder->loaded()) {
            state.SkipWithError("the builder did not load");
            return;
        }
        state.ResumeTiming();
        host.nextFrame();
        state.PauseTiming();
        host.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuilderFirstFrameInWindow)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();

// One structural edit of a 300-question builder whose cards are all made, up to the next frame:
// 0 adds a question to the first section (the canvas scrolled to its top), 1 moves the first
// question down by one, 2 deletes it.
void BM_BuilderStructuralEdit(benchmark::State &state)
{
    Services services;
    services.backend.onJson("GET", u"/forms/f1"_s, 200, Json{{"form", formOf(300)}});
    velto::bench::ScreenWindow window(QUrl(u"qrc:/qt/qml/Velto/Forms/FormBuilderScreen.qml"_s),
                                      QSize(1280, 800), {{u"formId"_s, u"f1"_s}});
    auto *builder = window.screen()->findChild<FormBuilderState *>();
    waitFor([&] { return builder && builder->loaded(); });
    QQuickItem *canvas = nullptr;
    for (QQuickItem *item : window.screen()->findChildren<QQuickItem *>())
        if (item->property("shownCount").isValid())
            canvas = item;
    waitFor([&] { return canvas && canvas->property("shownCount").toInt() >= 300; });
    window.nextFrame();
    // The edit is drawn once the queued redraw has run.
    const auto edited = [&] {
        QCoreApplication::processEvents();
        window.nextFrame();
    };
    const int kind = int(state.range(0));
    for (auto _ : state) {
        if (kind == 0) {
            builder->addQuestion(0, u"short_text"_s);
            edited();
            state.PauseTiming();
            builder->deleteQuestion(
                0, int(builder->sections()[0].toMap()[u"questions"_s].toList().size()) - 1);
            edited();
            state.ResumeTiming();
        } else if (kind == 1) {
            builder->moveQuestion(0, 0, 1);
            edited();
        } else {
            builder->deleteQuestion(0, 0);
            edited();
            state.PauseTiming();
            builder->undoDelete();
            edited();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_BuilderStructuralEdit)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_SaveBody(benchmark::State &state)
{
    const FormDoc doc = FormDoc::fromJson(formOf(int(state.range(0))));
    for (auto _ : state) {
        Json body = Json::object();
        body["title"] = "Formulir besar";
        body["description"] = "";
        body["schema"] = doc.schema.toJson();
        const std::string wire = body.dump();
        benchmark::DoNotOptimize(wire.size());
    }
}
BENCHMARK(BM_SaveBody)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_SummaryFirstFrame(benchmark::State &state)
{
    Services services;
    const qint64 total = state.range(0);
    Json questions = Json::array();
    for (int i = 0; i < 40; ++i) {
        Json q = {{"title", "Pertanyaan " + std::to_string(i + 1)}, {"answered", total}};
        if (i % 4 == 0) {
            q["type"] = "multiple_choice";
            q["options"] = Json::array();
            for (int o = 0; o < 6; ++o)
                q["options"].push_back(
                    {{"label", "Opsi " + std::to_string(o)}, {"count", total / 6}});
            q["others"] = Json::array();
            for (int o = 0; o < 25; ++o)
                q["others"].push_back({{"text", "Lain " + std::to_string(o)}, {"count", 3}});
        } else if (i % 4 == 1) {
            q["type"] = "rating";
            q["average"] = 4.2;
            q["distribution"] = Json::array();
            for (int v = 1; v <= 5; ++v)
                q["distribution"].push_back({{"value", std::to_string(v)}, {"count", total / 5}});
        } else if (i % 4 == 2) {
            q["type"] = "grid";
            q["matrix"] = Json::array();
            for (int r = 0; r < 5; ++r)
                q["matrix"].push_back({{"label", "Baris " + std::to_string(r)},
                                       {"counts",
                                        {{{"label", "A"}, {"count", total / 2}},
                                         {{"label", "B"}, {"count", total / 2}}}}});
        } else {
            q["type"] = "short_text";
            q["recent"] = Json::array();
            for (int t = 0; t < 12; ++t)
                q["recent"].push_back("Jawaban teks nomor " + std::to_string(t));
        }
        questions.push_back(q);
    }
    Json days = Json::array();
    for (int d = 0; d < 60; ++d)
        days.push_back({{"day", "2026-01-01"}, {"count", total / 60}});
    services.backend.onJson("GET", u"/forms/f1"_s, 200, Json{{"form", formOf(40)}});
    services.backend.onJson(
        "GET", u"/forms/f1/summary"_s, 200,
        Json{{"summary", {{"total", total}, {"byDay", days}, {"questions", questions}}}});
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<velto::bench::ScreenWindow>(
            QUrl(u"qrc:/qt/qml/Velto/Forms/FormResponsesScreen.qml"_s), QSize(1280, 800),
            QVariantMap{{u"formId"_s, u"f1"_s}});
        auto *responses = window->screen()->findChild<FormResponsesState *>();
        waitFor([&] { return responses && responses->summaryLoaded(); });
        state.ResumeTiming();
        // The summary has arrived: what the screen does with it up to the frame.
        Q_EMIT responses->changed();
        window->nextFrame();
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SummaryFirstFrame)->Arg(10'000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return velto::bench::runBenchmarks(argc, argv);
}
