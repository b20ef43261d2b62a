#pragma once

#include "core/json.h"

#include <functional>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// The games side of the engagement demo: two weekly leaderboards with their metrics, weeks and
// breakdowns; four tournaments (a running knock-out with the user's next match, a running points
// tournament with standings, one open for sign-up and a finished one with its champion) with
// joining, leaving and game rooms; and the quiz question bank, kept for administrators only
// (everyone else gets 403). me: the user as a person; colleagues: persons of the cast;
// weekPoints: the user's points this week as the engagement hub counts them; optedOut: whether
// the user's engagement settings keep them off the leaderboards now.
void installDemoEngageGames(test::FakeBackend &backend, const core::Json &me,
                            const core::Json &colleagues, bool admin, int weekPoints,
                            std::function<bool()> optedOut);

} // namespace velto::demo
