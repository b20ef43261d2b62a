#pragma once

#include "core/load_slot.h"
#include "features/people/people_api.h"

#include <QCoroTask>

#include <utility>

namespace velto::personal {

// Where one kind of load of a view stands (the shared load slot).
using LoadState = core::LoadSlot;

// Settles a load as core::settleLoad does, its failure read as the people's API reads it.
template <typename Owner, typename Answer, typename Apply>
QCoro::Task<> settleLoad(Owner *owner, LoadState &slot, int generation, QCoro::Task<Answer> request,
                         Apply apply)
{
    return core::settleLoad(owner, slot, generation, std::move(request), std::move(apply),
                            [](std::exception_ptr error) { return people::failureMap(error); });
}

} // namespace velto::personal
