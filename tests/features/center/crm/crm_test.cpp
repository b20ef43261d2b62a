/*
 * Checks the CRM part of the center in two layers. The CrmRecords tests call plain functions that
 * turn server JSON into labels, cards and request bodies, with no backend. The CrmTest tests build
 * a state object on a CenterApi, give a scripted backend its answers first, call the setters and
 * actions a page would call, wait for the answer to arrive, and then compare both the shown state
 * and the recorded requests. The internal-only flag is shared by the whole process, so the fixture
 * clears it around each test.
 */
#include "core/clock.h"
#include "core/session_scope.h"
#include "features/center/center_routes.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_session.h"
#include "features/center/core/paged_list_model.h"
#include "features/center/crm/activity_sheet_state.h"
#include "features/center/crm/crm_client_detail_state.h"
#include "features/center/crm/crm_records.h"
#include "features/center/crm/crm_screen_state.h"
#include "features/center/form/form_page_state.h"
#include "features/center/hub/hub_registry.h"
#include "features/center/search/search_picker_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/features/center/center_fixture.h"
#include "tests/support/wait.h"
#include "tests/support/zone_guard.h"

#include <QSignalSpy>
#include <QUrlQuery>

#include <map>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::center::CenterError;
using velto::center::FormPageState;
namespace HubRegistry = velto::center::HubRegistry;
using velto::core::Json;
using velto::test::memberTexts;
namespace crm = velto::center::crm;

namespace {

// isInternalOnly() takes an exception_ptr, the form in which a failed load is passed on, so a
// CenterError has to be wrapped before it can be judged.
std::exception_ptr errorOf(const CenterError &error)
{
    return std::make_exception_ptr(error);
}

// Separators are dropped and the number gets the country code 62: a leading 0 is replaced by it, a
// bare 8 gets it in front, and a number that has it is kept. So "021 555 0101" becomes 0215550101
// and then 62215550101. An empty input stays empty instead of turning into a lone "62".
TEST(CrmRecords, WhatsAppNumbers)
{
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"0812-3456-7890", u"6281234567890"},
        {u"+62 812 3456 7890", u"6281234567890"},
        {u"81234567890", u"6281234567890"},
        {u"021 555 0101", u"62215550101"},
        {u"", u""}};
    for (const auto &[raw, number] : cases)
        EXPECT_EQ(crm::waNumber(QString::fromUtf16(raw)), QString::fromUtf16(number))
            << QString::fromUtf16(raw).toStdString();
}

// The marker counts in the message of a 403 or in the code of a 400. A 403 with another code is an
// ordinary refusal, a 404 does not count even with the marker in its message, and neither does an
// exception that is not a CenterError.
TEST(CrmRecords, InternalOnlyRefusals)
{
    EXPECT_TRUE(crm::isInternalOnly(errorOf(CenterError(403, u"CRM INTERNAL_ONLY"_s))));
    EXPECT_TRUE(crm::isInternalOnly(errorOf(CenterError(400, u"x"_s, u"INTERNAL_ONLY"_s))));
    EXPECT_FALSE(crm::isInternalOnly(errorOf(CenterError(403, u"Dilarang"_s, u"FORBIDDEN"_s))));
    EXPECT_FALSE(crm::isInternalOnly(errorOf(CenterError(404, u"INTERNAL_ONLY"_s))));
    EXPECT_FALSE(crm::isInternalOnly(std::make_exception_ptr(std::runtime_error("INTERNAL_ONLY"))));
}

// A value the tables don't know is still shown: its own text serves as the label, while icon and
// colour come from "lainnya". An unknown activity kind gets its underscores turned into spaces and
// the icon of a note.
TEST(CrmRecords, TypesAndKindsOutsideTheTables)
{
    EXPECT_EQ(crm::clientTypeLabel(u"bumn"_s), u"BUMN"_s);
    EXPECT_EQ(crm::clientTypeLabel(u"koperasi"_s), u"koperasi"_s);
    EXPECT_EQ(crm::clientTypeIcon(u"koperasi"_s), crm::clientTypeIcon(u"lainnya"_s));
    EXPECT_EQ(crm::clientTypeColor(u"koperasi"_s), crm::clientTypeColor(u"lainnya"_s));
    EXPECT_EQ(crm::clientTypeLabel(QString()), QString());
    EXPECT_EQ(crm::activityLabel(u"site_survey"_s), u"site survey"_s);
    EXPECT_EQ(crm::activityIcon(u"site_survey"_s), crm::activityIcon(u"note"_s));
}

TEST(CrmRecords, AgoAndTags)
{
    // Each stamp is an offset from this one reading, so the expected texts hold on whatever day
    // the test runs.
    const QDateTime now = velto::core::Clock::instance().now();
    EXPECT_EQ(crm::ago(now.addSecs(-3 * 60).toUTC().toString(Qt::ISODate)), u"3 mnt lalu"_s);
    EXPECT_EQ(crm::ago(now.addDays(-5).toUTC().toString(Qt::ISODate)), u"5 hari lalu"_s);
    EXPECT_EQ(crm::ago(now.toUTC().toString(Qt::ISODate)), u"baru saja"_s);
    // At 40 days the text is no longer a relative one. Just the missing "lalu" is checked, because
    // the text itself would depend on the current date.
    EXPECT_FALSE(crm::ago(now.addDays(-40).toUTC().toString(Qt::ISODate)).endsWith(u"lalu"_s));
    EXPECT_EQ(crm::ago(u"bukan waktu"_s), QString());
    // Blank entries are dropped and the number 7 is turned into text. Tags that arrive as one
    // string instead of an array are not split; they give an empty list.
    EXPECT_EQ(crm::tagsOf(Json::parse(R"(["a", "  ", 7])")), QStringList({u"a"_s, u"7"_s}));
    EXPECT_TRUE(crm::tagsOf(Json("a, b")).isEmpty());
}

TEST(CrmRecords, ClientCardShowsFourTagsAndTheRest)
{
    // Six tags give four chips and "+2" for the other two. The record has no contact count, last
    // activity or city, so this also covers the placeholder texts.
    const QVariantMap six = crm::clientCard(Json::parse(
        R"({"name": "X", "client_type": "koperasi", "tags": ["a","b","c","d","e","f"]})"));
    EXPECT_EQ(six[u"tags"_s].toStringList(), QStringList({u"#a"_s, u"#b"_s, u"#c"_s, u"#d"_s}));
    EXPECT_EQ(six[u"moreTags"_s], u"+2"_s);
    EXPECT_EQ(six[u"moreTagsName"_s], u"2 tag lagi"_s);
    EXPECT_EQ(six[u"typeLabel"_s], u"koperasi"_s);
    EXPECT_EQ(six[u"contacts"_s], u"0 kontak"_s);
    EXPECT_EQ(six[u"last"_s], u"Belum ada aktivitas"_s);
    EXPECT_EQ(six[u"place"_s], u"—"_s);
    // Four tags is the boundary: all of them fit, and the rest must be empty rather than "+0".
    const QVariantMap four =
        crm::clientCard(Json::parse(R"({"tags": ["a","b","c","d"], "contact_count": 3})"));
    EXPECT_EQ(four[u"moreTags"_s], QString());
    EXPECT_EQ(four[u"contacts"_s], u"3 kontak"_s);
}

TEST(CrmRecords, ContactCardActions)
{
    // With both numbers present each link uses its own: the call link keeps the phone number, and
    // the chat link is built from the whatsapp field, where 0813 1111 2222 becomes 6281311112222.
    const QVariantMap both = crm::contactCard(
        Json::parse(R"({"phone": "+62 812 3456 7890", "whatsapp": "0813 1111 2222"})"), false);
    EXPECT_EQ(both[u"tel"_s], u"tel:+6281234567890"_s);
    EXPECT_TRUE(both[u"wa"_s].toString().endsWith(u"/6281311112222"_s));
    // Five digits can be dialled but are too short for a chat link, so wa stays empty while tel is
    // filled.
    const QVariantMap shortNumber = crm::contactCard(Json::parse(R"({"phone": "12345"})"), false);
    EXPECT_EQ(shortNumber[u"wa"_s], QString());
    EXPECT_EQ(shortNumber[u"tel"_s], u"tel:12345"_s);
    // Without a phone the call link is empty, not a bare "tel:". The subtitle joins the title and
    // the client's name.
    const QVariantMap none = crm::contactCard(
        Json::parse(R"({"title": "Kabag", "client_name": "PT A", "email": "a@b.id"})"), true);
    EXPECT_EQ(none[u"tel"_s], QString());
    EXPECT_EQ(none[u"sub"_s], u"Kabag · PT A"_s);
    EXPECT_EQ(none[u"mail"_s], u"mailto:a@b.id"_s);
}

TEST(CrmRecords, ClientFormBodyAndStart)
{
    // The form edits tags as one comma-separated text, so the array is joined here, and
    // clientBody() below splits it again.
    const Json initial = crm::clientFormInitial(
        Json::parse(R"({"id": "c1", "tags": ["a", "b"], "owner_name": "Dewi"})"));
    EXPECT_EQ(initial["tags"], "a, b");
    // An empty record stands for a new client; its form starts with nothing but the type "swasta".
    EXPECT_EQ(crm::clientFormInitial(Json::object()), Json::parse(R"({"client_type": "swasta"})"));
    // Splitting " b, a , b, ," trims each piece, drops the blank ones and the second b, and keeps
    // the order of first appearance: ["b", "a"].
    const Json body = crm::clientBody(Json::parse(
        R"({"client_type": "pemda", "name": "Dinas", "city": "  ", "tags": " b, a , b, ,"})"));
    EXPECT_EQ(body["tags"], Json::parse(R"(["b", "a"])"));
    // A blank field is sent as null and not left out. The key is checked first, since null and
    // absent are different things in the request, and reading an absent key of a const Json is not
    // allowed.
    EXPECT_TRUE(body.contains("city"));
    EXPECT_TRUE(body["city"].is_null());
    EXPECT_TRUE(body["owner_user_id"].is_null());
    EXPECT_EQ(crm::webUrl(u"contoh.id"_s), u"https://contoh.id"_s);
    EXPECT_EQ(crm::webUrl(u"http://contoh.id"_s), u"http://contoh.id"_s);
    // The body comes out with is_primary true although the record says false. The "primary" action
    // in the client detail expects a PUT body of this same shape.
    const Json primary =
        crm::contactBody(Json::parse(R"({"name": "Ani", "phone": " ", "is_primary": false})"));
    EXPECT_EQ(primary["is_primary"], true);
    EXPECT_TRUE(primary["phone"].is_null());
    // Holds the order in which the keys were put in. In an object sorted by key, "is_primary"
    // would come before "name" and this would fail.
    EXPECT_EQ(primary.begin().key(), "name");
}

// Fixture for the tests that need a signed-in account. It holds the CenterApi the state objects
// are built on, and helpers that script the backend's answers.
class CrmTest : public velto::test::ApiTest
{
protected:
    CrmTest() : center(*client)
    {
        // The flag is cleared here and again in the destructor because it lives in HubRegistry,
        // not in the fixture: a test that gets refused would otherwise leave the CRM closed for
        // the next one.
        signIn();
        HubRegistry::setCrmInternalOnly(false);
    }
    ~CrmTest() override { HubRegistry::setCrmInternalOnly(false); }

    // Gives the account exactly these permissions by scripting the auth/me answer and loading the
    // session from it. It waits for the load, so call it before building a state object whose
    // permissions are checked.
    void grant(const std::vector<std::string> &permissions)
    {
        backend.onJson("GET", u"/center/api/v1/auth/me"_s, 200,
                       {{"success", true}, {"data", {{"permissions", permissions}}}});
        velto::test::await(center.loadSession());
    }

    // Answers GETs on the path with a 403 whose code is INTERNAL_ONLY, the refusal that closes the
    // whole CRM.
    void refuseCrm(const QString &path)
    {
        backend.onJson(
            "GET", path, 403,
            {{"success", false}, {"code", "INTERNAL_ONLY"}, {"message", "Khusus internal"}});
    }

    // Reports a total equal to the number of rows, so the list is complete after its first page.
    void serveClients(const Json &rows)
    {
        backend.onJson("GET", u"/center/api/v1/crm/clients"_s, 200,
                       {{"success", true}, {"data", rows}, {"meta", {{"total", rows.size()}}}});
    }

    // Built from the base fixture's client. That works in the initializer list because a base
    // class is constructed before the members of the derived one.
    CenterApi center;
};

// A refused account closes the CRM in the hub; the next account, internal, sees it again.
TEST_F(CrmTest, RefusalClosesTheHubUntilTheAccountChanges)
{
    velto::center::install();
    refuseCrm(u"/center/api/v1/crm/clients"_s);
    auto picker = crm::clientPicker(center, false);
    // The refusal has two effects: the caller still gets the CenterError, and the shared flag is
    // set on the way.
    EXPECT_THROW(velto::test::await(picker->search(QString())), CenterError);
    EXPECT_TRUE(crm::blocked());
    // The session has the view permission and the user is marked internal, so the refusal is the
    // one thing left that can hide the entry. The same entry and session become visible after the
    // reset.
    const auto session =
        velto::center::CenterSession::fromJson({{"permissions", {"marketing:crm:view"}}});
    HubRegistry::setUserInternal(true);
    velto::center::HubEntry entry;
    entry.visibility.kind = velto::center::HubVisibility::Kind::Crm;
    EXPECT_FALSE(HubRegistry::visible(entry, session));
    velto::core::SessionScope::instance().reset();
    EXPECT_FALSE(crm::blocked());
    EXPECT_TRUE(HubRegistry::visible(entry, session));
    // Another refusal (not internal-only) leaves the flag alone.
    backend.onJson("GET", u"/center/api/v1/crm/clients"_s, 403,
                   {{"success", false}, {"code", "FORBIDDEN"}, {"message", "Dilarang"}});
    EXPECT_THROW(velto::test::await(picker->search(QString())), CenterError);
    EXPECT_FALSE(crm::blocked());
}

TEST_F(CrmTest, ClientPickerItemsAndQuery)
{
    // The first id is a number, which must come out as the text "7". The second client has an
    // empty type and city, which must not leave a stray separator in its subtitle.
    serveClients(
        Json::parse(R"([{"id": 7, "name": "Dinas", "client_type": "pemda", "city": "Bandung"},
                                 {"id": "c2", "name": "PT B", "client_type": "", "city": ""}])"));
    auto picker = crm::clientPicker(center, true);
    EXPECT_TRUE(picker->allowClear);
    const auto items = velto::test::await(picker->search(u"din"_s));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].id, u"7"_s);
    EXPECT_EQ(items[0].subtitle.value_or(QString()), u"Pemda · Bandung"_s);
    // The fallback "x" tells an absent subtitle from an empty one: the item must carry a subtitle
    // that is empty.
    EXPECT_EQ(items[1].subtitle.value_or(u"x"_s), QString());
    const auto &sent = backend.requests().back();
    EXPECT_EQ(sent.query.queryItemValue(u"search"_s), u"din"_s);
    EXPECT_EQ(sent.query.queryItemValue(u"per_page"_s), u"30"_s);
}

TEST_F(CrmTest, ScreenTabIsClampedAndFabFollowsPermission)
{
    serveClients(Json::array());
    grant({"marketing:crm:view"});
    // Pairs of the tab asked for and the tab shown. Tabs run from 0 to 2, so 5 ends at 2 and -1 at
    // 0.
    const std::pair<int, int> cases[] = {{2, 2}, {5, 2}, {-1, 0}, {1, 1}};
    for (const auto &[asked, shown] : cases) {
        // A new screen for each case, so that no case starts from the tab the one before it left
        // behind.
        crm::CrmScreenState screen(center);
        screen.setTab(asked);
        EXPECT_EQ(screen.tab(), shown) << asked;
        EXPECT_FALSE(screen.canCreate());
    }
}

TEST_F(CrmTest, ClientFiltersAndReset)
{
    serveClients(Json::parse(R"([{"id": "1", "name": "A", "tags": ["tender", "Prioritas"]}])"));
    crm::CrmScreenState screen(center);
    screen.setTab(0);
    // Known tags are gathered from the loaded rows, so the first load has to arrive before the tag
    // sheet can offer anything.
    ASSERT_EVENTUALLY_EQ(screen.knownTags().size(), 2);
    screen.setSearch(u"ban"_s);
    EXPECT_TRUE(screen.filtered());
    EXPECT_EQ(screen.clientsEmptyTitle(), u"Tidak ada klien yang cocok"_s);
    screen.setType(u"pemda"_s);
    screen.toggleMine();
    // The sheet puts "Semua tag", the choice that clears the filter, before the known tags.
    // Prioritas comes before tender although the row lists it second.
    const QVariantMap sheet = screen.tagChoices();
    EXPECT_FALSE(sheet[u"prompt"_s].toBool());
    EXPECT_EQ(memberTexts(sheet[u"rows"_s].toList(), u"label"_s),
              QStringList({u"Semua tag"_s, u"#Prioritas"_s, u"#tender"_s}));
    screen.setTag(u"tender"_s);
    EXPECT_EQ(screen.tagChip(), u"#tender"_s);
    // The export takes over the filters of the screen, as text: mine is "true", not a boolean.
    const QVariantMap filter = screen.exportRequest()[u"filter"_s].toMap();
    EXPECT_EQ(filter[u"mine"_s], u"true"_s);
    EXPECT_EQ(filter[u"tag"_s], u"tender"_s);
    screen.resetFilters();
    EXPECT_EQ(screen.type(), QString());
    EXPECT_FALSE(screen.mine());
    EXPECT_FALSE(screen.tagSet());
    EXPECT_TRUE(screen.filtered()); // the search stays
    // Known tags stay after the filters changed.
    EXPECT_EQ(screen.knownTags().size(), 2);
    // Each change reloads at once and the loads travel side by side, so they may arrive in any
    // order: the reset's is the second one asking for the search alone (the first is the
    // search's own).
    const auto searchAlone = [this] {
        const auto &requests = backend.requests();
        return std::count_if(requests.begin(), requests.end(), [](const auto &r) {
            return r.path == u"/center/api/v1/crm/clients"_s &&
                   r.query.queryItemValue(u"search"_s) == u"ban"_s &&
                   !r.query.hasQueryItem(u"type"_s) && !r.query.hasQueryItem(u"mine"_s) &&
                   !r.query.hasQueryItem(u"tag"_s);
        });
    };
    // The searches sent for "ban" are: alone, with the type, with mine added, with the tag added,
    // and alone again after the reset. That makes two without other filters.
    ASSERT_EVENTUALLY_EQ(searchAlone(), 2);
}

// The activities' client chip: a picked client filters and names the chip; "Kosongkan" (an
// empty id) drops the filter and the chip reads "Klien" again.
TEST_F(CrmTest, ActivitiesClientChipFiltersAndClears)
{
    backend.onJson("GET", u"/center/api/v1/crm/activities"_s, 200,
                   {{"success", true}, {"data", Json::array()}, {"meta", {{"total", 0}}}});
    // Goes through all requests without stopping, so the last match wins. The query is empty if no
    // activities were asked for yet.
    const auto lastQuery = [this] {
        QUrlQuery query;
        for (const auto &r : backend.requests())
            if (r.path == u"/center/api/v1/crm/activities"_s)
                query = r.query;
        return query;
    };
    crm::CrmScreenState screen(center);
    screen.setTab(2);
    // Waiting for the first load keeps the counts below clear: the second request belongs to
    // picking the client and the third to clearing it.
    ASSERT_EVENTUALLY_EQ(backend.count("GET", u"/center/api/v1/crm/activities"_s), 1);
    EXPECT_EQ(screen.clientChip(), u"Klien"_s);
    screen.chooseClient({{u"id"_s, u"c1"_s}, {u"name"_s, u"Dinas"_s}});
    EXPECT_EQ(screen.clientChip(), u"Dinas"_s);
    EXPECT_TRUE(screen.clientSet());
    ASSERT_EVENTUALLY_EQ(backend.count("GET", u"/center/api/v1/crm/activities"_s), 2);
    EXPECT_EQ(lastQuery().queryItemValue(u"client_id"_s), u"c1"_s);
    // The empty id is what clears the filter. The name that comes with it must not reach the chip.
    screen.chooseClient({{u"id"_s, QString()}, {u"name"_s, u"Tidak ada"_s}});
    EXPECT_EQ(screen.clientChip(), u"Klien"_s);
    EXPECT_FALSE(screen.clientSet());
    ASSERT_EVENTUALLY_EQ(backend.count("GET", u"/center/api/v1/crm/activities"_s), 3);
    EXPECT_FALSE(lastQuery().hasQueryItem(u"client_id"_s));
    EXPECT_EQ(lastQuery().queryItemValue(u"per_page"_s), u"30"_s);
}

TEST_F(CrmTest, InternalOnlyRefusalBlocksTheWholeScreen)
{
    refuseCrm(u"/center/api/v1/crm/contacts"_s);
    crm::CrmScreenState screen(center);
    // The spy is attached before the tab is chosen, so the signal can't be missed, and it shows
    // that the change is announced once.
    QSignalSpy blocked(&screen, &crm::CrmScreenState::blockedChanged);
    screen.setTab(1);
    ASSERT_EVENTUALLY_TRUE(screen.blocked());
    EXPECT_EQ(blocked.size(), 1);
    // The screen's own state and the shared flag must agree, since the hub reads the shared one.
    EXPECT_TRUE(crm::blocked());
}

// The contacts tab: a failure shows only while there are no rows, a retry shows the skeleton
// again, and of two searches in flight only the later one's answer is shown.
TEST_F(CrmTest, ContactsTabStatesAndOnlyTheLatestSearch)
{
    // Requests waiting for an answer, by their search text. The handler just stores the responder,
    // so the test decides when and in which order the answers go out.
    std::map<QString, std::vector<velto::test::Responder>> held;
    backend.on("GET", u"/center/api/v1/crm/contacts"_s, [&held](const auto &request, auto r) {
        held[request.query.queryItemValue(u"search"_s)].push_back(r);
    });
    // Waits until exactly one request with this search is held, answers it and empties the slot,
    // so that a later request with the same search counts as one again.
    const auto answer = [&held](const QString &search, int status, const Json &rows) {
        ASSERT_EVENTUALLY_EQ(held[search].size(), 1u);
        auto r = held[search].front();
        held[search].clear();
        r.json(status, status == 200 ? Json{{"success", true}, {"data", rows}}
                                     : Json{{"success", false}, {"message", "Gangguan server"}});
    };
    const Json ani = Json::parse(R"([{"id": "k1", "name": "Ani", "client_id": "c1",
                                      "client_name": "Dinas"}])");
    crm::CrmScreenState screen(center);
    screen.setTab(1);
    // The skeleton is there as soon as the tab is chosen, before the request is answered.
    EXPECT_EQ(screen.contactsPhase(), u"skeleton"_s);
    answer(QString(), 500, {});
    ASSERT_EVENTUALLY_EQ(screen.contactsPhase(), u"error"_s);
    EXPECT_FALSE(screen.contactsFailure().isEmpty());
    screen.refreshContacts();
    EXPECT_EQ(screen.contactsPhase(), u"skeleton"_s);
    answer(QString(), 200, ani);
    ASSERT_EVENTUALLY_EQ(screen.contactsPhase(), u"rows"_s);
    EXPECT_EQ(screen.contacts()[0].toMap()[u"clientId"_s], u"c1"_s);
    EXPECT_EQ(screen.contactsEmptyTitle(), u"Belum ada kontak"_s);

    // A failed refresh keeps the rows on screen.
    screen.refreshContacts();
    answer(QString(), 500, {});
    // Waits for the failure text and not for the phase, because the phase stays "rows" and would
    // pass before the answer has arrived.
    ASSERT_EVENTUALLY_TRUE(!screen.contactsFailure().isEmpty());
    EXPECT_EQ(screen.contactsPhase(), u"rows"_s);

    // Typing on: the answer to "an" comes after the one to "ani" and is dropped.
    screen.setContactSearch(u"an"_s);
    screen.setContactSearch(u"ani x"_s);
    answer(u"ani x"_s, 200, Json::array());
    ASSERT_EVENTUALLY_EQ(screen.contactsPhase(), u"empty"_s);
    EXPECT_EQ(screen.contactsEmptyTitle(), u"Kontak tidak ditemukan"_s);
    EXPECT_EQ(screen.contactsEmptyMessage(), u"Coba kata kunci lain."_s);
    answer(u"an"_s, 200, ani);
    QSignalSpy changed(&screen, &crm::CrmScreenState::contactsChanged);
    // wait() runs the event loop, which gives the late answer 200 ms to arrive. It must time out:
    // any contactsChanged here would mean that the outdated rows were taken in.
    ASSERT_FALSE(changed.wait(200));
    EXPECT_EQ(screen.contactsPhase(), u"empty"_s);
}

TEST_F(CrmTest, CreatedClientWithoutRecordOpensNothing)
{
    serveClients(Json::array());
    // The save succeeds, but the answer has no client in it and so no id to open. The toast must
    // still appear.
    backend.onJson("POST", u"/center/api/v1/crm/clients"_s, 201,
                   {{"success", true}, {"data", {{"ok", true}}}});
    crm::CrmScreenState screen(center);
    QSignalSpy forms(&screen, &crm::CrmScreenState::formRequested);
    QSignalSpy details(&screen, &crm::CrmScreenState::detailRequested);
    QStringList toasts;
    QObject::connect(&screen, &crm::CrmScreenState::toast,
                     [&](const QString &m, bool) { toasts.append(m); });
    screen.createClient();
    ASSERT_EQ(forms.size(), 1);
    // The screen doesn't open the form itself: it hands the form's state over in the signal, and
    // the test fills it in as a page would.
    auto *form = forms.at(0).at(0).value<FormPageState *>();
    EXPECT_EQ(form->title(), u"Klien baru"_s);
    EXPECT_EQ(form->submitLabel(), u"Simpan klien"_s);
    form->edit(u"name"_s, u"Dinas Contoh"_s);
    form->submit();
    ASSERT_EVENTUALLY_EQ(toasts, QStringList{u"Klien ditambahkan"_s});
    EXPECT_EQ(details.size(), 0);
    // With the new record in the answer, its page opens.
    backend.onJson("POST", u"/center/api/v1/crm/clients"_s, 201,
                   {{"success", true}, {"data", {{"client", {{"id", "c9"}}}}}});
    screen.createClient();
    auto *second = forms.at(1).at(0).value<FormPageState *>();
    second->edit(u"name"_s, u"Dinas Dua"_s);
    second->submit();
    ASSERT_EVENTUALLY_EQ(details.size(), 1);
    EXPECT_EQ(details.at(0).at(0).toString(), u"c9"_s);
}

// What the sheet sends: the kind, the trimmed note, the contact and the time only when chosen.
TEST_F(CrmTest, ActivitySheetBody)
{
    // Fixes the zone at UTC+7, so that the chosen local time 14:30 is sent as 07:30Z wherever the
    // test runs.
    const velto::test::ZoneGuard zone("Asia/Jakarta");
    // The slash in the client id is deliberate input: it must be escaped as c%2F1 in the request
    // path, or it would split the path into another segment.
    crm::ActivitySheetState sheet(
        center, u"c/1"_s, u"call"_s,
        {Json::parse(R"({"id": "k1", "name": "Ani", "is_primary": true})")});
    QSignalSpy saved(&sheet, &crm::ActivitySheetState::saved);
    EXPECT_EQ(sheet.title(), u"Catat telepon"_s);
    // A note of spaces counts as empty. save() refuses it at once, without going into the saving
    // state.
    sheet.setNote(u"   "_s);
    sheet.save();
    EXPECT_EQ(sheet.error(), u"Tulis catatan singkat aktivitas ini."_s);
    EXPECT_FALSE(sheet.saving());
    sheet.setKind(u"visit"_s);
    EXPECT_EQ(sheet.title(), u"Catat kunjungan"_s);
    sheet.toggleContact(u"k1"_s);
    EXPECT_TRUE(sheet.contacts()[0].toMap()[u"selected"_s].toBool());
    // A second tap on the same contact takes the choice back, so the toggle before the real save
    // below selects it again.
    sheet.toggleContact(u"k1"_s);
    sheet.setTime(u"2026-03-02"_s, 14, 30);
    EXPECT_EQ(sheet.timeText(), u"Sen, 2 Mar 2026 · 14:30"_s);
    // Calls the body builder directly with a time and an empty contact id: the note is trimmed and
    // contact_id is left out, not sent as null.
    const Json timed = crm::activityBody(sheet.kind(), u" Survei "_s, sheet.time(), QString());
    EXPECT_EQ(timed, Json::parse(R"({"activity_type": "visit", "note": "Survei",
                                     "occurred_at": "2026-03-02T07:30:00.000Z"})"));
    // Clearing goes back to "Sekarang", and the body sent at the end therefore has no occurred_at.
    sheet.clearTime();
    EXPECT_EQ(sheet.timeText(), u"Sekarang"_s);
    EXPECT_EQ(sheet.firstDay(), u"2015-01-01"_s);
    EXPECT_EQ(sheet.lastDay(),
              velto::core::Clock::instance().now().toLocalTime().date().addDays(365).toString(
                  Qt::ISODate));

    // A failed save keeps everything; the next one clears the error and closes the sheet.
    backend.onJson("POST", u"/center/api/v1/crm/clients/c%2F1/activities"_s, 422,
                   {{"success", false}, {"message", "Gagal menyimpan"}});
    sheet.setNote(u" Survei lokasi "_s);
    sheet.toggleContact(u"k1"_s);
    sheet.save();
    ASSERT_EVENTUALLY_TRUE(!sheet.saving());
    EXPECT_FALSE(sheet.error().isEmpty());
    // The field keeps the spaces as typed; trimming happens just in the body that is sent.
    EXPECT_EQ(sheet.note(), u" Survei lokasi "_s);
    EXPECT_EQ(saved.size(), 0);
    backend.onJson("POST", u"/center/api/v1/crm/clients/c%2F1/activities"_s, 201,
                   {{"success", true}, {"data", Json::object()}});
    sheet.save();
    // The old error goes away as soon as the new save starts, before its answer is there.
    EXPECT_EQ(sheet.error(), QString());
    ASSERT_EVENTUALLY_EQ(saved.size(), 1);
    EXPECT_EQ(
        backend.requests().back().json(),
        Json::parse(R"({"activity_type": "visit", "note": "Survei lokasi", "contact_id": "k1"})"));
}

TEST_F(CrmTest, ClientDetailChangesAndPermissions)
{
    // The primary contact is listed second on purpose, and the lead l1 is already linked to the
    // client. The checks on order and on the link picker depend on both.
    const Json detail = Json::parse(R"({
        "client": {"id": "c1", "name": "Dinas", "client_type": "pemda"},
        "contacts": [{"id": "k1", "name": "Budi", "is_primary": false},
                     {"id": "k2", "name": "Ani", "is_primary": true, "phone": "0812"}],
        "activities": [],
        "leads": [{"id": "l1", "name": "Jembatan", "pipeline_status": "proposal", "estimated_value": 1500000}]})");
    backend.onJson("GET", u"/center/api/v1/crm/clients/c1"_s, 200,
                   {{"success", true}, {"data", detail}});
    backend.onJson(
        "GET", u"/center/api/v1/marketing/leads"_s, 200,
        {{"success", true},
         {"data",
          Json::parse(
              R"([{"id": "l1", "name": "Jembatan"}, {"id": "l2", "name": "Gedung", "company_name": "PT", "pipeline_status": "new"}])")}});
    backend.onJson("PUT", u"/center/api/v1/crm/clients/c1/contacts/k1"_s, 200, {{"success", true}});
    grant({"marketing:crm:edit"});
    crm::CrmClientDetailState state(center);
    state.setClientId(u"c1"_s);
    ASSERT_EVENTUALLY_EQ(state.phase(), u"ready"_s);
    EXPECT_FALSE(state.canCreate());
    EXPECT_FALSE(state.canDelete());
    EXPECT_TRUE(state.profile().isEmpty());
    // Ani comes first as the primary contact, although the server lists Budi first.
    EXPECT_EQ(memberTexts(state.contacts(), u"name"_s), QStringList({u"Ani"_s, u"Budi"_s}));
    // The primary contact isn't offered "primary" again, the other one is, and an id that is not
    // in the list gets an empty menu. The account has the edit permission alone, and neither menu
    // offers deleting.
    EXPECT_EQ(memberTexts(state.contactMenu(u"k2"_s), u"id"_s), QStringList{u"edit"_s});
    EXPECT_EQ(memberTexts(state.contactMenu(u"k1"_s), u"id"_s),
              QStringList({u"edit"_s, u"primary"_s}));
    EXPECT_TRUE(state.contactMenu(u"k9"_s).isEmpty());
    EXPECT_EQ(state.leads()[0].toMap()[u"value"_s], u"Rp1.5 jt"_s);
    EXPECT_FALSE(state.changedFlag());

    // The server returns two leads, but l1 is linked already, so just Gedung is offered.
    auto *picker = state.linkPicker();
    picker->search(QString());
    ASSERT_EVENTUALLY_EQ(picker->items().size(), 1);
    EXPECT_EQ(picker->items()[0].toMap()[u"name"_s], u"Gedung"_s);

    state.contactAction(u"k1"_s, u"primary"_s);
    ASSERT_EVENTUALLY_TRUE(state.changedFlag());
    // After the change the detail is fetched a second time, so the page shows what the server now
    // holds.
    ASSERT_EVENTUALLY_EQ(backend.count("GET", u"/center/api/v1/crm/clients/c1"_s), 2);
    const auto &requests = backend.requests();
    const auto put = std::find_if(requests.begin(), requests.end(),
                                  [](const auto &r) { return r.method == "PUT"; });
    // Must stop the test if no PUT was sent, since the iterator is read on the next line.
    ASSERT_NE(put, requests.end());
    // The whole contact is sent, with null for each field it has no value for, and not just the
    // changed flag.
    EXPECT_EQ(put->json(), Json::parse(R"({"name": "Budi", "title": null, "phone": null,
        "whatsapp": null, "email": null, "notes": null, "is_primary": true})"));
}

} // namespace

namespace {

// A client's contacts, activities and leads are acted on by their ids: when the record was
// reloaded between the tap and the answer (someone added a contact, so the rows moved), the
// request still names the record that was tapped.
TEST_F(CrmTest, ClientDetailActsByIdAcrossAReload)
{
    // Not const, and captured by reference in the handler below: rows added to it later are in the
    // answer to the next load.
    Json detail = Json::parse(R"({
        "client": {"id": "c1", "name": "Dinas"},
        "contacts": [{"id": "k1", "name": "Budi"}, {"id": "k2", "name": "Cici"}],
        "activities": [{"id": "a1", "note": "Telepon"}, {"id": "a2", "note": "Rapat"}],
        "leads": [{"id": "l1", "name": "Jembatan"}, {"id": "l2", "name": "Gedung"}]})");
    backend.on("GET", u"/center/api/v1/crm/clients/c1"_s, [&detail](const auto &, auto r) {
        r.json(200, {{"success", true}, {"data", detail}});
    });
    QStringList removed;
    for (const char *path :
         {"/center/api/v1/crm/clients/c1/contacts/k2",
          "/center/api/v1/crm/clients/c1/activities/a2", "/center/api/v1/crm/clients/c1/leads/l2"})
        backend.on("DELETE", QString::fromUtf8(path), [&removed](const auto &request, auto r) {
            // Keeps the last two parts of the path, as in "contacts/k2", which is enough to tell
            // which list and which record were hit.
            removed.append(request.path.section(u'/', -2));
            r.json(200, {{"success", true}});
        });
    grant({"marketing:crm:edit", "marketing:crm:delete"});
    crm::CrmClientDetailState state(center);
    state.setClientId(u"c1"_s);
    ASSERT_EVENTUALLY_EQ(state.phase(), u"ready"_s);
    // The person taps the second row of each list; meanwhile new rows arrive before them.
    const QString contact = state.contacts().at(1).toMap().value(u"id"_s).toString();
    const QString activity = state.activities().at(1).toMap().value(u"id"_s).toString();
    const QString lead = state.leads().at(1).toMap().value(u"id"_s).toString();
    const auto prepend = [&detail](const char *list, Json row) {
        detail[list].insert(detail[list].begin(), std::move(row));
    };
    prepend("contacts", Json::parse(R"({"id": "k0", "name": "Ari"})"));
    prepend("activities", Json::parse(R"({"id": "a0", "note": "Baru"})"));
    prepend("leads", Json::parse(R"({"id": "l0", "name": "Baru"})"));
    state.reload();
    // The new rows must have arrived before anything is deleted. The second contact is now k1, so
    // an action that went by position would remove the wrong one.
    ASSERT_EVENTUALLY_EQ(state.contacts().size(), 3);
    state.deleteContact(contact);
    // Each deletion is waited for before the next starts, so the order of the recorded paths is
    // fixed and can be compared as a list.
    ASSERT_EVENTUALLY_EQ(removed.size(), 1);
    state.deleteActivity(activity);
    ASSERT_EVENTUALLY_EQ(removed.size(), 2);
    state.unlink(lead);
    ASSERT_EVENTUALLY_EQ(removed.size(), 3);
    EXPECT_EQ(removed, QStringList({u"contacts/k2"_s, u"activities/a2"_s, u"leads/l2"_s}));
}

} // namespace
