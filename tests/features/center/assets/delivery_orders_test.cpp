/*
 * Exercises delivery orders against a scripted back-end, from the pure functions that shape items,
 * request bodies and form fields up to the list, item, flow and detail states. A state test
 * scripts the replies, drives the state object, then reads its rows, its signals or the requests
 * the back-end logged. Replies land through the event loop, so a test has to wait for a phase, a
 * count or a value before it reads what a request changed. The states share one signed-in session,
 * and the rights granted to it decide which actions they offer, also after they were built. The
 * detail tests also share one order that the replies are made from, so a change to it shows after
 * the next load.
 */
#include "core/platform/launcher.h"
#include "features/center/assets/delivery_items_state.h"
#include "features/center/assets/delivery_order_detail_state.h"
#include "features/center/assets/delivery_orders_state.h"
#include "features/center/core/center_api.h"
#include "features/center/form/form_page_state.h"
#include "features/center/search/search_picker_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/features/center/center_fixture.h"
#include "tests/support/wait.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::center::FormPageState;
using velto::core::Json;
namespace core = velto::core;
using velto::test::memberTexts;
namespace assets = velto::center::assets;

namespace {

// Keeps the order of the form's fields, so a test can compare a leading run of keys as well as
// look for one.
QStringList keys(const std::vector<velto::center::FF> &fields)
{
    QStringList out;
    for (const auto &f : fields)
        out.append(f.key);
    return out;
}

// A direction the code does not know, such as "teleport", and an empty one both fall back to the
// title for outgoing goods instead of giving an empty title.
TEST(DeliveryOrders, DefaultTitleByDirection)
{
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"outgoing", u"Surat Jalan Keluar Barang"}, {u"incoming", u"Surat Jalan Masuk Barang"},
        {u"return", u"Surat Pengembalian Barang"},   {u"internal", u"Surat Jalan Internal"},
        {u"release", u"Surat Pengeluaran Barang"},   {u"teleport", u"Surat Jalan Keluar Barang"},
        {u"", u"Surat Jalan Keluar Barang"}};
    for (const auto &[direction, title] : cases)
        EXPECT_EQ(assets::defaultTitle(QString::fromUtf16(direction)), QString::fromUtf16(title));
}

TEST(DeliveryOrders, CreatedBodyDefaultsAndItems)
{
    // Three kinds of item: one built from an asset, one typed in with padded and blank text, and
    // one whose asset_id is blank. The blank asset_id must drop out of the body, not travel as
    // spaces or null.
    const std::vector<Json> items = {
        assets::itemFromAsset(
            {{"id", "a1"}, {"name", "Bor"}, {"asset_code", "AST-1"}, {"tracking_mode", "asset"}}),
        {{"item_name", " Kardus "}, {"asset_code_snapshot", "  "}, {"unit", "Box"}},
        {{"asset_id", "  "}, {"item_name", "Lakban"}, {"quantity", 3}, {"item_notes", "biru"}}};
    // The title is blank, so the body has to take the default for "return". The order number is
    // null and the notes are empty, which end up differently: the number is sent as "" and the
    // notes as null.
    const Json body = assets::deliveryOrderBody({{"direction", "return"},
                                                 {"title", "   "},
                                                 {"order_number", nullptr},
                                                 {"purpose", " Proyek "},
                                                 {"from_location_id", "7"},
                                                 {"notes", ""}},
                                                items);
    EXPECT_EQ(body["order_number"], "");
    EXPECT_EQ(body["title"], "Surat Pengembalian Barang");
    EXPECT_EQ(body["direction"], "return");
    // Text is trimmed on its way into the body: " Proyek " is sent as "Proyek".
    EXPECT_EQ(body["purpose"], "Proyek");
    EXPECT_EQ(body["from_location_id"], "7");
    EXPECT_TRUE(body["notes"].is_null());
    // Checked apart from the null test below, because the key has to be present even when no
    // template was chosen.
    EXPECT_TRUE(body.contains("letterhead_template_id"));
    EXPECT_TRUE(body["letterhead_template_id"].is_null());
    EXPECT_EQ(body["letterhead_variant"], "velto");
    // Comparing the whole array also catches surplus keys: the second and third items must have no
    // asset_id at all. A missing quantity becomes 1, while the given 3 stays. A unit that was not
    // given stays null for a typed item; "Unit" on the first one comes from itemFromAsset.
    const Json expected = Json::parse(R"([
        {"asset_id": "a1", "item_name": "Bor", "asset_code_snapshot": "AST-1", "unit": "Unit",
         "item_description": null, "quantity": 1, "item_notes": null},
        {"item_name": "Kardus", "asset_code_snapshot": null, "unit": "Box",
         "item_description": null, "quantity": 1, "item_notes": null},
        {"item_name": "Lakban", "asset_code_snapshot": null, "unit": null,
         "item_description": null, "quantity": 3, "item_notes": "biru"}])");
    EXPECT_EQ(body["items"], expected);
    // Keys in the order the server documents.
    EXPECT_EQ(body.begin().key(), "order_number");
    // end() is one past the last entry, so it is stepped back once to reach the last key. Just the
    // two ends of the order are pinned here.
    EXPECT_EQ((--body.end()).key(), "items");
}

TEST(DeliveryOrders, ItemUnitsFromTheAsset)
{
    // The unit hangs on the tracking mode first. A consumable uses its stock_unit, or "Pcs"
    // without one; an asset with no tracking mode gets "Unit" even though its stock_unit says
    // "rim".
    EXPECT_EQ(assets::itemFromAsset({{"tracking_mode", "consumable"}})["unit"], "Pcs");
    EXPECT_EQ(
        assets::itemFromAsset({{"tracking_mode", "consumable"}, {"stock_unit", "rim"}})["unit"],
        "rim");
    EXPECT_EQ(assets::itemFromAsset({{"stock_unit", "rim"}})["unit"], "Unit");
    // An asset without an id gives an empty string rather than a missing key, which
    // deliveryOrderBody then treats like any blank asset_id and leaves out.
    EXPECT_EQ(assets::itemFromAsset(Json::object())["asset_id"], "");
}

// Base for the tests that need a session. It signs in without granting a right, so a test that
// depends on one calls grant first.
class DeliveryOrdersTest : public velto::test::ApiTest
{
protected:
    // The base class is built before the members, so client already exists when center takes it.
    DeliveryOrdersTest() : center(*client) { signIn(); }

    // Scripts the profile reply with these permissions and waits until the session has loaded it.
    // Without the wait a test could still see the earlier rights. A later call replaces the set,
    // so an empty list takes the rights away again.
    void grant(const std::vector<std::string> &permissions)
    {
        backend.onJson("GET", u"/center/api/v1/auth/me"_s, 200,
                       {{"success", true}, {"data", {{"permissions", permissions}}}});
        velto::test::await(center.loadSession());
    }

    CenterApi center;
};

TEST_F(DeliveryOrdersTest, TemplatesOfferedOnlyWhenActive)
{
    // t1 is the default but inactive, so it must go. t2 does not say whether it is active and is
    // kept: a missing is_active counts as active.
    const std::vector<Json> templates = assets::activeTemplates(
        {{{"id", "t1"}, {"name", "Lama"}, {"is_active", false}, {"is_default", true}},
         {{"id", "t2"}, {"name", "Kop A"}},
         {{"id", "t3"}, {"name", "Kop B"}, {"is_active", true}, {"is_default", true}}});
    EXPECT_EQ(templates.size(), 2u);
    const auto spec = assets::deliveryOrderSpec(center, {Json::object()}, templates);
    EXPECT_EQ(spec.subtitle, u"1 barang"_s);
    EXPECT_EQ(spec.submitLabel, u"Simpan sebagai draf"_s);
    EXPECT_EQ(keys(spec.fields).mid(0, 7),
              QStringList({u"direction"_s, u"title"_s, u"order_number"_s, u"external_number"_s,
                           u"letter_date"_s, u"letterhead_template_id"_s, u"sender_name"_s}));
    // Index 5 is letterhead_template_id in the key list above; it has one option for t2 and one
    // for t3.
    EXPECT_EQ(spec.fields[5].options.size(), 2u);
    // The date is passed in, which keeps the expected value fixed whatever day the test runs. t3
    // is preselected as the default among the active templates, not t2, which comes first.
    const Json initial = assets::deliveryOrderInitial(templates, QDate(2026, 12, 18));
    EXPECT_EQ(initial, Json::parse(R"({"direction": "outgoing", "letter_date": "2026-12-18",
                                       "letterhead_template_id": "t3"})"));
    // Nothing active: no template field, nothing preselected.
    const auto none = assets::activeTemplates({{{"id", "t1"}, {"is_active", false}}});
    EXPECT_FALSE(keys(assets::deliveryOrderSpec(center, {}, none).fields)
                     .contains(u"letterhead_template_id"_s));
    EXPECT_FALSE(
        assets::deliveryOrderInitial(none, QDate(2026, 1, 2)).contains("letterhead_template_id"));
}

TEST_F(DeliveryOrdersTest, FilterSelectionAndBatchPrint)
{
    grant({"operational:asset:transfer"});
    // The records are uneven on purpose of the checks below: d2 has no item count, place,
    // recipient or letter date, and d3 has a direction without a label.
    backend.onJson("GET", u"/center/api/v1/assets/delivery-orders"_s, 200, Json::parse(R"({
        "success": true, "data": [
        {"id": "d1", "order_number": "SJ/1", "title": "Kirim", "direction": "outgoing",
         "status": "draft", "item_count": 2, "to_location_name": "Gudang",
         "recipient_name": "Budi", "letter_date": "2026-12-01"},
        {"id": "d2", "order_number": "SJ/2", "title": "Balik", "direction": "return",
         "status": "issued", "created_at": "2026-12-02"},
        {"id": "d3", "order_number": "SJ/3", "title": "X", "direction": "moon",
         "status": "delivered"}]})"));
    assets::DeliveryOrdersState orders(center);
    orders.reload();
    ASSERT_EVENTUALLY_EQ(orders.phase(), u"ready"_s);
    EXPECT_EQ(memberTexts(orders.rows(), u"title"_s),
              QStringList({u"SJ/1"_s, u"SJ/2"_s, u"SJ/3"_s}));
    // The line joins the parts that are known. d1 has all four; d2 has no item_count, which reads
    // as 0, and no letter_date, so created_at supplies the date. Absent parts leave no empty
    // separator behind.
    EXPECT_EQ(orders.rows().at(0).toMap().value(u"meta"_s),
              u"2 barang · ke Gudang · Budi · 1 Des 2026"_s);
    EXPECT_EQ(orders.rows().at(1).toMap().value(u"meta"_s), u"0 barang · 2 Des 2026"_s);
    // An unknown direction is shown as the server sent it, so "moon" stays visible instead of
    // being passed off as a known one.
    EXPECT_EQ(memberTexts(orders.rows(), u"subtitle"_s),
              QStringList({u"Kirim · Keluar"_s, u"Balik · Pengembalian"_s, u"X · moon"_s}));
    orders.setFilter(u"issued"_s);
    EXPECT_EQ(memberTexts(orders.rows(), u"id"_s), QStringList{u"d2"_s});
    orders.setFilter(u"cancelled"_s);
    EXPECT_TRUE(orders.rows().isEmpty());
    orders.setFilter(QString());

    // Tap opens while nothing is chosen; a long press starts choosing; taps then toggle.
    EXPECT_TRUE(orders.canCreate());
    // The result tells the caller whether to open the order. False means that the tap was spent on
    // choosing.
    EXPECT_TRUE(orders.tap(u"d1"_s));
    orders.toggle(u"d3"_s);
    EXPECT_FALSE(orders.tap(u"d1"_s));
    // d3 came in through toggle and d1 through the tap, which makes two.
    EXPECT_EQ(orders.title(), u"2 dipilih"_s);
    // Creating is off while orders are being chosen, even though the right for it is still held.
    EXPECT_FALSE(orders.canCreate());
    orders.setFilter(u"draft"_s); // hidden rows stay chosen
    const QVariantMap print = orders.printRequest();
    EXPECT_EQ(print.value(u"path"_s), u"/assets/delivery-orders/batch-print"_s);
    // The ids follow the order of choosing, d3 then d1, not the order of the rows. Both are sent
    // although d3 is hidden by the draft filter.
    EXPECT_EQ(print.value(u"query"_s).toMap().value(u"ids"_s), u"d3,d1"_s);
    EXPECT_TRUE(print.value(u"fileName"_s).toString().startsWith(u"surat-jalan-"_s));
    EXPECT_FALSE(orders.tap(u"d3"_s));
    EXPECT_FALSE(orders.tap(u"d1"_s)); // the last one untapped ends choosing
    EXPECT_EQ(orders.title(), u"Surat jalan"_s);
    // With the choice empty again, a tap is back to opening. d2 is issued and so hidden by the
    // draft filter, which does not matter to tap.
    EXPECT_TRUE(orders.tap(u"d2"_s));
    // The list state is not rebuilt or reloaded here: canCreate has to follow the session's
    // current rights.
    grant({});
    EXPECT_FALSE(orders.canCreate());
}

TEST_F(DeliveryOrdersTest, ItemsPageRefusesDuplicatesAndKeepsLinkedNames)
{
    // The page starts with one linked asset, so the duplicate check has something to meet.
    assets::DeliveryItemsState items(center,
                                     {{{"id", "a1"}, {"name", "Bor"}, {"asset_code", "AST-1"}}});
    QStringList toasts;
    QObject::connect(&items, &assets::DeliveryItemsState::toast,
                     [&](const QString &m, bool) { toasts.append(m); });
    EXPECT_EQ(items.nextLabel(), u"Lanjut · 1 barang"_s);
    // The same id is refused with a toast that names the asset code, and the list keeps its single
    // entry.
    items.addAsset(QVariantMap{{u"id"_s, u"a1"_s}, {u"asset_code"_s, u"AST-1"_s}});
    EXPECT_EQ(toasts, QStringList{u"AST-1 sudah ada di daftar"_s});
    EXPECT_EQ(items.items().size(), 1u);

    QSignalSpy forms(&items, &assets::DeliveryItemsState::formRequested);
    // Index -1 asks for a form for a new item not tied to an asset; an index from 0 up edits that
    // row. The form arrives as the first argument of formRequested.
    items.editItem(-1);
    auto *free = forms.at(0).at(0).value<FormPageState *>();
    EXPECT_EQ(free->title(), u"Barang luar"_s);
    free->edit(u"item_name"_s, u"Kardus"_s);
    // An emptied quantity must stop the submit with an error on that field. The same form is then
    // corrected and submitted again, so a refusal must leave it usable.
    free->edit(u"quantity"_s, QString());
    free->submit();
    EXPECT_FALSE(free->errors().value(u"quantity"_s).toString().isEmpty());
    free->edit(u"quantity"_s, u"4"_s);
    free->submit();
    ASSERT_EVENTUALLY_EQ(items.items().size(), 2u);
    EXPECT_EQ(items.items()[1]["quantity"], 4);
    // No unit was entered in the form, so this one is its default.
    EXPECT_EQ(items.items()[1]["unit"], "Unit");
    EXPECT_FALSE(items.rows().at(1).toMap().value(u"linked"_s).toBool());
    // Two free items of the same name are never duplicates.
    items.addAsset(QVariantMap{{u"name"_s, u"Kardus"_s}});
    EXPECT_EQ(items.items().size(), 3u);
    // Takes the extra item out by row index, leaving the linked one at 0 and the free one at 1.
    items.remove(2);

    items.editItem(0);
    // Adding items directly asked for no form, so this is the second signal.
    auto *linked = forms.at(1).at(0).value<FormPageState *>();
    EXPECT_EQ(linked->title(), u"Ubah barang"_s);
    const QVariantList fields = linked->fields();
    // The first two fields of a linked item are locked; what is printed about the asset must go on
    // matching its record.
    EXPECT_TRUE(fields.at(0).toMap().value(u"readOnly"_s).toBool());
    EXPECT_TRUE(fields.at(1).toMap().value(u"readOnly"_s).toBool());
    linked->edit(u"quantity"_s, u"2"_s);
    linked->submit();
    ASSERT_EVENTUALLY_EQ(items.items()[0]["quantity"], 2);
    // Saving merges the form into the item. The asset_id and the name must survive an edit that
    // changed just the quantity.
    EXPECT_EQ(items.items()[0]["asset_id"], "a1");
    EXPECT_EQ(items.items()[0]["item_name"], "Bor");
    EXPECT_EQ(items.rows().at(0).toMap().value(u"trailing"_s), u"2 Unit"_s);

    QSignalSpy finished(&items, &assets::DeliveryItemsState::finished);
    items.finish();
    EXPECT_EQ(finished.size(), 1);
    // The flag is true when the page ends through finish.
    EXPECT_TRUE(finished.at(0).at(0).toBool());
}

TEST_F(DeliveryOrdersTest, FlowFromOneAssetToADraftWithAServerNumber)
{
    grant({"operational:asset:transfer"});
    // The template list fails to load on purpose: the flow must still reach the header form,
    // without the template field.
    backend.onJson("GET", u"/center/api/v1/assets/letterhead-templates"_s, 500,
                   {{"success", false}, {"message", "rusak"}});
    // Echoes what was sent but puts in its own id and number. The number in the toast can
    // therefore only have come from the reply, since the request carries an empty one.
    backend.on("POST", u"/center/api/v1/assets/delivery-orders"_s, [](const auto &request, auto r) {
        Json order = request.json();
        order["id"] = "d9";
        order["order_number"] = "SJ/2026/0009";
        r.json(201, {{"success", true}, {"data", order}});
    });
    assets::DeliveryOrderForms forms(center);
    QSignalSpy pages(&forms, &assets::DeliveryOrderForms::itemsRequested);
    QSignalSpy headers(&forms, &assets::DeliveryOrderForms::formRequested);
    QSignalSpy created(&forms, &assets::DeliveryOrderForms::created);
    QStringList toasts;
    QObject::connect(&forms, &assets::DeliveryOrderForms::toast,
                     [&](const QString &m, bool) { toasts.append(m); });
    // Leaving the items page creates nothing.
    forms.open(std::vector<Json>{});
    // Ends the first page without finishing it. The header and POST counts further down would show
    // it if this had gone on.
    pages.at(0).at(0).value<assets::DeliveryItemsState *>()->cancel();
    forms.open(std::vector<Json>{{{"id", "a1"}, {"name", "Bor"}, {"asset_code", "AST-1"}}});
    // Stops the test here if the second page is missing, because the next line reads index 1.
    ASSERT_EQ(pages.size(), 2);
    auto *items = pages.at(1).at(0).value<assets::DeliveryItemsState *>();
    items->finish();
    ASSERT_EVENTUALLY_EQ(headers.size(), 1);
    auto *form = headers.at(0).at(0).value<FormPageState *>();
    EXPECT_EQ(form->subtitle(), u"1 barang"_s);
    EXPECT_FALSE(memberTexts(form->fields(), u"key"_s).contains(u"letterhead_template_id"_s));
    // Submitted untouched: the initial values and the defaults of the body are enough for a draft.
    form->submit();
    ASSERT_EVENTUALLY_EQ(created.size(), 1);
    EXPECT_EQ(created.at(0).at(0).toString(), u"d9"_s);
    EXPECT_EQ(toasts, QStringList{u"Surat jalan SJ/2026/0009 dibuat"_s});
    EXPECT_EQ(backend.count("POST", u"/center/api/v1/assets/delivery-orders"_s), 1);
    const auto &requests = backend.requests();
    // Picks the first POST from the log, which also holds the GETs for the session and the
    // templates.
    const Json sent = std::find_if(requests.begin(), requests.end(), [](const auto &r) {
                          return r.method == "POST";
                      })->json();
    EXPECT_EQ(sent["title"], "Surat Jalan Keluar Barang");
    EXPECT_EQ(sent["order_number"], "");
    EXPECT_EQ(sent["items"][0]["asset_id"], "a1");
}

// Adds one order and its GET reply. A test changes the order and loads again to see the state
// react.
class DeliveryOrderDetailTest : public DeliveryOrdersTest
{
protected:
    DeliveryOrderDetailTest()
    {
        // The id holds a slash, which has to be encoded as %2F or it would split into two path
        // segments. The handler reads order when a request comes in, so it serves the latest
        // change.
        backend.on("GET", u"/center/api/v1/assets/delivery-orders/SJ%2F1"_s,
                   [this](const auto &, auto r) {
                       r.json(200, {{"success", true}, {"data", order}});
                   });
    }

    // The items cover the fallbacks. The first has an empty item_name, no code snapshot and no
    // quantity, so it shows asset_name, asset_code and 1. The second has both codes, and the
    // snapshot "K-1" wins over "X".
    Json order = Json::parse(R"({"id": "SJ/1", "order_number": "SJ/2024/001", "status": "draft",
        "direction": "return", "title": "Balik", "from_location_name": "Gudang",
        "recipient_name": "Budi", "recipient_phone": "0812", "driver_phone": "0813",
        "letterhead_variant": "velto",
        "items": [{"item_name": "", "asset_name": "Bor", "asset_code": "AST-1",
                   "serial_number": "SN9", "unit": "Unit", "category": "tools"},
                  {"item_name": "Kardus", "asset_code_snapshot": "K-1", "asset_code": "X",
                   "quantity": 5, "unit": "Box"}]})");
};

TEST_F(DeliveryOrderDetailTest, ReadsTheOrderAndOffersStepsByStatusAndRight)
{
    grant({"operational:asset:transfer"});
    assets::DeliveryOrderDetailState detail(center);
    detail.setOrderId(u"SJ/1"_s);
    ASSERT_EVENTUALLY_EQ(detail.phase(), u"ready"_s);
    const QVariantMap head = detail.header();
    EXPECT_EQ(head.value(u"number"_s), u"SJ/2024/001"_s);
    EXPECT_EQ(head.value(u"direction"_s), u"Pengembalian"_s);
    // The order names no destination, so a dash stands in for it and the arrow keeps both ends.
    EXPECT_EQ(head.value(u"route"_s), u"Gudang  →  —"_s);
    EXPECT_EQ(detail.itemsTitle(), u"Barang · 2"_s);
    EXPECT_EQ(memberTexts(detail.items(), u"title"_s), QStringList({u"Bor"_s, u"Kardus"_s}));
    EXPECT_EQ(memberTexts(detail.items(), u"subtitle"_s),
              QStringList({u"AST-1 · SN9"_s, u"K-1"_s}));
    EXPECT_EQ(memberTexts(detail.items(), u"trailing"_s), QStringList({u"1 Unit"_s, u"5 Box"_s}));
    EXPECT_EQ(memberTexts(detail.details(), u"label"_s),
              QStringList({u"Nomor eksternal"_s, u"Tanggal surat"_s, u"Tujuan"_s, u"Pengirim"_s,
                           u"Penerima"_s, u"Driver"_s, u"Kendaraan"_s, u"Jadwal"_s, u"Diterima"_s,
                           u"Kop surat"_s}));
    // Positions 4 and 5 are the recipient and the driver. Name and phone are joined when both are
    // there; the driver has just a phone, shown without a separator.
    EXPECT_EQ(memberTexts(detail.details(), u"value"_s).mid(4, 2),
              QStringList({u"Budi · 0812"_s, u"0813"_s}));
    // The file name is built from the order number with its slashes turned into dashes, while the
    // path uses the encoded id. The two differ in this order, so a mix-up would show.
    EXPECT_EQ(detail.printRequest().value(u"fileName"_s), u"surat-jalan-SJ-2024-001.html"_s);
    EXPECT_EQ(detail.printRequest().value(u"path"_s), u"/assets/delivery-orders/SJ%2F1/print"_s);

    // quiet: the status's grey pill is drawn in the dark card's own ink.
    const struct
    {
        const char *status;
        QStringList labels;
        bool quiet;
    } cases[] = {{"draft", {u"Terbitkan"_s, u"Batalkan"_s}, true},
                 {"issued", {u"Tandai terkirim"_s, u"Batalkan"_s}, false},
                 {"delivered", {}, false},
                 {"cancelled", {}, false},
                 {"lost", {u"Batalkan"_s}, false}};
    // Each pass changes the served order and loads again. Issued and draft orders offer the next
    // step and cancelling, closed ones nothing, and the unknown "lost" can still be cancelled.
    for (const auto &c : cases) {
        order["status"] = c.status;
        detail.reload();
        ASSERT_EVENTUALLY_EQ(detail.header().value(u"status"_s).toString(),
                             QString::fromUtf8(c.status));
        EXPECT_EQ(memberTexts(detail.operations(), u"label"_s), c.labels) << c.status;
        EXPECT_EQ(detail.header().value(u"quietStatus"_s).toBool(), c.quiet) << c.status;
    }
    EXPECT_TRUE(detail.question(u"cancel"_s).value(u"danger"_s).toBool());
    EXPECT_FALSE(detail.question(u"issue"_s).value(u"danger"_s).toBool());
    EXPECT_EQ(detail.question(u"mark-delivered"_s).value(u"confirmLabel"_s), u"Terkirim"_s);
    // The loop left the status at "lost", which offers cancelling to someone with the right. The
    // empty list therefore comes from the lost right and not from the status.
    grant({});
    EXPECT_TRUE(detail.operations().isEmpty());
}

TEST_F(DeliveryOrderDetailTest, StepPostsAndLoadsAgain)
{
    grant({"operational:asset:transfer"});
    backend.on("POST", u"/center/api/v1/assets/delivery-orders/SJ%2F1/issue"_s,
               [this](const auto &request, auto r) {
                   EXPECT_EQ(request.json(), Json::object());
                   // Changes the shared order, so the GET that follows the step serves the new
                   // status too.
                   order["status"] = "issued";
                   r.json(200, {{"success", true}, {"data", order}});
               });
    assets::DeliveryOrderDetailState detail(center);
    QStringList toasts;
    QObject::connect(&detail, &assets::DeliveryOrderDetailState::toast,
                     [&](const QString &m, bool) { toasts.append(m); });
    detail.setOrderId(u"SJ/1"_s);
    ASSERT_EVENTUALLY_EQ(detail.phase(), u"ready"_s);
    detail.run(u"issue"_s);
    ASSERT_EVENTUALLY_EQ(detail.header().value(u"status"_s).toString(), u"issued"_s);
    EXPECT_EQ(toasts, QStringList{u"Status diperbarui"_s});
    // One load for setOrderId and one after the step: the screen reads the order again and does
    // not rest on the POST reply alone.
    EXPECT_EQ(backend.count("GET", u"/center/api/v1/assets/delivery-orders/SJ%2F1"_s), 2);
}

// Every user may ask for the public link, whatever their rights: the sheet gets the link, "Salin
// tautan" puts it on the clipboard; a failed request, and an answer that is no web address, end
// in an error toast and no sheet.
TEST_F(DeliveryOrderDetailTest, PublicLinkForEveryUser)
{
    grant({});
    // The handler captures these two by reference, so the test steers the next reply by assigning
    // to them.
    Json answer = {{"public_url", "https://center.example/p/sj/abc"}};
    int status = 200;
    backend.on("POST", u"/center/api/v1/assets/delivery-orders/SJ%2F1/public-link"_s,
               [&](const auto &request, auto r) {
                   EXPECT_EQ(request.json(), Json::object());
                   if (status == 200)
                       r.json(200, {{"success", true}, {"data", answer}});
                   else
                       r.json(status, {{"success", false}, {"message", "Tautan gagal dibuat"}});
               });
    assets::DeliveryOrderDetailState detail(center);
    QSignalSpy ready(&detail, &assets::DeliveryOrderDetailState::linkReady);
    QSignalSpy toasts(&detail, &assets::DeliveryOrderDetailState::toast);
    detail.setOrderId(u"SJ/1"_s);
    ASSERT_EVENTUALLY_EQ(detail.phase(), u"ready"_s);
    detail.publicLink();
    ASSERT_EVENTUALLY_EQ(ready.size(), 1);
    EXPECT_EQ(ready.at(0).at(0).toString(), u"https://center.example/p/sj/abc"_s);
    detail.copyLink();
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts.at(0).at(0).toString(), u"Tautan disalin"_s);
    // The second argument of toast marks an error; here it must be false.
    EXPECT_FALSE(toasts.at(0).at(1).toBool());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"https://center.example/p/sj/abc"_s);

    // "Bagikan tautan": the order's title, number and the link go out as a text file whose
    // folder is shown; where no folder opens, they are copied and the toast says so.
    for (const bool folderOpens : {true, false}) {
        SCOPED_TRACE(folderOpens);
        // A fake stands in for the platform launcher, so no real folder opens and the test decides
        // whether opening succeeds.
        core::FakeLauncher launcher;
        launcher.result = folderOpens;
        core::Launcher::setInstance(&launcher);
        // Toasts pile up over both passes, so each one compares with the count at its own start.
        const auto before = toasts.size();
        detail.shareLink();
        // Waits for the launcher call and the toast together. When the folder opens no toast is
        // due, so that half holds from the start and the launcher call is what is awaited.
        const bool done = QTest::qWaitFor(
            [&] {
                return !launcher.opened.empty() && toasts.size() == before + (folderOpens ? 0 : 1);
            },
            5000);
        // Takes the fake out before it goes out of scope, and before the assertion below, which
        // would leave the test on failure with a dangling instance still set.
        core::Launcher::setInstance(nullptr);
        ASSERT_TRUE(done);
        if (!folderOpens) {
            EXPECT_FALSE(toasts.last().at(1).toBool());
            EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(
                u"Balik SJ/2024/001\nhttps://center.example/p/sj/abc"_s))
                << QGuiApplication::clipboard()->text().toStdString();
        }
    }
    // Starts the count afresh, so the indexes below are 0 for the copy, 1 for the failed request
    // and 2 for the refused answer.
    toasts.clear();
    // The clipboard once more holds the link alone.
    detail.copyLink();
    ASSERT_EQ(toasts.size(), 1);

    status = 500;
    detail.publicLink();
    ASSERT_EVENTUALLY_EQ(toasts.size(), 2);
    EXPECT_TRUE(toasts.at(1).at(1).toBool());
    // A failed request must release the busy flag, or the link could not be asked for again.
    EXPECT_FALSE(detail.linkBusy());
    status = 200;
    // The request succeeds this time, but the address has a scheme that is not a web one. It has
    // to end as an error, with linkReady still at its single earlier signal.
    answer["public_url"] = "javascript:alert(1)";
    detail.publicLink();
    ASSERT_EVENTUALLY_EQ(toasts.size(), 3);
    EXPECT_EQ(toasts.at(2).at(0).toString(), u"Tautan publik tidak valid."_s);
    EXPECT_TRUE(toasts.at(2).at(1).toBool());
    EXPECT_EQ(ready.size(), 1);
    // Nothing is left to copy from the refused answer.
    detail.copyLink();
    // The count stays at 3, so copying without a link gives no toast. The refused answer has also
    // cleared the link that was held before it.
    EXPECT_EQ(toasts.size(), 3);
    // One request each for the good link, the failure and the refused answer. Copying and sharing
    // reuse the link already held.
    EXPECT_EQ(backend.count("POST", u"/center/api/v1/assets/delivery-orders/SJ%2F1/public-link"_s),
              3);
}

TEST_F(DeliveryOrderDetailTest, OrderWithoutItemsAndAFailedLoad)
{
    grant({});
    // Removes the key altogether, which must read as an empty list and not as a failed load. No
    // rights are granted, so reading an order needs none of them.
    order.erase("items");
    assets::DeliveryOrderDetailState detail(center);
    detail.setOrderId(u"SJ/1"_s);
    ASSERT_EVENTUALLY_EQ(detail.phase(), u"ready"_s);
    EXPECT_EQ(detail.itemsTitle(), u"Barang · 0"_s);
    EXPECT_TRUE(detail.items().isEmpty());
    backend.onJson("GET", u"/center/api/v1/assets/delivery-orders/x"_s, 500,
                   {{"success", false}, {"message", "Rusak"}});
    // A second state on the same session; its failed load ends in the phase "failed" instead of
    // leaving the screen loading.
    assets::DeliveryOrderDetailState broken(center);
    broken.setOrderId(u"x"_s);
    ASSERT_EVENTUALLY_EQ(broken.phase(), u"failed"_s);
}

} // namespace
