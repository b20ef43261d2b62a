#include "features/insights/compliance_form.h"
#include "features/insights/compliance_vocab.h"
#include "features/insights/project_records.h"
#include "features/insights/tender_records.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using namespace velto::insights;

namespace {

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
    EXPECT_EQ(parseRemindDays(u"30, 7; 7 0 5000"_s), (QList<int>{30, 7}));
    EXPECT_EQ(parseRemindDays(u"3650 3651"_s), (QList<int>{3650}));
    EXPECT_EQ(parseRemindDays(u"99999999999999999999 7"_s), (QList<int>{7}));
    EXPECT_EQ(parseRemindDays(u"-5 90"_s), (QList<int>{90, 5}));
    EXPECT_FALSE(parseRemindDays(u"tidak ada"_s));
    EXPECT_FALSE(parseRemindDays(u"  "_s));
    EXPECT_EQ(remindDaysText(Json::parse("[90, 30, 7, 1]")), u"90, 30, 7, 1"_s);
}

TEST(ComplianceForm, BodySendsIdsAndParsedDaysOnly)
{
    const Json values = Json::parse(R"({"kind": "tax", "title": "PKP", "client_id": "",
        "client_name": "PT A", "project_id": "41", "project_name": "Renovasi",
        "remind_days": "30, 7, 7, 0", "description": "  "})");
    EXPECT_EQ(complianceBody(values),
              Json::parse(R"({"kind": "tax", "title": "PKP", "project_id": "41",
                  "remind_days": [30, 7]})"));
    EXPECT_FALSE(complianceBody(Json{{"remind_days", "tanpa angka"}}).contains("remind_days"));
    EXPECT_EQ(complianceInitial(Json::parse(R"({"remind_days": [90, 30]})"))["remind_days"],
              "90, 30");
}

TEST(ComplianceForm, RenewalPickerOpensAYearOn)
{
    const QDate today(2026, 12, 30);
    EXPECT_EQ(renewStartDate(u"2024-02-29"_s, today), QDate(2025, 3, 1));
    EXPECT_EQ(renewStartDate(u"2026-05-10T00:00:00"_s, today), QDate(2027, 5, 10));
    EXPECT_EQ(renewStartDate(u"kapan-kapan"_s, today), QDate(2027, 12, 30));
}

TEST(TenderRecords, CountdownByTimeLeft)
{
    const QDateTime now(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC);
    const auto at = [&now](qint64 seconds) { return now.addSecs(seconds).toString(Qt::ISODate); };
    const struct
    {
        QString deadline;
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
    EXPECT_EQ(scoreTone(u"tinggi"_s, 10), u"ok"_s);
    EXPECT_EQ(scoreLabel(u"tinggi"_s, 10), u"Skor 10, cocok tinggi"_s);
    EXPECT_EQ(scoreLabel(u"luar"_s, 50), u"Skor 50, skor"_s);
    EXPECT_EQ(tenderBadges(Json::parse(R"({"badges": [], "source_key": "spse-lpse"})"))[0]["kind"],
              "spse");
    EXPECT_EQ(tenderBadges(Json::parse(R"({"source_key": "import"})"))[0]["kind"], "manual");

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
        ASSERT_EQ(share.has_value(), c.share.has_value()) << c.budget;
        if (share) {
            EXPECT_DOUBLE_EQ(*share, *c.share) << c.budget;
        }
    }
}

TEST(ProjectRecords, HoursAndWeekRanges)
{
    EXPECT_EQ(hoursLabel(90), u"1,5 j"_s);
    EXPECT_EQ(hoursLabel(std::nullopt), u"0 j"_s);
    EXPECT_EQ(hoursLabel(120 * 60 * 10), u"1.200 j"_s);
    EXPECT_EQ(weekRangeLabel(u"2025-03-03"_s, u"2025-03-09"_s), u"3–9 Mar 2025"_s);
    EXPECT_EQ(weekRangeLabel(u"2025-04-28"_s, u"2025-05-04"_s), u"28 Apr – 4 Mei 2025"_s);
    EXPECT_EQ(weekRangeLabel(u"2024-12-30"_s, u"2025-01-05"_s), u"30 Des 2024 – 5 Jan 2025"_s);
    EXPECT_EQ(weekRangeLabel(u""_s, u"2025-01-05"_s), u"—"_s);
    EXPECT_EQ(riskTile(Json::parse(R"({"kind": " ", "status": "closed"})"))[u"line"_s], u"— · "_s);
}

} // namespace
