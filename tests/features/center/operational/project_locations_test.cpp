/*
 * Checks project locations from the helpers up to the screens. Plain tests cover reading
 * coordinates from loose JSON, writing them for display, forms and map addresses, and building
 * list cards. Fixture tests then drive the list, the form, the detail page with its linking sheet,
 * the picker and the location chip of a project against a fake backend, with fake GPS and
 * launcher. Where rights matter they are granted before the state is made, and each route is
 * registered before the step that requests it. Signals, view maps and recorded requests carry the
 * results.
 */
#include "features/center/operational/project_locations.h"

#include "core/platform/geolocation.h"
#include "core/platform/launcher.h"
#include "features/center/core/center_api.h"
#include "features/center/core/paged_list_model.h"
#include "features/center/operational/link_projects_state.h"
#include "features/center/operational/location_detail_state.h"
#include "features/center/operational/location_form_state.h"
#include "features/center/operational/project_detail_state.h"
#include "features/center/operational/project_location_link.h"
#include "features/center/operational/project_locations_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/features/center/center_fixture.h"
#include "tests/support/wait.h"

#include <QSignalSpy>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::center::LinkProjectsState;
using velto::center::LocationDetailState;
using velto::center::LocationFormState;
using velto::center::ProjectDetailState;
using velto::center::ProjectLocationsState;
using velto::core::Json;
using velto::test::memberTexts;
namespace ops = velto::center::operational;

namespace {

TEST(ProjectLocations, NumbersPointsAndPlaces)
{
    struct Case
    {
        const char *json;
        std::optional<double> number;
    };
    // Numbers may come as JSON numbers or as trimmed text, exponent included: "1e2" is 100. The
    // text must be a plain decimal from end to end, so "12a" fails rather than giving 12, and
    // "0x1A" and "inf", which C's `strtod` would accept, give no value.
    const Case cases[] = {
        {"-6.2088", -6.2088},          {"\" -6.2088 \"", -6.2088}, {"\"1e2\"", 100.0},
        {"\"1.234,5\"", std::nullopt}, {"\"12a\"", std::nullopt},  {"null", std::nullopt},
        {"\"\"", std::nullopt},        {"\"0x1A\"", std::nullopt}, {"\"inf\"", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ops::locationNumber(Json::parse(c.json)), c.number) << c.json;

    // The two coordinates may differ in type, one text and one number. A point needs both: a
    // missing or unreadable longitude makes the whole point absent instead of putting it at zero.
    const Json text = {{"latitude", "-6.2088"}, {"longitude", 106.8456}};
    ASSERT_TRUE(ops::locationCoords(text));
    EXPECT_EQ(ops::mapQuery(text), u"-6.2088,106.8456"_s);
    EXPECT_FALSE(ops::locationCoords({{"latitude", "-6.2"}}));
    EXPECT_FALSE(ops::locationCoords({{"latitude", "-6.2"}, {"longitude", "barat"}}));
    // Display text has six fixed decimals and a space after the comma, unlike the short form used
    // for map queries.
    EXPECT_EQ(ops::coordText(-6.2088, 106.8456), u"-6.208800, 106.845600"_s);

    // A missing part also drops its separator, so a province alone has no leading comma.
    EXPECT_EQ(ops::locationPlace({{"city", "Bogor"}, {"province", "Jawa Barat"}}),
              u"Bogor, Jawa Barat"_s);
    EXPECT_EQ(ops::locationPlace({{"province", "Jawa Barat"}}), u"Jawa Barat"_s);
    // Only the boolean false is inactive.
    for (const char *active : {"null", "\"false\"", "0", "true"})
        EXPECT_TRUE(ops::locationActive({{"is_active", Json::parse(active)}})) << active;
    EXPECT_TRUE(ops::locationActive(Json::object()));
    EXPECT_FALSE(ops::locationActive({{"is_active", false}}));
}

TEST(ProjectLocations, CardsAndTheEncodedMapQuery)
{
    // The radius is written with a dot between thousands, so 1500 reads "1.500". A missing radius
    // shows as 0, as the last card here proves.
    const QVariantMap withPoint = ops::locationCard(
        {{"latitude", 1}, {"longitude", 2}, {"radius_meters", 1500}, {"project_count", 3}});
    EXPECT_EQ(withPoint.value(u"gpsText"_s), u"Titik koordinat · radius 1.500 m"_s);
    EXPECT_EQ(withPoint.value(u"projects"_s), u"3 projek"_s);
    EXPECT_EQ(withPoint.value(u"projectsTone"_s), u"info"_s);
    // A latitude alone counts as no coordinates, and a missing project count is shown as 0 in the
    // muted tone.
    const QVariantMap bare = ops::locationCard({{"latitude", 1}, {"is_active", false}});
    EXPECT_EQ(bare.value(u"gpsText"_s), u"Tanpa koordinat"_s);
    EXPECT_EQ(bare.value(u"projects"_s), u"0 projek"_s);
    EXPECT_EQ(bare.value(u"projectsTone"_s), u"muted"_s);
    EXPECT_EQ(bare.value(u"inactive"_s), true);
    EXPECT_EQ(ops::locationCard({{"latitude", 1}, {"longitude", 2}}).value(u"gpsText"_s),
              u"Titik koordinat · radius 0 m"_s);

    // Without coordinates the query falls back to name, address and city joined by commas.
    const QString query =
        ops::mapQuery({{"name", "Gedung A&B"}, {"address", "Jl. X=1"}, {"city", "Bogor"}});
    EXPECT_EQ(query, u"Gedung A&B, Jl. X=1, Bogor"_s);
    const QUrl search = ops::webMapUrl(query, false);
    // The whole text is one value: its "&" and "=" add no parameter.
    EXPECT_TRUE(search.toString(QUrl::FullyEncoded)
                    .endsWith(u"query=Gedung%20A%26B%2C%20Jl.%20X%3D1%2C%20Bogor"_s));
    // The flag selects directions, which put the text under "destination" instead of "query".
    EXPECT_TRUE(ops::webMapUrl(u"-6.2088,106.8456"_s, true)
                    .toString(QUrl::FullyEncoded)
                    .endsWith(u"destination=-6.2088%2C106.8456"_s));
    // An empty query still gives a usable address with an empty value.
    EXPECT_TRUE(ops::webMapUrl({}, false).toString().endsWith(u"query="_s));
}

TEST(ProjectLocations, FormCoordinates)
{
    EXPECT_EQ(ops::formCoord(-6.2088), u"-6.2088"_s);
    EXPECT_EQ(ops::formCoord(106), u"106"_s);
    // Form text keeps at most seven decimals, rounded: -6.123456789 becomes -6.1234568. Trailing
    // zeros are left off, so 106 stays "106".
    EXPECT_EQ(ops::formCoord(-6.123456789), u"-6.1234568"_s);
    EXPECT_EQ(ops::formCoord("utara"), QString());
    // A typed comma is taken as the decimal sign. Text with both a dot and a comma is refused,
    // since "1.234,5" could not become one decimal number.
    EXPECT_EQ(ops::parseCoord(u" -6,2088 "_s), -6.2088);
    EXPECT_FALSE(ops::parseCoord(u"1.234,5"_s));
}

// Signs in and installs the fake launcher and GPS for the time of one test.
class ProjectLocationsTest : public velto::test::ApiTest
{
protected:
    ProjectLocationsTest() : center(*client)
    {
        signIn();
        velto::core::Launcher::setInstance(&launcher);
        velto::core::Geolocation::setInstance(&geo);
    }
    // Clears the global pointers while the fakes they point to still exist, as members are
    // destroyed after this body.
    ~ProjectLocationsTest() override
    {
        velto::core::Launcher::setInstance(nullptr);
        velto::core::Geolocation::setInstance(nullptr);
    }

    // Waits for the session to finish loading, so a state made afterwards already sees these
    // permissions.
    void grant(const std::vector<std::string> &permissions)
    {
        backend.onJson(
            "GET", u"/center/api/v1/auth/me"_s, 200,
            {{"success", true}, {"data", {{"user", {{"id", 101}}}, {"permissions", permissions}}}});
        velto::test::await(center.loadSession());
    }

    velto::test::RecordedRequest last(const QByteArray &method) const
    {
        const auto &requests = backend.requests();
        for (auto it = requests.rbegin(); it != requests.rend(); ++it)
            if (it->method == method)
                return *it;
        // No request with this method: the empty default makes the caller's comparison fail
        // instead of crashing.
        return {};
    }

    const QString kList = u"/center/api/v1/operational/project-locations"_s;
    CenterApi center;
    velto::core::FakeLauncher launcher;
    velto::core::FakeGeolocation geo;
    // Declared last and so destroyed first, taking the states it owns with it before `center`
    // goes.
    QObject owner;
};

TEST_F(ProjectLocationsTest, CitiesGrowFromLoadedRowsAndFiltersGoInTheQuery)
{
    grant({"operational:location:view"});
    backend.on("GET", kList,
               [](const velto::test::RecordedRequest &request, velto::test::Responder r) {
                   // The answer depends on the query: with a city it holds one row, spelled
                   // "bogor" and with a province; without one it holds two rows and no province.
                   const bool filtered = !request.query.queryItemValue(u"city"_s).isEmpty();
                   r.json(200, Json::parse(filtered ? R"({"success": true, "data": [
            {"id": 1, "city": "bogor", "province": "Jawa Barat"}], "meta": {"total": 1}})"
                                                    : R"({"success": true, "data": [
            {"id": 1, "city": "Bogor"}, {"id": 2, "city": "Jakarta"}], "meta": {"total": 2}})"));
               });
    // The list loads on construction, without a further call.
    ProjectLocationsState state(center);
    QSignalSpy toasts(&state, &ProjectLocationsState::toast);
    ASSERT_EVENTUALLY_EQ(state.list()->rowCount(), 2);
    EXPECT_EQ(last("GET").query.toString(), u"page=1&per_page=30"_s);
    // No province seen yet.
    EXPECT_TRUE(state.filterSheet(false).isEmpty());
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0].toString(), u"Belum ada data provinsi."_s);
    state.setCity(u"Bogor"_s);
    ASSERT_EVENTUALLY_EQ(backend.count("GET", kList), 2);
    EXPECT_EQ(last("GET").query.queryItemValue(u"city"_s), u"Bogor"_s);
    ASSERT_EVENTUALLY_EQ(state.list()->rowCount(), 1);
    // An empty city removes the parameter altogether instead of sending it blank.
    state.setCity({});
    ASSERT_EVENTUALLY_EQ(backend.count("GET", kList), 3);
    EXPECT_FALSE(last("GET").query.hasQueryItem(u"city"_s));
    // Cities seen under the filter stay; two spellings are two options, the capital first.
    const QVariantMap sheet = state.filterSheet(true);
    EXPECT_EQ(sheet.value(u"title"_s), u"Filter kota"_s);
    // The filtered answer added "bogor" to the known cities and the later reload did not remove
    // it. Sorting goes by character code, where every capital comes before the small letters, so
    // "Jakarta" stands before "bogor".
    EXPECT_EQ(memberTexts(sheet.value(u"rows"_s).toList(), u"label"_s),
              (QStringList{u"Semua kota"_s, u"Bogor"_s, u"Jakarta"_s, u"bogor"_s}));
}

// A saved new location refreshes the list and opens its page when the answer names its id;
// without one the list refreshes and no page opens.
TEST_F(ProjectLocationsTest, ACreatedLocationOpensOnlyWithItsId)
{
    grant({"operational:location:view", "operational:location:create"});
    backend.onJson("GET", kList, 200, Json::parse(R"({"success": true, "data": [], "meta": {}})"));
    // A null `opened` means that no page may open for that answer.
    const struct
    {
        const char *answer;
        const char16_t *opened;
    } cases[] = {
        {R"({"success": true, "data": {"location": {"id": 77, "name": "Gudang"}}})", u"77"},
        {R"({"success": true, "data": {"location": {"name": "Gudang"}}})", nullptr},
        {R"({"success": true, "data": {}})", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        // Each round replaces the POST answer and uses a fresh state, so signals from one case
        // cannot count in the next.
        backend.onJson("POST", kList, 201, Json::parse(c.answer));
        ProjectLocationsState state(center);
        ASSERT_EVENTUALLY_EQ(backend.count("GET", kList) > 0, true);
        QSignalSpy forms(&state, &ProjectLocationsState::formRequested);
        QSignalSpy opened(&state, &ProjectLocationsState::openRequested);
        state.create();
        ASSERT_EQ(forms.size(), 1);
        auto *form = forms[0][0].value<LocationFormState *>();
        // `value` gives null if the signal carried another type; stop here rather than use the
        // pointer.
        ASSERT_NE(form, nullptr);
        EXPECT_FALSE(form->editing());
        (void)form->edit(u"name"_s, u"Gudang"_s);
        // The backend's count runs on over all rounds, so the refresh is measured against the
        // number just before submitting.
        const auto loads = backend.count("GET", kList);
        form->submit();
        ASSERT_EVENTUALLY_EQ(backend.count("GET", kList), loads + 1);
        if (c.opened) {
            ASSERT_EQ(opened.size(), 1);
            EXPECT_EQ(opened[0][0].toString(), QString::fromUtf16(c.opened));
        } else {
            EXPECT_EQ(opened.size(), 0);
        }
    }
}

TEST_F(ProjectLocationsTest, FormChecksRangesCommasAndPairs)
{
    struct Case
    {
        const char16_t *name, *lat, *lng, *radius;
        QVariantMap errors;
    };
    // An empty error map means the form is valid. " A " is trimmed to one character and so too
    // short. 90, -180 and radius 0 lie on the limits and pass, while 90.5 and -180.01 fail, both
    // reported at once. With half a pair the message goes to the field left empty. "1.2.3" is no
    // number, yet it gets the range message because its partner is filled.
    const Case cases[] = {
        {u" A ", u"", u"", u"", {{u"name"_s, u"Minimal 2 karakter"_s}}},
        {u"", u"", u"", u"", {{u"name"_s, u"Wajib diisi"_s}}},
        {u"Site", u"90", u"-180", u"0", {}},
        {u"Site",
         u"90.5",
         u"-180.01",
         u"",
         {{u"lat"_s, u"Lintang antara -90 dan 90"_s}, {u"lng"_s, u"Bujur antara -180 dan 180"_s}}},
        {u"Site", u"-6,2", u"", u"", {{u"lng"_s, u"Isi lintang & bujur sekaligus"_s}}},
        {u"Site", u"", u"106", u"", {{u"lat"_s, u"Isi lintang & bujur sekaligus"_s}}},
        {u"Site", u"", u"", u"100001", {{u"radius"_s, u"Radius 0–100.000 meter"_s}}},
        {u"Site", u"1.2.3", u"4", u"", {{u"lat"_s, u"Lintang antara -90 dan 90"_s}}},
    };
    for (const Case &c : cases) {
        // A null JSON makes a form for a new location; a new one per case keeps errors from
        // carrying over.
        LocationFormState form(center, Json(), &owner);
        form.edit(u"name"_s, QString::fromUtf16(c.name));
        form.edit(u"lat"_s, QString::fromUtf16(c.lat));
        form.edit(u"lng"_s, QString::fromUtf16(c.lng));
        form.edit(u"radius"_s, QString::fromUtf16(c.radius));
        EXPECT_EQ(form.validate(), c.errors.isEmpty()) << QString::fromUtf16(c.lat).toStdString();
        EXPECT_EQ(form.errors(), c.errors) << QString::fromUtf16(c.lat).toStdString();
    }
    // Typed with a decimal comma; blank optional texts and an empty radius.
    LocationFormState form(center, Json(), &owner);
    // `edit` returns the text it kept: the "x" is dropped, the comma stays until the body is
    // built.
    EXPECT_EQ(form.edit(u"lat"_s, u"-6,2088x"_s), u"-6,2088"_s);
    form.edit(u"lng"_s, u"106.8456"_s);
    form.edit(u"name"_s, u"Site Baru"_s);
    form.edit(u"institution"_s, u"   "_s);
    form.edit(u"radius"_s, u""_s);
    // Blank texts become null, even if spaces were typed. The empty radius falls back to 100, the
    // comma latitude becomes the number -6.2088, and a new location starts active.
    EXPECT_EQ(form.body(), Json::parse(R"({"name": "Site Baru", "institution": null,
        "address": null, "city": null, "province": null, "latitude": -6.2088,
        "longitude": 106.8456, "radius_meters": 100, "notes": null, "is_active": true})"));
    // Loaded values are made fit for the fields: an unreadable longitude leaves its field empty,
    // radius 250.7 is cut to 250 and not rounded up, and a missing `is_active` counts as active.
    const LocationFormState edited(
        center, {{"id", "l1"}, {"latitude", 106}, {"longitude", "x"}, {"radius_meters", 250.7}},
        &owner);
    EXPECT_EQ(edited.texts().value(u"lat"_s), u"106"_s);
    EXPECT_EQ(edited.texts().value(u"lng"_s), QString());
    EXPECT_EQ(edited.texts().value(u"radius"_s), u"250"_s);
    EXPECT_TRUE(edited.active());
}

TEST_F(ProjectLocationsTest, GpsFillsThePointOrSaysWhy)
{
    LocationFormState form(center, Json(), &owner);
    QSignalSpy toasts(&form, &LocationFormState::toast);
    // Runs one reading to its end and takes the newest toast off the spy, so the next call cannot
    // return an old message.
    const auto read = [&] {
        velto::test::await(form.readGps());
        return toasts.isEmpty() ? QString() : toasts.takeLast()[0].toString();
    };
    geo.enabled = false;
    EXPECT_EQ(read(), u"GPS belum aktif. Nyalakan lokasi lalu coba lagi."_s);
    geo.enabled = true;
    // `state` is the permission before asking, `afterRequest` the one the fake takes on once
    // asked.
    geo.state = velto::core::Geolocation::Permission::Denied;
    geo.afterRequest = velto::core::Geolocation::Permission::DeniedForever;
    EXPECT_EQ(read(), u"Izin lokasi ditolak. Izinkan lokasi untuk Velto Duz di pengaturan."_s);
    // Only one request after two readings: with GPS switched off, the permission is not asked for
    // at all.
    EXPECT_EQ(geo.requests, 1);
    // Asked once more, and granted this time; then no fix comes.
    geo.state = velto::core::Geolocation::Permission::Denied;
    geo.afterRequest = velto::core::Geolocation::Permission::Granted;
    EXPECT_EQ(read(), u"Gagal membaca lokasi. Coba lagi di tempat terbuka."_s);
    // A failed reading leaves the fields untouched.
    EXPECT_EQ(form.texts().value(u"lat"_s), QString());
    geo.current = velto::core::GeoPosition{-6.2, 106.85, 30.4};
    EXPECT_EQ(read(), u"Lokasi terkini dipakai (akurasi ±30 m)"_s);
    // A GPS point is written with seven fixed decimals, trailing zeros included, unlike
    // coordinates loaded from a saved location.
    EXPECT_EQ(form.texts().value(u"lat"_s), u"-6.2000000"_s);
    EXPECT_EQ(form.texts().value(u"lng"_s), u"106.8500000"_s);
    EXPECT_EQ(form.gpsLine(), u"Titik GPS terisi · akurasi ±30 m"_s);
    // 30.4 m shows as 30 but is above 30: the warning colour.
    EXPECT_TRUE(form.gpsRough());
    // Changing a coordinate by hand drops the accuracy line, because it described the measured
    // point and not the typed one.
    form.edit(u"lat"_s, u"-6.3"_s);
    EXPECT_EQ(form.gpsLine(), u"Isi koordinat otomatis dari GPS perangkat."_s);
}

TEST_F(ProjectLocationsTest, DetailLinksUnlinksAndAsksBeforeDeleting)
{
    grant({"operational:location:view", "operational:location:edit"});
    // The id "l/1" holds a slash, which must be encoded to stay one path segment.
    const QString base = kList + u"/l%2F1"_s;
    backend.onJson("GET", base, 200, Json::parse(R"({"success": true, "data": {
        "location": {"id": "l/1", "name": "Gudang", "latitude": -6.2088, "longitude": 106.8456},
        "projects": [{"id": "p1", "name": "Renovasi", "status": "active"}]}})"));
    LocationDetailState state(center, &owner);
    state.setLocationId(u"l/1"_s);
    ASSERT_EVENTUALLY_EQ(state.phase(), u"ready"_s);
    EXPECT_EQ(state.view().value(u"pointText"_s), u"-6.208800, 106.845600"_s);
    EXPECT_EQ(state.view().value(u"projectsTitle"_s), u"Projek di lokasi ini · 1"_s);
    // The warning counts the linked projects loaded with the page, here one.
    EXPECT_EQ(
        state.deleteMessage(),
        u"Lokasi \"Gudang\" akan dihapus. 1 projek yang tertaut akan dilepas dari lokasi ini."_s);
    state.openMap(true);
    ASSERT_EQ(launcher.opened.size(), std::size_t(1));
    EXPECT_TRUE(launcher.opened[0].toString(QUrl::FullyEncoded).endsWith(u"-6.2088%2C106.8456"_s));

    // The linking sheet: the linked project is ticked for good; one at another place says so.
    backend.onJson("GET", u"/center/api/v1/operational/projects"_s, 200,
                   Json::parse(R"({"success": true, "data": [
        {"id": "p1", "name": "Renovasi"},
        {"id": "p2", "name": "Gudang 2", "location_id": "l9", "location_name": ""},
        {"id": "p3", "name": "Audit", "status": "on_hold"}], "meta": {"total": 3}})"));
    LinkProjectsState *sheet = state.linkPicker();
    ASSERT_EVENTUALLY_EQ(sheet->rows().size(), 3);
    // The first rule that fits gives the subtitle: linked here, then linked elsewhere, then the
    // project's status. An empty location name is replaced by "lokasi lain".
    EXPECT_EQ(memberTexts(sheet->rows(), u"subtitle"_s),
              (QStringList{u"Sudah tertaut ke lokasi ini"_s,
                           u"Saat ini di lokasi lain — akan dipindah"_s, u"Ditunda"_s}));
    // "p1" is already linked, so the tap on it is ignored. The others are kept in the order of the
    // taps, not of the rows.
    sheet->toggle(u"p1"_s);
    sheet->toggle(u"p3"_s);
    sheet->toggle(u"p2"_s);
    EXPECT_EQ(sheet->picked(), (QStringList{u"p3"_s, u"p2"_s}));
    EXPECT_EQ(sheet->buttonText(), u"Tautkan 2 projek"_s);
    sheet->clear();
    EXPECT_EQ(sheet->buttonText(), u"Pilih projek"_s);

    QSignalSpy toasts(&state, &LocationDetailState::toast);
    // The answer replaces both the location and its projects. This one has no coordinates, so the
    // point shown before disappears as well.
    backend.onJson("POST", base + u"/projects"_s, 200, Json::parse(R"({"success": true, "data": {
        "location": {"id": "l/1", "name": "Gudang"}, "projects": [{"id": "p1"}, {"id": "p3"},
        {"id": "p2"}]}})"));
    state.link({u"p3"_s, u"p2"_s});
    ASSERT_EVENTUALLY_EQ(state.projects().size(), 3);
    EXPECT_EQ(last("POST").json(), Json::parse(R"({"project_ids": ["p3", "p2"]})"));
    ASSERT_EVENTUALLY_EQ(toasts.size(), 1);
    // The toast counts the two projects just sent, not the three now linked.
    EXPECT_EQ(toasts[0][0].toString(), u"2 projek ditautkan"_s);
    // Without a point: "Salin titik" does nothing.
    EXPECT_EQ(state.view().value(u"point"_s), false);
    // With no point there is nothing to copy, and no toast may claim otherwise: the count stays at
    // one.
    state.copyCoords();
    EXPECT_EQ(toasts.size(), 1);

    // Location id and project id are encoded separately, each as its own segment.
    backend.onJson("DELETE", base + u"/projects/p%2F9"_s, 200, {{"success", true}});
    state.unlink(u"p/9"_s);
    ASSERT_EVENTUALLY_EQ(backend.count("DELETE", base + u"/projects/p%2F9"_s), 1);
}

TEST_F(ProjectLocationsTest, ARetryAfterAFailedLoadKeepsTheErrorView)
{
    grant({"operational:location:view"});
    const QString base = kList + u"/l1"_s;
    std::vector<velto::test::Responder> held;
    backend.onJson("GET", base, 500, {{"success", false}});
    LocationDetailState state(center, &owner);
    state.setLocationId(u"l1"_s);
    ASSERT_EVENTUALLY_EQ(state.phase(), u"failed"_s);
    // From here on the answer is held back, so the state can be looked at while the retry is still
    // under way.
    backend.on("GET", base, [&](const auto &, velto::test::Responder r) { held.push_back(r); });
    state.reload();
    ASSERT_EVENTUALLY_EQ(held.size(), std::size_t(1));
    // The retry does not go back to a loading phase; the error view stays until an answer arrives.
    EXPECT_EQ(state.phase(), u"failed"_s);
    EXPECT_EQ(state.failure().value(u"message"_s), u"Lokasi tidak ditemukan"_s);
    held[0].json(200, Json::parse(R"({"success": true, "data": {"location": {"id": "l1",
        "name": "Pos"}, "projects": []}})"));
    ASSERT_EVENTUALLY_EQ(state.phase(), u"ready"_s);
    // A loaded location with no projects is a ready page with its own text, not a failure.
    EXPECT_EQ(state.view().value(u"emptyText"_s), u"Belum ada projek di lokasi ini."_s);
}

TEST_F(ProjectLocationsTest, PickerOffersActiveLocations)
{
    backend.onJson("GET", kList, 200, Json::parse(R"({"success": true, "data": [
        {"id": 5, "name": "Gudang", "institution": "PT A", "city": "Bogor"},
        {"id": 6, "name": "Pos"}], "meta": {"total": 2}})"));
    // The flag decides whether the choice may be cleared.
    const auto spec = velto::center::pickProjectLocation(center, false);
    EXPECT_EQ(spec->title, u"Pilih lokasi projek"_s);
    EXPECT_FALSE(spec->allowClear);
    const auto items = velto::test::await(spec->search(u" gud "_s));
    // The search text is trimmed and the server is asked for active locations only.
    EXPECT_EQ(last("GET").query.toString(), u"search=gud&page=1&per_page=50&active=true"_s);
    // Matching is left to the server: "Pos" does not contain "gud" but is still offered, because
    // the answer named it.
    ASSERT_EQ(items.size(), std::size_t(2));
    EXPECT_EQ(items[0].id, u"5"_s);
    // Institution and city are joined when present; with neither, the subtitle is empty and no
    // separator is left over.
    EXPECT_EQ(items[0].subtitle, u"PT A · Bogor"_s);
    EXPECT_EQ(items[1].subtitle, QString());
}

TEST_F(ProjectLocationsTest, ProjectChipLinksAndUnlinks)
{
    grant({"operational:project:view", "operational:project:edit"});
    const QString base = u"/center/api/v1/operational/projects/p%2F1"_s;
    backend.onJson("GET", base, 200, Json::parse(R"({"success": true, "data": {"project": {
        "id": "p/1", "name": "Gudang Baru", "status": "active", "priority": "high",
        "deadline": "2027-01-05T00:00:00Z", "location_id": "l1", "location_name": "Gudang"},
        "members": []}})"));
    // The detail page also loads columns and tasks, so both routes need an answer for it to become
    // ready.
    for (const char16_t *tail : {u"/columns", u"/tasks"})
        backend.onJson("GET", base + QString::fromUtf16(tail), 200,
                       {{"success", true}, {"data", Json::array()}});
    ProjectDetailState detail(center, &owner);
    detail.setProjectId(u"p/1"_s);
    ASSERT_EVENTUALLY_EQ(detail.phase(), ProjectDetailState::Phase::Ready);
    velto::center::ProjectLocationLink link(center, &owner);
    // The chip reads its project from the detail state, which is why the test waits for that to be
    // ready first.
    link.setDetail(&detail);
    EXPECT_EQ(link.label(), u"Gudang"_s);
    // With a location linked, a tap opens the menu.
    EXPECT_EQ(link.tapAction(), u"menu"_s);
    // Without the right to view locations the sheet has no "Lihat lokasi".
    EXPECT_EQ(memberTexts(link.menu(), u"label"_s),
              (QStringList{u"Ganti lokasi"_s, u"Lepas lokasi"_s}));
    EXPECT_EQ(link.unlinkMessage(), u"Projek ini tidak lagi terhubung ke \"Gudang\"."_s);
    backend.onJson("PUT", base, 200, {{"success", true}, {"data", Json::object()}});
    // Choosing the location already linked sends nothing. The empty id after it unlinks, and that
    // is the single PUT counted below.
    link.choose(u"l1"_s);
    link.choose({});
    ASSERT_EVENTUALLY_EQ(backend.count("PUT", base), 1);
    const Json body = last("PUT").json();
    // Unlinking is sent as an empty string, not as null or a missing field.
    EXPECT_EQ(body.value("location_id", Json()), "");
    // The update also carries fields that did not change; the deadline goes back exactly as it was
    // received.
    EXPECT_EQ(body.value("deadline", Json()), "2027-01-05T00:00:00Z");
}

} // namespace
