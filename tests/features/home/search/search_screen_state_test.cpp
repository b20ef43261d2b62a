/*
 * Drives SearchScreenState against a fake back-end, a router and a fake launcher, and checks what
 * the search page would show and where it would go. Typed text waits out a pause on the test's own
 * clock and becomes a GET to /search; the answer joins the features matched on the device in
 * groups, rows and a flat list of hits. Client, router, feature list and launcher are set through
 * static hooks, so the fixture sets them first and clears them afterwards. Recent searches, notes
 * and usage counts also live outside the state, and some tests fill them beforehand.
 */
#include "core/features/feature_registry.h"
#include "core/features/feature_usage.h"
#include "core/offline_collection.h"
#include "core/platform/launcher.h"
#include "core/router/safe_go_router.h"
#include "features/home/search/recent_searches.h"
#include "features/home/search/search_screen_state.h"
#include "features/notes/notes_store.h"
#include "features/reminders/reminders_store.h"
#include "tests/core/api/api_fixture.h"

#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::Json;
using velto::home::search::RecentSearches;
using velto::home::search::SearchScreenState;
using velto::test::await;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace {

// Builds an answer with one people group of count hits, numbered from 0. A brace list becomes a
// JSON object only where each element is a pair that starts with a string; {0, 4} starts with a
// number and stays an array, the range that covers "Budi".
Json searchPeopleAnswer(int count)
{
    Json items = Json::array();
    for (int i = 0; i < count; ++i)
        items.push_back({{"id", i},
                         {"type", "people"},
                         {"title", "Budi " + std::to_string(i)},
                         {"titleHl", {{0, 4}}},
                         {"route", "/people/" + std::to_string(i)}});
    return {{"groups", {{{"type", "people"}, {"label", "Karyawan"}, {"items", items}}}}};
}

// A signed-in client of a fresh fake back-end, a router of the program's route table and a
// feature catalogue of four built-in features (the AI workspace among them).
class SearchStateTest : public velto::test::ApiTest
{
protected:
    // The members, state included, are constructed before this body runs, so the state cannot
    // count on client, router or features at construction; the tests call start once the hooks are
    // in place.
    SearchStateTest()
        : router([](const QUrl &) { return std::optional<QString>(); },
                 [this](const QString &location, const QString &) { failed.append(location); })
    {
        signIn();
        SearchScreenState::useClient(client.get());
        SearchScreenState::useRouter(&router);
        SearchScreenState::useFeatures([] {
            std::vector<velto::core::AppFeature> list;
            for (const char *key : {"absensi", "meet", "ai", "drive"})
                list.push_back(*velto::core::FeatureRegistry::byKey(QString::fromLatin1(key)));
            return list;
        });
        velto::core::Launcher::setInstance(&launcher);
        router.go(u"/"_s);
    }
    ~SearchStateTest() override
    {
        // This body runs before the members are destroyed, so the hooks let go of the router and
        // launcher while both still exist. The two stores are shared by the whole process; without
        // the reset, a note accepted in one test could turn up in another.
        SearchScreenState::useClient(nullptr);
        SearchScreenState::useRouter(nullptr);
        SearchScreenState::useFeatures({});
        velto::core::Launcher::setInstance(nullptr);
        velto::notes::NotesStore::instance().reset();
        velto::reminders::RemindersStore::instance().reset();
    }

    // Types text as a person would: one change per key.
    void type(const QString &text)
    {
        for (qsizetype i = 1; i <= text.size(); ++i)
            state.setQuery(text.left(i));
    }
    bool settle()
    {
        // Returns true at once when nothing is loading, so it proves something only after a call
        // that has already raised isLoading. After 5 seconds it gives up and returns false.
        return QTest::qWaitFor([&] { return !state.isLoading(); }, 5000);
    }
    [[nodiscard]] QList<RecordedRequest> searches() const
    {
        QList<RecordedRequest> list;
        for (const auto &request : backend.requests())
            if (request.path == u"/search")
                list.append(request);
        return list;
    }

    // The router's second callback appends to failed, which is constructed after the router, so it
    // must not run during the router's construction. The state is declared last and so destroyed
    // first, while router and launcher still exist.
    velto::core::SafeGoRouter router;
    QStringList failed;
    velto::core::FakeLauncher launcher;
    SearchScreenState state;
};

// Pins the pause at 280 ms after the last key: nothing at 279 ms, one request a millisecond later.
// The three changes "b", "bu" and "bud" must end in a single request for the last.
TEST_F(SearchStateTest, TypingSendsOneRequestAfterThePauseAndGroupsTheAnswer)
{
    backend.onJson("GET", u"/search"_s, 200, searchPeopleAnswer(5));
    state.start(QString());
    type(u"bud"_s);
    env.clock.advance(279ms);
    QCoreApplication::processEvents();
    EXPECT_TRUE(searches().isEmpty());
    env.clock.advance(1ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return searches().size() == 1 && !state.isLoading(); }));
    const RecordedRequest request = searches().first();
    EXPECT_EQ(request.query.queryItemValue(u"q"_s), u"bud"_s);
    EXPECT_EQ(request.query.queryItemValue(u"limit"_s), u"5"_s);
    EXPECT_FALSE(request.query.hasQueryItem(u"types"_s));

    const auto groups = state.visibleGroups();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].items.size(), 5u);
    EXPECT_EQ(state.seenTypes(), QStringList{u"people"_s});
    // The chip of the seen source follows "features"; notes and reminders are always offered.
    QStringList chips;
    for (const QVariant &chip : state.chips())
        chips.append(chip.toMap().value(u"type"_s).toString());
    EXPECT_EQ(chips,
              (QStringList{u"all"_s, u"features"_s, u"people"_s, u"notes"_s, u"reminders"_s}));
    // A server group of exactly 5 hits offers "Lihat semua"; the AI card closes the list.
    const QVariantList rows = state.rows();
    EXPECT_EQ(rows.first().toMap().value(u"label"_s), u"KARYAWAN"_s);
    EXPECT_TRUE(rows.first().toMap().value(u"showMore"_s).toBool());
    EXPECT_EQ(rows.last().toMap().value(u"title"_s), u"Tanya Velto AI: \u201Cbud\u201D"_s);
}

TEST_F(SearchStateTest, BlankQueriesSendNothingAndALateAnswerToAnEmptiedQueryIsDropped)
{
    // The answer is held back for 150 ms, so the query can be emptied while the request is under
    // way; the wait of 300 ms below outlasts it.
    backend.on("GET", u"/search"_s, [](const RecordedRequest &, Responder r) {
        r.after(150ms, [](Responder later) { later.json(200, searchPeopleAnswer(2)); });
    });
    state.start(QString());
    type(u"   "_s);
    env.clock.advance(1s);
    QCoreApplication::processEvents();
    EXPECT_TRUE(searches().isEmpty());

    state.setQuery(u"budi"_s);
    env.clock.advance(280ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return searches().size() == 1; }));
    state.setQuery(QString());
    EXPECT_FALSE(state.isLoading());
    QTest::qWait(300); // the answer arrives meanwhile, and must change nothing
    EXPECT_TRUE(state.visibleGroups().empty());
    EXPECT_TRUE(state.rows().isEmpty());
}

TEST_F(SearchStateTest, FiltersAskTheServerForOneTypeButFeaturesStayOnTheDevice)
{
    backend.onJson("GET", u"/search"_s, 200, searchPeopleAnswer(5));
    // A start with text searches without any advance of the clock, unlike typing. The same text is
    // also matched against the features.
    state.start(u"rapat"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return searches().size() == 1 && !state.isLoading(); }));
    // The "meet" feature matches "rapat" and leads.
    ASSERT_EQ(state.visibleGroups().front().type, u"features"_s);
    EXPECT_FALSE(state.rows().first().toMap().value(u"showMore"_s).toBool());

    state.chooseFilter(u"features"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(searches().size(), 1);
    ASSERT_EQ(state.visibleGroups().size(), 1u);

    // showAll switches the filter to that one type and asks again with a limit of 20 instead of 5.
    // The features group disappears although "meet" still matches "rapat".
    state.showAll(u"people"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return searches().size() == 2 && !state.isLoading(); }));
    EXPECT_EQ(searches().last().query.queryItemValue(u"limit"_s), u"20"_s);
    EXPECT_EQ(searches().last().query.queryItemValue(u"types"_s), u"people"_s);
    ASSERT_EQ(state.visibleGroups().size(), 1u);
    EXPECT_EQ(state.visibleGroups()[0].type, u"people"_s);
}

TEST_F(SearchStateTest, WithoutAConnectionTheNotesOnTheDeviceAreSearched)
{
    velto::core::OfflineCollection &notes = velto::notes::NotesStore::instance();
    await(notes.ensureLoaded(false));
    // The query below has its two words in another order and another case than the body, so a
    // match can depend on neither. The 60 leading letters push the match away from the start,
    // which makes the snippet begin with an ellipsis, U+2026.
    notes.acceptServer(Json::parse(
        R"({"id": "n1", "title": "Catatan rapat", "updated_at": "2026-03-01T08:00:00.000Z",
            "body": ")" +
        std::string(60, 'x') + R"( Anggaran PROYEK tahun depan"})"));
    // The connection is dropped without an answer, which turns the state offline; an HTTP error
    // does not, as the next test shows.
    backend.on("GET", u"/search"_s, [](const RecordedRequest &, Responder r) { r.drop(); });
    state.start(u"proyek anggaran"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.isOffline() && !state.isLoading(); }, 8000));
    EXPECT_EQ(state.errorText(), QString());
    const auto groups = state.visibleGroups();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].label, u"Catatan (di perangkat)"_s);
    ASSERT_EQ(groups[0].items.size(), 1u);
    EXPECT_TRUE(groups[0].items[0].snippet->startsWith(QChar(0x2026)));
    EXPECT_EQ(state.rows().first().toMap().value(u"kind"_s), u"offline"_s);
}

TEST_F(SearchStateTest, ServerAndParseFailuresShowAnErrorWithoutGroups)
{
    backend.onJson("GET", u"/search"_s, 500, {{"error", "Layanan pencarian sedang gangguan"}});
    state.start(u"budi"_s);
    ASSERT_TRUE(settle());
    EXPECT_EQ(state.errorText(), u"Layanan pencarian sedang gangguan"_s);
    EXPECT_FALSE(state.isOffline());
    EXPECT_TRUE(state.emptyPanel().isEmpty());

    // This answer is well-formed JSON and fails only when the highlight range ["a", 1] is read.
    // The whole answer is then refused: the hit titled "x" is not shown either.
    backend.onJson("GET", u"/search"_s, 200,
                   Json::parse(R"({"groups": [{"type": "people", "items": [
                                   {"title": "x", "titleHl": [["a", 1]]}]}]})"));
    state.run();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(state.errorText().isEmpty());
    EXPECT_TRUE(state.visibleGroups().empty());
}

TEST_F(SearchStateTest, NoResultsPanelDependsOnTheFilter)
{
    backend.onJson("GET", u"/search"_s, 200, {{"groups", Json::array()}});
    state.start(u"zzqx"_s);
    ASSERT_TRUE(settle());
    EXPECT_EQ(state.emptyPanel().value(u"title"_s), u"Tidak ada hasil untuk \u201Czzqx\u201D"_s);
    EXPECT_EQ(state.emptyPanel().value(u"message"_s),
              u"Periksa ejaan atau coba kata kunci lain, atau tanyakan ke Velto AI."_s);
    state.chooseFilter(u"letters"_s);
    ASSERT_TRUE(settle());
    EXPECT_EQ(state.emptyPanel().value(u"message"_s),
              u"Coba kategori \"Semua\" atau kata kunci lain."_s);
    EXPECT_EQ(state.emptyPanel().value(u"action"_s), u"Cari di semua kategori"_s);
}

TEST_F(SearchStateTest, OpeningHitsChecksTheirRoutesAndRemembersTheQuery)
{
    // The raw string needs the json delimiter because "javascript:alert(1)" contains a closing
    // bracket followed by a quote, which would end a plain raw string. The hits are opened below
    // by index, a being 0 and h being 7.
    backend.onJson("GET", u"/search"_s, 200, Json::parse(R"json({"groups": [{"type": "chat",
        "items": [
            {"type": "chat", "title": "a", "route": "/chat/42?focus=m9"},
            {"type": "chat", "title": "b", "route": "/no-such-page"},
            {"type": "chat", "title": "c", "route": "https://intra.example/doc"},
            {"type": "chat", "title": "d", "route": "httpx://intra.example/doc"},
            {"type": "chat", "title": "e", "route": "javascript:alert(1)"},
            {"type": "chat", "title": "f", "route": "//evil.example/chat/1"},
            {"type": "files", "title": "g", "route": "/drive", "meta": {"file": {"id": "f 1"}}},
            {"type": "files", "title": "h", "route": "/people/7", "meta": {"file": {"id": ""}}}
        ]}]})json"));
    QSignalSpy toasts(&state, &SearchScreenState::toast);
    state.start(u"budi"_s);
    ASSERT_TRUE(settle());
    ASSERT_EQ(state.flatHits().size(), 8u);

    state.openHit(0);
    EXPECT_EQ(router.topLocation(), u"/chat/42?focus=m9&q=budi"_s);
    EXPECT_EQ(RecentSearches::load(), QStringList{u"budi"_s});

    const QString unopenable = u"Hasil ini belum bisa dibuka di versi aplikasi ini."_s;
    // In turn: a path outside the route table, a scheme that merely starts with http, a
    // javascript: address, and a path whose leading // names a host. Each gives exactly one toast
    // and leaves both router and launcher alone.
    for (int index : {1, 3, 4, 5}) {
        toasts.clear();
        state.openHit(index);
        ASSERT_EQ(toasts.size(), 1) << index;
        EXPECT_EQ(toasts.first().at(0).toString(), unopenable);
        EXPECT_TRUE(toasts.first().at(1).toBool());
    }
    EXPECT_EQ(router.topLocation(), u"/chat/42?focus=m9&q=budi"_s);
    EXPECT_TRUE(launcher.opened.empty());

    state.openHit(2);
    ASSERT_EQ(launcher.opened.size(), 1u);
    EXPECT_EQ(launcher.opened[0], QUrl(u"https://intra.example/doc"_s));

    // A file hit is opened by its file id, so /drive gains a file parameter with the id
    // percent-encoded: "f 1" becomes f%201.
    state.openHit(6);
    EXPECT_EQ(router.topLocation(), u"/drive?file=f%201"_s);
    // A file record without an id falls back to the hit's route.
    state.openHit(7);
    EXPECT_EQ(router.topLocation(), u"/people/7"_s);
}

TEST_F(SearchStateTest, KeyboardMovesTheSelectionAndEnterOpensOrSearches)
{
    RecentSearches::add(u"gaji"_s);
    RecentSearches::add(u"cuti"_s);
    backend.onJson("GET", u"/search"_s, 200, searchPeopleAnswer(2));
    QSignalSpy field(&state, &SearchScreenState::fieldTextRequested);
    state.start(QString());
    ASSERT_EQ(state.recent(), (QStringList{u"cuti"_s, u"gaji"_s}));

    state.submit(); // nothing selected: nothing happens
    EXPECT_TRUE(field.isEmpty());
    state.moveActive(-1);
    EXPECT_EQ(state.activeIndex(), -1);
    // Three steps from -1 give 0, 1 and 1 again: the selection stops at the last of the two
    // entries, just as it stopped at -1 going up.
    state.moveActive(1);
    state.moveActive(1);
    state.moveActive(1);
    EXPECT_EQ(state.activeIndex(), 1);
    // Submitting a recent entry makes it the query, asks the field to show it and clears the
    // selection. The search still has to run.
    state.submit();
    ASSERT_EQ(field.size(), 1);
    EXPECT_EQ(field.first().at(0).toString(), u"gaji"_s);
    EXPECT_EQ(state.query(), u"gaji"_s);
    EXPECT_EQ(state.activeIndex(), -1);

    env.clock.advance(280ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.flatHits().size() == 2; }));
    state.moveActive(1);
    state.moveActive(1);
    EXPECT_EQ(state.activeRow(), 2); // the header, then the hits
    state.moveActive(-1);
    state.moveActive(-1);
    EXPECT_EQ(state.activeIndex(), -1);
    state.submit(); // no selection: the first hit opens
    EXPECT_EQ(router.topLocation(), u"/people/0"_s);

    // The first Escape empties the query and returns true; with nothing left to empty, the second
    // returns false.
    EXPECT_TRUE(state.escape());
    EXPECT_EQ(state.query(), QString());
    EXPECT_FALSE(state.escape());
}

// Enter on a query that names a feature opens that feature, even where the usage history puts
// another match before it: the receptionist, used twice today, does not take "Velto AI".
TEST_F(SearchStateTest, EnterOnAFeaturesNameOpensThatFeature)
{
    backend.onJson("GET", u"/search"_s, 200, {{"groups", Json::array()}});
    SearchScreenState::useFeatures([] {
        std::vector<velto::core::AppFeature> list;
        for (const char *key : {"ai", "assistant"})
            list.push_back(*velto::core::FeatureRegistry::byKey(QString::fromLatin1(key)));
        return list;
    });
    auto &usage = velto::core::FeatureUsage::instance();
    // The usage history belongs to the whole process, so it is emptied here and again at the end.
    // The counts are awaited so that the search starts with both uses recorded.
    usage.resetForTest();
    usage.ensureLoaded();
    usage.record(u"assistant"_s);
    usage.record(u"assistant"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return usage.counts().value(u"assistant"_s).count == 2; }));
    state.start(QString());
    type(u"Velto AI"_s);
    env.clock.advance(280ms);
    ASSERT_TRUE(settle());
    const auto hits = state.flatHits();
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].featureKey, u"ai"_s);
    EXPECT_EQ(hits[1].featureKey, u"assistant"_s);
    state.submit();
    EXPECT_TRUE(router.topLocation().startsWith(u"/ai"_s)) << router.topLocation().toStdString();
    usage.resetForTest();
}

TEST_F(SearchStateTest, EnterWithoutHitsRemembersAndSearchesAgain)
{
    backend.onJson("GET", u"/search"_s, 200, {{"groups", Json::array()}});
    state.start(u"zzqx"_s);
    ASSERT_TRUE(settle());
    // With no hit to open, Enter stores the query and sends it again at once: the second request
    // comes without an advance of the clock.
    state.submit();
    EXPECT_EQ(state.recent(), QStringList{u"zzqx"_s});
    ASSERT_TRUE(QTest::qWaitFor([&] { return searches().size() == 2; }));

    state.askAi();
    EXPECT_EQ(router.topLocation(), u"/ai?prompt=zzqx"_s);
}

} // namespace
