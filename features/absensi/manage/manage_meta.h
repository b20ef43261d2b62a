#pragma once

#include "features/absensi/optional_json.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <vector>

namespace velto::absensi::manage {

// Who manages attendance and what they may do: the answer of GET "/absensi/manage/meta", kept as
// the server sent it and read on demand. One instance is shared by the screen and every tab.
class ManageMeta : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The management screen loads it")
    // An attendance admin (the actor's role is exactly "admin"); otherwise a project leader.
    Q_PROPERTY(bool isAdmin READ isAdmin CONSTANT)
    // The actor's own employee code ("" when missing).
    Q_PROPERTY(QString actorKode READ actorKode CONSTANT)
    // The actor's display name ("" when missing).
    Q_PROPERTY(QString actorName READ actorName CONSTANT)
    // The projects, roles, schedules and positions the actor may see, as maps in server order.
    Q_PROPERTY(QVariantList projects READ projects CONSTANT)
    Q_PROPERTY(QVariantList roles READ roles CONSTANT)
    Q_PROPERTY(QVariantList jadwal READ jadwal CONSTANT)
    Q_PROPERTY(QVariantList jabatan READ jabatan CONSTANT)

public:
    explicit ManageMeta(core::Json answer, QObject *parent = nullptr);
    ~ManageMeta() override;

    [[nodiscard]] const core::Json &json() const { return *m_json; }
    [[nodiscard]] bool isAdmin() const;
    [[nodiscard]] QString actorKode() const;
    [[nodiscard]] QString actorName() const;
    [[nodiscard]] QVariantList projects() const { return list(QStringLiteral("projects")); }
    [[nodiscard]] QVariantList roles() const { return list(QStringLiteral("roles")); }
    [[nodiscard]] QVariantList jadwal() const { return list(QStringLiteral("jadwal")); }
    [[nodiscard]] QVariantList jabatan() const { return list(QStringLiteral("jabatan")); }
    // The maps under key, in server order; empty when the key is missing or not a list.
    Q_INVOKABLE QVariantList list(const QString &key) const;
    // The objects under key as the server sent them (for C++ readers).
    [[nodiscard]] std::vector<core::Json> objects(const char *key) const;
    // Whether the actor holds a write permission ("employees_write", "master_write",
    // "attendance_delete"): only the boolean true grants it.
    Q_INVOKABLE bool can(const QString &permission) const;

private:
    OptionalJson m_json;
};

} // namespace velto::absensi::manage
