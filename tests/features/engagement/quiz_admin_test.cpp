/*
 * Tests the quiz bank's editor, its admin list and the QML screen over them. The states find the
 * API through EngageApi's global instance, so the fixture sets it before a test makes a state and
 * clears it afterwards. Replies are registered before start(), which asks for the context and goes
 * on to the question list only when canAdmin is true. From there edit() hands the editor a listed
 * question, or a blank one with the chosen category, and save() sends it to the fake backend as a
 * PUT or a POST. The editor's own rules are tested first, without a backend.
 */
#include "features/engagement/engage_activities.h"
#include "features/engagement/engage_api.h"
#include "features/engagement/quiz_admin_state.h"
#include "features/engagement/quiz_editor_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/manual_clock.h"
#include "tests/support/qml_smoke.h"

#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::Json;
using namespace velto::engage;

namespace {

// Fields left out of the JSON get whatever fromJson falls back to, so a test names just the ones
// it is about.
QuizQuestion question(const char *json)
{
    return QuizQuestion::fromJson(Json::parse(json));
}

// Opens the editor on a stored question and returns it, so a check can be chained onto the call.
// The question is a local that dies on return while the editor is read later, so setup() must take
// over what it needs instead of keeping the pointer.
QuizEditorState &editing(QuizEditorState &editor, const char *json, const QString &category = {})
{
    const QuizQuestion q = question(json);
    editor.setup(&q, {u"Umum"_s}, category);
    return editor;
}

TEST(QuizEditor, ChecksComeInOrderWithTheirTexts)
{
    // check() gives the text of the rule that failed, or an empty string when the question can be
    // saved. Texts are trimmed before they are judged: a blank counts as empty, and "Ya" equals "
    // Ya ". Case still counts, so "ya" and "Ya" may stand side by side.
    const struct
    {
        const char *json;
        const char16_t *message;
    } cases[] = {
        {R"({"question": "  ", "category": "Umum", "options": ["a", "b"]})",
         u"Tulis pertanyaannya"},
        {R"({"question": "Apa?", "category": " ", "options": ["a", "b"]})", u"Isi kategori"},
        // No options open as four empty ones.
        {R"({"question": "Apa?", "category": "Umum"})", u"Isi semua opsi (2–6 opsi)"},
        {R"({"question": "Apa?", "category": "Umum", "options": ["a", " "]})",
         u"Isi semua opsi (2–6 opsi)"},
        {R"({"question": "Apa?", "category": "Umum", "options": ["Ya", " Ya ", "Tidak"]})",
         u"Opsi tidak boleh sama"},
        {R"({"question": "Apa?", "category": "Umum", "options": ["ya", "Ya"]})", u""},
    };
    for (const auto &c : cases) {
        QuizEditorState editor;
        EXPECT_EQ(editing(editor, c.json).check(), QString::fromUtf16(c.message)) << c.json;
    }
}

TEST(QuizEditor, TheMarkFollowsItsOptionAndTheStartIsClamped)
{
    QuizEditorState editor;
    EXPECT_EQ(editor.title(), u"Soal baru"_s);
    EXPECT_EQ(editor.options(), QStringList(4, QString()));
    // An index past the options marks the last one, a negative one the first.
    EXPECT_EQ(editing(editor, R"({"id": "q", "options": ["a", "b", "c"], "answer": 9})").answer(),
              2);
    EXPECT_EQ(editor.title(), u"Ubah soal"_s);
    EXPECT_EQ(editing(editor, R"({"id": "q", "options": ["a", "b", "c"], "answer": -1})").answer(),
              0);

    // The mark is an index, so it has to move when an earlier option goes: with a, b, c, d and
    // index 2, removing a leaves b, c, d and index 1, still c.
    editing(editor, R"({"id": "q", "options": ["a", "b", "c", "d"], "answer": 2})");
    editor.removeOption(0);
    EXPECT_EQ(editor.options()[editor.answer()], u"c"_s);
    // Removing the marked option itself sends the mark back to the first one. Two options are
    // left, the lower limit, so canRemove() turns false and the next removeOption() changes
    // nothing.
    editor.removeOption(editor.answer());
    EXPECT_EQ(editor.answer(), 0);
    EXPECT_EQ(editor.options(), (QStringList{u"b"_s, u"d"_s}));
    EXPECT_FALSE(editor.canRemove());
    editor.removeOption(0);
    EXPECT_EQ(editor.options().size(), 2);

    // A stored question with more than six options keeps them all and offers no more.
    editing(editor, R"({"id": "q", "options": ["1", "2", "3", "4", "5", "6", "7"]})");
    EXPECT_EQ(editor.options().size(), 7);
    EXPECT_FALSE(editor.canAdd());
    EXPECT_TRUE(editor.canRemove());
    editor.addOption();
    EXPECT_EQ(editor.options().size(), 7);

    // A new question takes the category chosen on the list.
    const QStringList categories = {u"Umum"_s};
    editor.setup(nullptr, categories, u"Keamanan"_s);
    EXPECT_EQ(editor.property("category"), u"Keamanan"_s);
}

// Signs in and makes this API the global one for the length of a test. The base class is built
// first, so client is ready for api. The destructor's body runs before api is destroyed, so the
// global pointer is cleared while its object still lives.
class QuizAdminTest : public velto::test::ApiTest
{
protected:
    QuizAdminTest() : api(*client)
    {
        signIn();
        EngageApi::setInstance(&api);
    }
    ~QuizAdminTest() override { EngageApi::setInstance(nullptr); }

    // Keeps the event loop running until the condition holds, for up to five seconds of real time.
    // A timeout returns false, so callers wrap it in ASSERT_TRUE.
    bool wait(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 5000); }
    int loads() const { return backend.count("GET", u"/games/admin/quiz/questions"_s); }

    EngageApi api;
};

// q2 is inactive and its answer, 5, points past its three options. That gives the summary's 1
// active out of 2, the dash in place of an answer and the "Nonaktif" pill.
constexpr const char *kBank = R"({"categories": ["Budaya", "Keamanan"], "questions": [
    {"id": "q1", "question": "Nilai pertama?", "category": "Budaya", "options": ["A", "B"],
     "answer": 0, "difficulty": 2},
    {"id": "q2", "question": "Sandi?", "category": "Keamanan", "options": ["6", "8", "12"],
     "answer": 5, "difficulty": 3, "active": false}]})";

TEST_F(QuizAdminTest, TypingSendsOneSearchAfterTheLastKeyAndAnEmptyCategoryListKeepsTheChips)
{
    // The search delay runs on this clock, so it passes only when advance() is called, while
    // wait() and qWait() still use real time. Declared before the state, the clock is also
    // destroyed after it.
    velto::test::ScopedManualClock clock;
    int calls = 0;
    backend.on("GET", u"/games/admin/quiz/questions"_s,
               [&](const velto::test::RecordedRequest &, velto::test::Responder r) {
                   Json bank = Json::parse(kBank);
                   if (++calls > 1)
                       bank["categories"] = Json::array();
                   r.json(200, bank);
               });
    backend.onJson("GET", u"/engage/context"_s, 200, {{"canAdmin", true}});
    QuizAdminState state;
    state.start();
    ASSERT_TRUE(wait([&] { return state.view() == u"data"_s; }));
    EXPECT_EQ(state.summary(), u"2 soal · 1 aktif"_s);
    const QVariantList cards = state.cards();
    EXPECT_EQ(cards[1].toMap().value(u"answer"_s), u"Jawaban: —"_s);
    QStringList pills;
    for (const QVariant &p : cards[1].toMap().value(u"pills"_s).toList())
        pills << p.toMap().value(u"text"_s).toString();
    EXPECT_EQ(pills, (QStringList{u"Keamanan"_s, u"Sulit"_s, u"3 opsi"_s, u"Nonaktif"_s}));

    // Each key starts the delay afresh: the 200 ms between keys are shorter than the 350 ms it
    // takes, so none of the first three texts is sent.
    for (const QString &text : {u"s"_s, u"sa"_s, u"san"_s, u" sandi "_s}) {
        state.setSearchText(text);
        clock.clock.advance(200ms);
    }
    // 200 ms have passed since the last key, and 149 more make 349, one short of the 350 needed.
    // The real 50 ms wait lets a request sent too early reach the backend, so that loads() would
    // show it.
    clock.clock.advance(149ms);
    QTest::qWait(50);
    EXPECT_EQ(loads(), 1);
    clock.clock.advance(1ms);
    ASSERT_TRUE(wait([&] { return loads() == 2; }));
    EXPECT_EQ(backend.requests().back().query.queryItemValue(u"q"_s), u"sandi"_s);
    // calls goes up before the state has read the reply, and the two categories were there all
    // along, so this alone proves little. The extra 50 ms let the empty list arrive before the
    // chips are compared.
    ASSERT_TRUE(wait([&] { return calls == 2 && state.categories().size() == 2; }));
    QTest::qWait(50);
    EXPECT_EQ(state.categories(), (QStringList{u"Budaya"_s, u"Keamanan"_s}));

    // The keyboard's search action goes at once and drops the pending one.
    state.setSearchText(u"nilai"_s);
    state.load();
    ASSERT_TRUE(wait([&] { return loads() == 3; }));
    clock.clock.advance(400ms);
    QTest::qWait(50);
    EXPECT_EQ(loads(), 3);

    // A chosen category goes as a parameter, and a new question takes it.
    state.chooseCategory(u"Budaya"_s);
    ASSERT_TRUE(wait([&] { return loads() == 4; }));
    EXPECT_EQ(backend.requests().back().query.queryItemValue(u"category"_s), u"Budaya"_s);
    QuizEditorState editor;
    state.edit(&editor, QString());
    EXPECT_EQ(editor.property("category"), u"Budaya"_s);
}

TEST_F(QuizAdminTest, OnlyAdministratorsGetTheBank)
{
    {
        backend.onJson("GET", u"/engage/context"_s, 200, {{"canAdmin", false}});
        backend.onJson("GET", u"/games/admin/quiz/questions"_s, 200, Json::parse(kBank));
        QuizAdminState state;
        EXPECT_FALSE(state.locked());
        state.start();
        // Until the context answers, the placeholder stands and no question is asked for.
        EXPECT_EQ(state.view(), u"loading"_s);
        ASSERT_TRUE(wait([&] { return state.locked(); }));
        state.load();
        EXPECT_EQ(backend.count("GET", u"/games/admin/quiz/questions"_s), 0);
    }
    // The context says yes, the server says no: the server decides.
    api.clearContext();
    // The context is cleared first because the API outlives the first state, and the no it was
    // given could otherwise still answer for the second one.
    backend.onJson("GET", u"/engage/context"_s, 200, {{"canAdmin", true}});
    backend.onJson("GET", u"/games/admin/quiz/questions"_s, 403, {{"error", "Khusus admin"}});
    QuizAdminState state;
    state.start();
    ASSERT_TRUE(wait([&] { return state.locked(); }));
}

TEST_F(QuizAdminTest, ASwitchRollsBackOnFailureAndTheEditorKeepsItsInputUntilSaved)
{
    backend.onJson("GET", u"/engage/context"_s, 200, {{"canAdmin", true}});
    backend.onJson("GET", u"/games/admin/quiz/questions"_s, 200, Json::parse(kBank));
    backend.onJson("PUT", u"/games/admin/quiz/questions/q1"_s, 500, {{"error", "Gagal simpan"}});
    int creates = 0;
    backend.on("POST", u"/games/admin/quiz/questions"_s,
               [&](const velto::test::RecordedRequest &, velto::test::Responder r) {
                   if (++creates == 1)
                       r.json(422, {{"error", "Soal perlu 2 sampai 6 opsi."}});
                   else
                       r.json(201, {{"question", {{"id", "q9"}}}});
               });
    QuizAdminState state;
    QSignalSpy toasts(&state, &QuizAdminState::toast);
    state.start();
    ASSERT_TRUE(wait([&] { return state.view() == u"data"_s; }));

    // The new flag shows at once, before any reply, and busy marks the card until one comes. The
    // second toggle arrives while the card is busy and is dropped, so a single PUT is counted
    // below.
    state.toggle(u"q1"_s, false);
    EXPECT_FALSE(state.cards()[0].toMap().value(u"active"_s).toBool());
    EXPECT_TRUE(state.cards()[0].toMap().value(u"busy"_s).toBool());
    state.toggle(u"q1"_s, true);
    ASSERT_TRUE(wait([&] { return toasts.size() == 1; }));
    EXPECT_EQ(toasts[0][0], u"Gagal simpan"_s);
    EXPECT_TRUE(state.cards()[0].toMap().value(u"active"_s).toBool());
    EXPECT_FALSE(state.cards()[0].toMap().value(u"busy"_s).toBool());
    // One request for the two taps; the switch sends the whole question with the new flag.
    const auto puts = [&] {
        QList<Json> bodies;
        for (const auto &request : backend.requests())
            if (request.method == "PUT")
                bodies.append(request.json());
        return bodies;
    };
    ASSERT_EQ(puts().size(), 1);
    // Compared as text, so the order of the fields counts too. The id is in the path and not in
    // the body.
    EXPECT_EQ(puts()[0].dump(),
              R"({"question":"Nilai pertama?","options":["A","B"],"answer":0,)"
              R"("category":"Budaya","explanation":"","difficulty":2,"active":false})");

    QuizEditorState editor;
    QSignalSpy saved(&editor, &QuizEditorState::saved);
    QSignalSpy failed(&editor, &QuizEditorState::toast);
    state.edit(&editor, QString());
    editor.setProperty("question", u"  Hari apa? "_s);
    editor.setProperty("category", u"Umum"_s);
    editor.setOption(0, u" Senin"_s);
    editor.setOption(1, u"Jumat"_s);
    // The last slot goes first: removing slot 2 would move slot 3 into its place, and index 3
    // would then point at nothing.
    editor.removeOption(3);
    editor.removeOption(2);
    editor.save();
    ASSERT_TRUE(wait([&] { return failed.size() == 1; }));
    EXPECT_EQ(failed[0][0], u"Soal perlu 2 sampai 6 opsi."_s);
    EXPECT_TRUE(saved.isEmpty());
    EXPECT_EQ(editor.property("question"), u"  Hari apa? "_s);
    editor.save();
    ASSERT_TRUE(wait([&] { return saved.size() == 1; }));
    EXPECT_EQ(saved[0][0], u"Soal ditambahkan"_s);
    EXPECT_EQ(backend.requests().back().json().dump(),
              R"({"question":"Hari apa?","options":["Senin","Jumat"],"answer":0,)"
              R"("category":"Umum","explanation":"","difficulty":1})");

    // Editing sends the question's own active flag.
    backend.onJson("PUT", u"/games/admin/quiz/questions/q2"_s, 200, {{"question", Json::object()}});
    state.edit(&editor, u"q2"_s);
    editor.setAnswer(1);
    editor.save();
    ASSERT_TRUE(wait([&] { return saved.size() == 2; }));
    EXPECT_EQ(saved[1][0], u"Soal diperbarui"_s);
    // The default is true, so a body without the flag would fail here as well.
    EXPECT_EQ(backend.requests().back().json().value("active", true), false);
}

TEST_F(QuizAdminTest, TheScreenLoadsWithoutWarnings)
{
    allowSlowAnswers();
    backend.onJson("GET", u"/engage/context"_s, 200, {{"canAdmin", true}});
    backend.onJson("GET", u"/games/admin/quiz/questions"_s, 200, Json::parse(kBank));
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(
        qml.load(QUrl(u"qrc:/qt/qml/Velto/Engagement/QuizAdminScreen.qml"_s),
                 {QSize(1280, 900), {{u"route"_s, QVariantMap{{u"args"_s, QVariantMap{}}}}}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"quiz_q2"_s) != nullptr; }));
    EXPECT_EQ(qml.text(u"quizSummary"_s), u"2 soal · 1 aktif"_s);
    EXPECT_EQ(qml.text(u"quizAdd"_s), u"Tambah soal"_s);
    qml.keepScreenshot(u"quiz"_s);
    // Deleting asks first, with the question's text.
    QMetaObject::invokeMethod(qml.item(u"quizDelete_q1"_s), "clicked");
    QObject *dialog = qml.find(u"quizRemoveDialog"_s);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(qml.waitFor([&] { return dialog->property("opened").toBool(); }));
    EXPECT_EQ(dialog->property("message"), u"Nilai pertama?"_s);
    // A long question stops at four lines.
    QQuickItem *text = qml.item(u"quizRemoveText"_s);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->property("text"), u"Nilai pertama?"_s);
    // The height of one line, so it has to be read while the short text is still shown. Half a
    // line of tolerance accepts 3.5 to 4.5 lines, so three or five would fail.
    const qreal line = text->implicitHeight();
    dialog->setProperty("message", QString(u"Pertanyaan panjang sekali "_s).repeated(40));
    ASSERT_TRUE(qml.waitFor([&] { return text->property("truncated").toBool(); }));
    EXPECT_NEAR(text->implicitHeight(), 4 * line, line / 2);
    EXPECT_TRUE(qml.noWarnings());
}

TEST_F(QuizAdminTest, ASwitchPressedWithTheKeyboardKeepsItsFocusAndShowsTheRollback)
{
    allowSlowAnswers();
    backend.onJson("GET", u"/engage/context"_s, 200, {{"canAdmin", true}});
    backend.onJson("GET", u"/games/admin/quiz/questions"_s, 200, Json::parse(kBank));
    int puts = 0;
    backend.on("PUT", u"/games/admin/quiz/questions/q1"_s,
               [&](const velto::test::RecordedRequest &, velto::test::Responder r) {
                   // Neither reply says that q1 is off: this one has an empty question, and the
                   // list still gives it as active. The 0 in the summary must come from the flag
                   // the state kept.
                   if (++puts == 1)
                       r.json(200, {{"question", Json::object()}});
                   else
                       r.json(500, {{"error", "Gagal simpan"}});
               });
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(
        qml.load(QUrl(u"qrc:/qt/qml/Velto/Engagement/QuizAdminScreen.qml"_s),
                 {QSize(1280, 900), {{u"route"_s, QVariantMap{{u"args"_s, QVariantMap{}}}}}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"quizSwitch_q1"_s) != nullptr; }));
    // Guarded: a row made anew would leave a plain pointer dangling.
    const QPointer<QQuickItem> toggle = qml.item(u"quizSwitch_q1"_s);
    toggle->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(toggle->hasActiveFocus());

    // Off and saved: the summary counts it, and the same switch still has the focus.
    QTest::keyClick(qml.window(), Qt::Key_Space);
    // Waits for the switch to be enabled too, since a disabled one would not take the next key
    // press.
    ASSERT_TRUE(qml.waitFor([&] {
        return puts == 1 && qml.text(u"quizSummary"_s) == u"2 soal · 0 aktif"_s &&
               qml.item(u"quizSwitch_q1"_s)->isEnabled();
    }));
    ASSERT_FALSE(toggle.isNull());
    EXPECT_EQ(qml.item(u"quizSwitch_q1"_s), toggle.data());
    EXPECT_TRUE(toggle->hasActiveFocus());
    EXPECT_FALSE(toggle->property("checked").toBool());

    // On again, refused: the switch shows the question as it still is, off.
    QTest::keyClick(qml.window(), Qt::Key_Space);
    // The pointer is tested before it is used, as the row could go while the event loop runs.
    ASSERT_TRUE(qml.waitFor([&] { return puts == 2 && toggle && toggle->isEnabled(); }));
    ASSERT_FALSE(toggle.isNull());
    EXPECT_FALSE(toggle->property("checked").toBool());
    EXPECT_EQ(qml.text(u"quizSummary"_s), u"2 soal · 0 aktif"_s);
    EXPECT_TRUE(toggle->hasActiveFocus());
    EXPECT_TRUE(qml.noWarnings()) << qml.messages().join(u'\n').toStdString();
}

} // namespace
