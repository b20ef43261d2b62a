#include "tests/support/test_env.h"

#include "core/app_paths.h"
#include "core/clock.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace velto::test {

TestEnv::TestEnv()
{
    core::AppPaths::setDataDir(dir.path());
    prefs = std::make_unique<core::Prefs>(dir.filePath(QStringLiteral("prefs.sqlite")));
    core::Prefs::setInstance(prefs.get());
    core::SecureStore::setInstance(&secure);
    core::Clock::setInstance(&clock);
}

TestEnv::~TestEnv()
{
    core::Clock::setInstance(nullptr);
    core::SecureStore::setInstance(nullptr);
    core::Prefs::setInstance(nullptr);
    core::AppPaths::setDataDir({});
}

namespace {

// Runs one statement on the store's file through a connection of its own.
void runOnStore(const QString &file, const QString &sql)
{
    const QString name = QStringLiteral("velto-test-store");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(QSqlQuery(db).exec(sql)) << sql.toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

void TestEnv::refuseWrites()
{
    // The store is made by its first write: made here, so that there is a table to take away.
    prefs->setBool(QStringLiteral("test:store_made"), true);
    prefs->remove(QStringLiteral("test:store_made"));
    runOnStore(prefs->filePath(), QStringLiteral("DROP TABLE prefs"));
}

void TestEnv::acceptWrites()
{
    runOnStore(prefs->filePath(),
               QStringLiteral("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, "
                              "kind INTEGER NOT NULL, value TEXT NOT NULL)"));
}

} // namespace velto::test
