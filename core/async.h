#pragma once

#include <QCoroTask>
#include <QLoggingCategory>

#include <exception>

namespace velto::core {

// Runs a task to its end without anyone waiting for it (a timer handler, a signal) and keeps
// its failure from escaping: it is logged under category and dropped.
template <typename T>
QCoro::Task<> detach(QCoro::Task<T> task, const QLoggingCategory &category, const char *what)
{
    try {
        co_await std::move(task);
    } catch (const std::exception &e) {
        qCWarning(category) << what << "failed:" << e.what();
    } catch (...) {
        qCWarning(category) << what << "failed";
    }
}

} // namespace velto::core
