// The PDF tools load a file from outside only after the checker passed it: the device tools,
// the redaction and the comparison each refuse a hostile file with the text.
#include "features/pdf_tools/pdf_compare_screen_state.h"
#include "features/pdf_tools/pdf_redact_state.h"
#include "features/pdf_tools/pdf_tool_screen_state.h"
#include "features/pdf_tools/pdf_tools_api.h"

#include "tests/core/api/api_fixture.h"
#include "tests/core/pdf/hostile_pdfs.h"
#include "tests/support/demo_data.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::editor::EditorSource;
using velto::test::HostilePdf;
using namespace velto::pdf_tools;

namespace {

// Signs in and installs an API object for the tools to use. The hostile files are written to a
// temporary directory that lasts as long as the test.
class PdfToolsGate : public velto::test::ApiTest
{
protected:
    PdfToolsGate()
    {
        signIn();
        api = std::make_unique<PdfToolsApi>(*client);
        PdfToolsApi::setInstance(api.get());
    }
    ~PdfToolsGate() override { PdfToolsApi::setInstance(nullptr); }

    QString hostile(HostilePdf kind) { return velto::test::writeHostilePdf(dir.path(), kind); }

    QTemporaryDir dir;
    std::unique_ptr<PdfToolsApi> api;
};

TEST_F(PdfToolsGate, ADeviceToolRefusesAHostileFileOnItsCard)
{
    // Each kind gets a fresh state, so the result of the first file can't pass for that of the
    // second.
    for (const HostilePdf kind : {HostilePdf::SelfKids, HostilePdf::ImageBomb}) {
        PdfToolScreenState state;
        state.startWith(*pdfToolById(u"to_txt"_s),
                        {EditorSource{hostile(kind), u"jebakan.pdf"_s, std::nullopt}});
        // Created before run(), so it also sees a stall at the very start. The check has to leave
        // the event loop running, even for a file built to be costly.
        velto::test::LoopProbe probe;
        state.run();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !state.busy(); }, 15000));
        // A refused file still gets its one output entry, which carries the error; the run ends
        // normally.
        ASSERT_EQ(state.outputList().size(), 1u);
        EXPECT_EQ(state.outputList()[0].error.value_or(QString()), u"PDF tidak dapat dibuka."_s)
            << velto::test::hostileName(kind);
        EXPECT_LE(probe.longestGapMs(), velto::test::gapBoundMs(100));
    }
}

TEST_F(PdfToolsGate, RedactionRefusesAHostileFile)
{
    // The redaction screen reports the refusal as its load error and keeps no pages, so there is
    // nothing to mark.
    PdfRedactState screen;
    screen.start(QVariantMap{{u"path"_s, hostile(HostilePdf::DeepTree)}, {u"name"_s, u"x.pdf"_s}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen.loading(); }, 15000));
    EXPECT_EQ(screen.error(), u"PDF tidak dapat dibuka."_s);
    EXPECT_EQ(screen.pageCount(), 0);
}

TEST_F(PdfToolsGate, ComparisonRefusesAHostileFile)
{
    PdfCompareScreenState screen;
    QStringList toasts;
    QObject::connect(&screen, &PdfCompareScreenState::toast,
                     [&](const QString &text, bool) { toasts << text; });
    // The first side is a sound demo file and must finish loading first, so the refusal below can
    // only come from the second side, index 1.
    const QString laporan = velto::test::demoDataDir() + u"/pdf/laporan.pdf"_s;
    screen.start({EditorSource{laporan, u"laporan.pdf"_s, std::nullopt}.toVariant()});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen.busy(); }, 15000));
    screen.setSource(
        1, EditorSource{hostile(HostilePdf::MillionRefs), u"x.pdf"_s, std::nullopt}.toVariant());
    screen.compare();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen.busy(); }, 15000));
    // The whole list is compared: exactly one toast for the entire run, and no result to show.
    EXPECT_EQ(toasts, QStringList{u"PDF tidak dapat dibuka."_s});
    EXPECT_FALSE(screen.hasResult());
}

} // namespace
