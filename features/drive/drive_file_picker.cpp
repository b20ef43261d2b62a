/*
 * Lists stored files for a picker sheet and keeps the user's picks apart from the listing.
 * openWith resets the state and loads at once, while setQuery waits on the debounce timer; both
 * end in reload, which starts load as a detached coroutine. load and close share m_loadSeq, which
 * decides whether an answer may still write its result. Picks are held as whole file objects, so
 * they outlive a search that no longer lists them.
 */
#include "features/drive/drive_file_picker.h"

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

#include <QLoggingCategory>
#include <QPointer>
#include <QRegularExpression>

#include <algorithm>
#include <chrono>

Q_DECLARE_LOGGING_CATEGORY(lcDrive)

using namespace Qt::Literals::StringLiterals;

namespace velto::drive {

using core::Json;

namespace {

constexpr std::chrono::milliseconds kPickerSearchDelay{400};
// Sent with the request, before m_filter runs here, so a filtered listing can show fewer rows than
// the server returned.
constexpr int kPickerLimit = 100;

QString pickerFileId(const Json &file)
{
    return core::memberText(file, "id", {});
}

} // namespace

DriveFilePickerState::DriveFilePickerState(QObject *parent)
    : QObject(parent), m_debounce(core::Clock::instance().createTimer())
{
    connect(m_debounce.get(), &core::ClockTimer::timeout, this, &DriveFilePickerState::reload);
}

DriveFilePickerState::~DriveFilePickerState() = default;

bool DriveFilePickerState::isReferenceDocument(const Json &file)
{
    // Anchored to the end of the name and blind to case: "Laporan.DOCX" matches,
    // "laporan.docx.zip" does not.
    static const QRegularExpression documents(u"\\.(docx?|pptx?|pdf|md|txt)$"_s,
                                              QRegularExpression::CaseInsensitiveOption);
    return documents.match(core::memberText(file, "name", {})).hasMatch();
}

QString DriveFilePickerState::headerLine() const
{
    if (!m_multi)
        return m_subtitle;
    return QString::number(pickedCount()) + u" dipilih · "_s + m_subtitle;
}

QVariantList DriveFilePickerState::rows() const
{
    const bool dark = core::VeltoColors::isDark();
    QVariantList out;
    out.reserve(static_cast<qsizetype>(m_files.size()));
    for (const Json &file : m_files) {
        const QString id = pickerFileId(file);
        const Json &size = core::memberOf(file, "size");
        const QString when =
            core::relativeTime(driveIso(core::memberText(file, "updatedAt")).value_or(QString()));
        // The thumbnail address is built from the id, so a file without one gets an empty source.
        const bool thumb = hasDriveThumb(file) && !id.isEmpty();
        out << QVariantMap{
            {u"id"_s, id},
            {u"name"_s, core::memberText(file, "name", {})},
            {u"subtitle"_s,
             core::formatBytes(size.is_number() ? size.get<double>() : 0) + u" · "_s + when},
            {u"glyph"_s, driveFileIcon(file)},
            {u"tone"_s, driveFileColor(file, dark)},
            {u"thumb"_s,
             thumb ? core::AuthImageProvider::sourceFor(DriveApi::instance().thumbnailUrl(id))
                   : QString()},
            {u"chosen"_s, isPicked(id)}};
    }
    return out;
}

QString DriveFilePickerState::emptyTitle() const
{
    // A query of blanks counts as no search, matching the trimmed query that load sends.
    return m_query.trimmed().isEmpty() ? u"Belum ada file"_s : u"Tidak ada file yang cocok"_s;
}

QString DriveFilePickerState::emptyMessage() const
{
    return m_query.trimmed().isEmpty() ? QString() : u"Coba kata kunci lain."_s;
}

QString DriveFilePickerState::confirmLabel() const
{
    // An empty selection is labelled as all files, not as nothing chosen.
    return m_picked.empty() ? u"Semua file"_s
                            : u"Pakai "_s + QString::number(pickedCount()) + u" file"_s;
}

// Entries that are not objects are dropped. Only "documents" sets a filter; any other text leaves
// the predicate empty, and load then accepts every file.
void DriveFilePickerState::open(const QVariantList &initial, const QString &title,
                                const QString &subtitle, bool multi, const QString &filter)
{
    std::vector<Json> files;
    for (const QVariant &value : initial) {
        Json file = core::fromVariant(value);
        if (file.is_object())
            files.push_back(std::move(file));
    }
    Filter predicate;
    if (filter == u"documents"_s)
        predicate = &DriveFilePickerState::isReferenceDocument;
    openWith(files, title, subtitle, multi, std::move(predicate));
}

void DriveFilePickerState::openWith(const std::vector<Json> &initial, const QString &title,
                                    const QString &subtitle, bool multi, Filter filter)
{
    m_title = title;
    m_subtitle = subtitle;
    m_multi = multi;
    m_filter = std::move(filter);
    // Initial picks are taken as they are: they are neither run through the filter nor required to
    // appear in the listing.
    m_picked = initial;
    m_query.clear();
    m_files.clear();
    m_error.clear();
    Q_EMIT setupChanged();
    reload();
}

void DriveFilePickerState::setQuery(const QString &text)
{
    m_query = text;
    m_debounce->start(kPickerSearchDelay);
}

void DriveFilePickerState::reload()
{
    // A direct reload takes the place of a search still waiting on the timer; otherwise the same
    // query could be sent twice.
    m_debounce->stop();
    core::detach(load(), lcDrive(), "drive file picker");
}

void DriveFilePickerState::close()
{
    m_debounce->stop();
    // Answers still on their way belong to a sheet that is gone.
    ++m_loadSeq;
}

QCoro::Task<> DriveFilePickerState::load()
{
    // Each load takes a new number. If load 4 answers after load 5 has started, 4 no longer equals
    // m_loadSeq and its answer is dropped, so slow replies cannot overwrite newer rows.
    const int seq = ++m_loadSeq;
    m_loading = true;
    Q_EMIT rowsChanged();
    DriveFilesQuery query;
    query.q = m_query.trimmed();
    query.recursive = true;
    query.limit = kPickerLimit;
    // A search looks through every folder; without one the listing starts at the top level.
    if (query.q.isEmpty())
        query.folder = u"/"_s;
    // The sheet's state may be destroyed while the request runs. self must be tested before
    // m_loadSeq, because reading that member already needs a living object; the catch branch
    // follows the same order.
    QPointer<DriveFilePickerState> self(this);
    try {
        const Json reply = co_await DriveApi::instance().files(query);
        if (!self || seq != m_loadSeq)
            co_return;
        // Rows are gathered in a local list and swapped in only when complete, so an exception on
        // the way leaves m_files untouched.
        std::vector<Json> files;
        for (Json &file : DriveApi::rows(core::memberOf(reply, "files"))) {
            if (!m_filter || m_filter(file))
                files.push_back(std::move(file));
        }
        m_files = std::move(files);
        m_error.clear();
    } catch (const std::exception &e) {
        if (!self || seq != m_loadSeq)
            co_return;
        // The rows of an earlier load stay; the error shows only where none are left.
        m_error = core::friendlyError(e);
    }
    // Reached after success and failure alike, but not by an outdated load, which must not end the
    // loading state of its successor.
    m_loading = false;
    Q_EMIT rowsChanged();
    Q_EMIT pickedChanged();
}

bool DriveFilePickerState::isPicked(const QString &id) const
{
    return std::any_of(m_picked.begin(), m_picked.end(),
                       [&](const Json &file) { return pickerFileId(file) == id; });
}

// Removing works on the picks alone, so a file the current search does not list can still be
// unpicked, and duplicates of one id go together. Adding needs a listed row; an unknown id changes
// nothing and sends no signal.
void DriveFilePickerState::toggle(const QString &id)
{
    if (isPicked(id)) {
        std::erase_if(m_picked, [&](const Json &file) { return pickerFileId(file) == id; });
    } else {
        const auto listed = std::find_if(m_files.begin(), m_files.end(), [&](const Json &file) {
            return pickerFileId(file) == id;
        });
        if (listed == m_files.end())
            return;
        m_picked.push_back(*listed);
    }
    Q_EMIT pickedChanged();
}

void DriveFilePickerState::clearPicked()
{
    m_picked.clear();
    Q_EMIT pickedChanged();
}

// Initial picks come first, then files in the order they were toggled on.
QVariantList DriveFilePickerState::picked() const
{
    QVariantList out;
    for (const Json &file : m_picked)
        out << core::toVariant(file);
    return out;
}

// Answers with a list of one file, or an empty list when the id is not in the current listing. The
// picks are neither consulted nor changed.
QVariantList DriveFilePickerState::choose(const QString &id) const
{
    for (const Json &file : m_files) {
        if (pickerFileId(file) == id)
            return {core::toVariant(file)};
    }
    return {};
}

} // namespace velto::drive

#include "moc_drive_file_picker.cpp"
