/*
 * Tests the recorder's settings, voice enrolment, attendee suggestions, minutes editing and
 * exports, mostly by calling the state objects directly and in two tests through the loaded QML
 * page. A scripted backend answers the requests, and waitFor lets a test go on once an answer has
 * had its effect. Messages to the user are collected in toasts lists and compared by text.
 * Recordings are shared with the page through the store, so a test sees the page's edits on its
 * own pointer.
 */
#include "core/platform/audio_player.h"
#include "core/platform/launcher.h"
#include "core/session_scope.h"
#include "features/drive/drive_api.h"
#include "features/recorder/recorder_setup.h"
#include "features/recorder/recorder_suggestions.h"
#include "features/recorder/recorder_voice.h"
#include "tests/features/recorder/recorder_page_fixture.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::recorder::test {
namespace {

using RecorderSheets = RecorderViewTest;

TEST(RecorderSettingsConfig, VoiceRowAndServerLine)
{
    // The answers mix missing, null and wrongly typed members. Only a plain false makes the server
    // unavailable; null and absence do not. The text "true" does not enable the voice row, and a
    // list in place of an object counts as no settings. Enrolment is read on its own, even where
    // the row is off.
    const struct
    {
        const char *config;
        bool unavailable;
        bool voice;
        bool enrolled;
        const char16_t *version;
    } cases[] = {
        {R"({"available": null})", false, false, false, u""},
        {R"({})", false, false, false, u""},
        {R"({"available": false, "voiceprints": {"enabled": true}})", true, true, false, u""},
        {R"({"voiceprints": {"enabled": "true", "enrolled": true}})", false, false, true, u""},
        {R"({"voiceprints": {"enabled": true, "enrolled": true, "consentVersion": "2025-01"}})",
         false, true, true, u"2025-01"},
        {R"({"voiceprints": [1]})", false, false, false, u""},
        {R"([1, 2])", false, false, false, u""},
    };
    for (const auto &c : cases) {
        // A new state for each case, so a value left by the previous answer cannot satisfy a
        // check.
        RecorderSettingsState state;
        state.applyConfig(Json::parse(c.config));
        EXPECT_EQ(state.transcribeHint().startsWith(u"Server transkripsi sedang tidak tersedia"_s),
                  c.unavailable)
            << c.config;
        EXPECT_EQ(state.voiceEnabled(), c.voice) << c.config;
        EXPECT_EQ(state.voiceEnrolled(), c.enrolled) << c.config;
        EXPECT_EQ(state.consentVersion(), QString::fromUtf16(c.version)) << c.config;
    }
    RecorderSettingsState state;
    state.applyConfig(Json::parse(R"({"voiceprints": {"enabled": true, "enrolled": true}})"));
    EXPECT_EQ(state.voiceHint(), u"Terdaftar — rekan bisa melihat nama Anda di transkrip rapat"_s);
}

// The voice sheet with a test recorder; every sample file it made is looked for afterwards.
class VoiceSheet : public RecorderViewTest
{
protected:
    VoiceSheet()
    {
        // The base constructor has already set a factory, and this one replaces it. It reads
        // allowMicrophone when a recorder is made, so a test can refuse the microphone by changing
        // the flag before start(). The caller owns the fake; recorder merely points at the latest
        // one.
        core::Recorder::setFactory([this] {
            auto fake = std::make_unique<core::FakeRecorder>();
            recorder = fake.get();
            fake->allow = allowMicrophone;
            return fake;
        });
        // A leading "!" marks a bad message, so one list comparison checks text, kind, number and
        // order.
        QObject::connect(&voice, &VoiceEnrollState::toast, [this](const QString &t, bool bad) {
            toasts << (bad ? u"!"_s : u""_s) + t;
        });
    }

    // Gives consent, starts, and then calls tick() once for each simulated second, so a test need
    // not wait in real time. The loop ends early if the state stops recording by itself. A failed
    // assertion leaves only this helper, not the calling test.
    void record(int seconds)
    {
        voice.setConsent(true);
        voice.start();
        ASSERT_TRUE(waitFor([&] { return voice.recording(); }));
        // Noted while recording, because the tests look for this file after the state has dropped
        // it.
        sample = recorder->lastPath;
        for (int i = 0; i < seconds && voice.recording(); ++i)
            voice.tick();
    }

    VoiceEnrollState voice;
    core::FakeRecorder *recorder = nullptr;
    bool allowMicrophone = true;
    QStringList toasts;
    QString sample;
};

TEST_F(VoiceSheet, ASampleUnderTenSecondsIsRefusedAndDeleted)
{
    // The server would accept a sample, so the count of zero below shows that it was refused
    // before anything was sent.
    backend.onJson("POST", u"/recorder/transcribe/voiceprint"_s, 200, Json::object());
    voice.open(false, u"2025-01"_s);
    voice.start();
    EXPECT_FALSE(voice.recording()) << "nothing records before consent";
    // Nine ticks are one short of the ten-second minimum.
    record(9);
    voice.stop();
    EXPECT_EQ(toasts,
              QStringList{u"!Terlalu singkat — bacakan seluruh teks (minimal 10 detik)."_s});
    EXPECT_EQ(backend.count("POST", u"/recorder/transcribe/voiceprint"_s), 0);
    EXPECT_FALSE(QFile::exists(sample)) << "the voice sample never stays on disk";
    EXPECT_EQ(recorder->lastSettings.sampleRate, 16000);
    EXPECT_EQ(recorder->lastSettings.bitRate, 48000);
    EXPECT_EQ(recorder->lastSettings.channels, 1);
}

TEST_F(VoiceSheet, TwentyFiveSecondsStopByThemselvesAndEnrol)
{
    backend.onJson("POST", u"/recorder/transcribe/voiceprint"_s, 200, Json::object());
    voice.open(false, u"2025-01"_s);
    // Thirty seconds are asked for, but the state stops at 25 and sends the sample without a call
    // to stop().
    record(30);
    EXPECT_FALSE(voice.recording());
    EXPECT_EQ(voice.seconds(), 25);
    // Tried before waiting for the answer, while the upload is still under way, so the state has
    // to ignore it.
    voice.setConsent(false);
    ASSERT_TRUE(waitFor([&] { return voice.enrolled(); }));
    EXPECT_TRUE(voice.consent()) << "consent cannot change while the sample is sent";
    const auto &requests = backend.requests();
    ASSERT_EQ(backend.count("POST", u"/recorder/transcribe/voiceprint"_s), 1);
    const auto parts = requests.back().multipart();
    // The parts are checked by position: consent first, then the version of the text agreed to,
    // then the audio file.
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].name, "consent");
    EXPECT_EQ(parts[0].data, "1");
    EXPECT_EQ(parts[1].name, "consentVersion");
    EXPECT_EQ(parts[1].data, "2025-01");
    EXPECT_EQ(parts[2].filename, "suara.m4a");
    EXPECT_EQ(parts[2].contentType, "audio/mp4");
    EXPECT_EQ(parts[2].data, "m4a");
    EXPECT_EQ(toasts, QStringList{u"Suara terdaftar. Nama Anda akan disarankan otomatis di "
                                  "transkrip rapat rekan."_s});
    EXPECT_FALSE(QFile::exists(sample));
    // Going back to the form leaves the consent box alone, unlike a successful revoke(), which
    // unticks it.
    voice.enrolAgain();
    EXPECT_FALSE(voice.enrolled());
    EXPECT_TRUE(voice.consent()) << "the box keeps what was ticked in this sheet";
}

TEST_F(VoiceSheet, AFailedUploadKeepsTheUserOutAndDropsTheSample)
{
    backend.onJson("POST", u"/recorder/transcribe/voiceprint"_s, 400,
                   Json{{"message", "TypeError: embedding is null"}});
    voice.open(false, u"v1"_s);
    record(12);
    voice.stop();
    // Waits for the message as well as for the end of the request, since both are checked next.
    ASSERT_TRUE(waitFor([&] { return !voice.busy() && !toasts.isEmpty(); }));
    EXPECT_FALSE(voice.enrolled());
    EXPECT_TRUE(toasts.last().startsWith(u"!"_s)) << "a failure is shown as bad";
    EXPECT_FALSE(QFile::exists(sample));
}

TEST_F(VoiceSheet, ClosingWhileRecordingSendsNothingAndKeepsNothing)
{
    voice.open(false, u"v1"_s);
    // Fifteen seconds would be long enough to enrol, so the missing request is due to closing and
    // not to the length limit.
    record(15);
    voice.close();
    EXPECT_FALSE(QFile::exists(sample));
    EXPECT_EQ(backend.count("POST", u"/recorder/transcribe/voiceprint"_s), 0);
}

TEST_F(VoiceSheet, TheMicrophoneRefused)
{
    allowMicrophone = false;
    voice.open(false, u"v1"_s);
    // With consent given, the refused microphone is the only reason left not to record.
    voice.setConsent(true);
    voice.start();
    ASSERT_TRUE(waitFor([&] { return !toasts.isEmpty(); }));
    EXPECT_EQ(toasts, QStringList{u"!Izin mikrofon diperlukan."_s});
    EXPECT_FALSE(voice.recording());
}

TEST_F(VoiceSheet, RevokingRemovesTheVoiceprintOrKeepsTheEnrolment)
{
    backend.onJson("DELETE", u"/recorder/transcribe/voiceprint"_s, 503, Json{{"message", "sibuk"}});
    // Opened as already enrolled, since there must be something to revoke.
    voice.open(true, u"v1"_s);
    voice.revoke();
    ASSERT_TRUE(waitFor([&] { return !voice.busy() && !toasts.isEmpty(); }));
    EXPECT_TRUE(voice.enrolled()) << "a failed revocation leaves the user enrolled";
    EXPECT_TRUE(toasts.last().startsWith(u"!"_s));
    // Registering the same method and path again replaces the 503, so the second attempt succeeds.
    backend.onJson("DELETE", u"/recorder/transcribe/voiceprint"_s, 200, Json::object());
    voice.revoke();
    // Waits on the enrolment and not on toasts, which still holds the message of the failed
    // attempt.
    ASSERT_TRUE(waitFor([&] { return !voice.enrolled(); }));
    EXPECT_EQ(toasts.last(), u"Data suara Anda sudah dihapus."_s);
    EXPECT_FALSE(voice.consent()) << "the form after the enrolled view starts unticked";
}

// Suggestions as the server sends them: mentions with their candidates and scores.
Json suggestionFixture()
{
    // Each mention covers one rule. The second Agus scores higher than the first, to show that
    // position decides the preselection and not the best score. Budi comes twice, and the later
    // candidate at 0.8 replaces the one at 0.74. Citra is for an attendee already present, and
    // Dedi has no candidates, so only the guest choice is left.
    return Json::parse(R"([
        {"mention": "Agus", "evidence": "Agus tolong kirim laporan",
         "candidates": [{"id": "u1", "name": "Agus Kusuma", "position": "Keuangan", "score": 0.75},
                        {"id": "u2", "name": "Agus Pratama", "score": 0.9}]},
        {"mention": "Budi", "candidates": [{"id": "u3", "name": "Budi Santoso", "score": 0.74}]},
        {"mention": "Citra", "candidates": [{"id": "u4", "name": "Citra M", "score": 0.95}]},
        {"mention": "Dedi"},
        {"mention": "Budi", "candidates": [{"id": "u5", "name": "Budi Lain", "score": 0.8}]}
    ])");
}

TEST(RecorderSuggestionReview, PreselectionChoicesAndConfirmation)
{
    AttendeeSuggestionsState review;
    const Json fixture = suggestionFixture();
    // The fixture is held in a variable because begin() and end() must come from the same object.
    const std::vector<Json> list(fixture.begin(), fixture.end());
    // The second argument holds the keys of the people already present, in the form
    // Attendee::key() gives: "id:" and the id, here Citra's.
    review.reset(list, {u"id:u4"_s});
    const QVariantList rows = review.rows();
    ASSERT_EQ(rows.size(), 4) << "a mention named twice keeps one place";
    const auto row = [&](int i) { return rows[i].toMap(); };
    const auto chip = [&](int i, int c) { return row(i)[u"chips"_s].toList()[c].toMap(); };
    EXPECT_EQ(row(0)[u"mention"_s], u"\"Agus\""_s);
    EXPECT_EQ(row(0)[u"evidence"_s], u"…Agus tolong kirim laporan…"_s);
    EXPECT_EQ(chip(0, 0)[u"label"_s], u"Agus Kusuma · Keuangan"_s);
    EXPECT_EQ(chip(0, 0)[u"selected"_s], true) << "0.75 is enough";
    EXPECT_EQ(chip(0, 1)[u"selected"_s], false) << "only the first candidate is preselected";
    EXPECT_EQ(row(1)[u"chips"_s].toList().size(), 1);
    EXPECT_EQ(chip(1, 0)[u"label"_s], u"Budi Lain"_s) << "the later suggestion's value";
    EXPECT_EQ(chip(2, 0)[u"selected"_s], false) << "a present attendee is not preselected";
    EXPECT_EQ(chip(2, 0)[u"enabled"_s], false);
    EXPECT_EQ(row(2)[u"guestLabel"_s], u"Tamu (bukan di atas)"_s);
    EXPECT_EQ(row(3)[u"guestLabel"_s], u"Tambah sebagai tamu"_s);
    // Agus Kusuma at 0.75 and Budi Lain at 0.8 are preselected; Citra is present already and Dedi
    // has no candidate, which leaves 2.
    EXPECT_EQ(review.confirmLabel(), u"Konfirmasi (2)"_s);

    review.choose(2, 0, true);
    EXPECT_EQ(review.confirmLabel(), u"Konfirmasi (2)"_s) << "a disabled chip cannot be chosen";
    // An index of -1 means the guest choice instead of a candidate.
    review.choose(3, -1, true);
    review.choose(1, 0, false);
    review.choose(1, 0, true);
    // A mention holds one choice at a time, so picking the second Agus drops the preselected first
    // one.
    review.choose(0, 1, true);
    // The result follows the order of the mentions, not of the clicks: Dedi was chosen first but
    // comes last.
    const auto chosen = review.chosen();
    ASSERT_EQ(chosen.size(), 3u);
    EXPECT_EQ(chosen[0].name, u"Agus Pratama"_s);
    EXPECT_EQ(chosen[0].source, u"ai"_s);
    EXPECT_EQ(chosen[1].name, u"Budi Lain"_s);
    EXPECT_EQ(chosen[2].name, u"Dedi"_s);
    EXPECT_FALSE(chosen[2].id);
    // The rows are asked for again because the list taken above is a copy from before the choices.
    EXPECT_EQ(review.rows()[3].toMap()[u"guestSelected"_s], true);
    // Unticking a choice leaves its mention without one; the earlier preselection does not come
    // back.
    review.choose(0, 1, false);
    review.choose(1, 0, false);
    review.choose(3, -1, false);
    EXPECT_TRUE(review.chosen().empty());
    EXPECT_EQ(review.confirmLabel(), u"Konfirmasi (0)"_s);
}

TEST_F(RecorderSheets, SuggestedAttendeesAreAddedOnceAfterTheReview)
{
    backend.on("POST", u"/recorder/attendees/suggest"_s,
               [](const velto::test::RecordedRequest &, velto::test::Responder r) {
                   r.json(200, {{"suggestions", suggestionFixture()}});
               });
    const RecordingPtr r = seed();
    // Citra is present before the request, so her name goes out in the exclude list and her chip
    // starts disabled.
    r->attendees.push_back(Attendee::fromDirectory(Json{{"id", "u4"}, {"name", "Citra M"}}));
    RecordingDetailScreenState page;
    page.setRecordingId(r->id);
    AttendeeSuggestionsState review;
    int opened = 0;
    QObject::connect(&page, &RecordingDetailScreenState::suggestionsOpened, [&] { ++opened; });
    page.suggestAttendees(&review);
    ASSERT_TRUE(waitFor([&] { return opened == 1; }));
    const Json body = backend.requests().back().json();
    // The transcript is sent without times and with the speakers' labels, as the server needs
    // names and not ids.
    EXPECT_EQ(body["transcript"], "Pembicara 1: Halo semua\nPembicara 2: Mulai");
    EXPECT_EQ(body["exclude"], Json::array({"Citra M"}));
    // A guest of the same name came in meanwhile: it is not added twice.
    page.addGuest(u"dedi"_s);
    // Dedi is chosen as a guest although "dedi" was added by hand just before. The comparison has
    // to ignore case for the two to count as one.
    review.choose(3, -1, true);
    page.confirmSuggestions(&review);
    // Citra and the typed guest were there; Agus Kusuma and Budi Lain are added and the second
    // Dedi is dropped, which makes 4.
    ASSERT_EQ(r->attendees.size(), 4u);
    EXPECT_EQ(r->attendees[2].name, u"Agus Kusuma"_s);
    EXPECT_EQ(r->attendees[3].name, u"Budi Lain"_s);

    QStringList toasts;
    // Connected only now, so messages from the steps above do not get into the list.
    QObject::connect(&page, &RecordingDetailScreenState::toast,
                     [&](const QString &t, bool) { toasts << t; });
    // The page holds the same object, so clearing the lines here is enough. The refusal comes
    // within the call, with no wait.
    r->segments.clear();
    page.suggestAttendees(&review);
    EXPECT_EQ(toasts, QStringList{u"Belum ada transkrip untuk dianalisis."_s});
}

// A recording with minutes, as the minutes tab edits them.
RecordingPtr withMinutes(const RecordingPtr &r)
{
    // Changes the given recording in place and returns the same pointer. The title holds
    // characters that cannot stand in a file name, which the export tests use to check the cleaned
    // names.
    r->minutes = Minutes::fromJson(Json::parse(R"({"judul": "Rapat: anggaran*/Q3",
        "ringkasan": "Ringkas", "poin_pembahasan": [], "keputusan": ["A"],
        "action_items": [{"tugas": "Kirim laporan", "pic": "Agus", "tenggat": "Jumat"}],
        "catatan": []})"));
    // A link to an earlier document, so a test can see that editing the minutes drops it.
    r->docxUrl = u"/v1/recorder/files/lama.docx"_s;
    RecorderStore::instance().save(r);
    return r;
}

TEST_F(RecorderSheets, MinutesSectionsAndActionItemsAreEdited)
{
    const RecordingPtr r = withMinutes(seed());
    RecordingDetailScreenState page;
    page.setRecordingId(r->id);
    // Each line that is not blank becomes one point, split at its first spaced long dash: "Biaya —
    // naik — 5%" gives the topic "Biaya" and the text "naik — 5%". A line without such a dash is a
    // topic with empty text. Reading the points back for the editor gives the trimmed lines
    // without the blank ones.
    page.editMinutesPoints(u"  Biaya — naik — 5%  \n\n Jadwal \nA - B\n   "_s);
    ASSERT_EQ(r->minutes->poinPembahasan.size(), 3u);
    EXPECT_EQ(r->minutes->poinPembahasan[0].topik, u"Biaya"_s);
    EXPECT_EQ(r->minutes->poinPembahasan[0].uraian, u"naik — 5%"_s);
    EXPECT_EQ(r->minutes->poinPembahasan[1].uraian, u""_s);
    EXPECT_EQ(r->minutes->poinPembahasan[2].topik, u"A - B"_s) << "a hyphen does not split";
    EXPECT_EQ(page.minutesEditText(u"points"_s), u"Biaya — naik — 5%\nJadwal\nA - B"_s);
    EXPECT_FALSE(r->docxUrl) << "a document of the old minutes is stale";

    page.editMinutesDecisions(u" \n  \n"_s);
    EXPECT_EQ(page.minutes()[u"decisions"_s].toStringList(), QStringList{});
    // A blank summary is stored as "-", whereas blank decisions leave an empty list.
    page.editMinutesSummary(u"   "_s);
    EXPECT_EQ(page.minutes()[u"ringkasan"_s], u"-"_s);

    EXPECT_EQ(page.actionItem(0)[u"title"_s], u"Sunting action item"_s);
    // The index -1 stands for an item not stored yet, both when the editor opens and when it
    // saves.
    const QVariantMap fresh = page.actionItem(-1);
    EXPECT_EQ(fresh[u"title"_s], u"Action item baru"_s);
    EXPECT_EQ(fresh[u"pic"_s], u""_s) << "\"-\" shows as an empty field";
    page.saveActionItem(-1, u"  "_s, u"Budi"_s, u""_s);
    EXPECT_EQ(r->minutes->actionItems.size(), 1u) << "an item without a task is not stored";
    // Blank fields are stored as "-" and turned back into empty text for the editor, so the user
    // does not have to delete the dash.
    page.saveActionItem(-1, u" Cek vendor "_s, u"  "_s, u""_s);
    ASSERT_EQ(r->minutes->actionItems.size(), 2u);
    EXPECT_EQ(page.minutes()[u"actions"_s].toList()[1].toMap()[u"line"_s],
              u"PIC: - · Tenggat: -"_s);
    EXPECT_EQ(page.actionItem(1)[u"due"_s], u""_s);
    page.saveActionItem(0, u"Kirim laporan biaya"_s, u"Agus"_s, u"20 Okt 2026"_s);
    EXPECT_EQ(r->minutes->actionItems[0].tenggat, u"20 Okt 2026"_s);
    // Deleting moves the later items up, so "Cek vendor" goes from index 1 to 0.
    page.deleteActionItem(0);
    ASSERT_EQ(r->minutes->actionItems.size(), 1u);
    EXPECT_EQ(r->minutes->actionItems[0].tugas, u"Cek vendor"_s);
    EXPECT_EQ(RecorderStore::instance().load(r->id)->minutes->actionItems.size(), 1u)
        << "each edit is saved";
}

TEST_F(RecorderSheets, TheMinutesTabShowsItsSectionsAndEditors)
{
    const RecordingPtr r = seed();
    ASSERT_TRUE(load(u"/recorder/rec_1700000000000"_s));
    EXPECT_TRUE(qml->waitFor([&] { return qml->item(u"makeMinutesButton"_s) != nullptr; }));
    // Minutes arriving while their tab shows.
    qml->item(u"tabMinutes"_s)->setProperty("checked", true);
    // Nothing tells the view directly: saving through the store has to be enough for the open page
    // to show the new sections.
    withMinutes(r);
    EXPECT_TRUE(qml->waitFor([&] { return qml->item(u"actionItemRow"_s) != nullptr; }));
    EXPECT_GT(qml->item(u"actionItemRow"_s)->width(), 0) << "the rows stand inside their card";
    QQuickItem *edit = qml->item(u"minutesEdit"_s);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->property("tooltip").toString(), u"Sunting ringkasan"_s);
    qml->item(u"tabMinutes"_s)->setProperty("checked", true);
    EXPECT_TRUE(qml->waitFor([&] { return qml->item(u"minutesSummary"_s)->isVisible(); }));
    picture(u"minutes"_s);
}

// "Buat ulang" on a recording with nothing to make minutes from refuses at once instead of asking
// first; minutes made from the transcript tab bring the "Notulen" tab to the front.
TEST_F(RecorderSheets, RemakingRefusesAnEmptyTranscriptAndNewMinutesShowTheirTab)
{
    const RecordingPtr r = withMinutes(seed());
    // A copy, because the lines are cleared now and put back for the second half of the test.
    const auto segments = r->segments;
    r->segments.clear();
    RecorderStore::instance().save(r);
    ASSERT_TRUE(load(u"/recorder/rec_1700000000000"_s));
    // The state object lives inside the loaded page. The test needs it to hear its messages and to
    // make minutes without going through the remake button.
    auto *detail = qml->root()->findChild<RecordingDetailScreenState *>();
    ASSERT_NE(detail, nullptr);
    QStringList toasts;
    QObject::connect(detail, &RecordingDetailScreenState::toast,
                     [&](const QString &t, bool bad) { toasts << t + (bad ? u"!"_s : u""_s); });
    qml->item(u"tabMinutes"_s)->setProperty("checked", true);
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"remakeMinutesButton"_s) != nullptr; }));
    // Emitting the button's signal runs its handler within this call, so the refusal can be
    // checked at once.
    QMetaObject::invokeMethod(qml->item(u"remakeMinutesButton"_s), "clicked");
    EXPECT_EQ(toasts,
              QStringList{u"Transkrip kosong. Tulis catatan atau lengkapi transkrip dulu.!"_s});
    EXPECT_FALSE(qml->find(u"remakeMinutesDialog"_s)->property("visible").toBool());

    // With a transcript, the question comes first; made from the transcript tab, the minutes show.
    r->segments = segments;
    RecorderStore::instance().save(r);
    QMetaObject::invokeMethod(qml->item(u"remakeMinutesButton"_s), "clicked");
    // "opened" turns true only when the opening transition is over, so the dialog needs a wait.
    EXPECT_TRUE(qml->waitFor(
        [&] { return qml->find(u"remakeMinutesDialog"_s)->property("opened").toBool(); }));
    QMetaObject::invokeMethod(qml->find(u"remakeMinutesDialog"_s), "close");
    backend.onJson("POST", u"/recorder/summarize"_s, 200,
                   Json::parse(R"({"minutes": {"judul": "Baru", "ringkasan": "Ringkasan baru"},
                                   "generatedAt": "2025-03-05T15:00:00Z"})"));
    // The other tab has to be in front first, or the switch to the minutes could not be seen.
    qml->item(u"tabTranscript"_s)->setProperty("checked", true);
    detail->makeMinutes();
    ASSERT_TRUE(qml->waitFor([&] { return r->minutes && r->minutes->judul == u"Baru"_s; }));
    EXPECT_TRUE(
        qml->waitFor([&] { return qml->item(u"tabMinutes"_s)->property("checked").toBool(); }));
}

TEST(RecorderExportNames, SafeTitles)
{
    // A run of forbidden characters becomes one space and the ends are trimmed. "Judul: satu"
    // keeps two spaces, one from the colon and its own, while "a**b" gets one. A null judul means
    // no minutes and an empty one means minutes without a title; in both cases the recording's
    // title is used.
    const struct
    {
        const char16_t *title;
        const char16_t *judul;
        const char16_t *safe;
    } cases[] = {
        {u"Rapat", u"Judul: satu", u"Judul  satu"},
        {u"Rapat", u"a**b", u"a b"},
        {u"Rapat", u"kiri/kanan", u"kiri kanan"},
        {u"  <Rapat?>  ", u"", u"Rapat"},
        {u"Rapat", nullptr, u"Rapat"},
        {u"a\\\"|b", u"", u"a b"},
    };
    for (const auto &c : cases) {
        Recording r(u"rec_1"_s, QString::fromUtf16(c.title), QDateTime::currentDateTime(),
                    u"audio.m4a"_s, u"audio/mp4"_s);
        if (c.judul) {
            r.minutes = Minutes{};
            r.minutes->judul = QString::fromUtf16(c.judul);
        }
        EXPECT_EQ(RecordingDetailScreenState::safeTitle(r), QString::fromUtf16(c.safe))
            << QString::fromUtf16(c.title).toStdString();
    }
}

// The documents of a recording against a fake server that hands out numbered DOCX links.
class RecorderExports : public RecorderViewTest
{
protected:
    RecorderExports()
    {
        core::Launcher::setInstance(&launcher);
        backend.on(
            "POST", u"/recorder/export"_s,
            [this](const velto::test::RecordedRequest &req, velto::test::Responder r) {
                // Stored before the reply is built, so the size is already 1 for the first request
                // and the links run d1, d2 and so on.
                exports.push_back(req.json());
                Json reply{{"docx", {{"url", "/v1/files/d" + std::to_string(exports.size())}}}};
                if (req.json().value("saveToDrive", false))
                    reply["drive"] = {{"folderId", "fld_9"},
                                      {"files", Json::array({{{"id", "f1"},
                                                              {"name", "Notulen.docx"},
                                                              {"kind", "minutes"}}})}};
                // The error travels inside a successful answer, next to the files that were saved,
                // which is how a partial failure reaches the page.
                if (!driveError.empty())
                    reply["driveError"] = driveError;
                r.json(200, reply);
            });
        backend.onJson("GET", u"/recorder/profile"_s, 200,
                       Json{{"canExportDocx", true}, {"canSaveToDrive", true}});
        backend.onPrefix("GET", u"/files/"_s,
                         [this](const velto::test::RecordedRequest &req, velto::test::Responder r) {
                             // A test adds a path to gone to make the server forget that document
                             // from then on.
                             if (gone.contains(req.path)) {
                                 r.json(404, {{"message", "hilang"}});
                                 return;
                             }
                             r.bytes(200, "PK-docx", "application/octet-stream");
                         });
        drive = std::make_unique<drive::DriveApi>(*client);
        drive::DriveApi::setInstance(drive.get());
        // Drops what is kept for the signed-in person, such as the export permissions, so each
        // test asks for its own profile. The store's root is set again after the reset and not
        // before it.
        core::SessionScope::instance().reset();
        RecorderStore::instance().setRootForTests(env.path(u"recordings"_s));
    }
    ~RecorderExports() override
    {
        // This destructor body runs before the members are destroyed, so the shared pointers are
        // cleared while drive and launcher still exist.
        drive::DriveApi::setInstance(nullptr);
        core::Launcher::setInstance(nullptr);
    }

    // A recording with minutes and an audio file the player holds.
    RecordingPtr ready(RecordingDetailScreenState &page, bool audio)
    {
        const RecordingPtr r = withMinutes(seed());
        // Removes the link withMinutes() set, so the first export has to ask the server.
        r->docxUrl.reset();
        RecorderStore::instance().save(r);
        // The file is written before the page gets the recording, so the player finds it when the
        // page opens.
        if (audio) {
            QFile file(RecorderStore::instance().audioPath(*r));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("m4a-bytes");
        }
        page.setRecordingId(r->id);
        QObject::connect(
            &page, &RecordingDetailScreenState::toast,
            [this](const QString &t, bool bad) { toasts << (bad ? u"!"_s : u""_s) + t; });
        return r;
    }

    core::FakeLauncher launcher;
    std::unique_ptr<drive::DriveApi> drive;
    std::vector<Json> exports;
    QStringList gone;
    std::string driveError;
    QStringList toasts;
};

TEST_F(RecorderExports, TheDocxLinkIsKeptUntilTheServerForgetsIt)
{
    RecordingDetailScreenState page;
    const RecordingPtr r = ready(page, false);
    page.openDocx();
    ASSERT_TRUE(waitFor([&] { return !launcher.opened.empty(); }));
    EXPECT_EQ(r->docxUrl, u"/v1/files/d1"_s);
    EXPECT_EQ(backend.count("GET", u"/files/d1"_s), 1) << "the /v1 prefix is the client's own";
    const QString opened = launcher.opened.back().toLocalFile();
    EXPECT_EQ(QFileInfo(opened).fileName(), u"Notulen Rapat  anggaran Q3.docx"_s);
    EXPECT_TRUE(opened.contains(r->id)) << "the folder is the recording's";

    page.openDocx();
    ASSERT_TRUE(waitFor([&] { return launcher.opened.size() == 2; }));
    EXPECT_EQ(exports.size(), 1u) << "the kept link is used again";

    // From here the kept link answers 404. The page has to ask for a new export, store d2 and open
    // that, without troubling the user with a message.
    gone << u"/files/d1"_s;
    page.openDocx();
    ASSERT_TRUE(waitFor([&] { return launcher.opened.size() == 3; }));
    EXPECT_EQ(exports.size(), 2u) << "a forgotten link asks for a new document";
    EXPECT_EQ(r->docxUrl, u"/v1/files/d2"_s);
    EXPECT_TRUE(toasts.isEmpty()) << toasts.join(u'|').toStdString();
}

TEST_F(RecorderExports, WithoutPermissionNoDocumentIsMade)
{
    // The text "ya" does not count as permission, and the absent canSaveToDrive counts as refused.
    backend.onJson("GET", u"/recorder/profile"_s, 200, Json{{"canExportDocx", "ya"}});
    RecordingDetailScreenState page;
    ready(page, false);
    page.openDocx();
    ASSERT_TRUE(waitFor([&] { return !toasts.isEmpty(); }));
    EXPECT_EQ(toasts,
              QStringList{u"!Ekspor DOCX tersedia untuk internal VELTO & pejabat projek."_s});
    page.saveToDrive();
    ASSERT_TRUE(waitFor([&] { return toasts.size() == 2; }));
    EXPECT_EQ(toasts[1], u"!Penyimpanan ke VelDrive tersedia untuk internal VELTO & pejabat projek "
                         "yang punya akses VelDrive."_s);
    EXPECT_TRUE(exports.empty());
    EXPECT_EQ(backend.count("GET", u"/recorder/profile"_s), 1) << "the permissions are kept";
    core::SessionScope::instance().reset();
    RecorderStore::instance().setRootForTests(env.path(u"recordings"_s));
    // Only the request this causes matters, so the result is not used.
    RecorderApi::instance().profile();
    ASSERT_TRUE(waitFor([&] { return backend.count("GET", u"/recorder/profile"_s) == 2; }))
        << "the next person's permissions are asked anew";
}

TEST_F(RecorderExports, SavingToTheDriveSendsTheAudioOnce)
{
    backend.on("POST", u"/drive/api/files"_s,
               [](const velto::test::RecordedRequest &req, velto::test::Responder r) {
                   QByteArray name;
                   for (const auto &part : req.multipart())
                       if (!part.filename.isEmpty())
                           name = part.filename;
                   // The answer repeats the uploaded file's name, so the entry stored in the
                   // recording shows which name was sent.
                   r.json(201, {{"file", {{"id", "a1"}, {"name", name.toStdString()}}}});
               });
    core::AudioPlayer::setFactory([] { return std::make_unique<core::FakeAudioPlayer>(); });
    RecordingDetailScreenState page;
    const RecordingPtr r = ready(page, true);
    ASSERT_TRUE(waitFor([&] { return page.player()[u"ready"_s].toBool(); }));
    // The page has its player by now, so the factory can be put back.
    core::AudioPlayer::setFactory({});
    QVariantMap options;
    QObject::connect(&page, &RecordingDetailScreenState::driveOptionsRequested,
                     [&](const QVariantMap &o) { options = o; });
    // Saving takes two steps: this call only asks for the options, and confirmSaveToDrive() then
    // sends the documents.
    page.saveToDrive();
    ASSERT_TRUE(waitFor([&] { return !options.isEmpty(); }));
    EXPECT_EQ(options[u"includeAudio"_s], true);
    EXPECT_TRUE(
        options[u"folder"_s].toString().startsWith(u"Disimpan di folder \"Rekaman Rapat\" › "_s));
    page.confirmSaveToDrive(u"workspace"_s, true, true);
    ASSERT_TRUE(waitFor([&] { return !toasts.isEmpty(); }));
    EXPECT_EQ(toasts, QStringList{u"Tersimpan di VelDrive › Rekaman Rapat."_s});
    EXPECT_EQ(exports[0]["visibility"], "workspace");
    EXPECT_EQ(exports[0]["includeTranscript"], true);
    EXPECT_EQ(r->driveFolderId, u"fld_9"_s);
    // One entry is the document the export returned, the other the audio. The audio goes up in its
    // own request after the export, because it needs the folder id from that answer.
    ASSERT_EQ(r->driveFiles.size(), 2u);
    EXPECT_EQ(r->driveFiles[1]["kind"], "audio");
    EXPECT_EQ(r->driveFiles[1]["name"], "Rekaman Rapat  anggaran Q3.m4a");
    const auto upload = std::find_if(backend.requests().begin(), backend.requests().end(),
                                     [](const auto &q) { return q.path == u"/drive/api/files"_s; });
    ASSERT_NE(upload, backend.requests().end());
    QMap<QByteArray, QByteArray> fields;
    for (const auto &part : upload->multipart())
        fields.insert(part.name, part.data);
    // The token is built from the recording's id alone, which already begins with "rec_", so the
    // prefix appears twice: rec_rec_1700000000000_audio.
    EXPECT_EQ(fields.value("uploadToken"), "rec_" + r->id.toUtf8() + "_audio");
    EXPECT_EQ(fields.value("folder"), "fld_9");
    EXPECT_EQ(fields.value("visibility"), "workspace");

    // Emptied so that the next wait sees the new options and not the old ones.
    options.clear();
    driveError = "Audio ditolak";
    page.saveToDrive();
    ASSERT_TRUE(waitFor([&] { return !options.isEmpty(); }));
    EXPECT_EQ(options[u"includeAudio"_s], false) << "the audio is in the drive already";
    page.confirmSaveToDrive(u"private"_s, false, false);
    ASSERT_TRUE(waitFor([&] { return toasts.size() == 2; }));
    EXPECT_EQ(toasts[1], u"!Sebagian gagal: Audio ditolak"_s);
    // The folder from the first save is sent along, so the new documents go to the same place.
    EXPECT_EQ(exports[1]["driveFolderId"], "fld_9");
    EXPECT_EQ(backend.count("POST", u"/drive/api/files"_s), 1);
    // The second save replaces the old document entry with the new one and keeps the audio, so the
    // count stays at 2 and the audio moves to the front.
    ASSERT_EQ(r->driveFiles.size(), 2u) << "the audio entry stays before the new documents";
    EXPECT_EQ(r->driveFiles[0]["kind"], "audio");
}

TEST_F(RecorderExports, SharingWithoutAudioHandsOnTheTextAlone)
{
    RecordingDetailScreenState page;
    const RecordingPtr r = ready(page, false);
    page.shareFiles();
    ASSERT_TRUE(waitFor([&] { return !launcher.opened.empty(); }));
    // What gets opened is a folder holding the files to share, not a single file.
    const QDir folder(launcher.opened.back().toLocalFile());
    EXPECT_TRUE(folder.entryList(QDir::Files).contains(u"Transkrip Rapat  anggaran Q3.txt"_s));
    EXPECT_TRUE(folder.entryList({u"Rekaman*"_s}, QDir::Files).isEmpty()) << "no audio to hand on";
    QFile text(folder.filePath(u"Transkrip Rapat  anggaran Q3.txt"_s));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(text.readAll());
    EXPECT_TRUE(content.startsWith(u"Rapat anggaran\n"_s));
    // The line that starts at 1000 ms is shown at 00:01, and the speakers appear under their
    // labels.
    EXPECT_TRUE(content.endsWith(u"TRANSKRIP\n[00:00] Pembicara 1: Halo semua\n[00:01] "
                                 "Pembicara 2: Mulai\n"_s))
        << content.toStdString();
}

// Where the folder cannot be shown the minutes are copied, and the toast says so.
TEST_F(RecorderExports, SharingWhereNoFolderOpensCopiesTheMinutesAndSaysSo)
{
    // Makes the launcher report that it could not open the folder, which leads to copying instead.
    launcher.result = false;
    RecordingDetailScreenState page;
    ready(page, false);
    // A known text beforehand, so the check below proves that the clipboard was replaced.
    QGuiApplication::clipboard()->setText(u"sebelumnya"_s);
    page.shareFiles();
    ASSERT_TRUE(waitFor([&] { return !toasts.isEmpty(); }));
    EXPECT_EQ(toasts, QStringList{u"Folder berkas tidak bisa dibuka di desktop ini. Teks dan "
                                  "tautannya disalin — tempel di aplikasi lain."_s});
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith(u"Rapat anggaran\n\n"_s)) << copied.toStdString();
    EXPECT_NE(copied.trimmed(), u"Rapat anggaran"_s) << "the minutes follow the title";
}

} // namespace
} // namespace velto::recorder::test
