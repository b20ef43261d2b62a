#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <memory>
#include <optional>

namespace velto::center {
class PagedListModel;
}

namespace velto::insights {

class InsightsApi;

// The compliance reminders' home: the summary, the tabs with their counts, the paged lists by
// status with search and category, and the bulk review of selected candidates.
// Not final: QML derives from the types it creates.
class ComplianceScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The summary has loaded once: the tabs show.
    Q_PROPERTY(bool hasSummary READ hasSummary NOTIFY changed)
    // The failure panel of the summary while none ever loaded; empty otherwise.
    Q_PROPERTY(QVariantMap summaryFailure READ summaryFailure NOTIFY changed)
    // The user may review, add and act on items.
    Q_PROPERTY(bool manage READ manage NOTIFY changed)
    // The tabs: [{key, label, count, highlighted}].
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY changed)
    // The active tab's figures: {overdue, due30, due90}.
    Q_PROPERTY(QVariantMap stats READ stats NOTIFY changed)
    Q_PROPERTY(QString category READ category NOTIFY changed)
    Q_PROPERTY(QString query READ query NOTIFY changed)
    // The chips of the category filter: [{key, label, active}].
    Q_PROPERTY(QVariantList categoryChips READ categoryChips NOTIFY changed)
    // The selected candidates, in the order they were chosen.
    Q_PROPERTY(QStringList selection READ selection NOTIFY changed)
    Q_PROPERTY(velto::center::PagedListModel *reviewList READ reviewList CONSTANT)
    Q_PROPERTY(velto::center::PagedListModel *activeList READ activeList CONSTANT)
    Q_PROPERTY(velto::center::PagedListModel *allList READ allList CONSTANT)

public:
    explicit ComplianceScreenState(QObject *parent = nullptr);
    ComplianceScreenState(InsightsApi &api, QObject *parent = nullptr);
    ~ComplianceScreenState() override;

    [[nodiscard]] bool hasSummary() const { return m_summary.has_value(); }
    [[nodiscard]] QVariantMap summaryFailure() const;
    [[nodiscard]] bool manage() const;
    [[nodiscard]] QVariantList tabs() const;
    [[nodiscard]] QVariantMap stats() const;
    [[nodiscard]] QString category() const { return m_category; }
    [[nodiscard]] QString query() const { return m_query; }
    [[nodiscard]] QVariantList categoryChips() const;
    [[nodiscard]] QStringList selection() const { return m_selection; }
    [[nodiscard]] center::PagedListModel *reviewList() const { return m_review.get(); }
    [[nodiscard]] center::PagedListModel *activeList() const { return m_active.get(); }
    [[nodiscard]] center::PagedListModel *allList() const { return m_all.get(); }

    // The tab that opens first for the route's tab argument: its index among tabs.
    Q_INVOKABLE int initialTab(const QString &argument) const;
    // A list tab is shown: its first page loads once.
    Q_INVOKABLE void showList(const QString &tab);
    Q_INVOKABLE void loadSummary();
    Q_INVOKABLE void setQuery(const QString &text);
    Q_INVOKABLE void setCategory(const QString &key);
    // Adds the id to the selection, or removes it when it is there.
    Q_INVOKABLE void toggle(const QString &id);
    Q_INVOKABLE void clearSelection();
    // The question before a bulk action: {title, message, button, danger}.
    Q_INVOKABLE QVariantMap bulkPrompt(const QString &action) const;
    // Confirms or dismisses every selected item in one request (after the user agreed).
    Q_INVOKABLE void bulk(const QString &action);
    // Reloads the summary, every list shown and the calendar.
    Q_INVOKABLE void refreshAll();

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);
    // The calendar reloads.
    void calendarReload();

private:
    std::unique_ptr<center::PagedListModel> makeList(const QString &status);
    QCoro::Task<> summaryTask();
    QCoro::Task<> bulkTask(QStringList ids, QString action);
    void refreshLists();
    [[nodiscard]] qint64 countOf(const char *key) const;

    InsightsApi &m_api;
    std::optional<core::Json> m_summary;
    std::exception_ptr m_summaryError;
    core::Json m_counts;
    QString m_category;
    QString m_query;
    QStringList m_selection;
    QStringList m_shown; // list tabs whose first page was asked for
    std::unique_ptr<center::PagedListModel> m_review;
    std::unique_ptr<center::PagedListModel> m_active;
    std::unique_ptr<center::PagedListModel> m_all;
};

} // namespace velto::insights
