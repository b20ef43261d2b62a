/*
 * Turns photos into rendered pages and pages into PDF or JPEG files, as coroutines that hand the
 * heavy pixel and PDF work to background workers. A photo is imported as an upright JPEG, its
 * corners are searched for on a small copy, and processPage stores the rendering in the page. Both
 * exports go through finalPageJpeg, which renders when needed and burns in the stamps; a PDF with
 * text runs ocrPages first. The page's generation number ties results to the state they were made
 * from. Output names come from scanOutputPath and have to fit the pattern by which
 * removeOldScanFilesIn later deletes them.
 */
#include "features/scanner/scan_pipeline.h"

#include "core/platform/app_files.h"
#include "features/editor/editor_common.h"
#include "features/pdf_tools/pdf_background.h"
#include "features/pdf_tools/pdf_tools_api.h"
#include "features/pdf_tools/searchable_pdf.h"
#include "features/scanner/scan_detect.h"
#include "features/scanner/scan_render.h"
#include "features/scanner/scan_stamps.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <chrono>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::scanner {

namespace {

// Wall-clock microseconds, used as the digits in output names. The clock can repeat or step back,
// so the random tail in scanOutputPath is what keeps two names apart.
qint64 scanPipelineMicros()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The photo upright and shrunk so that its shorter side is at most limit, as JPEG; nothing when
// it cannot be decoded.
std::optional<QByteArray> scanPipelineShrink(const QString &path, int limit, int quality)
{
    QImageReader reader(path);
    // The stored turn is applied during read(), so the width and height below are those of the
    // upright picture.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    // The larger of the two ratios belongs to the shorter side. With limit 2200, a 4000 x 3000
    // photo gives max(0.55, 0.733), so it becomes 2933 x 2200. The cap at 1 keeps small photos at
    // their size; they are still encoded anew as JPEG.
    const double scale =
        std::min(1.0, std::max(double(limit) / image.width(), double(limit) / image.height()));
    if (scale < 1) {
        // Adding 0.5 rounds to the nearest pixel, and the floor of 1 keeps a very narrow picture
        // from ending up with a zero side.
        image = image.scaled(std::max(1, int(image.width() * scale + 0.5)),
                             std::max(1, int(image.height() * scale + 0.5)), Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
    }
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(image.convertToFormat(QImage::Format_RGB888)))
        return std::nullopt;
    return out;
}

// Copies the page's settings into a request that stands on its own, so the worker never reads the
// page while the screen may be changing it.
ScanProcessRequest scanPipelineRequest(const ScanPage &page, QByteArray bytes, ScanQuality quality)
{
    ScanProcessRequest request;
    request.bytes = std::move(bytes);
    request.quad = page.quad;
    request.turns = page.turns;
    request.filter = page.filter;
    request.maxSide = scanQualityMaxSide(quality);
    request.jpegQuality = scanQualityJpeg(quality);
    return request;
}

} // namespace

// Builds names such as scan-1700000000000000-3f9k2.jpg. Base 36 yields only digits and lowercase
// letters, which the pattern in removeOldScanFilesIn expects after the second dash; a change to
// this layout has to be made there too, or old pictures are no longer swept.
QCoro::Task<QString> scanOutputPath(QString prefix, QString suffix)
{
    const QString tail = QString::number(QRandomGenerator::system()->generate64(), 36);
    const QString name = prefix + QString::number(scanPipelineMicros()) + u"-"_s + tail + suffix;
    const QString path = co_await core::AppFiles::tempPath(name);
    co_return path;
}

QCoro::Task<> writeScanFile(QString path, QByteArray bytes)
{
    co_await core::AppFiles::write(path, bytes);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Looks at the files directly in folder, not in its subfolders; a folder that does not exist gives
// 0.
int removeOldScanFilesIn(const QString &folder, const QDateTime &now)
{
    // Only names the program gives its temporary copies: the scanner's pictures (prefix, time,
    // random tail), the editors' outputs and downloads ("velto-editor-" and a time: exported scan
    // PDFs, redacted and filled PDFs) and the video editor's covers. Other files stay.
    static const QRegularExpression own(
        u"^((scan|foto|buku|ktp|view)-\\d+-[0-9a-z]+\\.jpg|velto-editor-.+|cover-\\d+-[0-9a-z]+\\.jpg)$"_s);
    int removed = 0;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo &info : files) {
        if (!own.match(info.fileName()).hasMatch())
            continue;
        // Exactly 48 hours (172800 seconds) is not old enough, and a modification time after now
        // gives a negative age, so that file stays. A file that cannot be deleted is not counted.
        if (info.lastModified().secsTo(now) > 48 * 3600 && QFile::remove(info.absoluteFilePath()))
            ++removed;
    }
    return removed;
}

QCoro::Task<> removeOldScanFiles()
{
    // The name serves only to learn which folder tempPath uses; nothing is written under it here.
    const QString probe = u"scan-probe"_s;
    const QString path = co_await core::AppFiles::tempPath(probe);
    const QString folder = QFileInfo(path).absolutePath();
    const QDateTime now = QDateTime::currentDateTime();
    auto sweep = [folder, now] { return removeOldScanFilesIn(folder, now); };
    co_await pdf_tools::runInBackground(std::move(sweep));
}

// The copy is encoded at quality 92. A photo that Qt cannot decode is not copied: the path passed
// in comes back, so a caller must not assume that the result is a new file it may delete.
QCoro::Task<QString> importScanPhoto(QString path)
{
    const QString source = path;
    auto shrink = [source] { return scanPipelineShrink(source, 2200, 92); };
    auto bytes = co_await pdf_tools::runInBackground(std::move(shrink));
    if (!bytes)
        co_return path;
    const QString prefix = u"scan-"_s;
    const QString suffix = u".jpg"_s;
    const QString target = co_await scanOutputPath(prefix, suffix);
    QByteArray data = std::move(*bytes);
    co_await writeScanFile(target, data);
    co_return target;
}

QCoro::Task<std::optional<Quad>> detectOnPhoto(QString path)
{
    // Detection is a convenience: a failure, including one raised on the worker, counts as no
    // corners found and does not reach the caller.
    try {
        const QString source = path;
        auto detect = [source]() -> std::optional<Quad> {
            // Corners are searched for on a copy whose shorter side is at most 480 pixels. When Qt
            // cannot decode the photo, the file's raw bytes go to the detector instead.
            std::optional<QByteArray> bytes = scanPipelineShrink(source, 480, 85);
            if (!bytes) {
                QFile file(source);
                if (!file.open(QIODevice::ReadOnly))
                    return std::nullopt;
                bytes = file.readAll();
            }
            return detectQuadInImage(*bytes);
        };
        const std::optional<Quad> found = co_await pdf_tools::runInBackground(std::move(detect));
        co_return found;
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

// The page and its owner live on the caller's side while this coroutine is suspended, so both are
// checked again after each await. Without an owner there is no such check, and the caller must
// keep the page alive until the task ends.
QCoro::Task<bool> processPage(ScanPage *page, ScanQuality quality, const QObject *owner)
{
    if (page->processed)
        co_return false;
    const QPointer<const QObject> alive(owner);
    const auto gone = [owner, &alive] { return owner && !alive; };
    // Taken before the first await, so that a change made during the file read or during the
    // rendering is noticed at the end.
    const quint64 generation = page->generation;
    QByteArray bytes = co_await core::AppFiles::read(page->path);
    if (gone())
        co_return false;
    ScanProcessRequest request = scanPipelineRequest(*page, std::move(bytes), quality);
    struct Rendered
    {
        QByteArray jpeg;
        QSize size;
    };
    // The worker gets a copy of the request and no pointer to the page. The size is read back from
    // the finished JPEG, so it describes the pixels after crop, turn and scaling.
    auto render = [request] {
        Rendered r{processScan(request), {}};
        r.size = QImage::fromData(r.jpeg, "JPEG").size();
        return r;
    };
    const Rendered out = co_await pdf_tools::runInBackground(std::move(render));
    // This must come before any use of page below: once the owner is gone, the pointer may dangle.
    if (gone())
        co_return false; // the page went with its owner
    if (out.jpeg.isEmpty() || !out.size.isValid()) {
        qWarning("scan render gave %lld bytes", qlonglong(out.jpeg.size()));
        throw std::runtime_error("Gambar tidak dapat dibaca");
    }
    // The page was changed (or rendered by a newer call) while this one ran.
    if (page->generation != generation || page->processed)
        co_return false;
    // No await lies between the check above and these three writes, so the image and its size
    // change together.
    page->processed = out.jpeg;
    page->width = out.size.width();
    page->height = out.size.height();
    co_return true;
}

// Works from values instead of a ScanPage, so trying out filters leaves the page's stored
// rendering and generation alone.
QCoro::Task<QByteArray> previewFilter(QString path, Quad quad, int turns, ScanFilter filter)
{
    QByteArray bytes = co_await core::AppFiles::read(path);
    ScanProcessRequest request;
    request.bytes = std::move(bytes);
    request.quad = quad;
    request.turns = turns;
    request.filter = filter;
    request.maxSide = 360;
    request.jpegQuality = 75;
    auto preview = [request] { return previewScan(request); };
    QByteArray jpeg = co_await pdf_tools::runInBackground(std::move(preview));
    co_return jpeg;
}

// An existing rendering is used as it is, whatever quality it was made with; quality then matters
// only for encoding a stamped page. processPage is called without an owner, so the pages must
// outlive the export. A rendering that throws ends the call at once; only dropped renderings are
// tried again, three attempts in all.
QCoro::Task<QByteArray> finalPageJpeg(ScanPage *page, ScanQuality quality)
{
    // A page changed while an export runs is rendered again until one rendering lands.
    for (int attempt = 0; attempt < 3 && !page->processed; ++attempt)
        co_await processPage(page, quality);
    if (!page->processed)
        throw std::runtime_error("Halaman berubah saat disimpan. Coba lagi.");
    // A copy: the task's promise may move from what it is given, and the page keeps its image.
    QByteArray jpeg = *page->processed;
    if (page->stamps.empty())
        co_return jpeg;
    // Stamps are burnt in only here, with the routine that draws them on screen.
    const QImage stamped = stampedScanImage(jpeg, page->stamps);
    // A deep copy of the pixels for the worker. The encoder is told only width and height, no row
    // stride, so this relies on a 32-bit image, whose rows have no padding.
    const QByteArray rgba(reinterpret_cast<const char *>(stamped.constBits()),
                          qsizetype(stamped.sizeInBytes()));
    const int width = stamped.width(), height = stamped.height();
    const int jpegQuality = scanQualityJpeg(quality);
    auto encode = [rgba, width, height, jpegQuality] {
        return scanEncodeRgba(rgba, width, height, jpegQuality);
    };
    QByteArray burnt = co_await pdf_tools::runInBackground(std::move(encode));
    co_return burnt;
}

// Works in passes: render all pending pages, write them to files, send them in one request, then
// hand the answers back by position.
QCoro::Task<> ocrPages(std::vector<ScanPage *> pages, ScanQuality quality, ScanStatus onStatus)
{
    std::vector<ScanPage *> pending;
    for (ScanPage *page : pages)
        if (!page->ocrDone)
            pending.push_back(page);
    if (pending.empty())
        co_return;
    // Called for its effect on page->processed; the returned JPEG is ignored. The text is
    // therefore recognised on the rendering without stamps.
    for (ScanPage *page : pending)
        co_await finalPageJpeg(page, quality);
    if (onStatus)
        onStatus(u"OCR di server…"_s);
    QStringList paths;
    std::vector<quint64> generations;
    for (ScanPage *page : pending) {
        QByteArray jpeg = *page->processed;
        const QString name = u"ocr-"_s + page->id + u".jpg"_s;
        const QString written = co_await core::AppFiles::fromBytes(jpeg, name);
        paths << written;
        generations.push_back(page->generation);
    }
    const std::vector<pdf_tools::OcrPage> answers =
        co_await pdf_tools::PdfToolsApi::instance().ocrImages(paths);
    for (const QString &path : std::as_const(paths))
        co_await core::AppFiles::remove(path);
    // Answer j belongs to pending[j]. If fewer answers than pages come back, the remaining pages
    // keep ocrDone false and are sent again next time.
    for (std::size_t j = 0; j < pending.size() && j < answers.size(); ++j) {
        ScanPage *page = pending[j];
        if (page->generation != generations[j])
            continue; // the text belongs to a rendering that has been dropped
        page->ocrWords.clear();
        for (const pdf_tools::OcrWord &w : answers[j].words)
            page->ocrWords.push_back({w.t, w.x, w.y, w.w, w.h});
        page->ocrText = answers[j].text;
        // Set even when no words were found, so a blank page is not sent again.
        page->ocrDone = true;
    }
}

QCoro::Task<QString> exportScanPdf(std::vector<ScanPage *> pages, QString name, ScanQuality quality,
                                   QString docType, bool fitA4, ScanStatus onStatus, bool withText)
{
    // Has to run before the loop below, which copies each page's ocrWords.
    if (withText)
        co_await ocrPages(pages, quality, onStatus);
    std::vector<pdf_tools::SearchablePage> out;
    const int n = int(pages.size());
    for (int i = 0; i < n; ++i) {
        if (onStatus)
            onStatus(u"Menyiapkan halaman "_s + QString::number(i + 1) + u"/"_s +
                     QString::number(n) + u"…"_s);
        ScanPage *page = pages[std::size_t(i)];
        pdf_tools::SearchablePage sp;
        sp.jpeg = co_await finalPageJpeg(page, quality);
        // Read only after finalPageJpeg, since the rendering it may start is what sets these
        // fields.
        sp.width = page->width;
        sp.height = page->height;
        // Words left from an earlier recognition stay out of a PDF asked for without text.
        if (withText)
            sp.boxes = page->ocrWords;
        // Scales the longer side to 841.89 and keeps the proportions: 2000 x 3000 pixels give k =
        // 0.2806 and a page of 561.26 x 841.89. The inner max avoids a division by zero.
        const double k = 841.89 / std::max(1, std::max(page->width, page->height));
        sp.pageWidth = page->width * k;
        sp.pageHeight = page->height * k;
        out.push_back(std::move(sp));
    }
    if (onStatus)
        onStatus(u"Menyusun PDF…"_s);
    pdf_tools::SearchablePdfOptions options;
    options.title = name;
    options.subject = docType;
    if (!docType.isEmpty())
        options.keywords << docType;
    options.keywords << u"scan"_s;
    options.fitA4 = fitA4;
    auto build = [out, options] { return pdf_tools::buildSearchablePdf(out, options); };
    QByteArray pdf = co_await pdf_tools::runInBackground(std::move(build));
    // The velto-editor- start is what lets the sweep find this file later; the title is cut to 80
    // characters to bound the file name's length.
    const QString prefix = u"velto-editor-"_s + editor::safeFileName(name).left(80) + u"-"_s;
    const QString suffix = u".pdf"_s;
    const QString path = co_await scanOutputPath(prefix, suffix);
    co_await writeScanFile(path, pdf);
    co_return path;
}

// One page gives "Nota.jpg", three give "Nota hal 1.jpg" to "Nota hal 3.jpg", and zero pages an
// empty list. exportScanJpgs indexes the result by page, so there must be one name per page.
QStringList scanJpgNames(const QString &name, int pages)
{
    const QString base = editor::safeFileName(name);
    QStringList names;
    for (int i = 1; i <= pages; ++i)
        names << (pages == 1 ? base + u".jpg"_s
                             : base + u" hal "_s + QString::number(i) + u".jpg"_s);
    return names;
}

// Pages are rendered and written one after another. If one fails, the exception ends the export
// and the files already written stay in the temporary folder until the sweep.
QCoro::Task<std::vector<std::pair<QString, QString>>>
exportScanJpgs(std::vector<ScanPage *> pages, QString name, ScanQuality quality)
{
    const QStringList names = scanJpgNames(name, int(pages.size()));
    std::vector<std::pair<QString, QString>> out;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        QByteArray jpeg = co_await finalPageJpeg(pages[i], quality);
        const QString prefix = u"velto-editor-"_s;
        // The readable name comes last in the temporary name; the clean one is returned beside the
        // path for the caller to show or save under.
        const QString suffix = u"-"_s + names[qsizetype(i)];
        const QString path = co_await scanOutputPath(prefix, suffix);
        co_await writeScanFile(path, jpeg);
        out.emplace_back(path, names[qsizetype(i)]);
    }
    co_return out;
}

} // namespace velto::scanner
