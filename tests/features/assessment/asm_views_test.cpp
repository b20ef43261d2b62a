/*
 * Loads the assessment screens from QML into a test window, works them with the mouse and
 * keyboard, and compares what is shown with the state objects and with the requests the fake
 * backend received. The runner and result tests hand over their attempt or result before loading,
 * so the screen has its data from the start; the intro fetches its blueprint from the backend.
 * Work that QML finishes later, such as sheets opening and dialogs closing, is waited for before
 * the next input is sent. Each test ends by checking that QML logged no warnings, so a broken
 * binding fails even where no value is compared.
 */
#include "core/platform/secure_screen.h"
#include "core/theme/fonts.h"
#include "features/assessment/asm_handover.h"
#include "features/assessment/assessment_api.h"
#include "features/assessment/test_runner_state.h"

#include "widgets/leave_guard.h"

#include "tests/core/api/api_fixture.h"
#include "tests/support/qml_smoke.h"

#include <QColor>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using namespace velto::assessment;

namespace {

// Shares an AssessmentApi and a fake secure screen through their global instances. Each test keeps
// its QmlSmoke as a local, so the window is gone before these members are destroyed.
class AsmViewsTest : public velto::test::ApiTest
{
protected:
    AsmViewsTest()
    {
        signIn();
        allowSlowAnswers();
        AssessmentApi::setInstance(&api);
        velto::core::SecureScreen::setInstance(&screen);
    }
    // Both pointers are cleared while the objects still exist, because api and screen are
    // destroyed after this body.
    ~AsmViewsTest() override
    {
        AssessmentApi::setInstance(nullptr);
        velto::core::SecureScreen::setInstance(nullptr);
    }

    AssessmentApi api{*client};
    velto::core::FakeSecureScreen screen;
};

// A proctored test asks for consent, so the button shows its label but has no action until the
// person agrees.
TEST_F(AsmViewsTest, IntroShowsTheTestAndItsButton)
{
    backend.onJson("GET", u"/assessment/blueprints/bp1"_s, 200, Json::parse(R"({"blueprint": {
        "id": "bp1", "title": "Tes Arsip", "mode": "proctored", "integrityPolicy": "flag",
        "itemCount": 5, "durationMin": 15, "units": [{"title": "U1", "count": 5}]}})"));
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Assessment/TestIntroScreen.qml"_s),
                         {QSize(420, 900), {{u"blueprintId"_s, u"bp1"_s}}}));
    // The blueprint comes by request here, so the title appears some time after the screen has
    // loaded.
    ASSERT_TRUE(qml.waitFor([&] { return qml.text(u"introTitle"_s) == u"Tes Arsip"_s; }));
    EXPECT_EQ(qml.text(u"introStart"_s), u"Mulai tes"_s);
    EXPECT_FALSE(qml.property(u"introStart"_s, "hasAction").toBool());
    qml.keepScreenshot(u"asm-intro"_s);
    EXPECT_TRUE(qml.noWarnings());
}

// One question of each kind passes through the runner: choice, true/false, order and match. The
// true/false item has no options in the reply and relies on the built-in pair.
TEST_F(AsmViewsTest, RunnerShowsEveryEditorAndItsBars)
{
    const Json view = Json::parse(R"({"attempt": {"id": "at1", "remainingSec": 250,
        "durationMin": 10}, "items": [
        {"pos": 1, "type": "case", "context": "Kasus", "stem": "S1",
         "options": [{"id": "a", "text": "A"}, {"id": "b", "text": "B"}]},
        {"pos": 2, "type": "truefalse", "stem": "S2"},
        {"pos": 3, "type": "order", "stem": "S3", "options": [{"id": "x", "text": "X"},
                                                              {"id": "y", "text": "Y"}]},
        {"pos": 4, "type": "match", "stem": "S4", "pairs": {"left": [{"id": "l", "text": "L"}],
                                                             "right": [{"id": "r", "text": "R"}]}}]})");
    // Handed over before the screen loads, because the runner takes it while loading; loaded() is
    // checked below without any wait.
    handAttempt(AttemptView::fromJson(view));
    // The pictures show the program's faces and icons.
    (void)velto::core::loadBundledFonts();
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Assessment/TestRunnerScreen.qml"_s),
                         {QSize(900, 900), {{u"attemptId"_s, u"at1"_s}}}));
    auto *runner = qobject_cast<TestRunnerState *>(qml.find(u"testRunnerState"_s));
    ASSERT_NE(runner, nullptr);
    ASSERT_TRUE(runner->loaded());
    EXPECT_EQ(qml.text(u"runnerProgress"_s), u"0/4 terjawab"_s);
    EXPECT_EQ(qml.text(u"runnerNext"_s), u"Berikutnya"_s);
    // 250 seconds are 4 minutes and 10 seconds.
    EXPECT_EQ(qml.property(u"runnerTimer"_s, "text").toString(), u"04:10"_s);
    // Four minutes left is amber from the first frame, not red fading out of the empty clock.
    EXPECT_EQ(qml.property(u"runnerTimer"_s, "color").value<QColor>(),
              qml.property(u"runnerTimer"_s, "ground").value<QColor>());
    qml.keepScreenshot(u"asm-runner-0"_s);
    // The choice tiles stand 10 apart.
    {
        // Only children with the tile's name are measured, since a list holds helper items too.
        // The gap is the second tile's top less the first one's bottom.
        std::vector<QQuickItem *> tiles;
        for (QQuickItem *child : qml.item(u"choiceList"_s)->childItems()) {
            if (child->objectName() == u"optionTile"_s)
                tiles.push_back(child);
        }
        ASSERT_EQ(tiles.size(), 2u);
        EXPECT_DOUBLE_EQ(tiles[1]->y() - (tiles[0]->y() + tiles[0]->height()), 10);
    }
    // Question 0 already has its picture, so the loop takes the other three.
    for (int i = 1; i < 4; ++i) {
        runner->goTo(i);
        ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"runnerStem"_s) != nullptr; }));
        qml.keepScreenshot(u"asm-runner-"_s + QString::number(i));
    }
    // On the last question the next button turns into the submit button.
    EXPECT_EQ(qml.text(u"runnerNext"_s), u"Kumpulkan"_s);
    EXPECT_EQ(qml.text(u"matchLine"_s), u"0 dari 1 butir sudah dipasangkan"_s);
    qml.keepScreenshot(u"asm-runner"_s);
    // The list of questions: the first answered and flagged, the one on screen outlined.
    runner->goTo(0);
    // Answers and flags question 0 through the state, then returns to the last question so that
    // the answered cell and the current cell are different ones.
    runner->pickOption(u"a"_s);
    runner->toggleFlag();
    runner->goTo(3);
    QMetaObject::invokeMethod(qml.root(), "showNavigator");
    // A drawer's position runs from 0 to 1, and 1 means it is fully open. Waiting for it keeps the
    // picture and the text check off a sheet still on its way.
    ASSERT_TRUE(qml.waitFor([&] {
        QObject *sheet = qml.find(u"navigatorSheet"_s);
        return sheet && sheet->property("position").toReal() == 1.0;
    }));
    EXPECT_EQ(qml.text(u"navigatorLine"_s), u"1 dari 4 terjawab · 1 ditandai"_s);
    qml.keepScreenshot(u"asm-navigator"_s);
    EXPECT_TRUE(qml.noWarnings());
}

// Every editor answers from the keyboard as from the pointer: Enter and Space on a focused option,
// true/false side, arrow, partner slot and partner; Escape leaves the partner sheet with nothing
// changed. Each answer reaches the server in its own shape.
TEST_F(AsmViewsTest, EditorsAnswerFromTheKeyboardAndThePointer)
{
    // Each item has two options or pairs, the fewest that can show a toggle, a swap or a choice of
    // partner.
    handAttempt(AttemptView::fromJson(Json::parse(R"({"attempt": {"id": "at1"}, "items": [
        {"pos": 1, "type": "multi", "mode": "multi", "stem": "S1", "options": [
            {"id": "a", "text": "A"}, {"id": "b", "text": "B"}]},
        {"pos": 2, "type": "truefalse", "stem": "S2", "options": [
            {"id": "t", "text": "Benar"}, {"id": "f", "text": "Salah"}]},
        {"pos": 3, "type": "order", "mode": "order", "stem": "S3", "options": [
            {"id": "x", "text": "X"}, {"id": "y", "text": "Y"}]},
        {"pos": 4, "type": "match", "mode": "match", "stem": "S4", "pairs": {
            "left": [{"id": "l1", "text": "L1"}, {"id": "l2", "text": "L2"}],
            "right": [{"id": "r1", "text": "R1"}, {"id": "r2", "text": "R2"}]}}]})")));
    // Each question saves to its own address, so each position needs a route.
    for (int pos = 1; pos <= 4; ++pos)
        backend.onJson("PUT", u"/assessment/attempts/at1/answers/"_s + QString::number(pos), 200,
                       Json::object());
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Assessment/TestRunnerScreen.qml"_s),
                         {QSize(900, 900), {{u"attemptId"_s, u"at1"_s}}}));
    auto *runner = qobject_cast<TestRunnerState *>(qml.find(u"testRunnerState"_s));
    ASSERT_NE(runner, nullptr);
    // The items named so and matching, in the window's visual tree.
    const auto all = [&](const std::function<bool(QQuickItem *)> &match) {
        // Walks the tree depth first, parents before children, so the results come in the order of
        // the items in the scene.
        std::vector<QQuickItem *> out;
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            // isVisible() also takes the parents into account, so items inside a hidden page or a
            // closed sheet are left out.
            if (item->isVisible() && match(item))
                out.push_back(item);
            for (QQuickItem *child : item->childItems())
                walk(child);
        };
        // Starts at the window's content item and not at the screen, because sheets and dialogs
        // are shown in an overlay outside the screen's own item.
        walk(qml.window()->contentItem());
        return out;
    };
    const auto named = [&](const QString &name) {
        // Searches afresh on each call, so a test does not hold on to an item that was rebuilt
        // after an answer changed.
        return all([&](QQuickItem *i) { return i->objectName() == name; });
    };
    const auto press = [&](QQuickItem *item, Qt::Key key) {
        // The key goes to the window and reaches whichever item has the active focus, so the focus
        // has to be set first. The tab reason makes it count as keyboard focus.
        item->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(qml.window(), key);
    };
    // The last answer the server was sent for pos, once its save fell due and went out.
    const auto saved = [&](int pos, const Json &answer) {
        // Saves are delayed on the manual clock, so without this step no request would go out.
        env.clock.advance(std::chrono::milliseconds(1000));
        const QString path = u"/assessment/attempts/at1/answers/"_s + QString::number(pos);
        return qml.waitFor([&] {
            // Searches from the newest request back and judges only the first match, so an older
            // save with the wanted answer cannot pass for the latest one.
            for (auto it = backend.requests().rbegin(); it != backend.requests().rend(); ++it)
                if (it->method == "PUT" && it->path == path)
                    return it->json()["answer"] == answer;
            return false;
        });
    };

    ASSERT_EQ(named(u"optionTile"_s).size(), 2u);
    // The second option is picked before the first, yet the answer is expected as a, b: it follows
    // the order of the options, not of the picks.
    press(named(u"optionTile"_s)[1], Qt::Key_Return);
    press(named(u"optionTile"_s)[0], Qt::Key_Space);
    EXPECT_TRUE(saved(1, Json::parse(R"(["a", "b"])")));
    // A click on a chosen tile takes it out again, which leaves only a.
    ASSERT_TRUE(qml.click(named(u"optionTile"_s)[1]));
    EXPECT_TRUE(saved(1, Json::parse(R"(["a"])")));

    runner->goTo(1);
    ASSERT_TRUE(qml.waitFor([&] { return named(u"trueFalseButton"_s).size() == 2; }));
    // Key_Enter is the keypad's key, while Key_Return used elsewhere is the main one; the editors
    // have to accept both. The answer is a plain text, not a list.
    press(named(u"trueFalseButton"_s)[1], Qt::Key_Enter);
    EXPECT_TRUE(saved(2, Json("f")));

    runner->goTo(2);
    ASSERT_TRUE(qml.waitFor([&] { return named(u"orderCard"_s).size() == 2; }));
    // With two cards only the first can move down, and the arrow on the last is disabled, so one
    // enabled arrow is expected.
    const auto down = all([](QQuickItem *i) {
        return i->property("tooltip").toString() == u"Turunkan"_s && i->isEnabled();
    });
    ASSERT_EQ(down.size(), 1u);
    // Moving x down swaps the two cards, and the whole new order is sent as the answer.
    press(down[0], Qt::Key_Return);
    EXPECT_TRUE(saved(3, Json::parse(R"(["y", "x"])")));

    runner->goTo(3);
    ASSERT_TRUE(qml.waitFor([&] { return named(u"matchSlot"_s).size() == 2; }));
    // Filled by sheetOpen the first time the partner sheet appears and used afterwards to follow
    // its closing.
    QObject *sheet = nullptr;
    const auto sheetOpen = [&] {
        const auto choices = named(u"pairChoice"_s);
        if (choices.empty())
            return false;
        // The sheet is not looked up by name. The search climbs from a partner choice through its
        // visual parents, and from each of those through its object parents, until it meets a
        // drawer. The class is matched by name because its C++ type is private to Qt.
        for (QQuickItem *up = choices[0]; up && !sheet; up = up->parentItem())
            for (QObject *o = up; o && !sheet; o = o->parent())
                if (o->inherits("QQuickDrawer"))
                    sheet = o;
        return sheet && sheet->property("position").toReal() == 1.0;
    };
    press(named(u"matchSlot"_s)[0], Qt::Key_Return);
    ASSERT_TRUE(qml.waitFor(sheetOpen));
    // Escape must close the sheet and leave the pair open; the count below stays at the three
    // questions answered so far.
    QTest::keyClick(qml.window(), Qt::Key_Escape);
    ASSERT_TRUE(qml.waitFor([&] { return !sheet->property("visible").toBool(); }));
    EXPECT_EQ(runner->answeredCount(), 3);
    press(named(u"matchSlot"_s)[0], Qt::Key_Return);
    ASSERT_TRUE(qml.waitFor(sheetOpen));
    // The second partner goes to the first slot, so l1 is paired with r2. l2 stays without a
    // partner, and a partly matched question still counts as answered.
    press(named(u"pairChoice"_s)[1], Qt::Key_Return);
    // The pair is stored once the sheet has closed.
    ASSERT_TRUE(qml.waitFor([&] { return runner->answeredCount() == 4; }));
    EXPECT_TRUE(saved(4, Json::parse(R"({"l1": "r2"})")));

    // The list of questions: Enter on a focused cell opens that question.
    QMetaObject::invokeMethod(qml.root(), "showNavigator");
    QObject *navigator = qml.find(u"navigatorSheet"_s);
    ASSERT_NE(navigator, nullptr);
    ASSERT_TRUE(qml.waitFor([&] { return navigator->property("position").toReal() == 1.0; }));
    // One cell for each of the four questions.
    ASSERT_EQ(named(u"navigatorCell"_s).size(), 4u);
    // The cell at index 1 opens question index 1, and choosing it also closes the list.
    press(named(u"navigatorCell"_s)[1], Qt::Key_Return);
    EXPECT_TRUE(qml.waitFor([&] { return runner->index() == 1; }));
    // Escape dismisses it with nothing chosen: the question on screen stays.
    ASSERT_TRUE(qml.waitFor([&] { return !navigator->property("visible").toBool(); }));
    // Opened again, this time to be dismissed.
    QMetaObject::invokeMethod(qml.root(), "showNavigator");
    ASSERT_TRUE(qml.waitFor([&] { return navigator->property("position").toReal() == 1.0; }));
    QTest::keyClick(qml.window(), Qt::Key_Escape);
    ASSERT_TRUE(qml.waitFor([&] { return !navigator->property("visible").toBool(); }));
    EXPECT_EQ(runner->index(), 1);
    EXPECT_TRUE(qml.noWarnings());
}

// An attempt with an empty list still loads: the screen shows a message, and the bottom bar and
// the timer are hidden. A duration of 0 means there is no time limit.
TEST_F(AsmViewsTest, RunnerWithoutQuestionsShowsNoBar)
{
    handAttempt(AttemptView::fromJson(
        Json::parse(R"({"attempt": {"id": "at1", "durationMin": 0}, "items": []})")));
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Assessment/TestRunnerScreen.qml"_s),
                         {QSize(600, 700), {{u"attemptId"_s, u"at1"_s}}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"runnerEmpty"_s)->isVisible(); }));
    EXPECT_EQ(qml.text(u"runnerEmpty"_s), u"Tidak ada soal."_s);
    EXPECT_FALSE(qml.item(u"runnerBottomBar"_s)->isVisible());
    EXPECT_FALSE(qml.item(u"runnerTimer"_s)->isVisible());
    EXPECT_TRUE(qml.noWarnings());
}

// One question: its button submits at once; the question before submitting counts what is left,
// Escape keeps the person in the test, and its filled button submits.
TEST_F(AsmViewsTest, RunnerSubmitQuestionWithTheMouseAndKeyboard)
{
    handAttempt(AttemptView::fromJson(Json::parse(R"({"attempt": {"id": "at1",
        "remainingSec": 600, "durationMin": 10}, "items": [
        {"pos": 1, "type": "single", "stem": "S1",
         "options": [{"id": "a", "text": "A"}, {"id": "b", "text": "B"}]}]})")));
    // Keeps the submit request unanswered until the test replies, which holds the screen in its
    // submitting state for the checks in between.
    std::optional<velto::test::Responder> heldSubmit;
    backend.on("POST", u"/assessment/attempts/at1/submit"_s,
               [&](const auto &, velto::test::Responder r) { heldSubmit = r; });
    // Both ways of saving have a reply, the single answer and the whole set, so whichever the
    // runner uses before submitting can finish.
    backend.onJson("PUT", u"/assessment/attempts/at1/answers/1"_s, 200, {{"remainingSec", 590}});
    backend.onJson("POST", u"/assessment/attempts/at1/answers"_s, 200, {{"remainingSec", 590}});
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Assessment/TestRunnerScreen.qml"_s),
                         {QSize(600, 800), {{u"attemptId"_s, u"at1"_s}}}));
    auto *runner = qobject_cast<TestRunnerState *>(qml.find(u"testRunnerState"_s));
    ASSERT_NE(runner, nullptr);
    // The only question is both first and last: next already submits, and previous is disabled.
    EXPECT_EQ(qml.text(u"runnerNext"_s), u"Kumpulkan"_s);
    EXPECT_FALSE(qml.item(u"runnerPrevious"_s)->isEnabled());

    // Gives null when the click fails or the dialog does not open, so the caller can stop with its
    // own ASSERT; those macros cannot be used in a lambda that returns a value.
    const auto openQuestion = [&]() -> QObject * {
        if (!qml.click(qml.item(u"runnerNext"_s)))
            return nullptr;
        QObject *dialog = qml.find(u"runnerSubmitDialog"_s);
        if (!dialog || !qml.waitFor([&] { return dialog->property("opened").toBool(); }))
            return nullptr;
        return dialog;
    };
    const auto stat = [&](const char *name, const char *property) {
        return qml.property(QString::fromLatin1(name), property);
    };
    // Each case gives whether the question gets answered first, the count expected as unanswered,
    // and the note under the counts.
    struct Case
    {
        bool answer;
        const char *unanswered;
        QString note;
    };
    const Case cases[] = {
        {false, "1",
         u"Soal yang belum dijawab dinilai 0. Setelah dikumpulkan, jawaban tidak dapat diubah."_s},
        {true, "0", u"Setelah dikumpulkan, jawaban tidak dapat diubah."_s},
    };
    // The order of the cases matters: the answer picked for the second one stays, so the
    // unanswered case has to come first and be left with Escape.
    for (const Case &c : cases) {
        if (c.answer)
            runner->pickOption(u"a"_s);
        QObject *dialog = openQuestion();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(stat("submitAnswered", "value").toString(),
                  c.answer ? u"1 dari 1"_s : u"0 dari 1"_s);
        EXPECT_EQ(stat("submitUnanswered", "value").toString(), QString::fromLatin1(c.unanswered));
        EXPECT_EQ(stat("submitNote", "text").toString(), c.note);
        if (!c.answer) {
            // An open question stands out: its count has another colour than the flagged count,
            // which is 0 here.
            EXPECT_NE(stat("submitUnanswered", "tone").value<QColor>(),
                      stat("submitFlagged", "tone").value<QColor>());
            QTest::keyClick(qml.window(), Qt::Key_Escape);
            ASSERT_TRUE(qml.waitFor([&] { return !dialog->property("visible").toBool(); }));
            EXPECT_FALSE(runner->submitting());
        } else {
            // Nothing left and nothing flagged: both counts are in the same quiet colour.
            EXPECT_EQ(stat("submitUnanswered", "tone").value<QColor>(),
                      stat("submitFlagged", "tone").value<QColor>());
            qml.keepScreenshot(u"asm-runner-submit"_s);
            // The buttons are looked up from the dialog's footer, so a button of the same name
            // elsewhere cannot be pressed by mistake.
            QQuickItem *footer = dialog->property("footer").value<QQuickItem *>();
            ASSERT_TRUE(qml.click(velto::test::QmlSmoke::findItem(footer, u"dialogFilled"_s)));
        }
    }
    ASSERT_TRUE(qml.waitFor([&] { return heldSubmit.has_value(); }));
    // While the answers go in, a way out asks nothing and goes nowhere.
    EXPECT_TRUE(runner->submitting());
    // The guard is what decides whether the screen may be left, so it is asked directly instead of
    // through a button.
    auto *guard = velto::core::LeaveGuard::holdingIn(qml.item(u"testRunnerScreen"_s));
    ASSERT_NE(guard, nullptr);
    bool left = false;
    guard->tryLeave([&] { left = true; });
    // Lets queued events run, so a callback or dialog that was only postponed would show up in the
    // checks below.
    QCoreApplication::processEvents();
    EXPECT_FALSE(left);
    // The refused request is not kept waiting either; otherwise it could take the person away once
    // the submit finishes.
    EXPECT_FALSE(guard->isPending());
    EXPECT_EQ(qml.find(u"runnerLeaveDialog"_s), nullptr);
    // Releases the held request; only now may the runner close.
    heldSubmit->json(200, {{"attempt", {{"id", "at1"}}}, {"result", {{"score", 100}}}});
    ASSERT_TRUE(qml.waitFor([&] { return runner->closed(); }));
    // One press leads to one submit, although the dialog was opened twice.
    EXPECT_EQ(backend.count("POST", u"/assessment/attempts/at1/submit"_s), 1);
    // The result goes to the result screen with the location.
    const std::optional<ResultView> handed = takeResult(u"at1"_s);
    ASSERT_TRUE(handed.has_value());
    EXPECT_DOUBLE_EQ(handed->result.score, 100);
    EXPECT_TRUE(qml.noWarnings());
}

// The close button asks first: Escape keeps the person in the test, "Keluar" leaves without
// submitting. Choosing the question on screen again in the list shows it from its top.
TEST_F(AsmViewsTest, RunnerLeavesOnlyWhenAskedAndTheListShowsAQuestionFromItsTop)
{
    // About 3800 characters, far more than a window 500 high can show, so the question has to
    // scroll.
    const QString stem = u"Bacalah baik-baik. "_s.repeated(200);
    Json view = Json::parse(R"({"attempt": {"id": "at1", "remainingSec": 600, "durationMin": 10},
        "items": [{"pos": 1, "type": "single",
                   "options": [{"id": "a", "text": "A"}, {"id": "b", "text": "B"}]},
                  {"pos": 2, "type": "single",
                   "options": [{"id": "a", "text": "A"}, {"id": "b", "text": "B"}]}]})");
    // Added after parsing, since the raw literal above cannot hold a computed text.
    view["items"][0]["stem"] = stem.toStdString();
    handAttempt(AttemptView::fromJson(view));
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Assessment/TestRunnerScreen.qml"_s),
                         {QSize(600, 500), {{u"attemptId"_s, u"at1"_s}}}));
    auto *runner = qobject_cast<TestRunnerState *>(qml.find(u"testRunnerState"_s));
    ASSERT_NE(runner, nullptr);
    int backs = 0;
    QObject::connect(runner, &TestRunnerState::leaveReady, [&] { ++backs; });

    QQuickItem *question = qml.item(u"runnerQuestion"_s);
    // The content has to be more than 100 taller than the view, or the scroll position set next
    // would lie beyond its end.
    ASSERT_TRUE(qml.waitFor(
        [&] { return question->property("contentHeight").toReal() > question->height() + 100; }));
    question->setProperty("contentY", 100);
    QMetaObject::invokeMethod(qml.root(), "showNavigator");
    QObject *sheet = qml.find(u"navigatorSheet"_s);
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(qml.waitFor([&] { return sheet->property("position").toReal() == 1.0; }));
    // The first cell is the question on screen.
    ASSERT_TRUE(qml.click(qml.item(u"navigatorCell"_s)));
    ASSERT_TRUE(qml.waitFor([&] { return !sheet->property("visible").toBool(); }));
    // The index does not change when the current question is chosen again, so the scroll back to
    // the top cannot come from a change of question.
    EXPECT_EQ(question->property("contentY").toReal(), 0);
    EXPECT_EQ(runner->index(), 0);

    const auto closeButton = [&]() -> QQuickItem * {
        // The close button is found by its glyph: the first item in the bar, searched depth first,
        // whose glyph is close.
        std::function<QQuickItem *(QQuickItem *)> walk = [&](QQuickItem *from) -> QQuickItem * {
            if (from->property("glyph").toString() == u"close"_s)
                return from;
            for (QQuickItem *child : from->childItems())
                if (QQuickItem *found = walk(child))
                    return found;
            return nullptr;
        };
        return walk(qml.item(u"runnerBar"_s));
    };
    // Like the submit helper, this gives null when the dialog does not open, and it is used twice:
    // once to stay and once to leave.
    const auto askToLeave = [&]() -> QObject * {
        if (!qml.click(closeButton()))
            return nullptr;
        QObject *dialog = qml.find(u"runnerLeaveDialog"_s);
        if (!dialog || !qml.waitFor([&] { return dialog->property("opened").toBool(); }))
            return nullptr;
        return dialog;
    };
    QObject *dialog = askToLeave();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->property("message").toString(),
              u"Jawaban Anda sudah tersimpan, tetapi waktu tetap berjalan. Anda dapat melanjutkan "
              u"dari Beranda Asesmen sebelum waktu habis."_s);
    QTest::keyClick(qml.window(), Qt::Key_Escape);
    ASSERT_TRUE(qml.waitFor([&] { return !dialog->property("visible").toBool(); }));
    EXPECT_FALSE(runner->closed());

    // The second press opens the same dialog object again, not a new one, so the earlier pointer
    // still holds.
    ASSERT_EQ(askToLeave(), dialog);
    QQuickItem *footer = dialog->property("footer").value<QQuickItem *>();
    // The quiet button is the one that leaves, and the filled one keeps the person in the test.
    ASSERT_TRUE(qml.click(velto::test::QmlSmoke::findItem(footer, u"dialogQuiet"_s)));
    // leaveReady arrives once, and no submit request has gone out, so the attempt stays open on
    // the server.
    ASSERT_TRUE(qml.waitFor([&] { return backs == 1; }));
    EXPECT_TRUE(runner->closed());
    EXPECT_EQ(backend.count("POST", u"/assessment/attempts/at1/submit"_s), 0);
    EXPECT_TRUE(qml.noWarnings());
}

// The reply has no passed flag, so the result counts as not passed. Because it also sets a minimum
// for each unit, the verdict names both limits, 70 and 60.
TEST_F(AsmViewsTest, ResultShowsTheScoreVerdictAndReview)
{
    handResult(u"at1"_s, ResultView::fromJson(Json::parse(R"({"attempt": {"id": "at1",
        "title": "Tes Arsip", "autoSubmitted": true, "blueprintId": "bp1"},
        "result": {"score": 55, "passScore": 70, "unitMin": 60,
        "units": [{"title": "U1", "score": 55, "items": 4}],
        "recommendations": [{"unit": "u1", "title": "Materi U1", "reason": "Ulas", "score": 55}],
        "review": [{"pos": 1, "stem": "S", "explanation": "E"}]}})")));
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Assessment/ResultScreen.qml"_s),
                         {QSize(420, 1400), {{u"attemptId"_s, u"at1"_s}}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.text(u"resultTitle"_s) == u"Tes Arsip"_s; }));
    EXPECT_EQ(qml.text(u"resultVerdict"_s),
              u"Nilai lulus 70 dengan setiap unit minimal 60. Pelajari rekomendasi di bawah lalu "
              u"coba lagi."_s);
    // Waited for apart from the title, so the ring's number may reach 55 later than the first
    // frame.
    EXPECT_TRUE(qml.waitFor([&] { return qml.text(u"scoreRingValue"_s) == u"55"_s; }));
    QQuickItem *card = qml.item(u"reviewCard"_s);
    ASSERT_NE(card, nullptr);
    // The card opens its explanation on a click and closes it on Enter once it has the focus.
    ASSERT_TRUE(qml.click(card));
    EXPECT_TRUE(card->property("expanded").toBool());
    // The spoken label names what the next press will do, so an open card offers to close.
    EXPECT_TRUE(card->property("accessibleLabel").toString().endsWith(u", Tutup pembahasan"_s));
    card->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(qml.window(), Qt::Key_Return);
    // The same action toggles the card: the click opened it and Enter closes it.
    EXPECT_FALSE(card->property("expanded").toBool());
    qml.keepScreenshot(u"asm-result"_s);
    EXPECT_TRUE(qml.noWarnings());
}

// A reviewed question's reference, once the card is open, opens its address from the pointer and
// from Enter; a reference without an address does nothing.
TEST_F(AsmViewsTest, ReviewReferenceOpensFromThePointerAndEnter)
{
    velto::test::QmlSmoke qml;
    // Only the card is loaded, with its data written inline. The handler builds a new list each
    // time instead of adding to the old one, because QML notices an assignment but not a change
    // inside a list.
    ASSERT_TRUE(qml.loadSource(R"(import QtQuick
import Velto.Assessment
Item {
    width: 500
    height: 400
    property var opened: []
    ReviewCard {
        objectName: "card"
        width: 500
        card: ({"status": "bad", "statusLabel": "Salah", "header": "Soal 1", "stem": "S",
                "expandable": true, "explanation": "", "reference": "UU 43 · Pasal 1",
                "refUrl": "https://example.invalid/uu43"})
        onReferenceOpened: url => parent.opened = parent.opened.concat([url])
    }
})"));
    QQuickItem *card = qml.item(u"card"_s);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(qml.click(card));
    QQuickItem *reference = qml.item(u"reviewReference"_s);
    // The reference appears only once the card is open, so it cannot be clicked before that.
    ASSERT_TRUE(qml.waitFor([&] { return reference->isVisible(); }));
    ASSERT_TRUE(qml.click(reference));
    reference->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(qml.window(), Qt::Key_Return);
    // One address from the click and one from Enter; a third would mean that one press was counted
    // twice.
    EXPECT_EQ(qml.root()->property("opened").toStringList(),
              (QStringList{u"https://example.invalid/uu43"_s, u"https://example.invalid/uu43"_s}));
    // A press on the reference must not reach the card beneath it, which would close the card.
    EXPECT_TRUE(card->property("expanded").toBool());
    EXPECT_TRUE(qml.noWarnings());
}

// A new badge is celebrated through the engagement overlay once, and reported seen when it closes.
TEST_F(AsmViewsTest, ResultCelebratesANewBadgeOnce)
{
    backend.onJson("POST", u"/assessment/badges/seen"_s, 200, Json::object());
    // The empty iconUrl means the badge has no icon, so the overlay has no picture to request.
    handResult(u"at2"_s, ResultView::fromJson(Json::parse(R"({"attempt": {"id": "at2",
        "title": "Tes Arsip"}, "result": {"score": 91, "passed": true, "tier": 3,
        "badge": {"id": "b9", "title": "Pengelola Arsip", "tier": 3, "isNew": true, "iconUrl": "",
                  "trackName": "Kearsipan", "levelLabel": "Dasar", "score": 91}}})")));
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Assessment/ResultScreen.qml"_s),
                         {QSize(900, 1000), {{u"attemptId"_s, u"at2"_s}}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.text(u"celebrationName"_s) != QString(); }));
    EXPECT_EQ(qml.text(u"celebrationName"_s), u"Pengelola Arsip · Emas"_s);
    EXPECT_EQ(qml.text(u"celebrationNext"_s), u"Keren!"_s);
    // The badge is not reported while the celebration is still open; otherwise one cut short would
    // be lost.
    EXPECT_EQ(backend.count("POST", u"/assessment/badges/seen"_s), 0);
    QObject *overlay = qml.find(u"celebrationOverlay"_s);
    // The overlay may be found among the objects or only in the visual tree, so both are tried.
    if (!overlay)
        overlay = qml.item(u"celebrationOverlay"_s);
    ASSERT_NE(overlay, nullptr);
    QMetaObject::invokeMethod(overlay, "close");
    ASSERT_TRUE(
        qml.waitFor([&] { return backend.count("POST", u"/assessment/badges/seen"_s) == 1; }));
    // The report is the last request sent and names the badge by its id in a list.
    EXPECT_EQ(backend.requests().back().json(), Json::parse(R"({"ids": ["b9"]})"));
    qml.keepScreenshot(u"asm-celebration"_s);
    EXPECT_TRUE(qml.noWarnings());
}

// A long review shows its first eight cards and a button for the rest, pressed with the pointer
// or from the keyboard; a review of eight shows them all without the button.
TEST_F(AsmViewsTest, ReviewShowsEightThenAllOnRequest)
{
    // Counts the visible cards only, so cards that exist but are held back do not count.
    const auto cards = [](QQuickItem *from) {
        int count = 0;
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (item->objectName() == u"reviewCard"_s && item->isVisible())
                ++count;
            for (QQuickItem *child : item->childItems())
                walk(child);
        };
        walk(from);
        return count;
    };
    const struct
    {
        int items;
        bool keyboard;
    } cases[] = {{12, false}, {12, true}, {8, false}};
    for (const auto &c : cases) {
        // Adds the case to each failure message, since all three run through the same checks.
        SCOPED_TRACE(testing::Message() << c.items << (c.keyboard ? " keyboard" : " pointer"));
        Json review = Json::array();
        // Out of order on the wire: the cards follow the questions' positions.
        for (int pos = c.items; pos >= 1; --pos)
            review.push_back({{"pos", pos},
                              {"stem", "Soal nomor " + std::to_string(pos)},
                              {"correct", pos % 2 == 0},
                              {"explanation", "Penjelasan"}});
        // Each case has its own id, rv12p, rv12k and rv8p, so a result handed over for one cannot
        // turn up in another.
        const QString id = u"rv"_s + QString::number(c.items) + (c.keyboard ? u"k"_s : u"p"_s);
        Json reply = Json::parse(R"({"attempt": {"title": "Latihan"}, "result": {"score": 50}})");
        reply["attempt"]["id"] = id.toStdString();
        reply["result"]["review"] = review;
        handResult(id, ResultView::fromJson(reply));
        // A new window for each case, so opened cards and focus do not carry over.
        velto::test::QmlSmoke qml;
        ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Assessment/ResultScreen.qml"_s),
                             {QSize(480, 2600), {{u"attemptId"_s, id}}}));
        QQuickItem *content = qml.window()->contentItem();
        // Twelve entries show eight cards at first, and eight show all of them.
        ASSERT_TRUE(qml.waitFor([&] { return cards(content) == std::min(c.items, 8); }));
        QQuickItem *all = qml.item(u"reviewAll"_s);
        ASSERT_NE(all, nullptr);
        // Eight is the edge: nothing is held back, so the button stays hidden and the rest of the
        // steps do not apply.
        if (c.items <= 8) {
            EXPECT_FALSE(all->isVisible());
            EXPECT_TRUE(qml.noWarnings());
            continue;
        }
        EXPECT_TRUE(all->isVisible());
        EXPECT_EQ(all->property("text").toString(),
                  u"Tampilkan semua ("_s + QString::number(c.items) + u")"_s);
        const QQuickItem *first = qml.item(u"reviewCard"_s);
        ASSERT_NE(first, nullptr);
        // The entries were sent from last to first, so question 1 in the first card shows that
        // they were sorted.
        EXPECT_EQ(first->property("card").toMap().value(u"stem"_s).toString(), u"Soal nomor 1"_s);
        if (c.keyboard) {
            // The button has the focus when it disappears, which is why the focus has to go
            // somewhere definite below.
            all->forceActiveFocus(Qt::TabFocusReason);
            QTest::keyClick(qml.window(), Qt::Key_Return);
        } else {
            qml.keepScreenshot(u"asm-review-eight"_s);
            ASSERT_TRUE(qml.click(all));
        }
        ASSERT_TRUE(qml.waitFor([&] { return cards(content) == c.items; }));
        EXPECT_FALSE(all->isVisible());
        if (c.keyboard) {
            // The keys carry on where the new cards begin, not from the window's start.
            QQuickItem *focused = qml.window()->activeFocusItem();
            ASSERT_NE(focused, nullptr);
            // Eight cards were already there, so the first new one is question 9.
            EXPECT_EQ(focused->objectName(), u"reviewCard"_s);
            EXPECT_EQ(focused->property("card").toMap().value(u"stem"_s).toString(),
                      u"Soal nomor 9"_s);
        } else {
            qml.keepScreenshot(u"asm-review-all"_s);
        }
        EXPECT_TRUE(qml.noWarnings());
    }
}

} // namespace
