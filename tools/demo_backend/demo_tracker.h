#pragma once

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// The Center's activity tracker of the demo company: the user's consent (not given at first),
// the activity the browser extensions reported over the last month for the user and the team,
// the consent audit, the domain rules with the observed domains they classify, and the reminder
// configuration, held in memory so that a consent, a rule or a classification shows at once.
void installDemoTracker(test::FakeBackend &backend);

} // namespace velto::demo
