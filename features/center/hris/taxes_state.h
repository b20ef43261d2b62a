#pragma once

#include "core/json.h"
#include "features/center/core/center_api.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <memory>
#include <optional>
#include <vector>

namespace velto::center {
class PagedListModel;
}

namespace velto::center::hris {

// The tax register: period and status filters, the period's summary per type, the overdue
// banner, the search and the record cards.
// Not final: QML derives from the types it creates.
class TaxesScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velto::center::PagedListModel *list READ list CONSTANT)
    // The period chips: [{key, label, active, icon}].
    Q_PROPERTY(QVariantList periodChips READ periodChips NOTIFY changed)
    // The status chips: [{key, label, active, icon}].
    Q_PROPERTY(QVariantList statusChips READ statusChips NOTIFY changed)
    Q_PROPERTY(QString typeFilter READ typeFilter NOTIFY changed)
    Q_PROPERTY(QVariantList typeOptions READ typeOptions CONSTANT)
    // null until the first summary; then {heading, total, records, unpaid, unpaidOpen,
    // unreported, unreportedOpen, cards: [{code, label, icon, tone, count, total, unpaid,
    // unpaidOpen, unreported, unreportedOpen, selected}]}.
    Q_PROPERTY(QVariantMap summary READ summary NOTIFY changed)
    Q_PROPERTY(bool hasSummary READ hasSummary NOTIFY changed)
    // The overdue banner: shown, its title and line, and whether the toggle is on.
    Q_PROPERTY(bool showOverdue READ showOverdue NOTIFY changed)
    Q_PROPERTY(bool overdueOnly READ overdueOnly NOTIFY changed)
    Q_PROPERTY(QString overdueTitle READ overdueTitle NOTIFY changed)
    Q_PROPERTY(QString overdueLine READ overdueLine NOTIFY changed)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY changed)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY changed)
    // The export's query (the list's filters).
    Q_PROPERTY(QVariantMap exportFilter READ exportFilter NOTIFY changed)

public:
    explicit TaxesScreenState(QObject *parent = nullptr);
    TaxesScreenState(CenterApi &api, QDate today, QObject *parent = nullptr);
    ~TaxesScreenState() override;

    [[nodiscard]] PagedListModel *list() const { return m_list.get(); }
    [[nodiscard]] QVariantList periodChips() const;
    [[nodiscard]] QVariantList statusChips() const;
    [[nodiscard]] QString typeFilter() const { return m_type; }
    [[nodiscard]] static QVariantList typeOptions();
    [[nodiscard]] QVariantMap summary() const;
    [[nodiscard]] bool hasSummary() const { return m_summary.has_value(); }
    [[nodiscard]] bool showOverdue() const { return m_overdueCount > 0 || m_overdueOnly; }
    [[nodiscard]] bool overdueOnly() const { return m_overdueOnly; }
    [[nodiscard]] QString overdueTitle() const;
    [[nodiscard]] QString overdueLine() const;
    [[nodiscard]] QString emptyMessage() const;
    [[nodiscard]] bool canCreate() const;
    [[nodiscard]] QVariantMap exportFilter() const;

    // The card of a loaded row: {id, icon, tone, typeLabel, period, title, description,
    // pay, rep, proof, amount, due, overdue}.
    Q_INVOKABLE QVariantMap card(int index) const;
    Q_INVOKABLE QVariantMap rowAt(int index) const;
    // A chip: "month", "year", "pay" and "rep" open a choice ([{id, label, selected}]);
    // "thisMonth" and "overdue" act at once.
    Q_INVOKABLE QVariantList choices(const QString &key) const;
    Q_INVOKABLE void choose(const QString &key, const QString &value);
    Q_INVOKABLE void chip(const QString &key);
    Q_INVOKABLE void setType(const QString &code);
    // A type card: its type, or none when it already was.
    Q_INVOKABLE void toggleType(const QString &code);
    // The hero's figures: "unpaid" or "unreported".
    Q_INVOKABLE void figure(const QString &which);
    Q_INVOKABLE void setSearch(const QString &text);
    Q_INVOKABLE void refresh();

    // The query of the summary and the overdue count, and of the list and the export.
    [[nodiscard]] CenterQuery period() const;
    [[nodiscard]] CenterQuery query() const;

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> loadSummary();

    CenterApi &m_api;
    QDate m_today;
    QString m_month;
    QString m_year;
    QString m_type;
    QString m_pay;
    QString m_rep;
    QString m_search;
    bool m_overdueOnly = false;
    std::optional<std::vector<core::Json>> m_summary;
    qint64 m_overdueCount = 0;
    quint64 m_sequence = 0;
    std::unique_ptr<PagedListModel> m_list;
};

} // namespace velto::center::hris
