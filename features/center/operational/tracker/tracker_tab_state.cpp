/*
 * Runs the load cycle shared by the tabs: load() awaits the derived fetch(), then stores its
 * answer or failure and emits changed(). A sequence number, raised by each start, lets only the
 * newest load write its result. Changes and forms lead back to restart(), which is virtual so that
 * a tab can reset its own state first. Work is detached, so after each suspension the tab is
 * reached through a guarded pointer.
 */
#include "features/center/operational/tracker/tracker_tab_state.h"

#include "core/async.h"
#include "features/center/actions/center_actions.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_session.h"
#include "features/center/form/form_page_state.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcCenter)

namespace velto::center {

TrackerTabState::TrackerTabState(CenterApi &api, QObject *parent) : QObject(parent), m_api(api) {}

TrackerTabState::~TrackerTabState() = default;

QString TrackerTabState::phase() const
{
    // Data outranks a failure. With neither, the tab counts as loading; a retry after a failed
    // first load stays "failed" until its answer comes, since reload() clears nothing.
    if (m_data)
        return u"ready"_s;
    return m_failure.isEmpty() ? u"loading"_s : u"failed"_s;
}

void TrackerTabState::reload()
{
    core::detach(load(), lcCenter(), "tracker tab");
}

void TrackerTabState::restart()
{
    // Outdates a running load at once. If that one holds number 2, this makes it 3 and the new
    // load 4, so the answer for 2 is dropped.
    ++m_sequence;
    m_data.reset();
    m_failure.clear();
    Q_EMIT changed();
    reload();
}

QCoro::Task<> TrackerTabState::load()
{
    QPointer<TrackerTabState> self(this);
    // Raised here too, so that of two overlapping refreshes the later one wins whichever answer
    // arrives first.
    const quint64 sequence = ++m_sequence;
    Json answer;
    std::exception_ptr failure;
    try {
        answer = co_await fetch();
    } catch (...) {
        failure = std::current_exception();
    }
    // An answer for an older range, filter or consent never reaches the tab built anew.
    if (!self || sequence != self->m_sequence)
        co_return;
    if (failure && self->m_data) {
        // A refresh that failed leaves what is shown and says why.
        Q_EMIT self->toast(errorText(failure), true);
        co_return;
    }
    if (failure) {
        self->m_failure = failureMap(failure);
    } else {
        self->m_failure.clear();
        self->m_data = std::make_unique<Json>(std::move(answer));
    }
    Q_EMIT self->changed();
}

void TrackerTabState::runChange(std::function<QCoro::Task<>()> change,
                                std::optional<QString> success)
{
    // Everything is passed as a parameter and nothing captured: parameters live in the coroutine's
    // frame, while captures would die with this closure when runChange() returns, with the request
    // still under way.
    auto run = [](QPointer<TrackerTabState> self, std::function<QCoro::Task<>()> change,
                  std::optional<QString> success) -> QCoro::Task<> {
        Toast toast = [self](const QString &message, bool bad) {
            if (self)
                Q_EMIT self->toast(message, bad);
        };
        QPointer<QObject> screen(self.data());
        const bool ok = co_await runAction(screen, std::move(change), success, toast);
        // A failed change leaves the tab as it was, including what a derived class keeps.
        if (ok && self)
            self->restart();
    };
    core::detach(run(QPointer<TrackerTabState>(this), std::move(change), std::move(success)),
                 lcCenter(), "tracker change");
}

void TrackerTabState::openForm(FormPageState *form)
{
    // One form at a time: the one left open before goes with its page.
    delete m_form;
    // The guarded pointer turns null when the form is destroyed elsewhere, so the delete above
    // meets either a living form or null.
    m_form = form;
    // Connected before the form is announced, so no finish can be missed. With this tab as
    // context, the connection ends when the tab is destroyed.
    connect(form, &FormPageState::finished, this, [this] { restart(); });
    Q_EMIT formRequested(form);
}

} // namespace velto::center

#include "moc_tracker_tab_state.cpp"
