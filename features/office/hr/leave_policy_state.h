#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace velto::office {

class OfficeHrApi;

// The company's leave rules, edited locally and saved whole; keys the screen does not show are
// sent back as they came.
class LeavePolicyState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "loading", "failed" or "shown".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    // {key, label, unit, text, canMinus, canPlus, section ("annual" or "approval")}.
    Q_PROPERTY(QVariantList steppers READ steppers NOTIFY changed)
    Q_PROPERTY(QString expiryText READ expiryText NOTIFY changed)
    // {value, label, checked} for 0 to 12.
    Q_PROPERTY(QVariantList expiryOptions READ expiryOptions NOTIFY changed)
    // {value, label, selected} Monday to Sunday.
    Q_PROPERTY(QVariantList workdays READ workdays NOTIFY changed)
    // {key, label, subtitle, on, section}.
    Q_PROPERTY(QVariantList switches READ switches NOTIFY changed)

public:
    explicit LeavePolicyState(QObject *parent = nullptr);
    LeavePolicyState(OfficeHrApi &api, QObject *parent = nullptr);

    Q_INVOKABLE void reload();
    // Steps a number by delta (±1) when the step stays within its range.
    Q_INVOKABLE void step(const QString &key, int delta);
    Q_INVOKABLE void setExpiry(int month);
    Q_INVOKABLE void toggleDay(int day);
    Q_INVOKABLE void setSwitch(const QString &key, bool on);
    Q_INVOKABLE void save();

    [[nodiscard]] QString phase() const;
    [[nodiscard]] QVariantMap failure() const { return m_failure; }
    [[nodiscard]] bool saving() const { return m_saving; }
    [[nodiscard]] QVariantList steppers() const;
    [[nodiscard]] QString expiryText() const;
    [[nodiscard]] QVariantList expiryOptions() const;
    [[nodiscard]] QVariantList workdays() const;
    [[nodiscard]] QVariantList switches() const;
    [[nodiscard]] core::Json policy() const { return m_policy ? *m_policy : core::Json(); }

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);

private:
    QCoro::Task<> load();
    QCoro::Task<> send(core::Json policy);
    [[nodiscard]] double number(const char *key) const;
    void edit(const std::function<void(core::Json &)> &change);

    OfficeHrApi &m_api;
    std::shared_ptr<const core::Json> m_policy;
    QVariantMap m_failure;
    bool m_saving = false;
    bool m_loading = false;
};

} // namespace velto::office
