/*
 * Checks the building blocks of the search with fixed inputs, then the stored list of recent
 * searches. A query is split into lower-case terms, terms give highlight ranges in a text, and
 * ranges become marked HTML. Hits come from three places: the server's answer, the notes and
 * reminders on the device, and the user's features. Ranges are pairs of start and end positions,
 * with the end not included. Most tests call plain functions and need no fixture; the recent
 * searches use the test environment's preferences.
 */
#include "core/features/feature_registry.h"
#include "core/session_scope.h"
#include "features/home/search/recent_searches.h"
#include "features/home/search/search_model.h"
#include "tests/support/test_env.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using namespace velto::home::search;

namespace {

TEST(SearchRanges, MatchesOfOneTermNeverOverlapAndTouchingRangesMerge)
{
    // Matching ignores case, and the result is ordered by position even when the terms are not, as
    // with "santoso" before "budi". "ra" and "rap" both match at 0 and merge into [0,3). In "Rapat
    // rapat" the space at position 5 keeps the two ranges apart.
    const std::vector<std::tuple<QString, QStringList, HitRanges>> cases = {
        {u"Rapat rapat"_s, {u"rapat"_s}, {{0, 5}, {6, 11}}},
        {u"rapat"_s, {u"ra"_s, u"rap"_s}, {{0, 3}}},
        {u"aaaa"_s, {u"aa"_s}, {{0, 4}}}, // [0,2) and [2,4) touch
        {u"Budi Santoso"_s, {u"santoso"_s, u"budi"_s}, {{0, 4}, {5, 12}}},
        {u"tanpa"_s, {u"xyz"_s}, {}},
    };
    for (const auto &[text, terms, expected] : cases)
        EXPECT_EQ(highlightRanges(text, terms), expected) << text.toStdString();
}

TEST(SearchTerms, LowerCasedDistinctInFirstOrder)
{
    // Spaces, tabs and line ends all separate terms. "RAPAT" equals the first term once
    // lower-cased, so it is dropped and the first place is kept.
    EXPECT_EQ(searchTerms(u"  Rapat  budi\tRAPAT\n"_s), (QStringList{u"rapat"_s, u"budi"_s}));
    EXPECT_TRUE(searchTerms(u"   "_s).isEmpty());
}

TEST(SearchSnippet, CutsAroundTheFirstMatchWithEllipses)
{
    const QString before(60, u'a');
    const QString text = before + u"\n\n  kata  kunci "_s + QString(200, u'b');
    const QString snippet = searchSnippet(text, {u"kunci"_s});
    // "kata" starts at 61, "kunci" at 66 after folding the spaces: start = 66 - 40.
    EXPECT_TRUE(snippet.startsWith(QChar(0x2026)));
    // The folded text has 272 characters and the cut runs from 26 to 166, so text is left out on
    // both sides.
    EXPECT_TRUE(snippet.endsWith(QChar(0x2026)));
    EXPECT_EQ(snippet.size(), 140 + 2);
    // Skips the leading ellipsis. From position 26 there are 34 letters left of the 60, and with "
    // kata " they make the 40 characters kept before the match.
    EXPECT_EQ(snippet.mid(1, 40 + 5), QString(34, u'a') + u" kata kunci"_s);

    // A match up to position 50 (or none) starts at the beginning; a short text has no ellipsis.
    EXPECT_EQ(searchSnippet(u"rapat  pagi"_s, {u"pagi"_s}), u"rapat pagi"_s);
    EXPECT_EQ(searchSnippet(u"   \n "_s, {u"x"_s}), QString());
    // With no match the text is cut from its beginning: 140 of the 150 characters and one ellipsis
    // at the end.
    EXPECT_EQ(searchSnippet(QString(150, u'c'), {u"zzz"_s}), QString(140, u'c') + QChar(0x2026));
}

TEST(SearchParsing, RangesAreTruncatedPairsAndBadPairsFailTheAnswer)
{
    // Entries that are not arrays of exactly two are skipped: `[1]`, "x" and `[3, 5, 7]`.
    // Fractions are cut, not rounded, so 2.9 becomes 2.
    EXPECT_EQ(parseRanges(Json::parse(R"([[0, 2.9], [1], "x", [3, 5, 7], [4, 6]])")),
              (HitRanges{{0, 2}, {4, 6}}));
    EXPECT_TRUE(parseRanges(Json::parse(R"({"a": 1})")).empty());
    // A pair of the right length holding something other than numbers is not skipped but throws,
    // unlike the wrong shapes above.
    EXPECT_THROW((void)parseRanges(Json::parse(R"([[0, "2"]])")), std::runtime_error);

    // Mixes the shapes the parser has to accept: numbers where text is expected, a null snippet, a
    // group with a status but no items, file ids that are empty or numeric, and an item that is
    // not an object.
    const auto groups = parseGroups(Json::parse(R"({"groups": [
        {"type": "people", "label": "Karyawan", "items": [
            {"id": 7, "type": "people", "title": "Budi", "subtitle": 12, "snippet": null,
             "titleHl": [[0, 4]], "route": "/people/7", "meta": {"avatarUrl": "a.png"}}]},
        {"type": "files", "status": "timeout"},
        {"type": "letters", "items": [{"title": "S", "meta": {"file": {"id": ""}}},
                                      {"title": "T", "meta": {"file": {"id": 55}}}, 3]}
    ]})"));
    ASSERT_EQ(groups.size(), 3u);
    const SearchHit &budi = groups[0].items.at(0);
    EXPECT_EQ(budi.subtitle, u"12"_s);
    EXPECT_FALSE(budi.snippet.has_value());
    EXPECT_EQ(budi.route, u"/people/7"_s);
    EXPECT_EQ(budi.meta.value(u"avatarUrl"_s).toString(), u"a.png"_s);
    // A group without a status counts as "ok". The timed-out group is kept with an empty list, so
    // its status is not lost.
    EXPECT_EQ(groups[0].status, u"ok"_s);
    EXPECT_EQ(groups[1].status, u"timeout"_s);
    EXPECT_TRUE(groups[1].items.empty());
    // The bare 3 is dropped and its two neighbours survive.
    ASSERT_EQ(groups[2].items.size(), 2u);
    EXPECT_EQ(groups[2].items[0].fileId, QString());
    EXPECT_EQ(groups[2].items[1].fileId, u"55"_s);
    EXPECT_TRUE(parseGroups(Json::parse(R"({"groups": null})")).empty());
}

TEST(SearchChatRoute, AddsTheQueryOnlyToFocusedConversationRoutes)
{
    // The trimmed query is added as `q`, replacing an older one, and is encoded so that "&" and
    // "=" cannot start new parameters. The route comes back unchanged without `focus`, outside a
    // conversation, with a further path segment, or for a blank query.
    const std::vector<std::tuple<QString, QString, QString>> cases = {
        {u"/chat/42?focus=m9"_s, u" budi "_s, u"/chat/42?focus=m9&q=budi"_s},
        {u"/chat/42?focus=m9&q=lama"_s, u"rapat pagi"_s, u"/chat/42?focus=m9&q=rapat%20pagi"_s},
        {u"/chat/42?focus=m9"_s, u"a&b=c"_s, u"/chat/42?focus=m9&q=a%26b%3Dc"_s},
        {u"/chat/42"_s, u"budi"_s, u"/chat/42"_s},
        {u"/people/7?focus=x"_s, u"budi"_s, u"/people/7?focus=x"_s},
        {u"/chat/42/info?focus=x"_s, u"budi"_s, u"/chat/42/info?focus=x"_s},
        {u"/chat/42?focus=m9"_s, u"  "_s, u"/chat/42?focus=m9"_s},
    };
    for (const auto &[route, q, expected] : cases)
        EXPECT_EQ(chatSearchRoute(route, q), expected) << route.toStdString();
}

TEST(SearchHighlight, EscapesTheTextAndSkipsBadRanges)
{
    const QColor ink(0xC2, 0x33, 0x0D);
    const QColor ground(0x1A, 0xFF, 0x45, 0x1A);
    // Ranges count characters of the raw text, before escaping. "Rapat" is [3,8); {5,9} overlaps
    // it, {8,8} is empty, and {15,99} is cut to 20, the text's length, which leaves the last
    // "rapat".
    const QString html =
        highlightHtml(u"<b>Rapat</b> & rapat"_s, {{3, 8}, {5, 9}, {8, 8}, {15, 99}}, ink, ground);
    // No markup of the hit's own survives; overlapping and empty ranges are skipped; the last
    // range is cut at the text's end.
    EXPECT_FALSE(html.contains(u"<b>"_s));
    EXPECT_EQ(html.count(u"<span"_s), 2);
    EXPECT_TRUE(html.startsWith(u"&lt;b&gt;<span"_s));
    EXPECT_TRUE(html.endsWith(u">rapat</span>"_s));
    EXPECT_TRUE(html.contains(u">Rapat</span>&lt;/b&gt; &amp; <span"_s));
}

TEST(SearchLocal, NotesAndRemindersMatchEveryTermInAnyCase)
{
    // Both terms must occur, though not in the same field. For "ROTI susu" n1 matches by its body
    // and n/3 by its labels, while n2 lacks "susu" and n4 lacks "roti".
    const std::vector<Json> notes = {
        Json::parse(R"({"id": "n1", "title": "Belanja", "body": "susu dan roti"})"),
        Json::parse(
            R"({"id": "n2", "title": "", "body": "\n  \nRoti gandum\nlanjut", "labels": []})"),
        Json::parse(R"({"id": "n/3", "title": " ", "body": "", "labels": ["roti", "Susu"]})"),
        Json::parse(R"({"id": "n4", "title": "Lain", "body": "susu saja"})"),
    };
    // Title, note and category are searched together: r&1 finds "susu" in its note, r2 in its
    // category, and r3 nowhere.
    const std::vector<Json> reminders = {
        Json::parse(
            R"({"id": "r&1", "title": "Bayar roti", "note": "Susu juga", "category": "x"})"),
        Json::parse(R"({"id": "r2", "title": "Roti", "note": "", "category": "susu"})"),
        Json::parse(R"({"id": "r3", "title": "Roti", "note": ""})"),
    };
    const auto groups = localGroups(notes, reminders, u"ROTI susu"_s);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].label, u"Catatan (di perangkat)"_s);
    ASSERT_EQ(groups[0].items.size(), 2u);
    EXPECT_EQ(groups[0].items[0].title, u"Belanja"_s);
    EXPECT_EQ(groups[0].items[0].snippet, u"susu dan roti"_s);
    // Ordered by position, not by the query: "susu" fills 0 to 4 and "roti" 9 to 13, though "ROTI"
    // was typed first.
    EXPECT_EQ(groups[0].items[0].snippetHl, (HitRanges{{0, 4}, {9, 13}}));
    EXPECT_EQ(groups[0].items[0].route, u"/notes/n1"_s);
    // Found through its labels; no title and no body line gives "Catatan".
    EXPECT_EQ(groups[0].items[1].title, u"Catatan"_s);
    // The slash in the id is encoded, otherwise it would split the id into two path segments. The
    // "&" in the reminder's id below is encoded for the same kind of reason.
    EXPECT_EQ(groups[0].items[1].route, u"/notes/n%2F3"_s);

    EXPECT_EQ(groups[1].label, u"Pengingat (di perangkat)"_s);
    ASSERT_EQ(groups[1].items.size(), 2u);
    EXPECT_EQ(groups[1].items[0].subtitle, u"Susu juga"_s);
    EXPECT_EQ(groups[1].items[0].route, u"/reminders?id=r%261"_s);
    // An empty note gives no subtitle at all, not an empty one.
    EXPECT_FALSE(groups[1].items[1].subtitle.has_value());

    // A title taken from the body is its first line that is not blank, as written.
    const auto titled = localGroups(notes, {}, u"gandum"_s);
    // A store without hits yields no group, so a caller cannot rely on a group's index to tell
    // notes from reminders.
    ASSERT_EQ(titled.size(), 1u);
    EXPECT_EQ(titled[0].items.at(0).title, u"Roti gandum"_s);
    EXPECT_TRUE(localGroups(notes, reminders, u"tidakada"_s).empty());
}

TEST(SearchLocal, KeepsTheFirstEightPerStore)
{
    std::vector<Json> notes;
    for (int i = 0; i < 12; ++i)
        notes.push_back({{"id", std::to_string(i)}, {"title", "rapat " + std::to_string(i)}});
    const auto groups = localGroups(notes, {}, u"rapat"_s);
    ASSERT_EQ(groups.size(), 1u);
    // The limit keeps the order of the input: of notes 0 to 11 the first eight remain, ending with
    // number 7.
    ASSERT_EQ(groups[0].items.size(), 8u);
    EXPECT_EQ(groups[0].items.back().title, u"rapat 7"_s);
}

TEST(SearchFeatures, MatchesLabelDescriptionAndKeywordsUpToTheLimit)
{
    std::vector<velto::core::AppFeature> features;
    // `byKey` returns a pointer that is dereferenced at once, so these keys must exist in the
    // registry.
    for (const char *key : {"absensi", "chat", "meet", "drive"})
        features.push_back(*velto::core::FeatureRegistry::byKey(QString::fromLatin1(key)));
    const auto hits = featureHits(features, u"  RAPAT "_s, 6);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].featureKey, u"meet"_s);
    EXPECT_EQ(hits[0].type, u"features"_s);
    EXPECT_EQ(hits[0].subtitle, u"Rapat video, jadwal & rekaman"_s);
    // A feature hit is identified by its key and carries no route.
    EXPECT_FALSE(hits[0].route.has_value());
    EXPECT_TRUE(featureHits(features, u" "_s, 6).empty());
    // The last argument caps the number of hits; a blank query gives none, whatever the limit.
    EXPECT_EQ(featureHits(features, u"a"_s, 2).size(), 2u);
}

// A query that is a feature's own name puts that feature first, whatever order the usage
// history gives (here the order a history of the other features' uses would give); every other
// hit keeps that order. A name that is no feature of the user's finds no feature.
TEST(SearchFeatures, AFeaturesOwnNameComesFirst)
{
    // `usageOrder` is the order in which the features are handed over, and `expected` the order of
    // the keys that come back.
    struct Case
    {
        QString query;
        std::vector<const char *> usageOrder;
        std::vector<const char *> expected;
    };
    // For "Meeting" the feature `meet` moves from last to first, while `calendar` and `meet_now`
    // keep their order behind it. Letter case and extra spaces do not matter when a name is
    // compared. Being handed over is not enough to be a hit: "rapat" leaves `calendar` out.
    const Case cases[] = {
        {u"Velto AI"_s, {"assistant", "ai"}, {"ai", "assistant"}},
        {u"  velto   ai "_s, {"assistant", "ai"}, {"ai", "assistant"}},
        {u"Meeting"_s, {"calendar", "meet_now", "meet"}, {"meet", "calendar", "meet_now"}},
        {u"Kerja & Kantor"_s, {"project_dashboard", "office"}, {"office", "project_dashboard"}},
        {u"Leads"_s, {"marketing_overview", "leads"}, {"leads", "marketing_overview"}},
        // Not a name: the usage order stands.
        {u"rapat"_s, {"calendar", "meet_now", "meet"}, {"meet_now", "meet"}},
        // The notifications page is a place of the shell, not a feature of the catalogue.
        {u"Notifikasi"_s, {"calendar", "meet", "ai", "assistant", "office"}, {}},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.query.toStdString());
        std::vector<velto::core::AppFeature> features;
        for (const char *key : row.usageOrder) {
            const auto *feature = velto::core::FeatureRegistry::byKey(QString::fromLatin1(key));
            ASSERT_NE(feature, nullptr) << key;
            features.push_back(*feature);
        }
        QStringList got;
        for (const SearchHit &hit : featureHits(features, row.query, 6))
            got << hit.featureKey;
        QStringList expected;
        for (const char *key : row.expected)
            expected << QString::fromLatin1(key);
        // Joined into plain strings, so that a failure prints both orders readably.
        EXPECT_EQ(got.join(u',').toStdString(), expected.join(u',').toStdString());
    }
    // The name leads even when the limit would have cut it off.
    std::vector<velto::core::AppFeature> crowd;
    for (const char *key : {"calendar", "meet_now", "meet"})
        crowd.push_back(*velto::core::FeatureRegistry::byKey(QString::fromLatin1(key)));
    // `meet` stands last of three and "meeting" matches all of them, so applying the limit of one
    // before moving the name forward would return `calendar`.
    const auto one = featureHits(crowd, u"meeting"_s, 1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].featureKey, u"meet"_s);
}

class RecentSearchesTest : public velto::test::EnvTest
{};

TEST_F(RecentSearchesTest, NewestFirstTrimmedCaseInsensitiveAndAtMostTen)
{
    EXPECT_TRUE(RecentSearches::load().isEmpty());
    // Trimmed to a single character, the query is too short and is not stored.
    EXPECT_TRUE(RecentSearches::add(u" a "_s).isEmpty());
    EXPECT_EQ(RecentSearches::add(u"  Rapat  "_s), QStringList{u"Rapat"_s});
    RecentSearches::add(u"budi"_s);
    // Adding a search again in another case replaces the old entry: it moves to the front and
    // takes the new spelling.
    EXPECT_EQ(RecentSearches::add(u"rapat"_s), (QStringList{u"rapat"_s, u"budi"_s}));
    EXPECT_EQ(RecentSearches::remove(u"BUDI"_s), QStringList{u"rapat"_s});
    // "rapat" and these eleven make twelve entries. The ten newest stay, so "rapat" and "kata 0"
    // fall out.
    for (int i = 0; i < 11; ++i)
        RecentSearches::add(u"kata %1"_s.arg(i));
    const QStringList list = RecentSearches::load();
    ASSERT_EQ(list.size(), 10);
    EXPECT_EQ(list.first(), u"kata 10"_s);
    EXPECT_EQ(list.last(), u"kata 1"_s);
    // The list is stored as JSON text, newest first; `["kata 10",` is exactly 11 characters.
    EXPECT_EQ(env.prefs->text(u"search_recent_v1"_s)->left(11), u"[\"kata 10\","_s);
}

TEST_F(RecentSearchesTest, UnreadableStoreGivesNothingAndTheSessionEndForgetsIt)
{
    env.prefs->setText(u"search_recent_v1"_s, u"{not json"_s);
    EXPECT_TRUE(RecentSearches::load().isEmpty());
    // Valid JSON that is not an array is treated like unreadable text: the list is empty and
    // nothing is thrown.
    env.prefs->setText(u"search_recent_v1"_s, u"{\"a\": 1}"_s);
    EXPECT_TRUE(RecentSearches::load().isEmpty());

    RecentSearches::add(u"gaji"_s);
    // Registration comes before the reset, since the session can only clear what has been
    // registered with it. The whole key must go, not just the entries in it.
    RecentSearches::registerWithSession();
    velto::core::SessionScope::instance().reset();
    EXPECT_FALSE(env.prefs->contains(u"search_recent_v1"_s));
}

} // namespace
