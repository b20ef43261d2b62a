#include "features/share/share_intake.h"

#include "core/app_paths.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/deeplinks/deep_links.h"
#include "core/desktop/desktop_intake.h"
#include "features/share/share_inbox.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace velto::share {

namespace {

Q_LOGGING_CATEGORY(lcShare, "velto.share")

// Microseconds since 1970 that never repeat within a run and step by at least a millisecond, so
// two batches taken in one millisecond (the backlog at start) get two folders and keep their
// order once their times are stored in milliseconds.
qint64 shareStampMicros()
{
    static qint64 last = 0;
    qint64 now = core::Clock::instance().now().toMSecsSinceEpoch() * 1000;
    if (now < last + 1000)
        now = last + 1000;
    last = now;
    return now;
}

// The program's own folders, as their real paths: a shared file that is one of their files (or a
// link that leads there) would hand the user's settings, tokens or cached data to a chat or an
// upload.
QStringList ownFolders()
{
    QStringList folders;
    const auto add = [&folders](const QString &dir) {
        const QString real = QFileInfo(dir).canonicalFilePath();
        if (!real.isEmpty() && !folders.contains(real))
            folders.append(real);
    };
    try {
        add(core::AppPaths::dataDir());
        add(core::AppPaths::privateTempDir());
    } catch (const std::exception &e) {
        qCWarning(lcShare) << "own folders:" << e.what();
    }
    for (const auto location :
         {QStandardPaths::AppDataLocation, QStandardPaths::AppLocalDataLocation,
          QStandardPaths::CacheLocation, QStandardPaths::AppConfigLocation})
        add(QStandardPaths::writableLocation(location));
    return folders;
}

bool isInside(const QString &realPath, const QStringList &folders)
{
    if (realPath.isEmpty())
        return false;
    return std::any_of(folders.begin(), folders.end(), [&realPath](const QString &folder) {
        return realPath == folder || realPath.startsWith(folder + u'/');
    });
}

#ifdef Q_OS_UNIX
// A file's identity on its device, the same for every hard link to it.
using FileIdentity = std::pair<dev_t, ino_t>;

// Whether to look through a symbolic link at path to the file it leads to.
enum class Links { Follow, Stay };

std::optional<FileIdentity> identityOf(const QString &path, bool onlyLinked, Links links)
{
    struct stat st
    {};
    const QByteArray name = QFile::encodeName(path);
    const int failed =
        links == Links::Follow ? ::stat(name.constData(), &st) : ::lstat(name.constData(), &st);
    if (failed != 0 || !S_ISREG(st.st_mode) || (onlyLinked && st.st_nlink < 2))
        return std::nullopt;
    return FileIdentity{st.st_dev, st.st_ino};
}

// The files of the program's own folders that have a second name somewhere (a hard link): only
// they can be shared under a name outside those folders. Gathered once per batch, and only for a
// batch that holds such a file.
std::set<FileIdentity> linkedOwnFiles(const QStringList &folders)
{
    std::set<FileIdentity> found;
    for (const QString &folder : folders) {
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            // The folders' own files only: a link inside them that leads out is not theirs.
            if (const auto identity = identityOf(it.next(), true, Links::Stay))
                found.insert(*identity);
        }
    }
    return found;
}
#endif

} // namespace

ShareIntake &ShareIntake::instance()
{
    static ShareIntake intake;
    return intake;
}

void ShareIntake::reset()
{
    m_payloads.clear();
    m_seen.clear();
    m_keys.reset();
    m_queue.clear();
}

SharePayload ShareIntake::desktopPayload(const core::DesktopFiles &batch)
{
    const qint64 micros = shareStampMicros();
    SharePayload p;
    p.id = u"desk"_s + QString::number(micros);
    p.source = batch.action == u"open" ? u"view"_s : u"desktop"_s;
    const QStringList own = ownFolders();
#ifdef Q_OS_UNIX
    // A hard link to one of the program's own files is that file under another name, and so is
    // a symbolic link to such a hard link: what is shared is the file the link leads to.
    std::optional<std::set<FileIdentity>> linkedOwn;
    const auto isOwnFileLinked = [&](const QString &path) {
        const auto identity = identityOf(path, true, Links::Follow);
        if (!identity)
            return false;
        if (!linkedOwn)
            linkedOwn = linkedOwnFiles(own);
        return linkedOwn->count(*identity) > 0;
    };
#else
    const auto isOwnFileLinked = [](const QString &) { return false; };
#endif
    for (const QString &path : batch.paths) {
        const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
        const QFileInfo info(path);
        if (info.exists() && (isInside(info.canonicalFilePath(), own) ||
                              info.size() > kMaxFileBytes || isOwnFileLinked(path))) {
            ++p.skipped;
            continue;
        }
        p.files.push_back({path, path.mid(cut + 1), QString(), info.isFile() ? info.size() : 0});
    }
    if (batch.action != u"share" && batch.action != u"open")
        p.action = batch.action;
    p.at = QDateTime::fromMSecsSinceEpoch(micros / 1000);
    return p;
}

std::unique_ptr<QObject> ShareIntake::listen(FeatureKeys keys)
{
    m_keys = std::move(keys);
    // One shell on screen at a time: a newer one takes over the stream.
    delete m_subscription.data();
    auto subscription = std::make_unique<QObject>();
    m_subscription = subscription.get();
    // After the first frame: what came before the shell was up, then whatever still waits from
    // an earlier run.
    QTimer::singleShot(0, subscription.get(),
                       [this] { core::detach(takeBacklog(), lcShare(), "share backlog"); });
    core::detach(ShareInbox::cleanup(), lcShare(), "share cleanup");
    connect(&core::DesktopIntake::instance(), &core::DesktopIntake::filesReceived,
            subscription.get(), [this](const core::DesktopFiles &batch) {
                m_queue.push_back(batch);
                core::detach(drain(), lcShare(), "share batch");
            });
    return subscription;
}

QCoro::Task<> ShareIntake::takeBacklog()
{
    for (const core::DesktopFiles &batch : core::DesktopIntake::instance().takeBacklog()) {
        const SharePayload payload = desktopPayload(batch);
        co_await ShareInbox::write(payload);
    }
    co_await check();
}

QCoro::Task<> ShareIntake::drain()
{
    if (m_draining)
        co_return;
    m_draining = true;
    while (!m_queue.empty()) {
        core::DesktopFiles batch = std::move(m_queue.front());
        m_queue.erase(m_queue.begin());
        try {
            co_await takeBatch(std::move(batch));
        } catch (const std::exception &e) {
            // One failed batch does not hold back the next.
            qCWarning(lcShare) << "share batch failed:" << e.what();
        }
    }
    m_draining = false;
}

QCoro::Task<> ShareIntake::takeBatch(core::DesktopFiles batch)
{
    const SharePayload payload = desktopPayload(batch);
    co_await ShareInbox::write(payload);
    co_await check();
}

QCoro::Task<> ShareIntake::check()
{
    const std::vector<SharePayload> pending = co_await ShareInbox::pending();
    // The newest goes first; the older ones stay waiting and are offered one by one after it
    // (screenClosed), rather than being put aside unseen.
    for (const SharePayload &payload : pending) {
        if (m_seen.contains(payload.id))
            continue;
        dispatch(payload);
        co_return;
    }
}

void ShareIntake::screenClosed()
{
    core::detach(check(), lcShare(), "share check");
}

void ShareIntake::dispatch(const SharePayload &payload)
{
    if (payload.isEmpty() || m_seen.contains(payload.id))
        return;
    m_seen.insert(payload.id);
    m_payloads.insert(payload.id, payload);
    std::optional<QSet<QString>> keys;
    if (m_keys)
        keys = (*m_keys)();
    const std::optional<QString> direct = directRouteFor(payload, keys);
    if (direct)
        core::detach(ShareInbox::markTaken(payload.id), lcShare(), "share taken");
    const QString route =
        direct ? *direct
               : u"/share?id="_s + QString::fromLatin1(QUrl::toPercentEncoding(payload.id));
    core::DeepLinks::instance().openRoute(route, u"share"_s);
    // Nothing shows a direct route's share again: the next waiting one may come.
    if (direct)
        screenClosed();
}

QCoro::Task<std::optional<SharePayload>> ShareIntake::resolve(QString id)
{
    if (const auto it = m_payloads.constFind(id); it != m_payloads.constEnd())
        co_return *it;
    std::optional<SharePayload> loaded = co_await ShareInbox::load(id);
    if (loaded)
        m_payloads.insert(id, *loaded);
    co_return loaded;
}

} // namespace velto::share

#include "moc_share_intake.cpp"
