/*
 * Takes FormFillState through loading, answering, uploading and sending a form against a fake
 * backend, with a file picker that answers from a list. setSlug() loads the form, and body() then
 * says which view stands: form, closed, submitted or done. One button, advance(), does the rest:
 * it checks the current section, moves on to the next or to the one a choice jumps to, and sends
 * the answers from the last. Errors are kept by question id, with "__consent" for the consent box,
 * while other news comes as toasts.
 */
#include "core/platform/file_picker.h"
#include "features/forms/form_fill_state.h"
#include "features/forms/forms_api.h"

#include "tests/core/api/api_fixture.h"
#include "tests/support/wait.h"

#include <QFile>
#include <QSignalSpy>

#include <optional>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using namespace velto::forms;

namespace {

// Hands out the paths it was given, as if the person had chosen them.
class ChosenFiles final : public velto::core::FilePicker
{
public:
    QStringList paths;
    // Keeps the latest request, so a test can see which filters and how many files the form asked
    // for.
    velto::core::FilePickRequest last;
    QCoro::Task<QStringList> pickFiles(velto::core::FilePickRequest request) override
    {
        last = request;
        co_return paths;
    }
};

// Three sections: the first jumps past the second when "Tidak" is chosen; the last has a file
// question and a notice to consent to.
const char *kForm = R"({"form": {"slug": "survei", "title": "Survei kantin",
  "owner": {"name": "Ani"}, "availability": {"open": true},
  "settings": {"pdpNotice": "Data Anda aman.", "allowEdit": true},
  "schema": {"sections": [
    {"id": "s1", "questions": [
      {"id": "hadir", "type": "multiple_choice", "required": true,
       "options": [{"id": "ya", "label": "Ya"}, {"id": "tidak", "label": "Tidak"}],
       "logic": {"tidak": "s3"}}]},
    {"id": "s2", "title": "Menu", "questions": [{"id": "menu", "type": "short_text"}]},
    {"id": "s3", "title": "Berkas", "questions": [
      {"id": "foto", "type": "file_upload", "file": {"maxFiles": 3, "maxSizeMb": 1,
       "accept": ["image", "pdf"]}},
      {"id": "email", "type": "email"}]}]}},
  "canSubmit": true})";

// fill is built before the constructor's body sets the two instances, so it has to look them up
// when it uses them and not when it is made. The destructor's body clears both while api and
// picker still live.
class FormFillTest : public velto::test::ApiTest
{
protected:
    FormFillTest()
    {
        signIn();
        FormsApi::setInstance(&api);
        velto::core::FilePicker::setInstance(&picker);
    }
    ~FormFillTest() override
    {
        FormsApi::setInstance(nullptr);
        velto::core::FilePicker::setInstance(nullptr);
    }

    // The reply is registered first because setSlug() starts the load. A failure inside ends this
    // helper only, and the test goes on after the call.
    void open(const char *reply = kForm)
    {
        backend.onJson("GET", u"/forms/fill/survei"_s, 200, Json::parse(reply));
        fill.setSlug(u"survei"_s);
        ASSERT_EVENTUALLY_EQ(fill.body(), u"form"_s);
    }
    // The bytes are all x, whatever the ending says, so only name and size tell the files apart.
    // The QFile closes as the function returns, so the data is written out before a test picks the
    // path.
    QString file(const QString &name, qint64 size)
    {
        const QString path = env.path(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(size, 'x'));
        return path;
    }

    FormsApi api{*client};
    ChosenFiles picker;
    FormFillState fill;
};

TEST_F(FormFillTest, WalksTheJumpBackAndProgress)
{
    open();
    EXPECT_EQ(fill.barTitle(), u"Survei kantin"_s);
    EXPECT_EQ(fill.header()[u"byline"_s].toString(), u"Oleh Ani  ·  * wajib diisi"_s);
    EXPECT_EQ(fill.mainLabel(), u"Lanjut"_s);
    // Progress is the section's place among all three, not the number visited: index 0 gives 1/3,
    // and the jump to index 2 gives 3/3 although only two were seen.
    EXPECT_NEAR(fill.progress(), 1.0 / 3, 1e-9);

    // Answering redraws the answers but keeps the question cards (and the field being typed in).
    QSignalSpy cards(&fill, &FormFillState::sectionChanged);
    fill.tapChoice(u"hadir"_s, u"ya"_s);
    // A null answer clears the choice again, so the required question is empty when advance()
    // checks it.
    fill.setAnswer(u"hadir"_s, Json());
    EXPECT_EQ(cards.size(), 0);

    fill.advance(); // the required choice is missing
    EXPECT_EQ(fill.errors()[u"hadir"_s].toString(), u"Wajib diisi."_s);
    EXPECT_EQ(fill.sectionIndex(), 0);

    fill.tapChoice(u"hadir"_s, u"tidak"_s);
    EXPECT_TRUE(fill.errors().isEmpty());
    fill.tapChoice(u"hadir"_s, u"tidak"_s); // a required choice stays chosen
    EXPECT_EQ(fill.answers()[u"hadir"_s].toString(), u"tidak"_s);
    fill.advance();
    EXPECT_EQ(fill.sectionIndex(), 2);
    EXPECT_EQ(cards.size(), 1);
    EXPECT_DOUBLE_EQ(fill.progress(), 1.0);
    EXPECT_FALSE(fill.showHeader());
    EXPECT_TRUE(fill.consentShown());
    EXPECT_EQ(fill.mainLabel(), u"Kirim"_s);

    // Back follows the path taken, so it returns from 2 to 0 and not to the skipped section 1.
    fill.back();
    EXPECT_EQ(fill.sectionIndex(), 0);
    EXPECT_FALSE(fill.canGoBack());
}

TEST_F(FormFillTest, ConsentUploadsAndTheServersFieldError)
{
    open();
    fill.tapChoice(u"hadir"_s, u"ya"_s);
    fill.advance();
    fill.setText(u"menu"_s, u"  Soto  "_s);
    fill.advance();
    ASSERT_EQ(fill.sectionIndex(), 2);

    // One fixed reply serves both uploads, so both files get the id up1, and the answer sent later
    // lists it twice.
    backend.onJson("POST", u"/forms/fill/survei/upload"_s, 200,
                   Json::parse(R"({"file": {"id": "up1", "name": "a.png"}})"));
    // Four files are picked where three may go, and besar.pdf is one byte over 1 MB (1024 × 1024 =
    // 1048576). Two are uploaded, so the file that is too big still uses up one of the three
    // places.
    picker.paths = {file(u"a.png"_s, 10), file(u"besar.pdf"_s, 1048577), file(u"b.png"_s, 10),
                    file(u"c.png"_s, 10)};
    QSignalSpy toasts(&fill, &FormFillState::toast);
    fill.pickFiles(u"foto"_s);
    ASSERT_EVENTUALLY_EQ(fill.files()[u"foto"_s].toList().size(), 2);
    ASSERT_EVENTUALLY_TRUE(fill.uploads().isEmpty());
    EXPECT_TRUE(picker.last.multiple);
    ASSERT_EQ(picker.last.filters.size(), 1u);
    EXPECT_EQ(
        picker.last.filters[0].extensions,
        (QStringList{u"jpg"_s, u"jpeg"_s, u"png"_s, u"webp"_s, u"gif"_s, u"heic"_s, u"pdf"_s}));
    ASSERT_GE(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0].toString(), u"besar.pdf melebihi 1 MB"_s);

    fill.advance();
    EXPECT_EQ(fill.errors()[u"__consent"_s].toString(),
              u"Centang persetujuan untuk melanjutkan."_s);
    fill.setConsent(true);

    backend.onJson("POST", u"/forms/fill/survei"_s, 422,
                   Json::parse(R"({"error": "Menu sudah habis", "field": "menu"})"));
    fill.advance();
    ASSERT_EVENTUALLY_TRUE(!fill.submitting());
    // The server names the field, and the form goes to the section that holds it. The visited path
    // is cut to match, so back() would lead to section 0.
    EXPECT_EQ(fill.sectionIndex(), 1);
    EXPECT_EQ(fill.visited(), QList<int>{0});
    EXPECT_EQ(fill.errors()[u"menu"_s].toString(), u"Menu sudah habis"_s);
    const Json sent = backend.requests().back().json();
    EXPECT_EQ(sent, Json::parse(R"({"answers": {"hadir": "ya", "menu": "  Soto  ",
        "foto": ["up1", "up1"]}, "consent": true})"));

    // The server's message does not hold the section: the same text passes this time. The first
    // press moves on to the last section and the second sends, with the consent still ticked.
    fill.advance();
    backend.onJson("POST", u"/forms/fill/survei"_s, 200, Json::parse(R"({"edited": true})"));
    fill.advance();
    ASSERT_EVENTUALLY_EQ(fill.body(), u"done"_s);
    EXPECT_EQ(fill.endView()[u"title"_s].toString(), u"Jawaban diperbarui"_s);
    EXPECT_TRUE(fill.endView()[u"canEdit"_s].toBool());
    fill.editAgain();
    EXPECT_EQ(fill.body(), u"form"_s);
    EXPECT_EQ(fill.sectionIndex(), 0);
    EXPECT_EQ(fill.answers()[u"menu"_s].toString(), u"  Soto  "_s);
}

// The connection goes while the answers are on their way: the main button is held for the one
// request, the answers stay, and the next press sends them once more, once.
TEST_F(FormFillTest, AFailedSendKeepsTheAnswersAndIsNeverDoubled)
{
    open(R"({"form": {"slug": "survei", "availability": {"open": true}, "schema": {"sections": [
      {"id": "s", "questions": [{"id": "menu", "type": "short_text", "required": true}]}]}},
      "canSubmit": true})");
    fill.setText(u"menu"_s, u"Soto"_s);
    std::optional<velto::test::Responder> held;
    backend.on("POST", u"/forms/fill/survei"_s,
               [&](const auto &, velto::test::Responder r) { held = r; });
    QSignalSpy toasts(&fill, &FormFillState::toast);
    fill.advance();
    // Checked before the event loop runs again: submitting() has to be true as soon as advance()
    // returns, since the next press may come before any reply.
    EXPECT_TRUE(fill.submitting());
    EXPECT_EQ(fill.mainLabel(), u"Mengirim…"_s);
    ASSERT_EVENTUALLY_TRUE(held.has_value());
    fill.advance(); // pressed again while the first is on its way
    fill.advance();
    held->drop();
    ASSERT_EVENTUALLY_TRUE(!fill.submitting());
    EXPECT_EQ(backend.count("POST", u"/forms/fill/survei"_s), 1);
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_TRUE(toasts[0][1].toBool());
    EXPECT_FALSE(toasts[0][0].toString().isEmpty());
    EXPECT_EQ(fill.body(), u"form"_s);
    EXPECT_EQ(fill.answers()[u"menu"_s].toString(), u"Soto"_s);
    EXPECT_EQ(fill.mainLabel(), u"Kirim"_s);

    backend.onJson("POST", u"/forms/fill/survei"_s, 200, Json::object());
    fill.advance();
    ASSERT_EVENTUALLY_EQ(fill.body(), u"done"_s);
    EXPECT_EQ(backend.count("POST", u"/forms/fill/survei"_s), 2);
    EXPECT_EQ(backend.requests().back().json()["answers"], Json::parse(R"({"menu": "Soto"})"));
    EXPECT_EQ(fill.endView()[u"title"_s].toString(), u"Terkirim"_s);
}

// A file still on its way holds the answers back; once it is in, they go with it.
TEST_F(FormFillTest, AnswersWaitForTheUploadsRunning)
{
    open(R"({"form": {"slug": "survei", "availability": {"open": true}, "schema": {"sections": [
      {"id": "s", "questions": [{"id": "foto", "type": "file_upload", "required": true,
       "file": {"maxFiles": 2}}]}]}},
      "canSubmit": true})");
    std::optional<velto::test::Responder> held;
    backend.on("POST", u"/forms/fill/survei/upload"_s,
               [&](const auto &, velto::test::Responder r) { held = r; });
    picker.paths = {file(u"a.png"_s, 10)};
    fill.pickFiles(u"foto"_s);
    ASSERT_EVENTUALLY_TRUE(held.has_value());
    EXPECT_EQ(fill.uploads()[u"foto"_s].toList().size(), 1);

    QSignalSpy toasts(&fill, &FormFillState::toast);
    fill.advance();
    // A running upload is listed in uploads() and does not count as an answer yet, so the required
    // check fails. The file's arrival clears the error without another press.
    EXPECT_EQ(fill.errors()[u"foto"_s].toString(), u"Wajib diisi."_s) << "not yet in";
    held->json(200, Json::parse(R"({"file": {"id": "up1", "name": "a.png"}})"));
    ASSERT_EVENTUALLY_TRUE(fill.uploads().isEmpty());
    EXPECT_TRUE(fill.errors().isEmpty());

    // A second file is picked while nothing is missing: sending waits for it.
    held.reset();
    picker.paths = {file(u"b.png"_s, 10)};
    backend.on("POST", u"/forms/fill/survei/upload"_s,
               [&](const auto &, velto::test::Responder r) { held = r; });
    fill.pickFiles(u"foto"_s);
    // held was emptied above, so this waits for the second upload and is not met by the responder
    // left from the first.
    ASSERT_EVENTUALLY_TRUE(held.has_value());
    fill.advance();
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0].toString(), u"Tunggu unggahan selesai"_s);
    EXPECT_TRUE(toasts[0][1].toBool());
    EXPECT_EQ(backend.count("POST", u"/forms/fill/survei"_s), 0);
    EXPECT_FALSE(fill.submitting());

    held->json(200, Json::parse(R"({"file": {"id": "up2", "name": "b.png"}})"));
    ASSERT_EVENTUALLY_TRUE(fill.uploads().isEmpty());
    backend.onJson("POST", u"/forms/fill/survei"_s, 200, Json::object());
    fill.advance();
    ASSERT_EVENTUALLY_EQ(fill.body(), u"done"_s);
    EXPECT_EQ(backend.requests().back().json()["answers"],
              Json::parse(R"({"foto": ["up1", "up2"]})"));
}

TEST_F(FormFillTest, ClosedSubmittedAndPreviewBodies)
{
    // A closed form shows its own message or, without one, a fixed text. The last case is open,
    // but canSubmit is false, which gives the submitted view with no message.
    const struct
    {
        const char *reply;
        const char *body;
        const char *message;
    } cases[] = {
        {R"({"form": {"availability": {"open": false, "message": "Kuota penuh"}}})", "closed",
         "Kuota penuh"},
        {R"({"form": {"availability": {"open": false}}})", "closed", "Hubungi pengelola formulir."},
        {R"({"form": {"availability": {"open": true}}, "canSubmit": false})", "submitted", ""},
    };
    for (const auto &c : cases) {
        FormFillState state;
        backend.onJson("GET", u"/forms/fill/x"_s, 200, Json::parse(c.reply));
        state.setSlug(u"x"_s);
        ASSERT_EVENTUALLY_EQ(state.body(), QString::fromUtf8(c.body));
        EXPECT_EQ(state.endView()[u"message"_s].toString(), QString::fromUtf8(c.message));
    }

    // A preview shows the form even though it is closed. A picked file gets its id from "preview-"
    // and the file name, so no reply from the server is needed for it.
    FormFillState preview;
    preview.setPreviewJson(QString::fromUtf8(
        R"({"form": {"availability": {"open": false}, "schema": {"sections": [{"id": "s",
        "questions": [{"id": "f", "type": "file_upload"}]}]}}})"));
    EXPECT_EQ(preview.body(), u"form"_s);
    EXPECT_EQ(preview.barTitle(), u"Pratinjau"_s);
    picker.paths = {file(u"x.txt"_s, 3)};
    preview.pickFiles(u"f"_s);
    ASSERT_EVENTUALLY_EQ(preview.files()[u"f"_s].toList().size(), 1);
    EXPECT_EQ(preview.files()[u"f"_s].toList()[0].toMap()[u"id"_s].toString(), u"preview-x.txt"_s);
    QSignalSpy toasts(&preview, &FormFillState::toast);
    const auto before = backend.requests().size();
    preview.advance();
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0].toString(), u"Ini pratinjau — jawaban tidak dikirim"_s);
    EXPECT_EQ(backend.requests().size(), before);
}

TEST_F(FormFillTest, AnswerControlsStoreTheirShapes)
{
    open(R"({"form": {"availability": {"open": true}, "schema": {"sections": [{"id": "s",
      "questions": [
        {"id": "c", "type": "checkboxes", "options": [{"id": "A"}, {"id": "B"}, {"id": "C"}]},
        {"id": "m", "type": "multiple_choice", "options": [{"id": "A"}]},
        {"id": "g", "type": "grid", "grid": {"multi": true, "rows": [{"id": "r"}]}},
        {"id": "t", "type": "time"}, {"id": "d", "type": "date"},
        {"id": "dt", "type": "datetime"}]}]}}, "canSubmit": true})");
    // Choices are kept in the order they were tapped, not the form's order. Tapping each again
    // takes it out, and with the last one the key goes too, instead of leaving an empty list.
    for (const char *id : {"C", "A", "B"})
        fill.tapChoice(u"c"_s, QString::fromUtf8(id));
    EXPECT_EQ(fill.answerMap()["c"], Json::parse(R"(["C", "A", "B"])"));
    for (const char *id : {"C", "A", "B"})
        fill.tapChoice(u"c"_s, QString::fromUtf8(id));
    EXPECT_FALSE(fill.answerMap().contains("c"));
    fill.tapChoice(u"m"_s, u"A"_s);
    fill.tapChoice(u"m"_s, u"A"_s); // an optional choice clears
    EXPECT_FALSE(fill.answerMap().contains("m"));
    fill.tapGrid(u"g"_s, u"r"_s, u"c1"_s);
    fill.tapGrid(u"g"_s, u"r"_s, u"c1"_s);
    EXPECT_FALSE(fill.answerMap().contains("g"));
    // Spaces alone count as no answer, while a real text keeps its outer spaces, as "  Soto  "
    // does when it is sent.
    fill.setText(u"t"_s, u"   "_s);
    EXPECT_FALSE(fill.answerMap().contains("t"));

    // A stored time is read leniently: 7:5 opens the picker at 07:05. A bare 7 has no minutes and
    // is not taken, so the picker then starts at 09:00.
    fill.setAnswer(u"t"_s, Json("7:5"));
    EXPECT_EQ(fill.pickerStart(u"t"_s)[u"time"_s].toString(), u"07:05"_s);
    // Each type takes the parts it needs: time leaves out the date, date leaves out hour and
    // minute, and datetime joins them with a T. Numbers are padded to two digits, so 7 and 5
    // become 07:05.
    fill.setPicked(u"t"_s, {}, 7, 5);
    EXPECT_EQ(fill.answerMap()["t"], "07:05");
    fill.setAnswer(u"t"_s, Json("7"));
    EXPECT_EQ(fill.pickerStart(u"t"_s)[u"time"_s].toString(), u"09:00"_s);
    fill.setPicked(u"d"_s, u"2024-01-05"_s, 0, 0);
    EXPECT_EQ(fill.answerMap()["d"], "2024-01-05");
    EXPECT_EQ(FormFillState::dateLabel(QType::Date, u"2024-01-05"_s), u"5 Jan 2024"_s);
    fill.setPicked(u"dt"_s, u"2024-01-05"_s, 7, 5);
    EXPECT_EQ(fill.answerMap()["dt"], "2024-01-05T07:05");

    // Without a size limit in the form, the label says 10 MB.
    const FQuestion files = FQuestion::fromJson(
        Json::parse(R"({"id": "f", "type": "file_upload", "file": {"maxFiles": 3}})"));
    EXPECT_EQ(FormFillState::questionView(files)[u"fileButton"_s].toString(),
              u"Pilih berkas (maks 10 MB, 3 berkas)"_s);
    // A scale whose minimum is above its maximum gives no steps, rather than counting down from 5
    // to 3.
    const FQuestion scale = FQuestion::fromJson(
        Json::parse(R"({"id": "s", "type": "linear_scale", "scale": {"min": 5, "max": 3}})"));
    EXPECT_TRUE(FormFillState::questionView(scale)[u"scale"_s].toList().isEmpty());
    EXPECT_TRUE(FormFillState::allowedExtensions({u"video"_s}).isEmpty());
}

} // namespace
