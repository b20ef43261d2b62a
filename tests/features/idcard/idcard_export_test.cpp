/*
 * Checks the ID card in its output forms: the print PDF down to its bytes, the PNG of both sides,
 * the painted faces and the text read out for them. Card data and a QR link go in; IdCardExport
 * renders the faces, wraps them as JPEG images in a PDF of three pages, and lists where seals
 * belong on those pages. The image tests compare pixels with what paintIdFace draws directly, so
 * both sides need the same size, format and text density.
 */
#include "core/scan/barcode_reader.h"
#include "core/theme/fonts.h"
#include "features/idcard/idcard_export.h"
#include "features/idcard/idcard_faces.h"
#include "tests/support/test_env.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::idcard {
namespace {

IdCardData sampleCard(const QString &name = u"Ayu Lestari"_s)
{
    return IdCardData::fromJson({{"name", name.toStdString()},
                                 {"code", "VD-1"},
                                 {"position", "Staf"},
                                 {"unit", "Pemasaran"},
                                 {"validUntil", "2027-03-09"},
                                 {"active", true}});
}

IdQr sampleQr()
{
    return IdQr::fromJson({{"url", "https://id.veltoduz.internal/v/djF8cHx1fDF8ag.c2ln"},
                           {"expiresAt", "2027-03-09T00:00:00Z"}});
}

// The text between the first "stream\n" after "<n> 0 obj" and its "\nendstream".
QByteArray streamOf(const QByteArray &pdf, int object)
{
    // The line feed in front keeps "2 0 obj" from matching inside "12 0 obj", and 7 is the length
    // of "stream" with its line feed. The object must have a stream of its own, or the search runs
    // on into a later one.
    const qsizetype at = pdf.indexOf("\n" + QByteArray::number(object) + " 0 obj\n");
    const qsizetype start = pdf.indexOf("stream\n", at) + 7;
    return pdf.mid(start, pdf.indexOf("\nendstream", start) - start);
}

TEST(IdCardPdf, ObjectsOffsetsAndCrossReferences)
{
    // The builder copies the image bytes as they are, so eight plain letters do for a JPEG and
    // give /Length 8.
    const IdJpeg face{"JPEGDATA", 1370, 2117};
    const QByteArray pdf = IdCardExport::buildPrintPdf(face, face, u"Berlaku s/d 9 Mar 2027"_s,
                                                       u"ID Card Zoë (Ops)"_s);
    // The header is 15 bytes long, which puts object 1 at offset 15. Its four bytes above 127 tell
    // readers that the file is binary.
    EXPECT_EQ(pdf.left(15), QByteArray("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"));
    EXPECT_EQ(pdf.mid(15, 8), "1 0 obj\n");
    // The leading line feed tells the table from the "xref" at the end of "startxref"; adding 1
    // then steps over it.
    const qsizetype xref = pdf.lastIndexOf("\nxref\n") + 1;
    EXPECT_TRUE(pdf.endsWith("startxref\n" + QByteArray::number(xref) + "\n%%EOF\n"));
    const QList<QByteArray> lines = pdf.mid(xref).split('\n');
    ASSERT_EQ(lines[1], "0 13");
    EXPECT_EQ(lines[2], "0000000000 65535 f ");
    for (int n = 1; n <= 12; ++n) {
        const QByteArray entry = lines[2 + n];
        ASSERT_EQ(entry.size(), 19) << n; // 20 bytes with the line feed
        EXPECT_TRUE(
            pdf.mid(entry.left(10).toLongLong()).startsWith(QByteArray::number(n) + " 0 obj\n"))
            << n;
    }
    EXPECT_TRUE(pdf.contains("trailer\n<< /Size 13 /Root 1 0 R /Info 12 0 R >>\n"));
    EXPECT_TRUE(pdf.contains("2 0 obj\n<< /Type /Pages /Kids [7 0 R 9 0 R 11 0 R] /Count 3 >>"));
    EXPECT_TRUE(pdf.contains("4 0 obj\n<< /Type /XObject /Subtype /Image /Width 1370 /Height 2117 "
                             "/ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode "
                             "/Length 8 >>\nstream\nJPEGDATA\nendstream"));
    EXPECT_TRUE(
        pdf.contains("9 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 209.764 299.339] "
                     "/TrimBox [0 0 209.764 299.339] /Resources << /Font << /F1 3 0 R >> "
                     "/XObject << /F 4 0 R >> >> /Contents 8 0 R >>"));
    EXPECT_TRUE(pdf.contains("/XObject << /F 4 0 R /B 5 0 R >> >> /Contents 6 0 R >>"));
    EXPECT_TRUE(pdf.contains("<< /Title (ID Card Zo- \\(Ops\\)) /Producer (Velto Duz) "
                             "/Creator (Velto Duz ID Card) >>"));
    EXPECT_TRUE(pdf.contains("8 0 obj\n<<  /Length "));

    // Lengths are in points, 72 to the inch. The page is the 54 x 85.6 mm card with 10 mm around
    // it, so the cut line lies at 28.346. The image starts at 22.677, which is 8 mm, and so runs 2
    // mm past the cut on each side. The crop marks run from 7 mm to 2 mm off the page edge and
    // stay clear of the image.
    EXPECT_EQ(streamOf(pdf, 8), "q 164.409 0 0 253.984 22.677 22.677 cm /F Do Q\n"
                                "q 0 0 0 RG 0.25 w\n"
                                "28.346 19.843 m 28.346 5.669 l S\n"
                                "19.843 28.346 m 5.669 28.346 l S\n"
                                "28.346 279.496 m 28.346 293.669 l S\n"
                                "19.843 270.992 m 5.669 270.992 l S\n"
                                "181.417 19.843 m 181.417 5.669 l S\n"
                                "189.921 28.346 m 204.094 28.346 l S\n"
                                "181.417 279.496 m 181.417 293.669 l S\n"
                                "189.921 270.992 m 204.094 270.992 l S\n"
                                "Q\n");
    const QByteArray sheet = streamOf(pdf, 6);
    EXPECT_TRUE(sheet.contains("BT /F1 8.000 Tf 116.220 451.843 Td (DEPAN) Tj ET\n"));
    EXPECT_TRUE(sheet.contains("BT /F1 8.000 Tf 325.984 451.843 Td (BELAKANG) Tj ET\n"));
    EXPECT_TRUE(
        sheet.contains("BT /F1 9.000 Tf 116.220 85.039 Td (ID Card Zo- \\(Ops\\)) Tj ET\n"));
    EXPECT_TRUE(
        sheet.contains("Td (Ukuran potong 54 x 85,6 mm \\(CR80\\). Cetak skala 100% \\(tanpa "
                       "\"fit to page\"\\), potong mengikuti crop mark.) Tj ET\n"));
}

TEST(IdCardPdf, TextFilter)
{
    // The backslash and the brackets each gain a backslash, as PDF strings need; é, the ellipsis
    // and the line feed each become one hyphen, hence three at the end.
    EXPECT_EQ(IdCardExport::pdfText(u"a\\b(c)é…\n"_s), u"a\\\\b\\(c\\)---"_s);
}

TEST(IdCardPdf, ValidityNotePrefersThePrintsOwnDate)
{
    IdQr qr = sampleQr();
    const auto noteOf = [](const QByteArray &pdf) {
        const qsizetype at = pdf.indexOf("Td (Berlaku");
        return pdf.mid(at + 4, pdf.indexOf(") Tj", at) - at - 4);
    };
    IdCardData card = sampleCard();
    // The date on the QR, 2 Jan 2028, wins over the card's 9 Mar 2027. With both gone the note
    // says "Selama aktif"; expiresAt, still set on the QR, does not step in.
    qr.validUntil = u"2028-01-02"_s;
    EXPECT_EQ(noteOf(IdCardExport::printPdf(card, {}, qr)),
              "Berlaku s/d 2 Jan 2028 - verifikasi: id.veltoduz.internal/v/-");
    qr.validUntil.reset();
    card.validUntil.reset();
    EXPECT_EQ(noteOf(IdCardExport::printPdf(card, {}, qr)),
              "Berlaku s/d Selama aktif - verifikasi: id.veltoduz.internal/v/-");
}

TEST(IdCardPdf, TheWholePrintPassesQpdfsCheck)
{
    const QString qpdf = QStandardPaths::findExecutable(u"qpdf"_s);
    ASSERT_FALSE(qpdf.isEmpty()) << "qpdf is installed by scripts/setup";
    QTemporaryDir dir;
    const QString path = dir.filePath(u"card.pdf"_s);
    for (const bool sealed : {false, true}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        std::optional<IdSealCaption> seal;
        if (sealed)
            seal = IdSealCaption{};
        file.write(IdCardExport::printPdf(sampleCard(u"Zoë (Ops)"_s), {}, sampleQr(), seal));
        // Closed before qpdf starts, so that everything written is in the file. qpdf also ends
        // with a code other than 0 on mere warnings, so those fail the test too.
        file.close();
        QProcess check;
        check.start(qpdf, {u"--check"_s, path});
        ASSERT_TRUE(check.waitForFinished(30000));
        EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
    }
}

TEST(IdCardPdf, SealOverlays)
{
    // Places are in millimetres: on page 2 the signature's centre at 37 is the 10 mm margin plus
    // half of the 54 mm card, and the stamp's centre is 6 mm less. Page 1 holds the front alone
    // and gets no seal.
    EXPECT_EQ(IdCardExport::sealOverlays(true), Json::parse(R"([
                {"page":0,"kind":"signature","cx":142.0,"cy":208.5,"w":24.0,"h":7.8},
                {"page":0,"kind":"stamp","cx":136.0,"cy":208.5,"w":25.0,"h":25.0},
                {"page":2,"kind":"signature","cx":37.0,"cy":47.1,"w":24.0,"h":7.8},
                {"page":2,"kind":"stamp","cx":31.0,"cy":47.1,"w":25.0,"h":25.0}])"));
    const Json stampOnly = IdCardExport::sealOverlays(false);
    ASSERT_EQ(stampOnly.size(), 2u);
    EXPECT_EQ(stampOnly[0]["page"], 0);
    EXPECT_EQ(stampOnly[1]["page"], 2);
    EXPECT_EQ(stampOnly[1]["kind"], "stamp");
}

class IdCardImageTest : public test::EnvTest
{};

TEST_F(IdCardImageTest, PngIsBothSidesAt600DpiWithClearCornersAndGap)
{
    const QByteArray png = IdCardExport::pngBothSides(sampleCard(), {}, sampleQr());
    const QImage image = QImage::fromData(png, "PNG");
    // Two sides of 540 units and a gap of 60 make 1140 units, each a tenth of a millimetre. At 600
    // dpi that is 1140 / 254 x 600, or 2693 pixels; the height of 856 units gives 2022.
    ASSERT_EQ(image.size(), QSize(2693, 2022));
    EXPECT_TRUE(image.hasAlphaChannel());
    EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0);                                  // a clipped corner
    EXPECT_EQ(qAlpha(image.pixel(int(570 * IdCardExport::kRatio), 1000)), 0); // the gap
    EXPECT_EQ(qAlpha(image.pixel(600, 1000)), 255);
    // Our own QR reads back to its link.
    const QRect back(int(600 * IdCardExport::kRatio), 0, int(540 * IdCardExport::kRatio), 2022);
    EXPECT_TRUE(core::readBarcodes(image.copy(back)).contains(sampleQr().url));
}

TEST_F(IdCardImageTest, ScreenAndExportPaintTheSameFace)
{
    const IdCardData card = sampleCard();
    // Brought to the format of the painted image, since QImage compares unequal when the formats
    // differ.
    const QImage exported =
        QImage::fromData(IdCardExport::pngBothSides(card, {}, sampleQr()), "PNG")
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // What the on-screen item paints, at the export's scale.
    QImage screen(exported.size(), QImage::Format_ARGB32_Premultiplied);
    screen.setDotsPerMeterX(2835);
    screen.setDotsPerMeterY(2835);
    screen.fill(Qt::transparent);
    {
        QPainter painter(&screen);
        const IdFaceInput face{card, IdSide::Front, sampleQr(), {}, 0, true, std::nullopt};
        paintIdFace(painter, face,
                    QRectF(0, 0, 540 * IdCardExport::kRatio, 856 * IdCardExport::kRatio));
    }
    const QRect front(0, 0, int(540 * IdCardExport::kRatio), exported.height());
    QImage shown = screen.copy(front);
    // 23622 dots a metre are 600 dpi, while the painting above ran at 2835, or 72 dpi. The density
    // is changed only after painting because text set in points is sized by it.
    shown.setDotsPerMeterX(23622);
    shown.setDotsPerMeterY(23622);
    EXPECT_EQ(shown, exported.copy(front));
}

TEST_F(IdCardImageTest, PrintFacesHaveTheirBleedAndAPlainBackground)
{
    const QImage face = IdCardExport::renderFace(sampleCard(), IdSide::Front, {}, sampleQr(), {});
    // This is 58 x 89.6 mm at 600 dpi: the card with 2 mm of bleed on each side.
    EXPECT_EQ(face.size(), QSize(1370, 2117));
    // Square corners: the bleed is painted to the edge.
    EXPECT_EQ(qAlpha(face.pixel(0, 0)), 255);
    const IdJpeg jpeg = IdCardExport::jpeg(face);
    EXPECT_EQ(jpeg.width, 1370);
    EXPECT_TRUE(jpeg.bytes.startsWith("\xFF\xD8"));
}

// A face painted on its own at a tenth of a millimetre a pixel.
QImage paintedFace(const IdFaceInput &face)
{
    QImage image(540, 856, QImage::Format_ARGB32_Premultiplied);
    // 72 dpi, as every painter of faces: a point of text is a card unit.
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    // A new QImage holds undefined pixels, so without the fill two paints of one face could
    // differ.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintIdFace(painter, face, QRectF(0, 0, 540, 856));
    return image;
}

TEST_F(IdCardImageTest, CardsWithMissingAndLongFieldsKeepTheirFaces)
{
    ASSERT_TRUE(core::loadBundledFonts());
    const QString longName = u"Raden Ajeng Kusumawardhani Sekarningrum Purbasari Wulandari"_s;
    IdCardData bare = IdCardData::fromJson(
        {{"name", longName.toStdString()}, {"active", false}, {"design", "internal"}});
    IdCardData project = IdCardData::fromJson(
        {{"name", "Ayu Lestari"},
         {"design", "project"},
         {"active", true},
         {"project", {{"name", "Alih Media Arsip Gedung Selatan dan Utara"}, {"color", "#2456A5"}}},
         {"company",
          {{"name", "PT Arsip Nusantara Sejahtera Abadi Makmur "
                    "Raya Jaya Bersama Selamanya"}}}});
    const IdSealCaption unnamed{std::nullopt, u"Direktur Utama"_s};
    const struct
    {
        const char *name;
        IdFaceInput face;
    } faces[] = {
        {"bare-front", {bare, IdSide::Front, std::nullopt, {}, 0, true, std::nullopt}},
        {"bare-back", {bare, IdSide::Back, std::nullopt, {}, 0, true, std::nullopt}},
        {"project-front", {project, IdSide::Front, std::nullopt, {}, 0, true, std::nullopt}},
        {"project-back", {project, IdSide::Back, sampleQr(), {}, 0, true, std::nullopt}},
        {"project-sealed", {project, IdSide::Back, sampleQr(), {}, 0, true, unnamed}},
    };
    const QString dir = qEnvironmentVariable("VELTO_SCREENSHOT_DIR");
    for (const auto &[name, face] : faces) {
        // The first big initials in a new colour are set before the glyph cache holds them and
        // come out a few pixels apart; the comparison is between settled paints.
        (void)paintedFace(face);
        const QImage image = paintedFace(face);
        if (!dir.isEmpty())
            image.save(dir + u"/idcard-face-"_s + QLatin1String(name) + u".png"_s);
        // A seal only ever changes a back.
        IdFaceInput sealed = face;
        // Fronts ignore the seal, so adding one must leave the image equal. "project-sealed"
        // already has this seal and stays equal too; the other two backs must change.
        sealed.seal = unnamed;
        EXPECT_EQ(paintedFace(sealed) == image, face.side == IdSide::Front || face.seal) << name;
    }
}

TEST(IdCardFaces, NameSizes)
{
    // The lengths sit on both sides of each step in size: 16 and 17, 24 and 25, 34 and 35.
    const struct
    {
        qsizetype length;
        qreal internal, project;
    } cases[] = {{16, 42, 38}, {17, 38, 34}, {24, 38, 34},
                 {25, 34, 30}, {34, 34, 30}, {35, 30, 26}};
    for (const auto &c : cases) {
        EXPECT_EQ(idNameSize(c.length, IdCardDesign::Internal), c.internal) << c.length;
        EXPECT_EQ(idNameSize(c.length, IdCardDesign::Project), c.project) << c.length;
    }
}

TEST(IdCardFaces, ReadOutLabels)
{
    IdCardData card = sampleCard();
    EXPECT_EQ(idFaceSemantics(card, IdSide::Front),
              u"ID Card Karyawan, Ayu Lestari, Staf, Pemasaran, Kode karyawan VD-1, Status aktif, "
              "Berlaku 9 Mar 2027"_s);
    // A missing field drops out together with its comma. A project without a name is read as plain
    // "Projek", and the date is still read for an inactive card.
    card.code.reset();
    card.unit.reset();
    card.active = false;
    card.project = IdCardProject{};
    EXPECT_EQ(
        idFaceSemantics(card, IdSide::Front),
        u"ID Card Karyawan, Ayu Lestari, Staf, Projek, Status tidak aktif, Berlaku 9 Mar 2027"_s);
    EXPECT_EQ(idFaceSemantics(card, IdSide::Back),
              u"Sisi belakang ID Card: kode QR verifikasi, alamat dan kontak "_s +
                  card.company.name);
}

} // namespace
} // namespace velto::idcard
