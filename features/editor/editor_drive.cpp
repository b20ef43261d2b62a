/*
 * Saves a finished file to the storage as a new stored file. saveToDrive() first makes sure the
 * account may edit, then settles the folder, then uploads. A refused account ends it with
 * DriveViewerError, a dismissed folder question with an empty result.
 */
#include "features/editor/editor_drive.h"

#include "features/drive/drive_api.h"

using namespace Qt::Literals::StringLiterals;

namespace velto::editor {

DriveViewerError::DriveViewerError()
    : std::runtime_error("Akun Drive Anda hanya dapat melihat (viewer).")
{}

QCoro::Task<std::optional<core::Json>>
saveToDrive(QString path, QString name, std::optional<EditorSource> source, FolderAsk askFolder)
{
    auto &drive = drive::DriveApi::instance();
    // The storage user is loaded on first need; an account that may only look is asked once more.
    if (!drive.canEdit())
        co_await drive.loadMe();
    if (!drive.canEdit())
        throw DriveViewerError();
    std::optional<QString> folder = source ? source->driveFolder() : std::nullopt;
    if (!folder) {
        std::vector<core::Json> folders = co_await drive.folders(false);
        folder = co_await askFolder(std::move(folders));
        if (!folder)
            co_return std::nullopt;
    }
    const QString token = drive::DriveApi::newUploadToken();
    // The copy takes over "private" from its source; without a source, or with another visibility,
    // it becomes a workspace file.
    const QString visibility = source && source->fromPrivateDrive() ? u"private"_s : u"workspace"_s;
    const core::Json reply = co_await drive.upload(path, name, *folder, token, visibility);
    // An empty object still counts as saved, since nullopt is kept for the dismissed folder
    // question.
    if (reply.is_object() && reply.contains("file") && reply["file"].is_object())
        co_return reply["file"];
    co_return core::Json::object();
}

QString saveToDriveError(const std::exception_ptr &error)
{
    return u"Gagal menyimpan ke VelDrive. "_s + editorError(error);
}

} // namespace velto::editor
