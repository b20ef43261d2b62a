#include "features/center/hris/employee_form_opener.h"

#include "core/api_path.h"
#include "core/async.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_session.h"
#include "features/center/form/form_page_state.h"
#include "features/center/hris/employee_form.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

#include <optional>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcHris)

namespace velto::center::hris {

// The process client is taken when a form opens, so a screen that never opens one makes none.
EmployeeFormOpener::EmployeeFormOpener(QObject *parent) : QObject(parent) {}

EmployeeFormOpener::EmployeeFormOpener(CenterApi &api, QObject *parent)
    : QObject(parent), m_api(&api)
{}

// The page that shows the form is torn down with its screen after this opener: the form goes
// once the page has, or the page's bindings would read a form already gone.
EmployeeFormOpener::~EmployeeFormOpener()
{
    if (m_form) {
        m_form->setParent(nullptr);
        m_form->deleteLater();
    }
}

void EmployeeFormOpener::openNew()
{
    if (m_busy)
        return;
    core::detach(open(QString()), lcHris(), "employee form");
}

void EmployeeFormOpener::openFor(const QString &employeeId)
{
    if (m_busy || employeeId.trimmed().isEmpty())
        return;
    core::detach(open(employeeId), lcHris(), "employee form");
}

QCoro::Task<> EmployeeFormOpener::open(QString employeeId)
{
    QPointer<EmployeeFormOpener> self(this);
    CenterApi &api = m_api ? *m_api : CenterApi::instance();
    m_busy = true;
    Q_EMIT busyChanged();
    FormPageState *form = nullptr;
    QString failure;
    try {
        // Outside the Center no gate has loaded the session.
        if (!api.session())
            co_await api.loadSession();
        std::optional<Json> record;
        if (!employeeId.isEmpty()) {
            const QString path = u"/hris/employees/"_s + core::pathSegment(employeeId);
            Json row = co_await api.obj(path);
            record = std::move(row);
        }
        if (!self)
            co_return;
        form = co_await openEmployeeForm(api, std::move(record), this);
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    if (!self) {
        co_return;
    }
    m_busy = false;
    Q_EMIT busyChanged();
    if (!failure.isEmpty()) {
        Q_EMIT failed(failure);
        co_return;
    }
    if (!form)
        co_return;
    const QPointer<FormPageState> replaced = m_form;
    m_form = form;
    connect(form, &FormPageState::finished, this, [this](const QVariant &result) {
        if (result.isValid() && !result.isNull())
            Q_EMIT saved(result);
    });
    Q_EMIT formReady(form);
    // The page of the form replaced is taken down by formReady's handler, the form after it.
    if (replaced)
        replaced->deleteLater();
}

} // namespace velto::center::hris

#include "moc_employee_form_opener.cpp"
