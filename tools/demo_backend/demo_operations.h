#pragma once

class QString;

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// The Center's projects of the demo company: projects with members, board columns and a few
// dozen tasks and their documents, held in memory so that moves, new cards, columns, member
// changes and uploads show at once.
void installDemoOperations(test::FakeBackend &backend, const QString &dataDir);

} // namespace velto::demo
