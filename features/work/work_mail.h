#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QString>

namespace velto::core {
class VovOda;
}

namespace velto::work {

// Whether the user has mail at all, as the last inbox answer told: undecided until one came,
// available after a successful answer, unavailable after a 403 that says the user has no
// mailbox. Forgotten at the end of every session.
enum class MailAvailability { Undecided, Available, Unavailable };

// The part of the mail service that the work tab reads: one inbox page and the availability
// it records.
class MailInbox final
{
public:
    [[nodiscard]] static MailAvailability availability();
    static void setAvailability(MailAvailability availability);

    // GET "/mail/inbox" with "filter", "limit" and "offset" 0; records the availability and
    // rethrows every failure.
    static QCoro::Task<core::Json> inbox(core::VovOda &api, QString filter, int limit);
};

} // namespace velto::work
