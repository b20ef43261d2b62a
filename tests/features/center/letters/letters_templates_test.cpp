// Letter templates and letterheads: what the rows and cards read, the bodies of their forms and
// a logo upload that fetches the new image.
#include "features/center/core/center_api.h"
#include "features/center/form/form_page_state.h"
#include "features/center/letters/letter_templates_state.h"
#include "tests/core/api/api_fixture.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::core::Json;
using velto::test::await;
using velto::test::RecordedRequest;
using velto::test::Responder;
namespace letters = velto::center::letters;

namespace {

// Fixture that serves the three lists behind the template and letterhead states and records each
// write below the letters path, so tests can check the method, path and body of what a form sent.
class Templates : public velto::test::ApiTest
{
protected:
    Templates() : center(*client)
    {
        signIn();
        // The handler runs long after this constructor has returned, so it keeps its own copy of
        // the rows and reads failing through this at each request.
        const auto list = [this](const char *path, Json rows) {
            backend.on("GET", QString::fromLatin1(path),
                       [this, rows](const RecordedRequest &, Responder r) {
                           if (failing)
                               return r.json(500, {{"success", false}, {"message", "Gagal"}});
                           r.json(200, {{"success", true}, {"data", rows}});
                       });
        };
        // Template a has a known type and no subject key, b has no type, an empty subject and is
        // inactive, and c points at a type that the list of types lacks.
        list("/center/api/v1/letters/templates",
             {{{"id", "a"}, {"name", "Undangan"}, {"letter_type_id", "t-und"}},
              {{"id", "b"}, {"name", "Bebas"}, {"subject_template", ""}, {"is_active", false}},
              {{"id", "c"}, {"name", "Lain"}, {"letter_type_id", "hilang"}}});
        list("/center/api/v1/letters/types",
             {{{"id", "t-und"}, {"name", "Undangan"}, {"code", "UND"}}});
        list("/center/api/v1/letters/letterheads",
             {{{"id", "k1"},
               {"name", "Pusat"},
               {"is_default", true},
               {"has_logo", true},
               {"pdf_company_name", "PT Contoh"}},
              {{"id", "k2"}, {"name", "Cabang"}, {"pdf_address", ""}}});
        // One handler by prefix takes all writes, so a wrong path is still recorded and shows up
        // in the test's path check.
        for (const char *method : {"POST", "PUT", "DELETE"})
            backend.onPrefix(method, u"/center/api/v1/letters/"_s,
                             [this](const RecordedRequest &req, Responder r) {
                                 sent.push_back(req);
                                 r.json(200, {{"success", true}});
                             });
    }
    // Submits the form and waits until one more request than before has arrived, then returns its
    // body. If none comes, the form's own error is printed with the failure.
    Json submitted(velto::center::FormPageState &form)
    {
        const size_t before = sent.size();
        form.submit();
        EXPECT_TRUE(QTest::qWaitFor([&] { return sent.size() > before; }, 5000))
            << form.submitError().toStdString();
        return sent.empty() ? Json() : sent.back().json();
    }

    CenterApi center;
    // Shared by all the lists of this fixture: once it is raised, each of them answers 500 from
    // the next request on.
    bool failing = false;
    std::vector<RecordedRequest> sent;
};

TEST_F(Templates, RowsNameTheirTypeAndSubject)
{
    letters::LetterTemplatesState state(center);
    await(state.load());
    const QVariantList rows = state.rows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].toMap()[u"type"_s], u"Undangan"_s);
    // A missing subject reads as having none, instead of leaving the line blank.
    EXPECT_EQ(rows[0].toMap()[u"subject"_s], u"Tanpa perihal"_s);
    EXPECT_FALSE(rows[0].toMap()[u"inactive"_s].toBool()); // no is_active: active
    EXPECT_EQ(rows[1].toMap()[u"type"_s], u"Semua jenis"_s);
    EXPECT_TRUE(rows[1].toMap()[u"inactive"_s].toBool());
    EXPECT_EQ(rows[2].toMap()[u"type"_s], u"Semua jenis"_s); // a type that is not loaded

    failing = true; // one of the three lists failing fails the load
    // A fresh state, so that isLoaded() cannot be left over from the successful load above.
    letters::LetterTemplatesState broken(center);
    await(broken.load());
    EXPECT_FALSE(broken.isLoaded());
    EXPECT_FALSE(broken.failure().isEmpty());
}

TEST_F(Templates, TheFormSendsClearedChoicesAsNull)
{
    letters::LetterTemplatesState state(center);
    await(state.load());
    state.edit(u"a"_s);
    ASSERT_NE(state.form(), nullptr);
    state.form()->clear(u"letter_type_id"_s);
    const Json body = submitted(*state.form());
    EXPECT_EQ(sent.back().method, "PUT");
    EXPECT_EQ(sent.back().path, u"/center/api/v1/letters/templates/a"_s);
    // A cleared choice goes out as an explicit null and not as a missing key. The letterhead,
    // which this template never had, is sent the same way.
    EXPECT_TRUE(body["letter_type_id"].is_null());
    EXPECT_TRUE(body["letterhead_template_id"].is_null());

    // An empty id opens the form for a new template, which is then sent with POST.
    state.edit(QString());
    state.form()->edit(u"name"_s, u"Baru"_s);
    const Json created = submitted(*state.form());
    EXPECT_EQ(sent.back().method, "POST");
    // The fallback is false, so the check fails if the key is missing: a new template has to send
    // that it is active.
    EXPECT_EQ(created.value("is_active", false), true);

    await(state.runRemove(u"b"_s));
    EXPECT_EQ(sent.back().method, "DELETE");
    EXPECT_EQ(sent.back().path, u"/center/api/v1/letters/templates/b"_s);
}

TEST_F(Templates, LetterheadCardsAndTheirForms)
{
    letters::LetterheadsPdfState state(center);
    await(state.load());
    const QVariantList cards = state.cards();
    ASSERT_EQ(cards.size(), 2);
    const QVariantMap main = cards[0].toMap();
    EXPECT_EQ(main[u"title"_s], u"Pusat · default"_s);
    // The t parameter gives the image address a version, so a replaced logo gets a different
    // address from the old one.
    EXPECT_TRUE(main[u"logo"_s].toString().startsWith(u"/api/v1/letters/letterheads/k1/logo?t="_s));
    const QVariantMap branch = cards[1].toMap();
    EXPECT_EQ(branch[u"title"_s], u"Cabang"_s);
    EXPECT_EQ(branch[u"company"_s], u"Nama perusahaan belum diisi"_s);
    // No has_logo flag means no address at all, so nothing is requested for this card.
    EXPECT_EQ(branch[u"logo"_s], u""_s);

    state.edit(u"k2"_s);
    ASSERT_NE(state.form(), nullptr);
    // The form is submitted untouched. The address stored as an empty string and the two fields
    // that were never set all go out as null.
    const Json body = submitted(*state.form());
    EXPECT_EQ(sent.back().path, u"/center/api/v1/letters/letterheads/k2/pdf"_s);
    EXPECT_EQ(
        body,
        Json({{"pdf_company_name", nullptr}, {"pdf_address", nullptr}, {"pdf_contact", nullptr}}));

    QTemporaryDir dir;
    const QString logo = dir.filePath(u"logo.png"_s);
    QFile file(logo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The hex escape ends at the P, which is not a hex digit, so this writes one byte 0x89
    // followed by the text.
    file.write("\x89PNG logo");
    file.close();
    QSignalSpy toasts(&state, &letters::LetterheadsPdfState::toast);
    // Moves the clock on so that the logo's version after the upload can differ from the one
    // loaded earlier.
    env.clock.advance(std::chrono::milliseconds(3));
    await(state.sendLogo(u"k1"_s, logo));
    EXPECT_EQ(sent.back().path, u"/center/api/v1/letters/letterheads/k1/logo"_s);
    EXPECT_EQ(sent.back().multipart().front().name, "logo");
    ASSERT_EQ(toasts.count(), 1);
    EXPECT_EQ(toasts[0][0].toString(), u"Logo diperbarui"_s);
    // main was copied before the upload, so the difference shows that the cards held by the state
    // were renewed.
    EXPECT_NE(state.cards()[0].toMap()[u"logo"_s], main[u"logo"_s]); // a new version
}

} // namespace
