#pragma once

#include "core/json.h"
#include "features/center/core/center_session.h"

#include <QCoroTask>
#include <QPointer>
#include <QtGlobal>

#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace velto::insights {

// The loads of one screen's record: only the answer of the latest load counts, and the failure
// of the latest load is kept until the next one starts.
struct LoadSlot
{
    quint64 count = 0;
    quint64 running = 0; // the load in flight, 0 when none
    std::exception_ptr error;

    [[nodiscard]] bool isLoading() const { return running != 0; }
};

// Starts a load of owner's record: clears the failure, tells the view, and waits for request.
// The answer comes back only when owner still exists and no newer load started; a failure is
// kept in the slot and told to the view. Owner needs a changed() signal.
template <class Owner>
QCoro::Task<std::optional<core::Json>> latestAnswer(QPointer<Owner> owner, LoadSlot Owner::*slot,
                                                    QCoro::Task<core::Json> request)
{
    const quint64 ticket = ++((*owner).*slot).count;
    ((*owner).*slot).running = ticket;
    ((*owner).*slot).error = nullptr;
    Q_EMIT owner->changed();
    std::exception_ptr failure;
    std::optional<core::Json> answer;
    try {
        answer = co_await std::move(request);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!owner || ((*owner).*slot).count != ticket)
        co_return std::nullopt;
    ((*owner).*slot).running = 0;
    if (failure) {
        ((*owner).*slot).error = failure;
        Q_EMIT owner->changed();
        co_return std::nullopt;
    }
    co_return answer;
}

// Runs one change of owner's record with owner's busy flag up: success toasts message and
// reloads the record (a failing reload keeps what is shown, as the change itself went through),
// failure toasts why. Owner needs changed() and toast(QString, bool).
template <class Owner>
QCoro::Task<> changeThenReload(QPointer<Owner> owner, bool Owner::*busy,
                               QCoro::Task<> (Owner::*reload)(),
                               std::function<QCoro::Task<core::Json>()> change, QString message)
{
    (*owner).*busy = true;
    Q_EMIT owner->changed();
    try {
        co_await change();
        if (!owner)
            co_return;
        Q_EMIT owner->toast(message, false);
        co_await ((*owner).*reload)();
    } catch (...) {
        if (owner)
            Q_EMIT owner->toast(center::errorText(std::current_exception()), true);
    }
    if (!owner)
        co_return;
    (*owner).*busy = false;
    Q_EMIT owner->changed();
}

} // namespace velto::insights
