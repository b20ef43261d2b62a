/*
 * Drives the state objects behind the attendance screens against a fake back-end, with the real
 * event loop delivering the answers. A test registers the answer for a route, creates or calls the
 * state, waits until a condition holds and then reads the properties a screen would show. Several
 * states send their first request on construction, so the answer has to be registered before. The
 * API client, the queue, the launcher and the file picker are reached through process-wide
 * pointers, which are set for a test and cleared again before their objects go.
 */
#include "core/platform/file_picker.h"
#include "core/platform/launcher.h"
#include "features/absensi/absensi_api.h"
#include "features/absensi/absensi_files.h"
#include "features/absensi/absensi_screen_state.h"
#include "features/absensi/clock_guard.h"
#include "features/absensi/history_screen_state.h"
#include "features/absensi/offline_attendance_panel_state.h"
#include "features/absensi/profile_edit_state.h"
#include "features/absensi/profile_screen_state.h"
#include "tests/features/absensi/absensi_fixture.h"

#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
namespace absensi = velto::absensi;

namespace velto::test {
namespace {

// Adds a signed-in session and the API pointer to the queue fixture. The base is built first, so
// the client exists here, and it is destroyed last, so the pointer is cleared while the client
// still lives.
class StateTest : public QueueTest
{
protected:
    StateTest()
    {
        signIn();
        absensi::setAbsensiApi(client.get());
    }
    ~StateTest() override { absensi::setAbsensiApi(nullptr); }

    // Runs the event loop while it polls, without which no answer would be delivered. It gives up
    // after 15 seconds and returns false, so callers wrap it in ASSERT_TRUE to stop there instead
    // of checking half-loaded state.
    static bool waitFor(const std::function<bool()> &condition)
    {
        return QTest::qWaitFor(condition, 15000);
    }
};

TEST(HubTodayTest, HeroCardFollowsTodaysClocks)
{
    // An empty jam_pulang counts as not yet clocked out. An inactive employee sees the same texts
    // as one who has not clocked in, but with the button disabled.
    const struct
    {
        const char *status;
        const char16_t *badge;
        const char16_t *button;
        bool enabled;
    } rows[] = {
        {R"({"today":null})", u"Belum masuk", u"Absen masuk sekarang", true},
        {R"({"today":{"jam_masuk":"07:50:00","jam_pulang":""}})", u"Sedang bekerja",
         u"Absen pulang", true},
        {R"({"today":{"jam_masuk":"07:50","jam_pulang":"17:01"}})", u"Lengkap",
         u"Presensi hari ini lengkap", false},
        {R"({"today":null,"pegawai":{"aktif":false}})", u"Belum masuk", u"Absen masuk sekarang",
         false},
    };
    for (const auto &row : rows) {
        const QVariantMap card =
            absensi::AbsensiScreenState::todayOf(Json::parse(row.status), QDate(2026, 12, 15));
        EXPECT_EQ(card[u"badge"_s], QString::fromUtf16(row.badge)) << row.status;
        EXPECT_EQ(card[u"button"_s], QString::fromUtf16(row.button)) << row.status;
        EXPECT_EQ(card[u"buttonEnabled"_s].toBool(), row.enabled) << row.status;
    }
    // The date line comes from the day passed in, not from the record, which has no date.
    const QVariantMap complete =
        absensi::AbsensiScreenState::todayOf(Json::parse(rows[2].status), QDate(2026, 12, 15));
    EXPECT_EQ(complete[u"date"_s], u"Selasa, 15 Desember 2026"_s);
    EXPECT_EQ(complete[u"sentence"_s], u"Diradiv hari ini lengkap. Terima kasih!"_s);
    EXPECT_EQ(complete[u"inTime"_s], u"07:50"_s);
}

TEST_F(StateTest, HubShowsStatusAndAdministrationOnlyWhenAllowed)
{
    // The answer has no summary, employee code or schedule, so the hub has to fill in a zero and
    // the substitute texts. The empty object in recent still counts as one row.
    backend.onJson("GET", u"/absensi/status"_s, 200,
                   Json::parse(R"({"pegawai":{"nama":"Dewi","jabatan":"Staf"},"recent":[{}]})"));
    backend.onJson("GET", u"/absensi/manage"_s, 403, {{"error", "no"}});
    absensi::AbsensiScreenState hub;
    ASSERT_TRUE(waitFor([&] { return hub.phase() == absensi::AbsensiScreenState::Phase::Ready; }));
    // canManage() is also false before any answer, so checking it at once would prove nothing. The
    // test first waits until the request has reached the back-end.
    ASSERT_TRUE(waitFor([&] { return backend.count("GET", u"/absensi/manage"_s) == 1; }));
    // Lets the refusal travel on from the back-end to the hub before the check.
    QCoreApplication::processEvents();
    EXPECT_FALSE(hub.canManage());
    EXPECT_EQ(hub.summary()[u"hadir"_s], u"0"_s);
    EXPECT_EQ(hub.placement()[u"codeLine"_s], u"Kode — · Staf"_s);
    EXPECT_EQ(hub.placement()[u"schedule"_s], u"Jadwal belum diatur"_s);
    EXPECT_EQ(hub.recent().size(), 1);
    EXPECT_TRUE(hub.offline().isEmpty());

    // Registering a route again replaces its answer. The first hub has already asked, so a new one
    // is made to see the permission.
    backend.onJson("GET", u"/absensi/manage"_s, 200, Json::object());
    absensi::AbsensiScreenState allowed;
    ASSERT_TRUE(waitFor([&] { return allowed.canManage(); }));
}

// A pull keeps the shown answer and counts as loading until the new one has come, so that the
// pull's spinner stays while the server is asked.
TEST_F(StateTest, HubPullKeepsTheAnswerAndLoadsUntilTheNewOneCame)
{
    // The second request is answered by hand: its responder is kept here, which lets the test look
    // at the hub between question and answer. The handler refers to these variables, so they are
    // declared before the hub and outlive it.
    std::optional<Responder> held;
    int asked = 0;
    backend.on("GET", u"/absensi/status"_s, [&](const RecordedRequest &, Responder r) {
        if (++asked == 1)
            r.json(200, Json::parse(R"({"summary":{"hadir":3}})"));
        else
            held = r;
    });
    absensi::AbsensiScreenState hub;
    ASSERT_TRUE(waitFor([&] { return hub.phase() == absensi::AbsensiScreenState::Phase::Ready; }));
    EXPECT_FALSE(hub.isLoading());
    hub.reload();
    // Read without a turn of the event loop in between: loading must be set by reload() itself,
    // not once the request is under way.
    EXPECT_TRUE(hub.isLoading());
    // Once the back-end holds the second request, the hub must still show 3 and stay Ready; a
    // return to a loading phase would blank the screen during the pull.
    ASSERT_TRUE(waitFor([&] { return held.has_value(); }));
    EXPECT_EQ(hub.summary()[u"hadir"_s], u"3"_s);
    EXPECT_EQ(hub.phase(), absensi::AbsensiScreenState::Phase::Ready);
    held->json(200, Json::parse(R"({"summary":{"hadir":4}})"));
    ASSERT_TRUE(waitFor([&] { return !hub.isLoading(); }));
    EXPECT_EQ(hub.summary()[u"hadir"_s], u"4"_s);
}

TEST_F(StateTest, HubFailuresAndTheStoredCopy)
{
    // A 404 with the code no_employee has a phase of its own, apart from the general failure
    // below, which shows the server's message.
    backend.onJson("GET", u"/absensi/status"_s, 404,
                   {{"error", "Pegawai tidak ditemukan"}, {"code", "no_employee"}});
    absensi::AbsensiScreenState unlinked;
    ASSERT_TRUE(waitFor(
        [&] { return unlinked.phase() == absensi::AbsensiScreenState::Phase::NoEmployee; }));

    // No status request has succeeded in this test yet, so there is no stored copy that could take
    // the place of the failure.
    backend.onJson("GET", u"/absensi/status"_s, 500, {{"error", "Server sibuk"}});
    absensi::AbsensiScreenState failed;
    ASSERT_TRUE(
        waitFor([&] { return failed.phase() == absensi::AbsensiScreenState::Phase::Failed; }));
    EXPECT_EQ(failed.error(), u"Server sibuk"_s);

    // A stored answer, then no connection: the copy is shown under the banner.
    backend.onJson("GET", u"/absensi/status"_s, 200, Json::parse(R"({"summary":{"hadir":3}})"));
    {
        // This hub only fills the store and ends with its scope. The 3 shown offline must
        // therefore come from the stored copy and not from a state that is still alive.
        absensi::AbsensiScreenState online;
        ASSERT_TRUE(
            waitFor([&] { return online.phase() == absensi::AbsensiScreenState::Phase::Ready; }));
    }
    backend.on("GET", u"/absensi/status"_s, [](const RecordedRequest &, Responder r) { r.drop(); });
    absensi::AbsensiScreenState offline;
    ASSERT_TRUE(
        waitFor([&] { return offline.phase() == absensi::AbsensiScreenState::Phase::Ready; }));
    // The banner's map carries the _offline mark here, whereas it is empty after a live answer.
    EXPECT_EQ(offline.offline()[u"_offline"_s], true);
    EXPECT_EQ(offline.summary()[u"hadir"_s], u"3"_s);
}

TEST_F(StateTest, ClockGuardExplainsOrOpensTheClock)
{
    struct Row
    {
        const char *window; // null: no connection
        bool shown;         // the calling screen is still in front when the answer arrives
        const char *expect; // "" : nothing happens
    };
    const Row rows[] = {
        // A leave day wins over everything else.
        {R"({"today":{"leave":true,"clocked_out":true},"done":true})", true, "leave"},
        // The day is done: clocked out by the phase or by today's record; no early leave then.
        {R"({"done":true,"phase":"pulang","early_leave":{"allowed":true}})", true,
         "day out=1 early=0"},
        {R"({"today":{"clocked_out":true}})", true, "day out=1 early=0"},
        // Clocked in, too early to leave: the schedule's end and the early-leave choice.
        {R"({"done":true,"phase":"masuk","jadwal":{"jam_keluar":"16:30:00"},"early_leave":{"allowed":true}})",
         true, "day out=0 early=1 end=16:30"},
        {R"({"done":true,"phase":"masuk","early_leave":{"allowed":"true"}})", true,
         "day out=0 early=0 end=—"},
        // Only true counts, and anything but an object is no answer at all.
        {R"({"done":"true","today":{"leave":1}})", true, "go /absensi/clock"},
        {R"({"done":false})", true, "go /absensi/clock"},
        {R"([{"done":true}])", true, "go /absensi/clock"},
        {nullptr, true, "go /absensi/clock"},
        // The screen was left while the server was asked: nothing opens.
        {R"({"today":{"leave":true}})", false, ""},
        {nullptr, false, ""},
    };
    for (const Row &row : rows) {
        const char *label = row.window ? row.window : "none";
        // A dropped connection must not keep anyone from clocking in: the guard then opens the
        // clock as if nothing stood against it.
        if (row.window)
            backend.onJson("GET", u"/absensi/window"_s, 200, Json::parse(row.window));
        else
            backend.on("GET", u"/absensi/window"_s,
                       [](const RecordedRequest &, Responder r) { r.drop(); });
        // Each row gets its own guard, so a screen marked as left in one row cannot silence the
        // next.
        absensi::ClockGuard guard;
        QString outcome;
        QObject::connect(&guard, &absensi::ClockGuard::leaveDialogRequested,
                         [&] { outcome = u"leave"_s; });
        QObject::connect(&guard, &absensi::ClockGuard::dayDialogRequested,
                         [&](bool out, const QString &end, bool early) {
                             // All outcomes are written into one string, so a row can state
                             // exactly one expected result, with "" for none. The end time is
                             // added only while not clocked out, as it has no part in the other
                             // dialog.
                             outcome = u"day out=%1 early=%2"_s.arg(int(out)).arg(int(early));
                             if (!out)
                                 outcome += u" end="_s + end;
                         });
        QObject::connect(&guard, &absensi::ClockGuard::navigated,
                         [&](const QString &location) { outcome = u"go "_s + location; });
        // The back-end counts over all rows, so a row is judged by the difference from this
        // starting value.
        const int asked = backend.count("GET", u"/absensi/window"_s);
        guard.openClock();
        // The flag is set within openClock(), before any event runs; that is what lets the second
        // press be ignored.
        EXPECT_TRUE(guard.isChecking()) << label;
        // A second press while asking is ignored: one request, one outcome.
        guard.openClock();
        // The request is already out, but no event has run, so the answer cannot have arrived.
        // This is the case of a user who leaves while the server is asked.
        if (!row.shown)
            guard.setShown(false);
        ASSERT_TRUE(waitFor([&] { return !guard.isChecking(); })) << label;
        // Gives a late signal the chance to show up, which matters for the rows that expect none.
        QCoreApplication::processEvents();
        EXPECT_EQ(outcome, QString::fromUtf8(row.expect)) << label;
        // A dropped request is sent again by the network stack itself; an answered one is one.
        if (row.window) {
            EXPECT_EQ(backend.count("GET", u"/absensi/window"_s) - asked, 1) << label;
        }
    }

    // "Pulang lebih awal" opens the clock-out intent, but not from a screen already left.
    absensi::ClockGuard guard;
    QStringList opened;
    QObject::connect(&guard, &absensi::ClockGuard::navigated,
                     [&](const QString &location) { opened.append(location); });
    // No server is asked here: the first call navigates at once and the one after setShown(false)
    // does nothing, so exactly one location is recorded.
    guard.leaveEarly();
    guard.setShown(false);
    guard.leaveEarly();
    EXPECT_EQ(opened, QStringList{u"/absensi/clock?intent=pulang"_s});
}

TEST_F(StateTest, PanelLinesAndRows)
{
    absensi::OfflineAttendancePanelState panel;
    // The panel shows the queue entries of this user and hides while there are none.
    panel.setSub(u"u1"_s);
    EXPECT_FALSE(panel.isShown());

    // A finished entry with the code "duplicate" was already known to the server and gets its own
    // badge; an ordinary one reads "Tersinkron", as the next test shows.
    auto done = entry(u"done"_s, u"u1"_s, 30);
    done.state = u"done"_s;
    done.code = u"duplicate"_s;
    await(queue->add(done));
    EXPECT_EQ(panel.title(), u"Semua presensi offline tersinkron"_s);
    EXPECT_EQ(panel.rows()[0].toMap()[u"badge"_s], u"Sudah tercatat"_s);
    EXPECT_TRUE(panel.rows()[0].toMap()[u"removable"_s].toBool());

    // A rejection outranks finished entries in the title, but leaves nothing to send: the server's
    // refusal is final for the button.
    auto rejected = entry(u"rej"_s, u"u1"_s, 20);
    rejected.state = u"rejected"_s;
    rejected.error = u"Di luar radius kantor"_s;
    await(queue->add(rejected));
    EXPECT_EQ(panel.title(), u"1 presensi ditolak server"_s);
    EXPECT_FALSE(panel.canSend());

    auto pending = entry(u"pend"_s, u"u1"_s, 10);
    // 23:30 UTC on 4 March is 06:30 on 5 March in WIB, seven hours ahead, so both the day and the
    // hour of the row show whether the zone was applied.
    pending.capturedMs = QDateTime(QDate(2026, 3, 4), QTime(23, 30), Qt::UTC).toMSecsSinceEpoch();
    pending.attempts = 2;
    pending.error = QString::fromUtf16(core::ApiText::kNoConnection);
    await(queue->add(pending));
    // Waiting entries in turn outrank the rejected one, and the button comes back.
    EXPECT_EQ(panel.title(), u"1 presensi menunggu sinkron"_s);
    EXPECT_TRUE(panel.canSend());
    const QVariantMap newest = panel.rows()[0].toMap();
    EXPECT_EQ(newest[u"title"_s], u"Absen masuk · 05/03 06:30 WIB"_s);
    EXPECT_EQ(newest[u"detail"_s], u"Percobaan 2 gagal: Tidak dapat terhubung ke server. Periksa "
                                   u"koneksi Anda. Dicoba lagi otomatis."_s);
    EXPECT_EQ(panel.rows()[1].toMap()[u"detail"_s], u"Di luar radius kantor"_s);

    // Nine entries now exist, seven of them waiting. The list stops at six rows, while the title
    // goes on counting the whole queue.
    for (int i = 0; i < 6; ++i)
        await(queue->add(entry(u"more"_s + QString::number(i), u"u1"_s, 1 + i)));
    EXPECT_EQ(panel.rows().size(), 6);
    EXPECT_EQ(panel.title(), u"7 presensi menunggu sinkron"_s);
    // "pend" was captured later than the others: it stays first; the newest of the rest follows.
    EXPECT_EQ(panel.rows()[1].toMap()[u"detail"_s], u"Akan dikirim otomatis saat online."_s);

    // Finished rows go with their file; open ones cannot be removed.
    panel.dismiss(u"more0"_s);
    // The finished entry is the oldest and no longer among the six rows, so dismiss() has to find
    // it by its id, not by its row.
    panel.dismiss(u"done"_s);
    QCoreApplication::processEvents();
    EXPECT_NE(queue->find(u"more0"_s), nullptr);
    EXPECT_EQ(queue->find(u"done"_s), nullptr);
}

TEST_F(StateTest, PanelShowsThePassWhileItRuns)
{
    await(queue->add(entry(u"a"_s)));
    // The answer is held back for 150 ms so that the pass lasts long enough to be seen; an
    // immediate one could be over before the first poll.
    backend.on("POST", u"/absensi/clock"_s, [](const RecordedRequest &, Responder r) {
        r.after(std::chrono::milliseconds(150), [](Responder later) { later.json(200, {}); });
    });
    absensi::OfflineAttendancePanelState panel;
    panel.setSub(u"u1"_s);
    panel.sendNow();
    ASSERT_TRUE(waitFor([&] { return panel.isSyncing(); }));
    EXPECT_EQ(panel.title(), u"Mengirim presensi offline…"_s);
    // During a pass the button is off although the entry is still unsent, so a second pass cannot
    // be started from it.
    EXPECT_FALSE(panel.canSend());
    EXPECT_TRUE(panel.rows()[0].toMap()[u"spinning"_s].toBool());
    EXPECT_EQ(panel.rows()[0].toMap()[u"badge"_s], u"Mengirim…"_s);
    ASSERT_TRUE(waitFor([&] { return !panel.isSyncing(); }));
    // An empty 200 answer is enough to finish the entry, which stays in the list with its new
    // badge.
    EXPECT_EQ(panel.rows()[0].toMap()[u"badge"_s], u"Tersinkron"_s);
}

TEST_F(StateTest, HistoryPagesByMonthAndKeepsItsPageOnFailure)
{
    int served = 0;
    backend.on("GET", u"/absensi/history"_s, [&](const RecordedRequest &r, Responder out) {
        ++served;
        // Only the second request fails. The repeat also asks for page 2 but is the third request,
        // so it gets through.
        if (r.query.queryItemValue(u"page"_s) == u"2"_s && served == 2) {
            out.json(500, {{"error", "Server sibuk"}});
            return;
        }
        // A fractional total is cut, so 31.9 reads as 31. has_more stays true so that further
        // pages can be asked for at any time.
        out.json(200, Json::parse(R"({"items":[{"tgl_absen":"2026-03-02","label":"hadir"}],
            "total":31.9,"has_more":true,"summary":{"hadir":5},"first_date":"2025-01-06"})"));
    });
    absensi::HistoryScreenState history;
    ASSERT_TRUE(waitFor([&] { return history.rows().size() == 1 && !history.isLoading(); }));
    // The first request already names a month, the current one by the test's clock, and not the
    // whole history.
    const RecordedRequest first = backend.requests().back();
    EXPECT_EQ(first.query.queryItemValue(u"month"_s), u"2026-03"_s);
    EXPECT_EQ(first.query.queryItemValue(u"per_page"_s), u"31"_s);
    EXPECT_EQ(history.totalLine(), u"31 catatan kehadiran"_s);
    EXPECT_EQ(history.periodTitle(), u"Maret 2026"_s);
    EXPECT_EQ(history.summary()[0].toMap()[u"value"_s], u"5"_s);
    EXPECT_EQ(history.months().size(), 16); // March 2026 back to January 2025, and "Semua"
    EXPECT_EQ(history.rows()[0].toMap()[u"title"_s], u"Senin, 2 Mar 2026"_s);

    // A failed page leaves the rows and the page number alone. Had the page been advanced on
    // failure, the next call would ask for page 3 and skip a page.
    history.loadMore();
    ASSERT_TRUE(waitFor([&] { return !history.error().isEmpty(); }));
    EXPECT_EQ(history.error(), u"Server sibuk"_s);
    EXPECT_EQ(history.rows().size(), 1);
    history.loadMore();
    ASSERT_TRUE(waitFor([&] { return history.rows().size() == 2; }));
    EXPECT_EQ(backend.requests().back().query.queryItemValue(u"page"_s), u"2"_s);

    // An empty month means the whole history: the parameter is left out instead of being sent
    // empty, and paging restarts at 1.
    history.selectMonth(QString());
    // The list held two rows, so a single row shows that the new answer replaced them and was not
    // appended.
    ASSERT_TRUE(waitFor([&] { return history.rows().size() == 1 && !history.isLoading(); }));
    EXPECT_FALSE(backend.requests().back().query.hasQueryItem(u"month"_s));
    EXPECT_EQ(backend.requests().back().query.queryItemValue(u"page"_s), u"1"_s);
    EXPECT_EQ(history.periodTitle(), u"Seluruh riwayat"_s);
    // The chip already chosen starts the list over too.
    const int before = served;
    history.selectMonth(QString());
    // The list already has one row and may not be loading yet, so only a further request proves
    // that the same chip asked again.
    ASSERT_TRUE(waitFor([&] { return served > before && !history.isLoading(); }));
    EXPECT_EQ(backend.requests().back().query.queryItemValue(u"page"_s), u"1"_s);
    EXPECT_EQ(history.rows().size(), 1);

    // The row has neither remark nor photos; the sheet gives empty strings for them.
    const QVariantMap sheet = history.detail(0);
    EXPECT_EQ(sheet[u"label"_s], u"Hadir"_s);
    EXPECT_EQ(sheet[u"remark"_s], QString());
    EXPECT_EQ(sheet[u"photoIn"_s], QString());

    // A photo's file name goes out percent-encoded inside the picture's address.
    const QString source = absensi::HistoryScreenState::photoSource(u"masuk 1&2.jpg"_s);
    // The picture's address is itself encoded as the last segment of the source. Decoding once
    // must leave the file name still encoded: a bare & would end the file parameter after "masuk
    // 1".
    const QString address = QUrl::fromPercentEncoding(source.section(u'/', -1).toLatin1());
    EXPECT_TRUE(address.endsWith(u"/absensi/photo?file=masuk%201%262.jpg"_s))
        << address.toStdString();
}

TEST_F(StateTest, ExportDownloadsThePeriodAndOffersIt)
{
    core::FakeLauncher launcher;
    // The pointer refers to a local object, so it is reset at the end of the test, before the
    // launcher goes out of scope.
    core::Launcher::setInstance(&launcher);
    backend.on("GET", u"/absensi/export"_s, [](const RecordedRequest &r, Responder out) {
        // Dates written as year, month and day sort as text in calendar order, so comparing the
        // strings is enough to spot a reversed range.
        if (r.query.queryItemValue(u"from"_s) > r.query.queryItemValue(u"to"_s))
            out.json(400, {{"error", "bad"}});
        else
            out.bytes(200, "PK\x03\x04", absensi::AbsensiFiles::kExcelMime);
    });
    absensi::AbsensiFiles files;
    QStringList toasts;
    QObject::connect(&files, &absensi::AbsensiFiles::toast,
                     [&](const QString &text, bool) { toasts.append(text); });
    files.exportSelf(u"2024-05-01"_s, u"2024-05-31"_s);
    ASSERT_TRUE(waitFor([&] { return !files.readyFile().isEmpty(); }));
    EXPECT_EQ(files.readyFile(), u"kehadiran_2024-05-01_2024-05-31.xlsx"_s);
    EXPECT_EQ(toasts, QStringList{u"Menyiapkan file Excel…"_s});
    // The launcher records the address but reports failure, as on a device with no program for the
    // file; the state must then point to sharing instead.
    launcher.result = false;
    files.openReady();
    ASSERT_EQ(launcher.opened.size(), 1u);
    EXPECT_TRUE(
        launcher.opened[0].toLocalFile().endsWith(u"/kehadiran_2024-05-01_2024-05-31.xlsx"_s));
    EXPECT_EQ(toasts.last(), u"Tidak ada aplikasi untuk membuka Excel. Gunakan \"Bagikan\"."_s);

    files.exportSelf(u"2024-06-01"_s, u"2024-05-01"_s);
    // Four messages in all: preparing and no program from the first export, preparing and the
    // refusal from this one.
    ASSERT_TRUE(waitFor([&] { return !files.isBusy() && toasts.size() == 4; }));
    EXPECT_EQ(toasts.last(), u"Filter tidak valid. Periksa rentang tanggal."_s);
    // A failed export also withdraws the earlier file, so the old period is not offered as the
    // result of the new request.
    EXPECT_TRUE(files.readyFile().isEmpty());
    // Without parameters no "?" is added.
    EXPECT_EQ(absensi::AbsensiFiles::withQuery(u"/absensi/export"_s, {}), u"/absensi/export"_s);
    core::Launcher::setInstance(nullptr);
}

// Opens the form on a stored profile with a zero birth date and a chosen gender. The editor is a
// member, so it is built after the base has signed in and destroyed before the API pointer is
// cleared.
class ProfileEditTest : public StateTest
{
protected:
    absensi::ProfileEditState editor{
        Json::parse(R"({"kode_kary":"K1","nama_kary":"Dewi","tgl_lahir":"0000-00-00",
            "jns_kelamin":"2","agama":"Kaharingan","email":"","no_hp":""})"),
        Json::object(), u"/absensi/profile/photo?v=0"_s};
};

TEST_F(ProfileEditTest, ChecksTheFormAndSendsEveryField)
{
    // Each row has at least one error, so none of the five saves may send anything. Both fields
    // are checked every time, without stopping at the first error. Either may be empty; a filled
    // number needs nine characters, so eight fail and nine pass, and spaces around an address are
    // ignored.
    const struct
    {
        const char16_t *email;
        const char16_t *hp;
        const char16_t *emailError;
        const char16_t *hpError;
    } rows[] = {{u"a@b", u"12345678", u"Format email tidak valid", u"Nomor HP minimal 9 karakter"},
                {u"", u"1234", u"", u"Nomor HP minimal 9 karakter"},
                {u" a@b.co ", u"1234", u"", u"Nomor HP minimal 9 karakter"},
                {u"a@b", u"", u"Format email tidak valid", u""},
                {u"a@b", u"123456789", u"Format email tidak valid", u""}};
    for (const auto &row : rows) {
        editor.setProperty("email", QString::fromUtf16(row.email));
        editor.setProperty("hp", QString::fromUtf16(row.hp));
        editor.save();
        EXPECT_EQ(editor.emailError(), QString::fromUtf16(row.emailError));
        EXPECT_EQ(editor.hpError(), QString::fromUtf16(row.hpError));
    }
    EXPECT_EQ(backend.count("POST", u"/absensi/profile"_s), 0);
    editor.setProperty("email", u" a@b.co "_s);
    editor.setProperty("hp", QString());
    EXPECT_EQ(editor.tglLabel(), u"—"_s);
    EXPECT_EQ(editor.agamaOptions().size(), 6);
    // Choosing the gender that is already set clears it, which is why jns_kelamin goes out empty
    // below.
    editor.toggleGender(u"2"_s);
    backend.onJson("POST", u"/absensi/profile"_s, 200, Json::object());
    // Set up before save(), so that the signal cannot be missed.
    QSignalSpy saved(&editor, &absensi::ProfileEditState::saved);
    editor.save();
    ASSERT_TRUE(waitFor([&] { return saved.count() == 1; }));
    // Compared as text, so the order of the fields counts too. Emptied fields are sent as "" and
    // not left out, the zero date becomes "", the address is trimmed, and no photo field appears
    // while none was chosen.
    EXPECT_EQ(backend.requests().back().json().dump(),
              R"({"nama_kary":"Dewi","email":"a@b.co","no_hp":"","tmp_lahir":"","tgl_lahir":"",)"
              R"("jns_kelamin":"","alamat":"","agama":"Kaharingan","pendidikan":""})");
}

TEST_F(ProfileEditTest, PhotoUpToTwoMegabytesAndAServerRefusalKeepsTheForm)
{
    QStringList toasts;
    QObject::connect(&editor, &absensi::ProfileEditState::toast,
                     [&](const QString &text, bool) { toasts.append(text); });
    // The limit itself is still allowed: one byte more is refused with a message and leaves no
    // photo, exactly the limit passes.
    EXPECT_FALSE(
        editor.acceptPhoto(QByteArray(absensi::ProfileEditState::kMaxPhotoBytes + 1, 'x')));
    EXPECT_EQ(toasts, QStringList{u"Ukuran foto maksimal 2 MB."_s});
    EXPECT_TRUE(editor.newPhoto().isEmpty());
    EXPECT_TRUE(editor.acceptPhoto(QByteArray(absensi::ProfileEditState::kMaxPhotoBytes, 'x')));
    // Three x bytes encode to "eHh4", so this prefix shows that the photo's bytes follow the
    // header unchanged.
    EXPECT_TRUE(editor.newPhoto().startsWith(u"data:image/jpeg;base64,eHh4"_s));
    EXPECT_TRUE(editor.body().contains("foto"));

    backend.onJson("POST", u"/absensi/profile"_s, 422, {{"error", "Email sudah dipakai"}});
    editor.save();
    // The first message came from the oversized photo, the second is the server's own text. The
    // form must be usable again, with its values in place, so that the user can correct and
    // resend.
    ASSERT_TRUE(waitFor([&] { return toasts.size() == 2 && !editor.isSaving(); }));
    EXPECT_EQ(toasts.last(), u"Email sudah dipakai"_s);
    EXPECT_EQ(editor.property("nama").toString(), u"Dewi"_s);
}

TEST_F(ProfileEditTest, GalleryPhotoComesThroughThePickerAsAJpegAndCancelChangesNothing)
{
    core::FakeFilePicker picker;
    core::FilePicker::setInstance(&picker);
    const QString source = env.path(u"pilihan.png"_s);
    QImage image(1600, 1200, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(source));

    // An empty list is the picker's answer for a cancelled choice.
    picker.answers = {QStringList{}};
    editor.pickPhoto();
    ASSERT_TRUE(waitFor([&] { return picker.requests.size() == 1; }));
    EXPECT_TRUE(editor.newPhoto().isEmpty());

    picker.answers = {QStringList{source}};
    editor.pickPhoto();
    ASSERT_TRUE(waitFor([&] { return !editor.newPhoto().isEmpty(); }));
    // Reset once the last pick has been answered, because the pointer refers to a local object.
    core::FilePicker::setInstance(nullptr);
    // "/9j/" is how the first bytes of a JPEG look in base64, so the PNG was really converted and
    // not just relabelled.
    EXPECT_TRUE(editor.newPhoto().startsWith(u"data:image/jpeg;base64,/9j/"_s));
    // Everything after the comma is the picture. It is decoded again to measure what would be
    // sent: 1200 × 900 from the picker, then two thirds of that.
    const QImage sent = QImage::fromData(QByteArray::fromBase64(
        editor.newPhoto().mid(editor.newPhoto().indexOf(u',') + 1).toLatin1()));
    // 1600 × 1200 comes from the picker at most 1200 wide; the shorter side then shrinks to 600.
    EXPECT_EQ(sent.size(), QSize(800, 600));
    // The picked file belongs to the user and has to survive the pick.
    EXPECT_TRUE(QFile::exists(source));
}

TEST_F(StateTest, ProfileReloadsWithANewPhotoAddressAfterASave)
{
    backend.onJson("GET", u"/absensi/profile"_s, 200,
                   Json::parse(R"({"profile":{"nama_kary":"Dewi","has_photo":true}})"));
    backend.onJson("POST", u"/absensi/profile"_s, 200, Json::object());
    absensi::ProfileScreenState profile;
    ASSERT_TRUE(waitFor([&] { return profile.isLoaded(); }));
    // The picture's address holds the photo's path in encoded form, so "v=0" appears as "v%3D0".
    // The number goes up with a save, which gives the picture a new address, so one cached under
    // the old address is not shown again.
    EXPECT_TRUE(profile.view()[u"header"_s].toMap()[u"photo"_s].toString().contains(u"v%3D0"_s));
    absensi::ProfileEditState *editor = profile.edit();
    ASSERT_NE(editor, nullptr);
    editor->save();
    // The editor was the only thing told to save, so the new address shows that the screen follows
    // its saved signal and reloads by itself; the second GET confirms it.
    ASSERT_TRUE(waitFor([&] {
        return profile.view()[u"header"_s].toMap()[u"photo"_s].toString().contains(u"v%3D1"_s);
    }));
    EXPECT_EQ(backend.count("GET", u"/absensi/profile"_s), 2);

    // A failed reload keeps what is shown and says nothing.
    backend.onJson("GET", u"/absensi/profile"_s, 500, {{"error", "x"}});
    profile.reload();
    ASSERT_TRUE(waitFor([&] { return backend.count("GET", u"/absensi/profile"_s) == 3; }));
    // The count only shows that the request arrived; this lets the failure reach the state before
    // it is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(profile.isLoaded());
    EXPECT_TRUE(profile.error().isEmpty());
}

} // namespace
} // namespace velto::test
