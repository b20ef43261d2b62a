/*
 * Fetches one page of the mail inbox and remembers from the outcome whether the user has mail at
 * all. That memory is one value for the whole process, reached through mailAvailabilitySlot(),
 * which also registers its reset with the session scope.
 */
#include "features/work/work_mail.h"

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/session_scope.h"

#include <QUrlQuery>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::work {

namespace {

MailAvailability &mailAvailabilitySlot()
{
    static MailAvailability availability = MailAvailability::Undecided;
    // A static initialiser runs once, so the reset is added on the first call and not again,
    // however often the slot is read.
    [[maybe_unused]] static const bool registered = [] {
        core::SessionScope::instance().add(u"work_mail_availability"_s,
                                           [] { availability = MailAvailability::Undecided; });
        return true;
    }();
    return availability;
}

} // namespace

MailAvailability MailInbox::availability()
{
    return mailAvailabilitySlot();
}

void MailInbox::setAvailability(MailAvailability availability)
{
    mailAvailabilitySlot() = availability;
}

QCoro::Task<core::Json> MailInbox::inbox(core::VovOda &api, QString filter, int limit)
{
    QUrlQuery query;
    query.addQueryItem(u"filter"_s, filter);
    query.addQueryItem(u"limit"_s, QString::number(limit));
    query.addQueryItem(u"offset"_s, u"0"_s);
    try {
        core::Json page = co_await api.get(u"/mail/inbox"_s, query);
        setAvailability(MailAvailability::Available);
        co_return page;
    } catch (const core::ApiException &e) {
        // Other failures, such as a 500 or a 403 for another reason, leave the last known
        // availability as it was.
        if (e.status() == 403 &&
            (e.code() == u"no_mail"_s || e.message().contains(u"Vedovav Adoru"_s)))
            setAvailability(MailAvailability::Unavailable);
        throw;
    }
}

} // namespace velto::work
