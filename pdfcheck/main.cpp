// velto-pdf-check <file>: says whether the program may open a PDF from outside. Run by the
// program in a child process with a memory and time limit (core/pdf/pdf_check.cpp); a password,
// if any, comes on standard input so that it never shows in the process list.
//
// Standard output gets one line: "ok <pages> <width> <height> ..." (each page's size in points),
// "password" or "refused <why>"; the exit code is
// 0, 3 or 2 alike. A child killed by its limits counts as a refusal.
//
// velto-pdf-check --render <file>: draws pages of the file for the program
// (core/pdf/pdf_render.cpp), which bounds each page's time and this process's memory and kills
// it past them. After the password line, standard input gets one request a line,
// "<page> <width> <max height> <quarter turns>", and for each standard output gets three native
// 32-bit integers (status, width, height) and, when the status is 0, width x height pixels of 32
// bits (0xffRRGGBB, the page over white). A line "text <page>" asks for the page's text instead
// (sendText). Standard input closed: the child ends.
//
// velto-pdf-check --serve: started ahead of need, so that a file's check and pages need not wait
// for a process to start and load its libraries, nor for the rendering library to start (it
// draws a page of its own first). It waits, touching no file, for one line
// "check <file in hex>" or "render <file in hex>", takes that mode's bounds upon itself and goes
// on as the mode does (the password line next).

#include "pdfcheck/page_text.h"
#include "pdfcheck/pdf_inspect.h"
#include "pdfcheck/picture_page.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPdfDocument>
#include <QPdfDocumentRenderOptions>
#include <QSizeF>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

using namespace Qt::Literals::StringLiterals;
using velto::pdfcheck::TreeVerdict;

namespace {

constexpr int kOk = 0;
constexpr int kRefused = 2;
constexpr int kPassword = 3;
// What opening and drawing the first page may add to the program, measured here as the growth
// of this process's peak resident size.
constexpr long kMaxGrowthKb = 256 * 1024;
// The first page's test drawing: its longer side in pixels.
constexpr int kFirstPagePixels = 1024;

long peakKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int answer(int code, const std::string &line)
{
    std::cout << line << std::endl;
    return code;
}

// The answers of the render mode.
enum RenderStatus : std::int32_t {
    kDrawn = 0,
    kNoPage = 1,     // no such page, or an empty one
    kNotDrawn = 2,   // the library gave nothing
    kUnreadable = 3, // the file does not load (or the password does not open it)
    kText = 4,       // a page's text follows
};

// Pages larger than this are not drawn: 64 MiB of pixels.
constexpr std::int64_t kMaxRenderPixels = std::int64_t{16} << 20;

void sendPage(std::int32_t status, const QImage &image = {})
{
    const std::int32_t head[3] = {status, image.isNull() ? 0 : image.width(),
                                  image.isNull() ? 0 : image.height()};
    std::fwrite(head, sizeof head, 1, stdout);
    if (status == kDrawn) {
        const auto row = static_cast<std::size_t>(image.width()) * 4;
        if (static_cast<std::size_t>(image.bytesPerLine()) == row) {
            // One block: the program reads it in as few pieces as the pipe allows.
            std::fwrite(image.constBits(), row * static_cast<std::size_t>(image.height()), 1,
                        stdout);
        } else {
            for (int y = 0; y < image.height(); ++y)
                std::fwrite(image.constScanLine(y), row, 1, stdout);
        }
    }
    std::fflush(stdout);
}

// The drawing laid over white in its own pixels, as the program shows pages. Written by hand:
// Qt's own conversion of a large picture hands parts of it to threads, which a child short of
// address space may not get, and then waits for ever.
QImage overWhite(QImage drawn)
{
    const QImage::Format format = drawn.format();
    if (format != QImage::Format_ARGB32 && format != QImage::Format_ARGB32_Premultiplied &&
        format != QImage::Format_RGB32)
        return {};
    const bool premultiplied = format != QImage::Format_ARGB32;
    const bool opaque = format == QImage::Format_RGB32;
    const int width = drawn.width();
    const int height = drawn.height();
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<std::uint32_t *>(drawn.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = line[x];
            const std::uint32_t a = opaque ? 255 : p >> 24;
            // Most of a page is either: nothing drawn (white) or drawn whole.
            if (a == 0) {
                line[x] = 0xffffffffu;
                continue;
            }
            if (a == 255) {
                line[x] = p | 0xff000000u;
                continue;
            }
            const auto channel = [&](int shift) {
                const std::uint32_t c = (p >> shift) & 0xff;
                return (premultiplied ? c : (c * a + 127) / 255) + (255 - a);
            };
            line[x] = 0xff000000u | (channel(16) << 16) | (channel(8) << 8) | channel(0);
        }
    }
    if (!drawn.reinterpretAsFormat(QImage::Format_RGB32))
        return {};
    return drawn;
}

// A scanned page's picture decoded straight at the size asked, over white; null when the
// decoder cannot.
QImage pictureAt(const QByteArray &jpeg, QSize size)
{
    QBuffer buffer;
    buffer.setData(jpeg);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    if (!reader.canRead())
        return {};
    const QSize full = reader.size();
    // A picture no larger than the library would draw it.
    if (!full.isValid() || std::int64_t{full.width()} * full.height() > 4 * kMaxRenderPixels)
        return {};
    reader.setScaledSize(size);
    const QImage decoded = reader.read();
    if (decoded.size() != size)
        return {};
    if (decoded.format() == QImage::Format_RGB32)
        return decoded;
    QImage out(size, QImage::Format_RGB32);
    if (decoded.format() != QImage::Format_Grayscale8 || out.isNull())
        return {};
    for (int y = 0; y < size.height(); ++y) {
        const uchar *from = decoded.constScanLine(y);
        auto *to = reinterpret_cast<std::uint32_t *>(out.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            to[x] = 0xff000000u | (std::uint32_t{from[x]} * 0x010101u);
    }
    return out;
}

// The text of one page: past this many characters it is not read.
constexpr qsizetype kMaxPageChars = 1 << 20;

// A page's text: the head (kText, the payload's bytes, 0), then its characters (UTF-16) and a box
// a character (four 32-bit floats: left, top, right, bottom in the page's PDF user space).
void sendText(QPdfDocument &document, int page)
{
    const velto::pdfcheck::PageTextBoxes read =
        velto::pdfcheck::readPageText(document, page, document.pagePointSize(page).height());
    const qsizetype count = read.text.size();
    if (count > kMaxPageChars || static_cast<qsizetype>(read.boxes.size()) != count) {
        sendPage(kNotDrawn);
        return;
    }
    const auto bytes = static_cast<std::int32_t>(count * (2 + 4 * sizeof(float)));
    const std::int32_t head[3] = {kText, bytes, 0};
    std::fwrite(head, sizeof head, 1, stdout);
    std::fwrite(read.text.utf16(), 2, static_cast<std::size_t>(count), stdout);
    for (const QRectF &box : read.boxes) {
        const float edges[4] = {static_cast<float>(box.left()), static_cast<float>(box.top()),
                                static_cast<float>(box.right()), static_cast<float>(box.bottom())};
        std::fwrite(edges, sizeof edges, 1, stdout);
    }
    std::fflush(stdout);
}

// A render child's address space: what one page may take, with the library and the file.
constexpr rlim_t kRenderAddressSpace = rlim_t{1024} << 20;
// The check's processor time: starting, the page-tree walk, loading and the first page.
constexpr rlim_t kCheckCpuSeconds = 8;

// Takes a mode's bounds before the file is touched: a spare child was started with the widest
// of them (the check's address space) and no processor bound, which it has spent none of on a
// file yet.
void boundSelf(bool check)
{
#if !defined(__SANITIZE_ADDRESS__)
    if (!check) {
        rlimit space{kRenderAddressSpace, kRenderAddressSpace};
        setrlimit(RLIMIT_AS, &space);
    }
#endif
    if (check) {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const auto used = static_cast<rlim_t>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + 1);
        rlimit cpu{used + kCheckCpuSeconds, used + kCheckCpuSeconds};
        setrlimit(RLIMIT_CPU, &cpu);
    }
}

// Answers leave in one write each, and the pipe to the program holds a few of them: a child then
// goes on to its next page instead of waiting for the program to take every 4 KiB or 64 KiB.
void widenOutput()
{
    static char buffer[1 << 18];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    (void)::fcntl(STDOUT_FILENO, F_SETPIPE_SZ, 1 << 20);
}

int renderPages(const QString &path)
{
    widenOutput();
    std::string password;
    std::getline(std::cin, password);
    QPdfDocument document;
    if (!password.empty())
        document.setPassword(QString::fromStdString(password));
    const bool loaded = document.load(path) == QPdfDocument::Error::None;
    // Read before the first page is asked: a child started ahead of its pages does it meanwhile.
    const velto::pdfcheck::PicturePages pictures(QFile::encodeName(path).toStdString(), password,
                                                 loaded ? document.pageCount() : 0);
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.rfind("text ", 0) == 0) {
            const int page = std::atoi(line.c_str() + 5);
            if (!loaded)
                sendPage(kUnreadable);
            else if (page < 0 || page >= document.pageCount())
                sendPage(kNoPage);
            else
                sendText(document, page);
            continue;
        }
        std::istringstream request(line);
        int page = -1;
        int width = 0;
        int maxHeight = 0;
        int turns = 0;
        request >> page >> width >> maxHeight >> turns;
        turns = ((turns % 4) + 4) % 4;
        if (!loaded) {
            sendPage(kUnreadable);
            continue;
        }
        if (page < 0 || page >= document.pageCount() || width <= 0 || maxHeight <= 0) {
            sendPage(kNoPage);
            continue;
        }
        QSizeF points = document.pagePointSize(page);
        // A page turned a quarter is drawn as wide as it is tall.
        if (turns % 2 == 1)
            points.transpose();
        if (!(points.width() > 0 && points.height() > 0)) {
            sendPage(kNoPage);
            continue;
        }
        const int height = std::clamp(
            static_cast<int>(std::lround(width * points.height() / points.width())), 1, maxHeight);
        if (std::int64_t{width} * height > kMaxRenderPixels) {
            sendPage(kNotDrawn);
            continue;
        }
        if (const QByteArray jpeg = turns == 0 ? pictures.jpegOf(page) : QByteArray();
            !jpeg.isEmpty()) {
            const QImage picture = pictureAt(jpeg, QSize(width, height));
            if (!picture.isNull()) {
                sendPage(kDrawn, picture);
                continue;
            }
        }
        QPdfDocumentRenderOptions options;
        options.setRotation(static_cast<QPdfDocumentRenderOptions::Rotation>(turns));
        QImage drawn = document.render(page, QSize(width, height), options);
        if (drawn.isNull()) {
            sendPage(kNotDrawn);
            continue;
        }
        const QImage shown = overWhite(std::move(drawn));
        sendPage(shown.isNull() ? kNotDrawn : kDrawn, shown);
    }
    return 0;
}

// What the rendering library made of the file: its load, its pages and the first page drawn.
struct FirstPage
{
    QPdfDocument::Error error = QPdfDocument::Error::Unknown;
    int pages = 0;
    // Every page's size in points, for the program's views.
    std::string sizes;
    bool sized = false;
    bool drawn = false;
};

FirstPage loadFirstPage(const QString &path, const std::string &password)
{
    FirstPage out;
    // Let go of before the verdict: a file that breaks the library as it closes the document
    // would break the program the same way when it closes it.
    QPdfDocument document;
    if (!password.empty())
        document.setPassword(QString::fromStdString(password));
    out.error = document.load(path);
    if (out.error != QPdfDocument::Error::None)
        return out;
    out.pages = document.pageCount();
    if (out.pages <= 0 || out.pages > 2000)
        return out;
    const QSizeF size = document.pagePointSize(0);
    out.sized = size.width() > 0 && size.height() > 0;
    if (!out.sized)
        return out;
    char number[64];
    for (int page = 0; page < out.pages; ++page) {
        const QSizeF points = document.pagePointSize(page);
        std::snprintf(number, sizeof number, " %.2f %.2f", points.width(), points.height());
        out.sizes += number;
    }
    const QSize pixels = size.scaled(kFirstPagePixels, kFirstPagePixels, Qt::KeepAspectRatio)
                             .toSize()
                             .expandedTo({1, 1});
    out.drawn = !document.render(0, pixels).isNull();
    return out;
}

int checkFile(const QString &path)
{
    std::string password;
    std::getline(std::cin, password);

    const long before = peakKb();
    // The rendering library loads the file and draws its first page beside the page-tree walk,
    // within this process's bounds: a file the walk refuses is answered at once and the process
    // ends, whatever the library is still doing with it (a looping tree it would never leave).
    std::promise<FirstPage> loaded;
    std::future<FirstPage> first = loaded.get_future();
    std::thread loader(
        [&loaded, path, password] { loaded.set_value(loadFirstPage(path, password)); });
    const velto::pdfcheck::TreeReport tree =
        velto::pdfcheck::inspectPdf(QFile::encodeName(path).toStdString(), password);
    if (tree.verdict == TreeVerdict::Refused) {
        answer(kRefused, "refused " + tree.reason);
        std::_Exit(kRefused);
    }
    const FirstPage library = first.get();
    loader.join();

    if (library.error == QPdfDocument::Error::IncorrectPassword) {
        // Both libraries must agree that the lock is all they met: the program then stops at the
        // same lock before reading any page.
        if (tree.verdict == TreeVerdict::NeedsPassword || tree.verdict == TreeVerdict::Unreadable)
            return answer(kPassword, "password");
        return answer(kRefused, "refused locks disagree");
    }
    if (library.error != QPdfDocument::Error::None)
        return answer(kRefused, "refused unreadable");
    const int pages = library.pages;
    if (pages <= 0 || pages > 2000)
        return answer(kRefused, "refused page count");
    if (tree.verdict == TreeVerdict::NeedsPassword)
        return answer(kRefused, "refused locks disagree");
    if (tree.verdict == TreeVerdict::Sound && tree.pages != pages)
        return answer(kRefused, "refused page trees disagree");
    if (!library.sized || !library.drawn)
        return answer(kRefused, "refused first page");
    if (peakKb() - before > kMaxGrowthKb)
        return answer(kRefused, "refused memory");
    return answer(kOk, "ok " + std::to_string(pages) + library.sizes);
}

// A page of one line of text in a standard font, made here (no file is read).
QByteArray warmUpPdf()
{
    const char *objects[] = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Resources << /Font << /F1 4 0 R "
        ">> >> /Contents 5 0 R >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Length 33 >>\nstream\nBT /F1 24 Tf 10 40 Td (Aa1) Tj ET\nendstream",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < 5; ++i) {
        offsets.push_back(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 6\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf +=
        "trailer\n<< /Size 6 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// Starts the rendering library and its fonts by drawing a page of its own, as a spare does
// while it waits: a file's check and first pages would otherwise wait for that.
void warmUpEngine()
{
    // Kept to the end and never deleted: the library is torn down with its last document.
    static auto *bytes = new QBuffer;
    static auto *kept = new QPdfDocument;
    bytes->setData(warmUpPdf());
    bytes->open(QIODevice::ReadOnly);
    kept->load(bytes);
    if (kept->pageCount() == 1)
        (void)kept->render(0, QSize(200, 100));
    // The page-tree library likewise: the first walk of a process otherwise spends most of its
    // time finding the library's functions and bringing its code in.
    (void)velto::pdfcheck::inspectPdfBytes(bytes->data().toStdString());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == u"--render"_s)
        return renderPages(args.at(2));
    if (args.size() == 2 && args.at(1) == u"--serve"_s) {
        warmUpEngine();
        std::string line;
        if (!std::getline(std::cin, line))
            return 0; // not needed after all
        const auto space = line.find(' ');
        const std::string mode = line.substr(0, space);
        const QString path = space == std::string::npos
                                 ? QString()
                                 : QFile::decodeName(QByteArray::fromHex(
                                       QByteArray::fromStdString(line.substr(space + 1))));
        if (path.isEmpty() || (mode != "check" && mode != "render"))
            return answer(kRefused, "refused usage");
        boundSelf(mode == "check");
        if (mode == "render")
            return renderPages(path);
        // The verdict is out: the program need not wait for the libraries to be torn down.
        const int code = checkFile(path);
        std::cout.flush();
        std::_Exit(code);
    }
    if (args.size() != 2)
        return answer(kRefused, "refused usage: velto-pdf-check <file>");
    // As in a served check: the process ends once its verdict is out.
    const int code = checkFile(args.at(1));
    std::cout.flush();
    std::_Exit(code);
}
