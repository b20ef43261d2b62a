// The recruitment screens' heavy path (run by hand: build/bin/careers_bench): the candidates'
// pipeline with 5,000 applicants, from the answer to its first frame on screen; and the largest
// poster (A4 print, 1240 × 1754) drawn and encoded as PNG in each template.
#include "core/api/vov_oda.h"
#include "core/json_parse.h"
#include "core/theme/fonts.h"
#include "features/careers/careers_api.h"
#include "features/careers/careers_meta.h"
#include "features/careers/pipeline_state.h"
#include "features/careers/poster_studio_state.h"
#include "tests/support/fake_backend.h"
#include "tools/bench/screen_bench.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
namespace careers = velto::careers;

namespace {

// The applicant list as the server answers it: every stage, scores, ratings and interviews.
Json applicantsAnswer(int count)
{
    static const char *stages[] = {"baru",     "screening", "interview", "penawaran",
                                   "diterima", "ditolak",   "talent"};
    Json list = Json::array();
    Json counts = Json::object();
    for (int i = 0; i < count; ++i) {
        const std::string stage = stages[i % 7];
        Json a = {{"id", std::to_string(1000 + i)},
                  {"nama", "Pelamar Contoh " + std::to_string(i)},
                  {"stage", stage},
                  {"job_title", "Staf Arsip Projek"},
                  {"domisili", "Jakarta"},
                  {"created_at", "2026-03-01 02:00:00"},
                  {"has_cv", 1},
                  {"pernah_di_velto", i % 9 == 0 ? 1 : 0}};
        if (i % 3 != 0)
            a["ai_score"] = (i * 13) % 101;
        if (i % 4 == 0)
            a["rating"] = 1 + i % 5;
        if (stage == "interview") {
            a["last_round"] = "hr";
            a["next_interview_at"] = "2026-03-04 03:00:00";
        }
        counts[stage] = counts.value(stage, 0) + 1;
        list.push_back(std::move(a));
    }
    return {{"applicants", list}, {"counts", counts}};
}

// Median, lowest and highest of a run's figures, as counters named after `name`.
void report(benchmark::State &state, const std::string &name, std::vector<double> figures)
{
    if (figures.empty())
        return;
    std::sort(figures.begin(), figures.end());
    state.counters[name + "_median"] = figures[figures.size() / 2];
    state.counters[name + "_min"] = figures.front();
    state.counters[name + "_max"] = figures.back();
}

// Each repetition opens the pipeline anew: its first round is the list's first frame, the list
// not made yet; the rounds after it load the same answer onto the shown list. Timed from the
// moment the answer is in (the reply finished, before it is read) to the swap of the first frame
// synchronised after the state told its view, so the answer's reading, the state's change and the
// view's work on it all count (first_ms, reload_ms); *_after_read_ms start once the answer is
// read and its rows are in the state. after_data_ms is from when the state had told its view to
// the end of the wait for that frame.
void BM_PipelineFirstFrame(benchmark::State &state)
{
    velto::test::FakeBackend backend;
    backend.listen();
    const Json answer = applicantsAnswer(static_cast<int>(state.range(0)));
    backend.on("GET", u"/careers/admin/applicants"_s,
               [&](const auto &, velto::test::Responder r) { r.json(200, answer); });
    velto::core::VovOda client(backend.baseUrl());
    careers::CareersAdminApi api(client);
    careers::CareersAdminApi::setInstance(&api);
    careers::CareersMeta::instance().set({{"role", "hrd"}});
    // The tiles' texts and icons in the program's own faces, as the program draws them: the
    // fallback faces shape the icons' names as words.
    velto::core::loadBundledFonts();
    {
        velto::bench::ScreenWindow window(QUrl(u"qrc:/qt/qml/Velto/Careers/PipelineScreen.qml"_s),
                                          QSize(1280, 800), {{u"title"_s, u"Kandidat"_s}});
        auto *pipeline = window.find<careers::PipelineState>(u"pipelineState"_s);
        if (!pipeline || !window.screen()) {
            state.SkipWithError("the pipeline did not load");
            careers::CareersAdminApi::setInstance(nullptr);
            return;
        }
        // The first round times the load the view starts by itself; each round after it reloads
        // the list that shows.
        const auto rowsShown = [&] {
            return !pipeline->isLoading() && pipeline->count() == state.range(0);
        };
        velto::bench::SwapClock swap(window);
        QElapsedTimer clock;
        clock.start();
        qint64 dataAt = -1;
        qint64 answerAt = -1;
        qint64 readAt = -1;
        const auto connection = QObject::connect(pipeline, &careers::PipelineState::changed, [&] {
            if (answerAt >= 0 && dataAt < 0 && rowsShown()) {
                dataAt = clock.nsecsElapsed();
                swap.arm();
            }
        });
        // The answer read and the state holding its rows: the list is told to start again.
        const auto read =
            QObject::connect(pipeline->tiles(), &QAbstractItemModel::modelAboutToBeReset, [&] {
                if (answerAt >= 0 && readAt < 0)
                    readAt = clock.nsecsElapsed();
            });
        const auto answered = QObject::connect(
            &client.network(), &QNetworkAccessManager::finished, [&](QNetworkReply *reply) {
                if (reply->url().path().endsWith(u"/careers/admin/applicants"_s))
                    answerAt = clock.nsecsElapsed();
            });
        std::vector<double> afterData;
        std::vector<double> first;
        std::vector<double> reload;
        std::vector<double> firstAfterRead;
        std::vector<double> reloadAfterRead;
        bool firstRound = true;
        int missed = 0;
        for (auto _ : state) {
            dataAt = -1;
            answerAt = -1;
            readAt = -1;
            const qint64 start = clock.nsecsElapsed();
            if (!firstRound)
                pipeline->load();
            while (dataAt < 0 && clock.nsecsElapsed() - start < 10'000'000'000LL)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            window.nextFrame();
            const double swapped = swap.stop();
            afterData.push_back(double(clock.nsecsElapsed() - dataAt) / 1e6);
            if (swapped > 0) {
                (firstRound ? first : reload).push_back(double(dataAt - answerAt) / 1e6 + swapped);
                if (readAt >= 0)
                    (firstRound ? firstAfterRead : reloadAfterRead)
                        .push_back(double(dataAt - readAt) / 1e6 + swapped);
            } else {
                ++missed;
            }
            firstRound = false;
        }
        QObject::disconnect(connection);
        QObject::disconnect(answered);
        QObject::disconnect(read);
        report(state, "after_data_ms", afterData);
        report(state, "first_ms", first);
        report(state, "reload_ms", reload);
        report(state, "first_after_read_ms", firstAfterRead);
        report(state, "reload_after_read_ms", reloadAfterRead);
        state.counters["rows"] = double(pipeline->count());
        // Rounds whose wait ended with no frame swapped after the state told its view.
        state.counters["rounds_missed"] = missed;
    }
    careers::CareersAdminApi::setInstance(nullptr);
    careers::CareersMeta::instance().reset();
}
BENCHMARK(BM_PipelineFirstFrame)
    ->Arg(5000)
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The answer of 5,000 applicants read from its bytes, as the client reads every answer: the share
// of the pipeline's first frame that comes before the state gets the rows.
void BM_ApplicantsAnswerRead(benchmark::State &state)
{
    const std::string body = applicantsAnswer(static_cast<int>(state.range(0))).dump();
    const QByteArrayView bytes(body.data(), qsizetype(body.size()));
    for (auto _ : state) {
        Json parsed = velto::core::parseJson(bytes);
        benchmark::DoNotOptimize(parsed);
    }
    state.counters["body_kib"] = double(body.size()) / 1024;
}
BENCHMARK(BM_ApplicantsAnswerRead)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The poster a recruiter attaches: every text filled, four highlights, the job link's QR code.
void BM_LargestPosterPng(benchmark::State &state)
{
    static const char *templates[] = {"editorial", "register", "bold"};
    careers::PosterStudioState studio;
    studio.setJob({{"id", "11"},
                   {"slug", "staf-arsip-projek"},
                   {"title", "Operator Scan Alih Media Arsip"},
                   {"summary", "Menata dan mendigitalkan arsip projek bersama tim. Bekerja rapi."},
                   {"requirements", "- Pendidikan minimal SMA/SMK\n- Teliti dan rapi"},
                   {"benefits", "- BPJS Kesehatan & Ketenagakerjaan"},
                   {"closes_at", "2026-04-01"},
                   {"created_at", "2025-11-02 09:00:00"},
                   {"employment_type", "CONTRACTOR"},
                   {"department", "Alih Media"},
                   {"locations", {"Jakarta Selatan, DKI Jakarta", "Bogor"}}});
    studio.setField(u"highlights"_s, u"Pendidikan minimal SMA/SMK\nTeliti dan rapi\nBPJS "
                                     "Kesehatan & Ketenagakerjaan\nPembekalan kerja"_s);
    studio.setFormatId(u"a4"_s);
    studio.setTemplateId(QString::fromLatin1(templates[state.range(0)]));
    (void)studio.png(); // the faces are added once, outside the measured rounds
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray png = studio.png();
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.SetLabel(templates[state.range(0)]);
    state.counters["png_kib"] = double(bytes) / 1024;
}
BENCHMARK(BM_LargestPosterPng)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return velto::bench::runBenchmarks(argc, argv);
}
