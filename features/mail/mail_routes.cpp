#include "features/mail/mail_routes.h"

#include "core/router/route_table.h"
#include "features/home/home_slots.h"
#include "features/mail/mail_api.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::mail {

namespace {
QUrl view(const QString &name)
{
    return QUrl(u"qrc:/qt/qml/Velto/Mail/"_s + name + u".qml"_s);
}
} // namespace

void install()
{
    // Made now, so that the availability's session reset is registered before the first sign-in.
    (void)MailApi::available();
    // One page for the inbox and its mails: opening a mail beside the list keeps the list.
    core::RouteTable::registerView(u"MailInboxScreen"_s, view(u"MailInboxPage"_s));
    core::RouteTable::registerView(u"MailMessageScreen"_s, view(u"MailInboxPage"_s));
    core::RouteTable::registerView(u"MailAccountsScreen"_s, view(u"MailAccountsScreen"_s));
    home::HomeSlots::instance().setMailEntry(view(u"MailHomeEntry"_s));
}

} // namespace velto::mail
