/*
 * Lets the user pick attachments for a request, as pictures or through a file dialog, and returns
 * their local paths. One extension list serves both the dialog's filter and the check on what the
 * dialog returns.
 */
#include "features/office/requests/attachment_picker.h"

#include "core/platform/file_picker.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace velto::office {

const QStringList &attachmentExtensions()
{
    static const QStringList extensions{u"pdf"_s, u"jpg"_s, u"jpeg"_s, u"png"_s, u"webp"_s};
    return extensions;
}

bool isAttachmentType(const QString &path)
{
    // Only the name is looked at, not the content: "scan.v2.PDF" passes by its last suffix in
    // lower case, and a name without a suffix fails.
    return attachmentExtensions().contains(QFileInfo(path).suffix().toLower());
}

QCoro::Task<QStringList> pickAttachments(QString source)
{
    core::FilePicker &picker = core::FilePicker::instance();
    if (source == u"camera"_s || source == u"gallery"_s) {
        core::ImagePickRequest request;
        request.maxWidth = 2200;
        request.quality = 85;
        if (source == u"gallery"_s)
            co_return co_await picker.pickImages(request, kGalleryLimit);
        request.source = core::ImageSource::Camera;
        const auto photo = co_await picker.pickImage(request);
        // No photo becomes an empty list, which callers read as cancelled.
        co_return photo ? QStringList{*photo} : QStringList();
    }
    core::FilePickRequest request;
    request.title = u"Berkas PDF / gambar"_s;
    request.filters = {{u"PDF / gambar"_s, attachmentExtensions()}};
    request.multiple = true;
    QStringList picked = co_await picker.pickFiles(std::move(request));
    // A dialog that let another type through does not decide what the request carries.
    picked.removeIf([](const QString &path) { return !isAttachmentType(path); });
    co_return picked;
}

} // namespace velto::office
