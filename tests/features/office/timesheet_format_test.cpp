/*
 * Pins the text and date helpers behind the timesheet screens: durations, the week grid, ISO
 * weeks, date ranges and the list of entries. The helpers take JSON or plain values and return
 * finished Indonesian texts or variant maps, so the checks compare literal strings without a
 * backend or a screen. Much of the input is incomplete or of the wrong type, because missing days,
 * blank texts and non-numeric minutes must still give a full result.
 */
#include "features/office/timesheet/timesheet_format.h"

#include "tests/features/center/center_fixture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::memberTexts;
namespace office = velto::office;

// Runs one table through the long label, the compact label and the decimal hours, then checks the
// running clock.
TEST(TimesheetFormat, HoursMinutesAndClock)
{
    struct Case
    {
        std::optional<double> minutes;
        const char *label, *compact, *hours;
    };
    // Zero is "0 j" in the long form and a dash in the compact one, and 0.4 minutes already counts
    // as zero. Decimal hours keep one digit after a comma: 45 / 60 = 0.75 becomes "0,8", and 125 /
    // 60 = 2.08 becomes "2,1". Just this form groups thousands with a dot.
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
    // The input is in seconds. Hours neither wrap at 24 nor stop at two digits: 360000 / 3600 =
    // 100.
    EXPECT_EQ(office::clockText(360000), u"100:00:00"_s);
    EXPECT_EQ(office::clockText(999999), u"277:46:39"_s);
}

// Each cell reads out its project, day and hours in full and is shaded by how busy the day was;
// a day total above ten hours is marked, ten hours exactly is not; a week without rows still has
// its seven day totals.
TEST(TimesheetFormat, GridCellsSayTheirDayAndShadeBusyDays)
{
    // The arrays are shorter than the week on purpose of the test: five cell values and three day
    // totals for seven days. The days left over must read as zero.
    const Json week{{"days",
                     {"2025-03-03", "2025-03-04", "2025-03-05", "2025-03-06", "2025-03-07",
                      "2025-03-08", "2025-03-09"}},
                    {"rows",
                     {{{"project_name", "Gudang"},
                       {"minutes_by_day", {90, 0, 600, 6000, 30}},
                       {"total", 6720}}}},
                    {"totals_by_day", {90, 601, 600}},
                    {"total_minutes", 6720}};
    const QVariantMap grid =
        office::weekGrid(week, QDate(2025, 3, 3), QDateTime(QDate(2025, 3, 5), QTime(9, 0)));
    const QVariantList cells =
        grid.value(u"rows"_s).toList().at(0).toMap().value(u"cells"_s).toList();
    ASSERT_EQ(cells.size(), 7);
    // Full hours lose their minutes, so 600 gives "10" but 90 gives "1:30".
    EXPECT_EQ(memberTexts(cells, u"text"_s),
              (QStringList{u"1:30"_s, u"–"_s, u"10"_s, u"100"_s, u"0:30"_s, u"–"_s, u"–"_s}));
    EXPECT_EQ(cells.at(0).toMap().value(u"label"_s).toString(),
              u"Gudang, Senin, 3 Maret 2025: 1 j 30 m"_s);
    // The spoken label says "0 j" where the cell itself shows a dash.
    EXPECT_EQ(cells.at(6).toMap().value(u"label"_s).toString(),
              u"Gudang, Minggu, 9 Maret 2025: 0 j"_s);
    // The shade follows the cell's own minutes, not the day total: the second day totals 601, yet
    // its empty cell stays at 0. It stops growing at 0.3, which 600 and 6000 minutes share.
    const auto shade = [&](int i) { return cells.at(i).toMap().value(u"shade"_s).toDouble(); };
    EXPECT_DOUBLE_EQ(shade(0), 0.2);
    EXPECT_DOUBLE_EQ(shade(1), 0.0);
    EXPECT_DOUBLE_EQ(shade(2), 0.3);
    EXPECT_DOUBLE_EQ(shade(3), 0.3);
    EXPECT_DOUBLE_EQ(shade(4), 0.1);
    QList<bool> over;
    for (const QVariant &total : grid.value(u"totals"_s).toList())
        over.append(total.toMap().value(u"over"_s).toBool());
    // The second day has 601 minutes, one above the limit of 600, and the third has exactly 600.
    EXPECT_EQ(over, (QList<bool>{false, true, false, false, false, false, false}));

    // This week brings no days of its own, so the seven days have to come from the Monday passed
    // in.
    const QVariantMap empty = office::weekGrid(Json{{"rows", Json::array()}}, QDate(2025, 3, 3),
                                               QDateTime(QDate(2025, 3, 5), QTime()));
    EXPECT_TRUE(empty.value(u"empty"_s).toBool());
    EXPECT_EQ(empty.value(u"days"_s).toList().size(), 7);
    EXPECT_EQ(memberTexts(empty.value(u"totals"_s).toList(), u"text"_s), QStringList(7, u"–"_s));
}

// An ISO week belongs to the year that holds its Thursday. So 5 January 2025 is in week 1, which
// began on 30 December 2024, and 3 January 2021 still falls in week 53 of 2020.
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
    // Month and year are written once when both ends share them, and are repeated as soon as they
    // differ.
    EXPECT_EQ(office::rangeLabel(u"2025-06-02"_s, u"2025-06-08"_s), u"2–8 Jun 2025"_s);
    EXPECT_EQ(office::rangeLabel(u"2025-06-30"_s, u"2025-07-06"_s), u"30 Jun – 6 Jul 2025"_s);
    EXPECT_EQ(office::rangeLabel(u"2025-12-29"_s, u"2026-01-04"_s), u"29 Des 2025 – 4 Jan 2026"_s);
    // A missing end leaves the start alone, whereas an unreadable start gives a dash even though
    // the end is valid.
    EXPECT_EQ(office::rangeLabel(u"2025-06-02"_s, u""_s), u"2 Jun 2025"_s);
    EXPECT_EQ(office::rangeLabel(u"x"_s, u"2025-06-02"_s), u"—"_s);
    EXPECT_EQ(office::weekStatusLabel(u""_s), u"Draf"_s);
    EXPECT_EQ(office::weekStatusLabel(u"rejected"_s), u"Perlu revisi"_s);
}

// Entries are sorted into days with the newest first, and those without a date form a last group
// under a dash.
TEST(TimesheetFormat, EntriesGroupByDayLatestFirstUndatedLast)
{
    // Entries 1 and 4 share a day but are not neighbours, so grouping must not rely on the order
    // of the input.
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
    // The description is a single blank and is left out, so the task title stands without a
    // separator.
    EXPECT_EQ(timer.value(u"subtitle"_s).toString(), u"Denah"_s);
    // The entry rounds 90.7 up to 91, while the day total above cuts it to 90. The two may differ
    // by a minute.
    EXPECT_EQ(timer.value(u"trailing"_s).toString(), u"1 j 31 m"_s);
    // Only a JSON false marks internal work.
    EXPECT_EQ(memberTexts(rows, u"meta"_s), (QStringList{u""_s, u""_s, u""_s, u""_s, u""_s, u""_s,
                                                         u"Internal (tidak ditagihkan)"_s}));
    // A row carries its whole entry as JSON text. Id 2 confirms that the undated entry came last.
    EXPECT_EQ(Json::parse(rows[6].toMap().value(u"entry"_s).toString().toStdString())["id"], 2);

    // Without entries the list still has one row, of type "empty".
    const QVariantList none = office::entryRows(Json{{"entries", Json::array()}});
    ASSERT_EQ(none.size(), 1);
    EXPECT_EQ(none[0].toMap().value(u"type"_s).toString(), u"empty"_s);
}
