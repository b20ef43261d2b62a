#include "features/office/timesheet/timesheet_format.h"

#include "tests/features/center/center_fixture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::memberTexts;
namespace office = velto::office;

TEST(TimesheetFormat, HoursMinutesAndClock)
{
    struct Case
    {
        std::optional<double> minutes;
        const char *label, *compact, *hours;
    };
    const Case cases[] = {
        {std::nullopt, "0 j", "–", "0"},    {0.4, "0 j", "–", "0"},
        {45, "45 m", "0:45", "0,8"},        {60, "1 j", "1", "1"},
        {90, "1 j 30 m", "1:30", "1,5"},    {125, "2 j 5 m", "2:05", "2,1"},
        {60000, "1000 j", "1000", "1.000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(office::minutesLabel(c.minutes), QString::fromUtf8(c.label));
        EXPECT_EQ(office::minutesLabel(c.minutes, true), QString::fromUtf8(c.compact));
        EXPECT_EQ(office::hoursDecimal(c.minutes), QString::fromUtf8(c.hours));
    }
    EXPECT_EQ(office::clockText(0), u"00:00:00"_s);
    EXPECT_EQ(office::clockText(3661), u"01:01:01"_s);
    EXPECT_EQ(office::clockText(360000), u"100:00:00"_s);
    EXPECT_EQ(office::clockText(999999), u"277:46:39"_s);
}

TEST(TimesheetFormat, WeeksAndRanges)
{
    // ISO weeks at the turns of the year, and Mondays across a clock change (calendar days).
    const std::tuple<QDate, int, QDate> weeks[] = {
        {QDate(2025, 6, 4), 23, QDate(2025, 6, 2)},   {QDate(2024, 12, 30), 1, QDate(2024, 12, 30)},
        {QDate(2025, 1, 5), 1, QDate(2024, 12, 30)},  {QDate(2021, 1, 3), 53, QDate(2020, 12, 28)},
        {QDate(2026, 3, 29), 13, QDate(2026, 3, 23)},
    };
    for (const auto &[day, week, monday] : weeks) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(office::isoWeek(day), week);
        EXPECT_EQ(office::mondayOf(day), monday);
    }
    EXPECT_EQ(office::rangeLabel(u"2025-06-02"_s, u"2025-06-08"_s), u"2–8 Jun 2025"_s);
    EXPECT_EQ(office::rangeLabel(u"2025-06-30"_s, u"2025-07-06"_s), u"30 Jun – 6 Jul 2025"_s);
    EXPECT_EQ(office::rangeLabel(u"2025-12-29"_s, u"2026-01-04"_s), u"29 Des 2025 – 4 Jan 2026"_s);
    EXPECT_EQ(office::rangeLabel(u"2025-06-02"_s, u""_s), u"2 Jun 2025"_s);
    EXPECT_EQ(office::rangeLabel(u"x"_s, u"2025-06-02"_s), u"—"_s);
    EXPECT_EQ(office::weekStatusLabel(u""_s), u"Draf"_s);
    EXPECT_EQ(office::weekStatusLabel(u"rejected"_s), u"Perlu revisi"_s);
}

TEST(TimesheetFormat, EntriesGroupByDayLatestFirstUndatedLast)
{
    const Json week = {{"entries",
                        {{{"id", 1},
                          {"work_date", "2025-06-02"},
                          {"project_name", "Gedung"},
                          {"minutes", 90.7},
                          {"source", "timer"},
                          {"kanban_task_title", "Denah"},
                          {"description", " "}},
                         {{"id", 2}, {"minutes", 30}, {"billable", false}},
                         {{"id", 3},
                          {"work_date", "2025-06-03"},
                          {"minutes", 60},
                          {"description", "Rapat"},
                          {"billable", "false"}},
                         {{"id", 4}, {"work_date", "2025-06-02"}, {"minutes", "x"}}}}};
    const QVariantList rows = office::entryRows(week);
    EXPECT_EQ(memberTexts(rows, u"type"_s),
              (QStringList{u"header"_s, u"entry"_s, u"header"_s, u"entry"_s, u"entry"_s,
                           u"header"_s, u"entry"_s}));
    EXPECT_EQ(memberTexts(rows, u"title"_s),
              (QStringList{u"Selasa, 3 Juni 2025"_s, u"Tanpa projek"_s, u"Senin, 2 Juni 2025"_s,
                           u"Gedung"_s, u"Tanpa projek"_s, u"—"_s, u"Tanpa projek"_s}));
    // Day totals add whole minutes; a text is no number.
    EXPECT_EQ(rows[2].toMap().value(u"total"_s).toString(), u"1 j 30 m"_s);
    const QVariantMap timer = rows[3].toMap();
    EXPECT_EQ(timer.value(u"icon"_s).toString(), u"timer"_s);
    EXPECT_EQ(timer.value(u"subtitle"_s).toString(), u"Denah"_s);
    EXPECT_EQ(timer.value(u"trailing"_s).toString(), u"1 j 31 m"_s);
    // Only a JSON false marks internal work.
    EXPECT_EQ(memberTexts(rows, u"meta"_s), (QStringList{u""_s, u""_s, u""_s, u""_s, u""_s, u""_s,
                                                         u"Internal (tidak ditagihkan)"_s}));
    EXPECT_EQ(Json::parse(rows[6].toMap().value(u"entry"_s).toString().toStdString())["id"], 2);

    const QVariantList none = office::entryRows(Json{{"entries", Json::array()}});
    ASSERT_EQ(none.size(), 1);
    EXPECT_EQ(none[0].toMap().value(u"type"_s).toString(), u"empty"_s);
}
