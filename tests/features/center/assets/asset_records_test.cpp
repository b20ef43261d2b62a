/*
 * Checks the center's asset pages, from plain helper functions up to whole screen states. The
 * first group turns records into labels, rows and form defaults, and form values into request
 * bodies, without a server. The later tests build a state on a fake backend, wait for its first
 * load, trigger an action or form, and then compare both the request sent and what the screen
 * shows next. Locations are kept in a cache shared by the whole process, so the fixture empties it
 * before and after each test.
 */
#include "core/json_variant.h"
#include "core/platform/file_picker.h"
#include "core/session_scope.h"
#include "features/center/assets/asset_actions.h"
#include "features/center/assets/asset_detail_state.h"
#include "features/center/assets/asset_locations_state.h"
#include "features/center/assets/asset_records.h"
#include "features/center/assets/assets_dashboard_state.h"
#include "features/center/assets/letterheads_state.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_labels.h"
#include "features/center/form/form_page_state.h"
#include "features/center/search/search_picker_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/features/center/center_fixture.h"
#include "tests/support/wait.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::center::FormPageState;
using velto::center::labelFor;
using velto::core::Json;
namespace assets = velto::center::assets;

namespace {

TEST(AssetRecords, LabelsFallBackToTheKey)
{
    EXPECT_EQ(labelFor(assets::categories(), u"vehicle"_s), u"Kendaraan"_s);
    EXPECT_EQ(labelFor(assets::categories(), u"depot"_s), u"depot"_s);
    // With a duplicate key the first entry in the table wins.
    EXPECT_EQ(labelFor({{u"a"_s, u"Satu"_s}, {u"a"_s, u"Dua"_s}}, u"a"_s), u"Satu"_s);
    // An event outside the table is shown as its key with the underscore turned into a space,
    // which differs from labelFor, where the key stays as it is.
    EXPECT_EQ(assets::eventLabel(u"stock_in"_s), u"stock in"_s);
    EXPECT_EQ(assets::eventLabel(u"returned"_s), u"Dikembalikan"_s);
    EXPECT_EQ(assets::categoryIcon(u"vehicle"_s), u"directions_car"_s);
    EXPECT_EQ(assets::categoryIcon(u"spaceship"_s), u"inventory_2"_s);
    EXPECT_EQ(assets::categoryIcon(QString()), u"inventory_2"_s);
}

// Every category and location type has its own icon, also where the icon is named like its key
// ("storage", "warehouse"); only keys outside the tables take the fallback.
TEST(AssetRecords, EachKeyHasItsIcon)
{
    const std::pair<const char *, const char *> categories[] = {
        {"laptop", "laptop_mac"}, {"scanner", "document_scanner"}, {"printer", "print"},
        {"mobile", "smartphone"}, {"vehicle", "directions_car"},   {"atk", "edit_note"},
        {"network", "router"},    {"storage", "storage"},          {"equipment", "handyman"},
        {"furniture", "chair"},   {"other", "inventory_2"},        {"depot", "inventory_2"}};
    for (const auto &[key, icon] : categories)
        EXPECT_EQ(assets::categoryIcon(QString::fromUtf8(key)), QString::fromUtf8(icon)) << key;
    // Here "other" and an unknown key lead to the same icon, so "depot" and the empty key are
    // listed as well to cover the fallback itself.
    const std::pair<const char *, const char *> types[] = {
        {"warehouse", "warehouse"},  {"project_site", "construction"},
        {"client_site", "business"}, {"vendor", "storefront"},
        {"office", "apartment"},     {"other", "apartment"},
        {"depot", "apartment"},      {"", "apartment"}};
    for (const auto &[key, icon] : types)
        EXPECT_EQ(assets::AssetLocationsState::typeIcon(QString::fromUtf8(key)),
                  QString::fromUtf8(icon))
            << key;
}

TEST(AssetRecords, RowTexts)
{
    // Each case gives a record and the two lines expected from it. A consumable with a stock of 0
    // still shows its stock, while one without a quantity shows nothing. A brand and model are
    // joined by a space, and the other parts by a dot.
    const struct
    {
        Json asset;
        const char *subtitle;
        const char *meta;
    } cases[] = {
        {{{"asset_code", "AST-1"}, {"brand", ""}, {"model", "X1"}, {"category", "laptop"}},
         "AST-1 · X1 · Laptop",
         ""},
        {Json::object(), "", ""},
        {{{"brand", "Epson"}, {"model", "L3"}, {"category", "depot"}}, "Epson L3 · depot", ""},
        {{{"tracking_mode", "consumable"}, {"stock_quantity", 0}}, "", "Stok 0 "},
        {{{"tracking_mode", "consumable"}}, "", ""},
        {{{"assigned_to_name", "Budi"},
          {"location_name", "Gudang"},
          {"tracking_mode", "consumable"},
          {"stock_quantity", 12},
          {"stock_unit", "rim"}},
         "",
         "Pemegang: Budi · Lokasi: Gudang · Stok 12 rim"},
    };
    // The record is printed on failure, since the cases have no names.
    for (const auto &c : cases) {
        EXPECT_EQ(assets::assetSubtitle(c.asset), QString::fromUtf8(c.subtitle)) << c.asset;
        EXPECT_EQ(assets::assetMeta(c.asset), QString::fromUtf8(c.meta)) << c.asset;
    }
    // Either sign is enough: a holder's name counts even when the status says available, and the
    // status "assigned" counts without a name. An empty name is no holder.
    EXPECT_TRUE(assets::isHeld({{"status", "available"}, {"assigned_to_name", "Budi"}}));
    EXPECT_TRUE(assets::isHeld({{"status", "assigned"}}));
    EXPECT_FALSE(assets::isHeld({{"status", "available"}, {"assigned_to_name", ""}}));
}

TEST(AssetRecords, BodyFromFormValues)
{
    // The values arrive as a form may hold them: padded, blank, dates with a time, and a cost
    // typed as text.
    const Json body = assets::assetBody({{"asset_code", "  "},
                                         {"name", " Laptop A "},
                                         {"category", "laptop"},
                                         {"brand", "   "},
                                         {"purchase_date", "2024-03-05T00:00:00Z"},
                                         {"purchase_cost", "1500000"},
                                         {"condition", "new"},
                                         {"status", "available"},
                                         {"warranty_until", "2025-01-01"}});
    // A blank code is left out of the body, whereas a blank brand is sent as null. Absent and null
    // are different messages, so the two must not be merged.
    EXPECT_FALSE(body.contains("asset_code"));
    EXPECT_EQ(body["name"], "Laptop A");
    EXPECT_EQ(body["tracking_mode"], "asset");
    EXPECT_TRUE(body["brand"].is_null());
    // Only the date part is sent, so "2024-03-05T00:00:00Z" becomes "2024-03-05"; a plain date
    // passes unchanged.
    EXPECT_EQ(body["purchase_date"], "2024-03-05");
    EXPECT_EQ(body["purchase_cost"], Json(1500000));
    // The JSON library treats 1500000 and 1500000.0 as equal, so the comparison above would accept
    // a floating-point value. This line pins the type.
    EXPECT_TRUE(body["purchase_cost"].is_number_integer());
    EXPECT_EQ(body["warranty_until"], "2025-01-01");
    EXPECT_TRUE(body["next_audit_due_at"].is_null());
    // Text that is not a number gives null and not 0, which would read as a real price.
    EXPECT_TRUE(assets::assetBody({{"purchase_cost", "sejuta"}})["purchase_cost"].is_null());
    EXPECT_EQ(assets::assetBody({{"purchase_cost", 250.5}})["purchase_cost"], Json(250.5));
    // Keys travel in the documented order.
    std::vector<std::string> keys;
    // The expected order is not alphabetical, so the check also relies on Json keeping its keys in
    // the order they were added.
    for (auto it = body.begin(); it != body.end(); ++it)
        keys.push_back(it.key());
    const std::vector<std::string> expected = {"name",
                                               "category",
                                               "tracking_mode",
                                               "brand",
                                               "model",
                                               "serial_number",
                                               "purchase_date",
                                               "purchase_cost",
                                               "condition",
                                               "status",
                                               "location_id",
                                               "assigned_to_name",
                                               "assigned_to_email",
                                               "assigned_to_phone",
                                               "project_name",
                                               "project_location",
                                               "next_audit_due_at",
                                               "warranty_until",
                                               "notes"};
    EXPECT_EQ(keys, expected);
}

TEST(AssetRecords, LocationPickerRows)
{
    // The third record is inactive and must not be offered. The first two have no "is_active" and
    // count as active.
    const std::vector<Json> records = {
        {{"id", 1}, {"name", "Kantor Pusat"}, {"code", ""}, {"type", "office"}},
        {{"id", 2}, {"name", "Gudang Timur"}, {"code", "GD-01"}, {"type", "depot"}},
        {{"id", 3}, {"name", "Gudang Lama"}, {"code", "GD-02"}, {"is_active", false}},
        {{"id", 4}, {"name", "Site Bandung"}, {"code", "ST-1"}, {"is_active", true}},
    };
    // The query is looked for in name and code without regard to case. "GUDANG" fits records 2 and
    // 3 but gives only 2, because 3 is inactive; "gd" finds record 2 by its code.
    const struct
    {
        const char *query;
        QStringList ids;
    } cases[] = {{"", {u"1"_s, u"2"_s, u"4"_s}},
                 {"gd", {u"2"_s}},
                 {"GUDANG", {u"2"_s}},
                 {"site", {u"4"_s}},
                 {"zzz", {}}};
    for (const auto &c : cases) {
        QStringList ids;
        for (const auto &item : assets::locationItems(records, QString::fromUtf8(c.query)))
            ids.append(item.id);
        EXPECT_EQ(ids, c.ids) << c.query;
    }
    const auto all = assets::locationItems(records, QString());
    EXPECT_EQ(all[0].subtitle, u" · Kantor"_s);
    // A type outside the table is shown as its key, so "depot" appears as it stands.
    EXPECT_EQ(all[1].subtitle, u"GD-01 · depot"_s);
}

TEST(AssetRecords, FormFieldsAndDefaults)
{
    // The shared instance is enough here: the fields and the form are only built and read, and
    // nothing is submitted.
    CenterApi &api = CenterApi::instance();
    const auto fields = assets::assetFields(api);
    // Stops on a wrong count, because the checks below read the field at index 9 directly.
    ASSERT_EQ(fields.size(), 20u);
    QStringList keys, sections;
    for (const auto &f : fields) {
        keys.append(f.key);
        // Only the field that opens a section carries a title, so collecting the ones that are set
        // gives the section headings in order.
        if (f.section)
            sections.append(*f.section);
    }
    EXPECT_EQ(keys.first(), u"name"_s);
    EXPECT_EQ(keys.last(), u"notes"_s);
    EXPECT_EQ(sections, QStringList({u"Identitas"_s, u"Status"_s, u"Pembelian & audit"_s,
                                     u"Pemegang & proyek"_s, u"Lainnya"_s}));
    EXPECT_EQ(fields[9].key, u"location_id"_s);
    // A picker field has two keys: one for the id that is sent and one for the name shown to the
    // user.
    EXPECT_EQ(fields[9].labelKey, u"location_name"_s);
    EXPECT_EQ(fields[9].hint, u"Pilih lokasi"_s);
    EXPECT_TRUE(fields[9].onPick->allowClear);

    // A record without "condition" starts on "Baru" and sends it untouched.
    FormPageState form(assets::assetFormSpec(api, {{"id", "a1"}, {"name", "Printer"}}),
                       {{"id", "a1"}, {"name", "Printer"}, {"category", "printer"}});
    EXPECT_EQ(form.title(), u"Ubah aset"_s);
    // Collected without an edit, so the default must already be among the form's values and not
    // merely displayed.
    EXPECT_EQ(form.collect()["condition"], "new");
    // A scanned code registered as a new asset: a map without an id creates.
    const Json scanned = {{"asset_code", "X-9"}, {"category", "other"}};
    // Creating or editing is decided by the id, not by whether a record was given; a scanned code
    // can therefore fill the form in advance and still make a new asset.
    EXPECT_EQ(assets::assetFormSpec(api, scanned).title, u"Aset baru"_s);
    EXPECT_EQ(assets::assetFormInitial(Json()), assets::newAssetDefaults());
}

TEST(AssetActions, AssignAndReturnBodies)
{
    // An asset without a holder starts with just the two toggles. The exact comparison would fail
    // if empty holder keys were added.
    const Json initial = assets::assignInitial({{"id", "a1"}, {"status", "available"}});
    EXPECT_EQ(initial, Json({{"notify_email", true}, {"notify_whatsapp", false}}));
    // Handing an asset on starts from its present holder and location, so the user changes only
    // what differs.
    const Json handOver = assets::assignInitial(
        {{"assigned_to_name", "Budi"}, {"assigned_to_phone", "0812"}, {"location_id", "7"}});
    EXPECT_EQ(handOver["assigned_to_name"], "Budi");
    EXPECT_EQ(handOver["location_id"], "7");

    // Keys the form did not hold are still sent: location_id as null and notify_whatsapp as false.
    const Json assign = assets::assignBody(
        {{"assigned_to_name", " Budi "}, {"assigned_to_email", ""}, {"notify_email", true}});
    EXPECT_EQ(assign["assigned_to_name"], "Budi");
    EXPECT_TRUE(assign["assigned_to_email"].is_null());
    EXPECT_TRUE(assign["location_id"].is_null());
    EXPECT_EQ(assign["notify_email"], true);
    EXPECT_EQ(assign["notify_whatsapp"], false);

    EXPECT_EQ(assets::returnBody({{"note", "  "}}),
              Json({{"location_id", nullptr}, {"note", nullptr}}));
    EXPECT_EQ(assets::labelIds({u"a"_s}), u"a"_s);
    // The ids keep the order in which they were chosen and are not sorted.
    EXPECT_EQ(assets::labelIds({u"c"_s, u"a"_s, u"b"_s}), u"c,a,b"_s);
    // The name carries the time in milliseconds, so labels printed at different moments get
    // different file names.
    EXPECT_EQ(assets::labelsFileName(QDateTime::fromMSecsSinceEpoch(1700000000123)),
              u"label-aset-1700000000123.html"_s);
    const auto photo = assets::photoRequest(velto::core::ImageSource::Camera);
    EXPECT_EQ(photo.maxWidth, 2000);
    EXPECT_EQ(photo.quality, 85);
    EXPECT_EQ(photo.source, velto::core::ImageSource::Camera);
}

TEST(AssetActions, MoveBodyChangesOnlyTheLocation)
{
    // Mixes values that are set, one that is null and others that are missing, since each of the
    // three is treated differently.
    const Json current = {{"id", "a1"},           {"name", "Laptop"},
                          {"category", "laptop"}, {"purchase_date", "2024-03-05T00:00:00Z"},
                          {"condition", "good"},  {"status", "available"},
                          {"location_id", "1"},   {"brand", nullptr},
                          {"notes", "rak 2"}};
    const Json body = assets::moveBody(current, u"9"_s);
    EXPECT_EQ(body["location_id"], "9");
    EXPECT_EQ(body["purchase_date"], "2024-03-05");
    // The record has no tracking mode, but the body gets the default "asset" all the same.
    EXPECT_EQ(body["tracking_mode"], "asset");
    EXPECT_EQ(body["notes"], "rak 2");
    // Present as null on the server: sent as null; absent: not sent at all.
    EXPECT_TRUE(body.contains("brand"));
    EXPECT_FALSE(body.contains("model"));
    EXPECT_FALSE(body.contains("assigned_to_name"));
}

// Gives the action and screen tests a signed-in CenterApi. Rights are not loaded here; a test that
// needs them serves auth/me and awaits loadSession() before building its state.
class AssetActionsTest : public velto::test::ApiTest
{
protected:
    AssetActionsTest() : center(*client)
    {
        signIn();
        // The cache belongs to the process, so locations left by an earlier test would be used in
        // place of this test's answer, and the request counts would be wrong.
        assets::LocationCache::instance().reset();
    }
    ~AssetActionsTest() override { assets::LocationCache::instance().reset(); }

    CenterApi center;
};

TEST_F(AssetActionsTest, MoveReadsTheRecordAfreshAndPutsTheServerCopy)
{
    // The caller's copy is stale: its holder has since returned the asset.
    const Json stale = {{"id", "a/1"}, {"name", "Laptop"}, {"assigned_to_name", "Budi"}};
    // The slash in the id travels as %2F. Unescaped, it would split the id into two path segments
    // and miss this route.
    backend.onJson("GET", u"/center/api/v1/assets/a%2F1"_s, 200,
                   {{"success", true},
                    {"data",
                     {{"id", "a/1"},
                      {"name", "Laptop"},
                      {"category", "laptop"},
                      {"assigned_to_name", nullptr},
                      {"status", "available"}}}});
    // Echoes what was sent and adds a location name that the client did not send, so a result
    // holding that name must come from the answer.
    backend.on("PUT", u"/center/api/v1/assets/a%2F1"_s, [](const auto &request, auto r) {
        Json answer = request.json();
        answer["location_name"] = "Gudang";
        r.json(200, {{"success", true}, {"data", answer}});
    });
    Json got;
    QString action;
    QStringList toasts;
    // Called with the new record and the name of the action once something has changed. The action
    // is stored last, which makes it the value to wait for.
    assets::AssetActions actions(center, [&](const Json &record, const QString &what) {
        got = record;
        action = what;
    });
    QObject::connect(&actions, &assets::AssetActions::toast,
                     [&](const QString &message, bool) { toasts.append(message); });
    QSignalSpy sheet(&actions, &assets::AssetActions::locationSheetRequested);
    // Only asks for the location sheet; the request to the server follows when moveTo() delivers a
    // choice.
    actions.move(stale);
    ASSERT_EQ(sheet.size(), 1);
    auto *picker = sheet.at(0).at(0).value<velto::center::SearchPickerState *>();
    // An asset has to be moved somewhere, so this picker offers no way to choose nothing.
    EXPECT_FALSE(picker->allowClear());
    actions.moveTo({{u"id"_s, u"9"_s}, {u"name"_s, u"Gudang"_s}});
    ASSERT_EVENTUALLY_EQ(action, u"move"_s);
    EXPECT_EQ(toasts, QStringList({u"Dipindahkan ke Gudang"_s}));
    const auto &requests = backend.requests();
    // The GET that refreshes the record comes before the PUT, so the PUT is looked up by method
    // rather than by position.
    const auto put = std::find_if(requests.begin(), requests.end(),
                                  [](const auto &r) { return r.method == "PUT"; });
    ASSERT_NE(put, requests.end());
    const Json sent = put->json();
    EXPECT_EQ(sent["location_id"], "9");
    // Null comes from the record just read. Had the caller's copy been used, "Budi" would have
    // been written back as the holder.
    EXPECT_TRUE(sent["assigned_to_name"].is_null());
    EXPECT_FALSE(sent.contains("model"));
    EXPECT_EQ(got["location_name"], "Gudang");
}

// The move reads the record first, so a failed read must end it there: one error toast, no
// callback and no PUT.
TEST_F(AssetActionsTest, FailedMoveIsAToastAndNoUpdate)
{
    backend.onJson("GET", u"/center/api/v1/assets/a1"_s, 404,
                   {{"success", false}, {"code", "NOT_FOUND"}, {"message", "Aset tidak ada"}});
    bool updated = false;
    QStringList bad;
    assets::AssetActions actions(center, [&](const Json &, const QString &) { updated = true; });
    QObject::connect(&actions, &assets::AssetActions::toast, [&](const QString &m, bool isBad) {
        if (isBad)
            bad.append(m);
    });
    actions.move({{"id", "a1"}});
    // A cleared choice is no move at all.
    actions.moveTo({{u"id"_s, QString()}, {u"name"_s, u"Tidak ada"_s}});
    // The cleared choice above did not use up the pending move, so a real choice still goes
    // through to the server.
    actions.moveTo({{u"id"_s, u"9"_s}, {u"name"_s, u"Gudang"_s}});
    ASSERT_EVENTUALLY_EQ(bad.size(), 1);
    EXPECT_FALSE(updated);
    EXPECT_EQ(backend.count("PUT", u"/center/api/v1/assets/a1"_s), 0);
}

TEST_F(AssetActionsTest, PhotoIsPickedScaledAndUploadedAsOnePart)
{
    // Stands in for the system's file dialog and answers at once with one path, so the code under
    // test runs without a user.
    class OnePicture final : public velto::core::FilePicker
    {
    public:
        QCoro::Task<QStringList> pickFiles(velto::core::FilePickRequest) override
        {
            co_return QStringList{path};
        }
        QString path;
    } picker;
    QTemporaryDir dir;
    // Wider than the limit of 2000, so the upload has to be scaled down.
    QImage image(3000, 1500, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    picker.path = dir.filePath(u"foto.png"_s);
    ASSERT_TRUE(image.save(picker.path));
    // Registered globally, so it has to be removed before the local picker goes out of scope.
    velto::core::FilePicker::setInstance(&picker);
    backend.on("POST", u"/center/api/v1/assets/a1/photo"_s, [](const auto &, auto r) {
        r.json(200, {{"success", true}, {"data", {{"id", "a1"}, {"photo_url", "files/a1.jpg"}}}});
    });
    Json got;
    QStringList toasts;
    assets::AssetActions actions(center,
                                 [&](const Json &record, const QString &) { got = record; });
    QObject::connect(&actions, &assets::AssetActions::toast,
                     [&](const QString &message, bool) { toasts.append(message); });
    actions.photoFrom(u"gallery"_s); // no sheet was asked for: nothing happens
    actions.photo({{"id", "a1"}});
    actions.photoFrom(u"gallery"_s);
    // got starts as null and turns into an object when the callback runs, which happens after the
    // upload has been answered.
    ASSERT_EVENTUALLY_TRUE(got.is_object());
    velto::core::FilePicker::setInstance(nullptr);
    EXPECT_EQ(got["photo_url"], "files/a1.jpg");
    EXPECT_EQ(toasts, QStringList({u"Foto diperbarui"_s}));
    const auto &requests = backend.requests();
    const auto upload = std::find_if(requests.begin(), requests.end(),
                                     [](const auto &r) { return r.method == "POST"; });
    ASSERT_NE(upload, requests.end());
    const auto parts = upload->multipart();
    // Checked before parts[0] is read; the file has to be the only part in the form.
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].name, "photo");
    QImage sent;
    ASSERT_TRUE(sent.loadFromData(parts[0].data));
    // The picture is decoded from the uploaded bytes: 3000 by 1500 has become 2000 wide.
    EXPECT_EQ(sent.width(), 2000);
}

// The rows a search shows once it has finished (loading, then items or the empty note).
int rowCountOnceSettled(velto::center::SearchPickerState &picker)
{
    using Phase = velto::center::SearchPickerState::Phase;
    // A search passes through loading before it reaches one of these two phases, so reading the
    // rows straight away could still see the previous result.
    const auto settled = [&] {
        return picker.phase() == Phase::Items || picker.phase() == Phase::Empty;
    };
    // Gives up after 500 × 10 ms = 5 seconds while letting the event loop run in between.
    for (int i = 0; i < 500 && !settled(); ++i)
        QTest::qWait(10);
    // A search that never settled gives -1, which cannot be mistaken for an empty result of 0.
    return settled() ? static_cast<int>(picker.rows().size()) : -1;
}

TEST_F(AssetActionsTest, LocationCacheFetchesOnceAndIsDroppedWithTheSession)
{
    backend.onJson("GET", u"/center/api/v1/assets/locations"_s, 200,
                   {{"success", true}, {"data", {{{"id", 1}, {"name", "Kantor"}}}}});
    auto &cache = assets::LocationCache::instance();
    auto spec = assets::locationPicker(center, true);
    velto::center::SearchPickerState picker(spec);
    // The first search finds the cache empty and sends the request; those after it filter the
    // stored list.
    picker.search(QString());
    ASSERT_EVENTUALLY_EQ(picker.rows().size(), 1u);
    picker.search(u"kan"_s);
    ASSERT_EVENTUALLY_EQ(picker.phase(), velto::center::SearchPickerState::Phase::Items);
    EXPECT_EQ(rowCountOnceSettled(picker), 1);
    // A second reuse still finds the locations: handing out the cached list must not empty it.
    picker.search(u"kant"_s);
    EXPECT_EQ(rowCountOnceSettled(picker), 1);
    // Three searches and one request.
    EXPECT_EQ(backend.count("GET", u"/center/api/v1/assets/locations"_s), 1);
    const auto &first = backend.requests().front();
    // Inactive locations are asked for too, so the cached list is complete and the picker does its
    // own filtering.
    EXPECT_EQ(first.query.queryItemValue(u"include_inactive"_s), u"true"_s);
    EXPECT_TRUE(cache.filled());
    // Leaves the cache unfilled, so the next search would have to ask the server again.
    cache.reset();
    EXPECT_FALSE(cache.filled());
}

} // namespace

namespace {

TEST_F(AssetActionsTest, DetailTakesTheReturnedRecordAndLoadsAgain)
{
    backend.onJson("GET", u"/center/api/v1/auth/me"_s, 200,
                   {{"success", true}, {"data", {{"permissions", {"operational:asset:assign"}}}}});
    // The rights decide which tiles are offered, so the session is loaded before the page state is
    // built.
    velto::test::await(center.loadSession());
    // One record shared by the GET and POST handlers. The return changes it, so a later GET
    // answers with the asset as returned.
    Json record = {
        {"id", "a1"}, {"name", "Laptop"}, {"status", "assigned"}, {"assigned_to_name", "Budi"}};
    backend.on("GET", u"/center/api/v1/assets/a1"_s, [&record](const auto &, auto r) {
        r.json(200, {{"success", true}, {"data", record}});
    });
    backend.onJson("GET", u"/center/api/v1/assets/a1/events"_s, 200,
                   {{"success", true}, {"data", Json::array()}});
    backend.on("POST", u"/center/api/v1/assets/a1/return"_s, [&record](const auto &, auto r) {
        record["status"] = "available";
        record["assigned_to_name"] = nullptr;
        r.json(200, {{"success", true}, {"data", record}});
    });
    velto::center::assets::AssetDetailState detail(center);
    detail.setAssetId(u"a1"_s);
    ASSERT_EVENTUALLY_EQ(detail.phase(), u"ready"_s);
    // A held asset offers return and hand-over. Label printing appears in both states of the
    // asset, as the check after the return shows.
    EXPECT_EQ(velto::test::memberTexts(detail.actionTiles(), u"label"_s),
              QStringList({u"Kembalikan"_s, u"Alihkan"_s, u"Cetak label"_s}));
    QSignalSpy form(detail.actions(), &assets::AssetActions::formRequested);
    detail.act(u"return"_s);
    // Checked without waiting: act() asks for the form during the call itself.
    ASSERT_EQ(form.size(), 1);
    auto *page = form.at(0).at(0).value<FormPageState *>();
    EXPECT_EQ(page->title(), u"Kembalikan aset"_s);
    page->submit();
    // The tiles change to those of a free asset as soon as the returned record is taken over.
    ASSERT_EVENTUALLY_EQ(velto::test::memberTexts(detail.actionTiles(), u"label"_s),
                         QStringList({u"Pinjamkan"_s, u"Cetak label"_s}));
    // The second read shows that the page also loads again and does not rely on the action's
    // answer alone.
    ASSERT_EVENTUALLY_EQ(backend.count("GET", u"/center/api/v1/assets/a1"_s), 2);
    EXPECT_FALSE(detail.custody().value(u"held"_s).toBool());
}

// The asset form sends a new asset with POST and an existing one with PUT on its own path, and
// hands on the record the server answered.
TEST_F(AssetActionsTest, AssetFormCreatesOrUpdatesAndReturnsTheServersRecord)
{
    // One handler body serves both routes. It adds an asset code that the form did not send, so
    // finding it later proves that the server's record was handed on.
    for (const char *method : {"POST", "PUT"}) {
        const QString path = method == std::string_view("POST") ? u"/center/api/v1/assets"_s
                                                                : u"/center/api/v1/assets/a1"_s;
        backend.on(method, path, [](const auto &request, auto r) {
            Json saved = request.json();
            saved["id"] = "a1";
            saved["asset_code"] = "AST-0100";
            r.json(200, {{"success", true}, {"data", saved}});
        });
    }
    // Null stands for a new asset and a record with an id for an existing one; the same loop runs
    // both through the form.
    const Json given[] = {Json(),
                          Json({{"id", "a1"}, {"name", "Printer"}, {"category", "printer"}})};
    for (const Json &asset : given) {
        FormPageState form(assets::assetFormSpec(center, asset), assets::assetFormInitial(asset));
        // Has to exist before submit(), or the one signal carrying the saved record could be
        // missed.
        QSignalSpy finished(&form, &FormPageState::finished);
        form.edit(u"name"_s, u"Printer Lantai 3"_s);
        form.submit();
        ASSERT_EVENTUALLY_EQ(finished.size(), 1);
        const QVariantMap saved = finished.at(0).at(0).toMap();
        EXPECT_EQ(saved.value(u"asset_code"_s), u"AST-0100"_s) << asset;
        EXPECT_EQ(saved.value(u"name"_s), u"Printer Lantai 3"_s) << asset;
        // The newest request is the save just made, so its method tells whether the form created
        // or updated.
        EXPECT_EQ(backend.requests().back().method, asset.is_null() ? "POST" : "PUT");
    }
    // One request on each path shows that neither save was sent twice or to the other's address.
    EXPECT_EQ(backend.count("POST", u"/center/api/v1/assets"_s), 1);
    EXPECT_EQ(backend.count("PUT", u"/center/api/v1/assets/a1"_s), 1);
}

// Opened by its address for an id the server does not know, the page shows the error panel and
// asks for no history or barcode; its retry loads the asset once the server has it. A failure
// while a record is on screen keeps that record and shows no error.
TEST_F(AssetActionsTest, DetailWithoutARecordShowsTheErrorAndRetries)
{
    // Switches the route between "not found" and a real record, so one state can be led through
    // failure, recovery and failure again.
    bool known = false;
    backend.on("GET", u"/center/api/v1/assets/x9"_s, [&known](const auto &, auto r) {
        if (!known)
            return r.json(404, {{"success", false},
                                {"code", "ASSET_NOT_FOUND"},
                                {"message", "Aset tidak ditemukan"}});
        r.json(200, {{"success", true}, {"data", {{"id", "x9"}, {"name", "Bor"}}}});
    });
    velto::center::assets::AssetDetailState detail(center);
    EXPECT_EQ(detail.phase(), u"loading"_s);
    detail.setAssetId(u"x9"_s);
    ASSERT_EVENTUALLY_EQ(detail.phase(), u"failed"_s);
    // The panel shows the general text and not the server's own "Aset tidak ditemukan".
    EXPECT_EQ(detail.failure().value(u"message"_s).toString(),
              u"Terjadi kesalahan saat memuat data. Coba lagi."_s);
    EXPECT_TRUE(detail.failure().value(u"retry"_s).toBool());
    EXPECT_EQ(backend.count("GET", u"/center/api/v1/assets/x9/events"_s), 0);
    EXPECT_EQ(backend.count("GET", u"/center/api/v1/assets/x9/barcode.svg"_s), 0);

    known = true;
    // The id is kept after a failure, so the retry needs no new setAssetId().
    detail.reload();
    ASSERT_EVENTUALLY_EQ(detail.phase(), u"ready"_s);
    EXPECT_EQ(detail.card().value(u"name"_s), u"Bor"_s);
    ASSERT_EVENTUALLY_EQ(backend.count("GET", u"/center/api/v1/assets/x9/events"_s), 1);

    known = false;
    detail.reload();
    // The third read: one failed, one succeeded, and this one fails with a record already on
    // screen.
    ASSERT_EVENTUALLY_EQ(backend.count("GET", u"/center/api/v1/assets/x9"_s), 3);
    // The count rises when the request reaches the backend, before its answer is handled. The
    // pause lets the failure arrive, so the checks below do not pass merely by being early.
    QTest::qWait(50);
    EXPECT_EQ(detail.phase(), u"ready"_s);
    EXPECT_EQ(detail.card().value(u"name"_s), u"Bor"_s);
    EXPECT_TRUE(detail.failure().isEmpty());
}

// Opened from a list row, the page acts on the row's record at once; the first read, still on its
// way when the asset is returned, carries the asset as it was before. It must not put the holder
// back on screen: the page reads the record once more.
TEST_F(AssetActionsTest, DetailReadStartedBeforeAReturnDoesNotBringTheHolderBack)
{
    backend.onJson("GET", u"/center/api/v1/auth/me"_s, 200,
                   {{"success", true}, {"data", {{"permissions", {"operational:asset:assign"}}}}});
    velto::test::await(center.loadSession());
    Json record = {
        {"id", "a1"}, {"name", "Laptop"}, {"status", "assigned"}, {"assigned_to_name", "Budi"}};
    // Tells the slow first read from those after it.
    int reads = 0;
    backend.on("GET", u"/center/api/v1/assets/a1"_s, [&record, &reads](const auto &, auto r) {
        // Copied when the request arrives. The delayed answer then still names "Budi", even though
        // the return has changed the shared record in the meantime.
        const Json asRead = record;
        if (++reads > 1)
            return r.json(200, {{"success", true}, {"data", asRead}});
        // Holds the first answer back for 300 ms, leaving time for the return to be submitted and
        // answered before it.
        r.after(std::chrono::milliseconds(300), [asRead](velto::test::Responder late) {
            late.json(200, {{"success", true}, {"data", asRead}});
        });
    });
    backend.onJson("GET", u"/center/api/v1/assets/a1/events"_s, 200,
                   {{"success", true}, {"data", Json::array()}});
    backend.on("POST", u"/center/api/v1/assets/a1/return"_s, [&record](const auto &, auto r) {
        record["status"] = "available";
        record["assigned_to_name"] = nullptr;
        r.json(200, {{"success", true}, {"data", record}});
    });
    velto::center::assets::AssetDetailState detail(center);
    // Given before the id, so the page has something to show when setAssetId() starts the first
    // read.
    detail.setInitial(velto::core::toVariant(record).toMap());
    detail.setAssetId(u"a1"_s);
    // Not waited for: the page must be ready from the row's record alone while the read is still
    // under way.
    ASSERT_EQ(detail.phase(), u"ready"_s);
    QSignalSpy form(detail.actions(), &assets::AssetActions::formRequested);
    detail.act(u"return"_s);
    ASSERT_EQ(form.size(), 1);
    form.at(0).at(0).value<FormPageState *>()->submit();
    // The second read replaces the outdated one, and it is answered from the changed record.
    ASSERT_EVENTUALLY_EQ(backend.count("GET", u"/center/api/v1/assets/a1"_s), 2);
    ASSERT_EVENTUALLY_EQ(backend.count("GET", u"/center/api/v1/assets/a1/events"_s), 1);
    // By now the old answer has had its chance to arrive; the asset must still show as free.
    EXPECT_FALSE(detail.custody().value(u"held"_s).toBool());
    EXPECT_EQ(velto::test::memberTexts(detail.actionTiles(), u"label"_s),
              QStringList({u"Pinjamkan"_s, u"Cetak label"_s}));
}

} // namespace

namespace {

// The locations screen: rows, the search over name, code and address, the rights, and the body.
TEST_F(AssetActionsTest, LocationRowsSearchRightsAndBody)
{
    // Only the edit right is granted, so the checks below can tell the three rights apart.
    backend.onJson("GET", u"/center/api/v1/auth/me"_s, 200,
                   {{"success", true}, {"data", {{"permissions", {"operational:asset:edit"}}}}});
    velto::test::await(center.loadSession());
    backend.onJson("GET", u"/center/api/v1/assets/locations"_s, 200,
                   {{"success", true},
                    {"data",
                     {{{"id", 1},
                       {"name", "Gudang Timur"},
                       {"code", "GT"},
                       {"type", "depot"},
                       {"address", "Jl. Melati 3"},
                       {"pic_name", ""},
                       {"pic_phone", "0812"}},
                      {{"id", 2},
                       {"name", "Kantor"},
                       {"code", "HQ"},
                       {"type", "office"},
                       {"pic_name", "Agus"},
                       {"pic_phone", "0813"},
                       {"is_active", false}}}}});
    assets::AssetLocationsState state(center);
    ASSERT_EVENTUALLY_EQ(state.rows().size(), 2);
    const QVariantMap first = state.rows().at(0).toMap();
    // An empty PIC leaves only the address, whatever the phone; an unknown type is shown as its
    // key, with the apartment icon; no "is_active" is active.
    EXPECT_EQ(first.value(u"meta"_s), u"Jl. Melati 3"_s);
    EXPECT_EQ(first.value(u"subtitle"_s), u"GT · depot"_s);
    EXPECT_EQ(first.value(u"icon"_s), u"apartment"_s);
    EXPECT_TRUE(first.value(u"active"_s).toBool());
    const QVariantMap second = state.rows().at(1).toMap();
    // With a contact name the phone follows it, and the missing address leaves no separator.
    EXPECT_EQ(second.value(u"meta"_s), u"PIC Agus 0813"_s);
    EXPECT_FALSE(second.value(u"active"_s).toBool());
    EXPECT_TRUE(state.canEdit());
    EXPECT_FALSE(state.canDelete());
    EXPECT_FALSE(state.canCreate());
    // By any part of name, code or address, in any letter case; nothing found is the empty list.
    for (const auto &[query, count] : {std::pair{"melati", 1}, std::pair{"hq", 1},
                                       std::pair{"GUDANG", 1}, std::pair{"zzz", 0}}) {
        state.setQuery(QString::fromUtf8(query));
        EXPECT_EQ(state.rows().size(), count) << query;
    }
    // The four searches ran over the loaded rows and sent nothing.
    EXPECT_EQ(backend.count("GET", u"/center/api/v1/assets/locations"_s), 1);
    // Blank and missing texts both become null, so clearing a field in the form also clears it on
    // the server.
    const Json body = assets::locationBody({{"code", "GT"},
                                            {"name", "Gudang"},
                                            {"type", "warehouse"},
                                            {"address", "  "},
                                            {"pic_name", " Agus "},
                                            {"is_active", true}});
    EXPECT_TRUE(body["address"].is_null());
    EXPECT_EQ(body["pic_name"], "Agus");
    EXPECT_TRUE(body["pic_phone"].is_null());
    EXPECT_TRUE(body["notes"].is_null());
    EXPECT_EQ(body["is_active"], true);
}

// What a template row wears, what its sheet offers without rights, and what a save sends.
TEST_F(AssetActionsTest, LetterheadRowsSheetAndBody)
{
    // An empty list of rights, so whatever the page still offers is open to anyone who can see it.
    backend.onJson("GET", u"/center/api/v1/auth/me"_s, 200,
                   {{"success", true}, {"data", {{"permissions", Json::array()}}}});
    velto::test::await(center.loadSession());
    backend.onJson("GET", u"/center/api/v1/assets/letterhead-templates"_s, 200,
                   {{"success", true},
                    {"data",
                     {{{"id", "t1"}, {"name", "A"}, {"is_default", true}, {"is_active", false}},
                      {{"id", "t2"}, {"name", "B"}, {"is_active", false}},
                      {{"id", "t3"}, {"name", "C"}}}}});
    assets::LetterheadsState state(center);
    ASSERT_EVENTUALLY_EQ(state.rows().size(), 3);
    // Default wins over inactive; a template without "is_active" is active.
    EXPECT_EQ(velto::test::memberTexts(state.rows(), u"badge"_s),
              QStringList({u"default"_s, u"inactive"_s, QString()}));
    EXPECT_FALSE(state.rows().at(0).toMap().value(u"active"_s).toBool());
    EXPECT_TRUE(state.rows().at(2).toMap().value(u"active"_s).toBool());
    EXPECT_FALSE(state.canCreate());
    // Without rights only the preview is left; the actions that change a template are not listed.
    EXPECT_EQ(velto::test::memberTexts(state.sheetRows(), u"label"_s), QStringList{u"Pratinjau"_s});

    // Exactly the five form keys, a blank description as null, the toggles as booleans.
    const Json body = assets::letterheadBody({{"id", "t1"},
                                              {"name", "Kop"},
                                              {"description", "   "},
                                              {"body_html", "<b>K</b>"},
                                              {"is_default", true},
                                              {"updated_at", "2026-01-01T00:00:00Z"}});
    // The whole object is compared, so an id or updated_at slipping through from the stored record
    // would fail. The missing is_active is sent as false here, although a listed row without it
    // counts as active.
    EXPECT_EQ(body, Json({{"name", "Kop"},
                          {"description", nullptr},
                          {"body_html", "<b>K</b>"},
                          {"is_default", true},
                          {"is_active", false}}));
    // A template without content still gives a complete page, with nothing between the body tags.
    EXPECT_EQ(assets::letterheadPage(Json::object()),
              u"<html><head><meta name=\"viewport\" content=\"width=device-width, "
              u"initial-scale=1\"></head><body style=\"margin:12px;font-family:sans-serif\">"
              u"</body></html>"_s);
}

// The stored letterhead is outside content: its preview draws an image written inline, never a
// file or an address it names.
TEST(AssetLetterheads, PreviewDrawsOnlyInlineImages)
{
    QTemporaryDir dir;
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString file = dir.filePath(u"merah.png"_s);
    // The file really exists and can be read. Otherwise the pictures named by path would be
    // missing for the wrong reason.
    ASSERT_TRUE(red.save(file));
    // The same picture as PNG bytes in memory. The inner block ends the buffer's life before the
    // bytes are used.
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        red.save(&buffer, "PNG");
    }
    // Draws the given HTML as a preview and counts the pure red pixels. The preview is a data
    // address, so the base64 picture starts after the first comma.
    const auto redPixels = [](const QString &html) {
        const QString preview = velto::center::assets::letterheadPreview(
            velto::center::assets::letterheadPage({{"body_html", html.toStdString()}}), 200);
        const QImage image =
            QImage::fromData(QByteArray::fromBase64(preview.section(u',', 1).toLatin1()), "PNG");
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) == qRgb(255, 0, 0);
        return count;
    };
    // The picture has 40 × 40 = 1600 red pixels. Asking for more than 1000 leaves room for how it
    // is drawn while ruling out stray pixels.
    EXPECT_GT(redPixels(u"<img src=\"data:image/png;base64,"_s +
                        QString::fromLatin1(png.toBase64()) + u"\">"_s),
              1000);
    // The same file is named in two ways, as a file URL and then as a bare path, because a check
    // on the URL scheme alone would not cover the second.
    EXPECT_EQ(redPixels(u"<img src=\""_s + QUrl::fromLocalFile(file).toString() + u"\">"_s), 0);
    EXPECT_EQ(redPixels(u"<img src=\""_s + file + u"\">"_s), 0);
}

} // namespace

namespace {

// The dashboard's bars: labels by the category table (a key outside it as itself, a location
// without a name as "Tanpa lokasi"), figures with thousands separators.
TEST_F(AssetActionsTest, DashboardBarsAreLabelledAndTheirFiguresSeparated)
{
    // The data holds the odd cases along with the plain ones: a category outside the table, a
    // location whose name is null, and one without a value.
    backend.onJson(
        "GET", u"/center/api/v1/assets/dashboard"_s, 200,
        {{"success", true},
         {"data",
          {{"total_assets", 1253},
           {"by_category",
            {{{"label", "vehicle"}, {"value", 1250}}, {{"label", "depot"}, {"value", 3}}}},
           {"by_location", {{{"label", nullptr}, {"value", 2}}, {{"label", "Gudang"}}}}}}});
    assets::AssetsDashboardState dashboard(center);
    ASSERT_EVENTUALLY_EQ(dashboard.phase(), u"ready"_s);
    EXPECT_EQ(velto::test::memberTexts(dashboard.byCategory(), u"label"_s),
              QStringList({u"Kendaraan"_s, u"depot"_s}));
    // The dot separates thousands, so 1250 is written "1.250" and 3 stays as it is.
    EXPECT_EQ(velto::test::memberTexts(dashboard.byCategory(), u"text"_s),
              QStringList({u"1.250"_s, u"3"_s}));
    EXPECT_EQ(velto::test::memberTexts(dashboard.byLocation(), u"label"_s),
              QStringList({u"Tanpa lokasi"_s, u"Gudang"_s}));
    // A location without a value is shown as 0 and keeps its bar, so labels and figures stay in
    // step.
    EXPECT_EQ(velto::test::memberTexts(dashboard.byLocation(), u"text"_s),
              QStringList({u"2"_s, u"0"_s}));
}

} // namespace
