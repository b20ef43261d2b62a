/*
 * Exercises the form that creates or edits a trip, from budget rows and destination to the request
 * body. The screen's text fields are passed in as a map on each validate, body or save call, while
 * dates, budget, project, location and participants live in the form state. The project mode flag
 * decides which destination is required and which is sent. Place search and loading or saving a
 * trip go through the fake back-end; the itinerary helpers at the end are plain functions tested
 * without it.
 */
#include "features/center/core/center_api.h"
#include "features/center/search/search_picker_state.h"
#include "features/maps/geo_api.h"
#include "features/travel/travel_api.h"
#include "features/travel/trip_form_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/wait.h"

#include <QSignalSpy>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::core::Json;
namespace travel = velto::travel;

namespace {

// The text fields as the screen hands them over. The default title and purpose pass their rules,
// so a test need only spell out what it is about; the place is empty by default.
QVariantMap inputs(const char *title = "Audit gudang", const char *purpose = "Cek stok",
                   const char *place = "")
{
    return {{u"title"_s, QString::fromUtf8(title)},
            {u"purpose"_s, QString::fromUtf8(purpose)},
            {u"destinationName"_s, QString::fromUtf8(place)}};
}

// Lists a body's keys in the order the JSON object holds them. The project test compares this with
// a list that is not alphabetical, so the order in which the body is written matters there.
QStringList keys(const Json &body)
{
    QStringList out;
    for (const auto &[key, value] : body.items())
        out.append(QString::fromStdString(key));
    return out;
}

class TripFormTest : public velto::test::ApiTest
{
protected:
    // The form is not handed the geo API; its place search reaches it through the shared instance
    // set here, which must be in place before a search.
    TripFormTest() : center(*client), api(center), geo(*client), form(center, api)
    {
        signIn();
        velto::maps::GeoApi::setInstance(&geo);
    }
    // The destructor's body runs before the members are destroyed, so the shared pointer is
    // cleared while geo still exists.
    ~TripFormTest() override { velto::maps::GeoApi::setInstance(nullptr); }

    CenterApi center;
    travel::TravelApi api;
    velto::maps::GeoApi geo;
    // Declared last because it is built from center and api; it is also the first to be destroyed.
    travel::TripFormState form;
};

TEST_F(TripFormTest, BudgetRowsCountOnlyWhatHasAnAmount)
{
    // A new form starts with three rows, which is why the indexes 0 to 2 can be set below.
    ASSERT_EQ(form.budgetRows().size(), 3);
    EXPECT_EQ(form.total(), u"Rp0"_s);
    form.setDates(u"2026-03-03"_s, u"2026-03-03"_s);
    form.setProjectMode(false);
    // Rows without an amount are left out, and the list is then sent empty, not dropped from the
    // body.
    EXPECT_EQ(form.body(inputs(), false)["budget_items"], Json::array());

    // The three rows cover a normal quantity, one below the range and one above it. 250 × 3 is
    // 750; "Rp 100.000" is read as 100000 and its quantity 0 becomes 1; 10 with quantity 400 is
    // held at 365 and gives 3650. Together that is 104400.
    form.setBudgetField(0, u"amount"_s, u"250"_s);
    form.setBudgetField(0, u"quantity"_s, u"3"_s);
    form.setBudgetField(1, u"amount"_s, u"Rp 100.000"_s);
    form.setBudgetField(1, u"quantity"_s, u"0"_s);
    form.setBudgetField(2, u"amount"_s, u"10"_s);
    form.setBudgetField(2, u"quantity"_s, u"400"_s);
    EXPECT_EQ(form.budgetRows().at(0).toMap().value(u"subtotal"_s).toString(), u"Rp750"_s);
    EXPECT_EQ(form.total(), u"Rp104.400"_s);
    const Json items = form.body(inputs(), false)["budget_items"];
    ASSERT_EQ(items.size(), 3U);
    EXPECT_EQ(
        items[1],
        (Json{
            {"category", "akomodasi"}, {"description", ""}, {"amount", 100000}, {"quantity", 1}}));
    // The limit applies to what is sent as well as to the total on screen.
    EXPECT_EQ(items[2]["quantity"], 365);
    // An emptied quantity counts as one.
    EXPECT_EQ(travel::budgetQuantity(u""_s), 1);
}

// The order is title, purpose, dates, destination. The early cases break later rules as well, so
// they show which message comes first.
TEST_F(TripFormTest, TheFirstBrokenRuleWins)
{
    const struct
    {
        // Text is measured after trimming: " ab " has four characters but counts as two, too few
        // for the title and for the purpose.
        QVariantMap inputs;
        bool dates;
        bool projectMode;
        const char *rule;
    } cases[] = {
        {inputs(" ab ", "x"), false, true, "Judul minimal 3 karakter."},
        {inputs("Audit", " ab "), false, true, "Tujuan / keperluan perjalanan wajib diisi."},
        {inputs(), false, true, "Pilih tanggal berangkat dan kembali."},
        {inputs(), true, true, "Pilih lokasi projek tujuan (atau gunakan \"Tempat lain\")."},
        {inputs("Audit", "Cek stok", "  "), true, false, "Isi nama tempat tujuan."},
        {inputs("Audit", "Cek stok", "Gudang"), true, false, ""},
    };
    for (const auto &c : cases) {
        // Each case gets its own form, so dates and mode from one cannot satisfy a rule in the
        // next.
        travel::TripFormState fresh(center, api);
        if (c.dates)
            fresh.setDates(u"2026-03-01"_s, u"2026-03-03"_s);
        fresh.setProjectMode(c.projectMode);
        EXPECT_EQ(fresh.validate(c.inputs), QString::fromUtf8(c.rule)) << c.rule;
    }
}

TEST_F(TripFormTest, AProjectAloneIsADestinationAndItsLocationFillsOnlyAnEmptyOne)
{
    form.setDates(u"2026-03-01"_s, u"2026-03-03"_s);
    // The empty raw map means the project brings no location of its own.
    form.pickProject({{u"id"_s, u"p1"_s}, {u"name"_s, u"SIMPEG"_s}, {u"raw"_s, QVariantMap()}});
    EXPECT_EQ(form.validate(inputs()), QString());
    const Json body = form.body(inputs(), true);
    EXPECT_EQ(body["project_id"], "p1");
    // The missing location is sent as an explicit null, and validation still accepts the project.
    EXPECT_TRUE(body["location_id"].is_null());
    // With a project as destination the body has no destination_name, city or coordinates.
    EXPECT_EQ(keys(body),
              (QStringList{u"title"_s, u"purpose"_s, u"project_id"_s, u"location_id"_s,
                           u"start_date"_s, u"end_date"_s, u"transport_mode"_s,
                           u"transport_notes"_s, u"accommodation"_s, u"accommodation_notes"_s,
                           u"budget_items"_s, u"itinerary"_s, u"participant_ids"_s, u"submit"_s}));

    // The same pick is repeated in three situations, so any difference comes from the mode or from
    // the location already chosen.
    const QVariantMap withPlace{{u"id"_s, u"p2"_s},
                                {u"name"_s, u"Gudang"_s},
                                {u"raw"_s, QVariantMap{{u"location_id"_s, u"L9"_s},
                                                       {u"location_name"_s, u"Gudang Timur"_s}}}};
    // Outside project mode a picked project does not bring its location along.
    form.setProjectMode(false);
    form.pickProject(withPlace);
    EXPECT_TRUE(form.location().isEmpty());
    form.setProjectMode(true);
    form.pickProject(withPlace);
    EXPECT_EQ(form.location().value(u"name"_s).toString(), u"Gudang Timur"_s);
    // A location chosen by hand is not overwritten: L1 stays although the project carries L9.
    form.pickLocation({{u"id"_s, u"L1"_s}, {u"name"_s, u"Kantor"_s}});
    form.pickProject(withPlace);
    EXPECT_EQ(form.location().value(u"id"_s).toString(), u"L1"_s);
    // In the other place's mode the location stays on screen but out of the request.
    form.setProjectMode(false);
    const Json other = form.body(inputs("Audit", "Cek", "Pabrik"), false);
    EXPECT_TRUE(other["location_id"].is_null());
    EXPECT_EQ(other["destination_name"], "Pabrik");
}

TEST_F(TripFormTest, ThePlaceSearchWaitsForTwoLettersAndTakesTheCoordinates)
{
    backend.onJson("GET", u"/geo/search"_s, 200,
                   Json::parse(R"({"results": [{"id": "g1", "name": "Pelabuhan", "address":
                       "Jl. Laut 1", "lat": -1.2654321, "lng": 116.8312345, "city": "Balikpapan"}]})"));
    velto::center::SearchPickerState *picker = form.placePicker();
    // One letter is too short to search for. The picker is asked twice but the back-end is called
    // once.
    picker->search(u"P"_s);
    picker->search(u"Pe"_s);
    ASSERT_EVENTUALLY_EQ(picker->items().size(), 1);
    int geoCalls = 0;
    // Counts by path, since other calls may be in the same list.
    for (const auto &request : backend.requests())
        geoCalls += request.path == u"/geo/search"_s;
    EXPECT_EQ(geoCalls, 1);
    // Connected before the pick because the signal is expected at once; the size is checked
    // without waiting.
    QSignalSpy picked(&form, &travel::TripFormState::placePicked);
    form.pickPlace(picker->itemAt(0));
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked.at(0).at(1).toString(), u"Jl. Laut 1"_s);
    // The line shows five decimals, so -1.2654321 reads -1.26543.
    EXPECT_EQ(form.placeLine(), u"📍 -1.26543, 116.83123"_s);
    form.setProjectMode(false);
    form.setDates(u"2026-03-01"_s, u"2026-03-01"_s);
    const Json body = form.body(inputs("Audit", "Cek", "Pelabuhan"), false);
    // The city comes from the picked search result; the text fields do not contain it.
    EXPECT_EQ(body["destination_city"], "Balikpapan");
    EXPECT_TRUE(body["destination_lat"].is_number_float());
}

TEST_F(TripFormTest, AnEditedTripOpensInTheModeOfItsDestination)
{
    // The trip has both a project and a named place with coordinates, and the place decides the
    // mode. The zero amount and the stray "x" among the budget items test how untidy data is read.
    backend.onJson(
        "GET", u"/center/api/v1/hris/business-trips/9"_s, 200,
        {{"success", true},
         {"data",
          {{"trip",
            {{"id", 9},
             {"title", "Survei"},
             {"destination_name", "Pabrik"},
             {"destination_lat", -6.2},
             {"destination_lng", 106.8},
             {"project_id", 4},
             {"start_date", "2026-03-01"},
             {"end_date", "2026-03-03"},
             {"budget_items", {{{"category", "konsumsi"}, {"amount", 0}}, "x"}}}},
           {"participants", {{{"user_id", 103}, {"full_name", "Sari"}, {"email", "s@x.id"}}}}}}});
    // The empty data object leaves the form without an id in the reply.
    backend.onJson("PUT", u"/center/api/v1/hris/business-trips/9"_s, 200,
                   {{"success", true}, {"data", Json::object()}});
    form.setTripId(u"9"_s);
    // Loading must be true by the time setTripId returns, or this wait would end at once and the
    // checks would meet an empty form.
    ASSERT_EVENTUALLY_TRUE(!form.loading());
    EXPECT_FALSE(form.projectMode());
    // The trip gives a project id but no name, so a general word stands in.
    EXPECT_EQ(form.project().value(u"name"_s).toString(), u"Projek"_s);
    // Both the first and the last day count: 1 to 3 March is three days.
    EXPECT_EQ(form.datesSubtitle(), u"3 hari"_s);
    // The "x" is skipped because it is not an object, and an edited trip is not filled up to three
    // rows.
    ASSERT_EQ(form.budgetRows().size(), 1);
    // A stored amount of 0 shows as an empty field.
    EXPECT_EQ(form.budgetRows().at(0).toMap().value(u"amount"_s).toString(), QString());
    EXPECT_EQ(form.participants().at(0).toMap().value(u"initials"_s).toString(), u"S"_s);

    // A reply without the trip's id closes the form with the edited trip's id.
    QSignalSpy saved(&form, &travel::TripFormState::saved);
    QSignalSpy toasts(&form, &travel::TripFormState::toast);
    // The false saves a draft without submitting it, hence the draft wording of the toast.
    form.save(inputs("Survei", "Cek", "Pabrik"), false);
    ASSERT_EVENTUALLY_EQ(saved.size(), 1);
    EXPECT_EQ(saved.at(0).at(0).toString(), u"9"_s);
    EXPECT_EQ(toasts.at(0).at(0).toString(), u"Draf tersimpan"_s);
    const Json sent = backend.requests().back().json();
    // Ids go out as strings even though the server sent numbers: 4 becomes "4", and participant
    // 103 becomes "103".
    EXPECT_EQ(sent["project_id"], "4");
    // Coordinates loaded with the trip survive an edit that does not touch the place.
    EXPECT_EQ(sent["destination_lat"], -6.2);
    EXPECT_EQ(sent["participant_ids"], Json::array({"103"}));
}

TEST(TripItinerary, EntriesSortByDayThenTime)
{
    QVariantList entries{
        QVariantMap{{u"title"_s, u"b"_s}, {u"date"_s, u"2026-03-02"_s}, {u"time"_s, u"08:00"_s}},
        QVariantMap{{u"title"_s, u"c"_s}, {u"date"_s, u"2026-03-02"_s}},
        QVariantMap{{u"title"_s, u"a"_s}}};
    // Sorts in place. An entry without a date comes before dated ones, and on the same day one
    // without a time comes before 08:00, which turns b, c, a into a, c, b.
    travel::sortItinerary(entries);
    QStringList titles;
    for (const QVariant &entry : entries)
        titles.append(entry.toMap().value(u"title"_s).toString());
    EXPECT_EQ(titles, (QStringList{u"a"_s, u"c"_s, u"b"_s}));
}

} // namespace

namespace {

TEST(TripItinerary, TheSheetKeepsWhatItDoesNotEdit)
{
    const QVariantMap fields{{u"title"_s, u"  Rapat PPK "_s},
                             {u"place"_s, u" Gedung A "_s},
                             {u"notes"_s, u""_s},
                             {u"time"_s, u"7:5"_s},
                             {u"date"_s, u"2026-03-10"_s}};
    // Starts from the old entry and lays the sheet's trimmed fields over it, so keys the sheet
    // does not know, here done and ref, are carried along.
    const QVariantMap edited = travel::TripFormState::itineraryEntry(
        {{u"title"_s, u"Rapat"_s}, {u"done"_s, true}, {u"ref"_s, 42}}, fields);
    EXPECT_EQ(edited.value(u"title"_s).toString(), u"Rapat PPK"_s);
    EXPECT_EQ(edited.value(u"place"_s).toString(), u"Gedung A"_s);
    // The time is stored as it was given; padding it to 07:05 is left to pickerTime.
    EXPECT_EQ(edited.value(u"time"_s).toString(), u"7:5"_s);
    EXPECT_TRUE(edited.value(u"done"_s).toBool());
    EXPECT_EQ(edited.value(u"ref"_s).toInt(), 42);
    EXPECT_FALSE(travel::TripFormState::itineraryEntry({}, fields).value(u"done"_s).toBool());
    QVariantMap blank = fields;
    blank.insert(u"title"_s, u"   "_s);
    // An entry needs a title. A blank one gives an empty map, which callers can tell from a real
    // entry.
    EXPECT_TRUE(travel::TripFormState::itineraryEntry({}, blank).isEmpty());
    // The picker opens on a server's "h:m" as it means, and on 09:00 for anything else.
    EXPECT_EQ(travel::TripFormState::pickerTime(u"7:5"_s), u"07:05"_s);
    // Three parts do not fit "h:m", so even this readable time falls back to 09:00.
    EXPECT_EQ(travel::TripFormState::pickerTime(u"07:05:00"_s), u"09:00"_s);
}

} // namespace
