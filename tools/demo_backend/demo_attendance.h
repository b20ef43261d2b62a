#pragma once

#include "tools/demo_backend/demo_world.h"

#include <QString>

#include <memory>

namespace velto::demo {

// The signed-in employee's attendance: the hub's status, the history with its photos (served on
// the authenticated photo path), the clock, the trusted time and the clock guard's window, all
// from one record of today that a clock-in or clock-out changes.
void installDemoAttendance(test::FakeBackend &backend, const std::shared_ptr<DemoWorld> &shared,
                           const QString &dataDir);

} // namespace velto::demo
