#pragma once

#include "core/json.h"

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// The engagement polls of the demo: lists and pinned polls, a poll with its votes, free answers
// and their moderation, creating, changing the deadline, reminding, closing, deleting and the
// results' export. seed: the polls of the data file; me: the user as a person.
void installDemoEngagePolls(test::FakeBackend &backend, const core::Json &seed,
                            const core::Json &me);

} // namespace velto::demo
