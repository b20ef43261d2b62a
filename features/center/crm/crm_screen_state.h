#pragma once

#include "core/json.h"
#include "features/center/core/center_api.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <memory>
#include <optional>
#include <vector>

namespace velto::center {
class FormPageState;
class PagedListModel;
class SearchPickerState;
} // namespace velto::center

namespace velto::center::crm {

class ActivitySheetState;

// The CRM screen: clients with their filters and export, the contacts searched by name, and the
// activities of the team. Each tab loads when first shown and keeps its state; an internal-only
// refusal of any list closes the whole screen.
// Not final: QML derives from the types it creates.
class CrmScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The tab to show: 0 clients, 1 contacts, 2 activities (any other number is clamped).
    Q_PROPERTY(int tab READ tab WRITE setTab NOTIFY tabChanged)
    Q_PROPERTY(bool blocked READ blocked NOTIFY blockedChanged)
    Q_PROPERTY(bool canCreate READ canCreate CONSTANT)
    Q_PROPERTY(velto::center::PagedListModel *clients READ clients CONSTANT)
    Q_PROPERTY(velto::center::PagedListModel *activities READ activities CONSTANT)
    // The client and kind chips: [{value, label}].
    Q_PROPERTY(QVariantList typeOptions READ typeOptions CONSTANT)
    Q_PROPERTY(QVariantList kindOptions READ kindOptions CONSTANT)
    // The clients' filters.
    Q_PROPERTY(QString type READ type NOTIFY filtersChanged)
    Q_PROPERTY(bool mine READ mine NOTIFY filtersChanged)
    Q_PROPERTY(QString tagChip READ tagChip NOTIFY filtersChanged)
    Q_PROPERTY(bool tagSet READ tagSet NOTIFY filtersChanged)
    Q_PROPERTY(bool filtered READ filtered NOTIFY filtersChanged)
    Q_PROPERTY(QString clientsEmptyTitle READ clientsEmptyTitle NOTIFY filtersChanged)
    Q_PROPERTY(QString clientsEmptyMessage READ clientsEmptyMessage NOTIFY filtersChanged)
    // The export of the client list as the list is filtered: {path, baseName, formats, filter}.
    Q_PROPERTY(QVariantMap exportRequest READ exportRequest NOTIFY filtersChanged)
    // The activities' filters.
    Q_PROPERTY(QString kind READ kind NOTIFY filtersChanged)
    Q_PROPERTY(bool activityMine READ activityMine NOTIFY filtersChanged)
    Q_PROPERTY(QString clientChip READ clientChip NOTIFY filtersChanged)
    Q_PROPERTY(bool clientSet READ clientSet NOTIFY filtersChanged)
    // The contacts tab: "error", "skeleton", "empty" or "rows", its rows and failure panel.
    Q_PROPERTY(QString contactsPhase READ contactsPhase NOTIFY contactsChanged)
    Q_PROPERTY(QVariantList contacts READ contacts NOTIFY contactsChanged)
    Q_PROPERTY(QVariantMap contactsFailure READ contactsFailure NOTIFY contactsChanged)
    Q_PROPERTY(QString contactsEmptyTitle READ contactsEmptyTitle NOTIFY contactsChanged)
    Q_PROPERTY(QString contactsEmptyMessage READ contactsEmptyMessage NOTIFY contactsChanged)

public:
    explicit CrmScreenState(QObject *parent = nullptr);
    CrmScreenState(CenterApi &api, QObject *parent = nullptr);
    ~CrmScreenState() override;

    [[nodiscard]] int tab() const { return m_tab; }
    void setTab(int tab);
    [[nodiscard]] bool blocked() const { return m_blocked; }
    [[nodiscard]] bool canCreate() const;
    [[nodiscard]] PagedListModel *clients() const { return m_clients; }
    [[nodiscard]] PagedListModel *activities() const { return m_activities; }
    [[nodiscard]] QVariantList typeOptions() const;
    [[nodiscard]] QVariantList kindOptions() const;
    [[nodiscard]] QString type() const { return m_type; }
    [[nodiscard]] bool mine() const { return m_mine; }
    [[nodiscard]] QString tagChip() const;
    [[nodiscard]] bool tagSet() const { return !m_tag.isEmpty(); }
    [[nodiscard]] bool filtered() const;
    [[nodiscard]] QString clientsEmptyTitle() const;
    [[nodiscard]] QString clientsEmptyMessage() const;
    [[nodiscard]] QString kind() const { return m_kind; }
    [[nodiscard]] bool activityMine() const { return m_activityMine; }
    [[nodiscard]] QString clientChip() const;
    [[nodiscard]] bool clientSet() const { return !m_clientId.isEmpty(); }
    [[nodiscard]] QString contactsPhase() const;
    [[nodiscard]] QVariantList contacts() const;
    [[nodiscard]] QVariantMap contactsFailure() const { return m_contactsFailure; }
    [[nodiscard]] QString contactsEmptyTitle() const;
    [[nodiscard]] QString contactsEmptyMessage() const;

    // The clients' query as the server and the export read it.
    [[nodiscard]] CenterQuery query() const;
    [[nodiscard]] QStringList knownTags() const;

    // What a row shows.
    Q_INVOKABLE static QVariantMap clientCard(const QVariantMap &row);
    Q_INVOKABLE static QVariantMap activityTile(const QVariantMap &row);

    Q_INVOKABLE void setSearch(const QString &text);
    Q_INVOKABLE void setType(const QString &type);
    Q_INVOKABLE void toggleMine();
    // The tag chip: {prompt: true} when no tag is known yet, else {title, rows} of the sheet.
    Q_INVOKABLE QVariantMap tagChoices() const;
    Q_INVOKABLE void setTag(const QString &tag);
    // Clears the type, the tag and "mine"; the search stays.
    Q_INVOKABLE void resetFilters();
    Q_INVOKABLE void setContactSearch(const QString &text);
    Q_INVOKABLE void refreshContacts();
    Q_INVOKABLE void setKind(const QString &kind);
    Q_INVOKABLE void toggleActivityMine();
    // The client chip's picker (with "Kosongkan"); the choice comes back through chooseClient.
    Q_INVOKABLE velto::center::SearchPickerState *clientFilterPicker();
    Q_INVOKABLE void chooseClient(const QVariantMap &item);
    // Reloads every tab that was shown.
    Q_INVOKABLE void refreshAll();
    // The export of the client list: {path, baseName, formats, filter}.
    [[nodiscard]] QVariantMap exportRequest() const;
    // "Klien": the new-client form.
    Q_INVOKABLE void createClient();
    // "Catat": first the client picker, then the activity sheet.
    Q_INVOKABLE velto::center::SearchPickerState *logPicker();
    Q_INVOKABLE void logFor(const QVariantMap &item);
    // The activity sheet closed with a saved activity.
    Q_INVOKABLE void activityLogged();

    // The rows the clients tab has shown add their tags to the known ones.
    void noteTags(const std::vector<core::Json> &rows);

Q_SIGNALS:
    void tabChanged();
    void blockedChanged();
    void filtersChanged();
    void contactsChanged();
    void toast(const QString &message, bool bad);
    void formRequested(velto::center::FormPageState *form);
    void activityRequested(velto::center::crm::ActivitySheetState *sheet);
    // A client to open; the screen reloads when it comes back changed.
    void detailRequested(const QString &id);

private:
    void onBlocked();
    void showTab(int tab);
    QCoro::Task<> loadContacts();
    QCoro::Task<> openSheet(QString clientId);
    QCoro::Task<> reloadClients();
    QCoro::Task<> reloadActivities();

    CenterApi &m_api;
    PagedListModel *m_clients;
    PagedListModel *m_activities;
    int m_tab = 0;
    bool m_blocked = false;
    QSet<int> m_shown;
    QString m_search;
    QString m_type;
    QString m_tag;
    bool m_mine = false;
    QStringList m_knownTags;
    QString m_contactSearch;
    std::optional<std::vector<core::Json>> m_contactRows;
    QVariantMap m_contactsFailure;
    int m_contactsGeneration = 0;
    QString m_kind;
    bool m_activityMine = false;
    QString m_clientId;
    QString m_clientName;
    QPointer<SearchPickerState> m_picker;
    QPointer<FormPageState> m_form;
    QPointer<ActivitySheetState> m_sheet;
};

} // namespace velto::center::crm
