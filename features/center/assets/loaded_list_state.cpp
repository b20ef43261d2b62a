/*
 * Keeps one server list in memory for a derived screen and refreshes it without overlapping
 * requests. A load awaits the derived fetch(), then replaces the records or stores a failure and
 * emits changed(). Requests to reload during a load are folded into one further load. Deletion
 * goes through runAction() and reloads the list only on success, so the row stays until the new
 * list arrives.
 */
#include "features/center/assets/loaded_list_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "features/center/actions/center_actions.h"
#include "features/center/assets/asset_records.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_gate_state.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

#include <utility>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_LOGGING_CATEGORY(lcAssets)

namespace velto::center::assets {

LoadedListState::LoadedListState(CenterApi &api, QObject *parent) : QObject(parent), m_api(api)
{
    // The first load starts once the derived screen is whole (fetch() is its own).
    QTimer::singleShot(0, this, &LoadedListState::reload);
}

LoadedListState::~LoadedListState() = default;

// Once a load has succeeded the phase stays "ready", even if a later reload fails.
QString LoadedListState::phase() const
{
    if (m_loaded)
        return u"ready"_s;
    return m_failure.isEmpty() ? u"loading"_s : u"failed"_s;
}

void LoadedListState::reload()
{
    // However many calls arrive during a load, they set one flag: three calls lead to a single
    // extra load.
    if (m_loading) {
        m_again = true;
        return;
    }
    core::detach(load(), lcAssets(), "asset list screen");
}

QCoro::Task<> LoadedListState::load()
{
    // The screen may be destroyed while the request runs, so members are touched after the await
    // only if this guard still holds.
    QPointer<LoadedListState> self(this);
    m_loading = true;
    try {
        std::vector<core::Json> rows = co_await fetch();
        if (!self)
            co_return;
        m_loading = false;
        // m_loading must already be false here, or reload() would merely set the flag again. The
        // rows just received are dropped without a changed() signal.
        if (std::exchange(m_again, false)) {
            reload();
            co_return;
        }
        m_records = std::move(rows);
        m_loaded = true;
        m_failure.clear();
    } catch (...) {
        if (!self)
            co_return;
        m_loading = false;
        // A failure that was overtaken by a newer request is dropped too, so the outcome of the
        // next load decides what is shown.
        if (std::exchange(m_again, false)) {
            reload();
            co_return;
        }
        // Rows already shown stay; only an empty page shows the failure panel.
        if (!m_loaded)
            m_failure = failureMap(std::current_exception());
    }
    Q_EMIT changed();
}

// The pointer leads into m_records and is valid only until a load replaces them; copy the record
// to keep it longer.
const core::Json *LoadedListState::recordById(const QString &id) const
{
    if (id.isEmpty())
        return nullptr;
    for (const core::Json &record : m_records)
        if (textOf(record, "id") == id)
            return &record;
    return nullptr;
}

void LoadedListState::removeRecord(const QString &id, const QString &basePath,
                                   const QString &doneText)
{
    if (!recordById(id))
        return;
    core::detach(runDelete(basePath + core::pathSegment(id), doneText), lcAssets(),
                 "list record delete");
}

// The strings are taken by value because the coroutine outlives the call that started it.
QCoro::Task<> LoadedListState::runDelete(QString path, QString doneText)
{
    QPointer<LoadedListState> self(this);
    QPointer<CenterApi> api(&m_api);
    // GCC 12 miscompiles lambdas built inside an awaited call (the path was freed while the
    // request still used it, corrupting the heap): the action and the report are made first.
    auto action = [api, path]() -> QCoro::Task<> {
        CenterApi &center = api ? *api : CenterApi::instance();
        co_await center.del(path);
    };
    auto report = [self](const QString &message, bool bad) {
        if (self)
            Q_EMIT self->toast(message, bad);
    };
    const std::optional<QString> said = doneText;
    const bool done = co_await runAction(QPointer<QObject>(this), action, said, report);
    if (self && done)
        self->reload();
}

} // namespace velto::center::assets

#include "moc_loaded_list_state.cpp"
