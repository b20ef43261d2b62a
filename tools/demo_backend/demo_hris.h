#pragma once

#include <QString>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// The Center's HR and finance records of the demo company: employees with their pay, payroll
// (one slip voided and issued again) with PDFs, the user's own payslips on the main API, and
// reimbursement claims in every status, held in memory so that issuing, voiding, submitting,
// reviewing and paying show in every list and count.
void installDemoHris(test::FakeBackend &backend, const QString &dataDir);

} // namespace velto::demo
