#include "features/center/marketing/wa/wa_tab_state.h"

#include "core/async.h"
#include "features/center/actions/center_actions.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/form/form_page_state.h"
#include "features/center/marketing/wa/wa_records.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_LOGGING_CATEGORY(lcWa, "velto.center.wa")

namespace velto::center::wa {

WaTabState::WaTabState(CenterApi &api, QObject *parent)
    : QObject(parent), m_api(api), m_manager(api.can(QString::fromUtf16(kManage)))
{}

WaTabState::~WaTabState() = default;

QString WaTabState::placeholder() const
{
    if (!m_loaded)
        return m_failure.isEmpty() ? u"skeleton"_s : u"error"_s;
    return isEmpty() ? u"empty"_s : QString();
}

void WaTabState::reload()
{
    core::detach(load(), lcWa(), "wa tab load");
}

QCoro::Task<> WaTabState::load()
{
    QPointer<WaTabState> self(this);
    const quint64 generation = ++m_generation;
    try {
        Json answer = co_await fetch();
        if (!self || generation != self->m_generation)
            co_return;
        m_loaded = true;
        m_failure.clear();
        apply(std::move(answer));
    } catch (...) {
        if (!self || generation != self->m_generation)
            co_return;
        m_loaded = false;
        m_failure = failureMap(std::current_exception());
    }
    Q_EMIT changed();
}

std::function<void(const QString &, bool)> WaTabState::toastFn()
{
    QPointer<WaTabState> self(this);
    return [self](const QString &message, bool bad) {
        if (self)
            Q_EMIT self->toast(message, bad);
    };
}

void WaTabState::act(std::function<QCoro::Task<>()> action, std::optional<QString> success,
                     std::function<void()> after)
{
    core::detach(runAct(std::move(action), std::move(success), std::move(after)), lcWa(),
                 "wa action");
}

QCoro::Task<> WaTabState::runAct(std::function<QCoro::Task<>()> action,
                                 std::optional<QString> success, std::function<void()> after)
{
    const QPointer<QObject> self(this);
    const Toast report = toastFn();
    const bool done = co_await runAction(self, action, success, report);
    if (done && self && after)
        after();
}

void WaTabState::openForm(FormPageState *form)
{
    delete m_form;
    m_form = form;
    form->setParent(this);
    connect(form, &FormPageState::finished, this, [this](const QVariant &result) {
        if (result.isValid() && !result.isNull())
            reload();
    });
    Q_EMIT formRequested(form);
}

} // namespace velto::center::wa

#include "moc_wa_tab_state.cpp"
