#pragma once

#include <QString>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// The demo's timesheets kept in memory: this week with its entries, a running timer, submitting
// and withdrawing, two colleagues' weeks waiting for review, the hours summary and its export,
// so that logging time changes what the week shows. Projects come from
// "office_timesheet_options.json".
void installDemoTimesheet(test::FakeBackend &backend, const QString &dataDir);

} // namespace velto::demo
