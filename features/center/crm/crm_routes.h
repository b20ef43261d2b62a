#pragma once

namespace velto::center::crm {

// Gives the router the CRM screens. Call once at start-up.
void install();

} // namespace velto::center::crm
