#pragma once

#include "features/activity/activity_models.h"

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>

namespace velto::activity {

// The recorder's stored choices: spoken cues, auto-pause and the preferred GPS mode.
struct RecorderPrefs
{
    bool voice = true;
    bool autoPause = true;
    GpsMode gps = GpsMode::Balanced;

    static constexpr auto kKey = "activity.recorder.prefs.v1";

    // The stored choices; the defaults when nothing (or nothing readable) is stored.
    [[nodiscard]] static RecorderPrefs load();
    // Stores the choices; a failed write is ignored.
    void save() const;
    // The one setter the screens share: "voice" or "autoPause" take a boolean, "gps" a mode's
    // name; the whole set is stored at once. False (and nothing stored) for any other choice.
    bool apply(const QString &choice, const QVariant &value);

    friend bool operator==(const RecorderPrefs &, const RecorderPrefs &) = default;
};

// The ongoing-activity notification and its buttons. The buttons' action texts reach the
// handler through the named message port "velto.activity.controls".
class ActivityControls final
{
public:
    static constexpr auto kPort = "velto.activity.controls";

    ActivityControls() = delete;

    // Makes onAction the one receiver of the notification's actions, replacing any earlier one.
    static void listen(std::function<void(const QString &action)> onAction);
    // Shows or updates the notification. The desktop has no ongoing notification: the texts
    // are kept, for the record screen's tests, and nothing is shown.
    static void show(const QString &body, bool paused, const QString &title);
    // The last texts handed to show().
    [[nodiscard]] static std::pair<QString, QString> lastShown();
};

// One heart-rate monitor a scan found.
struct HrDevice
{
    QString id;
    QString name;
};

// The heart-rate monitor and the device's battery reading. The desktop has no monitor: nothing
// ever feeds it, so recordings carry no heart rate.
class HrMonitor final : public QObject
{
    Q_OBJECT
public:
    static HrMonitor &instance();

    [[nodiscard]] HrState state() const { return m_state; }
    [[nodiscard]] const QMap<QString, HrDevice> &devices() const { return m_devices; }
    [[nodiscard]] const std::optional<QString> &deviceName() const { return m_deviceName; }
    [[nodiscard]] std::optional<int> lastBpm() const { return m_lastBpm; }
    // The last reading when it is at most 5 whole seconds old.
    [[nodiscard]] std::optional<int> freshBpm() const;

    // Reconnects a known monitor; there is none on the desktop.
    void autoConnect() {}
    // Asks the monitor bridge to stop scanning, then leaves the scanning state.
    void stopScan();
    // (level in percent, charging); (-1, false) when the device gives no reading.
    [[nodiscard]] static std::pair<int, bool> battery();

    // A reading arrived (a bridge of a platform with monitors calls this).
    void reading(int bpm);

Q_SIGNALS:
    void changed();
    void beat(int bpm);

private:
    HrMonitor() = default;

    HrState m_state = HrState::Idle;
    QMap<QString, HrDevice> m_devices;
    std::optional<QString> m_deviceName;
    std::optional<int> m_lastBpm;
    std::optional<QDateTime> m_lastBpmAt;
};

// The operating system's health-data store; the desktop has none.
class HealthSync final
{
public:
    HealthSync() = delete;
    // "unsupported" on the desktop.
    [[nodiscard]] static QString status();
};

} // namespace velto::activity
