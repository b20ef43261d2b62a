/*
 * Checks the texts and decisions around AI usage limits, without any network. Usage JSON is parsed
 * into UsageToday, whose share then feeds usageLevel. Error codes with optional details go through
 * aiLimitMessage, and aiErrorMessage does the same starting from an ApiException. The last test
 * covers which depths a cap admits and how job states map to tones. The user-facing texts are
 * mostly compared whole, so a change of wording has to be made here too.
 */
#include "features/ai/ai_limits.h"

#include "core/api/api_exception.h"
#include "features/ai/ai_models.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::ai::aiErrorMessage;
using velto::ai::aiLimitMessage;
using velto::ai::depthAllowed;
using velto::ai::depthLabel;
using velto::ai::UsageLevel;
using velto::ai::usageLevel;
using velto::ai::UsageToday;
using velto::core::ApiException;
using velto::core::Json;

namespace {

TEST(AiUsageMeter, TodayTextsAndLevels)
{
    struct Case
    {
        Json usage;
        const char16_t *text;
        double share;
        UsageLevel level;
    };
    // The share is used divided by limit: 12 of 50 gives 0.24. What remains is limit minus used,
    // 38, unless the JSON states it: 2.4 wins over the computed 49. A limit of 0 counts as no
    // limit, so only the use is shown and the share stays 0. A "today" that is no object reads
    // like a missing one, and 38.0 prints without its fraction.
    const std::vector<Case> cases{
        {Json::object(), u"0 kredit hari ini", 0, UsageLevel::Normal},
        {{{"today", "x"}}, u"0 kredit hari ini", 0, UsageLevel::Normal},
        {{{"today", {{"used", 12}, {"limit", 50}}}},
         u"Sisa 38 dari 50 kredit hari ini",
         0.24,
         UsageLevel::Normal},
        {{{"today", {{"used", 41}, {"limit", 50}}}},
         u"Sisa 9 dari 50 kredit hari ini",
         0.82,
         UsageLevel::Warning},
        {{{"today", {{"used", 50}, {"limit", 50}}}},
         u"Sisa 0 dari 50 kredit hari ini",
         1,
         UsageLevel::Exhausted},
        {{{"today", {{"used", 3}, {"limit", 0}}}}, u"3 kredit hari ini", 0, UsageLevel::Normal},
        {{{"today", {{"used", 1}, {"limit", 50}, {"remaining", 2.4}}}},
         u"Sisa 2.4 dari 50 kredit hari ini",
         0.02,
         UsageLevel::Normal},
        {{{"today", {{"used", 12.0}, {"limit", 50}, {"remaining", 38.0}}}},
         u"Sisa 38 dari 50 kredit hari ini",
         0.24,
         UsageLevel::Normal},
    };
    for (const auto &c : cases) {
        const auto today = UsageToday::parse(c.usage);
        EXPECT_EQ(today.text(), QString::fromUtf16(c.text)) << c.usage.dump();
        // The share comes from a floating-point division, so it is compared with a tolerance.
        EXPECT_NEAR(today.share(), c.share, 1e-9) << c.usage.dump();
        EXPECT_EQ(usageLevel(today.share()), c.level) << c.usage.dump();
    }
    // Without data the remaining amount is unset, not 0, which would look like a used-up quota.
    EXPECT_FALSE(UsageToday::parse(Json::object()).remaining);
}

TEST(AiLimitMessages, QuotaRateAndBlockTexts)
{
    const Json quota{
        {"period", "month"}, {"used", 100}, {"limit", 100}, {"resetAtLabel", "1 Juli"}};
    // The period "month" selects "bulanan", and the reset label adds the sentence about refilling.
    EXPECT_EQ(aiLimitMessage(u"quota_exceeded"_s, &quota, QString()),
              u"Kuota bulanan Velto AI Anda sudah habis (terpakai 100 dari 100 kredit). Kuota "
              u"terisi ulang 1 Juli. Butuh lebih? Minta admin menaikkan batas Anda di VELTO ID → "
              u"Admin → Penggunaan Velto AI."_s);
    // Without details the text speaks of the daily quota and leaves out the numbers.
    EXPECT_EQ(aiLimitMessage(u"quota_exceeded"_s, nullptr, QString()),
              u"Kuota harian Velto AI Anda sudah habis. Butuh lebih? Minta admin menaikkan batas "
              u"Anda di VELTO ID → Admin → Penggunaan Velto AI."_s);
    // With no details, the server's own message is used instead, trimmed of its outer spaces.
    EXPECT_EQ(aiLimitMessage(u"quota_exceeded"_s, nullptr, u" Kuota habis, pulih 00.00 WIB "_s),
              u"Kuota habis, pulih 00.00 WIB"_s);
    // Here the server's "Terlalu cepat" is not shown: a rate limit keeps its fixed text.
    EXPECT_EQ(aiLimitMessage(u"rate_limited"_s, nullptr, u"Terlalu cepat"_s),
              u"Terlalu banyak permintaan ke Velto AI. Tunggu sebentar lalu coba lagi. Batas laju "
              u"diatur admin di VELTO ID → Admin → Penggunaan Velto AI."_s);
    const Json rate{{"limit", 20}, {"retryAfter", 12.5}, {"adminScreen", "Admin → AI"}};
    // The details supply the limit, the wait with its fraction, and the admin screen that replaces
    // the default path.
    EXPECT_EQ(aiLimitMessage(u"rate_limited"_s, &rate, QString()),
              u"Terlalu banyak permintaan ke Velto AI: batasnya 20 permintaan per menit. Coba lagi "
              u"dalam 12.5 detik. Batas laju diatur admin di Admin → AI."_s);
    EXPECT_EQ(aiLimitMessage(u"ai_blocked"_s, nullptr, QString()),
              u"Akses Velto AI untuk akun Anda sedang dinonaktifkan admin. Hubungi admin VELTO ID "
              u"untuk membukanya."_s);
    const Json blocked{{"error", "Diblokir sementara"}};
    // An "error" text in the details replaces the standard text for a blocked account.
    EXPECT_EQ(aiLimitMessage(u"ai_blocked"_s, &blocked, QString()), u"Diblokir sementara"_s);
    // Any other code, or none, gives no text at all, which leaves the caller free to show the
    // original message, as the 404 below does.
    EXPECT_FALSE(aiLimitMessage(u"not_found"_s, nullptr, u"x"_s));
    EXPECT_FALSE(aiLimitMessage(std::nullopt, nullptr, u"x"_s));

    EXPECT_EQ(aiErrorMessage(ApiException(404, u"Tidak ditemukan"_s, u"not_found"_s)),
              u"Tidak ditemukan"_s);
    // The exception's bare "x" is not shown; the daily quota text takes its place.
    EXPECT_TRUE(aiErrorMessage(ApiException(429, u"x"_s, u"quota_exceeded"_s))
                    .startsWith(u"Kuota harian"_s));
}

TEST(AiDepths, LabelsAndCaps)
{
    // The first argument is the wanted depth, the second the cap: deep lies above standard and is
    // refused, while standard under deep passes. "auto" passes even the light cap. A missing cap,
    // an unknown cap such as "ultra" and an unknown depth such as "turbo" restrict nothing.
    EXPECT_FALSE(depthAllowed(u"deep"_s, u"standard"_s));
    EXPECT_TRUE(depthAllowed(u"standard"_s, u"deep"_s));
    EXPECT_TRUE(depthAllowed(u"auto"_s, u"light"_s));
    EXPECT_TRUE(depthAllowed(u"deep"_s, std::nullopt));
    EXPECT_TRUE(depthAllowed(u"deep"_s, u"ultra"_s));
    EXPECT_TRUE(depthAllowed(u"turbo"_s, u"light"_s));
    EXPECT_EQ(depthLabel(u"standard"_s), u"Standar"_s);
    // An unknown depth still gets a label, "Otomatis", rather than its raw name.
    EXPECT_EQ(depthLabel(u"turbo"_s), u"Otomatis"_s);
    EXPECT_EQ(velto::ai::jobTone(velto::ai::AiJob::fromJson({{"status", "success"}})),
              velto::ai::JobTone::Ok);
    // A cancelled job has a neutral tone, apart from the Ok of a successful one.
    EXPECT_EQ(velto::ai::jobTone(velto::ai::AiJob::fromJson({{"status", "cancelled"}})),
              velto::ai::JobTone::Neutral);
}

} // namespace
