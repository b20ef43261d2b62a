/*
 * Checks the wording of the meeting results and the state object that loads them. The first tests
 * pass JSON straight to the helper functions and compare the sentences they build. The later ones
 * open a MeetResultsState against the fixture's fake backend, wait with settle for its answers,
 * and then read its properties. Routes are registered before open() or the action that asks for
 * them, and time moves through the fixture's clock.
 */
#include "features/meet/meet_results_state.h"
#include "tests/features/meet/meet_fixture.h"

#include <QSignalSpy>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::Json;

namespace velto::meet::test {
namespace {

class MeetResultsTest : public MeetTest
{};

TEST_F(MeetResultsTest, TranscriptCardWordsItsState)
{
    // In nlohmann's brace syntax a list of string-keyed pairs becomes an object, and one more pair
    // of braces wraps it in an array. That is how "recordings" and "speakers" become arrays of one
    // object here.
    const Json status = {
        {"lines", 0},
        {"enabled", true},
        {"active", false},
        {"configured", true},
        {"canManage", true},
        {"live", {{"lastError", ""}}},
        {"service", {{"lastError", "Layanan ASR mati"}}},
        {"job", {{"status", "running"}}},
        {"recordings", {{{"id", 1}}}},
        {"summary", {{"speakers", {{{"name", "Dewi"}, {"count", 12}}}}}},
    };
    QVariantMap card = meetTranscriptCard(status);
    EXPECT_EQ(card[u"heading"_s], u"Transkrip suara · 0 baris"_s);
    EXPECT_FALSE(card[u"ok"_s].toBool());
    // Enabled and configured but not active reads as waiting for the service.
    EXPECT_EQ(card[u"state"_s], u"Menunggu layanan transkripsi"_s);
    // The empty live error does not hide the service's own error.
    EXPECT_EQ(card[u"serviceError"_s], u"Kendala layanan: Layanan ASR mati"_s);
    // The job has a status but no progress or line count, and both read as 0.
    EXPECT_EQ(card[u"jobLine"_s], u"Transkrip dari rekaman: diproses 0% · 0 baris"_s);
    EXPECT_EQ(card[u"speakers"_s].toStringList(), QStringList{u"Dewi · 12"_s});
    EXPECT_TRUE(card[u"controls"_s].toBool());
    EXPECT_EQ(card[u"toggleLabel"_s], u"Matikan transkripsi"_s);
    // A running job hides the transcribe button; an unknown job status reads "gagal", not red.
    EXPECT_FALSE(card[u"showTranscribe"_s].toBool());
    card = meetTranscriptCard({{"lines", 4},
                               {"configured", false},
                               {"canManage", true},
                               {"job", {{"status", "weird"}, {"lines", 3}}}});
    // Missing configuration decides the state text and also takes the controls away, although
    // canManage is true.
    EXPECT_EQ(card[u"state"_s], u"Transkripsi server belum dikonfigurasi"_s);
    EXPECT_FALSE(card[u"controls"_s].toBool());
    // The count is the job's own 3 lines, not the transcript's 4.
    EXPECT_EQ(card[u"jobLine"_s], u"Transkrip dari rekaman: gagal · 3 baris"_s);
    EXPECT_FALSE(card[u"jobBad"_s].toBool());
}

TEST_F(MeetResultsTest, RecordingRowsAndFollowupCard)
{
    struct Case
    {
        Json recording;
        const char *line;
        const char *tone;
    };
    const Case cases[] = {
        {{{"mode", "audio"}, {"status", "starting"}, {"sizeBytes", 0}}, "Sedang merekam", "warn"},
        {{{"status", "uploaded"}, {"sizeBytes", 0}}, "Tersimpan di VelDrive", "ok"},
        {{{"status", "failed"}}, "Gagal difinalisasi", "bad"},
        {{{"status", "processing"}}, "Sedang difinalisasi", "warn"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const QVariantMap row = meetRecordingRow(c.recording, u"rapat-1"_s);
        EXPECT_EQ(row[u"line"_s].toString(), QString::fromUtf8(c.line));
        EXPECT_EQ(row[u"tone"_s].toString(), QString::fromUtf8(c.tone));
    }
    const QVariantMap audio =
        meetRecordingRow({{"mode", "audio"}, {"veldriveFileId", "f1"}}, u"rapat-1"_s);
    // The file name is built from the meeting's slug, and the audio mode gives the ogg extension
    // and type.
    EXPECT_EQ(audio[u"name"_s], u"Rekaman-rapat-1.ogg"_s);
    EXPECT_EQ(audio[u"mime"_s], u"audio/ogg"_s);

    // Minutes without an actionItems key get the sentence for no follow-ups.
    EXPECT_EQ(meetFollowupsCard({{"markdown", "x"}})[u"line"_s],
              u"Tidak ada tindak lanjut terdeteksi · kirim ringkasan ke peserta"_s);
    // Of the four entries the bare 5 is not an object and is left out, giving 3 items. One is
    // created, the skipped one counts only in the total, and the empty object, having no status,
    // is the 1 still to review.
    const QVariantMap card = meetFollowupsCard(
        {{"actionItems", {{{"status", "created"}}, {{"status", "skipped"}}, Json::object(), 5}},
         {"summarySentAt", "2026-03-01T10:00:00Z"}});
    EXPECT_EQ(card[u"line"_s], u"3 item · 1 jadi tugas · 1 perlu ditinjau · ringkasan terkirim"_s);
    EXPECT_EQ(card[u"pending"_s].toInt(), 1);
}

TEST_F(MeetResultsTest, GenerateNotice)
{
    EXPECT_EQ(meetGenerateNotice({{"savedToVelDrive", true},
                                  {"provider", "Velto AI"},
                                  {"transcription", {{"usedLines", 42}, {"used", "recording"}}}}),
              u"Notulensi AI selesai melalui Velto AI dan tersimpan di VelDrive. Sumber: 42 baris "
              "transkrip dari rekaman + chat."_s);
    // The strings are compared to the last character: a count of 0 names no source but leaves a
    // trailing space, while an object without the count leaves none.
    EXPECT_EQ(meetGenerateNotice({{"transcription", {{"usedLines", 0}}}}),
              u"Notulensi dibuat; sinkronisasi VelDrive akan dicoba kembali. "_s);
    EXPECT_EQ(meetGenerateNotice({{"transcription", Json::object()}}),
              u"Notulensi dibuat; sinkronisasi VelDrive akan dicoba kembali."_s);
}

TEST_F(MeetResultsTest, ReloadsEveryFiveSecondsKeepsDataOnFailureAndMergesMinutes)
{
    int minutesCalls = 0;
    bool failing = false;
    backend.on("GET", u"/meet/api/meetings/r1/minutes"_s,
               [&](const velto::test::RecordedRequest &, velto::test::Responder r) {
                   // Counted before the answer is sent, so the number tells that a request
                   // arrived, not that the state has handled its reply.
                   ++minutesCalls;
                   if (failing)
                       r.json(500, {{"error", "Server sibuk"}});
                   else
                       r.json(200, {{"minutes", {{"markdown", "# Lama"}, {"docxFileId", "d1"}}}});
               });
    backend.onJson("GET", u"/meet/api/meetings/r1/recordings"_s, 200, Json::object());
    // A failing transcription request must not keep the page from loading; the transcript just
    // stays empty.
    backend.onJson("GET", u"/meet/api/meetings/r1/transcription"_s, 500, {{"error", "x"}});
    MeetResultsState results;
    results.open(u"r1"_s, {});
    ASSERT_TRUE(settle([&] { return results.loaded(); }));
    EXPECT_EQ(results.markdown(), u"# Lama"_s);
    EXPECT_TRUE(results.transcript().isEmpty());
    EXPECT_EQ(results.subtitle(), u"Transkrip, notulensi & rekaman tersimpan di VelDrive"_s);

    failing = true;
    // Created after the first load, so it records only signals from the reload on.
    QSignalSpy changed(&results, &MeetResultsState::changed);
    env.clock.advance(5s);
    // Both conditions are needed: the second request must have arrived and the state must have
    // signalled a change.
    ASSERT_TRUE(settle([&] { return minutesCalls == 2 && changed.count() > 0; }));
    // Minutes are held, so the failure does not show.
    EXPECT_EQ(results.markdown(), u"# Lama"_s);
    EXPECT_TRUE(results.errorText().isEmpty());

    // Generation overlays the new minutes on the held ones and opens the follow-ups when items
    // still need review; generation runs on the slow path.
    backend.onJson("POST", u"/meet/api/meetings/r1/minutes"_s, 200,
                   {{"minutes", {{"markdown", "# Baru"}, {"actionItems", {{{"id", "a1"}}}}}}});
    // The spy must exist before generate(), or a signal sent early would be missed.
    QSignalSpy followups(&results, &MeetResultsState::followupsRequested);
    results.generate();
    ASSERT_TRUE(settle([&] { return followups.count() == 1; }));
    EXPECT_EQ(results.markdown(), u"# Baru"_s);
    // The POST answer has no docxFileId, so "d1" can only come from the first load: new fields
    // replace old ones and the others stay. The item "a1" has no status and still counts as one to
    // review.
    EXPECT_EQ(results.docxFileId(), u"d1"_s);
    EXPECT_FALSE(results.generating());
    EXPECT_EQ(results.notice(), u"Notulensi dibuat; sinkronisasi VelDrive akan dicoba kembali."_s);
    EXPECT_TRUE(core::VovOda::isSlowPath(u"/meet/api/meetings/r1/minutes"_s));
}

TEST_F(MeetResultsTest, TranscriptionSwitchShowsAWarningAsAnError)
{
    backend.onJson("GET", u"/meet/api/meetings/r1/minutes"_s, 200, Json::object());
    backend.onJson("GET", u"/meet/api/meetings/r1/recordings"_s, 200, Json::object());
    backend.onJson("GET", u"/meet/api/meetings/r1/transcription"_s, 200,
                   {{"transcription", {{"enabled", true}, {"configured", true}}}});
    backend.onJson("POST", u"/meet/api/meetings/r1/transcription"_s, 200,
                   {{"warning", "Layanan belum siap."}});
    MeetResultsState results;
    results.open(u"r1"_s, u"Rapat"_s);
    ASSERT_TRUE(settle([&] { return results.loaded(); }));
    results.toggleServer();
    // Not being busy would also hold if nothing had been asked, so the wait needs the notice as
    // well.
    ASSERT_TRUE(settle([&] { return !results.busy() && !results.notice().isEmpty(); }));
    // The loaded state is enabled, so the switch sends the opposite, and the body holds that one
    // key only.
    EXPECT_EQ(bodyOf("POST", u"/meet/api/meetings/r1/transcription"_s).dump(),
              R"({"enabled":false})");
    EXPECT_EQ(results.notice(), u"Layanan belum siap."_s);
    // The request succeeded with 200; the warning in its body alone makes the notice bad.
    EXPECT_TRUE(results.noticeBad());
}

} // namespace
} // namespace velto::meet::test
