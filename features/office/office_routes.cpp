/*
 * Registers the office's QML screens with the router under their names and then starts the
 * scheduled notifications.
 */
#include "features/office/office_routes.h"

#include "core/platform/scheduled_notifications.h"
#include "core/router/route_table.h"

#include <QLoggingCategory>
#include <QUrl>

// The one definition of this category; request_detail_state.cpp only declares it and logs to it.
Q_LOGGING_CATEGORY(lcOffice, "velto.office")

using namespace Qt::Literals::StringLiterals;

namespace velto::office {

void install()
{
    core::RouteTable::registerView(u"TasksScreen"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Office/TasksScreen.qml"_s));
    // Each name here is also the base name of its QML file, so the address is built from it.
    for (const QString &screen : {u"TimesheetScreen"_s, u"TimesheetSummaryScreen"_s,
                                  u"TimesheetApprovalsScreen"_s, u"TimesheetWeekScreen"_s})
        core::RouteTable::registerView(screen,
                                       QUrl(u"qrc:/qt/qml/Velto/Office/"_s + screen + u".qml"_s));
    core::RouteTable::registerView(u"TaskEditorScreen"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Office/TaskEditorScreen.qml"_s));
    // Reminders whose time passed while the program was closed are shown now.
    core::ScheduledNotifications::instance().start();
}

} // namespace velto::office
