#pragma once

#include <memory>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

struct DemoWorld;

// The company's compliance obligations (contracts, terms, retention, certificates, permits) with
// their history, renewals and a document-library scan that runs for a few polls; the tender radar
// with scores, presets and a collector run; and the weekly dashboards of the Center's projects,
// with their risks, costs and weekly report PDFs. State is kept in memory so every count follows
// what the user does. With the shared world, each project's leaders, open and overdue cards and
// this week's hours are those of its board in the Center's projects.
void installDemoInsights(test::FakeBackend &backend, const std::shared_ptr<DemoWorld> &shared = {});

} // namespace velto::demo
