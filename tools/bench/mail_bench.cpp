// Speed of the mail screens' own work: cleaning a body of 1 MB whose quoted history nests deep
// (and one made to make a backtracking pattern crawl), and what the inbox does with one more
// page of 30 when it already shows 10,000 mails: reading the page, appending its rows and making
// the tiles of one window's worth of rows.
// The records hold JSON values whole, so the full JSON type comes first.
#include <nlohmann/json.hpp>

#include "features/mail/mail_list_model.h"
#include "features/mail/mail_models.h"
#include "features/mail/mail_text.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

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

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
