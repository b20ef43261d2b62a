#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <optional>

namespace velto::center {
class CenterApi;
}

namespace velto::center::hris {

// The finance book's summary of one year: net profit, this month, income and expenses, the
// monthly chart and the totals per category.
// Not final: QML derives from the types it creates.
class FinanceSummaryState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The chosen year and the year chips [{value, label}].
    Q_PROPERTY(QString year READ year NOTIFY changed)
    Q_PROPERTY(QVariantList yearOptions READ yearOptions CONSTANT)
    // "loading", "failed" (no summary yet) or "ready".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // {caption, net, month, income, outcome}.
    Q_PROPERTY(QVariantMap hero READ hero NOTIFY changed)
    // The chart: short month names, income and expenses in month order.
    Q_PROPERTY(QVariantList chartLabels READ chartLabels NOTIFY changed)
    Q_PROPERTY(QVariantList chartIncome READ chartIncome NOTIFY changed)
    Q_PROPERTY(QVariantList chartOutcome READ chartOutcome NOTIFY changed)
    // [{label, value, text}], largest first; empty hides "Per kategori".
    Q_PROPERTY(QVariantList categories READ categories NOTIFY changed)

public:
    explicit FinanceSummaryState(QObject *parent = nullptr);
    FinanceSummaryState(CenterApi &api, QDate today, QObject *parent = nullptr);

    [[nodiscard]] QString year() const { return QString::number(m_year); }
    [[nodiscard]] QVariantList yearOptions() const;
    [[nodiscard]] QString phase() const;
    [[nodiscard]] QVariantMap failure() const { return m_failure; }
    [[nodiscard]] QVariantMap hero() const;
    [[nodiscard]] QVariantList chartLabels() const;
    [[nodiscard]] QVariantList chartIncome() const;
    [[nodiscard]] QVariantList chartOutcome() const;
    [[nodiscard]] QVariantList categories() const;

    // A year chip: that year's summary, loaded anew (also for the year already shown).
    Q_INVOKABLE void setYear(const QString &year);
    Q_INVOKABLE void reload();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> load();
    [[nodiscard]] std::vector<core::Json> months() const;

    CenterApi &m_api;
    QDate m_today;
    int m_year;
    quint64 m_sequence = 0;
    std::optional<core::Json> m_summary;
    QVariantMap m_failure;
};

} // namespace velto::center::hris
