/*
 * Drives the state object of the PDF comparison through whole runs on demo PDFs, with no QML
 * involved. The fixture records toasts and password prompts and answers the prompts from a queue
 * that the test fills beforehand. A test sets the two sides, calls compared() to let the event
 * loop run until the work is over, and then reads the counts, the result and the report, or the
 * recorded toasts.
 */
#include "features/pdf_tools/pdf_compare_screen_state.h"

#include "features/editor/pdf_engine.h"
#include "tests/support/demo_data.h"
#include "tests/support/test_env.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::editor::EditorSource;
using velto::pdf_tools::PdfCompareScreenState;

namespace {

// The name serves both to find the file in the demo folder and as the name the screen shows.
QVariant compareFixture(const char *name)
{
    const QString file = QString::fromLatin1(name);
    return EditorSource{velto::test::demoDataDir() + u"/pdf/"_s + file, file, std::nullopt}
        .toVariant();
}

class PdfCompareScreenTest : public velto::test::EnvTest
{
protected:
    PdfCompareScreenTest()
    {
        QObject::connect(&screen, &PdfCompareScreenState::toast,
                         [this](const QString &text, bool) { toasts << text; });
        // The dialog answers after the screen has started to wait, as a person would.
        QObject::connect(
            &screen, &PdfCompareScreenState::passwordRequested, &screen,
            [this](const QString &name, bool retry) {
                asked << name + (retry ? u" (lagi)"_s : QString());
                // Answers are used up from the front. With none left the prompt is cancelled, so a
                // comparison is not left waiting for a password.
                if (answers.isEmpty())
                    screen.cancelPassword();
                else
                    screen.answerPassword(answers.takeFirst());
            },
            Qt::QueuedConnection);
    }
    // True means only that the screen stopped being busy within 15 seconds. A refused or cancelled
    // comparison gives true as well, so the tests check hasResult() separately. The wait also runs
    // the event loop that delivers the queued prompts.
    bool compared()
    {
        screen.compare();
        return QTest::qWaitFor([&] { return !screen.busy(); }, 15000);
    }

    PdfCompareScreenState screen;
    QStringList toasts;
    QStringList asked;
    QStringList answers;
};

TEST_F(PdfCompareScreenTest, ComparesTheTextsOfALockedNewVersionAfterItsPassword)
{
    screen.start({compareFixture("laporan.pdf")});
    EXPECT_EQ(screen.oldName(), u"laporan.pdf"_s);
    EXPECT_TRUE(screen.newName().isEmpty());
    EXPECT_FALSE(screen.canCompare());
    // Side 0 is the old version, side 1 the new one.
    screen.setSource(1, compareFixture("terkunci.pdf"));
    ASSERT_TRUE(screen.canCompare());

    // The first answer is wrong and the second right, hence two prompts for one comparison.
    answers = {u"salah"_s, u"rahasia"_s};
    ASSERT_TRUE(compared());
    EXPECT_EQ(asked, (QStringList{u"terkunci.pdf"_s, u"terkunci.pdf (lagi)"_s}));
    EXPECT_TRUE(toasts.isEmpty()) << toasts.join(u'|').toStdString();
    ASSERT_TRUE(screen.hasResult());
    EXPECT_GT(screen.added(), 0);
    EXPECT_GT(screen.removed(), 0);
    EXPECT_TRUE(screen.resultHtml().contains(u"line-through"_s));
    EXPECT_EQ(screen.reportName(), u"Perbandingan laporan vs terkunci.txt"_s);
    // The counts are read from the screen, so the expected text does not depend on how many words
    // differ between the demo files.
    EXPECT_TRUE(screen.reportText().startsWith(
        u"Perbandingan PDF — Velto Duz\nLama: laporan.pdf\nBaru: terkunci.pdf\n+"_s +
        QString::number(screen.added()) + u" kata ditambah, -"_s +
        QString::number(screen.removed()) +
        u" kata dihapus\nTanda: [+teks+] = ditambahkan, [-teks-] = dihapus\n\n"_s));
    EXPECT_TRUE(screen.reportText().contains(u"[-"_s));

    // A new file for a side discards the result; a cancelled prompt is the failure's text.
    screen.setSource(1, compareFixture("terkunci.pdf"));
    EXPECT_FALSE(screen.hasResult());
    // The first run used up both answers, so the prompt of this run is cancelled.
    ASSERT_TRUE(compared());
    EXPECT_EQ(toasts, QStringList{u"Kata sandi tidak dimasukkan."_s});
    EXPECT_FALSE(screen.hasResult());
}

TEST_F(PdfCompareScreenTest, SameTextsAreIdenticalAndAPictureOnlyPdfIsRefused)
{
    // The third source is left out: the new side is still the second one.
    screen.start({compareFixture("laporan.pdf"), compareFixture("laporan.pdf"),
                  compareFixture("putar.pdf")});
    EXPECT_EQ(screen.newName(), u"laporan.pdf"_s);
    ASSERT_TRUE(compared());
    ASSERT_TRUE(screen.hasResult());
    EXPECT_EQ(screen.added(), 0);
    EXPECT_EQ(screen.removed(), 0);

    // An A4 page in points with nothing drawn on it, so it holds no text to compare.
    const auto blank = velto::editor::blankPdfPage({595, 842});
    const QString scan = velto::editor::writeTempPdf(
        velto::editor::composePdf({velto::editor::PageRef(blank, 0)}), u"pindaian.pdf"_s);
    // Only the old side changes and the new one keeps laporan.pdf, so a single side without text
    // is enough for the refusal.
    screen.setSource(0, EditorSource{scan, u"pindaian.pdf"_s, std::nullopt}.toVariant());
    ASSERT_TRUE(compared());
    EXPECT_EQ(toasts, QStringList{u"Salah satu PDF tidak berisi teks (hasil pindaian?). Jalankan "
                                  u"OCR PDF dulu, lalu bandingkan."_s});
    EXPECT_FALSE(screen.hasResult());
}

} // namespace
