#pragma once

#include <QString>

#include <memory>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

struct DemoWorld;

// The mail assistant: two connected mailboxes of the demo user (her own and the HR team's shared
// one) holding a few hundred mails over eight weeks from the cast (threads with quoted replies in
// several mail programs' styles, attachments, spam and phishing with their sender checks, AI
// categories and triage reasons), connecting a third mailbox after an IMAP/SMTP test (422 for a
// wrong password), throttled syncs, thread summaries, AI drafts, sending as a pending approval
// that a decision executes, rejects or finds expired, cleanup with a dry run, and triage rules.
// With VELTO_DEMO_NO_MAIL=1 every mail call answers 403 "no_mail". With the shared world, the
// mails waiting for a reply are the ones the briefing names.
void installDemoMail(test::FakeBackend &backend, const QString &dataDir,
                     const std::shared_ptr<DemoWorld> &shared = {});

} // namespace velto::demo
