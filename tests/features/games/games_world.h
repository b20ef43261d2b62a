/*
 * Prepares the process-wide client, API and store for tests of code that reaches them through
 * their instances. Games are put in place by writing their files and installed.json directly, with
 * no download, and the store is then replaced by a new one on the same folder. A pointer or
 * connection to the earlier store therefore does not outlive a call to install() or
 * restartStore().
 */
#pragma once

#include "core/api/vov_oda.h"
#include "features/games/games_api.h"
#include "features/games/games_store.h"
#include "tests/support/await.h"
#include "tests/support/fake_backend.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>

#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

namespace velto::test {

// The process API client on a fresh fake back-end, signed in, and the process games store in the
// test's own folder, holding the installed games given to install() (each with an index.html).
class GamesWorld : public EnvTest
{
protected:
    GamesWorld()
    {
        backend.listen();
        backend.serveProcessClient();
        await(core::VovOda::instance().saveTokens(QStringLiteral("akses-1"),
                                                  QStringLiteral("segar-1")));
        // Prefix routes accept the install and uninstall reports of whatever module id a test
        // picks.
        backend.onPrefix("POST", QStringLiteral("/games/modules/"),
                         [](const RecordedRequest &, Responder r) { r.json(200, {}); });
        backend.onPrefix("DELETE", QStringLiteral("/games/modules/"),
                         [](const RecordedRequest &, Responder r) { r.json(200, {}); });
        restartStore();
    }
    // Runs before the members are destroyed, so the process instance never points at a dead store.
    ~GamesWorld() override { games::GamesStore::setInstance(nullptr); }

    [[nodiscard]] QString folder() const { return env.path(QStringLiteral("games")); }

    // An installed game of id at version, its files in its own folder; the store reads it anew.
    games::InstalledGame install(const QString &id, const QString &version,
                                 const QString &status = QStringLiteral("published"),
                                 const QDateTime &checked = {})
    {
        games::InstalledGame game;
        game.id = id;
        game.name = id == QStringLiteral("quiz") ? QStringLiteral("Kuis") : id;
        game.version = version;
        game.dir = folder() + QLatin1Char('/') + id + QLatin1Char('/') + version;
        game.status = status;
        game.multiplayer = true;
        game.minPlayers = 2;
        game.maxPlayers = 4;
        game.installedAt = QDateTime::currentDateTimeUtc();
        // The default argument is an invalid date, which leaves checkedAt without a value: a game
        // that was never checked.
        if (checked.isValid())
            game.checkedAt = checked;
        QDir().mkpath(game.dir);
        QFile page(game.dir + QStringLiteral("/index.html"));
        page.open(QIODevice::WriteOnly);
        page.write("<html><head></head><body>ok</body></html>");
        m_games.push_back(game);
        // The registry is rewritten whole from the games so far, so earlier ones stay installed.
        // It is keyed by id: installing quiz at 1.0.0 and then 1.1.0 leaves one entry, for 1.1.0,
        // while both folders remain on disk.
        core::Json registry = core::Json::object();
        for (const auto &each : m_games)
            registry[each.id.toStdString()] = each.toJson();
        QDir().mkpath(folder());
        QFile file(folder() + QStringLiteral("/installed.json"));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(QByteArray::fromStdString(registry.dump()));
        // Closing flushes the registry, which has to be complete before the new store reads it.
        file.close();
        restartStore();
        return game;
    }

    void restartStore()
    {
        // Cleared first because the assignment below destroys the old store; the new one is
        // published only once it is fully built.
        games::GamesStore::setInstance(nullptr);
        m_store = std::make_unique<games::GamesStore>(games::GamesApi::instance(), folder());
        games::GamesStore::setInstance(m_store.get());
    }

    FakeBackend backend;

private:
    std::vector<games::InstalledGame> m_games;
    // Owns the store; the process instance only borrows it.
    std::unique_ptr<games::GamesStore> m_store;
};

} // namespace velto::test
