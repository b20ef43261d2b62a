/*
 * Loads the real QML screens of the forms feature in a window and checks what a person would see
 * and could press. The backend's answers are registered before a screen is loaded, since loading
 * it starts the requests; the test then waits for an item by its object name, because items appear
 * some frames after the data. Where only drawing can tell, it looks at the pixels of a grabbed
 * frame. Actions go either through the state object found inside the loaded tree or through key
 * presses, and each screen must end without a QML warning.
 */
#include "core/theme/velto_palette.h"
#include "features/forms/form_builder_state.h"
#include "features/forms/form_fill_state.h"
#include "features/forms/form_responses_state.h"
#include "features/forms/forms_api.h"

#include "tests/core/api/api_fixture.h"
#include "tests/support/qml_smoke.h"
#include "widgets/back_layers.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using namespace velto::forms;

namespace {

// The window of a view: 1280 wide, or VELTO_SHOT_WIDTH when a person looks at the pictures
// (VELTO_SHOT_DARK=1 draws them dark).
QSize windowSize()
{
    // An unset variable or one that is no number reads as 0, which falls back to 1280 just as a
    // negative one does.
    const int width = qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH");
    return {width > 0 ? width : 1280, 900};
}

// Sets up two things shared by the whole process, the API instance and the colours. Both are put
// back in the destructor, so a run with dark pictures does not colour the tests that follow.
class FormsViewsTest : public velto::test::ApiTest
{
protected:
    FormsViewsTest()
    {
        signIn();
        FormsApi::setInstance(&api);
        velto::core::VeltoColors::use(qEnvironmentVariableIntValue("VELTO_SHOT_DARK") == 1);
    }
    ~FormsViewsTest() override
    {
        FormsApi::setInstance(nullptr);
        velto::core::VeltoColors::use(false);
    }

    FormsApi api{*client};
};

TEST_F(FormsViewsTest, FillScreenDrawsEveryTypeAndTheConsent)
{
    Json questions = Json::array();
    // The order matters further down, where questions are picked by index: 5 is the multiple
    // choice, 9 the rating and 15, the last, the statement.
    for (const char *type : {"short_text", "long_text", "email", "phone", "number",
                             "multiple_choice", "checkboxes", "dropdown", "linear_scale", "rating",
                             "date", "time", "datetime", "file_upload", "grid", "statement"}) {
        // A blank question brings its own id and whatever its type needs, such as options or a
        // grid, so only the title and the flag are set here.
        Json q = FQuestion::blank(QTypes::of(QString::fromUtf8(type))).toJson();
        q["title"] = std::string("Soal ") + type;
        q["required"] = true;
        questions.push_back(q);
    }
    questions[5]["allowOther"] = true;
    Json reply = Json::parse(R"({"form": {"slug": "s", "title": "Semua tipe",
        "availability": {"open": true}, "settings": {"pdpNotice": "Data aman."}}, "canSubmit": true})");
    // The additional braces make sections an array with one object in it; with a pair fewer it
    // would become an object.
    reply["form"]["schema"] = {{"sections", {{{"id", "s1"}, {"questions", questions}}}}};
    backend.onJson("GET", u"/forms/fill/s"_s, 200, reply);
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Forms/FormFillScreen.qml"_s),
                         {windowSize(), {{u"slug"_s, u"s"_s}}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.text(u"fillHeaderTitle"_s) == u"Semua tipe"_s; }));
    EXPECT_EQ(qml.text(u"fillMain"_s), u"Kirim"_s);
    // The form has a notice on personal data, and that is what calls for the consent.
    EXPECT_TRUE(qml.property(u"consentCard"_s, "visible").toBool());
    // The cards past the first dozen follow a few frames later.
    EXPECT_TRUE(qml.waitFor([&] {
        return qml.item(u"question_"_s + QString::fromStdString(questions[15]["id"])) != nullptr;
    }));
    qml.keepScreenshot(u"forms-fill"_s);

    // Stars up to the rating are filled; the others are the outlined star.
    auto *fill = qml.root()->findChild<FormFillState *>();
    ASSERT_TRUE(fill);
    const QString rating = QString::fromStdString(questions[9]["id"]);
    const auto glyphs = [&] {
        QStringList out;
        for (int star = 1; star <= 5; ++star) {
            // A star that is not there yet reads "-", so the comparison fails with a readable list
            // instead of a null pointer.
            QQuickItem *item = qml.item(u"star_"_s + QString::number(star));
            out << (item ? item->property("glyph").toString() : u"-"_s);
        }
        return out;
    };
    // Without an answer all five are outlined. After 3 the first three are filled and the last two
    // are not; the change reaches the items through bindings, so it is waited for.
    EXPECT_EQ(glyphs(), QStringList(5, u"star_border"_s));
    fill->setPoint(rating, 3);
    EXPECT_TRUE(qml.waitFor([&] {
        return glyphs() ==
               QStringList({u"star"_s, u"star"_s, u"star"_s, u"star_border"_s, u"star_border"_s});
    })) << glyphs().join(u' ').toStdString();
    EXPECT_TRUE(qml.noWarnings());
}

// The box around the pixels of one colour inside an item as the window draws it (or inside the
// part within of it), in the item's own places; empty when there are none.
QRect pixelsOf(const QImage &frame, QQuickItem *item, QColor colour, QRect within = {})
{
    // A null rectangle, the default, stands for the whole item.
    if (within.isNull())
        within = QRect(0, 0, int(item->width()), int(item->height()));
    // Scene places are used as pixel places, which holds for a frame with one pixel to each unit.
    const QRect area = within.translated(item->mapToScene(QPointF(0, 0)).toPoint());
    // Smoothed letters have few pixels of the pure colour. Up to 24 off in each channel still
    // counts, which takes in the slightly blended ones and keeps other colours out.
    const auto near = [](int a, int b) { return std::abs(a - b) <= 24; };
    QRect found;
    // Cut to the frame, as an item may reach past the window and there are no pixels to read
    // there.
    for (int y = std::max(area.top(), 0); y <= std::min(area.bottom(), frame.height() - 1); ++y) {
        for (int x = std::max(area.left(), 0); x <= std::min(area.right(), frame.width() - 1);
             ++x) {
            const QColor pixel = frame.pixelColor(x, y);
            if (near(pixel.red(), colour.red()) && near(pixel.green(), colour.green()) &&
                near(pixel.blue(), colour.blue()))
                found |= QRect(x - area.left(), y - area.top(), 1, 1);
        }
    }
    return found;
}

TEST_F(FormsViewsTest, RequiredMarkFollowsTheTitlesLastWordAsItWraps)
{
    // required is what the form says, marked is what should be seen; the statement is the case
    // where the two differ.
    struct Case
    {
        const char *id;
        const char *type;
        std::string title;
        bool required;
        bool marked;
    };
    const std::string longTitle = "Seberapa sering Anda makan siang di kantin kantor lantai tiga "
                                  "selama empat minggu terakhir bersama rekan satu tim?";
    const std::vector<Case> cases = {
        {"qShort", "short_text", "Nama", true, true},
        {"qLong", "long_text", longTitle, true, true},
        {"qOptional", "short_text", longTitle, false, false},
        // The author's text is shown as typed, markup and all.
        {"qTags", "email", "<b>Surel</b> & <i>kontak</i>", true, true},
        // A statement has no answer, so no mark either.
        {"qStatement", "statement", "Terima kasih", true, false},
    };
    Json questions = Json::array();
    for (const Case &c : cases) {
        Json q = FQuestion::blank(QTypes::of(QString::fromUtf8(c.type))).toJson();
        q["id"] = c.id;
        q["title"] = c.title;
        q["required"] = c.required;
        questions.push_back(q);
    }
    Json reply = Json::parse(R"({"form": {"slug": "s", "title": "Judul",
        "availability": {"open": true}}, "canSubmit": true})");
    reply["form"]["schema"] = {{"sections", {{{"id", "s1"}, {"questions", questions}}}}};
    backend.onJson("GET", u"/forms/fill/s"_s, 200, reply);
    velto::test::QmlSmoke qml;
    // Narrow, so that the long titles take several lines.
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Forms/FormFillScreen.qml"_s),
                         {QSize(400, 1400), {{u"slug"_s, u"s"_s}}}));
    // The statement is the last question, so once its card exists those before it do too.
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"question_qStatement"_s) != nullptr; }));
    qml.keepScreenshot(u"forms-required-mark"_s);
    QCoreApplication::processEvents();
    // One picture serves all cases. It is taken 1400 high so that every card is in it; whatever
    // lies below the window would have no pixels to find.
    const QImage frame = qml.window()->grabWindow();

    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        QQuickItem *card = qml.item(u"question_"_s + QString::fromUtf8(c.id));
        ASSERT_NE(card, nullptr);
        QQuickItem *title = velto::test::QmlSmoke::findItem(card, u"questionTitle"_s);
        ASSERT_NE(title, nullptr);
        // The mark is found by its colour, which the title's own text does not use.
        const QRect mark = pixelsOf(frame, title, velto::core::VeltoColors::bad());
        if (!c.marked) {
            EXPECT_TRUE(mark.isEmpty()) << mark.x() << "," << mark.y();
            continue;
        }
        ASSERT_FALSE(mark.isEmpty());
        // On the last line, just after the text's last letters there, inside the title's width.
        const int lines = title->property("lineCount").toInt();
        const qreal contentHeight = title->property("contentHeight").toReal();
        // The height of the lines before the last one is where the last line begins: three lines
        // of 60 together put that at 40.
        EXPECT_GE(mark.top(), contentHeight * (lines - 1) / lines);
        const QRect text = pixelsOf(frame, title, velto::core::VeltoColors::text());
        ASSERT_FALSE(text.isEmpty());
        // The text must end less than a line's height below the top of the mark; if it went on
        // further, the mark would stand on an earlier line.
        EXPECT_LT(text.bottom(), mark.top() + contentHeight / lines);
        // Only a strip as high as the mark is searched. Over the whole title, a longer line above
        // would give the right edge and hide a wrong gap.
        const QRect lastLine = pixelsOf(frame, title, velto::core::VeltoColors::text(),
                                        QRect(0, mark.top(), int(title->width()), mark.height()));
        ASSERT_FALSE(lastLine.isEmpty());
        EXPECT_LT(lastLine.right(), mark.left());
        // Close behind the last letter, not pushed to the edge of the title.
        EXPECT_LT(mark.left() - lastLine.right(), 12);
        EXPECT_LE(mark.right(), title->width());
        // Were the tags taken as markup, they would vanish and the drawn text would be narrower
        // than the typed one. The 6 is leeway between measured and drawn letters.
        if (c.title.front() == '<') {
            const QFontMetricsF metrics(title->property("font").value<QFont>());
            EXPECT_GE(text.width(), metrics.horizontalAdvance(QString::fromStdString(c.title)) - 6);
        }
    }
    QQuickItem *longTitleItem =
        velto::test::QmlSmoke::findItem(qml.item(u"question_qLong"_s), u"questionTitle"_s);
    // Makes sure the title did wrap; on a single line the checks of the last line would say
    // nothing.
    EXPECT_GE(longTitleItem->property("lineCount").toInt(), 3);
    EXPECT_TRUE(qml.noWarnings());
}

// An open form with twelve responses. Section 1 holds q1 and q2 and section 2 holds q3, which the
// index arguments below count on; the test of the refused publication replaces the status and the
// questions.
const char *kBuilderForm = R"({"form": {"id": "f1", "status": "open", "slug": "survei",
  "title": "Survei kantin", "role": "owner", "owner": {"sub": "u1", "name": "Ani"},
  "responseCount": 12, "settings": {"pdpNotice": "Data aman."},
  "availability": {"open": true}, "schema": {"sections": [
    {"id": "s1", "title": "Awal", "questions": [
      {"id": "q1", "type": "multiple_choice", "title": "Hadir?", "required": true,
       "options": [{"id": "o1", "label": "Ya"}, {"id": "o2", "label": "Tidak"}],
       "logic": {"o2": "s2"}},
      {"id": "q2", "type": "grid", "title": "Minat", "grid": {"rows": [{"id": "r", "label": "Pagi"}],
       "columns": [{"id": "c", "label": "Senam"}]}}]},
    {"id": "s2", "title": "Akhir", "questions": [{"id": "q3", "type": "file_upload",
      "title": "Berkas"}]}]}}})";

TEST_F(FormsViewsTest, BuilderShowsSectionsAndTheEditor)
{
    backend.onJson("GET", u"/forms/f1"_s, 200, Json::parse(kBuilderForm));
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Forms/FormBuilderScreen.qml"_s),
                         {windowSize(), {{u"formId"_s, u"f1"_s}}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"qc-q1"_s) != nullptr; }));
    // The form is open already, so the main button offers sharing.
    EXPECT_EQ(qml.text(u"builderPublish"_s), u"Bagikan"_s);
    // The first part is the form's response count. The second is the default audience, as the
    // form's settings name none.
    EXPECT_EQ(qml.text(u"builderBottomLine"_s), u"12 respons · Semua VELTO ID"_s);
    auto *builder = qml.root()->findChild<FormBuilderState *>();
    ASSERT_TRUE(builder);
    builder->select(u"q1"_s);
    // qc-q1 is there from the start, while qt-q1 only comes with the selection, so its presence
    // shows that the card has opened.
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"qt-q1"_s) != nullptr; }));
    qml.keepScreenshot(u"forms-builder"_s);

    // The share sheet's QR code is 180 across.
    QMetaObject::invokeMethod(qml.find(u"formShareSheet"_s), "show", Q_ARG(bool, true),
                              Q_ARG(QString, u"Survei kantin"_s),
                              Q_ARG(QString, u"https://forms.demo.invalid/f/survei"_s));
    // The code may exist before the sheet is shown, so being there is not enough.
    ASSERT_TRUE(qml.waitFor([&] {
        QQuickItem *qr = qml.item(u"shareQr"_s);
        return qr && qr->isVisible();
    }));
    EXPECT_EQ(qml.item(u"shareQr"_s)->width(), 180);
    EXPECT_EQ(qml.item(u"shareQr"_s)->height(), 180);
    qml.keepScreenshot(u"forms-share"_s);
    QMetaObject::invokeMethod(qml.find(u"formShareSheet"_s), "close");

    // Adding, moving and deleting questions keep the cards of the others.
    const QPointer<QQuickItem> grid = qml.item(u"qc-q2"_s);
    // A QPointer turns null when its item is destroyed. A card built anew under the same name can
    // so not pass for the old one, even at the same address.
    const QPointer<QQuickItem> file = qml.item(u"qc-q3"_s);
    builder->addQuestion(0, u"rating"_s);
    // The added question is selected right away, which is how its new id is learnt.
    const QString added = builder->selectedId();
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"qe-"_s + added) != nullptr; }));
    // The section reads q1, q2, new. Moving index 1 down gives q1, new, q2, so q2 is then looked
    // for at index 2.
    builder->moveQuestion(0, 1, 1);
    ASSERT_TRUE(qml.waitFor([&] {
        return builder->sections()[0].toMap()[u"questions"_s].toList()[2].toMap()[u"id"_s] ==
               u"q2"_s;
    }));
    // Index 0 is still q1, the only card that may disappear.
    builder->deleteQuestion(0, 0);
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"qc-q1"_s) == nullptr; }));
    EXPECT_TRUE(grid && qml.item(u"qc-q2"_s) == grid);
    EXPECT_TRUE(file && qml.item(u"qc-q3"_s) == file);
    // The question being edited keeps its open editor while its neighbours move and go.
    EXPECT_NE(qml.item(u"qe-"_s + added), nullptr);
    EXPECT_TRUE(qml.noWarnings());
}

// At a desk the choices, the scale points and a folded question card are reached with Tab and
// pressed with Space, Return or Enter, as buttons are.
TEST_F(FormsViewsTest, ChoicesScalePointsAndQuestionCardsTakeTheKeyboard)
{
    backend.onJson("GET", u"/forms/fill/k"_s, 200, Json::parse(R"({"form": {"slug": "k",
        "title": "Papan ketik", "availability": {"open": true}, "schema": {"sections": [
        {"id": "s1", "questions": [
          {"id": "m", "type": "multiple_choice", "title": "Hadir?",
           "options": [{"id": "ya", "label": "Ya"}, {"id": "tidak", "label": "Tidak"}]},
          {"id": "n", "type": "linear_scale", "title": "Nilai", "scale": {"min": 1, "max": 3}}]}]}},
        "canSubmit": true})"));
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Forms/FormFillScreen.qml"_s),
                         {windowSize(), {{u"slug"_s, u"k"_s}}}));
    auto *fill = qml.root()->findChild<FormFillState *>();
    ASSERT_TRUE(fill);
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"question_n"_s) != nullptr; }));
    // Keys go to the item with active focus, and that needs an active window.
    qml.window()->requestActivate();
    // Tab until the focus stands on a named control; the name it reads, or "" after 20 presses.
    const auto tabTo = [&](const QString &name) {
        // True as soon as the focused item's accessible name matches. The limit of 20 turns a
        // control that cannot be reached into a failure instead of an endless loop. A second call
        // goes on from where the first one stopped.
        for (int i = 0; i < 20; ++i) {
            QTest::keyClick(qml.window(), Qt::Key_Tab);
            QQuickItem *focus = qml.window()->activeFocusItem();
            QAccessibleInterface *node =
                focus ? QAccessible::queryAccessibleInterface(focus) : nullptr;
            if (node && node->text(QAccessible::Name) == name)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(tabTo(u"Tidak"_s));
    QTest::keyClick(qml.window(), Qt::Key_Space);
    // The label was used to find the choice, but the answer holds the option's id.
    EXPECT_EQ(fill->answers()[u"m"_s].toString(), u"tidak"_s);
    // A scale point is read out as its number. The scale runs from 1 to 3, so this is the middle
    // one, and its answer is a number too.
    ASSERT_TRUE(tabTo(u"2"_s));
    QTest::keyClick(qml.window(), Qt::Key_Return);
    EXPECT_EQ(fill->answers()[u"n"_s].toInt(), 2);
    EXPECT_TRUE(qml.noWarnings());

    backend.onJson("GET", u"/forms/f1"_s, 200, Json::parse(kBuilderForm));
    velto::test::QmlSmoke builderView;
    ASSERT_TRUE(builderView.load(QUrl(u"qrc:/qt/qml/Velto/Forms/FormBuilderScreen.qml"_s),
                                 {windowSize(), {{u"formId"_s, u"f1"_s}}}));
    ASSERT_TRUE(builderView.waitFor([&] { return builderView.item(u"qcPress-q1"_s) != nullptr; }));
    auto *builder = builderView.root()->findChild<FormBuilderState *>();
    ASSERT_TRUE(builder);
    // The focus is set directly here, with Tab as the reason, so that the item behaves as if it
    // had been reached by keyboard.
    builderView.item(u"qcPress-q1"_s)->forceActiveFocus(Qt::TabFocusReason);
    // Enter is the key of the number pad and differs from Return in Qt; with Space and Return
    // above, all three have been pressed.
    QTest::keyClick(builderView.window(), Qt::Key_Enter);
    EXPECT_TRUE(builderView.waitFor([&] { return builderView.item(u"qt-q1"_s) != nullptr; }));
    EXPECT_EQ(builder->selectedId(), u"q1"_s);
    EXPECT_TRUE(builderView.noWarnings());
}

TEST_F(FormsViewsTest, ARefusedPublishBringsTheNamedQuestionIntoView)
{
    Json questions = Json::array();
    // Forty questions come first, so the one without a title lies far below the window and has to
    // be scrolled to.
    for (int i = 0; i < 40; ++i)
        questions.push_back({{"id", "q" + std::to_string(i)},
                             {"type", "short_text"},
                             {"title", "Soal " + std::to_string(i)}});
    // The only question with an empty title; its id is the one the refusal names.
    questions.push_back({{"id", "pilih"},
                         {"type", "multiple_choice"},
                         {"title", ""},
                         {"options", {{{"id", "o1"}, {"label", "Ya"}}}}});
    Json form = Json::parse(kBuilderForm);
    form["form"]["status"] = "draft";
    form["form"]["schema"] = {{"sections", {{{"id", "s1"}, {"questions", questions}}}}};
    backend.onJson("GET", u"/forms/f1"_s, 200, form);
    backend.onJson("POST", u"/forms/f1/publish"_s, 422,
                   Json::parse(R"({"error": "Pertanyaan pilihan belum berjudul.",
                                   "field": "pilih"})"));
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Forms/FormBuilderScreen.qml"_s),
                         {windowSize(), {{u"formId"_s, u"f1"_s}}}));
    auto *builder = qml.root()->findChild<FormBuilderState *>();
    ASSERT_TRUE(qml.waitFor([&] { return builder->loaded(); }));
    // Nothing was edited, so there is no save to go first and none is given an answer above.
    builder->publish();
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"qe-pilih"_s) != nullptr; }));
    QQuickItem *editor = qml.item(u"qe-pilih"_s);
    // The editor exists before the scrolling is done, so its place is polled. In a window 900 high
    // its top has to lie between 0 and 860, which leaves at least 40 of it in sight.
    ASSERT_TRUE(qml.waitFor([&] {
        const QPointF top = editor->mapToScene({0, 0});
        return top.y() >= 0 && top.y() + 40 <= qml.window()->height();
    }));
    EXPECT_TRUE(qml.noWarnings());
}

TEST_F(FormsViewsTest, SettingsResponsesAndHomeDraw)
{
    // All answers are registered up front and serve the three screens below. Each block has its
    // own window, which is gone before the next one opens.
    backend.onJson("GET", u"/forms/f1"_s, 200, Json::parse(kBuilderForm));
    backend.onJson("GET", u"/engage/context"_s, 200, Json::parse(R"({"audiences": []})"));
    // The rating's counts differ in their number of digits, 10 against 3 and 2, which is what
    // could make its columns unequal. "Enak" is both a recent and a top answer on purpose.
    backend.onJson("GET", u"/forms/f1/summary"_s, 200, Json::parse(R"({"summary": {"total": 12,
        "byDay": [{"day": "2026-01-02", "count": 4}, {"day": "2026-01-03", "count": 8}],
        "questions": [{"title": "Hadir?", "type": "multiple_choice", "answered": 12,
          "options": [{"label": "Ya", "count": 9}, {"label": "Tidak", "count": 3}]},
          {"title": "Nilai", "type": "rating", "answered": 5, "average": 4.2,
           "distribution": [{"value": "3", "count": 10}, {"value": "4", "count": 3},
                            {"value": "5", "count": 2}]},
          {"title": "Saran", "type": "long_text", "answered": 3, "recent": ["Enak", "Mahal"],
           "top": [{"text": "Enak", "count": 2}]}]}})"));
    backend.onJson("GET", u"/forms/f1/responses"_s, 200,
                   Json::parse(R"({"responses": [{"id": "r1", "createdAt": "2026-01-02T03:00:00Z",
                       "answers": {"q1": "o1"}}], "total": 1})"));
    backend.onJson("GET", u"/forms/meta"_s, 200,
                   Json::parse(R"({"canBuild": true, "templates": []})"));
    backend.onJson("GET", u"/forms/inbox"_s, 200, Json::parse(R"({"forms": [{"id": "x", "slug": "x",
        "title": "Survei kantin", "description": "Bantu GA", "status": "open", "theme": "hijau",
        "availability": {"open": true}, "owner": {"name": "Ani"}}]})"));
    {
        velto::test::QmlSmoke qml;
        ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Forms/FormBuilderScreen.qml"_s),
                             {windowSize(), {{u"formId"_s, u"f1"_s}}}));
        auto *builder = qml.root()->findChild<FormBuilderState *>();
        ASSERT_TRUE(qml.waitFor([&] { return builder->loaded(); }));
        builder->openSettings();
        ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"formSettingsScreen"_s) != nullptr; }));
        // The line gets its text some time after the page appears, so its beginning is waited for
        // and the whole is compared after that.
        ASSERT_TRUE(
            qml.waitFor([&] { return qml.text(u"audienceNow"_s).startsWith(u"Saat ini"_s); }));
        EXPECT_EQ(qml.text(u"audienceNow"_s), u"Saat ini: Semua pengguna VELTO ID"_s);
        qml.keepScreenshot(u"forms-settings"_s);
        // A way back (Escape, Alt+Left) closes the page over the builder, one layer at a time.
        EXPECT_TRUE(velto::core::BackLayers::closeTop());
        ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"formSettingsScreen"_s) == nullptr; }));
        // False means that no layer was left to close: the settings page was the only one, and the
        // builder itself is none.
        EXPECT_FALSE(velto::core::BackLayers::closeTop());
        // The signal is sent by name, so the preview opens as it does for a real click. It shows
        // the header known from the fill screen, whose object name is then used to see it come and
        // go.
        QMetaObject::invokeMethod(qml.item(u"builderPreview"_s), "clicked");
        ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"fillHeaderTitle"_s) != nullptr; }));
        EXPECT_TRUE(velto::core::BackLayers::closeTop());
        ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"fillHeaderTitle"_s) == nullptr; }));
        // Closing both layers has left the builder and its cards in place.
        EXPECT_NE(qml.item(u"qc-q1"_s), nullptr);
        EXPECT_TRUE(qml.noWarnings());
    }
    {
        velto::test::QmlSmoke qml;
        ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Forms/FormResponsesScreen.qml"_s),
                             {windowSize(), {{u"formId"_s, u"f1"_s}}}));
        ASSERT_TRUE(qml.waitFor([&] { return qml.text(u"summaryTotal"_s) == u"12"_s; }));
        qml.keepScreenshot(u"forms-responses"_s);
        // The rating's columns share the row equally, whatever their counts' widths.
        {
            // The shown one: every question card has the row, hidden unless it is a scale's.
            QQuickItem *row = nullptr;
            // A std::function, because a lambda has no name of its own to call itself by. If
            // several rows are visible, the last one found is kept.
            std::function<void(QQuickItem *)> find = [&](QQuickItem *item) {
                if (item->objectName() == u"distributionRow"_s && item->isVisible())
                    row = item;
                for (QQuickItem *child : item->childItems())
                    find(child);
            };
            ASSERT_TRUE(qml.waitFor([&] {
                // Searched again at each try, as the cards may not have been built at the first.
                // The width is asked for too, since a row without a layout would have columns of
                // width 0, which are equal as well.
                find(qml.window()->contentItem());
                return row && row->width() > 0;
            }));
            QList<double> widths;
            // The row may hold other children, so only those named as columns are measured; there
            // is one for each of the three values.
            for (QQuickItem *column : row->childItems()) {
                if (column->objectName() == u"distributionColumn"_s)
                    widths << column->width();
            }
            ASSERT_EQ(widths.size(), 3);
            EXPECT_DOUBLE_EQ(widths[0], widths[1]);
            EXPECT_DOUBLE_EQ(widths[1], widths[2]);
            EXPECT_EQ(row->height(), 110);
        }
        // "Jawaban terbanyak" heads the top answers, which stand above the recent ones.
        ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"topAnswer"_s) != nullptr; }));
        // Heights are compared in the scene, because the items have different parents and their
        // own y would not be comparable.
        const auto sceneY = [&](const QString &name) {
            return qml.item(name)->mapToScene({0, 0}).y();
        };
        EXPECT_LT(sceneY(u"topHeading"_s), sceneY(u"topAnswer"_s));
        EXPECT_LT(sceneY(u"topAnswer"_s), sceneY(u"recentAnswer"_s));
        // The top answer shows once among the top answers, and once among the recent ones.
        std::function<int(QQuickItem *)> counts = [&counts](QQuickItem *from) {
            // Looks at the text itself and not at object names, so a repetition anywhere in the
            // window is found. Hidden branches are skipped, as they may hold the same text unseen.
            int n = from->isVisible() && from->property("text").toString() == u"Enak"_s ? 1 : 0;
            for (QQuickItem *child : from->childItems())
                n += from->isVisible() ? counts(child) : 0;
            return n;
        };
        EXPECT_EQ(counts(qml.window()->contentItem()), 2);
        // The individual tab asks for its first page once, not again on each later change.
        qml.item(u"responsesTabs"_s)->setProperty("currentIndex", 1);
        ASSERT_TRUE(
            qml.waitFor([&] { return qml.text(u"responsePosition"_s) == u"Respons 1 dari 1"_s; }));
        auto *responses = qml.root()->findChild<FormResponsesState *>();
        ASSERT_TRUE(responses);
        // A later change of the same state. Waiting for the second summary request makes sure it
        // has taken place before the requests for responses are counted.
        responses->reloadSummary();
        ASSERT_TRUE(qml.waitFor([&] { return backend.count("GET", u"/forms/f1/summary"_s) == 2; }));
        EXPECT_EQ(backend.count("GET", u"/forms/f1/responses"_s), 1);
        EXPECT_TRUE(qml.noWarnings());
    }
    {
        velto::test::QmlSmoke qml;
        ASSERT_TRUE(
            qml.load(QUrl(u"qrc:/qt/qml/Velto/Forms/FormsHomeScreen.qml"_s), {windowSize(), {}}));
        ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"formCard_x"_s) != nullptr; }));
        // The button depends on canBuild, which comes with another answer than the cards do, so it
        // gets a wait of its own.
        ASSERT_TRUE(
            qml.waitFor([&] { return qml.property(u"formsCreate"_s, "visible").toBool(); }));
        qml.keepScreenshot(u"forms-home"_s);
        EXPECT_TRUE(qml.noWarnings());
    }
}

} // namespace
