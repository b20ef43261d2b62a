#pragma once

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// The Center's business trips of the demo company, held in memory: trips in every status with
// their travellers, itineraries, budgets and expenses, so that requesting, submitting, deciding
// and recording expenses show in the list and on the trip.
void installDemoTravel(test::FakeBackend &backend);

} // namespace velto::demo
