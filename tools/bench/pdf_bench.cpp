// Speed of the PDF work on the device: one thumbnail of a long document, a page with many marks
// burned in, a composition of many pages and a searchable PDF of a scanned document.
#include "features/editor/pdf_engine.h"
#include "features/pdf_tools/searchable_pdf.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;
using namespace velto;

namespace {

QByteArray benchJpeg(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int y = 40; y < h; y += 40)
        painter.fillRect(40, y, w - 80, 12, Qt::gray);
    // Painting ends before the image is encoded below, while the painter is still in scope.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 80);
    return bytes;
}

// A document of n scanned pages with a word per line.
QByteArray benchScan(int n)
{
    // The n pages hold this one JPEG; QByteArray shares its data between copies, so a long
    // document does not multiply the picture in memory here.
    const QByteArray jpeg = benchJpeg(1240, 1754);
    std::vector<pdf_tools::SearchablePage> pages;
    for (int i = 0; i < n; ++i) {
        // 1240 x 1754 pixels on 595.28 x 841.89 points is A4 at 150 dpi: 595.28 / 72 * 150 is
        // about 1240.
        pdf_tools::SearchablePage page{jpeg, 1240, 1754, {}, 595.28, 841.89};
        // The boxes follow the grey bars of benchJpeg, with the same start, step and height: y =
        // 40, 80 ... 1720 gives 43 words a page.
        for (int y = 40; y < 1754; y += 40)
            page.boxes.push_back({u"Anggaran"_s, 40, double(y), 300, 12});
        pages.push_back(std::move(page));
    }
    return pdf_tools::buildSearchablePdf(pages);
}

// Opened once, closed before the application goes.
std::map<int, editor::PdfDocPtr> benchDocs;

editor::PdfDocPtr benchDoc(int n)
{
    // The lookup adds a null entry for a new n, and the reference lets the assignment below fill
    // that entry, so a later call with the same n gets the open document.
    auto &doc = benchDocs[n];
    if (!doc)
        doc = editor::PdfDoc::open(editor::writeTempPdf(benchScan(n), u"bench.pdf"_s));
    return doc;
}

void BM_ThumbnailOf200PageDocument(benchmark::State &state)
{
    const auto doc = benchDoc(200);
    int page = 0;
    for (auto _ : state) {
        // Pages are taken in turn, and the 201st draw starts again at page 0.
        const QImage image = doc->render(page++ % 200, {192, 272});
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_ThumbnailOf200PageDocument)->Unit(benchmark::kMillisecond);

void BM_FlattenA4With200Marks(benchmark::State &state)
{
    editor::PageRef ref(benchDoc(1), 0);
    for (int i = 0; i < 200; ++i) {
        const QString type = i % 4 == 0   ? u"ink"_s
                             : i % 4 == 1 ? u"rect"_s
                             : i % 4 == 2 ? u"highlight"_s
                                          : u"text"_s;
        auto mark = editor::makeMark(type, 0xFFC63D2A);
        // i / 200.0 runs from 0 to 0.995, so the marks spread down the page and stay within 0 to
        // 1.
        mark->points = {{0.1, i / 200.0}, {0.5, i / 200.0}, {0.9, i / 210.0}};
        mark->at = {0.1, i / 200.0};
        mark->size = {0.3, 0.01};
        mark->text = u"Catatan"_s;
        ref.marks.push_back(mark);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(editor::flattenPage(ref));
}
BENCHMARK(BM_FlattenA4With200Marks)->Unit(benchmark::kMillisecond);

void BM_Compose200PagesFromThreeDocuments(benchmark::State &state)
{
    // 70 + 80 + 50 pages make the 200; the documents are built and opened here, outside the
    // timing.
    const std::vector<editor::PdfDocPtr> docs{benchDoc(70), benchDoc(80), benchDoc(50)};
    for (auto _ : state) {
        std::vector<editor::PageRef> refs;
        for (const auto &doc : docs) {
            for (int i = 0; i < doc->pageCount(); ++i)
                refs.emplace_back(doc, i);
        }
        benchmark::DoNotOptimize(editor::composePdf(refs));
    }
}
BENCHMARK(BM_Compose200PagesFromThreeDocuments)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Searchable50Pages(benchmark::State &state)
{
    const QByteArray jpeg = benchJpeg(1654, 2339);
    std::vector<pdf_tools::SearchablePage> pages;
    for (int i = 0; i < 50; ++i) {
        pdf_tools::SearchablePage page{jpeg, 1654, 2339, {}, 595.28, 841.89};
        // Steps of 20 from 40 to 2320 give 115 words a page, 5,750 in the whole document.
        for (int y = 40; y < 2339; y += 20)
            page.boxes.push_back({u"Laporan"_s, 40, double(y), 200, 16});
        pages.push_back(std::move(page));
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(pdf_tools::buildSearchablePdf(pages));
}
BENCHMARK(BM_Searchable50Pages)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Set before the application is constructed, which is when Qt picks its platform plugin; a
    // value from the caller's environment is kept.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The map is a global, destroyed after main returns and so after app; emptying it here lets
    // the documents go first.
    benchDocs.clear();
    return 0;
}
