#pragma once

#include "core/json.h"
#include "core/load_slot.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <optional>
#include <vector>

namespace velto::center {
class CenterApi;
}

namespace velto::center::letters {

// "Cap perusahaan": the company stamps the user holds or manages, archived ones on request.
class StampLibraryState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // The user manages stamps: the archive toggle and "Cap baru" show.
    Q_PROPERTY(bool manager READ isManager NOTIFY changed)
    // Archived stamps are listed too.
    Q_PROPERTY(bool showArchived READ showArchived WRITE setShowArchived NOTIFY changed)
    // One card per stamp: {id, name, thumb, line, meta, archived, holder}.
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY changed)

public:
    explicit StampLibraryState(QObject *parent = nullptr);
    explicit StampLibraryState(CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] bool isLoading() const { return m_load.loading; }
    [[nodiscard]] bool isLoaded() const { return m_rows.has_value(); }
    [[nodiscard]] QVariantMap failure() const { return m_load.failure; }
    [[nodiscard]] bool isManager() const;
    [[nodiscard]] bool showArchived() const { return m_archived; }
    void setShowArchived(bool on);
    [[nodiscard]] QVariantList cards() const;
    [[nodiscard]] QString emptyMessage() const;

    Q_INVOKABLE void reload();
    QCoro::Task<> load();

Q_SIGNALS:
    void changed();

private:
    CenterApi &m_api;
    std::optional<std::vector<core::Json>> m_rows;
    core::LoadSlot m_load{false};
    bool m_archived = false;
};

// One stamp: its preview, information, versions and trail; a manager archives or reactivates it.
class StampDetailState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString stampId READ stampId WRITE setStampId NOTIFY changed)
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    Q_PROPERTY(bool manager READ isManager NOTIFY changed)
    // {name, thumb, caption, active, info: [{label, value}], deny, versions: [{thumb, title,
    // subtitle}], trail: [{icon, bad, title, meta}]}.
    Q_PROPERTY(QVariantMap view READ view NOTIFY changed)
    // The stamp record as received, which the designer changes.
    Q_PROPERTY(QVariantMap record READ record NOTIFY changed)
    // The stamp was archived, reactivated or redesigned while the page was open.
    Q_PROPERTY(bool stampChanged READ stampChanged NOTIFY changed)

public:
    explicit StampDetailState(QObject *parent = nullptr);
    explicit StampDetailState(CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] QString stampId() const { return m_id; }
    void setStampId(const QString &id);
    [[nodiscard]] bool isLoading() const { return m_load.loading; }
    [[nodiscard]] bool isLoaded() const { return m_stamp.has_value(); }
    [[nodiscard]] QVariantMap failure() const { return m_load.failure; }
    [[nodiscard]] bool isManager() const;
    [[nodiscard]] QVariantMap view() const;
    [[nodiscard]] QVariantMap record() const;
    [[nodiscard]] bool stampChanged() const { return m_changed; }

    Q_INVOKABLE void reload();
    // Archiving with the reason given (at least 3 characters trimmed), or reactivating.
    Q_INVOKABLE void changeStatus(const QString &reason);
    // The design was saved in the designer.
    Q_INVOKABLE void designSaved();

    // The label and icon of a trail event.
    [[nodiscard]] static QString eventLabel(const QString &action);
    [[nodiscard]] static QString eventIcon(const QString &action);
    // --- for the tests
    QCoro::Task<> load();
    QCoro::Task<> runStatus(QString reason);

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);

private:
    CenterApi &m_api;
    QString m_id;
    std::optional<core::Json> m_stamp;
    std::vector<core::Json> m_events;
    core::LoadSlot m_load{false};
    bool m_changed = false;
};

} // namespace velto::center::letters
