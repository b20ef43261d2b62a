/*
 * Checks how a recording is read from JSON, written back and turned into text for display. The
 * table-driven part merges one patch at a time into a minimal readable recording, so a refusal can
 * only come from the patched member. The other tests build models in code or parse literals and
 * compare defaults, key order and derived texts. Each test makes its own values, so they share no
 * state.
 */
#include "features/recorder/recorder_models.h"

#include "tests/support/test_env.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace velto::recorder {
namespace {

using core::Json;

Json baseRecording()
{
    return Json::parse(R"({"id":"rec_1","title":"Rapat","startedAt":"2025-03-05T14:07:12.345"})");
}

// One table for the strict and lenient reading rules: a member set to a value, and whether the
// recording can still be read.
struct ReadCase
{
    const char *name;
    const char *patch; // merged into the base recording
    bool readable;
};

class RecordingReading : public ::testing::TestWithParam<ReadCase>
{};

TEST_P(RecordingReading, AcceptsOrRefusesTheWholeRecording)
{
    Json json = baseRecording();
    // merge_patch replaces arrays and plain values whole, and a null in a patch removes the
    // member. A null member therefore cannot be tried through this table; DefaultsAndLenientValues
    // parses its own text for that.
    json.merge_patch(Json::parse(GetParam().patch));
    bool read = true;
    // Only UnreadableRecording counts as a refusal. Another exception, such as one from the JSON
    // library, leaves the try block and fails the test.
    try {
        (void)Recording::fromJson(json);
    } catch (const UnreadableRecording &) {
        read = false;
    }
    EXPECT_EQ(read, GetParam().readable);
}

// The cases mark where leniency ends. Segments given as an object are refused, but a stray 3
// inside the array is tolerated; a location given as text is tolerated, but an object without lat
// is refused. A durationMs of 12.5 is refused while an offsetMs of 1500.7 is read. The names
// become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Rules, RecordingReading,
    ::testing::Values(
        ReadCase{"durationFraction", R"({"durationMs": 12.5})", false},
        ReadCase{"durationText", R"({"durationMs": "12"})", false},
        ReadCase{"markerAtFraction", R"({"markers": [{"atMs": 1.5}]})", false},
        ReadCase{"segmentsObject", R"({"segments": {"a": 1}})", false},
        ReadCase{"segmentsMixed", R"({"segments": [3, {"text": "x"}]})", true},
        ReadCase{"locationText", R"({"location": "Jakarta"})", true},
        ReadCase{"locationWithoutLat", R"({"location": {"lng": 106.8}})", false},
        ReadCase{"waveformText", R"({"waveform": [0.1, "x"]})", false},
        ReadCase{"startedAtNumber", R"({"startedAt": 5})", false},
        ReadCase{"startedAtGarbage", R"({"startedAt": "kemarin"})", true},
        ReadCase{"audioSegmentWithoutIndex", R"({"audioSegments": [{"file": "a"}]})", false},
        ReadCase{"audioSegmentOffsetFraction",
                 R"({"audioSegments": [{"index": 0, "offsetMs": 1500.7}]})", true},
        ReadCase{"speakerSecondsText", R"({"speakers": [{"id": "S1", "seconds": "4"}]})", false},
        ReadCase{"driveFilesObject", R"({"driveFiles": {}})", false},
        ReadCase{"decisionsObject", R"({"minutes": {"keputusan": {}}})", false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RecordingModel, DefaultsAndLenientValues)
{
    Json json = Json::parse(R"({"id": 7, "startedAt": null,
        "segments": [{"startMs": 0, "endMs": 900, "text": "Halo", "speaker": null}],
        "audioSegments": [{"index": 1.9, "offsetMs": 1500.7}],
        "speakers": [{"id": "S1", "name": "   "}],
        "minutes": {"keputusan": [1, null], "action_items": [{"tugas": "Kirim"}]}})");
    const Recording r = Recording::fromJson(json);
    EXPECT_EQ(r.id, u"7"_s);
    EXPECT_EQ(r.title, u"Rapat"_s);
    EXPECT_EQ(r.status, u"done"_s);
    EXPECT_EQ(r.audioFile, u"audio.aac"_s);
    EXPECT_EQ(r.audioMime, u"audio/aac"_s);
    EXPECT_EQ(r.transcriptSource, u"device"_s);
    ASSERT_EQ(r.audioSegments.size(), 1u);
    // Fractions are cut here, not rounded: 1.9 gives 1 and 1500.7 gives 1500.
    EXPECT_EQ(r.audioSegments[0].index, 1);
    EXPECT_EQ(r.audioSegments[0].offsetMs, 1500);
    // A name of blanks counts as no name and a missing label falls back to the id, so both show
    // S1.
    EXPECT_EQ(r.speakers[0].label, u"S1"_s);
    EXPECT_EQ(r.speakers[0].display(), u"S1"_s);
    EXPECT_EQ(r.speakerName(u"S9"_s), u"S9"_s);
    EXPECT_EQ(r.speakerName(std::nullopt), std::nullopt);
    // A null entry is kept as the text "null" rather than dropped, so the positions in the list
    // stay as sent.
    EXPECT_EQ(r.minutes->keputusan, (QStringList{u"1"_s, u"null"_s}));
    EXPECT_EQ(r.minutes->actionItems[0].pic, u"-"_s);

    // The source is assumed only where there are lines: the single segment above gave "device", an
    // empty array gives none.
    Json noLines = baseRecording();
    noLines["segments"] = Json::array();
    EXPECT_EQ(Recording::fromJson(noLines).transcriptSource, std::nullopt);
}

TEST(RecordingModel, WritesEveryKeyInDeclaredOrder)
{
    Recording r(u"rec_5"_s, u"Kick-off"_s, QDateTime(QDate(2025, 3, 5), QTime(14, 7, 12, 345)),
                u"audio.m4a"_s, u"audio/mp4"_s);
    r.segments.push_back({0, 10, u"a"_s, std::nullopt});
    r.transcriptSource = u"manual"_s;
    const Json json = r.toJson();
    std::vector<std::string> keys;
    for (const auto &[key, value] : json.items())
        keys.push_back(key);
    // Passing needs core::Json to keep insertion order; a sorted object would begin with
    // "attendees".
    const std::vector<std::string> expected = {
        "id",         "title",           "startedAt", "durationMs",    "status",
        "audioFile",  "audioMime",       "segments",  "markers",       "attendees",
        "location",   "waveform",        "minutes",   "notes",         "driveFolderId",
        "driveFiles", "docxUrl",         "updatedAt", "audioSegments", "speakers",
        "server",     "transcriptSource"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(json["startedAt"], "2025-03-05T14:07:12.345");
    EXPECT_FALSE(json["segments"][0].contains("speaker"));
    EXPECT_TRUE(json["location"].is_null());

    ServerTranscript job;
    job.state = u"queued"_s;
    std::vector<std::string> jobKeys;
    // Kept in a variable because items() only refers to its object; called on the temporary, it
    // would leave the loop reading a destroyed value.
    const Json jobJson = job.toJson();
    for (const auto &[key, value] : jobJson.items())
        jobKeys.push_back(key);
    EXPECT_EQ(jobKeys,
              (std::vector<std::string>{"state", "finalized", "progress", "etaSeconds", "error",
                                        "attempts", "nextTryAt", "numSpeakers", "doneAt"}));
    // Written and read again, the recording is the same.
    EXPECT_EQ(Recording::fromJson(json).toJson().dump(), json.dump());
}

TEST(RecordingModel, FormatClock)
{
    // Hours appear only from 3,600,000 ms on, and a started second is cut: 3,599,999 ms is 3599
    // whole seconds, so 59:59.
    const std::vector<std::pair<qint64, QString>> cases = {{0, u"00:00"_s},
                                                           {425'000, u"07:05"_s},
                                                           {3'599'999, u"59:59"_s},
                                                           {3'600'000, u"1:00:00"_s},
                                                           {3'723'000, u"1:02:03"_s}};
    for (const auto &[ms, text] : cases)
        EXPECT_EQ(formatClock(ms), text) << ms;
}

TEST(RecordingModel, DerivedTexts)
{
    Attendee a;
    a.name = u"  budi   santoso  wijaya "_s;
    EXPECT_EQ(a.initials(), u"BS"_s);
    // An empty id counts as no id, so the key falls back to the name, trimmed at the ends but with
    // its inner spaces kept.
    a.id = u""_s;
    EXPECT_EQ(a.key(), u"n:budi   santoso  wijaya"_s);
    a.id = u"u7"_s;
    EXPECT_EQ(a.key(), u"id:u7"_s);
    EXPECT_EQ(Attendee{}.initials(), QString());

    RecordingLocation place;
    place.lat = -6.2;
    place.lng = 106.816666;
    place.project = u"Gedung A"_s;
    EXPECT_EQ(place.label(), u"Projek Gedung A"_s);
    place.placeName = u"Kantor"_s;
    EXPECT_EQ(place.label(), u"Kantor · Projek Gedung A"_s);
    EXPECT_EQ(place.coords(), u"-6.20000, 106.81667"_s);
    EXPECT_TRUE(place.mapUrl().endsWith(u"query=-6.2,106.816666"_s))
        << place.mapUrl().toStdString();

    Minutes m;
    m.judul = u"Sprint"_s;
    EXPECT_EQ(m.toShareText(), u"📝 *Notulen: Sprint*"_s);
    m.ringkasan = u"Ringkas."_s;
    m.keputusan = {u"Rilis Jumat"_s};
    // A deadline of "-" means none, so Ani's line ends after the name while Budi's shows the date
    // in brackets.
    m.actionItems = {{u"Uji"_s, u"Ani"_s, u"-"_s}, {u"Rilis"_s, u"Budi"_s, u"2025-03-07"_s}};
    EXPECT_EQ(m.toShareText(u"Rapat A"_s),
              u"Rapat A\n📝 *Notulen: Sprint*\n\nRingkas.\n\n*Keputusan*\n• Rilis Jumat\n\n"
              "*Action items*\n• Uji — Ani\n• Rilis — Budi (tenggat 2025-03-07)"_s);
}

TEST(RecordingModel, TranscriptAndSearch)
{
    Recording r(u"rec_1"_s, u"Rapat Anggaran"_s, QDateTime::currentDateTime(), u"a"_s, u"b"_s);
    r.speakers.push_back(Speaker::fromJson(Json::parse(R"({"id":"S1","name":"Ani"})")));
    // The blank segment must yield no line. 61,000 ms shows as 01:01, and S2, which has no speaker
    // entry, appears under its id.
    r.segments = {{61'000, 62'000, u" Halo semua "_s, u"S1"_s},
                  {62'000, 63'000, u"   "_s, std::nullopt},
                  {63'000, 64'000, u"Mulai"_s, u"S2"_s}};
    EXPECT_EQ(r.transcriptText(), u"[01:01] Ani: Halo semua\n[01:03] S2: Mulai"_s);
    EXPECT_EQ(r.transcriptText(false), u"Ani: Halo semua\nS2: Mulai"_s);
    r.notes = u"Lantai 3"_s;
    EXPECT_TRUE(r.searchable().contains(u"rapat anggaran lantai 3"_s));
    EXPECT_TRUE(r.searchable().contains(u"ani"_s));
    EXPECT_TRUE(r.searchable().contains(u"halo semua"_s));
}

} // namespace
} // namespace velto::recorder
