#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class QPainter;

// The recruitment posters: three templates in three formats and four brand palettes, drawn from
// one record of texts. The drawing is a pure function of its inputs, so the studio's preview and
// the exported picture are the same.
namespace velto::careers {

struct PosterFormat
{
    QString id;
    QString label;
    QString hint;
    int width = 0;
    int height = 0;
};

struct PosterPalette
{
    QString id;
    QString name;
    QColor background;
    QColor foreground;
    QColor muted;
    QColor accent;
    QColor onAccent;
    QColor taglineColor;
    QColor markColor;
    QColor markAccent;
};

// What a poster says.
struct PosterData
{
    QString kicker;
    QString headline;
    QString tagline;
    QStringList highlights;
    QString cta;
    QString location;
    QString employmentType;
    QString deadline;
    QString department;
    QString url;
    QString number;
};

// The formats (feed first) and palettes (ink first), in their order.
[[nodiscard]] const QList<PosterFormat> &posterFormats();
[[nodiscard]] const QList<PosterPalette> &posterPalettes();
// The entry with the id, or the first one.
[[nodiscard]] const PosterFormat &posterFormat(const QString &id);
[[nodiscard]] const PosterPalette &posterPalette(const QString &id);

// The headline size for a text: the base size up to 12 characters, then smaller steps.
[[nodiscard]] qreal posterFit(const QString &text, qreal size);
// Location and employment type, those not blank, joined by "  ·  ".
[[nodiscard]] QString posterFacts(const PosterData &data);
// The logical height of a format's poster on its 360-wide canvas.
[[nodiscard]] qreal posterHeight(const PosterFormat &format);

// Draws the poster on its 360 × height canvas ("register", "bold", or Editorial for any other
// template).
void paintPoster(QPainter &painter, const PosterData &data, const QString &templateId,
                 const PosterPalette &palette, const PosterFormat &format);
// The poster as a picture pixelWidth across (the format's own width gives the exported PNG).
[[nodiscard]] QImage renderPoster(const PosterData &data, const QString &templateId,
                                  const PosterPalette &palette, const PosterFormat &format,
                                  int pixelWidth);
// Adds the poster faces once; true when they are there.
bool ensurePosterFonts();

} // namespace velto::careers
