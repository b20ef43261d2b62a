/*
 * Gets receipt images through the shared FilePicker, as one camera photo or several gallery
 * images, and reduces both results to one list of paths. Cancelling and failing look the same to
 * the caller: an empty list.
 */
#include "features/travel/receipt_photos.h"

#include "core/platform/file_picker.h"

#include <QLoggingCategory>

#include <exception>

namespace velto::travel {

namespace {

Q_LOGGING_CATEGORY(lcReceipts, "velto.travel")

constexpr int kReceiptMaxWidth = 2200;
constexpr int kReceiptQuality = 85;
constexpr int kReceiptMaxPhotos = 10;

} // namespace

QCoro::Task<QStringList> pickReceiptPhotos(bool camera)
{
    core::ImagePickRequest request;
    request.source = camera ? core::ImageSource::Camera : core::ImageSource::Gallery;
    request.maxWidth = kReceiptMaxWidth;
    request.quality = kReceiptQuality;
    QStringList paths;
    try {
        if (camera) {
            auto picking = core::FilePicker::instance().pickImage(request);
            const std::optional<QString> path = co_await std::move(picking);
            // A cancelled capture may give no path or an empty one; neither may reach the list,
            // where it would count as a photo.
            if (path && !path->isEmpty())
                paths.append(*path);
        } else {
            auto picking = core::FilePicker::instance().pickImages(request, kReceiptMaxPhotos);
            paths = co_await std::move(picking);
        }
    } catch (const std::exception &e) {
        qCWarning(lcReceipts) << "receipt pick failed:" << e.what();
        co_return QStringList();
    }
    // The picker keeps to the limit; a longer answer is cut rather than sent whole.
    if (paths.size() > kReceiptMaxPhotos)
        paths = paths.mid(0, kReceiptMaxPhotos);
    co_return paths;
}

QString receiptName(const QString &path)
{
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    // With no separator cut is -1, so the whole text is returned; "/tmp/a.jpg" gives cut 4 and
    // "a.jpg".
    return path.mid(cut + 1);
}

} // namespace velto::travel
