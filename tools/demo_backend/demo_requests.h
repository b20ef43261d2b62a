#pragma once

#include <QString>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// The demo's leave and administrative requests: the meta and the requests of
// "office_requests.json" kept in memory, so that a request filed, approved, rejected, commented,
// cancelled or given an attachment in the program shows so when it reloads.
void installDemoRequests(test::FakeBackend &backend, const QString &dataDir);

} // namespace velto::demo
