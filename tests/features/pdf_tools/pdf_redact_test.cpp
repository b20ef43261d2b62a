/*
 * Tests redaction from the text patterns up to the finished file. Pure functions come first:
 * matching, turning drags and taps into boxes, and the summary texts. The screen tests then load a
 * PDF, collect marks per page by search or by drag, ask for confirmation and apply, and the output
 * is opened again to see which text is left. The last tests search longer generated files to check
 * that the window's thread stays free, that progress is reported and that a search can be stopped
 * between pages.
 */
#include "features/pdf_tools/pdf_redact.h"
#include "features/pdf_tools/pdf_redact_state.h"

#include "features/editor/pdf_engine.h"
#include "features/editor/pdf_engine_async.h"
#include "tests/support/await.h"
#include "tests/support/demo_data.h"
#include "tests/support/test_env.h"
#include "tests/support/text_pdf.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace velto::pdf_tools;

namespace {

// Matches are start and end offsets with the end excluded, hence the subtraction. An unknown label
// returns a marker instead of an empty list, so a misspelt label can't pass as a case that expects
// no hits.
QStringList redactHits(const QString &label, const QString &text)
{
    for (const RedactPattern &p : redactPatterns()) {
        if (p.label != label)
            continue;
        QStringList out;
        for (const auto &[start, end] : redactMatches(redactRegex(p.pattern), text))
            out << text.mid(start, end - start);
        return out;
    }
    return {u"(no pattern)"_s};
}

TEST(PdfRedactTest, ThePatternsFindPersonalDataAndPassNearMisses)
{
    struct Case
    {
        const char *label;
        QString text;
        QStringList hits;
    };
    // The near misses sit right at the limits. A NIK has 16 digits, so runs of 17 and 15 both
    // fail, and no 16 digits may be cut out of the longer run. An account number has 10 to 15
    // digits, so 9 and 16 fail. An NPWP is found with or without its separators, but not when cut
    // short.
    const Case cases[] = {
        {"NIK", u"NIK: 3174012305900007."_s, {u"3174012305900007"_s}},
        {"NIK", u"31740123059000071 317401230590000"_s, {}},
        {"NPWP", u"NPWP 01.234.567.8-901.234"_s, {u"01.234.567.8-901.234"_s}},
        {"NPWP", u"012345678901234"_s, {u"012345678901234"_s}},
        // ECMAScript's white space includes the no-break space.
        {"NPWP",
         u"01\u00A0234\u00A0567\u00A08-901\u00A0234"_s,
         {u"01\u00A0234\u00A0567\u00A08-901\u00A0234"_s}},
        {"NPWP", u"01.234.567"_s, {}},
        {"No. HP",
         u"HP 0812-3456-7890, +6281234567890"_s,
         {u"0812-3456-7890"_s, u"+6281234567890"_s}},
        {"No. HP", u"0712-3456-7890"_s, {}},
        {"Email", u"ke sari.wulandari@contoh.co.id ya"_s, {u"sari.wulandari@contoh.co.id"_s}},
        {"Email", u"sari@localhost"_s, {}},
        {"No. rekening",
         u"1234567890 dan 123456789012345"_s,
         {u"1234567890"_s, u"123456789012345"_s}},
        {"No. rekening", u"123456789 1234567890123456"_s, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(redactHits(QString::fromLatin1(c.label), c.text), c.hits) << c.label;
}

TEST(PdfRedactTest, TypedTextIsLiteralAndIgnoresCase)
{
    // The dot stands for itself: axb is passed over, while A.B and a.b both count, which makes 2.
    const QRegularExpression dot = redactLiteral(u"a.b"_s);
    EXPECT_EQ(redactMatches(dot, u"axb A.B a.b"_s).size(), 2u);
    EXPECT_EQ(redactMatches(redactLiteral(u"(x)+"_s), u"(X)+ x"_s).size(), 1u);
}

TEST(PdfRedactTest, DragsTapsAndTexts)
{
    // Positions are fractions of the page. One thin side is enough to drop the box, here 0.004
    // wide or 0.003 high, although the other side measures 0.4.
    EXPECT_FALSE(redactDragResult({0.1, 0.1}, {0.104, 0.5})); // too narrow
    EXPECT_FALSE(redactDragResult({0.1, 0.1}, {0.5, 0.103})); // too low
    // A drag up and to the left gives the same box as one the other way, with its corners put in
    // order.
    EXPECT_EQ(redactDragResult({0.5, 0.5}, {0.1, 0.2}),
              QRectF(QPointF(0.1, 0.2), QPointF(0.5, 0.5)));
    // The boxes run from 0.1 to 0.4 and from 0.2 to 0.5, so a tap at 0.25 lies in both.
    std::vector<QRectF> rects{QRectF(0.1, 0.1, 0.3, 0.3), QRectF(0.2, 0.2, 0.3, 0.3)};
    EXPECT_TRUE(redactRemoveAt(rects, {0.25, 0.25})); // the overlap: the one added last goes
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].x(), 0.1);
    // The remaining box ends at 0.4, so the tap misses it by 0.009.
    EXPECT_TRUE(redactRemoveAt(rects, {0.409, 0.1})); // just outside, within the tolerance
    // The list is empty by now, and a tap on nothing reports false.
    EXPECT_FALSE(redactRemoveAt(rects, {0.5, 0.5}));
    EXPECT_EQ(redactSummary(2, u"NIK"_s),
              u"2 area \"NIK\" ditandai di semua halaman. Periksa sebelum menerapkan."_s);
    // No hits gets its own sentence, with a hint that scanned pages have no text to search.
    EXPECT_EQ(redactSummary(0, u"Email"_s),
              u"Email tidak ditemukan (PDF pindaian perlu OCR dulu)."_s);
}

// The constructor connects the signals before it starts the load, so none is missed. The load is
// still running when a test begins, so each test that uses this screen first waits for loading()
// to end.
class PdfRedactScreenTest : public velto::test::EnvTest
{
protected:
    PdfRedactScreenTest()
    {
        QObject::connect(&screen, &PdfRedactState::toast,
                         [this](const QString &text, bool) { toasts << text; });
        QObject::connect(&screen, &PdfRedactState::confirmRequested,
                         [this](const QString &text) { confirms << text; });
        QObject::connect(&screen, &PdfRedactState::exportRequested,
                         [this](const QString &path, const QString &name, const QVariant &) {
                             output = path;
                             outputName = name;
                         });
        const QString path = velto::test::demoDataDir() + u"/pdf/kontak.pdf"_s;
        screen.start(QVariantMap{{u"path"_s, path}, {u"name"_s, u"kontak.pdf"_s}});
    }

    PdfRedactState screen;
    QStringList toasts;
    QStringList confirms;
    QString output;
    QString outputName;
};

TEST_F(PdfRedactScreenTest, FoundAddressesAreBlackedOutWithNoTextLeft)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen.loading(); }, 5000));
    ASSERT_EQ(screen.pageCount(), 2);
    // With no marks yet, the request ends in a toast and no confirmation is asked for.
    screen.requestApply();
    EXPECT_EQ(toasts.value(0), u"Tandai area yang akan dihitamkan dulu."_s);
    EXPECT_TRUE(confirms.isEmpty());

    // The email pattern is taken by its position, so this line depends on the order of
    // redactPatterns(). find() returns something to await, while findText() below is followed
    // through busy().
    velto::test::await(screen.find(redactRegex(redactPatterns()[3].pattern), u"Email"_s));
    EXPECT_EQ(toasts.value(1),
              u"1 area \"Email\" ditandai di semua halaman. Periksa sebelum menerapkan."_s);
    ASSERT_EQ(screen.marksOf(0).size(), 1u);
    // The box is measured in fractions of the page: wide enough for an address, but no higher than
    // about a line.
    const QRectF box = screen.marksOf(0).front();
    EXPECT_GT(box.width(), 0.2);
    EXPECT_LT(box.height(), 0.05);
    screen.findText(u"darurat"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen.busy(); }, 5000));
    EXPECT_EQ(screen.marksOf(1).size(), 1u);
    screen.goToPage(1);
    // A tap acts on the page being shown, which is why the screen goes to page 1 first. The centre
    // of the mark is sure to hit it.
    screen.tap(screen.marksOf(1).front().center().x(), screen.marksOf(1).front().center().y());
    EXPECT_TRUE(screen.marksOf(1).empty()); // the page no longer counts
    screen.goToPage(0);
    EXPECT_EQ(screen.total(), 1); // marks stay with their page

    screen.requestApply();
    ASSERT_EQ(confirms.size(), 1);
    EXPECT_TRUE(confirms[0].startsWith(u"1 area pada 1 halaman akan dihitamkan PERMANEN."_s));
    // requestApply() only asks; the test plays the person who agrees by calling apply() itself.
    screen.apply();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !output.isEmpty(); }, 10000));
    EXPECT_EQ(outputName, u"kontak (redaksi).pdf"_s);
    // The file is read back from disk, so the checks look at what was written and not at the
    // screen's own state.
    const auto redacted = velto::editor::PdfDoc::open(output);
    ASSERT_EQ(redacted->pageCount(), 2);
    EXPECT_FALSE(redacted->pageText(0).contains(u"@"_s));      // the marked page is a picture now
    EXPECT_TRUE(redacted->pageText(1).contains(u"darurat"_s)); // the other page keeps its text
    // Applying doesn't use up the marks; they stay until they are cleared.
    EXPECT_EQ(screen.total(), 1);

    screen.clearAll();
    EXPECT_EQ(screen.total(), 0);
}

// Runs the event loop until done() holds or timeoutMs pass, measuring the longest time the loop
// went without running a 1 ms timer: how long the window's thread was kept from its frames.
struct LoopProbe
{
    qint64 longestGapMs = 0;

    // The first gap counts from the start of the clock, so a stall before the first tick is
    // measured too. The time limit is checked only inside a tick. Asking done() once more at the
    // end tells a met condition from a timeout.
    bool runUntil(const std::function<bool()> &done, int timeoutMs)
    {
        QEventLoop loop;
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        QTimer tick;
        tick.setInterval(1);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            longestGapMs = std::max(longestGapMs, now - last);
            last = now;
            if (done() || now > timeoutMs)
                loop.quit();
        });
        tick.start();
        loop.exec();
        return done();
    }
};

TEST_F(PdfRedactScreenTest, AFindOverFiftyPagesRunsOffTheWindowsThreadWithProgress)
{
    const QString path = velto::test::writeTextPdf(env.path(u"lima-puluh.pdf"_s), 50);
    PdfRedactState big;
    QStringList statuses;
    // changed also fires for other reasons, so a status is kept only when it differs from the last
    // one. On the empty list, value(-1) gives an empty string, which lets the first status in.
    QObject::connect(&big, &PdfRedactState::changed, [&] {
        if (!big.status().isEmpty() && statuses.value(statuses.size() - 1) != big.status())
            statuses << big.status();
    });
    big.start(QVariantMap{{u"path"_s, path}, {u"name"_s, u"lima-puluh.pdf"_s}});
    LoopProbe probe;
    ASSERT_TRUE(probe.runUntil([&] { return !big.loading(); }, 10000));
    ASSERT_EQ(big.pageCount(), 50);

    // A fresh probe, so that gaps from loading the file don't count against the search.
    probe = {};
    big.findText(u"RAHASIA"_s);
    EXPECT_TRUE(big.busy());
    // Drawing goes on while the find runs.
    big.dragStart(0.1, 0.8);
    big.dragMove(0.3, 0.9);
    big.dragEnd();
    ASSERT_TRUE(probe.runUntil([&] { return !big.busy(); }, 30000));
    EXPECT_LE(probe.longestGapMs, 50) << "the window's thread was blocked";
    // One hit on each of the 50 pages plus the box drawn by hand.
    EXPECT_EQ(big.total(), 51);
    EXPECT_EQ(big.marksOf(0).size(), 2u); // the drawn box and the found word
    EXPECT_EQ(big.marksOf(49).size(), 1u);
    // The progress text is taken away when the search ends; the last one seen must have named the
    // final page.
    EXPECT_TRUE(big.status().isEmpty());
    ASSERT_FALSE(statuses.isEmpty());
    EXPECT_EQ(statuses.last(), u"Mencari di halaman 50/50…"_s);
    // The found box covers the word on its line: left of the page's middle, a line high.
    const QRectF found = big.marksOf(49).front();
    EXPECT_GT(found.left(), 0.2);
    EXPECT_LT(found.right(), 0.5);
    EXPECT_LT(found.height(), 0.03);
}

TEST(PdfRedactSearchTest, AFindStopsAtTheNextPageOnceCancelled)
{
    velto::test::TestEnv env;
    const auto doc =
        velto::editor::PdfDoc::open(velto::test::writeTextPdf(env.path(u"sepuluh.pdf"_s), 10));
    // The search takes page references, each a document and a page index, not the document itself.
    std::vector<velto::editor::PageRef> pages;
    for (int i = 0; i < doc->pageCount(); ++i)
        pages.emplace_back(doc, i);
    velto::editor::PdfCancel cancel;
    int seen = 0;
    // check() throws once cancel() was called. The third call passes its check and then cancels,
    // so the fourth throws before it can count, and seen stays at 3.
    const velto::editor::StatusCallback onStatus = [&](const QString &) {
        cancel.check();
        if (++seen == 3)
            cancel.cancel();
    };
    EXPECT_THROW((void)redactSearch(pages, redactLiteral(u"rahasia"_s), onStatus),
                 velto::editor::PdfCancelled);
    EXPECT_EQ(seen, 3);
    // An empty callback is allowed. This second run shows that the stopped search left the pages
    // usable: ten pages, ten hits.
    const RedactFound all = redactSearch(pages, redactLiteral(u"rahasia"_s), {});
    ASSERT_EQ(all.rects.size(), 10u);
    EXPECT_FALSE(all.failed);
}

TEST(PdfRedactSearchTest, ClosingTheScreenMidFindStopsItQuietly)
{
    velto::test::TestEnv env;
    const QString path = velto::test::writeTextPdf(env.path(u"dua-puluh.pdf"_s), 20);
    // Held by pointer so that the test can destroy the screen while its search is still running.
    auto screen = std::make_unique<PdfRedactState>();
    QStringList toasts;
    QObject::connect(screen.get(), &PdfRedactState::toast,
                     [&](const QString &text, bool) { toasts << text; });
    screen->start(QVariantMap{{u"path"_s, path}, {u"name"_s, u"dua-puluh.pdf"_s}});
    LoopProbe probe;
    ASSERT_TRUE(probe.runUntil([&] { return !screen->loading(); }, 10000));
    screen->findText(u"rahasia"_s);
    // A status text shows that the search is under way; closing the screen earlier would test only
    // a search that had not begun.
    ASSERT_TRUE(probe.runUntil([&] { return !screen->status().isEmpty(); }, 10000));
    screen.reset();
    // The engine thread is free again soon, and the gone screen hears nothing.
    EXPECT_EQ(velto::test::await(velto::editor::runOnPdfEngine([] { return 7; })), 7);
    // Delivers what was still queued, so a late toast would show up before the check and not after
    // it.
    QCoreApplication::processEvents();
    EXPECT_TRUE(toasts.isEmpty());
}

} // namespace
