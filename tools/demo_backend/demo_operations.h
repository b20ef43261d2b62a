#pragma once

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// The Center's projects of the demo company: projects with members, board columns and a few
// dozen tasks, held in memory so that moves, new cards, columns and member changes show at once.
void installDemoOperations(test::FakeBackend &backend);

} // namespace velto::demo
