#pragma once

#include "tools/demo_backend/demo_me.h"

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// The Center's activity tracker of the demo company: the user's consent (not given at first),
// the activity the browser extensions reported over the last month for the user and the team,
// the consent audit, the domain rules with the observed domains they classify, and the reminder
// configuration, held in memory so that a consent, a rule or a classification shows at once.
// me is the signed-in user, whose own activity "my-activity" is; the first account is one of the
// team of every other.
void installDemoTracker(test::FakeBackend &backend, const DemoMe &me = {});

} // namespace velto::demo
