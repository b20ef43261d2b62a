#pragma once

#include "features/people/people_api.h"

#include <QCoroTask>
#include <QPointer>
#include <QVariantMap>

#include <exception>
#include <utility>

namespace velto::personal {

// Where one kind of load of a view stands: its placeholder shows only while loading with
// nothing shown yet, its failure map (empty when the last load succeeded), and the number of the
// newest load, so that an older answer arriving late is dropped.
struct LoadState
{
    // A slot loading from the start, or one that loads only when asked.
    explicit LoadState(bool startsLoading = true) : loading(startsLoading) {}

    bool loading;
    QVariantMap failure;
    int generation = 0;
};

// Waits for a load's request and settles it, unless the owner is gone or a newer load of the
// same slot started meanwhile: apply(answer) takes the answer in and the failure clears, or the
// thrown failure becomes the failure map while what was shown stays. Loading ends either way and
// the owner's changed() tells the view. slot belongs to owner, and is only touched while owner
// lives.
template <typename Owner, typename Answer, typename Apply>
QCoro::Task<> settleLoad(Owner *owner, LoadState &slot, int generation, QCoro::Task<Answer> request,
                         Apply apply)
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
        slot.failure = people::failureMap(std::current_exception());
    }
    slot.loading = false;
    Q_EMIT owner->changed();
}

} // namespace velto::personal
