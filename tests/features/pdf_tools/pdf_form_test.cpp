/*
 * Tests form filling on two levels: free functions that turn the server's field JSON into labels,
 * page notes, input kinds and fill options, and then a whole PdfFormState against a fake backend.
 * In the screen tests the inspect handler holds the fields back until the right password arrives.
 * The state asks for it through a signal and a queued slot answers from a prepared list. A save
 * posts to the fill handler and ends in exportRequested, whose name the fixture records.
 */
#include "features/pdf_tools/pdf_form.h"
#include "features/pdf_tools/pdf_form_state.h"

#include "features/pdf_tools/pdf_tools_api.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/demo_data.h"

#include <nlohmann/json.hpp>

#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace velto::pdf_tools;
using velto::core::Json;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace {

TEST(PdfFormTest, LabelsAndPageNotes)
{
    struct Case
    {
        Json field;
        const char *label;
        const char *note;
    };
    // The label comes from the last dotted part of the name, with separators as spaces and a
    // capital first: tgl--lahir_ gives "Tgl lahir", plus " *" when required. If nothing readable
    // would be left, as with ___ or a.b., the raw name stands. Pages count from zero, so 0 reads
    // "hal. 1"; a page sent as the string "2" gives no note.
    const Case cases[] = {
        {{{"name", "pemohon.data.full_name"}}, "Full name", ""},
        {{{"name", "___"}}, "___", ""},
        {{{"name", "tgl--lahir_"}, {"required", true}, {"page", 0}}, "Tgl lahir *", "hal. 1"},
        {{{"name", "catatan"}, {"page", "2"}}, "Catatan", ""},
        {{{"name", "a.b."}}, "a.b.", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(formFieldLabel(c.field), QString::fromUtf8(c.label)) << c.field.dump();
        EXPECT_EQ(formPageNote(c.field), QString::fromUtf8(c.note)) << c.field.dump();
    }
    EXPECT_EQ(formInputKind(Json{{"type", "dropdown"}}), u"choice"_s);
    EXPECT_EQ(formInputKind(Json{{"type", "radio"}}), u"choice"_s);
    // A type the code doesn't know falls back to a plain text input, so the field can still be
    // filled.
    EXPECT_EQ(formInputKind(Json{{"type", "combo?"}}), u"text"_s);
}

TEST(PdfFormTest, ButtonsAndSignaturesAreLeftOutAndANameMustBeText)
{
    const Json reply{{"fields",
                      {{{"name", "kirim"}, {"type", "button"}},
                       {{"name", "ttd"}, {"type", "signature"}},
                       {{"name", "nama"}, {"type", "text"}}}}};
    const auto fields = formFieldsOf(reply);
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0]["name"], "nama");
    // A reply without a "fields" key counts as a form with no fields, while a name that is not a
    // string is an error.
    EXPECT_TRUE(formFieldsOf(Json::object()).empty());
    EXPECT_THROW((void)formFieldsOf(Json{{"fields", {{{"name", 5}, {"type", "text"}}}}}),
                 std::runtime_error);
}

TEST(PdfFormTest, TheFillOptionsAndListChoices)
{
    const Json values{{"nama", "Sari"}, {"umur", 31}};
    // Comparing the dump pins the key order and the types too: 31 stays a number, and without a
    // password the key is left out altogether.
    EXPECT_EQ(formFillOptions(values, false, u"Cuti"_s, std::nullopt).dump(),
              R"({"values":{"nama":"Sari","umur":31},"flatten":false,"name":"Cuti"})");
    EXPECT_EQ(formFillOptions(values, true, u"Cuti"_s, u"rahasia"_s)["password"], "rahasia");
    // Toggling appends a choice that is not yet picked and takes out one that is; the others keep
    // the order in which they were picked.
    QStringList picked = formToggle({u"Rapat"_s}, u"Lembur"_s);
    picked = formToggle(picked, u"Cuti"_s);
    EXPECT_EQ(picked, (QStringList{u"Rapat"_s, u"Lembur"_s, u"Cuti"_s}));
    EXPECT_EQ(formToggle(picked, u"Rapat"_s), (QStringList{u"Lembur"_s, u"Cuti"_s}));
}

class PdfFormScreenTest : public velto::test::ApiTest
{
protected:
    PdfFormScreenTest() : tools(*client)
    {
        signIn();
        // The screen is not handed an API object, so the instance must be in place before start().
        // The destructor clears it before the tools member goes away.
        PdfToolsApi::setInstance(&tools);
        // Queued, so the answer comes from the event loop after passwordRequested has returned,
        // not from inside its emission. An empty list stands for a person who closes the dialog.
        QObject::connect(
            &screen, &PdfFormState::passwordRequested, &screen,
            [this](const QString &, bool retry) {
                asked << retry;
                if (answers.isEmpty())
                    screen.cancelPassword();
                else
                    screen.answerPassword(answers.takeFirst());
            },
            Qt::QueuedConnection);
        QObject::connect(
            &screen, &PdfFormState::exportRequested,
            [this](const QString &, const QString &name, const QVariant &) { exported = name; });
        // A locked file is still a 200 reply. passwordWrong is true only when some password was
        // sent, which tells the first question from a retry.
        backend.on("POST", u"/pdf/inspect"_s, [this](const RecordedRequest &req, Responder r) {
            Json options = Json::object();
            for (const auto &part : req.multipart()) {
                if (part.name == "options")
                    options = Json::parse(part.data.toStdString());
            }
            const std::string password = options.value("password", std::string());
            if (password != "rahasia")
                return r.json(200,
                              {{"requiresPassword", true}, {"passwordWrong", !password.empty()}});
            // The value Medan is not among its own options and 31 is a number, so a save shows
            // whether untouched values pass through unchanged. The button must not be counted.
            r.json(200, {{"fields",
                          {{{"name", "kota"},
                            {"type", "radio"},
                            {"value", "Medan"},
                            {"options", {"Jakarta", "Bandung"}}},
                           {{"name", "umur"}, {"type", "text"}, {"value", 31}},
                           {{"name", "kirim"}, {"type", "button"}}}}});
        });
        backend.on(
            "POST", u"/pdf/run/fill_form"_s, [this](const RecordedRequest &req, Responder r) {
                for (const auto &part : req.multipart()) {
                    if (part.name == "options")
                        sent = Json::parse(part.data.toStdString());
                }
                r.json(200, {{"id", "res-9"}, {"name", "laporan (terisi).pdf"}, {"size", 4}});
            });
        // The four bytes match the size announced in the fill reply.
        backend.on("GET", u"/pdf/results/res-9"_s, [](const RecordedRequest &, Responder r) {
            r.bytes(200, "%PDF", "application/pdf");
        });
    }
    ~PdfFormScreenTest() override { PdfToolsApi::setInstance(nullptr); }

    // Returns void because the ASSERT macros need it; a timeout leaves this helper only, not the
    // test that called it.
    void open()
    {
        const QString path = velto::test::demoDataDir() + u"/pdf/laporan.pdf"_s;
        screen.start(QVariantMap{{u"path"_s, path}, {u"name"_s, u"laporan.pdf"_s}});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !screen.loading(); }, 10000));
    }

    PdfToolsApi tools;
    PdfFormState screen;
    QList<bool> asked;
    QStringList answers;
    Json sent;
    QString exported;
};

TEST_F(PdfFormScreenTest, AWrongPasswordAsksAgainAndTheRightOneTravelsOnlyInTheRequests)
{
    // Three inspections follow: without a password (retry false), with salah (retry true), then
    // with rahasia, which yields the fields.
    answers = {u"salah"_s, u"rahasia"_s};
    open();
    EXPECT_EQ(asked, (QList<bool>{false, true})); // the second time with its retry error
    EXPECT_TRUE(screen.error().isEmpty());
    EXPECT_EQ(screen.fieldCount(), 2);
    // The name sent with the save is the file's name without its .pdf ending, while the exported
    // name is the one from the server's reply.
    screen.save();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !exported.isEmpty(); }, 10000));
    EXPECT_EQ(exported, u"laporan (terisi).pdf"_s);
    // Untouched fields keep the server's values, whatever their type.
    EXPECT_EQ(sent.dump(), R"({"values":{"kota":"Medan","umur":31},"flatten":false,)"
                           R"("name":"laporan","password":"rahasia"})");
}

TEST_F(PdfFormScreenTest, ACancelledPasswordFailsTheLoad)
{
    // No answers were prepared, so the first password question is cancelled.
    open();
    EXPECT_EQ(screen.error(), u"PDF terkunci — masukkan kata sandinya untuk mengisi formulir."_s);
    EXPECT_EQ(screen.fieldCount(), 0);
}

} // namespace
