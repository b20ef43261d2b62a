/*
 * Builds the one shared event object on first use and never deletes it.
 */
#include "features/mail/mail_events.h"

namespace velto::mail {

MailEvents &MailEvents::instance()
{
    static auto *events = new MailEvents;
    return *events;
}

} // namespace velto::mail

#include "moc_mail_events.cpp"
