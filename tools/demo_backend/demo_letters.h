#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// A small PDF of text lines on pages of w x h points (595 x 842 is A4 portrait).
[[nodiscard]] QByteArray demoPdf(const QStringList &lines, double w = 595, double h = 842,
                                 int pages = 1);

// The demo's letters, seeded from "center_letters.json": outgoing and incoming letters in every
// status, the signing and dispositions inboxes, letter types, templates, letterheads, users,
// projects, CRM clients and stamps; generated PDFs with their hashes; saving, signers, preview,
// finalising, status changes, deleting, signing (hash and PIN checked) and refusing.
// VELTO_DEMO_SIGN_ERROR=<code> makes every signature fail with that error code.
void installDemoLetters(test::FakeBackend &backend, const QString &dataDir);

// The letters the public verification service reads (installDemoLetters sets them).
void setDemoLettersSource(std::function<const core::Json &()> letters);
// The public verification service on a listener of its own (the Center web address): verifying
// letters' and signers' codes, comparing a PDF with a letter's versions or with every letter.
// Requests that carry a sign-in token are refused.
void installDemoLettersVerify(test::FakeBackend &web);

} // namespace velto::demo
