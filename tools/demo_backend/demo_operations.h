#pragma once

#include <memory>

class QString;

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

struct DemoWorld;

// The Center's projects of the demo company: projects with members, board columns and a few
// dozen tasks and their documents, held in memory so that moves, new cards, columns, member
// changes and uploads show at once.
// With the shared world, the user's open cards are the ones the AI names.
void installDemoOperations(test::FakeBackend &backend, const QString &dataDir,
                           const std::shared_ptr<DemoWorld> &shared = {});

} // namespace velto::demo
