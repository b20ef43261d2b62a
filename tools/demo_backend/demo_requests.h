#pragma once

#include "core/json.h"
#include "tools/demo_backend/demo_world.h"

#include <QString>

#include <functional>
#include <memory>

namespace velto::test {
class FakeBackend;
struct RecordedRequest;
class Responder;
} // namespace velto::test

namespace velto::demo {

// The demo's leave and administrative requests: the meta and the requests of
// "office_requests.json" kept in memory, so that a request filed, approved, rejected, commented,
// cancelled or given an attachment in the program shows so when it reloads.
// What the leave world takes from this one: the requests filed in this session as they stand
// now (the team calendar shows them too), and the own and approval lists.
struct DemoRequests
{
    std::function<core::Json()> filed;
    std::function<void(const test::RecordedRequest &, test::Responder)> list;
    // The requests' meta: who the user is as an employee, and how many requests wait for her.
    std::function<core::Json()> meta;
};
DemoRequests installDemoRequests(test::FakeBackend &backend,
                                 const std::shared_ptr<DemoWorld> &shared, const QString &dataDir);
// The requests on their own, with a world of their own (a test of the requests' screens).
DemoRequests installDemoRequests(test::FakeBackend &backend, const QString &dataDir);

} // namespace velto::demo
