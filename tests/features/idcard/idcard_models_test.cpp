/*
 * Checks how server answers become card values and how card requests look on the wire. The plain
 * tests hand literal JSON to the readers and compare defaults, fallbacks and the cases that throw;
 * a wrong type is read as absent for some fields and refused for others, so each rule is pinned
 * separately. The fixture tests run the API client against a fake backend, wait with test::await
 * and inspect the recorded path and body.
 */
#include "features/idcard/idcard_api.h"
#include "features/idcard/idcard_models.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/manual_clock.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::idcard {
namespace {

QString b64(const QByteArray &text)
{
    return QString::fromLatin1(
        text.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// Only a JSON object counts as a QR; null, text and an array leave qr empty without failing the
// bundle. canPrint must be the boolean true, not the text. The card is required: absent or not an
// object, it throws.
TEST(IdCardModels, BundleReadsItsPartsByTheirRules)
{
    const auto bundleOf = [](Json qr, Json canPrint) {
        return IdCardBundle::fromJson(
            {{"card", Json::object()}, {"qr", std::move(qr)}, {"canPrint", std::move(canPrint)}});
    };
    EXPECT_FALSE(bundleOf(nullptr, true).qr);
    EXPECT_FALSE(bundleOf("https://x/v/a", true).qr);
    EXPECT_FALSE(bundleOf(Json::array({1}), true).qr);
    EXPECT_TRUE(bundleOf(Json::object(), true).qr);
    EXPECT_TRUE(bundleOf(nullptr, true).canPrint);
    EXPECT_FALSE(bundleOf(nullptr, "true").canPrint);
    EXPECT_THROW((void)IdCardBundle::fromJson({{"card", "x"}}), std::invalid_argument);
    EXPECT_THROW((void)IdCardBundle::fromJson(Json::object()), std::invalid_argument);
}

TEST(IdCardModels, CardTextsDefaultsDesignAndProject)
{
    // A name of blanks trims to nothing and so has no initials. The design match is
    // case-sensitive: "Project" falls back to Internal, while "project" below is accepted.
    const IdCardData blank = IdCardData::fromJson({{"name", "   "}, {"design", "Project"}});
    EXPECT_EQ(blank.name, QString());
    EXPECT_EQ(blank.initials(), QString());
    EXPECT_EQ(blank.typeLabel, u"Karyawan"_s);
    EXPECT_EQ(blank.design, IdCardDesign::Internal);
    EXPECT_FALSE(blank.active);
    EXPECT_TRUE(blank.missing.isEmpty());

    // Initials come from the first two words, however many spaces part them. A blank code becomes
    // an empty optional, the number 3 in missing turns into text, and a project without a name
    // gets the default "Projek".
    const IdCardData card = IdCardData::fromJson({{"name", "  ayu   dewi  lestari "},
                                                  {"code", " "},
                                                  {"design", "project"},
                                                  {"active", true},
                                                  {"missing", {"photo", 3}},
                                                  {"project", {{"color", "#1B744C"}}}});
    EXPECT_EQ(card.initials(), u"AD"_s);
    EXPECT_EQ(card.design, IdCardDesign::Project);
    EXPECT_FALSE(card.code);
    EXPECT_EQ(card.missing, (QStringList{u"photo"_s, u"3"_s}));
    ASSERT_TRUE(card.project);
    EXPECT_EQ(card.project->name, u"Projek"_s);
    EXPECT_EQ(card.project->color.rgba(), 0xFF1B744Cu);

    // A list of the wrong kind refuses the whole answer.
    EXPECT_THROW((void)IdCardData::fromJson({{"missing", "photo"}}), std::invalid_argument);
}

// One optional '#' and exactly six hex digits are accepted, and the result is opaque; the rest
// gives the fallback 0xFF2F5A9E. "0x1B74" and "+1B744" are six characters long too, so a length
// check followed by a lenient number parser would not be enough.
TEST(IdCardModels, HexColours)
{
    const struct
    {
        std::optional<QString> text;
        QRgb expected;
    } cases[] = {{u"1B744C"_s, 0xFF1B744C},   {u"#1B744C"_s, 0xFF1B744C},
                 {u"#FFF"_s, 0xFF2F5A9E},     {u"GGGGGG"_s, 0xFF2F5A9E},
                 {u"FF1B744C"_s, 0xFF2F5A9E}, {std::nullopt, 0xFF2F5A9E},
                 {u"##1B744C"_s, 0xFF2F5A9E}, {u"0x1B74"_s, 0xFF2F5A9E},
                 {u"+1B744"_s, 0xFF2F5A9E},   {u"-1B744"_s, 0xFF2F5A9E}};
    for (const auto &c : cases)
        EXPECT_EQ(IdCardData::hex(c.text).rgba(), c.expected)
            << c.text.value_or(u"-"_s).toStdString();
}

TEST(IdCardModels, CompanyBlanksTakeTheInstallationSettings)
{
    // Must be set before fromJson, which takes the blank phone from it, and is unset straight
    // afterwards because the environment is shared by the whole process. Email, absent from the
    // answer, is filled as well.
    qputenv("VELTO_COMPANY_PHONE", "+62 21 1111");
    const IdCompany company =
        IdCardData::fromJson({{"company", {{"name", "PT Uji"}, {"phone", ""}}}}).company;
    qunsetenv("VELTO_COMPANY_PHONE");
    EXPECT_EQ(company.name, u"PT Uji"_s);
    EXPECT_EQ(company.phone, u"+62 21 1111"_s);
    EXPECT_FALSE(company.email.isEmpty());
}

TEST(IdCardModels, QrDefaultsAndRefresh)
{
    // Holds time still: the default expiry counts from now, so the exact 300 seconds below would
    // drift on a running clock.
    test::ScopedManualClock time;
    const IdQr plain = IdQr::fromJson({{"url", "https://id.example.co.id/v/abc.def"}});
    EXPECT_EQ(plain.refreshInSec, 240);
    EXPECT_EQ(time.clock.now().secsTo(plain.expiresAt), 300);
    EXPECT_EQ(plain.shortUrl(), u"id.example.co.id/v/\u2026"_s);
    // Fractions are cut, not rounded. A number in quotes throws instead of falling back to 240.
    EXPECT_EQ(IdQr::fromJson({{"refreshInSec", 90.7}}).refreshInSec, 90);
    // A number beyond the integers keeps its sign: a far refresh stays far.
    EXPECT_EQ(IdQr::fromJson({{"refreshInSec", 1e300}}).refreshInSec, INT_MAX);
    EXPECT_EQ(IdQr::fromJson({{"refreshInSec", -1e300}}).refreshInSec, INT_MIN);
    EXPECT_THROW((void)IdQr::fromJson({{"refreshInSec", "90"}}), std::invalid_argument);
}

// No date or an empty one means valid while active, and text that is not a date passes through
// unchanged. Dates lose their time of day and leading zero, and take Indonesian short months:
// 2027-03-09 gives 9 Mar 2027.
TEST(IdCardModels, ValidityLabels)
{
    const struct
    {
        std::optional<QString> text;
        QString expected;
    } cases[] = {{std::nullopt, u"Selama aktif"_s},
                 {u""_s, u"Selama aktif"_s},
                 {u"Seumur hidup"_s, u"Seumur hidup"_s},
                 {u"2026-12-01"_s, u"1 Des 2026"_s},
                 {u"2027-03-09"_s, u"9 Mar 2027"_s},
                 {u"2027-08-31T23:30:00"_s, u"31 Agu 2027"_s},
                 // A zone is read in UTC: half past midnight in Jakarta is the day before.
                 {u"2027-09-01T00:30:00+07:00"_s, u"31 Agu 2027"_s}};
    for (const auto &c : cases)
        EXPECT_EQ(idValidityLabel(c.text), c.expected);
}

// The token after /v/ is Base64url text split at '|'. A jti comes back only from exactly five
// fields with a lowercase p second and a non-empty last one: "v1|p|s|1|j" gives "j", while four or
// six fields, P, or an empty jti give nothing.
TEST(IdCardModels, PrintJtiReadsOnlyPrintTokens)
{
    const auto link = [](const QByteArray &claims) {
        return u"https://id.example.co.id/v/"_s + b64(claims) + u".c2ln"_s;
    };
    EXPECT_EQ(printJtiOf(link("v1|p|usr_1|1790000000|jti-9")), u"jti-9"_s);
    EXPECT_EQ(printJtiOf(u"https://h/v/"_s + b64("v1|p|s|1|j")), u"j"_s); // no signature part
    for (const QString &url :
         {link("v1|p|usr_1|1790000000"), link("v1|p|s|1|j|x"), link("v1|P|s|1|j"),
          link("v1|a|s|1|j"), link("v1|p|s|1|"), u"https://h/v/%%%.sig"_s, u"https://h/v/@@.sig"_s,
          link("\xff\xfe|p|s|1|j"), u""_s, u"https://h/"_s})
        EXPECT_FALSE(printJtiOf(url)) << url.toStdString();
}

TEST(IdCardModels, PrintedSealsAndScanVerdicts)
{
    const std::vector<IdPrinted> printed =
        IdPrinted::listOf({{"printed", {{{"jti", "j1"}, {"ref", "A1"}}}}});
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].status, u"active"_s);
    EXPECT_FALSE(printed[0].createdAt);
    // A missing list is simply empty, but a non-object entry, or an object where a list belongs,
    // throws.
    EXPECT_TRUE(IdPrinted::listOf(Json::object()).empty());
    EXPECT_THROW((void)IdPrinted::listOf({{"printed", {1}}}), std::invalid_argument);
    EXPECT_THROW((void)IdSealOptions::fromJson({{"stamps", Json::object()}}),
                 std::invalid_argument);

    const IdSealOptions seals =
        IdSealOptions::fromJson({{"signatures", {{{"id", 7}, {"name", "TTD A"}}}}});
    EXPECT_EQ(seals.note, QString());
    ASSERT_EQ(seals.signatures.size(), 1u);
    EXPECT_EQ(seals.signatures[0].id, u"7"_s);
    EXPECT_FALSE(seals.signatures[0].signerName);

    // Without a title the error text takes its place, and without either the title is "Tidak
    // valid". Result defaults to invalid, so an empty answer does not pass as valid; a person of
    // the wrong type is ignored, not refused.
    EXPECT_EQ(IdScanResult::fromJson({{"error", "Rusak"}}).title, u"Rusak"_s);
    const IdScanResult none = IdScanResult::fromJson(Json::object());
    EXPECT_EQ(none.title, u"Tidak valid"_s);
    EXPECT_EQ(none.result, u"invalid"_s);
    EXPECT_FALSE(none.valid());
    EXPECT_FALSE(IdScanResult::fromJson({{"person", "x"}}).name);
}

class IdCardApiTest : public test::ApiTest
{
protected:
    IdCardApiTest() { signIn(); }
    IdCardApi api{*client};
};

// A slash or question mark inside an id must not split the path or start a query, so "a/b?c"
// travels as a%2Fb%3Fc. No sub at all selects the caller's own path.
TEST_F(IdCardApiTest, PathsCarryTheSubAsOneSegment)
{
    backend.onPrefix("POST", u"/idcard/people/"_s, [](const auto &, test::Responder r) {
        r.json(200, {{"printed", Json::array()}});
    });
    (void)test::await(api.revokePrinted(u"a/b?c"_s, u"j/1"_s));
    ASSERT_EQ(backend.requests().size(), 1);
    EXPECT_EQ(backend.requests()[0].path, u"/idcard/people/a%2Fb%3Fc/printed/j%2F1/revoke"_s);
    EXPECT_EQ(backend.requests()[0].json(), Json::object());
    EXPECT_EQ(IdCardApi::basePath(std::nullopt), u"/idcard/me"_s);
}

TEST_F(IdCardApiTest, SealedPrintSendsTheFileAndTheMetaInOrder)
{
    backend.on("POST", u"/idcard/people/usr_1/sealed-pdf"_s, [](const auto &, test::Responder r) {
        r.bytes(200, "%PDF-sealed", "application/pdf");
    });
    for (const bool withSignature : {true, false}) {
        backend.clearRequests();
        IdSealedRequest request;
        request.sub = u"usr_1"_s;
        request.jti = u"j1"_s;
        request.overlays = Json::array({{{"page", 0}}});
        request.pdf = "%PDF-1.4";
        request.stampId = u"st"_s;
        if (withSignature)
            request.signatureId = u"sg"_s;
        EXPECT_EQ(test::await(api.sealedPdf(request)), QByteArray("%PDF-sealed"));
        const auto parts = backend.requests()[0].multipart();
        ASSERT_EQ(parts.size(), 2u);
        EXPECT_EQ(parts[0].name, "file");
        EXPECT_EQ(parts[0].filename, "id-card.pdf");
        EXPECT_EQ(parts[0].contentType, "application/pdf");
        EXPECT_EQ(parts[1].name, "meta");
        // Compared as raw bytes because key order is part of the check; parsed JSON would hide it.
        // Without a signature its key is left out, not sent as null, and confirmed is added by the
        // client.
        EXPECT_EQ(
            parts[1].data,
            withSignature
                ? QByteArray(
                      R"({"jti":"j1","stampId":"st","signatureId":"sg","confirmed":true,"overlays":[{"page":0}]})")
                : QByteArray(
                      R"({"jti":"j1","stampId":"st","confirmed":true,"overlays":[{"page":0}]})"));
    }
}

TEST_F(IdCardApiTest, PrintTokenAndScanBodies)
{
    backend.onJson("POST", u"/idcard/me/print"_s, 200,
                   {{"card", {{"name", "A"}}}, {"qr", {{"url", "u"}}}});
    backend.onJson("POST", u"/idcard/scan"_s, 200, {{"result", "valid"}, {"title", "OK"}});
    const IdCardBundle bundle = test::await(api.printToken(std::nullopt, false));
    EXPECT_EQ(bundle.qr->url, u"u"_s);
    EXPECT_EQ(backend.requests().back().json(), Json({{"fresh", false}}));
    EXPECT_TRUE(test::await(api.scan(u"https://x/v/1"_s)).valid());
    EXPECT_EQ(backend.requests().back().json(), Json({{"value", "https://x/v/1"}}));
    // A null qr would be accepted; it is the absent card that makes the load throw, and await
    // hands the exception to the test.
    backend.onJson("GET", u"/idcard/me"_s, 200, {{"qr", nullptr}});
    EXPECT_THROW((void)test::await(api.load(std::nullopt)), std::invalid_argument);
}

} // namespace
} // namespace velto::idcard
