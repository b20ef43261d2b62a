#include "features/careers/careers_routes.h"

#include "core/router/route_table.h"
#include "core/session_scope.h"
#include "features/careers/careers_meta.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::careers {

void install()
{
    core::RouteTable::registerView(u"CareersScreen"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Careers/CareersScreen.qml"_s));
    core::SessionScope::instance().add(u"careers meta"_s, [] { CareersMeta::instance().reset(); });
}

} // namespace velto::careers
