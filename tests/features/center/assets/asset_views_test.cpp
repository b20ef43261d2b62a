/*
 * Loads the asset screens' QML in a window against a scripted backend and checks what they show
 * and which requests they send. The fixture's constructor sets up sign-in, palette, CenterApi
 * instance and navigator, and answers the delivery-order routes from the demo data. A test adds
 * its own answers before load(), since a screen may ask for data as soon as it exists. It then
 * drives items found by name and waits with showing() or waitFor(), because answers and animations
 * arrive later. The destructor fails a test whose QML warned and then puts the global state back.
 */
#include "core/theme/fonts.h"
#include "core/theme/velto_palette.h"
#include "features/center/assets/assets_routes.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_nav.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/demo_data.h"
#include "tests/support/qml_smoke.h"

#include <QDir>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::core::Json;
using velto::test::demoData;
using velto::test::QmlSmoke;

namespace {

// The delivery-order and scanner screens over the demo's own records.
class AssetViewTest : public velto::test::ApiTest
{
protected:
    // The base class is built before center, so its client can be dereferenced here.
    AssetViewTest() : center(*client)
    {
        allowSlowAnswers();
        // The pictures show the program's own faces and icons.
        (void)velto::core::loadBundledFonts();
        signIn();
        // An unset or unreadable variable reads as 0 and gives use(false); only the value 1
        // switches the palette.
        velto::core::VeltoColors::use(qEnvironmentVariableIntValue("VELTO_SHOT_DARK") == 1);
        // A raw pointer to a member: it has to be cleared again before center is destroyed.
        CenterApi::setInstance(&center);
        // Answers true to any route and goes nowhere, so no test depends on a real navigator.
        velto::center::setNavigator([](const QString &) { return true; });
        backend.onJson("GET", u"/center/api/v1/auth/me"_s, 200, demoData(u"center_auth_me.json"_s));
        const Json seed = demoData(u"center_assets.json"_s);
        // Copied into a member because the tests look up names and ids in it long after seed is
        // gone.
        orders = seed["delivery_orders"];
        backend.onJson("GET", u"/center/api/v1/assets/delivery-orders"_s, 200,
                       {{"success", true}, {"data", orders}});
        // Each order's own route answers with the very record the list holds, so a detail page
        // opened by id shows the same number and status as its row.
        for (const Json &order : orders)
            backend.onJson("GET",
                           u"/center/api/v1/assets/delivery-orders/"_s +
                               QString::fromStdString(order["id"].get<std::string>()),
                           200, {{"success", true}, {"data", order}});
    }
    ~AssetViewTest() override
    {
        // Asked while qml still exists, since it holds the messages.
        EXPECT_TRUE(qml->noWarnings()) << qml->messages().join(u'\n').toStdString();
        // Members are destroyed only after this body has run, so without the reset the screens
        // would outlive the navigator and the CenterApi instance taken away below.
        qml.reset();
        velto::core::VeltoColors::use(false);
        velto::center::setNavigator({});
        CenterApi::setInstance(nullptr);
    }

    // view is a file name within the Assets module and route becomes the root item's "route"
    // property, set at creation so that bindings see it from the start. The tests pass a "gate" in
    // it and, for some screens, "args". The result has to be asserted, as the later lookups mean
    // nothing without a loaded screen.
    bool load(const QString &view, const QVariantMap &route)
    {
        QmlSmoke::Options options;
        options.windowSize = QSize(900, 900);
        // Unset, unreadable, zero and negative widths all keep 900; 400 gives a window of 400 by
        // 900. The width holds for the checks too, not just for the pictures.
        if (const int width = qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH"); width > 0)
            options.windowSize.setWidth(width);
        options.initialProperties = {{u"route"_s, route}};
        return qml->load(QUrl(u"qrc:/qt/qml/Velto/Center/Assets/"_s + view), options);
    }
    // Does nothing unless VELTO_SHOT_DIR is set, so ordinary runs skip the wait as well. The
    // folder has to exist already, as save() creates none.
    void shot(const QString &name)
    {
        const QString dir = qEnvironmentVariable("VELTO_SHOT_DIR");
        if (dir.isEmpty() || !qml->window())
            return;
        // Gives running transitions time to end, so the picture doesn't catch a page halfway.
        QTest::qWait(300);
        qml->window()->grabWindow().save(QDir(dir).filePath(name + u".png"_s));
    }
    // Looks the item up anew at each poll, since it may not exist yet or may be replaced
    // meanwhile. isVisible() is false under a hidden parent but says nothing of size: an item of
    // no height still counts as showing.
    bool showing(const QString &name)
    {
        return qml->waitFor([&] { return qml->item(name) && qml->item(name)->isVisible(); });
    }

    CenterApi center;
    Json orders;
    // A test may put a new one in its place to load another screen with an empty message list; the
    // destructor then checks only the last.
    std::unique_ptr<QmlSmoke> qml = std::make_unique<QmlSmoke>();
};

// Works on the first demo order, so the demo data must hold at least one. Choosing a row turns the
// bar's title into a count and swaps the add button for the print button.
TEST_F(AssetViewTest, DeliveryOrdersListFiltersAndChooses)
{
    ASSERT_TRUE(load(u"DeliveryOrdersScreen.qml"_s, {{u"gate"_s, u"Surat jalan"_s}}));
    const QString first = QString::fromStdString(orders[0]["order_number"].get<std::string>());
    ASSERT_TRUE(showing(u"order_"_s + first));
    EXPECT_EQ(qml->property(u"deliveryOrdersBar"_s, "title").toString(), u"Surat jalan"_s);
    EXPECT_TRUE(showing(u"deliveryOrdersAdd"_s));
    shot(u"delivery_orders"_s);
    // Emits the row's signal by name, which spares the test a real press held down for the
    // long-press time.
    QMetaObject::invokeMethod(qml->item(u"order_"_s + first), "longPressed");
    ASSERT_TRUE(qml->waitFor([&] {
        return qml->property(u"deliveryOrdersBar"_s, "title").toString() == u"1 dipilih"_s;
    }));
    // No wait is needed from here: the changed title has already shown that the selection arrived.
    EXPECT_FALSE(qml->item(u"deliveryOrdersAdd"_s)->isVisible());
    EXPECT_TRUE(qml->item(u"deliveryOrdersPrint"_s)->isVisible());
    shot(u"delivery_orders_chosen"_s);
}

// The rows' look follows the selection as it changes: a long press marks a row selected (its
// check icon and highlight) and a second one clears it again.
TEST_F(AssetViewTest, AssetRowsShowTheirSelection)
{
    const Json assets = demoData(u"center_assets.json"_s)["assets"];
    backend.onJson("GET", u"/center/api/v1/assets"_s, 200,
                   {{"success", true}, {"data", assets}, {"meta", {{"total", assets.size()}}}});
    ASSERT_TRUE(load(u"AssetsScreen.qml"_s, {{u"gate"_s, u"Aset"_s}}));
    const QString row = u"asset_"_s + QString::fromStdString(assets[0]["asset_code"]);
    ASSERT_TRUE(showing(row));
    // The pointer is kept through both long presses, so the test relies on the row's item
    // surviving a change of selection instead of being rebuilt.
    QQuickItem *card = qml->item(row);
    EXPECT_FALSE(card->property("highlighted").toBool());
    QMetaObject::invokeMethod(card, "longPressed");
    EXPECT_TRUE(qml->waitFor([&] { return card->property("highlighted").toBool(); }));
    EXPECT_EQ(card->property("icon").toString(), u"check"_s);
    shot(u"assets_selected"_s);
    QMetaObject::invokeMethod(card, "longPressed");
    EXPECT_TRUE(qml->waitFor([&] { return !card->property("highlighted").toBool(); }));
    EXPECT_NE(card->property("icon").toString(), u"check"_s);
}

TEST_F(AssetViewTest, DeliveryOrderPageShowsItsStepsAndDetails)
{
    // The result is dereferenced unchecked, so the demo data must hold an order with status
    // "draft". The reference points into the fixture's orders, which live as long as the test.
    const Json &draft = *std::find_if(orders.begin(), orders.end(),
                                      [](const Json &o) { return o["status"] == "draft"; });
    ASSERT_TRUE(
        load(u"DeliveryOrderDetailScreen.qml"_s,
             {{u"gate"_s, u"Surat jalan"_s},
              {u"args"_s,
               QVariantMap{{u"id"_s, QString::fromStdString(draft["id"].get<std::string>())}}}}));
    // An issue step and a cancel step are what a draft is expected to offer.
    ASSERT_TRUE(showing(u"deliveryOrderStep_issue"_s));
    EXPECT_EQ(qml->item(u"deliveryOrderStep_issue"_s)->property("text").toString(), u"Terbitkan"_s);
    EXPECT_TRUE(showing(u"deliveryOrderStep_cancel"_s));
    EXPECT_TRUE(showing(u"deliveryOrderLink"_s));
    EXPECT_EQ(qml->property(u"deliveryOrderBar"_s, "title").toString(),
              QString::fromStdString(draft["order_number"].get<std::string>()));
    shot(u"delivery_order_detail"_s);
}

// A new order's items page: its empty note until an asset is added, then the row with its hint
// and "Lanjut"; the row is removed from its right-click menu, and again when a pointer drags it
// to the left, and the note is back.
TEST_F(AssetViewTest, DeliveryItemsPageShowsItsNoteAndItsRows)
{
    ASSERT_TRUE(load(u"DeliveryOrdersScreen.qml"_s, {{u"gate"_s, u"Surat jalan"_s}}));
    ASSERT_TRUE(showing(u"deliveryOrdersAdd"_s));
    QMetaObject::invokeMethod(qml->item(u"deliveryOrdersAdd"_s), "clicked");
    ASSERT_TRUE(showing(u"itemsList"_s));
    ASSERT_TRUE(showing(u"itemsEmpty"_s));
    EXPECT_EQ(qml->item(u"itemsEmpty"_s)->property("title").toString(), u"Belum ada barang"_s);
    // A visible item can still have no height and show nothing, so the size is checked apart from
    // showing().
    EXPECT_GT(qml->item(u"itemsEmpty"_s)->height(), 0);
    EXPECT_FALSE(qml->item(u"itemsNext"_s)->property("enabled").toBool());
    shot(u"delivery_items_empty"_s);

    // The page's own items object, reached through the list's parent. Adding to it directly leaves
    // the search and its requests out of this test.
    QObject *items = qml->item(u"itemsList"_s)->parentItem()->property("items").value<QObject *>();
    ASSERT_NE(items, nullptr);
    const Json asset = demoData(u"center_assets.json"_s)["assets"][2];
    // Called by name with a QVariantMap, so a renamed or changed addAsset() isn't caught at
    // compile time; it shows when the wait for the row fails.
    const auto addAsset = [&] {
        QMetaObject::invokeMethod(
            items, "addAsset",
            Q_ARG(QVariantMap,
                  QVariantMap({{u"id"_s, QString::fromStdString(asset["id"])},
                               {u"asset_code"_s, QString::fromStdString(asset["asset_code"])},
                               {u"name"_s, QString::fromStdString(asset["name"])}})));
    };
    addAsset();
    const QString row = u"item_"_s + QString::fromStdString(asset["name"]);
    ASSERT_TRUE(showing(row));
    EXPECT_FALSE(qml->item(u"itemsEmpty"_s)->isVisible());
    EXPECT_EQ(qml->item(u"itemsNext"_s)->property("text").toString(), u"Lanjut · 1 barang"_s);
    EXPECT_TRUE(qml->item(u"itemsNext"_s)->property("enabled").toBool());
    shot(u"delivery_items"_s);

    // With the mouse: "Hapus" of the row's right-click menu removes it.
    QQuickItem *cell = qml->item(row);
    // Once the page has slid in.
    QQuickItem *stack = cell;
    // Climbs from the row to the StackView that holds the page, because that is the item that
    // knows whether a transition is still running.
    while (stack && !stack->inherits("QQuickStackView"))
        stack = stack->parentItem();
    ASSERT_NE(stack, nullptr);
    // The click below is aimed at scene coordinates worked out once, so the page must stand still
    // first: the stack is no longer busy and the row's left edge has come to 16.5 or less.
    ASSERT_TRUE(qml->waitFor([&] {
        return !stack->property("busy").toBool() && cell->mapToScene(QPointF(0, 0)).x() <= 16.5;
    }));
    QTest::mouseClick(qml->window(), Qt::RightButton, {},
                      cell->mapToScene(cell->boundingRect().center()).toPoint());
    QQuickItem *remove = nullptr;
    // The entry can exist before the menu is laid out; without a width there would be no sensible
    // point to click. The lambda leaves the found item in remove for the lines below.
    ASSERT_TRUE(qml->waitFor([&] {
        remove = qml->item(u"kitMenu_0"_s);
        return remove && remove->isVisible() && remove->width() > 0;
    }));
    EXPECT_EQ(remove->property("modelData").toMap().value(u"label"_s), u"Hapus"_s);
    ASSERT_TRUE(qml->click(remove));
    ASSERT_TRUE(showing(u"itemsEmpty"_s));
    // The row has to be gone altogether, not merely hidden.
    EXPECT_EQ(qml->item(row), nullptr);
    EXPECT_FALSE(qml->item(u"itemsNext"_s)->property("enabled").toBool());

    // A pointer dragged to the left over the row removes it, as a finger's swipe does.
    addAsset();
    ASSERT_TRUE(showing(row));
    // Looked up again, since the old pointer belonged to the row that was removed.
    cell = qml->item(row);
    // Starts at 80% of the row's width and moves left in 12 steps of 5%, ending at 20%. On a row
    // 800 wide that is from 640 to 160, or 480 in all.
    const QPoint start =
        cell->mapToScene(QPointF(cell->width() * 0.8, cell->height() / 2)).toPoint();
    QTest::mousePress(qml->window(), Qt::LeftButton, {}, start);
    // Small moves 16 ms apart make a drag that handlers can follow; a single jump might not be
    // taken for one.
    for (int step = 1; step <= 12; ++step)
        QTest::mouseMove(qml->window(), start - QPoint(int(cell->width() * 0.05 * step), 0), 16);
    // Lets go where the last move ended (12 × 5% = 60%), so the release adds no movement of its
    // own.
    QTest::mouseRelease(qml->window(), Qt::LeftButton, {},
                        start - QPoint(int(cell->width() * 0.6), 0), 16);
    ASSERT_TRUE(showing(u"itemsEmpty"_s));
    EXPECT_EQ(qml->item(row), nullptr);
}

// "Cari aset" twice: an asset picked from the search joins the goods, and the next search (a new
// picker in place of the first) opens without a word about the one let go.
TEST_F(AssetViewTest, TheAssetSearchPicksAndOpensAgainQuietly)
{
    // Ids run from 901 to 912, so "Laptop 3" is asset 903 with the code "AST-903".
    Json rows = Json::array();
    for (int i = 1; i <= 12; ++i)
        rows.push_back({{"id", std::to_string(900 + i)},
                        {"name", "Laptop " + std::to_string(i)},
                        {"asset_code", "AST-" + std::to_string(900 + i)},
                        {"status", "available"}});
    backend.onJson("GET", u"/center/api/v1/assets"_s, 200,
                   {{"success", true}, {"data", rows}, {"meta", {{"total", 12}}}});
    ASSERT_TRUE(load(u"DeliveryOrdersScreen.qml"_s, {{u"gate"_s, u"Surat jalan"_s}}));
    ASSERT_TRUE(showing(u"deliveryOrdersAdd"_s));
    QMetaObject::invokeMethod(qml->item(u"deliveryOrdersAdd"_s), "clicked");
    ASSERT_TRUE(showing(u"itemsSearch"_s));
    ASSERT_TRUE(showing(u"itemsList"_s));
    // findChild() follows QObject children and not the visual tree. The sheet has to exist before
    // the first search opens it, and the same pointer serves both rounds.
    QObject *sheet =
        qml->item(u"itemsList"_s)->parentItem()->findChild<QObject *>(u"itemsSearchSheet"_s);
    ASSERT_NE(sheet, nullptr);
    for (const QString &name : {u"Laptop 3"_s, u"Laptop 5"_s}) {
        QMetaObject::invokeMethod(qml->item(u"itemsSearch"_s), "clicked");
        // The click is part of the condition, and the order of the && matters: the row is clicked
        // only once the sheet is fully open, as a row still sliding could be missed. A click that
        // isn't accepted is tried again at the next poll.
        ASSERT_TRUE(qml->waitFor([&] {
            QQuickItem *row = qml->item(u"pickerRow_"_s + name);
            return sheet->property("position").toDouble() == 1.0 && row && row->isVisible() &&
                   qml->click(row);
        })) << name.toStdString();
        ASSERT_TRUE(showing(u"item_"_s + name));
        // The sheet must be closed before the next round, or its "clicked" would come while the
        // first picker is still leaving.
        ASSERT_TRUE(qml->waitFor([&] { return !sheet->property("visible").toBool(); }));
        // Asked in each round, so a warning is reported with the search that caused it and not
        // only at the end.
        EXPECT_TRUE(qml->noWarnings()) << qml->messages().join(u'\n').toStdString();
    }
    EXPECT_EQ(qml->item(u"itemsNext"_s)->property("text").toString(), u"Lanjut · 2 barang"_s);
}

// The lookup answers 404 with ASSET_NOT_FOUND, which the screen must turn into its own title and
// an offer to create the asset, not the server's "Tidak ada".
TEST_F(AssetViewTest, ScannerWithoutACameraOffersTheTypedCode)
{
    backend.onJson("GET", u"/center/api/v1/assets/lookup"_s, 404,
                   {{"success", false}, {"code", "ASSET_NOT_FOUND"}, {"message", "Tidak ada"}});
    ASSERT_TRUE(
        load(u"AssetScannerScreen.qml"_s,
             {{u"gate"_s, u"Pindai aset"_s}, {u"args"_s, QVariantMap{{u"single"_s, false}}}}));
    ASSERT_TRUE(showing(u"scanManual"_s));
    EXPECT_EQ(qml->property(u"scanHint"_s, "text").toString(),
              u"Arahkan ke QR atau barcode label aset"_s);
    EXPECT_TRUE(showing(u"mode_Aksi cepat"_s));
    // No camera on a test machine (and none given as a clip): the panel with the typed code.
    if (qEnvironmentVariableIsEmpty("VELTO_SCAN_CLIP")) {
        ASSERT_TRUE(showing(u"cameraError"_s));
        // Only the opening words are compared; what stands in the brackets is left open.
        EXPECT_TRUE(qml->property(u"cameraErrorText"_s, "text")
                        .toString()
                        .startsWith(u"Kamera tidak dapat dibuka ("_s));
    }
    shot(u"scanner"_s);
    QObject *scanner = qml->find(u"assetScannerState"_s);
    // The state object may not turn up in find(), so the QObject children of the window's content
    // are searched as well.
    if (!scanner)
        scanner = qml->window()->contentItem()->findChild<QObject *>(u"assetScannerState"_s);
    ASSERT_NE(scanner, nullptr);
    // Hands the code over as if it had been read, so neither a camera nor typing is needed.
    QMetaObject::invokeMethod(scanner, "handle", Q_ARG(QString, u"X-404"_s));
    ASSERT_TRUE(showing(u"failureTitle"_s));
    EXPECT_EQ(qml->property(u"failureTitle"_s, "text").toString(), u"Kode tidak terdaftar"_s);
    EXPECT_TRUE(showing(u"failureCreate"_s));
    shot(u"scanner_not_found"_s);
}

// "Buka detail": a found asset's page opens over the scanner; leaving it by its back arrow
// brings the scanner back ready for the next code, which is looked up and opened in turn.
TEST_F(AssetViewTest, AScannedAssetsPageLeftReturnsToAReadyScanner)
{
    // The asset's page is found by its screen name, as the program registers it.
    velto::center::assets::install();
    const Json asset = demoData(u"center_assets.json"_s)["assets"][0];
    const QString id = QString::fromStdString(asset["id"].get<std::string>());
    backend.onJson("GET", u"/center/api/v1/assets/lookup"_s, 200,
                   {{"success", true}, {"data", asset}});
    backend.onJson("GET", u"/center/api/v1/assets/"_s + id, 200,
                   {{"success", true}, {"data", asset}});
    ASSERT_TRUE(
        load(u"AssetScannerScreen.qml"_s,
             {{u"gate"_s, u"Pindai aset"_s}, {u"args"_s, QVariantMap{{u"single"_s, false}}}}));
    ASSERT_TRUE(showing(u"mode_Buka detail"_s));
    QObject *scanner = qml->find(u"assetScannerState"_s);
    if (!scanner)
        scanner = qml->window()->contentItem()->findChild<QObject *>(u"assetScannerState"_s);
    ASSERT_NE(scanner, nullptr);
    EXPECT_TRUE(qml->click(qml->item(u"mode_Buka detail"_s)));
    // The mode must have changed before a code is handled, or the first code would still be
    // treated as a quick action.
    ASSERT_TRUE(qml->waitFor([&] { return !scanner->property("quickMode").toBool(); }));
    const QString ready = u"Arahkan ke QR atau barcode label aset"_s;
    // Both rounds use the same code, so the second also shows that the scanner takes a code again
    // right after it was opened.
    for (int round = 1; round <= 2; ++round) {
        QMetaObject::invokeMethod(scanner, "handle", Q_ARG(QString, u"AST-0001"_s));
        ASSERT_TRUE(showing(u"assetDetailBar"_s)) << round;
        // Equal to the round, so 1 and then 2: the second page has to fetch the asset anew and not
        // show what the first one loaded.
        ASSERT_TRUE(qml->waitFor([&] {
            return backend.count("GET", u"/center/api/v1/assets/"_s + id) == round;
        })) << round;
        QMetaObject::invokeMethod(qml->item(u"assetDetailBar"_s), "back");
        // The bar may be destroyed or just hidden when the page leaves. Without this wait,
        // showing() in the second round could pass on the old page.
        ASSERT_TRUE(qml->waitFor([&] {
            QQuickItem *bar = qml->item(u"assetDetailBar"_s);
            return !bar || !bar->isVisible();
        })) << round;
        ASSERT_TRUE(qml->waitFor([&] {
            return qml->property(u"scanHint"_s, "text").toString() == ready;
        })) << round;
        EXPECT_FALSE(scanner->property("busy").toBool()) << round;
    }
    // One lookup for each code handled: coming back to the scanner must not look the last one up
    // again.
    EXPECT_EQ(backend.count("GET", u"/center/api/v1/assets/lookup"_s), 2);
}

} // namespace

namespace {

// The shown item under from whose text is text, or nullptr.
QQuickItem *shownText(QQuickItem *from, const QString &text)
{
    // Ends the search for the whole branch, as nothing under a hidden item can be seen.
    if (!from || !from->isVisible())
        return nullptr;
    // The whole text must match, so "1.250" isn't found within a longer text. An item without a
    // text property reads as an empty string, so an empty text would match the first such item.
    if (from->property("text").toString() == text)
        return from;
    for (QQuickItem *child : from->childItems())
        if (QQuickItem *found = shownText(child, text))
            return found;
    return nullptr;
}

// An inactive location's "Nonaktif" pill keeps clear of the row's delete button, wide and narrow.
TEST_F(AssetViewTest, TheInactivePillStaysClearOfTheDeleteButton)
{
    const Json locations = demoData(u"center_assets.json"_s)["locations"];
    backend.onJson("GET", u"/center/api/v1/assets/locations"_s, 200,
                   {{"success", true}, {"data", locations}});
    ASSERT_TRUE(load(u"AssetLocationsScreen.qml"_s, {{u"gate"_s, u"Lokasi aset"_s}}));
    // The name is part of the item's, so the demo data must keep this location, and its "Nonaktif"
    // must be the first one shown in the tree.
    const QString remove = u"removeLocation_Gudang Lama Bekasi"_s;
    ASSERT_TRUE(showing(remove));
    QQuickItem *button = qml->item(remove);
    QQuickItem *pill = nullptr;
    ASSERT_TRUE(qml->waitFor([&] {
        pill = shownText(qml->window()->contentItem(), u"Nonaktif"_s);
        return pill != nullptr;
    }));
    // Both boxes are taken to scene coordinates, since the pill and the button may sit in
    // different parents and their own positions can't be compared.
    const QRectF pillBox = pill->mapRectToScene(QRectF(0, 0, pill->width(), pill->height()));
    const QRectF buttonBox =
        button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
    // Edges that merely touch don't count as intersecting. A narrow window is tried by running
    // with VELTO_SHOT_WIDTH set.
    EXPECT_FALSE(pillBox.intersects(buttonBox))
        << pillBox.right() << " reaches past " << buttonBox.left();
    shot(u"asset_locations"_s);
}

} // namespace

namespace {

// The dashboard's bars print their figures with thousands separators.
TEST_F(AssetViewTest, TheDashboardBarsSeparateThousands)
{
    // The same screen also holds the asset list, so its route gets an answer too, an empty one.
    backend.onJson("GET", u"/center/api/v1/assets"_s, 200,
                   {{"success", true}, {"data", Json::array()}, {"meta", {{"total", 0}}}});
    // The figures agree with each other: 1250 + 12 = 1262 in total. The null label stands for
    // assets without a location and has to appear as "Tanpa lokasi".
    backend.onJson(
        "GET", u"/center/api/v1/assets/dashboard"_s, 200,
        {{"success", true},
         {"data",
          {{"total_assets", 1262},
           {"available_assets", 1200},
           {"by_category",
            {{{"label", "laptop"}, {"value", 1250}}, {{"label", "storage"}, {"value", 12}}}},
           {"by_location", {{{"label", nullptr}, {"value", 1262}}}}}}});
    ASSERT_TRUE(load(u"AssetsScreen.qml"_s, {{u"gate"_s, u"Aset"_s}}));
    ASSERT_TRUE(showing(u"assetsTabs"_s));
    qml->item(u"assetsTabs"_s)->setProperty("currentIndex", 0);
    ASSERT_TRUE(showing(u"assetsTotal"_s));
    // The bar's 1250 must come out as "1.250", with the dot that Indonesian uses for thousands.
    EXPECT_TRUE(qml->waitFor(
        [&] { return shownText(qml->window()->contentItem(), u"1.250"_s) != nullptr; }));
    EXPECT_NE(shownText(qml->window()->contentItem(), u"Tanpa lokasi"_s), nullptr);
    shot(u"assets_dashboard"_s);
}

} // namespace

namespace {

// The texts every visible item of the window shows, in the visual tree's order.
QStringList shownTexts(QQuickItem *item)
{
    // Depth first, a parent's text before its children's. A control and the label inside it can
    // both give the same text, so callers should look for a text and not count them.
    QStringList texts;
    if (!item || !item->isVisible())
        return texts;
    if (const QVariant text = item->property("text"); text.isValid() && !text.toString().isEmpty())
        texts.append(text.toString());
    for (QQuickItem *child : item->childItems())
        texts.append(shownTexts(child));
    return texts;
}

// Each list screen over an empty answer shows its empty note in its own words, over a failed one
// the error panel, and with the server out of reach says so; none warns.
TEST_F(AssetViewTest, ListScreensSayWhenTheyAreEmptyOrFailed)
{
    const struct
    {
        const char *view;
        const char *path;
        // Whether the empty answer carries a "meta" with the total, as the asset list's does.
        bool paged;
        const char *title;
        const char *message;
    } screens[] = {
        {"AssetsScreen.qml", "/center/api/v1/assets", true, "Aset tidak ditemukan",
         "Ubah filter atau tambah aset baru."},
        {"AssetLocationsScreen.qml", "/center/api/v1/assets/locations", false, "Belum ada lokasi",
         "Tambahkan kantor, gudang, atau site proyek."},
        {"AssetPurchasesScreen.qml", "/center/api/v1/assets/purchases", false,
         "Belum ada pembelian", "Riwayat pembelian aset dari Velto Center tampil di sini."},
        {"AssetRemindersScreen.qml", "/center/api/v1/assets/reminders", false,
         "Tidak ada pengingat", "Pengingat email/WhatsApp untuk peminjam aset tampil di sini."},
        {"LetterheadTemplatesScreen.qml", "/center/api/v1/assets/letterhead-templates", false,
         "Belum ada template", "Template kop dipakai saat mencetak surat jalan."},
    };
    for (const auto &screen : screens) {
        for (const char *state : {"empty", "failed", "offline"}) {
            // Names the screen and the state in each failure, since all rounds share the same
            // checks.
            SCOPED_TRACE(std::string(screen.view) + " " + state);
            const QString path = QString::fromUtf8(screen.path);
            // The string_view makes this compare characters; two plain char pointers would compare
            // addresses.
            const bool fails = state != std::string_view("empty");
            // The connection is dropped without a reply, which the screen must tell apart from a
            // 500. Each state registers the same path again, and the test counts on the latest
            // answer being the one given.
            if (state == std::string_view("offline"))
                backend.on("GET", path, [](const auto &, velto::test::Responder r) { r.drop(); });
            else if (fails)
                backend.onJson("GET", path, 500, {{"success", false}, {"message", "Rusak"}});
            else if (screen.paged)
                backend.onJson(
                    "GET", path, 200,
                    {{"success", true}, {"data", Json::array()}, {"meta", {{"total", 0}}}});
            else
                backend.onJson("GET", path, 200, {{"success", true}, {"data", Json::array()}});
            // A new harness for each round starts with no messages and no screen left from the
            // last state.
            qml = std::make_unique<QmlSmoke>();
            ASSERT_TRUE(load(QString::fromUtf8(screen.view), {{u"gate"_s, u"Aset"_s}}));
            // An empty list needs both its title and its message, the other states one line each.
            // For a 500 that is the general wording and not the server's "Rusak".
            const QStringList wanted =
                !fails ? QStringList{QString::fromUtf8(screen.title),
                                     QString::fromUtf8(screen.message)}
                : state == std::string_view("offline")
                    ? QStringList{velto::test::kNoConnection}
                    : QStringList{u"Terjadi kesalahan saat memuat data. Coba lagi."_s};
            // All wanted texts must be on screen at the same poll, not one after the other.
            const bool shown = qml->waitFor([&] {
                const QStringList texts = shownTexts(qml->window()->contentItem());
                return std::all_of(wanted.begin(), wanted.end(),
                                   [&](const QString &t) { return texts.contains(t); });
            });
            EXPECT_TRUE(shown)
                << shownTexts(qml->window()->contentItem()).join(u" | "_s).toStdString();
            // Nothing was loaded: nothing is counted either.
            if (fails) {
                // Only the purchases screen would word it so, but the check costs nothing on the
                // others. A failed load must not read as a count of zero.
                EXPECT_FALSE(shownTexts(qml->window()->contentItem()).contains(u"0 pembelian"_s));
            }
            // Cuts the name at its first dot: "AssetsScreen.qml" in the state "failed" is saved as
            // "AssetsScreen_failed.png".
            shot(QString::fromUtf8(screen.view).section(u'.', 0, 0) + u'_' +
                 QString::fromUtf8(state));
            // Checked before the next round replaces qml, since its messages go with it.
            EXPECT_TRUE(qml->noWarnings()) << qml->messages().join(u'\n').toStdString();
        }
    }
}

} // namespace
