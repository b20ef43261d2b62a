#pragma once

#include <QString>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// Places, map tiles, the shared documents and the engagement poll of the demo chat: the place
// look-up, one picture served for every tile, the drive documents of the mention search and a
// poll that counts the votes cast in this run.
void installDemoPlaces(test::FakeBackend &backend, const QString &dataDir);

} // namespace velto::demo
