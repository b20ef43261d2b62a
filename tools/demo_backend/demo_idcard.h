#pragma once

#include <QString>

#include <memory>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

struct DemoWorld;

// The employee ID cards of the directory's people: the user's own card (no photo yet) with a QR
// that rotates every few minutes, a colleague's card with printed cards, print tokens signed by the
// server, the company's stamp library, sealed prints, scan verdicts and revoking. Only HR prints,
// seals and revokes another person's cards, and a print is revoked or sealed only for the person it
// was made for. The user's own card is that of the person the data folder's "me.json" names.
void installDemoIdCard(test::FakeBackend &backend, const std::shared_ptr<DemoWorld> &world,
                       const QString &dataDir);
// The same over a directory of its own, seeded from the data folder (for a test of the cards
// alone).
void installDemoIdCard(test::FakeBackend &backend, const QString &dataDir);

} // namespace velto::demo
