/*
 * Drives the PDF annotator and the PDF editor, first as plain state objects and then through their
 * QML screens. The annotator draws on a list of pages shared with the test, and keeps marks as
 * fractions of the page, whatever size the pointer's view has. The editor sends annotated pages to
 * a server, which a backend in the test plays. Much of the work ends after the call that starts
 * it, so results are waited for while the event loop runs. API objects and the file picker are
 * installed as global instances and taken out before they are destroyed.
 */
#include "core/api/auth_image_provider.h"
#include "core/platform/file_picker.h"
#include "features/drive/drive_api.h"
#include "features/pdf_editor/pdf_annotate_state.h"
#include "features/pdf_editor/pdf_editor_state.h"
#include "features/pdf_tools/pdf_tools_api.h"

#include "tests/core/api/api_fixture.h"
#include "tests/core/pdf/hostile_pdfs.h"
#include "tests/support/demo_data.h"
#include "tests/support/qml_smoke.h"

#include <nlohmann/json.hpp>

#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using namespace velto::pdf_editor;
using velto::core::Json;
using velto::editor::EditorSource;
using velto::editor::PageRef;
using velto::editor::PdfDoc;

namespace {

// The counts below rest on this sample having three pages, the first with a line of text near its
// top.
QString laporanPath()
{
    return velto::test::demoDataDir() + u"/pdf/laporan.pdf"_s;
}

// Gives each test two blank pages of 600 by 800 with the annotator on the first. Gestures mostly
// use a view of the same size, so a pointer at 300, 400 is the fraction 0.5, 0.5.
class PdfAnnotatorTest : public velto::test::EnvTest
{
protected:
    PdfAnnotatorTest()
    {
        pages->emplace_back(velto::editor::blankPdfPage(QSizeF(600, 800)), 0);
        pages->emplace_back(velto::editor::blankPdfPage(QSizeF(600, 800)), 0);
        // The list is shared, not copied: marks the annotator draws are read straight from pages.
        annotator.attach(pages, 0);
    }
    // Looked up anew at each call, since a reference kept across pages->clear() would dangle.
    std::vector<velto::editor::PdfMarkPtr> &marks() { return (*pages)[0].marks; }
    // One whole gesture with a stop halfway. The two zeros are the pointer's step since the last
    // event; the drawing tools tested with it go by the position.
    void dragLine(double x1, double y1, double x2, double y2)
    {
        annotator.press(x1, y1, 600, 800);
        annotator.drag((x1 + x2) / 2, (y1 + y2) / 2, 0, 0, 600, 800);
        annotator.drag(x2, y2, 0, 0, 600, 800);
        annotator.release();
    }

    std::shared_ptr<std::vector<PageRef>> pages = std::make_shared<std::vector<PageRef>>();
    PdfAnnotateState annotator;
};

TEST_F(PdfAnnotatorTest, ToolsTakeTheirGesturesAndShortStrokesAreDropped)
{
    struct Case
    {
        const char *tool;
        bool draws;
    };
    // True for the tools that take a drag, false for those that answer a tap.
    for (const Case c :
         {Case{"ink", true}, Case{"texthl", true}, Case{"move", true}, Case{"whiteout", true},
          Case{"note", false}, Case{"erase", false}, Case{"edittext", false}, Case{"date", false}})
        EXPECT_EQ(toolDraws(QString::fromLatin1(c.tool)), c.draws) << c.tool;

    annotator.setTool(u"ink"_s);
    annotator.press(100, 100, 600, 800);
    annotator.release();
    EXPECT_TRUE(marks().empty()) << "a tap of the pen leaves nothing";
    // Start and end are the same point here, so the stroke cannot be judged by the distance
    // between its ends alone.
    annotator.press(100, 100, 600, 800);
    annotator.drag(200, 150, 100, 50, 600, 800);
    annotator.drag(100, 100, -100, -50, 600, 800);
    annotator.release();
    EXPECT_EQ(marks().size(), 1u) << "a loop that ends where it began is kept";

    annotator.setTool(u"line"_s);
    // 2 / 600 across and 1 / 800 down make a length of about 0.0036.
    dragLine(100, 100, 102, 101);
    EXPECT_EQ(marks().size(), 1u) << "a line shorter than 0.005 of the page is dropped";
    annotator.setTool(u"rect"_s);
    // 5 / 600 is about 0.0083 wide and 100 / 800 is 0.125 high: one side that is too short is
    // enough to drop the box.
    dragLine(100, 100, 105, 200);
    EXPECT_EQ(marks().size(), 1u) << "a box 0.01 wide is dropped";
    dragLine(100, 100, 300, 200);
    ASSERT_EQ(marks().size(), 2u);
    EXPECT_NEAR(marks()[1]->size.width(), 200.0 / 600, 1e-9);

    // The move tool resizes from the bottom-right corner and never below its limits.
    annotator.setTool(u"move"_s);
    // The box ends at 300, 200, so this press lands just inside its corner. The drag that follows
    // carries a step of minus one whole page each way, which would turn the size negative without
    // the limits.
    annotator.press(298, 198, 600, 800);
    annotator.drag(0, 0, -600, -800, 600, 800);
    annotator.release();
    EXPECT_DOUBLE_EQ(marks()[1]->size.width(), 0.02);
    EXPECT_DOUBLE_EQ(marks()[1]->size.height(), 0.01);
    // One undo takes away the box together with its resizing.
    annotator.undo();
    EXPECT_EQ(marks().size(), 1u);
    // The annotator stands on the first of two pages.
    EXPECT_FALSE(annotator.canPrev());
    EXPECT_TRUE(annotator.canNext());
}

TEST_F(PdfAnnotatorTest, ColourRulesErasingAndPlacedGlyphs)
{
    // The highlighters turn the first two pen colours into yellow but keep the red one. Check and
    // cross likewise replace a colour: the cross asked for in the check's green comes out red.
    EXPECT_EQ(toolColor(u"highlight"_s, 0xFF2456A5), 0xFFF2C200u);
    EXPECT_EQ(toolColor(u"texthl"_s, 0xFF0B1724), 0xFFF2C200u);
    EXPECT_EQ(toolColor(u"highlight"_s, 0xFFC63D2A), 0xFFC63D2Au);
    EXPECT_EQ(toolColor(u"check"_s, 0xFF0B1724), 0xFF1F8A5Bu);
    EXPECT_EQ(toolColor(u"cross"_s, 0xFF1F8A5B), 0xFFC63D2Au);

    annotator.setTool(u"rect"_s);
    dragLine(100, 100, 300, 300);
    // The two boxes share the area from 150 to 300, so the tap at 200, 200 hits both.
    dragLine(150, 150, 350, 350);
    annotator.setTool(u"erase"_s);
    // Taken before the tap, because the erased mark is no longer in the list afterwards.
    const auto second = marks()[1];
    annotator.tap(200, 200, 600, 800);
    ASSERT_EQ(marks().size(), 1u);
    EXPECT_NE(marks()[0], second) << "erasing where marks overlap removes the one drawn last";

    annotator.setTool(u"check"_s);
    annotator.tap(300, 400, 600, 800);
    const auto check = marks().back();
    // The tap is at 0.5, 0.5 and the glyph size 0.024 is a share of the page width. Half of it to
    // the left gives 0.488; upwards, 0.9 of it is first turned into a share of the height by 600 /
    // 800, which gives 0.4838.
    EXPECT_NEAR(check->at.x(), 0.5 - 0.5 * 0.024, 1e-9);
    EXPECT_NEAR(check->at.y(), 0.5 - 0.9 * 0.024 * 600 / 800, 1e-9);
}

TEST_F(PdfAnnotatorTest, NotesAreAskedForAndEditedAndAnEmptyAnswerDeletesThem)
{
    // Of the signal's arguments, number 0 is the dialog's title and number 2 the text it starts
    // with.
    QSignalSpy asked(&annotator, &PdfAnnotateState::textRequested);
    annotator.setTool(u"note"_s);
    annotator.tap(300, 400, 600, 800);
    ASSERT_EQ(asked.size(), 1);
    // takeFirst also empties the spy, so the next request is counted from zero again.
    EXPECT_EQ(asked.takeFirst().at(0).toString(), u"Catatan"_s);
    annotator.answerText(u"Periksa angka"_s);
    // Waiting runs the event loop, so the mark need not exist yet when answerText returns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return marks().size() == 1u; }));
    EXPECT_EQ(marks()[0]->text, u"Periksa angka"_s);
    EXPECT_DOUBLE_EQ(marks()[0]->fontSize, 0.02);
    annotator.setTool(u"text"_s);
    // Five units beside the note still hits it: the text tool opens the note for editing instead
    // of asking for a new text.
    annotator.tap(305, 405, 600, 800);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.at(0).at(0).toString(), u"Ubah catatan"_s);
    EXPECT_EQ(asked.at(0).at(2).toString(), u"Periksa angka"_s);
    annotator.answerText(QString());
    EXPECT_TRUE(QTest::qWaitFor([&] { return marks().empty(); }));
}

TEST(PdfAnnotatorText, AnUnsizedBoxIsZeroByZero)
{
    // A default QSizeF is -1 by -1, so the zero size has to be set on purpose.
    EXPECT_EQ(velto::editor::makeMark(u"rect"_s, 0xFF000000)->size, QSizeF(0, 0));
}

TEST(PdfAnnotatorText, CharacterLookupScoresVerticalDistanceTwice)
{
    // Two characters, the first covering 0.5 to 0.51 across and 0.5 to 0.52 down. The distance is
    // measured from a box's edge and squared, with the vertical part doubled first: 0.015 below
    // gives 0.03 squared, 0.0009, which is too far, while 0.015 aside gives 0.000225 and still
    // counts.
    PageTextCache cache{u"ab"_s, {QRectF(0.5, 0.5, 0.01, 0.02), QRectF(0.6, 0.5, 0.01, 0.02)}};
    EXPECT_EQ(charAt(cache, QPointF(0.505, 0.51)), 0);
    EXPECT_EQ(charAt(cache, QPointF(0.51 + 0.015, 0.51)), 0) << "0.015 aside scores 0.000225";
    EXPECT_EQ(charAt(cache, QPointF(0.505, 0.52 + 0.015)), -1) << "0.015 below scores 0.0009";
    // Twice as far aside scores 0.0009 as well, so it finds nothing.
    EXPECT_EQ(charAt(cache, QPointF(0.51 + 0.03, 0.51)), -1);
    EXPECT_EQ(charAt(PageTextCache{}, QPointF(0.5, 0.5)), -1);
}

TEST_F(PdfAnnotatorTest, TextToolsFollowTheLinesOfTheSelection)
{
    const auto doc = PdfDoc::open(laporanPath());
    // The shared list is refilled in place and attached again, so that the annotator starts anew
    // on a page that has text.
    pages->clear();
    pages->emplace_back(doc, 0);
    annotator.attach(pages, 0);
    const PageRef &ref = (*pages)[0];
    // The same kind of cache the annotator uses, built here by hand: one rectangle for each
    // character, as fractions of the page measured from its top left.
    PageTextCache cache;
    cache.text = doc->pageText(0);
    for (const QRectF &box : doc->charBoxes(0))
        cache.rects.push_back(velto::editor::pdfRectToFraction(box, ref));
    ASSERT_FALSE(cache.empty());
    const int last = static_cast<int>(cache.rects.size()) - 1;
    // The end index is exclusive, hence last + 1; textMarks below takes the last character itself.
    const auto lines =
        velto::editor::textLineRects(cache.text, doc->charBoxes(0), 0, last + 1, ref);
    ASSERT_GE(lines.size(), 1u);
    // "Laporan…" stands 72 pt from the left of the 595 pt page, its baseline 82 pt from the top.
    ASSERT_NEAR(lines[0].left(), 72.0 / 595, 0.01);
    ASSERT_NEAR(lines[0].bottom(), 82.0 / 842, 0.01);

    // The text is read off the window's thread: a drag before it has arrived draws a plain box.
    annotator.setTool(u"texthl"_s);
    EXPECT_FALSE(annotator.textReady());
    // The view is now 595 by 842, so multiplying a fraction by these gives the pointer position
    // for it.
    annotator.press(0.14 * 595, lines[0].center().y() * 842, 595, 842);
    annotator.drag(0.35 * 595, lines[0].center().y() * 842, 0, 0, 595, 842);
    annotator.release();
    ASSERT_EQ((*pages)[0].marks.size(), 1u);
    // Both ends of the drag have the same height, so the plain box would be flat; it starts at the
    // pointer and gets the least height, 0.012.
    EXPECT_NEAR((*pages)[0].marks[0]->at.y(), lines[0].center().y(), 1e-6);
    EXPECT_DOUBLE_EQ((*pages)[0].marks[0]->size.height(), 0.012);
    (*pages)[0].marks.clear();
    // The checks that follow need the page's text, which turns the same gesture into marks that
    // fit the lines.
    ASSERT_TRUE(QTest::qWaitFor([&] { return annotator.textReady(); }, 5000));

    annotator.setColorIndex(1); // Biru
    // The ends are given backwards, as in a drag from the last character to the first, and the
    // result is still one mark for each line from the top.
    auto hl = annotator.textMarks(cache, last, 0);
    ASSERT_EQ(hl.size(), lines.size());
    EXPECT_EQ(hl[0]->type, u"hlbox"_s);
    // Blue is the chosen colour, but the highlighter rule of toolColor applies here too and gives
    // yellow.
    EXPECT_EQ(hl[0]->color, 0xFFF2C200u);
    EXPECT_NEAR(hl[0]->at.x(), lines[0].left(), 1e-9);
    EXPECT_NEAR(hl[0]->at.y(), lines[0].top(), 1e-9);
    EXPECT_DOUBLE_EQ(hl[0]->size.height(), lines[0].height());

    // A drag along the first line, as the pointer gives it, covers that line.
    annotator.press(0.14 * 595, lines[0].center().y() * 842, 595, 842);
    annotator.drag(0.3 * 595, lines[0].center().y() * 842, 0, 0, 595, 842);
    annotator.drag(0.35 * 595, lines[0].center().y() * 842, 0, 0, 595, 842);
    annotator.release();
    ASSERT_EQ((*pages)[0].marks.size(), 1u);
    const QRectF drawn((*pages)[0].marks[0]->at, (*pages)[0].marks[0]->size);
    // Part of the line: its own characters' boxes, a little off the whole line's.
    EXPECT_NEAR(drawn.top(), lines[0].top(), 0.003);
    EXPECT_NEAR(drawn.bottom(), lines[0].bottom(), 0.003);
    // The drag runs from 0.14 to 0.35, a way of 0.21; the bound leaves room for the characters'
    // own edges.
    EXPECT_GT(drawn.width(), 0.15);

    annotator.setTool(u"underline"_s);
    const auto under = annotator.textMarks(cache, 0, last);
    const double h = lines[0].height();
    EXPECT_DOUBLE_EQ(under[0]->points[0].y(), lines[0].bottom() + 0.04 * h);
    EXPECT_DOUBLE_EQ(under[0]->width, std::clamp(0.07 * h, 0.0008, 0.004));

    annotator.setTool(u"strike"_s);
    annotator.setColorIndex(0); // Navy
    // In the first pen colour a strike comes out red, like the cross.
    EXPECT_EQ(annotator.textMarks(cache, 0, last)[0]->color, 0xFFC63D2Au);
}

TEST_F(PdfAnnotatorTest, APageWithoutTextHighlightsTheDraggedBox)
{
    annotator.setTool(u"texthl"_s);
    // The blank page has no characters to follow. The drag is 2 / 800 = 0.0025 high, so the box is
    // raised to 0.012, just as when the text has not arrived yet.
    dragLine(60, 80, 300, 82);
    ASSERT_EQ(marks().size(), 1u);
    EXPECT_EQ(marks()[0]->type, u"hlbox"_s);
    EXPECT_EQ(marks()[0]->color, 0xFFF2C200u);
    EXPECT_DOUBLE_EQ(marks()[0]->size.height(), 0.012);
}

// Runs the editor against the test's own backend with a signed-in client. The tools API is
// installed globally, because the editor finds it there when it sends pages to the server.
class PdfEditorTest : public velto::test::ApiTest
{
protected:
    PdfEditorTest()
    {
        allowSlowAnswers();
        signIn();
        api = std::make_unique<velto::pdf_tools::PdfToolsApi>(*client);
        velto::pdf_tools::PdfToolsApi::setInstance(api.get());
    }
    // This body runs before the members are destroyed, so the global instance never points at a
    // dead api.
    ~PdfEditorTest() override { velto::pdf_tools::PdfToolsApi::setInstance(nullptr); }
    // Hands over a document that is already open, so the three pages are there on return; start,
    // by contrast, loads in the background.
    void open()
    {
        editor.adopt(EditorSource{laporanPath(), u"Laporan.pdf"_s, std::nullopt},
                     PdfDoc::open(laporanPath()));
    }

    std::unique_ptr<velto::pdf_tools::PdfToolsApi> api;
    // Declared after api, so it is destroyed first.
    PdfEditorState editor;
};

// The editor (and the share intake's "Buka PDF", which opens it) loads only a file the checker
// passed: a hostile one ends on the editor's own error, with the window's thread free.
TEST_F(PdfEditorTest, StartLoadsACheckedFileAndRefusesAHostileOne)
{
    QTemporaryDir dir;
    const QString bomb =
        velto::test::writeHostilePdf(dir.path(), velto::test::HostilePdf::ContentBomb);
    // Set up before the load starts, so that the probe covers all of it: it reports the longest
    // time the event loop stood still.
    velto::test::LoopProbe probe;
    editor.start(QVariantMap{{u"path"_s, bomb}, {u"name"_s, u"bom.pdf"_s}}, false);
    // start returns while the file is still being checked; the outcome is known only once loading
    // ends.
    EXPECT_TRUE(editor.loading());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor.loading(); }, 15000));
    EXPECT_TRUE(editor.failed());
    EXPECT_EQ(editor.pageCount(), 0);
    EXPECT_LE(probe.longestGapMs(), velto::test::gapBoundMs(100));

    // A fresh state, as the first one has ended in failure.
    PdfEditorState sound;
    sound.start(QVariantMap{{u"path"_s, laporanPath()}, {u"name"_s, u"Laporan.pdf"_s}}, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sound.loading(); }, 15000));
    EXPECT_FALSE(sound.failed());
    EXPECT_EQ(sound.pageCount(), 3);
}

TEST_F(PdfEditorTest, PageOperationsNamesAndTheOverlayList)
{
    open();
    ASSERT_EQ(editor.pageCount(), 3);
    EXPECT_EQ(editor.outName(), u"Laporan.pdf"_s);
    auto mark = velto::editor::makeMark(u"rect"_s, 0xFF2456A5);
    // pages() hands out a read-only list. The cast puts the mark on the page directly, without
    // going through an annotator.
    const_cast<PageRef &>(editor.pages()[1]).marks.push_back(mark);
    // The copy lands right behind its original, at index 2, with a key of its own that tells the
    // two apart.
    editor.duplicate(1);
    EXPECT_EQ(editor.pages()[2].marks.size(), 1u) << "a duplicate keeps the marks";
    EXPECT_NE(editor.pages()[2].key, editor.pages()[1].key);
    // Only pages with marks are listed, numbered from 0: of the four pages these are 1 and 2.
    const Json overlay = overlayPages(editor.pages());
    ASSERT_EQ(overlay.size(), 2u);
    EXPECT_EQ(overlay[0]["page"], 1);
    EXPECT_EQ(overlay[1]["page"], 2);
    editor.rotate(1);
    EXPECT_TRUE(editor.pages()[1].marks.empty()) << "a turn clears the page's marks";
    // The name had no addition while the document was unchanged.
    EXPECT_EQ(editor.outName(), u"Laporan (diedit).pdf"_s);
    // Selected in the order 2, 0, yet the name lists them by place and counted from 1, as 1,3.
    editor.toggleSelected(2);
    editor.toggleSelected(0);
    EXPECT_EQ(editor.extractName(), u"Laporan (hal. 1,3).pdf"_s);
    EXPECT_EQ(editor.splitName(0), u"Laporan - hal 1.pdf"_s);
    editor.selectAll();
    editor.removeSelected();
    // Three pages and the duplicate are all still there.
    EXPECT_EQ(editor.pageCount(), 4) << "deleting every page is refused";
}

TEST_F(PdfEditorTest, AnnotatedPagesGoToTheOverlayOrAreFlattenedWhenItFails)
{
    open();
    auto mark = velto::editor::makeMark(u"rect"_s, 0xFF2456A5);
    // Position and size are fractions of the page.
    mark->at = QPointF(0.1, 0.1);
    mark->size = QSizeF(0.3, 0.2);
    const_cast<PageRef &>(editor.pages()[1]).marks.push_back(mark);
    // The request is multipart, with the settings as JSON in the part named "options". Only the
    // marked page is in it, by its index from 0, and the name has lost its ending.
    backend.on("POST", u"/pdf/run/overlay"_s, [](const auto &req, velto::test::Responder r) {
        for (const auto &part : req.multipart()) {
            if (part.name == "options") {
                const Json options = Json::parse(part.data.toStdString());
                EXPECT_EQ(options["pages"].size(), 1u);
                EXPECT_EQ(options["pages"][0]["page"], 1);
                EXPECT_EQ(options["name"], "Laporan");
            }
        }
        // The answer holds only an id; the finished file is fetched with it from the results
        // address below.
        r.json(200, {{"id", "o1"}, {"name", "Laporan.pdf"}, {"size", 4}});
    });
    backend.on("GET", u"/pdf/results/o1"_s, [](const auto &, velto::test::Responder r) {
        r.bytes(200, "%PDF", "application/pdf");
    });
    const QString served = velto::test::await(editor.compose(editor.pages(), u"Laporan.pdf"_s));
    // Four bytes are the length of "%PDF", so the file is the server's answer and not one made
    // locally.
    EXPECT_EQ(QFile(served).size(), 4);

    // Takes the place of the earlier answer for this address, so the same call now meets a server
    // that fails.
    backend.onJson("POST", u"/pdf/run/overlay"_s, 503, {{"error", "mati"}});
    QSignalSpy toasts(&editor, &PdfEditorState::toast);
    const QString local = velto::test::await(editor.compose(editor.pages(), u"Laporan.pdf"_s));
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0].toString(),
              u"Server tidak terjangkau — halaman beranotasi disimpan sebagai gambar."_s);
    // The file made locally keeps all three pages; only the marked one loses its text, by becoming
    // a picture.
    EXPECT_EQ(PdfDoc::open(local)->pageCount(), 3);
    EXPECT_TRUE(PdfDoc::open(local)->pageText(1).isEmpty()) << "the annotated page is a picture";

    // A new reference to the same document carries no marks, so the file can be put together
    // without a request.
    std::vector<PageRef> plain{PageRef(editor.pages()[0].document, 0)};
    const int before = static_cast<int>(backend.requests().size());
    (void)velto::test::await(editor.compose(plain, u"x.pdf"_s));
    EXPECT_EQ(static_cast<int>(backend.requests().size()), before)
        << "without marks the server is not asked";
}

TEST_F(PdfEditorTest, TheSplitWorksOnThePagesAsTheyWereWhenItStarted)
{
    open();
    backend.onJson("POST", u"/pdf/run/overlay"_s, 503, {{"error", "mati"}});
    QSignalSpy busy(&editor, &PdfEditorState::changed);
    // Returns while the split is still running, so the next two calls fall in the middle of it.
    editor.confirmSplit();
    // The selection's delete stays usable while the split runs.
    editor.toggleSelected(0);
    editor.removeSelected();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor.busy(); }, 20000));
    // The delete holds: the end of the split does not bring the earlier list of three back.
    EXPECT_EQ(editor.pageCount(), 2);
}

// "Tambah gambar sbg halaman": every picture picked becomes a page of its own at the end,
// labelled "Gambar", and the document counts as changed.
TEST_F(PdfEditorTest, EveryPickedPictureBecomesAPageAtTheEnd)
{
    open();
    QTemporaryDir dir;
    QStringList pictures;
    for (const QString &name : {u"satu.png"_s, u"dua.png"_s, u"tiga.png"_s}) {
        QImage image(120, 160, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        pictures << dir.filePath(name);
        ASSERT_TRUE(image.save(pictures.back()));
    }
    velto::core::FakeFilePicker picker;
    // One answer for one request, made of three paths: the pictures are picked together, not one
    // by one.
    picker.answers = {pictures};
    velto::core::FilePicker::setInstance(&picker);
    // A failed ASSERT leaves the test at once, so the picker is taken out by a destructor. Being
    // declared after picker, this object goes first and the global instance does not outlive what
    // it points to.
    struct PickerReset
    {
        ~PickerReset() { velto::core::FilePicker::setInstance(nullptr); }
    } reset;
    editor.addImages();
    // Three pages plus three pictures make six. Waiting for busy to end as well keeps the work
    // from running on into the checks.
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.pageCount() == 6 && !editor.busy(); }, 20000))
        << "pages: " << editor.pageCount();
    ASSERT_EQ(picker.requests.size(), 1u);
    EXPECT_TRUE(picker.requests[0].multiple);
    QStringList labels;
    for (const PageRef &page : editor.pages())
        labels << page.sourceLabel;
    EXPECT_EQ(labels, (QStringList{u"Laporan.pdf"_s, u"Laporan.pdf"_s, u"Laporan.pdf"_s,
                                   u"Gambar"_s, u"Gambar"_s, u"Gambar"_s}));
    EXPECT_TRUE(editor.dirty());
}

} // namespace

namespace {

// Loads whole screens from a local file, with no backend behind them.
class PdfEditorViews : public velto::test::EnvTest
{};

TEST_F(PdfEditorViews, TheEditToolOpensTheAnnotatorOnTheFirstPageAndClosesBackToTheList)
{
    // Once as a wide desktop window and once as a narrow one, since the layout differs between
    // them.
    for (const int width : {1280, 420}) {
        velto::test::QmlSmoke qml;
        const QVariantMap source{{u"path"_s, laporanPath()}, {u"name"_s, u"laporan.pdf"_s}};
        velto::test::QmlSmoke::Options options{QSize(width, 900), {{u"source"_s, source}}};
        ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/PdfEditor/PdfEditorScreen.qml"_s), options));
        ASSERT_TRUE(qml.waitFor([&] { return qml.find(u"pdfAnnotateState"_s) != nullptr; }));
        // The annotator can be there before the document is; its title names the page count once
        // that is known.
        ASSERT_TRUE(qml.waitFor([&] {
            return qml.find(u"pdfAnnotateState"_s)->property("title").toString() ==
                   u"Halaman 1 / 3"_s;
        }));
        qml.keepScreenshot(u"pdf-annotator-"_s + QString::number(width));
        // The row of tools runs past a narrow window; the mouse wheel brings the rest in.
        QQuickItem *tools = qml.item(u"annotateTools"_s);
        ASSERT_TRUE(tools);
        // Where all tools fit there is nothing to scroll, so the wheel is tried only when the row
        // is wider than its view.
        if (tools->property("contentWidth").toDouble() > tools->width()) {
            const QPointF at = tools->mapToScene(QPointF(tools->width() / 2, tools->height() / 2));
            // One notch of an ordinary vertical wheel, downwards, over the middle of the row. It
            // has to move the row sideways, which contentX shows.
            QWheelEvent wheel(at, qml.window()->mapToGlobal(at.toPoint()), QPoint(),
                              QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                              false);
            QCoreApplication::sendEvent(qml.window(), &wheel);
            EXPECT_GT(tools->property("contentX").toDouble(), 0) << width;
        }
        auto *annotator = qobject_cast<PdfAnnotateState *>(qml.find(u"pdfAnnotateState"_s));
        // At a desk the colours are reached with Tab and picked with Space.
        QQuickItem *blue = qml.item(u"annotateColor1"_s);
        QQuickItem *red = qml.item(u"annotateColor2"_s);
        ASSERT_TRUE(blue && red);
        // Focus is placed on one colour so that a single Tab has to reach the next.
        blue->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(qml.window(), Qt::Key_Tab);
        EXPECT_TRUE(red->hasActiveFocus()) << width;
        QTest::keyClick(qml.window(), Qt::Key_Space);
        EXPECT_EQ(annotator->colorIndex(), 2) << width;
        qml.keepScreenshot(u"pdf-annotator-colour-focus-"_s + QString::number(width));
        // Puts the choice back to the blue one before drawing starts.
        annotator->setColorIndex(1);
        annotator->setTool(u"rect"_s);
        // The view is 300 by 400 here, so the box runs from 1/30 to 2/3 of the page width.
        annotator->press(10, 10, 300, 400);
        annotator->drag(200, 200, 190, 190, 300, 400);
        annotator->release();
        // A note and a highlight drawn on the page (the canvas paints them with the page).
        annotator->setTool(u"note"_s);
        annotator->tap(150, 200, 300, 400);
        annotator->answerText(u"Periksa angka"_s);
        // The box and the note; the note is waited for because the answer to its question is taken
        // up separately.
        ASSERT_TRUE(qml.waitFor([&] { return annotator->page()->marks.size() == 2u; }));
        annotator->setTool(u"texthl"_s);
        // 36 / 400 is 0.09 of the height, on the sample's first line of text. A mark results
        // whether the page's text has been read by now or not, as the plain box stands in for it.
        annotator->press(36, 36, 300, 400);
        annotator->drag(135, 36, 99, 0, 300, 400);
        annotator->release();
        (void)qml.window()->grabWindow();
        EXPECT_EQ(annotator->page()->marks.size(), 3u);
        QObject *done = qml.find(u"annotateDone"_s);
        ASSERT_TRUE(done);
        // Sends the button's signal directly, so no pointer position is involved.
        QMetaObject::invokeMethod(done, "clicked");
        // The annotator's state disappears with its view, so the pointer to it must not be used
        // after this.
        ASSERT_TRUE(qml.waitFor([&] { return qml.find(u"pdfAnnotateState"_s) == nullptr; }));
        auto *editor = qobject_cast<PdfEditorState *>(qml.find(u"pdfEditorState"_s));
        // The marks made in the annotator count as a change to the document.
        EXPECT_TRUE(editor->dirty());
        EXPECT_EQ(qml.property(u"pdfEditorBar"_s, "title").toString(), u"laporan.pdf"_s);
        qml.keepScreenshot(u"pdf-editor-"_s + QString::number(width));
        EXPECT_TRUE(qml.noWarnings());
    }
}

} // namespace

namespace {

// Installs a drive API that speaks to the test's backend, so that the pickers in the screens list
// and download what each test answers.
class PdfEditorDriveViews : public velto::test::ApiTest
{
protected:
    PdfEditorDriveViews()
    {
        allowSlowAnswers();
        signIn();
        velto::drive::DriveApi::setInstance(&drive);
    }
    ~PdfEditorDriveViews() override { velto::drive::DriveApi::setInstance(nullptr); }

    // Built from the client of the base class, which exists before this member does.
    velto::drive::DriveApi drive{*client};
};

// "Gabung PDF lain" → "Dari VelDrive": only stored PDFs are offered, the chosen one downloads
// under "Mengunduh <name>" and its pages join the document under its name.
TEST_F(PdfEditorDriveViews, AStoredPdfIsOfferedAloneDownloadedWithItsProgressAndAdded)
{
    const auto stored = [](const char *id, const char *name) {
        return Json{
            {"id", id}, {"name", name}, {"size", 4096}, {"updatedAt", "2026-12-01 10:00:00"}};
    };
    // The store answers by extension; asked for everything it would list the other kinds too.
    backend.on("GET", u"/drive/api/files"_s, [&](const auto &request, velto::test::Responder r) {
        // A picker that left out the ending would get the other kinds as well, and the checks for
        // their rows below would fail.
        const QString ext = request.query.queryItemValue(u"ext"_s);
        Json files = Json::array();
        if (ext.isEmpty() || ext == u"pdf"_s)
            files.push_back(stored("k1", "Lampiran.pdf"));
        if (ext.isEmpty()) {
            files.push_back(stored("k2", "Catatan.txt"));
            files.push_back(stored("k3", "Paparan.pptx"));
            files.push_back(stored("k4", "Surat.docx"));
        }
        r.json(200, {{"files", files}});
    });
    QFile pdf(laporanPath());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    // The download is answered once its dialog has been seen.
    std::optional<velto::test::Responder> pending;
    backend.on("GET", u"/drive/api/files/k1/download"_s,
               [&](const auto &, velto::test::Responder r) { pending = r; });

    velto::test::QmlSmoke qml;
    const QVariantMap source{{u"path"_s, laporanPath()}, {u"name"_s, u"Laporan.pdf"_s}};
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/PdfEditor/PdfEditorScreen.qml"_s),
                         {QSize(1280, 900), {{u"source"_s, source}, {u"toolId"_s, u"hub"_s}}}));
    auto *editor = qobject_cast<PdfEditorState *>(qml.find(u"pdfEditorState"_s));
    ASSERT_TRUE(editor);
    ASSERT_TRUE(qml.waitFor([&] { return editor->pageCount() == 3; }));
    // Set up after the document has loaded, so that the single toast expected below belongs to the
    // added pages.
    QSignalSpy toasts(editor, &PdfEditorState::toast);
    // Does what choosing the merge entry does, without opening the menu.
    QMetaObject::invokeMethod(qml.find(u"pdfEditorMenu"_s), "finished",
                              Q_ARG(QVariant, QVariant(u"merge"_s)));
    QObject *sheet = qml.find(u"pdfEditorAddSheet"_s);
    ASSERT_TRUE(sheet);
    // 1.0 means fully open. A click sent while the sheet still slides could miss its target.
    ASSERT_TRUE(qml.waitFor([&] { return sheet->property("position").toDouble() == 1.0; }));
    QQuickItem *fromDrive = qml.item(u"pdfEditorAddFromDrive"_s);
    ASSERT_TRUE(fromDrive);
    ASSERT_TRUE(qml.click(fromDrive));

    // The row exists only after the list has been answered, so it is looked up again at each try.
    ASSERT_TRUE(qml.waitFor([&] {
        QQuickItem *row = qml.item(u"editorDrivePickerRow_Lampiran.pdf"_s);
        QObject *picker = qml.find(u"editorDrivePicker"_s);
        return row && row->isVisible() && picker && picker->property("position").toDouble() == 1.0;
    }));
    for (const auto &request : backend.requests()) {
        if (request.path == u"/drive/api/files"_s) {
            EXPECT_EQ(request.query.queryItemValue(u"ext"_s), u"pdf"_s) << "only PDFs are asked";
        }
    }
    for (const char *other : {"Catatan.txt", "Paparan.pptx", "Surat.docx"})
        EXPECT_EQ(qml.item(u"editorDrivePickerRow_"_s + QString::fromLatin1(other)), nullptr)
            << other;
    qml.keepScreenshot(u"pdf-editor-drive-picker"_s);
    ASSERT_TRUE(qml.click(qml.item(u"editorDrivePickerRow_Lampiran.pdf"_s)));

    ASSERT_TRUE(qml.waitFor([&] {
        QQuickItem *text = qml.item(u"editorDownloadText"_s);
        return text && text->isVisible() &&
               qml.property(u"editorDownloadDialog"_s, "opened").toBool();
    }));
    EXPECT_EQ(qml.text(u"editorDownloadText"_s), u"Mengunduh Lampiran.pdf"_s);
    qml.keepScreenshot(u"pdf-editor-drive-download"_s);
    // The dialog can show before the request reaches the backend; pending must hold a value before
    // it is used.
    ASSERT_TRUE(qml.waitFor([&] { return pending.has_value(); }));
    // The sample itself is sent as the stored file, so three more pages are expected.
    pending->bytes(200, bytes, "application/pdf");

    ASSERT_TRUE(qml.waitFor([&] { return editor->pageCount() == 6 && !editor->busy(); }));
    // Indexes 3 and 5 are the first and the last of the added pages.
    EXPECT_EQ(editor->pages()[3].sourceLabel, u"Lampiran.pdf"_s);
    EXPECT_EQ(editor->pages()[5].sourceLabel, u"Lampiran.pdf"_s);
    EXPECT_TRUE(editor->dirty());
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0].toString(), u"3 halaman dari Lampiran.pdf ditambahkan"_s);
    EXPECT_FALSE(toasts[0][1].toBool());
    ASSERT_TRUE(qml.waitFor([&] { return !qml.item(u"editorDownloadText"_s)->isVisible(); }));
    qml.keepScreenshot(u"pdf-editor-drive-added"_s);
    EXPECT_TRUE(qml.noWarnings());
}

// Opened without a PDF, the PDF editor and the page editor ask where it comes from; "Dari
// VelDrive" lists only the stored PDFs, by name or by type, even from a store that answers every
// kind, and opens the chosen one once it has downloaded under "Mengunduh <name>".
TEST_F(PdfEditorDriveViews, AStoredPdfToStartWithIsPickedAloneAndDownloadedWithItsProgress)
{
    // The query is ignored here, so leaving out the other kinds is up to the picker. "Pindaian"
    // has no ending and can be known as a PDF only by its type.
    backend.on("GET", u"/drive/api/files"_s, [&](const auto &, velto::test::Responder r) {
        const auto stored = [](const char *id, const char *name, const char *mime) {
            return Json{{"id", id},
                        {"name", name},
                        {"mime", mime},
                        {"size", 4096},
                        {"updatedAt", "2026-12-01 10:00:00"}};
        };
        r.json(200, {{"files",
                      {stored("k1", "Lampiran.pdf", "application/pdf"),
                       stored("k5", "Pindaian", "application/pdf"),
                       stored("k2", "Catatan.txt", "text/plain"),
                       stored("k3", "Paparan.pptx",
                              "application/vnd.openxmlformats-officedocument.presentationml."
                              "presentation"),
                       stored("k4", "Surat.docx",
                              "application/vnd.openxmlformats-officedocument.wordprocessingml."
                              "document")}}});
    });
    QFile pdf(laporanPath());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    // Shared by both screens, one after the other, and emptied at the start of each round.
    std::optional<velto::test::Responder> pending;
    backend.on("GET", u"/drive/api/files/k1/download"_s,
               [&](const auto &, velto::test::Responder r) { pending = r; });

    struct Screen
    {
        const char *url;
        const char *tool;
        // The screen shows the downloaded PDF's pages.
        std::function<bool(velto::test::QmlSmoke &)> opened;
    };
    // The editor is judged by its state: three pages labelled with the stored file's name. For the
    // page editor, a tile named pageTile_2 has to appear.
    const Screen screens[] = {
        {"qrc:/qt/qml/Velto/PdfEditor/PdfEditorScreen.qml", "hub",
         [](velto::test::QmlSmoke &qml) {
             auto *editor = qobject_cast<PdfEditorState *>(qml.find(u"pdfEditorState"_s));
             return editor && editor->pageCount() == 3 && !editor->loading() &&
                    editor->pages()[0].sourceLabel == u"Lampiran.pdf"_s;
         }},
        {"qrc:/qt/qml/Velto/PageEditor/PdfPageEditorScreen.qml", "organize",
         [](velto::test::QmlSmoke &qml) { return qml.item(u"pageTile_2"_s) != nullptr; }},
    };
    for (const Screen &screen : screens) {
        SCOPED_TRACE(screen.url);
        // With the first screen's request still in here, the wait further down would end at once
        // and the answer would go to the wrong download.
        pending.reset();
        velto::test::QmlSmoke qml;
        // The engine takes ownership of the provider, hence the bare new. It is added before the
        // load so that the screen can use it from the start.
        qml.engine().addImageProvider(u"auth"_s, new velto::core::AuthImageProvider(*client));
        // No source is passed, which is what makes the screen ask for a PDF.
        ASSERT_TRUE(qml.load(QUrl(QString::fromLatin1(screen.url)),
                             {QSize(420, 800), {{u"toolId"_s, QString::fromLatin1(screen.tool)}}}));
        QQuickItem *fromDrive = nullptr;
        ASSERT_TRUE(qml.waitFor([&] {
            fromDrive = qml.item(u"pdfPickOneFromDrive"_s);
            return fromDrive && qml.property(u"pdfPickOneSheet"_s, "position").toDouble() == 1.0;
        }));
        ASSERT_TRUE(qml.click(fromDrive));
        ASSERT_TRUE(qml.waitFor([&] {
            QQuickItem *row = qml.item(u"editorDrivePickerRow_Lampiran.pdf"_s);
            return row && row->isVisible() &&
                   qml.property(u"pdfPickOneDrivePicker"_s, "position").toDouble() == 1.0;
        }));
        EXPECT_TRUE(qml.item(u"editorDrivePickerRow_Pindaian"_s)) << "a PDF by its type";
        for (const char *other : {"Catatan.txt", "Paparan.pptx", "Surat.docx"})
            EXPECT_EQ(qml.item(u"editorDrivePickerRow_"_s + QString::fromLatin1(other)), nullptr)
                << other;
        qml.keepScreenshot(u"pdf-start-drive-picker-"_s + QString::fromLatin1(screen.tool));
        ASSERT_TRUE(qml.click(qml.item(u"editorDrivePickerRow_Lampiran.pdf"_s)));

        // Found first, because the text is looked for inside this dialog: the editor's own
        // download dialog uses the same object name for its text.
        QObject *dialog = qml.find(u"pdfPickOneDownload"_s);
        ASSERT_TRUE(dialog);
        QQuickItem *text = nullptr;
        ASSERT_TRUE(qml.waitFor([&] {
            text = velto::test::QmlSmoke::findItem(
                dialog->property("contentItem").value<QQuickItem *>(), u"editorDownloadText"_s);
            return text && text->isVisible() && dialog->property("opened").toBool();
        }));
        EXPECT_EQ(text->property("text").toString(), u"Mengunduh Lampiran.pdf"_s);
        qml.keepScreenshot(u"pdf-start-drive-download-"_s + QString::fromLatin1(screen.tool));
        ASSERT_TRUE(qml.waitFor([&] { return pending.has_value(); }));
        pending->bytes(200, bytes, "application/pdf");

        ASSERT_TRUE(qml.waitFor([&] { return screen.opened(qml); }));
        // The dialog has to close by itself once the document is open.
        ASSERT_TRUE(qml.waitFor([&] { return !dialog->property("visible").toBool(); }));
        EXPECT_TRUE(qml.noWarnings());
    }
}

} // namespace
