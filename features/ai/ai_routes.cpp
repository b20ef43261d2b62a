/*
 * Binds the screen names of the AI workspace to their QML pages in the route table.
 */
#include "features/ai/ai_routes.h"

#include "core/router/route_table.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::ai {

void install()
{
    core::RouteTable::registerView(u"AiScreen"_s, QUrl(u"qrc:/qt/qml/Velto/Ai/AiScreen.qml"_s));
    core::RouteTable::registerView(u"AiJobsScreen"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Ai/AiJobsScreen.qml"_s));
    core::RouteTable::registerView(u"AiJobDetailScreen"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Ai/AiJobDetailScreen.qml"_s));
    // Here the name is also the file's name: "BriefsScreen" leads to BriefsScreen.qml in the
    // Velto/Ai folder. Renaming such a page means changing its entry here, and the name its route
    // uses, together.
    for (const QString &screen :
         {u"BriefingTodayScreen"_s, u"BriefingSettingsScreen"_s, u"AiTemplatesScreen"_s,
          u"AiMemoryScreen"_s, u"AiConnectorsScreen"_s, u"AiUsageScreen"_s, u"BriefsScreen"_s})
        core::RouteTable::registerView(screen,
                                       QUrl(u"qrc:/qt/qml/Velto/Ai/"_s + screen + u".qml"_s));
}

} // namespace velto::ai
