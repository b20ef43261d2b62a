// The desktop's colour scheme through the XDG desktop portal: "Read" once, then the
// "SettingChanged" signal, both of the setting "color-scheme" in "org.freedesktop.appearance".
#include "core/theme/system_appearance.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QLoggingCategory>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

Q_LOGGING_CATEGORY(lcAppearance, "velto.theme.appearance", QtInfoMsg)

const auto kService = u"org.freedesktop.portal.Desktop"_s;
const auto kPath = u"/org/freedesktop/portal/desktop"_s;
const auto kInterface = u"org.freedesktop.portal.Settings"_s;
const auto kNamespace = u"org.freedesktop.appearance"_s;
const auto kKey = u"color-scheme"_s;
// The portal may be started on demand; a slow start must not leave the answer pending for long.
constexpr int kReadTimeoutMs = 3000;

// The colour scheme inside a portal value: "Read" wraps the value in a second variant,
// "SettingChanged" does not.
std::optional<bool> schemeOf(QVariant value)
{
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = qvariant_cast<QDBusVariant>(value).variant();
    bool ok = false;
    const uint scheme = value.toUInt(&ok);
    return ok ? darkFromColorScheme(scheme) : std::nullopt;
}

// Receives the portal's signal (QtDBus connects signals to named slots only).
class PortalListener final : public QObject
{
    Q_OBJECT

public:
    explicit PortalListener(SystemAppearance &appearance)
        : QObject(&appearance), m_appearance(appearance)
    {}

public Q_SLOTS:
    // Takes the whole message: a slot with a QDBusVariant parameter is refused by the first
    // connect of a process, before QtDBus has registered that type's name.
    void settingChanged(const QDBusMessage &message)
    {
        const QVariantList arguments = message.arguments();
        if (arguments.size() != 3)
            return;
        if (arguments.at(0).toString() == kNamespace && arguments.at(1).toString() == kKey)
            m_appearance.setPrefersDark(schemeOf(arguments.at(2)));
    }

private:
    SystemAppearance &m_appearance;
};

} // namespace

void SystemAppearance::watch()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    auto *listener = new PortalListener(*this);
    // Any sender on the portal's path and interface: the portal may start (and get its bus
    // name) after the program, and a wrong theme is all a stray signal could cause.
    if (!bus.connect(QString(), kPath, kInterface, u"SettingChanged"_s, u"ssv"_s, listener,
                     // SLOT() without the spaces clang-format would put into its argument.
                     "1settingChanged(QDBusMessage)"))
        qCDebug(lcAppearance) << "no portal signal:" << bus.lastError().message();
}

void SystemAppearance::refresh()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, u"Read"_s);
    call << kNamespace << kKey;
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kReadTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher *finished) {
                finished->deleteLater();
                const QDBusPendingReply<QDBusVariant> reply = *finished;
                if (reply.isError()) {
                    // No portal, or one without the setting: the palette decides.
                    qCDebug(lcAppearance) << "portal read failed:" << reply.error().name();
                    return;
                }
                setPrefersDark(schemeOf(reply.value().variant()));
            });
}

} // namespace velto::core

#include "system_appearance_linux.moc"
