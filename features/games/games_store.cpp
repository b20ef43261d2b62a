/*
 * Keeps the installed games as a registry in memory, its copy in installed.json and a folder per
 * game and version on disk. Before load() the registry is empty and lookups find nothing, so
 * install(), uninstall() and markUnlisted() call it themselves. An install downloads the bundle,
 * checks its hash, unpacks it into a staging folder, swaps that into place and then writes the
 * registry; a failure before the swap leaves the earlier version as it was. m_progress holds the
 * ids being installed and doubles as the busy mark. Coroutines check a QPointer after waiting,
 * before they use the store again.
 */
#include "features/games/games_store.h"

#include "core/api/api_exception.h"
#include "core/app_paths.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/file_digest.h"
#include "core/json_parse.h"
#include "core/json_text.h"
#include "core/work_pool.h"
#include "features/games/game_models.h"
#include "features/games/games_api.h"
#include "features/games/games_log.h"
#include "features/games/safe_zip.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <system_error>

using namespace Qt::Literals::StringLiterals;

namespace velto::games {

namespace {

GamesStore *g_store = nullptr;

// Full days since the last check at which runnableOffline() starts to refuse.
constexpr qint64 kOfflineDays = 7;

// Null gives the fallback, but a value of another type throws, which makes load() stop reading.
QString stringField(const core::Json &map, const char *key, const QString &fallback)
{
    const core::Json &value = core::memberOf(map, key);
    if (value.is_null())
        return fallback;
    if (!value.is_string())
        throw std::runtime_error(std::string("\"") + key + "\" bukan teks");
    return QString::fromStdString(value.get<std::string>());
}

qint64 numberField(const core::Json &map, const char *key, qint64 fallback)
{
    const core::Json &value = core::memberOf(map, key);
    if (value.is_null())
        return fallback;
    if (value.is_number_integer())
        return value.get<qint64>();
    if (value.is_number_unsigned())
        return static_cast<qint64>(value.get<quint64>());
    // Fractions are cut toward zero, so 3.9 gives 3. The bound stays below the largest qint64,
    // about 9.22e18, because casting a double beyond the range is undefined.
    if (value.is_number_float() && std::isfinite(value.get<double>()) &&
        std::abs(value.get<double>()) < 9.0e18)
        return static_cast<qint64>(std::trunc(value.get<double>()));
    throw std::runtime_error(std::string("\"") + key + "\" bukan angka");
}

// Unlike the text and number readers this one never rejects an entry: an unreadable time counts as
// absent.
std::optional<QDateTime> timeField(const core::Json &map, const char *key)
{
    const core::Json &value = core::memberOf(map, key);
    if (!value.is_string())
        return std::nullopt;
    const QString text = QString::fromStdString(value.get<std::string>());
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

// Local time has no zone suffix in this format, and timeField() reads such text as local time
// again, so the two must change together.
core::Json timeJson(const QDateTime &time)
{
    return core::utf8(time.toLocalTime().toString(Qt::ISODateWithMs));
}

void removeFile(const QString &path)
{
    if (QFileInfo::exists(path))
        QFile::remove(path);
}

void removeFolder(const QString &path)
{
    // A missing folder is no error, so callers can clean up without knowing how far an install
    // got.
    if (QFileInfo(path).isDir())
        QDir(path).removeRecursively();
}

// rename(2): replaces an existing file in one step; QFile::rename refuses to.
void renameOver(const QString &from, const QString &to)
{
    std::error_code error;
    // Both paths must be on the same file system, and a folder cannot take the place of one that
    // still holds files.
    std::filesystem::rename(from.toStdString(), to.toStdString(), error);
    if (error)
        throw std::runtime_error("gagal memindahkan " + to.toStdString() + ": " + error.message());
}

[[noreturn]] void fail(const QString &message)
{
    throw GameInstallException(message);
}

QString errorText(const std::exception &error)
{
    // An ApiException carries its text as a QString in message(), which is preferred to what().
    if (const auto *api = dynamic_cast<const core::ApiException *>(&error))
        return api->message();
    return QString::fromUtf8(error.what());
}

// The API client's own words for "no answer came" are Indonesian and never hold "connect":
// its status 0 says the same.
bool noAnswer(const std::exception &error)
{
    const auto *api = dynamic_cast<const core::ApiException *>(&error);
    return api && api->status() == 0;
}

} // namespace

// m_what is made from m_message because the parameter has been moved from by then. Members
// initialise in declaration order, so m_message must stay declared before m_what.
GameInstallException::GameInstallException(QString message)
    : m_message(std::move(message)), m_what(m_message.toUtf8())
{}

// The keys are the file format that fromJson() reads. An unset checkedAt is written as null and
// read back as unset.
core::Json InstalledGame::toJson() const
{
    core::Json map = core::Json::object();
    map["id"] = core::utf8(id);
    map["name"] = core::utf8(name);
    map["version"] = core::utf8(version);
    map["sha256"] = core::utf8(sha256);
    map["dir"] = core::utf8(dir);
    map["entry"] = core::utf8(entry);
    map["icon"] = core::utf8(icon);
    map["description"] = core::utf8(description);
    map["multiplayer"] = multiplayer;
    map["minPlayers"] = minPlayers;
    map["maxPlayers"] = maxPlayers;
    map["size"] = size;
    map["installedAt"] = timeJson(installedAt);
    map["status"] = core::utf8(status);
    map["checkedAt"] = checkedAt ? timeJson(*checkedAt) : core::Json(nullptr);
    return map;
}

// Missing fields get defaults: an entry with just an id and a dir reads as version 0.0.0,
// published, single-player, starting at index.html.
InstalledGame InstalledGame::fromJson(const core::Json &map)
{
    if (!map.is_object())
        throw std::runtime_error("entri bukan objek");
    InstalledGame game;
    game.id = stringField(map, "id", {});
    game.name = stringField(map, "name", {});
    game.version = stringField(map, "version", u"0.0.0"_s);
    game.sha256 = stringField(map, "sha256", {});
    game.dir = stringField(map, "dir", {});
    game.entry = stringField(map, "entry", u"index.html"_s);
    game.icon = stringField(map, "icon", {});
    game.description = stringField(map, "description", {});
    const core::Json &multiplayer = core::memberOf(map, "multiplayer");
    game.multiplayer = multiplayer.is_boolean() && multiplayer.get<bool>();
    game.minPlayers = int(numberField(map, "minPlayers", 1));
    game.maxPlayers = int(numberField(map, "maxPlayers", 1));
    game.size = numberField(map, "size", 0);
    // An unreadable install time becomes the present, whereas checkedAt below stays unset, which
    // makes runnableOffline() false.
    game.installedAt = timeField(map, "installedAt").value_or(core::Clock::instance().now());
    game.status = stringField(map, "status", u"published"_s);
    game.checkedAt = timeField(map, "checkedAt");
    return game;
}

InstalledGame InstalledGame::copyWith(const QString &newStatus, const QDateTime &checked) const
{
    InstalledGame copy = *this;
    copy.status = newStatus;
    copy.checkedAt = checked;
    return copy;
}

std::optional<QString> InstalledGame::iconFile() const
{
    if (icon.isEmpty())
        return std::nullopt;
    return dir + u'/' + icon;
}

// Returns -1, 0 or 1 from the first three parts, compared as numbers: 1.10.0 is above 1.9.0.
// Missing parts count as 0, so 1.2 equals 1.2.0, and later parts are ignored, so 1.2.0-beta equals
// 1.2.0.
int compareVersions(const QString &a, const QString &b)
{
    static const QRegularExpression separators(u"[.+-]"_s);
    const QStringList left = a.split(separators);
    const QStringList right = b.split(separators);
    for (int i = 0; i < 3; ++i) {
        // toLongLong() gives 0 for a part that is not a number.
        const qlonglong x = i < left.size() ? left[i].toLongLong() : 0;
        const qlonglong y = i < right.size() ? right[i].toLongLong() : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

GamesStore::GamesStore(GamesApi &api, QString gamesFolder, QObject *parent)
    : QObject(parent), m_api(api), m_folder(std::move(gamesFolder))
{}

GamesStore::~GamesStore() = default;

GamesStore &GamesStore::instance()
{
    if (g_store)
        return *g_store;
    // Keeps the GamesApi that is current at the first call; a later GamesApi::setInstance() does
    // not reach this store.
    static GamesStore store(GamesApi::instance());
    return store;
}

void GamesStore::setInstance(GamesStore *store)
{
    g_store = store;
}

QString GamesStore::appVersion()
{
    // Cuts the build suffix: "1.4.0+27" gives "1.4.0". The value is fixed at the first call, so
    // the application version must be set before that.
    static const QString version = QCoreApplication::applicationVersion().section(u'+', 0, 0);
    return version;
}

QString GamesStore::gamesFolder()
{
    // The default folder is worked out on first use, when the constructor got no path. mkpath()
    // succeeds on an existing folder, so running it on each call does no harm.
    if (m_folder.isEmpty())
        m_folder = core::AppPaths::dataDir() + u"/games"_s;
    QDir().mkpath(m_folder);
    return m_folder;
}

void GamesStore::load()
{
    if (m_loaded)
        return;
    const QString path = gamesFolder() + u"/installed.json"_s;
    try {
        QFile file(path);
        if (file.exists()) {
            if (!file.open(QIODevice::ReadOnly))
                throw std::runtime_error(file.errorString().toStdString());
            const core::Json registry = core::parseJsonOrThrow(file.readAll());
            if (!registry.is_object())
                throw std::runtime_error("registri bukan objek");
            for (const auto &[key, value] : registry.items()) {
                // The entry's own "id" names it in memory, not the key in the file; of two entries
                // with the same id the later one stays.
                InstalledGame game = InstalledGame::fromJson(value);
                // An entry whose folder is gone is left out, so the game counts as not installed.
                if (!game.dir.isEmpty() && QFileInfo(game.dir).isDir())
                    m_registry[game.id] = std::move(game);
            }
        }
    } catch (const std::exception &error) {
        qCDebug(lcGames).noquote()
            << u"[games] registri rusak: "_s + QString::fromUtf8(error.what());
    }
    // Set even after a failure: a damaged registry is read once, and the entries taken before the
    // error stay in use.
    m_loaded = true;
    Q_EMIT changed();
}

void GamesStore::save()
{
    core::Json registry = core::Json::object();
    for (const auto &[id, game] : m_registry)
        registry[core::utf8(id)] = game.toJson();
    // The text goes to a temporary file that then replaces the registry in one step, so a write
    // that breaks off leaves the previous file whole.
    const QString path = gamesFolder() + u"/installed.json"_s;
    const QString temp = path + u".tmp"_s;
    QFile file(temp);
    const QByteArray bytes = QByteArray::fromStdString(registry.dump());
    // QFile buffers its writes, so a full disk may show only at flush(); without that check a
    // cut-off file could replace the good one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.flush())
        throw std::runtime_error("registri tidak dapat ditulis: " +
                                 file.errorString().toStdString());
    file.close();
    renameOver(temp, path);
}

std::optional<InstalledGame> GamesStore::get(const QString &id) const
{
    const auto it = m_registry.find(id);
    if (it == m_registry.end())
        return std::nullopt;
    return it->second;
}

bool GamesStore::isInstalled(const QString &id) const
{
    return m_registry.count(id) > 0;
}

bool GamesStore::busy(const QString &id) const
{
    // The key alone counts, so a progress of 0.0 is already busy.
    return m_progress.contains(id);
}

std::optional<double> GamesStore::progress(const QString &id) const
{
    const auto it = m_progress.constFind(id);
    if (it == m_progress.constEnd())
        return std::nullopt;
    return *it;
}

std::map<QString, InstalledGame> GamesStore::installed() const
{
    return m_registry;
}

bool GamesStore::runnableOffline(const QString &id) const
{
    const auto game = get(id);
    if (!game || game->status != u"published"_s || !game->checkedAt)
        return false;
    const qint64 seconds = game->checkedAt->secsTo(core::Clock::instance().now());
    // The division drops part days: 604,799 seconds give 6 and pass, 604,800 give 7 and do not.
    return seconds / 86'400 < kOfflineDays;
}

void GamesStore::setProgress(const QString &id, double value)
{
    m_progress.insert(id, value);
    Q_EMIT changed();
}

// Ends an install whether it worked or failed. After a success the staging folder has already been
// renamed, so only the download is left to remove. The busy mark goes before changed(), so
// listeners read the game as idle.
void GamesStore::finishInstall(const QString &id, const QString &download, const QString &staging)
{
    m_progress.remove(id);
    removeFile(download);
    removeFolder(staging);
    Q_EMIT changed();
}

QCoro::Task<InstalledGame> GamesStore::install(GameModule module)
{
    const QString id = module.id();
    // No co_await stands between this check and setProgress() below, so a second call for the same
    // id finds the mark.
    if (m_progress.contains(id))
        fail(u"Sedang memasang "_s + module.name() + u"\u2026"_s);
    if (!isValidModuleId(id))
        fail(u"ID modul tidak valid."_s);
    // A SHA-256 in hex has 64 digits; without one the download could not be verified.
    if (module.sha256().size() != 64)
        fail(u"Katalog tidak menyertakan sidik sha256."_s);
    const QString version = module.version();
    // The version becomes a single folder name below the module's folder, so a slash may not
    // appear in it.
    if (!safeZipPath(version) || version.contains(u'/'))
        fail(u"Versi modul tidak valid."_s);
    load();
    const QString folder = gamesFolder();
    // These two paths must match the ones runInstall() builds, or finishInstall() would leave its
    // files behind.
    const QString download = folder + u"/.download-"_s + id + u".zip"_s;
    const QString staging = folder + u'/' + id + u"/.staging-"_s + version;
    setProgress(id, 0.0);
    QPointer<GamesStore> self(this);
    try {
        auto task = runInstall(module, folder);
        InstalledGame game = co_await std::move(task);
        if (self)
            finishInstall(id, download, staging);
        co_return game;
    } catch (const GameInstallException &) {
        // These errors already carry a text for the user and pass on unchanged; the handler below
        // words the others.
        if (self)
            finishInstall(id, download, staging);
        throw;
    } catch (const std::exception &error) {
        if (self)
            finishInstall(id, download, staging);
        const QString text = errorText(error);
        // No answer from the server gives the connection text, while an API error with status 500
        // gives "Pemasangan gagal: " and its message.
        if (text.contains(u"connect"_s) || noAnswer(error))
            fail(u"Unduhan gagal. Periksa koneksi Anda."_s);
        fail(u"Pemasangan gagal: "_s + text);
    }
}

QCoro::Task<InstalledGame> GamesStore::runInstall(GameModule module, QString folder)
{
    const QString id = module.id();
    const QString version = module.version();
    const QString download = folder + u"/.download-"_s + id + u".zip"_s;
    const QString moduleFolder = folder + u'/' + id;
    const QString staging = moduleFolder + u"/.staging-"_s + version;
    const QString target = moduleFolder + u'/' + version;
    QPointer<GamesStore> self(this);

    auto onProgress = [self, id](double fraction) {
        // A report that comes after finishInstall() must not put the id back, as the game would
        // then stay busy. Half of the download shows as 0.425.
        if (self && self->m_progress.contains(id))
            self->setProgress(id, 0.85 * fraction);
    };
    auto fetch = m_api.download(module, download, onProgress);
    co_await std::move(fetch);

    // Hashing a large bundle would block this thread, so it runs in the work pool. The lambda
    // holds a copy of the path and does not touch the store.
    auto digest = [download] { return core::sha256OfFile(download); };
    auto hashing = core::runInWorkPool(std::move(digest));
    const QString actual = co_await std::move(hashing);
    // The catalogue may give the hex digits in either case.
    if (actual.toLower() != module.sha256().toLower())
        fail(u"Verifikasi gagal: sidik sha256 bundel tidak cocok. Coba unduh ulang."_s);
    // The store may have been destroyed during the waits, and from here on its members are used.
    if (!self)
        throw std::runtime_error("toko permainan ditutup");
    setProgress(id, 0.9);

    // Leftovers of an install that broke off would otherwise mix with the new files.
    removeFolder(staging);
    try {
        auto extract = extractZip(download, staging);
        (void)co_await std::move(extract);
    } catch (const ZipExtractException &error) {
        fail(u"Bundel tidak valid: "_s + error.message());
    }
    // The last wait is over, so the store needs no further check down to the end.
    if (!self)
        throw std::runtime_error("toko permainan ditutup");

    // Without a manifest file, or with one that is not an object, this stays empty and the entry
    // falls back to index.html.
    core::Json manifest = core::Json::object();
    QFile manifestFile(staging + u"/manifest.json"_s);
    if (manifestFile.open(QIODevice::ReadOnly)) {
        const core::Json parsed = core::parseJson(manifestFile.readAll());
        if (parsed.is_object())
            manifest = parsed;
    }
    QString entry = core::memberText(manifest, "entry", QString());
    if (entry.isEmpty())
        entry = u"index.html"_s;
    // The entry name comes from the bundle, so its path is checked before use. Failing here, ahead
    // of the swap, leaves an installed version untouched.
    if (!safeZipPath(entry) || !QFileInfo(staging + u'/' + entry).isFile())
        fail(u"Berkas utama permainan tidak ditemukan."_s);

    // The swap: a folder of the same version moves aside first and comes back if the new one
    // cannot take its place.
    const QString aside = moduleFolder + u"/.old-"_s + version;
    // A leftover folder here would make the rename below fail, since a folder with files cannot be
    // replaced.
    removeFolder(aside);
    const bool hadSame = QFileInfo(target).isDir();
    if (hadSame)
        renameOver(target, aside);
    try {
        renameOver(staging, target);
    } catch (...) {
        if (hadSame)
            renameOver(aside, target);
        throw;
    }

    QString icon = core::memberText(manifest, "icon", QString());
    // Looked up in target because staging no longer exists under its old name. A bad icon is
    // dropped and does not fail the install, unlike a bad entry.
    if (!icon.isEmpty() && (!safeZipPath(icon) || !QFileInfo(target + u'/' + icon).isFile()))
        icon.clear();

    InstalledGame game;
    game.id = id;
    game.name = module.name();
    game.version = version;
    game.sha256 = module.sha256();
    game.description = module.description();
    game.multiplayer = module.multiplayer();
    game.minPlayers = module.minPlayers();
    game.maxPlayers = module.maxPlayers();
    game.size = module.size();
    game.dir = target;
    game.entry = entry;
    game.icon = icon;
    game.installedAt = core::Clock::instance().now();
    // An install counts as a check, so the offline days start now.
    game.checkedAt = game.installedAt;
    // Installing again also lifts an earlier takedown mark, as the whole entry is replaced.
    game.status = u"published"_s;
    m_registry[id] = game;
    save();

    // Only now that the registry names the new folder do the other versions go.
    const QStringList others =
        QDir(moduleFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    // The listing includes hidden folders, so leftovers go too: of 1.0.0, 1.1.0 and .old-1.1.0
    // only 1.1.0 stays after installing 1.1.0.
    for (const QString &name : others) {
        if (name != version)
            removeFolder(moduleFolder + u'/' + name);
    }

    // Not awaited: the install is complete whether or not the report gets through.
    core::detach(m_api.reportInstalled(id, version), lcGames(), "install report");
    co_return game;
}

void GamesStore::uninstall(const QString &id)
{
    load();
    const auto it = m_registry.find(id);
    if (it != m_registry.end()) {
        m_registry.erase(it);
        // load() takes ids from the file without checking them, so only a valid one may name a
        // folder to delete.
        if (isValidModuleId(id))
            removeFolder(gamesFolder() + u'/' + id);
        try {
            save();
        } catch (...) {
            // The entry has already left the memory, so listeners must hear of it even though the
            // write failed. The caller still gets the exception, and no report is sent.
            Q_EMIT changed();
            throw;
        }
        core::detach(m_api.reportUninstalled(id), lcGames(), "uninstall report");
    }
    Q_EMIT changed();
}

// Also renews checkedAt, so setting "published" starts the offline days afresh. An id that is not
// installed is ignored.
void GamesStore::markStatus(const QString &id, const QString &status)
{
    const auto it = m_registry.find(id);
    if (it == m_registry.end())
        return;
    it->second = it->second.copyWith(status, core::Clock::instance().now());
    save();
    Q_EMIT changed();
}

void GamesStore::markUnlisted(const GameCatalog &catalog)
{
    if (!catalog.listed)
        return;
    load();
    // The ids are gathered first, so the walk over m_registry has ended before markStatus() emits
    // changed() to its listeners. Entries already withdrawn are passed over, which spares a
    // rewrite of the file on each load.
    QStringList gone;
    for (const auto &[id, game] : m_registry) {
        const bool listed = std::any_of(catalog.modules.begin(), catalog.modules.end(),
                                        [&](const GameModule &m) { return m.id() == id; });
        if (!listed && game.status != u"takedown"_s)
            gone << id;
    }
    for (const QString &id : gone)
        markStatus(id, u"takedown"_s);
}

} // namespace velto::games

#include "moc_games_store.cpp"
