#include "features/share/share_inbox.h"

#include "core/app_paths.h"
#include "core/clock.h"
#include "core/json_parse.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::share {

namespace {

constexpr auto kInboxManifest = "manifest.json";
constexpr auto kInboxTaken = "manifest.taken";
// The name a new share's folder has until its manifest is written (ids never start with it).
const QString kStagingPrefix = u".baru-"_s;

// A share folder (or manifest) is read only when it is a real entry of this user: another
// account that can write where we look must not be able to plant or redirect a share.
bool inboxEntryIsOurs(const QFileInfo &info, uint owner)
{
    return info.exists() && !info.isSymLink() && info.ownerId() == owner;
}

uint inboxOwner(const QString &root)
{
    return QFileInfo(QFileInfo(root).absolutePath()).ownerId();
}

// The folder of a safe id, when it is ours; empty otherwise.
QString inboxFolder(const QString &id)
{
    if (!ShareInbox::safeId(id))
        return {};
    const QString root = ShareInbox::root();
    const QFileInfo rootInfo(root);
    const uint owner = inboxOwner(root);
    if (!inboxEntryIsOurs(rootInfo, owner) || !rootInfo.isDir())
        return {};
    const QFileInfo folder(root + u'/' + id);
    if (!inboxEntryIsOurs(folder, owner) || !folder.isDir())
        return {};
    return folder.filePath();
}

} // namespace

QString ShareInbox::root(bool create)
{
    const QString dir = core::AppPaths::privateTempDir() + u"/shared-inbox"_s;
    if (create) {
        if (QFileInfo(dir).isSymLink())
            throw std::runtime_error("the share inbox is a link");
        core::AppPaths::makePrivateFolder(dir);
    }
    return dir;
}

bool ShareInbox::safeId(const QString &id)
{
    static const QRegularExpression pattern(u"^[A-Za-z0-9_-]{4,64}$"_s);
    return pattern.match(id).hasMatch();
}

std::optional<SharePayload> ShareInbox::read(const QString &manifestPath)
{
    try {
        QFile file(manifestPath);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QByteArray bytes = file.readAll();
        const auto json = core::parseJson(bytes);
        if (!json.is_object())
            return std::nullopt;
        SharePayload payload = SharePayload::fromJson(json);
        if (payload.id.isEmpty())
            return std::nullopt;
        std::vector<SharedItem> kept;
        kept.reserve(payload.files.size());
        for (SharedItem &item : payload.files) {
            if (QFileInfo(item.path).isFile())
                kept.push_back(std::move(item));
        }
        payload.skipped += int(payload.files.size() - kept.size());
        payload.files = std::move(kept);
        return payload;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

QCoro::Task<> ShareInbox::write(SharePayload payload)
{
    if (!safeId(payload.id))
        co_return;
    const QString root = ShareInbox::root(true);
    const QString dir = root + u'/' + payload.id;
    const QFileInfo existing(dir);
    if (existing.exists() && (!inboxEntryIsOurs(existing, inboxOwner(root)) || !existing.isDir()))
        throw std::runtime_error("the share folder is not ours");
    // A new share's folder is made under a staging name and renamed once its manifest is in, so
    // that a stop in between leaves no empty share behind (cleanup() removes the staging folder).
    const bool fresh = !existing.exists();
    const QString target = fresh ? root + u'/' + kStagingPrefix + payload.id : dir;
    if (fresh)
        QDir(target).removeRecursively();
    core::AppPaths::makePrivateFolder(target);
    QSaveFile file(target + u'/' + QString::fromLatin1(kInboxManifest));
    const std::string text = payload.toJson().dump();
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) < 0 ||
        !file.commit()) {
        if (fresh)
            QDir(target).removeRecursively();
        throw std::runtime_error("cannot write the share manifest");
    }
    core::AppPaths::keepPrivate(file.fileName());
    if (fresh && !QDir().rename(target, dir)) {
        QDir(target).removeRecursively();
        throw std::runtime_error("cannot place the share folder");
    }
    co_return;
}

QCoro::Task<std::vector<SharePayload>> ShareInbox::pending()
{
    const QString root = ShareInbox::root();
    const QFileInfo rootInfo(root);
    const uint owner = inboxOwner(root);
    std::vector<SharePayload> out;
    if (!rootInfo.exists())
        co_return out;
    if (!inboxEntryIsOurs(rootInfo, owner) || !rootInfo.isDir())
        throw std::runtime_error("the share inbox is not ours");
    const QFileInfoList entries =
        QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo &entry : entries) {
        if (!inboxEntryIsOurs(entry, owner))
            continue;
        const QFileInfo manifest(entry.filePath() + u'/' + QString::fromLatin1(kInboxManifest));
        if (!inboxEntryIsOurs(manifest, owner) || !manifest.isFile())
            continue;
        if (auto payload = read(manifest.filePath()); payload && !payload->isEmpty())
            out.push_back(std::move(*payload));
    }
    std::sort(out.begin(), out.end(),
              [](const SharePayload &a, const SharePayload &b) { return a.at > b.at; });
    co_return out;
}

QCoro::Task<std::optional<SharePayload>> ShareInbox::load(QString id)
{
    const QString folder = inboxFolder(id);
    if (folder.isEmpty())
        co_return std::nullopt;
    const uint owner = inboxOwner(root());
    for (const char *name : {kInboxManifest, kInboxTaken}) {
        const QFileInfo manifest(folder + u'/' + QString::fromLatin1(name));
        if (!manifest.exists() && !manifest.isSymLink())
            continue;
        if (!inboxEntryIsOurs(manifest, owner) || !manifest.isFile())
            co_return std::nullopt;
        co_return read(manifest.filePath());
    }
    co_return std::nullopt;
}

QCoro::Task<> ShareInbox::markTaken(QString id)
{
    const QString folder = inboxFolder(id);
    if (folder.isEmpty())
        co_return;
    const QString from = folder + u'/' + QString::fromLatin1(kInboxManifest);
    const QString to = folder + u'/' + QString::fromLatin1(kInboxTaken);
    if (!QFileInfo(from).isFile())
        co_return;
    // A rename does not replace: drop an older taken copy first. Failures leave things as they
    // were; the next run tries again.
    QFile::remove(to);
    QFile::rename(from, to);
    co_return;
}

QCoro::Task<> ShareInbox::cleanup()
{
    try {
        const QString root = ShareInbox::root();
        const QFileInfo rootInfo(root);
        if (!rootInfo.isDir() || rootInfo.isSymLink())
            co_return;
        const qint64 now = core::Clock::instance().now().toMSecsSinceEpoch();
        const uint owner = inboxOwner(root);
        const QFileInfoList entries = QDir(root).entryInfoList(
            QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
        for (const QFileInfo &entry : entries) {
            if (!inboxEntryIsOurs(entry, owner))
                continue;
            const qint64 changed = entry.lastModified().toMSecsSinceEpoch();
            // A staging folder or a share without a manifest was left by a stop in mid-write.
            const QString folder = entry.filePath() + u'/';
            const bool unfinished =
                entry.fileName().startsWith(kStagingPrefix) ||
                (!QFileInfo::exists(folder + QString::fromLatin1(kInboxManifest)) &&
                 !QFileInfo::exists(folder + QString::fromLatin1(kInboxTaken)));
            if (unfinished || now - changed > kMaxAgeMs)
                QDir(entry.filePath()).removeRecursively();
        }
    } catch (const std::exception &) {
        // The next start tries again.
    }
    co_return;
}

} // namespace velto::share
