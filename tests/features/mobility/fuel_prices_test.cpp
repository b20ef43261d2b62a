/*
 * Turns fuel price, price history and access log records into the texts the screens show, and
 * drives FuelPricesState and AccessLogState against a fake back-end. The row tests call plain
 * functions with hand-made records and need no server. The state tests share one pattern: the
 * fixture publishes its API as the process-wide instance, the test builds a state, calls load()
 * and waits for the answers before it reads them. What a state sent is read back from the requests
 * the back-end recorded, and an answer is changed by registering its route again before the next
 * load.
 */
#include "features/mobility/fuel_prices_screen.h"

#include "core/format/formatters.h"
#include "features/mobility/mobility_api.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/wait.h"

#include <QSignalSpy>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::mobility {
namespace {

TEST(FuelPriceRows, SayWhereAPriceComesFromAndForWhichProvince)
{
    // The price is for "*" while Jawa Barat is shown, so the row adds "data *"; the manual price
    // below is for the shown province and adds nothing. Without an overrideId there is nothing to
    // undo.
    const QVariantMap everywhere = fuelPriceRow({{"label", "Pertalite"},
                                                 {"source", "pertamina"},
                                                 {"effectiveDate", "2026-12-01"},
                                                 {"province", "*"},
                                                 {"price", 10000},
                                                 {"unit", "L"}},
                                                u"Jawa Barat"_s);
    EXPECT_EQ(everywhere.value(u"detail"_s).toString(),
              u"Pertamina (resmi) · berlaku 2026-12-01 · data *"_s);
    EXPECT_EQ(everywhere.value(u"price"_s).toString(), u"Rp10.000/L"_s);
    EXPECT_FALSE(everywhere.value(u"canUndo"_s).toBool());

    const QVariantMap manual = fuelPriceRow({{"label", "Pertamax"},
                                             {"source", "manual"},
                                             {"province", "Jawa Barat"},
                                             {"note", "SPBU setempat"},
                                             {"unit", "L"},
                                             {"overrideId", 7}},
                                            u"Jawa Barat"_s);
    EXPECT_EQ(manual.value(u"detail"_s).toString(), u"Ditetapkan admin · berlaku —"_s);
    // A missing price or date becomes a dash, not a 0; the unit still follows.
    EXPECT_EQ(manual.value(u"price"_s).toString(), u"—/L"_s);
    EXPECT_TRUE(manual.value(u"canUndo"_s).toBool());

    // 12499.6 rounds to Rp12.500 and "*" reads as all provinces. An active of 0 marks the manual
    // price as withdrawn ("dicabut"), but the same 0 on the "bawaan" record below adds nothing.
    EXPECT_EQ(
        priceHistoryRow({{"price", 12499.6},
                         {"source", "manual"},
                         {"province", "*"},
                         {"effective_date", "2026-11-01"},
                         {"note", "Pengumuman"},
                         {"set_by", "Rina"},
                         {"active", 0}}),
        (QVariantMap{{u"title"_s, u"Rp12.500 · Ditetapkan admin (semua provinsi)"_s},
                     {u"subtitle"_s, u"berlaku 2026-11-01 · Pengumuman · oleh Rina · dicabut"_s}}));
    EXPECT_EQ(priceHistoryRow({{"source", "bawaan"}, {"active", 0}}),
              (QVariantMap{{u"title"_s, u"— · Bawaan (belum tersinkron)"_s},
                           {u"subtitle"_s, u"berlaku —"_s}}));
}

TEST(RetentionDays, TakesOnlyAWholeNumberOfDaysAboveZero)
{
    EXPECT_EQ(retentionDays(u" 120 "_s), 120);
    // Spaces around the number are trimmed above, but a unit, a fraction, a zero or a minus gives
    // no value at all, so a caller cannot take a bad entry for 0 days.
    for (const QString &typed :
         {u""_s, u"sembilan puluh"_s, u"90 hari"_s, u"0"_s, u"-5"_s, u"1,5"_s})
        EXPECT_FALSE(retentionDays(typed).has_value()) << typed.toStdString();
}

TEST(AccessLogRows, NameTheViewerTheObjectAndTheRole)
{
    EXPECT_EQ(AccessLogState::row({{"viewer_name", "Budi"},
                                   {"object", "stnk"},
                                   {"reason", "approver"},
                                   {"at", "bukan tanggal"}}),
              (QVariantMap{{u"title"_s, u"Budi melihat foto STNK"_s},
                           {u"subtitle"_s, u"sebagai atasan penyetuju · bukan tanggal"_s}}));
    // An empty name becomes "Seseorang" and an unknown object keeps its raw word. A missing reason
    // leaves its place before the separator empty, and a missing time is a dash.
    EXPECT_EQ(AccessLogState::row({{"viewer_name", ""}, {"object", "peta"}}),
              (QVariantMap{{u"title"_s, u"Seseorang melihat peta"_s}, {u"subtitle"_s, u" · —"_s}}));
    EXPECT_EQ(AccessLogState::row({{"viewer_name", "Rina"},
                                   {"object", "export"},
                                   {"reason", "hr"},
                                   {"at", "2026-12-01T03:00:00Z"}})
                  .value(u"title"_s),
              u"Rina melihat ekspor"_s);
}

// Serves prices, settings and an empty history to FuelPricesState. Both helpers compare the path
// without its query, so /mobility/fuel-prices also matches a request that names a province, but
// not /mobility/fuel-prices/history.
class FuelPricesTest : public test::ApiTest
{
protected:
    FuelPricesTest() : api(*client)
    {
        signIn();
        MobilityApi::setInstance(&api);
        backend.on("GET", u"/mobility/fuel-prices"_s, [](const auto &request, auto r) {
            // The reply names the province it is for: the one asked for, or DKI Jakarta when the
            // request names none. So the state can learn its first province from the answer.
            const QString asked = request.query.queryItemValue(u"province"_s);
            const std::string province = asked.isEmpty() ? "DKI Jakarta" : asked.toStdString();
            r.json(200,
                   {{"province", province},
                    {"provinces", {"DKI Jakarta", "Jawa Barat"}},
                    {"prices",
                     {{{"fuel", "pertamax"},
                       {"label", "Pertamax"},
                       {"price", 12500.0},
                       {"unit", "L"},
                       {"source", "manual"},
                       {"overrideId", 7}}}},
                    {"sourcePage", "pertamina.com"},
                    {"lastFetch", {{"at", "2026-12-30T00:00:00Z"}, {"ok", 0}, {"error", "503"}}}});
        });
        // The settings member is read at each request, so a test changes the answer by assigning
        // it before it loads.
        backend.on("GET", u"/mobility/admin/settings"_s,
                   [this](const auto &, auto r) { r.json(200, settings); });
        backend.onJson("PUT", u"/mobility/admin/settings"_s, 200, {{"ok", true}});
        backend.on("GET", u"/mobility/fuel-prices/history"_s, [](const auto &, auto r) {
            r.json(200, {{"history", Json::array()}});
        });
    }
    ~FuelPricesTest() override { MobilityApi::setInstance(nullptr); }

    int count(const QByteArray &method, const QString &path) const
    {
        int n = 0;
        for (const auto &request : backend.requests())
            n += request.method == method && request.path == path;
        return n;
    }
    // The newest match, or null when there is none. It points into the back-end's own list, so
    // read it before another request is recorded.
    const test::RecordedRequest *lastOf(const QByteArray &method, const QString &path) const
    {
        const test::RecordedRequest *found = nullptr;
        for (const auto &request : backend.requests()) {
            if (request.method == method && request.path == path)
                found = &request;
        }
        return found;
    }

    MobilityApi api;
    Json settings = {{"retentionDays", 90}, {"defaultProvince", "DKI Jakarta"}};
};

TEST_F(FuelPricesTest, ARetentionThatIsNoNumberIsRefusedAndNeverSaved)
{
    FuelPricesState prices;
    prices.load();
    ASSERT_EVENTUALLY_TRUE(prices.admin());
    EXPECT_EQ(prices.settings().value(u"retention"_s).toString(), u"Retensi rute: 90 hari"_s);
    EXPECT_EQ(prices.sourceNote(),
              u"Sumber resmi: pertamina.com (diambil otomatis tiap 6 jam; terakhir "_s +
                  core::formatDate(u"2026-12-30T00:00:00Z"_s, true) +
                  u" — gagal: 503). Harga dipakai saat perjalanan selesai dan disimpan di "
                  u"perjalanan itu. Listrik memakai tarif per kWh."_s);

    // The refusal is the returned text; an empty text means the number was taken and sent. Nothing
    // may reach the server for a refused one.
    EXPECT_EQ(prices.saveRetention(u"sembilan puluh"_s),
              u"Isi jumlah hari dengan angka lebih dari 0."_s);
    EXPECT_EQ(count("PUT", u"/mobility/admin/settings"_s), 0);

    // A save is followed by a reload of the settings, so one more GET than before shows that it
    // went through.
    const int settingsLoads = count("GET", u"/mobility/admin/settings"_s);
    EXPECT_TRUE(prices.saveRetention(u"120"_s).isEmpty());
    ASSERT_EVENTUALLY_EQ(count("GET", u"/mobility/admin/settings"_s), settingsLoads + 1);
    // The server is sent retention_days but answers with retentionDays.
    EXPECT_EQ(lastOf("PUT", u"/mobility/admin/settings"_s)->json(),
              (Json{{"retention_days", 120}}));
}

TEST_F(FuelPricesTest, WithoutSettingsThereIsNoAdministration)
{
    settings = Json::object();
    FuelPricesState prices;
    prices.load();
    ASSERT_EVENTUALLY_TRUE(prices.loaded());
    EXPECT_FALSE(prices.admin());
    EXPECT_EQ(prices.province(), u"DKI Jakarta"_s);
}

TEST_F(FuelPricesTest, AnotherProvinceReloadsItsPricesAndAsksForItsHistory)
{
    FuelPricesState prices;
    QSignalSpy history(&prices, &FuelPricesState::historyReady);
    prices.load();
    ASSERT_EVENTUALLY_TRUE(prices.loaded());
    prices.chooseProvince(u"Jawa Barat"_s);
    // The first load has already recorded a GET, so the pointer is not null; what is awaited is a
    // newer one with the province.
    ASSERT_EVENTUALLY_TRUE(
        lastOf("GET", u"/mobility/fuel-prices"_s)->query.queryItemValue(u"province"_s) ==
        u"Jawa Barat"_s);
    ASSERT_EVENTUALLY_EQ(prices.provinces().size(), 2);
    // The argument is the place in the price list. The fuel comes from that entry and the province
    // from the choice made above.
    prices.openHistory(0);
    ASSERT_EVENTUALLY_EQ(history.size(), 1);
    EXPECT_EQ(history.first().first().toString(), u"Riwayat Pertamax"_s);
    const auto *asked = lastOf("GET", u"/mobility/fuel-prices/history"_s);
    EXPECT_EQ(asked->query.queryItemValue(u"fuel"_s), u"pertamax"_s);
    EXPECT_EQ(asked->query.queryItemValue(u"province"_s), u"Jawa Barat"_s);
}

TEST_F(FuelPricesTest, AManualPriceIsSentByItsDigitsAndARefreshThatFailedSaysWhy)
{
    backend.onJson("POST", u"/mobility/fuel-prices/override"_s, 200, {{"ok", true}});
    backend.onJson("POST", u"/mobility/fuel-prices/refresh"_s, 200, {{"ok", false}});
    FuelPricesState prices;
    QSignalSpy toasts(&prices, &FuelPricesState::toast);
    prices.load();
    ASSERT_EVENTUALLY_TRUE(prices.loaded());
    // The prompt offers the price as whole rupiah, so its digits are the price again.
    EXPECT_EQ(prices.overridePrompt(0).value(u"initial"_s).toString(), u"12500"_s);
    EXPECT_EQ(prices.overridePrompt(0).value(u"title"_s).toString(),
              u"Harga Pertamax (DKI Jakarta)"_s);

    // No digit is left in "Rp -", so it is refused before any request, and the toast is there
    // without waiting.
    prices.setOverride(0, u"Rp -"_s, u"Pengumuman"_s);
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts.last().first().toString(), u"Isi harga dengan angka lebih dari 0."_s);
    // Only the digits count: "Rp 12.900" loses its prefix and the thousands point and goes out as
    // the number 12900.
    prices.setOverride(0, u"Rp 12.900"_s, u"Pengumuman"_s);
    ASSERT_EVENTUALLY_EQ(toasts.size(), 2);
    EXPECT_EQ(toasts.last().first().toString(), u"Harga manual berlaku"_s);
    EXPECT_EQ(lastOf("POST", u"/mobility/fuel-prices/override"_s)->json(),
              (Json{{"fuel", "pertamax"},
                    {"province", "DKI Jakarta"},
                    {"price", 12900},
                    {"note", "Pengumuman"}}));

    // The refresh answers 200 with ok false, which must count as a failure; the toast's last
    // argument marks it as one.
    prices.refreshPrices();
    ASSERT_EVENTUALLY_EQ(toasts.size(), 3);
    EXPECT_EQ(toasts.last().first().toString(), u"Gagal mengambil harga"_s);
    EXPECT_TRUE(toasts.last().last().toBool());
}

TEST_F(FuelPricesTest, AFailedReloadKeepsTheShownPrices)
{
    FuelPricesState prices;
    prices.load();
    ASSERT_EVENTUALLY_TRUE(prices.loaded());
    backend.onJson("GET", u"/mobility/fuel-prices"_s, 500, {{"error", "Server sibuk"}});
    prices.load();
    // loaded() has been true since the first load, so only the error shows that the second one has
    // ended.
    ASSERT_EVENTUALLY_TRUE(prices.error().isValid());
    EXPECT_TRUE(prices.loaded());
    EXPECT_EQ(prices.entries().size(), 1);
}

class AccessLogTest : public test::ApiTest
{
protected:
    AccessLogTest() : api(*client)
    {
        signIn();
        MobilityApi::setInstance(&api);
    }
    ~AccessLogTest() override { MobilityApi::setInstance(nullptr); }
    MobilityApi api;
};

TEST_F(AccessLogTest, AFailedRefreshKeepsTheList)
{
    backend.onJson("GET", u"/mobility/admin/access-log"_s, 200,
                   {{"log", {{{"viewer_name", "Budi"}, {"object", "trip"}, {"reason", "hr"}}}}});
    AccessLogState log;
    // Loading already before the first load(), so an empty list is not taken for an answer.
    EXPECT_TRUE(log.loading());
    log.load();
    ASSERT_EVENTUALLY_EQ(log.rows().size(), 1);
    EXPECT_FALSE(log.loading());
    backend.onJson("GET", u"/mobility/admin/access-log"_s, 500, {{"error", "Server sibuk"}});
    log.load();
    ASSERT_EVENTUALLY_TRUE(log.error().isValid());
    EXPECT_EQ(log.rows().size(), 1);
}

} // namespace
} // namespace velto::mobility
