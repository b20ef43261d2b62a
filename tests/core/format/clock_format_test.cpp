/*
 * Checks clockHm, which turns a time, a server date-time or a JSON value into hours and minutes in
 * the device's zone. ZoneGuard sets the zone for a scope, so results do not depend on the machine
 * running the tests.
 */
#include "core/format/clock_format.h"

#include <nlohmann/json.hpp>

#include "tests/support/zone_guard.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace Qt::Literals::StringLiterals;
using velto::core::clockHm;
using velto::core::Json;

namespace {

using velto::test::ZoneGuard;

struct Case
{
    const char *zone;
    QString input;
    QString expected;
};

TEST(ClockHm, FormatsTimesAndServerDateTimesInTheLocalZone)
{
    // An offset is converted through UTC: 10:25+07:00 is 03:25 UTC, which is 05:25 in Berlin's
    // summer. The day may change unseen, as 23:10 UTC becomes 06:10 in Jakarta. A plain 00:00:00
    // counts as missing, not as midnight.
    const std::vector<Case> cases = {
        // A UTC instant is shown in the device's zone, summer and winter time included.
        {"Asia/Jakarta", u"2026-12-15T04:25:00Z"_s, u"11:25"_s},
        {"Asia/Jakarta", u"2026-12-15T04:25:00.123456Z"_s, u"11:25"_s},
        {"Asia/Jakarta", u"2026-12-15 23:10:00+00:00"_s, u"06:10"_s},
        {"Europe/Berlin", u"2026-07-01T10:25:00Z"_s, u"12:25"_s},
        {"Europe/Berlin", u"2026-01-15T10:25:00Z"_s, u"11:25"_s},
        {"Europe/Berlin", u"2026-07-01T10:25:00+07:00"_s, u"05:25"_s},
        // Without a zone the time is already local.
        {"Europe/Berlin", u"2026-07-01T10:25:00"_s, u"10:25"_s},
        {"Asia/Jakarta", u"2026-07-01 08:05"_s, u"08:05"_s},
        // Plain times.
        {"Asia/Jakarta", u"7:30:00"_s, u"07:30"_s},
        {"Asia/Jakarta", u"8.05"_s, u"08:05"_s},
        {"Asia/Jakarta", u"  17:45:10 "_s, u"17:45"_s},
        {"Asia/Jakarta", u"08:00"_s, u"08:00"_s},
        // Missing times.
        {"Asia/Jakarta", u""_s, u"—"_s},
        {"Asia/Jakarta", u"   "_s, u"—"_s},
        {"Asia/Jakarta", u"00:00:00"_s, u"—"_s},
        {"Asia/Jakarta", u"null"_s, u"—"_s},
        // Anything else comes back trimmed.
        {"Asia/Jakarta", u" libur "_s, u"libur"_s},
        {"Asia/Jakarta", u"2026-13-40T10:00:00Z"_s, u"2026-13-40T10:00:00Z"_s},
        {"Asia/Jakarta", u"123:45"_s, u"123:45"_s},
    };
    for (const Case &c : cases) {
        // The guard is created inside the loop, so a row's zone ends with its iteration and cannot
        // leak into the next row.
        const ZoneGuard zone(c.zone);
        EXPECT_EQ(clockHm(c.input), c.expected) << c.zone << " " << c.input.toStdString();
    }
}

TEST(ClockHm, ReadsJsonValuesAndTakesItsOwnEmptyText)
{
    const ZoneGuard zone("Asia/Jakarta");
    // JSON null is treated like a missing text.
    EXPECT_EQ(clockHm(Json()), u"—"_s);
    EXPECT_EQ(clockHm(Json("07:30:00")), u"07:30"_s);
    // The second argument replaces the default dash for missing times, and it may itself be empty.
    EXPECT_EQ(clockHm(Json(""), u"-"_s), u"-"_s);
    EXPECT_EQ(clockHm(QString(), QString()), QString());
}

} // namespace
