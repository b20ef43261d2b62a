/*
 * Collects stickers from a folder the user granted or from files shared into the app, lets the
 * user select among them, and uploads the selection into sticker packs. start() runs init(), which
 * restores the stored state and goes on to scanShared() or runSync(). Both scans pass pictures
 * through waCandidate() and end in finishScan(), which selects the new ones; runImport() then asks
 * for a target pack and fills packs batch by batch. Digests of uploaded stickers are stored, so a
 * later scan can mark them as imported. The coroutines run detached and may outlive the object, so
 * the longer ones check a QPointer after waiting.
 */
#include "features/chat/expression/wa_sticker_import.h"

#include "core/app_paths.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/platform/app_files.h"
#include "core/platform/file_picker.h"
#include "core/platform/native_channel.h"
#include "core/prefs.h"
#include "features/chat/chat_log.h"
#include "features/chat/chat_shell.h"
#include "features/chat/expression/sticker_items.h"
#include "features/chat/expression/wa_sticker_archive.h"

#include <QCoroSignal>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::chat {

namespace {

// Keys in Prefs: the address of the granted folder, the digests of imported stickers with the
// oldest first, and the id of the pack last uploaded to.
const QString kWaTreeKey = u"wa_sticker_tree_v1"_s;
const QString kWaHashesKey = u"wa_sticker_hashes_v1"_s;
const QString kWaPackKey = u"wa_sticker_pack_v1"_s;
constexpr int kWaKeptHashes = 4000;
// The size limit for one sticker, 1.5 MiB, used until a library is there to give its own.
constexpr qint64 kWaDefaultMaxBytes = 1'572'864;
// Stands for "make a new pack" where a pack id is expected; no pack is looked up under it.
const QString kWaNewTarget = u"__new__"_s;

QString waImportBase(const QString &path)
{
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return cut < 0 ? path : path.mid(cut + 1);
}

// A failed store is logged and swallowed. runImport() calls this inside its upload loop, where an
// exception would end the import over a mere convenience.
void waImportStoreText(const QString &key, const QString &value)
{
    try {
        core::Prefs::instance().setText(key, value);
    } catch (const std::exception &e) {
        qCWarning(lcChat) << "sticker import state not stored:" << e.what();
    }
}

} // namespace

// Gives one of three results. Nothing means the bytes are not a usable WebP. A candidate with an
// empty hash means the same picture already came up in this scan; the scans drop it without
// counting it as skipped. Otherwise the candidate is complete. The seen set belongs to the caller
// and must live until this task is done.
QCoro::Task<std::optional<WaCandidate>> waCandidate(QByteArray bytes, QString name, qint64 modified,
                                                    QString dir, int index, QSet<QString> *seen,
                                                    QSet<QString> known, QString existingPath)
{
    const std::optional<bool> animated = webpInfo(bytes);
    if (!animated)
        co_return std::nullopt;
    const QString hash = stickerDigest(bytes);
    if (seen->contains(hash)) {
        WaCandidate duplicate;
        duplicate.name = name;
        duplicate.imported = true;
        co_return duplicate;
    }
    seen->insert(hash);
    WaCandidate candidate;
    candidate.path = existingPath;
    // A shared file already has a path and is used where it lies; bytes read from a granted folder
    // have none and need a scratch copy to upload from.
    if (candidate.path.isEmpty()) {
        // The name comes from outside: sanitised, it stays one file inside the scratch folder.
        candidate.path = dir + u'/' + QStringLiteral("%1").arg(index, 4, 10, QChar(u'0')) + u'-' +
                         sanitizedStickerName(name);
        writeScratchSticker(candidate.path, bytes);
    }
    // Only the shown name gets the ending, so "halo" becomes "halo.webp"; the path stays as
    // written.
    candidate.name = name.endsWith(u".webp"_s, Qt::CaseInsensitive) ? name : name + u".webp"_s;
    candidate.hash = hash;
    candidate.size = bytes.size();
    candidate.modified = modified;
    candidate.animated = *animated;
    // A sticker imported earlier is still listed, just marked, so that the user can import it
    // again.
    candidate.imported = known.contains(hash);
    co_return candidate;
}

// Guards the removal in close(): true only for a folder named like the ones scratch() makes, lying
// in or below a cache folder. A parent that does not exist resolves to an empty path and gives
// false.
bool waIsScratchFolder(const QString &path)
{
    static const QRegularExpression name(u"^wa-stiker-[0-9]+$"_s);
    const QFileInfo folder(path);
    if (!name.match(folder.fileName()).hasMatch())
        return false;
    // Both sides resolved, so a link or ".." cannot lead the removal out of the cache.
    const QString parent = QFileInfo(folder.absolutePath()).canonicalFilePath();
    if (parent.isEmpty())
        return false;
    QStringList caches{QStandardPaths::writableLocation(QStandardPaths::CacheLocation)};
    // Without a private temporary folder, the general cache folder alone is compared.
    try {
        caches << core::AppPaths::privateTempDir();
    } catch (const std::exception &) {
    }
    return std::any_of(caches.begin(), caches.end(), [&parent](const QString &dir) {
        const QString cache = QFileInfo(dir).canonicalFilePath();
        // The added slash keeps a sibling from matching: with the cache at "/data/cache", the
        // parent "/data/cache2" is refused.
        return !cache.isEmpty() && (parent == cache || parent.startsWith(cache + u'/'));
    });
}

// Appends the digests not yet known, in order, then drops from the front whatever exceeds the
// bound, so the oldest are forgotten first. With 3,999 known and 3 new ones the list reaches 4,002
// and loses its first 2.
QStringList waStoredHashes(const QStringList &known, const QStringList &added)
{
    QStringList out = known;
    QSet<QString> have(known.begin(), known.end());
    for (const QString &hash : added) {
        if (!have.contains(hash)) {
            have.insert(hash);
            out.append(hash);
        }
    }
    if (out.size() > kWaKeptHashes)
        out = out.mid(out.size() - kWaKeptHashes);
    return out;
}

WaStickerImportState::WaStickerImportState(QObject *parent) : QObject(parent) {}

WaStickerImportState::~WaStickerImportState()
{
    close();
}

void WaStickerImportState::setSharedFiles(const QStringList &files)
{
    // init() has chosen between shared files and the folder once the import is started, so a later
    // list is ignored.
    if (m_started || files == m_sharedFiles)
        return;
    m_sharedFiles = files;
    Q_EMIT changed();
}

// The fraction of the running upload or scan, or -1 when there is no count to divide by. An upload
// at (3, 12) gives 0.25; an empty folder with a total of 0 gives -1 instead of a division by zero.
double WaStickerImportState::progress() const
{
    const auto &value = m_importing ? m_uploadProgress : m_scanProgress;
    if (!value || value->second <= 0)
        return -1;
    return static_cast<double>(value->first) / value->second;
}

QString WaStickerImportState::heading() const
{
    if (shared())
        return u"Dari lembar Bagikan"_s;
    return m_folderName.isEmpty() ? u"WhatsApp Stickers"_s : m_folderName;
}

QString WaStickerImportState::subheading() const
{
    // During a scan the old candidate list is still in place, so the progress is shown instead of
    // its counts.
    if (m_scanning && m_scanProgress) {
        return u"Membaca stiker %1 dari %2…"_s.arg(m_scanProgress->first)
            .arg(m_scanProgress->second);
    }
    QStringList parts{QString::number(m_candidates.size()) + u" stiker"_s};
    if (const int imported = importedCount(); imported > 0)
        parts << QString::number(imported) + u" sudah diimpor"_s;
    if (m_skipped > 0)
        parts << QString::number(m_skipped) + u" dilewati"_s;
    if (m_truncated)
        parts << u"daftar dipotong 3.000"_s;
    return parts.join(u" · "_s);
}

int WaStickerImportState::importedCount() const
{
    return static_cast<int>(std::count_if(m_candidates.begin(), m_candidates.end(),
                                          [](const WaCandidate &c) { return c.imported; }));
}

void WaStickerImportState::setHideImported(bool hide)
{
    if (hide == m_hideImported)
        return;
    m_hideImported = hide;
    Q_EMIT changed();
    Q_EMIT visibleChanged();
    // The selection itself stays as it is, but allSelected() looks only at the visible stickers
    // and may now answer differently.
    Q_EMIT selectionChanged();
}

QVariantList WaStickerImportState::visible() const
{
    QVariantList out;
    for (const WaCandidate &c : m_candidates) {
        if (m_hideImported && c.imported)
            continue;
        out.append(QVariantMap{{u"path"_s, core::AppFiles::imageProvider(c.path)},
                               {u"hash"_s, c.hash},
                               {u"animated"_s, c.animated},
                               {u"imported"_s, c.imported}});
    }
    return out;
}

bool WaStickerImportState::allSelected() const
{
    // Without a visible sticker the answer is false, so an empty list does not read as fully
    // selected.
    bool any = false;
    for (const WaCandidate &c : m_candidates) {
        if (m_hideImported && c.imported)
            continue;
        any = true;
        if (!m_selected.contains(c.hash))
            return false;
    }
    return any;
}

QString WaStickerImportState::importLabel() const
{
    if (m_importing && m_uploadProgress) {
        return u"Mengunggah %1/%2"_s.arg(m_uploadProgress->first).arg(m_uploadProgress->second);
    }
    return u"Impor (%1)"_s.arg(m_selected.size());
}

qint64 WaStickerImportState::maxBytes() const
{
    return m_library ? stickers::maxBytes(*m_library) : kWaDefaultMaxBytes;
}

// Runs the import once per object; further calls do nothing.
void WaStickerImportState::start()
{
    if (m_started)
        return;
    m_started = true;
    core::detach(init(), lcChat(), "sticker import start");
}

void WaStickerImportState::sync()
{
    if (m_scanning || m_importing)
        return;
    core::detach(runSync(), lcChat(), "sticker folder sync");
}

void WaStickerImportState::forget()
{
    forgetFolder(false);
}

// An empty name means the standard WhatsApp app. A scan of the folder may still be running here;
// the scan of the picked folder supersedes it through m_scanGen.
void WaStickerImportState::pick(const QString &waApp)
{
    core::detach(runPick(waApp.isEmpty() ? u"whatsapp"_s : waApp), lcChat(), "sticker folder pick");
}

void WaStickerImportState::toggle(const QString &hash)
{
    if (m_importing || hash.isEmpty())
        return;
    // The removal reports whether the digest was there; if not, it is inserted, which makes this a
    // switch.
    if (!m_selected.remove(hash))
        m_selected.insert(hash);
    changeSelection();
}

void WaStickerImportState::toggleAll()
{
    if (m_importing)
        return;
    // Decided once before the loop, since the loop changes what allSelected() would say. Hidden
    // stickers keep their state.
    const bool all = allSelected();
    for (const WaCandidate &c : m_candidates) {
        if (m_hideImported && c.imported)
            continue;
        if (all)
            m_selected.remove(c.hash);
        else
            m_selected.insert(c.hash);
    }
    changeSelection();
}

void WaStickerImportState::importSelected()
{
    if (m_importing || m_scanning || m_selected.isEmpty())
        return;
    core::detach(runImport(), lcChat(), "sticker import");
}

// Resumes chooseTarget(), which waits for this signal. An empty target cancels the import.
void WaStickerImportState::answerTarget(const QString &target)
{
    Q_EMIT targetAnswered(target);
}

void WaStickerImportState::close()
{
    if (m_scratchDir.isEmpty())
        return;
    // The member is cleared before anything else, so a second call, such as the one from the
    // destructor, finds nothing to do.
    const QString dir = m_scratchDir;
    m_scratchDir.clear();
    if (!waIsScratchFolder(dir)) {
        qCWarning(lcChat) << "sticker scratch folder left alone: not the import's own";
        return;
    }
    core::Saf::discard(dir + u"/x"_s);
}

// Has to follow a change to m_selected: it raises the revision and tells the page to read the
// selection again.
void WaStickerImportState::changeSelection()
{
    ++m_selectionRevision;
    Q_EMIT selectionChanged();
}

void WaStickerImportState::setScanProgress(int done, int total)
{
    m_scanProgress = std::make_pair(done, total);
    Q_EMIT changed();
}

// The stored digests are read before either scan, because the scans hand m_knownHashes to
// waCandidate(). If reading fails, the import goes on with whatever was read so far, at worst
// treating every sticker as new.
QCoro::Task<> WaStickerImportState::init()
{
    QPointer<WaStickerImportState> self(this);
    try {
        const QStringList hashes =
            core::Prefs::instance().stringList(kWaHashesKey).value_or(QStringList());
        m_knownOrder = hashes;
        m_knownHashes = QSet<QString>(hashes.begin(), hashes.end());
        m_treeUri = core::Prefs::instance().text(kWaTreeKey).value_or(QString());
    } catch (const std::exception &e) {
        qCWarning(lcChat) << "sticker import state not read:" << e.what();
    }
    // The library loads alongside the scan instead of holding it up; until it arrives maxBytes()
    // gives the default.
    core::detach(loadLibrary(), lcChat(), "sticker import library");
    // Shared files take precedence: a remembered folder is not scanned in that case.
    if (shared()) {
        m_ready = true;
        Q_EMIT changed();
        co_await scanShared(m_sharedFiles);
        co_return;
    }
    if (!m_treeUri.isEmpty()) {
        // A failed query leaves this false, which counts as a grant that is not confirmed.
        bool held = false;
        try {
            const QStringList trees = co_await core::Saf::persistedTrees();
            held = trees.contains(m_treeUri);
        } catch (const std::exception &) {
        }
        if (!self)
            co_return;
        // The stored key stays: a grant the service does not confirm is set aside for this visit.
        if (!held)
            m_treeUri.clear();
    }
    m_ready = true;
    Q_EMIT changed();
    if (!m_treeUri.isEmpty())
        co_await runSync();
}

// Shows the cached library at once, then replaces it with a freshly fetched one. If the fetch
// fails or gives nothing, the cached one remains in use.
QCoro::Task<> WaStickerImportState::loadLibrary()
{
    QPointer<WaStickerImportState> self(this);
    if (auto cached = StickerApi::instance().cached()) {
        m_library = cached;
        Q_EMIT changed();
    }
    try {
        StickerApi::Library fresh = co_await StickerApi::instance().library(true);
        if (self && fresh) {
            m_library = fresh;
            Q_EMIT changed();
        }
    } catch (const std::exception &e) {
        qCDebug(lcChat) << "sticker library for the import not refreshed:" << e.what();
    }
}

// Gives the scratch folder for this object, choosing it on first use and reusing it for later
// scans. The name must keep matching the pattern in waIsScratchFolder(), or close() will leave the
// folder behind.
QCoro::Task<QString> WaStickerImportState::scratch()
{
    if (m_scratchDir.isEmpty()) {
        const QString name =
            u"wa-stiker-"_s + QString::number(core::Clock::instance().now().toMSecsSinceEpoch());
        const QString path = co_await core::AppFiles::tempPath(name);
        m_scratchDir = path;
    }
    // A copy: GCC 12 moves out of a member named in co_return.
    QString dir = m_scratchDir;
    co_return dir;
}

QCoro::Task<> WaStickerImportState::runSync()
{
    if (m_treeUri.isEmpty())
        co_return;
    QPointer<WaStickerImportState> self(this);
    m_scanning = true;
    m_error.clear();
    Q_EMIT changed();
    // The handlers only note what happened. Members may be touched again only after the check of
    // self below, since the object can disappear while the listing is awaited.
    bool lost = false;
    QString failure;
    std::optional<core::SafFolder> listing;
    try {
        listing = co_await core::Saf::listTree(m_treeUri);
    } catch (const core::SafPermissionLost &) {
        lost = true;
    } catch (const std::exception &e) {
        failure = errorText(e);
    }
    if (!self)
        co_return;
    if (listing) {
        // Copied first, because the next line moves the listing away.
        m_folderName = listing->name;
        co_await scanEntries(std::move(*listing));
        if (!self)
            co_return;
    } else if (lost) {
        forgetFolder(true);
        m_error = u"Akses ke folder WhatsApp sudah dicabut. Pilih folder lagi."_s;
    } else {
        m_error = u"Folder tidak dapat dibaca: "_s + failure;
    }
    m_scanning = false;
    Q_EMIT changed();
}

// Gives up the folder and empties the list. With silent set, as after a lost grant, the
// confirmation is left out because runSync() shows an error of its own.
void WaStickerImportState::forgetFolder(bool silent)
{
    // The address is kept in a local, since the release still needs it after the member is
    // cleared.
    const QString tree = m_treeUri;
    m_treeUri.clear();
    if (!tree.isEmpty())
        core::detach(core::Saf::releaseTree(tree), lcChat(), "sticker folder release");
    try {
        core::Prefs::instance().remove(kWaTreeKey);
    } catch (const std::exception &e) {
        qCWarning(lcChat) << "sticker folder not forgotten:" << e.what();
    }
    m_candidates.clear();
    m_selected.clear();
    m_folderName.clear();
    Q_EMIT changed();
    Q_EMIT visibleChanged();
    changeSelection();
    if (!silent)
        ChatShell::instance().showInfo(u"Folder WhatsApp dilupakan"_s);
}

// Reads the folder's stickers, newest first, into a new candidate list. Each call takes the next
// number from m_scanGen, and a scan that finds a different number there stops without publishing.
// If scan 1 is running when a newly picked folder starts scan 2, scan 1 ends at its next check and
// only scan 2 reaches finishScan().
QCoro::Task<> WaStickerImportState::scanEntries(core::SafFolder listing)
{
    QPointer<WaStickerImportState> self(this);
    const int generation = ++m_scanGen;
    std::vector<core::SafEntry> entries = std::move(listing.entries);
    std::stable_sort(
        entries.begin(), entries.end(),
        [](const core::SafEntry &a, const core::SafEntry &b) { return a.modified > b.modified; });
    const int total = static_cast<int>(entries.size());
    m_scanning = true;
    m_error.clear();
    m_truncated = listing.truncated;
    setScanProgress(0, total);
    const QString dir = co_await scratch();
    std::vector<WaCandidate> found;
    QSet<QString> seen;
    int skipped = 0;
    for (int i = 0; i < total; ++i) {
        if (!self || generation != m_scanGen)
            co_return;
        const core::SafEntry &entry = entries[static_cast<size_t>(i)];
        // Asked anew for each entry, because the library may arrive during the scan and bring a
        // different limit.
        const qint64 limit = maxBytes();
        if (entry.size > limit) {
            ++skipped;
        } else {
            std::optional<WaCandidate> candidate;
            try {
                // The limit goes along with the read as well, so the size given in the listing is
                // not the only bound.
                const QByteArray bytes = co_await core::Saf::readBytes(entry.uri, limit);
                if (!self || generation != m_scanGen)
                    co_return;
                const QString name = entry.name;
                const int index = static_cast<int>(found.size());
                candidate = co_await waCandidate(bytes, name, entry.modified, dir, index, &seen,
                                                 m_knownHashes, {});
            } catch (const std::exception &e) {
                qCDebug(lcChat) << "sticker entry skipped:" << e.what();
            }
            if (!self || generation != m_scanGen)
                co_return;
            // No candidate means unreadable or not a WebP and counts as skipped. An empty hash
            // marks a repeat within this folder, which is dropped silently.
            if (!candidate)
                ++skipped;
            else if (!candidate->hash.isEmpty())
                found.push_back(std::move(*candidate));
        }
        // Reports every sixth entry and the last one, to spare the page an update per file. With
        // 14 entries it shows 1, 7, 13 and 14.
        if (i % 6 == 0 || i == total - 1)
            setScanProgress(i + 1, total);
    }
    // An empty folder never enters the loop, so this is its first check after the wait for the
    // scratch folder.
    if (self && generation == m_scanGen)
        finishScan(std::move(found), skipped);
}

// Does for shared files what scanEntries() does for a folder, but in the given order and without
// copies: the path goes to waCandidate() as the existing one, so no scratch folder is needed.
QCoro::Task<> WaStickerImportState::scanShared(QStringList paths)
{
    QPointer<WaStickerImportState> self(this);
    const int total = static_cast<int>(paths.size());
    m_scanning = true;
    setScanProgress(0, total);
    std::vector<WaCandidate> found;
    QSet<QString> seen;
    int skipped = 0;
    for (int i = 0; i < total; ++i) {
        const QString path = paths[i];
        std::optional<WaCandidate> candidate;
        try {
            // The size is read first, so that a huge shared file is never read into memory.
            const qint64 length = co_await core::AppFiles::length(path);
            // self is tested first because maxBytes() reads a member. The size is tested again on
            // the bytes really read, as the file or the limit may have changed in between.
            if (self && length <= maxBytes()) {
                const QByteArray bytes = co_await core::AppFiles::read(path);
                if (self && bytes.size() <= maxBytes()) {
                    const QString name = waImportBase(path);
                    const int index = static_cast<int>(found.size());
                    candidate =
                        co_await waCandidate(bytes, name, 0, {}, index, &seen, m_knownHashes, path);
                }
            }
        } catch (const std::exception &e) {
            qCDebug(lcChat) << "shared sticker skipped:" << e.what();
        }
        if (!self)
            co_return;
        // A file that is too large, unreadable or not a WebP ends up without a candidate and is
        // counted; a repeat is not.
        if (!candidate)
            ++skipped;
        else if (!candidate->hash.isEmpty())
            found.push_back(std::move(*candidate));
        setScanProgress(i + 1, total);
    }
    finishScan(std::move(found), skipped);
}

// The common end of both scans. It replaces the list and starts a new selection holding every
// sticker not yet imported, so choices made on the earlier list are lost.
void WaStickerImportState::finishScan(std::vector<WaCandidate> candidates, int skipped)
{
    m_candidates = std::move(candidates);
    m_skipped = skipped;
    m_scanning = false;
    m_scanProgress.reset();
    m_selected.clear();
    for (const WaCandidate &c : m_candidates) {
        if (!c.imported)
            m_selected.insert(c.hash);
    }
    Q_EMIT changed();
    Q_EMIT visibleChanged();
    changeSelection();
}

QCoro::Task<> WaStickerImportState::runPick(QString waApp)
{
    QPointer<WaStickerImportState> self(this);
    std::optional<core::SafFolder> folder;
    QString failure;
    try {
        folder = co_await core::Saf::pickFolder(waApp);
    } catch (const core::PlatformChannelError &e) {
        const QString message = QString::fromUtf8(e.what());
        // An error without a message is shown by its code, so that failure is not left empty and
        // mistaken for no error.
        failure = message.isEmpty() ? e.code() : message;
    } catch (const core::PickerUnavailableError &e) {
        failure = e.message();
    }
    if (!self)
        co_return;
    if (!failure.isEmpty()) {
        m_error = u"Pemilih folder tidak bisa dibuka: "_s + failure;
        Q_EMIT changed();
        co_return;
    }
    // No folder and no failure means nothing was picked; the current folder and list stay.
    if (!folder)
        co_return;
    // Only a different folder's grant is released. Picking the same folder again must not give up
    // the grant that is still needed.
    if (!m_treeUri.isEmpty() && m_treeUri != folder->treeUri)
        core::detach(core::Saf::releaseTree(m_treeUri), lcChat(), "sticker folder release");
    m_treeUri = folder->treeUri;
    m_folderName = folder->name;
    // Stored before the scan, so the folder is remembered even if the scan is cut short.
    waImportStoreText(kWaTreeKey, m_treeUri);
    Q_EMIT changed();
    co_await scanEntries(std::move(*folder));
}

// Asks which pack the stickers go to. The result is a pack id, the marker for a new pack, or
// nothing when the user cancels. The library must not be null, as it is read at once; runImport()
// supplies an empty object when none can be loaded.
QCoro::Task<std::optional<QString>> WaStickerImportState::chooseTarget(StickerApi::Library library,
                                                                       int count)
{
    QPointer<WaStickerImportState> self(this);
    QString last;
    try {
        last = core::Prefs::instance().text(kWaPackKey).value_or(QString());
    } catch (const std::exception &) {
    }
    const int perPack = stickers::maxPerPack(*library);
    std::vector<Json> eligible;
    // Offers only packs that can be edited, belong to the user and have room for at least one more
    // sticker.
    for (const Json &pack : stickers::packs(*library)) {
        if (stickers::packEditable(pack) && stickers::packMine(pack) &&
            stickers::packCount(pack) < perPack)
            eligible.push_back(pack);
    }
    // Moves the pack used last to the front and keeps the others in their order.
    std::stable_partition(eligible.begin(), eligible.end(), [&last](const Json &pack) {
        return !last.isEmpty() && stickers::packId(pack) == last;
    });
    // With no pack to choose from, the question is skipped and a new pack is taken.
    if (eligible.empty()) {
        std::optional<QString> fresh = kWaNewTarget;
        co_return fresh;
    }
    QVariantList rows;
    rows.append(QVariantMap{
        {u"id"_s, kWaNewTarget},
        {u"name"_s, u"Paket baru \"Stiker WhatsApp\""_s},
        {u"subtitle"_s,
         u"Maks. %1 stiker per paket; sisanya otomatis ke paket berikutnya."_s.arg(perPack)},
        {u"tray"_s, QString()}});
    for (const Json &pack : eligible) {
        const QString id = stickers::packId(pack);
        QString subtitle = u"%1/%2 stiker"_s.arg(stickers::packCount(pack)).arg(perPack);
        if (id == last)
            subtitle += u" · terakhir dipakai"_s;
        rows.append(QVariantMap{{u"id"_s, id},
                                {u"name"_s, stickers::packName(pack)},
                                {u"subtitle"_s, subtitle},
                                {u"tray"_s, stickers::trayUrl(pack)}});
    }
    Q_EMIT targetRequested({{u"title"_s, u"Simpan %1 stiker ke…"_s.arg(count)}, {u"rows"_s, rows}});
    // The wait begins after the request is emitted, so the answer has to come later and not from
    // within the slot that receives the request, where it would be missed.
    const QString answer = co_await qCoro(this, &WaStickerImportState::targetAnswered);
    if (!self || answer.isEmpty())
        co_return std::nullopt;
    std::optional<QString> chosen = answer;
    co_return chosen;
}

// Uploads the selected stickers. The first batch goes to the chosen pack as far as it has room,
// the rest to new packs made along the way. What the server accepted is remembered even when a
// later batch fails.
QCoro::Task<> WaStickerImportState::runImport()
{
    QPointer<WaStickerImportState> self(this);
    StickerApi::Library library = m_library;
    if (!library) {
        try {
            library = co_await StickerApi::instance().library();
        } catch (const std::exception &) {
        }
        if (!self)
            co_return;
        if (!library)
            library = std::make_shared<const Json>(Json::object());
    }
    // Copies in list order, taken before the question, so later changes to the list or the
    // selection do not alter what is uploaded.
    std::vector<WaCandidate> chosen;
    for (const WaCandidate &c : m_candidates) {
        if (m_selected.contains(c.hash))
            chosen.push_back(c);
    }
    if (chosen.empty())
        co_return;
    const int total = static_cast<int>(chosen.size());
    const std::optional<QString> target = co_await chooseTarget(library, total);
    if (!self || !target)
        co_return;
    m_importing = true;
    m_uploadProgress = std::make_pair(0, total);
    Q_EMIT changed();
    changeSelection();

    // Taken into a local so the digests can be merged and stored at the end even if the object is
    // gone by then.
    const QStringList knownOrder = m_knownOrder;
    const int perPack = stickers::maxPerPack(*library);
    const int packLimit = stickers::maxPacksPerUser(*library);
    const int own = stickers::countOf(*library, &stickers::packMine);
    size_t next = 0;
    int done = 0;
    int made = 1;
    int imported = 0;
    QStringList failures;
    QStringList remembered;
    bool first = true;
    while (next < chosen.size()) {
        QString packId;
        int room = perPack;
        if (first && *target != kWaNewTarget) {
            // If the chosen pack is no longer in the library, packId stays empty and a new pack is
            // made below.
            const Json pack = stickers::findPack(*library, *target);
            if (!pack.is_null()) {
                packId = stickers::packId(pack);
                room = perPack - stickers::packCount(pack);
            }
        }
        first = false;
        try {
            if (packId.isEmpty() || room < 1) {
                // own counts the user's packs at the start and made - 1 those created here. With 3
                // packs and a limit of 5, two more can be made; at the third attempt 3 + 3 - 1
                // reaches 5 and the import stops.
                if (own + made - 1 >= packLimit) {
                    failures << u"Batas %1 paket tercapai."_s.arg(packLimit);
                    break;
                }
                // The first new pack has the plain name and the following ones a number, starting
                // with "Stiker WhatsApp 2".
                const QString name =
                    made == 1 ? u"Stiker WhatsApp"_s : u"Stiker WhatsApp %1"_s.arg(made);
                const QString publisher;
                const QString source = u"whatsapp"_s;
                const Json pack =
                    co_await StickerApi::instance().createPack(name, publisher, false, source);
                packId = stickers::packId(pack);
                if (packId.isEmpty())
                    throw std::runtime_error("Paket gagal dibuat.");
                room = perPack;
                ++made;
            }
            // With 70 stickers, 30 per pack and a chosen pack holding 25, the batches are 5, 30,
            // 30 and 5. room is at least 1 here, so each round moves forward and the loop ends.
            const size_t take = std::min(chosen.size() - next, static_cast<size_t>(room));
            std::vector<StickerFile> files;
            QStringList hashes;
            for (size_t i = next; i < next + take; ++i) {
                files.push_back({chosen[i].path, chosen[i].name, QString()});
                hashes << chosen[i].hash;
            }
            next += take;
            // The callback counts within its batch, so the stickers of earlier batches are added:
            // with 35 done, the fourth of the next batch shows as 39 of 70. It may run after the
            // object is gone, hence the check of self.
            const int before = done;
            auto onProgress = [self, before, total](int handled, int) {
                if (!self)
                    return;
                self->m_uploadProgress = std::make_pair(before + handled, total);
                Q_EMIT self->changed();
                Q_EMIT self->selectionChanged();
            };
            const StickerAddResult result =
                co_await StickerApi::instance().addStickers(packId, std::move(files), onProgress);
            imported += result.added;
            failures << result.failed;
            // accepted is matched to hashes by position; a position beyond its end counts as
            // refused. The pack becomes the suggestion for next time only if it took something.
            if (result.added > 0) {
                // Only what the server took is remembered: a sticker it refused stays new, so
                // it is offered again next time.
                for (qsizetype i = 0; i < hashes.size(); ++i)
                    if (static_cast<size_t>(i) < result.accepted.size() &&
                        result.accepted[static_cast<size_t>(i)])
                        remembered << hashes[i];
                waImportStoreText(kWaPackKey, packId);
                if (self)
                    m_changed = true;
            }
            if (self) {
                // Serves later imports. This one keeps the library it started with, and made
                // accounts for the packs added since.
                if (auto fresh = StickerApi::instance().cached())
                    m_library = fresh;
            }
            done += static_cast<int>(take);
        } catch (const std::exception &e) {
            // An error ends the whole import instead of trying the next batch; earlier batches
            // keep their result and are still stored below.
            failures << errorText(e);
            break;
        }
    }
    const QSet<QString> imports(remembered.begin(), remembered.end());
    // Runs before the check of self, so what was uploaded is remembered even when the page has
    // been closed.
    if (!remembered.isEmpty()) {
        const QStringList stored = waStoredHashes(knownOrder, remembered);
        try {
            core::Prefs::instance().setStringList(kWaHashesKey, stored);
        } catch (const std::exception &e) {
            qCWarning(lcChat) << "imported sticker digests not stored:" << e.what();
        }
        if (self) {
            m_knownOrder = stored;
            m_knownHashes.unite(imports);
        }
    }
    if (!self)
        co_return;
    m_importing = false;
    m_uploadProgress.reset();
    for (WaCandidate &c : m_candidates) {
        if (imports.contains(c.hash))
            c.imported = true;
    }
    // Only stickers that were taken leave the selection; refused or untried ones stay selected for
    // another attempt.
    m_selected.subtract(imports);
    Q_EMIT changed();
    Q_EMIT visibleChanged();
    changeSelection();
    QString text =
        imported < 1 ? u"Tidak ada stiker yang diimpor."_s : u"%1 stiker diimpor."_s.arg(imported);
    // Only the first reason is shown, to keep the message short.
    if (!failures.isEmpty())
        text += u" %1 gagal (%2)."_s.arg(failures.size()).arg(failures.front());
    if (imported == 0)
        ChatShell::instance().showError(text);
    else
        ChatShell::instance().showInfo(text);
    // Closes the share flow only when nothing selected is left. A refused sticker keeps the
    // selection filled, so the signal is not sent; a folder import never sends it.
    if (imported > 0 && shared() && m_selected.isEmpty())
        Q_EMIT finished();
}

} // namespace velto::chat
