#pragma once

#include <QCoroFuture>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

namespace velto::core {

// The program's own pool for long jobs (PDF work, image processing, large parses). Qt's raster
// engine splits large fills over QThreadPool::globalInstance() and waits for them, so a long job
// in that pool would stall every painted item of the window; the global pool stays for painting.
QThreadPool &workPool();
// The pool that one job's work is split over (QtConcurrent's maps over rows or lines), kept
// apart from workPool(): a job of workPool() waiting for its parts can then never wait for
// threads that other jobs, or itself, hold. Nothing run here waits for anything.
QThreadPool &splitPool();

// Runs work on pool and completes with its result (or its failure) on the caller's event loop.
// work must own everything it touches: capture by copy.
template <typename F>
auto runInPool(QThreadPool &pool, F work) -> QCoro::Task<std::invoke_result_t<F>>
{
    using R = std::invoke_result_t<F>;
    struct Outcome
    {
        std::optional<R> value;
        std::exception_ptr error;
    };
    auto promise = std::make_shared<QPromise<std::shared_ptr<Outcome>>>();
    QFuture<std::shared_ptr<Outcome>> future = promise->future();
    promise->start();
    pool.start([promise, work = std::move(work)]() mutable {
        auto outcome = std::make_shared<Outcome>();
        try {
            outcome->value.emplace(work());
        } catch (...) {
            outcome->error = std::current_exception();
        }
        promise->addResult(outcome);
        promise->finish();
    });
    const std::shared_ptr<Outcome> outcome = co_await future;
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    co_return std::move(*outcome->value);
}

// Runs work on the program's worker pool (see runInPool).
template <typename F>
auto runInWorkPool(F work)
{
    return runInPool(workPool(), std::move(work));
}

} // namespace velto::core
