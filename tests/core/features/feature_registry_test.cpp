/*
 * Checks the feature catalogue from its raw data to the opened page: unique keys and routes, which
 * entries a user sees, which feature owns a location, and what opening an entry does to the router
 * or the launcher. Visibility comes from local rules or, once a FeatureSet was parsed from a
 * server answer, from that set. The registry is static and remembers the registered route tree, so
 * the fixture clears it after each test. With no tree registered every path counts as known, which
 * the catalogue and visibility tests rely on.
 */
#include "core/features/feature_registry.h"

#include "core/features/feature_set.h"
#include "core/features/open_feature.h"
#include "core/platform/launcher.h"
#include "core/router/route_table.h"
#include "core/router/safe_go_router.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::AppFeature;
using velto::core::FeatureCategory;
using velto::core::FeatureRegistry;
using velto::core::FeatureSet;
using velto::core::Json;
using velto::core::Me;
using velto::core::openFeature;
using velto::core::RouteNode;
using velto::core::SafeGoRouter;

namespace {

// The order is kept, so comparing the result with a list checks the sorting as well as the
// selection.
QStringList keysOf(const std::vector<AppFeature> &features)
{
    QStringList keys;
    for (const AppFeature &feature : features)
        keys.append(feature.key);
    return keys;
}

FeatureSet serverSet(const Json &answer)
{
    return FeatureSet::parse(answer);
}

class FeatureRegistryTest : public ::testing::Test
{
protected:
    // A tree left behind would make the next test's routes unknown and remove entries from its
    // visible list.
    void TearDown() override { FeatureRegistry::clearRouter(); }
};

TEST_F(FeatureRegistryTest, EveryFeatureHasAUniqueKeyAndLabelAndIsReachable)
{
    const auto &features = FeatureRegistry::features();
    // The exact count has to be changed along with every feature added to or removed from the
    // catalogue.
    EXPECT_EQ(features.size(), 90u);
    QSet<QString> keys, labels, routes;
    for (const AppFeature &feature : features) {
        const std::string key = feature.key.toStdString();
        EXPECT_FALSE(feature.key.isEmpty());
        // The colon is what sets apart entries built from an account, such as web:crm and
        // svc:wiki, from those of the catalogue.
        EXPECT_FALSE(feature.key.contains(u':')) << key << " looks like an account's entry";
        EXPECT_FALSE(keys.contains(feature.key)) << key << " twice";
        keys.insert(feature.key);
        EXPECT_FALSE(feature.label.isEmpty()) << key;
        EXPECT_FALSE(labels.contains(feature.label)) << key << ": label taken";
        labels.insert(feature.label);
        // Compares addresses: byKey() has to return the catalogue's own element, not an equal
        // copy.
        EXPECT_EQ(FeatureRegistry::byKey(feature.key), &feature) << key;
        EXPECT_TRUE(!feature.routes.isEmpty() || !feature.url.isEmpty()) << key << " opens nothing";
        for (const QString &route : feature.routes) {
            const std::string where = key + " " + route.toStdString();
            EXPECT_TRUE(route.startsWith(u'/')) << where;
            // The set spans all features, so an alias route may not be claimed twice, not even
            // within one feature.
            EXPECT_FALSE(routes.contains(route)) << where << ": route of another feature";
            routes.insert(route);
            // A plain route belongs to its own feature: the location maps back to it.
            if (!route.contains(u'?')) {
                // Routes with a query are left out because the lookup ignores the query:
                // /office/requests?tab=approvals belongs to approvals but does not map back to it.
                EXPECT_EQ(FeatureRegistry::featureKeyForPath(route), feature.key) << where;
            }
        }
    }
}

TEST_F(FeatureRegistryTest, SpotChecksOfTheCatalogue)
{
    const AppFeature *chat = FeatureRegistry::byKey(u"chat"_s);
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->label, u"Pesan"_s);
    EXPECT_EQ(chat->category, FeatureCategory::Communication);
    EXPECT_EQ(chat->routes, QStringList{u"/chat"_s});
    EXPECT_TRUE(chat->tab);
    EXPECT_EQ(chat->badgeKey, u"chat"_s);
    EXPECT_EQ(chat->weight, 96);
    const AppFeature *leave = FeatureRegistry::byKey(u"leave"_s);
    EXPECT_EQ(leave->label, u"Cuti & Izin"_s);
    // The order of the routes is their preference: the first one the router knows is the one that
    // opens.
    EXPECT_EQ(leave->routes, (QStringList{u"/office/leave"_s, u"/leave"_s, u"/cuti"_s}));
    EXPECT_EQ(FeatureRegistry::byKey(u"approvals"_s)->routes,
              QStringList{u"/office/requests?tab=approvals"_s});
    EXPECT_EQ(FeatureRegistry::byKey(u"tax"_s)->category, FeatureCategory::Business);
    EXPECT_TRUE(FeatureRegistry::byKey(u"search"_s)->alwaysOn);
    EXPECT_EQ(FeatureRegistry::byKey(u"engage"_s)->anyOf.size(), 7);
    const AppFeature *centerWeb = FeatureRegistry::byKey(u"center_web"_s);
    // This entry has only an outside address, so no registered route tree can hide it.
    EXPECT_TRUE(centerWeb->routes.isEmpty());
    EXPECT_FALSE(centerWeb->url.isEmpty());
    // byKey() knows the catalogue alone; entries derived from a user's applications are not found
    // by it.
    EXPECT_EQ(FeatureRegistry::byKey(u"web:crm"_s), nullptr);
}

TEST_F(FeatureRegistryTest, CategoriesInOrderWithChipLabelsAndColours)
{
    QStringList labels, chips;
    for (const auto &info : FeatureRegistry::categories()) {
        labels.append(info.label);
        chips.append(info.chipLabel);
    }
    EXPECT_EQ(labels,
              (QStringList{u"Komunikasi"_s, u"Kerja Harian"_s, u"Kantor & Projek"_s,
                           u"Dokumen & Surat"_s, u"Asisten & AI"_s, u"Belajar & Asesmen"_s,
                           u"Vivu Vuzida"_s, u"Bisnis & Keuangan"_s, u"Admin"_s, u"Lainnya"_s}));
    // A chip shows the label up to its first " & ".
    for (qsizetype i = 0; i < labels.size(); ++i)
        EXPECT_EQ(chips[i], labels[i].section(u" & "_s, 0, 0)) << labels[i].toStdString();
    QSet<QString> keys;
    for (const auto &info : FeatureRegistry::categories()) {
        EXPECT_FALSE(keys.contains(info.key)) << info.key.toStdString();
        keys.insert(info.key);
        // Here too the address is compared, so categoryInfo() must hand out the element of the
        // list itself.
        EXPECT_EQ(&FeatureRegistry::categoryInfo(info.category), &info);
        EXPECT_NE(info.color(false), info.color(true)) << info.key.toStdString();
    }
    const auto &more = FeatureRegistry::categoryInfo(FeatureCategory::More);
    EXPECT_EQ(more.color(false), QColor(u"#1C344F"_s));
    EXPECT_EQ(more.color(true), QColor(u"#8197B0"_s));
    // An accent wins; in dark mode it is blended 28 % towards white.
    const AppFeature *kudos = FeatureRegistry::byKey(u"kudos"_s);
    EXPECT_EQ(kudos->tint(false), QColor(u"#C1356F"_s));
    // Each channel moves 28 % of its distance to 255. Red is 193 + 0.28 × 62 = 210 (D2), green 53
    // + 0.28 × 202 = 110 (6E) and blue 111 + 0.28 × 144 = 151 (97), all rounded.
    EXPECT_EQ(kudos->tint(true), QColor(0xD2, 0x6E, 0x97));
    EXPECT_EQ(FeatureRegistry::byKey(u"drive"_s)->tint(true), QColor(u"#D2A46C"_s));
}

TEST_F(FeatureRegistryTest, LocalRulesDecideWithoutAServerSet)
{
    Me me;
    // This application has no address and gets no web: entry of its own, unlike crm below.
    me.apps.push_back({u"velto-meet"_s, u"Meet"_s, {}, {}, {}, {}, {}, u"meet"_s});
    me.apps.push_back({u"crm"_s, u"CRM Web"_s, u"Klien"_s, u"https://crm.example/"_s, u"admin"_s,
                       u"#123456"_s, std::nullopt, std::nullopt});
    // Of the three services only wiki becomes an svc: entry. velto-ai gets none although it has an
    // address, and the last one has no address to open.
    me.services.push_back({u"velto-ai"_s, u"AI"_s, {}, u"https://ai.example/"_s, {}, {}});
    me.services.push_back({u"wiki"_s, u"Wiki"_s, {}, u"https://wiki.example/"_s, {}, {}});
    me.services.push_back({u"empty"_s, u"Kosong"_s, {}, QString(), {}, {}});

    // FeatureSet::empty() did not come from a server, so the user's applications and the local
    // rules decide.
    const auto visible = FeatureRegistry::visibleFor(&me, FeatureSet::empty());
    EXPECT_EQ(
        keysOf(visible),
        (QStringList{u"meet_now"_s,      u"meet"_s,        u"announcements"_s, u"personal_data"_s,
                     u"jobs"_s,          u"activity"_s,    u"notes"_s,         u"reminders"_s,
                     u"recorder"_s,      u"editor"_s,      u"pdf_tools"_s,     u"doc_scanner"_s,
                     u"letter_verify"_s, u"search"_s,      u"engage"_s,        u"kudos"_s,
                     u"celebrations"_s,  u"forms"_s,       u"polls"_s,         u"events"_s,
                     u"games"_s,         u"tournaments"_s, u"badges"_s,        u"leaderboard"_s,
                     u"screen_time"_s,   u"app_update"_s,  u"web:crm"_s,       u"svc:wiki"_s}));
    // Account entries follow the catalogue, applications before services, so the last two are
    // web:crm and svc:wiki.
    const AppFeature &web = visible[visible.size() - 2];
    EXPECT_EQ(web.url, u"https://crm.example/"_s);
    // Follows from the role "admin" given to the crm application above.
    EXPECT_TRUE(web.admin);
    EXPECT_EQ(web.weight, 8);
    EXPECT_EQ(web.color, u"#123456"_s);
    EXPECT_EQ(visible.back().weight, 6);
    // Without a user nothing is listed, not even search, which is marked alwaysOn.
    EXPECT_TRUE(FeatureRegistry::visibleFor(nullptr, FeatureSet::empty()).empty());
}

TEST_F(FeatureRegistryTest, ServerSetAloneDecidesAndOffHidesEvenEnabledKeys)
{
    const Me me; // no applications at all
    // drive is both enabled and off, and off wins; its null message still counts as an entry.
    const FeatureSet set =
        serverSet({{"features",
                    {"chat", "leave", "kudos", "drive", "activity", "people_manage", "center_web"}},
                   {"off", {{"drive", nullptr}}}});
    const QStringList keys = keysOf(FeatureRegistry::visibleFor(&me, set));
    // The answer names neither office, approvals, engage nor hr_dashboard; they appear through
    // rules tied to other keys, while people_manage gives no entry of its own. search is there
    // because it is always on. The order is the catalogue's, not the answer's: activity comes
    // before kudos.
    EXPECT_EQ(keys, (QStringList{u"chat"_s, u"leave"_s, u"office"_s, u"approvals"_s, u"activity"_s,
                                 u"search"_s, u"engage"_s, u"kudos"_s, u"hr_dashboard"_s,
                                 u"center_web"_s}));
}

TEST_F(FeatureRegistryTest, LocationsMapToTheLongestOwningRoute)
{
    struct Case
    {
        QString location;
        std::optional<QString> key;
    };
    // The longest matching route wins, so /center/assets/scan/123 goes to asset_scan and not to
    // assets. Most routes also own what lies below them, as /chat owns /chat/abc, but /center
    // matches only itself: /center/unknown has no owner. A query is cut off before the lookup.
    const Case cases[] = {
        {u"/center/assets/scan/123"_s, u"asset_scan"_s},
        {u"/center/assets/7?tab=log"_s, u"assets"_s},
        {u"/center/projects"_s, u"projects"_s},
        {u"/center"_s, u"payslip"_s},
        {u"/center/unknown"_s, std::nullopt},
        {u"/office/requests?tab=approvals"_s, std::nullopt},
        {u"/office/tasks/5"_s, u"tasks"_s},
        {u"/chat/stories/9"_s, u"stories"_s},
        {u"/chat/abc"_s, u"chat"_s},
        {u"/superadmin/flags"_s, u"superadmin_panel"_s},
        {u"/feed"_s, u"feed"_s},
        {u"/work"_s, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FeatureRegistry::featureKeyForPath(c.location), c.key)
            << c.location.toStdString();

    const FeatureSet set =
        serverSet({{"features", {"chat"}},
                   {"off", {{"chat", "Sedang perawatan"}, {"superadmin_panel", ""}}}});
    // The path is matched as in the table above, without its query, and the owning key is then
    // looked up in off.
    EXPECT_EQ(FeatureRegistry::blockedKeyFor(u"/chat/abc?x=1"_s, set), u"chat"_s);
    // The super admin page stays open although its key is listed in off.
    EXPECT_EQ(FeatureRegistry::blockedKeyFor(u"/superadmin"_s, set), std::nullopt);
    // Blocking needs an entry in off; missing from the enabled features is not enough.
    EXPECT_EQ(FeatureRegistry::blockedKeyFor(u"/meet"_s, set), std::nullopt);
    EXPECT_EQ(FeatureRegistry::blockedKeyFor(u"/chat"_s, serverSet({{"features", {"chat"}}})),
              std::nullopt);
}

TEST_F(FeatureRegistryTest, KnownPathsFollowTheRegisteredRouteTree)
{
    // Before any tree is registered every path passes, so resolveRoute() simply returns its first
    // candidate.
    EXPECT_TRUE(FeatureRegistry::isKnownPath(u"/anything"_s));
    EXPECT_EQ(FeatureRegistry::resolveRoute({u"/social"_s, u"/feed"_s}), u"/social"_s);

    // The node with the empty path groups its children without adding a segment, and nested paths
    // are joined to their parent's: ":id" under /chat stands for /chat/ plus one segment.
    FeatureRegistry::registerRouter(
        {RouteNode{u"/login"_s, false, {}},
         RouteNode{
             QString(),
             true,
             {RouteNode{u"/"_s, false, {}},
              RouteNode{u"/chat"_s, false, {RouteNode{u":id"_s, false, {}}}},
              RouteNode{u"/office"_s,
                        false,
                        {RouteNode{u"requests"_s, false, {}}, RouteNode{u"tasks"_s, false, {}}}}}},
         RouteNode{u"/feed"_s, false, {}}});
    EXPECT_TRUE(FeatureRegistry::isKnownPath(u"/chat/abc"_s));
    // A parameter needs at least one character, and it covers a single segment, so the deeper path
    // below is unknown too.
    EXPECT_FALSE(FeatureRegistry::isKnownPath(u"/chat/"_s));
    EXPECT_FALSE(FeatureRegistry::isKnownPath(u"/chat/abc/def"_s));
    EXPECT_TRUE(FeatureRegistry::isKnownPath(u"/office/requests"_s));
    EXPECT_FALSE(FeatureRegistry::isKnownPath(u"/social"_s));
    EXPECT_EQ(FeatureRegistry::resolveRoute({u"/social"_s, u"/feed"_s}), u"/feed"_s);
    // The query is ignored when the route is matched against the tree but is kept in the result.
    EXPECT_EQ(FeatureRegistry::byKey(u"approvals"_s)->route(), u"/office/requests?tab=approvals"_s);
    // None of its three routes, /office/leave, /leave and /cuti, is in this tree.
    EXPECT_EQ(FeatureRegistry::byKey(u"leave"_s)->route(), std::nullopt);

    // A feature without a known route and without an address is not listed.
    const Me me;
    // The server enables leave, yet a page that cannot be reached stays out. approvals is not
    // named in the answer and is still listed, since its route exists.
    const QStringList keys =
        keysOf(FeatureRegistry::visibleFor(&me, serverSet({{"features", {"chat", "leave"}}})));
    EXPECT_TRUE(keys.contains(u"chat"_s));
    EXPECT_FALSE(keys.contains(u"leave"_s));
    EXPECT_TRUE(keys.contains(u"approvals"_s));
}

TEST_F(FeatureRegistryTest, SearchNeedsEveryWordInTheTexts)
{
    const AppFeature *payslip = FeatureRegistry::byKey(u"payslip"_s);
    // The query is split at any run of spaces and compared without regard to case, and each word
    // has to be found.
    EXPECT_TRUE(payslip->matches(u"  Slip   gaji "_s));
    // An empty query has no word that could fail, so it matches.
    EXPECT_TRUE(payslip->matches(QString()));
    EXPECT_TRUE(payslip->matches(u"kerja harian"_s)); // the category's label
    // "gaji" is found but "cuti" is not; one missing word is enough to refuse.
    EXPECT_FALSE(payslip->matches(u"gaji cuti"_s));
    EXPECT_FALSE(payslip->matches(u"payslip_"_s)); // the key is not searched

    // The assistant answers to the names of its five characters, whatever their case.
    const AppFeature *assistant = FeatureRegistry::byKey(u"assistant"_s);
    for (const QString &name : {u"Tirsa"_s, u"bramu"_s, u"LENAI"_s, u"ozen"_s, u"riwe"_s})
        EXPECT_TRUE(assistant->matches(name)) << name.toStdString();
    // The names belong to the assistant entry alone and must not bring up the separate ai entry.
    EXPECT_FALSE(FeatureRegistry::byKey(u"ai"_s)->matches(u"tirsa"_s));
}

TEST_F(FeatureRegistryTest, OpeningAFeatureFollowsItsRouteOrItsAddress)
{
    velto::core::FakeLauncher launcher;
    // The launcher is a local object, so the global pointer is reset at the end of the test,
    // before it goes out of scope.
    velto::core::Launcher::setInstance(&launcher);
    SafeGoRouter router(nullptr, nullptr);
    // The program's full route tree is registered here, so that the registry and the router agree
    // on which pages exist.
    FeatureRegistry::registerRouter(velto::core::RouteTable::routeNodes());
    router.go(u"/"_s);

    // A page goes on top of the current one; a shell branch replaces the location.
    openFeature(*FeatureRegistry::byKey(u"announcements"_s), router);
    EXPECT_EQ(router.topLocation(), u"/announcements"_s);
    // The start page stays underneath, so going back returns to it; opening chat afterwards brings
    // the root stack down to one page.
    EXPECT_EQ(router.pages(SafeGoRouter::kRootStack).size(), 2);
    openFeature(*FeatureRegistry::byKey(u"chat"_s), router);
    EXPECT_EQ(router.topLocation(), u"/chat"_s);
    EXPECT_EQ(router.pages(SafeGoRouter::kRootStack).size(), 1);
    // The preferred route the router lacks is skipped for the next one, query kept.
    AppFeature tasks = *FeatureRegistry::byKey(u"tasks"_s);
    // Works on a copy, since byKey() gives access to the shared catalogue entry.
    tasks.routes = {u"/no/such/page"_s, u"/tasks?view=week"_s};
    openFeature(tasks, router);
    EXPECT_EQ(router.topLocation(), u"/tasks?view=week"_s);

    // Without a route the outside address opens in the browser; with neither, nothing happens.
    AppFeature web;
    web.key = u"web:crm"_s;
    web.url = u"https://crm.velto.id/"_s;
    openFeature(web, router);
    // The router is left alone in this case; the last check of the test shows it is still at the
    // tasks page.
    ASSERT_EQ(launcher.opened.size(), 1U);
    EXPECT_EQ(launcher.opened.front(), QUrl(u"https://crm.velto.id/"_s));
    web.url.clear();
    openFeature(web, router);
    // Still the one address from before: an entry without route and address reaches neither the
    // launcher nor the router.
    EXPECT_EQ(launcher.opened.size(), 1U);
    EXPECT_EQ(router.topLocation(), u"/tasks?view=week"_s);
    velto::core::Launcher::setInstance(nullptr);
}

TEST(FeatureSet, ParsesEveryMemberAndRefusesWrongShapes)
{
    // {"chat", 7} becomes a JSON array because its elements are not pairs, whereas the braces of
    // pairs after "context" and "off" become objects. Numbers are accepted where text is expected,
    // so 7 and 12 are read as "7" and "12".
    const FeatureSet set =
        FeatureSet::parse({{"features", {"chat", 7}},
                           {"version", 12},
                           {"context", {{"tier", "internal"}}},
                           {"computedAt", "2026-03-02T08:00:00.000Z"},
                           {"off", {{"drive", nullptr}, {"mail", "Dimatikan admin"}}},
                           {"beta", nullptr},
                           {"flagsVersion", "f9"},
                           {"tokenStale", false}});
    EXPECT_TRUE(set.fromServer);
    EXPECT_FALSE(set.loading);
    EXPECT_TRUE(set.has(u"chat"_s));
    EXPECT_TRUE(set.has(u"7"_s));
    EXPECT_EQ(set.version, u"12"_s);
    EXPECT_EQ((*set.context)["tier"], "internal");
    ASSERT_TRUE(set.computedAt);
    EXPECT_EQ(set.computedAt->toMSecsSinceEpoch(),
              QDateTime(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC).toMSecsSinceEpoch());
    // A null message marks the feature as off without a text, which reads back as an empty string.
    EXPECT_EQ(set.offMessage(u"drive"_s), QString());
    EXPECT_EQ(set.offMessage(u"mail"_s), u"Dimatikan admin"_s);
    // An explicit null is treated like a missing list and is not a wrong shape.
    EXPECT_TRUE(set.beta.isEmpty());
    EXPECT_EQ(set.flagsVersion, u"f9"_s);

    // Every member is optional, so an empty object parses. The second argument sets the loading
    // flag, which is off by default.
    const FeatureSet bare = FeatureSet::parse(Json::object(), true);
    EXPECT_TRUE(bare.loading);
    EXPECT_TRUE(bare.features.isEmpty());
    EXPECT_EQ(bare.version, std::nullopt);
    EXPECT_FALSE(bare.computedAt);
    // A text in place of a list, or an object as below, throws instead of being taken as empty, so
    // a malformed answer cannot pass for one that enables nothing.
    EXPECT_THROW((void)FeatureSet::parse({{"features", "chat"}}), std::invalid_argument);
    EXPECT_THROW((void)FeatureSet::parse({{"beta", {{"a", 1}}}}), std::invalid_argument);
}

} // namespace
