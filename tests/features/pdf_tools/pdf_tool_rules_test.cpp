/*
 * Checks the rules of the PDF tools that need no screen: looking up and searching the catalogue,
 * default options, validation messages, result summaries and which result names may be opened.
 * These tests call plain functions and compare what comes back; validation and summaries run from
 * tables, where a new case is a new row. The drop test at the end is different: it writes files,
 * passes them through the shared DesktopIntake and moves a test clock, so it needs a fixture and
 * has to disconnect its listener.
 */
#include "features/pdf_tools/pdf_tool_catalog.h"
#include "features/pdf_tools/pdf_tool_options.h"
#include "features/pdf_tools/pdf_tool_screen_state.h"
#include "features/pdf_tools/pdf_tools_ui.h"

#include "core/desktop/desktop_intake.h"
#include "tests/support/test_env.h"

#include <nlohmann/json.hpp>

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using namespace velto::pdf_tools;

namespace {

// Titles keep the order of pdfTools(), and the tests compare whole lists, so reordering the
// catalogue changes their expected results.
QStringList matchingTitles(const QString &query)
{
    QStringList titles;
    for (const PdfTool &tool : pdfTools()) {
        if (pdfToolMatches(tool, query))
            titles << tool.title;
    }
    return titles;
}

TEST(PdfToolCatalog, LooksUpExactIdsAndSearchesTextsAndKeywords)
{
    // The catalogue's size is fixed here and again in the empty search below, which matches every
    // tool; adding a tool changes both numbers.
    ASSERT_EQ(pdfTools().size(), 27u);
    EXPECT_EQ(pdfToolById(u"merge"_s)->title, u"Gabung PDF"_s);
    // Ids are matched exactly, case included, and an unknown or empty id gives null.
    EXPECT_EQ(pdfToolById(u"Merge"_s), nullptr);
    EXPECT_EQ(pdfToolById(u""_s), nullptr);

    // Blanks around the query are ignored.
    EXPECT_EQ(matchingTitles(u"  OCR "_s), QStringList{u"OCR PDF"_s});
    EXPECT_TRUE(matchingTitles(u"konversi"_s).isEmpty()); // group labels are not searched
    // Neither title contains the query, so these matches come from the tools' other searchable
    // text.
    EXPECT_EQ(matchingTitles(u"tinjau"_s), (QStringList{u"Ekstrak halaman"_s, u"Atur halaman"_s}));
    EXPECT_EQ(matchingTitles(u"kunci"_s), (QStringList{u"Kunci PDF"_s, u"Buka kunci PDF"_s}));
    EXPECT_EQ(matchingTitles(u"word"_s), (QStringList{u"PDF ke Word"_s, u"Office ke PDF"_s,
                                                      u"Kunci PDF"_s, u"Buka kunci PDF"_s}));
    EXPECT_EQ(matchingTitles(u""_s).size(), 27);
}

TEST(PdfToolCatalog, ToolsWithoutAServerOperationAreDeviceAndScreenToolsButTheForm)
{
    for (const PdfTool &tool : pdfTools()) {
        // The comparison works both ways: a device tool with an operation fails, and so does a
        // tool of another kind without one. Among the screen tools fill_form is the one that must
        // have an operation.
        const bool expectNoOp = tool.kind == PdfToolKind::Device ||
                                (tool.kind == PdfToolKind::Screen && tool.id != u"fill_form"_s);
        EXPECT_EQ(tool.op.isEmpty(), expectNoOp) << tool.id.toStdString();
    }
}

TEST(PdfToolOptions, DefaultsAreFreshOrderedMaps)
{
    EXPECT_TRUE(defaultPdfToolOptions(u"repair"_s).empty());
    EXPECT_TRUE(defaultPdfToolOptions(u"to_txt"_s).empty());
    Json a = defaultPdfToolOptions(u"header_footer"_s);
    const Json b = defaultPdfToolOptions(u"header_footer"_s);
    // Each call returns a value of its own, so editing one set of options must not show in
    // another.
    a["footer"]["center"] = "x";
    EXPECT_EQ(b["footer"]["center"], "{n} / {total}");
    // Comparing the dump also fixes the order of the keys, which is not alphabetical; a JSON type
    // that sorts its keys would fail here.
    EXPECT_EQ(defaultPdfToolOptions(u"protect"_s).dump(),
              R"({"password":"","confirm":"","ownerPassword":"","print":"full","allowCopy":true,)"
              R"("allowModify":true,"allowAnnotate":true})");
    // The JSON library keeps floats and integers apart and writes 2.0 and 2 differently, so the
    // type of a default is part of what gets sent.
    EXPECT_TRUE(defaultPdfToolOptions(u"to_jpg"_s)["dpi"].is_number_float());
    EXPECT_TRUE(defaultPdfToolOptions(u"pdfa"_s)["level"].is_number_integer());
}

TEST(PdfToolOptions, ValidationMessages)
{
    struct Case
    {
        const char *tool;
        Json options;
        bool image;
        QString message; // empty: accepted
    };
    // Three kinds of blank: a space, nothing and a tab. Texts made only of white space count as
    // not filled in.
    const Json blank{{"left", " "}, {"center", ""}, {"right", "\t"}};
    // A rule looks only at the chosen mode or kind: split by "every" accepts empty ranges, and an
    // image watermark needs a picture but no text. Passwords are not trimmed, so four spaces pass
    // the minimum of four characters and a single space is enough to unlock.
    const std::vector<Case> cases{
        {"split", {{"mode", "every"}, {"ranges", ""}}, false, {}},
        {"split",
         {{"mode", "extract"}, {"ranges", "   "}},
         false,
         u"Isi rentang halaman, mis. 1-3, 5, 8-"_s},
        {"watermark",
         {{"kind", "image"}, {"text", "RAHASIA"}},
         false,
         u"Pilih gambar watermark."_s},
        {"watermark", {{"kind", "image"}, {"text", ""}}, true, {}},
        {"watermark", {{"kind", "text"}, {"text", "  "}}, true, u"Isi teks watermark."_s},
        {"header_footer", defaultPdfToolOptions(u"header_footer"_s), false, {}},
        {"header_footer",
         {{"header", blank}, {"footer", blank}},
         false,
         u"Isi minimal satu teks header atau footer."_s},
        {"protect",
         {{"password", "abc"}, {"confirm", "abc"}},
         false,
         u"Kata sandi minimal 4 karakter."_s},
        {"protect",
         {{"password", "abcd"}, {"confirm", "abce"}},
         false,
         u"Konfirmasi kata sandi tidak sama."_s},
        {"protect", {{"password", "    "}, {"confirm", "    "}}, false, {}},
        {"unlock", {{"password", ""}}, false, u"Masukkan kata sandi PDF."_s},
        {"unlock", {{"password", " "}}, false, {}},
        {"compress", Json::object(), false, {}},
    };
    for (const Case &c : cases) {
        const auto message =
            validatePdfToolOptions(QString::fromLatin1(c.tool), c.options, c.image);
        // No message becomes a null string, which QString treats as equal to the empty one in the
        // table.
        EXPECT_EQ(message.value_or(QString()), c.message) << c.tool << " " << c.options.dump();
    }
}

TEST(PdfToolOptions, ResultSummaries)
{
    struct Case
    {
        const char *tool;
        Json meta;
        // Sizes used where meta has none: the compress case with empty meta takes 1000 and 1500
        // from here.
        qint64 before, after;
        QString text;
    };
    // Units step by 1024: 2000000 bytes are 1.9 MB, 500000 are 488 KB, and the saving is 1 -
    // 500000/2000000 = 75%. Growth from 1000 to 1500 gives -50%, and a size of 0 before gives 0%
    // instead of a division by zero. A score of 0.917 is shown as 92%.
    const std::vector<Case> cases{
        {"compress",
         {{"before", 2000000}, {"after", 500000}},
         0,
         0,
         u"1.9 MB → 488 KB (hemat 75%)"_s},
        {"compress",
         {{"before", 2000000}, {"noGain", true}},
         0,
         0,
         u"1.9 MB — sudah optimal, tidak bisa diperkecil lagi."_s},
        {"compress", {{"before", 0}, {"after", 10}}, 0, 0, u"0 B → 10 B (hemat 0%)"_s},
        {"compress", Json::object(), 1000, 1500, u"1000 B → 1 KB (hemat -50%)"_s},
        {"ocr", Json::object(), 0, 0, u"? halaman · 0 karakter dikenali"_s},
        {"to_docx",
         {{"pages", 3}, {"score", 0.917}, {"aiUsed", true}},
         0,
         48000,
         u"3 halaman · kemiripan 92% · dirapikan AI · 47 KB"_s},
        {"to_docx", Json::object(), 0, 48000, u"47 KB"_s},
        {"to_txt", {{"chars", 120}, {"emptyPages", 0}}, 0, 0, u"120 karakter"_s},
        {"to_txt",
         {{"chars", 12}, {"emptyPages", 2}},
         0,
         0,
         u"12 karakter · 2 halaman tanpa teks (perlu OCR)"_s},
        {"merge", {{"files", 3}}, 0, 0, u"3 berkas digabung"_s},
        {"pdfa", Json::object(), 0, 0, u"PDF/A · belum divalidasi veraPDF"_s},
        {"watermark", Json::object(), 0, 2048, u"2 KB"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(describePdfToolMeta(QString::fromLatin1(c.tool), c.meta, c.before, c.after),
                  c.text)
            << c.tool << " " << c.meta.dump();
}

TEST(PdfToolResults, OnlyTheKindsTheToolsMakeOpenOnTheSystem)
{
    for (const char *name :
         {"Hasil.pdf", "Laporan.DOCX", "a.xlsx", "b.pptx", "teks.txt", "hal-1.jpg", "semua.zip"})
        EXPECT_TRUE(pdfToolOutputOpens(QString::fromLatin1(name))) << name;
    // Only the last suffix counts, so a.pdf.exe is refused; jpeg is refused too although jpg is
    // accepted.
    for (const char *name : {"setup.exe", "skrip.sh", "x.desktop", "halaman.html", "tanpa-titik",
                             "foto.jpeg", "a.pdf.exe"})
        EXPECT_FALSE(pdfToolOutputOpens(QString::fromLatin1(name))) << name;
}

} // namespace

namespace {

class PdfToolsDropTest : public velto::test::EnvTest
{};

TEST_F(PdfToolsDropTest, EveryFileDroppedOnTheHubGoesToTheIntakeAsAPdfLaunch)
{
    QStringList paths;
    for (const QString &name : {u"satu.pdf"_s, u"dua.pdf"_s}) {
        // The file closes at the end of each round, so its bytes are on disk before the paths are
        // dropped.
        QFile file(env.path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\n");
        paths << file.fileName();
    }
    EXPECT_EQ(PdfToolsUi::dropArguments(paths),
              (QStringList{u"--action=pdf"_s, paths[0], paths[1]}));
    std::vector<velto::core::DesktopFiles> batches;
    // The intake outlives this test and the lambda holds a reference to the local batches, so the
    // connection must be cut before the test returns.
    const auto connection = QObject::connect(
        &velto::core::DesktopIntake::instance(), &velto::core::DesktopIntake::filesReceived,
        [&](const velto::core::DesktopFiles &files) { batches.push_back(files); });
    PdfToolsUi::dropFiles(paths);
    env.clock.advance(std::chrono::seconds(2));
    QObject::disconnect(connection);
    // Batches are collected from the signal and from the backlog, so the count of one below also
    // rules out the same drop arriving by both ways.
    for (const auto &waiting : velto::core::DesktopIntake::instance().takeBacklog())
        batches.push_back(waiting);
    // Two files dropped together make one batch, in the order they were dropped.
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].action, u"pdf"_s);
    EXPECT_EQ(batches[0].paths, paths);
}

} // namespace
