// The browser's "Baru" sheet and the ways files reach the upload queue: picked, dropped, or a
// whole folder.
#include "features/drive/drive_screen_state.h"

#include "core/async.h"
#include "core/format/friendly_error.h"
#include "core/platform/app_files.h"
#include "core/platform/file_picker.h"
#include "features/drive/drive_api.h"
#include "features/drive/drive_upload_queue.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDrive)

using namespace Qt::Literals::StringLiterals;

namespace velto::drive {

void DriveScreenState::newSheet()
{
    // Viewers get a message instead of the sheet. uploadPaths() checks the right again, as files
    // can arrive without the sheet.
    if (!api().canEdit()) {
        showToast(u"Akun Anda hanya bisa melihat (viewer)."_s, true);
        return;
    }
    Q_EMIT newSheetRequested();
}

// "dir" uploads an existing folder from the device, while "folder" creates a new one inside the
// open folder. An unknown key does nothing.
void DriveScreenState::newChoice(const QString &key)
{
    if (key == u"gallery"_s || key == u"files"_s) {
        // The gallery pick is a lambda coroutine without captures. Its QPointer is a parameter
        // because parameters are copied into the coroutine frame, while captures would die with
        // the temporary lambda at the first suspension.
        core::detach(
            key == u"files"_s ? pickFiles() : [](QPointer<DriveScreenState> self) -> QCoro::Task<> {
                core::FilePickRequest request;
                request.title = u"Pilih foto & video"_s;
                request.multiple = true;
                QStringList media = core::FilePicker::imageExtensions();
                media << u"mp4"_s << u"mov"_s << u"webm"_s << u"m4v"_s << u"mkv"_s << u"3gp"_s;
                request.filters = {{u"Foto & video"_s, media}};
                try {
                    const QStringList paths =
                        co_await core::FilePicker::instance().pickFiles(std::move(request));
                    if (self)
                        self->uploadPaths(paths);
                } catch (const std::exception &e) {
                    if (self)
                        self->showToast(core::friendlyError(e), true);
                }
            }(this),
            lcDrive(), "drive pick");
    } else if (key == u"dir"_s) {
        core::detach(pickDirectory(), lcDrive(), "drive folder pick");
    } else if (key == u"folder"_s) {
        createFolder(folderId());
    } else if (key == u"generate"_s) {
        Q_EMIT generateRequested();
    }
}

QCoro::Task<> DriveScreenState::pickFiles()
{
    // The screen may be gone by the time the picker closes, so self is checked before any member
    // is used, for the error message as well.
    QPointer<DriveScreenState> self(this);
    core::FilePickRequest request;
    request.multiple = true;
    try {
        const QStringList paths = co_await core::FilePicker::instance().pickFiles(request);
        if (self)
            uploadPaths(paths);
    } catch (const std::exception &e) {
        if (self)
            showToast(core::friendlyError(e), true);
    }
}

QCoro::Task<> DriveScreenState::pickDirectory()
{
    QPointer<DriveScreenState> self(this);
    try {
        const std::optional<QString> path =
            co_await core::FilePicker::instance().pickFolder(u"Pilih folder"_s);
        // Without a chosen path nothing is uploaded and no message appears.
        if (self && path)
            uploadDirectory(*path);
    } catch (const std::exception &e) {
        if (self)
            showToast(core::friendlyError(e), true);
    }
}

void DriveScreenState::uploadPaths(const QStringList &paths)
{
    // An empty pick, the trash view and viewers all end here without a message.
    if (paths.isEmpty() || m_trash || !api().canEdit())
        return;
    // The whole pick goes to the queue as one batch, with the folder open at this moment as its
    // destination.
    std::vector<UploadRequest> requests;
    for (const QString &path : paths) {
        const QString local = path.startsWith(u"file:"_s) ? QUrl(path).toLocalFile() : path;
        requests.push_back({local, core::AppFiles::basename(local), folderId()});
    }
    m_uploads->start(std::move(requests));
}

void DriveScreenState::uploadDirectory(const QString &path)
{
    // The same conversion as in uploadPaths(), since the queue is handed a local path here too.
    const QString local = path.startsWith(u"file:"_s) ? QUrl(path).toLocalFile() : path;
    core::detach(m_uploads->uploadDirectory(local), lcDrive(), "drive folder upload");
}

} // namespace velto::drive
