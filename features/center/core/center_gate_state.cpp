/*
 * Runs the session load behind a page gate and turns a caught exception into the map that QML
 * reads. A gate built while a session exists is ready at once; otherwise the constructor calls
 * retry(), which detaches load(). load() ends by setting either m_ready or m_failure and then
 * emits changed(), so both properties are updated before a binding reads them.
 */
#include "features/center/core/center_gate_state.h"

#include "core/async.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_session.h"

#include <QLoggingCategory>
#include <QPointer>

Q_DECLARE_LOGGING_CATEGORY(lcCenter)

using namespace Qt::Literals::StringLiterals;

namespace velto::center {

QVariantMap failureMap(const std::exception_ptr &error)
{
    const CenterErrorPanel panel = errorPanel(error);
    return {{u"kind"_s, static_cast<int>(panel.kind)},
            {u"title"_s, panel.title},
            {u"message"_s, panel.message},
            {u"button"_s, panel.button},
            {u"retry"_s, panel.retry}};
}

CenterGateState::CenterGateState(QObject *parent) : CenterGateState(CenterApi::instance(), parent)
{}

CenterGateState::CenterGateState(CenterApi &api, QObject *parent) : QObject(parent), m_api(api)
{
    if (m_api.session())
        m_ready = true;
    else
        retry();
}

void CenterGateState::retry()
{
    // Ready is final, and a second press during a running load starts nothing.
    if (m_ready || m_loading)
        return;
    core::detach(load(), lcCenter(), "center session");
}

QCoro::Task<> CenterGateState::load()
{
    // The gate can be destroyed while the load is suspended, so after the co_await this guard is
    // tested before a member is touched.
    QPointer<CenterGateState> self(this);
    m_loading = true;
    std::exception_ptr failure;
    try {
        co_await m_api.loadSession();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    m_loading = false;
    if (failure) {
        m_failure = failureMap(failure);
    } else {
        m_failure.clear();
        m_ready = true;
    }
    Q_EMIT changed();
}

} // namespace velto::center

#include "moc_center_gate_state.cpp"
