/*
 * Calls MobilityApi against a fake back-end and checks both sides of the calls: the request as it
 * went over the wire, and what the caller gets back. A test registers the answer for a route,
 * awaits the call and then reads the last recorded request, so such a check must follow its own
 * call before the next one is made. Failures are caught by failureOf, which turns the thrown
 * exception into a value to compare.
 */
#include "features/mobility/mobility_api.h"

#include "core/api/api_exception.h"
#include "tests/core/api/api_fixture.h"

#include <QFile>

#include <nlohmann/json.hpp>

#include <map>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::await;

namespace velto::mobility {
namespace {

class MobilityApiTest : public velto::test::ApiTest
{
protected:
    MobilityApiTest() : api(*client) { signIn(); }
    // Needs at least one request made, and the reference is into the back-end's list: read it
    // before the next call.
    [[nodiscard]] const test::RecordedRequest &last() const { return backend.requests().last(); }
    MobilityApi api;
};

TEST_F(MobilityApiTest, TripsQueryKeepsItsOrder)
{
    backend.onJson("GET", u"/mobility/trips"_s, 200,
                   {{"trips", Json::array({{{"id", "a"}}, 5, "x", {{"id", "b"}}})}});
    const auto all = await(api.trips());
    EXPECT_EQ(last().query.toString(), u"scope=mine&offset=0&limit=50"_s);
    // The bare 5 and "x" in the list are no records and are dropped, so "b" moves up to the second
    // place.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1]["id"], "b");
    await(api.trips(u"completed"_s));
    EXPECT_EQ(last().query.toString(), u"scope=mine&status=completed&offset=0&limit=50"_s);
}

TEST_F(MobilityApiTest, BodiesOnTheWire)
{
    backend.onPrefix("POST", u"/mobility/"_s, [](const auto &, auto r) {
        r.json(200, {{"trip", {{"id", "t"}}}});
    });
    // The caller gets the inner trip, without its wrapper, and empty lists are left out: the body
    // is an empty object.
    EXPECT_EQ(await(api.finish(u"t"_s, Json::array(), Json::array())), (Json{{"id", "t"}}));
    EXPECT_EQ(last().json(), Json::object());

    await(api.sendPoints(u"t"_s, Json::array({{{"t", 1}, {"lat", 1}, {"lng", 2}}}), true,
                         Json::array({{{"from", 1}, {"kind", "auto"}}})));
    EXPECT_EQ(last().json()["paused"], true);
    EXPECT_EQ(last().json()["points"].size(), 1u);
    EXPECT_EQ(last().json()["pauses"][0]["kind"], "auto");
    // Without the optional arguments, paused and pauses are absent, not false and empty.
    await(api.sendPoints(u"t"_s, Json::array()));
    EXPECT_EQ(last().json(), (Json{{"points", Json::array()}}));

    await(api.addExpense(u"t"_s, 15000, u"tol"_s, u"Tol dalam kota"_s));
    // The amount travels as text in JSON too, as it does in the form with a photo.
    EXPECT_EQ(last().json()["amount"], "15000");
    await(api.pause(u"t"_s));
    EXPECT_EQ(last().json(), (Json{{"auto", false}}));
}

TEST_F(MobilityApiTest, IdsStayOnePathSegment)
{
    backend.onPrefix("POST", u"/mobility/"_s, [](const auto &, auto r) {
        r.json(200, {{"ok", true}});
    });
    await(api.answerRide(u"../x"_s, u"a/b"_s, false));
    // The slash becomes %2F, so "../x" stays one segment, "..%2Fx". The false picks decline.
    EXPECT_EQ(last().path, u"/mobility/trips/..%2Fx/passengers/a%2Fb/decline"_s);
    // A name of dots only would be read as this folder or the parent: deleting such an
    // expense must not reach the trip itself.
    backend.onPrefix("DELETE", u"/mobility/"_s, [](const auto &, auto r) {
        r.json(200, {{"ok", true}});
    });
    for (const QString &dots : {u".."_s, u"."_s}) {
        await(api.deleteExpense(u"t"_s, dots));
        // Each dot goes out as %252E: decoded once it is %2E, still not a dot. So ".." gives
        // %252E%252E.
        EXPECT_EQ(last().path.toStdString(),
                  "/mobility/trips/t/expenses/" +
                      QString(u"%252E"_s).repeated(dots.size()).toStdString());
    }
}

TEST_F(MobilityApiTest, NormalisersDropWhatIsNotARecord)
{
    backend.onJson("GET", u"/people"_s, 200,
                   {{"people", Json::array({{{"sub", "u1"}, {"name", "Sari"}},
                                            {{"sub", ""}, {"name", "Kosong"}},
                                            {{"name", "Tanpa"}}})}});
    const auto people = await(api.people());
    ASSERT_EQ(people.size(), 1u);
    EXPECT_EQ(people[0]["sub"], "u1");
    // The claims value is an object here and the trip below a string: the wrong kind of value
    // gives an empty list or an empty record, not an exception.
    backend.onJson("GET", u"/mobility/claims"_s, 200, {{"claims", {{"a", 1}}}});
    EXPECT_TRUE(await(api.claims()).empty());
    backend.onJson("GET", u"/mobility/trips/x"_s, 200, {{"trip", "no"}});
    EXPECT_EQ(await(api.trip(u"x"_s)), Json::object());
}

// The failure of a call, as the caller sees it.
template <typename T>
std::optional<core::ApiException> failureOf(QCoro::Task<T> task)
{
    // Only an ApiException becomes a value; any other exception goes on and fails the test. No
    // value means that the call succeeded, so callers assert on it before they read it.
    try {
        await(std::move(task));
    } catch (const core::ApiException &e) {
        return e;
    }
    return std::nullopt;
}

TEST_F(MobilityApiTest, FailuresReachTheCallerWithTheirStatusCodeAndBody)
{
    // An open trip: the start screen opens the one named in the body.
    backend.onJson(
        "POST", u"/mobility/trips"_s, 409,
        {{"error", "Masih ada perjalanan aktif."}, {"code", "trip_active"}, {"tripId", "t9"}});
    const auto active = failureOf(api.startTrip({{"purpose", "Kunjungan"}}));
    ASSERT_TRUE(active);
    EXPECT_EQ(active->status(), 409);
    EXPECT_EQ(active->message(), u"Masih ada perjalanan aktif."_s);
    EXPECT_EQ(active->code(), u"trip_active"_s);
    ASSERT_NE(active->body(), nullptr);
    EXPECT_EQ((*active->body())["tripId"], "t9");

    // A closed trip refuses late points: the orphan upload reads the status.
    backend.onJson("POST", u"/mobility/trips/t1/points"_s, 409, {{"error", "Perjalanan selesai"}});
    const auto late = failureOf(api.sendPoints(u"t1"_s, Json::array()));
    ASSERT_TRUE(late);
    EXPECT_EQ(late->status(), 409);

    // No answer, or an answer that is not JSON, is status 0 with the client's own words.
    backend.on("GET", u"/mobility/vehicles"_s,
               [](const auto &, auto r) { r.text(200, "<html>Gateway</html>", "text/html"); });
    const auto page = failureOf(api.vehicles());
    ASSERT_TRUE(page);
    // The server said 200, yet the caller sees 0, as for the dropped connection below; only the
    // message tells the two apart.
    EXPECT_EQ(page->status(), 0);
    EXPECT_EQ(page->message(), u"Respons server tidak valid. Periksa koneksi Anda."_s);
    backend.on("GET", u"/mobility/overview"_s, [](const auto &, auto r) { r.drop(); });
    const auto offline = failureOf(api.overview());
    ASSERT_TRUE(offline);
    EXPECT_EQ(offline->status(), 0);
    EXPECT_EQ(offline->message(), u"Tidak dapat terhubung ke server. Periksa koneksi Anda."_s);
}

TEST_F(MobilityApiTest, AnExpenseWithAPhotoGoesAsAForm)
{
    backend.onJson("POST", u"/mobility/trips/t/expenses"_s, 200, {{"trip", {{"id", "t"}}}});
    const QString photo = env.path(u"struk.jpg"_s);
    QFile file(photo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("jpeg");
    // Closed first, so that the bytes are on the disk when the call opens the photo by its path.
    file.close();
    EXPECT_EQ(await(api.addExpense(u"t"_s, 15000, u"parkir"_s, u"Parkir"_s, photo)),
              (Json{{"id", "t"}}));
    std::map<QByteArray, QByteArray> fields;
    QByteArray photoName;
    for (const auto &part : last().multipart()) {
        fields[part.name] = part.data;
        // Only the file part carries a filename; the plain fields leave it empty.
        if (!part.filename.isEmpty())
            photoName = part.name;
    }
    EXPECT_EQ(photoName, "photo");
    EXPECT_EQ(fields["amount"], "15000");
    EXPECT_EQ(fields["kind"], "parkir");
    EXPECT_EQ(fields["note"], "Parkir");
    EXPECT_EQ(fields["photo"], "jpeg");
}

} // namespace
} // namespace velto::mobility
