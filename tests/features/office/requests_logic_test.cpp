/*
 * Covers the functions behind the office request screens that turn request or meta JSON into
 * texts, styles, step states and cards. No server, client or event loop takes part: a test builds
 * its JSON in place and compares what comes back. Several checks feed in unknown kinds, nulls,
 * missing fields or oversized figures and expect a usable result, because the screens show these
 * texts as they are.
 */
#include "features/office/office_api.h"
#include "features/office/office_common.h"
#include "features/office/requests/request_form_state.h"
#include "features/office/requests/requests_screen_state.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <ctime>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
namespace office = velto::office;

namespace {

// Takes the meta by reference because balanceCard wants a pointer and the tests pass temporaries,
// whose address cannot be taken directly. The temporary lives until the call has returned its map.
QVariantMap cardOf(const Json &meta)
{
    return office::balanceCard(&meta);
}

QVariantList choicesOf(const Json &meta)
{
    return office::kindChoices(&meta);
}

TEST(OfficeRequestTexts, SummaryJoinsDatesPeriodsHoursAndDays)
{
    // A range within one month shares the month and year, one over the turn of the year spells out
    // both dates, and a range of one day shows that day alone. Half days use a decimal comma.
    const struct
    {
        Json request;
        QString summary;
    } cases[] = {
        {{{"kind", "cuti"}, {"start_date", "2025-03-03"}, {"end_date", "2025-03-05"}, {"days", 3}},
         u"3–5 Mar 2025 · 3 hari"_s},
        {{{"kind", "lembur"},
          {"start_date", "2025-03-03"},
          {"end_date", "2025-03-03"},
          {"start_time", "17:00"},
          {"end_time", "20:00"},
          {"minutes", 180}},
         u"3 Mar 2025 · 17:00–20:00 · 3 j"_s},
        {{{"kind", "slip_gaji"},
          {"start_date", nullptr},
          {"details", {{"period_from", "2025-01"}, {"period_to", "2025-03"}}}},
         u"Januari 2025 – Maret 2025"_s},
        // An hourly permit shows its hours, never days.
        {{{"kind", "izin"},
          {"start_date", "2025-03-07"},
          {"start_time", "08:00"},
          {"end_time", "10:00"},
          {"minutes", 120},
          {"days", 1}},
         u"7 Mar 2025 · 08:00–10:00 · 2 j"_s},
        {{{"kind", "cuti"},
          {"start_date", "2024-12-30"},
          {"end_date", "2025-01-02"},
          {"days", 0.5}},
         u"30 Des 2024 – 2 Jan 2025 · 0,5 hari"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(office::requestSummary(c.request), c.summary) << c.request.dump();
}

TEST(OfficeRequestTexts, StatusKindPeriodAndDayLabels)
{
    // The level may arrive as a floating-point number: 2.0 still means HR. With no level the
    // supervisor is named, and a status without a text of its own is shown as it came.
    EXPECT_EQ(office::requestStatusLabel({{"status", "pending"}, {"current_level", 2.0}}),
              u"Menunggu HR"_s);
    EXPECT_EQ(office::requestStatusLabel({{"status", "pending"}}), u"Menunggu atasan"_s);
    EXPECT_EQ(office::requestStatusLabel({{"status", "draft"}}), u"draft"_s);
    EXPECT_EQ(office::requestStatusTone(u"pending"_s), u"warn"_s);
    // A kind unknown to the style table gets a general label and tone instead of nothing.
    EXPECT_EQ(office::kindStyle(u"cuti_khusus"_s).label, u"Pengajuan"_s);
    EXPECT_EQ(office::kindStyle(u"cuti_khusus"_s).tone, u"info"_s);
    EXPECT_EQ(office::kindStyles().size(), 9u);
    EXPECT_EQ(office::kindStyles().back().first, u"slip_gaji"_s);
    EXPECT_EQ(office::periodLabel(u"2025-13"_s), u"2025-13"_s);
    EXPECT_EQ(office::periodRangeLabel(u"2025-01"_s, u"2025-01"_s), u"Januari 2025"_s);
    EXPECT_EQ(office::periodKey(QDate(999, 12, 5)), u"0999-12"_s);
    EXPECT_EQ(office::daysLabel(0.5), u"0,5 hari"_s);
    EXPECT_EQ(office::daysLabel(std::nullopt), u"0 hari"_s);
}

TEST(OfficeRequestTexts, StepBarFollowsStatusAndLevel)
{
    // Reduces the steps to their state numbers. In the label at the end of this test 2 reads as
    // done, 1 as in progress and 0 as still to come; -1 marks where a request stopped.
    const auto states = [](Json request) {
        std::vector<int> out;
        for (const auto &step : office::requestSteps(request))
            out.push_back(step.state);
        return out;
    };
    const Json sup = {{"supervisor_user_id", "u-7"}};
    // Starts from a fresh copy of the supervisor's part, so the fields of one case do not leak
    // into the next.
    const auto with = [&](Json extra) {
        Json r = sup;
        r.update(extra);
        return r;
    };
    EXPECT_EQ(states(with({{"status", "pending"}, {"current_level", 1}})),
              (std::vector<int>{2, 1, 0, 0}));
    EXPECT_EQ(states(with({{"status", "pending"}, {"current_level", 2}})),
              (std::vector<int>{2, 2, 1, 0}));
    EXPECT_EQ(states(with({{"status", "approved"}, {"current_level", 2}})),
              (std::vector<int>{2, 2, 2, 2}));
    // Rejected at level 1, the supervisor's step and the final step are both -1. The cancelled
    // request below was refused by nobody, so just its final step is.
    EXPECT_EQ(states(with({{"status", "rejected"}, {"current_level", 1}})),
              (std::vector<int>{2, -1, 0, -1}));
    EXPECT_EQ(states(with({{"status", "cancelled"}, {"current_level", 1}})),
              (std::vector<int>{2, 0, 0, -1}));
    // Without a supervisor the request goes straight to HR: three steps.
    EXPECT_EQ(states({{"status", "pending"}, {"current_level", 2}}), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(office::requestStepsLabel(
                  office::requestSteps(with({{"status", "pending"}, {"current_level", 1}}))),
              u"Tahap: Diajukan selesai, Atasan sedang diproses, HR belum, Selesai belum"_s);
}

TEST(OfficeRequestTexts, TilesNameTheEmployeeOnlyForApprovers)
{
    const Json letter = {{"kind", "surat"},        {"subtype", "pengalaman_projek"},
                         {"status", "pending"},    {"employee_name", "Budi Santoso"},
                         {"reason", "Syarat KPR"}, {"start_date", nullptr}};
    // Underscores in the subtype become spaces. The employee's own tile uses the kind as its
    // title; for an approver the employee's name takes that place and the kind moves to the
    // subtitle, which ends in a bare separator here because the letter has no dates to sum up.
    const Json own = office::withTile(letter, false)["tile"];
    EXPECT_EQ(own["title"], "Permohonan surat · pengalaman projek");
    const Json approver = office::withTile(letter, true)["tile"];
    EXPECT_EQ(approver["title"], "Budi Santoso");
    EXPECT_EQ(approver["subtitle"], "Permohonan surat (pengalaman projek) · ");
    EXPECT_EQ(approver["meta"], "Syarat KPR");
    EXPECT_EQ(approver["status"], "Menunggu atasan");
}

TEST(OfficeRequestTexts, BalanceCardClampsAndHidesEmptyFigures)
{
    // Null reads as a meta that has not arrived yet, a balance without an employee as an account
    // not linked to one.
    EXPECT_EQ(office::balanceCard(nullptr).value(u"state"_s), u"loading"_s);
    EXPECT_EQ(cardOf(Json{{"balance", Json::object()}}).value(u"state"_s), u"unlinked"_s);
    const QVariantMap full = cardOf(Json{{"employee", {{"id", 4}}},
                                         {"approver_name", "Rina"},
                                         {"balance",
                                          {{"available", 7.5},
                                           {"entitlement", 12},
                                           {"used", 10},
                                           {"pending", 5},
                                           {"year", 2026},
                                           {"carry_expires_on", "2026-06-30"},
                                           {"carry_expired", 0}}}});
    EXPECT_EQ(full.value(u"figure"_s), u"7.5"_s);
    EXPECT_EQ(full.value(u"of"_s), u"hari tersedia dari 12 hari"_s);
    // Used and pending make 10 + 5 = 15 of 12 days, a share of 1.25 that is cut to 1.
    EXPECT_DOUBLE_EQ(full.value(u"progress"_s).toDouble(), 1.0);
    EXPECT_EQ(full.value(u"approver"_s), u"Atasan: Rina"_s);
    EXPECT_EQ(full.value(u"validity"_s), u"Carry-over berlaku hingga Sel, 30 Jun"_s);
    const QVariantMap none = cardOf(
        Json{{"employee", {{"id", 4}}},
             {"balance",
              {{"entitlement", 0}, {"carry_expired", 1}, {"carry_expires_on", "2026-06-30"}}}});
    // An entitlement of 0 cannot be divided by, so the bar stays empty. An expired carry-over
    // drops the validity text and shows up as the "Hangus" figure instead.
    EXPECT_DOUBLE_EQ(none.value(u"progress"_s).toDouble(), 0.0);
    EXPECT_EQ(none.value(u"validity"_s), QString());
    QStringList labels;
    for (const QVariant &stat : none.value(u"stats"_s).toList())
        labels.append(stat.toMap().value(u"label"_s).toString());
    EXPECT_EQ(labels, (QStringList{u"Terpakai"_s, u"Hangus"_s}));
    // A figure no 64-bit integer holds is written out, not turned negative.
    const QVariantMap huge =
        cardOf(Json{{"employee", {{"id", 4}}}, {"balance", {{"available", 1e20}}}});
    EXPECT_EQ(huge.value(u"figure"_s), u"100000000000000000000"_s);
}

TEST(OfficeRequestTexts, KindChooserOffersTheServersKindsOrAllNine)
{
    EXPECT_EQ(office::kindChoices(nullptr).size(), 9);
    EXPECT_EQ(choicesOf(Json{{"kinds", Json::array()}}).size(), 9);
    // The entry with an empty kind is dropped, leaving two of three. The unlisted kind keeps the
    // server's label and takes the fallback icon and tone.
    const QVariantList two =
        choicesOf(Json{{"kinds",
                        {{{"kind", "cuti"}},
                         {{"kind", ""}},
                         {{"kind", "cuti_khusus"}, {"label", "Cuti khusus"}}}}});
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(two[1].toMap().value(u"label"_s), u"Cuti khusus"_s);
    EXPECT_EQ(two[1].toMap().value(u"icon"_s), u"assignment"_s);
    EXPECT_EQ(two[1].toMap().value(u"tone"_s), u"info"_s);
}

TEST(OfficeRequestTexts, PayslipDetailsAreCheckedInOrder)
{
    // The result is an error text, or nullopt when the details are valid. The four calls break one
    // rule each: no start, a malformed end, an end before the start, an unknown format. The last
    // of them gives no end month and still reaches the format check, so the end is optional.
    EXPECT_EQ(office::slipGajiDetails(u"digital"_s, {}, {}),
              u"Pilih periode awal (bulan & tahun)"_s);
    EXPECT_EQ(office::slipGajiDetails(u"digital"_s, u"2025-03"_s, u"Q1"_s),
              u"Format periode akhir harus YYYY-MM"_s);
    EXPECT_EQ(office::slipGajiDetails(u"digital"_s, u"2025-03"_s, u"2025-02"_s),
              u"Periode akhir tidak boleh sebelum periode awal"_s);
    EXPECT_EQ(office::slipGajiDetails(u"fax"_s, u"2025-03"_s, {}), u"Pilih format slip"_s);
    Json same = Json::object();
    // Equal months are a valid range. On success the details are written through the pointer with
    // the purpose trimmed, and the comparison by dump() also fixes the order of the keys.
    EXPECT_EQ(office::slipGajiDetails(u"cetak"_s, u"2025-03"_s, u"2025-03"_s, u" KPR "_s, &same),
              std::nullopt);
    EXPECT_EQ(
        same.dump(),
        R"({"period_from":"2025-03","period_to":"2025-03","purpose":"KPR","format":"cetak"})");
}

TEST(OfficeRequestTexts, AttachmentPathsEncodeBothIds)
{
    // Unencoded, the slash would add a path segment and the question mark would begin a query.
    EXPECT_EQ(office::OfficeApi::attachmentApiPath(u"r/1"_s, u"a?2"_s),
              u"/api/v1/office/requests/r%2F1/attachments/a%3F2"_s);
}

} // namespace
