/*
 * Keeps the recorder's choices, the notification's texts and button handler, and the latest
 * heart-rate reading. Choices travel as one JSON text between RecorderPrefs and core::Prefs, and
 * apply() changes one but stores the whole set. reading() records a value with its time, which
 * freshBpm() later compares with core::Clock.
 */
#include "features/activity/activity_devices.h"

#include "core/clock.h"
#include "core/json_parse.h"
#include "core/message_ports.h"
#include "core/platform/native_channel.h"
#include "core/prefs.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::activity {
namespace {

// Only a stored boolean false switches a choice off; a missing key or a value of another type,
// such as 0, counts as true.
bool notFalse(const Json &json, const char *key)
{
    const auto it = json.find(key);
    return it == json.end() || !it->is_boolean() || it->get<bool>();
}

std::pair<QString, QString> &shown()
{
    static std::pair<QString, QString> texts;
    return texts;
}

} // namespace

RecorderPrefs RecorderPrefs::load()
{
    RecorderPrefs prefs;
    try {
        const auto stored = core::Prefs::instance().text(QString::fromLatin1(kKey));
        if (!stored)
            return prefs;
        const Json json = core::parseJsonText(*stored);
        if (!json.is_object())
            return prefs;
        prefs.voice = notFalse(json, "voice");
        prefs.autoPause = notFalse(json, "autoPause");
        const auto gps = json.find("gps");
        prefs.gps = gpsModeOf(gps != json.end() && gps->is_string()
                                  ? QString::fromStdString(gps->get<std::string>())
                                  : QString());
    } catch (const std::exception &) {
        // A fresh object is returned so that choices read before the failure are not mixed with
        // defaults.
        return RecorderPrefs{};
    }
    return prefs;
}

void RecorderPrefs::save() const
{
    const Json json = {
        {"voice", voice}, {"autoPause", autoPause}, {"gps", gpsModeName(gps).toStdString()}};
    try {
        core::Prefs::instance().setText(QString::fromLatin1(kKey),
                                        QString::fromStdString(json.dump()));
    } catch (const std::exception &) {
        // The choices in memory still apply to this run.
    }
}

bool RecorderPrefs::apply(const QString &choice, const QVariant &value)
{
    if (choice == u"voice"_s)
        voice = value.toBool();
    else if (choice == u"autoPause"_s)
        autoPause = value.toBool();
    else if (choice == u"gps"_s)
        gps = gpsModeOf(value.toString());
    else
        return false;
    save();
    return true;
}

void ActivityControls::listen(std::function<void(const QString &action)> onAction)
{
    const QString name = QString::fromLatin1(kPort);
    core::MessagePorts::registerPort(name, {});
    // An empty onAction is accepted; its messages are then dropped instead of throwing
    // std::bad_function_call.
    core::MessagePorts::registerPort(name, [onAction = std::move(onAction)](const QString &m) {
        if (onAction)
            onAction(m);
    });
}

void ActivityControls::show(const QString &body, bool paused, const QString &title)
{
    Q_UNUSED(paused);
    // The title comes first in the pair although body is the first parameter; lastShown() returns
    // this order.
    shown() = {title, body};
}

std::pair<QString, QString> ActivityControls::lastShown()
{
    return shown();
}

HrMonitor &HrMonitor::instance()
{
    static auto *monitor = new HrMonitor;
    return *monitor;
}

std::optional<int> HrMonitor::freshBpm() const
{
    if (!m_lastBpm || !m_lastBpmAt)
        return std::nullopt;
    // secsTo() drops the fraction: a reading 5.9 seconds old counts as 5 and is fresh, one of 6.0
    // is not.
    const qint64 ageS = m_lastBpmAt->secsTo(core::Clock::instance().now());
    return ageS <= 5 ? m_lastBpm : std::nullopt;
}

void HrMonitor::stopScan()
{
    try {
        (void)core::NativeChannels::invoke(u"velto/hr"_s, u"stopScan"_s, Json::object());
    } catch (const std::exception &) {
        // No monitor bridge on this device: there is no scan to stop.
    }
    // Reached also when the bridge throws; states other than Scanning are kept.
    if (m_state == HrState::Scanning)
        m_state = HrState::Idle;
    Q_EMIT changed();
}

std::pair<int, bool> HrMonitor::battery()
{
    return {-1, false};
}

void HrMonitor::reading(int bpm)
{
    // Value and time are stored before the signals, so a slot on beat() already gets this reading
    // from freshBpm().
    m_lastBpm = bpm;
    m_lastBpmAt = core::Clock::instance().now();
    Q_EMIT beat(bpm);
    Q_EMIT changed();
}

QString HealthSync::status()
{
    return u"unsupported"_s;
}

} // namespace velto::activity

#include "moc_activity_devices.cpp"
