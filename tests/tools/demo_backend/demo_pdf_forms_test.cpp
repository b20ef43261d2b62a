/*
 * Checks that the demo lists a PDF's form fields, writes values into them and handles a locked
 * file. The fixture installs the PDF tools and the form service on one backend, and the tests go
 * through PdfToolsApi. Filling is verified by a round trip: inspect the form, run "fill_form",
 * download the result and inspect that file anew.
 */
#include "features/editor/pdf_engine.h"
#include "features/pdf_tools/pdf_tools_api.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/await.h"
#include "tools/demo_backend/demo_pdf_forms.h"
#include "tools/demo_backend/demo_pdf_tools.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::await;
using namespace velto::pdf_tools;

namespace {

const QString kFormDir = QString::fromUtf8(VELTO_DEMO_DATA_DIR) + u"/pdf/"_s;

// The demo's form fields under the real client: what inspection lists is what filling writes.
class DemoPdfFormsTest : public velto::test::ApiTest
{
protected:
    DemoPdfFormsTest() : api(*client)
    {
        allowSlowAnswers();
        signIn();
        velto::demo::installDemoPdfTools(backend);
        velto::demo::installDemoPdfForms(backend);
    }
    static velto::editor::EditorSource form(const char *name)
    {
        return {kFormDir + QString::fromLatin1(name), QString::fromLatin1(name), std::nullopt};
    }
    // Returns a copy of the first field with that name, or a null Json if there is none. Indexing
    // that null temporary gives null again, so a missing field fails the comparison it is used in.
    static Json byName(const Json &fields, const char *name)
    {
        for (const Json &f : fields)
            if (f.value("name", "") == name)
                return f;
        return Json();
    }

    PdfToolsApi api;
};

TEST_F(DemoPdfFormsTest, TheFixtureFormIsListedAndFilled)
{
    const Json reply = await(api.inspect(form("formulir.pdf")));
    const Json &fields = reply["fields"];
    ASSERT_EQ(fields.size(), 7u);
    const Json name = byName(fields, "pemohon.nama_lengkap");
    EXPECT_EQ(name["type"], "text");
    EXPECT_EQ(name["value"], "Sari Wulandari");
    EXPECT_EQ(name["required"], true);
    EXPECT_EQ(name["maxLength"], 60);
    // Pages count from 0, so this is the form's first page.
    EXPECT_EQ(name["page"], 0);
    EXPECT_EQ(byName(fields, "catatan")["multiline"], true);
    EXPECT_EQ(byName(fields, "kota")["type"], "dropdown");
    EXPECT_EQ(byName(fields, "kota")["options"], Json::array({"Jakarta", "Bandung", "Surabaya"}));
    EXPECT_EQ(byName(fields, "jenis")["type"], "list");
    // A list's value is an array even with one choice selected, as several may be; the dropdown's
    // value is a single string.
    EXPECT_EQ(byName(fields, "jenis")["value"], Json::array({"Tahunan"}));
    EXPECT_EQ(byName(fields, "setuju")["value"], false);
    EXPECT_EQ(byName(fields, "kirim")["type"], "button");
    EXPECT_EQ(byName(fields, "tanda_tangan")["type"], "signature");

    // The inner {"Sakit", "Penting"} becomes a JSON array, since its elements are plain strings
    // and not key-value pairs. With flatten false the fields must survive filling, because they
    // are looked up again below.
    const Json options{{"values",
                        {{"pemohon.nama_lengkap", "Budi Santoso"},
                         {"kota", "Surabaya"},
                         {"jenis", {"Sakit", "Penting"}},
                         {"setuju", true}}},
                       {"flatten", false},
                       {"name", "formulir"}};
    const PdfToolResult result = await(api.run(u"fill_form"_s, {form("formulir.pdf")}, options));
    EXPECT_EQ(result.name, u"formulir (terisi).pdf"_s);
    const QString path = await(api.download(result));
    // Inspects the downloaded file instead of trusting the reply, so the values come from the PDF
    // that was written.
    const Json filled = await(api.inspect({path, result.name, std::nullopt}))["fields"];
    EXPECT_EQ(byName(filled, "pemohon.nama_lengkap")["value"], "Budi Santoso");
    EXPECT_EQ(byName(filled, "kota")["value"], "Surabaya");
    EXPECT_EQ(byName(filled, "jenis")["value"], Json::array({"Sakit", "Penting"}));
    EXPECT_EQ(byName(filled, "setuju")["value"], true);
}

TEST_F(DemoPdfFormsTest, ALockedPdfAsksForItsPassword)
{
    const Json locked = await(api.inspect(form("terkunci.pdf")));
    EXPECT_EQ(locked["requiresPassword"], true);
    EXPECT_EQ(locked["passwordWrong"], false);
    // requiresPassword and passwordWrong separate the cases: no password given leaves
    // passwordWrong false, a wrong one sets it, and the right one clears requiresPassword.
    EXPECT_EQ(await(api.inspect(form("terkunci.pdf"), u"salah"_s))["passwordWrong"], true);
    const Json open = await(api.inspect(form("terkunci.pdf"), u"rahasia"_s));
    EXPECT_EQ(open["requiresPassword"], false);
    EXPECT_TRUE(open["fields"].empty());
}

} // namespace
