/*
 * Checks the functions that turn the server's JSON into the texts, chips, cards and month choices
 * of the attendance screens. They are called directly with literal JSON and explicit dates, so no
 * test here needs a server, an event loop or the current day. Lists and cards come back as
 * QVariant structures; two helpers flatten them to one string, so that a single comparison covers
 * the order, number and wording of the entries. Where a result could depend on the device's time
 * zone, a ZoneGuard sets one for its scope.
 */
#include "features/absensi/absensi_common.h"
#include "features/absensi/attendance_exception.h"
#include "features/absensi/history_screen_state.h"
#include "features/absensi/profile_view.h"
#include "tests/support/zone_guard.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
namespace absensi = velto::absensi;

namespace {

// Joins the chips as "text/tone" in list order, so a missing, extra or reordered chip fails the
// comparison. A chip without one of the keys shows an empty part instead of failing here.
QString chipTexts(const QVariantList &chips)
{
    QStringList texts;
    for (const QVariant &chip : chips)
        texts.append(chip.toMap().value(u"text"_s).toString() + u'/' +
                     chip.toMap().value(u"tone"_s).toString());
    return texts.join(u", "_s);
}

// The first line is "title [status]", then comes "label: value" for each row. A value may hold a
// line break of its own, so one row can span two lines of the expected text, as the reviewer's
// note does below.
QString cardText(const QVariantMap &card)
{
    QStringList lines{card[u"title"_s].toString() + u" ["_s + card[u"status"_s].toString() +
                      u"]"_s};
    for (const QVariant &row : card[u"rows"_s].toList())
        lines.append(row.toMap()[u"label"_s].toString() + u": "_s +
                     row.toMap()[u"value"_s].toString());
    return lines.join(u'\n');
}

TEST(AbsensiCommonTest, StatusLabelsTonesAndInitials)
{
    // The status is matched by case: "hadir" is known, while "Hadir" falls back to "Belum absen"
    // in the faint tone, just as null does.
    const struct
    {
        Json status;
        const char16_t *label;
        const char *tone;
    } rows[] = {{"hadir", u"Hadir", "ok"},          {"terlambat", u"Terlambat", "warn"},
                {"sakit", u"Sakit", "info"},        {"alpha", u"Alpha", "bad"},
                {"Hadir", u"Belum absen", "faint"}, {nullptr, u"Belum absen", "faint"}};
    for (const auto &row : rows) {
        EXPECT_EQ(absensi::absLabel(row.status), QString::fromUtf16(row.label));
        EXPECT_EQ(absensi::absTone(row.status), QString::fromLatin1(row.tone));
    }
    // At most two words count and runs of spaces are skipped. Null gives "?", but a text of spaces
    // alone gives an empty string, so callers see two different results for "no name".
    EXPECT_EQ(absensi::initials("  budi   santoso wijaya "), u"BS"_s);
    EXPECT_EQ(absensi::initials("andi"), u"A"_s);
    EXPECT_EQ(absensi::initials(nullptr), u"?"_s);
    EXPECT_EQ(absensi::initials("  "), u""_s);
}

TEST(AbsensiCommonTest, DatesInIndonesian)
{
    // Without a pattern the day is not padded, so 2024-12-09 reads "9 Des 2024", and a time after
    // the date is dropped.
    EXPECT_EQ(absensi::niceDate("2024-05-01"), u"1 Mei 2024"_s);
    EXPECT_EQ(absensi::niceDate("2024-05-01", u"EEEE, d MMMM yyyy"_s), u"Rabu, 1 Mei 2024"_s);
    EXPECT_EQ(absensi::niceDate("2024-12-09 07:30:00"), u"9 Des 2024"_s);
    // A zero date is handled like null or unreadable text: a dash is shown, never a made-up day.
    for (const Json &bad : {Json(nullptr), Json("kemarin"), Json(""), Json("0000-00-00")})
        EXPECT_EQ(absensi::niceDate(bad), u"—"_s) << bad.dump();
    {
        // A UTC time is shown on its UTC day, whatever the device's zone.
        velto::test::ZoneGuard zone("Pacific/Kiritimati");
        // Kiritimati is 14 hours ahead of UTC, so this moment is already 13:30 on 2 May there;
        // converting to local time would show the wrong day.
        EXPECT_EQ(absensi::niceDate("2024-05-01T23:30:00Z"), u"1 Mei 2024"_s);
    }
    EXPECT_EQ(absensi::ymd(QDate(2024, 4, 5)), u"2024-04-05"_s);
}

// Presets step by calendar day: across the spring change of daylight saving, "7 hari terakhir"
// still starts six calendar days back.
TEST(AbsensiCommonTest, RangePresetsStepByCalendarDays)
{
    // Clocks in Berlin go forward on 29 March 2026. Taking 6 × 24 hours from midnight on 31 March
    // would land at 23:00 on 24 March, one day too early; both ends count, so seven days start on
    // the 25th.
    velto::test::ZoneGuard zone("Europe/Berlin");
    const auto presets = absensi::rangePresets(QDate(2026, 3, 31));
    ASSERT_EQ(presets.size(), 5u);
    EXPECT_EQ(presets[2].first, u"7 hari terakhir"_s);
    EXPECT_EQ(presets[2].second.start, QDate(2026, 3, 25));
    EXPECT_EQ(presets[3].second.start, QDate(2026, 3, 2));

    // On 1 January the first and last presets shrink to one day and the second crosses into the
    // old year. rangeLabel prints a range whose ends are equal as a single date.
    const auto january = absensi::rangePresets(QDate(2025, 1, 1));
    EXPECT_EQ(january[0].second, (absensi::DateRange{QDate(2025, 1, 1), QDate(2025, 1, 1)}));
    EXPECT_EQ(january[1].second, (absensi::DateRange{QDate(2024, 12, 1), QDate(2024, 12, 31)}));
    EXPECT_EQ(absensi::rangeLabel(january[4].second), u"1 Jan 2025"_s);
    // The previous month ends on its real last day, here 29 February of a leap year.
    EXPECT_EQ(absensi::rangePresets(QDate(2024, 3, 1))[1].second.end, QDate(2024, 2, 29));
    EXPECT_EQ(absensi::rangeLabel({QDate(2024, 5, 1), QDate(2024, 5, 31)}),
              u"1 Mei 2024 – 31 Mei 2024"_s);
}

TEST(AbsensiCommonTest, TileDerivesStatusAndDay)
{
    const QDate today(2026, 12, 17);
    // The record has no label, so the tile works it out itself and takes the weekday from
    // tgl_absen. The missing clock-out shows as a dash, and an exception entry that is not an
    // object adds no badge.
    auto tile = absensi::tileOf(Json::parse(R"({"status":1,"tgl_absen":"2026-12-01",
        "jam_masuk":"08:21:00","pengecualian":[1]})"),
                                std::nullopt, today);
    EXPECT_EQ(tile[u"label"_s], u"Terlambat"_s);
    EXPECT_EQ(tile[u"tone"_s], u"warn"_s);
    EXPECT_EQ(tile[u"title"_s], u"Selasa"_s);
    EXPECT_EQ(tile[u"timesLabel"_s], u"Masuk 08:21, pulang —"_s);
    EXPECT_TRUE(tile[u"badges"_s].toList().isEmpty());
    // With an empty date the tile falls back to the day passed as today, and with no status it
    // reads "Hadir".
    tile = absensi::tileOf(Json::parse(R"({"tgl_absen":""})"), u"X"_s, today);
    EXPECT_EQ(tile[u"label"_s], u"Hadir"_s);
    EXPECT_EQ(tile[u"day"_s], u"17"_s);
    EXPECT_EQ(tile[u"month"_s], u"Des"_s);
}

TEST(AttendanceExceptionTest, DurationsAndChips)
{
    // 95 minutes are 1 × 60 + 35. A part that is zero is left out, so 120 gives "2j", but zero
    // itself still prints "0m" rather than nothing.
    EXPECT_EQ(absensi::durationShort(95), u"1j 35m"_s);
    EXPECT_EQ(absensi::durationShort(120), u"2j"_s);
    EXPECT_EQ(absensi::durationShort(0), u"0m"_s);
    EXPECT_EQ(absensi::durationLabel(95), u"1 jam 35 menit"_s);
    EXPECT_EQ(absensi::durationLabel(45), u"45 menit"_s);

    // An exception without a review status counts as waiting for review.
    EXPECT_EQ(chipTexts(absensi::exceptionBadges(Json::object())), u"Menunggu tinjauan/warn"_s);
    // Minutes are cut, not rounded: 60.7 becomes 60 and reads "1j", where rounding to 61 would add
    // "1m". A verified arrival time also loses the word "dinyatakan" that the unverified one below
    // carries.
    EXPECT_EQ(chipTexts(absensi::exceptionBadges(Json::parse(
                  R"({"missed_clock_in":true,"declared_in_time":"08:10","declared_verified":true,
                      "early_leave":true,"early_minutes":60.7,"review_status":"approved"})"))),
              u"Masuk 08:10/info, Pulang awal 1j/warn, Disetujui/ok"_s);
    EXPECT_EQ(chipTexts(absensi::exceptionBadges(
                  Json::parse(R"({"missed_clock_in":true,"declared_in_time":"08:10"})"))),
              u"Masuk dinyatakan 08:10/info, Menunggu tinjauan/warn"_s);
}

TEST(AttendanceExceptionTest, DetailCardRows)
{
    // Without any fields the card still names a kind, a review status and the state of the
    // declaration; rows that have no data are left out.
    EXPECT_EQ(cardText(absensi::exceptionCard(Json::object())),
              u"Pulang lebih awal [Menunggu tinjauan]\n"
              u"Pernyataan: Belum disetujui (direkam offline / aplikasi lama)"_s);
    // Both kinds are set, so the title is the neutral one. Zero late minutes read as on time, the
    // empty missed_reason leaves just the category, and a flag without a known wording, "x-new",
    // is shown as it came.
    const Json full = Json::parse(R"({"id":7,"missed_clock_in":true,"early_leave":true,
        "declared_in_time":"08:10","declared_late_minutes":0,"missed_category_label":"Lupa",
        "missed_reason":"","jam_pulang":"15:10:00","early_minutes":50,"jadwal":{"jam_keluar":"16:00"},
        "early_reason":"Anak sakit","has_attachment":true,"attachment_mime":"application/pdf",
        "tos_version":"3","offline":true,"flags":["tos-missing","x-new"],"review_status":"rejected",
        "reviewed_by_name":"Rina","reviewed_at":"2026-12-14 09:12:00","review_note":"Tidak sesuai"})");
    EXPECT_EQ(cardText(absensi::exceptionCard(full)),
              u"Presensi di luar jadwal [Ditolak]\n"
              u"Jam tiba: 08:10 · dinyatakan sendiri, perlu verifikasi\n"
              u"Keterlambatan: Tepat waktu (menurut jam dinyatakan)\n"
              u"Alasan: Lupa\n"
              u"Pulang: 15:10 · 50 menit sebelum jadwal 16:00\n"
              u"Alasan pulang: Anak sakit\n"
              u"Lampiran: Dokumen PDF\n"
              u"Pernyataan: Disetujui versi 3\n"
              u"Catatan sistem: direkam offline, pernyataan belum disetujui, x-new\n"
              u"Ditinjau: Rina · 14 Des 2026 09:12\n\"Tidak sesuai\""_s);
    // A pending review shows no reviewer even when one is named.
    EXPECT_FALSE(cardText(absensi::exceptionCard(Json::parse(
                              R"({"review_status":"pending","reviewed_by_name":"Rina"})")))
                     .contains(u"Ditinjau"_s));
}

// The server's id never leaves the query value or the private folder's file name.
TEST(AttendanceExceptionTest, AttachmentTargetEncodesTheId)
{
    // The same id is treated in two ways: percent-encoded in the query, where a bare & or = would
    // start another parameter, and with "_" for each special character in the file name, so "../"
    // becomes "___" and cannot leave the folder.
    auto target = absensi::attachmentTarget(
        Json::parse(R"({"id":"../x&y=1 z","attachment_mime":"image/webp"})"));
    EXPECT_EQ(target.path, u"/absensi/exception/file?id=..%2Fx%26y%3D1%20z"_s);
    EXPECT_EQ(target.fileName, u"lampiran-presensi-___x_y_1_z.jpg"_s);
    EXPECT_EQ(target.mime, u"image/webp"_s);
    target =
        absensi::attachmentTarget(Json::parse(R"({"id":12,"attachment_mime":"application/pdf"})"));
    EXPECT_EQ(target.fileName, u"lampiran-presensi-12.pdf"_s);
    EXPECT_EQ(absensi::attachmentTarget(Json::object()).mime, u"application/octet-stream"_s);
}

TEST(HistoryMonthsTest, ChipsFollowTheFirstDate)
{
    // The last choice is an empty optional that stands for the whole history, so each size is the
    // months plus one. Without a first date there are 12 months; from March 2025 to December 2026
    // there are 22. A first date in the future still leaves the current month, and 2019 is cut at
    // 36.
    const QDate today(2026, 12, 17);
    using absensi::HistoryScreenState;
    auto months = HistoryScreenState::monthChoices(today, std::nullopt);
    ASSERT_EQ(months.size(), 13u);
    EXPECT_EQ(months.front(), QDate(2026, 12, 1));
    EXPECT_EQ(months[11], QDate(2026, 1, 1));
    EXPECT_FALSE(months.back().has_value());
    EXPECT_EQ(HistoryScreenState::monthChoices(today, QDate(2026, 12, 3)).size(), 2u);
    EXPECT_EQ(HistoryScreenState::monthChoices(today, QDate(2027, 2, 3)).size(), 2u);
    EXPECT_EQ(HistoryScreenState::monthChoices(today, QDate(2019, 1, 1)).size(), 37u);
    EXPECT_EQ(HistoryScreenState::monthChoices(today, QDate(2025, 3, 3)).size(), 23u);
}

TEST(ProfileViewTest, EmptyValuesShowDashesAndFallbacks)
{
    // A blank, a "-" and a zero date all count as not filled in. Each place has its own
    // substitute: a dash, a hint or an empty string, and a birthplace without a date stands alone.
    const Json profile = Json::parse(R"({"nama_kary":" ","kode_kary":"-","nama_role":"-",
        "tgl_lahir":"0000-00-00","tmp_lahir":"Bandung","jam_masuk":"","email":"-","aktif":false})");
    const QVariantMap view = absensi::profileViewOf(profile, Json::array(), u"/p"_s);
    const QVariantMap header = view[u"header"_s].toMap();
    EXPECT_EQ(header[u"name"_s], u"—"_s);
    EXPECT_EQ(header[u"statusText"_s], u"Berhenti —"_s);
    EXPECT_EQ(header[u"role"_s], QString());
    EXPECT_EQ(header[u"photo"_s], QString());
    const auto employment = view[u"employment"_s].toList();
    EXPECT_EQ(employment[0].toMap()[u"subtitle"_s], u"Projek"_s);
    EXPECT_EQ(employment[2].toMap()[u"subtitle"_s], u"Jadwal kerja"_s);
    EXPECT_EQ(view[u"contact"_s].toList()[0].toMap()[u"title"_s], u"Belum diisi"_s);
    EXPECT_EQ(view[u"personal"_s].toList()[0].toMap()[u"value"_s], u"Bandung"_s);
    EXPECT_TRUE(view[u"timeline"_s].toList().isEmpty());

    // The first entry has no end date and so runs until "sekarang" and is marked current. The
    // second has an end but no project name, which gives the substitute name; being the final
    // entry, it is marked last.
    const Json history =
        Json::parse(R"([{"nama_proyek":"A","mulai":"2023-03-01","nama_jabatan":"Satpam"},
        {"mulai":"2022-01-01","selesai":"2023-02-28"}])");
    const auto timeline =
        absensi::profileViewOf(Json::object(), history, u"/p"_s)[u"timeline"_s].toList();
    EXPECT_EQ(timeline[0].toMap()[u"period"_s], u"1 Mar 2023 – sekarang · Satpam"_s);
    EXPECT_TRUE(timeline[0].toMap()[u"current"_s].toBool());
    EXPECT_EQ(timeline[1].toMap()[u"name"_s], u"Projek terhapus"_s);
    EXPECT_TRUE(timeline[1].toMap()[u"last"_s].toBool());
}

} // namespace
