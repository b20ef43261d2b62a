/*
 * Collects the codes read by the camera or from a picked photo and offers them to the screen as a
 * list with the newest first. Camera results enter through detected() and photo results through
 * fromPhoto(), which decodes on a background worker; both end in take(), which drops empty and
 * repeated values and signals a change. The coroutines hold a QPointer to the state, because the
 * screen can be closed while they wait. Opening, copying and sharing work on a value passed in and
 * leave the list alone.
 */
#include "features/scanner/scan_qr_screen_state.h"

#include <QHash>

#include "core/async.h"
#include "core/platform/app_files.h"
#include "core/platform/file_picker.h"
#include "core/ui/external_links.h"
#include "features/editor/editor_common.h"
#include "features/pdf_tools/pdf_background.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QLoggingCategory>
#include <QPointer>
#include <QUrl>

// The decoder's text is UTF-8 with this set (its default is still a wide string in this version).
#define ZX_USE_UTF8 1
#include <ZXing/DecodeHints.h>
#include <ZXing/ImageView.h>
#include <ZXing/ReadBarcode.h>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::scanner {

namespace {

Q_LOGGING_CATEGORY(lcScanQr, "velto.scanner.qr")

ScanCodeFormat scanQrFormatOf(ZXing::BarcodeFormat format)
{
    // Micro QR counts as plain QR. Formats without a case, UPC-A for example, become other and are
    // shown as "Barcode".
    switch (format) {
    case ZXing::BarcodeFormat::QRCode:
    case ZXing::BarcodeFormat::MicroQRCode:
        return ScanCodeFormat::qr;
    case ZXing::BarcodeFormat::DataMatrix:
        return ScanCodeFormat::dataMatrix;
    case ZXing::BarcodeFormat::PDF417:
        return ScanCodeFormat::pdf417;
    case ZXing::BarcodeFormat::Aztec:
        return ScanCodeFormat::aztec;
    case ZXing::BarcodeFormat::EAN13:
        return ScanCodeFormat::ean13;
    case ZXing::BarcodeFormat::EAN8:
        return ScanCodeFormat::ean8;
    case ZXing::BarcodeFormat::Code128:
        return ScanCodeFormat::code128;
    case ZXing::BarcodeFormat::Code39:
        return ScanCodeFormat::code39;
    default:
        return ScanCodeFormat::other;
    }
}

} // namespace

// EAN-13 and EAN-8 share one label, so a label cannot be mapped back to its format.
QString scanCodeFormatLabel(ScanCodeFormat format)
{
    switch (format) {
    case ScanCodeFormat::qr:
        return u"QR"_s;
    case ScanCodeFormat::dataMatrix:
        return u"Data Matrix"_s;
    case ScanCodeFormat::pdf417:
        return u"PDF417"_s;
    case ScanCodeFormat::aztec:
        return u"Aztec"_s;
    case ScanCodeFormat::ean13:
    case ScanCodeFormat::ean8:
        return u"EAN"_s;
    case ScanCodeFormat::code128:
        return u"Code 128"_s;
    case ScanCodeFormat::code39:
        return u"Code 39"_s;
    case ScanCodeFormat::other:
        break;
    }
    return u"Barcode"_s;
}

// Demands a host as well as an http or https scheme. A bare host name without a scheme parses as a
// path and is no link, nor is a mailto: or WIFI: code. Spaces around the value are ignored.
bool scanCodeIsLink(const QString &value)
{
    const QUrl url(value.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == u"http"_s || scheme == u"https"_s;
}

// Uses no screen state, which lets fromPhotoRun call it on a worker. A file that cannot be read
// gives an empty list, the same as a picture without codes.
std::vector<ScanCode> readScanCodesFromFile(const QString &path)
{
    QImageReader reader(path);
    // A phone photo stores its turn apart from its pixels: the decoder gets the upright picture.
    reader.setAutoTransform(true);
    // Scaling while reading keeps memory and decoding time down: 4000 x 3000 is read as 1600 x
    // 1200. The box is square, so a turn stored in the file does not matter. When the size is not
    // known in advance, the picture is read in full.
    const QSize size = reader.size();
    if (size.isValid() && std::max(size.width(), size.height()) > 1600)
        reader.setScaledSize(size.scaled(1600, 1600, Qt::KeepAspectRatio));
    // A failed read gives a null image, which stays null through the conversion, so one check
    // covers both.
    const QImage grey = reader.read().convertToFormat(QImage::Format_Grayscale8);
    if (grey.isNull())
        return {};
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    // The view only points into grey's pixels, so grey must live until decoding is done. The row
    // stride is passed because QImage pads rows to four bytes: a width of 1501 has rows of 1504.
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(),
                                ZXing::ImageFormat::Lum, int(grey.bytesPerLine()));
    std::vector<ScanCode> out;
    for (const ZXing::Result &result : ZXing::ReadBarcodes(view, hints)) {
        if (!result.isValid())
            continue;
        ScanCode code{scanQrFormatOf(result.format()), std::nullopt};
        // A code without text is kept with no value; take() skips it later.
        if (const std::string text = result.text(); !text.empty())
            code.value = QString::fromStdString(text);
        out.push_back(code);
    }
    return out;
}

ScanQrScreenState::ScanQrScreenState(QObject *parent) : QObject(parent) {}

// Built anew on each call from m_results, so the screen has to read it again after changed().
QVariantList ScanQrScreenState::results() const
{
    QVariantList out;
    for (const ScanCode &code : m_results) {
        const QString value = code.value.value_or(QString());
        out << QVariantMap{{u"value"_s, value},
                           {u"format"_s, scanCodeFormatLabel(code.format)},
                           {u"isQr"_s, code.format == ScanCodeFormat::qr},
                           {u"isLink"_s, scanCodeIsLink(value)}};
    }
    return out;
}

// Codes are compared by value alone, so the same text in another format counts as known, and a
// known code keeps its place in the list. As m_results grows inside the loop, repeats within one
// capture are caught too.
bool ScanQrScreenState::take(const std::vector<ScanCode> &capture)
{
    bool any = false;
    for (const ScanCode &code : capture) {
        const QString value = code.value.value_or(QString());
        if (value.isEmpty())
            continue;
        const bool known = std::any_of(m_results.begin(), m_results.end(), [&](const ScanCode &c) {
            return c.value.value_or(QString()) == value;
        });
        if (known)
            continue;
        // Each new code goes to the front: a capture of A then B leaves B above A.
        m_results.insert(m_results.begin(), code);
        any = true;
    }
    if (any) {
        // Sent once per capture, after the list is complete, and not at all when nothing was new.
        Q_EMIT added();
        Q_EMIT changed();
    }
    return any;
}

// The two lists run in parallel. A missing or unknown format name becomes other, so a short
// formats list loses no code. The same code may be reported again and again, since take() ignores
// repeats.
void ScanQrScreenState::detected(const QStringList &codes, const QStringList &formats)
{
    static const QHash<QString, ScanCodeFormat> byName{
        {u"qr"_s, ScanCodeFormat::qr},           {u"dataMatrix"_s, ScanCodeFormat::dataMatrix},
        {u"pdf417"_s, ScanCodeFormat::pdf417},   {u"aztec"_s, ScanCodeFormat::aztec},
        {u"ean13"_s, ScanCodeFormat::ean13},     {u"ean8"_s, ScanCodeFormat::ean8},
        {u"code128"_s, ScanCodeFormat::code128}, {u"code39"_s, ScanCodeFormat::code39},
    };
    std::vector<ScanCode> capture;
    for (qsizetype i = 0; i < codes.size(); ++i)
        capture.push_back(
            ScanCode{byName.value(formats.value(i), ScanCodeFormat::other), codes.at(i)});
    take(capture);
}

// An empty code means no error and gives an empty text; codes other than permissionDenied share
// the general message.
QString ScanQrScreenState::cameraErrorText(const QString &code) const
{
    if (code.isEmpty())
        return {};
    if (code == u"permissionDenied"_s)
        return u"Izin kamera ditolak. Izinkan kamera untuk Velto Duz di pengaturan, atau impor "
               u"dari galeri."_s;
    // The photo button stays: a code can still be read from a picture.
    return u"Kamera tidak bisa dibuka. Tutup aplikasi lain yang memakai kamera, atau impor dari "
           u"galeri."_s;
}

void ScanQrScreenState::fromPhoto()
{
    core::detach(fromPhotoRun(), lcScanQr(), "scan qr photo");
}

QCoro::Task<> ScanQrScreenState::fromPhotoRun()
{
    // The screen may be destroyed while the picker is open or the worker runs, so self is tested
    // after each await before a member or signal is used.
    QPointer<ScanQrScreenState> self(this);
    core::ImagePickRequest request;
    QStringList paths;
    try {
        paths = co_await core::FilePicker::instance().pickImages(request, 1);
    } catch (const std::exception &e) {
        // A file that is no picture, or no picker on this computer: said, not swallowed.
        qCWarning(lcScanQr) << "photo pick failed:" << e.what();
        if (self)
            Q_EMIT toast(editor::editorError(e, u"Gagal mengambil foto. Coba lagi."_s), true);
        co_return;
    }
    // An empty list without an exception means nothing was picked, which needs no message.
    if (!self || paths.isEmpty())
        co_return;
    const QString path = paths.front();
    // Captures only the path, not this, so the worker holds nothing that belongs to the screen.
    auto read = [path] { return readScanCodesFromFile(path); };
    const std::vector<ScanCode> capture = co_await pdf_tools::runInBackground(std::move(read));
    if (!self)
        co_return;
    if (capture.empty()) {
        Q_EMIT toast(u"Tidak ada QR/barcode di foto itu."_s, false);
        co_return;
    }
    take(capture);
}

// Only flips the flag and announces it; no camera is addressed here.
void ScanQrScreenState::torchPressed()
{
    m_torch = !m_torch;
    Q_EMIT changed();
}

// The test is repeated here, so a value that is no web link is ignored whatever the caller passes.
// The trim matches the one in scanCodeIsLink.
void ScanQrScreenState::openLink(const QString &value)
{
    if (scanCodeIsLink(value))
        (void)core::openExternal(value.trimmed());
}

void ScanQrScreenState::copy(const QString &value)
{
    if (auto *clipboard = QGuiApplication::clipboard()) {
        clipboard->setText(value);
        Q_EMIT toast(u"Disalin"_s, false);
    }
}

void ScanQrScreenState::share(const QString &value)
{
    core::detach(shareRun(value), lcScanQr(), "scan qr share");
}

// The desktop has no share sheet for text: the value goes to the clipboard, and the toast says
// so (or why nothing happened).
QCoro::Task<> ScanQrScreenState::shareRun(QString value)
{
    QPointer<ScanQrScreenState> self(this);
    const QStringList none;
    const core::AppFiles::Told told =
        co_await core::AppFiles::shareTold(none, none, QString(), std::move(value));
    // An empty note means there is nothing to tell. The second argument marks the toast as an
    // error when sharing failed.
    if (self && !told.note.isEmpty())
        Q_EMIT self->toast(told.note, told.failed());
}

} // namespace velto::scanner
