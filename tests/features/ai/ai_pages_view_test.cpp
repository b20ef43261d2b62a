// Each AI page loads over the fake back-end without a QML warning and shows what a person looks
// for first.

#include "features/ai/ai_screen_state.h"
#include "widgets/back_layers.h"

#include "tests/features/ai/ai_fixture.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/zone_guard.h"

#include <nlohmann/json.hpp>

#include <QJSValue>
#include <QMetaObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::ai::AiScreenState;
using velto::core::Json;
using velto::test::QmlSmoke;
using velto::test::Responder;

namespace {

// Searches the item and its visual descendants, depth first, for a text that is equal as a whole
// and case-sensitive: the job "Surat tugas" does not match the template "Surat Tugas", nor does a
// longer label containing it. A hidden match does not end the search, it goes on into the
// children. An item without a `text` property reads as an empty string, so look only for non-empty
// texts.
bool pageShowsText(QQuickItem *item, const QString &text)
{
    if (!item)
        return false;
    if (item->property("text").toString() == text && item->isVisible())
        return true;
    const auto children = item->childItems();
    // Stops at the first child whose subtree holds the text.
    return std::any_of(children.begin(), children.end(),
                       [&](QQuickItem *child) { return pageShowsText(child, text); });
}

// Keeps the fixture's client installed in AiScreenState for as long as a test runs, so the pages
// loaded from QML talk to the fake back-end.
class AiPagesViewTest : public velto::ai::test::AiFixture
{
protected:
    AiPagesViewTest() { AiScreenState::useClient(client.get()); }
    // This body runs before the base fixture is torn down, so AiScreenState lets go of the client
    // while it still exists.
    ~AiPagesViewTest() override { AiScreenState::useClient(nullptr); }

    // Loads a page at a width and waits for a text on it.
    void expectPage(const QString &page, QSize size, const QString &text, const QString &shot)
    {
        // A new QmlSmoke for each call, so one page's window and warnings do not carry over to the
        // next. The ASSERT below returns from this helper only: the caller goes on with its next
        // page.
        QmlSmoke qml;
        ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Ai/"_s + page + u".qml"_s),
                             {size, {{u"route"_s, QVariantMap()}}}))
            << page.toStdString();
        // EXPECT rather than ASSERT, so that a page whose text never comes still gets its
        // screenshot, which then shows what was there instead.
        EXPECT_TRUE(qml.waitFor([&] { return pageShowsText(qml.window()->contentItem(), text); }))
            << page.toStdString() << ": " << text.toStdString();
        qml.keepScreenshot(shot);
        EXPECT_TRUE(qml.noWarnings()) << page.toStdString();
    }
};

TEST_F(AiPagesViewTest, EveryPageShowsItsContent)
{
    const velto::test::ZoneGuard zone("UTC"); // the manual clock's 08:00 greets the morning
    // This answer carries no hour, so the "07.00 WIB" expected of the settings page is not read
    // from it.
    backend.onJson("GET", u"/ai/briefing"_s, 200,
                   {{"enabled", false}, {"lastSentDate", "2026-12-19"}, {"lastThreadId", "t1"}});
    // The full name is sent, but the greeting expected is "Selamat pagi, Budi!", with the first
    // name alone.
    backend.onJson("GET", u"/ai/briefing/today"_s, 200,
                   {{"summary", "Hari yang padat."},
                    {"text", "## Briefing\n\n- satu"},
                    {"data",
                     {{"name", "Budi Santoso"},
                      {"date", "2026-12-19"},
                      {"meetings", {{{"title", "Stand-up"}, {"startsAt", "2026-12-19T02:00:00Z"}}}},
                      {"attendance", {{"done", "belum"}}}}}});
    // nlohmann reads a brace list as an object when each element is a pair that starts with a
    // string, otherwise as an array. The extra braces around the template therefore make an array
    // of one object; without them `templates` would itself be the object.
    backend.onJson("GET", u"/ai/templates"_s, 200,
                   {{"templates",
                     {{{"name", "Surat Tugas"}, {"formats", {"docx", "pdf"}}, {"letter", true}}}}});
    backend.onJson("GET", u"/ai/memory"_s, 200, {{"enabled", true}, {"items", {"Saya PIC"}}});
    // The two connectors differ on purpose in shape: "calendar" alone says it is not connected and
    // has a `connectUrl`, and "Hubungkan" is the text looked for on this page.
    backend.onJson(
        "GET", u"/ai/connectors"_s, 200,
        {{"connectors",
          {{{"id", "web"}, {"name", "Web"}},
           {{"id", "calendar"}, {"connected", false}, {"connectUrl", "https://a.test"}}}}});
    backend.onJson("GET", u"/ai/usage/me"_s, 200,
                   {{"today", {{"used", 12}, {"limit", 50}}},
                    {"boost", {{"credits", 500}}},
                    {"byFeature", {{{"feature", "chat"}, {"credits", 12}, {"calls", 3}}}}});
    // One running job with progress and a step, and one finished job with little more than a
    // title. The text looked for is the second one's title, so the list has to get past the first
    // to show it.
    backend.onJson("GET", u"/ai/jobs"_s, 200,
                   {{"jobs",
                     {{{"jobId", "j1"},
                       {"title", "Riset pesaing alih media di tiga provinsi"},
                       {"mode", "research"},
                       {"status", "running"},
                       {"progress", 0.4},
                       {"steps", {{{"tool", "web_search"}, {"status", "running"}}}}},
                      {{"jobId", "j2"}, {"title", "Surat tugas"}, {"status", "done"}}}}});
    // The text expected for this page is "Semua projek", which stands for the project "*", not the
    // content of the brief.
    backend.onJson("GET", u"/ai/briefs"_s, 200,
                   {{"briefs", {{{"project", "*"}, {"content", "Gajian 28"}}}}});
    const struct
    {
        const char16_t *page;
        const char16_t *text;
    } pages[] = {
        {u"BriefingTodayScreen", u"Selamat pagi, Budi!"},
        {u"BriefingSettingsScreen", u"07.00 WIB"},
        {u"AiTemplatesScreen", u"Surat Tugas"},
        {u"AiMemoryScreen", u"Saya PIC"},
        {u"AiConnectorsScreen", u"Hubungkan"},
        {u"AiUsageScreen", u"Bonus +500 kredit."},
        {u"BriefsScreen", u"Semua projek"},
        {u"AiJobsScreen", u"Surat tugas"},
    };
    // Eight pages at two widths make sixteen loads. The width goes into the screenshot's name, as
    // in ai_page_AiJobsScreen_420, so the narrow shot does not overwrite the wide one.
    for (const auto &p : pages) {
        for (const QSize size : {QSize(1280, 900), QSize(420, 800)}) {
            const QString page = QString::fromUtf16(p.page);
            expectPage(page, size, QString::fromUtf16(p.text),
                       u"ai_page_"_s + page + u'_' + QString::number(size.width()));
        }
    }
}

TEST_F(AiPagesViewTest, TheTemplateFormShowsItsInputsAndTheFormatChoice)
{
    QmlSmoke qml;
    // The form gets its template as a property, so no back-end answer is set up. Each field's name
    // returns in the object name of its input, as "tugas" in templateField_tugas, and its type
    // decides the behaviour checked below: a list has the one-per-line hint, a date is read-only.
    const QVariantMap tpl{
        {u"name"_s, u"Surat Tugas"_s},
        {u"formats"_s, QStringList{u"docx"_s, u"pdf"_s}},
        {u"fields"_s, QVariantList{QVariantMap{{u"name"_s, u"tanggal"_s}, {u"type"_s, u"date"_s}},
                                   QVariantMap{{u"name"_s, u"tugas"_s}, {u"type"_s, u"list"_s}}}}};
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Ai/AiTemplateFormScreen.qml"_s),
                         {QSize(420, 800), {{u"templateMap"_s, tpl}}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"templateField_tugas"_s); }));
    EXPECT_TRUE(pageShowsText(qml.window()->contentItem(), u"FORMAT"_s));
    // The template says "pdf"; the choice shows it in capitals, and the comparison is
    // case-sensitive.
    EXPECT_TRUE(pageShowsText(qml.window()->contentItem(), u"PDF"_s));
    EXPECT_EQ(qml.item(u"templateField_tugas"_s)->property("placeholderText"),
              u"Satu butir per baris"_s);
    EXPECT_TRUE(qml.item(u"templateField_tanggal"_s)->property("readOnly").toBool());
    qml.keepScreenshot(u"ai_page_template_form"_s);

    // At the desk a date is picked from the keyboard too: Enter or Space on its field.
    QObject *picker = qml.find(u"templateDatePicker"_s);
    ASSERT_TRUE(picker);
    // Each round puts the focus back on the date field, since opening the picker may have moved
    // it. The round ends only when the picker is no longer visible, so the second key cannot meet
    // a picker that is still closing.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        qml.item(u"templateField_tanggal"_s)->forceActiveFocus();
        QTest::keyClick(qml.window(), key);
        ASSERT_TRUE(qml.waitFor([&] { return picker->property("opened").toBool(); })) << key;
        QMetaObject::invokeMethod(picker, "close");
        ASSERT_TRUE(qml.waitFor([&] { return !picker->property("visible").toBool(); }));
    }
    // Both rounds closed the picker without choosing a day, so the field must still be empty.
    EXPECT_EQ(qml.item(u"templateField_tanggal"_s)->property("text").toString(), QString());
    EXPECT_TRUE(qml.noWarnings());
}

// A template's form opened with a click takes the keyboard: Tab walks its own inputs, not the
// page under it, and every way back (Escape, the mouse's back button) closes the form before
// the page.
TEST_F(AiPagesViewTest, TheTemplateFormTakesTheKeyboardAndAWayBackClosesItFirst)
{
    backend.onJson("GET", u"/ai/templates"_s, 200,
                   {{"templates", {{{"name", "Surat Tugas"}, {"fields", {{{"name", "nama"}}}}}}}});
    QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Ai/AiTemplatesScreen.qml"_s),
                         {QSize(1280, 900), {{u"route"_s, QVariantMap()}}}));
    // The host is there before any form is open; its `active` property tells below whether the
    // form is open or closed.
    QObject *host = qml.find(u"aiTemplateFormHost"_s);
    ASSERT_TRUE(host);
    // Used for both openings. It returns a bool, and gtest's ASSERT macros work only in functions
    // returning void, so the inner checks are EXPECTs and the caller asserts the result.
    const auto openForm = [&] {
        EXPECT_TRUE(qml.waitFor([&] { return qml.item(u"aiTemplateCard"_s) != nullptr; }));
        EXPECT_TRUE(qml.click(qml.item(u"aiTemplateCard"_s)));
        return qml.waitFor([&] { return qml.item(u"aiTemplateFormScreen"_s) != nullptr; });
    };
    const auto inForm = [&] {
        QQuickItem *form = qml.item(u"aiTemplateFormScreen"_s);
        QQuickItem *focused = qml.window()->activeFocusItem();
        // `isAncestorOf` does not count the item itself, so focus on the form's own root is
        // compared separately.
        return form && focused && (focused == form || form->isAncestorOf(focused));
    };
    ASSERT_TRUE(openForm());
    EXPECT_TRUE(qml.waitFor(inForm));
    // Focus is checked after each Tab, not just after the last, because it could leave the form
    // and come round to it again within six steps.
    for (int step = 0; step < 6; ++step) {
        QTest::keyClick(qml.window(), Qt::Key_Tab);
        EXPECT_TRUE(inForm()) << "Tab " << step + 1 << " left the form";
    }
    // Asks the top back layer to close directly, without a mouse event. The second request waits
    // until the host is inactive and must then find no layer left to take it, which leaves the way
    // back to the page.
    EXPECT_TRUE(velto::core::BackLayer::requestTop());
    EXPECT_TRUE(qml.waitFor([&] { return !host->property("active").toBool(); }));
    EXPECT_FALSE(velto::core::BackLayer::requestTop()) << "the page is next";

    ASSERT_TRUE(openForm());
    // Keys go to the item with active focus, so Escape is sent only once the focus is inside the
    // reopened form.
    ASSERT_TRUE(qml.waitFor(inForm));
    QTest::keyClick(qml.window(), Qt::Key_Escape);
    EXPECT_TRUE(qml.waitFor([&] { return !host->property("active").toBool(); }));
    EXPECT_TRUE(qml.noWarnings());
}

// Every list page is pulled down with the mouse to load again, from its failure panel too: a
// server that has come back (or gained the endpoint) then shows what it offers.
TEST_F(AiPagesViewTest, EveryListPageIsPulledDownToLoadAgain)
{
    const Json briefingToday = {{"data", {{"name", "Budi Santoso"}}}};
    // Each row gives the first status and the text it must lead to, then the good answer and the
    // text that must replace it. The failure text depends on the status: for the usage page 404
    // gives "Belum tersedia", and a dropped connection gives the offline panel.
    const struct
    {
        const char16_t *page;
        const char16_t *path;
        int firstStatus;
        const char16_t *firstText;
        Json answer;
        const char16_t *answerText;
    } pages[] = {
        {u"AiJobsScreen", u"/ai/jobs", 500, u"Gagal memuat",
         Json{{"jobs", {{{"jobId", "j1"}, {"title", "Riset pasar"}, {"status", "done"}}}}},
         u"Riset pasar"},
        {u"AiTemplatesScreen", u"/ai/templates", 500, u"Gagal memuat",
         Json{{"templates", {{{"name", "Surat Tugas"}}}}}, u"Surat Tugas"},
        {u"AiConnectorsScreen", u"/ai/connectors", 500, u"Gagal memuat",
         Json{{"connectors", {{{"id", "web"}, {"name", "Pencarian web"}}}}}, u"Pencarian web"},
        {u"AiUsageScreen", u"/ai/usage/me", 404, u"Belum tersedia",
         Json{{"boost", {{"credits", 500}}}}, u"Bonus +500 kredit."},
        // No connection (0): the offline panel.
        {u"AiUsageScreen", u"/ai/usage/me", 0, u"Anda sedang offline",
         Json{{"boost", {{"credits", 500}}}}, u"Bonus +500 kredit."},
        {u"BriefingTodayScreen", u"/ai/briefing/today", 500, u"Briefing gagal dimuat",
         briefingToday, u"Selamat pagi, Budi!"},
    };
    backend.onJson("GET", u"/ai/briefing"_s, 200, {{"enabled", true}});
    backend.onJson("GET", u"/ai/profile"_s, 200, Json::object());
    for (const auto &p : pages) {
        const QString page = QString::fromUtf16(p.page);
        const QString path = QString::fromUtf16(p.path);
        SCOPED_TRACE(page.toStdString());
        // The usage page has two rows on the same path, so this must replace the good answer left
        // there by the row before.
        if (p.firstStatus == 0)
            backend.on("GET", path, [](const auto &, Responder r) { r.drop(); });
        else
            backend.onJson("GET", path, p.firstStatus, {{"error", "Server sibuk"}});
        QmlSmoke qml;
        ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Ai/"_s + page + u".qml"_s),
                             {QSize(420, 800), {{u"route"_s, QVariantMap()}}}));
        ASSERT_TRUE(qml.waitFor([&] {
            return pageShowsText(qml.window()->contentItem(), QString::fromUtf16(p.firstText));
        }));
        qml.keepScreenshot(u"ai_pull_"_s + page + u'_' + QString::number(p.firstStatus));
        // The good answer is in place and the requests are counted before the drag starts. The
        // failure text is already showing, so the page's first request is in `asked` and cannot
        // pass for the reload.
        backend.onJson("GET", path, 200, p.answer);
        const int asked = backend.count("GET", path);
        // The drag starts at mid-width of the 420-wide window and goes down in 16 steps of 25,
        // from y 240 to y 640, which stays inside the height of 800. Small moves make it a drag
        // rather than one jump.
        QPoint at(210, 240);
        QTest::mousePress(qml.window(), Qt::LeftButton, {}, at);
        for (int step = 0; step < 16; ++step) {
            at.ry() += 25;
            QTest::mouseMove(qml.window(), at);
        }
        QTest::mouseRelease(qml.window(), Qt::LeftButton, {}, at);
        // Waiting for the request first tells a pull that asked nothing from a reload whose answer
        // was not shown.
        ASSERT_TRUE(qml.waitFor([&] { return backend.count("GET", path) > asked; }));
        EXPECT_TRUE(qml.waitFor([&] {
            return pageShowsText(qml.window()->contentItem(), QString::fromUtf16(p.answerText));
        }));
        EXPECT_TRUE(qml.noWarnings());
    }
}

// The jobs list and a job's card load again when the page under the job's detail shows again
// (the card then follows a job that still runs), and the card opens the detail from the keyboard.
TEST_F(AiPagesViewTest, TheJobsListAndAJobCardLoadAgainWhenTheirPageShowsAgain)
{
    // The job is "done" in both answers. A running one would be followed by the card, and those
    // further requests would upset the exact count below.
    backend.onJson("GET", u"/ai/jobs"_s, 200,
                   {{"jobs", {{{"jobId", "j1"}, {"title", "Riset pasar"}, {"status", "done"}}}}});
    backend.onJson("GET", u"/ai/jobs/j1"_s, 200, {{"title", "Riset pasar"}, {"status", "done"}});
    const struct
    {
        const char16_t *page;
        const char16_t *path;
        QVariantMap properties;
    } views[] = {
        {u"AiJobsScreen", u"/ai/jobs", {{u"route"_s, QVariantMap()}}},
        {u"AiJobCard", u"/ai/jobs/j1", {{u"jobId"_s, u"j1"_s}}},
    };
    for (const auto &v : views) {
        const QString path = QString::fromUtf16(v.path);
        SCOPED_TRACE(path.toStdString());
        QmlSmoke qml;
        ASSERT_TRUE(
            qml.load(QUrl(u"qrc:/qt/qml/Velto/Ai/"_s + QString::fromUtf16(v.page) + u".qml"_s),
                     {QSize(420, 800), v.properties}));
        ASSERT_TRUE(qml.waitFor(
            [&] { return pageShowsText(qml.window()->contentItem(), u"Riset pasar"_s); }));
        const int asked = backend.count("GET", path);
        auto *view = qobject_cast<QQuickItem *>(qml.root());
        ASSERT_TRUE(view);
        // Hiding and showing the root stands in for another page covering this one and going away.
        // The text was already on screen when `asked` was taken, so the one extra request comes
        // from showing it again.
        view->setVisible(false);
        view->setVisible(true);
        EXPECT_TRUE(qml.waitFor([&] { return backend.count("GET", path) == asked + 1; }));
        EXPECT_TRUE(qml.noWarnings());
    }

    QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Ai/AiJobCard.qml"_s),
                         {QSize(420, 200), {{u"jobId"_s, u"j1"_s}}}));
    auto *card = qobject_cast<QQuickItem *>(qml.root());
    ASSERT_TRUE(card);
    ASSERT_TRUE(
        qml.waitFor([&] { return pageShowsText(qml.window()->contentItem(), u"Riset pasar"_s); }));
    // `openDetail` is looked up by its signature at run time, hence the SIGNAL macro. The spy must
    // exist before the key is sent, or the signal would be missed.
    QSignalSpy opened(card, SIGNAL(openDetail()));
    card->forceActiveFocus(Qt::TabFocusReason);
    EXPECT_TRUE(card->hasActiveFocus());
    QTest::keyClick(qml.window(), Qt::Key_Return);
    // keyClick delivers the key before it returns, so no wait is needed; exactly one means the key
    // does not open the detail twice.
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(qml.noWarnings());
}

// The memory's add button waits for text, and the bar's "Simpan" for a change to save.
TEST_F(AiPagesViewTest, MemoryButtonsWaitForSomethingToDo)
{
    backend.onJson("GET", u"/ai/memory"_s, 200, {{"enabled", true}, {"items", {"Saya PIC"}}});
    QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Ai/AiMemoryScreen.qml"_s),
                         {QSize(1280, 900), {{u"route"_s, QVariantMap()}}}));
    ASSERT_TRUE(
        qml.waitFor([&] { return pageShowsText(qml.window()->contentItem(), u"Saya PIC"_s); }));
    QQuickItem *field = qml.item(u"aiMemoryNewItem"_s);
    QQuickItem *add = qml.item(u"aiMemoryAdd"_s);
    QQuickItem *save = qml.item(u"aiMemorySaveAction"_s);
    ASSERT_TRUE(field && add && save);
    EXPECT_FALSE(save->isEnabled()) << "nothing to save yet";
    // Spaces alone count as no text, just like an empty field.
    for (const QString &blank : {u""_s, u"   "_s}) {
        field->setProperty("text", blank);
        EXPECT_FALSE(add->isEnabled()) << '"' << blank.toStdString() << '"';
    }
    // The spaces around the text are deliberate: the exact comparison below passes only if they
    // are trimmed before the item is listed.
    field->setProperty("text", u" Gunakan bahasa formal "_s);
    ASSERT_TRUE(add->isEnabled());
    // Emits the button's signal by name, which would work on a disabled button too, so `isEnabled`
    // is asserted first.
    QMetaObject::invokeMethod(add, "clicked");
    EXPECT_TRUE(qml.waitFor(
        [&] { return pageShowsText(qml.window()->contentItem(), u"Gunakan bahasa formal"_s); }));
    // Adding empties the field, which disables the add button again, while the changed list now
    // gives "Simpan" something to save.
    EXPECT_EQ(field->property("text").toString(), QString());
    EXPECT_FALSE(add->isEnabled());
    EXPECT_TRUE(save->isEnabled());

    // A question open when another page covers this one goes (it would stand over that page);
    // the unsaved change still guards the page, so that a later way out that would take it
    // away asks again instead of dropping the work unasked.
    QObject *guard = qml.find(u"aiMemoryGuard"_s);
    QObject *question = qml.find(u"aiMemoryDiscard"_s);
    ASSERT_TRUE(guard && question);
    EXPECT_TRUE(guard->property("active").toBool());
    // A default QJSValue is `undefined`, so no action is passed for after leaving. With the guard
    // active, the attempt has to open the question.
    QMetaObject::invokeMethod(guard, "tryLeave", Q_ARG(QJSValue, QJSValue()));
    ASSERT_TRUE(qml.waitFor([&] { return question->property("opened").toBool(); }));
    QQuickItem *page = qml.item(u"aiMemoryScreen"_s);
    page->setVisible(false);
    EXPECT_TRUE(qml.waitFor([&] { return !question->property("visible").toBool(); }));
    // Hiding the page drops the attempt to leave together with its question, but not the change
    // itself: `pending` clears and `active` stays.
    EXPECT_FALSE(guard->property("pending").toBool());
    EXPECT_TRUE(guard->property("active").toBool()) << "the change is still there";
    // Shown again before the last check, so that warnings from coming back count as well.
    page->setVisible(true);
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace
