/*
 * Checks how job postings, applications and form input are decoded from JSON, labelled and
 * validated, then how JobsApi turns that same form input into a multipart request. Most tests call
 * fromJson or a free function on literal input and compare the result, with no network involved.
 * The last test signs in through the API fixture, registers a canned answer on the fixture's
 * backend, and reads back the request it recorded. The Indonesian texts are compared exactly, so
 * changing the wording in the models breaks these tests.
 */
#include "features/jobs/jobs_api.h"
#include "features/jobs/jobs_models.h"
#include "tests/core/api/api_fixture.h"

#include <QFile>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::jobs {
namespace {

TEST(JobsModels, PostingDecoding)
{
    // A posting closes on false or on the number 0, while the string "0" leaves it open. Text is
    // therefore not converted to a number for this flag, unlike quota below.
    const std::pair<Json, bool> opens[] = {{false, false}, {0, false}, {Json(), true},
                                           {true, true},   {1, true},  {"0", true}};
    for (const auto &[value, open] : opens) {
        Json map = {{"slug", "a"}};
        // A null row leaves the key out, so it covers the missing key. The explicit null is
        // checked after the loop, and both mean open.
        if (!value.is_null())
            map["is_open"] = value;
        EXPECT_EQ(PublicJob::fromJson(map).isOpen, open) << value.dump();
    }
    EXPECT_TRUE(PublicJob::fromJson({{"is_open", nullptr}}).isOpen);

    // Mixes values that need a fallback: a blank title gets a default, blank and null locations
    // are dropped, and a quota sent as text is still parsed.
    const PublicJob job = PublicJob::fromJson({{"title", "   "},
                                               {"locations", {"Bandung", " ", nullptr}},
                                               {"employment_type", "SEASONAL_WORK"},
                                               {"work_mode", "Hari_Tertentu"},
                                               {"quota", "3"}});
    EXPECT_EQ(job.title, u"Lowongan"_s);
    EXPECT_EQ(job.locations, QStringList{u"Bandung"_s});
    // An unknown code is shown with its underscores turned into spaces. The employment label is
    // also lowercased, while the work mode keeps its capitals; a known code such as INTERN gets
    // its own translation.
    EXPECT_EQ(job.employmentLabel(), u"seasonal work"_s);
    EXPECT_EQ(job.workModeLabel(), u"Hari Tertentu"_s);
    EXPECT_EQ(job.quota, 3.0);
    EXPECT_EQ(PublicJob::fromJson({{"locations", "Bandung"}}).locations, QStringList{u"Bandung"_s});
    EXPECT_EQ(PublicJob::fromJson({{"employment_type", "INTERN"}}).employmentLabel(), u"Magang"_s);
    EXPECT_EQ(job.salary(), u"Gaji dibahas saat interview"_s);
}

TEST(JobsModels, HomeDetailAndApplications)
{
    // The second posting has no slug and is dropped, so three entries give two jobs and
    // home.jobs[1] is the one with id 3.
    const JobsHome home = JobsHome::fromJson(
        {{"jobs", {{{"id", 1}, {"slug", "staf"}}, {{"id", 2}}, {{"id", 3}, {"slug", "b"}}}},
         {"applications",
          {{{"kode", "K1"},
            {"job_id", "9"},
            {"job_slug", "b"},
            {"stage", "screening"},
            {"status_label", "  "}},
           {{"kode", "K2"}, {"job_id", "1"}, {"job_slug", "lain"}, {"stage", "LOLOS"}}}}});
    ASSERT_EQ(home.jobs.size(), 2u);
    // A blank status_label counts as missing, so the text comes from the stage. LOLOS has no label
    // of its own and falls back to the general one, yet still counts as hired whatever its case.
    EXPECT_EQ(home.applications[0].statusLabel, u"Sedang ditinjau"_s);
    EXPECT_TRUE(home.applications[1].hired());
    EXPECT_EQ(home.applications[1].statusLabel, u"Sedang diproses"_s);
    // By id although the slug differs; by slug when the id is another posting's.
    EXPECT_EQ(home.applicationFor(home.jobs[0])->kode, u"K2"_s);
    // K1 carries job_id 9, which is not this posting's id 3, so the shared slug "b" makes the
    // match. For K2 above, the text "1" matches the numeric id 1.
    EXPECT_EQ(home.applicationFor(home.jobs[1])->kode, u"K1"_s);

    // An empty object or an array in place of the application means there is none, so a caller
    // does not get a blank application to display.
    EXPECT_FALSE(JobDetail::fromJson({{"application", Json::object()}}).application);
    EXPECT_FALSE(JobDetail::fromJson({{"application", Json::array({1})}}).application);
    const JobDetail detail = JobDetail::fromJson(
        {{"job", {{"slug", "s"}}}, {"cv", {{"available", true}, {"name", "CV-Budi.pdf"}}}});
    EXPECT_TRUE(detail.cv.available);
    EXPECT_EQ(detail.cv.name, u"CV-Budi.pdf"_s);
    // Availability needs a real boolean; the text "true" does not count.
    EXPECT_FALSE(SavedCv::fromJson({{"available", "true"}}).available);

    JobApplication app;
    // Stages from the server may differ in case, so closed() has to accept "Withdrawn" as well as
    // lowercase names.
    for (const char *stage : {"ditolak", "Withdrawn", "gugur"}) {
        app.stage = QString::fromLatin1(stage);
        EXPECT_TRUE(app.closed()) << stage;
    }
    EXPECT_EQ(candidateStageLabel(u" Offer "_s), u"Penawaran kerja"_s);
    EXPECT_EQ(candidateStageLabel(QString()), u"Terkirim"_s);
    EXPECT_EQ(candidateStageLabel(u"talent_pool"_s), u"Disimpan untuk lowongan lain"_s);
}

TEST(JobsModels, WhatsAppNumbers)
{
    // The plus survives only as the first character. In "(+62)" a bracket comes before it, so just
    // the digits are kept.
    EXPECT_EQ(normalizeWa(u"+62 812-3456-7890"_s), u"+6281234567890"_s);
    EXPECT_EQ(normalizeWa(u"(+62) 812-3456-7890"_s), u"6281234567890"_s);
    EXPECT_EQ(normalizeWa(u"0812-3456-7890"_s), u"081234567890"_s);
    // Length is counted in digits, not characters: "0812 345" has 7 and is too short, 16 digits
    // pass and 17 do not. A lone "+" has no digits and is reported as missing rather than too
    // short.
    const std::pair<QString, std::optional<QString>> checks[] = {
        {u"+62 812-3456-7890"_s, std::nullopt},
        {u"0812 345"_s, u"Nomor WhatsApp minimal 9 digit"_s},
        {u"12345678901234567"_s, u"Nomor WhatsApp terlalu panjang"_s},
        {u"1234567890123456"_s, std::nullopt},
        {u"+"_s, u"Nomor WhatsApp wajib diisi"_s}};
    for (const auto &[raw, error] : checks)
        EXPECT_EQ(waError(raw), error) << raw.toStdString();
}

TEST(JobsModels, FormFieldsAndCheckOrder)
{
    // The CV is missing here too, but the number is checked first, so its message is the one
    // returned. Once the number is valid, the CV message appears.
    JobApplyInput input;
    input.wa = u"0812"_s;
    EXPECT_EQ(input.validate(), u"Nomor WhatsApp minimal 9 digit"_s);
    input.wa = u" 0812-3456-7890 "_s;
    EXPECT_EQ(input.validate(), u"Pilih CV: pakai yang tersimpan atau unggah PDF"_s);
    input.useSavedCv = true;
    EXPECT_EQ(input.validate(), std::nullopt);
    input.domisili = u"  Bandung "_s;
    input.pengalaman = u"   "_s;
    input.catatan = u"Siap"_s;
    // The comparison covers order as well as content. Values are trimmed, the number is
    // normalized, and the blank pengalaman is left out instead of being sent empty.
    const std::vector<std::pair<QString, QString>> expected{{u"no_wa"_s, u"081234567890"_s},
                                                            {u"domisili"_s, u"Bandung"_s},
                                                            {u"catatan"_s, u"Siap"_s},
                                                            {u"use_saved_cv"_s, u"1"_s}};
    EXPECT_EQ(input.fields(), expected);
}

TEST(JobsModels, TextBlocks)
{
    using K = JobTextKind;
    // Heading and bold marks are removed, "2)" becomes a bullet like "-", and neighbouring plain
    // lines join into one paragraph with a space. The \r\n ending leaves no stray character in the
    // heading.
    EXPECT_EQ(jobTextBlocks(u"## **Tugas**\r\n- arsip\n2) data\n\nBaris satu\nbaris dua"_s),
              (std::vector<JobTextBlock>{{K::Heading, u"Tugas"_s},
                                         {K::Bullet, u"arsip"_s},
                                         {K::Bullet, u"data"_s},
                                         {K::Paragraph, u"Baris satu baris dua"_s}}));
    // A marker needs a space after it, and seven hashes are too many for a heading, so all three
    // lines are plain text and merge into one paragraph.
    EXPECT_EQ(jobTextBlocks(u"#Judul\n####### x\n-x"_s),
              (std::vector<JobTextBlock>{{K::Paragraph, u"#Judul ####### x -x"_s}}));
    // Nothing remains of this bullet once the bold mark is removed, so no block is produced. In
    // the next case double marks go but single asterisks stay.
    EXPECT_TRUE(jobTextBlocks(u"- **"_s).empty());
    EXPECT_EQ(jobTextBlocks(u"· __satu__ *dua*"_s),
              (std::vector<JobTextBlock>{{K::Bullet, u"satu *dua*"_s}}));
}

TEST(JobsModels, Search)
{
    const PublicJob jakarta =
        PublicJob::fromJson({{"title", "Staf Arsip"}, {"locations", {"Jakarta Selatan"}}});
    const PublicJob bandung =
        PublicJob::fromJson({{"title", "Staf Arsip"}, {"locations", {"Bandung"}}});
    // A blank query matches. Otherwise the query is split on spaces and all words must be found,
    // ignoring case, in the title or a location: "staf" hits the title and "JAK" hits Jakarta
    // Selatan, while Bandung fails on "jakarta".
    EXPECT_TRUE(jakarta.matches(u"  "_s));
    EXPECT_TRUE(jakarta.matches(u"staf  JAK"_s));
    EXPECT_FALSE(bandung.matches(u"staf jakarta"_s));
}

// Signs in before the test body runs. The base fixture is constructed first, so client can already
// be passed to api.
class JobsApiTest : public velto::test::ApiTest
{
protected:
    JobsApiTest() { signIn(); }
    JobsApi api{*client};
};

TEST_F(JobsApiTest, ApplySendsFieldsAndTheCvPart)
{
    // The slash in the slug has to be escaped as %2F, or the path would gain a segment and miss
    // this route.
    backend.on("POST", u"/jobs/staf%2Farsip/apply"_s, [](const auto &, velto::test::Responder r) {
        r.json(200, {{"kode", "LMR-1"}, {"duplicate", "true"}});
    });
    JobApplyInput input;
    input.wa = u"+62 812 3456 7890"_s;
    input.useSavedCv = true;
    const ApplyResult saved = velto::test::await(api.apply(u"staf/arsip"_s, input));
    EXPECT_EQ(saved.kode, u"LMR-1"_s);
    // The answer holds the text "true", and duplicate is set only by a real boolean.
    EXPECT_FALSE(saved.duplicate);
    auto parts = backend.requests().last().multipart();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].name, "no_wa");
    EXPECT_EQ(parts[0].data, "+6281234567890");
    EXPECT_EQ(parts[1].name, "use_saved_cv");

    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"x.pdf"_s);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4");
    // Closing flushes the buffered bytes to disk, so the upload reads the whole file. The
    // temporary directory must outlive the request, as its destructor deletes the file.
    file.close();
    input.useSavedCv = false;
    input.cvPath = pdf;
    velto::test::await(api.apply(u"staf/arsip"_s, input));
    parts = backend.requests().last().multipart();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[1].name, "cv");
    // The part carries a fixed file name: x.pdf was picked, but cv.pdf is sent, so the local name
    // does not leave the device.
    EXPECT_EQ(parts[1].filename, "cv.pdf");
    EXPECT_EQ(parts[1].data, "%PDF-1.4");
}

} // namespace
} // namespace velto::jobs
