#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <optional>

namespace velto::center {

class CenterApi;

// The form of one project location, new or edited: the texts of its fields, the point filled
// from the device's position or typed with a decimal comma, the checks before it is sent, and
// the save. saved carries the server's answer.
class LocationFormState final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A location form is opened by the screen that edits the location")
    Q_PROPERTY(bool editing READ editing CONSTANT)
    // The text of each field by key: name, institution, address, city, province, lat, lng,
    // radius, notes.
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY changed)
    Q_PROPERTY(bool active READ active NOTIFY changed)
    // The message under a field by key ("" for none): name, lat, lng, radius.
    Q_PROPERTY(QVariantMap errors READ errors NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(bool readingGps READ readingGps NOTIFY changed)
    // The GPS card's second line, and whether the fix is too rough (above 30 m).
    Q_PROPERTY(QString gpsLine READ gpsLine NOTIFY changed)
    Q_PROPERTY(bool gpsRough READ gpsRough NOTIFY changed)
    // Both coordinates read as numbers: the map check is offered.
    Q_PROPERTY(bool pointTyped READ pointTyped NOTIFY changed)
    // The save's failure above the button ("" for none).
    Q_PROPERTY(QString serverError READ serverError NOTIFY changed)

public:
    LocationFormState(CenterApi &api, const core::Json &location, QObject *parent = nullptr);
    ~LocationFormState() override;

    [[nodiscard]] bool editing() const { return m_editing; }
    [[nodiscard]] QVariantMap texts() const { return m_texts; }
    [[nodiscard]] bool active() const { return m_active; }
    [[nodiscard]] QVariantMap errors() const { return m_errors; }
    [[nodiscard]] bool saving() const { return m_saving; }
    [[nodiscard]] bool readingGps() const { return m_gps; }
    [[nodiscard]] QString gpsLine() const;
    [[nodiscard]] bool gpsRough() const { return m_accuracy && *m_accuracy > 30; }
    [[nodiscard]] bool pointTyped() const;
    [[nodiscard]] QString serverError() const { return m_serverError; }

    // A field was edited; returns the text it keeps (coordinates keep "-0-9.,", the radius its
    // digits).
    Q_INVOKABLE QString edit(const QString &key, const QString &text);
    Q_INVOKABLE void setActive(bool on);
    // "Gunakan lokasi saat ini": one fix of the device's position within 25 s.
    Q_INVOKABLE void useCurrentLocation();
    QCoro::Task<> readGps();
    // "Periksa titik di Google Maps".
    Q_INVOKABLE void checkOnMap() const;
    // Checks the fields and, when they pass, sends the location.
    Q_INVOKABLE void submit();

    // The body the save sends, from the current texts (the checks passed).
    [[nodiscard]] core::Json body() const;
    // Checks the fields; true when none has an error.
    bool validate();

Q_SIGNALS:
    void changed();
    void saved(const QVariantMap &answer);
    void toast(const QString &message, bool bad);

private:
    QCoro::Task<> save(core::Json body);
    [[nodiscard]] QString text(const char *key) const;

    CenterApi &m_api;
    QString m_id;
    bool m_editing = false;
    QVariantMap m_texts;
    bool m_active = true;
    QVariantMap m_errors;
    bool m_saving = false;
    bool m_gps = false;
    std::optional<double> m_accuracy;
    QString m_serverError;
};

} // namespace velto::center
