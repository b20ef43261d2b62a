#pragma once

#include "core/json.h"

#include <nlohmann/json.hpp>

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>
#include <vector>

namespace velto::drive {

// The storage's API keys for outside programs: the list (revoked keys included), a new key with
// the scopes the user's role may grant and an optional expiry, shown once, and revoking a key.
// The client never keeps a key.
class DriveApiKeysState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The keys have come at least once.
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    // The friendly text of the last failed load, empty when none.
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // [{id, name, detail, when, revoked}].
    Q_PROPERTY(QVariantList keys READ keys NOTIFY changed)
    // The new key's form: scopes [{name, description, chosen, allowed}] in the catalogue's order.
    Q_PROPERTY(QVariantList scopes READ scopes NOTIFY draftChanged)
    // "Tanpa kedaluwarsa" or "Kedaluwarsa <date>".
    Q_PROPERTY(QString expiryLabel READ expiryLabel NOTIFY draftChanged)
    Q_PROPERTY(bool hasExpiry READ hasExpiry NOTIFY draftChanged)

public:
    explicit DriveApiKeysState(QObject *parent = nullptr);

    [[nodiscard]] bool loaded() const { return m_keys.has_value(); }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] QVariantList keys() const;
    [[nodiscard]] QVariantList scopes() const;
    [[nodiscard]] QString expiryLabel() const;
    [[nodiscard]] bool hasExpiry() const { return m_expiry.has_value(); }

    Q_INVOKABLE void load();
    // A new form: "read" chosen, no expiry.
    Q_INVOKABLE void startDraft();
    // Ticks or unticks a scope the user may grant.
    Q_INVOKABLE void setScope(const QString &scope, bool chosen);
    // The expiry day as "yyyy-MM-dd" (a local midnight); empty clears it.
    Q_INVOKABLE void setExpiry(const QString &day);
    // The days the expiry picker offers, "yyyy-MM-dd": from tomorrow, first shown in 90 days, up
    // to 730 days ahead.
    Q_INVOKABLE [[nodiscard]] QString expiryDay(int daysAhead) const;
    // Creates the key of the form; a blank name ends silently.
    Q_INVOKABLE void create(const QString &name);
    // Asks the view to confirm the revoke of a key (confirmRequested).
    Q_INVOKABLE void askRevoke(const QString &id);
    Q_INVOKABLE void revoke(const QString &id);
    Q_INVOKABLE void copyKey(const QString &key);

Q_SIGNALS:
    void changed();
    void draftChanged();
    void toast(const QString &message, bool bad);
    void confirmRequested(const QString &id, const QString &message);
    // The new key, to be shown once.
    void created(const QString &key);

private:
    QCoro::Task<> loadTask();
    QCoro::Task<> createTask(QString name, QStringList scopes, std::optional<QString> expiresAt);
    QCoro::Task<> revokeTask(QString id);

    std::optional<std::vector<core::Json>> m_keys;
    core::Json m_scopes;
    QStringList m_maxScopes{QStringLiteral("read")};
    QString m_error;
    QStringList m_chosen;
    std::optional<QDate> m_expiry;
};

} // namespace velto::drive
