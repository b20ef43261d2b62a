/*
 * Checks how a stored download job is read from its JSON description and which decision follows
 * from it. Each test turns a job into a state with fromMap. The decision tests hand that state to
 * resolveApkUpdate, with the installed build and the offer, or to planApkStart, with the wanted
 * build and digest, and compare the returned action. Nothing is downloaded or installed, so a row
 * of JSON is enough to add a case.
 */
#include "core/update/apk_update_state.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::ApkJobStatus;
using velto::core::ApkOffer;
using velto::core::ApkStartPlan;
using velto::core::ApkUpdateAction;
using velto::core::ApkUpdateState;
using velto::core::Json;

namespace {

// Four characters repeated 16 times give 64, the length of a SHA-256 digest in hex. It is lower
// case, so toUpper() yields a different text for the same digest.
const QString kSha = u"ab12"_s.repeated(16);

TEST(ApkUpdateStateTest, DescriptionsReadWithTheirDefaults)
{
    // Keys left out take the default values, so a job of status "none" equals a default state. A
    // status word that is not known reads as None too, instead of failing.
    const ApkUpdateState none = ApkUpdateState::fromMap({{"status", "none"}});
    EXPECT_EQ(none, ApkUpdateState{});
    EXPECT_EQ(ApkUpdateState::fromMap({{"status", "berjalan"}}).status, ApkJobStatus::None);

    // Fractions are cut, not rounded: 121.9 reads as 121 and 2000.5 as 2000. The digest is given
    // in upper case and comes back in lower case, and the unknown key "extra" does no harm.
    const ApkUpdateState read = ApkUpdateState::fromMap({{"build", 121.9},
                                                         {"version", "2.3.0"},
                                                         {"sha256", kSha.toUpper().toStdString()},
                                                         {"size", 52'428'800},
                                                         {"status", "paused"},
                                                         {"bytes", 1000},
                                                         {"total", 2000.5},
                                                         {"reason", 2},
                                                         {"verified", "true"},
                                                         {"extra", 1}});
    EXPECT_EQ(read.build, 121);
    EXPECT_EQ(read.version, u"2.3.0"_s);
    EXPECT_EQ(read.sha256, kSha);
    EXPECT_EQ(read.size, 52'428'800);
    EXPECT_EQ(read.status, ApkJobStatus::Paused);
    EXPECT_EQ(read.total, 2000);
    EXPECT_EQ(read.reason, 2);
    EXPECT_FALSE(read.verified);  // only the boolean true counts
    EXPECT_TRUE(read.canInstall); // only the boolean false counts
    EXPECT_FALSE(ApkUpdateState::fromMap({{"canInstall", false}}).canInstall);

    // A match needs both the build and the digest, whatever the case of its letters. Build 0 with
    // an empty digest does not match even a default state that holds the same values, so "no job"
    // cannot pass for a job found.
    EXPECT_TRUE(read.matches(121, kSha.toUpper()));
    EXPECT_FALSE(read.matches(122, kSha));
    EXPECT_FALSE(ApkUpdateState{}.matches(0, QString()));
}

struct ResolveCase
{
    // Printed when the row fails, since the rows share one assertion.
    const char *name;
    Json job;
    qint64 installed;
    // Empty when no offer is known, which is not the same as an offer of build 0: the first leaves
    // the job to be judged by its own status, the second discards it.
    std::optional<ApkOffer> offer;
    ApkUpdateAction action;
};

TEST(ApkUpdateStateTest, TheCheckDecidesByTheFirstRuleThatApplies)
{
    const std::string sha = kSha.toStdString();
    const ApkOffer same{121, kSha};
    // The order of the rules shows where two could apply. A job failed with reason 1006 gives
    // LowStorage while its own build is offered, but Cleanup once build 122 is offered, so the
    // offer is compared before the failure is looked at.
    const std::vector<ResolveCase> cases{
        {"no job", {{"status", "none"}}, 100, same, ApkUpdateAction::None},
        {"no build", {{"status", "running"}}, 100, same, ApkUpdateAction::None},
        {"installed already",
         {{"build", 120}, {"sha256", sha}, {"status", "successful"}},
         120,
         ApkOffer{120, kSha},
         ApkUpdateAction::Cleanup},
        {"no space",
         {{"build", 121}, {"sha256", sha}, {"status", "failed"}, {"reason", 1006}},
         100,
         same,
         ApkUpdateAction::LowStorage},
        {"not found",
         {{"build", 121}, {"sha256", sha}, {"status", "failed"}, {"reason", 404}},
         100,
         same,
         ApkUpdateAction::Retry},
        {"newer offer",
         {{"build", 121}, {"sha256", sha}, {"status", "failed"}, {"reason", 1006}},
         100,
         ApkOffer{122, kSha},
         ApkUpdateAction::Cleanup},
        {"withdrawn offer",
         {{"build", 121}, {"sha256", sha}, {"status", "paused"}},
         100,
         ApkOffer{0, QString()},
         ApkUpdateAction::Cleanup},
        {"no offer at hand",
         {{"build", 121}, {"sha256", sha}, {"status", "failed"}, {"reason", 1006}},
         100,
         std::nullopt,
         ApkUpdateAction::LowStorage},
        {"finished",
         {{"build", 121}, {"sha256", sha}, {"status", "successful"}},
         100,
         same,
         ApkUpdateAction::Verify},
        {"verified",
         {{"build", 121}, {"sha256", sha}, {"status", "successful"}, {"verified", true}},
         100,
         same,
         ApkUpdateAction::OfferInstall},
        {"gone",
         {{"build", 121}, {"sha256", sha}, {"status", "missing"}},
         100,
         same,
         ApkUpdateAction::Retry},
        {"paused",
         {{"build", 121}, {"sha256", sha}, {"status", "paused"}},
         100,
         same,
         ApkUpdateAction::Track},
    };
    for (const ResolveCase &c : cases)
        EXPECT_EQ(
            velto::core::resolveApkUpdate(ApkUpdateState::fromMap(c.job), c.installed, c.offer),
            c.action)
            << c.name;
}

TEST(ApkUpdateStateTest, ADownloadStartsByTheJobItFinds)
{
    const std::string sha = kSha.toStdString();
    // Reads the job and plans a start for the given build and digest, so each line below states
    // just what differs.
    const auto plan = [](const Json &job, qint64 build, const QString &sha256) {
        return velto::core::planApkStart(ApkUpdateState::fromMap(job), build, sha256);
    };
    EXPECT_EQ(plan({{"status", "none"}}, 121, kSha), ApkStartPlan::Enqueue);
    EXPECT_EQ(plan({{"build", 121}, {"sha256", sha}, {"status", "paused"}}, 121, kSha),
              ApkStartPlan::Attach);
    // The paused job is for build 121 and build 122 is wanted: it is not joined, a new download is
    // queued.
    EXPECT_EQ(plan({{"build", 121}, {"sha256", sha}, {"status", "paused"}}, 122, kSha),
              ApkStartPlan::Enqueue);
    EXPECT_EQ(plan({{"build", 121}, {"sha256", sha}, {"status", "successful"}}, 121, kSha),
              ApkStartPlan::VerifyThenInstall);
    EXPECT_EQ(plan({{"build", 121}, {"sha256", sha}, {"status", "successful"}, {"verified", true}},
                   121, kSha),
              ApkStartPlan::Install);
    // A failed job is not joined even though build and digest match; it starts over.
    EXPECT_EQ(plan({{"build", 121}, {"sha256", sha}, {"status", "failed"}}, 121, kSha),
              ApkStartPlan::Enqueue);
}

} // namespace
