#pragma once

#include "core/work_pool.h"

namespace velto::pdf_tools {

// Runs work on the program's worker pool and completes with its result (or its failure) on the
// caller's event loop. work must own everything it touches: capture by copy.
template <typename F>
auto runInBackground(F work)
{
    return core::runInWorkPool(std::move(work));
}

} // namespace velto::pdf_tools
