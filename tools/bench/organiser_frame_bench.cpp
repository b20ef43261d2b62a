// The organiser's screens on screen (run by hand: build/bin/organiser_frame_bench): a frame of
// the month grid with 500 events after a day is picked, the notes screen's first frame over
// 5,000 stored notes (in a window of its own, and opened inside one window as the program's
// router opens it) and a frame of its list scrolled, and one keystroke in a 50,000-character
// note body restyled (one insertion and one deletion, each restyling its line).
#include "core/prefs.h"
#include "features/calendar/calendar_days.h"
#include "features/calendar/calendar_models.h"
#include "features/notes/markdown_lite_editor.h"
#include "features/notes/note.h"
#include "features/notes/notes_store.h"
#include "tests/support/await.h"
#include "tools/bench/screen_bench.h"

#include <QElapsedTimer>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace {

namespace calendar = velto::calendar;

void BM_MonthGridFrame500(benchmark::State &state)
{
    std::vector<calendar::CalendarEvent> events;
    static const char *categories[] = {"libur",       "meeting",      "cuti", "acara",
                                       "ulang_tahun", "cuti_bersama", "tugas"};
    for (int i = 0; i < 500; ++i) {
        calendar::CalendarEvent e;
        e.category = QString::fromLatin1(categories[i % 7]);
        e.title = u"Acara %1"_s.arg(i);
        e.date = QDate(2026, 3, 1).addDays(i % 35 - 3);
        e.endDate = e.date.addDays(i % 11 == 0 ? 2 : 0);
        events.push_back(e);
    }
    const QDate month(2026, 3, 1);
    const auto [first, last] = calendar::gridRange(month);
    const auto days = calendar::eventsByDay(events, first, last);
    const auto cells = [&](int day) {
        return calendar::monthCells(month, QDate(2026, 3, day), QDate(2026, 3, 2), events, days);
    };
    velto::bench::ScreenWindow window(QUrl(u"qrc:/qt/qml/Velto/Calendar/CalendarMonthGrid.qml"_s),
                                      QSize(640, 520), {{u"cells"_s, cells(2)}});
    if (!window.screen()) {
        state.SkipWithError("the month grid did not load");
        return;
    }
    window.nextFrame();
    int day = 1;
    for (auto _ : state) {
        day = day % 28 + 1;
        window.screen()->setProperty("cells", cells(day));
        window.nextFrame();
    }
}
BENCHMARK(BM_MonthGridFrame500)->Unit(benchmark::kMillisecond)->UseRealTime();

void storeNotes(velto::core::Prefs &prefs, int count)
{
    Json records = Json::array();
    for (int i = 0; i < count; ++i) {
        velto::notes::Note note = velto::notes::Note::create(
            u"Catatan %1"_s.arg(i),
            QString(u"- [x] satu\n- [ ] dua\n**tebal** teks\n"_s).repeated(1 + i % 3),
            {i % 4 == 0 ? u"kerja"_s : u"rumah"_s});
        note.pinned = i % 50 == 0;
        records.push_back(note.toJson());
    }
    const Json stored{{"items", records},
                      {"dirty", Json::array()},
                      {"deletes", Json::object()},
                      {"since", "2026-03-01T00:00:00.000Z"},
                      {"syncedAt", "2026-03-01T00:00:00.000Z"}};
    prefs.setText(u"cache:store:notes"_s, QString::fromStdString(stored.dump()));
}

void BM_NotesScreen5000(benchmark::State &state)
{
    QTemporaryDir dir;
    velto::core::Prefs prefs(dir.filePath(u"prefs.sqlite"_s));
    velto::core::Prefs::setInstance(&prefs);
    storeNotes(prefs, 5000);
    velto::test::await(velto::notes::NotesStore::instance().ensureLoaded(false));
    double scrollMs = 0;
    double loadMs = 0;
    for (auto _ : state) {
        QElapsedTimer made;
        made.start();
        velto::bench::ScreenWindow window(QUrl(u"qrc:/qt/qml/Velto/Notes/NotesScreen.qml"_s),
                                          QSize(1000, 800));
        loadMs = double(made.nsecsElapsed()) / 1e6;
        window.nextFrame();
        state.PauseTiming();
        if (auto *notes = window.find<QObject>(u"notesState"_s))
            state.counters["more_after_first_frame"] = notes->property("hasMore").toBool() ? 1 : 0;
        if (auto *list = window.find<QQuickItem>(u"notesOthers"_s); list && list->parentItem()) {
            QElapsedTimer clock;
            clock.start();
            QQuickItem *content = list->parentItem();
            content->setY(content->y() - 400);
            window.nextFrame();
            scrollMs = double(clock.nsecsElapsed()) / 1e6;
        }
        state.ResumeTiming();
    }
    state.counters["scroll_frame_ms"] = scrollMs;
    // The screen made (its QML and its state) before the first frame is asked for.
    state.counters["made_ms"] = loadMs;
    velto::notes::NotesStore::instance().reset();
    velto::core::Prefs::setInstance(nullptr);
}
BENCHMARK(BM_NotesScreen5000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The notes screen opened over 5,000 stored notes inside one engine and window, as the program's
// router opens it, up to its first frame on screen; the screen is closed between openings,
// outside the timing. The first opening in a process reads the screen's types as well:
// first_open_ms.
void BM_NotesScreen5000InWindow(benchmark::State &state)
{
    QTemporaryDir dir;
    velto::core::Prefs prefs(dir.filePath(u"prefs.sqlite"_s));
    velto::core::Prefs::setInstance(&prefs);
    storeNotes(prefs, 5000);
    velto::test::await(velto::notes::NotesStore::instance().ensureLoaded(false));
    velto::bench::ScreenHost host(QSize(1000, 800));
    double firstMs = -1;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        if (!host.open(QUrl(u"qrc:/qt/qml/Velto/Notes/NotesScreen.qml"_s))) {
            state.SkipWithError("the notes screen did not load");
            break;
        }
        host.nextFrame();
        state.PauseTiming();
        if (firstMs < 0)
            firstMs = double(clock.nsecsElapsed()) / 1e6;
        host.close();
        state.ResumeTiming();
    }
    state.counters["first_open_ms"] = firstMs;
    velto::notes::NotesStore::instance().reset();
    velto::core::Prefs::setInstance(nullptr);
}
BENCHMARK(BM_NotesScreen5000InWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

void BM_NoteBodyKeystroke50k(benchmark::State &state)
{
    QString text;
    while (text.size() < 50000)
        text += u"# Rapat mingguan\n- [ ] kirim **laporan** ke tim\n- [x] siapkan bahan\n"
                u"Catatan biasa dengan **tebal** di tengah kalimat yang cukup panjang.\n"_s;
    QTextDocument document;
    document.setPlainText(text.left(50000));
    velto::notes::attachHighlighter(&document);
    QTextCursor cursor(&document);
    cursor.setPosition(25000);
    for (auto _ : state) {
        cursor.insertText(u"x"_s);
        cursor.deletePreviousChar();
    }
}
BENCHMARK(BM_NoteBodyKeystroke50k)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return velto::bench::runBenchmarks(argc, argv);
}
