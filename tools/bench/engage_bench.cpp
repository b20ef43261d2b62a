// The engagement screens' heavy paths (run by hand: build/bin/engage_bench): 2,000 kudos decoded
// from one answer into the card maps the wall draws, 100 badge icons drawn from their SVG at the
// 56 px the shelves ask for, one frame of the celebration's confetti at full window size, and the
// wall's first frame once 2,000 kudos have arrived, and a month of 1,000 events laid out on the
// calendar's grid, and the check-in scanner reading one 1280x720 camera frame with a QR in it,
// the leaderboard's first frame once a board of 5,000 places has arrived, and the bracket of a
// 64-player knock-out laid out.
#include "core/api/vov_oda.h"
#include "core/json.h"
#include "core/scan/barcode_reader.h"
#include "features/engagement/celebration_paint.h"
#include "features/engagement/engage_activities.h"
#include "features/engagement/engage_api.h"
#include "features/engagement/engage_people.h"
#include "features/engagement/event_view.h"
#include "features/engagement/kudos_states.h"
#include "features/engagement/leaderboard_screen_state.h"
#include "features/engagement/tournament_view.h"
#include "tests/support/fake_backend.h"
#include "tools/bench/screen_bench.h"
#include "widgets/qr_code_item.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QQuickItem>

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace {

Json kudosAnswer(int count)
{
    Json rows = Json::array();
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        rows.push_back(
            {{"id", "kd-" + n},
             {"message", "Terima kasih sudah membantu laporan minggu ini, nomor " + n},
             {"createdAt",
              "2026-12-1" + std::to_string(i % 9) + "T08:0" + std::to_string(i % 10) + ":00+07:00"},
             {"from", {{"sub", "u-" + n}, {"name", "Budi Santoso"}, {"title", "Supervisor"}}},
             {"recipients",
              {{{"sub", "u-a" + n}, {"name", "Ayu Lestari"}},
               {{"sub", "u-b" + n}, {"name", "Rudi Nasution"}}}},
             {"template",
              {{"id", "thanks"},
               {"label", "Terima kasih"},
               {"emoji", "🙏"},
               {"from", "#FF451A"},
               {"to", "#F08A4B"}}},
             {"values", {"Kolaborasi", "Integritas"}},
             {"audience", {{"type", "all"}, {"label", "Semua internal"}}}});
    }
    return rows;
}

void BM_KudosToWallCards(benchmark::State &state)
{
    const Json answer = kudosAnswer(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // As the wall's state does: the kudos decoded, their cards made as the view asks for
        // them (here the six of a first screen).
        auto list =
            std::make_unique<QList<velto::engage::Kudos>>(velto::engage::Kudos::list(answer));
        auto cards = std::make_unique<velto::engage::KudosCards>();
        cards->reset(list.get());
        for (int row = 0; row < std::min(6, cards->rowCount()); ++row)
            benchmark::DoNotOptimize(cards->data(cards->index(row), Qt::UserRole));
        // The wall keeps what it shows: letting go of it is not part of showing it.
        state.PauseTiming();
        cards.reset();
        list.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KudosToWallCards)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A badge icon as the server draws them: a ring, a star and a ribbon.
QByteArray badgeSvg(int i)
{
    return QStringLiteral(
               "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 64 64'>"
               "<circle cx='32' cy='32' r='30' fill='#%1'/>"
               "<circle cx='32' cy='32' r='24' fill='none' stroke='#fff' stroke-width='3'/>"
               "<path d='M32 14l5 11 12 1-9 8 3 12-11-6-11 6 3-12-9-8 12-1z' fill='#fff'/>"
               "<path d='M20 52l6 10 6-6 6 6 6-10' fill='#%1' stroke='#fff'/></svg>")
        .arg(QString::number(0x1F8A5B + i * 0x010203, 16).right(6))
        .toUtf8();
}

void BM_HundredBadgeIcons(benchmark::State &state)
{
    QList<QByteArray> icons;
    for (int i = 0; i < 100; ++i)
        icons.append(badgeSvg(i));
    for (auto _ : state) {
        for (const QByteArray &svg : icons) {
            // As the signed-in picture provider decodes them: read at the size asked for.
            QBuffer buffer;
            buffer.setData(svg);
            QImageReader reader(&buffer);
            reader.setScaledSize(reader.size().scaled(QSize(56, 56), Qt::KeepAspectRatio));
            const QImage image = reader.read();
            if (image.isNull()) {
                state.SkipWithError("an icon was not drawn");
                return;
            }
            benchmark::DoNotOptimize(image.constBits());
        }
    }
}
BENCHMARK(BM_HundredBadgeIcons)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ConfettiFrame(benchmark::State &state)
{
    velto::engage::ConfettiItem confetti;
    confetti.setSize(QSizeF(1280, 800));
    confetti.setProgress(0.4);
    QImage frame(1280, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::Antialiasing);
        confetti.paint(&painter);
        painter.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_ConfettiFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The wall's first frame once its 2,000 kudos are there: the cards are loaded once, then each
// round comes back to the wall from an empty tab, so that the figure holds what the wall does
// with its data and the frame, not the request or the decoding (measured above).
void BM_WallFirstFrame(benchmark::State &state)
{
    velto::test::FakeBackend backend;
    backend.listen();
    const Json wallAnswer = {{"kudos", kudosAnswer(static_cast<int>(state.range(0)))},
                             {"hasMore", false}};
    const Json emptyAnswer = {{"kudos", Json::array()}, {"hasMore", false}};
    backend.on("GET", u"/engage/kudos"_s, [&](const auto &request, velto::test::Responder r) {
        r.json(200,
               request.query.queryItemValue(u"scope"_s) == u"wall"_s ? wallAnswer : emptyAnswer);
    });
    backend.on("GET", u"/engage/kudos/highlights"_s,
               [](const auto &, velto::test::Responder r) { r.json(404, Json::object()); });
    velto::core::VovOda client(backend.baseUrl());
    velto::engage::EngageApi api(client);
    velto::engage::EngageApi::setInstance(&api);
    {
        const QVariantMap route{{u"args"_s, QVariantMap{{u"tab"_s, 0}}}};
        velto::bench::ScreenWindow window(QUrl(u"qrc:/qt/qml/Velto/Engagement/KudosScreen.qml"_s),
                                          QSize(1280, 800), {{u"route"_s, route}});
        auto *wall = window.find<velto::engage::KudosListState>(u"kudosWall"_s);
        QElapsedTimer waited;
        waited.start();
        while (wall && wall->items().size() != state.range(0) && waited.elapsed() < 10'000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!wall || !window.screen() || wall->items().size() != state.range(0)) {
            state.SkipWithError("the wall did not load");
            velto::engage::EngageApi::setInstance(nullptr);
            return;
        }
        window.nextFrame();
        for (auto _ : state) {
            state.PauseTiming();
            window.screen()->setProperty("tab", 1);
            window.nextFrame();
            velto::bench::ScreenWindow::settle(20);
            state.ResumeTiming();
            window.screen()->setProperty("tab", 0);
            window.nextFrame();
        }
        // The first card must be made (a frame without it measured nothing), and only the cards
        // near the view.
        int made = 0;
        bool first = false;
        if (auto *list = window.find<QQuickItem>(u"kudosCards"_s))
            if (auto *content = list->property("contentItem").value<QQuickItem *>())
                for (QQuickItem *card : content->childItems())
                    if (card->objectName().startsWith(u"kudos_"_s)) {
                        ++made;
                        first = first || card->objectName() == u"kudos_kd-0"_s;
                    }
        state.counters["cards"] = double(wall->items().size());
        state.counters["cards_made"] = made;
        state.counters["first_card_made"] = first ? 1 : 0;
    }
    velto::engage::EngageApi::setInstance(nullptr);
}
BENCHMARK(BM_WallFirstFrame)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// A month's calendar with 1,000 events spread over its days, from the decoded events to the
// grid's weeks and the whole month's tiles.
void BM_MonthOfEventsToGrid(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    Json events = Json::array();
    for (int i = 0; i < count; ++i)
        events.push_back({{"id", "ev" + std::to_string(i)},
                          {"title", "Acara " + std::to_string(i)},
                          {"kind", i % 3 == 0 ? "teambuilding" : "event"},
                          {"cancelled", i % 17 == 0},
                          {"startsAt", QDateTime(QDate(2026, 12, 1 + i % 31), QTime(9 + i % 9, 0))
                                           .toUTC()
                                           .toString(Qt::ISODateWithMs)
                                           .toStdString()},
                          {"capacity", 30},
                          {"counts", {{"going", i % 30}}}});
    const QList<velto::engage::EngageEvent> list = velto::engage::EngageEvent::list(events);
    for (auto _ : state) {
        const QVariantList weeks = velto::engage::eventMonthGrid(
            QDate(2026, 12, 1), list, QDate(2026, 12, 10), QDate(2026, 12, 19));
        benchmark::DoNotOptimize(weeks.size());
    }
}
BENCHMARK(BM_MonthOfEventsToGrid)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A phone held up to the organiser's screen: a check-in QR filling much of the scan window of a
// 1280x720 frame, read the way the scanner reads each frame.
void BM_CheckinQrFrame(benchmark::State &state)
{
    const velto::ui::QrMatrix qr = velto::ui::QrMatrix::encode(
        u"https://app.velto.example/engage/checkin?e=ev_townhall&c=VD-657574"_s, u"L"_s);
    QImage frame(1280, 720, QImage::Format_RGB32);
    frame.fill(QColor(0x80, 0x78, 0x70));
    {
        QPainter painter(&frame);
        const int module = 8;
        const int side = (qr.size + 8) * module;
        const QPoint origin((1280 - side) / 2, (720 - side) / 2);
        painter.fillRect(QRect(origin, QSize(side, side)), Qt::white);
        for (int y = 0; y < qr.size; ++y)
            for (int x = 0; x < qr.size; ++x)
                if (qr.isDark(x, y))
                    painter.fillRect(origin.x() + (x + 4) * module, origin.y() + (y + 4) * module,
                                     module, module, QColor(0x14, 0x14, 0x14));
    }
    for (auto _ : state) {
        const QStringList codes =
            velto::core::readQrCodes(frame, QRect(), velto::core::kScanFrameSide);
        if (codes.isEmpty())
            state.SkipWithError("the QR was not read");
        benchmark::DoNotOptimize(codes.size());
    }
}
BENCHMARK(BM_CheckinQrFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

namespace {

Json leaderboardAnswer(int count, int week)
{
    Json entries = Json::array();
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        entries.push_back(
            {{"rank", i + 1},
             {"value", 10 * count - i + week},
             {"me", i == 40},
             {"person",
              {{"sub", "u-" + n}, {"name", "Rekan Nomor " + n}, {"department", "Keuangan"}}},
             {"breakdown", {{"ontime", 20}, {"kudos", 8}, {"quiz", 3}}}});
    }
    return {{"week", {{"label", "Minggu " + std::to_string(week)}}},
            {"entries", entries},
            {"me", {{"rank", 41}, {"value", 100}}},
            {"participants", count}};
}

// The leaderboard's first frame after a board of 5,000 places arrives: each round switches the
// week, and the time runs from the moment the answer is taken in to the next frame on screen,
// so that the request and the decoding (JSON to entries) stay outside the figure.
void BM_LeaderboardFirstFrame(benchmark::State &state)
{
    velto::test::FakeBackend backend;
    backend.listen();
    const int count = static_cast<int>(state.range(0));
    const Json answers[] = {leaderboardAnswer(count, 0), leaderboardAnswer(count, 1)};
    backend.onJson("GET", u"/engage/leaderboards"_s, 200,
                   {{"boards", {{{"id", "all"}, {"title", "Semua"}}}},
                    {"metrics", {{{"id", "points"}, {"label", "Poin"}}}}});
    backend.on("GET", u"/engage/leaderboards/all"_s,
               [&](const velto::test::RecordedRequest &request, velto::test::Responder r) {
                   r.json(200, answers[request.query.hasQueryItem(u"week"_s) ? 1 : 0]);
               });
    velto::core::VovOda client(backend.baseUrl());
    velto::engage::EngageApi api(client);
    velto::engage::EngageApi::setInstance(&api);
    {
        const QVariantMap route{{u"args"_s, QVariantMap{}}};
        velto::bench::ScreenWindow window(
            QUrl(u"qrc:/qt/qml/Velto/Engagement/LeaderboardScreen.qml"_s), QSize(1280, 800),
            {{u"route"_s, route}});
        auto *board = window.find<velto::engage::LeaderboardScreenState>(u"leaderboardState"_s);
        const auto settled = [&] {
            QElapsedTimer waited;
            waited.start();
            while (board && (!board->hasResult() || board->loading()) && waited.elapsed() < 10'000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            return board && board->hasResult() && !board->loading();
        };
        if (!settled()) {
            state.SkipWithError("the board did not load");
            velto::engage::EngageApi::setInstance(nullptr);
            return;
        }
        QElapsedTimer arrived;
        QObject::connect(board, &velto::engage::LeaderboardScreenState::changed, board, [&] {
            if (!board->loading())
                arrived.start();
        });
        const QString lastWeek = board->weeks().at(1).toMap().value(u"value"_s).toString();
        bool previous = false;
        for (auto _ : state) {
            previous = !previous;
            board->chooseWeek(previous ? lastWeek : QString());
            if (!settled()) {
                state.SkipWithError("the board did not load");
                break;
            }
            window.nextFrame();
            state.SetIterationTime(double(arrived.nsecsElapsed()) / 1e9);
            velto::bench::ScreenWindow::settle(20);
        }
        state.counters["places"] = count;
        state.counters["rows"] = board->rowCount();
    }
    velto::engage::EngageApi::setInstance(nullptr);
}
BENCHMARK(BM_LeaderboardFirstFrame)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);

// A 64-player knock-out (32, 16, 8, 4, 2 and 1 matches) laid out into its columns and tiles.
void BM_BracketOf64(benchmark::State &state)
{
    QList<velto::engage::TRound> rounds;
    int player = 0;
    for (int matches = 32, round = 1; matches >= 1; matches /= 2, ++round) {
        Json list = Json::array();
        for (int m = 0; m < matches; ++m) {
            Json match = {{"id", "m" + std::to_string(round) + "-" + std::to_string(m)},
                          {"status", round == 1 ? "done" : "pending"}};
            if (round == 1) {
                match["a"] = {{"sub", "p" + std::to_string(player)},
                              {"name", "Pemain " + std::to_string(player)}};
                match["b"] = {{"sub", "p" + std::to_string(player + 1)},
                              {"name", "Pemain " + std::to_string(player + 1)}};
                match["winner"] = "p" + std::to_string(player);
                player += 2;
            }
            list.push_back(match);
        }
        rounds.append(velto::engage::TRound::fromJson({{"round", round}, {"matches", list}}));
    }
    for (auto _ : state) {
        velto::engage::BracketLayout layout = velto::engage::layoutBracket(rounds, 1.0);
        benchmark::DoNotOptimize(layout);
    }
}
BENCHMARK(BM_BracketOf64)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return velto::bench::runBenchmarks(argc, argv);
}
