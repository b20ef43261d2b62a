/*
 * Builds the AI value types from JSON through their fromJson functions and compares the fields
 * with what the app should show. Missing keys, alternative keys and values of the wrong type each
 * have a defined result, and most checks pin one of those fallbacks. Files and messages also take
 * the api object, because relative file paths are completed with its base address. Approvals are
 * judged against the test environment's manual clock, so that test moves time itself instead of
 * waiting.
 */
#include "features/ai/ai_models.h"

#include "core/api/vov_oda.h"
#include "tests/support/test_env.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::ai::AiApproval;
using velto::ai::AiFile;
using velto::ai::AiJob;
using velto::ai::AiMessage;
using velto::ai::AiSource;
using velto::ai::AiStep;
using velto::core::Json;

namespace {

class AiModelsTest : public velto::test::EnvTest
{
protected:
    velto::core::VovOda api{u"https://api.contoh.invalid/v1"_s};
};

TEST_F(AiModelsTest, StepsFillTheirIdLabelAndStatus)
{
    // The second argument is the step's position. It completes the id when the JSON has none: tool
    // "web_fetch" at 2 gives "web_fetch#2".
    const auto step = AiStep::fromJson({{"tool", "web_fetch"}}, 2);
    EXPECT_EQ(step.id, u"web_fetch#2"_s);
    EXPECT_EQ(step.label, u"Membaca halaman web"_s);
    EXPECT_EQ(step.status, u"done"_s);
    EXPECT_EQ(AiStep::fromJson({{"ok", false}}, 0).status, u"error"_s);
    EXPECT_EQ(AiStep::fromJson({{"ok", true}}, 0).status, u"done"_s);
    // An empty detail counts as absent, so the note takes its place.
    EXPECT_EQ(AiStep::fromJson({{"note", "3 hasil"}, {"detail", ""}}, 0).detail, u"3 hasil"_s);

    AiMessage message{u"assistant"_s};
    message.upsertStep(AiStep::fromJson({{"id", "a"}, {"tool", "plan"}, {"detail", "d"}}, 0));
    message.upsertStep(AiStep::fromJson({{"id", "b"}, {"tool", "web_search"}}, 1));
    // The id "a" is already listed, so this updates the first step in place: the size stays 2 and
    // the order holds. Status and label are replaced, while the tool and detail missing here keep
    // their earlier values.
    message.upsertStep(AiStep::fromJson({{"id", "a"}, {"status", "error"}, {"label", "L"}}, 2));
    ASSERT_EQ(message.steps.size(), 2u);
    EXPECT_EQ(message.steps[0].id, u"a"_s);
    EXPECT_EQ(message.steps[0].tool, u"plan"_s);
    EXPECT_EQ(message.steps[0].status, u"error"_s);
    EXPECT_EQ(message.steps[0].label, u"L"_s);
    EXPECT_EQ(message.steps[0].detail, u"d"_s);
}

TEST_F(AiModelsTest, SourcesReadTheirKindAndAreListedOnce)
{
    const auto knowledge = AiSource::fromJson({{"id", "k1"}, {"source", "knowledge"}});
    EXPECT_EQ(knowledge.kind, u"knowledge"_s);
    EXPECT_FALSE(knowledge.driveFileId);
    EXPECT_EQ(knowledge.name, u"Sumber"_s);
    // An id without a kind means a Drive file, and the id doubles as driveFileId. With no id at
    // all the kind falls back to "knowledge".
    const auto drive = AiSource::fromJson({{"id", "d1"}});
    EXPECT_EQ(drive.kind, u"drive"_s);
    EXPECT_EQ(drive.driveFileId, u"d1"_s);
    EXPECT_EQ(AiSource::fromJson({{"driveFileId", "d1"}, {"name", "A"}}).kind, u"drive"_s);
    EXPECT_EQ(AiSource::fromJson(Json::object()).kind, u"knowledge"_s);
    EXPECT_TRUE(AiSource::fromJson({{"mentioned", true}}).mentioned);
    // The text "true" is not a JSON boolean and does not count.
    EXPECT_FALSE(AiSource::fromJson({{"mentioned", "true"}}).mentioned);

    AiMessage message{u"assistant"_s};
    message.addSource(AiSource::fromJson({{"driveFileId", "x"}, {"title", "Satu"}}));
    message.addSource(AiSource::fromJson({{"driveFileId", "x"}, {"title", "Dua"}}));
    // Same "x", but as the id of a web source, so it is no duplicate. The second source shares its
    // driveFileId with the first and is dropped, which leaves two, with the first name kept.
    message.addSource(AiSource::fromJson({{"id", "x"}, {"kind", "web"}, {"url", "https://a"}}));
    ASSERT_EQ(message.sources.size(), 2u);
    EXPECT_EQ(message.sources[0].name, u"Satu"_s);
}

TEST_F(AiModelsTest, FilesGetAbsoluteAddressesNamesAndFormats)
{
    const auto a = AiFile::fromJson({{"url", "/v1/ai/files/f1"}, {"name", "Laporan.XLSX"}}, api);
    // The base address already ends in /v1, so a path with or without that prefix must give the
    // same address, never /v1/v1.
    const auto b = AiFile::fromJson({{"url", "/ai/files/f1"}}, api);
    EXPECT_EQ(a.url, u"https://api.contoh.invalid/v1/ai/files/f1"_s);
    EXPECT_EQ(a.url, b.url);
    EXPECT_EQ(a.format, u"xlsx"_s);
    EXPECT_EQ(b.name, u"dokumen"_s);
    EXPECT_TRUE(b.format.isEmpty());
    EXPECT_EQ(AiFile::fromJson({{"fileId", "f2"}, {"size", 12.9}}, api).url,
              u"https://api.contoh.invalid/v1/ai/files/f2"_s);
    // A fractional size is cut, not rounded: 12.9 becomes 12.
    EXPECT_EQ(AiFile::fromJson({{"size", 12.9}}, api).size, 12);
    EXPECT_EQ(AiFile::fromJson({{"downloadUrl", "https://cdn.contoh/x"}}, api).url,
              u"https://cdn.contoh/x"_s);
    EXPECT_EQ(AiFile::fromJson({{"driveId", "d"}}, api).driveFileId, u"d"_s);
}

TEST_F(AiModelsTest, ApprovalsExpireByTheClock)
{
    // The manual clock stands at 2 March 2026, 08:00 UTC.
    const auto past = AiApproval::fromJson({{"id", "a"}, {"expiresAt", "2026-03-02T07:59:00Z"}});
    // Expiry does not rewrite the status. A lapsed approval still reads "pending", so actionable()
    // has to look at the time as well.
    EXPECT_EQ(past.status, u"pending"_s);
    EXPECT_TRUE(past.expired());
    EXPECT_FALSE(past.actionable());
    const auto open = AiApproval::fromJson({{"approvalId", "b"}});
    EXPECT_EQ(open.id, u"b"_s);
    EXPECT_EQ(open.title, u"Persetujuan diperlukan"_s);
    EXPECT_TRUE(open.actionable());
    auto later = AiApproval::fromJson({{"expiresAt", "2026-03-02T08:01:00Z"}});
    EXPECT_TRUE(later.actionable());
    // From 08:00 to 08:02, past the 08:01 expiry. The same object changes its answer, so expiry is
    // worked out at each call and not when the JSON is read.
    env.clock.advance(2min);
    EXPECT_FALSE(later.actionable());
    // An unreadable time gives no expiry at all, not one in the past.
    EXPECT_FALSE(AiApproval::fromJson({{"expiresAt", "kapan-kapan"}}).expiresAt);
}

TEST_F(AiModelsTest, StoredMessagesReadTheirMeta)
{
    // In these initialisers a list of key-value pairs becomes an object, and one more pair of
    // braces around it makes an array holding that object.
    const Json stored{{"role", "assistant"},
                      {"content", "Jawaban"},
                      {"steps", {{{"tool", "x"}}}},
                      {"meta",
                       {{"steps", {{{"tool", "web_search"}, {"status", "running"}}}},
                        {"jobIds", {"j1"}},
                        {"jobId", "j2"},
                        {"depth", "deep"},
                        {"usage", {{"credits", 2.5}}}}},
                      {"files", {{{"id", "f"}}}}};
    const auto message = AiMessage::fromJson(stored, api);
    EXPECT_FALSE(message.mine());
    EXPECT_EQ(message.text, u"Jawaban"_s);
    ASSERT_EQ(message.steps.size(), 1u);
    EXPECT_EQ(message.steps[0].status, u"done"_s);
    // The single jobId is added after the entries of the jobIds list.
    EXPECT_EQ(message.jobIds, (QStringList{u"j1"_s, u"j2"_s}));
    EXPECT_EQ(message.depth, u"deep"_s);
    EXPECT_EQ(message.credits, 2.5);
    EXPECT_EQ(message.files.size(), 1u);
    const auto bare = AiMessage::fromJson({{"text", "Hai"}, {"role", "user"}}, api);
    EXPECT_TRUE(bare.mine());
    EXPECT_EQ(bare.text, u"Hai"_s);
    // Without usage the credits stay unset, which differs from a cost of zero.
    EXPECT_FALSE(bare.credits);
}

TEST_F(AiModelsTest, JobsProgressAndStatusWords)
{
    EXPECT_DOUBLE_EQ(*AiJob::fromJson({{"progress", 45}}).progress, 0.45);
    EXPECT_DOUBLE_EQ(*AiJob::fromJson({{"progress", 0.45}}).progress, 0.45);
    // 45 is read as a percentage and 0.45 as a fraction. Exactly 1 means complete, not one
    // percent.
    EXPECT_DOUBLE_EQ(*AiJob::fromJson({{"progress", 1}}).progress, 1.0);
    const auto stepped = AiJob::fromJson(
        {{"steps", {{{"status", "done"}}, {{"status", "running"}}, {{"status", "error"}}}}});
    // A failed step counts as finished, so "done" and "error" make two of three.
    EXPECT_DOUBLE_EQ(*stepped.progress, 2.0 / 3.0);
    EXPECT_FALSE(AiJob::fromJson(Json::object()).progress);

    struct Case
    {
        const char *status;
        const char16_t *label;
        bool active, succeeded, failed;
    };
    // Waiting for approval still counts as active. A cancelled job neither succeeded nor failed,
    // and an unknown word such as "paused" is its own label and sets none of the three flags.
    for (const Case &c :
         std::vector<Case>{{"queued", u"Antre", true, false, false},
                           {"running", u"Berjalan", true, false, false},
                           {"waiting_approval", u"Menunggu persetujuan", true, false, false},
                           {"completed", u"Selesai", false, true, false},
                           {"error", u"Gagal", false, false, true},
                           {"canceled", u"Dibatalkan", false, false, false},
                           {"paused", u"paused", false, false, false}}) {
        const auto job = AiJob::fromJson({{"status", c.status}});
        EXPECT_EQ(job.statusLabel(), QString::fromUtf16(c.label)) << c.status;
        EXPECT_EQ(job.active(), c.active) << c.status;
        EXPECT_EQ(job.succeeded(), c.succeeded) << c.status;
        EXPECT_EQ(job.failed(), c.failed) << c.status;
    }
    // Thread and text are found inside the result, and the error text inside an error object.
    const auto job = AiJob::fromJson({{"id", "j"},
                                      {"error", {{"message", "Habis waktu"}}},
                                      {"result", {{"threadId", "t"}, {"text", "Isi"}}}});
    EXPECT_EQ(job.status, u"queued"_s);
    EXPECT_EQ(job.title, u"Pekerjaan Velto AI"_s);
    EXPECT_EQ(job.threadId, u"t"_s);
    EXPECT_EQ(job.error, u"Habis waktu"_s);
    EXPECT_EQ(job.text(), u"Isi"_s);
}

} // namespace
