#pragma once

#include "core/json.h"
#include "features/activity/activity_devices.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>
#include <vector>

namespace velto::activity {

// The weight field's text as the value to store: none for an empty text (the weight is
// cleared), a number (a decimal comma allowed), or an error for anything else.
struct WeightInput
{
    std::optional<double> kg;
    bool valid = true;
};
[[nodiscard]] WeightInput readWeight(const QString &text);

// The sport tracker's settings: the server's privacy settings, zones and weight, and the
// recording preferences kept on this device.
class ActivitySettingsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString visibility READ visibility NOTIFY changed)
    Q_PROPERTY(QString visibilityGlyph READ visibilityGlyph NOTIFY changed)
    Q_PROPERTY(QString visibilityLabel READ visibilityLabel NOTIFY changed)
    Q_PROPERTY(bool hideEnds READ hideEnds NOTIFY changed)
    Q_PROPERTY(QString consentText READ consentText NOTIFY changed)
    Q_PROPERTY(QString weightText READ weightText NOTIFY changed)
    Q_PROPERTY(QString weightValue READ weightValue NOTIFY changed)
    // {id, label, radius}.
    Q_PROPERTY(QVariantList zones READ zones NOTIFY changed)
    Q_PROPERTY(bool canAddZone READ canAddZone NOTIFY changed)
    // A fix for a new zone is being asked for (up to 20 seconds).
    Q_PROPERTY(bool locating READ isLocating NOTIFY changed)
    Q_PROPERTY(bool voice READ voice NOTIFY changed)
    Q_PROPERTY(bool autoPause READ autoPause NOTIFY changed)
    // {name, label, hint, chosen}.
    Q_PROPERTY(QVariantList gpsModes READ gpsModes NOTIFY changed)
    // The health platform's line ("Hanya di aplikasi Android (9+)." on the desktop).
    Q_PROPERTY(QString healthText READ healthText CONSTANT)

public:
    explicit ActivitySettingsState(QObject *parent = nullptr);

    [[nodiscard]] bool isLoaded() const { return m_loaded; }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] QString visibility() const;
    [[nodiscard]] QString visibilityGlyph() const;
    [[nodiscard]] QString visibilityLabel() const;
    [[nodiscard]] bool hideEnds() const;
    [[nodiscard]] QString consentText() const;
    [[nodiscard]] QString weightText() const;
    [[nodiscard]] QString weightValue() const;
    [[nodiscard]] QVariantList zones() const;
    [[nodiscard]] bool canAddZone() const { return m_zones.size() < 10; }
    [[nodiscard]] bool isLocating() const { return m_locating; }
    [[nodiscard]] bool voice() const { return m_prefs.voice; }
    [[nodiscard]] bool autoPause() const { return m_prefs.autoPause; }
    [[nodiscard]] QVariantList gpsModes() const;
    [[nodiscard]] static QString healthText();

    Q_INVOKABLE void load();
    Q_INVOKABLE void setVisibility(const QString &value);
    Q_INVOKABLE void setHideEnds(bool on);
    // False (with an error toast) when the text is neither empty nor a number.
    Q_INVOKABLE bool saveWeight(const QString &text);
    Q_INVOKABLE void deleteZone(const QString &id);
    // Asks for the location and one fix; zoneReady() then lets the view ask for name and radius.
    // A press while a fix is asked for is dropped.
    Q_INVOKABLE void locateZone();
    Q_INVOKABLE void addZone(const QString &label, int radiusM);
    // "voice", "autoPause" (booleans) or "gps" (a mode's name), stored at once.
    Q_INVOKABLE void setPref(const QString &choice, const QVariant &value);
    // Speaks the sample cue; a device that cannot speak it says so in a toast.
    Q_INVOKABLE void testVoice();

Q_SIGNALS:
    void changed();
    void zoneReady();

private:
    void save(core::Json patch);
    [[nodiscard]] QString text(const char *key) const;

    core::Json m_settings = core::Json::object();
    std::vector<core::Json> m_zones;
    RecorderPrefs m_prefs;
    bool m_loaded = false;
    bool m_locating = false;
    QString m_error;
    double m_zoneLat = 0;
    double m_zoneLng = 0;
};

} // namespace velto::activity
