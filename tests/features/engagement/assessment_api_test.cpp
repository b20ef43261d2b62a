#include "features/assessment/assessment_api.h"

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

    velto::test::ScopedManualClock clock;
    // The test clock stands at 2026-03-02 08:00 UTC.
    EXPECT_TRUE(
        CertSummary::fromJson(Json::parse(R"({"validUntil": "2026-03-02T07:59:00Z"})")).expired);
    EXPECT_FALSE(
        CertSummary::fromJson(Json::parse(R"({"validUntil": "2026-03-02T08:01:00Z"})")).expired);
    EXPECT_FALSE(CertSummary::fromJson(Json::parse(R"({"validUntil": "nanti"})")).expired);
    EXPECT_TRUE(CertSummary::fromJson(Json::parse(R"({"revoked": true})")).revoked);

    EXPECT_EQ(fmtScore(std::nullopt), u"—"_s);
    EXPECT_EQ(fmtScore(87), u"87"_s);
    EXPECT_EQ(fmtScore(87.46), u"87.5"_s);
}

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
    EXPECT_EQ(velto::test::await(api.badges()).size(), 1);
    const QList<CertSummary> certificates = velto::test::await(api.certificates());
    ASSERT_EQ(certificates.size(), 1);
    EXPECT_EQ(certificates[0].code, u"C-1"_s);
    velto::test::await(api.badgesSeen({}));
    EXPECT_EQ(backend.count("POST", u"/assessment/badges/seen"_s), 0);
    velto::test::await(api.badgesSeen({u"a1"_s}));
    ASSERT_EQ(backend.count("POST", u"/assessment/badges/seen"_s), 1);
    EXPECT_EQ(backend.requests().back().json(), Json::parse(R"({"ids": ["a1"]})"));

    backend.onJson("GET", u"/assessment/badges"_s, 403, {{"error", "Tidak diizinkan"}});
    EXPECT_THROW((void)velto::test::await(api.badges()), std::exception);
}

} // namespace
