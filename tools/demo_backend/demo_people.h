#pragma once

#include <QString>

#include <memory>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

struct DemoWorld;

// The company directory of "people.json" (the chat's cast among them, the user as HR), with
// employment changes against record versions, the position structure built from it, and the HR
// summary counted from it. The chat's user search answers from the same people.
void installDemoPeople(test::FakeBackend &backend, const std::shared_ptr<DemoWorld> &world,
                       const QString &dataDir);

} // namespace velto::demo
