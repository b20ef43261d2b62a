#include "features/center/hris/hris_routes.h"

#include "core/router/route_table.h"
#include "core/session_scope.h"
#include "features/center/hris/my_employee.h"
#include "features/center/hris/payslips_copy.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::center::hris {

void install()
{
    // The employee row is the signed-in user's: the next user fetches their own.
    core::SessionScope::instance().add(u"center my employee"_s,
                                       [] { MyEmployee::instance().reset(); });
    // The sealed payslips copy and the slip PDFs go at sign-out, also when this run never
    // opened the payslips.
    (void)PayslipsCopy::instance();
    for (const QString &screen :
         {u"PayslipsScreen"_s, u"ReimbursementsScreen"_s, u"ReimbursementDetailScreen"_s,
          u"ReimbursementFormScreen"_s, u"PayrollScreen"_s, u"TaxesScreen"_s, u"EmployeesScreen"_s,
          u"EmployeeProfilePage"_s, u"FinanceScreen"_s, u"SubscriptionsScreen"_s})
        core::RouteTable::registerView(
            screen, QUrl(u"qrc:/qt/qml/Velto/Center/Hris/"_s + screen + u".qml"_s));
}

} // namespace velto::center::hris
