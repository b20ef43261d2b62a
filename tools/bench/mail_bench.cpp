// Speed of the mail screens' own work: cleaning a body of 1 MB whose quoted history nests deep
// (and one made to make a backtracking pattern crawl), what the inbox does with one more page of
// 30 when it already shows 10,000 mails (reading the page, appending its rows and making the
// tiles of one window's worth of rows), and the inbox screen itself from the scroll that reaches
// the end of 10,000 mails to the first frame that shows the next page.
// The records hold JSON values whole, so the full JSON type comes first.
#include <nlohmann/json.hpp>

#include "core/api/vov_oda.h"
#include "features/mail/mail_api.h"
#include "features/mail/mail_inbox_state.h"
#include "features/mail/mail_list_model.h"
#include "features/mail/mail_models.h"
#include "features/mail/mail_text.h"
#include "tests/support/fake_backend.h"
#include "tools/bench/screen_bench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QUrlQuery>

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace {

QString deepQuote()
{
    QString text = u"Terima kasih, kami setuju dengan jadwalnya.\n\n"_s;
    for (int depth = 0; text.size() < (1 << 20); ++depth) {
        text +=
            u"On Mon, 5 Jan 2026 at 09:%1, Rekan <rekan@demo.invalid> wrote:\n"_s.arg(depth % 60);
        const QString marks = QString(u"> "_s).repeated(depth % 40 + 1);
        for (int line = 0; line < 8; ++line)
            text +=
                marks + u"isi kutipan lama baris %1 yang cukup panjang untuk dibaca\n"_s.arg(line);
    }
    return text;
}

QString hostile()
{
    // Blanks that never reach a line end, and "On " lines that never say "wrote:".
    QString text = u"x"_s + QString(1 << 19, u' ') + u"y\n"_s;
    while (text.size() < (1 << 20))
        text += u"On "_s + QString(200, u'a') + u"\n"_s;
    return text;
}

void BM_SanitizeDeepQuote(benchmark::State &state)
{
    const QString text = deepQuote();
    for (auto _ : state)
        benchmark::DoNotOptimize(velto::mail::sanitizeMailText(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size() * 2);
}
BENCHMARK(BM_SanitizeDeepQuote)->Unit(benchmark::kMillisecond);

void BM_SanitizeHostile(benchmark::State &state)
{
    const QString text = hostile();
    for (auto _ : state)
        benchmark::DoNotOptimize(velto::mail::sanitizeMailText(text));
}
BENCHMARK(BM_SanitizeHostile)->Unit(benchmark::kMillisecond);

Json pageOf(int first, int n)
{
    Json messages = Json::array();
    for (int i = first; i < first + n; ++i)
        messages.push_back({{"id", "m-" + std::to_string(i)},
                            {"subject", "Laporan mingguan " + std::to_string(i)},
                            {"from", {{"address", "rekan@demo.invalid"}, {"name", "Rekan Kerja"}}},
                            {"date", "2026-01-05T09:30:00+07:00"},
                            {"snippet", "Berikut laporan mingguan tim, mohon ditinjau."},
                            {"category", i % 3 ? "info" : "perlu_dibalas"},
                            {"needsReply", i % 3 == 0},
                            {"triage", i % 7 ? Json(nullptr) : Json("promo")},
                            {"seen", i % 2 == 0}});
    return {{"messages", messages}, {"total", 20000}, {"accounts", Json::array()}};
}

void BM_InboxNextPageAt10000(benchmark::State &state)
{
    velto::mail::MailListModel model;
    model.reset(velto::mail::MailInboxPage::fromJson(pageOf(0, 10000)).messages);
    const std::string raw = pageOf(10000, 30).dump();
    int next = 10000;
    for (auto _ : state) {
        // A fresh page each round, so the rows are always new.
        state.PauseTiming();
        Json page = Json::parse(raw);
        for (Json &m : page["messages"])
            m["id"] = "m-" + std::to_string(next++);
        state.ResumeTiming();
        const auto parsed = velto::mail::MailInboxPage::fromJson(page);
        model.append(parsed.messages);
        // The rows a window shows after the page: the last twelve.
        for (int row = model.size() - 12; row < model.size(); ++row)
            benchmark::DoNotOptimize(
                model.data(model.index(row), velto::mail::MailListModel::TileRole));
    }
}
BENCHMARK(BM_InboxNextPageAt10000)->Unit(benchmark::kMillisecond);

// Lets the event loop run until done says so (five seconds at the most).
bool runUntil(const std::function<bool()> &done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return done();
}

// The inbox screen at 1280 x 900 holding 10,000 mails of two mailboxes, scrolled to its end: the
// time from that scroll (which asks for the next page) to the first frame showing the page's
// rows, against a local server. "after_rows_ms" is the part from the rows entering the list to
// that frame (what the screen adds once the page is read); "slowest_ms" the slowest page.
void BM_InboxFrameAfterPage(benchmark::State &state)
{
    velto::test::FakeBackend backend;
    backend.listen();
    velto::core::VovOda client(backend.baseUrl());
    velto::mail::MailApi::setClient(&client);
    const Json accounts = Json::array({{{"id", "acc-1"}, {"email", "dewi@demo.invalid"}},
                                       {{"id", "acc-2"}, {"email", "sdm@demo.invalid"}}});
    backend.on("GET", u"/mail/inbox"_s,
               [&](const velto::test::RecordedRequest &request, velto::test::Responder r) {
                   const int offset = request.query.queryItemValue(u"offset"_s).toInt();
                   Json page = pageOf(offset, offset == 0 ? 10000 : 30);
                   page["accounts"] = accounts;
                   r.json(200, page);
               });
    {
        velto::bench::ScreenWindow window(QUrl(u"qrc:/qt/qml/Velto/Mail/MailInboxScreen.qml"_s),
                                          QSize(1280, 900));
        auto *inbox = window.find<velto::mail::MailInboxState>(u"mailInboxState"_s);
        auto *list = window.find<QQuickItem>(u"mailList"_s);
        if (!inbox || !list || !runUntil([&] {
                return inbox->model()->size() >= 10000 && inbox->view() == u"list"_s;
            })) {
            state.SkipWithError("the inbox did not load its 10,000 mails");
            velto::mail::MailApi::setClient(nullptr);
            return;
        }
        window.nextFrame();
        QElapsedTimer sinceRows;
        QObject::connect(inbox->model(), &QAbstractItemModel::rowsInserted, list,
                         [&sinceRows] { sinceRows.start(); });
        double afterRows = 0;
        double slowest = 0;
        for (auto _ : state) {
            const int before = inbox->model()->size();
            QElapsedTimer clock;
            clock.start();
            // The person's scroll to the end; the list asks for the next page by itself.
            QMetaObject::invokeMethod(list, "positionViewAtEnd");
            if (!runUntil([&] { return inbox->model()->size() > before; })) {
                state.SkipWithError("the next page did not arrive");
                break;
            }
            window.nextFrame();
            const double seconds = double(clock.nsecsElapsed()) / 1e9;
            state.SetIterationTime(seconds);
            slowest = std::max(slowest, seconds * 1e3);
            afterRows += double(sinceRows.nsecsElapsed()) / 1e6;
            // What the frame left (a second layout pass, deferred deletes) settles untimed.
            QCoreApplication::processEvents();
        }
        state.counters["after_rows_ms"] =
            benchmark::Counter(afterRows, benchmark::Counter::kAvgIterations);
        state.counters["slowest_ms"] = slowest;
    }
    velto::mail::MailApi::setClient(nullptr);
}
BENCHMARK(BM_InboxFrameAfterPage)->Iterations(60)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

int main(int argc, char **argv)
{
    return velto::bench::runBenchmarks(argc, argv);
}
