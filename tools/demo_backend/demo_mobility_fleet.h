#pragma once

#include "core/json.h"

#include <memory>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// Mobility's fleet: the user's and the office's vehicles with their registration photo and
// fill-up log (from which the efficiency is learned), the fuel prices per province with their
// history and HR's manual prices, the route retention and default province, and the log of who
// looked at the user's location data. Returns the vehicle list, which trips read as well.
std::shared_ptr<core::Json> installDemoMobilityFleet(test::FakeBackend &backend);

} // namespace velto::demo
