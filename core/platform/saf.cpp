/*
 * Lists and reads sticker files in folders the user picked, by one of two ways. An operation first
 * asks the native channel; when the channel raises MissingPluginError, the local file system takes
 * over, except for copying to the cache. There the list of folder URLs in the preferences stands
 * for the permissions: pickFolder adds to it, releaseTree takes from it, and listing and reading
 * check it again on each call. Both ways end in the same SafFolder and the same exceptions, so
 * callers need not know which one answered. discard is apart from this and only clears away
 * scratch folders.
 */
#include "core/platform/saf.h"

#include "core/app_paths.h"
#include "core/json.h"
#include "core/json_text.h"
#include "core/platform/file_picker.h"
#include "core/platform/native_channel.h"
#include "core/prefs.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QUrl>

#include <nlohmann/json.hpp>

Q_LOGGING_CATEGORY(lcSaf, "velto.saf")

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

// The most files one listing holds. The channel is sent the same number as "max", so both ways
// share the limit.
constexpr int kMaxEntries = 3000;
// A picked folder is walked through its subfolders; a huge tree (a home folder picked by
// mistake) stops the walk after this many entries rather than holding the window.
constexpr int kMaxWalked = 50000;

// The folders picked with the desktop's folder dialog, as file URLs: the desktop's grants.
const QString kDesktopTreesKey = u"saf_desktop_trees_v1"_s;

const QString kChannel = u"velto/saf"_s;

// Built as an explicit array, since a bare "webp" would become a JSON string and not a list of one
// extension.
Json webpOnly()
{
    return Json::array({"webp"});
}

// Reads a number the channel may have sent as an integer or as a floating-point value: 1500 and
// 1500.0 both give 1500, and 1.9 is cut to 1. A missing member or one of another type gives 0, so
// one odd field does not lose the whole entry.
qint64 integerOf(const Json &map, const char *key)
{
    const auto it = map.find(key);
    if (it == map.end() || !it->is_number())
        return 0;
    return it->is_number_float() ? static_cast<qint64>(it->get<double>()) : it->get<qint64>();
}

// Turns the channel's answer into a folder without failing on its shape: an answer that is no
// object gives a folder with the default name and no entries, and rows that are no objects are
// skipped.
SafFolder folderOf(const Json &answer)
{
    SafFolder folder;
    if (!answer.is_object())
        return folder;
    // An empty name is not copied, so the default name of SafFolder stays.
    if (const QString name = core::stringMember(answer, "name"); !name.isEmpty())
        folder.name = name;
    folder.treeUri = core::stringMember(answer, "treeUri");
    // The contains() test must come first: on a const JSON object, operator[] with a missing key
    // is undefined behaviour.
    folder.truncated = answer.contains("truncated") && answer["truncated"].is_boolean() &&
                       answer["truncated"].get<bool>();
    if (const auto files = answer.find("files"); files != answer.end() && files->is_array()) {
        for (const Json &file : *files) {
            if (!file.is_object())
                continue;
            folder.entries.push_back({core::stringMember(file, "dir"),
                                      core::stringMember(file, "mime"), integerOf(file, "modified"),
                                      core::stringMember(file, "name"), integerOf(file, "size"),
                                      core::stringMember(file, "uri")});
        }
    }
    return folder;
}

// --- The desktop side: folders picked with the folder dialog stand in for tree grants.

QStringList safDesktopGrants()
{
    // Preferences that cannot be read count as no grants at all, so the checks below then refuse
    // every address instead of letting one through.
    try {
        return Prefs::instance().stringList(kDesktopTreesKey).value_or(QStringList());
    } catch (const std::exception &) {
        return {};
    }
}

// A failed write is only logged. pickFolder still returns its listing then, but a later listTree
// of that folder may find no grant and ask for a new pick.
void safDesktopStoreGrants(const QStringList &trees)
{
    try {
        Prefs::instance().setStringList(kDesktopTreesKey, trees);
    } catch (const std::exception &e) {
        qCWarning(lcSaf) << "folder grants not stored:" << e.what();
    }
}

// The local folder of a granted tree address, or empty when the address is no folder picked
// here or the folder is gone.
QString safDesktopFolderOf(const QString &treeUri)
{
    // Grants are compared as text, so an address matches only in the very form safDesktopTreeUri
    // gave it.
    if (!safDesktopGrants().contains(treeUri))
        return {};
    const QUrl url(treeUri);
    if (!url.isLocalFile())
        return {};
    const QFileInfo info(url.toLocalFile());
    if (!info.isDir() || info.isSymLink())
        return {};
    // The resolved path is returned because safDesktopFileOf compares it with the resolved path of
    // a file; an unresolved one would not match through a linked parent folder.
    return info.canonicalFilePath();
}

QString safDesktopTreeUri(const QString &folder)
{
    return QUrl::fromLocalFile(folder).toString();
}

// The WebP files of a local folder and its subfolders, newest listing order left to the
// caller; linked files and folders and hidden entries are left out.
SafFolder safDesktopList(const QString &folder)
{
    SafFolder listing;
    if (const QString name = QFileInfo(folder).fileName(); !name.isEmpty())
        listing.name = name;
    listing.treeUri = safDesktopTreeUri(folder);
    // Folders are asked for too, although they are never listed, so that they count towards the
    // walk limit and a deep tree with few files still stops.
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    int walked = 0;
    while (it.hasNext()) {
        it.next();
        // The first 50000 entries are looked at, whatever their kind; the next one ends the walk,
        // and the listing keeps what it has found so far.
        if (++walked > kMaxWalked) {
            listing.truncated = true;
            break;
        }
        const QFileInfo info = it.fileInfo();
        if (!info.isFile() || info.isSymLink() || info.suffix().toLower() != u"webp"_s)
            continue;
        // Tested only once another WebP file has turned up, so a folder with exactly 3000 of them
        // is complete and the 3001st marks it as truncated.
        if (static_cast<int>(listing.entries.size()) >= kMaxEntries) {
            listing.truncated = true;
            break;
        }
        // The file's folder, relative to the picked one: for /data/stickers, the file
        // /data/stickers/cats/a.webp gives "cats", while a file directly in it gives ".", stored
        // as an empty string.
        const QString relative = QDir(folder).relativeFilePath(info.absolutePath());
        listing.entries.push_back({relative == u"."_s ? QString() : relative, u"image/webp"_s,
                                   info.lastModified().toMSecsSinceEpoch(), info.fileName(),
                                   info.size(), QUrl::fromLocalFile(info.filePath()).toString()});
    }
    return listing;
}

// The local path of a listed file when it lies inside a granted folder and is no link.
QString safDesktopFileOf(const QString &uri)
{
    const QUrl url(uri);
    if (!url.isLocalFile())
        return {};
    const QFileInfo info(url.toLocalFile());
    if (!info.isFile() || info.isSymLink())
        return {};
    // Resolved before the comparison, so that ".." or a linked folder in the address cannot make a
    // file elsewhere look as if it lay inside a grant.
    const QString path = info.canonicalFilePath();
    for (const QString &tree : safDesktopGrants()) {
        const QString folder = safDesktopFolderOf(tree);
        // The added slash keeps a neighbour out: with /data/stickers granted,
        // /data/stickers-old/a.webp does not match.
        if (!folder.isEmpty() && path.startsWith(folder + u'/'))
            return path;
    }
    return {};
}

// True only for a folder strictly below root; root itself gives false. folder must already be
// canonical, as only root is resolved here. An empty root, or one that does not exist, contains
// nothing.
bool isInside(const QString &folder, const QString &root)
{
    if (root.isEmpty())
        return false;
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    return !canonicalRoot.isEmpty() && folder.startsWith(canonicalRoot + u'/');
}

} // namespace

// text() is static, so it can be called here while the base class is built, before m_uri exists.
SafTooLarge::SafTooLarge(QString uri)
    : std::runtime_error(text().toStdString()), m_uri(std::move(uri))
{}

QString SafTooLarge::text()
{
    return u"Berkas terlalu besar."_s;
}

SafPermissionLost::SafPermissionLost() : std::runtime_error(text().toStdString()) {}

QString SafPermissionLost::text()
{
    return u"Akses ke folder sudah dicabut. Pilih folder lagi."_s;
}

SafReadError::SafReadError() : std::runtime_error("Berkas tidak bisa dibaca") {}

QCoro::Task<std::optional<SafFolder>> Saf::pickFolder(QString waApp)
{
    // The flag carries the missing channel out of the handler, because the language forbids
    // co_await inside a catch block and the folder dialog has to be awaited.
    bool desktop = false;
    Json answer;
    try {
        answer = NativeChannels::invoke(kChannel, u"pickTree"_s,
                                        Json{{"waApp", waApp.toStdString()},
                                             {"persist", true},
                                             {"exts", webpOnly()},
                                             {"max", kMaxEntries}});
    } catch (const MissingPluginError &) {
        desktop = true;
    }
    if (!desktop) {
        // A null answer means the user cancelled; anything else is read as a folder.
        if (answer.is_null())
            co_return std::nullopt;
        co_return folderOf(answer);
    }
    const std::optional<QString> picked =
        co_await FilePicker::instance().pickFolder(u"Pilih folder stiker"_s);
    if (!picked)
        co_return std::nullopt;
    const QFileInfo info(*picked);
    if (!info.isDir() || info.isSymLink())
        co_return std::nullopt;
    // Resolved before the address is made, so picking the same folder by another path finds the
    // grant already there and adds no second one.
    const QString folder = info.canonicalFilePath();
    const QString tree = safDesktopTreeUri(folder);
    QStringList grants = safDesktopGrants();
    if (!grants.contains(tree)) {
        grants.append(tree);
        safDesktopStoreGrants(grants);
    }
    co_return safDesktopList(folder);
}

// A lost permission looks the same from both ways: the channel's "perm" code and, on the desktop,
// an address that is not granted or whose folder is gone. Other channel errors reach the caller
// unchanged.
QCoro::Task<SafFolder> Saf::listTree(QString treeUri)
{
    bool desktop = false;
    Json answer;
    try {
        answer = NativeChannels::invoke(
            kChannel, u"listTree"_s,
            Json{{"treeUri", treeUri.toStdString()}, {"exts", webpOnly()}, {"max", kMaxEntries}});
    } catch (const PlatformChannelError &e) {
        if (e.code() == u"perm"_s)
            throw SafPermissionLost();
        throw;
    } catch (const MissingPluginError &) {
        desktop = true;
    }
    if (!desktop)
        co_return folderOf(answer);
    const QString folder = safDesktopFolderOf(treeUri);
    if (folder.isEmpty())
        throw SafPermissionLost();
    co_return safDesktopList(folder);
}

// The limit is inclusive: with max 10, a file of 10 bytes is returned and one of 11 raises
// SafTooLarge.
QCoro::Task<QByteArray> Saf::readBytes(QString uri, qint64 max)
{
    bool desktop = false;
    Json answer;
    try {
        answer = NativeChannels::invoke(kChannel, u"readBytes"_s,
                                        Json{{"uri", uri.toStdString()}, {"max", max}});
    } catch (const PlatformChannelError &e) {
        if (e.code() == u"too_big"_s)
            throw SafTooLarge(uri);
        throw;
    } catch (const MissingPluginError &) {
        desktop = true;
    }
    if (desktop) {
        const QString path = safDesktopFileOf(uri);
        if (path.isEmpty())
            throw SafReadError();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw SafReadError();
        // Refuses by size first, which spares reading up to the limit from a file already known to
        // be too large.
        if (file.size() > max)
            throw SafTooLarge(uri);
        // Read one byte past the limit, so that a file that grew since its size was read is
        // still refused rather than cut.
        QByteArray bytes = file.read(max + 1);
        if (bytes.size() > max)
            throw SafTooLarge(uri);
        co_return bytes;
    }
    // An answer of any other type, null included, counts as a failed read.
    if (!answer.is_binary())
        throw SafReadError();
    const auto &bytes = answer.get_binary();
    // This constructor copies the bytes, so the result does not depend on answer, which ends with
    // the coroutine.
    co_return QByteArray(reinterpret_cast<const char *>(bytes.data()),
                         static_cast<qsizetype>(bytes.size()));
}

QCoro::Task<QString> Saf::copyToCache(QString uri, QString name)
{
    const Json answer = NativeChannels::invoke(
        kChannel, u"copyToCache"_s, Json{{"uri", uri.toStdString()}, {"name", name.toStdString()}});
    if (!answer.is_string())
        throw SafReadError();
    co_return QString::fromStdString(answer.get<std::string>());
}

QCoro::Task<QStringList> Saf::persistedTrees()
{
    bool desktop = false;
    Json answer;
    try {
        answer = NativeChannels::invoke(kChannel, u"persistedTrees"_s, Json());
    } catch (const MissingPluginError &) {
        desktop = true;
    }
    QStringList trees;
    // The stored list is filtered here but not rewritten, so a folder that comes back, as on a
    // drive plugged in again, counts once more.
    if (desktop) {
        // A grant whose folder is gone no longer counts.
        for (const QString &tree : safDesktopGrants()) {
            if (!safDesktopFolderOf(tree).isEmpty())
                trees.append(tree);
        }
        co_return trees;
    }
    if (answer.is_array()) {
        for (const Json &tree : answer) {
            if (tree.is_string())
                trees.append(QString::fromStdString(tree.get<std::string>()));
        }
    }
    co_return trees;
}

QCoro::Task<> Saf::releaseTree(QString treeUri)
{
    try {
        static_cast<void>(NativeChannels::invoke(kChannel, u"releaseTree"_s,
                                                 Json{{"treeUri", treeUri.toStdString()}}));
    } catch (const MissingPluginError &) {
        // Only the grant is dropped; the folder and its files stay. An address that was not
        // granted changes nothing and writes nothing.
        QStringList grants = safDesktopGrants();
        if (grants.removeAll(treeUri) > 0)
            safDesktopStoreGrants(grants);
    }
    co_return;
}

void Saf::discard(const QString &path)
{
    // The folder comes from a path handed around the program: it is deleted only when it lies
    // inside one of the program's own scratch folders, so no path can empty anything else.
    const QString folder = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
    // The canonical path is empty when the folder no longer exists, so discarding twice does no
    // harm.
    if (folder.isEmpty())
        return;
    // Stays empty when the temporary folder cannot be had. isInside then matches nothing for it,
    // and the cache folder is still tried.
    QString privateTemp;
    try {
        privateTemp = AppPaths::privateTempDir();
    } catch (const std::exception &) {
    }
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // Whatever lies beside the copy goes with it: for a cache at /c, discarding /c/x/a.webp
    // removes all of /c/x. A copy directly in /c is refused, since its folder is the cache itself.
    if (!isInside(folder, privateTemp) && !isInside(folder, cache)) {
        qCDebug(lcSaf) << "discard outside the cache refused";
        return;
    }
    QDir(folder).removeRecursively();
}

} // namespace velto::core
