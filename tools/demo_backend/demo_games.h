#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// The games area: the module catalogue (the demo's own game "Suit Kilat", served as a ZIP bundle
// built from data/games/suit with its SHA-256, a module that needs a newer application, and a
// withdrawn one that only the availability check still knows), the availability check (410
// "takedown", 404), the bundle download in pieces (so its progress can be watched), the
// installed reports, the icons, the rooms, the daily challenge, the league, score reports with a
// first badge, the leaderboard and module data.
void installDemoGames(test::FakeBackend &backend, const QString &dataDir);

// A ZIP archive of the given files (name, bytes), stored without compression.
[[nodiscard]] QByteArray demoZip(const std::vector<std::pair<QByteArray, QByteArray>> &files);

} // namespace velto::demo
