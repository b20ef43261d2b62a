/*
 * Holds what the activity settings page shows: settings and privacy zones as JSON from
 * ActivityApi, and the recorder's preferences. The getters derive display values from these, with
 * fallbacks for absent fields. Requests run as detached coroutines that keep a QPointer to the
 * object and test it after a wait before touching members, since the page may close meanwhile;
 * changed() then tells the page to read again. A new zone takes two calls in order: locateZone()
 * stores a position and emits zoneReady(), then addZone() sends it.
 */
#include "features/activity/activity_settings_state.h"

#include "core/async.h"
#include "core/format/friendly_error.h"
#include "core/platform/geolocation.h"
#include "features/activity/activity_api.h"
#include "features/activity/activity_display.h"
#include "features/activity/activity_models.h"
#include "features/activity/activity_recorder.h"
#include "features/mobility/trip_tracker.h"
#include "widgets/velto_one_app_state.h"

#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace velto::activity {
namespace {

Q_LOGGING_CATEGORY(lcSettings, "velto.activity")

void stToast(const QString &text, bool bad)
{
    core::VeltoOneAppState::instance().showToast(text, bad);
}

// Gives a string field as it stands and another kind of value as its JSON text, so a radius of 200
// becomes "200". A missing or null field gives an empty string, which callers take as their cue
// for a fallback.
QString stText(const core::Json &map, const char *key)
{
    if (!map.is_object())
        return {};
    const auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return {};
    return it->is_string() ? QString::fromStdString(it->get<std::string>())
                           : QString::fromStdString(it->dump());
}

} // namespace

WeightInput readWeight(const QString &text)
{
    // Both decimal marks are accepted: " 72,5 " becomes "72.5". A field of blanks alone counts as
    // empty, because trimming comes before that test.
    const QString t = QString(text).replace(u',', u'.').trimmed();
    if (t.isEmpty())
        return {std::nullopt, true};
    bool ok = false;
    const double kg = t.toDouble(&ok);
    if (!ok || !std::isfinite(kg) || kg <= 0)
        return {std::nullopt, false};
    return {kg, true};
}

ActivitySettingsState::ActivitySettingsState(QObject *parent) : QObject(parent) {}

QString ActivitySettingsState::text(const char *key) const
{
    return stText(m_settings, key);
}

QString ActivitySettingsState::visibility() const
{
    const QString v = text("defaultVisibility");
    return v.isEmpty() ? u"colleagues"_s : v;
}

QString ActivitySettingsState::visibilityGlyph() const
{
    const QString v = visibility();
    // Only the three known values are looked up. Another value gets no icon here, and
    // visibilityLabel() shows it as it stands.
    return v == u"me"_s || v == u"colleagues"_s || v == u"public"_s ? visibilityIcon(v) : QString();
}

QString ActivitySettingsState::visibilityLabel() const
{
    const QString v = visibility();
    // The activity:: prefix is needed: inside the class the plain name finds this member, which
    // hides the free function.
    return v == u"me"_s || v == u"colleagues"_s || v == u"public"_s ? activity::visibilityLabel(v)
                                                                    : v;
}

bool ActivitySettingsState::hideEnds() const
{
    const auto it = m_settings.find("hideEnds");
    // On unless the settings hold an explicit false: a missing field or one of another type still
    // counts as on. consentText() leans the other way and needs an explicit true.
    return !(it != m_settings.end() && it->is_boolean() && !it->get<bool>());
}

QString ActivitySettingsState::consentText() const
{
    const auto it = m_settings.find("consent");
    return it != m_settings.end() && it->is_boolean() && it->get<bool>() ? u"Disetujui"_s
                                                                         : u"Belum disetujui"_s;
}

QString ActivitySettingsState::weightValue() const
{
    const auto it = m_settings.find("weightKg");
    if (it == m_settings.end() || !it->is_number())
        return {};
    // QString::number() writes a decimal point in every locale and at most six significant digits:
    // 72.5 gives "72.5", which readWeight() takes back.
    return QString::number(it->get<double>());
}

QString ActivitySettingsState::weightText() const
{
    const QString value = weightValue();
    return value.isEmpty() ? u"Belum diisi (memakai 65 kg)"_s : value + u" kg"_s;
}

QVariantList ActivitySettingsState::zones() const
{
    QVariantList out;
    for (const auto &z : m_zones) {
        const QString label = stText(z, "label");
        out.append(QVariantMap{{u"id"_s, stText(z, "id")},
                               {u"label"_s, label.isEmpty() ? u"Zona privasi"_s : label},
                               {u"radius"_s, u"Radius "_s + stText(z, "radiusM") + u" m"_s}});
    }
    return out;
}

QVariantList ActivitySettingsState::gpsModes() const
{
    QVariantList out;
    for (const GpsMode mode : {GpsMode::Precise, GpsMode::Balanced, GpsMode::Eco})
        out.append(QVariantMap{{u"name"_s, gpsModeName(mode)},
                               {u"label"_s, gpsModeLabel(mode)},
                               {u"hint"_s, gpsModeHint(mode)},
                               {u"chosen"_s, mode == m_prefs.gps}});
    return out;
}

QString ActivitySettingsState::healthText()
{
    // The desktop has no health platform: the status is always "unsupported".
    return u"Hanya di aplikasi Android (9+)."_s;
}

void ActivitySettingsState::load()
{
    // The pointer is a parameter, not a capture: parameters are copied into the coroutine's frame,
    // while captures would live in this lambda, which is gone once load() returns. The other
    // coroutines here do the same.
    auto run = [](QPointer<ActivitySettingsState> self) -> QCoro::Task<> {
        try {
            auto loading = ActivityApi::instance().settings();
            const core::Json answer = co_await std::move(loading);
            if (!self)
                co_return;
            self->m_settings =
                ActivityApi::obj(ActivityApi::obj(answer).value("settings", core::Json()));
            self->m_zones =
                ActivityApi::rows(ActivityApi::obj(answer).value("zones", core::Json()));
            self->m_prefs = RecorderPrefs::load();
            self->m_error.clear();
        } catch (const std::exception &e) {
            if (!self)
                co_return;
            self->m_error = core::friendlyError(e);
        }
        // Once true, m_loaded stays true. A failed first load leaves it false with m_error set; a
        // failed reload keeps it true, so the error stands beside the settings loaded earlier.
        self->m_loaded = self->m_error.isEmpty() || self->m_loaded;
        Q_EMIT self->changed();
    };
    core::detach(run(this), lcSettings(), "load the activity settings");
}

void ActivitySettingsState::save(core::Json patch)
{
    auto run = [](QPointer<ActivitySettingsState> self, core::Json patch) -> QCoro::Task<> {
        try {
            auto saving = ActivityApi::instance().saveSettings(patch);
            const core::Json answer = co_await std::move(saving);
            if (!self)
                co_return;
            const core::Json settings = ActivityApi::obj(answer);
            // The answer may wrap the settings in a "settings" field or be the settings
            // themselves. Either way it replaces the whole held object, not just the patched
            // field.
            self->m_settings =
                settings.contains("settings") ? ActivityApi::obj(settings["settings"]) : settings;
            Q_EMIT self->changed();
        } catch (const std::exception &e) {
            if (self)
                stToast(core::friendlyError(e), true);
        }
    };
    core::detach(run(this, std::move(patch)), lcSettings(), "save an activity setting");
}

void ActivitySettingsState::setVisibility(const QString &value)
{
    // nlohmann reads a list of pairs that begin with a string as an object, so "me" gives
    // {"defaultVisibility": "me"}.
    save({{"defaultVisibility", value.toStdString()}});
}

void ActivitySettingsState::setHideEnds(bool on)
{
    save({{"hideEnds", on}});
}

bool ActivitySettingsState::saveWeight(const QString &text)
{
    const WeightInput input = readWeight(text);
    if (!input.valid) {
        // Letters must not clear a stored weight: only an empty field does.
        stToast(u"Berat badan harus berupa angka, mis. 65 atau 72,5."_s, true);
        return false;
    }
    core::Json patch = core::Json::object();
    // An empty field sends an explicit null, so the patch still names the weight; "72,5" sends
    // 72.5.
    patch["weightKg"] = input.kg ? core::Json(*input.kg) : core::Json(nullptr);
    save(std::move(patch));
    // True means that the text was accepted and the request started; a failure of the request
    // shows up later as a toast.
    return true;
}

void ActivitySettingsState::deleteZone(const QString &id)
{
    auto run = [](QPointer<ActivitySettingsState> self, QString id) -> QCoro::Task<> {
        try {
            auto removing = ActivityApi::instance().deleteZone(id);
            co_await std::move(removing);
        } catch (const std::exception &e) {
            if (self)
                stToast(core::friendlyError(e), true);
            // A failed delete leaves before the erase below, so the zone stays in the list.
            co_return;
        }
        if (!self)
            co_return;
        // Ids are compared as the text zones() gave the page, so a numeric id 7 matches "7".
        std::erase_if(self->m_zones, [&id](const core::Json &z) { return stText(z, "id") == id; });
        Q_EMIT self->changed();
    };
    core::detach(run(this, id), lcSettings(), "delete a zone");
}

void ActivitySettingsState::locateZone()
{
    // One search at a time: a second press while one runs does nothing.
    if (m_locating)
        return;
    m_locating = true;
    Q_EMIT changed();
    auto run = [](QPointer<ActivitySettingsState> self) -> QCoro::Task<> {
        // The wait for a fix can take its whole time limit: the button says it looks meanwhile.
        const auto done = [&self] {
            if (!self)
                return;
            self->m_locating = false;
            Q_EMIT self->changed();
        };
        auto asking = mobility::TripTracker::ensurePermissions();
        const std::optional<QString> refusal = co_await std::move(asking);
        if (!self)
            co_return;
        if (refusal) {
            done();
            stToast(*refusal, true);
            co_return;
        }
        std::optional<core::GeoPosition> fix;
        QString failure;
        try {
            auto locating = core::Geolocation::instance().currentPosition(20s);
            fix = co_await std::move(locating);
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
        }
        if (!self)
            co_return;
        // Ends the searching state before the result is looked at, so success and failure both
        // free the button, and zoneReady() finds the search already over.
        done();
        if (!fix) {
            // No fix and no exception is reported as a timeout; an exception brings its own text.
            stToast(u"Lokasi tidak tersedia: "_s + (failure.isEmpty() ? u"waktu habis"_s : failure),
                    true);
            co_return;
        }
        self->m_zoneLat = fix->latitude;
        self->m_zoneLng = fix->longitude;
        Q_EMIT self->zoneReady();
    };
    core::detach(run(this), lcSettings(), "locate a zone");
}

void ActivitySettingsState::addZone(const QString &label, int radiusM)
{
    auto run = [](QPointer<ActivitySettingsState> self, QString label, double lat, double lng,
                  int radius) -> QCoro::Task<> {
        try {
            auto adding = ActivityApi::instance().addZone(label, lat, lng, radius);
            const core::Json zone = co_await std::move(adding);
            if (!self)
                co_return;
            const core::Json z = ActivityApi::obj(zone);
            // As in save(), the new zone may come wrapped, here in "zone", or bare.
            self->m_zones.push_back(z.contains("zone") ? ActivityApi::obj(z["zone"]) : z);
            stToast(u"Zona privasi ditambahkan"_s, false);
            Q_EMIT self->changed();
        } catch (const std::exception &e) {
            if (self)
                stToast(core::friendlyError(e), true);
        }
    };
    // Call this after zoneReady(), which follows the storing of the position. The coordinates are
    // copied now, so a later locateZone() does not move a zone already being sent.
    core::detach(run(this, label.trimmed(), m_zoneLat, m_zoneLng, radiusM), lcSettings(),
                 "add a zone");
}

void ActivitySettingsState::setPref(const QString &choice, const QVariant &value)
{
    // Acts on m_prefs directly rather than through save(), so changed() is emitted within this
    // call, and only if apply() returns true.
    if (m_prefs.apply(choice, value))
        Q_EMIT changed();
}

void ActivitySettingsState::testVoice()
{
    auto run = [](QPointer<ActivitySettingsState> self) -> QCoro::Task<> {
        auto speaking = ActivityRecorder::instance().testVoice();
        const bool spoken = co_await std::move(speaking);
        // Only a failure is reported, and only while the page still exists.
        if (self && !spoken)
            stToast(u"Uji suara gagal: mesin suara tidak tersedia di perangkat ini."_s, true);
    };
    core::detach(run(this), lcSettings(), "test the voice");
}

} // namespace velto::activity

#include "moc_activity_settings_state.cpp"
