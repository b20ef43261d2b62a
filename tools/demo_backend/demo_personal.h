#pragma once

#include <QString>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// Personal data: the user's own master data (before consent, every field status, masked values
// with both reveal answers, documents with versions, history, change requests) and HR's side
// (summary, queue with evidence, people, decisions with a failed sync target, archiving,
// cancelling, audited reveals, the audit trail and the payroll CSV). The user is HR; with
// "hr": false in "personal.json" every HR path refuses, as the server does for other users.
void installDemoPersonal(test::FakeBackend &backend, const QString &dataDir);

} // namespace velto::demo
