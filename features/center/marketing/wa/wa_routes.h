#pragma once

namespace velto::center::wa {

// Registers the WhatsApp console's screen with the router.
void install();

} // namespace velto::center::wa
