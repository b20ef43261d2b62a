/*
 * Offers QML the slug rule as a singleton and forwards to JobsScreenState, so the rule is written
 * in one place.
 */
#include "features/jobs/jobs_ui.h"

#include "core/qml_singleton.h"
#include "features/jobs/jobs_screen_state.h"

namespace velto::jobs {

JobsUi &JobsUi::instance()
{
    static JobsUi *ui = new JobsUi;
    return *ui;
}

JobsUi *JobsUi::create(QQmlEngine *, QJSEngine *)
{
    return core::qmlSingleton<JobsUi>();
}

QString JobsUi::slugOf(const QString &location)
{
    return JobsScreenState::slugOf(location);
}

} // namespace velto::jobs
