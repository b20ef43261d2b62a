/*
 * Drives the state objects behind the forms screens without any QML, against a fake backend that
 * answers by method and path. A test registers the answers first, loads a form, calls the state as
 * a screen would, and then reads its properties, its toasts or the requests the backend received.
 * Loads and saves finish later, so their results are waited for, while local edits can be checked
 * at once. The API and the file picker are reached through instances shared by the whole process,
 * which is why they are set for a test and cleared again after it.
 */
#include "core/platform/file_picker.h"
#include "features/forms/form_builder_state.h"
#include "features/forms/form_responses_state.h"
#include "features/forms/form_settings_state.h"
#include "features/forms/forms_api.h"
#include "features/forms/forms_home_state.h"

#include "tests/core/api/api_fixture.h"
#include "tests/support/wait.h"

#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using namespace velto::forms;

namespace {

// The tests count on this layout: q1 jumps from o2 to s3, s3 leads back to s2, and q3 is the only
// question of the third section, at index 2. There are no settings, so a settings page starts from
// its defaults.
const char *kDoc = R"({"form": {"id": "f1", "status": "draft", "slug": "survei", "title": "Survei",
  "role": "owner", "owner": {"sub": "u1", "name": "Ani"}, "responseCount": 3,
  "schema": {"sections": [
    {"id": "s1", "questions": [
      {"id": "q1", "type": "multiple_choice", "title": "Hadir?", "options": [{"id": "o1", "label": "Ya"},
       {"id": "o2", "label": "Tidak"}], "logic": {"o2": "s3"}}]},
    {"id": "s2", "title": "Dua", "questions": [{"id": "q2", "type": "short_text"}]},
    {"id": "s3", "title": "Tiga", "next": "s2", "questions": [{"id": "q3", "type": "email"}]}]}}})";

// Puts its own API object in place as the shared instance for the length of one test. The
// destructor clears the pointer before the member api is destroyed, so no later code can reach a
// dead object through it.
class FormsScreensTest : public velto::test::ApiTest
{
protected:
    FormsScreensTest()
    {
        signIn();
        allowSlowAnswers();
        FormsApi::setInstance(&api);
    }
    ~FormsScreensTest() override { FormsApi::setInstance(nullptr); }

    void open(FormBuilderState &builder)
    {
        // The answer has to be registered before the id is set, because setting the id starts the
        // load. On return the builder holds kDoc and has nothing unsaved.
        backend.onJson("GET", u"/forms/f1"_s, 200, Json::parse(kDoc));
        builder.setFormId(u"f1"_s);
        ASSERT_EVENTUALLY_TRUE(builder.loaded());
    }
    // Counts every save since the test began, so a test with several rounds must compare
    // differences.
    int updates() const { return backend.count("PUT", u"/forms/f1"_s); }

    FormsApi api{*client};
};

TEST_F(FormsScreensTest, EditsSaveOnceAfterTheLastAndOneSaveIsInFlightAtATime)
{
    FormBuilderState builder;
    // Short enough for the automatic save to happen within the test. The tests that set 60000 do
    // so to keep it out, so that only an explicit action sends something.
    builder.setDebounce(50);
    open(builder);
    // The first save answers slowly: an edit made meanwhile waits for it, then goes alone.
    int served = 0;
    backend.on("PUT", u"/forms/f1"_s, [&](const auto &, velto::test::Responder r) {
        ++served;
        // The first answer takes 300 ms, which leaves time to make an edit while that save is
        // still in flight.
        if (served == 1)
            r.after(std::chrono::milliseconds(300),
                    [](velto::test::Responder late) { late.json(200, Json::parse(kDoc)); });
        else
            r.json(200, Json::parse(kDoc));
    });
    // All ten titles fall within one debounce period, so they lead to a single save with the last
    // of them, "Survei 9".
    for (int i = 0; i < 10; ++i)
        builder.setTitle(u"Survei "_s + QString::number(i));
    EXPECT_EQ(builder.statusText(), u"Perubahan belum disimpan"_s);
    ASSERT_EVENTUALLY_EQ(builder.saveState(), u"saving"_s);
    // Made while the first save is unanswered: it must neither start a second one beside it nor
    // get lost when the answer, which knows nothing of it, comes in.
    builder.setDescription(u"baru"_s);
    ASSERT_EVENTUALLY_EQ(updates(), 2);
    ASSERT_EVENTUALLY_EQ(builder.saveState(), u"saved"_s);
    // Looked at again once all is saved: ten titles and one description made two requests, and no
    // third followed.
    EXPECT_EQ(updates(), 2);
    // A save carries the document as a whole, so the second one still has the title of the first
    // and the untouched way from s3 to s2.
    const Json last = backend.requests().back().json();
    EXPECT_EQ(last["title"], "Survei 9");
    EXPECT_EQ(last["description"], "baru");
    EXPECT_EQ(last["schema"]["sections"][2]["next"], "s2");
}

TEST_F(FormsScreensTest, PublishFailuresAndDeleteKeepTheEdits)
{
    FormBuilderState builder;
    builder.setDebounce(60000);
    open(builder);
    builder.setTitle(u"Baru"_s);
    backend.onJson("PUT", u"/forms/f1"_s, 500, Json{{"error", "Server sibuk"}});
    QSignalSpy toasts(&builder, &FormBuilderState::toast);
    // Publishing saves pending edits first. When that save fails it stops there, so the server is
    // never asked to publish a version without the edits.
    builder.publish();
    ASSERT_EVENTUALLY_EQ(builder.saveState(), u"failed"_s);
    EXPECT_EQ(builder.statusText(), u"Gagal menyimpan — ketuk ⟳"_s);
    EXPECT_EQ(backend.count("POST", u"/forms/f1/publish"_s), 0);

    backend.onJson("PUT", u"/forms/f1"_s, 200, Json::parse(kDoc));
    // The save now passes and the publication itself is refused. The field names the question at
    // fault, and the builder selects it so that its author sees what to mend.
    backend.onJson("POST", u"/forms/f1/publish"_s, 422,
                   Json{{"error", "Pertanyaan pilihan belum berjudul."}, {"field", "q1"}});
    builder.publish();
    ASSERT_EVENTUALLY_EQ(builder.selectedId(), u"q1"_s);
    ASSERT_EVENTUALLY_TRUE(!builder.publishing());
    EXPECT_EQ(toasts.last()[0].toString(), u"Pertanyaan pilihan belum berjudul."_s);

    // A refused deletion keeps the pending edit and saves it later.
    builder.setTitle(u"Lagi"_s);
    backend.onJson("DELETE", u"/forms/f1"_s, 403, Json{{"error", "Bukan pemilik"}});
    builder.deleteConfirmed();
    ASSERT_EVENTUALLY_EQ(toasts.last()[0].toString(), u"Bukan pemilik"_s);
    // Still dirty, not saved: the title "Lagi" is waiting for its save as before.
    EXPECT_EQ(builder.saveState(), u"dirty"_s);

    backend.onJson("DELETE", u"/forms/f1"_s, 200, Json::object());
    QSignalSpy closed(&builder, &FormBuilderState::closeRequested);
    builder.deleteConfirmed();
    ASSERT_EVENTUALLY_EQ(closed.size(), 1);
    // The form is gone, so the pending title has nowhere to go and no longer counts as unsaved.
    EXPECT_EQ(builder.saveState(), u"saved"_s);
}

TEST_F(FormsScreensTest, SectionsQuestionsAndTypeChanges)
{
    FormBuilderState builder;
    builder.setDebounce(60000);
    open(builder);
    // Returns a copy read from the builder at each call, so a check sees the state after the
    // latest edit and cannot alter it.
    const auto schema = [&] { return builder.body()["schema"]["sections"]; };

    builder.deleteSection(2); // s3 goes; its question joins s2, jumps to it vanish
    EXPECT_EQ(schema().size(), 2u);
    EXPECT_EQ(schema()[1]["questions"].size(), 2u);
    // The jump to s3 was the only one q1 had, so the whole logic entry goes instead of staying
    // behind empty.
    EXPECT_FALSE(schema()[0]["questions"][0].contains("logic"));

    // The arguments are the section's index, the question's index in it and the direction. Section
    // 2 holds q2 and q3 here; moving q2 up leaves its section and puts it behind q1.
    builder.moveQuestion(1, 0, -1); // the first of section 2 ends section 1
    EXPECT_EQ(schema()[0]["questions"][1]["id"], "q2");
    builder.moveQuestion(0, 1, 1); // and back as the first of section 2
    EXPECT_EQ(schema()[1]["questions"][0]["id"], "q2");
    builder.moveQuestion(1, 1, 1); // the last question of the last section stays
    EXPECT_EQ(schema()[1]["questions"][1]["id"], "q3");

    builder.deleteQuestion(1, 1);
    EXPECT_EQ(schema()[1]["questions"].size(), 1u);
    // Brings q3 back to the section and the index it was deleted from.
    builder.undoDelete();
    EXPECT_EQ(schema()[1]["questions"][1]["id"], "q3");

    builder.setJump(u"q1"_s, u"o2"_s, u"submit"_s);
    // A dropdown takes one answer just as multiple choice does, so the jump survives. Checkboxes
    // can have several options ticked at once, and there the jumps are dropped.
    builder.changeType(u"q1"_s, u"dropdown"_s);
    EXPECT_EQ(schema()[0]["questions"][0]["logic"]["o2"], "submit");
    builder.changeType(u"q1"_s, u"checkboxes"_s);
    EXPECT_FALSE(schema()[0]["questions"][0].contains("logic"));
    // A text question has no rows or columns, so the new type brings a starting grid of one row
    // and two columns.
    builder.changeType(u"q2"_s, u"grid"_s);
    EXPECT_EQ(schema()[1]["questions"][0]["grid"]["rows"].size(), 1u);
    EXPECT_EQ(schema()[1]["questions"][0]["grid"]["columns"].size(), 2u);
    // A statement cannot be answered, so it must not stay required, or nobody could meet the
    // demand.
    builder.changeType(u"q3"_s, u"statement"_s);
    EXPECT_EQ(schema()[1]["questions"][1]["required"], false);

    builder.addQuestion(0, u"rating"_s);
    // The new question is selected at once; that is why the editor describes it without a call to
    // select.
    EXPECT_EQ(builder.editor()[u"type"_s].toString(), u"rating"_s);
    // The number comes as typed text and is cut to a whole one: 7.9 gives 7, not 8. It is set
    // while q2 is still a grid and is kept when the type changes.
    builder.setLimit(u"q2"_s, u"maxLength"_s, u"7.9"_s);
    builder.changeType(u"q2"_s, u"short_text"_s);
    EXPECT_EQ(schema()[1]["questions"][0]["validation"]["maxLength"], 7);
    // Two sections are left after the deletion above, so the new one is the third and is named by
    // that number.
    builder.addSection();
    EXPECT_EQ(schema()[2]["title"], "Bagian 3");
    const QVariantList sections = builder.sections();
    // Headings count from 1 and name the total, so adding a section changes the heading of every
    // other one too.
    EXPECT_EQ(sections[0].toMap()[u"heading"_s].toString(), u"BAGIAN 1 DARI 3"_s);
    EXPECT_EQ(sections[1].toMap()[u"addLabel"_s].toString(), u"Pertanyaan di bagian 2"_s);
}

TEST_F(FormsScreensTest, OptionsEditorLimitsAndJumpTargets)
{
    FormBuilderState builder;
    builder.setDebounce(60000);
    open(builder);
    // The editor describes the selected question, so the selection has to come first.
    builder.select(u"q1"_s);
    QVariantMap editor = builder.editor();
    EXPECT_TRUE(editor[u"jumps"_s].toBool());
    EXPECT_EQ(editor[u"targets"_s].toList().size(), 5); // none, next, s2, s3, submit
    // A jump is given as an index into the targets, as a combo box needs it: none is 0, next is 1,
    // s2 is 2 and s3 is 3.
    EXPECT_EQ(editor[u"options"_s].toList()[1].toMap()[u"jump"_s].toInt(), 3);

    builder.setOther(u"q1"_s, true);
    builder.setJump(u"q1"_s, u"__other__"_s, u"s2"_s);
    // Switching the free answer off has to forget its jump as well. Otherwise switching it on
    // again would bring back index 2, for s2, instead of 0.
    builder.setOther(u"q1"_s, false);
    builder.setOther(u"q1"_s, true);
    EXPECT_EQ(builder.editor()[u"otherJump"_s].toInt(), 0);
    // Two options are there already, so 48 of the 60 calls add one and the last 12 do nothing: 50
    // is the most a question takes.
    for (int i = 0; i < 60; ++i)
        builder.addOption(u"q1"_s);
    EXPECT_EQ(builder.editor()[u"options"_s].toList().size(), 50);
    EXPECT_FALSE(builder.editor()[u"canAddOption"_s].toBool());
    // With 49 left there is room again. The jump of o2 was the last one, as the free answer's went
    // above, so the logic entry disappears too.
    builder.removeOption(u"q1"_s, 1); // o2 and its jump go
    EXPECT_TRUE(builder.editor()[u"canAddOption"_s].toBool());
    EXPECT_FALSE(builder.body()["schema"]["sections"][0]["questions"][0].contains("logic"));

    const QVariantMap summary = FormBuilderState::summaryOf(
        FQuestion::fromJson(Json::parse(R"({"type": "statement", "required": true})")));
    EXPECT_EQ(summary[u"title"_s].toString(), u"Teks keterangan"_s);
    EXPECT_FALSE(summary[u"required"_s].toBool());
}

TEST_F(FormsScreensTest, SettingsBodyAudienceQuotaAndSlug)
{
    FormSettingsState page;
    FormDoc doc = FormDoc::fromJson(Json::parse(kDoc)["form"]);
    page.start(doc);
    EXPECT_EQ(page.audienceLabel(), u"Semua pengguna VELTO ID"_s);
    QSignalSpy toasts(&page, &FormSettingsState::toast);
    // Neither zero, a negative number nor a word is a quota: no body comes back, and a toast gives
    // the reason.
    for (const char *quota : {"0", "-3", "abc"}) {
        EXPECT_FALSE(page.saveBody(QString::fromUtf8(quota), {}, {}, u"survei"_s)) << quota;
        EXPECT_EQ(toasts.last()[0].toString(), u"Kuota jawaban harus angka ≥ 1"_s);
    }
    // A blank quota passes, unlike "0", and means no limit. Texts are trimmed, and after that "
    // survei " equals the form's present slug, so the slug is left out. The audience was not
    // touched and is left out as well.
    std::optional<Json> body = page.saveBody(u" "_s, u"  Makasih  "_s, {}, u" survei "_s);
    ASSERT_TRUE(body);
    EXPECT_FALSE((*body)["settings"].contains("audience"));
    EXPECT_TRUE((*body)["settings"]["responseLimit"].is_null());
    EXPECT_EQ((*body)["settings"]["confirmationMessage"], "Makasih");
    EXPECT_FALSE(body->contains("slug"));

    // One added person is shown by name, two by their number. The body lists their subs in the
    // order they were added.
    page.addPerson({{u"sub"_s, u"p1"_s}, {u"name"_s, u"Budi"_s}});
    EXPECT_EQ(page.audienceLabel(), u"Budi"_s);
    page.addPerson({{u"sub"_s, u"p2"_s}, {u"name"_s, u"Citra"_s}});
    EXPECT_EQ(page.audienceLabel(), u"2 orang terpilih"_s);
    body = page.saveBody({}, {}, {}, u" survei-baru "_s);
    EXPECT_EQ((*body)["settings"]["audience"],
              Json::parse(R"({"type": "people", "subs": ["p1", "p2"]})"));
    EXPECT_EQ((*body)["slug"], "survei-baru");
    page.removePerson(u"p1"_s);
    EXPECT_EQ(page.audienceLabel(), u"1 orang terpilih"_s);
    page.setAudienceAll();
    body = page.saveBody({}, {}, {}, u"survei"_s);
    EXPECT_TRUE((*body)["settings"]["audience"].is_null());
    EXPECT_TRUE((*body)["settings"].contains("audience"));

    page.setCollectEmail(u"required"_s);
    // One answer per address only makes sense while everyone must give an address, so making the
    // address optional clears the flag.
    page.setFlag(u"onePerEmail"_s, true);
    page.setCollectEmail(u"optional"_s);
    EXPECT_FALSE(page.settings()[u"onePerEmail"_s].toBool());
    // A notice of spaces counts as none and gets the built-in text; an author's own text is used
    // as it stands.
    EXPECT_TRUE(page.noticeFor(u"public"_s, u"  "_s).contains(u"PT VELTO"_s));
    EXPECT_EQ(page.noticeFor(u"public"_s, u"Sendiri"_s), u"Sendiri"_s);
}

// A picked image whose upload answers without the image's id is told as a failed upload and
// stores nothing; with an id it goes on the question.
TEST_F(FormsScreensTest, AnImageUploadWithoutAnIdSaysSoAndStoresNothing)
{
    FormBuilderState builder;
    builder.setDebounce(60000);
    open(builder);
    QTemporaryDir dir;
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString path = dir.filePath(u"foto.png"_s);
    ASSERT_TRUE(picture.save(path));
    velto::core::FakeFilePicker picker;
    // Each inner list answers one opening of the picker, so the same file is picked twice.
    picker.answers = {{path}, {path}};
    velto::core::FilePicker::setInstance(&picker);
    QStringList toasts;
    // A bad toast gets a "!" at its end, so that comparing the texts checks the kind of toast as
    // well.
    QObject::connect(&builder, &FormBuilderState::toast, [&](const QString &text, bool bad) {
        toasts << text + (bad ? u"!"_s : u""_s);
    });
    // A question without an image has no such key; the default turns that into "".
    const auto imageOfQ3 = [&builder] {
        return builder.body()["schema"]["sections"][2]["questions"][0].value("image", "");
    };

    // The status is 200, so the missing id is the only thing that tells of the failure.
    backend.onJson("POST", u"/forms/f1/assets"_s, 200, Json::parse(R"({"asset": {}})"));
    builder.questionImage(u"q3"_s);
    ASSERT_EVENTUALLY_EQ(toasts,
                         QStringList{u"Gambar tidak tersimpan: server tidak mengirim "
                                     u"kembali tanda pengenal gambarnya. Coba lagi nanti.!"_s});
    EXPECT_EQ(imageOfQ3(), "");

    backend.onJson("POST", u"/forms/f1/assets"_s, 200, Json::parse(R"({"asset": {"id": "a9"}})"));
    builder.questionImage(u"q3"_s);
    ASSERT_EVENTUALLY_EQ(imageOfQ3(), "a9");
    // Still only the first toast: the upload that worked reports nothing.
    EXPECT_EQ(toasts.size(), 1);

    // The settings' header image takes the same road.
    FormSettingsState page;
    page.start(FormDoc::fromJson(Json::parse(kDoc)["form"]));
    QObject::connect(&page, &FormSettingsState::toast, [&](const QString &text, bool bad) {
        toasts << text + (bad ? u"!"_s : u""_s);
    });
    picker.answers = {{path}, {path}};
    // An empty id counts as a missing one and leads to the same words as in the builder.
    backend.onJson("POST", u"/forms/f1/assets"_s, 200, Json::parse(R"({"asset": {"id": ""}})"));
    page.pickHeader();
    ASSERT_EVENTUALLY_EQ(toasts.size(), 2);
    EXPECT_EQ(toasts.last(), toasts.first());
    EXPECT_TRUE(page.settings()[u"headerImage"_s].toString().isEmpty());
    backend.onJson("POST", u"/forms/f1/assets"_s, 200, Json::parse(R"({"asset": {"id": "h1"}})"));
    page.pickHeader();
    // The settings keep the image's whole address, ending in its id, while a question keeps the
    // bare id.
    ASSERT_EVENTUALLY_TRUE(
        page.settings()[u"headerImage"_s].toString().endsWith(u"/f/assets/h1"_s));
    velto::core::FilePicker::setInstance(nullptr);
}

// Leaving the builder: unsaved edits go once more; after a failed save, during one, or with
// nothing changed, nothing is sent.
TEST_F(FormsScreensTest, LeavingTheBuilderSendsOnlyUnsavedEditsOnce)
{
    // The status also tells how to reach the state: 0 leaves the edit waiting for its debounce, -1
    // has the save sent but not answered, and any other value is the answer the save gets.
    const struct
    {
        const char *state;
        int status; // of the save before leaving; 0 for none
        int sentAfterLeaving;
    } cases[] = {{"dirty", 0, 1}, {"failed", 500, 0}, {"saving", -1, 0}, {"saved", 200, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.state);
        // Keeping the responder keeps the request open, so the builder stays in "saving" until the
        // test answers.
        std::optional<velto::test::Responder> held;
        if (c.status < 0)
            backend.on("PUT", u"/forms/f1"_s,
                       [&](const auto &, velto::test::Responder r) { held = r; });
        else
            backend.onJson("PUT", u"/forms/f1"_s, c.status ? c.status : 200, Json::parse(kDoc));
        auto builder = std::make_unique<FormBuilderState>();
        // Ten milliseconds let the save go out before leaving; a minute keeps the dirty case from
        // saving by itself.
        builder->setDebounce(c.status ? 10 : 60000);
        open(*builder);
        // The backend counts on through all four cases, so each one measures from here.
        const int before = updates();
        builder->setTitle(u"Baru"_s);
        ASSERT_EVENTUALLY_EQ(builder->saveState(), QString::fromUtf8(c.state));
        // The state may read "saving" before the request has reached the backend. Without this
        // wait it could arrive later and look as if leaving had sent it.
        if (c.status < 0) {
            ASSERT_EVENTUALLY_TRUE(held.has_value());
        }
        const int sent = updates();
        // Destroying the state is what leaving the screen comes down to.
        builder.reset();
        if (c.sentAfterLeaving) {
            ASSERT_EVENTUALLY_EQ(updates(), sent + 1);
        }
        // Whatever went out is answered before the next case looks.
        if (held)
            held->json(200, Json::parse(kDoc));
        backend.onJson("GET", u"/forms/f1"_s, 200, Json::parse(kDoc));
        // A load started after the leaving goes through the same backend. Once it is answered, a
        // save sent by mistake would have been counted too.
        FormBuilderState probe;
        probe.setFormId(u"f1"_s);
        ASSERT_EVENTUALLY_TRUE(probe.loaded());
        EXPECT_EQ(updates(), sent + c.sentAfterLeaving);
        if (c.sentAfterLeaving) {
            // The newest request is the probe's load, so the save from leaving is the one before
            // it.
            EXPECT_EQ(backend.requests()[backend.requests().size() - 2].json()["title"], "Baru");
        }
        EXPECT_EQ(sent - before, c.status ? 1 : 0);
    }
}

// An image of exactly 5 MB is uploaded; one byte more is refused before anything is sent.
TEST_F(FormsScreensTest, ImagesUpToFiveMegabytes)
{
    FormBuilderState builder;
    builder.setDebounce(60000);
    open(builder);
    QTemporaryDir dir;
    // The files are nothing but the letter x under a .png name, so size alone decides here. The
    // file is closed, and so fully written, when the function returns.
    const auto fileOf = [&](const QString &name, qint64 size) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(size, 'x'));
        return f.fileName();
    };
    velto::core::FakeFilePicker picker;
    // 5 MB is 5 × 1024 × 1024 = 5242880 bytes. The first pick is one byte over that, the second
    // exactly on it.
    picker.answers = {{fileOf(u"besar.png"_s, 5242881)}, {fileOf(u"pas.png"_s, 5242880)}};
    velto::core::FilePicker::setInstance(&picker);
    QSignalSpy toasts(&builder, &FormBuilderState::toast);
    backend.onJson("POST", u"/forms/f1/assets"_s, 200, Json::parse(R"({"asset": {"id": "a9"}})"));
    builder.questionImage(u"q3"_s);
    ASSERT_EVENTUALLY_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0].toString(), u"Gambar maksimal 5 MB"_s);
    EXPECT_EQ(backend.count("POST", u"/forms/f1/assets"_s), 0);
    builder.questionImage(u"q3"_s);
    ASSERT_EVENTUALLY_EQ(builder.body()["schema"]["sections"][2]["questions"][0].value("image", ""),
                         "a9");
    EXPECT_EQ(backend.count("POST", u"/forms/f1/assets"_s), 1);
    velto::core::FilePicker::setInstance(nullptr);
}

TEST_F(FormsScreensTest, SettingsSavedKeepTheBuildersLocalSchema)
{
    FormBuilderState builder;
    builder.setDebounce(60000);
    open(builder);
    builder.setTitle(u"Judul lokal"_s);
    // What the server sends back after the settings were saved has a title older than the one
    // typed in the builder.
    Json saved = Json::parse(kDoc)["form"];
    saved["title"] = "Judul server";
    saved["settings"] = {{"theme", "teal"}};
    builder.applySettings(FormDoc::fromJson(saved));
    EXPECT_EQ(builder.body()["title"], "Judul lokal");
    // The new theme did arrive: of the answer, the settings are taken and the title is not. The
    // typed title is still unsaved, so the state stays dirty.
    EXPECT_EQ(builder.header()[u"accent"_s].value<QColor>().rgba(), 0xFF0E7C86u);
    EXPECT_EQ(builder.saveState(), u"dirty"_s);
}

TEST_F(FormsScreensTest, SummaryCardsAndDayBars)
{
    QList<FCount> days;
    // Twenty days of which only the last has answers. The chart keeps the latest 14, so its last
    // bar is day 20 at the full 56, and an empty day still gets a stub of 6.
    for (int i = 0; i < 20; ++i)
        days.append({u"2026-01-%1"_s.arg(i + 1, 2, 10, QChar(u'0')), i == 19 ? 10 : 0});
    const QVariantList bars = FormResponsesState::dayBars(days);
    ASSERT_EQ(bars.size(), 14);
    EXPECT_DOUBLE_EQ(bars[12].toMap()[u"height"_s].toDouble(), 6.0);
    EXPECT_DOUBLE_EQ(bars[13].toMap()[u"height"_s].toDouble(), 56.0);

    // The counts add up to 7 although 4 people answered, as each may tick several. Checkboxes are
    // therefore measured against the people, 3 of 4 being 75%.
    FQSummary choice = FQSummary::fromJson(Json::parse(R"({"type": "checkboxes", "answered": 4,
        "options": [{"label": "A", "count": 3}, {"label": "B", "count": 2}, {"label": "C", "count": 2}]})"));
    QVariantList percents = FormResponsesState::questionCard(choice, 4)[u"bars"_s].toList();
    EXPECT_EQ(percents[0].toMap()[u"percent"_s].toString(), u"75%"_s);
    // The same numbers as single choice are measured against the sum of the counts: 3 of 7 is 43%
    // and 2 of 7 is 29%.
    choice.type = QType::MultipleChoice;
    percents = FormResponsesState::questionCard(choice, 4)[u"bars"_s].toList();
    EXPECT_EQ(percents[0].toMap()[u"percent"_s].toString(), u"43%"_s);
    EXPECT_EQ(percents[1].toMap()[u"percent"_s].toString(), u"29%"_s);

    const FQSummary rating = FQSummary::fromJson(Json::parse(
        R"({"type": "rating", "average": 4.26, "distribution": [{"value": "5", "count": 1}]})"));
    // A rating's average is rounded to one decimal, 4.26 to 4.3, while a number question keeps
    // two. Whole numbers get a ".0" there.
    EXPECT_EQ(FormResponsesState::questionCard(rating, 1)[u"average"_s].toString(), u"4.3"_s);
    const FQSummary number = FQSummary::fromJson(
        Json::parse(R"({"type": "number", "average": 4.26, "min": 1, "max": 9.5})"));
    EXPECT_EQ(FormResponsesState::questionCard(number, 1)[u"pills"_s].toStringList(),
              (QStringList{u"Rata-rata 4.26"_s, u"Min 1.0"_s, u"Maks 9.5"_s}));
    // Eleven texts, of which a card shows eight; the remaining three are only told as a number.
    Json recent = Json::array();
    for (int i = 0; i < 11; ++i)
        recent.push_back("t" + std::to_string(i));
    const QVariantMap texts = FormResponsesState::questionCard(
        FQSummary::fromJson(Json{{"type", "short_text"}, {"recent", recent}}), 11);
    EXPECT_EQ(texts[u"recent"_s].toStringList().size(), 8);
    EXPECT_EQ(texts[u"more"_s].toString(), u"+3 jawaban lain di tab Individu / ekspor"_s);
    const FQSummary grid = FQSummary::fromJson(Json::parse(
        R"({"type": "grid", "matrix": [{"label": "R", "counts": [{"label": "C", "count": 0}]}]})"));
    // No one chose anything in this row, so its sum is zero; the share must come out as 0% and not
    // as a division by it.
    EXPECT_EQ(FormResponsesState::questionCard(grid, 1)[u"rows"_s]
                  .toList()[0]
                  .toMap()[u"bars"_s]
                  .toList()[0]
                  .toMap()[u"percent"_s]
                  .toString(),
              u"0%"_s);
}

TEST_F(FormsScreensTest, ResponsesPageDeleteAndFilesThatMayOpen)
{
    backend.onJson("GET", u"/forms/f1"_s, 200, Json::parse(kDoc));
    backend.onJson("GET", u"/forms/f1/summary"_s, 200, Json{{"summary", {{"total", 3}}}});
    // Three responses on the server, served two to a page.
    backend.on("GET", u"/forms/f1/responses"_s, [](const auto &req, velto::test::Responder r) {
        // A request without an offset reads as 0 and gets r0 and r1; offset 2 gets only r2.
        const int offset = req.query.queryItemValue(u"offset"_s).toInt();
        Json page = Json::array();
        for (int i = offset; i < std::min(3, offset + 2); ++i)
            page.push_back({{"id", "r" + std::to_string(i)},
                            {"createdAt", "2026-01-02T03:00:00Z"},
                            {"updatedAt", "2026-01-02T03:00:00Z"},
                            {"answers", {{"q1", "o1"}}}});
        r.json(200, Json{{"responses", page}, {"total", 3}});
    });
    FormResponsesState state;
    state.setFormId(u"f1"_s);
    // The form has to be there first, because the answers are shown by its questions and option
    // labels: the stored "o1" reads "Ya".
    ASSERT_EVENTUALLY_TRUE(state.formLoaded());
    state.loadResponses();
    ASSERT_EVENTUALLY_EQ(state.count(), 2);
    EXPECT_EQ(state.current()[u"name"_s].toString(), u"Responden publik"_s);
    EXPECT_EQ(state.current()[u"answers"_s].toList()[0].toMap()[u"text"_s].toString(), u"Ya"_s);
    EXPECT_EQ(state.current()[u"answers"_s].toList()[1].toMap()[u"text"_s].toString(),
              u"— tidak dijawab —"_s);
    // Within the first page, so it needs no request; the total comes from the server and already
    // says 3.
    state.next();
    EXPECT_EQ(state.position(), u"Respons 2 dari 3"_s);
    state.next(); // the third comes with the next page
    ASSERT_EVENTUALLY_EQ(backend.requests().back().query.queryItemValue(u"offset"_s), u"2"_s);
    ASSERT_EVENTUALLY_EQ(state.position(), u"Respons 3 dari 3"_s);
    EXPECT_FALSE(state.canNext());

    // Deleting the last one on screen moves to the one before it.
    backend.onJson("DELETE", u"/forms/f1/responses/r2"_s, 200, Json::object());
    state.deleteCurrent();
    ASSERT_EVENTUALLY_EQ(state.position(), u"Respons 2 dari 2"_s);

    const struct
    {
        const char *name;
        QByteArray bytes;
        bool opens;
    } files[] = {{"laporan.pdf", "%PDF-1.4\n%%EOF\n", true},
                 {"foto.png", QByteArray::fromHex("89504e470d0a1a0a0000000d49484452"), true},
                 {"skrip.pdf", "#!/bin/sh\nrm -rf ~\n", false},
                 {"pasang.exe", "MZ\x90\x00", false},
                 {"catatan.desktop", "[Desktop Entry]\nExec=sh\n", false}};
    // The name alone does not decide. skrip.pdf is refused for its content, while laporan.pdf
    // begins as a PDF does and may open.
    for (const auto &f : files) {
        const QString path = env.path(QString::fromUtf8(f.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(f.bytes);
        // Closed before the check, so that the bytes are in the file when it is read.
        file.close();
        EXPECT_EQ(FormResponsesState::mayOpen(path), f.opens) << f.name;
    }
}

TEST_F(FormsScreensTest, HomeCardsAndTemplates)
{
    // The space and the slash are there to be escaped: unescaped, the slash in "s/1" would split
    // the location into one part too many.
    const FormListItem own = FormListItem::fromJson(Json::parse(R"({"id": "a b", "slug": "s/1",
        "status": "open", "availability": {"open": true}, "access": "internal", "role": "editor",
        "responseCount": 1})"));
    QVariantMap card = FormsListState::cardOf(own, false);
    EXPECT_EQ(card[u"location"_s].toString(), u"/forms/a%20b/edit"_s);
    EXPECT_TRUE(card[u"showResponses"_s].toBool());
    QStringList facts;
    for (const QVariant &f : card[u"facts"_s].toList())
        facts.append(f.toMap()[u"text"_s].toString());
    EXPECT_EQ(facts, (QStringList{u"VELTO ID"_s, u"1 respons"_s, u"Kolaborasi"_s}));
    // The flag turns the same form into one to fill in: the card leads to the slug instead of the
    // id and tells whether it was answered.
    card = FormsListState::cardOf(own, true);
    EXPECT_EQ(card[u"location"_s].toString(), u"/forms/fill/s%2F1"_s);
    EXPECT_EQ(card[u"pill"_s].toMap()[u"text"_s].toString(), u"Belum diisi"_s);

    // Even when the server offers no templates, the tile for an empty form is there.
    const QVariantList tiles = FormsHomeState::templateTiles(FormsMeta{});
    ASSERT_EQ(tiles.size(), 1);
    EXPECT_EQ(tiles[0].toMap()[u"name"_s].toString(), u"Formulir kosong"_s);
}

} // namespace
