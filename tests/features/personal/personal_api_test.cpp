/*
 * Exercises the personal-data models and the request facade at two levels. Plain tests pass JSON
 * literals straight to the decoders and to the static body, name and address builders, with no
 * back-end involved. Fixture tests register a route on the fake back-end, await one facade call,
 * and then read the last recorded request, so a check on `requests().back()` must follow its own
 * call before another one is made. The decoding tests draw the line between values that are bent
 * into shape or defaulted and values that make the whole reply fail.
 */
#include "tests/features/personal/personal_fixture.h"

#include "features/personal/personal_models.h"

#include <nlohmann/json.hpp>

#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::personal::test {
namespace {

using PersonalApiTest = PersonalTest;

TEST(PersonalModels, DecodingRules)
{
    // No "profile", "documents" or "consent": nothing, all zero.
    const PersonalMe bare = PersonalMe::fromJson(Json::object());
    EXPECT_FALSE(bare.consentAccepted);
    EXPECT_TRUE(bare.consentVersion.isEmpty());
    EXPECT_TRUE(bare.consentText.isEmpty());
    EXPECT_TRUE(bare.sections.empty());
    EXPECT_EQ(bare.completeness.percent, 0);
    EXPECT_TRUE(bare.completeness.missing.isEmpty());
    EXPECT_TRUE(bare.documents.documents.empty() && bare.documents.types.empty() &&
                bare.documents.missing.isEmpty());
    EXPECT_EQ(bare.pendingCount(), 0);

    // One reply mixes well-formed values with odd ones that must still decode. In these nested
    // braces a list becomes an object when all its elements are pairs that start with a string, so
    // the extra pair of braces around an object is what makes it an array.
    const PersonalMe me = PersonalMe::fromJson(
        {{"consent", {{"accepted", "true"}, {"version", 3}, {"text", {"a", 2}}}},
         {"profile",
          {{"sections",
            {{{"label", "Identitas"},
              {"fields",
               {{{"key", "nik"}, {"masked", true}, {"status", "saved"}},
                {{"key", "nama"}, {"status", "Verified"}, {"value", 12}},
                {{"key", "hp"}, {"status", "pending"}, {"pending", {{"display", "08"}}}},
                {{"key", "x"}, {"status", "pending"}, {"pending", "teks"}}}}}}},
           {"completeness", {{"percent", 72.9}, {"missing", {"hp"}}}}}},
         {"documents",
          {{"types", {{{"key", "ktp"}, {"label", "KTP"}}}},
           {"documents",
            {{{"id", "d1"}, {"typeLabel", "KTP"}, {"versionNo", 2.9}},
             {{"id", "d2"}, {"typeLabel", "Sertifikat"}, {"label", "K3"}}}}}}});
    // The string "true" does not count as consent, while the number 3 as a version, and the 2
    // inside the text list, are turned into text.
    EXPECT_FALSE(me.consentAccepted);
    EXPECT_EQ(me.consentVersion, u"3"_s);
    EXPECT_EQ(me.consentText, (QStringList{u"a"_s, u"2"_s}));
    // An ASSERT, because the lookups below dereference the pointer that `field()` returns and
    // would crash on a field that failed to decode.
    ASSERT_EQ(me.fields().size(), 4u);
    const PersonalField *nik = me.field(u"nik"_s);
    ASSERT_NE(nik, nullptr);
    // A masked field with an empty display is not empty; the same field unmasked is.
    EXPECT_FALSE(nik->isEmpty());
    // A copy is needed because `field()` hands out a pointer to const. Only the flag differs
    // between the two, so the flag alone decides the result.
    PersonalField unmasked = *nik;
    unmasked.masked = false;
    EXPECT_TRUE(unmasked.isEmpty());
    // The reply gives this field neither a kind nor a risk, so these two values are the defaults.
    EXPECT_EQ(nik->kind, u"text"_s);
    EXPECT_EQ(nik->risk, u"direct"_s);
    // A status that differs only in case is empty; a number value becomes its text.
    EXPECT_EQ(me.field(u"nama"_s)->status, FieldStatus::Empty);
    EXPECT_EQ(me.field(u"nama"_s)->value, u"12"_s);
    EXPECT_TRUE(me.field(u"hp"_s)->pending.has_value());
    // A pending change given as a string is dropped without failing the reply, unlike the object
    // under "hp".
    EXPECT_FALSE(me.field(u"x"_s)->pending.has_value());
    // The count goes by status, not by the pending value: "hp" and "x" both have status "pending",
    // although only "hp" carries a decoded change.
    EXPECT_EQ(me.pendingCount(), 2);
    EXPECT_EQ(me.field(u"none"_s), nullptr);
    // Fractions are cut off, not rounded: 72.9 gives 72, and version 2.9 below gives 2.
    EXPECT_EQ(me.completeness.percent, 72);
    EXPECT_EQ(me.documents.documents[0].versionNo, 2);
    EXPECT_EQ(me.documents.documents[0].size, 0);
    // An absent version number means version 1, whereas an absent size is 0.
    EXPECT_EQ(me.documents.documents[1].versionNo, 1);
    EXPECT_EQ(me.documents.documents[0].title(), u"KTP"_s);
    EXPECT_EQ(me.documents.documents[1].title(), u"Sertifikat · K3"_s);
    EXPECT_EQ(me.documents.typeLabel(u"ktp"_s), u"KTP"_s);
    // An unknown type key serves as its own label, and `typeInfo` still returns a usable value for
    // it, with `multi` false.
    EXPECT_EQ(me.documents.typeLabel(u"cv"_s), u"cv"_s);
    EXPECT_FALSE(me.documents.typeInfo(u"cv"_s).multi);

    EXPECT_EQ(ChangeRequest::fromJson(Json::object()).personName(), u"Tanpa nama"_s);
    EXPECT_EQ(ChangeRequest::fromJson({{"person", {{"name", nullptr}}}}).personName(),
              u"Tanpa nama"_s);
    EXPECT_EQ(ChangeRequest::fromJson({{"person", {{"name", "Ayu"}}}}).personName(), u"Ayu"_s);
}

TEST(PersonalModels, TypeBrokenRepliesFailTheWholeDecoding)
{
    // Each entry puts a wrong JSON type where the decoder does not bend: a string in place of a
    // field object, a section list, a text list or a version number, a number as a field key, and
    // an array as the whole reply. Compare the numeric "value" above, which is accepted and
    // becomes text.
    const std::vector<Json> broken = {
        {{"profile", {{"sections", {{{"fields", {"not an object"}}}}}}}},
        {{"profile", {{"sections", "x"}}}},
        {{"profile", {{"sections", {{{"fields", {{{"key", 5}}}}}}}}}},
        {{"consent", {{"text", "x"}}}},
        {{"documents", {{"documents", {{{"versionNo", "2"}}}}}}},
        Json::array(),
    };
    for (const Json &reply : broken)
        EXPECT_THROW(PersonalMe::fromJson(reply), PersonalTypeError) << reply.dump();
}

TEST(PersonalModels, RevealResultAndBodies)
{
    // A "display" that is present wins even when it is an empty string. Only null or absence, as
    // in the cases below, lets "value" through, and with neither the result is empty.
    EXPECT_EQ(PersonalApi::revealResult({{"display", ""}, {"value", "x"}}), u""_s);
    EXPECT_EQ(PersonalApi::revealResult({{"value", 1234}}), u"1234"_s);
    EXPECT_EQ(PersonalApi::revealResult({{"display", nullptr}, {"value", "v"}}), u"v"_s);
    EXPECT_EQ(PersonalApi::revealResult(Json::object()), u""_s);

    // The order of the changes is kept in the body, and an empty value is still sent as an entry
    // of its own.
    const Changes changes{{u"nik"_s, u"1"_s}, {u"alamat"_s, u""_s}};
    EXPECT_EQ(PersonalApi::changeBody(changes, std::nullopt, u"   "_s, false).dump(),
              R"({"changes":[{"field":"nik","value":"1"},{"field":"alamat","value":""}]})");
    // With the last argument true the note is part of the body even when trimming leaves nothing
    // of it. With false, as above, a blank note is left out altogether.
    EXPECT_EQ(PersonalApi::changeBody(changes, u"d1"_s, u"  "_s, true),
              (Json{{"changes",
                     {{{"field", "nik"}, {"value", "1"}}, {{"field", "alamat"}, {"value", ""}}}},
                    {"evidenceDocumentId", "d1"},
                    {"note", ""}}));
    EXPECT_EQ(PersonalApi::changeBody(changes, std::nullopt, u" ok "_s, false).value("note", ""),
              "ok");

    EXPECT_EQ(PersonalApi::downloadName(u"a:b/c*d?.pdf"_s, 42), u"dp-42-a_b_c_d_.pdf"_s);
    // The space becomes "+", so a literal plus has to travel as %2B or it would be read back as a
    // space.
    EXPECT_EQ(PersonalApi::exportAddress(u"payroll Oktober+1"_s),
              u"/personal/hr/export.csv?reason=payroll+Oktober%2B1"_s);
}

TEST_F(PersonalApiTest, PathsAndQueriesEncodeEveryIdAsOneSegment)
{
    backend.onPrefix("GET", u"/personal/hr/people/"_s, [](const auto &, velto::test::Responder r) {
        r.json(200, {{"ok", true}});
    });
    backend.onPrefix("GET", u"/personal/hr/requests/"_s,
                     [](const velto::test::RecordedRequest &request, velto::test::Responder r) {
                         // This answer has no "request" object, which `hrRequest` reports as a
                         // type error instead of returning an empty request.
                         if (request.path.endsWith(u"none"_s))
                             r.json(200, {{"current", nullptr}});
                         else
                             r.json(200, {{"request", {{"id", "r/1"}}}});
                     });
    backend.onJson("GET", u"/personal/hr/people"_s, 200, {{"people", Json::array()}});
    velto::test::await(api.hrPerson(u"a/b"_s));
    // Left unencoded, the slash in the id would split it into two path segments and address a
    // different route.
    EXPECT_EQ(backend.requests().back().path, u"/personal/hr/people/a%2Fb"_s);
    const auto [request, sections] = velto::test::await(api.hrRequest(u"r/1"_s));
    EXPECT_EQ(backend.requests().back().path, u"/personal/hr/requests/r%2F1"_s);
    EXPECT_EQ(request.id, u"r/1"_s);
    EXPECT_TRUE(sections.empty());
    EXPECT_THROW(velto::test::await(api.hrRequest(u"none"_s)), PersonalTypeError);

    velto::test::await(api.hrPeople(u"all"_s, QString()));
    EXPECT_FALSE(backend.requests().back().query.hasQueryItem(u"q"_s));
    velto::test::await(api.hrPeople(u"pending"_s, u"ayu"_s));
    EXPECT_EQ(backend.requests().back().query.queryItemValue(u"q"_s), u"ayu"_s);
    EXPECT_EQ(backend.requests().back().query.queryItemValue(u"filter"_s), u"pending"_s);
}

TEST_F(PersonalApiTest, UploadSendsTheTypeTheLabelOnlyWhenGivenAndReadsTheNewId)
{
    const QString path = env.path(u"bukti.pdf"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4 isi");
    file.close();
    // Counts the uploads, so that the first reply carries a numeric id and later ones no document
    // at all. The handler holds it by reference, so it must live as long as requests can arrive.
    int answer = 0;
    backend.on("POST", u"/personal/me/documents"_s,
               [&answer](const auto &, velto::test::Responder r) {
                   if (answer++ == 0)
                       r.json(200, {{"document", {{"id", 77}}}});
                   else
                       r.json(200, {{"ok", true}});
               });
    EXPECT_EQ(velto::test::await(api.uploadDocument(path, u"ktp"_s, u"ktp baru.pdf"_s, QString())),
              u"77"_s);
    const auto parts = backend.requests().back().multipart();
    // With an empty label there is no label part, not an empty one. The file comes last in both
    // uploads, so its index moves from 1 to 2 once a label is given.
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].name, "docType");
    EXPECT_EQ(parts[0].data, "ktp");
    EXPECT_EQ(parts[1].name, "file");
    EXPECT_EQ(parts[1].filename, "ktp baru.pdf");
    EXPECT_EQ(parts[1].data, "%PDF-1.4 isi");
    // An empty file name falls back to the name in the path, "bukti.pdf", and a reply without a
    // document gives an empty id instead of an exception.
    EXPECT_EQ(velto::test::await(api.uploadDocument(path, u"sertifikat"_s, QString(), u"K3"_s)),
              u""_s);
    const auto labelled = backend.requests().back().multipart();
    ASSERT_EQ(labelled.size(), 3u);
    EXPECT_EQ(labelled[1].name, "label");
    EXPECT_EQ(labelled[2].filename, "bukti.pdf");
}

// Each download is a private file of its own; the export sends its reason in the query.
TEST_F(PersonalApiTest, DownloadsAreOwnerOnlyFilesThatNeverReplaceOneAnother)
{
    backend.onPrefix("GET", u"/personal/hr/documents/"_s,
                     [](const auto &, velto::test::Responder r) { r.bytes(200, "isi rahasia"); });
    backend.on("GET", u"/personal/hr/export.csv"_s,
               [](const auto &, velto::test::Responder r) { r.text(200, "a,b\n", "text/csv"); });
    // The `true` selects the HR route. Without it, as in the failure test below, the call goes to
    // the route under /personal/me.
    const QString first = velto::test::await(api.downloadDocument(u"v/1"_s, u"ktp:1.pdf"_s, true));
    EXPECT_EQ(backend.requests().back().path, u"/personal/hr/documents/v%2F1/content"_s);
    const QString second = velto::test::await(api.downloadDocument(u"v/1"_s, u"ktp:1.pdf"_s, true));
    EXPECT_NE(first, second);
    EXPECT_TRUE(QFileInfo(first).fileName().startsWith(u"dp-"_s));
    // The colon is replaced by an underscore, and a "-1" before the extension is accepted too, as
    // a name may need it to stay distinct.
    EXPECT_TRUE(QFileInfo(first).fileName().endsWith(u"ktp_1.pdf"_s) ||
                QFileInfo(first).fileName().endsWith(u"ktp_1-1.pdf"_s));
    EXPECT_EQ(QFile::permissions(first) & (QFile::ReadGroup | QFile::ReadOther), 0);

    const QString csv = velto::test::await(api.exportPayroll(u"payroll Oktober"_s));
    EXPECT_TRUE(QFileInfo(csv).fileName().startsWith(u"data-pribadi-payroll-"_s));
    // `QUrlQuery` does not turn "+" back into a space, so the value is compared in its encoded
    // form.
    EXPECT_EQ(backend.requests().back().query.queryItemValue(u"reason"_s), u"payroll+Oktober"_s);
    QFile exported(csv);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    EXPECT_EQ(exported.readAll(), "a,b\n");
    // Closed before the clean-up, since some platforms refuse to delete a file that is still open.
    exported.close();
    // The files of downloads and exports go at sign-out.
    removePersonalTempFiles();
    EXPECT_FALSE(QFile::exists(first));
    EXPECT_FALSE(QFile::exists(csv));
}

TEST_F(PersonalApiTest, FailuresReachTheCallerAsTheClientRaisesThem)
{
    backend.onJson("GET", u"/personal/hr/queue"_s, 403, {{"error", "Bukan HR"}});
    const auto failure = failureOf(api.hrQueue(u"pending"_s));
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->status(), 403);
    EXPECT_EQ(failure->message(), u"Bukan HR"_s);
    backend.onPrefix("GET", u"/personal/me/documents/"_s,
                     [](const auto &, velto::test::Responder r) {
                         r.json(404, {{"error", "x"}});
                     });
    // For a download the message is built from the status code, so the "x" in the error body does
    // not appear. The JSON call above passes on the server's own text.
    const auto download = failureOf(api.downloadDocument(u"v1"_s, u"a.pdf"_s));
    ASSERT_TRUE(download.has_value());
    EXPECT_EQ(download->message(), u"Unduhan gagal (404)"_s);
}

} // namespace
} // namespace velto::personal::test
