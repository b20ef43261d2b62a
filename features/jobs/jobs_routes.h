#pragma once

namespace velto::jobs {

// Registers the job board's pages ("/jobs" and "/jobs/<slug>") with the router.
void install();

} // namespace velto::jobs
