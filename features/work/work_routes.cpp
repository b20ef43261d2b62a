#include "features/work/work_routes.h"

#include "core/router/route_table.h"
#include "features/home/home_screen_state.h"
#include "features/work/work_mail.h"
#include "features/work/work_sources.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::work {

void install()
{
    // Made now, so that its session reset is registered before the first sign-in.
    (void)MailInbox::availability();
    // Home's work count is the number of open items the work sources find.
    home::HomeWorkCount::setSource([] { return WorkSources::instance().countSignedIn(); });
    // ... and follows it when a local store changes between two counts.
    QObject::connect(
        &WorkSources::instance(), &WorkSources::totalChanged, &home::HomeWorkCount::instance(),
        [] { home::HomeWorkCount::instance().setCount(WorkSources::instance().total()); });
    using core::RouteTable;
    RouteTable::registerView(u"WorkScreen"_s, QUrl(u"qrc:/qt/qml/Velto/Work/WorkScreen.qml"_s));
    RouteTable::registerView(u"MyTasksScreen"_s,
                             QUrl(u"qrc:/qt/qml/Velto/Work/MyTasksScreen.qml"_s));
}

} // namespace velto::work
