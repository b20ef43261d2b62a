// The organiser's heavy paths (run by hand: build/bin/organiser_bench): reading the stored
// copies of 5,000 notes and 2,000 reminders, one notification planning run over 2,000 reminders,
// and what the month grid computes for a month of 500 events each time it is drawn anew.
#include "core/clock.h"
#include "core/offline_collection.h"
#include "core/platform/local_notifications.h"
#include "core/platform/scheduled_notifications.h"
#include "core/prefs.h"
#include "features/calendar/calendar_days.h"
#include "features/notes/note.h"
#include "features/notes/notes_store.h"
#include "features/reminders/reminder.h"
#include "features/reminders/reminder_scheduler.h"
#include "features/reminders/reminders_store.h"
#include "tests/support/await.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <utility>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace {

// Times the organiser's work without a window: loading stored collections, planning notifications
// and computing the month's cells and agenda. reminders() makes records for the first two
// benchmarks, and storeCopy() writes records into a temporary Prefs in the form a collection
// loads. Those two benchmarks put local objects in program-wide slots and must empty the slots
// before the objects go. Loading and planning also check their counts, so that work left undone is
// not taken for speed.
std::vector<Json> reminders(int count)
{
    std::vector<Json> out;
    const QDateTime now = QDateTime::currentDateTime();
    static const char *repeats[] = {"none", "daily", "weekly", "monthly", "yearly"};
    for (int i = 0; i < count; ++i) {
        // Dates run in steps of seven hours from 1,400 hours before now to 1,393 after, and start
        // over every 400 records. Record 201 is a daily bill 7 hours ahead, with remindBefore 10
        // and amount 10000.
        velto::reminders::Reminder r = velto::reminders::Reminder::create(
            now.addSecs((i % 400 - 200) * 3600LL * 7), i % 3 ? u"reminder"_s : u"bill"_s,
            u"Pengingat %1"_s.arg(i));
        r.repeat = QString::fromLatin1(repeats[i % 5]);
        r.remindBefore = (i % 4) * 10;
        if (r.isBill())
            r.amount = 10000.0 * (i % 50);
        out.push_back(r.toJson());
    }
    return out;
}

// The name has to be the one the collection is made with, as it is part of the key. The dirty and
// deletes entries are empty, so the copy holds records and no local changes.
void storeCopy(velto::core::Prefs &prefs, const QString &name, const std::vector<Json> &records)
{
    Json items = Json::array();
    for (const Json &r : records)
        items.push_back(r);
    const Json stored{{"items", items},
                      {"dirty", Json::array()},
                      {"deletes", Json::object()},
                      {"since", "2026-03-01T00:00:00.000Z"},
                      {"syncedAt", "2026-03-01T00:00:00.000Z"}};
    prefs.setText(u"cache:store:"_s + name, QString::fromStdString(stored.dump()));
}

void BM_StoresLoad(benchmark::State &state)
{
    // Declared before prefs so that it is destroyed after it: the database is closed by the time
    // its directory is removed.
    QTemporaryDir dir;
    velto::core::Prefs prefs(dir.filePath(u"prefs.sqlite"_s));
    velto::core::Prefs::setInstance(&prefs);
    std::vector<Json> notes;
    for (int i = 0; i < 5000; ++i)
        notes.push_back(velto::notes::Note::create(u"Catatan %1"_s.arg(i),
                                                   u"- [x] satu\n- [ ] dua\n**tebal** teks"_s,
                                                   {u"kerja"_s})
                            .toJson());
    storeCopy(prefs, u"notes"_s, notes);
    storeCopy(prefs, u"reminders"_s, reminders(2000));
    for (auto _ : state) {
        // New collections on every pass, since one that has loaded before may have nothing left to
        // read.
        velto::core::OfflineCollection n({u"notes"_s, u"/notes"_s, u"notes"_s, u"note"_s},
                                         velto::notes::NotesStore::records());
        velto::core::OfflineCollection r(
            {u"reminders"_s, u"/reminders"_s, u"reminders"_s, u"reminder"_s},
            velto::reminders::RemindersStore::records());
        velto::test::await(n.ensureLoaded(false));
        velto::test::await(r.ensureLoaded(false));
        if (n.items().size() != 5000 || r.items().size() != 2000)
            state.SkipWithError("not every record was read");
    }
    velto::core::Prefs::setInstance(nullptr);
}
BENCHMARK(BM_StoresLoad)->Unit(benchmark::kMillisecond);

void BM_SchedulerRun2000(benchmark::State &state)
{
    QTemporaryDir dir;
    velto::core::Prefs prefs(dir.filePath(u"prefs.sqlite"_s));
    velto::core::Prefs::setInstance(&prefs);
    velto::core::FakeLocalNotifications facility;
    velto::core::LocalNotifications::setInstance(&facility);
    // Made after the facility and the prefs it refers to, and so destroyed before them.
    velto::core::ScheduledNotifications scheduler(facility, prefs, velto::core::Clock::instance());
    velto::core::ScheduledNotifications::setInstance(&scheduler);
    const std::vector<Json> records = reminders(2000);
    // The first run of the process reads every record; the later ones only the changed ones.
    bool first = true;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        velto::test::await(velto::reminders::ReminderScheduler::syncAll(records));
        // exchange() gives true on the first pass of this loop only, and clears the flag in the
        // same step. Nanoseconds over 1e6 are milliseconds: 2,500,000 becomes 2.5.
        if (std::exchange(first, false))
            state.counters["first_run_ms"] = double(clock.nsecsElapsed()) / 1e6;
    }
    // Of the 2,000 reminders, exactly 60 notifications have to be pending after the last run; any
    // other count marks the benchmark as failed.
    if (scheduler.pending().size() != 60)
        state.SkipWithError("not 60 scheduled");
    // An early return added above would have to empty these slots too, or they would keep pointing
    // at dead locals.
    velto::core::ScheduledNotifications::setInstance(nullptr);
    velto::core::LocalNotifications::setInstance(nullptr);
    velto::core::Prefs::setInstance(nullptr);
}
BENCHMARK(BM_SchedulerRun2000)->Unit(benchmark::kMillisecond);

void BM_MonthGrid500(benchmark::State &state)
{
    std::vector<velto::calendar::CalendarEvent> events;
    static const char *categories[] = {"libur",       "meeting",      "cuti", "acara",
                                       "ulang_tahun", "cuti_bersama", "tugas"};
    for (int i = 0; i < 500; ++i) {
        velto::calendar::CalendarEvent e;
        e.category = QString::fromLatin1(categories[i % 7]);
        e.title = u"Acara %1"_s.arg(i);
        // Starts run from 26 February to 1 April, so some fall outside the month, with 14 or 15
        // events on each date. Event 11 starts on 9 March and, as 11 divides it, lasts until 11
        // March. As 35 is a multiple of 7, events starting on the same date share a category.
        e.date = QDate(2026, 3, 1).addDays(i % 35 - 3);
        e.endDate = e.date.addDays(i % 11 == 0 ? 2 : 0);
        events.push_back(e);
    }
    const QDate month(2026, 3, 1);
    for (auto _ : state) {
        // The order matters: the grid's range bounds the grouping by day, and both the cells and
        // the agenda read that grouping.
        const auto [first, last] = velto::calendar::gridRange(month);
        const auto days = velto::calendar::eventsByDay(events, first, last);
        benchmark::DoNotOptimize(
            velto::calendar::monthCells(month, QDate(2026, 3, 4), QDate(2026, 3, 2), events, days));
        benchmark::DoNotOptimize(
            velto::calendar::agendaDays(month, QDate(2026, 3, 2), events, days));
    }
}
BENCHMARK(BM_MonthGrid500)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The application comes first and lives through all the runs. Qt takes its own options out of
    // argv before the benchmark library reads the rest.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
