/*
 * Decides which of four phases a page is in by reading the user's rights, and builds the form on
 * the first reading that grants the right. The constructor starts the reading; load() repeats it.
 * loadTask() stores either the outcome or the exception and emits changed, from which phase() and
 * failure() follow.
 */
#include "features/insights/rights_form_state.h"

#include "core/async.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/form/form_page_state.h"
#include "features/insights/insights_api.h"

#include <QLoggingCategory>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcInsights)

namespace velto::insights {

RightsFormState::RightsFormState(InsightsApi &api, RightsReader readRights, QString right,
                                 FormMaker makeForm, QObject *parent)
    : QObject(parent), m_api(api), m_readRights(std::move(readRights)), m_right(std::move(right)),
      m_makeForm(std::move(makeForm))
{
    load();
}

RightsFormState::~RightsFormState() = default;

QString RightsFormState::phase() const
{
    // Once a reading has succeeded, a later failed one changes neither the phase nor failure():
    // the form or the note stays.
    if (!m_loaded)
        return m_error ? u"error"_s : u"loading"_s;
    return m_allowed ? u"form"_s : u"restricted"_s;
}

QVariantMap RightsFormState::failure() const
{
    return !m_loaded && m_error ? center::failureMap(m_error) : QVariantMap();
}

void RightsFormState::load()
{
    // Clearing the error first moves the page from "error" back to "loading" while the new request
    // runs.
    m_error = nullptr;
    Q_EMIT changed();
    core::detach(loadTask(), lcInsights(), "form rights");
}

QCoro::Task<> RightsFormState::loadTask()
{
    QPointer<RightsFormState> self(this);
    InsightsApi &api = m_api;
    // The copy lives in the coroutine frame, so the callable outlasts this object if that is
    // destroyed during the wait.
    const RightsReader readRights = m_readRights;
    try {
        const Json can = co_await readRights(api);
        if (!self)
            co_return;
        self->m_loaded = true;
        self->m_allowed = flag(can, self->m_right.toUtf8().constData());
        // A repeated load keeps the existing form instead of replacing it.
        if (self->m_allowed && !self->m_form) {
            self->m_form = self->m_makeForm(api, can, self);
            connect(self->m_form, &center::FormPageState::finished, self,
                    [self](const QVariant &result) {
                        // A form that finishes without a value does not count as saved.
                        if (self && result.isValid() && !result.isNull())
                            Q_EMIT self->created();
                    });
        }
    } catch (...) {
        if (!self)
            co_return;
        self->m_error = std::current_exception();
    }
    Q_EMIT self->changed();
}

} // namespace velto::insights

#include "moc_rights_form_state.cpp"
