// The purchase history's search, count and amounts, and the reminders' rows, chips and form.
#include "features/center/assets/asset_purchases_state.h"
#include "features/center/assets/asset_reminders_state.h"
#include "features/center/core/center_api.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/wait.h"

#include <QTimeZone>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::core::Json;
namespace assets = velto::center::assets;

namespace {

// Shared by the purchase and reminder tests: a signed-in client with a CenterApi on top. No global
// instance is replaced, because the states and form functions take the api as an argument.
class PurchasesAndReminders : public velto::test::ApiTest
{
protected:
    PurchasesAndReminders() : center(*client) { signIn(); }

    // Wraps rows in the success envelope the center's endpoints answer with. It has to be called
    // before a state is built, since the states load without being told to.
    void serve(const QString &path, const Json &rows)
    {
        backend.onJson("GET", path, 200, {{"success", true}, {"data", rows}});
    }
    // Picks one value from each row as text, in row order. A missing key gives an empty string, so
    // the result has as many entries as there are rows.
    static QStringList column(const QVariantList &rows, const QString &key)
    {
        QStringList out;
        for (const QVariant &row : rows)
            out.append(row.toMap().value(key).toString());
        return out;
    }

    CenterApi center;
};

TEST_F(PurchasesAndReminders, PurchaseSearchCountsAndAmounts)
{
    serve(u"/center/api/v1/assets/purchases"_s,
          {{{"id", 1},
            {"item_name", "Laptop"},
            {"supplier", "PT Sumber"},
            {"invoice_number", "INV-1"},
            {"quantity", 2},
            {"unit_price", 1500000},
            {"total_payment", 3100000}},
           // No total: its subtotal counts, and its sheet still says "Rp0" as the total.
           {{"id", 2}, {"item_name", "Kertas"}, {"supplier", "Toko Kertas"}, {"subtotal", 52000}},
           {{"id", 3}, {"item_name", "Kabel"}}});
    assets::AssetPurchasesState state(center);
    // Nothing asks for a load here: building the state starts one, and the rows arrive once the
    // event loop runs.
    ASSERT_EVENTUALLY_EQ(state.rows().size(), 3);
    EXPECT_EQ(state.countText(), u"3 pembelian"_s);
    // 3,100,000 + 52,000 + 0 = 3,152,000. The first row counts its total payment and not 2 ×
    // 1,500,000 = 3,000,000, so the recorded total goes before quantity times price.
    EXPECT_EQ(state.totalText(), u"Rp3.152.000"_s);
    EXPECT_EQ(column(state.rows(), u"amount"_s),
              QStringList({u"Rp3.100.000"_s, u"Rp52.000"_s, u"Rp0"_s}));
    EXPECT_EQ(column(state.rows(), u"subtitle"_s),
              QStringList({u"PT Sumber · INV-1"_s, u"Toko Kertas"_s, QString()}));
    // Flattens the sheet to "label=value" texts, so a check needs neither the position of a line
    // nor its other members.
    QStringList sheet;
    for (const QVariant &row : state.sheet(u"2"_s))
        sheet.append(row.toMap().value(u"label"_s).toString() + u'=' +
                     row.toMap().value(u"value"_s).toString());
    EXPECT_TRUE(sheet.contains(u"Subtotal=Rp52.000"_s)) << sheet.join(u"; "_s).toStdString();
    EXPECT_TRUE(sheet.contains(u"Total bayar=Rp0"_s)) << sheet.join(u"; "_s).toStdString();
    // An absent quantity is shown as a dash, unlike an absent amount, which is shown as "Rp0".
    EXPECT_TRUE(sheet.contains(u"Jumlah=-"_s)) << sheet.join(u"; "_s).toStdString();

    // A supplier narrows the rows, the count and the total; letter case does not matter.
    state.setQuery(u"toko KERTAS"_s);
    EXPECT_EQ(column(state.rows(), u"title"_s), QStringList{u"Kertas"_s});
    EXPECT_EQ(state.countText(), u"1 pembelian"_s);
    EXPECT_EQ(state.totalText(), u"Rp52.000"_s);
    // Nothing matches: the search's own note, and nothing counted.
    state.setQuery(u"tidak ada"_s);
    EXPECT_TRUE(state.rows().isEmpty());
    EXPECT_EQ(state.countText(), u"0 pembelian"_s);
    EXPECT_EQ(state.totalText(), u"Rp0"_s);
    EXPECT_EQ(state.emptyNote().value(u"title"_s), u"Tidak ditemukan"_s);
    EXPECT_EQ(state.emptyNote().value(u"message"_s), u"Coba kata kunci lain."_s);
    // Still one request after two searches: the query filters rows already in memory.
    EXPECT_EQ(backend.count("GET", u"/center/api/v1/assets/purchases"_s), 1);
}

TEST_F(PurchasesAndReminders, ReminderRowsAndChips)
{
    serve(u"/center/api/v1/assets/reminders"_s,
          {{{"id", "r1"},
            {"status", "failed"},
            {"order_number", "SJ/1"},
            {"message", "Konfirmasi"},
            {"recipient_name", "Budi"},
            {"channel_whatsapp", true},
            {"last_error", "Nomor tidak aktif"}},
           {{"id", "r2"}, {"status", "skipped"}, {"message", "Tanpa penerima"}},
           {{"id", "r3"},
            {"status", "sent"},
            {"asset_name", "Laptop"},
            {"order_number", "SJ/2"},
            {"channel_email", true},
            {"channel_whatsapp", true}}});
    assets::AssetRemindersState state(center);
    ASSERT_EVENTUALLY_EQ(state.rows().size(), 3);
    // The title is the asset's name if there is one, then the order number, then a fixed word. The
    // third row has both and shows "Laptop"; the second has only a message, which is not used as a
    // title.
    EXPECT_EQ(column(state.rows(), u"title"_s),
              QStringList({u"SJ/1"_s, u"Pengingat"_s, u"Laptop"_s}));
    const QStringList meta = column(state.rows(), u"meta"_s);
    // Without a time the first part is "—"; the parts that are empty are left out.
    EXPECT_EQ(meta[0], u"— · Budi · WhatsApp · Error: Nomor tidak aktif"_s);
    EXPECT_EQ(meta[1], u"—"_s);
    // With both channels set, email is named first, although its order in the record has no
    // bearing on that.
    EXPECT_EQ(meta[2], u"— · Email+WhatsApp"_s);
    state.setFilter(u"failed"_s);
    EXPECT_EQ(column(state.rows(), u"title"_s), QStringList{u"SJ/1"_s});
    // An empty filter brings all three rows back, and the count below shows that changing chips
    // sends no request.
    state.setFilter(QString());
    EXPECT_EQ(state.rows().size(), 3);
    EXPECT_EQ(backend.count("GET", u"/center/api/v1/assets/reminders"_s), 1);
}

TEST_F(PurchasesAndReminders, ReminderFormFromAnAssetAndWithout)
{
    // A fixed time in UTC is handed in, so the result does not depend on when or where the test
    // runs.
    const QDateTime now(QDate(2026, 5, 4), QTime(9, 30), QTimeZone::utc());
    const Json asset = {{"id", "a1"},
                        {"name", "Laptop"},
                        {"asset_code", "AST-1"},
                        {"assigned_to_name", "Budi"},
                        {"assigned_to_email", "budi@contoh.invalid"},
                        {"assigned_to_phone", ""}};
    const Json initial = assets::reminderInitial(asset, now);
    EXPECT_EQ(initial["recipient_name"], "Budi");
    EXPECT_EQ(initial["channel_email"], true);
    // No phone: no WhatsApp.
    EXPECT_EQ(initial["channel_whatsapp"], false);
    // The proposed time is one day later, 86,400 seconds. Comparing seconds since the epoch makes
    // the check independent of the zone the text is written in.
    EXPECT_EQ(QDateTime::fromString(QString::fromStdString(initial["remind_at"]), Qt::ISODate)
                  .toSecsSinceEpoch(),
              now.toSecsSinceEpoch() + 86400);
    EXPECT_EQ(initial["message"], "Mohon konfirmasi kondisi/pengembalian aset Laptop (AST-1).");
    const auto spec = assets::reminderSpec(center, asset);
    EXPECT_EQ(spec.title, u"Pengingat aset"_s);
    EXPECT_EQ(spec.submitLabel, u"Jadwalkan"_s);
    EXPECT_EQ(spec.subtitle, u"AST-1 · Laptop"_s);
    // The asset is already known, so its form does not open with the asset picker.
    EXPECT_NE(spec.fields.front().key, u"asset_id"_s);
    // The asset the form was opened for wins over an asset_id among the form's values: "a1" is
    // sent, not "lain".
    EXPECT_EQ(assets::reminderBody(asset, {{"asset_id", "lain"}, {"message", " Cek "}})["asset_id"],
              "a1");

    // Without an asset the form starts with its picker; left empty, the reminder has no asset.
    const auto bare = assets::reminderSpec(center, Json::object());
    EXPECT_EQ(bare.fields.front().key, u"asset_id"_s);
    EXPECT_EQ(bare.fields.front().labelKey, u"asset_label"_s);
    EXPECT_TRUE(assets::reminderInitial(Json::object(), now)["recipient_name"].is_null());
    // Blank texts become null, the message is trimmed, and a toggle missing from the values is
    // sent as false. The server therefore gets a definite value for each channel.
    const Json body = assets::reminderBody(Json::object(), {{"recipient_email", "  "},
                                                            {"channel_email", true},
                                                            {"remind_at", "2026-05-05T09:30:00Z"},
                                                            {"message", " Cek stok "}});
    EXPECT_TRUE(body["asset_id"].is_null());
    EXPECT_TRUE(body["recipient_email"].is_null());
    EXPECT_EQ(body["channel_email"], true);
    EXPECT_EQ(body["channel_whatsapp"], false);
    EXPECT_EQ(body["message"], "Cek stok");
}

} // namespace
