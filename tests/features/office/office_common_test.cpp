/*
 * Pins down the Indonesian labels for due dates, day counts, recurrence and priority, and the
 * lenient day parser beside them. The checks call free functions directly and pass in a fixed
 * today where one is needed, so no case depends on the clock. Edge inputs such as overflowing
 * months and huge figures sit next to ordinary ones.
 */
#include "features/office/office_common.h"
#include "features/office/timesheet/timesheet_format.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace velto::office;

namespace {

TEST(OfficeCommonTest, DueLabelsCountCalendarDaysFromToday)
{
    const QDate today(2026, 3, 4); // a Wednesday
    struct Case
    {
        std::optional<QString> day;
        std::optional<QString> time;
        QString expected;
    };
    // The wording turns on the distance from 4 March: 10 March is six days ahead and still gets a
    // weekday name, 11 March is seven ahead and gets a short date. A missing or unreadable day
    // drops the time, and so does a day that is three days late.
    const Case cases[] = {
        {std::nullopt, u"09:00"_s, u"Tanpa tenggat"_s},
        {u"besok"_s, std::nullopt, u"Tanpa tenggat"_s},
        {u"2026-03-04"_s, u"14:00"_s, u"Hari ini 14:00"_s},
        {u"2026-03-05"_s, u""_s, u"Besok"_s},
        {u"2026-03-03"_s, u"08:00"_s, u"Kemarin 08:00"_s},
        {u"2026-03-01"_s, u"08:00"_s, u"Terlambat 3 hari"_s},
        {u"2026-03-06T00:00:00Z"_s, std::nullopt, u"Jumat"_s},
        {u"2026-03-10"_s, u"07:30"_s, u"Selasa 07:30"_s},
        {u"2026-03-11"_s, u"07:30"_s, u"Rab, 11 Mar 07:30"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dueLabel(c.day, c.time, today), c.expected)
            << c.day.value_or(u"-"_s).toStdString();
}

TEST(OfficeCommonTest, DaysRollOverAndLabelsFallBack)
{
    // Overflow carries on: February 2026 has 28 days, so day 30 lands on 2 March.
    EXPECT_EQ(parseDay(u"2026-02-30"_s), QDate(2026, 3, 2));
    EXPECT_EQ(parseDay(u"2026-13-01"_s), QDate(2027, 1, 1));
    EXPECT_FALSE(parseDay(u"26-1-1"_s).has_value());
    EXPECT_EQ(longDay(u"2026-03-04"_s), u"Rabu, 4 Maret 2026"_s);
    EXPECT_EQ(longDay(u"x"_s), u"—"_s);
    EXPECT_EQ(recurrenceLabel(u"weekdays"_s), u"Setiap hari kerja"_s);
    EXPECT_EQ(recurrenceLabel(u"yearly"_s), u"Tidak berulang"_s);
    EXPECT_EQ(priorityColor(u"high"_s), QColor::fromRgba(0xFFFF451A));
    EXPECT_EQ(priorityColor(u"medium"_s), priorityColor(u"anything"_s));
    EXPECT_NE(priorityColor(u"urgent"_s), priorityColor(u"medium"_s));
}

// Figures from the server that no 64-bit integer holds, and the year "0000", are written out or
// counted as they stand rather than turning into a negative number or today.
TEST(OfficeCommonTest, HugeFiguresAndYearZeroStayWhatTheySay)
{
    EXPECT_EQ(daysLabel(1e20), u"100000000000000000000 hari"_s);
    EXPECT_EQ(daysLabel(-0.0), u"0 hari"_s);
    for (const bool compact : {false, true}) {
        // 10^19 minutes: 40 minutes past a whole hour.
        const QString label = minutesLabel(1e19, compact);
        EXPECT_FALSE(label.startsWith(u'-')) << label.toStdString();
        EXPECT_TRUE(label.endsWith(compact ? u":40"_s : u" j 40 m"_s)) << label.toStdString();
    }

    const QDate today(2026, 3, 4);
    ASSERT_TRUE(parseDay(u"0000-03-04"_s).has_value());
    EXPECT_TRUE(parseDay(u"0000-03-04"_s)->isValid());
    EXPECT_TRUE(dueLabel(u"0000-03-04"_s, std::nullopt, today).startsWith(u"Terlambat "_s));
    // Month 0 of year 1 is December of the year before, and day 0 steps back to 30 November; QDate
    // has no year 0, so that year reads as -1.
    EXPECT_EQ(parseDay(u"0001-00-00"_s), QDate(-1, 11, 30));
}

} // namespace
