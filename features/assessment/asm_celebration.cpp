/*
 * Builds the maps that describe earned badges, one map per badge, with Indonesian texts and
 * ready-made colours. celebrateAsmBadges() composes a description from the upgrade flag, the
 * labels and an optional score, and earnedText() supplies the date. Optional values that are
 * absent become empty strings, so each key is present in every map.
 */
#include "features/assessment/asm_celebration.h"

#include "core/api/auth_image_provider.h"
#include "features/assessment/asm_style.h"

#include <QDate>
#include <QDateTime>
#include <QVariantMap>

using namespace Qt::Literals::StringLiterals;

namespace velto::assessment {

namespace {

// "Diraih" takes the day as the overlay writes it.
QString earnedText(const std::optional<QString> &at)
{
    if (!at)
        return {};
    // The stamp is read as ISO text and then moved to local time, so the day can differ from the
    // one in the string: "2024-03-31T18:00:00Z" seen at UTC+7 gives "1 Apr 2024". Unreadable text
    // gives an empty string.
    const QDateTime when = QDateTime::fromString(*at, Qt::ISODateWithMs);
    if (!when.isValid())
        return {};
    static const QStringList months = {u"Jan"_s, u"Feb"_s, u"Mar"_s, u"Apr"_s, u"Mei"_s, u"Jun"_s,
                                       u"Jul"_s, u"Agu"_s, u"Sep"_s, u"Okt"_s, u"Nov"_s, u"Des"_s};
    const QDate day = when.toLocalTime().date();
    return QString::number(day.day()) + u' ' + months[day.month() - 1] + u' ' +
           QString::number(day.year());
}

} // namespace

QVariantList celebrateAsmBadges(const QList<AsmBadge> &badges)
{
    QVariantList out;
    for (const AsmBadge &b : badges) {
        // The joining words sit in front of the score, so a badge without one adds nothing and the
        // sentence still closes with its full stop.
        const QString score =
            b.score ? (b.upgraded ? u" dengan skor "_s : u" · skor "_s) + fmtScore(b.score)
                    : QString();
        const QString description =
            b.upgraded ? u"Tier lencana naik menjadi "_s + b.tierLabel + score + u"."_s
                       : u"Lencana kompetensi "_s + b.trackName + u" tingkat "_s + b.levelLabel +
                             score + u"."_s;
        // The tier's colour fills color, tint and grey alike.
        const QColor tint = AsmStyle::tierColor(static_cast<int>(b.tier));
        const QString icon = b.iconAbsUrl().value_or(QString());
        out.append(
            QVariantMap{{u"id"_s, b.id},
                        {u"family"_s, u"assessment"_s},
                        {u"name"_s, b.title + u" · "_s + b.tierLabel},
                        {u"title"_s, b.title},
                        {u"description"_s, description},
                        {u"metric"_s, u"assessment"_s},
                        {u"iconUrl"_s, b.iconUrl},
                        {u"iconSource"_s,
                         icon.isEmpty() ? QString() : core::AuthImageProvider::sourceFor(icon)},
                        {u"tier"_s, b.tier},
                        {u"threshold"_s, 0},
                        {u"color"_s, tint.name(QColor::HexRgb)},
                        {u"tint"_s, tint.name(QColor::HexRgb)},
                        {u"grey"_s, tint.name(QColor::HexRgb)},
                        {u"earnedAt"_s, b.earnedAt.value_or(QString())},
                        {u"earnedText"_s, earnedText(b.earnedAt)},
                        {u"earned"_s, true},
                        {u"seen"_s, false}});
    }
    return out;
}

} // namespace velto::assessment
