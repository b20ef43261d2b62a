#pragma once

#include "core/api/vov_oda.h"
#include "core/json.h"
#include "core/platform/secure_store.h"
#include "core/prefs.h"
#include "features/games/games_api.h"
#include "features/games/games_store.h"
#include "tests/support/await.h"
#include "tests/support/fake_backend.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <memory>

// What a games bench stands on: preferences and a secure store of its own, a signed-in session
// against a fake back-end, and games installed as the store keeps them.
struct GamesBenchWorld
{
    QTemporaryDir dir;
    velto::core::Prefs prefs{dir.filePath(QStringLiteral("prefs.db"))};
    velto::core::MemorySecureStore secure;
    velto::test::FakeBackend backend;
    std::unique_ptr<velto::games::GamesStore> store;

    GamesBenchWorld()
    {
        velto::core::Prefs::setInstance(&prefs);
        velto::core::SecureStore::setInstance(&secure);
        backend.listen();
        qputenv("VELTO_API_BASE", backend.baseUrl().toUtf8());
        velto::test::await(velto::core::VovOda::instance().saveTokens(QStringLiteral("akses-1"),
                                                                      QStringLiteral("segar-1")));
    }
    ~GamesBenchWorld()
    {
        velto::games::GamesStore::setInstance(nullptr);
        velto::core::SecureStore::setInstance(nullptr);
        velto::core::Prefs::setInstance(nullptr);
    }
    GamesBenchWorld(const GamesBenchWorld &) = delete;
    GamesBenchWorld &operator=(const GamesBenchWorld &) = delete;

    // Installs game (its id, name and version set; its folder is made here) with page as its
    // start page, and makes the store that finds it the program's.
    void install(velto::games::InstalledGame game, const QByteArray &page)
    {
        const QString folder = dir.filePath(QStringLiteral("games"));
        game.dir = folder + u'/' + game.id + u'/' + game.version;
        game.installedAt = QDateTime::currentDateTimeUtc();
        QDir().mkpath(game.dir);
        QFile start(game.dir + QStringLiteral("/index.html"));
        if (start.open(QIODevice::WriteOnly))
            start.write(page);
        start.close();
        QFile registry(folder + QStringLiteral("/installed.json"));
        if (registry.open(QIODevice::WriteOnly))
            registry.write(QByteArray::fromStdString(
                velto::core::Json{{game.id.toStdString(), game.toJson()}}.dump()));
        registry.close();
        store =
            std::make_unique<velto::games::GamesStore>(velto::games::GamesApi::instance(), folder);
        velto::games::GamesStore::setInstance(store.get());
    }
};
