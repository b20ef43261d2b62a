/*
 * Pins the texts and colours that the fmt functions make for the screens: status labels, numbers,
 * rupiah amounts, durations, initials and dates. The tests compare tables of inputs with exact
 * results, mainly at the edges, such as missing values, ties, negative numbers and impossible
 * dates. Two tests change state shared by the whole process: StatusVocabulary switches the palette
 * and DaysKeepTheCalendarDate sets TZ. Both change it back at the end, so that the order of tests
 * does not matter to the others.
 */
#include "features/center/core/center_format.h"

#include "core/theme/velto_palette.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::core::VeltoColors;
namespace fmt = velto::center::fmt;

namespace {

TEST(CenterFormat, StatusVocabulary)
{
    // Keys are matched exactly, so "ACTIVE" is unknown. An unknown key is shown as it came with
    // underscores turned into spaces ("in_review" gives "in review") and falls into the group
    // "info". "issued" and "finalized" share the label "Terbit" but not the group, so the group
    // cannot be derived from the label.
    const std::tuple<QString, QString, QString> cases[] = {
        {u"active"_s, u"Aktif"_s, u"ok"_s},
        {u"void"_s, u"Dibatalkan"_s, u"bad"_s},
        {u"issued"_s, u"Terbit"_s, u"warn"_s},
        {u"finalized"_s, u"Terbit"_s, u"ok"_s},
        {u"pending_review"_s, u"Menunggu review"_s, u"warn"_s},
        {u"resigned"_s, u"Resign"_s, u"muted"_s},
        {u"won"_s, u"Won"_s, u"ok"_s},
        {u"assigned"_s, u"Dipinjam"_s, u"info"_s},
        {u"in_production"_s, u"Produksi"_s, u"info"_s},
        {u"in_review"_s, u"in review"_s, u"info"_s},
        {u"ACTIVE"_s, u"ACTIVE"_s, u"info"_s},
        {QString(), u"—"_s, u"info"_s},
    };
    for (const auto &[key, label, group] : cases) {
        EXPECT_EQ(fmt::statusLabel(key), label) << key.toStdString();
        EXPECT_EQ(fmt::statusGroup(key), group) << key.toStdString();
    }
    int known = 0;
    for (const char *key :
         {"active",     "inactive",    "draft",      "archived",       "completed",
          "on_hold",    "cancelled",   "expired",    "pending",        "approved",
          "rejected",   "submitted",   "paid",       "pending_review", "finalized",
          "void",       "low",         "medium",     "high",           "critical",
          "probation",  "resigned",    "terminated", "available",      "assigned",
          "in_transit", "maintenance", "retired",    "lost",           "new",
          "good",       "damaged",     "issued",     "delivered",      "sent",
          "skipped",    "failed",      "ideation",   "planning",       "in_production",
          "live",       "contacted",   "qualified",  "proposal",       "negotiation",
          "won"}) {
        // The comparison is case-sensitive, so "won" with the label "Won" counts as known. A key
        // such as "paid" that lost its label would come back unchanged and bring the sum below 46.
        known += fmt::statusLabel(QString::fromLatin1(key)) != QString::fromLatin1(key) ? 1 : 0;
    }
    EXPECT_EQ(known, 46); // every key has a label of its own ("Probation" aside: same word)
    // The colour is compared under both palettes, because statusColor() has to follow the palette
    // in use at the time of the call and must not hold on to an earlier colour.
    VeltoColors::use(false);
    EXPECT_EQ(fmt::statusColor(u"void"_s), VeltoColors::bad());
    VeltoColors::use(true);
    EXPECT_EQ(fmt::statusColor(u"void"_s), VeltoColors::bad());
    EXPECT_EQ(fmt::statusColor(u"planning"_s), VeltoColors::info());
    VeltoColors::use(false);
}

TEST(CenterFormat, NumbersAndMoneyRoundTiesAwayFromZero)
{
    // Half values show the rule: 0.5 gives 1 and -2.5 gives -3, where rounding to even would give
    // 0 and -2. A missing number reads as 0.
    const std::pair<std::optional<double>, QString> nums[] = {
        {std::nullopt, u"0"_s}, {1250000, u"1.250.000"_s},
        {-1500, u"-1.500"_s},   {1234567.5, u"1.234.568"_s},
        {-2.5, u"-3"_s},        {0.5, u"1"_s},
        {999, u"999"_s},
    };
    for (const auto &[n, text] : nums)
        EXPECT_EQ(fmt::numFmt(n), text) << n.value_or(-1);
    EXPECT_EQ(fmt::idr(1250000), u"Rp1.250.000"_s);
    EXPECT_EQ(fmt::idr(std::nullopt), u"Rp0"_s);
    // The minus sign stands after "Rp", not before it; the compact form below does the same.
    EXPECT_EQ(fmt::idr(-1500), u"Rp-1.500"_s);

    // The unit is chosen from the size before rounding. So 999999 is still in thousands and rounds
    // to "Rp1000 rb", not to 1 jt, and 999.5 is below a thousand and is written in full as
    // "Rp1.000". Thousands have no decimals (12.5 gives 13), while jt and M have one, written with
    // a point.
    const std::pair<std::optional<double>, QString> compact[] = {
        {1500000, u"Rp1.5 jt"_s},
        {2000000000, u"Rp2.0 M"_s},
        {12500, u"Rp13 rb"_s},
        {999999, u"Rp1000 rb"_s},
        {-2500000, u"Rp-2.5 jt"_s},
        {0, u"Rp0"_s},
        {999, u"Rp999"_s},
        {999.5, u"Rp1.000"_s},
        {1000, u"Rp1 rb"_s},
        {1250000, u"Rp1.3 jt"_s},
        {std::nullopt, u"Rp0"_s},
        {-12500, u"Rp-13 rb"_s},
        // 1.15 is below the tie in binary (1.149999…), so it rounds down.
        {1150000, u"Rp1.1 jt"_s},
    };
    for (const auto &[n, text] : compact)
        EXPECT_EQ(fmt::compactIdr(n), text) << n.value_or(-1);

    // The currency code is matched without regard to case, and a missing one means rupiah. Other
    // codes are written in capitals before the amount, with a decimal comma and at most two
    // decimals that are not padded: 1234.5 gives "1.234,5" and 99 stays "99".
    EXPECT_EQ(fmt::money(5000, u"idr"_s), fmt::idr(5000));
    EXPECT_EQ(fmt::money(5000, std::nullopt), u"Rp5.000"_s);
    EXPECT_EQ(fmt::money(1234.5, u"usd"_s), u"USD 1.234,5"_s);
    EXPECT_EQ(fmt::money(99, u"usd"_s), u"USD 99"_s);
    EXPECT_EQ(fmt::money(5000, QString()), u" 5.000"_s);
    EXPECT_EQ(fmt::money(0.125, u"eur"_s), u"EUR 0,13"_s);

    EXPECT_EQ(fmt::fixed(3.245, 2), u"3.25"_s); // 3.245 is above the tie in binary
    EXPECT_EQ(fmt::fixed(12.5, 1), u"12.5"_s);
    EXPECT_EQ(fmt::fixed(12.25, 1), u"12.3"_s); // an exact tie goes away from zero
    // A negative value that rounds to zero must lose its sign, or the screen would show "-0.0".
    EXPECT_EQ(fmt::fixed(-0.04, 1), u"0.0"_s);
    // Rounding reads the exact expansion: a printer rounding at the next digit would lift
    // 2.67499999999999982… to a tie and round it up.
    EXPECT_EQ(fmt::fixed(2.675, 2), u"2.67"_s);
    EXPECT_EQ(fmt::fixed(0.045, 2), u"0.04"_s);
    // This value needs 23 digits before the point, more than a 64-bit integer can hold, so the
    // digits cannot come from a scaled integer. The next line is the other extreme, the smallest
    // positive double.
    EXPECT_EQ(fmt::fixed(1e22, 1), u"10000000000000000000000.0"_s);
    EXPECT_EQ(fmt::fixed(5e-324, 3), u"0.000"_s);
    // Rounding up has to carry through a row of nines: 0.9995 becomes 1.000, and 9.9999 even gains
    // a digit and becomes 10.00.
    EXPECT_EQ(fmt::fixed(0.9995, 3), u"1.000"_s);
    EXPECT_EQ(fmt::fixed(9.9999, 2), u"10.00"_s);
}

TEST(CenterFormat, DurationsInitialsAndTexts)
{
    // Seconds are cut off, not rounded: 3599.9 stays at 59 minutes and never shows a full hour.
    // 3720 is one hour and 120 seconds, hence "1 j 2 m".
    const std::pair<std::optional<double>, QString> durations[] = {
        {std::nullopt, u"0 m"_s},
        {59, u"0 m"_s},
        {3720, u"1 j 2 m"_s},
        {7200, u"2 j 0 m"_s},
        {3599.9, u"59 m"_s},
        // Below zero the minutes count on from the hour before, as the remainder is taken
        // non-negative; hours stay under one.
        {-61, u"58 m"_s},
    };
    for (const auto &[secs, text] : durations)
        EXPECT_EQ(fmt::duration(secs), text);
    EXPECT_EQ(fmt::initialsOf(u"nama lengkap"_s), u"NL"_s);
    EXPECT_EQ(fmt::initialsOf(u"  budi  "_s), u"B"_s);
    // The initials come from the first two words, not from the first and the last, so the third
    // word is ignored.
    EXPECT_EQ(fmt::initialsOf(u"Nama Tengah Belakang"_s), u"NT"_s);
    EXPECT_EQ(fmt::initialsOf(u"   "_s), u"?"_s);
    EXPECT_EQ(fmt::initialsOf(QString()), u"?"_s);
    // nn() turns a blank text into no value, but the number 0 is a value and gives "0". s() uses
    // its second argument for null or empty input and returns other text untouched, spaces
    // included.
    EXPECT_EQ(fmt::nn(Json("   ")), std::nullopt);
    EXPECT_EQ(fmt::nn(Json(0)), u"0"_s);
    EXPECT_EQ(fmt::s(Json(0)), u"0"_s);
    EXPECT_EQ(fmt::s(Json(""), u"—"_s), u"—"_s);
    EXPECT_EQ(fmt::s(Json(nullptr), u"—"_s), u"—"_s);
    EXPECT_EQ(fmt::s(Json(" a ")), u" a "_s);
}

TEST(CenterFormat, Colours)
{
    // Red is none of the colours expected below, so a result of red can only be the fallback.
    const QColor fallback(Qt::red);
    // Each of three digits is doubled, so "abc" reads as AABBCC, and more than one leading "#" is
    // tolerated. Four digits, letters outside hex or a leading space give the fallback.
    EXPECT_EQ(fmt::hexColor(u"#abc"_s, fallback), QColor::fromRgba(0xFFAABBCC));
    EXPECT_EQ(fmt::hexColor(u"##1b744c"_s, fallback), QColor::fromRgba(0xFF1B744C));
    for (const QString &bad : {u"#abcd"_s, u"zzzzzz"_s, QString(), u" abcdef"_s})
        EXPECT_EQ(fmt::hexColor(bad, fallback), fallback) << bad.toStdString();
    // Picks the text colour for a background: near-black on white, white on the dark green.
    EXPECT_EQ(fmt::onColor(Qt::white), QColor::fromRgba(0xFF141414));
    EXPECT_EQ(fmt::onColor(QColor::fromRgba(0xFF1B744C)), QColor(Qt::white));
}

TEST(CenterFormat, DaysKeepTheCalendarDate)
{
    // fmtDay reads a bare date or a midnight as that calendar day in any zone.
    qputenv("TZ", "Asia/Jakarta");
    // The C library reads TZ again on tzset(); without the call the new zone might not take
    // effect.
    tzset();
    EXPECT_EQ(fmt::fmtDay(u"2025-08-05"_s), u"5 Agu 2025"_s);
    EXPECT_EQ(fmt::fmtDay(u"2025-08-05T00:00:00.000Z"_s), u"5 Agu 2025"_s);
    // Not a midnight, so this is a real moment and is moved to local time: 20:00 UTC is 03:00 on
    // the next day in Jakarta.
    EXPECT_EQ(fmt::fmtDay(u"2025-08-05T20:00:00Z"_s), u"6 Agu 2025"_s);
    // Parts out of range roll over instead of failing: month 13 is January of the next year, month
    // 0 is December of the year before, and 30 February 2025 is two days past the 28th, so 2
    // March.
    EXPECT_EQ(fmt::fmtDay(u"2025-13-01"_s), u"1 Jan 2026"_s);
    EXPECT_EQ(fmt::fmtDay(u"2025-02-30"_s), u"2 Mar 2025"_s);
    EXPECT_EQ(fmt::fmtDay(u"2024-02-30"_s), u"1 Mar 2024"_s); // a leap year rolls one day less
    EXPECT_EQ(fmt::fmtDay(u"2025-00-10"_s), u"10 Des 2024"_s);
    // A time written without "T" is ignored, however late it is.
    EXPECT_EQ(fmt::fmtDay(u"2025-08-05 23:30:00"_s), u"5 Agu 2025"_s);
    // Text in another shape is returned unchanged, so the user still sees what the server sent.
    EXPECT_EQ(fmt::fmtDay(u"05/08/2025"_s), u"05/08/2025"_s);
    EXPECT_EQ(fmt::fmtDay(QString()), u"—"_s);
    qputenv("TZ", "America/New_York");
    tzset();
    // New York is behind UTC, so plain conversion of this midnight would show 4 August. Jakarta,
    // ahead of UTC, could not reveal that.
    EXPECT_EQ(fmt::fmtDay(u"2025-08-05T00:00:00.000Z"_s), u"5 Agu 2025"_s);
    qunsetenv("TZ");
    tzset();
}

} // namespace
