/*
 * Runs the forms client against a fake backend and checks both directions: the path, query and
 * body it sends, and what it makes of the reply. A reply is registered with onJson before the call
 * that uses it, and requests().back() then shows the latest request. The route test at the end
 * needs no backend; it turns in-app locations into a screen and a parameter, and checks that built
 * links lead back to the same values.
 */
#include "features/forms/forms_api.h"
#include "features/forms/forms_routes.h"

#include "tests/core/api/api_fixture.h"
#include "tests/support/await.h"

#include <QFile>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::await;
using namespace velto::forms;

namespace {

class FormsApiTest : public velto::test::ApiTest
{
protected:
    // The base class is built first, so client exists when api takes it. gtest makes a new fixture
    // for each test, so each one signs in afresh.
    FormsApiTest() : api(*client) { signIn(); }
    FormsApi api;
};

TEST_F(FormsApiTest, PathsEncodeEachValueAsOneSegment)
{
    // A raw slash would split the value into two segments and reach another path.
    backend.onJson("GET", u"/forms/fill/a%20b%2Fc"_s, 200,
                   Json::parse(R"({"form": {"slug": "a b/c"}, "canSubmit": true})"));
    EXPECT_EQ(await(api.fill(u"a b/c"_s)).slug, u"a b/c"_s);
    // A raw question mark would start the query and cut the id down to x.
    backend.onJson("GET", u"/forms/x%3Fy"_s, 200, Json::parse(R"({"form": {"id": "x?y"}})"));
    EXPECT_EQ(await(api.get(u"x?y"_s)).id, u"x?y"_s);

    EXPECT_EQ(FormsApi::exportPath(u"f1"_s, u"xlsx"_s), u"/forms/f1/export?format=xlsx"_s);
    // Encoding the slash keeps ../x a single segment, so it cannot step out of the files path.
    EXPECT_EQ(FormsApi::filePath(u"f 1"_s, u"../x"_s), u"/forms/f%201/files/..%2Fx"_s);
    EXPECT_TRUE(FormsApi::assetUrl(u"a1"_s).endsWith(u"/f/assets/a1"_s));
    EXPECT_FALSE(FormsApi::assetUrl(u"a1"_s).contains(u"/v1"_s));
}

TEST_F(FormsApiTest, ListsPagesAndMissingKeys)
{
    // The 5 is not an object and is skipped, which leaves 2 forms.
    backend.onJson("GET", u"/forms"_s, 200,
                   Json::parse(R"({"forms": [{"id": "1"}, 5, {"id": "2"}]})"));
    EXPECT_EQ(await(api.mine()).size(), 2);
    backend.onJson("GET", u"/forms/inbox"_s, 200, Json::parse(R"({"forms": {"id": "1"}})"));
    EXPECT_TRUE(await(api.inbox()).isEmpty());

    backend.onJson("GET", u"/forms/f1/responses"_s, 200,
                   Json::parse(R"({"responses": [{"id": "r1"}], "total": "120"})"));
    const ResponsePage page = await(api.responses(u"f1"_s, 50));
    // The total arrives as text and still reads as a number. It is kept apart from the number of
    // items in the page, here 1.
    EXPECT_EQ(page.total, 120);
    EXPECT_EQ(page.items.size(), 1);
    EXPECT_EQ(backend.requests().back().query.queryItemValue(u"limit"_s), u"50"_s);
    EXPECT_EQ(backend.requests().back().query.queryItemValue(u"offset"_s), u"50"_s);

    backend.onJson("POST", u"/forms"_s, 200, Json::object());
    EXPECT_EQ(await(api.create(u"blank"_s)).id, QString());
    EXPECT_EQ(backend.requests().back().json(), Json::parse(R"({"template": "blank"})"));
}

TEST_F(FormsApiTest, UploadsSubmitAndFailures)
{
    const QString path = env.path(u"foto.png"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("PNG");
    // Closing flushes the bytes, so the upload finds them on disk.
    file.close();

    // A reply without the image's id reads as an empty id (the screens refuse it).
    for (const char *reply : {R"({"asset": {}})", R"({"asset": 7})", R"({})"}) {
        // Registered again on each round, since the path is the same and the reply differs.
        backend.onJson("POST", u"/forms/f1/assets"_s, 200, Json::parse(reply));
        EXPECT_EQ(await(api.uploadAsset(u"f1"_s, path, u"foto.png"_s)), QString()) << reply;
    }
    backend.onJson("POST", u"/forms/f1/assets"_s, 200, Json::parse(R"({"asset": {"id": "a9"}})"));
    EXPECT_EQ(await(api.uploadAsset(u"f1"_s, path, u"foto.png"_s)), u"a9"_s);

    backend.onJson(
        "POST", u"/forms/fill/s1/upload"_s, 200,
        Json::parse(R"({"file": {"id": "up1", "name": "foto.png", "questionId": "q"}})"));
    // Starts outside the range of a fraction, so 1.0 at the end proves that the callback ran.
    double last = -1;
    const FFile uploaded = await(
        api.uploadAnswerFile(u"s1"_s, u"q"_s, path, u"foto.png"_s, [&](double f) { last = f; }));
    EXPECT_EQ(uploaded.id, u"up1"_s);
    EXPECT_DOUBLE_EQ(last, 1.0);
    const auto parts = backend.requests().back().multipart();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].name, "questionId");
    EXPECT_EQ(parts[0].data, "q");
    EXPECT_EQ(parts[1].name, "file");
    EXPECT_EQ(parts[1].filename, "foto.png");

    backend.onJson("POST", u"/forms/fill/s1"_s, 422,
                   Json::parse(R"({"error": "Email sudah dipakai", "field": "q2"})"));
    // The message is taken from error, while the body stays available so that a caller can read
    // from field which question was refused.
    const auto failure = failureOf(api.submit(u"s1"_s, Json{{"q", 1}}, true));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->message(), u"Email sudah dipakai"_s);
    ASSERT_TRUE(failure->body());
    EXPECT_EQ((*failure->body())["field"], "q2");
    EXPECT_EQ(backend.requests().back().json(),
              Json::parse(R"({"answers": {"q": 1}, "consent": true})"));
}

// Children are matched in declaration order; the parameter is one decoded segment.
TEST(FormsRoutes, LocationsOpenTheirScreen)
{
    // /forms/fill/edit fits both the fill and the edit pattern; fill comes first, so edit becomes
    // its value. /forms/new/edit has one segment more than /forms/new and opens the editor with
    // the value new. /formsx shows that the prefix must end at a segment border.
    const struct
    {
        const char *location;
        const char *screen;
        const char *param;
    } cases[] = {
        {"/forms", "home", ""},
        {"/forms?tab=inbox", "home", ""},
        {"/forms/new", "new", ""},
        {"/forms/fill/edit", "fill", "edit"},
        {"/forms/fill/a%20b%2Fc", "fill", "a b/c"},
        {"/forms/new/edit", "edit", "new"},
        {"/forms/abc/responses", "responses", "abc"},
        {"/forms/abc", "unknown", ""},
        {"/forms/abc/settings", "unknown", ""},
        {"/formsx", "unknown", ""},
    };
    for (const auto &c : cases) {
        const QVariantMap target = FormsRoutes::target(QString::fromUtf8(c.location));
        EXPECT_EQ(target[u"screen"_s].toString(), QString::fromUtf8(c.screen)) << c.location;
        // A const map gives an invalid QVariant for an absent key, which reads as empty text, so a
        // row without a parameter passes whether the key is empty or absent.
        EXPECT_EQ(target[u"param"_s].toString(), QString::fromUtf8(c.param)) << c.location;
    }
    // The links the module builds come back to the same screen and value.
    const QString odd = u"x?y/z #1"_s;
    // Unencoded, the question mark, slash and hash would each cut or split the value, so the round
    // trip needs encoding and decoding to match.
    EXPECT_EQ(FormsRoutes::target(FormsRoutes::fillLocation(odd))[u"param"_s].toString(), odd);
    EXPECT_EQ(FormsRoutes::target(FormsRoutes::editLocation(odd))[u"param"_s].toString(), odd);
    const QVariantMap responses = FormsRoutes::target(FormsRoutes::responsesLocation(odd));
    EXPECT_EQ(responses[u"screen"_s].toString(), u"responses"_s);
    EXPECT_EQ(responses[u"param"_s].toString(), odd);
}

} // namespace
