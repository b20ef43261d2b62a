#pragma once

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// The program's error reports: each entry of a "POST /telemetry/errors" batch is kept and written
// to the demo's log as one line, "telemetry <kind> <route>: <message> (<where>)", so that a walk
// reads the QML errors the program met beside its requests. "GET /telemetry/errors" answers the
// entries kept, oldest first ({"errors": [...]}). A report is taken without a token: the program
// reports what failed before the sign-in too.
void installDemoTelemetry(test::FakeBackend &backend);

} // namespace velto::demo
