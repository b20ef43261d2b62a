/*
 * Offers the ways out for a finished file and carries out the one picked. show() stores the file
 * and its source, builds the rows and lets prepare() measure the size, after which ready is
 * emitted. choose() takes a row's key and either starts a coroutine for storage, gallery or
 * sharing, or emits routeRequested for another screen. Saving to the storage may ask for a folder,
 * and answerFolder() passes the pick back to the waiting coroutine. Results come out as toasts.
 */
#include "features/editor/editor_export.h"

#include "core/async.h"
#include "core/format/formatters.h"
#include "core/json_variant.h"
#include "core/platform/app_files.h"
#include "features/editor/editor_drive.h"
#include "features/editor/editor_keep_copies.h"

#include <QCoroSignal>
#include <QLoggingCategory>
#include <QPointer>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::editor {

namespace {

Q_LOGGING_CATEGORY(lcEditorExport, "velto.editor")

QVariantMap exportRow(const QString &key, const QString &label, const QString &glyph,
                      const QString &subtitle = {})
{
    return {{u"key"_s, key}, {u"label"_s, label}, {u"subtitle"_s, subtitle}, {u"glyph"_s, glyph}};
}

// The file's folder is shown; where it cannot be, the toast says so and a copy is kept in a
// folder the person picks, so that the result is not left in a temporary folder.
QCoro::Task<> shareTelling(QPointer<EditorExportState> self, QString path, QString name)
{
    const core::AppFiles::Told told = co_await core::AppFiles::shareFileTold(path, QString(), name);
    // An empty note means there is nothing to tell. Once the state is gone, the copy below is not
    // offered either.
    if (!self || told.note.isEmpty())
        co_return;
    if (!told.failed()) {
        Q_EMIT self->toast(told.note, false);
        co_return;
    }
    Q_EMIT self->toast(told.note + u" Pilih folder untuk menyimpan salinannya."_s, true);
    std::vector<std::pair<QString, QString>> files;
    files.emplace_back(std::move(path), std::move(name));
    // An empty result brings no message. The pointer is tested again because the wait may outlast
    // the screen.
    const std::optional<KeptCopies> kept = co_await keepCopiesInPickedFolder(std::move(files));
    if (self && kept)
        Q_EMIT self->toast(kept->text, kept->bad);
}

} // namespace

// The keys are the answers choose() compares against, so a row added here needs a branch there.
QVariantList exportRows(const ExportOffer &offer, const std::optional<EditorSource> &source)
{
    QVariantList rows;
    const bool fromDrive = source && source->driveFile.has_value();
    rows << exportRow(u"drive"_s, u"Simpan ke VelDrive"_s, u"cloud_upload"_s,
                      fromDrive ? u"Di folder asal, sebagai berkas baru"_s : QString());
    if (offer.media)
        rows << exportRow(u"gallery"_s, u"Simpan ke galeri"_s, u"photo_library"_s);
    rows << exportRow(u"share"_s, u"Bagikan / simpan ke perangkat"_s, u"share"_s);
    if (offer.allowPost)
        rows << exportRow(u"post"_s, u"Posting ke Komunitas"_s, u"forum"_s);
    if (offer.allowSign)
        rows << exportRow(u"sign"_s, u"Tanda tangani (TTE VELTO)"_s, u"draw"_s);
    return rows;
}

bool exportsAsVideo(const QString &name)
{
    // Lower case comes first, so "Klip.MP4" counts as video; a name with another ending goes to
    // the gallery as no video.
    const QString lower = name.toLower();
    return lower.endsWith(u".mp4"_s) || lower.endsWith(u".mov"_s);
}

EditorExportState::EditorExportState(QObject *parent) : QObject(parent) {}

void EditorExportState::show(const QString &path, const QString &name, const QVariant &source,
                             bool allowPost, bool allowSign, bool media)
{
    m_path = path;
    m_name = name;
    m_source = EditorSource::fromVariant(source);
    m_rows = exportRows({allowPost, allowSign, media}, m_source);
    m_sizeText.clear();
    Q_EMIT changed();
    prepare(path);
}

QCoro::Task<> EditorExportState::prepare(QString path)
{
    QPointer<EditorExportState> self(this);
    // Each show() takes a new number. If a second file is shown while the first is being measured,
    // the first finds a higher number than its own and ends without setting the size or emitting
    // ready.
    const int generation = ++m_generation;
    qint64 size = 0;
    try {
        size = co_await core::AppFiles::length(path);
    } catch (const std::exception &) {
        // A file that cannot be measured is shown with size 0, and ready is still emitted.
        size = 0;
    }
    if (!self || generation != m_generation)
        co_return;
    m_sizeText = core::formatBytes(static_cast<double>(size));
    Q_EMIT changed();
    Q_EMIT ready();
}

void EditorExportState::choose(const QString &answer)
{
    if (m_path.isEmpty())
        return;
    if (answer == u"drive"_s) {
        saveDrive();
    } else if (answer == u"gallery"_s) {
        saveGallery();
    } else if (answer == u"share"_s) {
        core::detach(shareTelling(QPointer<EditorExportState>(this), m_path, m_name),
                     lcEditorExport(), "export share");
    } else if (answer == u"post"_s) {
        Q_EMIT routeRequested(u"/social/new"_s, QVariantList{m_path});
    } else if (answer == u"sign"_s) {
        // The stored file's record goes along with the new path, so the next screen can still tell
        // the original's folder and visibility.
        const EditorSource next{m_path, m_name, m_source ? m_source->driveFile : std::nullopt};
        Q_EMIT routeRequested(u"/editor/sign"_s, next.toVariant());
    }
}

void EditorExportState::answerFolder(const QString &folderId)
{
    Q_EMIT folderAnswered(folderId);
}

QCoro::Task<> EditorExportState::saveDrive()
{
    QPointer<EditorExportState> self(this);
    // Copies are taken before the wait, because show() may put another file into the members while
    // the folder question is open.
    const QString path = m_path;
    const QString name = m_name;
    const std::optional<EditorSource> source = m_source;
    const FolderAsk ask = folderAskOf(this);
    try {
        // An empty result stands for a dismissed folder question, which ends without a toast.
        const auto stored = co_await saveToDrive(path, name, source, ask);
        if (self && stored)
            Q_EMIT toast(u"Tersimpan di VelDrive: "_s + name, false);
    } catch (...) {
        if (self)
            Q_EMIT toast(saveToDriveError(std::current_exception()), true);
    }
}

QCoro::Task<> EditorExportState::saveGallery()
{
    QPointer<EditorExportState> self(this);
    const QString path = m_path;
    const bool video = exportsAsVideo(m_name);
    try {
        const QString album = u"VELTO"_s;
        const bool saved = co_await core::AppFiles::saveToGallery(path, album, video);
        // A plain refusal becomes an exception so that it shares the message of the other failures
        // below.
        if (!saved)
            throw std::runtime_error("Galeri tidak dapat diakses.");
        if (self)
            Q_EMIT toast(u"Tersimpan di galeri"_s, false);
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(u"Gagal menyimpan ke galeri. "_s + editorError(e), true);
    }
}

} // namespace velto::editor
