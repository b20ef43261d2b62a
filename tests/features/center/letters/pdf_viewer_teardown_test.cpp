// A PDF viewer closed while its pages are still being drawn: the process goes on, over and over.
#include "tests/support/qml_smoke.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using velto::test::QmlSmoke;

namespace {

// A PDF whose pages are slow to draw: thousands of thin strokes each.
QString writeSlowPdf(const QString &path, int pages)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(72);
    QPainter painter(&writer);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        for (int line = 0; line < 6000; ++line) {
            painter.setPen(QPen(QColor::fromHsv((line * 7 + page * 40) % 360, 200, 160), 0.3));
            const int x = (line * 37) % 560;
            const int y = (line * 53) % 800;
            painter.drawLine(20 + x, 20 + y, 20 + (x * 13) % 560, 20 + (y * 7) % 800);
        }
    }
    painter.end();
    return path;
}

struct ViewerCase
{
    const char *view;
    const char *fileProperty; // the path, or a "file:" address
    bool fileUrl;
    const char *pagePrefix; // the page items' objectName before their index
};

class PdfViewerTeardown : public ::testing::TestWithParam<ViewerCase>
{};

// Each round opens the viewer on the document, waits until its first pages are being drawn, and
// closes it at once; a page drawn for a document already gone would crash the run.
TEST_P(PdfViewerTeardown, ClosingTheViewerWhilePagesAreDrawnIsSafe)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = writeSlowPdf(dir.filePath(u"berat.pdf"_s), 24);
    const ViewerCase &c = GetParam();
    {
        const QString prefix = QString::fromUtf8(c.pagePrefix);
        for (int round = 0; round < 25; ++round) {
            auto qml = std::make_unique<QmlSmoke>();
            QmlSmoke::Options options;
            options.windowSize = QSize(1000, 1400);
            const QVariant file = c.fileUrl ? QVariant(QUrl::fromLocalFile(path)) : QVariant(path);
            // Drawn at a size of its own each round: no picture of an earlier round is reused.
            const double zoom = 1 + round * 0.02;
            options.initialProperties = {{QString::fromUtf8(c.fileProperty), file}};
            if (c.fileUrl) {
                options.initialProperties.insert(u"renderScale"_s, zoom);
            } else {
                options.initialProperties.insert(u"zoom"_s, zoom);
                options.initialProperties.insert(u"drawnZoom"_s, zoom);
            }
            ASSERT_TRUE(qml->load(QUrl(QString::fromUtf8(c.view)), options)) << c.view;
            const auto drawing = [&] {
                for (int index = 0; index < 4; ++index) {
                    QQuickItem *page = qml->item(prefix + QString::number(index));
                    if (page && page->property("status").toInt() == 2) // Image.Loading
                        return true;
                }
                return false;
            };
            ASSERT_TRUE(qml->waitFor(drawing)) << c.view << " " << round;
            // A few rounds let the first page finish first, while the next ones may still be
            // drawn.
            if (round % 3 == 1) {
                ASSERT_TRUE(qml->waitFor([&] {
                    return qml->item(prefix + u'0')->property("status").toInt() == 1;
                })) << c.view
                    << " " << round;
            }
            EXPECT_TRUE(qml->noWarnings()) << c.view << " " << round;
            qml.reset();
        }
    }
}

// The letter's viewer, and the one the drive's preview and the CV screen show.
INSTANTIATE_TEST_SUITE_P(
    Viewers, PdfViewerTeardown,
    ::testing::Values(ViewerCase{"qrc:/qt/qml/Velto/Center/Letters/LetterPdfView.qml", "path",
                                 false, "letterPdfPage_"},
                      ViewerCase{"qrc:/qt/qml/Velto/Editor/PdfFilePagesView.qml", "source", true,
                                 "pdfFilePage_"}),
    // Named by the view, so that the cases keep their names from one build to the next.
    [](const ::testing::TestParamInfo<ViewerCase> &info) {
        return info.index == 0 ? std::string("LetterPdfView") : std::string("PdfFilePagesView");
    });

} // namespace
