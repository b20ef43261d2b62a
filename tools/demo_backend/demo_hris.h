#pragma once

#include <QString>

#include <memory>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

struct DemoWorld;

// The Center's HR and finance records of the demo company: employees with their pay, payroll
// (one slip voided and issued again) with PDFs, the user's own payslips on the main API, and
// reimbursement claims in every status, held in memory so that issuing, voiding, submitting,
// reviewing and paying show in every list and count. Every person of the cast has a record; with
// the shared world, deciding a claim reads its notice on the Center's bell.
void installDemoHris(test::FakeBackend &backend, const QString &dataDir,
                     const std::shared_ptr<DemoWorld> &shared = nullptr);

} // namespace velto::demo
