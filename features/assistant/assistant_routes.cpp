/*
 * Registers the assistant's QML page under the view name "assistantRoute", so the route table can
 * find it by that name.
 */
#include "features/assistant/assistant_routes.h"

#include "core/router/route_table.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::assistant {

void install()
{
    core::RouteTable::registerView(u"assistantRoute"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Assistant/AssistantScreen.qml"_s));
}

} // namespace velto::assistant
