#include "features/office/hr/hr_routes.h"

#include "core/router/route_table.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::office::hr {

void install()
{
    for (const QString &screen :
         {u"HrDashboardScreen"_s, u"AllRequestsScreen"_s, u"LeaveBalancesScreen"_s,
          u"LeavePolicyScreen"_s, u"HolidaysScreen"_s, u"SupervisorsScreen"_s})
        core::RouteTable::registerView(
            screen, QUrl(u"qrc:/qt/qml/Velto/Office/Hr/"_s + screen + u".qml"_s));
    // The requests screen shows the leave calendar as its "Kalender" tab, found by this name.
    core::RouteTable::registerView(u"LeaveCalendarView"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Office/Hr/LeaveCalendarView.qml"_s));
}

} // namespace velto::office::hr
