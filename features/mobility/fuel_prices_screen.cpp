/*
 * Prepares the fuel-price screen and the log of who viewed which record, and carries out the
 * changes to prices and settings. FuelPricesState keeps the last prices answer, the province and
 * the settings, and its readers derive rows and texts from them. Every change goes through
 * runAdmin(), which reports by toast and then runs runLoad(), so the screen shows what the server
 * holds. AccessLogState only reads and has its own load. The coroutines keep a QPointer to their
 * object, since the screen may close while a request runs.
 */
#include "features/mobility/fuel_prices_screen.h"

#include "core/api/api_exception.h"
#include "core/async.h"
#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "features/mobility/fleet_tiles.h"
#include "features/mobility/mobility_api.h"
#include "features/mobility/mobility_logic.h"
#include "widgets/kit_rules.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <cmath>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace velto::mobility {

namespace {

Q_LOGGING_CATEGORY(lcFuelPrices, "velto.mobility.prices")

// A member's text when it is present and not empty, else fallback.
QString priceText(const core::Json &map, const char *key, const QString &fallback = {})
{
    const QString value = core::memberText(map, key).value_or(QString());
    return value.isEmpty() ? fallback : value;
}

// Drops everything but the digits 0 to 9, so "Rp 12.500" gives "12500" with the dot taken as a
// thousands mark. Text without digits gives an empty string, which setOverride() then refuses.
QString priceDigits(const QString &typed)
{
    QString digits;
    for (const QChar c : typed) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    return digits;
}

// The refresh answer says itself whether the official prices could be fetched.
QCoro::Task<core::Json> checkedPriceRefresh()
{
    auto call = MobilityApi::instance().refreshPrices();
    const core::Json answer = co_await std::move(call);
    // An answer that arrives can still report a failure, so anything but ok true is thrown. It
    // then reaches the catch in runAdmin() like a failed request and becomes an error toast.
    if (core::memberOf(answer, "ok") != true)
        throw core::ApiException(0, priceText(answer, "error", u"Gagal mengambil harga"_s));
    co_return answer;
}

} // namespace

// The entry's own province is named only when it differs from the one on screen: an entry for
// "Jawa Barat" shown under "Banten" gets " · data Jawa Barat". canUndo follows from an override id
// being present, which clearOverride() needs.
QVariantMap fuelPriceRow(const core::Json &entry, const QString &province)
{
    QString detail = fuelSourceLabel(priceText(entry, "source")) + u" · berlaku "_s +
                     priceText(entry, "effectiveDate", u"—"_s);
    const QString entryProvince = priceText(entry, "province");
    if (!entryProvince.isEmpty() && entryProvince != province)
        detail += u" · data "_s + entryProvince;
    const core::Json &price = core::memberOf(entry, "price");
    return {{u"label"_s, priceText(entry, "label")},
            {u"detail"_s, detail},
            {u"note"_s, priceText(entry, "note")},
            {u"price"_s, (price.is_number() ? rupiah(price.get<double>()) : u"—"_s) + u'/' +
                             priceText(entry, "unit")},
            {u"canUndo"_s, !core::memberOf(entry, "overrideId").is_null()}};
}

// History rows carry names such as effective_date and set_by, unlike the effectiveDate of a price
// entry, so the two row builders cannot share their keys.
QVariantMap priceHistoryRow(const core::Json &row)
{
    const core::Json &price = core::memberOf(row, "price");
    const QString source = priceText(row, "source");
    QString title = (price.is_number() ? rupiah(price.get<double>()) : u"—"_s) + u" · "_s +
                    fuelSourceLabel(source);
    if (priceText(row, "province") == u"*"_s)
        title += u" (semua provinsi)"_s;
    QStringList parts{u"berlaku "_s + priceText(row, "effective_date", u"—"_s)};
    if (const QString note = priceText(row, "note"); !note.isEmpty())
        parts.append(note);
    if (const QString by = priceText(row, "set_by"); !by.isEmpty())
        parts.append(u"oleh "_s + by);
    const core::Json &active = core::memberOf(row, "active");
    // Zero and false are tested apart because nlohmann does not treat a number and a boolean as
    // equal. A null value matches neither, so such a row is not marked as withdrawn.
    if (source == u"manual"_s && (active == 0 || active == false))
        parts.append(u"dicabut"_s);
    return {{u"title"_s, title}, {u"subtitle"_s, parts.join(u" · "_s)}};
}

// The whole text must be a number: " 90 " gives 90, while "90 hari", "0", "-5", an empty text and
// a number too large for int give nothing.
std::optional<int> retentionDays(const QString &typed)
{
    bool ok = false;
    const int days = typed.trimmed().toInt(&ok);
    if (!ok || days <= 0)
        return std::nullopt;
    return days;
}

FuelPricesState::FuelPricesState(QObject *parent) : QObject(parent) {}

QStringList FuelPricesState::provinces() const
{
    QStringList list;
    if (m_prices) {
        // A null value iterates as an empty list in nlohmann, so it needs no test of its own.
        for (const core::Json &name : core::memberOf(*m_prices, "provinces")) {
            if (!name.is_null())
                list.append(core::textOf(name));
        }
    }
    return list;
}

QVariantList FuelPricesState::entries() const
{
    QVariantList rows;
    if (m_prices) {
        for (const core::Json &entry : core::memberOf(*m_prices, "prices")) {
            if (entry.is_object())
                rows.append(fuelPriceRow(entry, m_province));
        }
    }
    return rows;
}

QString FuelPricesState::sourceNote() const
{
    // A lasting null value lets the reference below bind to either side without copying the
    // prices.
    static const core::Json none;
    const core::Json &prices = m_prices ? *m_prices : none;
    QString note =
        u"Sumber resmi: "_s + priceText(prices, "sourcePage") + u" (diambil otomatis tiap 6 jam"_s;
    const core::Json &last = core::memberOf(prices, "lastFetch");
    if (last.is_object()) {
        note += u"; terakhir "_s + core::formatDate(priceText(last, "at"), true);
        const core::Json &ok = core::memberOf(last, "ok");
        // Success may come as 1 or as true. Any other value, null included, is shown as a failed
        // fetch.
        if (ok != 1 && ok != true)
            note += u" — gagal: "_s + priceText(last, "error");
    }
    return note + u"). Harga dipakai saat perjalanan selesai dan disimpan di perjalanan itu. "
                  u"Listrik memakai tarif per kWh."_s;
}

// The map stays empty until settings have been read, which tells QML that there is nothing to
// administer.
QVariantMap FuelPricesState::settings() const
{
    if (!m_settings)
        return {};
    return {
        {u"retention"_s,
         u"Retensi rute: "_s + priceText(*m_settings, "retentionDays") + u" hari"_s},
        {u"retentionValue"_s, priceText(*m_settings, "retentionDays")},
        {u"defaultProvince"_s, u"Provinsi bawaan: "_s + priceText(*m_settings, "defaultProvince")}};
}

void FuelPricesState::load()
{
    core::detach(runLoad(), lcFuelPrices(), "prices load");
}

QCoro::Task<> FuelPricesState::runLoad()
{
    // A load asked for while one runs (another province chosen meanwhile) runs after it.
    if (m_loading) {
        // A flag, not a counter: several requests during one load lead to a single further load.
        m_loadAgain = true;
        co_return;
    }
    // The fields are reached through this, so self must be tested after each wait before any of
    // them is touched.
    QPointer<FuelPricesState> self(this);
    m_loading = true;
    m_loadAgain = false;
    const QString province = m_province;
    try {
        auto call = MobilityApi::instance().fuelPrices(province);
        core::Json prices = co_await std::move(call);
        if (!self)
            co_return;
        m_province = priceText(prices, "province");
        m_prices = std::move(prices);
        // Settings are fetched only while none are kept, so a change of province does not ask for
        // them again. runAdmin() empties m_settings to force a new read.
        if (!m_settings) {
            core::Json settings = core::Json::object();
            // This inner try keeps a refused settings request from discarding the prices already
            // stored and showing an error in their place.
            try {
                auto settingsCall = MobilityApi::instance().settings();
                settings = co_await std::move(settingsCall);
            } catch (const std::exception &error) {
                // Only HR may read them: anyone else simply gets no administration controls.
                qCDebug(lcFuelPrices) << "no mobility settings:" << error.what();
            }
            if (!self)
                co_return;
            // An empty answer is not kept, so the next load asks again.
            if (settings.is_object() && !settings.empty())
                m_settings = std::move(settings);
        }
        m_error = QVariant();
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        // The prices of the last good load stay in m_prices beside the error.
        m_error = core::KitRules::uiError(error);
    }
    // Reset after success and failure alike; left true, it would turn every later load() into a
    // mere note in m_loadAgain.
    m_loading = false;
    Q_EMIT changed();
    if (std::exchange(m_loadAgain, false)) {
        auto again = runLoad();
        co_await std::move(again);
    }
}

// The early return keeps a repeated choice of the same province from causing another request.
void FuelPricesState::chooseProvince(const QString &province)
{
    if (province.isEmpty() || province == m_province)
        return;
    m_province = province;
    Q_EMIT changed();
    load();
}

// Returns a copy, so an entry stays valid whatever happens to m_prices later. A bad index or no
// prices gives an empty object instead of an error.
core::Json FuelPricesState::entryAt(int index) const
{
    if (!m_prices)
        return core::Json::object();
    const core::Json &list = core::memberOf(*m_prices, "prices");
    if (!list.is_array() || index < 0 || std::size_t(index) >= list.size() ||
        !list[std::size_t(index)].is_object())
        return core::Json::object();
    return list[std::size_t(index)];
}

void FuelPricesState::refreshPrices()
{
    core::detach(runAdmin(checkedPriceRefresh(), u"Harga diperbarui"_s, false), lcFuelPrices(),
                 "prices refresh");
}

void FuelPricesState::openHistory(int index)
{
    const core::Json entry = entryAt(index);
    core::detach(runHistory(priceText(entry, "fuel"), priceText(entry, "label"), m_province),
                 lcFuelPrices(), "price history");
}

// The texts are taken by value because the caller's temporaries are gone once the coroutine waits;
// label is still needed after that.
QCoro::Task<> FuelPricesState::runHistory(QString fuel, QString label, QString province)
{
    QPointer<FuelPricesState> self(this);
    try {
        auto call = MobilityApi::instance().priceHistory(fuel, province);
        const std::vector<core::Json> history = co_await std::move(call);
        if (!self)
            co_return;
        QVariantList rows;
        for (const core::Json &row : history)
            rows.append(priceHistoryRow(row));
        Q_EMIT historyReady(u"Riwayat "_s + label, rows);
    } catch (const std::exception &error) {
        if (self)
            Q_EMIT toast(core::friendlyError(error), true);
    }
}

// The text offered as initial comes back through setOverride(), which keeps only its digits. A
// price of 12499.6 is offered as 12500, and an entry without a price starts with an empty field.
QVariantMap FuelPricesState::overridePrompt(int index) const
{
    const core::Json entry = entryAt(index);
    const core::Json &price = core::memberOf(entry, "price");
    // Offered as whole rupiah: the answer is read by its digits, so "12500.0" would become
    // 125000.
    const QString initial =
        price.is_number() ? QString::number(std::llround(price.get<double>())) : QString();
    return {{u"title"_s, u"Harga "_s + priceText(entry, "label") + u" ("_s + m_province + u')'},
            {u"label"_s, u"Rp per "_s + priceText(entry, "unit")},
            {u"initial"_s, initial}};
}

void FuelPricesState::setOverride(int index, const QString &price, const QString &note)
{
    bool ok = false;
    // The conversion also fails for an empty text and for a number beyond 64 bits, so both end in
    // the same toast as 0.
    const qint64 rupiahs = priceDigits(price).toLongLong(&ok);
    // A manual price of nothing would cost every trip of the province at zero.
    if (!ok || rupiahs <= 0) {
        Q_EMIT toast(u"Isi harga dengan angka lebih dari 0."_s, true);
        return;
    }
    const core::Json entry = entryAt(index);
    core::detach(runAdmin(MobilityApi::instance().setOverride(priceText(entry, "fuel"), note,
                                                              rupiahs, m_province),
                          u"Harga manual berlaku"_s, false),
                 lcFuelPrices(), "price override");
}

void FuelPricesState::clearOverride(int index)
{
    const core::Json entry = entryAt(index);
    const core::Json &id = core::memberOf(entry, "overrideId");
    // Zero stands for no override. The id may come as a number or as text, and text that is no
    // number also turns into 0 and ends the call.
    qint64 overrideId = 0;
    if (id.is_number())
        overrideId = id.get<qint64>();
    else if (id.is_string())
        overrideId = core::textOf(id).toLongLong();
    if (overrideId == 0)
        return;
    core::detach(runAdmin(MobilityApi::instance().clearOverride(overrideId),
                          u"Kembali ke harga resmi"_s, false),
                 lcFuelPrices(), "price override clear");
}

// The returned text is for the input dialog: empty means the number was accepted and the request
// started, not that it was saved. The outcome follows as a toast.
QString FuelPricesState::saveRetention(const QString &typed)
{
    // An answer that is no number must not quietly become some other retention.
    const std::optional<int> days = retentionDays(typed);
    if (!days)
        return u"Isi jumlah hari dengan angka lebih dari 0."_s;
    core::detach(
        runAdmin(MobilityApi::instance().saveSettings(core::Json{{"retention_days", *days}}),
                 u"Tersimpan"_s, true),
        lcFuelPrices(), "retention save");
    return {};
}

// Sends the province now on screen; the true passed to runAdmin() makes the settings text show the
// new default after the reload.
void FuelPricesState::saveDefaultProvince()
{
    if (m_province.isEmpty())
        return;
    core::detach(runAdmin(MobilityApi::instance().saveSettings(
                              core::Json{{"default_province", core::utf8(m_province)}}),
                          u"Provinsi bawaan: "_s + m_province, true),
                 lcFuelPrices(), "default province save");
}

// The call has already been created when it is handed in, and its failure surfaces at the co_await
// inside the try. Success and text are held by value for the time after the wait.
QCoro::Task<> FuelPricesState::runAdmin(QCoro::Task<core::Json> call, QString success,
                                        bool reloadSettings)
{
    QPointer<FuelPricesState> self(this);
    try {
        co_await std::move(call);
        if (!self)
            co_return;
        Q_EMIT toast(success, false);
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        Q_EMIT toast(core::friendlyError(error), true);
    }
    // Dropped after a failure too, so the settings shown next are read from the server again. This
    // must come before runLoad(), which skips the settings while some are kept.
    if (reloadSettings)
        m_settings.reset();
    auto reload = runLoad();
    co_await std::move(reload);
}

AccessLogState::AccessLogState(QObject *parent) : QObject(parent) {}

// An object or reason without a wording here appears as the server sent it, and a viewer without a
// name becomes "Seseorang".
QVariantMap AccessLogState::row(const core::Json &entry)
{
    const QString object = priceText(entry, "object");
    const QString objectLabel = object == u"trip"_s      ? u"rute perjalanan"_s
                                : object == u"receipt"_s ? u"struk"_s
                                : object == u"stnk"_s    ? u"foto STNK"_s
                                : object == u"claim"_s   ? u"klaim"_s
                                : object == u"export"_s  ? u"ekspor"_s
                                                         : object;
    const QString reason = priceText(entry, "reason");
    const QString role = reason == u"hr"_s         ? u"sebagai HR"_s
                         : reason == u"approver"_s ? u"sebagai atasan penyetuju"_s
                                                   : reason;
    return {{u"title"_s,
             priceText(entry, "viewer_name", u"Seseorang"_s) + u" melihat "_s + objectLabel},
            {u"subtitle"_s, role + u" · "_s + core::formatDate(priceText(entry, "at"), true)}};
}

void AccessLogState::load()
{
    core::detach(runLoad(), lcFuelPrices(), "access log load");
}

QCoro::Task<> AccessLogState::runLoad()
{
    // A load asked for while one runs is dropped, unlike in FuelPricesState, where it is noted and
    // run afterwards.
    if (m_running)
        co_return;
    QPointer<AccessLogState> self(this);
    m_running = true;
    try {
        auto call = MobilityApi::instance().accessLog();
        const std::vector<core::Json> entries = co_await std::move(call);
        if (!self)
            co_return;
        QVariantList rows;
        for (const core::Json &entry : entries)
            rows.append(row(entry));
        // Replaced only once the whole answer has been turned into rows, so a failed load leaves
        // the earlier log in place.
        m_rows = rows;
        m_error = QVariant();
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        m_error = core::KitRules::uiError(error);
    }
    m_running = false;
    Q_EMIT changed();
}

} // namespace velto::mobility
