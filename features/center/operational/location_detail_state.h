#pragma once

#include "core/json.h"
#include "features/center/form/form_field.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <memory>

namespace velto::center {

class CenterApi;
class LinkProjectsState;
class LocationFormState;

// One project location: its header, map actions, notes, linked projects (link, unlink) and
// dates; edited through the location form and deleted from the menu.
// Not final: QML derives from the types it creates.
class LocationDetailState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString locationId READ locationId WRITE setLocationId NOTIFY locationIdChanged)
    // "loading", "failed" or "ready".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // What the page shows: name, institution, address, place, active, radius, point, pointText,
    // notes, created, updated, projectsTitle, emptyText.
    Q_PROPERTY(QVariantMap view READ view NOTIFY changed)
    // [{id, name, status, statusLabel, priority, deadline}] in the server's order.
    Q_PROPERTY(QVariantList projects READ projects NOTIFY changed)
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY changed)
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY changed)

public:
    explicit LocationDetailState(QObject *parent = nullptr);
    LocationDetailState(CenterApi &api, QObject *parent = nullptr);
    ~LocationDetailState() override;

    [[nodiscard]] QString locationId() const { return m_id; }
    void setLocationId(const QString &id);
    [[nodiscard]] QString phase() const;
    [[nodiscard]] QVariantMap failure() const;
    [[nodiscard]] QVariantMap view() const;
    [[nodiscard]] QVariantList projects() const;
    [[nodiscard]] bool canEdit() const;
    [[nodiscard]] bool canDelete() const;

    QCoro::Task<> load();
    Q_INVOKABLE void reload();
    // "Buka peta" and "Navigasi".
    Q_INVOKABLE void openMap(bool navigate) const;
    // "Salin titik": the point as "lat,lng" on the clipboard.
    Q_INVOKABLE void copyCoords();
    Q_INVOKABLE QString unlinkMessage(const QString &projectId) const;
    Q_INVOKABLE void unlink(const QString &projectId);
    Q_INVOKABLE QString deleteMessage() const;
    Q_INVOKABLE void remove();
    Q_INVOKABLE void edit();
    // The sheet that links projects here.
    Q_INVOKABLE velto::center::LinkProjectsState *linkPicker();
    Q_INVOKABLE void link(const QStringList &projectIds);

    // The record and its projects from a detail-shaped answer.
    void apply(const core::Json &answer);

Q_SIGNALS:
    void locationIdChanged();
    void changed();
    void toast(const QString &message, bool bad);
    void formRequested(velto::center::LocationFormState *form);
    // The location was deleted: the page closes with true.
    void closeRequested();

private:
    [[nodiscard]] QString path() const;

    CenterApi &m_api;
    QString m_id;
    std::unique_ptr<core::Json> m_location;
    std::vector<core::Json> m_projects;
    QVariantMap m_failure;
    bool m_loading = true;
    // A first load failed: a retry keeps the error view up until its answer.
    bool m_failedOnce = false;
    QPointer<LocationFormState> m_form;
    QPointer<LinkProjectsState> m_linker;
};

// The single-choice picker of active locations that projects link to ("Pilih lokasi projek").
[[nodiscard]] std::shared_ptr<const PickerSpec> pickProjectLocation(CenterApi &api,
                                                                    bool allowClear = true);

} // namespace velto::center
