/*
 * Keeps the fields of a location form as texts, checks them and sends them to the server. Typing
 * goes through edit(), which filters the text; a GPS fix writes the coordinates directly and
 * records its accuracy. submit() runs validate(), takes a snapshot with body() and starts save(),
 * which creates or updates depending on how the form was opened. Saving and reading the position
 * each have a busy flag against a second start, and their coroutines check that the form still
 * exists after an await.
 */
#include "features/center/operational/location_form_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/json_variant.h"
#include "core/platform/geolocation.h"
#include "core/ui/external_links.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_session.h"
#include "features/center/operational/project_locations.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
namespace ops = velto::center::operational;

Q_DECLARE_LOGGING_CATEGORY(lcCenter)

namespace velto::center {
namespace {

constexpr char16_t kGpsOff[] = u"GPS belum aktif. Nyalakan lokasi lalu coba lagi.";
constexpr char16_t kGpsDenied[] =
    u"Izin lokasi ditolak. Izinkan lokasi untuk Velto Duz di pengaturan.";
constexpr char16_t kGpsFailed[] = u"Gagal membaca lokasi. Coba lagi di tempat terbuka.";

QString formField(const Json &record, const char *key)
{
    return fmt::s(record.is_object() && record.contains(key) ? record[key] : Json());
}

// Blank optional fields are sent as an explicit null, not as an empty string; other text is sent
// trimmed.
Json formNullable(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? Json() : Json(trimmed.toStdString());
}

// Whole metres, halves away from zero.
qint64 metres(double accuracy)
{
    return static_cast<qint64>(std::llround(accuracy));
}

} // namespace

// A non-empty object opens the form for editing, while null or an empty object makes it a new one.
// The values are copied into texts, so later changes to the caller's record do not reach the form.
LocationFormState::LocationFormState(CenterApi &api, const Json &location, QObject *parent)
    : QObject(parent), m_api(api), m_editing(location.is_object() && !location.empty())
{
    // Anything but an object is replaced by an empty one, because the value() calls below throw on
    // other types.
    const Json init = location.is_object() ? location : Json::object();
    m_id = formField(init, "id");
    for (const char *key : {"name", "institution", "address", "city", "province", "notes"})
        m_texts.insert(QString::fromLatin1(key), formField(init, key));
    m_texts.insert(u"lat"_s, ops::formCoord(init.value("latitude", Json())));
    m_texts.insert(u"lng"_s, ops::formCoord(init.value("longitude", Json())));
    const auto radius = ops::locationNumber(init.value("radius_meters", Json()));
    // Fractions are cut off, so 150.9 becomes "150". A record without a readable radius starts at
    // "100".
    m_texts.insert(u"radius"_s,
                   radius ? QString::number(static_cast<qint64>(std::trunc(*radius))) : u"100"_s);
    m_active = ops::locationActive(init);
}

LocationFormState::~LocationFormState() = default;

QString LocationFormState::text(const char *key) const
{
    return m_texts.value(QString::fromLatin1(key)).toString();
}

// The accuracy is present only while the coordinates come from a fix. An accuracy of 12.5 is shown
// as 13 m.
QString LocationFormState::gpsLine() const
{
    if (!m_accuracy)
        return u"Isi koordinat otomatis dari GPS perangkat."_s;
    return u"Titik GPS terisi · akurasi ±"_s + QString::number(metres(*m_accuracy)) + u" m"_s;
}

// Says only that both texts parse; the allowed ranges are left to validate().
bool LocationFormState::pointTyped() const
{
    return ops::parseCoord(text("lat")) && ops::parseCoord(text("lng"));
}

// Stores the filtered text and returns it, so that the input can show what was kept: "12a" typed
// as a radius gives "12". Filtering limits the characters only, so "1-2" stays in a coordinate
// until validate() looks at it.
QString LocationFormState::edit(const QString &key, const QString &typed)
{
    QString kept = typed;
    if (key == u"lat"_s || key == u"lng"_s) {
        static const QRegularExpression other(u"[^-0-9.,]"_s);
        kept.remove(other);
        // A typed coordinate replaces the fix it came from.
        m_accuracy.reset();
    } else if (key == u"radius"_s) {
        static const QRegularExpression nonDigit(u"[^0-9]"_s);
        kept.remove(nonDigit);
    }
    m_texts.insert(key, kept);
    // These are the keys validate() can report on. The old message goes as soon as its field
    // changes and comes back only with the next check.
    if (key == u"name"_s || key == u"lat"_s || key == u"lng"_s || key == u"radius"_s)
        m_errors.remove(key);
    Q_EMIT changed();
    return kept;
}

void LocationFormState::setActive(bool on)
{
    m_active = on;
    Q_EMIT changed();
}

void LocationFormState::checkOnMap() const
{
    const auto lat = ops::parseCoord(text("lat"));
    const auto lng = ops::parseCoord(text("lng"));
    if (!lat || !lng)
        return;
    (void)core::openExternal(
        ops::webMapUrl(ops::shortestNumber(*lat) + u',' + ops::shortestNumber(*lng), false)
            .toString(QUrl::FullyEncoded));
}

// Rebuilds all messages from scratch and signals the change even when none is left.
bool LocationFormState::validate()
{
    m_errors.clear();
    const QString name = text("name").trimmed();
    if (name.isEmpty())
        m_errors.insert(u"name"_s, u"Wajib diisi"_s);
    else if (name.size() < 2)
        m_errors.insert(u"name"_s, u"Minimal 2 karakter"_s);
    const QString lat = text("lat").trimmed();
    const QString lng = text("lng").trimmed();
    const auto latValue = ops::parseCoord(lat);
    const auto lngValue = ops::parseCoord(lng);
    // An empty coordinate is allowed; text that does not parse gets the same message as a value
    // out of range. The limits themselves, -90 and 90, pass.
    if (!lat.isEmpty() && (!latValue || *latValue < -90 || *latValue > 90))
        m_errors.insert(u"lat"_s, u"Lintang antara -90 dan 90"_s);
    if (!lng.isEmpty() && (!lngValue || *lngValue < -180 || *lngValue > 180))
        m_errors.insert(u"lng"_s, u"Bujur antara -180 dan 180"_s);
    // One coordinate without the other is refused. The message goes to the empty field, which the
    // range checks above skipped, so it overwrites nothing, and filling that field clears it.
    if (lat.isEmpty() != lng.isEmpty())
        m_errors.insert(lat.isEmpty() ? u"lat"_s : u"lng"_s, u"Isi lintang & bujur sekaligus"_s);
    const QString radius = text("radius").trimmed();
    if (!radius.isEmpty()) {
        bool ok = false;
        const qlonglong value = radius.toLongLong(&ok);
        // 0 and 100000 are accepted. A digit string too long for 64 bits makes ok false and is
        // refused as well.
        if (!ok || value < 0 || value > 100'000)
            m_errors.insert(u"radius"_s, u"Radius 0–100.000 meter"_s);
    }
    Q_EMIT changed();
    return m_errors.isEmpty();
}

// Relies on validate() having passed: a radius that does not parse would become 0 here. Text
// fields are trimmed again, since m_texts keeps them as typed.
Json LocationFormState::body() const
{
    const auto lat = ops::parseCoord(text("lat"));
    const auto lng = ops::parseCoord(text("lng"));
    const QString radius = text("radius").trimmed();
    return {{"name", text("name").trimmed().toStdString()},
            {"institution", formNullable(text("institution"))},
            {"address", formNullable(text("address"))},
            {"city", formNullable(text("city"))},
            {"province", formNullable(text("province"))},
            {"latitude", lat && !text("lat").trimmed().isEmpty() ? Json(*lat) : Json()},
            {"longitude", lng && !text("lng").trimmed().isEmpty() ? Json(*lng) : Json()},
            {"radius_meters", radius.isEmpty() ? 100 : radius.toLongLong()},
            {"notes", formNullable(text("notes"))},
            {"is_active", m_active}};
}

void LocationFormState::submit()
{
    // The flag is tested first, so pressing the button during a save neither sends twice nor
    // touches the messages.
    if (m_saving || !validate())
        return;
    m_saving = true;
    m_serverError.clear();
    Q_EMIT changed();
    // The body is built before the coroutine starts, so edits made while the request runs do not
    // alter what is sent.
    core::detach(save(body()), lcCenter(), "project location save");
}

QCoro::Task<> LocationFormState::save(Json body)
{
    QPointer<LocationFormState> self(this);
    const bool editing = m_editing;
    const QString path = editing ? u"/operational/project-locations/"_s + core::pathSegment(m_id)
                                 : u"/operational/project-locations"_s;
    std::exception_ptr failure;
    Json answer;
    try {
        if (editing)
            answer = co_await m_api.put(path, std::move(body));
        else
            answer = co_await m_api.post(path, std::move(body));
    } catch (...) {
        failure = std::current_exception();
    }
    // The form may be deleted while the request runs, for example when the detail page opens a new
    // one. The request then ends without signals.
    if (!self)
        co_return;
    m_saving = false;
    if (failure) {
        // A failure keeps the typed texts, so the user can submit again.
        m_serverError = errorText(failure);
        Q_EMIT changed();
        co_return;
    }
    Q_EMIT changed();
    Q_EMIT toast(editing ? u"Lokasi diperbarui"_s : u"Lokasi dibuat"_s, false);
    // Emitted only after a successful answer, and after the busy flag is cleared, so listeners
    // find the form idle.
    Q_EMIT saved(core::toVariant(CenterApi::map(answer)).toMap());
}

void LocationFormState::useCurrentLocation()
{
    // Only one reading runs at a time; m_gps is cleared in readGps() once the outcome is known.
    if (m_gps)
        return;
    m_gps = true;
    m_serverError.clear();
    Q_EMIT changed();
    core::detach(readGps(), lcCenter(), "project location gps");
}

// Checks the service, then the permission, then waits for a fix. Each way of ending without a fix
// sets failure, which is why fix can be dereferenced at the end once failure is empty.
QCoro::Task<> LocationFormState::readGps()
{
    QPointer<LocationFormState> self(this);
    core::Geolocation &geo = core::Geolocation::instance();
    QString failure;
    std::optional<core::GeoPosition> fix;
    if (!geo.servicesEnabled()) {
        failure = QString::fromUtf16(kGpsOff);
    } else {
        auto permission = geo.permission();
        // Only Denied leads to a request; any other state that is not Granted goes straight to the
        // refusal message.
        if (permission == core::Geolocation::Permission::Denied)
            permission = co_await geo.requestPermission();
        if (!self)
            co_return;
        if (permission != core::Geolocation::Permission::Granted) {
            failure = QString::fromUtf16(kGpsDenied);
        } else {
            try {
                fix = co_await geo.currentPosition(std::chrono::seconds(25));
            } catch (const std::exception &) {
                // A platform without a position service: the same as no fix.
                fix.reset();
            }
            if (!self)
                co_return;
            if (!fix)
                failure = QString::fromUtf16(kGpsFailed);
        }
    }
    // Cleared here for success and failure alike; the earlier returns are taken only when the form
    // no longer exists.
    m_gps = false;
    // A failed reading leaves the earlier coordinates and their accuracy in place.
    if (!failure.isEmpty()) {
        Q_EMIT changed();
        Q_EMIT toast(failure, true);
        co_return;
    }
    // Written straight to m_texts because edit() would drop the accuracy. Seven fixed decimals
    // with a point are used in any locale, so -6.2 becomes "-6.2000000".
    m_texts.insert(u"lat"_s, QString::number(fix->latitude, 'f', 7));
    m_texts.insert(u"lng"_s, QString::number(fix->longitude, 'f', 7));
    m_accuracy = fix->accuracy;
    m_errors.remove(u"lat"_s);
    m_errors.remove(u"lng"_s);
    Q_EMIT changed();
    Q_EMIT toast(u"Lokasi terkini dipakai (akurasi ±"_s + QString::number(metres(fix->accuracy)) +
                     u" m)"_s,
                 false);
}

} // namespace velto::center

#include "moc_location_form_state.cpp"
