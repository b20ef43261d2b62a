#pragma once

#include "core/format/friendly_error.h"

#include <QCoroTask>
#include <QPointer>
#include <QVariantMap>

#include <exception>
#include <utility>

namespace velto::core {

// Where one kind of load of a view stands: whether it is loading, its failure map (empty when
// the last load succeeded), and the number of the newest load, so that an older answer arriving
// late is dropped.
struct LoadSlot
{
    // A slot loading from the start, or one that loads only when asked.
    explicit LoadSlot(bool startsLoading = true) : loading(startsLoading) {}

    // A new load starts: loading, no failure; its number is returned for settleLoad.
    int begin()
    {
        loading = true;
        failure.clear();
        return ++generation;
    }

    bool loading;
    QVariantMap failure;
    int generation = 0;
};

// Waits for a load's request and settles it, unless the owner is gone or a newer load of the
// same slot started meanwhile: apply(answer) takes the answer in and the failure clears, or
// failureOf(the thrown failure) becomes the failure map while what was shown stays. Loading ends
// either way and the owner's changed() tells the view. slot belongs to owner, and is only touched
// while owner lives.
template <typename Owner, typename Answer, typename Apply, typename FailureOf>
QCoro::Task<> settleLoad(Owner *owner, LoadSlot &slot, int generation, QCoro::Task<Answer> request,
                         Apply apply, FailureOf failureOf)
{
    const QPointer<Owner> self(owner);
    try {
        Answer answer = co_await std::move(request);
        if (!self || generation != slot.generation)
            co_return;
        apply(std::move(answer));
        slot.failure.clear();
    } catch (...) {
        if (!self || generation != slot.generation)
            co_return;
        slot.failure = failureOf(std::current_exception());
    }
    slot.loading = false;
    Q_EMIT owner->changed();
}

// The failure map of a view that shows only a text: the friendly text of what went wrong under
// "message".
inline QVariantMap loadFailureOf(const std::exception_ptr &failure)
{
    return {{QStringLiteral("message"), friendlyError(failure)}};
}

} // namespace velto::core
