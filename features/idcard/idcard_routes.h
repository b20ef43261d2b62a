#pragma once

namespace velto::idcard {

// Registers the ID card's pages ("/idcard" and "/idcard/scan") with the router.
void install();

} // namespace velto::idcard
