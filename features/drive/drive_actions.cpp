// The browser's file and folder menus and their actions, the bulk actions over the selection and
// the share-link dialog.
#include "features/drive/drive_screen_state.h"

#include "core/api/api_exception.h"
#include "core/api/auth_image_provider.h"
#include "core/api/vov_oda.h"
#include "core/app_paths.h"
#include "core/async.h"
#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "core/router/safe_go_router.h"
#include "core/theme/velto_palette.h"
#include "core/ui/external_links.h"
#include "core/ui/remote_file.h"
#include "features/drive/drive_api.h"
#include "features/drive/drive_common.h"
#include "features/drive/drive_extract.h"
#include "features/drive/drive_share.h"
#include "widgets/velto_one_app_state.h"

#include <nlohmann/json.hpp>

#include <QClipboard>
#include <QGuiApplication>
#include <QLoggingCategory>

#include <QCoroSignal>

// Builds the menus the browser shows for a file or folder and runs the action whose key comes
// back. fileAction() and folderAction() start a detached coroutine that compares the key and then
// calls DriveApi, waits for a dialog answer or emits a signal for the view. Bulk actions copy the
// selection and send one request per file, one after another. The state object can be destroyed
// while a coroutine is suspended, so the coroutines hold a QPointer to it and test it before
// touching members again. After a change on the server, load() or reloadCounted() refreshes what
// is shown.
Q_DECLARE_LOGGING_CATEGORY(lcDrive)

using namespace Qt::Literals::StringLiterals;

namespace velto::drive {

using core::Json;

namespace {

// Travels as a plain int through bulkConfirmed() and bulk(), because the type is local to this
// source file. bulk() handles a move in its default branch, so a new value needs its own case
// there or it would run as a move.
enum BulkOp { BulkTrash, BulkRestore, BulkPermanent, BulkMove };

// One menu row or tile. The key has to match a branch in fileActionTask() or folderActionTask(); a
// key without a branch ends there silently. An omitted subtitle or tone is still present in the
// map, as an empty string.
QVariantMap entry(const QString &key, const QString &label, const QString &glyph,
                  const QString &subtitle = {}, const QString &tone = {})
{
    return {{u"key"_s, key},
            {u"label"_s, label},
            {u"glyph"_s, glyph},
            {u"subtitle"_s, subtitle},
            {u"tone"_s, tone}};
}

// The failure of one item of a bulk run, in a word: refused rights, a missing file, or else
// "gagal".
QString bulkCause(const std::exception &error)
{
    // Exceptions of other types carry no status and fall through to the general word at the end.
    if (const auto *api = dynamic_cast<const core::ApiException *>(&error)) {
        if (api->status() == 401 || api->status() == 403)
            return u"tidak punya akses"_s;
        if (api->status() == 404)
            return u"tidak ditemukan"_s;
        // 0 is not an HTTP status, so it is kept apart from refusals that a server really sent.
        if (api->status() == 0)
            return u"tidak terhubung"_s;
    }
    // bulk() compares against this same word to decide whether a cause is worth putting in
    // brackets, so both places have to change together.
    return u"gagal"_s;
}

} // namespace

// The editor entries of a storage file by its kind.
QVariantList editorSheetActions(const Json &file)
{
    // Lower-cased once because endsWith() and == are case sensitive: "SCAN.PDF" has to match
    // ".pdf" below.
    const QString name = core::memberText(file, "name", {}).toLower();
    const QString mime = core::memberText(file, "mime", {}).toLower();
    // Compares with the lowered name, so the extensions passed in must be lower case and include
    // the dot.
    const auto ends = [&](std::initializer_list<const char16_t *> exts) {
        for (const char16_t *e : exts) {
            if (name.endsWith(QStringView(e)))
                return true;
        }
        return false;
    };
    // Either sign is enough: a file called "scan" with the PDF type counts, and so does "scan.pdf"
    // with a generic type.
    const bool pdf = mime == u"application/pdf"_s || name.endsWith(u".pdf"_s);
    // The extension alone is enough. The SVG and GIF exclusions belong only to the MIME half, so
    // "a.png" is an image whatever its type says, while "a.gif" sent as image/gif is not.
    const bool image =
        ends({u".jpg", u".jpeg", u".png", u".webp"}) ||
        (mime.startsWith(u"image/"_s) && !mime.contains(u"svg"_s) && mime != u"image/gif"_s);
    // Judged by extension only; an office MIME type on a name without one of these endings adds no
    // row.
    const bool office = ends({u".doc", u".docx", u".odt", u".rtf", u".xls", u".xlsx", u".ods",
                              u".csv", u".ppt", u".pptx", u".odp", u".htm", u".html"});
    const bool video = ends({u".mp4", u".mov", u".m4v", u".webm"}) || mime.startsWith(u"video/"_s);
    QVariantList rows;
    if (pdf) {
        rows << entry(u"sign"_s, u"Tanda tangani PDF"_s, u"draw"_s,
                      u"TTE VELTO dengan QR & kode verifikasi"_s, u"accent"_s)
             << entry(u"editpdf"_s, u"Edit PDF"_s, u"edit_note"_s,
                      u"Anotasi, isi formulir, gabung/pisah/urutkan halaman"_s);
    }
    // PDFs and office files share one key and differ only in the subtitle. "a.pdf" thus ends up
    // with sign, editpdf and pdftools, while "a.docx" gets pdftools alone.
    if (pdf || office)
        rows << entry(u"pdftools"_s, u"Alat PDF"_s, u"picture_as_pdf"_s,
                      pdf ? u"Kompres, konversi, OCR, PDF/A, kunci, watermark"_s
                          : u"Konversi ke PDF"_s);
    if (image)
        rows << entry(u"editphoto"_s, u"Edit foto"_s, u"photo_filter"_s,
                      u"Potong, filter, teks, stiker, blur"_s);
    if (video)
        rows << entry(u"editvideo"_s, u"Edit video"_s, u"movie_edit"_s,
                      u"Potong, bisu, sampul, teks → Reels"_s);
    return rows;
}

// --- Menus

QVariantMap DriveScreenState::fileMenu(const QString &id) const
{
    // The pointer is used without a copy because this method never suspends. An unknown id gives
    // an empty map, without even a header.
    const Json *found = fileById(id);
    if (!found)
        return {};
    const Json &file = *found;
    const bool owned = ownsFile(file);
    const bool modifiable = canModify(file);
    const bool edit = api().canEdit();
    const Json &size = core::memberOf(file, "size");
    // A size that is missing or not a number is shown as 0 bytes, since get<double>() on a JSON
    // string would throw. An update time that driveIso() cannot read is passed on as an empty
    // string.
    const QVariantMap header{
        {u"title"_s, core::memberText(file, "name", {})},
        {u"subtitle"_s,
         core::formatBytes(size.is_number() ? size.get<double>() : 0) + u" · "_s +
             core::memberText(file, "ownerName", {}) + u" · "_s +
             core::formatDate(driveIso(core::memberText(file, "updatedAt")).value_or(QString()))},
        {u"glyph"_s, driveFileIcon(file)},
        {u"tone"_s, driveFileColor(file, core::VeltoColors::isDark())},
        {u"thumb"_s, hasDriveThumb(file)
                         ? core::AuthImageProvider::sourceFor(api().thumbnailUrl(id))
                         : QString()}};
    QVariantList tiles;
    QVariantList rows;
    // The trash has a menu of its own and returns early: restoring for everyone, final deletion
    // only for an admin, and an empty tile list so the map keeps the same three keys.
    if (m_trash) {
        rows << entry(u"restore"_s, u"Pulihkan"_s, u"restore"_s);
        if (api().isAdmin())
            rows << entry(u"permanent"_s, u"Hapus permanen"_s, u"delete_forever"_s, {}, u"bad"_s);
        return {{u"header"_s, header}, {u"tiles"_s, tiles}, {u"rows"_s, rows}};
    }
    tiles << entry(u"preview"_s, u"Buka"_s, u"visibility"_s)
          << entry(u"sharefile"_s, u"Kirim"_s, u"share"_s);
    // A share link needs both the edit right and ownership; the two tiles before it need neither.
    if (edit && owned)
        tiles << entry(u"share"_s, u"Tautan"_s, u"link"_s);
    tiles << entry(u"ai"_s, u"Tanya AI"_s, u"auto_awesome"_s, {}, u"ai"_s);
    rows << entry(u"details"_s, u"Detail & riwayat"_s, u"info"_s)
         << entry(u"open"_s, u"Unduh & buka di aplikasi lain"_s, u"download"_s);
    // Added without a rights check; choosing one of these rows downloads a copy and opens an
    // editor on it.
    rows << editorSheetActions(file);
    // Ownership is enough here, without the edit right. The subtitle says "Terbatas" only for the
    // exact value "private"; anything else, a missing value included, reads as the whole
    // workspace.
    if (owned)
        rows << entry(u"access"_s, u"Atur akses"_s, u"shield"_s,
                      core::memberText(file, "visibility", {}) == u"private"_s
                          ? u"Terbatas"_s
                          : u"Seluruh workspace"_s);
    // These three share one condition because all of them end in the same api().update() call.
    if (modifiable)
        rows << entry(u"rename"_s, u"Ganti nama"_s, u"drive_file_rename_outline"_s)
             << entry(u"move"_s, u"Pindahkan"_s, u"drive_file_move"_s)
             << entry(u"tags"_s, u"Tag"_s, u"label"_s);
    const QString mime = core::memberText(file, "mime", {});
    if (edit && owned && canOcrLocally(core::memberText(file, "name", {}), mime)) {
        // The status changes only the subtitle and the tone; the row is offered whether or not the
        // file is marked as needing OCR.
        const bool needs = core::memberText(file, "status", {}) == u"needs_ocr"_s;
        rows << entry(u"ocr"_s, u"OCR lokal"_s, u"document_scanner"_s,
                      needs ? u"File ini perlu OCR agar bisa dicari"_s
                            : u"Baca teks dari gambar/PDF di perangkat"_s,
                      needs ? u"warn"_s : QString());
    }
    if (edit && owned)
        rows << entry(u"reindex"_s, u"Indeks ulang"_s, u"refresh"_s);
    if (owned)
        rows << entry(u"trash"_s, u"Pindahkan ke sampah"_s, u"delete"_s, {}, u"bad"_s);
    return {{u"header"_s, header}, {u"tiles"_s, tiles}, {u"rows"_s, rows}};
}

// Same shape as the file menu but without tiles, and empty for an unknown id. The header texts
// come from folderRow(), so they are not formatted a second time here.
QVariantMap DriveScreenState::folderMenu(const QString &id) const
{
    const Json *found = nullptr;
    for (const Json &f : m_folders) {
        if (core::memberText(f, "id", {}) == id)
            found = &f;
    }
    if (!found)
        return {};
    const Json &folder = *found;
    const bool owned = ownsFolder(folder);
    const bool edit = api().canEdit();
    const QVariantMap row = folderRow(folder);
    QVariantList rows;
    rows << entry(u"open"_s, u"Buka"_s, u"folder_open"_s);
    if (edit)
        rows << entry(u"sub"_s, u"Buat subfolder"_s, u"create_new_folder"_s);
    if (edit && owned)
        rows << entry(u"share"_s, u"Bagikan tautan folder"_s, u"link"_s);
    if (owned)
        rows << entry(u"access"_s, u"Atur akses"_s, u"shield"_s, u"Workspace atau akun tertentu"_s);
    // Nothing here checks that the folder is empty; the label only tells the user about the
    // condition.
    if (edit && owned)
        rows << entry(u"rename"_s, u"Ganti nama"_s, u"drive_file_rename_outline"_s)
             << entry(u"delete"_s, u"Hapus folder (harus kosong)"_s, u"delete"_s, {}, u"bad"_s);
    return {{u"header"_s, QVariantMap{{u"title"_s, row.value(u"name"_s)},
                                      {u"subtitle"_s, row.value(u"subtitle"_s)},
                                      {u"restricted"_s, row.value(u"restricted"_s)}}},
            {u"rows"_s, rows}};
}

// --- Opening

void DriveScreenState::openFile(const QString &id)
{
    if (const Json *file = fileById(id))
        openFileMap(*file);
}

// Takes the whole record instead of an id, so openStoredFile() can pass a file that is not in the
// current list.
void DriveScreenState::openFileMap(const Json &file)
{
    if (isOfficeDoc(file)) {
        // Office documents open in the document server's editor inside the program.
        Q_EMIT officeRequested(core::toVariant(file).toMap());
        return;
    }
    Q_EMIT previewRequested(core::toVariant(file).toMap());
}

// --- File actions

void DriveScreenState::fileAction(const QString &id, const QString &key)
{
    // The caller gets control back at once; the task reports its own failures as toasts.
    core::detach(fileActionTask(id, key), lcDrive(), "drive file action");
}

// The parameters are taken by value on purpose: fileAction() returns at the first suspension, and
// references to its arguments could dangle afterwards.
QCoro::Task<> DriveScreenState::fileActionTask(QString id, QString key)
{
    const Json *listed = fileById(id);
    if (!listed)
        co_return;
    // Copied before the first co_await, because a reload during a suspension may replace the list
    // that the pointer leads into.
    const Json file = *listed;
    const QString name = core::memberText(file, "name", {});
    QPointer<DriveScreenState> self(this);
    // Both callbacks may run while this task is suspended, so they hold the QPointer and not a
    // bare this. As named locals they stay in the coroutine frame for the whole awaited call.
    const std::function<void(const QString &)> onError = [self](const QString &text) {
        if (self)
            self->showToast(text, true);
    };
    const std::function<void(const QString &)> onInfo = [self](const QString &text) {
        if (self)
            self->showToast(text);
    };
    try {
        if (key == u"preview"_s) {
            openFileMap(file);
        } else if (key == u"details"_s) {
            Q_EMIT detailsRequested(id);
        } else if (key == u"ai"_s) {
            const QVariantList scope{core::toVariant(file)};
            Q_EMIT aiRequested(scope);
        } else if (key == u"access"_s) {
            Q_EMIT accessRequested(id, name, false);
        } else if (key == u"open"_s || key == u"sharefile"_s) {
            // The name is handed on with the download. The exception lands in the catch at the end
            // and becomes an ordinary error toast.
            if (name.isEmpty())
                throw std::runtime_error("file without a name");
            co_await core::openRemoteFile(api().client(), api().downloadUrl(id), name,
                                          key == u"sharefile"_s, onError, onInfo);
        } else if (key == u"share"_s) {
            if (name.isEmpty())
                throw std::runtime_error("file without a name");
            co_await shareDialog(id, name, false);
        } else if (key == u"rename"_s) {
            // No answer and an empty answer both leave the name as it is, and no request is sent.
            const auto answer = co_await prompt(u"Ganti nama"_s, name);
            if (!self || !answer || answer->isEmpty())
                co_return;
            DriveApi::FileUpdate change;
            change.name = *answer;
            co_await api().update(id, change);
            if (self)
                co_await load(false, true);
        } else if (key == u"move"_s) {
            co_await moveFile(file);
        } else if (key == u"tags"_s) {
            QStringList current;
            const Json &tagList = core::memberOf(file, "tags");
            if (tagList.is_array()) {
                for (const Json &t : tagList)
                    current << core::textOf(t);
            }
            const auto answer = co_await prompt(u"Tag (pisahkan koma)"_s, current.join(u", "_s));
            // Unlike renaming, an empty answer is accepted here: it produces an empty tag list,
            // which is sent as the new value.
            if (!self || !answer)
                co_return;
            // Splits at commas, trims each part and drops blanks: "a, , b" becomes "a" and "b".
            // Repeated tags are kept as typed.
            QStringList tags;
            for (const QString &part : answer->split(u','))
                if (!part.trimmed().isEmpty())
                    tags << part.trimmed();
            DriveApi::FileUpdate change;
            change.tags = tags;
            co_await api().update(id, change);
            if (self)
                co_await load(false, true);
        } else if (key == u"ocr"_s) {
            co_await ocr(file);
        } else if (key == u"sign"_s || key == u"editpdf"_s || key == u"editphoto"_s ||
                   key == u"editvideo"_s || key == u"pdftools"_s) {
            // The editors come with the document tools; the file is fetched for them first.
            const QString path =
                core::AppPaths::privateTempFile(id, core::memberText(file, "updatedAt", {}),
                                                u"."_s + core::safeFileName(fileExt(file)));
            // Has its own catch so that a failed download gets a message about the file instead of
            // the general one from the outer handler.
            try {
                co_await api().client().download(api().downloadUrl(id), path);
            } catch (const std::exception &) {
                if (self)
                    showToast(u"Berkas gagal diunduh. Coba lagi."_s, true);
                co_return;
            }
            if (!self)
                co_return;
            // The editors take the downloaded file as an editor source map, which keeps the
            // stored file so that results can be saved beside it.
            const QVariantMap source{{u"path"_s, path},
                                     {u"name"_s, core::memberText(file, "name", {})},
                                     {u"drive"_s, true},
                                     {u"driveFile"_s, core::toVariant(file)}};
            core::SafeGoRouter *router = core::VeltoOneAppState::instance().router();
            if (!router)
                co_return;
            // The first three routes take the source map directly. Photo and video share one
            // route, so the source is wrapped in a map whose "open" value tells them apart.
            if (key == u"pdftools"_s)
                router->push(u"/pdf-tools"_s, source);
            else if (key == u"sign"_s)
                router->push(u"/editor/sign"_s, source);
            else if (key == u"editpdf"_s)
                router->push(u"/editor/pdf"_s, source);
            else
                router->push(
                    u"/editor"_s,
                    QVariantMap{{u"open"_s, key == u"editphoto"_s ? u"photo"_s : u"video"_s},
                                {u"source"_s, source}});
        } else if (key == u"reindex"_s) {
            co_await api().reindex(id);
            if (!self)
                co_return;
            showToast(u"Indeks ulang diproses di server"_s);
            co_await reloadCounted();
        } else if (key == u"trash"_s) {
            co_await api().trash(id);
            if (!self)
                co_return;
            co_await reloadCounted();
            if (!self)
                co_return;
            // The undo button may be pressed long after this task has ended, so its handler keeps
            // only the QPointer and the id.
            showToast(u"Dipindahkan ke sampah"_s, false, u"Urungkan"_s, [self, id] {
                if (!self)
                    return;
                // State and id are passed as parameters, not captured. Parameters are copied into
                // the coroutine frame, whereas captures live in the temporary lambda, which is
                // gone when this statement ends although the coroutine may still be suspended.
                core::detach(
                    [](QPointer<DriveScreenState> state, QString fileId) -> QCoro::Task<> {
                        try {
                            co_await state->api().restore(fileId);
                            if (state)
                                co_await state->reloadCounted();
                        } catch (const std::exception &e) {
                            if (state)
                                state->showToast(core::friendlyError(e), true);
                        }
                    }(self, id),
                    lcDrive(), "drive undo trash");
            });
        } else if (key == u"restore"_s) {
            co_await api().restore(id);
            if (!self)
                co_return;
            co_await reloadCounted();
            if (self)
                showToast(u"File dipulihkan"_s);
        } else if (key == u"permanent"_s) {
            // The order matters: the answer is awaited first and self is tested after it, since
            // the object may vanish while the question is open.
            if (!co_await confirm(u"Hapus permanen?"_s, u"File tidak bisa dikembalikan."_s,
                                  u"Hapus"_s) ||
                !self)
                co_return;
            co_await api().deletePermanent(id);
            if (self)
                co_await reloadCounted();
        }
    } catch (const std::exception &e) {
        if (self)
            showToast(core::friendlyError(e), true);
    }
}

// Has no catch of its own: a failure of any request here travels up to fileActionTask(), which
// shows it.
QCoro::Task<> DriveScreenState::moveFile(Json file)
{
    QPointer<DriveScreenState> self(this);
    const std::vector<Json> folders = co_await api().folders(m_private);
    if (!self)
        co_return;
    // A file without a folder value counts as lying in the root "/". Choosing the folder it is
    // already in ends the task without a request.
    const QString current = core::memberText(file, "folder", u"/"_s);
    const auto chosen = co_await pickFolderFromTree(u"Pindahkan ke…"_s, current, folders);
    if (!self || !chosen || *chosen == current)
        co_return;
    DriveApi::FileUpdate change;
    change.folder = *chosen;
    co_await api().update(core::memberText(file, "id", {}), change);
    if (!self)
        co_return;
    co_await load(false, true);
    if (self)
        showToast(u"Dipindahkan ke "_s + folderPathLabel(folders, *chosen));
}

// The status text is non-empty while a run is under way. Both the normal end and the failure path
// must clear it and signal the change, or the progress text would stay on screen.
QCoro::Task<> DriveScreenState::ocr(Json file)
{
    QPointer<DriveScreenState> self(this);
    m_ocrStatus = u"Menyiapkan OCR…"_s;
    Q_EMIT ocrStatusChanged();
    try {
        // A named callback: a lambda made inside the awaited call is destroyed twice by the
        // compiler in use.
        StatusCallback onStatus = [self](const QString &status) {
            if (self) {
                self->m_ocrStatus = status;
                Q_EMIT self->ocrStatusChanged();
            }
        };
        // The result is the number of characters read. Zero is not an exception but still gets an
        // error toast, and the list is not reloaded then.
        const qint64 n = co_await ocrDriveFile(file, onStatus);
        if (!self)
            co_return;
        m_ocrStatus.clear();
        Q_EMIT ocrStatusChanged();
        if (n > 0) {
            showToast(u"OCR selesai · "_s + charsLabel(n) + u" terindeks"_s);
            // Detached and not awaited, so an exception from the reload does not reach the catch
            // below and get reported as failed OCR.
            core::detach(reloadCounted(), lcDrive(), "drive reload");
        } else {
            showToast(u"Tidak ada teks yang terbaca"_s, true);
        }
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_ocrStatus.clear();
        Q_EMIT ocrStatusChanged();
        showToast(u"OCR gagal. "_s + core::friendlyError(e), true);
    }
}

// --- Folder actions

void DriveScreenState::folderAction(const QString &id, const QString &key)
{
    core::detach(folderActionTask(id, key), lcDrive(), "drive folder action");
}

QCoro::Task<> DriveScreenState::folderActionTask(QString id, QString key)
{
    QString name;
    // Only the name is needed later, so it is copied now and the list may change during the
    // dialogs. An id that is not listed leaves the name empty but does not stop the action.
    for (const Json &f : m_folders) {
        if (core::memberText(f, "id", {}) == id)
            name = core::memberText(f, "name", {});
    }
    QPointer<DriveScreenState> self(this);
    try {
        if (key == u"open"_s) {
            openFolder(id);
        } else if (key == u"sub"_s) {
            // Opens the same dialog as createFolder(), with the clicked folder as parent. That
            // task catches failed requests itself, so they are not reported twice.
            co_await createFolderTask(id);
        } else if (key == u"share"_s) {
            co_await shareDialog(id, name, true);
        } else if (key == u"access"_s) {
            Q_EMIT accessRequested(id, name, true);
        } else if (key == u"rename"_s) {
            const auto answer = co_await prompt(u"Ganti nama folder"_s, name);
            if (!self || !answer || answer->isEmpty())
                co_return;
            co_await api().renameFolder(id, *answer);
            if (self)
                co_await load(false, true);
        } else if (key == u"delete"_s) {
            if (!co_await confirm(u"Hapus folder \""_s + name + u"\"?"_s,
                                  u"Folder harus kosong. Tindakan ini tidak bisa dibatalkan."_s,
                                  u"Hapus"_s) ||
                !self)
                co_return;
            co_await api().deleteFolder(id);
            if (!self)
                co_return;
            co_await load(false, true);
            if (self)
                showToast(u"Folder dihapus"_s);
        }
    } catch (const std::exception &e) {
        if (self)
            showToast(core::friendlyError(e), true);
    }
}

void DriveScreenState::createFolder(const QString &parentId)
{
    core::detach(createFolderTask(parentId), lcDrive(), "drive new folder");
}

QCoro::Task<> DriveScreenState::createFolderTask(QString parentId)
{
    QPointer<DriveScreenState> self(this);
    const auto name = co_await prompt(u"Folder baru"_s, {}, u"Buat"_s, u"Nama folder"_s);
    if (!self || !name || name->isEmpty())
        co_return;
    try {
        // An empty parent id stands for the folder open at this moment, read after the prompt was
        // answered. The new folder's visibility follows the private or workspace side being shown.
        co_await api().createFolder(*name, parentId.isEmpty() ? folderId() : parentId,
                                    m_private ? u"private"_s : u"workspace"_s);
        if (!self)
            co_return;
        co_await load(false, true);
        if (self)
            showToast(u"Folder \""_s + *name + u"\" dibuat"_s);
    } catch (const std::exception &e) {
        if (self)
            showToast(core::friendlyError(e), true);
    }
}

// --- Bulk actions

void DriveScreenState::bulkTrash()
{
    core::detach(bulkConfirmed(BulkTrash), lcDrive(), "drive bulk trash");
}

void DriveScreenState::bulkPermanent()
{
    core::detach(bulkConfirmed(BulkPermanent), lcDrive(), "drive bulk delete");
}

void DriveScreenState::bulkRestore()
{
    // Runs at once, without the question that trashing and final deletion ask first.
    core::detach(bulk(u"dipulihkan"_s, BulkRestore), lcDrive(), "drive bulk restore");
}

void DriveScreenState::bulkMove()
{
    core::detach(bulkMoveTask(), lcDrive(), "drive bulk move");
}

QCoro::Task<> DriveScreenState::bulkConfirmed(int operation)
{
    // Used only in the wording of the question. bulk() reads the selection itself once the answer
    // is in.
    const QString n = QString::number(m_selected.size());
    QPointer<DriveScreenState> self(this);
    const bool trash = operation == BulkTrash;
    bool yes = false;
    if (trash)
        yes = co_await confirm(u"Pindahkan "_s + n + u" file ke sampah?"_s,
                               u"File bisa dipulihkan dari Sampah."_s, u"Pindahkan"_s);
    else
        yes = co_await confirm(u"Hapus permanen "_s + n + u" file?"_s,
                               u"File tidak bisa dikembalikan."_s, u"Hapus"_s);
    if (!self || !yes)
        co_return;
    co_await bulk(trash ? u"dipindahkan ke sampah"_s : u"dihapus permanen"_s, operation);
}

QCoro::Task<> DriveScreenState::bulkMoveTask()
{
    QPointer<DriveScreenState> self(this);
    std::vector<Json> folders;
    try {
        // Caught here because the task is detached directly by bulkMove(), with no outer handler
        // to show a toast.
        folders = co_await api().folders(m_private);
    } catch (const std::exception &e) {
        if (self)
            showToast(core::friendlyError(e), true);
        co_return;
    }
    if (!self)
        co_return;
    const auto chosen = co_await pickFolderFromTree(
        u"Pindahkan "_s + QString::number(m_selected.size()) + u" file ke…"_s, folderId(), folders);
    if (!self || !chosen)
        co_return;
    // The chosen folder is passed on even if it is the one now open; moveFile() skips that case,
    // this path does not.
    co_await bulk(u"dipindahkan ke "_s + folderPathLabel(folders, *chosen), BulkMove, *chosen);
}

// The verb completes the closing toast, as in "3 file dipulihkan". The target is read only for a
// move.
QCoro::Task<> DriveScreenState::bulk(QString verb, int operation, QString target)
{
    // Full copies, because selectedFiles() yields pointers and the records behind them may be
    // replaced while a request is awaited.
    std::vector<Json> snapshot;
    for (const Json *f : selectedFiles())
        snapshot.push_back(*f);
    if (snapshot.empty())
        co_return;
    QPointer<DriveScreenState> self(this);
    int failures = 0;
    QMap<QString, int> causes;
    // Requests run strictly in turn. A failure is counted and the loop goes on, so one refused
    // file does not hold up the others.
    for (const Json &file : snapshot) {
        const QString id = core::memberText(file, "id", {});
        try {
            switch (operation) {
            case BulkTrash:
                co_await api().trash(id);
                break;
            case BulkRestore:
                co_await api().restore(id);
                break;
            case BulkPermanent:
                co_await api().deletePermanent(id);
                break;
            default: {
                DriveApi::FileUpdate change;
                change.folder = target;
                co_await api().update(id, change);
            }
            }
        } catch (const std::exception &e) {
            ++failures;
            // QMap creates a missing entry with 0, so the first failure of a kind counts as 1.
            // Only the number of different causes is used below.
            ++causes[bulkCause(e)];
        }
        // Stands after the catch so that it covers success and failure alike. If the state is
        // gone, the remaining files are not sent.
        if (!self)
            co_return;
    }
    const int count = static_cast<int>(snapshot.size());
    if (failures == 0) {
        showToast(QString::number(count) + u" file "_s + verb);
    } else {
        // One cause names itself; several are plain "gagal".
        const QString cause = causes.size() == 1 ? causes.firstKey() : u"gagal"_s;
        // With 5 files restored and 2 refused for lack of rights this reads "3 file dipulihkan · 2
        // gagal (tidak punya akses)". If one was refused and one was missing, the brackets are
        // left out.
        QString text = QString::number(count - failures) + u" file "_s + verb + u" · "_s +
                       QString::number(failures) + u" gagal"_s;
        if (cause != u"gagal"_s)
            text += u" ("_s + cause + u")"_s;
        // Styled as an error only when not a single file succeeded; a partial success is shown as
        // a normal message.
        showToast(text, failures == count);
    }
    // Runs after failures too, since the other files of the run may have changed on the server.
    co_await reloadCounted();
}

// --- Share links

QCoro::Task<> DriveScreenState::shareDialog(QString id, QString name, bool folder)
{
    QPointer<DriveScreenState> self(this);
    // The view is asked to open the dialog first, then the coroutine waits on m_share for the
    // options. An invalid or null answer ends it without creating a link.
    Q_EMIT shareRequested(name, api().isAdmin());
    const QVariant options = co_await awaitAnswer(m_share);
    if (!self || !options.isValid() || options.isNull())
        co_return;
    const ShareOptions chosen = shareOptionsOf(options.toMap(), api().isAdmin());
    try {
        Json reply;
        if (folder)
            reply = co_await api().shareFolder(id, chosen.visibility, chosen.expiresHours,
                                               chosen.pin, chosen.email);
        else
            reply = co_await api().shareFile(id, chosen.visibility, chosen.expiresHours, chosen.pin,
                                             chosen.email);
        if (!self)
            co_return;
        // The PIN shown with the link is the one chosen in the dialog, not a value read from the
        // reply.
        Q_EMIT shareReady(shareResult(reply, name, chosen.pin));
    } catch (const std::exception &e) {
        if (self)
            showToast(core::friendlyError(e), true);
    }
}

void DriveScreenState::openStoredFile(const QVariantMap &file)
{
    // Turns the QML map back into JSON so that office files and previews take the same path as
    // files from the list.
    openFileMap(core::fromVariant(file));
}

void DriveScreenState::sideClosed(bool changed)
{
    // Closing without a change skips the reload and its requests.
    if (changed)
        core::detach(reloadCounted(), lcDrive(), "drive reload");
}

void DriveScreenState::copyText(const QString &text, const QString &confirmation)
{
    QGuiApplication::clipboard()->setText(text);
    showToast(confirmation);
}

void DriveScreenState::openLink(const QString &address)
{
    (void)core::openExternal(address);
}

} // namespace velto::drive
