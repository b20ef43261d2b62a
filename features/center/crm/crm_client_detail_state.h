#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <functional>
#include <memory>
#include <optional>

namespace velto::center {
class CenterApi;
class FormPageState;
class PagedListModel;
class SearchPickerState;
} // namespace velto::center

namespace velto::center::crm {

class ActivitySheetState;

// One CRM client with its contacts, recent activities and linked leads. Every change reloads it
// and marks the visit as changed, which the page hands back when it closes.
// Not final: QML derives from the types it creates.
class CrmClientDetailState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The client's id (the route's "id"); setting it loads.
    Q_PROPERTY(QString clientId READ clientId WRITE setClientId NOTIFY changed)
    // "loading", "failed" (the failure panel) or "ready".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    Q_PROPERTY(bool blocked READ blocked NOTIFY changed)
    Q_PROPERTY(bool changedFlag READ changedFlag NOTIFY changed)
    // The header: {name, typeLabel, typeIcon, active, place, owner, ownerInitials, website, tags}.
    Q_PROPERTY(QVariantMap header READ header NOTIFY changed)
    // The "Profil" rows: [{label, value, copyable, link}]; empty when there is no profile card.
    Q_PROPERTY(QVariantList profile READ profile NOTIFY changed)
    // Contact cards (primary first), activity tiles and linked-lead rows.
    Q_PROPERTY(QVariantList contacts READ contacts NOTIFY changed)
    Q_PROPERTY(QVariantList activities READ activities NOTIFY changed)
    Q_PROPERTY(QVariantList leads READ leads NOTIFY changed)
    Q_PROPERTY(QVariantList kindOptions READ kindOptions CONSTANT)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY changed)
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY changed)
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY changed)

public:
    explicit CrmClientDetailState(QObject *parent = nullptr);
    CrmClientDetailState(CenterApi &api, QObject *parent = nullptr);
    ~CrmClientDetailState() override;

    [[nodiscard]] QString clientId() const { return m_id; }
    void setClientId(const QString &id);
    [[nodiscard]] QString phase() const;
    [[nodiscard]] QVariantMap failure() const { return m_failure; }
    [[nodiscard]] bool blocked() const { return m_blocked; }
    [[nodiscard]] bool changedFlag() const { return m_changed; }
    [[nodiscard]] QVariantMap header() const;
    [[nodiscard]] QVariantList profile() const;
    [[nodiscard]] QVariantList contacts() const;
    [[nodiscard]] QVariantList activities() const;
    [[nodiscard]] QVariantList leads() const;
    [[nodiscard]] QVariantList kindOptions() const;
    [[nodiscard]] bool canCreate() const;
    [[nodiscard]] bool canEdit() const;
    [[nodiscard]] bool canDelete() const;
    [[nodiscard]] const core::Json &detail() const { return *m_detail; }

    Q_INVOKABLE void reload();
    // A page opened from here (a linked lead, the full activity list) closed; a change there
    // counts as a change here.
    Q_INVOKABLE void pageClosed(bool changed);
    Q_INVOKABLE void edit();
    // The confirmation of "Hapus klien": {title, message}.
    Q_INVOKABLE QVariantMap deleteQuestion() const;
    Q_INVOKABLE void remove();
    Q_INVOKABLE void addActivity(const QString &kind);
    Q_INVOKABLE void activitySaved();
    // The actions on an activity, a contact or a linked lead name it by its id, so a reload
    // between the tap and the action cannot reach another record.
    Q_INVOKABLE void deleteActivity(const QString &activityId);
    Q_INVOKABLE void addContact();
    // The contact sheet's entries for a contact: [{id, label, icon, danger}].
    Q_INVOKABLE QVariantList contactMenu(const QString &contactId) const;
    Q_INVOKABLE void contactAction(const QString &contactId, const QString &action);
    Q_INVOKABLE void deleteContact(const QString &contactId);
    Q_INVOKABLE velto::center::SearchPickerState *linkPicker();
    Q_INVOKABLE void link(const QVariantMap &item);
    Q_INVOKABLE void unlink(const QString &leadId);

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);
    void formRequested(velto::center::FormPageState *form);
    void activityRequested(velto::center::crm::ActivitySheetState *sheet);
    // The client was deleted: the page closes with true.
    void closeRequested();

private:
    QCoro::Task<> load();
    // Runs a change; on success says done and reloads, marking the visit changed.
    void act(std::function<QCoro::Task<core::Json>()> request, QString done, bool close = false);
    QCoro::Task<> runAct(std::function<QCoro::Task<core::Json>()> request, QString done,
                         bool close);
    void mark();
    [[nodiscard]] std::vector<core::Json> sortedContacts() const;
    // The client's contact with the id, as the record holds it now.
    [[nodiscard]] std::optional<core::Json> contactById(const QString &contactId) const;
    [[nodiscard]] QString path(const QString &tail = {}) const;
    void onBlocked();

    CenterApi &m_api;
    QString m_id;
    std::unique_ptr<core::Json> m_detail;
    QVariantMap m_failure;
    bool m_loaded = false;
    bool m_blocked = false;
    bool m_changed = false;
    QPointer<FormPageState> m_form;
    QPointer<ActivitySheetState> m_sheet;
    QPointer<SearchPickerState> m_picker;
};

// The client's full activity list, filtered by kind; deletions mark it changed.
// Not final: QML derives from the types it creates.
class ClientActivitiesState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString clientId READ clientId WRITE setClientId NOTIFY changed)
    Q_PROPERTY(velto::center::PagedListModel *list READ list CONSTANT)
    Q_PROPERTY(QString kind READ kind NOTIFY changed)
    Q_PROPERTY(QVariantList kindOptions READ kindOptions CONSTANT)
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY changed)
    Q_PROPERTY(bool changedFlag READ changedFlag NOTIFY changed)

public:
    explicit ClientActivitiesState(QObject *parent = nullptr);
    ClientActivitiesState(CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] QString clientId() const { return m_id; }
    void setClientId(const QString &id);
    [[nodiscard]] PagedListModel *list() const { return m_list; }
    [[nodiscard]] QString kind() const { return m_kind; }
    [[nodiscard]] QVariantList kindOptions() const;
    [[nodiscard]] bool canDelete() const;
    [[nodiscard]] bool changedFlag() const { return m_changed; }

    Q_INVOKABLE static QVariantMap tile(const QVariantMap &row);
    Q_INVOKABLE void setKind(const QString &kind);
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void deleteActivity(const QString &id);

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);

private:
    QCoro::Task<> runDelete(QString id);

    CenterApi &m_api;
    PagedListModel *m_list;
    QString m_id;
    QString m_kind;
    bool m_changed = false;
};

} // namespace velto::center::crm
