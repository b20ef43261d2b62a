/*
 * Ties the view name "editorRoute" to its QML page in the program's resources; nothing is opened
 * here.
 */
#include "features/editor/editor_routes.h"

#include "core/router/route_table.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::editor {

void install()
{
    core::RouteTable::registerView(u"editorRoute"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Editor/EditorRoutes.qml"_s));
}

} // namespace velto::editor
