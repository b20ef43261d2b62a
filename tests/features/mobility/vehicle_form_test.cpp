/*
 * Checks the vehicle form from its parsing helpers up to the requests it sends. Two free functions
 * turn typed text into numbers or a refusal, and a request body; the form state loads a vehicle
 * and its fill-ups, holds the edits and saves them. The fixture serves both lists from members, so
 * a test shapes the data before it opens the form. Loading and saving are asynchronous: a test
 * sets the id, opens the form and waits for the load to end before it acts. Refusals, by contrast,
 * are there as soon as the call returns.
 */
#include "features/mobility/vehicle_form_screen.h"

#include "core/platform/file_picker.h"
#include "features/mobility/mobility_api.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/wait.h"

#include <QImage>
#include <QSignalSpy>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::mobility {
namespace {

// Each case spoils one of the two values and expects the message for that field. The unit in the
// message follows the electric flag: liter for fuel, kWh for a battery.
TEST(ReadFillup, RefusesAnOdometerOrQuantityThatIsNotAPositiveNumber)
{
    struct Case
    {
        const char *odometer, *quantity;
        bool electric;
        const char *refusal;
    };
    const Case cases[] = {
        {"", "4,2", false, "Isi odometer (km) dengan angka lebih dari 0."},
        {"12a40", "4,2", false, "Isi odometer (km) dengan angka lebih dari 0."},
        {"0", "4,2", false, "Isi odometer (km) dengan angka lebih dari 0."},
        {"12840", "", false, "Isi liter dengan angka lebih dari 0."},
        {"12840", "-3", false, "Isi liter dengan angka lebih dari 0."},
        {"12840", "empat", true, "Isi kWh dengan angka lebih dari 0."},
        {"12840", "nan", false, "Isi liter dengan angka lebih dari 0."},
    };
    for (const Case &c : cases) {
        // Names the inputs in a failure message, since the checks of the whole table share one
        // line.
        SCOPED_TRACE(std::string(c.odometer) + " / " + c.quantity);
        const FillupInput input = readFillup(QString::fromUtf8(c.odometer),
                                             QString::fromUtf8(c.quantity), {}, c.electric);
        EXPECT_EQ(input.refusal, QString::fromUtf8(c.refusal));
    }
}

// The odometer and the quantity take a comma as the decimal sign, and spaces around them are
// ignored. The amount keeps its digits only, so the dot in "Rp 150.000" separates thousands and
// the result is 150000, not 150. No digits, or a zero, means that no amount was given.
TEST(ReadFillup, ReadsDecimalCommasAndTheAmountsDigits)
{
    const FillupInput input = readFillup(u" 12840,5 "_s, u"4,25"_s, u"Rp 150.000"_s, false);
    EXPECT_TRUE(input.refusal.isEmpty());
    EXPECT_DOUBLE_EQ(input.odometerKm, 12840.5);
    EXPECT_DOUBLE_EQ(input.quantity, 4.25);
    EXPECT_EQ(input.amount, 150000);
    EXPECT_FALSE(readFillup(u"1"_s, u"1"_s, u"Rp"_s, false).amount.has_value());
    EXPECT_FALSE(readFillup(u"1"_s, u"1"_s, u"0"_s, false).amount.has_value());
}

// Compares the dumped text, so the order of the keys counts as well as their values. Brand and
// color lose their outer spaces, "12,5" becomes 12.5, and a year that is not a number becomes null
// instead of stopping the save.
TEST(VehicleBody, KeepsTheKeysInOrderAndReadsTheNumbers)
{
    const Json body =
        vehicleBody({u"B 1234 XYZ"_s, u" Honda "_s, u"Vario 125"_s, u"motor"_s, u"125"_s,
                     u"dua ribu"_s, u"pertalite"_s, u"12,5"_s, u"kantor"_s, u" Hitam "_s});
    EXPECT_EQ(body.dump(),
              R"({"plate":"B 1234 XYZ","brand":"Honda","model":"Vario 125","type":"motor",)"
              R"("cc":125,"year":null,"fuel":"pertalite","efficiency_override":12.5,)"
              R"("ownership":"kantor","color":"Hitam"})");
    const Json electric = vehicleBody({u"B 1 E"_s,
                                       {},
                                       {},
                                       u"mobil"_s,
                                       u"1500"_s,
                                       u"2024"_s,
                                       u"listrik"_s,
                                       u""_s,
                                       u"pribadi"_s,
                                       {}});
    // An electric vehicle has no engine size, so the 1500 typed for it is dropped rather than
    // sent.
    EXPECT_TRUE(electric["cc"].is_null());
    EXPECT_EQ(electric["year"], 2024);
    EXPECT_TRUE(electric["efficiency_override"].is_null());
}

// Signs in and points the shared API at this object for the length of a test. Both list handlers
// read their member when a request arrives, so changes made before the form opens are served.
class VehicleFormTest : public test::ApiTest
{
protected:
    VehicleFormTest() : api(*client)
    {
        signIn();
        MobilityApi::setInstance(&api);
        backend.on("GET", u"/mobility/vehicles"_s, [this](const auto &, auto r) {
            r.json(200, {{"vehicles", vehicles}});
        });
        backend.on("GET", u"/mobility/vehicles/v1/fillups"_s, [this](const auto &, auto r) {
            r.json(200, {{"fillups", fillups}});
        });
    }
    // The shared pointer refers to a member, so it is cleared before that member is destroyed.
    ~VehicleFormTest() override { MobilityApi::setInstance(nullptr); }

    // Counts requests by exact method and path, so a call to /mobility/vehicles/v1 does not count
    // as one to /mobility/vehicles.
    int count(const QByteArray &method, const QString &path) const
    {
        int n = 0;
        for (const auto &request : backend.requests())
            n += request.method == method && request.path == path;
        return n;
    }

    MobilityApi api;
    // The first entry has a number as its id, to test that ids are matched as text. The second is
    // a motorbike on diesel, a pair the form itself does not allow, so that a bad record can be
    // loaded.
    Json vehicles = Json::array(
        {{{"id", 1}, {"plate", "B 1 NUM"}},
         {{"id", "v1"},
          {"plate", "B 4821 KJT"},
          {"cc", 125},
          {"type", "motor"},
          {"fuel", "solar"},
          {"ownership", "kantor"},
          {"canEdit", true},
          {"efficiency", {{"override", nullptr}, {"learned", 47.5}, {"learnedSamples", 2}}},
          {"stnk", {{"numberMasked", nullptr}, {"has", true}, {"expiry", ""}}}}});
    // Empty unless a test fills it before opening the form.
    Json fillups = Json::array();
};

// Twelve fill-ups are served and ten shown. Single entries differ so that each flag can be told
// apart: the first alone is full and has an amount, and the second alone belongs to someone else.
TEST_F(VehicleFormTest, LoadsTheVehicleByItsIdTextAndItsFirstTenFillups)
{
    for (int i = 0; i < 12; ++i) {
        fillups.push_back({{"id", "f" + std::to_string(i)},
                           {"odometer_km", 1000 + i},
                           {"liters", 3.5},
                           {"full", i == 0},
                           {"filled_at", "2026-12-01T01:00:00Z"},
                           {"mine", i != 1}});
    }
    fillups[0]["amount"] = 39000;
    VehicleFormState form;
    form.setVehicleId(u"v1"_s);
    form.open(QString());
    ASSERT_EVENTUALLY_EQ(form.fillups().size(), 10);
    EXPECT_FALSE(form.loading());
    EXPECT_EQ(form.fields().value(u"plate"_s).toString(), u"B 4821 KJT"_s);
    EXPECT_EQ(form.ownership(), u"kantor"_s);
    const QVariantMap texts = form.texts();
    // The override is null, so the hint names what applies instead: the built-in figure and the
    // learned one with its number of samples.
    EXPECT_EQ(texts.value(u"efficiencyHint"_s).toString().toStdString(),
              "Kosongkan untuk otomatis: bawaan 51,7, hasil catatan isi BBM 47.5 (2x)");
    EXPECT_TRUE(texts.value(u"canDelete"_s).toBool());
    const QVariantMap first = form.fillups().first().toMap();
    EXPECT_EQ(first.value(u"title"_s).toString(), u"1000 km · 3.5 L · Rp39.000"_s);
    EXPECT_TRUE(first.value(u"subtitle"_s).toString().endsWith(u" · penuh"_s));
    EXPECT_FALSE(form.fillups().at(1).toMap().value(u"mine"_s).toBool());
    const QVariantMap stnk = form.stnk();
    EXPECT_TRUE(stnk.value(u"shown"_s).toBool());
    EXPECT_EQ(stnk.value(u"status"_s).toString(),
              u"Foto tersimpan terenkripsi · hanya Anda & HR"_s);
    // The photo exists but the masked number is null, so the number line stays empty while the
    // status still reports a stored photo.
    EXPECT_TRUE(stnk.value(u"number"_s).toString().isEmpty());
}

// The served list does hold an id 1, but as a number, and the form asks for the text "1". The two
// must not match, or the form would open a vehicle under an id that was never requested.
TEST_F(VehicleFormTest, AVehicleMissingFromTheListLeavesTheFormEmpty)
{
    VehicleFormState form;
    QSignalSpy toasts(&form, &VehicleFormState::toast);
    form.setVehicleId(u"1"_s); // only the number 1 is listed, not the text
    form.open(QString());
    ASSERT_EVENTUALLY_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts.first().first().toString(), u"Kendaraan tidak ditemukan."_s);
    EXPECT_TRUE(form.fields().value(u"plate"_s).toString().isEmpty());
    // Checked after the message has arrived, when the lookup is over: without a vehicle there is
    // no reason to ask for its fill-ups.
    EXPECT_EQ(count("GET", u"/mobility/vehicles/1/fillups"_s), 0);
}

// The rule is kept in two places. Changing the type to motor replaces a diesel fuel with pertalite
// and takes the diesel kinds off the list; a record that arrives with the bad pair skips that
// step, so saving has to check again.
TEST_F(VehicleFormTest, AMotorbikeNeverSavesADieselFuel)
{
    VehicleFormState form;
    QSignalSpy toasts(&form, &VehicleFormState::toast);
    form.setField(u"plate"_s, u"B 1234 XYZ"_s);
    form.setType(u"mobil"_s);
    form.setFuel(u"solar"_s);
    // The order matters: solar is allowed while the type is mobil, and only this change makes it
    // invalid.
    form.setType(u"motor"_s);
    EXPECT_EQ(form.fuel(), u"pertalite"_s);
    QStringList offered;
    for (const QVariant &fuel : form.fuels())
        offered.append(fuel.toMap().value(u"value"_s).toString());
    EXPECT_FALSE(offered.contains(u"solar"_s) || offered.contains(u"dexlite"_s) ||
                 offered.contains(u"pertamina_dex"_s));

    // A record loaded with a diesel motorbike is refused on save.
    VehicleFormState loaded;
    QSignalSpy loadedToasts(&loaded, &VehicleFormState::toast);
    loaded.setVehicleId(u"v1"_s);
    loaded.open(QString());
    ASSERT_EVENTUALLY_EQ(loaded.fields().value(u"plate"_s).toString(), u"B 4821 KJT"_s);
    ASSERT_EVENTUALLY_TRUE(!loaded.loading());
    loaded.save();
    // Read without waiting, because the refusal comes from save() itself before any request goes
    // out.
    ASSERT_EQ(loadedToasts.size(), 1);
    EXPECT_EQ(loadedToasts.first().first().toString(), u"Motor tidak memakai BBM diesel."_s);
    EXPECT_EQ(count("PATCH", u"/mobility/vehicles/v1"_s), 0);
}

// An ownership passed to open() without a vehicle id starts a new vehicle and ends up in the
// request. The id from the reply is handed on by the created signal.
TEST_F(VehicleFormTest, SavingANewVehicleHandsOverItsId)
{
    backend.onJson("POST", u"/mobility/vehicles"_s, 200,
                   {{"vehicle", {{"id", "veh_9"}, {"plate", "B 1234 XYZ"}}}});
    VehicleFormState form;
    QSignalSpy created(&form, &VehicleFormState::created);
    form.open(u"kantor"_s);
    EXPECT_EQ(form.ownership(), u"kantor"_s);
    form.setField(u"plate"_s, u"b 1234 xyz"_s);
    form.save();
    form.save(); // a second click while the first is on its way sends nothing
    ASSERT_EVENTUALLY_EQ(created.size(), 1);
    EXPECT_EQ(created.first().first().toString(), u"veh_9"_s);
    EXPECT_EQ(count("POST", u"/mobility/vehicles"_s), 1);
    EXPECT_EQ(backend.requests().last().json()["ownership"], "kantor");
}

// addFillup() returns the refusal text, or an empty string once the entry is on its way. A refused
// entry causes no request; an accepted one makes the form fetch the log again.
TEST_F(VehicleFormTest, AFillupIsSentAsPositiveNumbersOnlyAndReloadsTheLog)
{
    backend.onJson("POST", u"/mobility/vehicles/v1/fillups"_s, 200, {{"ok", true}});
    VehicleFormState form;
    form.setVehicleId(u"v1"_s);
    form.open(QString());
    ASSERT_EVENTUALLY_TRUE(!form.loading());
    // The count after the first load is the baseline, so the later check sees exactly one reload.
    const int loads = count("GET", u"/mobility/vehicles/v1/fillups"_s);

    EXPECT_EQ(form.addFillup(u""_s, u"4"_s, u""_s, true),
              u"Isi odometer (km) dengan angka lebih dari 0."_s);
    EXPECT_EQ(count("POST", u"/mobility/vehicles/v1/fillups"_s), 0);

    EXPECT_TRUE(form.addFillup(u"12840"_s, u"3,9"_s, u"Rp 39.000"_s, false).isEmpty());
    ASSERT_EVENTUALLY_EQ(count("GET", u"/mobility/vehicles/v1/fillups"_s), loads + 1);
    // The loop ends with the body of the last POST; the reload that follows it is a GET and is
    // passed over.
    Json sent;
    for (const auto &request : backend.requests()) {
        if (request.method == "POST")
            sent = request.json();
    }
    // The odometer is sent as 12840.0 because it is held as a double, while the amount is a whole
    // number.
    EXPECT_EQ(sent.dump(), R"({"odometer_km":12840.0,"liters":3.9,"amount":39000,"full":false})");
}

// Follows the photo through its states: not loaded, fetched and shown, hidden, shown again from
// memory, and hidden once a new one is uploaded.
TEST_F(VehicleFormTest, TheStnkPhotoIsFetchedOnceOnRequestAndReplacedByAnUpload)
{
    backend.on("GET", u"/mobility/vehicles/v1/stnk"_s,
               [](const auto &, auto r) { r.bytes(200, QByteArray("foto"), "image/jpeg"); });
    backend.onJson("POST", u"/mobility/vehicles/v1/stnk"_s, 200,
                   {{"vehicle",
                     {{"id", "v1"},
                      {"plate", "B 4821 KJT"},
                      {"stnk", {{"numberMasked", "••••7781"}, {"has", true}, {"expiry", ""}}}}}});
    const QString picture = env.dir.filePath(u"stnk.png"_s);
    QImage(40, 30, QImage::Format_RGB32).save(picture);
    core::FakeFilePicker picker;
    // One prepared answer for the single pick made below.
    picker.answers.push_back({picture});
    core::FilePicker::setInstance(&picker);

    VehicleFormState form;
    form.setVehicleId(u"v1"_s);
    form.open(QString());
    ASSERT_EVENTUALLY_TRUE(!form.loading());
    EXPECT_FALSE(form.stnk().value(u"photoShown"_s).toBool());
    form.revealStnk();
    ASSERT_EVENTUALLY_TRUE(form.stnk().value(u"photoShown"_s).toBool());
    // The bytes are held as a data URL with the type the server gave, so the view needs no file or
    // second request.
    EXPECT_EQ(form.stnk().value(u"photo"_s).toString(),
              u"data:image/jpeg;base64,"_s + QString::fromLatin1(QByteArray("foto").toBase64()));
    form.revealStnk(); // hidden again, and shown from memory the next time
    EXPECT_FALSE(form.stnk().value(u"photoShown"_s).toBool());
    form.revealStnk();
    EXPECT_TRUE(form.stnk().value(u"photoShown"_s).toBool());
    EXPECT_EQ(count("GET", u"/mobility/vehicles/v1/stnk"_s), 1);

    QSignalSpy picked(&form, &VehicleFormState::pickedStnk);
    form.pickStnk(false);
    // Picking is asynchronous, and the upload takes the picture picked here, so it has to wait for
    // the signal.
    ASSERT_EVENTUALLY_EQ(picked.size(), 1);
    form.uploadStnk(u" 1234567781 "_s, u""_s);
    // The number shown comes from the reply, which has it masked, and not from what was typed.
    ASSERT_EVENTUALLY_EQ(form.stnk().value(u"number"_s).toString(), u"Nomor: ••••7781"_s);
    EXPECT_FALSE(form.stnk().value(u"photoShown"_s).toBool());
    // The picker is a local variable, so the shared pointer is cleared before the test ends.
    core::FilePicker::setInstance(nullptr);

    std::vector<test::RecordedRequest::Part> parts;
    for (const auto &request : backend.requests()) {
        if (request.method == "POST")
            parts = request.multipart();
    }
    // The empty second argument adds no part of its own, which leaves the trimmed number and the
    // photo.
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].name, "number");
    EXPECT_EQ(parts[0].data, "1234567781");
    EXPECT_EQ(parts[1].name, "photo");
    // A file name is what marks a multipart section as a file rather than a plain field.
    EXPECT_FALSE(parts[1].filename.isEmpty());
}

} // namespace
} // namespace velto::mobility
