/*
 * Runs one photo pick at a time as a detached coroutine and reports the outcome by signals. pick()
 * starts pickTask(), which holds the busy flag around pickPhoto() and then emits picked, failed
 * or, for a cancelled pick or empty bytes, neither. pickPhoto() is static and touches no member,
 * so its file clean-up does not depend on the object outliving the wait.
 */
#include "features/profile/avatar_picker.h"

#include "core/async.h"
#include "core/desktop/desktop_image_compress.h"
#include "core/format/friendly_error.h"
#include "core/platform/app_files.h"
#include "core/platform/file_picker.h"
#include "features/profile/profile_log.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace velto::profile {

QCoro::Task<std::optional<QByteArray>> AvatarPicker::pickPhoto(bool camera)
{
    core::ImagePickRequest request;
    request.source = camera ? core::ImageSource::Camera : core::ImageSource::Gallery;
    request.maxWidth = 2400;
    request.maxHeight = 2400;
    request.quality = 95;
    const std::optional<QString> path = co_await core::FilePicker::instance().pickImage(request);
    if (!path)
        co_return std::nullopt;

    std::optional<QByteArray> bytes;
    // C++ does not allow co_await inside a catch handler, so the failure is kept here and rethrown
    // once the temporary file is removed.
    std::exception_ptr failure;
    try {
        bytes = co_await core::DesktopImageCompress::compressWithFile(*path, 1600, 1600, 92);
        if (!bytes)
            bytes = co_await core::AppFiles::read(*path);
    } catch (...) {
        failure = std::current_exception();
    }
    // The picker's copy served its purpose; the photo travels on as bytes.
    co_await core::AppFiles::remove(*path);
    // rmdir removes a directory only when it is empty, so a folder that still holds other files
    // stays.
    QDir().rmdir(QFileInfo(*path).absolutePath());
    if (failure)
        std::rethrow_exception(failure);
    co_return bytes;
}

void AvatarPicker::pick(bool camera)
{
    if (m_busy)
        return;
    core::detach(pickTask(camera), lcProfile(), "avatar pick");
}

QCoro::Task<> AvatarPicker::pickTask(bool camera)
{
    m_busy = true;
    Q_EMIT busyChanged();
    QPointer<AvatarPicker> self(this);
    std::optional<QByteArray> bytes;
    QString error;
    try {
        bytes = co_await pickPhoto(camera);
    } catch (const core::PickerUnavailableError &e) {
        error = e.message();
    } catch (const std::exception &e) {
        error = core::friendlyError(e);
    }
    // The editor that asked may be gone by now: then nothing more happens.
    if (!self)
        co_return;
    // Cleared before the result signals, so a handler of failed or picked can call pick() again at
    // once.
    m_busy = false;
    Q_EMIT busyChanged();
    if (!error.isEmpty())
        Q_EMIT failed(error);
    else if (bytes && !bytes->isEmpty())
        Q_EMIT picked(*bytes);
}

} // namespace velto::profile

#include "moc_avatar_picker.cpp"
