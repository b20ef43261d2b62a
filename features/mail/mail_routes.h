#pragma once

namespace velto::mail {

// Registers the mail pages ("/mail", "/mail/messages/<id>", "/mail/accounts") with the router
// and places the mail card on Home.
void install();

} // namespace velto::mail
