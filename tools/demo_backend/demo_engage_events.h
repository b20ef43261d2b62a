#pragma once

#include "core/json.h"

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// The company events of the demo: this month's events (one full with a waiting list, one the
// user organises with a rotating check-in code, one past, one cancelled, one whose signup has
// closed), the lists by range and month, RSVP, cancelling, creating and editing, and check-in by
// code or by the organiser's hand. me: the user as a person; colleagues: persons of the cast;
// audiences: the audiences of the context.
void installDemoEngageEvents(test::FakeBackend &backend, const core::Json &me,
                             const core::Json &colleagues, const core::Json &audiences);

} // namespace velto::demo
