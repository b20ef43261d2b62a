/*
 * Shows one stored file in detail and runs the actions on it. Opening copies the file's map from
 * the browser, then fetches the insights, which feed the statistics, versions and events; the
 * other rows are computed from the map on each read. After an action the map is patched locally
 * and a dirty mark records that something changed. Requests run as detached coroutines that check
 * a QPointer after each await before touching members, and the busy text doubles as the lock that
 * keeps reindexing and OCR from overlapping.
 */
#include "features/drive/drive_details_screen.h"

#include "core/api/auth_image_provider.h"
#include "core/async.h"
#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "core/theme/velto_palette.h"
#include "features/drive/drive_api.h"
#include "features/drive/drive_common.h"
#include "features/drive/drive_extract.h"
#include "features/drive/drive_screen_state.h"

#include <nlohmann/json.hpp>

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>

Q_DECLARE_LOGGING_CATEGORY(lcDrive)

using namespace Qt::Literals::StringLiterals;

namespace velto::drive {

using core::Json;

namespace {

// Limits on what the page is given to draw: access events, and UTF-16 units of one nested metadata
// value.
constexpr int kMaxEvents = 40;
constexpr qsizetype kMaxNestedJson = 6000;

struct StatusLook
{
    QString label;
    QString tone;
};

StatusLook statusLook(const QString &status)
{
    if (status == u"indexed"_s)
        return {u"Terindeks"_s, u"ok"_s};
    if (status == u"needs_ocr"_s)
        return {u"Perlu OCR"_s, u"warn"_s};
    if (status == u"processing"_s)
        return {u"Diproses"_s, u"info"_s};
    if (status == u"error"_s || status == u"failed"_s)
        return {u"Gagal indeks"_s, u"bad"_s};
    // A missing status and one not known here both count as not yet indexed. The tone is a name,
    // not a colour.
    return {u"Belum terindeks"_s, u"neutral"_s};
}

QString orDash(const QString &text)
{
    return text.isEmpty() ? u"—"_s : text;
}

int totalOf(const Json &totals, const char *key)
{
    const Json &v = core::memberOf(totals, key);
    // Reading through double accepts 12 and 12.0 alike; a missing count or one sent as text
    // becomes 0.
    return v.is_number() ? static_cast<int>(v.get<double>()) : 0;
}

const Json &listOf(const std::optional<Json> &insights, const char *key)
{
    // Callers get a reference, so the empty fallback has to be static. A reference to a real list
    // points into the insights and is good only until they are replaced.
    static const Json none = Json::array();
    if (!insights)
        return none;
    const Json &v = core::memberOf(*insights, key);
    return v.is_array() ? v : none;
}

} // namespace

// The file starts as an empty object, so the getters can be read before start() has been called.
DriveDetailsScreenState::DriveDetailsScreenState(QObject *parent)
    : QObject(parent), m_file(Json::object())
{}

DriveApi &DriveDetailsScreenState::api() const
{
    // Asked for on each call rather than stored, so a client installed later through setInstance()
    // is used at once.
    return DriveApi::instance();
}

void DriveDetailsScreenState::start(Json file, QString folderLabel)
{
    m_file = std::move(file);
    m_folderLabel = std::move(folderLabel);
    // The old insights go before the signals, so the page does not show the previous file's
    // versions and events under the new name while the request runs.
    m_insights.reset();
    m_error.clear();
    Q_EMIT fileChanged();
    Q_EMIT insightsChanged();
    reload();
}

void DriveDetailsScreenState::openFrom(DriveScreenState *browser, const QString &id)
{
    if (!browser)
        return;
    const Json *file = browser->fileById(id);
    if (!file)
        return;
    // fileById() gives a pointer into the browser's data; passing the map by value makes this
    // screen's own copy, which later edits here change alone.
    start(*file, folderPathLabel(browser->folderList(), core::memberText(*file, "folder")));
}

QString DriveDetailsScreenState::fileId() const
{
    return core::memberText(m_file, "id", {});
}

QString DriveDetailsScreenState::fileName() const
{
    return core::memberText(m_file, "name", {});
}

QVariantMap DriveDetailsScreenState::header() const
{
    const StatusLook look = statusLook(core::memberText(m_file, "status", {}));
    const bool office = isOfficeDoc(m_file);
    const QString id = fileId();
    // The thumbnail address is built from the id, so a map without one falls back to the glyph.
    const bool thumb = hasDriveThumb(m_file) && !id.isEmpty();
    return {{u"name"_s, fileName()},
            {u"thumb"_s,
             thumb ? core::AuthImageProvider::sourceFor(api().thumbnailUrl(id)) : QString()},
            {u"glyph"_s, driveFileIcon(m_file)},
            {u"tone"_s, driveFileColor(m_file, core::VeltoColors::isDark())},
            {u"statusLabel"_s, look.label},
            {u"statusTone"_s, look.tone},
            {u"restricted"_s, core::memberText(m_file, "visibility", {}) == u"private"_s},
            {u"openLabel"_s, office ? u"Buka"_s : u"Pratinjau"_s},
            {u"openGlyph"_s, office ? u"edit_note"_s : u"visibility"_s}};
}

QVariantList DriveDetailsScreenState::infoRows() const
{
    const auto row = [](const QString &label, const QString &value) {
        return QVariantMap{{u"label"_s, label}, {u"value"_s, value}};
    };
    const Json &size = core::memberOf(m_file, "size");
    QString storage = orDash(core::memberText(m_file, "provider", {}));
    const auto storageStatus = core::memberText(m_file, "storageStatus");
    // Just an unusual state is spelled out: provider "local" with status "pending" reads "local
    // (pending)", while "ready" or no status leaves the provider alone.
    if (storageStatus && *storageStatus != u"ready"_s)
        storage += u" ("_s + *storageStatus + u")"_s;
    const auto when = [this](const char *key) {
        // Zone-less server times are marked as UTC before formatting; otherwise they would carry
        // no sign of their zone.
        return core::formatDate(driveIso(core::memberText(m_file, key)).value_or(QString()), true);
    };
    return {row(u"Ekstensi"_s, orDash(fileExt(m_file).toUpper())),
            row(u"Jenis"_s, orDash(core::memberText(m_file, "mime", {}))),
            row(u"Ukuran"_s, core::formatBytes(size.is_number() ? size.get<double>() : 0)),
            row(u"Pemilik"_s, orDash(core::memberText(m_file, "ownerName", {}))),
            row(u"Folder"_s, m_folderLabel),
            row(u"Penyimpanan"_s, storage),
            row(u"Sumber"_s, orDash(core::memberText(m_file, "source", {}))),
            row(u"Dibuat"_s, orDash(when("createdAt"))),
            row(u"Diubah"_s, orDash(when("updatedAt")))};
}

QString DriveDetailsScreenState::statusText() const
{
    const QString status = core::memberText(m_file, "status", {});
    if (status == u"indexed"_s)
        return u"Isi file sudah diindeks — bisa dicari dan ditanyakan ke Velto AI."_s;
    if (status == u"needs_ocr"_s)
        return canOcr()
                   ? u"File tampak hasil pindaian. Jalankan OCR lokal agar isinya bisa dicari."_s
                   : u"File tampak hasil pindaian. OCR lokal hanya tersedia di aplikasi Android/iOS."_s;
    if (status == u"processing"_s)
        return u"Server sedang memproses indeks."_s;
    // Failed indexing also ends here: the status pill names the failure, while this text says what
    // can still be searched.
    return u"Isi file belum diindeks (hanya nama & metadata yang bisa dicari)."_s;
}

QString DriveDetailsScreenState::summary() const
{
    return core::memberText(m_file, "summary", {});
}

QStringList DriveDetailsScreenState::tags() const
{
    QStringList out;
    const Json &list = core::memberOf(m_file, "tags");
    if (list.is_array()) {
        for (const Json &t : list)
            out << core::textOf(t);
    }
    return out;
}

bool DriveDetailsScreenState::owner() const
{
    const auto me = api().myId();
    // An admin passes as owner of every file. Testing me first matters: two empty optionals
    // compare equal, so a file without an owner would otherwise belong to a user whose id is not
    // loaded.
    return api().role() == u"admin"_s || (me && core::memberText(m_file, "ownerId") == me);
}

bool DriveDetailsScreenState::canIndex() const
{
    // Edit rights alone are not enough for reindexing or OCR; restoring a version, in contrast,
    // does not ask for ownership.
    return api().canEdit() && owner();
}

bool DriveDetailsScreenState::canOcr() const
{
    return canOcrLocally(fileName(), core::memberText(m_file, "mime", {}));
}

bool DriveDetailsScreenState::canRestore() const
{
    return api().canEdit();
}

QString DriveDetailsScreenState::accessSubtitle() const
{
    return core::memberText(m_file, "visibility", {}) == u"private"_s
               ? u"Terbatas ke akun tertentu"_s
               : u"Seluruh workspace"_s;
}

QVariantList DriveDetailsScreenState::stats() const
{
    // No tiles at all until the insights have come, so zeros are not shown for counts that are
    // still unknown.
    if (!m_insights)
        return {};
    const Json &totals = core::memberOf(*m_insights, "totals");
    const auto tile = [](const QString &label, const QString &value, const QString &glyph) {
        return QVariantMap{{u"label"_s, label}, {u"value"_s, value}, {u"glyph"_s, glyph}};
    };
    const Json &bandwidth = core::memberOf(totals, "bandwidth");
    return {tile(u"Unduhan"_s, QString::number(totalOf(totals, "downloads")), u"download"_s),
            tile(u"Pratinjau"_s, QString::number(totalOf(totals, "previews")), u"visibility"_s),
            tile(u"Dibuka di Office"_s, QString::number(totalOf(totals, "officeOpens")),
                 u"edit_note"_s),
            tile(u"Bandwidth"_s,
                 core::formatBytes(bandwidth.is_number() ? bandwidth.get<double>() : 0),
                 u"swap_vert"_s)};
}

QVariantList DriveDetailsScreenState::versions() const
{
    QVariantList out;
    for (const Json &v : listOf(m_insights, "versions")) {
        const Json &size = core::memberOf(v, "size");
        const QString number = core::memberText(v, "versionNumber", {});
        // A version without a creator's name is credited to "Sistem"; events without a user name
        // are credited to "Tamu" instead.
        out << QVariantMap{
            {u"id"_s, core::memberText(v, "id", {})},
            {u"number"_s, number},
            {u"title"_s, u"Versi "_s + number + u" · "_s +
                             core::formatBytes(size.is_number() ? size.get<double>() : 0)},
            {u"subtitle"_s, core::memberText(v, "createdByName", u"Sistem"_s) + u" · "_s +
                                dateLabel(core::memberText(v, "createdAt", {}))}};
    }
    return out;
}

QVariantList DriveDetailsScreenState::events() const
{
    QVariantList out;
    for (const Json &e : listOf(m_insights, "events")) {
        // The list is taken in the order it arrives, so the cap keeps the first 40 entries.
        if (out.size() >= kMaxEvents)
            break;
        const QString action = core::memberText(e, "action", {});
        // The eye is the default glyph, so previews and unknown actions share it.
        QString glyph = u"visibility"_s;
        if (action == u"download"_s)
            glyph = u"download"_s;
        else if (action.startsWith(u"office"_s))
            glyph = u"edit_note"_s;
        QStringList parts{dateLabel(core::memberText(e, "createdAt", {}))};
        for (const char *key : {"source", "ipAddress"}) {
            const QString part = core::memberText(e, key, {});
            // Empty parts are left out, so an event without source and address shows its date with
            // no dangling separator.
            if (!part.isEmpty())
                parts << part;
        }
        out << QVariantMap{{u"title"_s, core::memberText(e, "userName", u"Tamu"_s) + u" · "_s +
                                            (action.isEmpty() ? QString() : accessLabel(action))},
                           {u"subtitle"_s, parts.join(u" · "_s)},
                           {u"glyph"_s, glyph}};
    }
    return out;
}

const Json &DriveDetailsScreenState::metadata() const
{
    // Both results are references: one to this static object, the other into m_file, where it
    // lasts only until start() or setKey() replaces the map.
    static const Json none = Json::object();
    const Json &m = core::memberOf(m_file, "metadata");
    return m.is_object() ? m : none;
}

QVariantList DriveDetailsScreenState::metaRows() const
{
    QVariantList out;
    for (const auto &[key, value] : metadata().items()) {
        // Objects and arrays are left to metaNested(), which tests the exact opposite, so each key
        // appears in one of the two lists.
        if (!value.is_object() && !value.is_array())
            out << QVariantMap{{u"label"_s, QString::fromStdString(key)},
                               {u"value"_s, core::textOf(value)}};
    }
    return out;
}

QVariantList DriveDetailsScreenState::metaNested() const
{
    QVariantList out;
    for (const auto &[key, value] : metadata().items()) {
        if (value.is_object() || value.is_array())
            out << QVariantMap{{u"key"_s, QString::fromStdString(key)},
                               {u"json"_s, nestedJson(value)}};
    }
    return out;
}

QString DriveDetailsScreenState::accessLabel(const QString &action)
{
    // The order of the tests decides mixed names: "office_preview" reads "menyunting" because the
    // office prefix is tried before "preview", and "share_view" reads "melihat" because "view" is
    // tried before "share". An unknown "file_moved" is shown as "file moved".
    const QString lower = action.toLower();
    if (lower.contains(u"download"_s))
        return u"mengunduh"_s;
    if (lower.startsWith(u"office"_s) || lower.contains(u"edit"_s))
        return u"menyunting"_s;
    if (lower.contains(u"preview"_s) || lower.contains(u"view"_s) || lower.contains(u"open"_s))
        return u"melihat"_s;
    if (lower.contains(u"share"_s))
        return u"membuka tautan"_s;
    return QString(action).replace(u'_', u' ');
}

QString DriveDetailsScreenState::dateLabel(const QString &text)
{
    if (text.isEmpty())
        return u"—"_s;
    // A zone-less text is taken as UTC and shown in local time: "2025-03-10 08:05:00" appears as
    // 15:05 at UTC+7. Text that is no date is returned as it came.
    const QDateTime at = QDateTime::fromString(driveIso(text).value_or(text), Qt::ISODateWithMs);
    if (!at.isValid())
        return text;
    // The locale is fixed to Indonesian, so day and month names match the other labels whatever
    // the system language.
    return QLocale(u"id_ID"_s).toString(at.toLocalTime(), u"ddd, d MMM yyyy · HH:mm"_s);
}

QString DriveDetailsScreenState::nestedJson(const Json &value)
{
    const QString text = QString::fromStdString(value.dump(2));
    return text.size() > kMaxNestedJson ? text.left(kMaxNestedJson) + u"\n…"_s : text;
}

void DriveDetailsScreenState::reload()
{
    core::detach(load(), lcDrive(), "drive details load");
}

QCoro::Task<> DriveDetailsScreenState::load()
{
    // One load at a time: a call made while another is waiting returns without sending a request
    // or a signal.
    if (m_loading)
        co_return;
    m_loading = true;
    QPointer<DriveDetailsScreenState> self(this);
    try {
        Json answer = co_await api().insights(fileId());
        if (!self)
            co_return;
        m_insights = std::move(answer);
        m_error.clear();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        // Earlier insights stay in place after a failure, so a failed refresh adds an error text
        // without emptying the lists.
        m_error = core::friendlyError(e);
    }
    // Reached after success and failure; if a path kept the flag set, every later load would
    // return at its first test.
    m_loading = false;
    Q_EMIT insightsChanged();
}

void DriveDetailsScreenState::setKey(const char *key, const QString &value)
{
    // A copy with the key set: the browser's map stays as the server sent it.
    Json copy = m_file;
    // Assignment adds the key when the map lacks it. The whole map is then replaced, so references
    // from metadata() must not be held across this call.
    copy[key] = core::utf8(value);
    m_file = std::move(copy);
    Q_EMIT fileChanged();
}

void DriveDetailsScreenState::setBusy(const QString &text)
{
    // A text that is not empty also locks out reindex() and ocr(), so whoever sets one has to
    // clear it when the work ends.
    m_busy = text;
    Q_EMIT busyChanged();
}

void DriveDetailsScreenState::markDirty()
{
    // The signal goes out just on the first change; later ones leave the mark as it is.
    if (m_dirty)
        return;
    m_dirty = true;
    Q_EMIT dirtyChanged();
}

void DriveDetailsScreenState::reindex()
{
    // The rights are tested again here because the method can be called without regard to what the
    // page shows. The task starts running inside the call and sets the busy text before its first
    // await, so a second tap already finds the lock.
    if (!m_busy.isEmpty() || !canIndex())
        return;
    core::detach(reindexTask(), lcDrive(), "drive details reindex");
}

QCoro::Task<> DriveDetailsScreenState::reindexTask()
{
    setBusy(u"Mengantre indeks ulang…"_s);
    QPointer<DriveDetailsScreenState> self(this);
    try {
        co_await api().reindex(fileId());
        if (!self)
            co_return;
        markDirty();
        // The server has merely accepted the job, so the local status becomes "processing", which
        // changes both the pill and the explanation without another fetch.
        setKey("status", u"processing"_s);
        Q_EMIT toast(u"Indeks ulang diproses di server"_s, false);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        Q_EMIT toast(core::friendlyError(e), true);
    }
    // The lock opens after success and failure alike; the early returns skip it because the object
    // no longer exists.
    setBusy({});
}

void DriveDetailsScreenState::ocr()
{
    if (!m_busy.isEmpty() || !canIndex() || !canOcr())
        return;
    core::detach(ocrTask(), lcDrive(), "drive details ocr");
}

QCoro::Task<> DriveDetailsScreenState::ocrTask()
{
    setBusy(u"Menyiapkan OCR…"_s);
    QPointer<DriveDetailsScreenState> self(this);
    try {
        // Built before the await: the compiler mishandles a lambda made inside an awaited call.
        StatusCallback onStatus = [self](const QString &status) {
            // Progress can still be reported after the screen has closed, hence the guarded
            // pointer instead of a plain this.
            if (self)
                self->setBusy(status);
        };
        const qint64 count = co_await ocrDriveFile(m_file, std::move(onStatus));
        if (!self)
            co_return;
        markDirty();
        // Zero characters leave the status as it was and show a warning; 1500 give "OCR selesai ·
        // 1.5rb karakter terindeks" and mark the file as indexed.
        if (count != 0) {
            setKey("status", u"indexed"_s);
            Q_EMIT toast(u"OCR selesai · "_s + charsLabel(count) + u" terindeks"_s, false);
        } else {
            Q_EMIT toast(u"Tidak ada teks yang terbaca"_s, true);
        }
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        Q_EMIT toast(u"OCR gagal. "_s + core::friendlyError(e), true);
    }
    setBusy({});
}

void DriveDetailsScreenState::restore(const QString &versionId)
{
    core::detach(restoreTask(versionId), lcDrive(), "drive details restore");
}

QCoro::Task<> DriveDetailsScreenState::restoreTask(QString versionId)
{
    // The version's number is looked up before the first await, since the insights may be replaced
    // while the request runs. An id that is not listed leaves it empty.
    QString number;
    for (const Json &v : listOf(m_insights, "versions")) {
        if (core::memberText(v, "id", {}) == versionId)
            number = core::memberText(v, "versionNumber", {});
    }
    QPointer<DriveDetailsScreenState> self(this);
    try {
        co_await api().restoreVersion(fileId(), versionId);
        if (!self)
            co_return;
        markDirty();
        Q_EMIT toast(u"Versi "_s + number + u" dipulihkan"_s, false);
        // Fetches the version list again after the restore. load() turns its own failures into the
        // error text, so they do not reach the catch below, and no member is touched after this
        // await, as the screen may have closed meanwhile.
        co_await load();
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(core::friendlyError(e), true);
    }
}

void DriveDetailsScreenState::accessSaved()
{
    // Marked before the request because the access change is already stored, whether or not
    // reading it back succeeds.
    markDirty();
    core::detach(accessTask(), lcDrive(), "drive details access");
}

QCoro::Task<> DriveDetailsScreenState::accessTask()
{
    QPointer<DriveDetailsScreenState> self(this);
    try {
        const Json record = co_await api().access(fileId());
        // Only the visibility is copied from the access record; the restricted pill and the access
        // subtitle are both computed from it.
        if (self)
            setKey("visibility", core::memberText(record, "visibility", {}));
    } catch (const std::exception &) {
        // The saved change stands; the pill shows the old visibility until the next opening.
    }
}

void DriveDetailsScreenState::copyMetadata()
{
    // Copies the whole metadata object as indented JSON, including nested values that nestedJson()
    // would cut at 6000.
    QGuiApplication::clipboard()->setText(QString::fromStdString(metadata().dump(2)));
    Q_EMIT toast(u"Metadata disalin"_s, false);
}

} // namespace velto::drive

#include "moc_drive_details_screen.cpp"
