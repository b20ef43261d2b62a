/*
 * Checks the recorder's small conversions without a page or a server: errors into sentences,
 * seconds into remaining time, written deadlines into dates, and names into owners of follow-up
 * tasks. These last ones build on each other, as the drafts take their owner and due date from the
 * matching and the date reading, and the request body is made from the drafts. The speaker colours
 * and the waveform's resampling and slider steps are checked here too.
 */
#include "features/recorder/recorder_followups.h"
#include "features/recorder/recorder_waveform.h"
#include "features/recorder/recorder_widgets.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace velto::recorder {
namespace {

// Technical text is not shown: a socket error becomes the connection sentence and another
// exception the caller's fallback. A sentence already meant for the user passes through unchanged,
// and a blank text gets the general sentence, not the fallback.
TEST(RecorderTexts, ErrorSentences)
{
    const std::vector<std::pair<QString, QString>> cases = {
        {u"Exception: SocketException: Connection refused"_s,
         u"Tidak dapat terhubung ke server. Periksa koneksi Anda."_s},
        {u"FileSystemException: Cannot open file (OS Error: No such file, errno = 2)"_s,
         u"Cadangan"_s},
        {u"Izin mikrofon diperlukan untuk merekam rapat."_s,
         u"Izin mikrofon diperlukan untuk merekam rapat."_s},
        {u"  "_s, u"Terjadi kesalahan. Coba lagi."_s},
        {u"Berkas audio segmen 2 tidak dapat dibaca."_s,
         u"Berkas audio segmen 2 tidak dapat dibaca."_s},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(recorderError(text, u"Cadangan"_s), expected) << text.toStdString();
}

// The units change at 90 s and at 90 minutes, with minutes rounded: 90 s is 1.5 and reads as 2,
// 5399 s is 89.98 and reads as 90, and 5400 s turns into 1.5 hours.
TEST(RecorderTexts, RemainingTime)
{
    EXPECT_EQ(etaText(0), u"0 dtk"_s);
    EXPECT_EQ(etaText(89), u"89 dtk"_s);
    EXPECT_EQ(etaText(90), u"2 mnt"_s);
    EXPECT_EQ(etaText(5399), u"90 mnt"_s);
    EXPECT_EQ(etaText(5400), u"1.5 jam"_s);
}

// Numeric dates are read day first, so 7/3/2025 is the 7th of March. A date in year-month-day form
// may stand inside other words, while one with a month name has to be the whole text, apart from a
// weekday in front: "7 Maret 2025 pagi" gives nothing.
TEST(RecorderTexts, DueDatesFromWrittenDeadlines)
{
    const std::vector<std::pair<QString, std::optional<QString>>> cases = {
        {u"-"_s, std::nullopt},
        {u"  "_s, std::nullopt},
        {u"sebelum 2025-03-07 sore"_s, u"2025-03-07"_s},
        {u"2026-10-20"_s, u"2026-10-20"_s},
        // A date the calendar does not have is no due date, in either numeric form; it never
        // rolls over into a day nobody wrote.
        {u"2025-13-45"_s, std::nullopt},
        {u"2026-02-30"_s, std::nullopt},
        {u"7/3/2025"_s, u"2025-03-07"_s},
        {u"20.10-2026"_s, u"2026-10-20"_s}, // the separators may differ
        {u"31/04/2026"_s, std::nullopt},
        {u"31.04-2025"_s, std::nullopt},
        {u"29/2/2028"_s, u"2028-02-29"_s},
        {u"29/2/2026"_s, std::nullopt},
        {u"0/1/2026"_s, std::nullopt},
        {u"7 Maret 2025"_s, u"2025-03-07"_s},
        {u"7 mar 2025"_s, u"2025-03-07"_s},
        {u"Jumat, 7 Maret 2025"_s, u"2025-03-07"_s},
        {u"31 Februari 2025"_s, std::nullopt},
        {u"7 Maret 2025 pagi"_s, std::nullopt},
        {u"minggu depan"_s, std::nullopt},
        {u"5/1/2026"_s, u"2026-01-05"_s},
        {u"20-10-2026"_s, u"2026-10-20"_s},
        {u"20 Okt 2026"_s, u"2026-10-20"_s},
        {u"Selasa, 20 Oktober 2026"_s, u"2026-10-20"_s},
        // A weekday that does not fit the date is not read, nor a missing separator.
        {u"Senin, 20 Oktober 2026"_s, u"2026-10-20"_s},
        {u"sel,20okt 2026"_s, u"2026-10-20"_s},
        {u"20 Oktober 2026 pukul 10.00"_s, std::nullopt},
        {u"31 April 2026"_s, std::nullopt},
        {u"sekitar 20 Oktober 2026"_s, std::nullopt},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(dueFrom(text), expected) << text.toStdString();
}

TEST(RecorderTexts, OwnersAndIds)
{
    // Two people share the first name Budi, and "Ibunda" begins with the letters of an honorific,
    // so a careless match would show up.
    const std::vector<meet::FollowupPerson> people = {
        {u"ani@x"_s, u"Ani Wijaya"_s, u"ani@x"_s},
        {u"budi@x"_s, u"Budi Santoso"_s, u"budi@x"_s},
        {u"budi2@x"_s, u"Budi Hartono"_s, u"budi2@x"_s},
        {u"sari@x"_s, u"Ibunda Sari"_s, u"sari@x"_s}};
    // The honorific is taken off before the comparison, and a single part of the name is enough as
    // long as it fits one person.
    EXPECT_EQ(matchAttendee(u"Bu Ani Wijaya"_s, people), u"ani@x"_s);
    EXPECT_EQ(matchAttendee(u"ani"_s, people), u"ani@x"_s);
    EXPECT_EQ(matchAttendee(u"Pak Budi"_s, people), std::nullopt) << "two Budis";
    // An address inside a longer text settles the owner, even though this person's first name
    // alone would be ambiguous.
    EXPECT_EQ(matchAttendee(u"kirim ke budi2@x"_s, people), u"budi2@x"_s);
    EXPECT_EQ(matchAttendee(u"-"_s, people), std::nullopt);
    EXPECT_EQ(matchAttendee(u"Bu. Ani"_s, people), u"ani@x"_s);
    EXPECT_EQ(matchAttendee(u"Ibunda Sari"_s, people), u"sari@x"_s)
        << "an honorific is only one when a space follows it";
    // Outer spaces and letter case do not count, so a task keeps its hash when it differs just in
    // those.
    EXPECT_EQ(stableHash(u"  Kirim Laporan "_s), stableHash(u"kirim laporan"_s));
    EXPECT_EQ(stableHash(u""_s), u"45h"_s); // 5381 in base 36

    // The bare 3 among the results is not an object and is passed over without disturbing the two
    // real entries.
    const meet::FollowupOutcome outcome = followupOutcome(core::Json::parse(
        R"({"results":[{"key":"a","ok":true},{"key":"b","ok":false,"error":"x"},3],
            "created":1,"failed":1})"));
    EXPECT_EQ(outcome.message,
              u"1 tugas dibuat, 1 gagal (PIC belum terhubung ke Velto Center?)."_s);
    EXPECT_TRUE(outcome.anyFailed);
    EXPECT_TRUE(outcome.results.value(u"a"_s).ok);
    EXPECT_EQ(outcome.results.value(u"b"_s).error, u"x"_s);
    // Without the counts both are taken as 0, and the message leaves out the part about failures.
    const meet::FollowupOutcome bare = followupOutcome(core::Json::parse(R"({"results":[]})"));
    EXPECT_EQ(bare.message, u"0 tugas dibuat."_s);
    EXPECT_FALSE(bare.anyFailed);
}

// The recorder comes first as "__me__", followed by the attendees whose address can be used. A
// masked address, one without an "@" and a missing one are left out, so four attendees give two
// entries.
TEST(RecorderTexts, OnlyAttendeesWithAUsableAddressAreOfferedAsOwners)
{
    Recording r(u"rec_1"_s, u"Rapat"_s, QDateTime::currentDateTime(), u"a.m4a"_s, u"audio/mp4"_s);
    const auto attendee = [](const QString &name, std::optional<QString> email) {
        Attendee a;
        a.name = name;
        a.email = std::move(email);
        return a;
    };
    r.attendees = {attendee(u"Ani Wijaya"_s, u"ani@x"_s), attendee(u"Budi"_s, u"b***@x"_s),
                   attendee(u"Citra"_s, u"citra"_s), attendee(u"Dedi"_s, std::nullopt)};
    const auto people = followupPeople(r);
    ASSERT_EQ(people.size(), 2u);
    EXPECT_EQ(people[0].identity, u"__me__"_s);
    EXPECT_EQ(people[1].identity, u"ani@x"_s);
    // A masked attendee is never matched, not even by name: the task stays with the recorder.
    r.minutes = Minutes();
    r.minutes->actionItems = {{u"Kirim"_s, u"Pak Budi"_s, u"-"_s}};
    const auto drafts = followupDrafts(r);
    ASSERT_EQ(drafts.size(), 1u);
    EXPECT_EQ(drafts[0].ownerIdentity, u"__me__"_s);
    // The task named an owner who was not found; a task with "-" as its owner also falls to
    // "__me__" but counts as matched, as the next test shows.
    EXPECT_FALSE(drafts[0].matched);
}

// The recorder's identity "__me__" is internal and leaves the app as an empty ownerEmail.
TEST(RecorderTexts, FollowupBodyNamesTheRecorderAsNoOwner)
{
    Recording r(u"rec_1"_s, u"Rapat"_s, QDateTime::currentDateTime(), u"a.m4a"_s, u"audio/mp4"_s);
    r.minutes = Minutes();
    r.minutes->actionItems = {{u"Kirim"_s, u"-"_s, u"7/3/2025"_s}};
    auto drafts = followupDrafts(r);
    ASSERT_EQ(drafts.size(), 1u);
    EXPECT_EQ(drafts[0].due, u"2025-03-07"_s);
    EXPECT_TRUE(drafts[0].matched);
    // The id joins the position in the list with the hash of the task, so two tasks with the same
    // text still get different ids.
    EXPECT_EQ(drafts[0].id, u"a0-"_s + stableHash(u"Kirim"_s));
    EXPECT_EQ(drafts[0].ownerIdentity, u"__me__"_s);
    // The comparison covers the order of the keys as well. It is not alphabetical, so the body has
    // to be built with a JSON type that keeps the order of insertion.
    EXPECT_EQ(followupBody(r, drafts).dump(),
              R"({"recordingId":"rec_1","title":"Rapat","items":[{"key":")" +
                  drafts[0].id.toStdString() +
                  R"(","task":"Kirim","ownerEmail":"","due":"2025-03-07","notes":""}]})");
}

// The index picks one of eight tones and wraps around. The dark list holds the same tone at 3 and
// at 6, so a colour alone does not identify a speaker there.
TEST(RecorderTexts, SpeakerColoursInTheirOrderForBothPalettes)
{
    const RecorderUi &ui = RecorderUi::instance();
    const QRgb light[] = {0xFFFF451A, 0xFF2F5A9E, 0xFFB2365F, 0xFF85602F,
                          0xFF1B744C, 0xFFE23C12, 0xFFB98A55, 0xFF8F5C0E};
    const QRgb dark[] = {0xFFFF451A, 0xFF7FA6E6, 0xFFEA82A3, 0xFFD6AE7B,
                         0xFF4CB884, 0xFFFF6A3D, 0xFFD6AE7B, 0xFFE2A746};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(ui.speakerTone(i, false).rgba(), light[i]) << i;
        EXPECT_EQ(ui.speakerTone(i, true).rgba(), dark[i]) << i;
    }
    // The ninth speaker starts the colours again; a line without speaker is secondary text.
    EXPECT_EQ(ui.speakerTone(8, false).rgba(), light[0]);
    EXPECT_EQ(ui.speakerTone(-1, false).rgba(), 0xFF5C5852u);
    EXPECT_EQ(ui.speakerTone(-1, true).rgba(), 0xFFB4AEA6u);
}

TEST(RecorderWaveform, Resampling)
{
    EXPECT_TRUE(Waveform::resample({}, 10).empty());
    EXPECT_EQ(Waveform::resample({0.1, 0.2, 0.3}, 20), (std::vector<double>{0.1, 0.2, 0.3}));
    // Each run of six values ends in one real peak and has -1 elsewhere, so 300 values into 50
    // bars must give the peaks: bar 0 is 5/300, bar 1 is 11/300. An average would come out wrong.
    std::vector<double> many(300, 0.0);
    for (int i = 0; i < 300; ++i)
        many[std::size_t(i)] = (i % 6 == 5) ? i / 300.0 : -1;
    const auto bars = Waveform::resample(many, 50);
    ASSERT_EQ(bars.size(), 50u);
    for (int i = 0; i < 50; ++i)
        EXPECT_DOUBLE_EQ(bars[std::size_t(i)], (6 * i + 5) / 300.0) << i;
    // The peaks of the two halves are -0.2 and -0.1; bars are not allowed below 0, so both become
    // 0.
    EXPECT_EQ(Waveform::resample({-0.5, -0.2, -0.1, -0.3}, 2), (std::vector<double>{0, 0}));
    // A bar takes 5 units of width, so 100 gives 20. A width too small for one bar still gives 1.
    EXPECT_EQ(Waveform::barCount(100), 20);
    EXPECT_EQ(Waveform::barCount(3), 1);
}

TEST(RecorderWaveform, TheSeekSliderSaysItsPercentAndStepsByFivePoints)
{
    Waveform wave;
    wave.setSeekable(true);
    std::vector<double> seeks;
    QObject::connect(&wave, &Waveform::seekRequested,
                     [&](qreal fraction) { seeks.push_back(fraction); });
    struct Case
    {
        qreal progress; // negative: nothing plays
        const char16_t *value, *up, *down;
        double upSeek, downSeek;
    };
    // The first and last cases stop at 0 and the third at 1. In the last one 2.4 % reads as 2 %
    // and 7.4 % as 7 %, while the seek itself keeps the unrounded 0.074.
    const Case cases[] = {
        {-1, u"0%", u"5%", u"0%", 0.05, 0},
        {0.5, u"50%", u"55%", u"45%", 0.55, 0.45},
        {0.98, u"98%", u"100%", u"93%", 1, 0.93},
        {0.024, u"2%", u"7%", u"0%", 0.074, 0},
    };
    for (const Case &c : cases) {
        wave.setProgress(c.progress);
        EXPECT_EQ(wave.valueText(), QString::fromUtf16(c.value)) << c.progress;
        EXPECT_EQ(wave.increasedText(), QString::fromUtf16(c.up)) << c.progress;
        EXPECT_EQ(wave.decreasedText(), QString::fromUtf16(c.down)) << c.progress;
        seeks.clear();
        wave.step(1);
        wave.step(-1);
        ASSERT_EQ(seeks.size(), 2u);
        // Compared with a tolerance, because sums such as 0.024 + 0.05 are not exact in binary.
        EXPECT_NEAR(seeks[0], c.upSeek, 1e-9) << c.progress;
        EXPECT_NEAR(seeks[1], c.downSeek, 1e-9) << c.progress;
    }
    // A waveform that cannot seek (no audio yet) offers no steps.
    wave.setSeekable(false);
    seeks.clear();
    wave.step(1);
    EXPECT_TRUE(seeks.empty());
}

} // namespace
} // namespace velto::recorder
