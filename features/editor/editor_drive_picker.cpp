/*
 * Lists stored files for the picker sheet. open() and search() set the extensions and query and go
 * through reload() to load(), which sends one query per extension, merges the replies, drops what
 * editorPickerTakes() refuses and emits changed so that the view reads rows() again. choose() then
 * looks a tapped id up in the same list. m_opening ties a load to the opening it began in: open()
 * and close() raise it, and a load that finds another number leaves the state alone.
 */
#include "features/editor/editor_drive_picker.h"

#include "core/api/auth_image_provider.h"
#include "core/async.h"
#include "core/format/formatters.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "core/theme/velto_palette.h"
#include "features/drive/drive_api.h"
#include "features/drive/drive_common.h"
#include "features/editor/editor_common.h"

#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>
#include <exception>
#include <set>

using namespace Qt::Literals::StringLiterals;

namespace velto::editor {

using core::Json;

namespace {

Q_LOGGING_CATEGORY(lcEditorPicker, "velto.editor")

constexpr int kEditorPickerLimit = 60;

QString editorPickerId(const Json &file)
{
    return core::memberText(file, "id", {});
}

// ".pdf, .docx" for the extensions.
QString editorPickerExtensions(const QStringList &extensions)
{
    QStringList dotted;
    for (const QString &ext : extensions)
        dotted << u"."_s + ext;
    return dotted.join(u", "_s);
}

} // namespace

std::vector<Json> mergeDriveReplies(const std::vector<Json> &replies)
{
    std::vector<Json> out;
    std::set<QString> seen;
    for (const Json &reply : replies) {
        for (Json &file : drive::DriveApi::rows(core::memberOf(reply, "files"))) {
            // insert() reports true the first time an id is seen, so a file found by two queries
            // is listed once, as the earlier reply gave it.
            if (seen.insert(editorPickerId(file)).second)
                out.push_back(std::move(file));
        }
    }
    // The dates are compared as text, which follows time as long as they share one format with the
    // year first. Equal texts keep the order of the replies, and an empty one sorts last.
    std::stable_sort(out.begin(), out.end(), [](const Json &a, const Json &b) {
        return core::memberText(a, "updatedAt", {}) > core::memberText(b, "updatedAt", {});
    });
    return out;
}

bool editorPickerTakes(const Json &file, const QStringList &extensions)
{
    const QString ext = drive::fileExt(file);
    // Parameters after the semicolon are cut off: "Application/PDF; charset=binary" becomes
    // "application/pdf".
    const QString mime = core::memberText(file, "mime", {}).toLower().section(u';', 0, 0).trimmed();
    if (ext.isEmpty() && mime.isEmpty())
        return true;
    if (extensions.contains(ext))
        return true;
    // The subtype has to equal an extension: "image/png" fits "png", but "image/jpeg" does not fit
    // "jpg".
    const qsizetype slash = mime.indexOf(u'/');
    return slash > 0 && extensions.contains(mime.mid(slash + 1));
}

EditorDrivePickerState::EditorDrivePickerState(QObject *parent) : QObject(parent) {}

QVariantList EditorDrivePickerState::rows() const
{
    const bool dark = core::VeltoColors::isDark();
    QVariantList out;
    out.reserve(static_cast<qsizetype>(m_files.size()));
    for (const Json &file : m_files) {
        const QString id = editorPickerId(file);
        const Json &size = core::memberOf(file, "size");
        // The thumbnail address is built from the id, so a file without one gets an empty text
        // instead.
        const bool thumb = drive::hasDriveThumb(file) && !id.isEmpty();
        out << QVariantMap{
            {u"id"_s, id},
            {u"name"_s, core::memberText(file, "name", {})},
            {u"subtitle"_s, core::formatBytes(size.is_number() ? size.get<double>() : 0) +
                                u" · "_s +
                                core::formatDate(core::memberText(file, "updatedAt", {}))},
            {u"glyph"_s, drive::driveFileIcon(file)},
            {u"tone"_s, drive::driveFileColor(file, dark)},
            {u"thumb"_s, thumb ? core::AuthImageProvider::sourceFor(
                                     drive::DriveApi::instance().thumbnailUrl(id))
                               : QString()}};
    }
    return out;
}

QString EditorDrivePickerState::hint() const
{
    return u"Cari "_s + editorPickerExtensions(m_extensions);
}

QString EditorDrivePickerState::emptyTitle() const
{
    return m_query.isEmpty() ? u"Belum ada berkas yang cocok"_s : u"Tidak ditemukan"_s;
}

QString EditorDrivePickerState::emptyMessage() const
{
    return m_query.isEmpty() ? u"Tidak ada berkas "_s + editorPickerExtensions(m_extensions) +
                                   u" di VelDrive Anda."_s
                             : u"Coba kata kunci lain."_s;
}

void EditorDrivePickerState::open(const QStringList &extensions)
{
    // Loads of an earlier opening now fail their check and cannot fill this list with files of
    // other extensions.
    ++m_opening;
    m_extensions = extensions;
    m_query.clear();
    m_files.clear();
    m_error.clear();
    reload();
}

void EditorDrivePickerState::search(const QString &text)
{
    m_query = text.trimmed();
    reload();
}

void EditorDrivePickerState::reload()
{
    core::detach(load(), lcEditorPicker(), "editor drive picker");
}

QVariantMap EditorDrivePickerState::choose(const QString &id) const
{
    const auto it = std::find_if(m_files.begin(), m_files.end(),
                                 [&](const Json &file) { return editorPickerId(file) == id; });
    return it == m_files.end() ? QVariantMap() : core::toVariant(*it).toMap();
}

void EditorDrivePickerState::close()
{
    ++m_opening;
}

QCoro::Task<> EditorDrivePickerState::load()
{
    const int opening = m_opening;
    m_loading = true;
    m_error.clear();
    Q_EMIT changed();
    QPointer<EditorDrivePickerState> self(this);
    // One query per extension, every one of them, all started before any is awaited.
    std::vector<QCoro::Task<Json>> queries;
    for (const QString &ext : m_extensions) {
        drive::DriveFilesQuery query;
        query.q = m_query;
        query.recursive = true;
        query.ext = ext;
        // The limit holds per query, so two extensions ask for up to 120 files before merging.
        query.limit = kEditorPickerLimit;
        queries.push_back(drive::DriveApi::instance().files(std::move(query)));
    }
    std::vector<Json> replies;
    std::exception_ptr failure;
    // The remaining queries are still awaited after one fails, and the first exception is kept.
    // The loop uses locals alone, since the object may be gone by now.
    for (auto &query : queries) {
        try {
            replies.push_back(co_await std::move(query));
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    // A reload while another runs does not stop it: whichever ends last sets the list.
    if (!self || opening != m_opening)
        co_return;
    m_loading = false;
    // One failed query rejects the whole load: the earlier rows stay and the replies that did
    // arrive are dropped. With rows listed, error() gives an empty text, so the toast has to carry
    // the message.
    if (failure) {
        m_error = editorError(failure);
        if (!m_files.empty())
            Q_EMIT toast(m_error, true);
    } else {
        m_files = mergeDriveReplies(replies);
        std::erase_if(m_files,
                      [&](const Json &file) { return !editorPickerTakes(file, m_extensions); });
    }
    Q_EMIT changed();
}

} // namespace velto::editor

#include "moc_editor_drive_picker.cpp"
