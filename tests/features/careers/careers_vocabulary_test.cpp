/*
 * Pins the careers texts, colours and small parsers to fixed inputs and expected results,
 * including what comes back for unknown, empty or missing values. The checks call free functions
 * directly, so no page or back-end takes part. Two settings are shared by the whole process: the
 * palette chosen through VeltoColors::use, which the colour checks read indirectly, and the time
 * zone, which the date checks replace for their own scope.
 */
#include "core/theme/velto_palette.h"
#include "features/careers/careers_vocabulary.h"
#include "tests/support/zone_guard.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::careers {
namespace {

TEST(CareersVocabulary, TablesAndColours)
{
    EXPECT_EQ(stageOrder(), (QStringList{u"baru"_s, u"screening"_s, u"interview"_s, u"penawaran"_s,
                                         u"diterima"_s, u"ditolak"_s, u"talent"_s}));
    EXPECT_EQ(stageTitle(u"interview"_s), u"Seleksi & interview"_s);
    EXPECT_EQ(stageTitle(u"ditolak"_s), u"Tidak dilanjutkan"_s);
    // A key outside the table comes back as its own label, so an unknown stage still shows text.
    EXPECT_EQ(stageLabel(u"aneh"_s), u"aneh"_s);
    EXPECT_EQ(interviewKindShortLabel(u"user"_s), u"Int. User"_s);
    EXPECT_EQ(interviewStatusLabel(u"batal"_s), u"Dibatalkan"_s);
    EXPECT_EQ(labelIn(employmentTypeTable(), u"CONTRACTOR"_s), u"Kontrak projek"_s);
    EXPECT_EQ(labelIn(workModeTable(), u"onsite"_s), u"Di lokasi projek"_s);

    // The colour functions take no theme argument and read the palette set here, so the order of
    // calls matters. The last call puts false back because the choice outlives this test.
    core::VeltoColors::use(false);
    EXPECT_EQ(stageColor(u"diterima"_s), QColor::fromRgba(0xFF1B744C));
    EXPECT_EQ(stageColor(u"lain"_s), QColor::fromRgba(0xFF5C5852));
    EXPECT_EQ(jobStatusColor(u"terjadwal"_s), QColor::fromRgba(0xFF2F5A9E));
    core::VeltoColors::use(true);
    EXPECT_EQ(stageColor(u"talent"_s), QColor::fromRgba(0xFFB094DD));
    EXPECT_EQ(jobStatusColor(QString()), QColor::fromRgba(0xFFB4AEA6));
    core::VeltoColors::use(false);
}

TEST(CareersVocabulary, RupiahAndSalary)
{
    // A half rounds up, so 1234.5 becomes 1.235, and dots appear from four digits on. A missing
    // amount gives an empty text, which keeps it apart from a real zero, Rp0.
    const std::pair<std::optional<double>, QString> amounts[] = {
        {1500000, u"Rp1.500.000"_s},
        {999, u"Rp999"_s},
        {0, u"Rp0"_s},
        {1234.5, u"Rp1.235"_s},
        {1000, u"Rp1.000"_s},
        {std::nullopt, QString()},
        // Beyond the 64-bit integers the amount keeps its digits rather than wrapping round.
        {1e20, u"Rp100.000.000.000.000.000.000"_s}};
    for (const auto &[amount, text] : amounts)
        EXPECT_EQ(rupiah(amount), text);

    // Equal bounds collapse into one amount and a lone bound stands by itself. Without amounts the
    // note is shown untrimmed, and an empty record gets a fixed sentence.
    const std::pair<Json, QString> jobs[] = {
        {{{"salary_min", 5000000}, {"salary_max", 7000000}, {"salary_type", "bulanan"}},
         u"Rp5.000.000 – Rp7.000.000 per bulan"_s},
        {{{"salary_min", 150000}, {"salary_max", 150000}, {"salary_type", "harian"}},
         u"Rp150.000 per hari"_s},
        {{{"salary_max", 8000000}}, u"Rp8.000.000"_s},
        // A type outside the table adds nothing and leaves no trailing space.
        {{{"salary_min", 1000}, {"salary_type", "mingguan"}}, u"Rp1.000"_s},
        {{{"salary_note", " Kompetitif "}}, u" Kompetitif "_s},
        {Json::object(), u"Gaji dibahas saat interview"_s}};
    for (const auto &[job, text] : jobs)
        EXPECT_EQ(salaryLabel(job), text) << job.dump();
}

TEST(CareersVocabulary, ServerDatesAcrossZones)
{
    // A zone with daylight-saving changes shows the rules hold on any device.
    const test::ZoneGuard zone("America/New_York");
    EXPECT_FALSE(parseServerDate(QString()));
    EXPECT_FALSE(parseServerDate(u"kemarin"_s));
    // A space between date and time means UTC: 02:00 here is 21:00 on 28 February in New York. The
    // result comes back in local time, so the instant is compared through toUTC.
    const auto utc = parseServerDate(u"2025-03-01 02:00:00"_s);
    ASSERT_TRUE(utc);
    EXPECT_EQ(utc->toUTC(), QDateTime(QDate(2025, 3, 1), QTime(2, 0), Qt::UTC));
    EXPECT_EQ(utc->timeSpec(), Qt::LocalTime);
    // A bare date is local midnight; UTC midnight would fall on the previous day in this zone.
    const auto day = parseServerDate(u"2025-03-01"_s);
    ASSERT_TRUE(day);
    EXPECT_EQ(*day, QDateTime(QDate(2025, 3, 1), QTime(0, 0), Qt::LocalTime));
    const auto local = parseServerDate(u"2025-07-01T09:00:00"_s);
    ASSERT_TRUE(local);
    EXPECT_EQ(local->time(), QTime(9, 0));
    const auto offset = parseServerDate(u"2025-07-01T09:00:00+07:00"_s);
    ASSERT_TRUE(offset);
    EXPECT_EQ(offset->toUTC().time(), QTime(2, 0));
}

TEST(CareersVocabulary, InitialsBulletsRoleAndFill)
{
    // No name gives a question mark, a name of blanks gives an empty text, and a third word adds
    // no initial.
    EXPECT_EQ(initialsOf(std::nullopt), u"?"_s);
    EXPECT_EQ(initialsOf(u"ayu dewi putri"_s), u"AD"_s);
    EXPECT_EQ(initialsOf(u"  budi  "_s), u"B"_s);
    EXPECT_EQ(initialsOf(u"   "_s), QString());

    // A marker counts only with white space after it, so "-Tanpa spasi" and "2)Rapat" drop out
    // along with the unmarked title line.
    EXPECT_EQ(bulletsOf(u"Judul\n- **Gaji** kompetitif\n• Satu\n* Dua\n3. Tiga\n4) Empat\n"
                        "-Tanpa spasi\n2)Rapat"_s),
              (QStringList{u"Gaji kompetitif"_s, u"Satu"_s, u"Dua"_s, u"Tiga"_s, u"Empat"_s}));
    EXPECT_TRUE(bulletsOf(QString()).isEmpty());

    const std::pair<Json, bool> metas[] = {{{{"role", "hrd"}}, true},
                                           {{{"role", "superadmin"}}, true},
                                           {{{"role", "HRD"}}, false},
                                           {{{"role", "user"}}, false},
                                           {Json::object(), false}};
    for (const auto &[meta, allowed] : metas)
        EXPECT_EQ(canManage(&meta), allowed) << meta.dump();
    EXPECT_FALSE(canManage(nullptr));

    EXPECT_EQ(onFill(QColor::fromRgba(0xFFC0341F)), QColor(Qt::white));
    EXPECT_EQ(onFill(QColor::fromRgba(0xFFF5826F)), QColor::fromRgba(0xFF141414));
    EXPECT_EQ(onFill(QColor(Qt::white)), QColor::fromRgba(0xFF141414));

    // Entries that are not objects are skipped but an empty object is kept, so two of the four
    // remain.
    EXPECT_EQ(asMaps(Json::array({{{"a", 1}}, 2, "x", Json::object()})).size(), 2u);
    EXPECT_TRUE(asMaps(Json()).empty());
}

} // namespace
} // namespace velto::careers
