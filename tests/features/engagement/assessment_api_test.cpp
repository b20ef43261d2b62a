/*
 * Checks how assessment badges and certificates are read from JSON, styled, turned into display
 * rows and requested from the server. The model, style and row tests work on parsed literals
 * alone, while the last suite sends requests to the fixture's fake backend as a signed-in user.
 * Expiry depends on the current time, so tests that rely on it install a manual clock before
 * parsing certificates.
 */
#include "features/assessment/asm_medal.h"
#include "features/assessment/asm_style.h"
#include "features/assessment/assessment_api.h"
#include "features/engagement/engage_asm.h"

#include "tests/core/api/api_fixture.h"
#include "tests/support/await.h"
#include "tests/support/manual_clock.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using namespace velto::assessment;

namespace {

TEST(AssessmentModels, BadgesCertificatesAndScores)
{
    // Entries without a usable id are dropped, here the empty id and the bare 7, while the numeric
    // id 9 is kept as text. The tier is accepted as the string "2", trackName falls back to the
    // track id, and a badge that does not mention seen counts as seen, so it is not announced as
    // new.
    const QList<AsmBadge> badges = AsmBadge::list(Json::parse(R"([
        {"id": "a1", "track": "arsip", "level": "dasar", "title": "Arsip Dasar", "tier": "2",
         "tierLabel": "Perak", "earnedAt": "2025-05-01T08:00:00Z", "score": 87.5, "seen": false},
        {"id": "", "title": "tanpa id"}, 7,
        {"id": 9, "trackName": "Kearsipan", "levelLabel": "Madya"}])"));
    ASSERT_EQ(badges.size(), 2);
    EXPECT_EQ(badges[0].tier, 2);
    EXPECT_FALSE(badges[0].seen);
    EXPECT_EQ(badges[0].trackName, u"arsip"_s);
    EXPECT_EQ(badges[0].earnedAt, u"2025-05-01T08:00:00Z"_s);
    EXPECT_EQ(badges[1].id, u"9"_s);
    EXPECT_TRUE(badges[1].seen);
    EXPECT_EQ(badges[1].levelLabel, u"Madya"_s);
    EXPECT_FALSE(badges[1].earnedAt.has_value());
    EXPECT_FALSE(badges[1].score.has_value());

    // Must be alive while fromJson runs, because expiry is judged against this clock: one minute
    // before its time is expired, one minute after is not. A date that cannot be read, such as
    // "nanti", does not expire the certificate.
    velto::test::ScopedManualClock clock;
    // The test clock stands at 2026-03-02 08:00 UTC.
    EXPECT_TRUE(
        CertSummary::fromJson(Json::parse(R"({"validUntil": "2026-03-02T07:59:00Z"})")).expired);
    EXPECT_FALSE(
        CertSummary::fromJson(Json::parse(R"({"validUntil": "2026-03-02T08:01:00Z"})")).expired);
    EXPECT_FALSE(CertSummary::fromJson(Json::parse(R"({"validUntil": "nanti"})")).expired);
    EXPECT_TRUE(CertSummary::fromJson(Json::parse(R"({"revoked": true})")).revoked);

    // A missing score shows a dash, a whole one has no decimals, and others are rounded to one:
    // 87.46 reads 87.5.
    EXPECT_EQ(fmtScore(std::nullopt), u"—"_s);
    EXPECT_EQ(fmtScore(87), u"87"_s);
    EXPECT_EQ(fmtScore(87.46), u"87.5"_s);
}

// What a badge reads when the server leaves fields out: tier 1 with its label, the title from the
// track id and the level's label, the picture at the badge's own address.
TEST(AssessmentModels, BadgeDefaultsAndItsView)
{
    const AsmBadge bare = AsmBadge::fromJson(Json::parse(R"({"id": "b 1", "track": "DASAR",
        "level": "mahir"})"));
    EXPECT_EQ(bare.tier, 1);
    EXPECT_EQ(bare.tierLabel, u"Perunggu"_s);
    EXPECT_EQ(bare.levelLabel, u"Mahir"_s);
    EXPECT_EQ(bare.title, u"DASAR · Mahir"_s);
    EXPECT_EQ(bare.iconUrl, u"/v1/assessment/badge-icons/b 1.svg"_s);
    const QVariantMap view = bare.toVariant();
    // The view does not hand out the plain address: the picture is loaded through the QML image
    // provider registered as "auth".
    EXPECT_TRUE(view[u"iconSource"_s].toString().startsWith(u"image://auth/"_s));
    EXPECT_EQ(view[u"scoreText"_s], u"—"_s);
    EXPECT_FALSE(view[u"hasScore"_s].toBool());

    // An empty iconUrl differs from a missing one: no address is built from the id, and the view's
    // source stays empty.
    const AsmBadge drawn = AsmBadge::fromJson(Json::parse(R"({"id": "b2", "iconUrl": ""})"));
    EXPECT_EQ(drawn.iconAbsUrl(), std::nullopt);
    EXPECT_EQ(drawn.toVariant()[u"iconSource"_s], QString());
    // A full address passes through unchanged, and a relative one without a leading slash is
    // placed under /v1/.
    EXPECT_EQ(asmAbsoluteUrl(u"https://cdn.example/x.svg"_s), u"https://cdn.example/x.svg"_s);
    EXPECT_TRUE(asmAbsoluteUrl(u"icons/x.svg"_s).endsWith(u"/v1/icons/x.svg"_s));

    // A label that is given wins over the built-in name, a tier without a name shows its number,
    // and with neither the result is empty.
    const struct
    {
        std::optional<qint64> tier;
        QString label;
        QString expected;
    } tiers[] = {{1, {}, u"Perunggu"_s}, {2, {}, u"Perak"_s},  {3, {}, u"Emas"_s},
                 {4, {}, u"Platinum"_s}, {7, {}, u"Tier 7"_s}, {2, u"Khusus"_s, u"Khusus"_s},
                 {std::nullopt, {}, {}}};
    for (const auto &row : tiers)
        EXPECT_EQ(asmTierLabel(row.tier, row.label), row.expected);
}

TEST(AssessmentStyle, TierColoursInksAndTheMedalText)
{
    // Tiers outside 1 to 4, here 7 and 0, share one fallback colour.
    const struct
    {
        int tier;
        QRgb colour;
    } colours[] = {{1, 0xFFB07A4A}, {2, 0xFFA7B1BC}, {3, 0xFFC99A5F},
                   {4, 0xFF5F8FC9}, {7, 0xFF8B96A3}, {0, 0xFF8B96A3}};
    for (const auto &row : colours)
        EXPECT_EQ(AsmStyle::tierColor(row.tier).rgba(), row.colour) << row.tier;
    EXPECT_EQ(AsmStyle::tierLabel(7, {}), u"Tier 7"_s);

    // 30 % towards black on the light palette, 35 % towards white on the dark one.
    const QColor gold = AsmStyle::tierColor(3);
    // Gold is 201, 154, 95. Scaled by 0.7 it gives 140.7, 107.8, 66.5, hence 141, 108, 67; moving
    // 35 % of the way to 255 gives 220, 189, 151.
    EXPECT_EQ(AsmStyle::tierInk(gold, false).name(), QColor(141, 108, 67).name());
    EXPECT_EQ(AsmStyle::tierInk(gold, true).name(), QColor(220, 189, 151).name());
    // The tolerance is needed because QColor stores alpha as an integer, so 0.14 does not come
    // back exactly.
    EXPECT_NEAR(AsmStyle::chipFill(3, false, false).alphaF(), 0.14, 0.005);
    EXPECT_NEAR(AsmStyle::chipFill(3, false, true).alphaF(), 0.224, 0.005);
    EXPECT_NEAR(AsmStyle::chipFill(3, true, false).alphaF(), 0.22, 0.005);
    EXPECT_NEAR(AsmStyle::chipBorder(3, true).alphaF(), 0.70, 0.005);
    EXPECT_NEAR(AsmStyle::chipBorder(3, false).alphaF(), 0.45, 0.005);
    // name() leaves out alpha, so only the red, green and blue parts are compared.
    EXPECT_EQ(AsmStyle::chipText(3, true, false).name(),
              AsmStyle::mix(gold, Qt::white, 0.45).name());

    // The medal has room for five characters: DASAR fits whole, KEARSIPA is cut to KEARS.
    EXPECT_EQ(velto::assessment::AsmMedal::shownText(u"DASAR"_s), u"DASAR"_s);
    EXPECT_EQ(velto::assessment::AsmMedal::shownText(u"KEARSIPA"_s), u"KEARS"_s);
}

// A badge's certificate: its own track and level, never a revoked one, a valid one before an
// expired one, then the newest issued.
TEST(AssessmentBadgeRows, CertificateDetailsAndLabel)
{
    velto::test::ScopedManualClock clock;
    const AsmBadge badge = AsmBadge::fromJson(Json::parse(R"({"id": "a1", "track": "DASAR",
        "trackName": "Kearsipan Dasar", "level": "terampil", "title": "Pengelola Arsip",
        "tier": 2, "tierLabel": "Perak", "earnedAt": "2026-01-20T09:00:00Z", "score": 87.5})"));
    const auto certs = [](const char *text) {
        QList<CertSummary> out;
        for (const Json &entry : Json::parse(text))
            out.append(CertSummary::fromJson(entry));
        return out;
    };
    // Each losing entry fails for one reason: another track, revoked, expired at the clock's time,
    // or issued earlier than A/1. The winner stands last, so taking the first match would fail,
    // and the slash in its code tests the route's encoding below.
    const QList<CertSummary> all = certs(R"([
        {"code": "OTHER", "track": "PAD", "level": "terampil", "issuedAt": "2026-02-01"},
        {"code": "REVOKED", "track": "DASAR", "level": "terampil", "issuedAt": "2026-02-01",
         "revoked": true},
        {"code": "EXPIRED", "track": "DASAR", "level": "terampil", "issuedAt": "2026-01-30",
         "validUntil": "2026-02-01T00:00:00Z"},
        {"code": "OLD", "track": "DASAR", "level": "terampil", "issuedAt": "2025-01-01"},
        {"code": "A/1", "track": "DASAR", "level": "terampil", "issuedAt": "2025-06-01"}])");
    ASSERT_TRUE(velto::engage::certFor(badge, all));
    EXPECT_EQ(velto::engage::certFor(badge, all)->code, u"A/1"_s);
    // The only match is revoked, so there is no certificate rather than a poor one.
    EXPECT_EQ(velto::engage::certFor(badge, certs(R"([{"code": "X", "track": "DASAR",
        "level": "terampil", "revoked": true}])")),
              std::nullopt);

    // The second argument marks the badge as new, which adds "baru" to the label. The slash in the
    // code becomes %2F, keeping it within one segment of the route.
    const QVariantMap row = velto::engage::asmBadgeRow(badge, true, all);
    EXPECT_EQ(row[u"route"_s], u"/assessment/certificate/A%2F1"_s);
    EXPECT_TRUE(row[u"hasCertificate"_s].toBool());
    // The date text is taken from the row itself, so the test fixes its "Diraih " prefix but not
    // how the day is written.
    const QString day = row[u"details"_s].toString().section(u" · "_s, 0, 0);
    EXPECT_TRUE(day.startsWith(u"Diraih "_s));
    EXPECT_EQ(row[u"details"_s], day + u" · skor 87.5"_s);
    EXPECT_EQ(row[u"accessibleLabel"_s],
              u"Lencana asesmen Pengelola Arsip, Kearsipan Dasar tingkat Terampil, Perak, "_s +
                  day + u" · skor 87.5, baru. Buka sertifikat"_s);

    // Without a date, score or certificate the details are empty, the label leaves them out, and
    // the route leads to the general assessment page.
    const AsmBadge plain =
        AsmBadge::fromJson(Json::parse(R"({"id": "p", "title": "T", "trackName": "Tr",
        "levelLabel": "L", "tierLabel": "Emas"})"));
    const QVariantMap bare = velto::engage::asmBadgeRow(plain, false, {});
    EXPECT_EQ(bare[u"route"_s], u"/assessment"_s);
    EXPECT_EQ(bare[u"details"_s], QString());
    EXPECT_EQ(bare[u"accessibleLabel"_s], u"Lencana asesmen T, Tr tingkat L, Emas. Buka asesmen"_s);
}

// The base class is constructed first, so client exists when api is built from it. Signing in
// happens in the constructor, before each test body.
class AssessmentApiTest : public velto::test::ApiTest
{
protected:
    AssessmentApiTest() : api(*client) { signIn(); }
    AssessmentApi api;
};

TEST_F(AssessmentApiTest, RequestsAndRefusals)
{
    backend.onJson("GET", u"/assessment/badges"_s, 200,
                   Json::parse(R"({"badges": [{"id": "a1"}, {"id": ""}]})"));
    backend.onJson("GET", u"/assessment/certificates"_s, 200,
                   Json::parse(R"({"certificates": [{"code": "C-1"}, "x"]})"));
    backend.onJson("POST", u"/assessment/badges/seen"_s, 200, Json::object());
    // The list calls filter as the models do: the badge with an empty id and the bare string "x"
    // are left out.
    EXPECT_EQ(velto::test::await(api.badges()).size(), 1);
    const QList<CertSummary> certificates = velto::test::await(api.certificates());
    ASSERT_EQ(certificates.size(), 1);
    EXPECT_EQ(certificates[0].code, u"C-1"_s);
    // An empty list of ids sends nothing. The handler is already registered, so a request sent by
    // mistake would be answered and show up in the count.
    velto::test::await(api.badgesSeen({}));
    EXPECT_EQ(backend.count("POST", u"/assessment/badges/seen"_s), 0);
    velto::test::await(api.badgesSeen({u"a1"_s}));
    ASSERT_EQ(backend.count("POST", u"/assessment/badges/seen"_s), 1);
    EXPECT_EQ(backend.requests().back().json(), Json::parse(R"({"ids": ["a1"]})"));

    // Registering the same method and path again replaces the earlier answer, so this call is
    // refused and must throw instead of returning an empty list.
    backend.onJson("GET", u"/assessment/badges"_s, 403, {{"error", "Tidak diizinkan"}});
    EXPECT_THROW((void)velto::test::await(api.badges()), std::exception);
}

} // namespace
