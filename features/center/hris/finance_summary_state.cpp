/*
 * Fetches the finance summary of one year and derives the headline figures, the monthly chart
 * series and the category ranking from it. The constructor, setYear() and reload() lead to load(),
 * which stores the answer in m_summary and emits changed(). The figures are computed from
 * m_summary on each call and are empty while there is none.
 */
#include "features/center/hris/finance_summary_state.h"

#include "core/async.h"
#include "core/json_text.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/form/form_field.h"
#include "features/center/hris/hris_records.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcHris)

namespace velto::center::hris {
namespace {

QString shortMonth(int month)
{
    // The empty first name lets the month number serve as the index: 1 gives "Jan" and 12 gives
    // "Des". A number outside the list is shown as digits, so 13 gives "13".
    static const QStringList names = {u""_s,    u"Jan"_s, u"Feb"_s, u"Mar"_s, u"Apr"_s,
                                      u"Mei"_s, u"Jun"_s, u"Jul"_s, u"Agu"_s, u"Sep"_s,
                                      u"Okt"_s, u"Nov"_s, u"Des"_s};
    return month >= 0 && month <= 12 ? names.at(month) : QString::number(month);
}

} // namespace

FinanceSummaryState::FinanceSummaryState(QObject *parent)
    : FinanceSummaryState(CenterApi::instance(), QDate::currentDate(), parent)
{}

FinanceSummaryState::FinanceSummaryState(CenterApi &api, QDate today, QObject *parent)
    : QObject(parent), m_api(api), m_today(today), m_year(today.year())
{
    reload();
}

QVariantList FinanceSummaryState::yearOptions() const
{
    QVariantList out;
    for (const auto &[value, label] : form::yearOptions(m_today))
        out.append(QVariantMap{{u"value"_s, value}, {u"label"_s, label}});
    return out;
}

QString FinanceSummaryState::phase() const
{
    // A summary wins over a failure: if reloading the same year fails, the figures already loaded
    // stay visible.
    if (m_summary)
        return u"ready"_s;
    return m_failure.isEmpty() ? u"loading"_s : u"failed"_s;
}

void FinanceSummaryState::setYear(const QString &year)
{
    m_year = year.toInt();
    // Another year starts from scratch: its figures are not the shown year's.
    m_summary.reset();
    // Without this, a failure of the previous year would show as "failed" while the new year is
    // still loading.
    m_failure.clear();
    Q_EMIT changed();
    reload();
}

void FinanceSummaryState::reload()
{
    core::detach(load(), lcHris(), "finance summary");
}

QCoro::Task<> FinanceSummaryState::load()
{
    QPointer<FinanceSummaryState> self(this);
    // If 2024 is requested as load 1 and 2025 as load 2, an answer for 2024 finds m_sequence at 2
    // and is dropped.
    const quint64 sequence = ++m_sequence;
    Json summary;
    std::exception_ptr failure;
    // Built outside the awaited call: g++ 12 rejects a braced query inside a coroutine.
    CenterQuery query;
    // The year is read before the co_await, so a later setYear() does not alter this request but
    // starts its own.
    query.emplace_back(u"year"_s, m_year);
    try {
        summary = co_await m_api.obj(u"/hris/finance/summary"_s, std::move(query));
    } catch (...) {
        failure = std::current_exception();
    }
    // Only the latest year's answer is shown.
    if (!self || sequence != self->m_sequence)
        co_return;
    if (failure) {
        self->m_failure = failureMap(failure);
    } else {
        self->m_failure.clear();
        self->m_summary = std::move(summary);
    }
    Q_EMIT self->changed();
}

QVariantMap FinanceSummaryState::hero() const
{
    if (!m_summary)
        return {};
    const double income = num(*m_summary, "total_income");
    const double outcome = num(*m_summary, "total_outcome");
    // The net figure is worked out here: an income of 5,000,000 and an outcome of 3,200,000 give
    // 1,800,000, and a loss comes out negative. The figure for this month is taken from the server
    // as it is.
    return {{u"caption"_s, u"LABA BERSIH "_s + year()},
            {u"net"_s, fmt::idr(income - outcome)},
            {u"month"_s, u"Bulan ini "_s + fmt::idr(num(*m_summary, "net_profit_this_month"))},
            {u"income"_s, fmt::idr(income)},
            {u"outcome"_s, fmt::idr(outcome)}};
}

// The labels and both chart series go through this method, so position i means the same month in
// all three. A month missing from the answer is not filled in.
std::vector<Json> FinanceSummaryState::months() const
{
    std::vector<Json> rows =
        m_summary ? CenterApi::rows(core::memberOf(*m_summary, "monthly")) : std::vector<Json>();
    // Compares the months as numbers, so 10 comes after 2. Rows with the same month keep the
    // server's order.
    std::stable_sort(rows.begin(), rows.end(), [](const Json &a, const Json &b) {
        return num(a, "month") < num(b, "month");
    });
    return rows;
}

QVariantList FinanceSummaryState::chartLabels() const
{
    QVariantList out;
    for (const Json &row : months())
        out.append(shortMonth(static_cast<int>(num(row, "month"))));
    return out;
}

QVariantList FinanceSummaryState::chartIncome() const
{
    QVariantList out;
    for (const Json &row : months())
        out.append(num(row, "income"));
    return out;
}

QVariantList FinanceSummaryState::chartOutcome() const
{
    QVariantList out;
    for (const Json &row : months())
        out.append(num(row, "outcome"));
    return out;
}

QVariantList FinanceSummaryState::categories() const
{
    if (!m_summary)
        return {};
    const Json &byCategory = core::memberOf(*m_summary, "by_category");
    // The names are the keys of this object; anything else, such as an array, gives an empty list.
    if (!byCategory.is_object())
        return {};
    std::vector<std::pair<QString, double>> pairs;
    // An amount that cannot be read as a number counts as 0, and its category stays in the list.
    for (const auto &[name, amount] : byCategory.items())
        pairs.emplace_back(QString::fromStdString(name), fmt::number(amount).value_or(0));
    // Largest amount first: 200, 500 and 300 become 500, 300 and 200. Equal amounts keep the order
    // in which they were read.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const auto &a, const auto &b) { return a.second > b.second; });
    QVariantList out;
    // "value" stays a plain number for calculating, while "text" is the same amount formatted for
    // display.
    for (const auto &[name, amount] : pairs)
        out.append(QVariantMap{
            {u"label"_s, name}, {u"value"_s, amount}, {u"text"_s, fmt::compactIdr(amount)}});
    return out;
}

} // namespace velto::center::hris

#include "moc_finance_summary_state.cpp"
