/*
 * Drives the state objects behind the careers screens (the candidate pipeline, the applicant page
 * and the notice sheet) and the plain rules for interviews, contact links and wordings. A test
 * calls the method a tap would call, then checks the recorded requests, the emitted signals and
 * the toasts caught by the fixture. The state objects get their client, role and toast callback
 * from shared instances, which the fixture fills before a test and empties after it. Some replies
 * are delayed on purpose, to hold one action open while another is tried. Request bodies are
 * compared as text, so key order counts.
 */
#include "features/careers/applicant_links.h"
#include "features/careers/applicant_screen_state.h"
#include "features/careers/careers_api.h"
#include "features/careers/careers_meta.h"
#include "features/careers/careers_shell.h"
#include "features/careers/careers_ui.h"
#include "features/careers/careers_vocabulary.h"
#include "features/careers/interview_rules.h"
#include "features/careers/notify_sheet_state.h"
#include "features/careers/pipeline_state.h"
#include "tests/core/api/api_fixture.h"

#include "tests/support/manual_clock.h"
#include "tests/support/zone_guard.h"
#include <QColor>

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::careers {
namespace {

class CareersScreensTest : public velto::test::ApiTest
{
protected:
    CareersScreensTest()
    {
        signIn();
        CareersAdminApi::setInstance(&api);
        // Meet is connected and mail is not. The schedule test relies on the first, and the notice
        // test replaces these values because it needs mail.
        CareersMeta::instance().set(
            {{"role", "hrd"}, {"integrations", {{"meet", true}, {"smtp", false}}}});
        // The callback captures this fixture and keeps each toast with its flag for bad news, so
        // tests can check both the wording and the tone.
        CareersShell::instance().toast = [this](const QString &text, bool bad) {
            toasts.emplace_back(text, bad);
        };
        // The default list: three applicants in two stages, with counts that add up to the same
        // three. A test that needs another list registers its own reply for this route.
        backend.onJson("GET", u"/careers/admin/applicants"_s, 200,
                       {{"applicants",
                         {{{"id", 1}, {"nama", "Ayu"}, {"stage", "baru"}},
                          {{"id", 2}, {"nama", "Budi"}, {"stage", "baru"}},
                          {{"id", 3}, {"nama", "Citra"}, {"stage", "screening"}}}},
                        {"counts", {{"baru", 2}, {"screening", 1}}}});
    }
    ~CareersScreensTest() override
    {
        CareersAdminApi::setInstance(nullptr);
        CareersMeta::instance().reset();
        // The shell outlives the test, and its toast callback points at this fixture, so it has to
        // be dropped here.
        CareersShell::instance() = {};
    }
    // The number of list requests so far, which tells a search that is still waiting from one that
    // was sent.
    int applicantLoads() const { return backend.count("GET", u"/careers/admin/applicants"_s); }

    CareersAdminApi api{*client};
    std::vector<std::pair<QString, bool>> toasts;
};

TEST_F(CareersScreensTest, SearchWaitsForAPauseOnTheClock)
{
    velto::test::ScopedManualClock time;
    PipelineState pipeline;
    pipeline.load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pipeline.isLoading(); }, 5000));
    pipeline.searchEdited(u"ay"_s);
    // The pause is 350 ms and starts over at each edit. "ayu" is typed 200 ms after "ay", so 349
    // ms later 549 ms have passed since the first edit and still nothing is sent. One more
    // millisecond completes the pause, and a single request goes out with the last text.
    time.clock.advance(std::chrono::milliseconds(200));
    pipeline.searchEdited(u"ayu"_s);
    time.clock.advance(std::chrono::milliseconds(349));
    EXPECT_EQ(applicantLoads(), 1);
    time.clock.advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return applicantLoads() == 2; }, 5000));
    EXPECT_EQ(backend.requests().last().query.queryItemValue(u"q"_s), u"ayu"_s);

    // Spaces only send no "q"; "recent" sends no "sort"; the keyboard's search loads at once.
    pipeline.searchSubmitted(u"   "_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return applicantLoads() == 3; }, 5000));
    EXPECT_FALSE(backend.requests().last().query.hasQueryItem(u"q"_s));
    EXPECT_FALSE(backend.requests().last().query.hasQueryItem(u"sort"_s));
    // Changing the sort reloads by itself; no call to load() is needed.
    pipeline.setSort(u"score"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return applicantLoads() == 4; }, 5000));
    EXPECT_EQ(backend.requests().last().query.queryItemValue(u"sort"_s), u"score"_s);
}

TEST_F(CareersScreensTest, BulkBodiesLimitAndReports)
{
    PipelineState pipeline;
    pipeline.load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pipeline.count() == 3; }, 5000));
    EXPECT_EQ(pipeline.headerText(), u"3 kandidat · tekan lama untuk memilih banyak"_s);
    EXPECT_EQ(pipeline.chips()[0].toMap()[u"label"_s], u"Semua"_s);
    // The count on the "Semua" chip is the sum over the stages, 2 + 1.
    EXPECT_EQ(pipeline.chips()[0].toMap()[u"count"_s], 3);

    backend.onJson("POST", u"/careers/admin/applicants/bulk"_s, 200,
                   {{"done", 2}, {"failed", {{{"error", "Citra sudah diterima"}}}}});
    pipeline.selectAll();
    QSignalSpy offer(&pipeline, &PipelineState::offerConfirmationRequested);
    // A move to the offer stage goes through a question first: the signal carries its text, and
    // confirmOffer() then sends the move for the selected applicants.
    pipeline.bulkStage(u"penawaran"_s);
    ASSERT_EQ(offer.size(), 1);
    EXPECT_EQ(offer.at(0).at(0).toString(), u"Pindahkan 3 kandidat ke Penawaran?"_s);
    pipeline.confirmOffer();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.empty(); }, 5000));
    EXPECT_EQ(backend.requests().last().body,
              R"({"ids":["1","2","3"],"action":"stage","stage":"penawaran","notify":true})");
    // One failure is enough to mark the toast as bad, although two applicants were moved; the text
    // gives both numbers and the server's reason.
    EXPECT_EQ(toasts.back(), std::make_pair(u"2 berhasil, 1 gagal: Citra sudah diterima"_s, true));
    // The toast can come before the action has finished, so the selection is read once the state
    // is idle. It is emptied even though one applicant failed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pipeline.isBusy(); }, 5000));
    EXPECT_EQ(pipeline.selectedCount(), 0);

    // This reply has no "failed" key, which counts as no failures and gives the plain success
    // wording.
    backend.onJson("POST", u"/careers/admin/applicants/bulk"_s, 200, {{"done", 1}});
    pipeline.toggle(u"2"_s);
    // A reason made of spaces is trimmed to an empty one, and the key is still sent.
    pipeline.confirmReject(u"  "_s, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.size() == 2; }, 5000));
    EXPECT_EQ(backend.requests().last().body,
              R"({"ids":["2"],"action":"stage","stage":"ditolak","reason":"","notify":false})");
    EXPECT_EQ(toasts.back().first, u"1 kandidat diperbarui"_s);
}

TEST_F(CareersScreensTest, BulkScreeningStopsAboveTenBeforeAnyRequest)
{
    Json many = Json::array();
    // Eleven applicants is one more than a bulk screening takes.
    for (int i = 1; i <= 11; ++i)
        many.push_back({{"id", i}, {"nama", "N"}});
    backend.onJson("GET", u"/careers/admin/applicants"_s, 200, {{"applicants", many}});
    PipelineState pipeline;
    pipeline.load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pipeline.count() == 11; }, 5000));
    pipeline.selectAll();
    pipeline.bulkScreen();
    // The refusal is immediate, so the toast is there without waiting, and no request is sent.
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].first, u"Screening AI massal maksimal 10 kandidat sekali jalan."_s);
    EXPECT_EQ(backend.count("POST", u"/careers/admin/applicants/bulk"_s), 0);

    // A reload that no longer lists a selected applicant drops it from the selection.
    many.erase(many.end() - 1);
    backend.onJson("GET", u"/careers/admin/applicants"_s, 200, {{"applicants", many}});
    pipeline.load();
    // Eleven were selected and ten are listed now. Keeping the eleventh would send an id the user
    // can no longer see.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pipeline.selectedCount() == 10; }, 5000));
}

TEST_F(CareersScreensTest, ApplicantMovesAndTheBusyGuard)
{
    backend.onPrefix(
        "PATCH", u"/careers/admin/applicants/"_s, [](const auto &, velto::test::Responder r) {
            // The delay keeps the first move running while the second tap arrives; an instant
            // reply could finish too early to prove the guard.
            r.after(std::chrono::milliseconds(50),
                    [](velto::test::Responder later) { later.json(200, Json::object()); });
        });
    backend.onPrefix("GET", u"/careers/admin/applicants/"_s,
                     [](const auto &, velto::test::Responder r) {
                         r.json(200, {{"id", "7"}, {"nama", "Ayu"}, {"stage", "talent"}});
                     });
    ApplicantScreenState applicant;
    applicant.setApplicantId(u"7"_s);
    applicant.load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return applicant.isLoaded(); }, 5000));
    // From the talent stage the next step goes back to the screening, which the toast below
    // confirms.
    EXPECT_EQ(applicant.nextLabel(), u"Aktifkan lagi"_s);
    applicant.next();
    applicant.next(); // the second tap while busy does nothing
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.empty(); }, 5000));
    EXPECT_EQ(backend.count("PATCH", u"/careers/admin/applicants/7"_s), 1);
    EXPECT_EQ(toasts[0].first, u"Ayu → Screening"_s);

    QSignalSpy offer(&applicant, &ApplicantScreenState::offerRequested);
    QSignalSpy accept(&applicant, &ApplicantScreenState::acceptRequested);
    // Offer and acceptance need more input from the user, so moveStage() answers with a signal
    // that asks for the dialog.
    applicant.moveStage(u"penawaran"_s);
    applicant.moveStage(u"diterima"_s);
    EXPECT_EQ(offer.size(), 1);
    EXPECT_EQ(accept.size(), 1);
    // The guard that swallowed the second next() has to be down before the rejection, or that
    // could be swallowed as well.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !applicant.isBusy(); }, 5000));
    applicant.reject(u"  Posisi sudah terisi "_s, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.size() == 2; }, 5000));
    EXPECT_EQ(backend.requests().last().method, "PATCH");
    EXPECT_EQ(backend.requests().last().body,
              R"({"stage":"ditolak","reason":"Posisi sudah terisi","notify":false})");
}

// The assessment saves one key at a time; a save made while another action runs waits for it
// instead of being dropped, and a schedule sent then keeps its sheet open.
TEST_F(CareersScreensTest, AssessmentSavesOneKeyEachAndWaitsForTheRunningAction)
{
    // The first save stays open for 80 ms, long enough for the second star, the notes and the
    // schedule to be tried while it runs.
    backend.onPrefix(
        "PATCH", u"/careers/admin/applicants/"_s, [](const auto &, velto::test::Responder r) {
            r.after(std::chrono::milliseconds(80),
                    [](velto::test::Responder later) { later.json(200, Json::object()); });
        });
    int reads = 0;
    backend.onPrefix("GET", u"/careers/admin/applicants/"_s,
                     [&reads](const auto &, velto::test::Responder r) {
                         // A later record does not overwrite what the user set.
                         ++reads;
                         r.json(200, {{"id", "7"},
                                      {"nama", "Ayu"},
                                      {"stage", "screening"},
                                      {"rating", reads == 1 ? 3.6 : 1},
                                      {"notes", reads == 1 ? "Awal" : "Lain"}});
                     });
    ApplicantScreenState applicant;
    applicant.setApplicantId(u"7"_s);
    applicant.load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return applicant.isLoaded(); }, 5000));
    // A fractional rating is cut, not rounded: 3.6 gives three stars.
    EXPECT_EQ(applicant.rating(), 3);
    EXPECT_EQ(applicant.notes(), u"Awal"_s);

    const auto patches = [&] {
        std::vector<std::string> bodies;
        for (const auto &request : backend.requests())
            if (request.method == "PATCH")
                bodies.push_back(request.body.toStdString());
        return bodies;
    };
    // The current star clears the rating.
    applicant.rate(3);
    // The new value shows at once, before the server has answered.
    EXPECT_EQ(applicant.rating(), 0);
    ASSERT_TRUE(applicant.isBusy());
    // While that save runs: another star and the notes, as typed, wait their turn.
    applicant.rate(5);
    applicant.saveNotes(u"  Teliti "_s);
    EXPECT_EQ(applicant.rating(), 5);
    // The plan is complete: no link is typed, but a room is to be created and Meet is connected.
    // The refusal below is therefore due to the running save and not to a missing field.
    QVariantMap plan{
        {u"kind"_s, u"hr"_s},    {u"date"_s, u"2030-01-02"_s}, {u"hour"_s, 9},
        {u"minute"_s, 0},        {u"duration"_s, 45},          {u"mode"_s, u"online"_s},
        {u"createMeet"_s, true}, {u"joinUrl"_s, QString()},    {u"location"_s, QString()},
        {u"notify"_s, false}};
    // Unlike the saves, a schedule is not queued: it returns the reason as text, so the sheet can
    // stay open and show it.
    EXPECT_EQ(applicant.schedule(plan), u"Tunggu, aksi sebelumnya masih berjalan"_s);
    // Both conditions are needed: three recorded requests alone could still leave the last one
    // unanswered.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return patches().size() == 3 && !applicant.isBusy(); }, 5000));
    // The queued saves go out in the order they were made, each with its own key. A cleared rating
    // is sent as null, and the notes keep their spaces, whereas the reason for a rejection is
    // trimmed.
    EXPECT_EQ(patches(), (std::vector<std::string>{R"({"rating":null})", R"({"rating":5})",
                                                   R"({"notes":"  Teliti "})"}));
    // The refused schedule must not be sent later on, when the saves are done.
    EXPECT_EQ(backend.count("POST", u"/careers/admin/applicants/7/interviews"_s), 0);
    // Reads after the first answer with rating 1 and the notes "Lain", so these values show that a
    // reload did not replace the user's input.
    EXPECT_EQ(applicant.rating(), 5);
    EXPECT_EQ(applicant.notes(), u"  Teliti "_s);
}

// What the applicant page's sections read from one record: the contacts in their order, the
// stage road and a stage off it, the project history, the profile lines with a value, and the
// interview result's vocabulary.
TEST_F(CareersScreensTest, ApplicantSectionsReadTheRecord)
{
    ApplicantScreenState applicant;
    // The record is set directly, without a request. It mixes good values with gaps: a home town
    // of spaces, a history entry that is a bare number, an application without a title and an
    // event without a time.
    applicant.setRecord(Json::parse(R"({
        "nama": "Ayu", "stage": "penawaran", "email": "ayu@x.id", "no_wa": "0812", "wa_number": "62812",
        "domisili": "  ", "pendidikan": "S1",
        "riwayat": [{"nama_proyek": "Gudang", "lokasi": "Bekasi", "mulai": "2023"}, 5],
        "interviews": [{"id": 9, "kind": "hr", "mode": "offline", "location": "Lt 3", "status": "selesai",
                        "score": 74, "recommendation": "pertimbangan", "join_url": "https://x"},
                       {"id": 10, "kind": "lain", "status": "dijadwalkan", "recommendation": "tolak",
                        "join_url": "https://meet.x/a"}],
        "other_applications": [{"id": 4, "job_title": "Kurir", "kode": "K-4", "stage": "talent"},
                               {"id": 5, "kode": "K-5", "stage": "arsip"}],
        "events": [{"type": "pindah_gudang", "detail": "Dipindah"}]})"));
    QStringList contacts;
    for (const QVariant &c : applicant.header()[u"contacts"_s].toList())
        contacts << c.toMap()[u"label"_s].toString();
    // The order is fixed by the page, not by the record, where the email comes first.
    EXPECT_EQ(contacts, (QStringList{u"Telepon"_s, u"WhatsApp"_s, u"Email"_s}));

    const QVariantMap track = applicant.track();
    const QVariantList steps = track[u"steps"_s].toList();
    // The road is baru, screening, interview, penawaran, diterima. With the offer as the current
    // stage, index 2 is passed and ticked, index 3 is current and index 4 is not reached.
    ASSERT_EQ(steps.size(), 5);
    EXPECT_EQ(steps[2].toMap()[u"glyph"_s], u"check"_s);
    EXPECT_TRUE(steps[3].toMap()[u"current"_s].toBool());
    EXPECT_FALSE(steps[4].toMap()[u"reached"_s].toBool());
    EXPECT_TRUE(track[u"off"_s].toMap().isEmpty());
    EXPECT_EQ(track[u"spoken"_s], u"Tahap saat ini: "_s + stageTitle(u"penawaran"_s));

    const QVariantList history = applicant.history();
    // The bare 5 is skipped and does not spoil the entry beside it. That entry has no end date, so
    // its period runs to "sekarang".
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history[0].toMap()[u"subtitle"_s], u"Bekasi · 2023 – sekarang"_s);

    QStringList labels;
    for (const QVariant &line : applicant.profile())
        labels << line.toMap()[u"label"_s].toString();
    // The home town made of spaces gets no line, while "Melamar" is listed although the record
    // holds no date for it.
    EXPECT_EQ(labels, (QStringList{u"Email"_s, u"WhatsApp"_s, u"Pendidikan"_s, u"Melamar"_s}));

    // Another application: its stage's long label and icon; a stage without either shows the
    // raw key, a plain document and the secondary ink.
    const QVariantList others = applicant.otherApplications();
    ASSERT_EQ(others.size(), 2);
    EXPECT_EQ(others[0].toMap()[u"subtitle"_s], u"K-4 · "_s + stageTitle(u"talent"_s));
    EXPECT_EQ(others[0].toMap()[u"glyph"_s], stageIcon(u"talent"_s));
    EXPECT_EQ(others[1].toMap()[u"title"_s], QString());
    EXPECT_EQ(others[1].toMap()[u"subtitle"_s], u"K-5 · arsip"_s);
    EXPECT_EQ(others[1].toMap()[u"glyph"_s], u"description"_s);
    EXPECT_EQ(others[1].toMap()[u"tone"_s].value<QColor>(), roleColor(u"muted"_s));
    // An event kind without its own icon: an empty circle, and " · " between the missing time
    // and actor.
    const QVariantList events = applicant.timeline();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].toMap()[u"glyph"_s], u"radio_button_unchecked"_s);
    EXPECT_EQ(events[0].toMap()[u"when"_s], u" · "_s);

    const QVariantList interviews = applicant.interviews();
    ASSERT_EQ(interviews.size(), 2);
    const QVariantMap done = interviews[0].toMap();
    EXPECT_EQ(done[u"recommendationLabel"_s], u"Pertimbangkan"_s);
    EXPECT_EQ(done[u"location"_s], u"Lt 3"_s);
    // This session has a link but is offline and finished, so it cannot be joined. The next one
    // gives no mode at all, is scheduled and has a link, and can be: a missing mode does not count
    // as offline.
    EXPECT_FALSE(done[u"canJoin"_s].toBool());
    // A score of 74 falls in the middle band, shown in the warning colour.
    EXPECT_EQ(done[u"scoreTone"_s].value<QColor>(), roleColor(u"warn"_s));
    const QVariantMap next = interviews[1].toMap();
    EXPECT_EQ(next[u"title"_s], u"Sesi"_s);
    // A kind without its own name is called "Sesi", and the word turns lower case inside the
    // result's title.
    EXPECT_EQ(next[u"resultTitle"_s], u"Hasil sesi"_s);
    EXPECT_EQ(done[u"resultTitle"_s], u"Hasil Interview HR"_s);
    EXPECT_EQ(next[u"recommendationLabel"_s], u"Tidak lanjut"_s);
    EXPECT_TRUE(next[u"canJoin"_s].toBool());

    // Rejected: all five circles unreached, the stage named under them.
    applicant.setRecord(Json::parse(R"({"nama": "Ayu", "stage": "ditolak"})"));
    const QVariantMap off = applicant.track();
    for (const QVariant &step : off[u"steps"_s].toList())
        EXPECT_FALSE(step.toMap()[u"reached"_s].toBool());
    EXPECT_EQ(off[u"off"_s].toMap()[u"label"_s], stageTitle(u"ditolak"_s));

    // The next step by stage; a stage the road does not know starts over at the screening.
    const struct
    {
        // Three stages lead to the screening with different wording: baru passes the file check,
        // talent is activated again, and the unknown arsip gets the plain stage name.
        const char *stage, *label, *target, *glyph;
    } steps_by_stage[] = {{"baru", "Lolos berkas", "screening", "checklist"},
                          {"screening", "Ke seleksi", "interview", "record_voice_over"},
                          {"interview", "Penawaran", "penawaran", "handshake"},
                          {"penawaran", "Terima", "diterima", "verified"},
                          {"talent", "Aktifkan lagi", "screening", "replay"},
                          {"arsip", "Screening", "screening", "checklist"}};
    for (const auto &row : steps_by_stage) {
        applicant.setRecord(Json{{"nama", "Ayu"}, {"stage", row.stage}});
        EXPECT_EQ(applicant.nextLabel(), QString::fromUtf8(row.label)) << row.stage;
        EXPECT_EQ(applicant.nextTarget(), QString::fromUtf8(row.target)) << row.stage;
        EXPECT_EQ(applicant.nextGlyph(), QString::fromUtf8(row.glyph)) << row.stage;
    }
}

TEST_F(CareersScreensTest, HiringAnswerTravelsOnlyToItsDialog)
{
    // Searches backwards for the latest POST, since a read sent after it may be the last request
    // on record. It gives an empty body when there was none.
    const auto lastPost = [this] {
        for (qsizetype i = backend.requests().size() - 1; i >= 0; --i) {
            if (backend.requests()[i].method == "POST")
                return backend.requests()[i].body;
        }
        return QByteArray();
    };
    backend.onPrefix("GET", u"/careers/admin/applicants/"_s,
                     [](const auto &, velto::test::Responder r) {
                         r.json(200, {{"id", "7"}, {"nama", "Ayu"}, {"stage", "penawaran"}});
                     });
    backend.onJson("POST", u"/careers/admin/applicants/7/accept"_s, 200,
                   {{"kode_kary", "VD-1"}, {"temp_password", "rahasia-1"}});
    ApplicantScreenState applicant;
    applicant.setApplicantId(u"7"_s);
    applicant.load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return applicant.isLoaded(); }, 5000));
    QSignalSpy accepted(&applicant, &ApplicantScreenState::accepted);
    // Without a start date the key is left out of the body, not sent empty.
    applicant.accept(QString(), true);
    ASSERT_TRUE(accepted.wait(5000));
    EXPECT_EQ(lastPost(), R"({"notify":true})");
    EXPECT_EQ(accepted.at(0).at(0).toMap()[u"temp_password"_s], u"rahasia-1"_s);
    // The temporary password reaches the listener through the signal's map. No toast may appear,
    // as that would be a second place for the answer to show up.
    EXPECT_TRUE(toasts.empty());
    // A second acceptance straight after the signal works only if the page is no longer busy by
    // then.
    applicant.accept(u"2026-04-06"_s, false);
    ASSERT_TRUE(accepted.wait(5000));
    EXPECT_EQ(lastPost(), R"({"start_date":"2026-04-06","notify":false})");
}

TEST(CareersRules, InterviewKindAndScheduleBody)
{
    // Kinds already held are passed over: with hr done the suggestion is user, and with hr and
    // user done it is teknis. An applicant in the screening who has had no session starts with
    // psikotes, others with hr.
    const std::pair<Json, QString> kinds[] = {
        {{{"stage", "screening"}}, u"psikotes"_s},
        {{{"stage", "screening"}, {"interviews", {{{"kind", "psikotes"}}, {{"kind", "hr"}}}}},
         u"user"_s},
        {{{"interviews", {{{"kind", "hr"}}, {{"kind", "user"}}}}}, u"teknis"_s},
        {{{"stage", "baru"}}, u"hr"_s}};
    for (const auto &[applicant, kind] : kinds)
        EXPECT_EQ(suggestedKind(applicant), kind) << applicant.dump();

    // Jakarta is seven hours ahead of UTC, so 23:30 on the 16th must be sent as 16:30Z on the same
    // day.
    const velto::test::ZoneGuard zone("Asia/Jakarta");
    InterviewPlan plan;
    plan.kind = u"hr"_s;
    plan.date = QDate(2025, 12, 16);
    plan.time = QTime(23, 30);
    plan.joinUrl = u" https://meet.example/abc "_s;
    plan.createMeet = true;
    // A room is wanted, but Meet is not connected: the typed link is used, trimmed, and
    // create_meet is sent as false.
    plan.meetConnected = false;
    const Json online = std::get<Json>(scheduleBody(plan));
    EXPECT_EQ(online["scheduled_at"], "2025-12-16T16:30:00.000Z");
    EXPECT_EQ(online["join_url"], "https://meet.example/abc");
    EXPECT_EQ(online["create_meet"], false);
    // With Meet connected the created room wins, and the typed link is sent empty so that the two
    // cannot disagree.
    plan.meetConnected = true;
    const Json room = std::get<Json>(scheduleBody(plan));
    EXPECT_EQ(room["join_url"], "");
    EXPECT_EQ(room["create_meet"], true);
    plan.meetConnected = false;
    plan.joinUrl = u"  "_s;
    // The result holds either the body or the text of what is missing, and std::get throws if it
    // holds the other one. A link of spaces counts as missing.
    EXPECT_EQ(std::get<QString>(scheduleBody(plan)), u"Isi tautan meeting"_s);
    plan.mode = u"offline"_s;
    // Face to face a place is required instead of a link, so the same plan now fails for another
    // reason.
    EXPECT_EQ(std::get<QString>(scheduleBody(plan)), u"Isi lokasi sesi tatap muka"_s);
    plan.location = u" Ruang 2 "_s;
    const Json offline = std::get<Json>(scheduleBody(plan));
    EXPECT_EQ(offline["location"], "Ruang 2");
    EXPECT_EQ(offline["create_meet"], false);
    // The zone shown is the device's own, not a fixed one.
    EXPECT_EQ(timeLabel(QTime(9, 0), 45), u"09.00 WIB · 45 menit"_s);
    // A missing score is sent as null and a missing recommendation as an empty string; neither key
    // is left out.
    EXPECT_EQ(resultBody(u"selesai"_s, std::nullopt, {}, u" ok "_s).dump(),
              R"({"status":"selesai","score":null,"recommendation":"","notes":"ok"})");
}

TEST(CareersRules, ContactLinksTakeOnlySafeParts)
{
    EXPECT_EQ(portfolioUrl(u"https://karya.example/ayu"_s).host(), u"karya.example"_s);
    // A link without a scheme is refused as well as a wrong scheme: "karya.example" is not
    // completed to a web address.
    for (const QString &bad : {u"javascript:alert(1)"_s, u"file:///etc/passwd"_s,
                               u"karya.example"_s, u"ftp://x.example"_s})
        EXPECT_TRUE(portfolioUrl(bad).isEmpty()) << bad.toStdString();
    // A leading plus and the digits are kept, the rest is dropped. The 1 of ";x=1" therefore ends
    // up in the number, and no parameter can follow it.
    EXPECT_EQ(telUrl(u"+62 812-3;x=1"_s).toString(), u"tel:+6281231"_s);
    // The leading 0 of a local number gives way to the country code 62, and the space is removed.
    EXPECT_EQ(whatsappUrl(u"0812 3456"_s).toString(), u"https://wa.me/628123456"_s);
    EXPECT_TRUE(telUrl(u"abc"_s).isEmpty());
    EXPECT_EQ(mailtoUrl(u"ayu@contoh.id"_s).toString(), u"mailto:ayu@contoh.id"_s);
    // A question mark, an ampersand or a line break could add recipients or headers to the mail,
    // so such an address is refused whole and not trimmed to its good part.
    for (const QString &bad :
         {u"ayu@contoh.id?bcc=x@y.z"_s, u"a@b.c&cc=d"_s, u"a@b.c\r\nBcc: x"_s, u"tanpa-at"_s})
        EXPECT_TRUE(mailtoUrl(bad).isEmpty()) << bad.toStdString();
}

TEST(CareersRules, SheetsWordings)
{
    EXPECT_EQ(CareersUi::rejectTitle(0), u"Tidak melanjutkan kandidat"_s);
    EXPECT_EQ(CareersUi::rejectTitle(1), u"Tidak melanjutkan kandidat"_s);
    // The number appears once there is more than one applicant; 0 and 1 share the wording for a
    // single person.
    EXPECT_EQ(CareersUi::rejectTitle(4), u"Tidak melanjutkan 4 kandidat"_s);
    // The template key cannot be derived from the stage: penawaran maps to itself, but ditolak
    // maps to tidak_dilanjutkan.
    const std::pair<QString, QString> suggestions[] = {{u"interview"_s, u"undangan_interview"_s},
                                                       {u"penawaran"_s, u"penawaran"_s},
                                                       {u"diterima"_s, u"selamat_bergabung"_s},
                                                       {u"ditolak"_s, u"tidak_dilanjutkan"_s},
                                                       {u"talent"_s, u"lamaran_diterima"_s}};
    for (const auto &[stage, key] : suggestions)
        EXPECT_EQ(NotifySheetState::suggest(stage), key);
}

TEST_F(CareersScreensTest, NoticeWaitsForItsPreviewAndNeedsAWhatsAppLink)
{
    backend.on(
        "POST", u"/careers/admin/applicants/7/notify"_s,
        [](const velto::test::RecordedRequest &request, velto::test::Responder r) {
            const Json body = request.json();
            // Preview and sending share one address and differ by channel. The preview is held
            // back for 300 ms so that the sheet can be examined while it loads.
            if (body["channel"] == "preview")
                r.after(std::chrono::milliseconds(300), [](velto::test::Responder later) {
                    later.json(200, {{"subject", "S"}, {"body", "B"}, {"wa_number", "62812"}});
                });
            else
                r.json(200, Json::object());
        });
    const auto sends = [this] {
        int n = 0;
        // The path is tested first, so the JSON is parsed just for notices. Previews are left out
        // of the count.
        for (const auto &request : backend.requests())
            n += request.path.endsWith(u"/notify"_s) && request.json()["channel"] != "preview";
        return n;
    };
    // Replaces the fixture's values, where mail is off, before the sheet is created.
    CareersMeta::instance().set({{"role", "hrd"}, {"integrations", {{"smtp", true}}}});
    NotifySheetState notice;
    notice.setApplicantId(u"7"_s);
    notice.setStage(u"interview"_s);
    notice.start();
    // What goes out is the template whose text stands on screen: nothing while it loads.
    EXPECT_TRUE(notice.isPreviewing());
    // Mail being set up is one condition and a loaded preview another: emailEnabled() reports the
    // first, canEmail() needs both.
    EXPECT_TRUE(notice.emailEnabled());
    EXPECT_FALSE(notice.canEmail());
    EXPECT_FALSE(notice.canWhatsApp());
    // A send made during the preview is dropped, not queued: the count is still 0 once the preview
    // has arrived.
    notice.send(u"email"_s);
    QSignalSpy sent(&notice, &NotifySheetState::sent);
    ASSERT_TRUE(QTest::qWaitFor([&] { return notice.hasPreview(); }, 5000));
    EXPECT_EQ(sends(), 0);
    // The template was not chosen by hand; it is the one suggested for the interview stage.
    EXPECT_EQ(notice.chosen(), u"undangan_interview"_s);
    EXPECT_TRUE(notice.canWhatsApp());
    EXPECT_TRUE(notice.canEmail());

    // The server found no number to chat with: the sheet stays open and usable.
    notice.send(u"whatsapp"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.empty(); }, 5000));
    EXPECT_EQ(toasts[0], std::make_pair(u"Nomor WhatsApp kandidat tidak valid"_s, true));
    EXPECT_EQ(sent.size(), 0);
    EXPECT_FALSE(notice.isSending());
    EXPECT_TRUE(notice.canWhatsApp());
}

} // namespace
} // namespace velto::careers
