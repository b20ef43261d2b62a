/*
 * Backs the profile tab by reading the account, feature set and settings live from their owners
 * and keeping a copy of the device list alone. Changes in those owners are forwarded as this
 * object's own signals, which make QML call the getters again. The device list takes another path:
 * loadDevices() and revoke() hand a coroutine to core::detach, and fetchDevices() rebuilds the
 * rows and emits devicesChanged. A coroutine can outlive the screen, so after each wait it checks
 * a QPointer before it touches a member.
 */
#include "features/profile/profile_screen_state.h"

#include "core/async.h"
#include "core/auth/auth_controller.h"
#include "core/features/feature_registry.h"
#include "core/features/features_controller.h"
#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "core/settings/app_settings.h"
#include "features/profile/profile_api.h"
#include "features/profile/profile_log.h"
#include "widgets/onboarding_tour.h"

#include <QPointer>
#include <QSet>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::profile {
namespace {

// A computer or a browser (signed in on a PC) is no phone: only phones get a phone's icon.
QString deviceGlyph(const QString &platform)
{
    static const QStringList computers{u"windows"_s, u"linux"_s, u"macos"_s, u"web"_s};
    if (platform == u"ios"_s)
        return u"phone_iphone"_s;
    // A platform outside the list, an empty one included, gets the phone glyph: "windows" gives
    // "computer", "android" gives "smartphone".
    return computers.contains(platform) ? u"computer"_s : u"smartphone"_s;
}

const QString kDash = u"—"_s;

QString orDash(const std::optional<QString> &value)
{
    // The optional is tested before it is dereferenced; a missing value and an empty string both
    // become the dash.
    return value && !value->isEmpty() ? *value : kDash;
}

} // namespace

ProfileScreenState::ProfileScreenState(QObject *parent)
    : ProfileScreenState(ProfileApi::instance(), ProfileApi::auth(), parent)
{}

ProfileScreenState::ProfileScreenState(ProfileApi &api, core::AuthController &auth, QObject *parent)
    : QObject(parent), m_api(api), m_auth(auth)
{
    // Signal to signal: no slot stores anything here, because the account getters read m_auth
    // afresh on each call.
    connect(&m_auth, &core::AuthController::stateChanged, this,
            &ProfileScreenState::accountChanged);
    connect(&core::FeaturesController::instance(), &core::FeaturesController::featureSetChanged,
            this, &ProfileScreenState::featuresChanged);
    // The setters below emit no settingsChanged themselves; it comes from these two connections
    // once AppSettings reports a change.
    auto &settings = core::AppSettings::instance();
    connect(&settings, &core::AppSettings::themeModeChanged, this,
            &ProfileScreenState::settingsChanged);
    connect(&settings, &core::AppSettings::reduceMotionChanged, this,
            &ProfileScreenState::settingsChanged);
}

ProfileScreenState::~ProfileScreenState() = default;

bool ProfileScreenState::hasAccount() const
{
    return m_auth.me().has_value();
}

QString ProfileScreenState::roleLabel(const core::DidIzer &user)
{
    if (user.admin)
        return u"Administrator"_s;
    if (user.internal)
        return u"Internal VELTO"_s;
    return u"Tenaga projek"_s;
}

QVariantMap ProfileScreenState::account() const
{
    // me() is empty while no account is known, so this test must come before the dereference
    // below.
    if (!m_auth.me())
        return {};
    const core::DidIzer &user = m_auth.me()->user;
    return {
        {u"name"_s, user.name},           {u"email"_s, user.email},
        {u"initials"_s, user.initials()}, {u"picture"_s, user.picture.value_or(QString())},
        {u"role"_s, roleLabel(user)},     {u"department"_s, user.department.value_or(QString())}};
}

QVariantList ProfileScreenState::items() const
{
    if (!m_auth.me())
        return {};
    const core::DidIzer &user = m_auth.me()->user;
    const auto line = [](const QString &label, const QString &value) {
        return QVariantMap{{u"label"_s, label}, {u"value"_s, value.isEmpty() ? kDash : value}};
    };
    // A number that already carries its "+" keeps the one it has.
    const QString phone = !user.phone || user.phone->isEmpty() ? kDash
                          : user.phone->startsWith(u'+')       ? *user.phone
                                                               : u"+"_s + *user.phone;
    // A stored phone "62811" is shown as "+62811", "+62811" stays unchanged, and a missing or
    // empty one shows the dash without a plus.
    return {line(u"Username"_s, user.username), line(u"WhatsApp"_s, phone),
            line(u"Posisi"_s, orDash(user.position)),
            line(u"Departemen / projek"_s, orDash(user.department)),
            line(u"Kode Diradiv"_s, orDash(user.absensiId))};
}

bool ProfileScreenState::idCardEnabled() const
{
    return core::FeaturesController::instance().has(u"idcard"_s);
}

bool ProfileScreenState::personalDataHrEnabled() const
{
    return core::FeaturesController::instance().has(u"personal_data_hr"_s);
}

int ProfileScreenState::themeMode() const
{
    return int(core::AppSettings::instance().themeMode());
}

bool ProfileScreenState::reduceMotion() const
{
    return core::AppSettings::instance().reduceMotion();
}

void ProfileScreenState::loadDevices()
{
    core::detach(fetchDevices(), lcProfile(), "device list");
}

// Replaces the rows and the name table together from one server answer, then emits devicesChanged
// once for rows, loading flag and error text.
QCoro::Task<> ProfileScreenState::fetchDevices()
{
    // A second call during a running fetch ends here, so two answers cannot fill the lists at the
    // same time. The flag has to be cleared on success and on failure, or no later load would
    // start.
    if (m_fetching)
        co_return;
    m_fetching = true;
    QPointer<ProfileScreenState> self(this);
    try {
        Json list = co_await m_api.devices();
        if (!self)
            co_return;
        // Cleared only after the answer has arrived: the old rows stay visible during the wait and
        // also when the request throws.
        m_devices.clear();
        m_deviceNames.clear();
        for (const Json &device : list) {
            if (!device.is_object())
                continue;
            // Comparing JSON values avoids a type conversion that could throw: a missing, null or
            // text "current" simply counts as false.
            const bool current = device.value("current", Json(false)) == Json(true);
            const QString name = core::stringMember(device, "device");
            // The name is stored as sent, even when empty, so that revokeTitle() can choose its
            // own fallback instead of the row title "Perangkat".
            m_deviceNames.insert(core::stringMember(device, "id"), name);
            QString title = name.isEmpty() ? u"Perangkat"_s : name;
            if (current)
                title += u" · perangkat ini"_s;
            const QString subtitle =
                u"Aktif "_s + core::relativeAgo(core::stringMember(device, "lastSeen")) +
                u" · masuk "_s + core::formatDate(core::stringMember(device, "since"));
            m_devices.append(
                QVariantMap{{u"id"_s, core::stringMember(device, "id")},
                            {u"title"_s, title},
                            {u"subtitle"_s, subtitle},
                            {u"current"_s, current},
                            {u"ios"_s, core::stringMember(device, "platform") == u"ios"_s},
                            {u"glyph"_s, deviceGlyph(core::stringMember(device, "platform"))}});
        }
        m_devicesError.clear();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_devicesError = core::friendlyError(e);
    }
    m_fetching = false;
    // The flag starts true and is not raised again, so a later refresh keeps the rows on screen
    // instead of the skeleton.
    m_devicesLoading = false;
    Q_EMIT devicesChanged();
}

QString ProfileScreenState::revokeTitle(const QString &id) const
{
    // An unknown id yields an empty string from the hash and so takes the same fallback text as a
    // device without a name.
    const QString name = m_deviceNames.value(id);
    return u"Cabut akses "_s + (name.isEmpty() ? u"perangkat ini"_s : name) + u"?"_s;
}

void ProfileScreenState::revoke(const QString &id)
{
    core::detach(revokeDevice(id), lcProfile(), "device revoke");
}

// The id is taken by value: the coroutine keeps its own copy, while a reference to the caller's
// string could dangle after the first wait.
QCoro::Task<> ProfileScreenState::revokeDevice(QString id)
{
    QPointer<ProfileScreenState> self(this);
    try {
        co_await m_api.revokeDevice(id);
        if (self)
            Q_EMIT toast(u"Akses perangkat dicabut."_s, false);
    } catch (const std::exception &e) {
        // A failed revoke is reported and the list is still fetched again. That fetch stands after
        // the handler because C++ does not allow co_await inside a catch block.
        if (self)
            Q_EMIT toast(core::friendlyError(e), true);
    }
    // The previous rows stay until the new list arrives.
    if (self)
        co_await fetchDevices();
}

void ProfileScreenState::editorClosed()
{
    core::detach(m_auth.loadMe(), lcProfile(), "account reload");
}

void ProfileScreenState::replayTour()
{
    const auto &me = m_auth.me();
    if (!me)
        return;
    // The reset has its own try block: if it throws, the failure is logged and the tour is still
    // shown.
    try {
        core::AppSettings::instance().resetOnboarding();
    } catch (const std::exception &e) {
        qCWarning(lcProfile) << "onboarding reset failed:" << e.what();
    }
    // The tour receives the keys of the features visible to this account under the current feature
    // set; the set drops duplicates.
    QSet<QString> keys;
    const auto visible =
        core::FeatureRegistry::visibleFor(&*me, core::FeaturesController::instance().featureSet());
    for (const core::AppFeature &feature : visible)
        keys.insert(feature.key);
    try {
        core::OnboardingTour::instance().show(keys, me->user.internal || me->user.admin,
                                              me->user.sub);
        qCDebug(lcProfile) << "tour replayed";
    } catch (const std::exception &e) {
        qCWarning(lcProfile) << "tour failed:" << e.what();
    }
}

void ProfileScreenState::setThemeMode(int mode)
{
    // The range check comes before the cast because an enum cast accepts numbers that match no
    // mode: 2 passes, while 3 and -1 are ignored.
    if (mode < 0 || mode > 2)
        return;
    try {
        core::AppSettings::instance().setThemeMode(core::AppSettings::ThemeMode(mode));
    } catch (const std::exception &e) {
        Q_EMIT toast(core::friendlyError(e), true);
    }
}

void ProfileScreenState::setReduceMotion(bool on)
{
    // A failure is shown as a toast rather than thrown on into the QML caller.
    try {
        core::AppSettings::instance().setReduceMotion(on);
    } catch (const std::exception &e) {
        Q_EMIT toast(core::friendlyError(e), true);
    }
}

void ProfileScreenState::signOut()
{
    core::detach(m_auth.signOut(), lcProfile(), "sign-out");
}

} // namespace velto::profile

#include "moc_profile_screen_state.cpp"
