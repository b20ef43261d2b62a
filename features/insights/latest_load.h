#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QPointer>
#include <QtGlobal>

#include <exception>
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

} // namespace velto::insights
