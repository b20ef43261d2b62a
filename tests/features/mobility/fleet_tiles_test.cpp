/*
 * Checks how vehicle and fuel price records in JSON become the texts of the fleet tiles. Plain
 * tests call the look functions directly, also with fields that are missing, null or of the wrong
 * type. Two further tests pass records through core::toVariant into the QML components, so the
 * conversion and the bindings are covered as well. The expected texts are compared exactly,
 * separators included.
 */
#include "features/mobility/fleet_tiles.h"

#include "core/json_variant.h"
#include "tests/support/qml_smoke.h"

#include <QQuickItem>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::mobility {
namespace {

// One input record with the look expected from it. The rows are initialised by position, so a
// field moved here has to move in each row too.
struct VehicleCase
{
    // Printed by SCOPED_TRACE when a check fails, to tell which row it was.
    const char *name;
    Json vehicle;
    QString icon;
    bool office;
    QString title;
    QString subtitle;
};

TEST(VehicleTileLook, ReadsTheRecordIntoIconTitleAndSubtitle)
{
    // The rows also pin the defaults: without a type the icon is the car, and without an ownership
    // the vehicle is not an office one. The figure is shown as it was sent, so 12 stays "12" and
    // the string "30" is accepted. Absent, null and empty parts leave no stray separator in the
    // subtitle.
    const VehicleCase cases[] = {
        {"private motorbike with learned efficiency",
         {{"plate", "B 4821 KJT"},
          {"label", "Honda Vario 125"},
          {"fuelLabel", "Pertalite"},
          {"type", "motor"},
          {"ownership", "pribadi"},
          {"efficiency", {{"kml", 47.3}, {"unit", "km/L"}, {"source", "learned"}}}},
         u"two_wheeler"_s,
         false,
         u"B 4821 KJT"_s,
         u"Honda Vario 125 · Pertalite · 47.3 km/L (dari catatan isi BBM)"_s},
        {"office car in use, number kept as sent",
         {{"plate", "B 1907 PKU"},
          {"label", "Toyota Avanza"},
          {"type", "mobil"},
          {"ownership", "kantor"},
          {"inUse", true},
          {"efficiency", {{"kml", 12}, {"unit", "km/L"}, {"source", "default"}}}},
         u"directions_car"_s,
         true,
         u"B 1907 PKU"_s,
         u"Toyota Avanza · 12 km/L (perkiraan bawaan) · sedang dipakai"_s},
        {"unknown source leaves the brackets empty; empty parts are dropped",
         {{"plate", "D 1 A"},
          {"label", ""},
          {"fuelLabel", nullptr},
          {"inUse", false},
          {"efficiency", {{"kml", "30"}, {"unit", "km/kWh"}, {"source", "guess"}}}},
         u"directions_car"_s,
         false,
         u"D 1 A"_s,
         u"30 km/kWh ()"_s},
        {"manual efficiency",
         {{"plate", "L 77 XY"},
          {"efficiency", {{"kml", 9.5}, {"unit", "km/L"}, {"source", "manual"}}}},
         u"directions_car"_s,
         false,
         u"L 77 XY"_s,
         u"9.5 km/L (isian Anda)"_s},
        {"an efficiency without a figure and an empty record", Json{{"efficiency", Json::object()}},
         u"directions_car"_s, false, QString(), QString()},
    };
    for (const VehicleCase &c : cases) {
        SCOPED_TRACE(c.name);
        const VehicleTileLook look = vehicleTileLook(c.vehicle);
        EXPECT_EQ(look.icon, c.icon);
        EXPECT_EQ(look.office, c.office);
        EXPECT_EQ(look.title, c.title);
        EXPECT_EQ(look.subtitle, c.subtitle);
    }
}

TEST(FuelStripLook, KeepsTheFourEverydayFuelsInOrderWithTheFirstOnesSource)
{
    // Pertamax Turbo and Listrik are to be left out, though one of them comes first. The other
    // four stay in the order they were sent, and among them are a fractional price, a null price
    // and a record with nothing but its fuel.
    const Json prices = {
        {"province", "Jawa Barat"},
        {"prices",
         {{{"fuel", "pertamax_turbo"}, {"label", "Pertamax Turbo"}, {"price", 15900}},
          {{"fuel", "solar"},
           {"label", "Solar"},
           {"price", 6800},
           {"source", "bawaan"},
           {"effectiveDate", ""}},
          {{"fuel", "pertalite"},
           {"label", "Pertalite"},
           {"price", 10000.4},
           {"source", "pertamina"},
           {"effectiveDate", "2026-12-01"}},
          {{"fuel", "listrik"}, {"label", "Listrik"}, {"price", 2466}},
          {{"fuel", "dexlite"}, {"label", "Dexlite"}, {"price", nullptr}},
          {{"fuel", "pertamax"}}}}};
    const FuelStripLook look = fuelStripLook(prices);
    EXPECT_EQ(look.header, u"Harga BBM · Jawa Barat"_s);
    // 10000.4 loses its fraction and gets a dot for the thousands. A null or missing price becomes
    // a dash, and a missing label leaves just the space before it.
    EXPECT_EQ(look.items,
              (QStringList{u"Solar Rp6.800"_s, u"Pertalite Rp10.000"_s, u"Dexlite —"_s, u" —"_s}));
    // Solar is the first fuel that is kept, so its source and its empty date are used, the date as
    // a dash; Pertalite's date further down plays no part.
    EXPECT_EQ(look.footnote, u"Sumber: Bawaan (belum tersinkron) · berlaku —"_s);
}

TEST(FuelStripLook, WithoutAnEverydayFuelShowsOnlyTheHeader)
{
    // Three ways to have nothing to list: only a fuel that is left out, no keys at all, and values
    // of the wrong type, which must be tolerated and not throw.
    for (const Json &prices :
         {Json{{"prices", {{{"fuel", "listrik"}, {"label", "Listrik"}, {"price", 2466}}}}},
          Json::object(), Json{{"province", 5}, {"prices", "none"}}}) {
        const FuelStripLook look = fuelStripLook(prices);
        EXPECT_TRUE(look.items.isEmpty());
        EXPECT_TRUE(look.footnote.isEmpty());
    }
    // The separator stays even when there is no province to follow it.
    EXPECT_EQ(fuelStripLook(Json::object()).header, u"Harga BBM · "_s);
}

TEST(FuelSourceLabel, NamesTheKnownSourcesAndPassesOthersThrough)
{
    EXPECT_EQ(fuelSourceLabel(u"pertamina"_s), u"Pertamina (resmi)"_s);
    EXPECT_EQ(fuelSourceLabel(u"manual"_s), u"Ditetapkan admin"_s);
    EXPECT_EQ(fuelSourceLabel(u"bawaan"_s), u"Bawaan (belum tersinkron)"_s);
    // An unknown source comes back unchanged here, unlike an unknown efficiency source on the
    // vehicle tile, which leaves empty brackets.
    EXPECT_EQ(fuelSourceLabel(u"spklu"_s), u"spklu"_s);
}

// Adds nothing to the base, which supplies qml; it gives the tests below a suite name of their
// own.
class FleetTilesView : public test::QmlSmokeTest
{};

TEST_F(FleetTilesView, TheVehicleTileDrawsARecordHandedThroughQml)
{
    const Json vehicle = {{"plate", "B 1907 PKU"},
                          {"ownership", "kantor"},
                          {"efficiency", {{"kml", 12}, {"unit", "km/L"}, {"source", "default"}}}};
    // ASSERT stops the test here if loading fails, since the checks below read from the root item.
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Mobility/VehicleTile.qml"_s),
                         {QSize(420, 120), {{u"vehicle"_s, core::toVariant(vehicle)}}}));
    // Title and subtitle joined by a comma. The record has no label or fuel, so the subtitle is
    // the efficiency alone.
    EXPECT_EQ(qml.root()->property("accessibleLabel").toString(),
              u"B 1907 PKU, 12 km/L (perkiraan bawaan)"_s);
    // Only the vehicle was set, and a tile given nothing more must not offer itself for tapping.
    EXPECT_FALSE(qml.root()->property("tappable").toBool());
    qml.keepScreenshot(u"mobility-vehicle-tile"_s);
}

TEST_F(FleetTilesView, TheStripDrawsAPricesAnswerHandedThroughQml)
{
    const Json prices = {
        {"province", "DKI Jakarta"},
        {"prices", {{{"fuel", "pertalite"}, {"label", "Pertalite"}, {"price", 10000}}}}};
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Mobility/FuelPriceStrip.qml"_s),
                         {QSize(420, 120), {{u"prices"_s, core::toVariant(prices)}}}));
    // The accessible label is the header alone, without the prices.
    EXPECT_EQ(qml.root()->property("accessibleLabel").toString(), u"Harga BBM · DKI Jakarta"_s);
    qml.keepScreenshot(u"mobility-fuel-strip"_s);
}

} // namespace
} // namespace velto::mobility
