#include "features/pdf_tools/pdf_tool_screen_state.h"
#include "features/pdf_tools/pdf_tools_api.h"
#include "features/pdf_tools/pdf_tools_hub_state.h"

#include "tests/core/api/api_fixture.h"
#include "tests/support/qml_smoke.h"

#include <nlohmann/json.hpp>

#include <QQuickItem>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::QmlSmoke;
using namespace velto::pdf_tools;

namespace {

class PdfToolsViewsTest : public velto::test::ApiTest
{
protected:
    PdfToolsViewsTest()
    {
        allowSlowAnswers();
        signIn();
        api = std::make_unique<PdfToolsApi>(*client);
        PdfToolsApi::setInstance(api.get());
        backend.onJson("GET", u"/pdf/capabilities"_s, 200,
                       {{"ops", {{"merge", true}, {"compress", true}}}});
    }
    ~PdfToolsViewsTest() override { PdfToolsApi::setInstance(nullptr); }

    std::unique_ptr<PdfToolsApi> api;
};

TEST_F(PdfToolsViewsTest, HubShowsGroupsSearchAndUnavailableTools)
{
    for (const int width : {1280, 420}) {
        QmlSmoke qml;
        ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/PdfTools/PdfToolsHubScreen.qml"_s),
                             {QSize(width, 900), {}}));
        auto *hub = qobject_cast<PdfToolsHubState *>(qml.find(u"pdfToolsHubState"_s));
        ASSERT_TRUE(hub);
        ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"pdfTool_ocr"_s) != nullptr; }));
        ASSERT_TRUE(qml.waitFor([&] {
            return qml.item(u"pdfTool_ocr"_s)
                ->property("accessibleLabel")
                .toString()
                .endsWith(u". Belum tersedia di server"_s);
        }));
        EXPECT_EQ(qml.property(u"pdfToolsHubBar"_s, "title"), u"Alat PDF"_s);
        EXPECT_TRUE(qml.item(u"pdfScanTile"_s)->isVisible());
        qml.keepScreenshot(u"pdf-hub-"_s + QString::number(width));
        hub->setQuery(u"zzz"_s);
        ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"pdfToolsEmpty"_s)->isVisible(); }));
        EXPECT_FALSE(qml.item(u"pdfScanTile"_s)->isVisible());
        EXPECT_TRUE(qml.noWarnings());
    }
}

TEST_F(PdfToolsViewsTest, ToolScreenShowsFilesOptionsAndItsRunButton)
{
    for (const char *tool : {"watermark", "protect", "page_numbers", "header_footer", "to_jpg",
                             "merge", "compress", "unlock", "ocr"}) {
        QmlSmoke qml;
        ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/PdfTools/PdfToolScreen.qml"_s),
                             {QSize(420, 900), {{u"toolId"_s, QString::fromLatin1(tool)}}}));
        auto *state = qobject_cast<PdfToolScreenState *>(qml.find(u"pdfToolState"_s));
        ASSERT_TRUE(state);
        EXPECT_EQ(qml.property(u"pdfToolBar"_s, "title"), state->tool().value(u"title"_s));
        EXPECT_FALSE(qml.property(u"pdfToolRun"_s, "enabled").toBool());
        EXPECT_TRUE(qml.item(u"pdfToolPick"_s)->isVisible());
        qml.keepScreenshot(u"pdf-tool-"_s + QString::fromLatin1(tool) + u"-420"_s);
        EXPECT_TRUE(qml.noWarnings()) << tool;
    }
}

} // namespace
