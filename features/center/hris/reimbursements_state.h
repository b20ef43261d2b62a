#pragma once

#include "core/json.h"
#include "features/center/core/center_api.h"
#include "features/center/form/form_field.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <memory>
#include <optional>

namespace velto::center {
class PagedListModel;
class SearchPickerState;
} // namespace velto::center

namespace velto::center::hris {

// The reimbursement page: which tabs the user gets, the one it opens on, export and "Ajukan".
// Not final: QML derives from the types it creates.
class ReimbursementsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The tab asked for by the opener (the route's "tab").
    Q_PROPERTY(int requestedTab READ requestedTab WRITE setRequestedTab NOTIFY changed)
    // [{mode, label}]: "Pengajuan saya" always, "Persetujuan" for approvers, "Semua" for those
    // who see every claim.
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY changed)
    // The requested tab clamped to the tabs there are.
    Q_PROPERTY(int firstTab READ firstTab NOTIFY changed)
    Q_PROPERTY(bool canExport READ canExport NOTIFY changed)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY changed)

public:
    explicit ReimbursementsState(QObject *parent = nullptr);
    ReimbursementsState(CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] int requestedTab() const { return m_requested; }
    void setRequestedTab(int tab);
    [[nodiscard]] QVariantList tabs() const;
    [[nodiscard]] int firstTab() const;
    [[nodiscard]] bool canExport() const;
    [[nodiscard]] bool canCreate() const;

Q_SIGNALS:
    void changed();

private:
    CenterApi &m_api;
    int m_requested = 0;
};

// One tab of claims: its filters, the reviewers' summary, multi-select and the bulk actions.
// Not final: QML derives from the types it creates.
class ReimbListState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "mine", "inbox" or "all"; setting it starts the first load.
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(velto::center::PagedListModel *list READ list CONSTANT)
    // The status chips' value ("" for every status) and the chips.
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QVariantList statusOptions READ statusOptions CONSTANT)
    // The second row of chips: [{key, label, active}] (month, year and, for those who see every
    // claim outside "mine", employee).
    Q_PROPERTY(QVariantList filterChips READ filterChips NOTIFY changed)
    // The four tiles once a summary came (not in "mine"): [{value, label, tone, status}].
    Q_PROPERTY(QVariantList summaryTiles READ summaryTiles NOTIFY changed)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY changed)
    // The ids selected, and what the selection bar offers: "review", "pay", "mixed" or "".
    Q_PROPERTY(QStringList selection READ selection NOTIFY changed)
    Q_PROPERTY(QString selectionActions READ selectionActions NOTIFY changed)
    // A bulk action is on its way: its buttons wait, so a second press sends nothing.
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)

public:
    explicit ReimbListState(QObject *parent = nullptr);
    ReimbListState(CenterApi &api, QObject *parent = nullptr);
    ~ReimbListState() override;

    [[nodiscard]] QString mode() const { return m_mode; }
    void setMode(const QString &mode);
    [[nodiscard]] PagedListModel *list() const { return m_list.get(); }
    [[nodiscard]] QString status() const { return m_status; }
    [[nodiscard]] static QVariantList statusOptions();
    [[nodiscard]] QVariantList filterChips() const;
    [[nodiscard]] QVariantList summaryTiles() const;
    [[nodiscard]] QString emptyTitle() const;
    [[nodiscard]] QString emptyMessage() const;
    [[nodiscard]] QStringList selection() const { return m_selection; }
    [[nodiscard]] QString selectionActions() const;
    [[nodiscard]] bool isBusy() const { return m_busy; }

    // The card of a loaded row: {id, title, subtitle, meta, icon, tone, trailing, status,
    // selected}.
    Q_INVOKABLE QVariantMap card(int index) const;
    // A status chip or summary tile was chosen.
    Q_INVOKABLE void setStatus(const QString &status);
    // The choice sheet of the month or year chip: [{id, label, selected}].
    Q_INVOKABLE QVariantList choices(const QString &key) const;
    Q_INVOKABLE void choose(const QString &key, const QString &value);
    // The picker of the employee chip, and the row picked in it.
    Q_INVOKABLE velto::center::SearchPickerState *employeePicker();
    Q_INVOKABLE void pickEmployee(const QVariantMap &item);
    // A tap: toggles the row while a selection exists, else asks to open its claim.
    Q_INVOKABLE void tap(int index);
    // A long press (not in "mine"): toggles the row.
    Q_INVOKABLE void longPress(int index);
    Q_INVOKABLE void clearSelection();
    // The note prompt of a bulk action: {title, label, required, ok}.
    Q_INVOKABLE QVariantMap bulkPrompt(const QString &decision) const;
    // Runs a bulk action ("approved", "rejected", "paid") with the prompt's note.
    Q_INVOKABLE void bulk(const QString &decision, const QString &note);
    // Empties the selection and loads page 1 and the summary again.
    Q_INVOKABLE void refresh();

    // The query of one page.
    QCoro::Task<CenterQuery> pageQuery(int page);
    // The body of a bulk action: the ids, the decision (not for "paid") and the note or null.
    [[nodiscard]] static core::Json bulkBody(const QString &decision, const QString &note,
                                             const QStringList &ids);

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);
    // A tap asked for the claim's page.
    void openRequested(const QString &id, const QVariantMap &row);
    // A bulk action changed claims: every tab reloads.
    void claimsChanged();

private:
    void toggle(int index);
    [[nodiscard]] const core::Json *known(const QString &id) const;
    QCoro::Task<> loadSummary();
    [[nodiscard]] CenterQuery query(int page, const QString &employee) const;
    [[nodiscard]] CenterQuery periodQuery() const;
    QCoro::Task<> runBulk(QString path, core::Json body, qsizetype count);

    CenterApi &m_api;
    QString m_mode;
    QString m_status;
    QString m_month;
    QString m_year;
    std::optional<PickItem> m_employee;
    std::optional<core::Json> m_summary;
    QStringList m_selection;
    QHash<QString, core::Json> m_seen;
    std::unique_ptr<PagedListModel> m_list;
    QPointer<SearchPickerState> m_picker;
    std::shared_ptr<const PickerSpec> m_pickerSpec;
    quint64 m_summarySequence = 0;
    bool m_busy = false;
};

} // namespace velto::center::hris
