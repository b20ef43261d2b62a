#include "core/prefs.h"

#include "core/app_paths.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

enum class Kind : int { Text = 1, Bool = 2, Integer = 3, StringList = 4 };

Prefs *g_prefsOverride = nullptr;

Q_LOGGING_CATEGORY(lcPrefs, "velto.prefs", QtInfoMsg)

// The database and its WAL side files hold personal data: the user alone may read them.
void restrictToUser(const QString &path)
{
    for (const auto &suffix : {u""_s, u"-wal"_s, u"-shm"_s}) {
        const QByteArray native = QFile::encodeName(path + suffix);
        ::chmod(native.constData(), S_IRUSR | S_IWUSR);
    }
}

} // namespace

struct Prefs::Impl
{
    QString path;
    QString connection;
    bool opened = false;

    QSqlDatabase db() const { return QSqlDatabase::database(connection, false); }

    // Opens the store, making the file and its table where they are missing.
    void open()
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        // Create the file with user-only access before SQLite opens it, so it is never readable
        // by others, not even for a moment.
        const QByteArray native = QFile::encodeName(path);
        const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            throw PrefsError("cannot create the preference store");
        ::close(fd);

        QSqlDatabase database = QSqlDatabase::contains(connection)
                                    ? db()
                                    : QSqlDatabase::addDatabase(u"QSQLITE"_s, connection);
        database.setDatabaseName(path);
        if (!database.open())
            throw PrefsError(database.lastError().text().toStdString());
        exec(u"PRAGMA journal_mode=WAL"_s, {});
        exec(u"PRAGMA synchronous=FULL"_s, {});
        exec(u"CREATE TABLE IF NOT EXISTS prefs("
             "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value TEXT NOT NULL)"_s,
             {});
        restrictToUser(path);
        opened = true;
    }

    // Whether there is a store to read: one made since this object was (by another connection
    // or process) is opened now. A missing or unreadable store reads as empty.
    bool readable()
    {
        if (opened)
            return true;
        if (!QFileInfo::exists(path))
            return false;
        try {
            open();
        } catch (const PrefsError &) {
            return false;
        }
        return true;
    }

    // A write makes the store if it does not exist yet; a store that cannot be made fails it.
    void ensureWritable()
    {
        if (!opened)
            open();
    }

    QSqlQuery exec(const QString &sql, const QVariantList &values) const
    {
        QSqlQuery q(db());
        q.prepare(sql);
        for (const auto &v : values)
            q.addBindValue(v);
        if (!q.exec())
            throw PrefsError(q.lastError().text().toStdString());
        return q;
    }

    std::optional<QString> read(const QString &key, Kind kind)
    {
        if (!readable())
            return std::nullopt;
        QSqlQuery q(db());
        q.prepare(u"SELECT kind, value FROM prefs WHERE key = ?"_s);
        q.addBindValue(key);
        if (!q.exec() || !q.next() || q.value(0).toInt() != static_cast<int>(kind))
            return std::nullopt;
        return q.value(1).toString();
    }

    // One write is one transaction: a stop in the middle leaves the old value or the new one.
    void write(const QString &sql, const QVariantList &values)
    {
        ensureWritable();
        auto database = db();
        if (!database.transaction())
            throw PrefsError(database.lastError().text().toStdString());
        try {
            exec(sql, values);
        } catch (...) {
            database.rollback();
            throw;
        }
        if (!database.commit()) {
            const auto error = database.lastError().text().toStdString();
            database.rollback();
            throw PrefsError(error);
        }
    }

    void put(const QString &key, Kind kind, const QString &value)
    {
        write(u"INSERT INTO prefs(key, kind, value) VALUES(?, ?, ?) "
              "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"_s,
              {key, static_cast<int>(kind), value});
    }
};

Prefs::Prefs(const QString &filePath) : m_impl(std::make_unique<Impl>())
{
    m_impl->path = filePath;
    m_impl->connection = u"velto-prefs-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The SQL module's connections and its driver loader are process-wide objects, destroyed at
    // exit in the reverse order of their making: made here, before this store is complete, they
    // outlive it, also when it opens later, and its destructor can still close its connection.
    // Asking about the connection and the driver makes both without loading the driver's
    // library.
    (void)QSqlDatabase::contains(m_impl->connection);
    if (!QSqlDatabase::isDriverAvailable(u"QSQLITE"_s))
        qCWarning(lcPrefs) << "the SQLite driver is missing: nothing can be stored";
    // A store that does not exist yet is made by its first write. Making it (WAL, the table) is
    // two synchronised writes to the disk, which on a first start came before the window's first
    // frame only to answer that nothing is stored.
    if (QFileInfo::exists(filePath))
        m_impl->open();
}

Prefs::~Prefs()
{
    if (!QSqlDatabase::contains(m_impl->connection))
        return;
    {
        auto database = m_impl->db();
        database.close();
    }
    QSqlDatabase::removeDatabase(m_impl->connection);
}

Prefs &Prefs::instance()
{
    if (g_prefsOverride)
        return *g_prefsOverride;
    static Prefs prefs(QDir(AppPaths::dataDir()).filePath(u"prefs.sqlite"_s));
    return prefs;
}

void Prefs::setInstance(Prefs *prefs)
{
    g_prefsOverride = prefs;
}

QString Prefs::filePath() const
{
    return m_impl->path;
}

bool Prefs::contains(const QString &key) const
{
    if (!m_impl->readable())
        return false;
    QSqlQuery q(m_impl->db());
    q.prepare(u"SELECT 1 FROM prefs WHERE key = ?"_s);
    q.addBindValue(key);
    return q.exec() && q.next();
}

std::optional<QString> Prefs::text(const QString &key) const
{
    return m_impl->read(key, Kind::Text);
}

std::optional<bool> Prefs::boolean(const QString &key) const
{
    const auto v = m_impl->read(key, Kind::Bool);
    if (!v)
        return std::nullopt;
    return *v == u"1"_s;
}

std::optional<qint64> Prefs::integer(const QString &key) const
{
    const auto v = m_impl->read(key, Kind::Integer);
    if (!v)
        return std::nullopt;
    bool ok = false;
    const qint64 n = v->toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

std::optional<QStringList> Prefs::stringList(const QString &key) const
{
    const auto v = m_impl->read(key, Kind::StringList);
    if (!v)
        return std::nullopt;
    const auto doc = QJsonDocument::fromJson(v->toUtf8());
    if (!doc.isArray())
        return std::nullopt;
    QStringList out;
    for (const auto &item : doc.array())
        out.append(item.toString());
    return out;
}

QStringList Prefs::keys(const QString &prefix) const
{
    if (!m_impl->readable())
        return {};
    QSqlQuery q(m_impl->db());
    if (prefix.isEmpty()) {
        q.prepare(u"SELECT key FROM prefs ORDER BY key"_s);
    } else {
        q.prepare(u"SELECT key FROM prefs WHERE substr(key, 1, length(?)) = ? ORDER BY key"_s);
        q.addBindValue(prefix);
        q.addBindValue(prefix);
    }
    QStringList out;
    if (q.exec()) {
        while (q.next())
            out.append(q.value(0).toString());
    }
    return out;
}

void Prefs::setText(const QString &key, const QString &value)
{
    m_impl->put(key, Kind::Text, value);
}

void Prefs::setBool(const QString &key, bool value)
{
    m_impl->put(key, Kind::Bool, value ? u"1"_s : u"0"_s);
}

void Prefs::setInteger(const QString &key, qint64 value)
{
    m_impl->put(key, Kind::Integer, QString::number(value));
}

void Prefs::setStringList(const QString &key, const QStringList &value)
{
    const auto text =
        QJsonDocument(QJsonArray::fromStringList(value)).toJson(QJsonDocument::Compact);
    m_impl->put(key, Kind::StringList, QString::fromUtf8(text));
}

void Prefs::remove(const QString &key)
{
    // Nothing is stored before the store exists: there is nothing to remove.
    if (!m_impl->readable())
        return;
    m_impl->write(u"DELETE FROM prefs WHERE key = ?"_s, {key});
}

void Prefs::removeByPrefix(const QString &prefix)
{
    if (!m_impl->readable())
        return;
    if (prefix.isEmpty()) {
        m_impl->write(u"DELETE FROM prefs"_s, {});
        return;
    }
    // substr() compares the prefix literally; LIKE would treat "_" and "%" in keys as wildcards.
    m_impl->write(u"DELETE FROM prefs WHERE substr(key, 1, length(?)) = ?"_s, {prefix, prefix});
}

} // namespace velto::core
