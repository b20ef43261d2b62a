/*
 * Checks the pure functions that turn AI steps, sources, files and approvals into the text and
 * routes shown on cards. Inputs are built by hand or parsed with fromJson, and the Indonesian
 * wording is compared literally, so a change of label or separator shows up here. Only the
 * approval test needs the shared test environment.
 */
#include "features/ai/ai_cards.h"

#include "tests/support/test_env.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace velto::ai;
using velto::core::Json;

namespace {

// One string fills two of the text fields and the remaining two stay empty, so a test has to name
// only what the summary reads.
AiStep step(const char *label, const char *status)
{
    return AiStep{
        QString::fromUtf8(label), {}, QString::fromUtf8(label), QString::fromUtf8(status), {}};
}

TEST(AiStepTimeline, SummaryFollowsTheRunningStepThenTheCount)
{
    // Three steps with one error give "3 langkah · 1 gagal": the total includes the failed one.
    const auto failed =
        stepSummary({step("a", "done"), step("b", "error"), step("c", "done")}, false);
    EXPECT_EQ(failed.text, u"3 langkah · 1 gagal"_s);
    EXPECT_TRUE(failed.anyFailed);
    EXPECT_FALSE(failed.spinning);

    const std::vector<AiStep> live{step("a", "done"), step("Mencari di web", "running")};
    const auto running = stepSummary(live, true);
    EXPECT_EQ(running.text, u"Mencari di web"_s);
    EXPECT_TRUE(running.spinning);
    // The same steps once the answer is over: the step still marked running is left out of the
    // text, which says 1, while total remains 2.
    const auto ended = stepSummary(live, false);
    EXPECT_EQ(ended.text, u"1 langkah"_s);
    EXPECT_EQ(ended.total, 2);
}

TEST(AiSourceRouting, WhereATapLeads)
{
    auto source = [](Json map) { return AiSource::fromJson(map); };
    // A drive source without a file id has nothing to open, so it falls back to the sheet.
    EXPECT_EQ(sourceRoute(source({{"kind", "drive"}, {"name", "x.docx"}})), SourceRoute::Sheet);
    // The extension is compared without regard to case.
    EXPECT_EQ(sourceRoute(source({{"driveFileId", "d"}, {"name", "Anggaran.XLSX"}})),
              SourceRoute::OfficeViewer);
    EXPECT_EQ(sourceRoute(source({{"driveFileId", "d"}, {"name", "foto.png"}})),
              SourceRoute::DrivePreview);
    EXPECT_EQ(sourceRoute(source({{"kind", "web"}, {"url", "https://contoh.id"}})),
              SourceRoute::Browser);
    // A snippet gives the sheet something to show, so it takes precedence over opening the
    // browser.
    EXPECT_EQ(
        sourceRoute(source({{"kind", "web"}, {"url", "https://contoh.id"}, {"snippet", "s"}})),
        SourceRoute::Sheet);
    // Server links that are not web addresses never reach the system.
    EXPECT_EQ(sourceRoute(source({{"kind", "web"}, {"url", "file:///etc/passwd"}})),
              SourceRoute::Sheet);
    EXPECT_EQ(sourceRoute(source({{"kind", "web"}, {"url", "javascript:alert(1)"}})),
              SourceRoute::Sheet);
    EXPECT_TRUE(isOpenableLink(u"http://contoh.id/a"_s));
    // The same http link is refused once the second argument is true.
    EXPECT_FALSE(isOpenableLink(u"http://contoh.id/a"_s, true));
    // A permitted scheme is not enough; the link must name a host.
    EXPECT_FALSE(isOpenableLink(u"https:///tanpa-host"_s));
    EXPECT_EQ(sourceKindLabel(u"center"_s), u"Data Velto Center"_s);
    EXPECT_EQ(sourceKindLabel(u"lain"_s), u"Pengetahuan VELTO"_s);
}

TEST(AiFileCard, VisualsAndMetaLines)
{
    // With neither a format nor an extension, the name itself in capitals becomes the label.
    EXPECT_EQ(fileVisual(QString(), u"laporan"_s).label, u"LAPORAN"_s);
    EXPECT_EQ(fileVisual(u"CSV"_s, QString()).label, u"Lembar Excel"_s);
    EXPECT_EQ(fileVisual(QString(), u"a.b.pdf"_s).label, u"PDF"_s);
    AiFile file;
    file.name = u"Ringkasan.docx"_s;
    file.format = u"docx"_s;
    EXPECT_EQ(fileMetaLine(file), u"Dokumen Word"_s);
    // Size and drive id each add a part to the line only when set; 2048 bytes / 1024 gives "2 KB".
    file.size = 2048;
    file.driveFileId = u"d"_s;
    EXPECT_EQ(fileMetaLine(file), u"Dokumen Word · 2 KB · VelDrive"_s);
}

class AiApprovalCard : public velto::test::EnvTest
{};

TEST_F(AiApprovalCard, StatusAndParameters)
{
    const auto late = AiApproval::fromJson({{"expiresAt", "2026-03-01T00:00:00Z"}});
    // No status is given, so "expired" is worked out from expiresAt against the current time.
    EXPECT_EQ(approvalEffectiveStatus(late), u"expired"_s);
    EXPECT_EQ(approvalStatusText(u"expired"_s), u"Kedaluwarsa"_s);
    // The expiry line is Indonesian, whatever the formatting QML would pick ("Sun, 1 Mar").
    const QString expires = approvalCard(late).value(u"expiresText"_s).toString();
    EXPECT_TRUE(expires.contains(u" Mar 2026 · "_s)) << expires.toStdString();
    EXPECT_TRUE(expires.startsWith(u"Min, "_s) || expires.startsWith(u"Sen, "_s))
        << expires.toStdString();
    EXPECT_EQ(approvalStatusText(u"pending"_s), u"Menunggu persetujuan Anda"_s);
    EXPECT_EQ(approvalStatusText(u"working"_s), u"Memproses…"_s);
    auto failed = AiApproval::fromJson({{"status", "failed"}});
    EXPECT_EQ(approvalEffectiveStatus(failed), u"failed"_s);
    EXPECT_FALSE(failed.actionable());

    // Twelve parameters go in. The blank and the null are dropped, and the ten left are capped at
    // eight, so the last one shown is "kunci 7" with the value 7. Underscores in keys become
    // spaces.
    Json params = Json::object();
    params["kosong"] = "";
    params["nihil"] = nullptr;
    for (int i = 0; i < 10; ++i)
        params["kunci_" + std::to_string(i)] = i;
    const auto shown = approvalParams(params);
    ASSERT_EQ(shown.size(), 8u);
    EXPECT_EQ(shown[0].first, u"kunci 0"_s);
    EXPECT_EQ(shown[7].second, u"7"_s);
    // Pairs within an object are joined by "; " and the elements of an array by ", ".
    EXPECT_EQ(approvalValueText(Json::array({{{"a", 1}, {"b", 2}}, {{"c", 3}}})),
              u"a: 1; b: 2, c: 3"_s);
    // Formatted on its own, null gives a dash; approvalParams leaves such entries out instead.
    EXPECT_EQ(approvalValueText(nullptr), u"—"_s);
    EXPECT_EQ(approvalValueText(true), u"true"_s);
}

} // namespace
