#pragma once

#include "features/idcard/idcard_models.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>
#include <vector>

namespace velto::idcard {

// The printed cards of one person: each print with its own code, its state and, while it is
// active, revoking. It loads when created and whenever the version is raised; a failed load
// shows nothing.
class IdPrintedState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString sub READ sub WRITE setSub NOTIFY subChanged)
    // Raised by the card screen after each export; every change reloads.
    Q_PROPERTY(int version READ version WRITE setVersion NOTIFY versionChanged)
    // The rows: {jti, ref, title, subtitle, glyph, active, last}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)

public:
    explicit IdPrintedState(QObject *parent = nullptr);

    [[nodiscard]] QString sub() const { return m_sub; }
    void setSub(const QString &sub);
    [[nodiscard]] int version() const { return m_version; }
    void setVersion(int version);
    [[nodiscard]] QVariantList rows() const;

    // Revokes one print (after the user confirmed it).
    Q_INVOKABLE void revoke(const QString &jti, const QString &ref);
    Q_INVOKABLE void reload();

    // A print's row as the list shows it.
    [[nodiscard]] static QVariantMap rowOf(const IdPrinted &printed);

Q_SIGNALS:
    void subChanged();
    void versionChanged();
    void rowsChanged();

private:
    QCoro::Task<> runLoad();
    QCoro::Task<> runRevoke(QString jti, QString ref);

    QString m_sub;
    int m_version = 0;
    bool m_started = false;
    std::vector<IdPrinted> m_printed;
};

} // namespace velto::idcard
