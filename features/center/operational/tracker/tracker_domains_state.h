#pragma once

#include "features/center/operational/tracker/tracker_tab_state.h"

#include <QStringList>
#include <QVariantList>

namespace velto::center {

// The domains tab: the observed domains, which can be selected and classified together, and the
// rules that classify them, with their form and deletion.
// Not final: QML derives from the types it creates.
class TrackerDomainsState : public velto::center::TrackerTabState
{
    Q_OBJECT
    QML_ELEMENT
    // "observed" or "rules", and the chips that switch between them.
    Q_PROPERTY(QString filter READ filter NOTIFY changed)
    Q_PROPERTY(QVariantList filterOptions READ filterOptions CONSTANT)
    // The rows of the list shown: rules [{id, title, subtitle, productive}] or observed domains
    // [{domain, subtitle, meta, productive, selected}].
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    // The empty note of the list shown.
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY changed)
    // The selected observed domains, in the order they were tapped.
    Q_PROPERTY(QStringList selection READ selection NOTIFY changed)
    // The floating button: "rule" ("Aturan"), "classify" ("Klasifikasi <n>") or "" for none.
    Q_PROPERTY(QString fab READ fab NOTIFY changed)
    Q_PROPERTY(QString fabLabel READ fabLabel NOTIFY changed)

public:
    explicit TrackerDomainsState(QObject *parent = nullptr);
    explicit TrackerDomainsState(CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] QString filter() const { return m_filter; }
    [[nodiscard]] static QVariantList filterOptions();
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] QString emptyTitle() const;
    [[nodiscard]] QString emptyMessage() const;
    [[nodiscard]] QStringList selection() const { return m_selection; }
    [[nodiscard]] QString fab() const;
    [[nodiscard]] QString fabLabel() const;

    // A chip: the other list, loaded anew, with nothing selected.
    Q_INVOKABLE void setFilter(const QString &filter);
    // A tap on an observed domain selects it or lets it go.
    Q_INVOKABLE void toggle(const QString &domain);
    // The rule form: a new rule for an empty id, else that rule's edit.
    Q_INVOKABLE void ruleForm(const QString &ruleId);
    // Deletes a rule (after its question).
    Q_INVOKABLE void removeRule(const QString &ruleId);
    // The sheets of the bulk classification: its title, the two marks, the categories.
    Q_INVOKABLE QString bulkTitle() const;
    Q_INVOKABLE static QVariantList bulkMarks();
    Q_INVOKABLE static QVariantList bulkCategories();
    // Sends the classification of the selection; an empty category keeps each domain's own.
    Q_INVOKABLE void bulk(bool productive, const QString &category);

    // A new list after a change of filter or a saved change: a fresh load, nothing selected.
    void restart() override;

protected:
    QCoro::Task<core::Json> fetch() override;

private:
    [[nodiscard]] const core::Json *rule(const QString &id) const;

    QString m_filter = QStringLiteral("observed");
    QStringList m_selection;
};

} // namespace velto::center
