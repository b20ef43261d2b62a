#pragma once

#include "tools/demo_backend/demo_me.h"

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// The Center's business trips of the demo company, held in memory: trips in every status with
// their travellers, itineraries, budgets and expenses, so that requesting, submitting, deciding
// and recording expenses show in the list and on the trip. The seeded trips are the first
// account's, but for one of her report's that waits for her as his superior; me is the signed-in
// user, whose own ("scope" "mine") are those she requested. What a trip offers ("capabilities")
// and what the server lets pass follow me: the traveller acts on her own trips, her superior
// approves them first, and anyone else approves the budget; nobody decides on her own trip.
void installDemoTravel(test::FakeBackend &backend, const DemoMe &me = {});

} // namespace velto::demo
