#include "core/platform/file_picker.h"

#include "core/desktop/desktop_image_compress.h"
#include "core/platform/app_files.h"

#include <QBuffer>
#include <QDateTime>
#include <QImageIOHandler>
#include <QImageReader>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

FilePicker *g_filePickerOverride = nullptr;

// The picture's size once stood upright by its EXIF orientation; invalid when unreadable.
QSize uprightSize(const QByteArray &bytes)
{
    QBuffer input;
    input.setData(bytes);
    input.open(QIODevice::ReadOnly);
    QImageReader reader(&input);
    reader.setAutoTransform(true);
    QSize size = reader.size();
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        size.transpose();
    return size;
}

} // namespace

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
    // A desktop computer has no camera source for the picker; callers show this text.
    if (request.source == ImageSource::Camera)
        throw PickerUnavailableError(PickerUnavailableError::cameraText());

    FilePickRequest files;
    files.title = u"Pilih gambar"_s;
    files.filters = {{u"Gambar"_s, imageExtensions()}};
    const QStringList picked = co_await pickFiles(std::move(files));
    if (picked.isEmpty())
        co_return std::nullopt;

    QByteArray bytes = co_await AppFiles::read(picked.constFirst());
    // The compressor scales until one side reaches its minimum; the limiting side of the
    // maximum box is given as that minimum.
    const QSize size = uprightSize(bytes);
    int minWidth = std::max(size.width(), 1);
    int minHeight = std::max(size.height(), 1);
    if (size.isValid()) {
        const double byWidth = request.maxWidth > 0 ? double(request.maxWidth) / size.width() : 1;
        const double byHeight =
            request.maxHeight > 0 ? double(request.maxHeight) / size.height() : 1;
        if (std::min(byWidth, byHeight) < 1.0) {
            minWidth = byWidth <= byHeight ? request.maxWidth : 0;
            minHeight = byWidth <= byHeight ? 0 : request.maxHeight;
        }
    }
    const int quality = std::clamp(request.quality, 1, 100);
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
    static const std::unique_ptr<FilePicker> system = createSystem();
    return *system;
}

void FilePicker::setInstance(FilePicker *picker)
{
    g_filePickerOverride = picker;
}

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
