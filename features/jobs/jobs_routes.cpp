/*
 * Hands the router the QML file that holds the job board's routes, under the name jobsRoutes.
 */
#include "features/jobs/jobs_routes.h"

#include "core/router/route_table.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::jobs {

void install()
{
    core::RouteTable::registerView(u"jobsRoutes"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Jobs/JobsRoutes.qml"_s));
}

} // namespace velto::jobs
