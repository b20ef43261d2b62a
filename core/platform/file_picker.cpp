/*
 * Turns a choice of files, or a camera photo, into shrunk JPEG copies the program owns. Both image
 * picks get paths, from pickFiles or the camera, and pass each through shrinkImage, which reads
 * the file, works out the target size and writes a new file. A cancelled pick ends early with an
 * empty result, while failures travel as exceptions through the awaited tasks. The process-wide
 * picker is chosen in instance(), where an installed override wins over the system's. The test
 * double replaces only the dialogs, so image picks made on it still run the real shrinking.
 */
#include "core/platform/file_picker.h"

#include "core/desktop/desktop_image_compress.h"
#include "core/platform/app_files.h"
#include "core/platform/camera.h"

#include <QBuffer>
#include <QDateTime>
#include <QImageIOHandler>
#include <QImageReader>

#include <algorithm>
#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

FilePicker *g_filePickerOverride = nullptr;

// The picture's size once stood upright by its EXIF orientation; invalid when unreadable.
QSize uprightSize(const QByteArray &bytes)
{
    // The buffer takes its data before it is opened, since setData does nothing on an open
    // QBuffer.
    QBuffer input;
    input.setData(bytes);
    input.open(QIODevice::ReadOnly);
    QImageReader reader(&input);
    reader.setAutoTransform(true);
    QSize size = reader.size();
    // QImageReader::size() is the stored size even with auto-transform on. The Rotate90 bit is
    // also part of the 270-degree and mirrored quarter turns, so one test covers them: a stored
    // 4000×3000 photo with a quarter turn counts as 3000×4000.
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        size.transpose();
    return size;
}

} // namespace

// The text is kept as UTF-8 in the base class, and message() decodes it from UTF-8 again.
PickerUnavailableError::PickerUnavailableError(const QString &message)
    : std::runtime_error(message.toStdString())
{}

QString PickerUnavailableError::cameraText()
{
    return u"Kamera tidak tersedia di komputer ini. Pilih foto dari galeri."_s;
}

QStringList FilePicker::imageExtensions()
{
    return {u"jpg"_s, u"jpeg"_s, u"png"_s, u"webp"_s, u"gif"_s, u"bmp"_s};
}

QCoro::Task<std::optional<QString>> FilePicker::pickImage(ImagePickRequest request)
{
    if (request.source == ImageSource::Camera) {
        Camera &camera = Camera::instance();
        if (!camera.available())
            throw PickerUnavailableError(PickerUnavailableError::cameraText());
        const std::optional<QString> photo = co_await camera.capture(CaptureKind::Photo, 0);
        if (!photo)
            co_return std::nullopt;
        // The camera's own file goes once its shrunk copy exists, or failed to.
        std::optional<QString> shrunk;
        // A catch block may not contain co_await, so the exception is parked here and rethrown
        // after the camera's file has been removed.
        std::exception_ptr failure;
        try {
            shrunk = co_await shrinkImage(*photo, request);
        } catch (...) {
            failure = std::current_exception();
        }
        co_await AppFiles::remove(*photo);
        if (failure)
            std::rethrow_exception(failure);
        co_return shrunk;
    }
    FilePickRequest files;
    files.title = u"Pilih gambar"_s;
    files.filters = {{u"Gambar"_s, imageExtensions()}};
    const QStringList picked = co_await pickFiles(std::move(files));
    if (picked.isEmpty())
        co_return std::nullopt;
    co_return co_await shrinkImage(picked.constFirst(), request);
}

// The source in the request is not looked at: this is a gallery pick. Pictures are shrunk one
// after another, so the result keeps the order of the choice.
QCoro::Task<QStringList> FilePicker::pickImages(ImagePickRequest request, int limit)
{
    FilePickRequest files;
    files.title = u"Pilih gambar"_s;
    files.filters = {{u"Gambar"_s, imageExtensions()}};
    files.multiple = true;
    QStringList picked = co_await pickFiles(std::move(files));
    // Cutting the list before the loop means files beyond the limit are never read, and a broken
    // one among them cannot fail the pick.
    if (limit > 0)
        picked = picked.mid(0, limit);
    QStringList images;
    std::exception_ptr failure;
    try {
        for (const QString &path : std::as_const(picked)) {
            if (std::optional<QString> image = co_await shrinkImage(path, request))
                images.append(*image);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // One file that is no picture fails the pick as a whole; its copies made so far go.
        for (const QString &image : std::as_const(images))
            co_await AppFiles::remove(image);
        std::rethrow_exception(failure);
    }
    co_return images;
}

QCoro::Task<std::optional<QString>> FilePicker::recordVideo(int maxSeconds)
{
    Camera &camera = Camera::instance();
    if (!camera.available())
        throw PickerUnavailableError(PickerUnavailableError::cameraText());
    co_return co_await camera.capture(CaptureKind::Video, maxSeconds);
}

QCoro::Task<std::optional<QString>> FilePicker::shrinkImage(QString path, ImagePickRequest request)
{
    QByteArray bytes = co_await AppFiles::read(path);
    // The compressor scales until one side reaches its minimum; the limiting side of the
    // maximum box is given as that minimum.
    const QSize size = uprightSize(bytes);
    // The picture's own size is the starting minimum, so one that already fits keeps its size:
    // 800×600 in a 1600×1600 box gives ratios 2 and 2.67 and stays 800×600. An unreadable size
    // gives 1×1 here.
    int minWidth = std::max(size.width(), 1);
    int minHeight = std::max(size.height(), 1);
    if (size.isValid()) {
        // A side without a limit gets ratio 1. Scaling needs a ratio below 1, so such a side is
        // never the one chosen.
        const double byWidth = request.maxWidth > 0 ? double(request.maxWidth) / size.width() : 1;
        const double byHeight =
            request.maxHeight > 0 ? double(request.maxHeight) / size.height() : 1;
        if (std::min(byWidth, byHeight) < 1.0) {
            // The smaller ratio marks the limiting side, and the other minimum becomes 0. For
            // 4000×3000 in 1600×1600 the ratios are 0.4 and 0.53, so the minimums are 1600 and 0.
            minWidth = byWidth <= byHeight ? request.maxWidth : 0;
            minHeight = byWidth <= byHeight ? 0 : request.maxHeight;
        }
    }
    const int quality = std::clamp(request.quality, 1, 100);
    // The bytes are moved away here, so anything that needs them, such as uprightSize, has to run
    // earlier.
    QByteArray jpeg = co_await DesktopImageCompress::compressWithList(std::move(bytes), minWidth,
                                                                      minHeight, quality);
    // A folder of its own with a random name: the picture is never a stale or foreign file.
    const QString name =
        u"gambar_"_s + QString::number(QDateTime::currentMSecsSinceEpoch()) + u".jpg"_s;
    co_return co_await AppFiles::fromBytes(std::move(jpeg), name);
}

FilePicker &FilePicker::instance()
{
    if (g_filePickerOverride)
        return *g_filePickerOverride;
    // Created on the first call that finds no override, then kept for the rest of the process.
    static const std::unique_ptr<FilePicker> system = createSystem();
    return *system;
}

// The pointer is stored without taking ownership: the caller keeps the picker alive until it
// installs another or passes nullptr.
void FilePicker::setInstance(FilePicker *picker)
{
    g_filePickerOverride = picker;
}

QCoro::Task<std::optional<QString>> FilePicker::pickFolder(QString title)
{
    Q_UNUSED(title)
    throw PickerUnavailableError(u"Pemilih folder tidak dapat dibuka."_s);
    // Never reached, but its co_return makes this function a coroutine, so the exception is held
    // in the task and surfaces when the caller awaits it.
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> FakeFilePicker::pickFolder(QString title)
{
    folderRequests.push_back(std::move(title));
    if (folderAnswers.empty())
        co_return std::nullopt;
    std::optional<QString> answer = folderAnswers.front();
    folderAnswers.erase(folderAnswers.begin());
    co_return answer;
}

// The request is recorded before the queue is checked, so a pick that counts as cancelled is
// recorded too. Answers leave the queue from the front, one per call.
QCoro::Task<QStringList> FakeFilePicker::pickFiles(FilePickRequest request)
{
    requests.push_back(std::move(request));
    if (answers.empty())
        co_return QStringList();
    QStringList answer = answers.front();
    answers.erase(answers.begin());
    co_return answer;
}

} // namespace velto::core
