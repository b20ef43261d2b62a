/*
 * Checks the functions that turn compliance, tender and project records into labels, tones,
 * request bodies and tiles, by calling them directly without a back-end. Several tests are tables
 * whose rows sit at the edges of a range or hold awkward input: numbers sent as text, blank
 * strings, missing keys, dates that cannot be read. Most results that depend on the current day or
 * time get it as an argument, so the expected texts do not change with the clock.
 */
#include "features/insights/compliance_form.h"
#include "features/insights/compliance_vocab.h"
#include "features/insights/insights_ui.h"
#include "features/insights/project_records.h"
#include "features/insights/tender_records.h"

#include "core/json_variant.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using namespace velto::insights;

namespace {

// The pairs 7 and 8, and 30 and 31, stand on either side of a tone change: up to 7 days is bad, up
// to 30 is warn, beyond that ok. No value at all is a dash and not the same as 0, which is today.
TEST(ComplianceVocabulary, DaysLeftTextAndColour)
{
    const struct
    {
        std::optional<qint64> days;
        QString label, tone;
    } cases[] = {
        {std::nullopt, u"—"_s, u"muted"_s}, {-1, u"Lewat 1 hari"_s, u"bad"_s},
        {0, u"Hari ini"_s, u"bad"_s},       {1, u"Besok"_s, u"bad"_s},
        {7, u"7 hari lagi"_s, u"bad"_s},    {8, u"8 hari lagi"_s, u"warn"_s},
        {30, u"30 hari lagi"_s, u"warn"_s}, {31, u"31 hari lagi"_s, u"ok"_s},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(daysLeftLabel(c.days), c.label);
        EXPECT_EQ(daysLeftTone(c.days), c.tone);
    }
}

// An unknown kind is shown as its key, a missing kind as "Lainnya" and an empty category as a
// dash. Unknown events also get their underscores turned into spaces.
TEST(ComplianceVocabulary, LabelsFallBackToTheKey)
{
    EXPECT_EQ(complianceKindLabel(u"custom_kind"_s), u"custom_kind"_s);
    EXPECT_EQ(complianceKindLabel(std::nullopt), u"Lainnya"_s);
    EXPECT_EQ(complianceKindIcon(u"nope"_s), u"event_note"_s);
    EXPECT_EQ(complianceCategoryLabel(u""_s), u"—"_s);
    EXPECT_EQ(complianceStatusLabel(u"renewed"_s), u"Diperpanjang"_s);
    EXPECT_EQ(eventLabel(u""_s), u"Aktivitas"_s);
    EXPECT_EQ(eventLabel(u"scanned"_s), u"Terdeteksi dari pustaka"_s);
    EXPECT_EQ(eventLabel(u"sent_to_pic"_s), u"sent to pic"_s);
}

TEST(ComplianceVocabulary, ReminderDaysAreReadFromDigitRuns)
{
    // Zero and 5000 are out of range and the second 7 is a duplicate; the next line shows that
    // 3650 is the highest day accepted.
    EXPECT_EQ(parseRemindDays(u"30, 7; 7 0 5000"_s), (QList<int>{30, 7}));
    EXPECT_EQ(parseRemindDays(u"3650 3651"_s), (QList<int>{3650}));
    // A run too long for a number is dropped alone and does not spoil the 7 after it.
    EXPECT_EQ(parseRemindDays(u"99999999999999999999 7"_s), (QList<int>{7}));
    // The minus only separates, so "-5" is read as 5. The result runs from the largest day to the
    // smallest, whatever the order typed.
    EXPECT_EQ(parseRemindDays(u"-5 90"_s), (QList<int>{90, 5}));
    // Text without a usable day gives no value, which complianceBody turns into a missing key.
    EXPECT_FALSE(parseRemindDays(u"tidak ada"_s));
    EXPECT_FALSE(parseRemindDays(u"  "_s));
    EXPECT_EQ(remindDaysText(Json::parse("[90, 30, 7, 1]")), u"90, 30, 7, 1"_s);
}

TEST(ComplianceForm, BodySendsIdsAndParsedDaysOnly)
{
    // The two names serve display only and are not sent. The empty client_id and the blank
    // description are left out too, while project_id stays text.
    const Json values = Json::parse(R"({"kind": "tax", "title": "PKP", "client_id": "",
        "client_name": "PT A", "project_id": "41", "project_name": "Renovasi",
        "remind_days": "30, 7, 7, 0", "description": "  "})");
    EXPECT_EQ(complianceBody(values),
              Json::parse(R"({"kind": "tax", "title": "PKP", "project_id": "41",
                  "remind_days": [30, 7]})"));
    EXPECT_FALSE(complianceBody(Json{{"remind_days", "tanpa angka"}}).contains("remind_days"));
    // The form edits the days as text, so the stored array is joined here; complianceBody parses
    // that text back when saving.
    EXPECT_EQ(complianceInitial(Json::parse(R"({"remind_days": [90, 30]})"))["remind_days"],
              "90, 30");
}

TEST(ComplianceForm, RenewalPickerOpensAYearOn)
{
    const QDate today(2026, 12, 30);
    // 29 February does not exist in 2025 and moves on to 1 March, where QDate::addYears would give
    // 28 February. The result may lie before today; it is not moved forward.
    EXPECT_EQ(renewStartDate(u"2024-02-29"_s, today), QDate(2025, 3, 1));
    EXPECT_EQ(renewStartDate(u"2026-05-10T00:00:00"_s, today), QDate(2027, 5, 10));
    // A date that cannot be read counts from today instead: 30 December 2026 gives 30 December
    // 2027.
    EXPECT_EQ(renewStartDate(u"kapan-kapan"_s, today), QDate(2027, 12, 30));
}

TEST(TenderRecords, CountdownByTimeLeft)
{
    const QDateTime now(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC);
    // The offsets are added to a UTC time, so the text carries its zone and reads back as the same
    // moment on any machine.
    const auto at = [&now](qint64 seconds) { return now.addSecs(seconds).toString(Qt::ISODate); };
    // Under 24 hours the text counts whole hours, then whole minutes, both rounded down: 23 h 59
    // min is "23 jam" and 30 seconds is "0 mnt". From exactly 24 hours on it counts days.
    const struct
    {
        QString deadline;
        // Set only in rows whose deadline is empty or unreadable, where it decides the text; with
        // neither, the tender has no time limit.
        std::optional<qint64> days;
        QString text, tone;
    } cases[] = {
        {at(23 * 3600 + 59 * 60), std::nullopt, u"Tutup 23 jam lagi"_s, u"bad"_s},
        {at(59 * 60), std::nullopt, u"Tutup 59 mnt lagi"_s, u"bad"_s},
        {at(30), std::nullopt, u"Tutup 0 mnt lagi"_s, u"bad"_s},
        {at(24 * 3600), std::nullopt, u"Sisa 1 hari"_s, u"bad"_s},
        {at(8 * 86400), std::nullopt, u"Sisa 8 hari"_s, u"ok"_s},
        {at(-60), std::nullopt, u"Sudah ditutup"_s, u"muted"_s},
        {u"bukan tanggal"_s, 0, u"Tutup hari ini"_s, u"bad"_s},
        {QString(), -2, u"Sudah ditutup"_s, u"muted"_s},
        {QString(), std::nullopt, u"Tanpa batas waktu"_s, u"muted"_s},
    };
    for (const auto &c : cases) {
        const auto [text, tone] = deadlineCountdown(c.deadline, c.days, now);
        EXPECT_EQ(text, c.text) << c.deadline.toStdString();
        EXPECT_EQ(tone, c.tone) << c.deadline.toStdString();
    }
}

TEST(TenderRecords, ScoreSourcesAndTile)
{
    EXPECT_EQ(scoreTone(std::nullopt, 69.6), u"warn"_s);
    // A named level wins over the number: 10 alone would be low, but "tinggi" makes it ok. An
    // unknown level such as "luar" gets the neutral word "skor".
    EXPECT_EQ(scoreTone(u"tinggi"_s, 10), u"ok"_s);
    EXPECT_EQ(scoreLabel(u"tinggi"_s, 10), u"Skor 10, cocok tinggi"_s);
    EXPECT_EQ(scoreLabel(u"luar"_s, 50), u"Skor 50, skor"_s);
    // An empty badge list is treated like a missing one, and the badge is made from source_key.
    EXPECT_EQ(tenderBadges(Json::parse(R"({"badges": [], "source_key": "spse-lpse"})"))[0]["kind"],
              "spse");
    EXPECT_EQ(tenderBadges(Json::parse(R"({"source_key": "import"})"))[0]["kind"], "manual");

    // The planned phase wins over a deadline long past, so the chip does not say closed. An hps of
    // 0 is a real amount and is shown, and 69.6 is rounded to 70.
    const QVariantMap planned =
        tenderTile(Json::parse(R"({"phase": "rencana", "deadline_at": "2020-01-01T00:00:00Z",
                                  "hps": 0, "score": 69.6})"),
                   QDateTime::currentDateTimeUtc());
    EXPECT_EQ(planned[u"chip"_s], u"Belum dibuka"_s);
    EXPECT_EQ(planned[u"meta"_s], u"HPS Rp0"_s);
    EXPECT_EQ(planned[u"score"_s], u"70"_s);
    EXPECT_EQ(planned[u"title"_s], u"Tanpa judul"_s);
}

TEST(ProjectRecords, BudgetShareTakesPctUsedAsAPercentage)
{
    // Budget and actual win over pct_used: 50 / 200 is 0.25 and not 0.99. Otherwise pct_used is
    // divided by 100, so 1 means one per cent, and 120 gives 1.2 without a cap. A budget of 0
    // gives no share.
    const struct
    {
        const char *budget;
        std::optional<double> share;
    } cases[] = {
        {R"({"budget": 200, "actual": 50, "pct_used": 99})", 0.25},
        {R"({"pct_used": 87})", 0.87},
        {R"({"pct_used": 1})", 0.01},
        {R"({"pct_used": 120})", 1.2},
        {R"({"budget": 0})", std::nullopt},
    };
    for (const auto &c : cases) {
        const std::optional<double> share = budgetShare(Json::parse(c.budget));
        // Fatal, so that a mismatch never reaches the line that dereferences the expected share.
        ASSERT_EQ(share.has_value(), c.share.has_value()) << c.budget;
        if (share) {
            EXPECT_DOUBLE_EQ(*share, *c.share) << c.budget;
        }
    }
}

TEST(ProjectRecords, HoursAndWeekRanges)
{
    // The input is in minutes: 90 / 60 is 1,5 with a decimal comma, and the 72000 below is 1.200
    // with a dot for thousands.
    EXPECT_EQ(hoursLabel(90), u"1,5 j"_s);
    EXPECT_EQ(hoursLabel(std::nullopt), u"0 j"_s);
    EXPECT_EQ(hoursLabel(120 * 60 * 10), u"1.200 j"_s);
    // A month or year that both ends share is written once; only a week across New Year names both
    // years.
    EXPECT_EQ(weekRangeLabel(u"2025-03-03"_s, u"2025-03-09"_s), u"3–9 Mar 2025"_s);
    EXPECT_EQ(weekRangeLabel(u"2025-04-28"_s, u"2025-05-04"_s), u"28 Apr – 4 Mei 2025"_s);
    EXPECT_EQ(weekRangeLabel(u"2024-12-30"_s, u"2025-01-05"_s), u"30 Des 2024 – 5 Jan 2025"_s);
    EXPECT_EQ(weekRangeLabel(u""_s, u"2025-01-05"_s), u"—"_s);
    EXPECT_EQ(riskTile(Json::parse(R"({"kind": " ", "status": "closed"})"))[u"line"_s], u"— · "_s);
}

// The shared compliance tile, count badge and history rail, each from the item as sent.
TEST(ComplianceTiles, TileCountAndTimelineReadTheItemAsSent)
{
    // Goes through toVariant because the tile takes the converted item and not the JSON itself.
    const auto tile = [](const char *item, bool showStatus = false) {
        return InsightsUi::complianceTile(velto::core::toVariant(Json::parse(item)), showStatus);
    };
    const struct
    {
        const char *item;
        // The same review item reads "AI" without it and "Perlu ditinjau" with it.
        bool showStatus;
        // A blank title falls back to the kind's label, and holder is trimmed. The text "8" counts
        // as a number of days. An empty client_name gives way to project_name, and a finished item
        // has no chip even with days left.
        const char *title, *subtitle, *meta, *chip, *badge, *icon;
    } cases[] = {
        {R"({"kind": "license", "status": "active", "title": " ", "holder": " PT A ",
            "due_date": "2027-02-03", "days_left": "8", "reference_number": "NIB-1"})",
         false, "Izin usaha (NIB/SIUJK/…)", "Izin usaha (NIB/SIUJK/…) · PT A",
         "Jatuh tempo 3 Feb 2027 · NIB-1", "8 hari lagi", "", "verified"},
        {R"({"status": "review", "method": "llm", "title": "Garansi", "days_left": -2})", false,
         "Garansi", "", "Jatuh tempo —", "Lewat 2 hari", "AI", "event_note"},
        {R"({"status": "review", "method": "llm", "title": "Garansi"})", true, "Garansi", "",
         "Jatuh tempo —", "—", "Perlu ditinjau", "event_note"},
        {R"({"kind": "tax", "kind_label": "Pajak tahunan", "status": "done", "days_left": 3,
            "client_name": "", "project_name": "Gedung B"})",
         false, "Pajak tahunan", "Pajak tahunan · Gedung B", "Jatuh tempo —", "", "",
         "receipt_long"},
    };
    for (const auto &c : cases) {
        const QVariantMap t = tile(c.item, c.showStatus);
        EXPECT_EQ(t[u"title"_s].toString(), QString::fromUtf8(c.title)) << c.item;
        EXPECT_EQ(t[u"subtitle"_s].toString(), QString::fromUtf8(c.subtitle)) << c.item;
        EXPECT_EQ(t[u"meta"_s].toString(), QString::fromUtf8(c.meta)) << c.item;
        EXPECT_EQ(t[u"chip"_s].toString(), QString::fromUtf8(c.chip)) << c.item;
        EXPECT_EQ(t[u"badge"_s].toString(), QString::fromUtf8(c.badge)) << c.item;
        EXPECT_EQ(t[u"icon"_s].toString(), QString::fromUtf8(c.icon)) << c.item;
    }
    EXPECT_EQ(tile(R"({"category": "certificate"})")[u"tone"_s].toString(), u"brown"_s);
    EXPECT_EQ(tile(R"({"category": "lain"})")[u"tone"_s].toString(), u"ink3"_s);

    // Missing, zero and negative counts show nothing; 999 is the last number written out, and a
    // count sent as text is read too.
    const struct
    {
        QVariant count;
        const char *text;
    } counts[] = {{QVariant(), ""}, {0, ""},        {-3, ""},       {1, "1"},
                  {999, "999"},     {1000, "999+"}, {u"12"_s, "12"}};
    for (const auto &c : counts)
        EXPECT_EQ(InsightsUi::countText(c.count), QString::fromUtf8(c.text)) << c.text;

    // The 7 is no object and is skipped, which leaves three events. A note object is joined as
    // "key: value" without its empty parts. Detail is read only when there is no note at all: a
    // blank note hides it and stays empty.
    const QVariantList events = InsightsUi::timeline(velto::core::toVariant(Json::parse(R"([
        {"action": "status_changed", "actor_name": "Dewi", "created_at": "2026-03-04T09:05:00",
         "note": {"from": "review", "to": "active", "by": ""}},
        {"action": "sent_to_pic", "detail": "ke PIC"},
        {"action": "", "note": "  ", "detail": "tidak dibaca"},
        7])")));
    ASSERT_EQ(events.size(), 3);
    const auto at = [&](int i, const QString &key) { return events[i].toMap()[key].toString(); };
    EXPECT_EQ(at(0, u"title"_s), u"Status diubah"_s);
    // Only the start and the end are checked, which leaves the way the date is written between
    // them open.
    EXPECT_TRUE(at(0, u"line"_s).startsWith(u"Dewi · "_s)) << at(0, u"line"_s).toStdString();
    EXPECT_TRUE(at(0, u"line"_s).endsWith(u"09:05"_s)) << at(0, u"line"_s).toStdString();
    EXPECT_EQ(at(0, u"note"_s), u"from: review · to: active"_s);
    EXPECT_EQ(at(1, u"title"_s), u"sent to pic"_s);
    // Without an actor the event belongs to "Sistem", and without a time a dash takes its place.
    EXPECT_EQ(at(1, u"line"_s), u"Sistem · —"_s);
    EXPECT_EQ(at(1, u"note"_s), u"ke PIC"_s);
    EXPECT_EQ(at(2, u"title"_s), u"Aktivitas"_s);
    EXPECT_EQ(at(2, u"note"_s), QString());
}

} // namespace
