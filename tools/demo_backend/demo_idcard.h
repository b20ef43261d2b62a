#pragma once

#include <QString>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// The employee ID cards: the user's own card (no photo yet) with a QR that rotates every few
// minutes, a colleague's card with printed cards, print tokens signed by the server, the
// company's stamp library, sealed prints, scan verdicts and revoking. Only HR prints, seals and
// revokes another person's cards, and a print is revoked or sealed only for the person it was
// made for.
void installDemoIdCard(test::FakeBackend &backend, const QString &dataDir);

} // namespace velto::demo
