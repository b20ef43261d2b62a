/*
 * Drives a list load as a coroutine: start() raises the epoch and detaches run(), which stores
 * rows or a failure if its epoch is still current, and phase() reads the outcome.
 */
#include "features/office/hr/loaded_rows.h"

#include "core/async.h"
#include "features/center/core/center_gate_state.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

Q_DECLARE_LOGGING_CATEGORY(lcOfficeHr)

using namespace Qt::Literals::StringLiterals;

namespace velto::office {

void LoadedRows::start(QObject *owner, Fetch fetch, std::function<void()> changed)
{
    core::detach(run(QPointer<QObject>(owner), ++m_epoch, std::move(fetch), std::move(changed)),
                 lcOfficeHr(), "list load");
}

QCoro::Task<> LoadedRows::run(QPointer<QObject> owner, quint64 epoch, Fetch fetch,
                              std::function<void()> changed)
{
    m_loading = true;
    changed();
    try {
        std::vector<core::Json> rows = co_await fetch();
        // The owner test comes first: once the owner is gone this object may be too, leaving
        // m_epoch unreadable.
        if (!owner || epoch != m_epoch)
            co_return;
        m_rows = std::move(rows);
        m_failure.clear();
    } catch (...) {
        if (!owner || epoch != m_epoch)
            co_return;
        m_failure = center::failureMap(std::current_exception());
    }
    m_loading = false;
    changed();
}

QString LoadedRows::phase() const
{
    // A failure outranks kept rows, but a running retry hides it.
    if (!m_failure.isEmpty() && !m_loading)
        return u"failed"_s;
    if (m_loading && m_rows.empty())
        return u"loading"_s;
    return {};
}

} // namespace velto::office
