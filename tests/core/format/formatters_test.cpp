/*
 * Checks the Indonesian texts for sizes, numbers, dates and ages with tables of inputs and
 * expected results. Date tests pin the local zone with ZoneGuard, and age tests also use the test
 * environment's clock, so neither the machine's zone nor the real time matters. Jakarta covers a
 * fixed offset, and Berlin covers the change to and from summer time.
 */
#include "core/format/dates.h"
#include "core/format/formatters.h"

#include "tests/support/test_env.h"

#include <QTimeZone>

#include "tests/support/zone_guard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using namespace Qt::Literals::StringLiterals;
using velto::core::formatBytes;
using velto::core::formatDate;
using velto::core::formatNumberId;
using velto::core::relativeAgo;
using velto::core::relativeTime;

namespace {

using velto::test::ZoneGuard;

struct Case
{
    QString input;
    QString expected;
};

TEST(FormatBytes, TableOfSizes)
{
    // The unit is chosen from the raw size before rounding, so 1048575 stays "1024 KB" and does
    // not become "1.0 MB". KB has no decimals, MB one and GB two. Halves round up: 2560 / 1024 =
    // 2.5 gives 3, where rounding to even would give 2.
    const std::vector<std::pair<double, QString>> cases{
        {0, u"0 B"_s},
        {1023, u"1023 B"_s},
        {512.5, u"512.5 B"_s},
        {1024, u"1 KB"_s},
        {1536, u"2 KB"_s},
        {2560, u"3 KB"_s},
        {1048575, u"1024 KB"_s},
        {1048576, u"1.0 MB"_s},
        {1572864, u"1.5 MB"_s},
        {1073741823, u"1024.0 MB"_s},
        {1073741824, u"1.00 GB"_s},
        {5905580032, u"5.50 GB"_s},
    };
    for (const auto &[bytes, expected] : cases)
        EXPECT_EQ(formatBytes(bytes), expected) << bytes;
}

TEST(FormatNumberId, IndonesianGrouping)
{
    // At most one decimal is shown, and halves round away from zero, so -0.25 gives -0,3. Whether
    // decimals appear depends on the value before rounding: 2.0 is whole and gives "2", but
    // 1999999.96 is not and keeps its ",0" after rounding up.
    const std::vector<std::pair<double, QString>> cases{
        {0, u"0"_s},
        {999, u"999"_s},
        {1000, u"1.000"_s},
        {1234567, u"1.234.567"_s},
        {-1500, u"-1.500"_s},
        {1234.56, u"1.234,6"_s},
        {2.0, u"2"_s},
        {12.5, u"12,5"_s},
        {100000, u"100.000"_s},
        {-0.25, u"-0,3"_s},
        {1999999.96, u"2.000.000,0"_s},
        {9876543210.0, u"9.876.543.210"_s},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(formatNumberId(value), expected) << value;
}

TEST(FormatDate, TextsInJakarta)
{
    const ZoneGuard zone("Asia/Jakarta");
    // The flag asks for weekday and time. Text that is no valid date comes back unchanged,
    // including 30 February and hour 24. Offsets may be written with or without a colon:
    // 02:05+0200 is 00:05 UTC, hence 07:05 in Jakarta. A negative offset can move the day:
    // 23:15-01:00 on the 4th is 00:15 UTC on the 5th.
    const std::vector<std::tuple<QString, bool, QString>> cases{
        {QString(), false, u"—"_s},
        {u""_s, true, u"—"_s},
        {u"kemarin"_s, false, u"kemarin"_s},
        {u"2026-13-01"_s, false, u"2026-13-01"_s},
        {u"2026-03-02"_s, false, u"2 Mar 2026"_s},
        {u"2026-05-17"_s, false, u"17 Mei 2026"_s},
        {u"2026-08-09T10:00:00"_s, false, u"9 Agu 2026"_s},
        // 17:30 UTC is already the next day in UTC+7.
        {u"2026-12-31T17:30:00Z"_s, false, u"1 Jan 2027"_s},
        {u"2026-12-31T17:30:00.123456Z"_s, true, u"Jum, 1 Jan 2027 · 00:30"_s},
        {u"2026-12-31T17:30:00.999Z"_s, true, u"Jum, 1 Jan 2027 · 00:30"_s},
        {u"2026-03-02T00:05:00z"_s, true, u"Sen, 2 Mar 2026 · 07:05"_s},
        {u"2026-02-30T10:00:00Z"_s, false, u"2026-02-30T10:00:00Z"_s},
        {u"2026-03-02T24:00:00Z"_s, false, u"2026-03-02T24:00:00Z"_s},
        {u"2026-03-02 07:05"_s, true, u"Sen, 2 Mar 2026 · 07:05"_s},
        {u"2026-03-02T07:05:00+07:00"_s, true, u"Sen, 2 Mar 2026 · 07:05"_s},
        {u"2026-03-02T02:05:00+0200"_s, true, u"Sen, 2 Mar 2026 · 07:05"_s},
        {u"2026-10-04T23:15:00-01:00"_s, true, u"Sen, 5 Okt 2026 · 07:15"_s},
    };
    for (const auto &[text, withTime, expected] : cases)
        EXPECT_EQ(formatDate(text, withTime), expected) << text.toStdString();
}

TEST(FormatDate, FollowsDaylightSavingInBerlin)
{
    const ZoneGuard zone("Europe/Berlin");
    // Berlin moves from UTC+1 to UTC+2 at 01:00 UTC on 29 March 2026 and back on 25 October.
    EXPECT_EQ(formatDate(u"2026-03-29T00:30:00Z"_s, true), u"Min, 29 Mar 2026 · 01:30"_s);
    // One hour after the instant above, the local clock has moved two hours, from 01:30 to 03:30,
    // because the hour from 02:00 was skipped.
    EXPECT_EQ(formatDate(u"2026-03-29T01:30:00Z"_s, true), u"Min, 29 Mar 2026 · 03:30"_s);
    EXPECT_EQ(formatDate(u"2026-10-24T22:30:00Z"_s, true), u"Min, 25 Okt 2026 · 00:30"_s);
    // This is the second 02:30 of that night, after the clock went back: 01:30 UTC plus one hour.
    EXPECT_EQ(formatDate(u"2026-10-25T01:30:00Z"_s, true), u"Min, 25 Okt 2026 · 02:30"_s);
    // A date alone stays that calendar day, also on the short and the long day.
    EXPECT_EQ(formatDate(u"2026-03-29"_s), u"29 Mar 2026"_s);
    EXPECT_EQ(formatDate(u"2026-10-25"_s), u"25 Okt 2026"_s);
}

class RelativeTimeTest : public velto::test::EnvTest
{
protected:
    // The instant ago before the clock's now, as the back-end would send it.
    QString ago(std::chrono::seconds seconds) const
    {
        // A negative argument gives an instant in the future. Converting to UTC makes the text end
        // in Z, so it is read as an instant and not as local time.
        return env.clock.now().addSecs(-seconds.count()).toUTC().toString(Qt::ISODate);
    }
};

TEST_F(RelativeTimeTest, Thresholds)
{
    using namespace std::chrono;
    const ZoneGuard zone("Asia/Jakarta");
    // The clock stands at 2 March 2026, 08:00 UTC (15:00 in Jakarta).
    const std::vector<std::pair<seconds, QString>> cases{
        {-minutes(5), u"baru saja"_s},
        {seconds(0), u"baru saja"_s},
        {seconds(59), u"baru saja"_s},
        {seconds(60), u"1 mnt"_s},
        {minutes(59) + seconds(59), u"59 mnt"_s},
        {hours(1), u"1 jam"_s},
        {hours(23) + minutes(59), u"23 jam"_s},
        {hours(24), u"1 hari"_s},
        {hours(6 * 24 + 23), u"6 hari"_s},
        {hours(7 * 24), u"23 Feb"_s},
        {hours(400 * 24), u"26 Jan"_s},
    };
    for (const auto &[age, expected] : cases)
        EXPECT_EQ(relativeTime(ago(age)), expected) << age.count();
    // Missing or unreadable input gives an empty text, whereas formatDate gives a dash or the
    // input itself.
    EXPECT_EQ(relativeTime(QString()), QString());
    EXPECT_EQ(relativeTime(u"kemarin"_s), QString());
}

TEST_F(RelativeTimeTest, AgoPhrases)
{
    using namespace std::chrono;
    const ZoneGuard zone("Asia/Jakarta");
    // Ages get "lalu" after them and dates get "pada" before them, while "baru saja" stands alone.
    EXPECT_EQ(relativeAgo(ago(hours(3))), u"3 jam lalu"_s);
    EXPECT_EQ(relativeAgo(ago(minutes(10))), u"10 mnt lalu"_s);
    EXPECT_EQ(relativeAgo(ago(hours(24 * 2))), u"2 hari lalu"_s);
    EXPECT_EQ(relativeAgo(ago(hours(24 * 10))), u"pada 20 Feb"_s);
    EXPECT_EQ(relativeAgo(ago(seconds(5))), u"baru saja"_s);
    EXPECT_EQ(relativeAgo(QString()), QString());
}

TEST_F(RelativeTimeTest, AgesAcrossTheDaylightSavingChangeInBerlin)
{
    const ZoneGuard zone("Europe/Berlin");
    // Move the clock to 29 March 2026, 08:00 UTC, hours after Berlin went to UTC+2.
    env.clock.advance(std::chrono::hours(27 * 24));
    // Ages are elapsed time; the date of an older item is its local calendar day (00:30 in
    // Berlin on the 22nd and 23rd, when Berlin was still at UTC+1).
    EXPECT_EQ(relativeTime(u"2026-03-22T23:30:00Z"_s), u"6 hari"_s);
    // The age is 7 days and 8.5 hours, so the date is shown. It must be the 22nd, the local day,
    // although the UTC text says the 21st.
    EXPECT_EQ(relativeTime(u"2026-03-21T23:30:00Z"_s), u"22 Mar"_s);
    EXPECT_EQ(relativeAgo(u"2026-03-21T23:30:00Z"_s), u"pada 22 Mar"_s);
    // 00:30 to 08:00 UTC is 7.5 hours, hence 7. Subtracting the local clock times, 01:30 from
    // 10:00, would wrongly give 8.
    EXPECT_EQ(relativeTime(u"2026-03-29T00:30:00Z"_s), u"7 jam"_s);
}

} // namespace
