/*
 * Ties two view names to their QML pages in the route table.
 */
#include "features/notes/notes_routes.h"

#include "core/router/route_table.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::notes {

void install()
{
    // Kept for the life of the process, so a later call returns before it reaches the route table.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    core::RouteTable::registerView(u"NotesScreen"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Notes/NotesScreen.qml"_s));
    core::RouteTable::registerView(u"NoteEditorScreen"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Notes/NoteEditorScreen.qml"_s));
}

} // namespace velto::notes
