#pragma once

#include "features/center/core/paged_list_model.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQmlIntegration>

namespace velto::center {

class CenterApi;

// The members of one department: the HR employees whose department carries its name, 50 a page.
// Not final: QML derives from the types it creates.
class DepartmentMembersState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The department's name; setting it loads its members.
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(velto::center::PagedListModel *list READ list CONSTANT)

public:
    explicit DepartmentMembersState(QObject *parent = nullptr);
    DepartmentMembersState(CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString &name);
    [[nodiscard]] PagedListModel *list() const { return m_list; }

    // One member's card: {id, row, title, subtitle, avatar (stored photo path or address),
    // initials}.
    Q_INVOKABLE QVariantMap card(int index) const;

Q_SIGNALS:
    void nameChanged();

private:
    CenterApi &m_api;
    QString m_name;
    PagedListModel *m_list = nullptr;
};

} // namespace velto::center
