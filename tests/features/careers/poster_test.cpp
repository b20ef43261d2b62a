/*
 * Checks recruitment posters from the drawing functions up to the studio that fills and sends
 * them. The template tests call the renderer, the size and fallback lookups and the line breaker
 * directly, without a server. The studio tests load a posting with setJob(), which derives the
 * texts, then change fields or choices and read back data(), caption() and fileName(). Uploading
 * and the AI texts go through a fake backend, reached by way of the global CareersAdminApi
 * instance that the fixture sets and clears.
 */
#include "core/clock.h"
#include "features/careers/careers_api.h"
#include "features/careers/careers_shell.h"
#include "features/careers/careers_ui.h"
#include "features/careers/poster_kit.h"
#include "features/careers/poster_studio_state.h"
#include "features/careers/poster_templates.h"
#include "tests/core/api/api_fixture.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::careers {
namespace {

// A posting whose values each trigger a rule of the studio: a summary of two sentences, three
// requirements, a benefit too long for one line, a closing date in a different year from the
// creation date, and a place with a province after the comma.
Json posterJob()
{
    return {{"id", "11"},
            {"slug", "staf-arsip"},
            {"title", "Staf Arsip Projek"},
            {"summary", "Menata dan mendigitalkan arsip projek Gedung Selatan. Bersama tim."},
            {"requirements", "- Pendidikan minimal SMA/SMK\n- Teliti dan rapi\n- Spreadsheet"},
            {"benefits", "- BPJS Kesehatan & Ketenagakerjaan yang dibayar penuh oleh perusahaan"},
            {"closes_at", "2026-04-01"},
            {"created_at", "2025-11-02 09:00:00"},
            {"employment_type", "CONTRACTOR"},
            {"department", "SDM"},
            {"locations", {"Jakarta Selatan, DKI Jakarta", "Bogor"}},
            {"published", false}};
}

// Draws both sets of texts in each mix of template, format and palette. The fourth template id,
// "lain", is unknown on purpose, so the fallback is drawn under the same conditions as the real
// ones.
TEST(PosterTemplates, EveryTemplateFormatAndPaletteDrawsItsFullSize)
{
    PosterData data;
    data.kicker = u"Kami merekrut"_s;
    data.headline = u"Operator Scan Alih Media Arsip Negara dan Daerah"_s;
    data.tagline = u"Bergabung merawat arsip negeri bersama tim berstandar ISO 27001."_s;
    data.highlights = {u"Penempatan di projek instansi"_s, u"Pembekalan & SOP kearsipan"_s,
                       u"Lingkungan kerja ISO 27001"_s, u"BPJS"_s};
    data.cta = u"Lamar sebelum 1 Apr 2026"_s;
    data.url = u"karir.test/lowongan/operator"_s;
    data.number = u"123/2026"_s;
    // Every text at the longest the studio lets through.
    PosterData longest = data;
    longest.kicker = QString(60, u'k');
    longest.headline = u"Koordinator Senior Alih Media Arsip Statis dan Dinamis Wilayah "
                       u"Jawa Bagian Barat serta Banten"_s;
    // Comes to 12 + 3 × 48 = 156 characters, beginning with an unbroken run of 12.
    longest.tagline =
        QString(12, u'x') + (u" Bergabung merawat arsip negeri bersama tim kami"_s).repeated(3);
    longest.highlights = {QString(90, u'h'), QString(90, u'i'), QString(90, u'j'),
                          QString(90, u'l')};
    longest.cta = u"Lamar sekarang juga sebelum lowongan ditutup pada akhir bulan"_s;
    longest.location = u"Jakarta Selatan, DKI Jakarta · Bogor · Depok · Tangerang · Bekasi"_s;
    longest.employmentType = u"Kontrak per projek"_s;
    longest.department = u"Sumber Daya Manusia dan Pengembangan Organisasi"_s;
    longest.url = u"karir.test/lowongan/koordinator-senior-alih-media-arsip-statis"_s;
    // Pictures are written to disk only when this variable is set; otherwise dir is empty and the
    // loop just checks.
    const QString dir = qEnvironmentVariable("VELTO_SCREENSHOT_DIR");
    // The pairs hold pointers, so neither set of texts is copied. The name part is empty for the
    // ordinary texts and "-long" for the longest, which keeps the traces and the saved files
    // apart.
    for (const auto &[content, name] : {std::pair{&data, u""_s}, std::pair{&longest, u"-long"_s}})
        for (const QString &templateId : {u"editorial"_s, u"register"_s, u"bold"_s, u"lain"_s})
            for (const PosterFormat &format : posterFormats())
                for (const PosterPalette &palette : posterPalettes()) {
                    // Names the combination in a failure message, which would otherwise not say
                    // which pass of the four nested loops went wrong.
                    SCOPED_TRACE(
                        (templateId + u' ' + format.id + u' ' + palette.id + name).toStdString());
                    const QImage image = renderPoster(*content, templateId, palette, format, 360);
                    EXPECT_EQ(image.width(), 360);
                    // The height follows from the format's proportions: 1080 by 1920 at a width of
                    // 360 gives 360 × 1920 / 1080 = 640. Starting from 360.0 keeps the division in
                    // floating point until qRound.
                    EXPECT_EQ(image.height(), qRound(360.0 * format.height / format.width));
                    // The background fills the corner the templates leave empty.
                    EXPECT_EQ(image.pixelColor(image.width() - 2, image.height() - 2).rgb(),
                              palette.background.rgb());
                    // One palette is enough for looking at the layouts, so a run saves one picture
                    // for each template, format and text set.
                    if (!dir.isEmpty() && palette.id == u"ink"_s)
                        image.save(dir + u"/poster-"_s + templateId + u'-' + format.id + name +
                                   u".png"_s);
                }
    EXPECT_TRUE(ensurePosterFonts());
    // "lain" is drawn as Editorial.
    const PosterFormat &feed = posterFormat(u"ig"_s);
    // QImage compares size and pixels here, so the unknown template must match Editorial exactly
    // and not merely resemble it.
    EXPECT_EQ(renderPoster(data, u"lain"_s, posterPalette(u"ink"_s), feed, 200),
              renderPoster(data, u"editorial"_s, posterPalette(u"ink"_s), feed, 200));
}

TEST(PosterTemplates, HeadlineSizesFactsAndFallbacks)
{
    struct Case
    {
        QString text;
        qreal factor;
    };
    // The lengths sit on the edges of the steps: 12 characters keep the full size, 13 to 20 take
    // 0.84, 21 takes 0.72, 31 takes 0.6 and 45 takes 0.5. The second case is 15 characters with
    // its spaces but still gets factor 1, so the length is counted after trimming.
    const Case cases[] = {{QString(12, u'a'), 1},    {u"  "_s + QString(12, u'a') + u" "_s, 1},
                          {QString(13, u'a'), 0.84}, {QString(20, u'a'), 0.84},
                          {QString(21, u'a'), 0.72}, {QString(31, u'a'), 0.6},
                          {QString(45, u'a'), 0.5}};
    // With a base size of 46, a headline of 13 characters must come out at 46 × 0.84 = 38.64.
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(posterFit(c.text, 46), 46 * c.factor) << c.text.toStdString();
    PosterData d;
    // Facts that are not set leave no separator behind: with none at all the line is empty, and
    // with two there is a single dot between them.
    EXPECT_EQ(posterFacts(d), QString());
    d.location = u"Bogor"_s;
    d.employmentType = u"Magang"_s;
    EXPECT_EQ(posterFacts(d), u"Bogor  ·  Magang"_s);
    // An unknown id is answered with a default, "ig" or "ink", so a caller can use the returned
    // reference without checking it first.
    EXPECT_EQ(posterFormat(u"x"_s).id, u"ig"_s);
    EXPECT_EQ(posterPalette(u"x"_s).id, u"ink"_s);
    EXPECT_DOUBLE_EQ(posterHeight(posterFormat(u"story"_s)), 640);
}

TEST(PosterTemplates, TextsStopAtTheirLineLimitWithOrWithoutAnEllipsis)
{
    // Line breaks depend on measured glyph widths, so the poster fonts have to be loaded before
    // any text is set.
    ASSERT_TRUE(ensurePosterFonts());
    // Words, and one word far wider than the box (a link).
    for (const QString &text :
         {u"Kartu ini milik PT Arsip Nusantara Sejahtera Abadi Makmur Raya Jaya dan tidak "
          u"dapat dipindahtangankan kepada siapa pun juga."_s,
          u"karir.test/lowongan/koordinator-senior-alih-media-arsip-statis-dan-dinamis"_s}) {
        poster::TextStyle style;
        style.size = 11.5;
        // Copied before maxLines is given a value, so this style keeps the default and shows how
        // long the text runs without a limit.
        poster::TextStyle unlimited = style;
        // More than two lines are needed when nothing is cut; otherwise the limits of 1 and 2
        // below would prove nothing.
        ASSERT_GT(poster::textLines(text, unlimited, 200).size(), 2) << text.toStdString();
        for (const int lines : {1, 2})
            for (const bool ellipsis : {true, false}) {
                SCOPED_TRACE(text.left(10).toStdString() + ' ' + std::to_string(lines) + ' ' +
                             std::to_string(ellipsis));
                // The same style object serves all four passes, so both settings are written each
                // time.
                style.maxLines = lines;
                style.ellipsis = ellipsis;
                const QStringList set = poster::textLines(text, style, 200);
                // Stops the test on a wrong count, which also protects last() below from an empty
                // list.
                ASSERT_EQ(set.size(), lines);
                // Neither source text contains "…", so one at the end can only come from the
                // cutting.
                EXPECT_EQ(set.last().endsWith(u"…"_s), ellipsis) << set.last().toStdString();
                // Either way nothing is set wider than the box.
                for (const QString &line : set)
                    EXPECT_LE(poster::textWidth(line, style), 200.5) << line.toStdString();
            }
    }
}

// Gives the studio tests a signed-in fake backend and collects toasts as pairs of text and error
// flag. The studio finds its api through the global instance, so that has to be in place before a
// test makes a call.
class PosterStudioTest : public velto::test::ApiTest
{
protected:
    PosterStudioTest()
    {
        signIn();
        CareersAdminApi::setInstance(&api);
        CareersShell::instance().toast = [this](const QString &text, bool bad) {
            toasts.emplace_back(text, bad);
        };
    }
    // Both globals refer to members of this object, so they are released before those members are
    // destroyed.
    ~PosterStudioTest() override
    {
        CareersAdminApi::setInstance(nullptr);
        CareersShell::instance() = {};
    }
    CareersAdminApi api{*client};
    std::vector<std::pair<QString, bool>> toasts;
};

TEST_F(PosterStudioTest, TextsComeFromThePostingAndTheirFallbacks)
{
    PosterStudioState studio;
    studio.setJob(posterJob());
    EXPECT_EQ(studio.field(u"kicker"_s), u"Kami merekrut"_s);
    // The first sentence is longer than 20 characters, so the tagline ends at its full stop and
    // "Bersama tim." is left out.
    EXPECT_EQ(studio.field(u"tagline"_s),
              u"Menata dan mendigitalkan arsip projek Gedung Selatan."_s);
    // Two requirements and one benefit make up the three lines, so "Spreadsheet" is dropped. The
    // bullet signs are removed, and the long benefit is cut after a whole word.
    EXPECT_EQ(studio.field(u"highlights"_s),
              u"Pendidikan minimal SMA/SMK\nTeliti dan rapi\nBPJS Kesehatan & Ketenagakerjaan yang "
              "dibayar…"_s);
    EXPECT_EQ(studio.field(u"cta"_s), u"Lamar sebelum 1 Apr 2026"_s);
    // Each place keeps only what stands before its comma, so "Jakarta Selatan, DKI Jakarta" loses
    // its province.
    EXPECT_EQ(studio.field(u"location"_s), u"Jakarta Selatan · Bogor"_s);
    const PosterData d = studio.data();
    // The same closing date appears in two forms: a short month in the call to action and the full
    // month name as the deadline.
    EXPECT_EQ(d.deadline, u"1 April 2026"_s);
    EXPECT_EQ(d.employmentType, u"Kontrak projek"_s);
    // The year comes from created_at (2025) and not from closes_at (2026).
    EXPECT_TRUE(d.number.endsWith(u"/2025"_s));

    // Tagline: a first sentence shorter than 20 characters runs on to the next mark; one long
    // sentence without a mark is cut; an empty summary has its own line.
    EXPECT_EQ(PosterStudioState::firstSentence(u"Kerja rapi. Tim kami solid dan ramah."_s),
              u"Kerja rapi. Tim kami solid dan ramah."_s);
    // 130 characters become 107 and an ellipsis, 108 in all.
    EXPECT_EQ(PosterStudioState::firstSentence(QString(130, u'x')), QString(107, u'x') + u"…"_s);
    EXPECT_EQ(PosterStudioState::firstSentence(u"  \n "_s),
              u"Bergabung merawat arsip negeri bersama tim berstandar ISO 27001."_s);

    // No bullets: the three standard lines; six lines: four on the poster and the caption.
    PosterStudioState bare;
    // The posting has an empty id and a saved poster whose three choices are all unknown, so each
    // accessor below has to answer with its default.
    bare.setJob({{"id", ""}, {"poster", {{"format", "x"}, {"variant", "y"}, {"template", "z"}}}});
    EXPECT_EQ(bare.field(u"highlights"_s).split(u'\n').size(), 3);
    // The three ids are joined to be checked at once: "ig", "ink" and "editorial".
    EXPECT_EQ(bare.formatId() + bare.paletteId() + bare.templateId(), u"iginkeditorial"_s);
    // A posting without a date of its own is numbered in the year of the program's clock.
    EXPECT_EQ(bare.data().number,
              u"001/"_s + QString::number(velto::core::Clock::instance().now().date().year()));
    EXPECT_EQ(bare.data().deadline, u"Sampai kuota terpenuhi"_s);
    // Seven lines go in and one is blank. Dropping the blank leaves six, and the first four are
    // kept.
    bare.setField(u"highlights"_s, u"a\nb\n \nc\nd\ne\nf"_s);
    // A headline of one space counts as empty and is replaced by a placeholder, as is the empty
    // call to action below.
    bare.setField(u"headline"_s, u" "_s);
    bare.setField(u"cta"_s, QString());
    EXPECT_EQ(bare.data().highlights, (QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s}));
    EXPECT_EQ(bare.data().headline, u"Judul posisi"_s);
    EXPECT_EQ(bare.data().cta, u"Lamar sekarang"_s);
    EXPECT_TRUE(bare.caption().contains(u"• a\n• b\n• c\n• d\n\nLamar sekarang: https://"_s));
    EXPECT_FALSE(bare.caption().contains(u"• e"_s));
}

// The host alone is printed for Editorial and Register in the screen formats, while Bold or an A4
// sheet gets the posting's own link. The caption carries the full link in all five cases, whatever
// the picture shows.
TEST_F(PosterStudioTest, PrintedLinkNumberAndFileName)
{
    PosterStudioState studio;
    studio.setJob(posterJob());
    const QString host = CareersUi::careersHost();
    struct Case
    {
        QString templateId, formatId;
        bool jobLink;
    };
    const Case cases[] = {{u"editorial"_s, u"ig"_s, false},
                          {u"register"_s, u"story"_s, false},
                          {u"bold"_s, u"ig"_s, true},
                          {u"editorial"_s, u"a4"_s, true},
                          {u"register"_s, u"a4"_s, true}};
    for (const Case &c : cases) {
        studio.setTemplateId(c.templateId);
        studio.setFormatId(c.formatId);
        EXPECT_EQ(studio.data().url, c.jobLink ? host + u"/lowongan/staf-arsip"_s : host);
        EXPECT_TRUE(studio.caption().contains(u"https://"_s + host + u"/lowongan/staf-arsip"_s));
    }
    // The number is worked out from the id, so asking twice gives the same result; its first three
    // characters are a counter from 1 to 997.
    const QString a = PosterStudioState::registerNumber(u"11"_s, {});
    EXPECT_EQ(a, PosterStudioState::registerNumber(u"11"_s, {}));
    const int counter = a.left(3).toInt();
    EXPECT_TRUE(counter >= 1 && counter <= 997);
    studio.setPaletteId(u"kraft"_s);
    // The format is still A4 from the last case of the loop, so only the palette had to be set.
    EXPECT_EQ(studio.fileName(), u"poster-staf-arsip-a4-kraft.png"_s);
    Json hostile = posterJob();
    hostile["slug"] = "../../etc/x y";
    studio.setJob(hostile);
    // Each run of characters unfit for a file name shrinks to one dash, so "../../etc/x y" becomes
    // "-etc-x-y". Loading a posting also resets the choices, which is why "a4" and "kraft" have
    // gone back to "ig" and "ink".
    EXPECT_EQ(studio.fileName(), u"poster--etc-x-y-ig-ink.png"_s);
}

// Covers the two calls the studio makes. Attaching draws the poster at its full size and sends it
// as a PNG in base64; the AI call sends the present details and merges the answer into the fields.
TEST_F(PosterStudioTest, AttachSendsThePictureAndClosesAndAiFillsTheTexts)
{
    backend.onJson("POST", u"/careers/admin/jobs/11/poster"_s, 200, {{"ok", true}});
    PosterStudioState studio;
    studio.setJob(posterJob());
    studio.setCanManage(true);
    studio.setFormatId(u"story"_s);
    // Connected before attach(), so the signal cannot slip by between the call and the wait.
    QSignalSpy attached(&studio, &PosterStudioState::attached);
    studio.attach();
    studio.attach(); // busy: one upload
    ASSERT_TRUE(attached.wait(10000));
    EXPECT_EQ(backend.count("POST", u"/careers/admin/jobs/11/poster"_s), 1);
    const Json body = backend.requests().last().json();
    EXPECT_EQ(body["format"], "story");
    EXPECT_EQ(body["width"], 1080);
    EXPECT_EQ(body["height"], 1920);
    // Decodes the sent text back into a picture, because the width and height in the body would
    // not show that the image itself has that size.
    const QImage sent = QImage::fromData(
        QByteArray::fromBase64(QByteArray::fromStdString(body["image"].get<std::string>())), "PNG");
    EXPECT_EQ(sent.size(), QSize(1080, 1920));
    EXPECT_EQ(toasts.back(), std::pair(u"Poster dilampirkan ke draf lowongan."_s, false));

    // The answer mixes a usable headline with an empty kicker and an empty list, so one reply
    // tests both replacing and keeping.
    backend.onJson("POST", u"/careers/admin/ai/poster-copy"_s, 200,
                   {{"headline", "Staf Arsip Andal"},
                    {"kicker", ""},
                    {"highlights", Json::array()},
                    {"warnings", {"usia"}}});
    // Remembered before the call, to show that an empty list from the service leaves the present
    // lines alone.
    const QString lines = studio.field(u"highlights"_s);
    studio.aiFill();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !studio.isAiBusy(); }, 5000));
    const Json ask = backend.requests().last().json();
    // The service receives readable labels, "Kontrak projek" and "Editorial", in place of the
    // stored code CONTRACTOR and the template id.
    EXPECT_EQ(ask["employment_type"], "Kontrak projek");
    EXPECT_EQ(ask["style"], "Editorial");
    EXPECT_EQ(studio.field(u"headline"_s), u"Staf Arsip Andal"_s);
    EXPECT_EQ(studio.field(u"kicker"_s), u"Kami merekrut"_s);
    EXPECT_EQ(studio.field(u"highlights"_s), lines);
    EXPECT_EQ(studio.warnings(), QStringList{u"usia — periksa kembali agar tetap inklusif."_s});
}

} // namespace
} // namespace velto::careers
