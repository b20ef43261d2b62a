/*
 * Loads SearchScreen.qml with SearchScreenState behind it and checks what reaches the user: texts,
 * icons, keyboard focus and the names a screen reader gets. Each test loads the page with route
 * arguments, waits for items that appear after the state has changed, then reads them by name or
 * sends keys to the window. The fake back-end gives the same answer to every search, so the tests
 * differ in the query and in the features it matches on the device.
 */
#include "core/features/feature_registry.h"
#include "core/router/safe_go_router.h"
#include "features/home/search/recent_searches.h"
#include "features/home/search/search_screen_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/qml_smoke.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::Json;
using velto::home::search::RecentSearches;
using velto::home::search::SearchScreenState;
using velto::test::QmlSmoke;

namespace {

class SearchViewTest : public velto::test::ApiTest
{
protected:
    SearchViewTest()
        : router([](const QUrl &) { return std::optional<QString>(); },
                 [](const QString &, const QString &) {})
    {
        allowSlowAnswers();
        signIn();
        SearchScreenState::useClient(client.get());
        SearchScreenState::useRouter(&router);
        SearchScreenState::useFeatures([] {
            std::vector<velto::core::AppFeature> list;
            for (const char *key : {"absensi", "meet", "ai"})
                list.push_back(*velto::core::FeatureRegistry::byKey(QString::fromLatin1(key)));
            return list;
        });
        router.go(u"/"_s);
        // Covers several cases at once: a title with markup characters, a hit without a subtitle,
        // and a files group that timed out with no items, which must still show as a warning.
        backend.onJson("GET", u"/search"_s, 200, Json::parse(R"({"groups": [
            {"type": "people", "label": "Karyawan", "items": [
                {"type": "people", "title": "Budi <Santoso>", "subtitle": "Staf Keuangan",
                 "titleHl": [[0, 4]], "route": "/people/7"},
                {"type": "people", "title": "Budiman", "titleHl": [[0, 4]], "route": "/people/8"}]},
            {"type": "files", "label": "File", "status": "timeout", "items": []}]})"));
    }
    ~SearchViewTest() override
    {
        // Checked in the destructor so that QML warnings fail the test they arise in, whatever
        // that test looks at itself.
        EXPECT_TRUE(qml.noWarnings());
        SearchScreenState::useClient(nullptr);
        SearchScreenState::useRouter(nullptr);
        SearchScreenState::useFeatures({});
    }

    // The arguments reach the page as route.args, where q fills in the query. The result is null
    // when the page does not load or has no state object, so a test asserts on it before using it.
    SearchScreenState *load(const QVariantMap &args)
    {
        if (!qml.load(QUrl(u"qrc:/qt/qml/Velto/Home/Search/SearchScreen.qml"_s),
                      {QSize(900, 1000), {{u"route"_s, QVariantMap{{u"args"_s, args}}}}}))
            return nullptr;
        return qobject_cast<SearchScreenState *>(qml.find(u"searchState"_s));
    }

    // The text of a named item anywhere in the window (rows are made by loaders).
    QString shown(const QString &name) const
    {
        QQuickItem *item = qml.item(name);
        // A missing item yields a text that names it, so the comparison fails with a readable
        // message and no null pointer is followed.
        return item ? item->property("text").toString() : u"<missing %1>"_s.arg(name);
    }

    velto::core::SafeGoRouter router;
    QmlSmoke qml;
};

TEST_F(SearchViewTest, EmptyQueryShowsRecentSearchesAndTheIntroduction)
{
    RecentSearches::add(u"slip gaji"_s);
    SearchScreenState *state = load({});
    ASSERT_NE(state, nullptr);
    qml.keepScreenshot(u"search-recent"_s);
    EXPECT_EQ(qml.property(u"searchField"_s, "placeholderText").toString(),
              u"Cari orang, pesan, file, projek, surat…"_s);
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"recent_0"_s) != nullptr; }));
    EXPECT_TRUE(qml.item(u"recent_0"_s)->isVisible());
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"searchIntro"_s) != nullptr; }));
    EXPECT_TRUE(qml.item(u"searchIntro"_s)->isVisible());
}

// The field keeps the keyboard: when the page shows again (a page opened from it was closed),
// typing goes into the field at once.
TEST_F(SearchViewTest, TheFieldTakesTheKeyboardAgainWhenThePageShowsAgain)
{
    ASSERT_NE(load({}), nullptr);
    QQuickItem *field = qml.item(u"searchField"_s);
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(qml.waitFor([&] { return field->hasActiveFocus(); }));
    auto *page = qobject_cast<QQuickItem *>(qml.root());
    // A page on top covers it and has the keyboard; then it closes.
    QQuickItem cover(qml.window()->contentItem());
    // The cover stays in place and still has the focus when the page returns, so the field gets it
    // back only if the page itself takes it on becoming visible.
    page->setVisible(false);
    cover.forceActiveFocus();
    ASSERT_FALSE(field->hasActiveFocus());
    page->setVisible(true);
    ASSERT_TRUE(qml.waitFor([&] { return field->hasActiveFocus(); }));
    // The keys go to the window, which passes them to the item with the focus, so the text arrives
    // only if that item is the field.
    for (const char key : {'c', 'u', 't', 'i'})
        QTest::keyClick(qml.window(), key);
    EXPECT_EQ(field->property("text").toString(), u"cuti"_s);
}

TEST_F(SearchViewTest, PrefilledQueryShowsGroupsAndTheKeysDriveTheSelection)
{
    SearchScreenState *state = load({{u"q"_s, u"budi"_s}});
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(qml.waitFor([&] { return state->flatHits().size() == 2 && !state->isLoading(); }));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"hit_1"_s) != nullptr; }));
    qml.keepScreenshot(u"search-results"_s);
    EXPECT_EQ(shown(u"groupLabel_people"_s), u"KARYAWAN"_s);
    EXPECT_EQ(shown(u"groupWarning_files"_s), u"lambat"_s);
    EXPECT_EQ(shown(u"groupStatusLine"_s),
              u"Sumber ini lambat menjawab \u2014 hasilnya belum ikut."_s);
    EXPECT_EQ(shown(u"askAiTitle"_s), u"Tanya Velto AI: \u201Cbudi\u201D"_s);
    // The title's own angle brackets stay text.
    QQuickItem *title = QmlSmoke::findItem(qml.item(u"hit_0"_s), u"hitTitle"_s);
    ASSERT_NE(title, nullptr);
    // The title is rich text, because a span colours the match. A bracket from the data has to be
    // escaped there, yet appear as itself in the accessible name.
    EXPECT_TRUE(title->property("text").toString().contains(u"&lt;Santoso&gt;"_s));
    // A screen reader reads the hit by its plain title, not by its kind.
    QAccessibleInterface *hitName = QAccessible::queryAccessibleInterface(qml.item(u"hit_0"_s));
    ASSERT_NE(hitName, nullptr);
    EXPECT_TRUE(hitName->text(QAccessible::Name).contains(u"<Santoso>"_s))
        << hitName->text(QAccessible::Name).toStdString();
    // ... and its highlighted title as words, not as the markup that colours the match.
    QAccessibleInterface *titleName = QAccessible::queryAccessibleInterface(title);
    ASSERT_NE(titleName, nullptr);
    EXPECT_EQ(titleName->text(QAccessible::Name), state->flatHits().front().title);
    EXPECT_FALSE(titleName->text(QAccessible::Name).contains(u"<span"_s));

    QQuickWindow *window = qml.window();
    qml.item(u"searchField"_s)->forceActiveFocus();
    // From no selection, two presses give index 0 and then 1, so Return opens the second hit,
    // Budiman.
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Down);
    EXPECT_EQ(state->activeIndex(), 1);
    qml.keepScreenshot(u"search-selected"_s);
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(router.topLocation(), u"/people/8"_s);
    EXPECT_EQ(RecentSearches::load(), QStringList{u"budi"_s});

    // Return has stored "budi", so once Escape empties the query, the list of recent searches has
    // an entry to show.
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_EQ(qml.property(u"searchField"_s, "text").toString(), QString());
    EXPECT_TRUE(qml.waitFor([&] { return qml.item(u"recent_0"_s) != nullptr; }));
}

TEST_F(SearchViewTest, FeatureHitsShowTheirOwnGlyphAndOtherHitsTheirSourceIcon)
{
    SearchScreenState *state = load({{u"q"_s, u"meeting"_s}});
    ASSERT_NE(state, nullptr);
    // Three hits: the "meet" feature matched on the device, then the two people the back-end sends
    // for any query.
    ASSERT_TRUE(qml.waitFor([&] { return !state->isLoading() && state->flatHits().size() == 3; }));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"hit_2"_s) != nullptr; }));
    ASSERT_EQ(state->flatHits().front().featureKey, u"meet"_s);
    QQuickItem *glyph = QmlSmoke::findItem(qml.item(u"hit_0"_s), u"hitFeatureGlyph"_s);
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->property("tile").toMap().value(u"key"_s).toString(), u"meet"_s);
    EXPECT_EQ(QmlSmoke::findItem(qml.item(u"hit_1"_s), u"hitFeatureGlyph"_s), nullptr);
}

} // namespace
