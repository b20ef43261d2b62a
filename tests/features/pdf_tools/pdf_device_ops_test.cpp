/*
 * Checks the PDF operations of the device: page lists, text, page images, pictures to PDF and OCR.
 * The operations take EditorSource values and return LocalOutput records, whose name, meta and
 * written file the tests compare. Text, images and pictures are handled in direct calls, while OCR
 * asks the scripted backend and has to be awaited. Bad page lists, passwords and server answers
 * arrive as exceptions of different types.
 */
#include "features/pdf_tools/pdf_device_ops.h"

#include "features/pdf_tools/pdf_tools_api.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/await.h"
#include "tests/support/demo_data.h"
#include "tests/support/test_env.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace velto::pdf_tools;
using velto::editor::EditorSource;

namespace {

QString fixture(const char *name)
{
    return velto::test::demoDataDir() + u"/pdf/"_s + QString::fromLatin1(name);
}

TEST(PdfPageList, ReadsRangesWordsAndTellsWhatIsWrong)
{
    // Page numbers in spec count from 1, the indexes in chosen from 0.
    struct Case
    {
        QString spec;
        int pages;
        std::vector<int> chosen;
        // Empty when spec is valid.
        QString error;
    };
    // A range past the end is cut, so 3-99 of 10 pages gives the indexes 2 to 9, but a lone 12 is
    // an error. A reversed 5-2 reads as 2-5, and an open side runs to the first or last page. A
    // page named twice counts once: ganjil, the odd pages, together with 1 still gives 0, 2, 4.
    const std::vector<Case> cases{
        {u""_s, 5, {0, 1, 2, 3, 4}, {}},
        {u"  SEMUA "_s, 5, {0, 1, 2, 3, 4}, {}},
        {u"1-3, 5; 8-"_s, 10, {0, 1, 2, 4, 7, 8, 9}, {}},
        {u"5-2"_s, 10, {1, 2, 3, 4}, {}},
        {u"3-99"_s, 10, {2, 3, 4, 5, 6, 7, 8, 9}, {}},
        {u"-4"_s, 10, {0, 1, 2, 3}, {}},
        {u"-"_s, 3, {0, 1, 2}, {}},
        {u"ganjil"_s, 5, {0, 2, 4}, {}},
        {u"genap"_s, 5, {1, 3}, {}},
        {u"ganjil,1"_s, 5, {0, 2, 4}, {}},
        {u"1 - 3"_s, 5, {0, 1, 2}, {}},
        {u",,2,,"_s, 5, {1}, {}},
        {u"0"_s, 10, {}, u"Nomor halaman dimulai dari 1."_s},
        {u"0-3"_s, 10, {}, u"Nomor halaman dimulai dari 1."_s},
        {u"12"_s, 10, {}, u"Halaman 12 tidak ada (dokumen 10 halaman)."_s},
        {u"1..3"_s, 10, {}, u"Rentang halaman tidak dikenali: \"1..3\""_s},
        {u"a"_s, 10, {}, u"Rentang halaman tidak dikenali: \"a\""_s},
    };
    for (const Case &c : cases) {
        // Neither path can pass by mistake: a list returned where an error was expected fails on
        // the non-empty error, and an unexpected exception fails because its message is compared
        // with an empty one.
        try {
            EXPECT_EQ(parsePageList(c.spec, c.pages), c.chosen) << c.spec.toStdString();
            EXPECT_TRUE(c.error.isEmpty()) << c.spec.toStdString();
        } catch (const PageListError &e) {
            EXPECT_EQ(e.message(), c.error) << c.spec.toStdString();
        }
    }
}

class PdfDeviceOpsTest : public velto::test::EnvTest
{};

TEST_F(PdfDeviceOpsTest, TextOfEveryPageWithSeparatorsAndCounts)
{
    const LocalOutput out =
        pdfToText({fixture("laporan.pdf"), u"Laporan.final.pdf"_s, std::nullopt}, {}, {});
    // Only the last suffix is replaced, so the dot inside the name stays.
    EXPECT_EQ(out.name, u"Laporan.final.txt"_s);
    QFile file(out.path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.startsWith(u"Laporan Bulanan Gudang"_s)) << text.toStdString();
    // The separator stands before page 2 and later pages; the first page has none, as the text
    // starts with its heading.
    EXPECT_TRUE(text.contains(u"\n\n— Halaman 2 —\n\nHalaman dua: stok keluar"_s));
    EXPECT_TRUE(text.contains(u"\n\n— Halaman 3 —\n\nHalaman tiga"_s));
    // The count includes the separators and is taken in QString characters, not in bytes of the
    // UTF-8 file, where each dash takes three.
    EXPECT_EQ(out.meta["chars"], text.size());
    EXPECT_EQ(out.meta["emptyPages"], 0);
    EXPECT_EQ(out.meta["pages"], 3);
}

TEST_F(PdfDeviceOpsTest, JpegsOfChosenPagesFollowTheDpi)
{
    const EditorSource source{fixture("laporan.pdf"), u"Laporan.final.pdf"_s, std::nullopt};
    const auto pages = pdfToJpg(source, {}, u"2-3"_s, {}, 300);
    ASSERT_EQ(pages.size(), 2u);
    // The names carry the page number as the user counts it, not the position in the result.
    EXPECT_EQ(pages[0].name, u"Laporan.final hal 2.jpg"_s);
    EXPECT_EQ(pages[1].name, u"Laporan.final hal 3.jpg"_s);
    // An A4 page at 300 dpi is 3508 pixels high: more than 3 pixels per point.
    const QImage image(pages[0].path);
    EXPECT_EQ(image.height(), 3508);
    // 595 points * 300 / 72 = 2479.2, which gives 2479 pixels.
    EXPECT_EQ(image.width(), 2479);
    EXPECT_THROW((void)pdfToJpg(source, {}, u"9"_s, {}, 72), PageListError);
}

TEST_F(PdfDeviceOpsTest, LockedPdfNeedsItsPassword)
{
    const EditorSource locked{fixture("terkunci.pdf"), u"terkunci.pdf"_s, std::nullopt};
    // A missing password and a wrong one raise the same exception type.
    EXPECT_THROW((void)pdfToText(locked, {}, {}), velto::editor::PdfPasswordError);
    EXPECT_THROW((void)pdfToText(locked, {}, u"salah"_s), velto::editor::PdfPasswordError);
    const LocalOutput out = pdfToText(locked, {}, u"rahasia"_s);
    EXPECT_EQ(out.meta["pages"], 2);
}

TEST_F(PdfDeviceOpsTest, PicturesBecomeOnePageEach)
{
    QStringList statuses;
    std::vector<EditorSource> images;
    for (const auto &[w, h] : {std::pair{400, 300}, std::pair{300, 600}}) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        // Both pictures ask for the same name, so each call has to give a path of its own;
        // otherwise the second picture would overwrite the first and both pages would get the same
        // height.
        const QString path = velto::editor::editorTempPath(u"foto.png"_s);
        ASSERT_TRUE(image.save(path));
        images.push_back({path, u"foto.png"_s, std::nullopt});
    }
    const LocalOutput out =
        imagesToPdf(images, u"Album: Juni"_s, [&](const QString &s) { statuses << s; });
    // The colon of the title becomes an underscore in the file name.
    EXPECT_EQ(out.name, u"Album_ Juni.pdf"_s);
    EXPECT_EQ(out.meta["pages"], 2);
    // Only the first two statuses are compared; others may follow them.
    EXPECT_EQ(statuses.mid(0, 2), (QStringList{u"Gambar 1/2…"_s, u"Gambar 2/2…"_s}));
    const auto doc = velto::editor::PdfDoc::open(out.path);
    ASSERT_EQ(doc->pageCount(), 2);
    // The heights follow from a page width of 595 points: 595 * 300 / 400 = 446.25 and 595 * 600 /
    // 300 = 1190.
    EXPECT_NEAR(doc->pageSize(0).height(), 446.25, 1.0);
    EXPECT_NEAR(doc->pageSize(1).height(), 1190, 1.0);
}

// Device OCR: page images go to the server, its words come back as an invisible text layer, and
// the page images are gone afterwards, also when the server fails.
class PdfDeviceOcrTest : public velto::test::ApiTest
{
protected:
    // The old value of the variable is read in the initializer list, before the body replaces it,
    // so that the destructor can put it back.
    PdfDeviceOcrTest() : api(*client), runtime(qgetenv("XDG_RUNTIME_DIR"))
    {
        // A temporary folder of this test's own, so that only its own page images are counted.
        qputenv("XDG_RUNTIME_DIR", ownRuntime.path().toLocal8Bit());
        allowSlowAnswers();
        signIn();
        PdfToolsApi::setInstance(&api);
    }
    ~PdfDeviceOcrTest() override
    {
        // Both steps come before the members are destroyed: the shared instance lets go of api,
        // and the variable no longer names ownRuntime's folder when that is removed.
        PdfToolsApi::setInstance(nullptr);
        qputenv("XDG_RUNTIME_DIR", runtime);
    }

    // Finds the folder by asking for a temporary path and looking at its directory. The check
    // depends on the page images lying in that folder with "ocr-" in their names; if the naming
    // changes, the pattern has to follow or the list is empty for the wrong reason.
    static QStringList pageImagesLeft()
    {
        const QDir temp = QFileInfo(velto::editor::editorTempPath(u"x"_s)).absoluteDir();
        return temp.entryList({u"*ocr-*.jpg"_s}, QDir::Files);
    }

    PdfToolsApi api;
    QByteArray runtime;
    QTemporaryDir ownRuntime;
};

TEST_F(PdfDeviceOcrTest, WordsBecomeSearchableAndPageImagesNeverStay)
{
    const EditorSource source{fixture("laporan.pdf"), u"laporan.pdf"_s, std::nullopt};
    // One entry for each of the three pages, with a word on the first only. The other two need
    // Json::array(), since empty braces would become null instead of an empty list.
    backend.onJson(
        "POST", u"/pdf/ocr-image"_s, 200,
        {{"pages",
          {{{"words", {{{"t", "Anggaran"}, {"x", 40}, {"y", 40}, {"w", 300}, {"h", 30}}}}},
           {{"words", velto::core::Json::array()}},
           {{"words", velto::core::Json::array()}}}}});
    const LocalOutput out = velto::test::await(ocrPdfOnDevice(source, {}, {}));
    EXPECT_EQ(out.name, u"laporan (OCR).pdf"_s);
    EXPECT_EQ(out.meta["pages"], 3);
    EXPECT_TRUE(velto::editor::PdfDoc::open(out.path)->pageText(0).contains(u"Anggaran"_s));
    EXPECT_EQ(backend.requests().back().multipart().size(), 4u); // options and three pages
    EXPECT_TRUE(pageImagesLeft().isEmpty());

    // The same route now answers with an error, so the second run fails after its page images were
    // needed for the request.
    backend.onJson("POST", u"/pdf/ocr-image"_s, 500, {{"error", "OCR sedang sibuk"}});
    EXPECT_THROW((void)velto::test::await(ocrPdfOnDevice(source, {}, {})),
                 velto::core::ApiException);
    EXPECT_TRUE(pageImagesLeft().isEmpty());
}

} // namespace
