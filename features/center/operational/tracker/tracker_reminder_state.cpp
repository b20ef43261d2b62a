/*
 * Shows the reminder configuration, edits it through a form and sends a test reminder. The getters
 * derive their texts from config(), which gives an empty object until an answer is there. A saved
 * form starts the tab over through openForm(), whereas a test changes no loaded data and only
 * toggles the testing flag and raises a toast.
 */
#include "features/center/operational/tracker/tracker_reminder_state.h"

#include "core/async.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_session.h"
#include "features/center/form/form_page_state.h"
#include "features/center/operational/tracker_records.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcCenter)

namespace velto::center {

TrackerReminderState::TrackerReminderState(QObject *parent)
    : TrackerReminderState(CenterApi::instance(), parent)
{}

TrackerReminderState::TrackerReminderState(CenterApi &api, QObject *parent)
    : TrackerTabState(api, parent)
{
    restart();
}

QCoro::Task<Json> TrackerReminderState::fetch()
{
    const QString path = u"/tracker/reminder-config"_s;
    co_return co_await m_api.obj(path);
}

Json TrackerReminderState::config() const
{
    return data() ? CenterApi::map(*data()) : Json::object();
}

QString TrackerReminderState::stateText() const
{
    // Only a JSON true counts as active: a missing key, null, 1 or the text "true" all read as
    // "Nonaktif", as does the time before the first answer.
    return config().value("enabled", Json()) == Json(true) ? u"Aktif"_s : u"Nonaktif"_s;
}

QString TrackerReminderState::heroText() const
{
    return operational::reminderText(config());
}

QVariantList TrackerReminderState::rows() const
{
    return data() ? operational::reminderRows(config()) : QVariantList();
}

void TrackerReminderState::edit()
{
    // The form is filled from the loaded configuration, so there is nothing to edit before it has
    // arrived.
    if (!data())
        return;
    FormPageState::Spec spec;
    spec.title = u"Pengingat tracker"_s;
    spec.fields = operational::reminderFields();
    QPointer<CenterApi> api(&m_api);
    spec.onSubmit = [api](Json values) -> QCoro::Task<Json> {
        CenterApi &client = api ? *api : CenterApi::instance();
        const QString path = u"/tracker/reminder-config"_s;
        co_await client.put(path, std::move(values));
        co_return true;
    };
    openForm(new FormPageState(std::move(spec), config(), this));
}

void TrackerReminderState::sendTest()
{
    // runTest() sets the flag before it first suspends, and a QCoro task starts running when
    // called, so a second tap already finds it set.
    if (m_testing)
        return;
    core::detach(runTest(), lcCenter(), "tracker reminder test");
}

QCoro::Task<> TrackerReminderState::runTest()
{
    // Made before the request, because the tab can be destroyed while it runs; after the co_await
    // the members are reached through this pointer only.
    QPointer<TrackerReminderState> self(this);
    QPointer<CenterApi> api(&m_api);
    m_testing = true;
    Q_EMIT changed();
    const QString path = u"/tracker/reminder-config/test"_s;
    Json body = Json::object();
    Json answer;
    // Kept instead of handled in the catch block, so success and failure share the check for a
    // destroyed tab and the reset of the flag.
    std::exception_ptr failure;
    try {
        CenterApi &client = api ? *api : CenterApi::instance();
        answer = co_await client.post(path, std::move(body));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // Reset on failure as well; otherwise one failed test would block further ones for the life of
    // the tab.
    self->m_testing = false;
    Q_EMIT self->changed();
    if (failure)
        Q_EMIT self->toast(errorText(failure), true);
    else
        Q_EMIT self->toast(operational::reminderTestText(CenterApi::map(answer)), false);
}

} // namespace velto::center

#include "moc_tracker_reminder_state.cpp"
