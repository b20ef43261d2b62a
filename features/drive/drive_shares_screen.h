#pragma once

#include "core/json.h"

#include <nlohmann/json.hpp>

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>
#include <vector>

namespace velto::drive {

// The active share links: what each shares, for whom, with or without a PIN, how often it was
// opened and when it expires; a link is copied (while the service still gives its address) or
// revoked. Storage administrators may list the links of every user.
class DriveSharesScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The "Semua" switch shows (storage administrators).
    Q_PROPERTY(bool canShowAll READ canShowAll NOTIFY changed)
    Q_PROPERTY(bool all READ all NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // [{id, folder, name, subtitle, url}].
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    explicit DriveSharesScreenState(QObject *parent = nullptr);

    [[nodiscard]] bool canShowAll() const;
    [[nodiscard]] bool all() const { return m_all; }
    [[nodiscard]] bool loading() const { return !m_rows && m_error.isEmpty(); }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] QVariantList rows() const;

    Q_INVOKABLE void load();
    Q_INVOKABLE void setAll(bool all);
    Q_INVOKABLE void copy(const QString &url);
    // Asks the view to confirm the revoke of a link (confirmRequested).
    Q_INVOKABLE void askRevoke(const QString &id);
    // Revokes a link the user confirmed.
    Q_INVOKABLE void revoke(const QString &id);

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);
    void confirmRequested(const QString &id, const QString &message);

private:
    QCoro::Task<> loadTask();
    QCoro::Task<> revokeTask(QString id);

    std::optional<std::vector<core::Json>> m_rows;
    QString m_error;
    bool m_all = false;
    int m_loadSeq = 0;
};

} // namespace velto::drive
