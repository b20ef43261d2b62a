#include "features/editor/pdf_engine.h"
#include "features/pdf_tools/pdf_tools_api.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/await.h"
#include "tools/demo_backend/demo_pdf_tools.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::await;
using namespace velto::pdf_tools;

namespace {

const QString kPdfDir = QString::fromUtf8(VELTO_DEMO_DATA_DIR) + u"/pdf/"_s;

// The demo's PDF service under the real client: what it makes follows the uploaded files.
class DemoPdfToolsTest : public velto::test::ApiTest
{
protected:
    DemoPdfToolsTest() : api(*client)
    {
        allowSlowAnswers();
        signIn();
        velto::demo::installDemoPdfTools(backend);
    }
    static velto::editor::EditorSource fixture(const char *name)
    {
        return {kPdfDir + QString::fromLatin1(name), QString::fromLatin1(name), std::nullopt};
    }

    PdfToolsApi api;
};

TEST_F(DemoPdfToolsTest, MergeJoinsThePagesInTheOrderSent)
{
    const PdfToolCaps caps = await(api.caps());
    EXPECT_TRUE(caps.has(u"merge"_s));
    EXPECT_FALSE(caps.has(u"pdfa"_s));
    const PdfToolResult result = await(api.run(
        u"merge"_s, {fixture("laporan.pdf"), fixture("putar.pdf")}, {{"name", "Gabungan"}}));
    EXPECT_EQ(result.name, u"Gabungan.pdf"_s);
    EXPECT_EQ(result.meta["files"], 2);
    const auto merged = velto::editor::PdfDoc::open(await(api.download(result)));
    ASSERT_EQ(merged->pageCount(), 4);
    EXPECT_GT(merged->pageSize(3).width(), merged->pageSize(3).height()); // the turned page
    EXPECT_EQ(merged->pageRotation(3), 1);
    // Pages are copied, not redrawn: their words are still text.
    EXPECT_TRUE(merged->pageText(0).contains(u"Laporan"_s));
}

TEST_F(DemoPdfToolsTest, ProtectLocksWithTheNewPasswordAndOpensALockedInputWithTheCurrentOne)
{
    const PdfToolResult result = await(
        api.run(u"protect"_s, {fixture("terkunci.pdf")},
                {{"password", "baru1234"}, {"currentPassword", "rahasia"}, {"print", "none"}}));
    const QString path = await(api.download(result));
    EXPECT_THROW((void)velto::editor::PdfDoc::open(path), velto::editor::PdfPasswordError);
    EXPECT_THROW((void)velto::editor::PdfDoc::open(path, u"rahasia"_s),
                 velto::editor::PdfPasswordError);
    EXPECT_EQ(velto::editor::PdfDoc::open(path, u"baru1234"_s)->pageCount(), 2);
}

TEST_F(DemoPdfToolsTest, LockedInputNeedsItsPassword)
{
    const auto locked = fixture("terkunci.pdf");
    for (const auto &[password, code] : {std::pair{std::string(), "password_required"},
                                         std::pair{std::string("x"), "password_wrong"}}) {
        try {
            Json options{{"password", password}};
            if (password.empty())
                options = Json::object();
            (void)await(api.run(u"unlock"_s, {locked}, options));
            ADD_FAILURE() << "no refusal";
        } catch (const velto::core::ApiException &e) {
            EXPECT_EQ(e.code().value_or(QString()), QString::fromLatin1(code));
        }
    }
    const PdfToolResult open = await(api.run(u"unlock"_s, {locked}, {{"password", "rahasia"}}));
    const auto unlocked = velto::editor::PdfDoc::open(await(api.download(open)));
    EXPECT_EQ(unlocked->pageCount(), 2);
}

TEST_F(DemoPdfToolsTest, StampsLieOverThePagesAsTextAndLeaveTheirWordsReadable)
{
    const PdfToolCaps caps = await(api.caps());
    struct Case
    {
        const char *op;
        Json options;
        QString name;
        QString page1;
        QString page2;
    };
    const Case cases[] = {
        {"watermark",
         {{"text", "RAHASIA"}, {"pages", "2"}},
         u"laporan (watermark).pdf"_s,
         QString(),
         u"RAHASIA"_s},
        {"page_numbers",
         {{"format", "Halaman {n} dari {total}"}, {"start", 3}},
         u"laporan (bernomor).pdf"_s,
         u"Halaman 3 dari 3"_s,
         u"Halaman 4 dari 3"_s},
        {"header_footer",
         {{"header", {{"left", "{file}"}, {"center", ""}, {"right", ""}}},
          {"footer", {{"left", ""}, {"center", "{n} / {total}"}, {"right", ""}}},
          {"line", true}},
         u"laporan (header-footer).pdf"_s,
         u"1 / 3"_s,
         u"2 / 3"_s},
    };
    for (const Case &c : cases) {
        const QString op = QString::fromLatin1(c.op);
        EXPECT_TRUE(caps.has(op)) << c.op;
        const PdfToolResult result = await(api.run(op, {fixture("laporan.pdf")}, c.options));
        EXPECT_EQ(result.name, c.name);
        const auto out = velto::editor::PdfDoc::open(await(api.download(result)));
        ASSERT_EQ(out->pageCount(), 3) << c.op;
        EXPECT_TRUE(out->pageText(0).contains(u"Laporan"_s)) << c.op; // the page's own words
        if (!c.page1.isEmpty())
            EXPECT_TRUE(out->pageText(0).contains(c.page1)) << c.op;
        else
            EXPECT_FALSE(out->pageText(0).contains(u"RAHASIA"_s)) << "page 2 only";
        EXPECT_TRUE(out->pageText(1).contains(c.page2)) << c.op;
    }
}

} // namespace
