#pragma once

#include <QCoroTask>
#include <QLoggingCategory>

#include <exception>

namespace velto::core {

// Receives what a detached task let escape, after it was logged (the error reporter installs it
// as the program's uncaught-error hook). Called on the thread that ran the task.
using DetachedFailureHook = void (*)(std::exception_ptr error, const char *what);
inline DetachedFailureHook &detachedFailureHook()
{
    static DetachedFailureHook hook = nullptr;
    return hook;
}

// Runs a task to its end without anyone waiting for it (a timer handler, a signal) and keeps
// its failure from escaping: it is logged under category and dropped.
template <typename T>
QCoro::Task<> detach(QCoro::Task<T> task, const QLoggingCategory &category, const char *what)
{
    try {
        co_await std::move(task);
    } catch (const std::exception &e) {
        qCWarning(category) << what << "failed:" << e.what();
        if (const auto hook = detachedFailureHook())
            hook(std::current_exception(), what);
    } catch (...) {
        qCWarning(category) << what << "failed";
        if (const auto hook = detachedFailureHook())
            hook(std::current_exception(), what);
    }
}

} // namespace velto::core
