// The fleet screens over the demo back-end's fleet, opened by their locations: each loads
// without a QML warning and shows what a person looks for first. Pictures land in
// VELTO_SCREENSHOT_DIR, dark with VELTO_SHOT_DARK=1 and VELTO_SHOT_WIDTH wide.
#include "core/theme/fonts.h"
#include "core/theme/velto_palette.h"
#include "features/mobility/mobility_api.h"
#include "tests/core/api/api_fixture.h"
#include "tests/features/mobility/mobility_pages.h"
#include "tests/support/qml_smoke.h"
#include "tools/demo_backend/demo_mobility_fleet.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using velto::test::QmlSmoke;

namespace velto::mobility {
namespace {

// The back-end, the signed-in client and the demo fleet are ready before a test opens its first
// location, so a test only opens a page and reads it. The API instance and the palette are
// process-wide: the constructor sets them and the destructor must put both back, or the next test
// would start with this one's.
class FleetViewTest : public test::ApiTest, public MobilityPages
{
protected:
    FleetViewTest() : api(*client)
    {
        allowSlowAnswers();
        (void)core::loadBundledFonts();
        signIn();
        // Only the value 1 turns the dark palette on: an unset variable, or one that is no number,
        // reads as 0.
        core::VeltoColors::use(qEnvironmentVariableIntValue("VELTO_SHOT_DARK") == 1);
        MobilityApi::setInstance(&api);
        (void)demo::installDemoMobilityFleet(backend);
    }
    ~FleetViewTest() override
    {
        // Checked here so that no test has to ask for it. A test that stopped before opening a
        // page has no scene, hence the null check.
        if (qml) {
            EXPECT_TRUE(qml->noWarnings()) << qml->messages().join(u'\n').toStdString();
        }
        // The scene goes while the instance is still set and api still alive; cleared the other
        // way round, its screens could reach for an instance that is gone.
        qml.reset();
        MobilityApi::setInstance(nullptr);
        core::VeltoColors::use(false);
    }

    MobilityApi api;
};

TEST_F(FleetViewTest, TheVehicleFormShowsTheRegistrationCardAndTheFillupLog)
{
    open(u"/mobility/vehicles/veh_motor"_s, 1300);
    ASSERT_NE(showing(u"Catatan isi BBM"_s), nullptr);
    EXPECT_NE(showing(u"12840 km · 3.9 L · Rp39.000"_s), nullptr);
    EXPECT_NE(showing(u"Ketuk untuk menampilkan (tersamar)"_s), nullptr);
    EXPECT_EQ(qml->text(u"vehicleSave"_s), u"Simpan perubahan"_s);
    EXPECT_EQ(qml->text(u"plateNote"_s), u"B 4821 KJT"_s);
    qml->keepScreenshot(u"mobility-vehicle-form"_s);
}

// The fill-up dialog, pressed as a person would: its three number fields are boxed alike, and
// what is saved comes back at the top of the log.
TEST_F(FleetViewTest, AFillupRecordedInTheDialogTopsTheLog)
{
    open(u"/mobility/vehicles/veh_motor"_s, 1300);
    ASSERT_NE(showing(u"Catatan isi BBM"_s), nullptr);
    ASSERT_TRUE(qml->click(showing(u"Catat"_s)));
    // Reads the property anew at each call, so the same lambda can be polled now and asked again
    // after the refused save.
    const auto opened = [&] { return qml->property(u"fillupDialog"_s, "opened").toBool(); };
    ASSERT_TRUE(qml->waitFor(opened));
    QQuickItem *quantity = qml->item(u"fillupQuantity"_s);
    ASSERT_NE(quantity, nullptr);
    EXPECT_EQ(quantity->property("label").toString(), u"Liter *"_s);
    EXPECT_TRUE(quantity->property("boxed").toBool());
    qml->keepScreenshot(u"mobility-fillup-dialog"_s);

    // Empty, the dialog says what is missing and stays open.
    ASSERT_TRUE(qml->click(qml->item(u"fillupSave"_s)));
    ASSERT_TRUE(qml->waitFor([&] { return !qml->text(u"fillupRefusal"_s).isEmpty(); }));
    EXPECT_TRUE(opened());

    ASSERT_NE(qml->item(u"fillupOdometer"_s), nullptr);
    qml->item(u"fillupOdometer"_s)->setProperty("text", u"13100"_s);
    // Typed with a decimal comma, 4,2 must come back in the log as 4.2 L.
    quantity->setProperty("text", u"4,2"_s);
    ASSERT_TRUE(qml->click(qml->item(u"fillupSave"_s)));
    // A Qt Quick popup stops being opened when its closing transition starts but stays visible
    // until that ends, so this waits for the whole close.
    ASSERT_TRUE(
        qml->waitFor([&] { return !qml->property(u"fillupDialog"_s, "visible").toBool(); }));
    EXPECT_NE(showing(u"13100 km · 4.2 L"_s), nullptr);
}

TEST_F(FleetViewTest, ANewOfficeVehicleStartsEmptyWithKantorChosen)
{
    open(u"/mobility/vehicles/new?ownership=kantor"_s, 900);
    ASSERT_NE(showing(u"Tambah kendaraan"_s), nullptr);
    EXPECT_EQ(qml->text(u"vehicleSave"_s), u"Simpan kendaraan"_s);
    // The choice comes from the ownership parameter of the location, not from a press.
    EXPECT_EQ(qml->property(u"ownershipChoice"_s, "value").toString(), u"kantor"_s);
    // A vehicle that is not saved yet has no log; the title was found above, so the page is up
    // when this looks for it.
    EXPECT_EQ(shownNow(u"Catatan isi BBM"_s), nullptr);
    qml->keepScreenshot(u"mobility-vehicle-new"_s);
}

TEST_F(FleetViewTest, TheFuelPricesShowTheProvinceTheSourcesAndTheAdministration)
{
    open(u"/mobility/prices"_s, 1300);
    ASSERT_NE(showing(u"Pengaturan (HR)"_s), nullptr);
    EXPECT_NE(showing(u"Retensi rute: 90 hari"_s), nullptr);
    EXPECT_NE(showing(u"Rp12.500/L"_s), nullptr);
    qml->keepScreenshot(u"mobility-fuel-prices"_s);
}

TEST_F(FleetViewTest, TheAccessLogListsWhoLooked)
{
    open(u"/mobility/access-log"_s, 800);
    ASSERT_NE(showing(u"Rina Lestari melihat foto STNK"_s), nullptr);
    EXPECT_NE(showing(u"Akses data lokasi"_s), nullptr);
    qml->keepScreenshot(u"mobility-access-log"_s);
}

} // namespace
} // namespace velto::mobility
