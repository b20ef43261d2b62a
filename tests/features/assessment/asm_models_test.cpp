/*
 * Feeds small JSON replies to the assessment models and checks the fields, defaults and derived
 * values that come out. Most checks run in two steps: a fromJson call builds a model from parsed
 * text, then fields or small methods such as left(), progress() or unitId() are compared with
 * worked values. The rest call free helpers for countdowns, durations, scores and labels. No
 * server or window takes part. Certificate expiry depends on the current time, so that part runs
 * under a manual clock, which has to exist before the certificates are parsed.
 */
#include "features/assessment/asm_models.h"

#include "tests/support/manual_clock.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using namespace velto::assessment;

namespace {

// An answer is brought to the shape its mode expects, or to null when nothing usable is left.
// Single turns 7 into "7" and an empty text into null; multi drops null entries, so ["a", null, 3]
// becomes ["a", "3"]; match drops pairs without a partner. A value of the wrong shape, such as a
// text for multi or a list for match, also gives null. A mode the function does not know, here
// essay, passes the value through unchanged.
TEST(AsmModels, NormalizeAnswerByMode)
{
    const struct
    {
        const char *mode;
        const char *value;
        const char *expected;
    } cases[] = {
        {"single", R"("b")", R"("b")"},
        {"single", "7", R"("7")"},
        {"single", R"("")", "null"},
        {"single", "null", "null"},
        {"multi", R"(["a", null, 3])", R"(["a", "3"])"},
        {"multi", R"([])", "null"},
        {"multi", R"("a")", "null"},
        {"order", R"(["c", "a"])", R"(["c", "a"])"},
        {"match", R"({"l1": "r2", "l2": null, "l3": "", "l4": 5})", R"({"l1": "r2", "l4": "5"})"},
        {"match", R"({"l1": null})", "null"},
        {"match", R"(["r1"])", "null"},
        {"essay", R"({"x": 1})", R"({"x": 1})"},
    };
    // Both sides are compared as parsed JSON, so spacing in the literals does not matter.
    for (const auto &c : cases)
        EXPECT_EQ(AsmItem::normalizeAnswer(QString::fromUtf8(c.mode), Json::parse(c.value)),
                  Json::parse(c.expected))
            << c.mode << " " << c.value;
}

// Checks how a loose attempt reply becomes an ordered list of items, and which wording each type
// and mode gets.
TEST(AsmModels, ItemsTypesModesAndOrder)
{
    // The items arrive as 3, 1, 2, a stray text and 4. The text is dropped and the rest are sorted
    // by pos, so below items[n] is the question at position n + 1.
    const AttemptView view = AttemptView::fromJson(Json::parse(R"({
        "attempt": {"id": "at 1", "remainingSec": "90", "durationMin": 30,
                    "integrity": {"policy": "warn"}, "serverNow": "2026-03-02T08:00:05Z"},
        "items": [
          {"pos": 3, "type": "truefalse", "options": [{"id": ""}, {"text": "x"}]},
          {"pos": 1, "type": "case", "unit": "U-2", "stem": "S"},
          {"pos": 2, "type": "case", "mode": "multi", "answer": ["b"]},
          "junk",
          {"pos": 4, "type": "truefalse", "options": [{"id": "y", "text": "Ya"}]}]})"));
    ASSERT_EQ(view.items.size(), 4);
    EXPECT_EQ(view.remainingSec, 90);
    EXPECT_TRUE(view.timed());
    EXPECT_EQ(view.integrity.policy, u"warn"_s);
    EXPECT_EQ(view.items[0].pos, 1);
    // The reply has no title for the unit, so its id stands in.
    EXPECT_EQ(view.items[0].unitTitle, u"U-2"_s);
    EXPECT_EQ(view.items[0].typeLabel(), u"Studi kasus"_s);
    // A case item that names no mode is answered as a single choice; the next one says multi and
    // keeps it, with a different instruction.
    EXPECT_EQ(view.items[0].mode, u"single"_s);
    EXPECT_EQ(view.items[0].instruction(), u"Pilih satu jawaban"_s);
    EXPECT_EQ(view.items[1].answer, Json::parse(R"(["b"])"));
    EXPECT_EQ(view.items[1].instruction(), u"Pilih semua yang benar"_s);
    // Neither option of this item has a usable id: one is empty and the other is missing. Both are
    // dropped, and a true/false item left with no options gets the built-in Benar and Salah pair.
    const AsmItem &tf = view.items[2];
    ASSERT_EQ(tf.options.size(), 2);
    EXPECT_EQ(tf.options[0].id, u"true"_s);
    EXPECT_EQ(tf.options[0].text, u"Benar"_s);
    EXPECT_EQ(tf.options[1].text, u"Salah"_s);
    EXPECT_EQ(tf.instruction(), u"Tentukan benar atau salah"_s);
    // One usable option is enough to keep the server's list; the built-in pair does not top it up
    // to two.
    EXPECT_EQ(view.items[3].options.size(), 1);
}

TEST(AsmModels, SummariesResultsAndDerivedValues)
{
    // The text "true" is not taken as a flag, so passed stays without a value instead of becoming
    // true or false.
    const AttemptSummary s = AttemptSummary::fromJson(Json::parse(R"({"passed": "true",
        "mode": "proctored"})"));
    EXPECT_FALSE(s.passed.has_value());
    EXPECT_EQ(s.title, u"Asesmen"_s);
    EXPECT_EQ(s.status, u"submitted"_s);
    EXPECT_EQ(s.modeLabel, u"Sertifikasi Terawasi"_s);
    // Comparing the optional with false holds only when a value is present and false; an empty
    // optional would fail here. That keeps "not passed" apart from "not known".
    EXPECT_EQ(AttemptSummary::fromJson(Json::parse(R"({"passed": false})")).passed, false);
    // A record that may be absent needs its own key as text: the certificate is known by its code.
    EXPECT_FALSE(optRecord<AttemptSummary>(Json::parse(R"({"id": ""})")).has_value());
    // A numeric id counts as a key once it is turned into text.
    EXPECT_EQ(optRecord<AttemptSummary>(Json::parse(R"({"id": 7})"))->id, u"7"_s);
    EXPECT_FALSE(optRecord<AsmBadge>(Json::parse(R"("b1")")).has_value());
    EXPECT_FALSE(optRecord<CertSummary>(Json::parse(R"({"id": "c1"})")).has_value());
    EXPECT_EQ(optRecord<CertSummary>(Json::parse(R"({"code": "C-1"})"))->code, u"C-1"_s);

    // A score sent as text is still read as a number, while a missing pass mark falls back to 70
    // and a missing review stays absent.
    const AsmResult none = AsmResult::fromJson(Json::parse(R"({"score": "72.5"})"));
    EXPECT_DOUBLE_EQ(none.score, 72.5);
    EXPECT_DOUBLE_EQ(none.passScore, 70);
    EXPECT_FALSE(none.review.has_value());
    const AsmResult r = AsmResult::fromJson(Json::parse(R"({"review": [{"correct": true},
        {"pos": 2}], "integrity": {"counted": 3, "flagged": true},
        "recommendations": [{"unit": "u9", "materiPath": "/assessment/units/a%2Fb"},
                            {"unit": "u8", "materiPath": ""}],
        "badge": {"id": ""}, "certificate": {"code": "C1"}})"));
    ASSERT_TRUE(r.review.has_value());
    // A review entry without its own score takes it from its correct flag: 1 when correct, 0 when
    // the flag is missing too.
    EXPECT_DOUBLE_EQ(r.review->at(0).score, 1);
    EXPECT_DOUBLE_EQ(r.review->at(1).score, 0);
    EXPECT_EQ(r.integrityCounted, 3);
    // The unit id comes from the last part of materiPath, decoded after the path is split, so
    // a%2Fb gives a/b and not just b. With an empty path the unit field is used, which gives u8.
    EXPECT_EQ(r.recommendations[0].unitId(), u"a/b"_s);
    EXPECT_EQ(r.recommendations[1].unitId(), u"u8"_s);
    EXPECT_EQ(r.recommendations[1].title, u"u8"_s);
    EXPECT_FALSE(r.badge.has_value());
    ASSERT_TRUE(r.certificate.has_value());
    EXPECT_EQ(r.certificate->pdfPath, u"/v1/assessment/certificates/C1/pdf"_s);
    // An empty review list is present but empty, unlike the missing one above. Code that only asks
    // has_value() sees the two cases differently.
    EXPECT_TRUE(AsmResult::fromJson(Json::parse(R"({"review": []})")).review->isEmpty());

    // From here on the results depend on the current time, so the clock is held still until the
    // test ends.
    velto::test::ScopedManualClock clock;
    // Revocation outweighs the date: this certificate would otherwise run until 2030.
    EXPECT_FALSE(CertSummary::fromJson(Json::parse(R"({"revoked": true,
        "validUntil": "2030-01-01T00:00:00Z"})"))
                     .valid());
    EXPECT_FALSE(
        CertSummary::fromJson(Json::parse(R"({"validUntil": "2026-01-01T00:00:00Z"})")).valid());
    // Without an end date and without revocation a certificate does not run out.
    EXPECT_TRUE(CertSummary::fromJson(Json::object()).valid());
    // Times in any of the server's forms count; the clock stands at 2026-03-02 08:00 UTC.
    const std::pair<const char *, bool> untils[] = {
        {"2026-03-02 14:59:00+07", true},
        {"2026-03-02T15:01:00+0700", false},
        {"2026-03-01", true},
        {"2026-03-02T07:59:59.5Z", true},
        {"2026-03-02T08:00:01.123456Z", false},
        {"kemarin", false},
    };
    for (const auto &[until, expired] : untils) {
        Json cert = Json::object();
        cert["validUntil"] = until;
        EXPECT_EQ(CertSummary::fromJson(cert).expired, expired) << until;
    }
    // The code is percent-encoded into the address, so its slash and question mark stay inside the
    // last path part. Only the ending is compared, which leaves the host open.
    const CertSummary odd = CertSummary::fromJson(Json::parse(R"({"code": "A/1?x"})"));
    EXPECT_TRUE(odd.verifyUrl.endsWith(u"/v/sertifikat/A%2F1%3Fx"_s));
}

// Covers quotas, reading progress and the merging of level names on the hub.
TEST(AsmModels, BlueprintsTracksAndHub)
{
    // No mode is given, so the card counts as practice. With 5 used of 3 the remainder would be -2
    // and is held at 0. canStart still defaults to true, because it is not worked out from the
    // count.
    const BlueprintCard b = BlueprintCard::fromJson(Json::parse(R"({"id": "bp",
        "attempts": {"limit": 3, "used": 5}, "units": [{"id": "U1", "count": "4"}],
        "rules": ["satu", null, 2]})"));
    EXPECT_TRUE(b.practice());
    EXPECT_EQ(b.attempts.left(), 0);
    EXPECT_TRUE(b.attempts.canStart);
    EXPECT_EQ(b.units[0].title, u"U1"_s);
    EXPECT_EQ(b.units[0].count, 4);
    EXPECT_EQ(b.rules, (QStringList{u"satu"_s, u"2"_s}));
    EXPECT_FALSE(b.best.has_value());

    // Without a progress record the share is counted from the units: one read of two gives 0.5. A
    // track with no units gives 0 instead of dividing by zero, and 5 read of 2 is capped at 1.
    const AsmTrack counted = AsmTrack::fromJson(Json::parse(R"({"id": "t",
        "units": [{"id": "a", "read": true}, {"id": "b"}]})"));
    EXPECT_DOUBLE_EQ(counted.progress(), 0.5);
    EXPECT_DOUBLE_EQ(AsmTrack::fromJson(Json::parse(R"({"id": "t"})")).progress(), 0);
    EXPECT_DOUBLE_EQ(
        AsmTrack::fromJson(Json::parse(R"({"progress": {"read": 5, "total": 2}})")).progress(), 1);

    // The level id x comes twice: the later label replaces the earlier one in its old place, so
    // four entries make three levels. A known id gets its built-in name, and an unknown one
    // without a label shows its id.
    const AssessmentHub hub = AssessmentHub::fromJson(Json::parse(R"({
        "levels": [{"id": "mahir"}, {"id": "x", "label": "Khusus"}, {"id": "zz"},
                   {"id": "x", "label": "Lagi"}],
        "tracks": [{"id": ""}, {"id": "DASAR"}], "active": {"id": "a1", "status": "active"},
        "certificates": [{"code": ""}, {"code": "K"}]})"));
    ASSERT_EQ(hub.levels.size(), 3u);
    EXPECT_EQ(hub.levels[0].second, u"Mahir"_s);
    EXPECT_EQ(hub.levels[1].second, u"Lagi"_s);
    EXPECT_EQ(hub.levels[2].second, u"zz"_s);
    // Entries without a usable key are dropped: the track with an empty id here, and the
    // certificate with an empty code below.
    EXPECT_EQ(hub.tracks.size(), 1);
    ASSERT_TRUE(hub.active.has_value());
    EXPECT_TRUE(hub.active->active());
    EXPECT_EQ(hub.certificates.size(), 1);
}

TEST(AsmModels, UnitsReferencesAndRadar)
{
    // The third reference has only an address and no title, so it is left out. For the note, a
    // missing one falls back to pasal, while an empty one sent on purpose stays empty even though
    // pasal is there.
    const UnitPage page = UnitPage::fromJson(Json::parse(R"({"markdown": "# Judul",
        "prev": "", "next": "u3", "unit": {"id": "u2", "track": "DASAR", "read": true,
        "references": [{"title": "UU 43", "pasal": "Pasal 1"}, {"title": "PP 28", "note": "",
                        "pasal": "Pasal 2"}, {"url": "https://x"}]}})"));
    EXPECT_EQ(page.unit.title, u"u2"_s);
    EXPECT_EQ(page.unit.trackName, u"DASAR"_s);
    EXPECT_TRUE(page.unit.read);
    EXPECT_FALSE(page.prev.has_value());
    EXPECT_EQ(page.next, u"u3"_s);
    ASSERT_EQ(page.unit.references.size(), 2);
    EXPECT_EQ(page.unit.references[0].note, u"Pasal 1"_s);
    EXPECT_FALSE(page.unit.references[1].note.has_value());

    // One scored unit is enough for hasScores(). The first unit keeps no score, which is not the
    // same as a score of 0.
    const RadarTrack radar = RadarTrack::fromJson(Json::parse(R"({"track": "PAD",
        "units": [{"unit": "U1"}, {"title": "U2", "score": "64"}]})"));
    EXPECT_EQ(radar.units[0].title, u"U1"_s);
    EXPECT_FALSE(radar.units[0].score.has_value());
    EXPECT_TRUE(radar.hasScores());
    EXPECT_FALSE(RadarTrack::fromJson(Json::parse(R"({"units": [{"title": "U"}]})")).hasScores());
    const Curriculum curriculum = Curriculum::fromJson(Json::parse(R"({"version": 3,
        "tracks": [{"id": "T"}], "units": [{"id": "a"}, 1]})"));
    // A numeric version is kept as text, and the bare number among the units is skipped.
    EXPECT_EQ(curriculum.version, u"3"_s);
    EXPECT_EQ(curriculum.units.size(), 1);
}

TEST(AsmModels, FormatsAndAnswerFilled)
{
    // The hour appears only from 3600 seconds on and is not padded. 36125 is 10 hours, 2 minutes
    // and 5 seconds, and a negative time is shown as zero.
    const std::pair<qint64, const char *> countdowns[] = {{0, "00:00"},        {59, "00:59"},
                                                          {3599, "59:59"},     {3600, "1:00:00"},
                                                          {36125, "10:02:05"}, {-5, "00:00"}};
    for (const auto &[seconds, text] : countdowns)
        EXPECT_EQ(fmtCountdown(seconds), QString::fromUtf8(text)) << seconds;
    // Zero and negative durations mean no limit. A part that is zero is left out, so 120 has no
    // minutes and 45 has no hours.
    const std::pair<qint64, const char *> minutes[] = {{0, "Tanpa batas"}, {-3, "Tanpa batas"},
                                                       {45, "45 menit"},   {60, "1 jam"},
                                                       {120, "2 jam"},     {125, "2 jam 5 menit"}};
    for (const auto &[m, text] : minutes)
        EXPECT_EQ(fmtMinutes(m), QString::fromUtf8(text)) << m;
    EXPECT_EQ(fmtScore(72.34), u"72.3"_s);
    EXPECT_EQ(fmtScore(0.0), u"0"_s);
    EXPECT_EQ(asmTierLabel(7), u"Tier 7"_s);
    EXPECT_EQ(asmTierLabel(std::nullopt), QString());
    EXPECT_FALSE(answerFilled(Json("")));
    EXPECT_FALSE(answerFilled(Json::array()));
    EXPECT_FALSE(answerFilled(Json::object()));
    EXPECT_FALSE(answerFilled(Json()));
    // The number 0 is a real answer; only null and empty texts, lists and objects count as
    // unanswered.
    EXPECT_TRUE(answerFilled(Json(0)));
}

TEST(AsmModels, BadgeDefaultsAndTierLabels)
{
    // Without seen and isNew a badge counts as already seen and not new. The default icon path is
    // built from the id as it stands, with its space left unencoded.
    const AsmBadge bare =
        AsmBadge::fromJson(Json::parse(R"({"id": "b 1", "track": "PAD", "trackName": "Pajak",
        "level": "mahir"})"));
    // The default title uses the track id, not its name.
    EXPECT_EQ(bare.title, u"PAD · Mahir"_s);
    EXPECT_EQ(bare.tier, 1);
    EXPECT_EQ(bare.tierLabel, u"Perunggu"_s);
    EXPECT_EQ(bare.iconUrl, u"/v1/assessment/badge-icons/b 1.svg"_s);
    EXPECT_TRUE(bare.seen);
    EXPECT_FALSE(bare.isNew);
    const AsmBadge told = AsmBadge::fromJson(Json::parse(R"({"id": "b", "title": "Judul",
        "tier": "3", "seen": false, "iconUrl": ""})"));
    EXPECT_EQ(told.title, u"Judul"_s);
    EXPECT_EQ(told.tierLabel, u"Emas"_s);
    EXPECT_FALSE(told.seen);
    // An icon address the server sent empty means no icon, not the default one.
    EXPECT_FALSE(told.iconAbsUrl().has_value());
    // With no id there is nothing to build a default icon path from, so there is no icon either.
    EXPECT_FALSE(AsmBadge::fromJson(Json::object()).iconAbsUrl().has_value());

    EXPECT_EQ(asmTierLabel(2), u"Perak"_s);
    EXPECT_EQ(asmTierLabel(4), u"Platinum"_s);
    // Tiers outside the named ones are shown by number. A label passed in wins over the built-in
    // name, and also serves when there is no tier.
    EXPECT_EQ(asmTierLabel(0), u"Tier 0"_s);
    EXPECT_EQ(asmTierLabel(2, u"Khusus"_s), u"Khusus"_s);
    EXPECT_EQ(asmTierLabel(std::nullopt, u"Khusus"_s), u"Khusus"_s);
    EXPECT_EQ(asmModeLabel(u"recruitment"_s), u"Asesmen Rekrutmen"_s);
    EXPECT_EQ(asmModeLabel(u"lain"_s), u"lain"_s);
    EXPECT_EQ(asmLevelLabel(u"ahli"_s), u"Ahli"_s);
    EXPECT_EQ(asmLevelLabel(QString()), QString());
}

// Replies that are missing, null or of the wrong type never throw and give each field's default.
TEST(AsmModels, WrongShapesGiveDefaults)
{
    // The last shape, an empty object, is of the right type but lacks every field, so missing
    // fields and wrong types are held to the same defaults.
    for (const char *shape : {"null", R"("x")", "[1, 2]", "7", "true", "{}"}) {
        const Json value = Json::parse(shape);
        const AttemptView view = AttemptView::fromJson(value);
        EXPECT_TRUE(view.items.isEmpty()) << shape;
        EXPECT_EQ(view.remainingSec, 0) << shape;
        EXPECT_EQ(view.integrity.policy, u"ignore"_s) << shape;
        EXPECT_EQ(view.attempt.title, u"Asesmen"_s) << shape;
        const AsmItem item = AsmItem::fromJson(value);
        EXPECT_EQ(item.type, u"single"_s) << shape;
        EXPECT_EQ(item.mode, u"single"_s) << shape;
        EXPECT_TRUE(item.answer.is_null()) << shape;
        const ResultView result = ResultView::fromJson(value);
        EXPECT_DOUBLE_EQ(result.result.passScore, 70) << shape;
        EXPECT_FALSE(result.result.review.has_value()) << shape;
        // A save reply without a time must stay distinguishable from one that says 0 seconds are
        // left.
        EXPECT_FALSE(SaveResult::fromJson(value).remainingSec.has_value()) << shape;
        const IntegrityResponse integrity = IntegrityResponse::fromJson(value);
        EXPECT_FALSE(integrity.result.has_value()) << shape;
        EXPECT_FALSE(integrity.autoSubmitted) << shape;
        EXPECT_TRUE(AssessmentHub::fromJson(value).tracks.isEmpty()) << shape;
        EXPECT_TRUE(BlueprintCard::fromJson(value).attempts.canStart) << shape;
    }

    // Numbers as the loose server sends them: texts, fractions, flags and values out of range.
    const struct
    {
        // Raw JSON placed into the reply as it is, so a quoted entry arrives as a string and a
        // bare one as a number.
        const char *remaining;
        qint64 expected;
    } numbers[] = {
        {"90", 90},
        {R"("90")", 90},
        {R"(" 42 ")", 42},
        {"12.9", 12},
        {"-3.5", -3},
        {R"("12.5")", 0},
        {R"("abc")", 0},
        {"true", 0},
        {"[5]", 0},
        {R"({"a": 1})", 0},
        {"1e300", std::numeric_limits<qint64>::max()},
        {"-1e300", std::numeric_limits<qint64>::min()},
    };
    // Fractional numbers are cut towards zero, 12.9 to 12 and -3.5 to -3, but a text must hold a
    // whole number, so "12.5" gives 0. Numbers beyond qint64 stop at its limits, because
    // converting such a double directly is undefined in C++.
    for (const auto &c : numbers) {
        const Json reply =
            Json::parse(std::string(R"({"attempt": {"remainingSec": )") + c.remaining + "}}");
        EXPECT_EQ(AttemptView::fromJson(reply).remainingSec, c.expected) << c.remaining;
    }

    // Each field falls back alone: a bad pass mark gives 70 and a list in place of the integrity
    // record gives a count of 0, while the tier sent as text is still read as 2.
    const AsmResult typed = AsmResult::fromJson(Json::parse(R"({"score": true, "passScore": "x",
        "passed": "true", "units": {"a": 1}, "review": {"pos": 1}, "tier": "2",
        "integrity": [1], "badge": "b1", "certificate": {"code": null}})"));
    EXPECT_DOUBLE_EQ(typed.score, 0);
    EXPECT_DOUBLE_EQ(typed.passScore, 70);
    EXPECT_FALSE(typed.passed);
    EXPECT_TRUE(typed.units.isEmpty());
    EXPECT_FALSE(typed.review.has_value());
    EXPECT_EQ(typed.tier, 2);
    EXPECT_EQ(typed.integrityCounted, 0);
    EXPECT_FALSE(typed.badge.has_value());
    EXPECT_FALSE(typed.certificate.has_value());
    // Number parsers may accept these words, but a NaN or infinite score would spoil later
    // comparisons and text, so they count as 0.
    for (const char *odd : {R"({"score": "nan"})", R"({"score": "inf"})", R"({"score": "-inf"})"})
        EXPECT_EQ(AsmResult::fromJson(Json::parse(odd)).score, 0.0) << odd;

    // type and mode are treated differently: a null type falls back to single, while the number 5
    // is kept as the text "5" without being checked against the known modes. Options and pairs of
    // the wrong container type give empty lists.
    const AsmItem item = AsmItem::fromJson(Json::parse(R"({"pos": "2", "type": null,
        "mode": 5, "stem": 12, "context": "", "options": {"id": "a"}, "pairs": [1],
        "flagged": "true", "answer": "a"})"));
    EXPECT_EQ(item.pos, 2);
    EXPECT_EQ(item.type, u"single"_s);
    EXPECT_EQ(item.mode, u"5"_s);
    EXPECT_EQ(item.stem, u"12"_s);
    EXPECT_FALSE(item.context.has_value());
    EXPECT_TRUE(item.options.isEmpty());
    EXPECT_TRUE(item.left.isEmpty());
    EXPECT_FALSE(item.flagged);
    EXPECT_EQ(item.answer, Json("a"));
}

} // namespace
