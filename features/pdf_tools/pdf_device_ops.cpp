/*
 * Converts PDFs to page images or plain text, images to a PDF, and a PDF to one with recognised
 * words on its pages. The first three conversions run to the end on the calling thread; the OCR
 * one is a coroutine that renders and writes on the worker pool and awaits the server in between.
 * Results are files at editor temp paths, returned with their name and a few JSON figures. Page
 * numbers count from 1 in page lists, status lines and file names, and from 0 inside the code.
 */
#include "features/pdf_tools/pdf_device_ops.h"

#include "features/editor/pdf_engine_async.h"
#include "features/pdf_tools/pdf_background.h"
#include "features/pdf_tools/pdf_tools_api.h"
#include "features/pdf_tools/searchable_pdf.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <set>

using namespace Qt::Literals::StringLiterals;

namespace velto::pdf_tools {

using core::Json;
using editor::EditorSource;
using editor::PageRef;
using editor::PdfDoc;

PageListError::PageListError(const QString &message) : std::runtime_error(message.toStdString()) {}

// Gives sorted, unique indices from 0. With 10 pages, "2-4, 8-" gives 1, 2, 3, 7, 8, 9; "-3" gives
// 0, 1, 2; and "5-2" is read as 2 to 5. One bad item throws PageListError for the whole list.
std::vector<int> parsePageList(const QString &spec, int pageCount)
{
    QString text = spec.trimmed().toLower();
    text.remove(u' ');
    std::set<int> chosen;
    if (text.isEmpty() || text == u"semua"_s) {
        for (int i = 0; i < pageCount; ++i)
            chosen.insert(i);
        return {chosen.begin(), chosen.end()};
    }
    // Group 2 is the dash with what follows it. It tells "4", a single page, from "4-", page 4 to
    // the last, as group 3 is empty in both.
    static const QRegularExpression range(u"^(\\d*)(-(\\d*))?$"_s);
    for (const QString &item : text.split(QRegularExpression(u"[,;]"_s), Qt::SkipEmptyParts)) {
        if (item == u"ganjil"_s || item == u"genap"_s) {
            for (int i = item == u"ganjil"_s ? 0 : 1; i < pageCount; i += 2)
                chosen.insert(i);
            continue;
        }
        const auto m = range.match(item);
        if (!m.hasMatch())
            throw PageListError(u"Rentang halaman tidak dikenali: \""_s + item + u'"');
        // Digits too long for 64 bits count as the largest int, so "3-99999999999999999999" still
        // means page 3 to the last.
        auto number = [](const QString &digits, qint64 fallback) {
            bool ok = false;
            const qint64 v = digits.toLongLong(&ok);
            return digits.isEmpty() ? fallback : (ok ? v : std::numeric_limits<int>::max());
        };
        const qint64 a = number(m.captured(1), 1);
        const qint64 b = m.captured(2).isEmpty() ? a : number(m.captured(3), pageCount);
        if (a < 1 || b < 1)
            throw PageListError(u"Nomor halaman dimulai dari 1."_s);
        const qint64 low = std::min(a, b);
        const qint64 high = std::min<qint64>(std::max(a, b), pageCount);
        // Just the upper end is cut to the page count: with 10 pages "8-20" gives 8 to 10, while
        // "12-20" is refused instead of choosing nothing.
        if (low > pageCount)
            throw PageListError(u"Halaman "_s + QString::number(low) + u" tidak ada (dokumen "_s +
                                QString::number(pageCount) + u" halaman)."_s);
        for (qint64 p = low; p <= high; ++p)
            chosen.insert(static_cast<int>(p - 1));
    }
    return {chosen.begin(), chosen.end()};
}

// Asks the image header first and decodes the picture only when that gives no size. Unreadable
// bytes yield 0 x 0, the size of a null image.
QSize imageSize(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (size.isValid())
        return size;
    return reader.read().size();
}

// Pixels for the longer side, a point being 1/72 inch. A side of 842 points gives about 1754 at
// 150 dpi; at 600 dpi about 7017 is cut to 4000.
double jpgExportMaxPixels(QSizeF pageSize, double dpi)
{
    return std::clamp(std::max(pageSize.width(), pageSize.height()) * dpi / 72.0, 300.0, 4000.0);
}

double jpgExportMaxScale(double dpi)
{
    // At 300 dpi a page needs more than 3 pixels per point; the cap follows the chosen dpi so
    // that the export really has the resolution it was asked for.
    return std::max(3.0, dpi / 72.0);
}

namespace {

// QSaveFile does not create folders, hence mkpath() first. It writes to a temporary file that
// commit() renames, so a failed write throws and leaves an earlier file at path unchanged.
void deviceWrite(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw editor::PdfEngineError(u"Berkas tidak dapat ditulis."_s);
    editor::keepPrivate(path);
}

void deviceStatus(const editor::StatusCallback &onStatus, const QString &text)
{
    if (onStatus)
        onStatus(text);
}

} // namespace

// Writes one JPEG per chosen page in ascending order. The list is parsed before rendering, so a
// bad one throws before any file is made.
std::vector<LocalOutput> pdfToJpg(const EditorSource &source,
                                  const editor::StatusCallback &onStatus, const QString &pages,
                                  const QString &password, double dpi)
{
    const auto doc = PdfDoc::open(source.path, password);
    const std::vector<int> chosen = parsePageList(pages, doc->pageCount());
    std::vector<LocalOutput> out;
    for (const int p : chosen) {
        deviceStatus(onStatus, u"Merender halaman "_s + QString::number(p + 1) + u"…"_s);
        const PageRef ref(doc, p);
        const QByteArray jpeg =
            editor::flattenPage(ref, jpgExportMaxPixels(ref.size(), dpi), jpgExportMaxScale(dpi));
        const QString name = source.baseName() + u" hal "_s + QString::number(p + 1) + u".jpg"_s;
        const QString path = editor::editorTempPath(name);
        deviceWrite(path, jpeg);
        out.push_back({path, name, Json::object()});
    }
    return out;
}

LocalOutput pdfToText(const EditorSource &source, const editor::StatusCallback &onStatus,
                      const QString &password)
{
    const auto doc = PdfDoc::open(source.path, password);
    QString text;
    int empty = 0;
    for (int i = 0; i < doc->pageCount(); ++i) {
        deviceStatus(onStatus, u"Membaca teks halaman "_s + QString::number(i + 1) + u"…"_s);
        const QString page = doc->pageText(i).trimmed();
        if (i > 0)
            text += u"\n\n— Halaman "_s + QString::number(i + 1) + u" —\n\n"_s;
        text += page;
        if (page.isEmpty())
            ++empty;
    }
    const QString name = source.baseName() + u".txt"_s;
    const QString path = editor::editorTempPath(name);
    deviceWrite(path, text.toUtf8());
    // chars counts UTF-16 units and includes the page headings; emptyPages counts pages with
    // nothing but whitespace.
    return {path, name,
            Json{{"chars", text.size()}, {"emptyPages", empty}, {"pages", doc->pageCount()}}};
}

LocalOutput imagesToPdf(const std::vector<EditorSource> &images, const QString &name,
                        const editor::StatusCallback &onStatus)
{
    std::vector<PageRef> refs;
    for (std::size_t n = 0; n < images.size(); ++n) {
        deviceStatus(onStatus, u"Gambar "_s + QString::number(n + 1) + u'/' +
                                   QString::number(images.size()) + u"…"_s);
        // Each image becomes a document of its own whose page 0 joins the list, so the pages
        // follow the order of images.
        refs.emplace_back(editor::pdfFromImage(images[n].path), 0);
    }
    const QByteArray bytes = editor::composePdf(refs, true, false, onStatus);
    const QString fileName = editor::safeFileName(name) + u".pdf"_s;
    return {editor::writeTempPdf(bytes, fileName), fileName,
            Json{{"pages", static_cast<int>(images.size())}}};
}

QCoro::Task<LocalOutput> ocrPdfOnDevice(EditorSource source, editor::StatusCallback onStatus,
                                        QString password)
{
    // The page images are rendered on a worker that opens the document itself; the OCR request
    // runs here; the file is written on a worker again. The worker's status lines are posted to
    // this loop.
    struct Rendered
    {
        std::vector<SearchablePage> pages;
        QStringList files;
    };
    auto status = onStatus;
    const editor::StatusCallback posted = editor::postedStatus(onStatus);
    const QString path = source.path;
    // Named before they are awaited: GCC 12 destroys a lambda built inside co_await twice.
    auto render = [path, password, posted] {
        const auto doc = PdfDoc::open(path, password);
        Rendered out;
        // A page that fails takes the images made before it along: nothing is left behind.
        auto removeMade = qScopeGuard([&out] {
            for (const QString &file : out.files)
                QFile::remove(file);
        });
        for (int i = 0; i < doc->pageCount(); ++i) {
            deviceStatus(posted, u"Mengenali teks halaman "_s + QString::number(i + 1) + u'/' +
                                     QString::number(doc->pageCount()) + u"…"_s);
            const PageRef ref(doc, i);
            const QSizeF pt = ref.size();
            const double longest = std::max(pt.width(), pt.height());
            // 200 dpi for the longer side within limits: 842 points ask for about 2339 pixels,
            // more than 1008 points stay at 2800 and less than 288 get 800.
            const double maxPixels = std::clamp(longest * 200 / 72, 800.0, 2800.0);
            const QByteArray jpeg = editor::flattenPage(ref, maxPixels);
            const QSize px = imageSize(jpeg);
            const QString file =
                editor::editorTempPath(u"ocr-"_s + QString::number(i + 1) + u".jpg"_s);
            deviceWrite(file, jpeg);
            out.files << file;
            // The JPEG is kept in memory too: the file serves the OCR request and is then deleted,
            // while the bytes go into the new PDF.
            out.pages.push_back({jpeg, px.width(), px.height(), {}, pt.width(), pt.height()});
        }
        // The OCR request still needs the files; without this the guard would delete them on the
        // normal return as well.
        removeMade.dismiss();
        return out;
    };
    Rendered rendered = co_await runInBackground(std::move(render));
    const QStringList files = rendered.files;
    std::vector<OcrPage> ocr;
    // Holds an OCR failure until the images are removed; it is then rethrown unchanged.
    std::exception_ptr failure;
    try {
        deviceStatus(status, u"OCR di server…"_s);
        ocr = co_await PdfToolsApi::instance().ocrImages(files);
    } catch (...) {
        failure = std::current_exception();
    }
    // The page images are deleted whether the OCR succeeded or not.
    for (const QString &file : files)
        QFile::remove(file);
    if (failure)
        std::rethrow_exception(failure);
    qint64 chars = 0;
    // Results match pages by position and the shorter list ends the loop. With 5 pages and 4
    // results, the fifth page gets no boxes but is still passed to the writer and counted.
    for (std::size_t i = 0; i < rendered.pages.size() && i < ocr.size(); ++i) {
        for (const OcrWord &word : ocr[i].words) {
            rendered.pages[i].boxes.push_back({word.t, word.x, word.y, word.w, word.h});
            chars += word.t.size();
        }
    }
    deviceStatus(status, u"Menyusun PDF…"_s);
    // Must be read before the move below, which takes the pages out of rendered.
    const int pageCount = static_cast<int>(rendered.pages.size());
    const QString name = source.baseName() + u" (OCR).pdf"_s;
    std::vector<SearchablePage> pages = std::move(rendered.pages);
    auto write = [pages = std::move(pages), name] {
        return editor::writeTempPdf(buildSearchablePdf(pages), name);
    };
    const QString written = co_await runInBackground(std::move(write));
    co_return LocalOutput{written, name, Json{{"pages", pageCount}, {"chars", chars}}};
}

} // namespace velto::pdf_tools
