/*
 * Uploads single files and whole folders and reports their progress as rows and a headline. A
 * folder goes through walkFolder, a confirmation and the creation of its subfolders, and then
 * joins the single files in startUploads. That method adds entries to m_entries and works through
 * them one after another; m_uploading keeps a second loop from starting. runUpload handles one
 * entry and records its outcome there, so one failure does not stop the rest. Entries are shared
 * pointers, because a coroutine may still use one that has left the list. m_browser is a plain
 * reference and must outlive the queue.
 */
#include "features/drive/drive_upload_queue.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "core/platform/app_files.h"
#include "core/platform/file_picker.h"
#include "features/drive/drive_api.h"
#include "features/drive/drive_extract.h"
#include "features/drive/drive_screen_state.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>

Q_DECLARE_LOGGING_CATEGORY(lcDrive)

using namespace Qt::Literals::StringLiterals;

namespace velto::drive {

using core::Json;

namespace {

constexpr int kMaxFolderFiles = 2000;
constexpr int kEnsureChunk = 500;
// Limits only the rows handed to the view; the headline still counts every entry.
constexpr int kPanelRows = 50;

// Sort key for rows(): failed entries come first, then running, waiting and finished ones, so the
// row limit cuts finished files before those that need attention.
int rank(const DriveUploadQueue::Entry &e)
{
    if (!e.error.isEmpty())
        return 0;
    if (e.running)
        return 1;
    if (!e.done)
        return 2;
    return 3;
}

} // namespace

// Lists the files below a folder with their paths relative to it. Picking "/home/u/Foto/" with a
// file "2024/a.jpg" inside gives dir "2024" and name "a.jpg"; a file directly in the folder has an
// empty dir. Throws when the folder cannot be read, which uploadDirectory turns into a toast.
std::vector<FolderItem> walkFolder(const QString &picked)
{
    QString root = QDir::fromNativeSeparators(picked);
    // Without the trailing slash the prefix test below matches; a lone "/" is kept.
    while (root.size() > 1 && root.endsWith(u'/'))
        root.chop(1);
    if (!QFileInfo(root).isDir() || !QFileInfo(root).isReadable())
        throw std::runtime_error("folder cannot be listed");
    std::vector<FolderItem> items;
    // Links are neither listed nor followed: a link could lead out of the picked folder.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = QDir::fromNativeSeparators(it.next());
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink() || !info.isFile())
            continue;
        // Only the part below the picked folder decides what is hidden.
        const QString relative =
            path.startsWith(root + u'/') ? path.mid(root.size() + 1) : info.fileName();
        const QStringList segments = relative.split(u'/', Qt::SkipEmptyParts);
        // One segment with a leading dot is enough to skip a file: ".git/config" goes, although
        // "config" itself is not hidden.
        if (std::any_of(segments.begin(), segments.end(),
                        [](const QString &s) { return s.startsWith(u'.'); }))
            continue;
        const qsizetype slash = relative.lastIndexOf(u'/');
        items.push_back(
            {slash < 0 ? QString() : relative.left(slash), segments.last(), info.size(), path});
    }
    return items;
}

// Gives each folder that directly holds a file once, in order of first appearance: root "Foto"
// with dirs "", "2024" and "2024" gives "Foto" and "Foto/2024". uploadTree builds the same strings
// to look up the ids, so both must join the parts alike.
QStringList folderPaths(const QString &rootName, const std::vector<FolderItem> &items)
{
    QStringList paths;
    for (const FolderItem &item : items) {
        const QString path = item.dir.isEmpty() ? rootName : rootName + u'/' + item.dir;
        if (!paths.contains(path))
            paths << path;
    }
    return paths;
}

DriveUploadQueue::DriveUploadQueue(DriveScreenState &browser, QObject *parent)
    : QObject(parent), m_browser(browser)
{}

QString DriveUploadQueue::headline() const
{
    const auto total = static_cast<int>(m_entries.size());
    int done = 0;
    int failed = 0;
    for (const auto &e : m_entries) {
        done += e->done ? 1 : 0;
        failed += e->error.isEmpty() ? 0 : 1;
    }
    // The batch is over once each entry is done or failed. Of 5 files, 3 done and 1 failed reads
    // "Mengunggah 3/5 · 1 gagal"; 4 done and 1 failed reads "4 terunggah · 1 gagal".
    if (done + failed == total && failed > 0)
        return QString::number(done) + u" terunggah · "_s + QString::number(failed) + u" gagal"_s;
    if (done + failed == total)
        return QString::number(total) + u" file terunggah"_s;
    QString line = u"Mengunggah "_s + QString::number(done) + u'/' + QString::number(total);
    if (failed > 0)
        line += u" · "_s + QString::number(failed) + u" gagal"_s;
    return line;
}

QVariantList DriveUploadQueue::rows() const
{
    // Sorts a copy, because startUploads picks its work by the order of m_entries. The stable sort
    // keeps files of equal rank in the order they were added.
    std::vector<std::shared_ptr<Entry>> sorted = m_entries;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto &a, const auto &b) { return rank(*a) < rank(*b); });
    QVariantList out;
    for (const auto &e : sorted) {
        if (out.size() == kPanelRows)
            break;
        QString note;
        if (e->done)
            note = e->indexing ? u" · mengindeks isi…"_s
                               : (e->indexed ? u" · isi terindeks"_s : QString());
        const QString state = !e->error.isEmpty() ? u"failed"_s
                              : e->done           ? u"done"_s
                              : e->running        ? u"running"_s
                                                  : u"waiting"_s;
        out << QVariantMap{{u"key"_s, e->key},
                           {u"name"_s, e->name},
                           {u"note"_s, note},
                           {u"state"_s, state},
                           {u"progress"_s, e->running ? e->progress : 0.0},
                           {u"error"_s, e->error}};
    }
    return out;
}

std::shared_ptr<DriveUploadQueue::Entry> DriveUploadQueue::find(int key) const
{
    for (const auto &e : m_entries) {
        if (e->key == key)
            return e;
    }
    return nullptr;
}

void DriveUploadQueue::start(std::vector<UploadRequest> requests)
{
    QPointer<DriveUploadQueue> self(this);
    // The lambda captures nothing and gets its data as parameters: those live in the coroutine's
    // frame, while captures would vanish with the temporary lambda at the first suspension.
    core::detach(
        [](QPointer<DriveUploadQueue> queue, std::vector<UploadRequest> list) -> QCoro::Task<> {
            try {
                co_await queue->startUploads(std::move(list));
            } catch (const std::exception &e) {
                if (queue)
                    queue->m_browser.showToast(core::friendlyError(e), true);
            }
        }(self, std::move(requests)),
        lcDrive(), "drive uploads");
}

QCoro::Task<> DriveUploadQueue::startUploads(std::vector<UploadRequest> requests)
{
    // Read once, so a later switch of the browser's view does not change files already queued.
    const QString visibility = m_browser.isPrivate() ? u"private"_s : u"workspace"_s;
    for (UploadRequest &r : requests) {
        auto entry = std::make_shared<Entry>();
        entry->key = m_nextKey++;
        entry->path = std::move(r.path);
        entry->name = std::move(r.name);
        entry->folderId = std::move(r.folderId);
        // Made once per entry, so a retry sends the same token as the first attempt.
        entry->token = DriveApi::newUploadToken();
        entry->visibility = visibility;
        m_entries.push_back(std::move(entry));
    }
    Q_EMIT changed();
    // The loop already running finds the new entries by itself, as it searches the list again
    // after each file.
    if (m_uploading)
        co_return;
    m_uploading = true;
    QPointer<DriveUploadQueue> self(this);
    try {
        while (true) {
            std::shared_ptr<Entry> next;
            // Starts from the front each time, because entries may have been added or dismissed
            // during the last upload. Failed entries are passed over, so they wait for retry()
            // instead of being tried without end.
            for (const auto &e : m_entries) {
                if (!e->done && e->error.isEmpty() && !e->running) {
                    next = e;
                    break;
                }
            }
            if (!next)
                break;
            co_await runUpload(next);
            if (!self)
                co_return;
        }
    } catch (...) {
        // Left set, the flag would make every later call return before its loop.
        if (self)
            m_uploading = false;
        throw;
    }
    // Cleared before the refresh and the pause, so files added in that time start a loop of their
    // own.
    m_uploading = false;
    co_await m_browser.refreshTask();
    if (!self)
        co_return;
    co_await core::Clock::instance().sleep(std::chrono::seconds(5));
    if (!self)
        co_return;
    // Finished files stay visible for five seconds; failed ones remain until they are retried or
    // dismissed.
    std::erase_if(m_entries, [](const auto &e) { return e->done; });
    Q_EMIT changed();
}

QCoro::Task<> DriveUploadQueue::runUpload(std::shared_ptr<Entry> entry)
{
    // Set before the first wait, so neither the loop nor retry() can start the same entry twice.
    entry->running = true;
    entry->error.clear();
    entry->progress = 0;
    Q_EMIT changed();
    QPointer<DriveUploadQueue> self(this);
    try {
        DriveApi &api = m_browser.api();
        // A named callback: a lambda made inside the awaited call is destroyed twice by the
        // compiler in use.
        std::function<void(double)> onProgress = [self, entry](double fraction) {
            entry->progress = fraction;
            if (self)
                Q_EMIT self->changed();
        };
        const Json reply = co_await api.upload(entry->path, entry->name, entry->folderId,
                                               entry->token, entry->visibility, onProgress);
        entry->done = true;
        const Json &file = core::memberOf(reply, "file");
        const QString id = core::memberText(file, "id", {});
        const Json &duplicate = core::memberOf(reply, "duplicate");
        // A file the service reports as a duplicate is not indexed again.
        const bool again = duplicate.is_boolean() && duplicate.get<bool>();
        const QString mime = core::memberText(file, "mime", {});
        // Text files are indexed by their name; files for local OCR only when the service's type
        // starts with "image/".
        const bool wanted = canExtractText(entry->name) ||
                            (canOcrLocally(entry->name, mime) && mime.startsWith(u"image/"_s));
        if (!id.isEmpty() && !again && wanted) {
            entry->indexing = true;
            // Indexing runs detached, so the next upload does not wait for it. The shared pointer
            // keeps the entry alive if it leaves the list first.
            core::detach(
                [](QPointer<DriveUploadQueue> queue, std::shared_ptr<Entry> e, QString fileId,
                   QString mimeType) -> QCoro::Task<> {
                    const bool ok = co_await indexAfterUpload(fileId, e->path, e->name, mimeType);
                    e->indexing = false;
                    e->indexed = ok;
                    if (queue)
                        Q_EMIT queue->changed();
                }(self, entry, id, mime),
                lcDrive(), "drive index after upload");
        }
    } catch (const std::exception &e) {
        // The error stays with the entry instead of reaching the caller, which lets the loop go on
        // to the next file.
        entry->error = core::friendlyError(e);
    }
    entry->running = false;
    if (self)
        Q_EMIT changed();
}

void DriveUploadQueue::retry(int key)
{
    // An unknown key or an entry already running is ignored.
    if (const auto entry = find(key); entry && !entry->running)
        core::detach(retryTask(entry), lcDrive(), "drive upload retry");
}

QCoro::Task<> DriveUploadQueue::retryTask(std::shared_ptr<Entry> entry)
{
    QPointer<DriveUploadQueue> self(this);
    co_await runUpload(entry);
    // A retry runs outside the loop of startUploads and so needs its own refresh; a failed one
    // changed nothing to show.
    if (self && entry->done)
        core::detach(m_browser.refreshTask(), lcDrive(), "drive refresh");
}

void DriveUploadQueue::dismiss(int key)
{
    // A running entry stays. A waiting one may go, and the loop then never picks it up.
    std::erase_if(m_entries, [key](const auto &e) { return e->key == key && !e->running; });
    Q_EMIT changed();
}

QCoro::Task<> DriveUploadQueue::uploadDirectory(QString path)
{
    if (path.isEmpty())
        co_return;
    std::vector<FolderItem> items;
    try {
        items = walkFolder(path);
    } catch (const std::exception &) {
        m_browser.showToast(u"Folder tidak bisa dibaca. Periksa izin penyimpanan."_s, true);
        co_return;
    }
    QString root = QDir::fromNativeSeparators(path);
    while (root.size() > 1 && root.endsWith(u'/'))
        root.chop(1);
    // The last path segment names the folder to create: "/home/u/Foto" gives "Foto".
    co_await uploadTree(root.section(u'/', -1), std::move(items));
}

QCoro::Task<> DriveUploadQueue::uploadTree(QString rootName, std::vector<FolderItem> items)
{
    if (items.empty()) {
        m_browser.showToast(u"Folder kosong atau tidak bisa dibaca."_s, true);
        co_return;
    }
    // Refused before the question is asked and before any folder is created.
    if (items.size() > kMaxFolderFiles) {
        m_browser.showToast(u"Maksimal 2.000 file per unggahan folder ("_s +
                                QString::number(items.size()) + u" ditemukan)."_s,
                            true);
        co_return;
    }
    qint64 total = 0;
    for (const FolderItem &item : items)
        total += item.size;
    const QString place = m_browser.folderId() == u"/"_s ? u"root"_s : m_browser.placeName();
    QPointer<DriveUploadQueue> self(this);
    const bool yes = co_await m_browser.confirm(
        u"Unggah \""_s + rootName + u"\"?"_s,
        QString::number(items.size()) + u" file · "_s + core::formatBytes(double(total)) +
            u"\nStruktur subfolder ikut dibuat di "_s + place + u"."_s,
        u"Unggah"_s);
    if (!self || !yes)
        co_return;
    // The target is the folder open when the user confirmed, for every chunk.
    const QString target = m_browser.folderId();
    const QStringList paths = folderPaths(rootName, items);
    QHash<QString, QString> ids;
    // Sends the paths in groups of 500: 1200 paths make three requests of 500, 500 and 200. If one
    // fails, no file is queued, though folders from earlier groups may already exist.
    for (qsizetype start = 0; start < paths.size(); start += kEnsureChunk) {
        try {
            const auto chunk =
                co_await m_browser.api().ensureFolders(paths.mid(start, kEnsureChunk), target);
            for (auto it = chunk.cbegin(); it != chunk.cend(); ++it)
                ids.insert(it.key(), it.value());
        } catch (const std::exception &e) {
            if (self)
                m_browser.showToast(u"Gagal membuat struktur folder. "_s + core::friendlyError(e),
                                    true);
            co_return;
        }
        if (!self)
            co_return;
    }
    std::vector<UploadRequest> requests;
    for (const FolderItem &item : items) {
        const QString folder = item.dir.isEmpty() ? rootName : rootName + u'/' + item.dir;
        // A path without an id in the replies falls back to the target folder, so its files are
        // still uploaded.
        requests.push_back({item.source, item.name, ids.value(folder, target)});
    }
    co_await startUploads(std::move(requests));
}

} // namespace velto::drive
