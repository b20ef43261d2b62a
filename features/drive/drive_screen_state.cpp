/*
 * Holds the state of a storage browser: the place shown, search and filters, the listing, the
 * selection and the dialogs. Changes of place or filter end in startLoad, whose coroutine builds a
 * query from the members, awaits files and folders together and passes them to showListing, which
 * refills the rows and resets or extends two list models. A sequence number drops answers that a
 * newer full load has overtaken. Dialogs work by a signal to the view and an awaited reply that
 * the answer methods complete. Coroutines that touch members after an await test a guarded pointer
 * first.
 */
#include "features/drive/drive_screen_state.h"

#include "core/api/api_exception.h"
#include "core/api/auth_image_provider.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "core/theme/velto_palette.h"
#include "features/drive/drive_api.h"
#include "features/drive/drive_common.h"
#include "features/drive/drive_upload_queue.h"

#include <nlohmann/json.hpp>

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QLoggingCategory>
#include <QRegularExpression>

#include <QCoroSignal>

// The one definition of the category that the other drive sources declare. It has to stay at
// global scope to match them.
Q_LOGGING_CATEGORY(lcDrive, "velto.drive")

using namespace Qt::Literals::StringLiterals;

namespace velto::drive {

using core::Json;

namespace {

// A replacement shared by all instances of this class; null means the normal service object.
// Nothing here deletes it, so whoever sets it must keep it alive. The dashboard and the preview
// call DriveApi::instance() directly and are not affected.
DriveApi *g_api = nullptr;

constexpr std::chrono::milliseconds kSearchDelay{450};

// Returns an invalid date for empty or malformed text, which applyFilters uses to test a range.
QDate dayOf(const QString &text)
{
    return QDate::fromString(text, Qt::ISODate);
}

} // namespace

DriveScreenState::DriveScreenState(QObject *parent)
    : QObject(parent), m_debounce(core::Clock::instance().createTimer()),
      m_uploads(new DriveUploadQueue(*this, this))
{
    const auto chosen = [this](const QString &id) { return m_selected.contains(id); };
    m_fileModel = new DriveListingModel(
        [this](int i) { return fileRow(m_files[static_cast<size_t>(i)]); }, chosen, this);
    m_cardModel = new DriveListingModel(
        [this](int i) {
            // Cards list folders first and files after them. With 3 folder rows, card 2 is the
            // last folder, card 3 is m_files[0] and card 5 is m_files[2]. The counts given to this
            // model in rebuildRows must follow the same layout.
            if (i < m_folderRows.size())
                return m_folderRows.at(i).toMap();
            return fileRow(m_files[static_cast<size_t>(i - m_folderRows.size())]);
        },
        chosen, this);
    // Only the shown rows read their selection mark again.
    connect(this, &DriveScreenState::selectionChanged, m_fileModel,
            &DriveListingModel::selectionChanged);
    connect(this, &DriveScreenState::selectionChanged, m_cardModel,
            &DriveListingModel::selectionChanged);
    connect(m_debounce.get(), &core::ClockTimer::timeout, this, [this] { startLoad(); });
    // The kind colours of the rows follow the palette.
    connect(&core::VeltoColors::instance(), &core::VeltoColors::paletteChanged, this,
            [this] { rebuildRows(); });
}

DriveScreenState::~DriveScreenState() = default;

void DriveScreenState::useApi(DriveApi *api)
{
    g_api = api;
}

DriveApi &DriveScreenState::api() const
{
    return g_api ? *g_api : DriveApi::instance();
}

bool DriveScreenState::canEdit() const
{
    return api().canEdit();
}

bool DriveScreenState::isAdmin() const
{
    return api().isAdmin();
}

// "/" stands for the top of the current scope. Queries, the folder rows and the folder tree all
// use this value.
QString DriveScreenState::folderId() const
{
    return m_crumbs.empty() ? u"/"_s : m_crumbs.back().first;
}

QString DriveScreenState::rootLabel() const
{
    return m_private ? u"Ruang pribadi"_s : u"Workspace"_s;
}

QString DriveScreenState::placeName() const
{
    return m_crumbs.empty() ? rootLabel() : m_crumbs.back().second;
}

// --- Start and loading

void DriveScreenState::open(const QString &file)
{
    core::detach(init(file.trimmed()), lcDrive(), "drive start");
}

QCoro::Task<> DriveScreenState::init(QString file)
{
    QPointer<DriveScreenState> self(this);
    try {
        // A failure here is only logged: the listing is still tried, and shows its own error if
        // that fails too.
        co_await api().loadMe();
    } catch (const std::exception &e) {
        qCInfo(lcDrive) << "storage user not loaded:" << e.what();
    }
    if (!self)
        co_return;
    Q_EMIT roleChanged();
    core::detach(loadStats(), lcDrive(), "drive stats");
    // The listing is awaited before the link is opened, so openDeepLinkTask can find the file
    // among the loaded rows and save a probe.
    co_await load(false, true);
    if (!self)
        co_return;
    co_await openDeepLinkTask(file);
}

QCoro::Task<> DriveScreenState::loadStats()
{
    QPointer<DriveScreenState> self(this);
    try {
        const Json reply = co_await api().dashboard();
        if (!self)
            co_return;
        const Json &stats = core::memberOf(reply, "stats");
        // An answer without usable statistics becomes an empty object, which shows as zeros. A
        // failed request leaves the earlier figures in place.
        m_stats = stats.is_object() ? stats : Json::object();
        Q_EMIT statsChanged();
    } catch (const std::exception &e) {
        qCInfo(lcDrive) << "statistics not loaded:" << e.what();
    }
}

void DriveScreenState::reload()
{
    startLoad();
}

void DriveScreenState::startLoad()
{
    // Each load started here covers the typed text as well, so a search still waiting for its
    // delay would only repeat it.
    m_debounce->stop();
    core::detach(load(), lcDrive(), "drive load");
}

void DriveScreenState::refresh()
{
    core::detach(refreshTask(), lcDrive(), "drive refresh");
}

QCoro::Task<> DriveScreenState::refreshTask()
{
    // The statistics are asked for again only at the top level; inside a folder just the listing
    // is refreshed.
    if (m_crumbs.empty())
        core::detach(loadStats(), lcDrive(), "drive stats");
    co_await load(false, true);
}

// Unlike refreshTask, asks for the statistics in any folder. They run detached, so the listing
// does not wait for them.
QCoro::Task<> DriveScreenState::reloadCounted()
{
    core::detach(loadStats(), lcDrive(), "drive stats");
    co_await load(false, true);
}

void DriveScreenState::loadMore()
{
    // Views can ask repeatedly while scrolling; without the second test the same page would be
    // requested and appended twice.
    if (m_hasMore && !m_loadingMore)
        core::detach(load(true, false), lcDrive(), "drive more");
}

void DriveScreenState::setFullState(bool silent)
{
    // A silent load does not raise the loading flag; the old rows stay in m_files until the answer
    // comes. The selection is dropped in both cases, as its ids may be missing from the new
    // listing.
    if (!silent)
        m_loading = true;
    m_error.clear();
    if (!m_selected.isEmpty()) {
        m_selected.clear();
        Q_EMIT selectionChanged();
    }
    Q_EMIT listingChanged();
}

QCoro::Task<> DriveScreenState::load(bool more, bool silent)
{
    // Only a full load takes a new number; a further page keeps the number of the listing it
    // extends. If load 6 starts while load 5 is under way, the answer to 5 finds 5 != 6 and is
    // discarded, so an old search cannot overwrite a newer one.
    if (!more)
        ++m_loadSeq;
    const int seq = m_loadSeq;
    if (more) {
        if (m_loadingMore)
            co_return;
        m_loadingMore = true;
    } else {
        setFullState(silent);
    }
    const QString q = m_search.trimmed();
    DriveFilesQuery query;
    // The folder is left out only when searching from the top level, which searches the whole
    // scope. A search inside a folder stays within that folder, and the trash has no folder at
    // all.
    if (!m_trash) {
        if (q.isEmpty())
            query.folder = folderId();
        else if (!m_crumbs.empty())
            query.folder = folderId();
    }
    // A search always includes subfolders, whatever the filter says, and the trash never does.
    query.recursive = m_trash ? false : (!q.isEmpty() || m_recursive);
    query.q = q;
    query.category = m_category;
    query.ext = m_ext;
    // A range is sent only when both ends are set.
    if (!m_rangeStart.isEmpty() && !m_rangeEnd.isEmpty()) {
        query.dateFrom = m_rangeStart;
        query.dateTo = m_rangeEnd;
    }
    query.trash = m_trash;
    query.isPrivate = m_private;
    // The next page starts after the files already held: with 100 loaded the offset is 100.
    query.offset = more ? static_cast<int>(m_files.size()) : 0;
    // A further page and the trash keep the folder list already held instead of asking for it
    // again.
    const bool freshFolders = !more && !m_trash;
    QPointer<DriveScreenState> self(this);
    try {
        // The listing and the folder list of a full load are asked for at once.
        auto filesTask = api().files(query);
        std::optional<QCoro::Task<std::vector<Json>>> foldersTask;
        if (freshFolders)
            foldersTask.emplace(api().folders(m_private));
        Json reply = co_await std::move(filesTask);
        // Not a conditional around the await: the compiler mishandles that form.
        std::vector<Json> folders;
        if (freshFolders)
            folders = co_await std::move(*foldersTask);
        else
            folders = m_folders;
        if (!self)
            co_return;
        // Comes after both awaits, because a newer load can start during either. An overtaken page
        // still has to release m_loadingMore, or no later page could be requested.
        if (seq != m_loadSeq) {
            if (more)
                m_loadingMore = false;
            co_return;
        }
        showListing(std::move(reply), std::move(folders), more);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        if (more)
            m_loadingMore = false;
        if (seq != m_loadSeq)
            co_return;
        // A failed page keeps the rows and shows a toast; clearing m_hasMore stops further
        // requests until a full load sets it anew. A failed full load puts its error in the
        // listing's place.
        if (more) {
            m_hasMore = false;
            showToast(core::friendlyError(e), true);
        } else {
            m_error = core::friendlyError(e);
            m_loading = false;
        }
        Q_EMIT listingChanged();
    }
}

void DriveScreenState::openDeepLink(const QString &file)
{
    core::detach(openDeepLinkTask(file.trimmed()), lcDrive(), "drive deep link");
}

QCoro::Task<> DriveScreenState::openDeepLinkTask(QString file)
{
    if (file.isEmpty() || (m_lastDeepLink && *m_lastDeepLink == file))
        co_return;
    // Remembered before the work starts, so the same link arriving twice in a row is handled once.
    m_lastDeepLink = file;
    // A link's id goes into request paths: anything but a plain id is refused.
    static const QRegularExpression plainId(u"^[A-Za-z0-9_-]+$"_s);
    if (!plainId.match(file).hasMatch()) {
        showToast(u"File tidak ditemukan atau Anda tidak punya akses"_s, true);
        co_return;
    }
    // The pointer refers into m_files and is used before any await, while the listing cannot
    // change.
    if (const Json *listed = fileById(file)) {
        openFileMap(*listed);
        co_return;
    }
    QPointer<DriveScreenState> self(this);
    const auto probe = co_await api().probe(file);
    if (!self)
        co_return;
    if (!probe) {
        showToast(u"File tidak ditemukan atau Anda tidak punya akses"_s, true);
        co_return;
    }
    // A file outside the listing is opened from a minimal map holding only id, name and mime type,
    // as the probe tells no more.
    Json found = Json::object();
    found["id"] = file.toStdString();
    found["name"] = (probe->name.isEmpty() ? u"Dokumen"_s : probe->name).toStdString();
    found["mime"] = probe->mime.toStdString();
    openFileMap(found);
}

// --- Navigation

void DriveScreenState::openFolder(const QString &id)
{
    Json folder;
    for (const Json &f : m_folders) {
        if (core::memberText(f, "id", {}) == id) {
            folder = f;
            break;
        }
    }
    m_crumbs.clear();
    for (const Json &f : folderAncestors(m_folders, id))
        m_crumbs.emplace_back(core::memberText(f, "id", {}), core::memberText(f, "name", {}));
    // If the ancestors do not end in the folder itself, it is added as the last step, so folderId
    // gives the requested folder. Its name comes from the list or, if unknown there, is the id.
    if (m_crumbs.empty() || m_crumbs.back().first != id)
        m_crumbs.emplace_back(id, folder.is_object() ? core::memberText(folder, "name", id) : id);
    m_search.clear();
    // Opening a folder ends the search, including one typed but not yet sent.
    m_debounce->stop();
    Q_EMIT filtersChanged();
    startLoad();
}

// Keeps the steps up to and including index: goTo(1) on a path of four leaves two, and goTo(-1)
// returns to the top level.
void DriveScreenState::goTo(int index)
{
    while (static_cast<int>(m_crumbs.size()) > index + 1)
        m_crumbs.pop_back();
    startLoad();
}

void DriveScreenState::browseTree()
{
    core::detach(browseTreeTask(), lcDrive(), "drive tree");
}

QCoro::Task<std::optional<QString>>
DriveScreenState::pickFolderFromTree(QString title, QString currentId, std::vector<Json> folders)
{
    QVariantList list;
    for (const Json &f : folders)
        list << core::toVariant(f);
    QPointer<DriveScreenState> self(this);
    Q_EMIT folderTreeRequested(list, rootLabel(), title, currentId);
    const QVariant answer = co_await awaitAnswer(m_tree);
    // Dismissal, an empty answer and the end of the browser all give no folder. The top level is a
    // real choice and arrives as "/".
    if (!self || !answer.isValid() || answer.isNull() || answer.toString().isEmpty())
        co_return std::nullopt;
    co_return answer.toString();
}

QCoro::Task<> DriveScreenState::browseTreeTask()
{
    // Works on a copy, because a load can replace m_folders while the dialog is open. The list is
    // fetched only if none is held yet, for example in a browser started on the trash.
    std::vector<Json> folders = m_folders;
    QPointer<DriveScreenState> self(this);
    if (folders.empty()) {
        try {
            folders = co_await api().folders(m_private);
        } catch (const std::exception &e) {
            if (self)
                showToast(core::friendlyError(e), true);
            co_return;
        }
        if (!self)
            co_return;
    }
    const auto chosen = co_await pickFolderFromTree(u"Jelajahi folder"_s, folderId(), folders);
    if (!self || !chosen)
        co_return;
    if (*chosen == u"/"_s) {
        m_crumbs.clear();
        startLoad();
        co_return;
    }
    if (folderAncestors(m_folders, *chosen).empty()) {
        // A folder the list does not hold: a path of that one folder, named by its id.
        QString name = *chosen;
        for (const Json &f : folders) {
            if (core::memberText(f, "id", {}) == *chosen)
                name = core::memberText(f, "name", *chosen);
        }
        m_crumbs = {{*chosen, name}};
        m_search.clear();
        Q_EMIT filtersChanged();
        startLoad();
        co_return;
    }
    openFolder(*chosen);
}

void DriveScreenState::setScope(bool isPrivate)
{
    if (isPrivate == m_private)
        return;
    m_private = isPrivate;
    // The path belongs to the scope being left, so browsing starts again at the top.
    m_crumbs.clear();
    Q_EMIT viewChanged();
    startLoad();
}

void DriveScreenState::toggleTrash()
{
    m_trash = !m_trash;
    m_crumbs.clear();
    Q_EMIT viewChanged();
    startLoad();
}

// Only the layout changes, so the listing is not loaded again.
void DriveScreenState::setGrid(bool grid)
{
    if (grid == m_grid)
        return;
    m_grid = grid;
    Q_EMIT viewChanged();
}

// --- Search and filters

void DriveScreenState::setQuery(const QString &text)
{
    if (text == m_search)
        return;
    m_search = text;
    Q_EMIT filtersChanged();
    // The rows are still the old ones, but countLine and emptyPanel depend on the search text and
    // have to be read again at once. The load itself follows after kSearchDelay.
    Q_EMIT listingChanged();
    m_debounce->start(kSearchDelay);
}

void DriveScreenState::submitSearch()
{
    // Enter searches now; the pause after typing would otherwise send the same search again.
    startLoad();
}

void DriveScreenState::clearSearch()
{
    m_search.clear();
    Q_EMIT filtersChanged();
    startLoad();
}

void DriveScreenState::setCategory(const QString &key)
{
    m_category = key;
    Q_EMIT filtersChanged();
    startLoad();
}

// Keeps only ASCII letters and digits in lower case, so ".PDF" and "pdf" give the same filter.
QString DriveScreenState::cleanExt(const QString &typed) const
{
    QString out;
    for (const QChar c : typed) {
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            out += c;
    }
    return out.toLower();
}

void DriveScreenState::applyFilters(const QString &ext, const QString &rangeStart,
                                    const QString &rangeEnd, bool recursive)
{
    m_ext = cleanExt(ext);
    // The range is taken whole or not at all: one unreadable end clears both, so the two members
    // are either both set or both empty.
    const bool validRange = dayOf(rangeStart).isValid() && dayOf(rangeEnd).isValid();
    m_rangeStart = validRange ? rangeStart : QString();
    m_rangeEnd = validRange ? rangeEnd : QString();
    m_recursive = recursive;
    Q_EMIT filtersChanged();
    startLoad();
}

// The keys are those activeFilters gives its chips. In the range branch a comma joins the two
// clears into one statement; a semicolon there would cut off the else that follows.
void DriveScreenState::removeFilter(const QString &key)
{
    if (key == u"ext"_s)
        m_ext.clear();
    else if (key == u"range"_s)
        m_rangeStart.clear(), m_rangeEnd.clear();
    else if (key == u"recursive"_s)
        m_recursive = false;
    Q_EMIT filtersChanged();
    startLoad();
}

// Also resets the search and the category, which filterCount leaves out, so that "clear" in the
// empty panel really removes every condition tested there.
void DriveScreenState::clearFilters()
{
    m_search.clear();
    m_debounce->stop();
    m_ext.clear();
    m_rangeStart.clear();
    m_rangeEnd.clear();
    m_recursive = false;
    m_category.clear();
    Q_EMIT filtersChanged();
    startLoad();
}

// Counts the range as one filter, so the result lies between 0 and 3. Search text and category are
// not included.
int DriveScreenState::filterCount() const
{
    return (m_recursive ? 1 : 0) + (m_ext.isEmpty() ? 0 : 1) + (m_rangeStart.isEmpty() ? 0 : 1);
}

QVariantList DriveScreenState::activeFilters() const
{
    QVariantList chips;
    if (!m_ext.isEmpty())
        chips << QVariantMap{{u"key"_s, u"ext"_s}, {u"label"_s, u"."_s + m_ext}};
    // Testing the start is enough, as both ends are set together. Only the end date shows its
    // year.
    if (!m_rangeStart.isEmpty()) {
        const QLocale id(QLocale::Indonesian, QLocale::Indonesia);
        chips << QVariantMap{{u"key"_s, u"range"_s},
                             {u"label"_s, id.toString(dayOf(m_rangeStart), u"d MMM"_s) + u" – "_s +
                                              id.toString(dayOf(m_rangeEnd), u"d MMM yy"_s)}};
    }
    if (m_recursive)
        chips << QVariantMap{{u"key"_s, u"recursive"_s}, {u"label"_s, u"Termasuk subfolder"_s}};
    return chips;
}

// Steps back in units of 24 hours from the current local time: 7 days subtract 604800 seconds. The
// cast comes before the multiplication because an int would overflow beyond 24855 days.
QString DriveScreenState::daysBack(int days) const
{
    return core::Clock::instance()
        .now()
        .toLocalTime()
        .addSecs(-static_cast<qint64>(days) * 24 * 3600)
        .date()
        .toString(Qt::ISODate);
}

QString DriveScreenState::today() const
{
    return core::Clock::instance().now().toLocalTime().date().toString(Qt::ISODate);
}

QString DriveScreenState::rangeLabel(const QString &start, const QString &end) const
{
    if (start.isEmpty() || end.isEmpty())
        return u"Pilih rentang tanggal"_s;
    return core::formatDate(start) + u" – "_s + core::formatDate(end);
}

QString DriveScreenState::searchHint() const
{
    return m_crumbs.empty() ? u"Cari nama, isi, tag (semantik)"_s
                            : u"Cari di "_s + m_crumbs.back().second;
}

bool DriveScreenState::atHome() const
{
    return m_crumbs.empty() && !m_trash && m_search.trimmed().isEmpty() && filterCount() == 0 &&
           m_category.isEmpty();
}

// --- Rows for the view

const Json *DriveScreenState::fileById(const QString &id) const
{
    for (const Json &f : m_files) {
        if (core::memberText(f, "id", {}) == id)
            return &f;
    }
    return nullptr;
}

QVariantMap DriveScreenState::fileRow(const Json &file) const
{
    const bool dark = core::VeltoColors::isDark();
    const QString id = core::memberText(file, "id", {});
    const QString folder = core::memberText(file, "folder", {});
    // The location is shown only when rows can come from other folders, and only for those that
    // do. It then takes the place of the owner's name.
    const bool showLocation =
        (!m_search.trimmed().isEmpty() || m_recursive) && !folder.isEmpty() && folder != folderId();
    QStringList parts;
    const Json &size = core::memberOf(file, "size");
    parts << core::formatBytes(size.is_number() ? size.get<double>() : 0);
    if (showLocation)
        parts << u"di "_s + folderPathLabel(m_folders, folder);
    else if (const auto owner = core::memberText(file, "ownerName"); owner && !owner->isEmpty())
        parts << *owner;
    // Parts without a value are skipped, so the joined line has no empty gaps between its dots.
    if (const QString when =
            core::relativeTime(driveIso(core::memberText(file, "updatedAt")).value_or(QString()));
        !when.isEmpty())
        parts << when;
    if (core::memberText(file, "visibility", {}) == u"private"_s)
        parts << u"terbatas"_s;
    if (core::memberText(file, "status", {}) == u"needs_ocr"_s)
        parts << u"perlu OCR"_s;
    const bool thumb = hasDriveThumb(file) && !id.isEmpty();
    return {{u"id"_s, id},
            {u"name"_s, core::memberText(file, "name", {})},
            {u"subtitle"_s, parts.join(u" · "_s)},
            {u"glyph"_s, driveFileIcon(file)},
            {u"tone"_s, driveFileColor(file, dark)},
            {u"thumb"_s,
             thumb ? core::AuthImageProvider::sourceFor(api().thumbnailUrl(id)) : QString()},
            {u"modifiable"_s, canModify(file)},
            {u"owned"_s, ownsFile(file)}};
}

QVariantMap DriveScreenState::folderRow(const Json &folder) const
{
    const bool restricted = core::memberText(folder, "visibility", {}) == u"private"_s;
    const Json &count = core::memberOf(folder, "fileCount");
    const int files = count.is_number() ? count.get<int>() : 0;
    return {{u"id"_s, core::memberText(folder, "id", {})},
            {u"name"_s, core::memberText(folder, "name", {})},
            {u"restricted"_s, restricted},
            {u"count"_s, QString::number(files) + u" file"_s},
            {u"subtitle"_s,
             QString::number(files) + u" file"_s + (restricted ? u" · terbatas"_s : QString())}};
}

void DriveScreenState::showListing(Json reply, std::vector<Json> folders, bool more)
{
    // The files are moved out of the answer: a listing of thousands is not copied again.
    Json list = reply.is_object() && reply.contains("files") ? std::move(reply["files"]) : Json();
    std::vector<Json> page = DriveApi::rows(std::move(list));
    // Counted now, because the moves below empty the page, and the count serves as the total when
    // the answer gives none.
    const int pageSize = static_cast<int>(page.size());
    if (more) {
        for (Json &f : page)
            m_files.push_back(std::move(f));
    } else {
        m_files = std::move(page);
    }
    // Only "files" was moved out, so the other members of the answer can still be read here.
    const Json &total = core::memberOf(reply, "total");
    m_total = total.is_number() ? total.get<int>() : pageSize;
    // Anything but a true boolean ends paging.
    const Json &hasMore = core::memberOf(reply, "hasMore");
    m_hasMore = hasMore.is_boolean() && hasMore.get<bool>();
    m_folders = std::move(folders);
    m_loading = false;
    if (more)
        m_loadingMore = false;
    rebuildRows(more);
}

void DriveScreenState::rebuildRows(bool appended)
{
    // The folder rows are rebuilt before the models hear of the new counts, as the card model
    // reads m_folderRows for its rows.
    m_folderRows.clear();
    // Subfolder rows appear only in plain browsing: a search, the trash or a listing with
    // subfolders is not limited to the direct children of one folder.
    const bool hidden = !m_search.trimmed().isEmpty() || m_trash || m_recursive;
    if (!hidden) {
        const QString parent = folderId();
        for (const Json &f : m_folders) {
            if (parentKey(f) == parent)
                m_folderRows << folderRow(f);
        }
    }
    const int files = static_cast<int>(m_files.size());
    // Both models get the new total, not the number of added rows: 2 folder rows with 150 files
    // give 150 and 152. The first load and a palette change use reset, so all rows are read again.
    if (appended) {
        m_fileModel->append(files);
        m_cardModel->append(static_cast<int>(m_folderRows.size()) + files);
    } else {
        m_fileModel->reset(files);
        m_cardModel->reset(static_cast<int>(m_folderRows.size()) + files);
    }
    Q_EMIT listingChanged();
}

// Builds each row on every call, whereas the models build a row only when asked for it.
QVariantList DriveScreenState::files() const
{
    QVariantList out;
    out.reserve(static_cast<qsizetype>(m_files.size()));
    for (const Json &f : m_files)
        out << fileRow(f);
    return out;
}

QVariantList DriveScreenState::childFolders() const
{
    return m_folderRows;
}

QVariantList DriveScreenState::crumbs() const
{
    QVariantList out;
    for (const auto &[id, name] : m_crumbs)
        out << QVariantMap{{u"id"_s, id}, {u"name"_s, name}};
    return out;
}

QString DriveScreenState::countLine() const
{
    QString line;
    if (!m_folderRows.isEmpty())
        line = QString::number(m_folderRows.size()) + u" folder · "_s;
    // Shows the total the service reports, which can exceed the rows loaded so far: 50 loaded of
    // 120 still reads "120 file".
    line += QString::number(m_total) + u" file"_s;
    if (!m_search.trimmed().isEmpty())
        line += u" cocok"_s;
    return line;
}

QVariantMap DriveScreenState::emptyPanel() const
{
    // The first match wins: the trash, then any search or filter, then a folder that is simply
    // empty. The action tells the view which button to offer, and an empty text means none.
    if (m_trash)
        return {{u"glyph"_s, u"delete"_s},
                {u"title"_s, u"Sampah kosong"_s},
                {u"message"_s, u"File yang dihapus akan muncul di sini dan bisa dipulihkan."_s},
                {u"action"_s, QString()}};
    if (!m_search.trimmed().isEmpty() || filterCount() > 0 || !m_category.isEmpty())
        return {{u"glyph"_s, u"search_off"_s},
                {u"title"_s, u"Tidak ada hasil"_s},
                {u"message"_s, u"Coba kata kunci lain atau ubah filter."_s},
                {u"action"_s, u"clear"_s}};
    const bool editor = canEdit();
    return {{u"glyph"_s, u"folder_open"_s},
            {u"title"_s, m_crumbs.empty() ? u"Belum ada file"_s : u"Folder ini kosong"_s},
            {u"message"_s, editor ? u"Unggah file atau folder, atau buat folder baru di sini."_s
                                  : u"Tidak ada file yang bisa Anda akses di sini."_s},
            {u"action"_s, editor ? u"upload"_s : QString()}};
}

// --- Statistics

QString DriveScreenState::statsLine() const
{
    // Empty until statistics have arrived, so the view can tell "not known" from zero.
    if (!m_stats)
        return {};
    const auto number = [this](const char *key) {
        const Json &v = core::memberOf(*m_stats, key);
        return v.is_number() ? v.get<double>() : 0.0;
    };
    const QLocale id(QLocale::Indonesian, QLocale::Indonesia);
    return core::formatBytes(number("bytes")) + u" · "_s +
           id.toString(static_cast<qlonglong>(number("files"))) + u" file"_s;
}

QString DriveScreenState::statsDetail() const
{
    if (!m_stats)
        return {};
    const auto number = [this](const char *key) {
        const Json &v = core::memberOf(*m_stats, key);
        return v.is_number() ? static_cast<qlonglong>(v.get<double>()) : 0LL;
    };
    QString line = QString::number(number("indexedCount")) + u" terindeks"_s;
    // The OCR part is left out at zero, while the other two figures always appear.
    if (number("needsOcr") > 0)
        line += u" · "_s + QString::number(number("needsOcr")) + u" perlu OCR"_s;
    return line + u" · "_s + QString::number(number("recent")) + u" baru minggu ini"_s;
}

// --- Selection

QVariantMap DriveScreenState::selected() const
{
    // A map from id to true lets the view look up a single id directly.
    QVariantMap out;
    for (const QString &id : m_selected)
        out.insert(id, true);
    return out;
}

bool DriveScreenState::allSelected() const
{
    // An empty listing does not count as fully selected; otherwise selectAll would take its
    // clearing branch.
    if (m_files.empty())
        return false;
    for (const Json &f : m_files) {
        if (!m_selected.contains(core::memberText(f, "id", {})))
            return false;
    }
    return true;
}

void DriveScreenState::toggleSelect(const QString &id)
{
    if (id.isEmpty())
        return;
    // remove tells whether the id was there, so one call both tests and deselects.
    if (!m_selected.remove(id))
        m_selected.insert(id);
    Q_EMIT selectionChanged();
}

// Works as a switch: a complete selection is cleared, a partial one is completed. It covers the
// loaded files, not further pages still to come.
void DriveScreenState::selectAll()
{
    if (allSelected()) {
        m_selected.clear();
    } else {
        for (const Json &f : m_files) {
            if (const auto id = core::memberText(f, "id"))
                m_selected.insert(*id);
        }
    }
    Q_EMIT selectionChanged();
}

void DriveScreenState::clearSelection()
{
    m_selected.clear();
    Q_EMIT selectionChanged();
}

// Returned in listing order. The pointers lead into m_files and hold only until the next load
// changes it, so an action that awaits needs copies.
std::vector<const Json *> DriveScreenState::selectedFiles() const
{
    std::vector<const Json *> out;
    for (const Json &f : m_files) {
        if (m_selected.contains(core::memberText(f, "id", {})))
            out.push_back(&f);
    }
    return out;
}

// --- Rights

bool DriveScreenState::ownsFile(const Json &file) const
{
    // The test of me matters: two missing values compare equal, so without it an unknown user
    // would own each file that has no ownerId.
    const auto me = api().myId();
    return api().isAdmin() || (me && core::memberText(file, "ownerId") == me);
}

bool DriveScreenState::canModify(const Json &file) const
{
    if (api().isAdmin())
        return true;
    const auto me = api().myId();
    // Ownership alone is not enough: apart from admins, a user needs the edit right, and the file
    // must be their own or open to the workspace.
    return api().canEdit() && ((me && core::memberText(file, "ownerId") == me) ||
                               core::memberText(file, "visibility", {}) == u"workspace"_s);
}

bool DriveScreenState::ownsFolder(const Json &folder) const
{
    const auto me = api().myId();
    return api().isAdmin() || (me && core::memberText(folder, "createdBy") == me);
}

// --- Toasts and dialogs

void DriveScreenState::showToast(const QString &message, bool bad, const QString &actionLabel,
                                 std::function<void()> action)
{
    // 0 tells the view that the toast has no button. Any action is stored under a new number,
    // which the view sends back through toastAction.
    int id = 0;
    if (action) {
        id = m_nextAction++;
        m_actions.insert(id, std::move(action));
    }
    Q_EMIT toast(message, bad, actionLabel, id);
}

void DriveScreenState::toastAction(int action)
{
    // take removes the action, so it runs at most once. An unknown number gives an empty function
    // and nothing happens.
    if (auto run = m_actions.take(action))
        run();
}

QCoro::Task<std::optional<QString>> DriveScreenState::prompt(QString title, QString initial,
                                                             QString action, QString hint)
{
    QPointer<DriveScreenState> self(this);
    // The view has to answer after this signal has returned: the reply object is created only in
    // awaitAnswer, so an earlier answer would not reach it.
    Q_EMIT promptRequested(title, initial, action, hint);
    const QVariant answer = co_await awaitAnswer(m_prompt);
    // A dismissed dialog gives no value, while a confirmed empty field gives an empty text.
    // Callers can tell the two apart.
    if (!self || !answer.isValid() || answer.isNull())
        co_return std::nullopt;
    co_return answer.toString().trimmed();
}

QCoro::Task<bool> DriveScreenState::confirm(QString title, QString message, QString confirmLabel)
{
    Q_EMIT confirmRequested(title, message, confirmLabel);
    // A dismissed dialog answers with an invalid value, which reads as false, so only an explicit
    // yes confirms.
    const QVariant answer = co_await awaitAnswer(m_confirm);
    co_return answer.toBool();
}

QCoro::Task<QVariant> DriveScreenState::awaitAnswer(QPointer<DriveDialogReply> &pending)
{
    // A request still open is answered as dismissed: only the newest one waits.
    answer(pending, QVariant());
    auto *reply = new DriveDialogReply(this);
    pending = reply;
    // When the browser goes, the reply goes with it and the action never resumes.
    const QVariant value = co_await qCoro(reply, &DriveDialogReply::answered);
    // The coroutine resumes from within the reply's own signal, so deleting it directly would
    // destroy an object still in use.
    reply->deleteLater();
    co_return value;
}

void DriveScreenState::answer(QPointer<DriveDialogReply> &pending, const QVariant &value)
{
    if (DriveDialogReply *reply = pending) {
        // Cleared before the signal, because the resumed action may open another dialog of the
        // same kind at once, and its new reply must not be wiped afterwards. It also makes a
        // second answer do nothing.
        pending = nullptr;
        Q_EMIT reply->answered(value);
    }
}

void DriveScreenState::answerPrompt(const QVariant &text)
{
    answer(m_prompt, text);
}

void DriveScreenState::answerConfirm(bool yes)
{
    answer(m_confirm, yes);
}

void DriveScreenState::answerFolderTree(const QVariant &id)
{
    answer(m_tree, id);
}

void DriveScreenState::answerShare(const QVariant &options)
{
    answer(m_share, options);
}

} // namespace velto::drive
