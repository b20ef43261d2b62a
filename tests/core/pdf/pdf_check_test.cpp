#include "core/pdf/pdf_check.h"
#include "core/pdf/pdf_render.h"
#include "core/pdf/pdf_spares.h"
#include "core/session_scope.h"

#include "tests/core/pdf/hostile_pdfs.h"
#include "tests/support/await.h"
#include "tests/support/wait.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPdfDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <tuple>

using namespace Qt::Literals::StringLiterals;
using velto::core::pdf::PdfCheck;
using velto::core::pdf::PdfVerdict;
using velto::test::HostilePdf;

namespace {

struct HostileCase
{
    HostilePdf kind;
    PdfVerdict verdict;
    int pages;
};

class PdfGate : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        velto::core::pdf::forgetPdfChecks();
    }
    void TearDown() override { velto::core::pdf::stopPdfRenderers(); }
    QTemporaryDir dir;
};

// With spares: the checker is a child started ahead of need, which takes the check's bounds
// upon itself once it is given the file; without, one started for the file.
class HostileGate : public PdfGate,
                    public ::testing::WithParamInterface<std::tuple<HostileCase, bool>>
{};

} // namespace

TEST_F(PdfGate, FindsItsCheckerInTheBuildTree)
{
    const QString program = velto::core::pdf::checkerProgram();
    EXPECT_TRUE(program.endsWith(u"/data/velto-pdf-check"_s)) << program.toStdString();
}

// Each hostile file is refused (or opened, where readers agree it is sound) within 5 s, with the
// window's thread free all the while and the program's memory no larger.
TEST_P(HostileGate, RefusesOrOpensInTimeWithoutBlockingTheWindow)
{
    const auto [c, spares] = GetParam();
    const QString path = velto::test::writeHostilePdf(dir.path(), c.kind);
    velto::core::pdf::stopPdfRenderers();
    if (spares) {
        velto::core::pdf::preparePdfSpares();
        ASSERT_GT(velto::core::pdf::pdfSpareCount(), 1);
    }
    const qint64 before = velto::test::residentMiB();
    QElapsedTimer clock;
    clock.start();
    velto::test::LoopProbe probe;
    const PdfCheck check = velto::test::await(velto::core::pdf::checkPdf(path));
    const qint64 took = clock.elapsed();
    EXPECT_EQ(check.verdict, c.verdict) << check.reason.toStdString();
    EXPECT_EQ(check.pageCount, c.pages);
    EXPECT_LT(took, 5000);
    EXPECT_LE(probe.longestGapMs(), velto::test::gapBoundMs(100));
    EXPECT_LE(velto::test::residentMiB() - before, 300);
    std::printf("[ figure ] %s: %s in %lld ms (%s)\n", velto::test::hostileName(c.kind),
                check.passed()                               ? "opened"
                : check.verdict == PdfVerdict::NeedsPassword ? "asks for its password"
                                                             : "refused",
                static_cast<long long>(took), qPrintable(check.reason));
    if (check.verdict == PdfVerdict::Refused) {
        EXPECT_THROW(velto::test::await(velto::core::pdf::requireSafePdf(path)),
                     velto::core::pdf::PdfRefusedError);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileGate,
    ::testing::Combine(
        ::testing::Values(HostileCase{HostilePdf::SelfKids, PdfVerdict::Refused, 0},
                          HostileCase{HostilePdf::DeepTree, PdfVerdict::Refused, 0},
                          HostileCase{HostilePdf::MillionRefs, PdfVerdict::Refused, 0},
                          HostileCase{HostilePdf::ContentBomb, PdfVerdict::Refused, 0},
                          HostileCase{HostilePdf::ImageBomb, PdfVerdict::Refused, 0},
                          HostileCase{HostilePdf::BrokenXref, PdfVerdict::Passed, 3},
                          HostileCase{HostilePdf::Encrypted, PdfVerdict::NeedsPassword, 0},
                          HostileCase{HostilePdf::FormBomb, PdfVerdict::Refused, 0},
                          // The gate draws the first page only: the later one is bounded as it
                          // is drawn.
                          HostileCase{HostilePdf::SlowLaterPage, PdfVerdict::Passed, 3}),
        ::testing::Bool()),
    [](const auto &info) {
        return std::string(velto::test::hostileName(std::get<0>(info.param).kind)) +
               (std::get<1>(info.param) ? "_spare" : "_fresh");
    });

// Once the program has checked a file, children wait for the next one: the next check and its
// pages take them, they are made up again, and they end with the render children.
TEST_F(PdfGate, SpareChildrenAreTakenMadeUpAgainAndEnded)
{
    const QString first = velto::test::writePdf(dir.path() + u"/a.pdf"_s, velto::test::plainPdf(3));
    const QString second =
        velto::test::writePdf(dir.path() + u"/b.pdf"_s, velto::test::plainPdf(4));
    velto::core::pdf::stopPdfRenderers();
    EXPECT_TRUE(velto::test::await(velto::core::pdf::checkPdf(first)).passed());
    ASSERT_EVENTUALLY_TRUE(velto::core::pdf::pdfSpareCount() > 1);
    const int spares = velto::core::pdf::pdfSpareCount();
    QCoro::Task<PdfCheck> checking = velto::core::pdf::checkPdf(second);
    // The check and the file's first render children were spares.
    EXPECT_LT(velto::core::pdf::pdfSpareCount(), spares);
    const PdfCheck check = velto::test::await(std::move(checking));
    EXPECT_TRUE(check.passed()) << check.reason.toStdString();
    EXPECT_EQ(check.pageCount, 4);
    EXPECT_TRUE(velto::test::await(velto::core::pdf::renderPdfPage(second, 3, 100)).drawn());
    ASSERT_EVENTUALLY_EQ(velto::core::pdf::pdfSpareCount(), spares);
    velto::core::pdf::stopPdfRenderers();
    EXPECT_EQ(velto::core::pdf::pdfSpareCount(), 0);
}

// A session keeps children standing by for its first PDF: its check and first render children
// take them all, the spares are made up, and the session's end ends those standing by too.
TEST_F(PdfGate, ChildrenStandByForTheSessionsFirstPdfUntilItEnds)
{
    const QString path = velto::test::writePdf(dir.path() + u"/a.pdf"_s, velto::test::plainPdf(2));
    velto::core::pdf::stopPdfRenderers();
    velto::core::pdf::standByPdfSpares();
    ASSERT_GT(velto::core::pdf::pdfSpareCount(), 1);
    QCoro::Task<PdfCheck> checking = velto::core::pdf::checkPdf(path);
    EXPECT_EQ(velto::core::pdf::pdfSpareCount(), 0);
    EXPECT_GT(velto::core::pdf::pdfRendererCount(), 0);
    EXPECT_TRUE(velto::test::await(std::move(checking)).passed());
    ASSERT_EVENTUALLY_TRUE(velto::core::pdf::pdfSpareCount() > 1);
    velto::core::SessionScope::instance().reset();
    EXPECT_EQ(velto::core::pdf::pdfSpareCount(), 0);
}

TEST_F(PdfGate, PassesASoundFileWhichThenLoadsInTheProgram)
{
    const QString path =
        velto::test::writePdf(dir.filePath(u"surat.pdf"_s), velto::test::plainPdf(5));
    const PdfCheck check = velto::test::await(velto::core::pdf::checkPdf(path));
    EXPECT_EQ(check.verdict, PdfVerdict::Passed) << check.reason.toStdString();
    EXPECT_EQ(check.pageCount, 5);
    EXPECT_TRUE(velto::core::pdf::passedBefore(path));
    QPdfDocument document;
    EXPECT_EQ(document.load(path), QPdfDocument::Error::None);
    EXPECT_EQ(document.pageCount(), 5);
}

TEST_F(PdfGate, BoundsThePageCount)
{
    const QString many =
        velto::test::writePdf(dir.filePath(u"banyak.pdf"_s), velto::test::plainPdf(2001));
    EXPECT_EQ(velto::test::await(velto::core::pdf::checkPdf(many)).verdict, PdfVerdict::Refused);
    const QString most =
        velto::test::writePdf(dir.filePath(u"cukup.pdf"_s), velto::test::plainPdf(2000));
    EXPECT_EQ(velto::test::await(velto::core::pdf::checkPdf(most)).pageCount, 2000);
}

TEST_F(PdfGate, ALockedFilePassesWithItsPasswordOnly)
{
    const QString path = velto::test::writeHostilePdf(dir.path(), HostilePdf::Encrypted);
    EXPECT_EQ(velto::test::await(velto::core::pdf::checkPdf(path, u"salah"_s)).verdict,
              PdfVerdict::NeedsPassword);
    // The lock alone is no refusal: the road asks for the password.
    EXPECT_NO_THROW(velto::test::await(velto::core::pdf::requireSafePdf(path)));
    const PdfCheck opened = velto::test::await(velto::core::pdf::checkPdf(path, u"rahasia"_s));
    EXPECT_EQ(opened.verdict, PdfVerdict::Passed) << opened.reason.toStdString();
    EXPECT_EQ(opened.pageCount, 3);
}

// The verdict is kept per path, size and time of change: the same file is not checked again,
// a changed one is.
TEST_F(PdfGate, KeepsTheVerdictUntilTheFileChanges)
{
    const QString path = dir.filePath(u"berkas.pdf"_s);
    QByteArray sound = velto::test::plainPdf(1);
    const QByteArray hostile = velto::test::pdfOfObjects(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [2 0 R 3 0 R] /Count 2 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >>"});
    ASSERT_LT(hostile.size(), sound.size());
    (void)velto::test::writePdf(path, sound);
    const QDateTime stamp = QFileInfo(path).lastModified();
    ASSERT_TRUE(velto::test::await(velto::core::pdf::checkPdf(path)).passed());

    // Same size and time of change, other bytes: the kept verdict answers.
    (void)velto::test::writePdf(path, hostile + QByteArray(sound.size() - hostile.size(), ' '));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    EXPECT_TRUE(velto::test::await(velto::core::pdf::checkPdf(path)).passed());

    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(stamp.addSecs(5), QFileDevice::FileModificationTime));
    }
    EXPECT_FALSE(velto::core::pdf::passedBefore(path));
    EXPECT_EQ(velto::test::await(velto::core::pdf::checkPdf(path)).verdict, PdfVerdict::Refused);

    velto::core::pdf::forgetPdfChecks();
    EXPECT_FALSE(velto::core::pdf::passedBefore(path));
}

TEST_F(PdfGate, RefusesWhatIsNoFile)
{
    EXPECT_EQ(
        velto::test::await(velto::core::pdf::checkPdf(dir.filePath(u"tidak-ada.pdf"_s))).verdict,
        PdfVerdict::Refused);
    EXPECT_EQ(velto::test::await(velto::core::pdf::checkPdf(dir.path())).verdict,
              PdfVerdict::Refused);
    EXPECT_EQ(velto::core::pdf::pdfRefusedText(), u"PDF tidak dapat dibuka."_s);
}

// A file every bound of the walk lets through but whose first page draws for minutes: the checker
// says nothing, and is ended at its time limit; the window waits for it no more than it does for
// an answer.
TEST_F(PdfGate, RefusesAFirstPageThatDrawsPastTheTimeLimit)
{
    QByteArray program = "{ add 0.5 mul ";
    for (int i = 0; i < 25000; ++i)
        program += "dup mul 0.9 mul 0.1 add ";
    program += "}";
    const QByteArray content = "q 595 0 0 842 0 0 cm /S sh Q";
    const QString path = velto::test::writePdf(
        dir.path() + u"/lambat.pdf"_s,
        velto::test::pdfOfObjects(
            {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
             "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Shading << /S "
             "5 0 R >> >> /Contents 4 0 R >>",
             "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
                 "\nendstream",
             "<< /ShadingType 1 /ColorSpace /DeviceGray /Domain [0 1 0 1] /Function 6 0 R >>",
             "<< /FunctionType 4 /Domain [0 1 0 1] /Range [0 1] /Length " +
                 QByteArray::number(program.size()) + " >>\nstream\n" + program + "\nendstream"}));
    velto::core::pdf::preparePdfSpares();
    QElapsedTimer clock;
    clock.start();
    velto::test::LoopProbe probe;
    const PdfCheck check = velto::test::await(velto::core::pdf::checkPdf(path));
    EXPECT_EQ(check.verdict, PdfVerdict::Refused);
    EXPECT_EQ(check.reason, u"time limit"_s);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_LE(probe.longestGapMs(), velto::test::gapBoundMs(100));
}
