/*
 * Drives the tender radar, both its state object and its QML screen, against a scripted back-end,
 * following data from a preset or page through filters and chips to the next list request. The
 * back-end's handlers read the fixture's pages and presets when a request arrives, so a test fills
 * them before it opens the radar and may change them between reloads. Anything that has to travel
 * through the back-end is awaited with the EVENTUALLY macros, while plain checks cover what a
 * setter changes at once. State tests start from open(), and screen tests load the QML and look
 * its items up by name.
 */
#include "core/theme/velto_palette.h"
#include "features/center/core/center_format.h"
#include "features/insights/insights_api.h"
#include "features/insights/tender_radar_state.h"

#include "tests/core/api/api_fixture.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/wait.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::RecordedRequest;
using velto::test::Responder;
using namespace velto::insights;

namespace {

// UTF-16 literals end in a null character, which QString::fromUtf16 needs here because it is
// called without a length.
constexpr auto kRadarList = u"/center/api/v1/insights/tenders";
constexpr auto kRadarSettings = u"/center/api/v1/insights/tenders/settings";

// The radar over a back-end whose list answers each status tab with the page the test sets, and
// whose settings hold the presets the test sets and store what the radar saves.
class RadarTest : public velto::test::ApiTest
{
protected:
    RadarTest()
    {
        signIn();
        // What is registered is the address of a member, so the destructor has to clear it before
        // api goes away.
        InsightsApi::setInstance(&api);
        // An unset or non-numeric variable reads as 0, so only the value 1 turns the dark colours
        // on.
        velto::core::VeltoColors::use(qEnvironmentVariableIntValue("VELTO_SHOT_DARK") == 1);
        backend.on("GET", QString::fromUtf16(kRadarList),
                   [this](const RecordedRequest &request, Responder r) {
                       const QString status = request.query.queryItemValue(u"status"_s);
                       // A tab without a page answers with an empty item list and no other key:
                       // counts, rights and the view note are then missing, not zero.
                       const Json page = pages.contains(status) ? pages.value(status)
                                                                : Json{{"items", Json::array()}};
                       r.json(200, Json{{"success", true}, {"data", page}});
                   });
        backend.on("GET", QString::fromUtf16(kRadarSettings),
                   [this](const RecordedRequest &, Responder r) {
                       // The member is read when the request comes in, so this answer also shows
                       // what an earlier PUT stored.
                       r.json(200, Json{{"success", true}, {"data", {{"presets", presets}}}});
                   });
        backend.on("PUT", QString::fromUtf16(kRadarSettings),
                   [this](const RecordedRequest &request, Responder r) {
                       // The server gives each new preset its id.
                       presets = request.json().at("presets");
                       // Numbering starts at 100 on each PUT and an entry that has an id keeps it,
                       // so the first preset saved into an empty list becomes 100.
                       int next = 100;
                       for (Json &preset : presets)
                           if (!preset.contains("id"))
                               preset["id"] = next++;
                       r.json(200, Json{{"success", true}, {"data", {{"presets", presets}}}});
                   });
    }
    // Both settings are static and outlive the fixture; left in place, they would carry a dangling
    // pointer and the dark colours into the next test.
    ~RadarTest() override
    {
        InsightsApi::setInstance(nullptr);
        velto::core::VeltoColors::use(false);
    }

    // The query of the latest list request of a tab.
    QUrlQuery lastQuery(const QString &status)
    {
        // Later matches overwrite earlier ones. With no match the result stays empty, which the
        // tests read as "this tab was never requested".
        QUrlQuery out;
        for (const auto &request : backend.requests())
            if (request.path == QString::fromUtf16(kRadarList) &&
                request.query.queryItemValue(u"status"_s) == status)
                out = request.query;
        return out;
    }
    qsizetype listRequests()
    {
        // Counts the list requests of all tabs together; a comparison adds 0 or 1, and the
        // settings path does not match.
        qsizetype n = 0;
        for (const auto &request : backend.requests())
            n += request.path == QString::fromUtf16(kRadarList);
        return n;
    }
    // A radar whose presets have loaded and whose "baru" list has its first page.
    std::unique_ptr<TenderRadarState> open()
    {
        auto radar = std::make_unique<TenderRadarState>(api);
        radar->list(u"baru"_s);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and so does not
        // compile in a function that returns one.
        EXPECT_EVENTUALLY_TRUE(!lastQuery(u"baru"_s).isEmpty());
        EXPECT_EVENTUALLY_EQ(radar->presets().size(), static_cast<qsizetype>(presets.size()));
        return radar;
    }
    // Gives the key of the first chosen chip, such as "view:", "view:all" or "preset:7", and an
    // empty string if none is chosen.
    static QString chosenChip(const TenderRadarState &radar)
    {
        for (const QVariant &chip : radar.viewChips())
            if (chip.toMap().value(u"chosen"_s).toBool())
                return chip.toMap().value(u"key"_s).toString();
        return {};
    }

    // The "data" part of the list answer, by the status value the request carries.
    QHash<QString, Json> pages;
    // What the server has stored: served by GET and replaced as a whole by PUT, so a test can read
    // here what the radar sent.
    Json presets = Json::array();
    // Members are built in the order they are declared, so center must stay above api, which takes
    // it as an argument.
    velto::center::CenterApi center{*client};
    InsightsApi api{center, *client};
};

// One round trip: save a preset, move the state away from it, apply it again, then check the state
// and the list query that follows.
TEST_F(RadarTest, ASavedPresetHoldsOnlyWhatDiffersAndComesBackWhole)
{
    auto radar = open();
    radar->setQuery(u"arsip"_s);
    radar->setOpportunity(u"layak"_s);
    radar->setMinScore(u"60"_s);
    radar->setFilters({{u"sector"_s, u"arsip"_s}, {u"fiscal_year"_s, u"2027"_s}});
    // The blanks around the name are trimmed before it is sent; the stored name is "Arsip Jabar".
    radar->savePreset(u"  Arsip Jabar  "_s);
    // The radar's list grows only once the PUT is answered, so after this wait the array read by
    // back() is known to hold an entry.
    ASSERT_EVENTUALLY_EQ(radar->presets().size(), 1);
    // Sort "score" and "Saya" off leave no key; the search text is no part of a preset. The
    // filters follow in the order they were set.
    EXPECT_EQ(presets.back(), Json::parse(R"({"name": "Arsip Jabar", "params": {
        "opportunity": "layak", "min_score": "60", "sector": "arsip", "fiscal_year": "2027"},
        "id": 100})"));
    // A preset that was just saved becomes the chosen chip, under the id that came back in the
    // answer.
    EXPECT_EQ(chosenChip(*radar), u"preset:100"_s);

    // Everything the preset does not name is replaced, the search text stays.
    radar->setSort(u"deadline"_s);
    radar->setMine(true);
    radar->setView(u"all"_s);
    radar->setFilters({{u"agency"_s, u"Dinas"_s}});
    radar->applyPreset(u"100"_s);
    // The preset has no key for sort, "Saya" or view, so they return to their defaults: "score",
    // off and the empty view.
    EXPECT_EQ(radar->sort(), u"score"_s);
    EXPECT_FALSE(radar->mine());
    EXPECT_EQ(radar->view(), QString());
    EXPECT_EQ(radar->query(), u"arsip"_s);
    EXPECT_EQ(radar->filters(),
              (TenderFilters{{u"sector"_s, u"arsip"_s}, {u"fiscal_year"_s, u"2027"_s}}));
    // The removable chips follow the filters' own order, also through QML's form of them.
    const auto summaryKeys = [&radar] {
        QStringList keys;
        for (const QVariant &chip : radar->filterSummary())
            keys << chip.toMap()[u"key"_s].toString();
        return keys;
    };
    EXPECT_EQ(summaryKeys(), (QStringList{u"sector"_s, u"fiscal_year"_s}));
    radar->applyFilters(radar->filterList());
    EXPECT_EQ(summaryKeys(), (QStringList{u"sector"_s, u"fiscal_year"_s}));
    ASSERT_EVENTUALLY_EQ(lastQuery(u"baru"_s).queryItemValue(u"fiscal_year"_s), u"2027"_s);
    // One copy, so that the checks below all look at the same request even if another one goes
    // out.
    const QUrlQuery query = lastQuery(u"baru"_s);
    EXPECT_EQ(query.queryItemValue(u"q"_s), u"arsip"_s);
    EXPECT_EQ(query.queryItemValue(u"min_score"_s), u"60"_s);
    EXPECT_FALSE(query.hasQueryItem(u"agency"_s));
    // "Saya" travels as "assigned"; when it is off the key is left out altogether, not sent empty.
    EXPECT_FALSE(query.hasQueryItem(u"assigned"_s));
}

// The highlight is not a comparison of the current state with the preset. Some changes keep it
// even though they touch values the preset holds, and others drop it even though nothing differs.
TEST_F(RadarTest, WhichChangesKeepThePresetHighlighted)
{
    // Has to be set before open(), since the radar asks for the settings as it starts.
    presets = Json::parse(R"([{"id": 7, "name": "Jabar", "default": true,
                               "params": {"sort": "deadline", "assigned": "me", "region": "x"}}])");
    auto radar = open();
    // The default preset is applied on opening.
    ASSERT_EVENTUALLY_EQ(chosenChip(*radar), u"preset:7"_s);
    EXPECT_EQ(radar->sort(), u"deadline"_s);
    EXPECT_TRUE(radar->mine());
    EXPECT_EQ(radar->filters(), (TenderFilters{{u"region"_s, u"x"_s}}));
    // Two chips stand before the first preset, hence index 2. The star comes from the "default"
    // flag and is no part of the stored name.
    EXPECT_EQ(radar->viewChips().at(2).toMap().value(u"label"_s), u"★ Jabar"_s);

    // Score, sort, "Saya" and search leave the highlight alone, although this preset itself names
    // a sort and "assigned".
    radar->setMinScore(u"80"_s);
    radar->setSort(u"new"_s);
    radar->setMine(false);
    radar->setQuery(u"x"_s);
    EXPECT_EQ(chosenChip(*radar), u"preset:7"_s);
    // The opportunity does drop it. The preset set no view, so the chip of the empty view,
    // "view:", is chosen next.
    radar->setOpportunity(u"perlu_cek"_s);
    EXPECT_EQ(chosenChip(*radar), u"view:"_s);

    struct Step
    {
        const char *what;
        // std::function lets lambdas of different types share one list.
        std::function<void(TenderRadarState &)> act;
    };
    for (const Step &step :
         {Step{"filter sheet",
               [](TenderRadarState &r) {
                   // These are exactly the filters the preset holds; setting them by hand still
                   // takes the highlight away.
                   r.setFilters({{u"region"_s, u"x"_s}});
               }},
          Step{"filter chip", [](TenderRadarState &r) { r.removeFilter(u"region"_s); }},
          Step{"view chip", [](TenderRadarState &r) { r.setView(u"all"_s); }}}) {
        // Applying the preset again before each step keeps the steps independent of what the one
        // before left behind.
        radar->applyPreset(u"7"_s);
        ASSERT_EQ(chosenChip(*radar), u"preset:7"_s);
        step.act(*radar);
        EXPECT_NE(chosenChip(*radar), u"preset:7"_s) << step.what;
    }
    EXPECT_EQ(chosenChip(*radar), u"view:all"_s);
}

// Of two defaults the first is applied; the menu's default moves to one preset and off again;
// "status" and "q" in a preset touch neither the tab nor the search; deleting the active preset
// forgets it but keeps what it applied.
TEST_F(RadarTest, ThePresetMenuMovesTheDefaultAndDeletes)
{
    presets = Json::parse(R"([
        {"id": "a", "name": "A", "default": true,
         "params": {"region": "jabar", "status": "lewat", "q": "pompa"}},
        {"id": "b", "name": "B", "params": {"opportunity": "layak"}},
        {"id": "c", "name": "C", "default": true, "params": {"region": "bali"}}])");
    auto radar = open();
    ASSERT_EVENTUALLY_EQ(chosenChip(*radar), u"preset:a"_s);
    EXPECT_EQ(radar->filters(), (TenderFilters{{u"region"_s, u"jabar"_s}}));
    EXPECT_EQ(radar->query(), QString());
    // The first list request can leave before the presets have arrived, so this waits for the one
    // that carries the preset's region.
    ASSERT_EVENTUALLY_TRUE(lastQuery(u"baru"_s).queryItemValue(u"region"_s) == u"jabar"_s);
    EXPECT_EQ(lastQuery(u"baru"_s).queryItemValue(u"status"_s), u"baru"_s);
    EXPECT_FALSE(lastQuery(u"baru"_s).hasQueryItem(u"q"_s));

    // What was stored, and what the radar took back from the answer.
    const auto defaults = [this, &radar] {
        // One digit for each preset in list order, stored flags before the slash and shown flags
        // after it. "010/010" means that b alone is the default on both sides, so a wait on this
        // text ends only when the back-end and the radar agree.
        QString stored, shown;
        for (const Json &preset : presets)
            stored += preset.value("default", false) ? u'1' : u'0';
        for (const QVariant &preset : radar->presets())
            shown += preset.toMap()[u"isDefault"_s].toBool() ? u'1' : u'0';
        return stored + u'/' + shown;
    };
    // Before this, a and c are both marked ("101"); choosing b clears them both.
    radar->presetAction(u"b"_s, u"default"_s);
    ASSERT_EVENTUALLY_EQ(defaults(), u"010/010"_s);
    // The same action on the current default takes the mark away and gives it to no other preset.
    radar->presetAction(u"b"_s, u"default"_s);
    ASSERT_EVENTUALLY_EQ(defaults(), u"000/000"_s);
    EXPECT_EQ(chosenChip(*radar), u"preset:a"_s) << "the default's menu changes no filter";

    radar->presetAction(u"a"_s, u"delete"_s);
    ASSERT_EVENTUALLY_EQ(radar->presets().size(), 2);
    EXPECT_EQ(presets[0]["id"], "b");
    EXPECT_NE(chosenChip(*radar), u"preset:a"_s);
    // Only the highlight went with the preset; the region it had set still filters the list.
    EXPECT_EQ(radar->filters(), (TenderFilters{{u"region"_s, u"jabar"_s}}));
}

// The empty view stands for open opportunities and "all" for all packages; going to the first
// clears the filters, going to the second does not.
TEST_F(RadarTest, OpenOpportunitiesDropTheFiltersAllPackagesKeepThem)
{
    auto radar = open();
    const TenderFilters three{{u"source"_s, u"sirup,spse"_s},
                              {u"min_value"_s, u"2500000000"_s},
                              {u"region"_s, u"Bandung"_s}};
    radar->setFilters(three);
    // Filters are counted by key: "sirup,spse" holds two sources but counts as one, which makes
    // three here.
    EXPECT_EQ(radar->filterCount(), 3);
    EXPECT_EQ(radar->filterTip(), u"Filter (3 aktif)"_s);
    radar->setView(u"all"_s);
    EXPECT_EQ(radar->filters(), three);
    ASSERT_EVENTUALLY_EQ(lastQuery(u"baru"_s).queryItemValue(u"view"_s), u"all"_s);
    radar->setView(QString());
    EXPECT_TRUE(radar->filters().empty());
    EXPECT_EQ(radar->filterTip(), u"Filter"_s);
    EXPECT_EQ(radar->filterCount(), 0);
    // The request sent for "all" still carried the filters, so this waits for the one that follows
    // it. The empty view is sent as no "view" key at all.
    ASSERT_EVENTUALLY_TRUE(!lastQuery(u"baru"_s).hasQueryItem(u"source"_s));
    EXPECT_FALSE(lastQuery(u"baru"_s).hasQueryItem(u"view"_s));
}

// filterLabel is static, so this needs neither a fixture nor a back-end.
TEST(RadarFilterSummary, EachKeyHasItsLabel)
{
    struct Case
    {
        QString key, value, label;
    };
    // Values separated by commas are labelled one by one. An unknown source or method_preset is
    // shown as it came ("lpse", "lain"), while an unknown phase or method_class becomes a dash.
    for (const Case &c : {
             Case{u"source"_s, u"sirup,spse,manual,lpse"_s, u"SiRUP, SPSE, Manual, lpse"_s},
             Case{u"phase"_s, u"rencana,batal,entah"_s, u"Rencana, Batal, —"_s},
             Case{u"method_preset"_s, u"nontender"_s, u"Non-tender (PL/PL/e-Katalog/Swakelola)"_s},
             Case{u"method_preset"_s, u"lain"_s, u"lain"_s},
             Case{u"method_class"_s, u"e_purchasing"_s, u"E-Purchasing/Katalog"_s},
             Case{u"method_class"_s, u"entah"_s, u"—"_s},
             Case{u"sector"_s, u"arsip,alih_media"_s, u"Arsip & kearsipan, Alih media"_s},
             Case{u"deadline_days"_s, u"7"_s, u"Tenggat ≤ 7 hari"_s},
             Case{u"fiscal_year"_s, u"2027"_s, u"TA 2027"_s},
             Case{u"region"_s, u"Jawa Barat"_s, u"Jawa Barat"_s},
         })
        EXPECT_EQ(TenderRadarState::filterLabel(c.key, c.value), c.label) << c.key.toStdString();
    // Money reads as a compact amount; a value that is no number as 0.
    EXPECT_EQ(TenderRadarState::filterLabel(u"min_value"_s, u"2500000000"_s),
              u"≥ "_s + velto::center::fmt::compactIdr(2.5e9));
    // The expected amounts are built with the shared formatter, so this pins the sign in front and
    // the number read, not the way money is written.
    EXPECT_EQ(TenderRadarState::filterLabel(u"max_value"_s, u"abc"_s),
              u"≤ "_s + velto::center::fmt::compactIdr(0.0));
}

TEST_F(RadarTest, FirstPagesSetCountsRightsAndTheViewNote)
{
    // Numbers come as text and as numbers on purpose, with one word that is no number among the
    // opportunity counts.
    pages[u"baru"_s] = Json::parse(R"({"items": [], "counts": {"baru": "12", "ikut": 3},
        "can": {"create": true}, "view": {"applied": true, "hidden": 0},
        "opportunity_counts": {"layak": "12", "perlu_cek": 0, "tertutup": "banyak"}})");
    // Nine hidden packages on this tab are bait: they must not reach the note, which belongs to
    // "baru".
    pages[u"dipantau"_s] = Json::parse(R"({"items": [], "counts": {"baru": 12},
        "view": {"applied": true, "hidden": 9}})");
    auto radar = open();
    // The right to create comes in the same page as the counts, so once it is there the reads
    // below see that page.
    ASSERT_EVENTUALLY_TRUE(radar->canCreate());
    QStringList labels;
    for (const QVariant &chip : radar->opportunityChips())
        labels.append(chip.toMap().value(u"label"_s).toString());
    // The text "12" counts like a number; 0 and "banyak" leave the brackets out. The first chip
    // carries no count.
    EXPECT_EQ(labels, (QStringList{u"Semua peluang"_s, u"Layak dikejar (12)"_s, u"Perlu cek"_s,
                                   u"Kemungkinan tertutup"_s}));
    EXPECT_EQ(radar->tabs().at(0).toMap().value(u"count"_s).toLongLong(), 12);
    EXPECT_TRUE(radar->tabs().at(0).toMap().value(u"highlighted"_s).toBool());
    // Index 2 is "ikut". Its count is 3 and it is still not highlighted, so a count above zero is
    // not enough.
    EXPECT_FALSE(radar->tabs().at(2).toMap().value(u"highlighted"_s).toBool());
    EXPECT_EQ(radar->viewNote(),
              (QVariantMap{{u"shown"_s, true},
                           {u"text"_s,
                            u"Menampilkan rencana & tender kompetitif yang masih bisa diikuti."_s},
                           {u"showAll"_s, false}}));

    // Another tab's page brings rights and counts but never the view note; its lack of
    // "create" takes the add button away.
    radar->list(u"dipantau"_s);
    ASSERT_EVENTUALLY_TRUE(!radar->canCreate());
    EXPECT_FALSE(radar->viewNote().value(u"showAll"_s).toBool());
    // Counts are replaced as a whole and not merged: "ikut" had 3, the new page does not name it,
    // and it falls to 0.
    EXPECT_EQ(radar->tabs().at(2).toMap().value(u"count"_s).toLongLong(), 0);

    // Changing the page has no effect until the list is asked for again, which refreshAll does.
    // The hidden number is text here and must still be read as 9.
    pages[u"baru"_s] = Json::parse(R"({"items": [], "view": {"applied": true, "hidden": "9"}})");
    radar->refreshAll();
    ASSERT_EVENTUALLY_TRUE(radar->viewNote().value(u"showAll"_s).toBool());
    EXPECT_EQ(radar->viewNote().value(u"text"_s).toString(),
              u"9 paket lain disembunyikan: non-tender (PL/e-Katalog/Swakelola), kemungkinan "
              u"tertutup, atau tenggat lewat."_s);
}

TEST_F(RadarTest, RefreshReloadsOnlyBuiltTabsFromTheFirstPage)
{
    auto radar = open();
    radar->list(u"ikut"_s);
    ASSERT_EVENTUALLY_TRUE(!lastQuery(u"ikut"_s).isEmpty());
    const qsizetype before = listRequests();
    radar->refreshAll();
    // One request for each of the two tabs built so far, "baru" and "ikut".
    ASSERT_EVENTUALLY_EQ(listRequests(), before + 2);
    EXPECT_EQ(lastQuery(u"ikut"_s).queryItemValue(u"page"_s), u"1"_s);
    // "lewat" was never listed, so a refresh must not be what loads it for the first time.
    EXPECT_TRUE(lastQuery(u"lewat"_s).isEmpty());
}

TEST_F(RadarTest, AFailedPresetSaveKeepsThePresets)
{
    presets = Json::parse(R"([{"id": "a", "name": "Satu"}])");
    auto radar = open();
    // Set after open(), this answers the save with an error, while GET still serves the one stored
    // preset.
    backend.onJson("PUT", QString::fromUtf16(kRadarSettings), 500,
                   Json{{"success", false}, {"message", "Gagal menyimpan preset"}});
    // A spy records only what is emitted after it is made, so it has to exist before the save.
    QSignalSpy toasts(radar.get(), &TenderRadarState::toast);
    radar->savePreset(u"Dua"_s);
    ASSERT_EVENTUALLY_EQ(toasts.size(), 1);
    // The toast's second argument is true for this failure.
    EXPECT_TRUE(toasts.at(0).at(1).toBool());
    EXPECT_EQ(radar->presets().size(), 1);
    EXPECT_EQ(chosenChip(*radar), u"view:"_s);
    // A blank name saves nothing.
    radar->savePreset(u"   "_s);
    // Still the one toast from before: a blank name is dropped without a message.
    EXPECT_EQ(toasts.size(), 1);
}

TEST_F(RadarTest, TheScreenShowsViewsFiltersAndTheNote)
{
    allowSlowAnswers();
    // Two filters from the default preset are what the badge and the tooltip "Filter (2 aktif)"
    // count further down.
    presets = Json::parse(R"([{"id": 5, "name": "Jabar", "default": true,
                               "params": {"region": "Jawa Barat", "fiscal_year": "2027"}}])");
    pages[u"baru"_s] = Json::parse(R"({"items": [{"id": 1, "title": "Alih media arsip",
        "score": 82, "agency": "Dinas Arsip", "deadline_at": "2030-01-01T10:00:00+07:00"}],
        "total": 1, "counts": {"baru": 1}, "can": {"create": true},
        "view": {"applied": true, "hidden": 4}})");
    // Unset reads as 0, which falls back to a width of 1280 below.
    const int width = qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH");
    velto::test::QmlSmoke qml;
    // "entah" is no known tab. The tender title can only show up if the screen falls back to
    // "baru", the one tab that has a page.
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Insights/TenderRadarScreen.qml"_s),
                         {{width > 0 ? width : 1280, 900}, {{u"tab"_s, u"entah"_s}}}));
    // Looks the item up on each call, since it may not exist yet while data is loading; a missing
    // item counts as not shown.
    const auto shown = [&qml](const char *name) {
        const QQuickItem *item = qml.item(QString::fromLatin1(name));
        return item && item->isVisible();
    };
    // Each of these needs a different part of the answers: the preset's filters, the hidden count,
    // the right to create and the item itself.
    ASSERT_TRUE(qml.waitFor([&] {
        return shown("radarFilterBadge") && shown("radarViewNote") && shown("addTender") &&
               shown("tenderTitle");
    })) << shown("radarFilterBadge")
        << shown("radarViewNote") << shown("addTender");
    EXPECT_EQ(qml.property(u"tenderBar"_s, "title").toString(), u"Radar Tender"_s);
    EXPECT_EQ(qml.property(u"radarFilter"_s, "tooltip").toString(), u"Filter (2 aktif)"_s);
    EXPECT_EQ(qml.property(u"addTender"_s, "text").toString(), u"Tambah tender"_s);
    EXPECT_TRUE(shown("radarFilterSummary"));
    qml.keepScreenshot(u"insights-radar"_s);
    // Comes last so that it also covers warnings raised while the data came in.
    EXPECT_TRUE(qml.noWarnings());
}

// The filter sheet's buttons stand inside the window, wide and narrow and on a short screen:
// the chips and fields scroll above them.
TEST_F(RadarTest, TheFilterSheetsButtonsStayInsideTheWindow)
{
    allowSlowAnswers();
    for (const QSize size : {QSize(1280, 800), QSize(1280, 960), QSize(420, 800)}) {
        // Made inside the loop, so each size starts with a newly loaded screen and a closed sheet.
        velto::test::QmlSmoke qml;
        ASSERT_TRUE(
            qml.load(QUrl(u"qrc:/qt/qml/Velto/Insights/TenderRadarScreen.qml"_s), {size, {}}));
        QQuickItem *filter = qml.item(u"radarFilter"_s);
        ASSERT_NE(filter, nullptr);
        QObject *sheet = qml.find(u"tenderFilterSheet"_s);
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(qml.click(filter));
        // A popup's "opened" turns true only when its enter transition has finished; measured
        // earlier, the buttons could still be moving.
        ASSERT_TRUE(qml.waitFor([&] { return sheet->property("opened").toBool(); }));
        // Scene coordinates start at the window's top left corner, so this rectangle is the whole
        // window, and each button is mapped into the same coordinates before the comparison.
        const QRectF window(QPointF(0, 0), size);
        for (const QString &name : {u"filterApply"_s, u"filterReset"_s}) {
            QQuickItem *button = qml.item(name);
            ASSERT_NE(button, nullptr) << name.toStdString();
            const QRectF shown =
                button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
            EXPECT_TRUE(window.contains(shown))
                << name.toStdString() << " at " << size.width() << "x" << size.height() << ": "
                << shown.y() << " + " << shown.height();
        }
        // The body scrolls where the window is too short for it; the buttons do not move.
        QQuickItem *scroller = qml.item(u"sheetScroller"_s);
        ASSERT_NE(scroller, nullptr);
        // As long as the button is no descendant of the scroller, scrolling the body cannot carry
        // it along.
        EXPECT_FALSE(scroller->isAncestorOf(qml.item(u"filterApply"_s)));
        // The size is part of the name, so the three pictures do not overwrite each other.
        qml.keepScreenshot(u"insights-filter-sheet-%1x%2"_s.arg(size.width()).arg(size.height()));
        EXPECT_TRUE(qml.noWarnings());
    }
}

// A preset's menu opens by a long press, and at a desk by a right click or the menu key too.
TEST_F(RadarTest, APresetsMenuOpensByRightClickAndByTheMenuKey)
{
    allowSlowAnswers();
    presets = Json::parse(R"([{"id": 5, "name": "Jabar", "params": {"region": "Jawa Barat"}}])");
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(
        qml.load(QUrl(u"qrc:/qt/qml/Velto/Insights/TenderRadarScreen.qml"_s), {{1280, 900}, {}}));
    QObject *menu = qml.find(u"presetMenu"_s);
    ASSERT_NE(menu, nullptr);
    QQuickItem *chip = nullptr;
    ASSERT_TRUE(qml.waitFor([&] {
        // The chip appears only after the presets have loaded. Its width must be above zero
        // because the click point is worked out from it.
        chip = qml.item(u"viewChip_preset:5"_s);
        return chip && chip->isVisible() && chip->width() > 0;
    }));
    // Waits for "visible" and not for "opened", which already turns false when the exit transition
    // starts. Returning the result lets the caller assert it.
    const auto closeMenu = [&] {
        QTest::keyClick(qml.window(), Qt::Key_Escape);
        return qml.waitFor([&] { return !menu->property("visible").toBool(); });
    };
    // The click is part of the wait: it is repeated at a newly mapped position until the menu has
    // opened, in case the chip is still being laid out.
    ASSERT_TRUE(qml.waitFor([&] {
        const QPointF middle = chip->mapToScene(QPointF(chip->width() / 2, chip->height() / 2));
        QTest::mouseClick(qml.window(), Qt::RightButton, {}, middle.toPoint());
        return menu->property("opened").toBool();
    }));
    ASSERT_TRUE(closeMenu());
    for (const auto &[key, modifiers] :
         {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers()},
          std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
        // Key events go to the item with active focus, so the chip has to get it back after the
        // menu was open.
        chip->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(qml.window(), key, modifiers);
        EXPECT_TRUE(qml.waitFor([&] { return menu->property("opened").toBool(); })) << key;
        ASSERT_TRUE(closeMenu());
    }
    // The view chips have no menu.
    QQuickItem *all = qml.item(u"viewChip_view:all"_s);
    ASSERT_NE(all, nullptr);
    all->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(qml.window(), Qt::Key_Menu);
    // A menu that stays shut gives nothing to wait for, so pending events are handled once and the
    // state is read after that.
    QCoreApplication::processEvents();
    EXPECT_FALSE(menu->property("visible").toBool());
    EXPECT_TRUE(qml.noWarnings());
}

TEST(RadarScreen, TabsAndEmptyNotes)
{
    EXPECT_EQ(TenderRadarState::tabIndex(u"ikut"_s), 2);
    // Unknown and empty names both give the first tab, which is why the screen can be opened with
    // "entah" and show "baru".
    EXPECT_EQ(TenderRadarState::tabIndex(u"semua"_s), 0);
    EXPECT_EQ(TenderRadarState::tabIndex(QString()), 0);
    EXPECT_EQ(TenderRadarState::emptyTitle(u"baru"_s), u"Belum ada peluang terbuka"_s);
    EXPECT_EQ(TenderRadarState::emptyTitle(u"dipantau"_s), u"Belum ada tender dipantau"_s);
    EXPECT_EQ(TenderRadarState::emptyText(u"lewat"_s),
              u"Ubah status tender dari halaman detailnya."_s);
    EXPECT_TRUE(TenderRadarState::emptyText(u"baru"_s).contains(u"pilih \"Semua paket\""_s));
}

} // namespace
