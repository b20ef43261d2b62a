/*
 * Covers the trip report from drafting to handing in. reportPrompt turns the trip bundle and the
 * person's notes into the text sent to the AI chat, and splitDraft cuts the answer into summary
 * and outcomes. The report state reads its trip from the detail state and writes the submitted
 * result back to it, so both must refer to the same trip. Submitting also ends live location
 * sharing for that trip, which is reached through a shared instance.
 */
#include "core/platform/geolocation.h"
#include "features/center/core/center_api.h"
#include "features/travel/live_trip_sharer.h"
#include "features/travel/travel_api.h"
#include "features/travel/trip_detail_screen_state.h"
#include "features/travel/trip_report_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/wait.h"

#include <QSignalSpy>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::core::Json;
using velto::test::await;
namespace travel = velto::travel;

namespace {

TEST(TripReport, ThePromptCarriesTheTripsData)
{
    // Holds one example of each irregular case: a string among the itinerary entries, an empty
    // time, a finished entry, a check-in outside the radius and a category that occurs twice.
    const Json bundle = {
        {"trip",
         {{"code", "SPD-9"},
          {"title", "Audit"},
          {"start_date", "2026-03-03"},
          {"end_date", "2026-03-05"},
          {"transport_mode", "kereta"},
          {"expense_total", 375000},
          {"itinerary",
           {{{"date", "2026-03-03"}, {"time", "09:00"}, {"title", "Rapat"}, {"place", "Gudang"}},
            "skip",
            {{"date", "2026-03-04"}, {"time", ""}, {"title", "Survei"}, {"done", true}}}}}},
        {"checkins", {{{"within_radius", true}}, {{"within_radius", false}}}},
        {"expenses",
         {{{"category", "konsumsi"}, {"amount", 50000}},
          {{"category", "akomodasi"}, {"amount", 300000}},
          {{"category", "konsumsi"}, {"amount", 25000}}}}};
    const QString prompt = travel::reportPrompt(bundle, u"  Bertemu kepala gudang  "_s);
    EXPECT_TRUE(prompt.startsWith(u"Tolong susun laporan perjalanan dinas singkat"_s));
    // A missing purpose leaves its line empty, while a missing project becomes a dash.
    EXPECT_TRUE(prompt.contains(u"\n- Kode: SPD-9\n- Judul: Audit\n- Keperluan: \n- Projek: -\n"_s))
        << prompt.toStdString();
    EXPECT_TRUE(
        prompt.contains(u"\n- Tanggal: 2026-03-03 s.d. 2026-03-05\n- Transportasi: Kereta \n"_s));
    // Expenses are added up per category in order of first appearance: Konsumsi is 50000 + 25000 =
    // 75000 and comes before Akomodasi. The "skip" string is passed over, and an empty time leaves
    // two spaces before the title.
    EXPECT_TRUE(prompt.contains(
        u"\n- Check-in: 2x (1 di dalam radius lokasi)\n- Biaya: Konsumsi Rp75.000, Akomodasi "
        u"Rp300.000 (total Rp375.000)\nItinerary:\n- 2026-03-03 09:00 Rapat @ Gudang\n"
        u"- 2026-03-04  Survei (terlaksana)\n\nCatatan pemohon:\nBertemu kepala gudang"_s))
        << prompt.toStdString();

    // A trip without data still gives a complete prompt, with zeros and dashes in place of values,
    // and blank notes become a dash too.
    const QString bare = travel::reportPrompt({{"trip", Json::object()}}, u" "_s);
    EXPECT_TRUE(bare.contains(
        u"- Check-in: 0x (0 di dalam radius lokasi)\n- Biaya: - (total Rp0)\nItinerary:\n-\n\n"
        u"Catatan pemohon:\n-"_s))
        << bare.toStdString();
}

TEST(TripReport, TheDraftSplitsAtTheOutcomesLine)
{
    const struct
    {
        const char *answer;
        const char *summary;
        const char *outcomes; // nullptr: the outcomes field keeps its text
    } cases[] = {
        {"Hanya ringkasan.", "Hanya ringkasan.", nullptr},
        {"**Ringkasan**: Kunjungan berjalan baik.\n---HASIL---\n- Kontrak ditandatangani",
         "Kunjungan berjalan baik.", "- Kontrak ditandatangani"},
        {"Isi\n--- hasil ---\n- A\n---HASIL---\n- B", "Isi", "- A\n\n\n- B"},
    };
    // The marker is found in any case and with spaces inside the dashes, and a leading "Ringkasan"
    // label is removed from the summary. A second marker does not start another part: a line break
    // takes its place, which explains the three breaks between A and B.
    for (const auto &c : cases) {
        const travel::ReportDraft draft = travel::splitDraft(QString::fromUtf8(c.answer));
        EXPECT_EQ(draft.summary, QString::fromUtf8(c.summary)) << c.answer;
        // No marker gives an absent value, not an empty text, so the caller can tell "keep the
        // field" from "clear it".
        EXPECT_EQ(draft.outcomes,
                  c.outcomes ? std::optional(QString::fromUtf8(c.outcomes)) : std::nullopt)
            << c.answer;
    }
}

class TripReportTest : public velto::test::ApiTest
{
protected:
    // The trip is put into the detail state directly, so nothing has to be loaded. It already has
    // a report marked as AI generated, which the submit test depends on.
    TripReportTest() : center(*client), api(center), detail(api), report(api)
    {
        signIn();
        detail.setDetail({{"trip",
                           {{"id", 7},
                            {"status", "ongoing"},
                            {"report_summary", "Laporan lama yang cukup panjang"},
                            {"report_ai_generated", true}}}});
        // The report is given a pointer to the detail state; detail is declared before report and
        // therefore outlives it.
        report.setDetail(&detail);
    }

    CenterApi center;
    travel::TravelApi api;
    travel::TripDetailScreenState detail;
    travel::TripReportState report;
};

TEST_F(TripReportTest, ASubmittedReportKeepsTheAiMarkAndUpdatesTheTrip)
{
    backend.onJson("POST", u"/center/api/v1/hris/business-trips/7/report"_s, 200,
                   {{"success", true}, {"data", {{"trip", {{"id", 7}, {"status", "completed"}}}}}});
    QSignalSpy submitted(&report, &travel::TripReportState::submitted);
    // Trimmed, this has 6 characters, below the minimum of 10.
    report.setSummary(u" pendek "_s);
    report.submit();
    EXPECT_EQ(report.error(), u"Ringkasan minimal 10 karakter."_s);
    // The refusal must happen before anything is sent; sign-in may or may not have left requests
    // in the list, so both cases are allowed.
    EXPECT_TRUE(backend.requests().isEmpty() ||
                !backend.requests().back().path.endsWith(u"/report"_s));

    // Replacing the whole text by hand does not clear the AI mark the trip came with.
    report.setSummary(u"  Semua ditulis ulang oleh pengguna.  "_s);
    // Blank outcomes are left out of the body.
    report.setOutcomes(u"   "_s);
    report.submit();
    ASSERT_EVENTUALLY_EQ(submitted.size(), 1);
    EXPECT_EQ(backend.requests().back().json(),
              (Json{{"summary", "Semua ditulis ulang oleh pengguna."}, {"ai_generated", true}}));
    // The reply's trip has reached the detail state, so its page shows the new status without a
    // reload.
    EXPECT_EQ(detail.trip()["status"], "completed");
    EXPECT_TRUE(report.error().isEmpty());
}

TEST_F(TripReportTest, HandingInTheReportStopsSharingThatTrip)
{
    // Sharing needs permission and a position, so the fake grants one and supplies the other.
    velto::core::FakeGeolocation geo;
    geo.state = velto::core::Geolocation::Permission::Granted;
    velto::core::GeoPosition fix;
    fix.latitude = -6.9932;
    fix.longitude = 110.4203;
    fix.accuracy = 12;
    geo.current = fix;
    velto::core::Geolocation::setInstance(&geo);
    travel::LiveTripSharer sharer(api);
    travel::LiveTripSharer::setInstance(&sharer);
    // Clears both shared instances even if an assertion leaves the test early. Declared after geo
    // and sharer, it is destroyed before them, so neither pointer outlives its object.
    struct Restore
    {
        ~Restore()
        {
            travel::LiveTripSharer::setInstance(nullptr);
            velto::core::Geolocation::setInstance(nullptr);
        }
    } restore;
    backend.onJson("POST", u"/center/api/v1/hris/business-trips/7/pings"_s, 201,
                   {{"success", true}});
    backend.onJson("POST", u"/center/api/v1/hris/business-trips/7/report"_s, 200,
                   {{"success", true}, {"data", {{"trip", {{"id", 7}, {"status", "completed"}}}}}});
    await(sharer.start(u"7"_s));
    // Makes sure sharing really runs for trip 7; otherwise the final check would pass without
    // showing anything.
    ASSERT_TRUE(sharer.isSharing(u"7"_s));

    QSignalSpy submitted(&report, &travel::TripReportState::submitted);
    report.setSummary(u"Kunjungan selesai dan kontrak ditandatangani."_s);
    report.submit();
    ASSERT_EVENTUALLY_EQ(submitted.size(), 1);
    EXPECT_FALSE(sharer.tripId().has_value());
}

TEST_F(TripReportTest, DraftFailuresShowAndKeepTheTexts)
{
    // The request succeeds but the answer is null, which must be treated as a failure, not as an
    // empty draft.
    backend.onJson("POST", u"/ai/chat"_s, 200, {{"answer", nullptr}});
    report.setOutcomes(u"Tetap"_s);
    report.draft();
    ASSERT_EVENTUALLY_EQ(report.error(), u"Velto AI tidak memberi jawaban."_s);
    EXPECT_FALSE(report.drafting());
    EXPECT_EQ(report.outcomes(), u"Tetap"_s);

    backend.onJson("POST", u"/ai/chat"_s, 200, {{"answer", "Baru saja.\n---HASIL---\n- X"}});
    report.draft();
    // The outcomes hold "Tetap" until the draft arrives, so their change is a reliable sign that
    // it has been applied.
    ASSERT_EVENTUALLY_EQ(report.outcomes(), u"- X"_s);
    EXPECT_EQ(report.summary(), u"Baru saja."_s);
    // A successful draft also removes the message left by the failed one.
    EXPECT_TRUE(report.error().isEmpty());
    EXPECT_EQ(backend.requests().back().json()["source"], "app");
}

} // namespace
