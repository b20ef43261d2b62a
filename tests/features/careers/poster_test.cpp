#include "features/careers/poster_templates.h"
#include <gtest/gtest.h>

#include <QImage>

using namespace Qt::Literals::StringLiterals;

namespace velto::careers {
namespace {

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
    const QString dir = qEnvironmentVariable("VELTO_SCREENSHOT_DIR");
    for (const QString &templateId : {u"editorial"_s, u"register"_s, u"bold"_s, u"lain"_s})
        for (const PosterFormat &format : posterFormats())
            for (const PosterPalette &palette : posterPalettes()) {
                SCOPED_TRACE((templateId + u' ' + format.id + u' ' + palette.id).toStdString());
                const QImage image = renderPoster(data, templateId, palette, format, 360);
                EXPECT_EQ(image.width(), 360);
                EXPECT_EQ(image.height(), qRound(360.0 * format.height / format.width));
                // The background fills the corner the templates leave empty.
                EXPECT_EQ(image.pixelColor(image.width() - 2, image.height() - 2).rgb(),
                          palette.background.rgb());
                if (!dir.isEmpty() && palette.id == u"ink"_s)
                    image.save(dir + u"/poster-"_s + templateId + u'-' + format.id + u".png"_s);
            }
    EXPECT_TRUE(ensurePosterFonts());
    // "lain" is drawn as Editorial.
    const PosterFormat &feed = posterFormat(u"ig"_s);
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
    const Case cases[] = {{QString(12, u'a'), 1},    {u"  "_s + QString(12, u'a') + u" "_s, 1},
                          {QString(13, u'a'), 0.84}, {QString(20, u'a'), 0.84},
                          {QString(21, u'a'), 0.72}, {QString(31, u'a'), 0.6},
                          {QString(45, u'a'), 0.5}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(posterFit(c.text, 46), 46 * c.factor) << c.text.toStdString();
    PosterData d;
    EXPECT_EQ(posterFacts(d), QString());
    d.location = u"Bogor"_s;
    d.employmentType = u"Magang"_s;
    EXPECT_EQ(posterFacts(d), u"Bogor  ·  Magang"_s);
    EXPECT_EQ(posterFormat(u"x"_s).id, u"ig"_s);
    EXPECT_EQ(posterPalette(u"x"_s).id, u"ink"_s);
    EXPECT_DOUBLE_EQ(posterHeight(posterFormat(u"story"_s)), 640);
}

} // namespace
} // namespace velto::careers
