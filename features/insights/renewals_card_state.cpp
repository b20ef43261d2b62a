/*
 * Fetches the renewals reply, keeps its items and overdue count, and derives the card's texts from
 * them on demand. start() leads to load() once, and load() runs loadTask() detached, so nobody
 * awaits the result. A load that ends while the object still lives emits changed, and QML then
 * reads line() and rows() again.
 */
#include "features/insights/renewals_card_state.h"

#include "core/async.h"
#include "core/json_text.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/insights/compliance_vocab.h"
#include "features/insights/insights_api.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcInsights)

namespace velto::insights {

RenewalsCardState::RenewalsCardState(QObject *parent)
    : RenewalsCardState(InsightsApi::instance(), parent)
{}

RenewalsCardState::RenewalsCardState(InsightsApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{}

RenewalsCardState::~RenewalsCardState() = default;

QString RenewalsCardState::line() const
{
    const auto n = static_cast<qint64>(m_items.size());
    if (m_overdue < 1)
        return u"%1 item dalam 90 hari"_s.arg(n);
    return u"%1 item · %2 sudah lewat"_s.arg(n).arg(m_overdue);
}

QVariantList RenewalsCardState::rows() const
{
    QVariantList out;
    // The slice is only for display: line() still counts every item, so five items give three rows
    // and "5 item".
    for (size_t i = 0; i < m_items.size() && i < 3; ++i) {
        const Json &item = m_items[i];
        const Json &kind = core::memberOf(item, "kind");
        QString title = textAt(item, "title");
        if (title.isEmpty())
            title = textAt(item, "kind_label");
        const std::optional<qint64> days = intOf(core::memberOf(item, "days_left"));
        // A null kind goes to the icon helper as nullopt, distinct from an empty text.
        out.append(QVariantMap{
            {u"id"_s, idText(core::memberOf(item, "id"))},
            {u"icon"_s,
             complianceKindIcon(kind.is_null() ? std::nullopt : std::optional(core::textOf(kind)))},
            {u"title"_s, title},
            {u"due"_s, center::fmt::fmtDay(trimmedAt(item, "due_date"))},
            {u"days"_s, daysLeftLabel(days)},
            {u"tone"_s, daysLeftTone(days)}});
    }
    return out;
}

void RenewalsCardState::start()
{
    if (m_started)
        return;
    // Set before the request, so a second start() during a running load does nothing. load()
    // ignores the flag and can repeat.
    m_started = true;
    load();
}

void RenewalsCardState::load()
{
    core::detach(loadTask(), lcInsights(), "renewals");
}

QCoro::Task<> RenewalsCardState::loadTask()
{
    // The object may be destroyed while the coroutine waits, so members are touched after co_await
    // only through self, once it is checked.
    QPointer<RenewalsCardState> self(this);
    InsightsApi &api = m_api;
    try {
        const Json reply = co_await api.renewals();
        if (!self)
            co_return;
        self->m_items = center::CenterApi::rows(core::memberOf(reply, "items"));
        self->m_overdue = intOf(core::memberOf(reply, "overdue")).value_or(0);
    } catch (...) {
        // A failed load never shows an error: the card hides until a later load succeeds.
        if (!self)
            co_return;
        self->m_items.clear();
    }
    Q_EMIT self->changed();
}

} // namespace velto::insights

#include "moc_renewals_card_state.cpp"
