/*
 * Backs a form that adds, edits and deletes a vehicle, together with its STNK photo and its log of
 * fill-ups. Free functions turn typed text into checked numbers and a request body, while
 * VehicleFormState keeps the typed text beside the server's last record and builds ready-made maps
 * of Indonesian texts from both. The id has to be set before open(), which loads the record only
 * when there is one; without an id the form describes a new vehicle. Server work runs in detached
 * coroutines that hold a QPointer to the form and test it after waiting, before they touch a
 * member. Their failures end as toasts, and changes to the shown state are announced through
 * changed().
 */
#include "features/mobility/vehicle_form_screen.h"

#include "core/async.h"
#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "core/platform/file_picker.h"
#include "features/mobility/mobility_api.h"
#include "features/mobility/mobility_logic.h"

#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <cmath>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace velto::mobility {

namespace {

Q_LOGGING_CATEGORY(lcVehicleForm, "velto.mobility.vehicles")

struct FuelChoice
{
    // The key is the value stored in the vehicle and compared in code; the label is only shown.
    // Renaming a key would break the comparisons with "listrik" and "pertalite" further down.
    const char *key;
    const char *label;
};

// The order here is the order in which fuels() offers them.
constexpr FuelChoice kFuels[] = {
    {"pertalite", "Pertalite"},
    {"pertamax", "Pertamax"},
    {"pertamax_turbo", "Pertamax Turbo"},
    {"pertamax_green", "Pertamax Green 95"},
    {"dexlite", "Dexlite"},
    {"pertamina_dex", "Pertamina Dex"},
    {"solar", "Solar / Bio Solar"},
    {"listrik", "Listrik"},
};

// A member's text when it is present and not empty, else fallback.
QString vehicleText(const core::Json &map, const char *key, const QString &fallback = {})
{
    // A missing member and an empty text end the same way, so a caller cannot tell them apart.
    const QString value = core::memberText(map, key).value_or(QString());
    return value.isEmpty() ? fallback : value;
}

// A number as a person reads it: whole numbers without ".0", others as sent.
QString fillNumberText(const core::Json &value)
{
    if (value.is_number_float()) {
        // Fifteen significant digits hide binary rounding noise and the 'g' format drops trailing
        // zeros: 12.0 gives "12", 32.5 gives "32.5". Integers skip this branch and go through
        // textOf.
        const double number = value.get<double>();
        return QString::number(number, 'g', 15);
    }
    // Null becomes an empty text, so an absent figure never shows up as the word "null".
    return value.is_null() ? QString() : core::textOf(value);
}

// Surrounding spaces are accepted, but the rest must be a plain integer that fits an int: " 150 "
// gives 150, while "", "150cc" and "1.5" give nothing.
std::optional<int> typedWholeNumber(const QString &typed)
{
    bool ok = false;
    const int value = typed.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// A typed decimal with "," read as "."; nothing when it does not read as a finite number.
std::optional<double> typedDecimal(const QString &typed)
{
    QString cleaned = typed.trimmed();
    cleaned.replace(u',', u'.');
    bool ok = false;
    const double value = cleaned.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

// Checks the figures in order and stops at the first problem; an empty refusal means the input may
// be sent. For example "15200", "32,5" and "Rp 325.000" give 15200 km, a quantity of 32.5 and an
// amount of 325000. The electric flag changes only the wording of the refusal.
FillupInput readFillup(const QString &odometer, const QString &quantity, const QString &amount,
                       bool electric)
{
    FillupInput input;
    // A figure that cannot be read would reach the server as 0 and spoil the efficiency it
    // learns from the log, so it is refused here instead.
    const std::optional<double> km = typedDecimal(odometer);
    if (!km || *km <= 0) {
        input.refusal = u"Isi odometer (km) dengan angka lebih dari 0."_s;
        return input;
    }
    const std::optional<double> amountOf = typedDecimal(quantity);
    if (!amountOf || *amountOf <= 0) {
        input.refusal = electric ? u"Isi kWh dengan angka lebih dari 0."_s
                                 : u"Isi liter dengan angka lebih dari 0."_s;
        return input;
    }
    // Both figures are stored only once both have passed, so a refusal for either leaves them at
    // their initial values.
    input.odometerKm = *km;
    input.quantity = *amountOf;
    QString digits;
    // Keeps only ASCII digits, so the currency mark and the grouping dots fall away: "Rp 150.000"
    // becomes "150000".
    for (const QChar c : amount) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    // The amount is optional: text without a digit is no error and simply leaves it unset, and so
    // does a zero below.
    if (!digits.isEmpty()) {
        bool ok = false;
        const qint64 rupiahs = digits.toLongLong(&ok);
        // With only digits left, the conversion can fail only by overflow, that is above
        // 9223372036854775807.
        if (!ok) {
            input.refusal = u"Nominal terlalu besar."_s;
            return input;
        }
        if (rupiahs > 0)
            input.amount = rupiahs;
    }
    return input;
}

// Builds the body for saving from the typed fields. The free texts are trimmed here; the plate is
// taken as it is, since save() passes the form that checkPlate() returned.
core::Json vehicleBody(const VehicleFields &fields)
{
    // Turns an optional into its value or an explicit null, so the key is present in the body
    // either way.
    const auto orNull = [](const auto &value) -> core::Json {
        return value ? core::Json(*value) : core::Json(nullptr);
    };
    core::Json body = core::Json::object();
    body["plate"] = core::utf8(fields.plate);
    body["brand"] = core::utf8(fields.brand.trimmed());
    body["model"] = core::utf8(fields.model.trimmed());
    body["type"] = core::utf8(fields.type);
    // An electric vehicle sends null whatever the cc field still holds. The typed cc stays in the
    // form, so it comes back when the user switches to another fuel.
    body["cc"] =
        fields.fuel == u"listrik"_s ? core::Json(nullptr) : orNull(typedWholeNumber(fields.cc));
    body["year"] = orNull(typedWholeNumber(fields.year));
    body["fuel"] = core::utf8(fields.fuel);
    body["efficiency_override"] = orNull(typedDecimal(fields.efficiencyOverride));
    body["ownership"] = core::utf8(fields.ownership);
    body["color"] = core::utf8(fields.color.trimmed());
    return body;
}

VehicleFormState::VehicleFormState(QObject *parent) : QObject(parent) {}

// Only stores the id; the record is fetched by open(), so this has to be called first.
void VehicleFormState::setVehicleId(const QString &id)
{
    if (m_id == id)
        return;
    m_id = id;
    Q_EMIT changed();
}

// The keys are the same names that setField() accepts, so a field can be read and written under
// one name.
QVariantMap VehicleFormState::fields() const
{
    return {{u"plate"_s, m_plate}, {u"brand"_s, m_brand}, {u"model"_s, m_model},
            {u"cc"_s, m_cc},       {u"year"_s, m_year},   {u"efficiency"_s, m_efficiency},
            {u"color"_s, m_color}};
}

void VehicleFormState::setType(const QString &type)
{
    if (type != u"motor"_s && type != u"mobil"_s)
        return;
    m_type = type;
    // fuels() hides diesel for a motorcycle, so a diesel choice left from a car would no longer be
    // in the list; it falls back to pertalite.
    if (m_type == u"motor"_s && isDieselFuel(m_fuel))
        m_fuel = u"pertalite"_s;
    Q_EMIT changed();
}

void VehicleFormState::setFuel(const QString &fuel)
{
    // Does not check the key against the list or the vehicle type; save() tests the pairing of
    // motorcycle and diesel.
    if (fuel.isEmpty() || fuel == m_fuel)
        return;
    m_fuel = fuel;
    Q_EMIT changed();
}

void VehicleFormState::setOwnership(const QString &ownership)
{
    if (ownership != u"pribadi"_s && ownership != u"kantor"_s)
        return;
    m_ownership = ownership;
    Q_EMIT changed();
}

QVariantList VehicleFormState::fuels() const
{
    QVariantList list;
    for (const FuelChoice &choice : kFuels) {
        const QString key = QString::fromLatin1(choice.key);
        if (m_type == u"motor"_s && isDieselFuel(key))
            continue;
        list.append(QVariantMap{{u"value"_s, key}, {u"label"_s, QString::fromUtf8(choice.label)}});
    }
    return list;
}

// Works out the texts that depend on the current input, so they are up to date only if each change
// of a field is followed by changed().
QVariantMap VehicleFormState::texts() const
{
    QVariantMap texts;
    // An empty plate gets neither a note nor an error, so an untouched form does not start with a
    // complaint; save() still checks it.
    if (!m_plate.isEmpty()) {
        const PlateCheck check = checkPlate(m_plate);
        texts[u"plateNote"_s] = check.plate.value_or(QString());
        texts[u"plateError"_s] = check.error.value_or(QString());
    }
    const QString unit = efficiencyUnit(m_fuel);
    const bool electric = m_fuel == u"listrik"_s;
    texts[u"efficiencyLabel"_s] = u"Efisiensi ("_s + unit + u") — opsional"_s;
    // The built-in figure follows the type, cc and fuel now in the form, not the saved ones. The
    // Indonesian locale writes it with a decimal comma, so 40 appears as "40,0".
    QString hint = u"Kosongkan untuk otomatis: bawaan "_s +
                   QLocale(u"id_ID"_s)
                       .toString(defaultEfficiency(m_type, typedWholeNumber(m_cc), m_fuel), 'f', 1);
    const core::Json &efficiency = core::memberOf(m_vehicle, "efficiency");
    // The const operator[] below needs an existing key, which this test ensures. A learned value
    // of 42.5 from 6 samples adds "42.5 (6x)" to the hint.
    if (!core::memberOf(efficiency, "learned").is_null()) {
        hint += u", hasil catatan isi BBM "_s + fillNumberText(efficiency["learned"]) + u" ("_s +
                fillNumberText(core::memberOf(efficiency, "learnedSamples")) + u"x)"_s;
    }
    texts[u"efficiencyHint"_s] = hint;
    texts[u"ownershipNote"_s] =
        m_ownership == u"kantor"_s
            ? u"Kendaraan kantor bisa dipilih semua rekan (satu perjalanan pada satu waktu)."_s
            : u"Hanya Anda yang bisa memakai kendaraan ini; pelat tersamar bagi rekan."_s;
    texts[u"quantityLabel"_s] = electric ? u"kWh *"_s : u"Liter *"_s;
    texts[u"showCc"_s] = !electric;
    texts[u"title"_s] = m_id.isEmpty() ? u"Tambah kendaraan"_s : u"Kendaraan"_s;
    texts[u"saveLabel"_s] = m_id.isEmpty() ? u"Simpan kendaraan"_s : u"Simpan perubahan"_s;
    // Comparing JSON with true holds only for a real boolean true; a missing member, the number 1
    // or the text "true" does not allow deletion.
    texts[u"canDelete"_s] = !m_id.isEmpty() && core::memberOf(m_vehicle, "canEdit") == true;
    return texts;
}

QVariantMap VehicleFormState::stnk() const
{
    const core::Json &card = core::memberOf(m_vehicle, "stnk");
    // The section is hidden for a new vehicle and whenever the record carries no numberMasked key.
    // The key's presence decides, not its value, so an empty number still shows the section.
    if (m_id.isEmpty() || !card.is_object() || !card.contains("numberMasked"))
        return {{u"shown"_s, false}};
    const bool has = core::memberOf(card, "has") == true;
    const QString number = vehicleText(card, "numberMasked");
    const QString expiry = vehicleText(card, "expiry");
    QString photo;
    // The photo becomes a data URI built in memory, so showing it needs no image file. While it is
    // hidden the text stays empty, even if the bytes are still held.
    if (m_photoShown && m_photo)
        photo = u"data:image/jpeg;base64,"_s + QString::fromLatin1(m_photo->toBase64());
    return {
        {u"shown"_s, true},
        {u"has"_s, has},
        {u"status"_s, has ? u"Foto tersimpan terenkripsi · hanya Anda"_s +
                                (m_ownership == u"kantor"_s ? u" & HR"_s : QString())
                          : u"Belum ada foto STNK"_s},
        {u"number"_s, number.isEmpty() ? QString() : u"Nomor: "_s + number},
        {u"expiry"_s, expiry.isEmpty() ? QString() : u"Berlaku s.d. "_s + core::formatDate(expiry)},
        {u"uploadLabel"_s, has ? u"Ganti foto"_s : u"Unggah foto STNK"_s},
        {u"photoShown"_s, m_photoShown && m_photo.has_value()},
        {u"photo"_s, photo}};
}

// Gives at most the first ten entries, in the order the server sent them. A title reads like
// "15200 km · 32.5 L", with the amount added only when it is a number.
QVariantList VehicleFormState::fillups() const
{
    QVariantList rows;
    const QString unit = m_fuel == u"listrik"_s ? u"kWh"_s : u"L"_s;
    for (const core::Json &fill : m_fillups) {
        if (rows.size() == 10)
            break;
        const bool full = core::memberOf(fill, "full") == true;
        QString title = fillNumberText(core::memberOf(fill, "odometer_km")) + u" km · "_s +
                        fillNumberText(core::memberOf(fill, "liters")) + u' ' + unit;
        const core::Json &amount = core::memberOf(fill, "amount");
        if (amount.is_number())
            title += u" · "_s + rupiah(amount.get<double>());
        rows.append(QVariantMap{{u"id"_s, vehicleText(fill, "id")},
                                {u"full"_s, full},
                                {u"title"_s, title},
                                {u"subtitle"_s, core::formatDate(vehicleText(fill, "filled_at")) +
                                                    (full ? u" · penuh"_s : QString())},
                                {u"mine"_s, core::memberOf(fill, "mine") == true}});
    }
    return rows;
}

void VehicleFormState::open(const QString &presetOwnership)
{
    // Anything other than "kantor" counts as "pribadi". For an existing vehicle this is only a
    // starting value, which fillFrom() replaces once the record arrives.
    m_ownership = presetOwnership == u"kantor"_s ? u"kantor"_s : u"pribadi"_s;
    Q_EMIT changed();
    if (!m_id.isEmpty())
        core::detach(load(), lcVehicleForm(), "vehicle load");
}

// Maps the name to its member through a pointer; an unknown name gives nullptr and is ignored.
void VehicleFormState::setField(const QString &name, const QString &typed)
{
    QString *field = name == u"plate"_s        ? &m_plate
                     : name == u"brand"_s      ? &m_brand
                     : name == u"model"_s      ? &m_model
                     : name == u"cc"_s         ? &m_cc
                     : name == u"year"_s       ? &m_year
                     : name == u"efficiency"_s ? &m_efficiency
                     : name == u"color"_s      ? &m_color
                                               : nullptr;
    // Unchanged text emits nothing, so writing back a value the form itself has just published
    // does not set off another round of updates.
    if (!field || *field == typed)
        return;
    *field = typed;
    Q_EMIT changed();
}

// Overwrites the whole form with the record, including typed changes that are not saved. The
// record itself is kept too, because texts() and stnk() read members from it that are not form
// fields.
void VehicleFormState::fillFrom(const core::Json &vehicle)
{
    m_vehicle = vehicle;
    m_plate = vehicleText(vehicle, "plate");
    m_brand = vehicleText(vehicle, "brand");
    m_model = vehicleText(vehicle, "model");
    m_cc = vehicleText(vehicle, "cc");
    m_year = vehicleText(vehicle, "year");
    m_efficiency = vehicleText(core::memberOf(vehicle, "efficiency"), "override");
    m_color = vehicleText(vehicle, "color");
    m_type = vehicleText(vehicle, "type", u"motor"_s);
    m_fuel = vehicleText(vehicle, "fuel", u"pertalite"_s);
    m_ownership = vehicleText(vehicle, "ownership", u"pribadi"_s);
}

QCoro::Task<> VehicleFormState::load()
{
    // The form can be destroyed while the request runs, and the coroutine would then resume with a
    // dangling this. The QPointer turns null in that case, so it is tested before a member is
    // used.
    QPointer<VehicleFormState> self(this);
    m_loading = true;
    Q_EMIT changed();
    // A copy, because setVehicleId() may change the member during the waits; the lookup and the
    // fill-up request must use the same vehicle.
    const QString id = m_id;
    try {
        auto listCall = MobilityApi::instance().vehicles();
        const std::vector<core::Json> vehicles = co_await std::move(listCall);
        if (!self)
            co_return;
        // Points into the vector above, which lives in the coroutine until it ends, so the pointer
        // stays valid across later waits.
        const core::Json *found = nullptr;
        for (const core::Json &vehicle : vehicles) {
            const core::Json &vehicleId = core::memberOf(vehicle, "id");
            if (vehicleId.is_string() && vehicleId.get<std::string>() == core::utf8(id)) {
                found = &vehicle;
                break;
            }
        }
        if (!found) {
            Q_EMIT toast(u"Kendaraan tidak ditemukan."_s, true);
            m_loading = false;
            Q_EMIT changed();
            co_return;
        }
        fillFrom(*found);
        // Announced before the fill-ups are requested, so the fields appear without waiting for
        // the log. If that second request fails, the fields stay filled and the earlier log is
        // kept.
        Q_EMIT changed();
        auto fillCall = MobilityApi::instance().fillups(id);
        const core::Json answer = co_await std::move(fillCall);
        if (!self)
            co_return;
        // Entries that are not objects are dropped, and the new list replaces the old one only
        // when it is complete.
        core::Json list = core::Json::array();
        for (const core::Json &fill : core::memberOf(answer, "fillups")) {
            if (fill.is_object())
                list.push_back(fill);
        }
        m_fillups = std::move(list);
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        Q_EMIT toast(core::friendlyError(error), true);
    }
    m_loading = false;
    Q_EMIT changed();
}

void VehicleFormState::save()
{
    // A second press while a save runs does nothing. This works because a QCoro task runs at once
    // up to its first wait, so runSave() has set the flag before save() returns.
    if (m_saving)
        return;
    const PlateCheck check = checkPlate(m_plate);
    if (!check.plate) {
        Q_EMIT toast(check.error.value_or(QString()), true);
        return;
    }
    // Tested again here because setFuel() and a loaded record can both bring in this pair without
    // passing through setType().
    if (m_type == u"motor"_s && isDieselFuel(m_fuel)) {
        Q_EMIT toast(u"Motor tidak memakai BBM diesel."_s, true);
        return;
    }
    // The values are matched by position and are nearly all plain texts, so a swapped pair would
    // still compile; keep them in the order of the struct's members.
    const VehicleFields fields{*check.plate, m_brand, m_model,      m_type,      m_cc,
                               m_year,       m_fuel,  m_efficiency, m_ownership, m_color};
    core::detach(runSave(vehicleBody(fields)), lcVehicleForm(), "vehicle save");
}

QCoro::Task<> VehicleFormState::runSave(core::Json body)
{
    QPointer<VehicleFormState> self(this);
    m_saving = true;
    Q_EMIT changed();
    // Remembers whether this save creates or edits, independent of what happens to the member
    // while the request runs.
    const QString id = m_id;
    try {
        auto call = MobilityApi::instance().saveVehicle(std::move(body), id);
        const core::Json record = co_await std::move(call);
        if (!self)
            co_return;
        // The new record feeds texts() and stnk(); the typed fields are left as they are.
        m_vehicle = record;
        m_saving = false;
        Q_EMIT changed();
        Q_EMIT toast(u"Kendaraan tersimpan"_s, false);
        // The form does not take over the new id itself; it only hands it out with created().
        if (id.isEmpty())
            Q_EMIT created(vehicleText(record, "id"));
        co_return;
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        Q_EMIT toast(core::friendlyError(error), true);
    }
    m_saving = false;
    Q_EMIT changed();
}

void VehicleFormState::remove()
{
    if (!m_id.isEmpty())
        core::detach(runRemove(), lcVehicleForm(), "vehicle delete");
}

QCoro::Task<> VehicleFormState::runRemove()
{
    QPointer<VehicleFormState> self(this);
    try {
        auto call = MobilityApi::instance().deleteVehicle(m_id);
        co_await std::move(call);
        if (!self)
            co_return;
        Q_EMIT toast(u"Dihapus"_s, false);
        Q_EMIT removed();
    } catch (const std::exception &error) {
        if (self)
            Q_EMIT toast(core::friendlyError(error), true);
    }
}

// Works as a switch with three cases: hide a shown photo, show one already fetched, or fetch it
// first. Hiding keeps the bytes, so showing the photo again needs no request.
void VehicleFormState::revealStnk()
{
    if (m_photoShown) {
        m_photoShown = false;
        Q_EMIT changed();
        return;
    }
    if (m_photo) {
        m_photoShown = true;
        Q_EMIT changed();
        return;
    }
    core::detach(fetchPhoto(), lcVehicleForm(), "stnk photo");
}

QCoro::Task<> VehicleFormState::fetchPhoto()
{
    QPointer<VehicleFormState> self(this);
    try {
        auto call = MobilityApi::instance().stnkPhoto(m_id);
        const QByteArray bytes = co_await std::move(call);
        if (!self)
            co_return;
        m_photo = bytes;
        m_photoShown = true;
        Q_EMIT changed();
    } catch (const std::exception &error) {
        // After a failure no photo is stored, so the next press tries the download again.
        if (self)
            Q_EMIT toast(core::friendlyError(error), true);
    }
}

void VehicleFormState::pickStnk(bool camera)
{
    core::detach(runPick(camera), lcVehicleForm(), "stnk pick");
}

QCoro::Task<> VehicleFormState::runPick(bool camera)
{
    QPointer<VehicleFormState> self(this);
    std::optional<QString> path;
    try {
        core::ImagePickRequest request;
        request.source = camera ? core::ImageSource::Camera : core::ImageSource::Gallery;
        request.maxWidth = 2000;
        request.quality = 85;
        auto call = core::FilePicker::instance().pickImage(request);
        path = co_await std::move(call);
    } catch (const std::exception &error) {
        if (self)
            Q_EMIT toast(core::friendlyError(error), true);
        co_return;
    }
    // No path or an empty one means nothing was chosen, which ends quietly without a toast.
    if (!self || !path || path->isEmpty())
        co_return;
    // Picking uploads nothing yet: the path waits here until uploadStnk() is called with the
    // number and the expiry date.
    m_pickedPath = *path;
    Q_EMIT pickedStnk();
}

void VehicleFormState::uploadStnk(const QString &number, const QString &expiry)
{
    // Needs both a picked file and a saved vehicle, since the upload is addressed by the vehicle's
    // id.
    if (m_pickedPath.isEmpty() || m_id.isEmpty())
        return;
    core::detach(runUpload(number.trimmed(), expiry.trimmed()), lcVehicleForm(), "stnk upload");
}

// The texts are taken by value because the coroutine outlives the call that started it; references
// to the caller's trimmed temporaries would dangle after the first wait.
QCoro::Task<> VehicleFormState::runUpload(QString number, QString expiry)
{
    QPointer<VehicleFormState> self(this);
    // Takes the path and empties the member in one step, so a second call during the upload stops
    // at the check in uploadStnk(). After a failure a picture has to be picked again.
    const QString path = std::exchange(m_pickedPath, QString());
    try {
        auto call = MobilityApi::instance().uploadStnk(m_id, expiry, number, path);
        const core::Json record = co_await std::move(call);
        if (!self)
            co_return;
        m_vehicle = record;
        // The held bytes belong to the replaced photo; dropping them makes the next reveal fetch
        // the new one.
        m_photo.reset();
        m_photoShown = false;
        Q_EMIT changed();
        Q_EMIT toast(u"STNK tersimpan terenkripsi"_s, false);
    } catch (const std::exception &error) {
        if (self)
            Q_EMIT toast(core::friendlyError(error), true);
    }
}

void VehicleFormState::deleteStnk()
{
    core::detach(runDeleteStnk(), lcVehicleForm(), "stnk delete");
}

QCoro::Task<> VehicleFormState::runDeleteStnk()
{
    QPointer<VehicleFormState> self(this);
    try {
        auto call = MobilityApi::instance().deleteStnk(m_id);
        co_await std::move(call);
        if (!self)
            co_return;
        Q_EMIT toast(u"STNK dihapus"_s, false);
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        Q_EMIT toast(core::friendlyError(error), true);
    }
    // Reached after success and after a failure alike: the held photo is dropped and the record is
    // read again, so the form shows what the server now has.
    m_photo.reset();
    m_photoShown = false;
    auto reload = load();
    co_await std::move(reload);
}

// Returns the refusal to show beside the input, or an empty text once the request has started.
// Empty therefore does not mean stored: a server failure arrives later as a toast.
QString VehicleFormState::addFillup(const QString &odometer, const QString &quantity,
                                    const QString &amount, bool full)
{
    FillupInput input = readFillup(odometer, quantity, amount, m_fuel == u"listrik"_s);
    if (!input.refusal.isEmpty())
        return input.refusal;
    core::detach(runAddFillup(std::move(input), full), lcVehicleForm(), "fill-up add");
    return {};
}

QCoro::Task<> VehicleFormState::runAddFillup(FillupInput input, bool full)
{
    QPointer<VehicleFormState> self(this);
    try {
        auto call = MobilityApi::instance().addFillup(m_id, input.amount, full, input.quantity,
                                                      input.odometerKm);
        co_await std::move(call);
        if (!self)
            co_return;
        Q_EMIT toast(u"Tercatat"_s, false);
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        Q_EMIT toast(core::friendlyError(error), true);
    }
    // Reloads the whole record and not just the log, because the learned efficiency in the hint
    // comes from the fill-ups. It stands after the try block since C++ does not allow co_await
    // inside a catch handler.
    auto reload = load();
    co_await std::move(reload);
}

void VehicleFormState::deleteFillup(const QString &fillupId)
{
    core::detach(runDeleteFillup(fillupId), lcVehicleForm(), "fill-up delete");
}

// Success shows no toast; the reload that follows brings the log up to date, and after a failure
// it restores the server's view.
QCoro::Task<> VehicleFormState::runDeleteFillup(QString fillupId)
{
    QPointer<VehicleFormState> self(this);
    try {
        auto call = MobilityApi::instance().deleteFillup(m_id, fillupId);
        co_await std::move(call);
        if (!self)
            co_return;
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        Q_EMIT toast(core::friendlyError(error), true);
    }
    auto reload = load();
    // Nothing touches a member after this wait, so the pointer needs no further test here; load()
    // does its own.
    co_await std::move(reload);
}

} // namespace velto::mobility
