/*
 * Turns the JSON of tenders, their sources and link candidates into texts, palette names and maps
 * ready for display. The functions keep no state between calls, so they may run in any order; the
 * statics are constant tables. tenderTile is the widest path: it reads score and level once, then
 * draws on the score, badge, opportunity and deadline functions to fill one map. Lookups by key
 * end in a fallback instead of failing, so an unexpected server value still leaves something to
 * show.
 */
#include "features/insights/tender_records.h"

#include "core/json_text.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/insights/insights_api.h"

#include <QHash>
#include <QUrl>
#include <QVariantList>

#include <nlohmann/json.hpp>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::insights {

namespace {

// A level that is given wins over the score, even when the two disagree. Without one the unrounded
// score decides: 70 is "tinggi", 69.6 and 40 are "sedang", and a missing score counts as 0 and so
// "rendah".
QString levelOf(const std::optional<QString> &level, std::optional<double> score)
{
    if (level)
        return *level;
    const double s = score.value_or(0);
    return s >= 70 ? u"tinggi"_s : s >= 40 ? u"sedang"_s : u"rendah"_s;
}

// Up to 3 days is "bad", 4 to 7 "warn", 8 or more "ok". deadlineCountdown handles closed and
// same-day cases first, so it passes only values of 1 and up.
QString dayTone(qint64 n)
{
    return n <= 3 ? u"bad"_s : n <= 7 ? u"warn"_s : u"ok"_s;
}

} // namespace

QString scoreTone(const std::optional<QString> &level, std::optional<double> score)
{
    // The comparison is by exact text, so a given level outside the three known names ends as
    // "muted", whatever the score.
    const QString l = levelOf(level, score);
    return l == u"tinggi"_s ? u"ok"_s : l == u"sedang"_s ? u"warn"_s : u"muted"_s;
}

QString scoreLabel(const std::optional<QString> &level, std::optional<double> score)
{
    // llround rounds halves away from zero, so 69.5 reads "Skor 70". A missing score reads "Skor
    // 0".
    QString out = u"Skor %1"_s.arg(std::llround(score.value_or(0)));
    // Only a given level is spelled out. One that scoreTone derives from the score colours the
    // chip but is not added to this text.
    if (level) {
        const QString name = *level == u"tinggi"_s   ? u"Cocok tinggi"_s
                             : *level == u"sedang"_s ? u"Cocok sedang"_s
                             : *level == u"rendah"_s ? u"Cocok rendah"_s
                                                     : u"Skor"_s;
        out += u", "_s + name.toLower();
    }
    return out;
}

// Badges sent with the tender are used as they are. Only when there are none is a single badge
// built from the tender's own source fields, so the result holds at least one.
std::vector<Json> tenderBadges(const Json &tender)
{
    std::vector<Json> badges = center::CenterApi::rows(core::memberOf(tender, "badges"));
    if (!badges.empty())
        return badges;
    // The kind comes from the start of the key: "spse:abc" gives "spse", while anything that is
    // neither "sirup" nor an "spse" key counts as "manual". The full key also serves as label when
    // the source name is blank.
    const QString key = core::memberText(tender, "source_key", QString());
    const QString kind = key == u"sirup"_s           ? u"sirup"_s
                         : key.startsWith(u"spse"_s) ? u"spse"_s
                                                     : u"manual"_s;
    const QString name = trimmedAt(tender, "source_name");
    return {Json{{"kind", core::utf8(kind)},
                 {"label", core::utf8(name.isEmpty() ? key : name)},
                 {"url", core::memberOf(tender, "url")},
                 {"code", core::memberOf(tender, "external_id")}}};
}

// Every other value, the empty one included, reads "Belum dinilai". tenderTile avoids that for a
// tender without an opportunity by not calling this on empty text.
QString opportunityLabel(const QString &value)
{
    if (value == u"layak"_s)
        return u"Layak dikejar"_s;
    if (value == u"perlu_cek"_s)
        return u"Perlu cek"_s;
    if (value == u"tertutup"_s)
        return u"Kemungkinan tertutup"_s;
    return u"Belum dinilai"_s;
}

QString opportunityTone(const QString &value)
{
    if (value == u"layak"_s)
        return u"ok"_s;
    if (value == u"perlu_cek"_s)
        return u"warn"_s;
    if (value == u"tertutup"_s)
        return u"muted"_s;
    return u"ink3"_s;
}

std::pair<QString, QString> deadlineCountdown(const QString &deadlineAt,
                                              std::optional<qint64> daysLeft, const QDateTime &now)
{
    // The exact time takes precedence, and daysLeft matters only when this text is empty or cannot
    // be parsed. Qt reads an ISO text without a zone offset as local time.
    const QDateTime deadline = QDateTime::fromString(deadlineAt, Qt::ISODateWithMs);
    if (!deadline.isValid()) {
        if (!daysLeft)
            return {u"Tanpa batas waktu"_s, u"muted"_s};
        if (*daysLeft < 0)
            return {u"Sudah ditutup"_s, u"muted"_s};
        if (*daysLeft == 0)
            return {u"Tutup hari ini"_s, u"bad"_s};
        return {u"Sisa %1 hari"_s.arg(*daysLeft), dayTone(*daysLeft)};
    }
    // msecsTo compares instants, so the deadline and now may be in different time zones.
    const qint64 ms = now.msecsTo(deadline);
    // Only a negative difference is closed. At exactly 0 ms the last branch answers "Tutup 0 mnt
    // lagi".
    if (ms < 0)
        return {u"Sudah ditutup"_s, u"muted"_s};
    // The divisions cut off the remainder, so the time left is never overstated: 47 h 59 min gives
    // "Sisa 1 hari" and 90 minutes give "Tutup 1 jam lagi". From 24 hours on, days are at least 1.
    const qint64 hours = ms / 3'600'000;
    if (hours >= 24) {
        const qint64 days = ms / 86'400'000;
        return {u"Sisa %1 hari"_s.arg(days), dayTone(days)};
    }
    if (hours >= 1)
        return {u"Tutup %1 jam lagi"_s.arg(hours), u"bad"_s};
    return {u"Tutup %1 mnt lagi"_s.arg(ms / 60'000), u"bad"_s};
}

QVariantMap tenderTile(const Json &tender, const QDateTime &now)
{
    const std::optional<double> score = numOf(core::memberOf(tender, "score"));
    const QString levelText = trimmedAt(tender, "score_level");
    // A blank level must become nullopt here. Passed on as empty text it would count as a given
    // level and keep levelOf from using the score.
    const std::optional<QString> level =
        levelText.isEmpty() ? std::nullopt : std::optional<QString>(levelText);
    QVariantList badges;
    for (const Json &badge : tenderBadges(tender)) {
        // The tone depends on the badge's kind, not its label, with the same mapping as
        // sourceKindTone; change both together.
        const QString kind = trimmedAt(badge, "kind");
        const QString label = core::memberText(badge, "label", QString());
        badges.append(QVariantMap{{u"text"_s, label},
                                  {u"tone"_s, kind == u"sirup"_s  ? u"info"_s
                                              : kind == u"spse"_s ? u"ok"_s
                                                                  : u"muted"_s},
                                  {u"label"_s, u"Sumber "_s + label}});
    }
    QStringList place;
    for (const char *key : {"agency", "satker"})
        if (!trimmedAt(tender, key).isEmpty())
            place.append(trimmedAt(tender, key));
    QStringList meta;
    // At most one amount is shown, and hps goes before pagu. The test is for null, not for zero,
    // so an hps of 0 is still shown and pagu is then left out. A value that does not read as a
    // number is formatted as 0.
    if (const Json &hps = core::memberOf(tender, "hps"); !hps.is_null())
        meta.append(u"HPS "_s + center::fmt::compactIdr(numOf(hps).value_or(0)));
    else if (const Json &pagu = core::memberOf(tender, "pagu"); !pagu.is_null())
        meta.append(u"Pagu "_s + center::fmt::compactIdr(numOf(pagu).value_or(0)));
    const QString method = trimmedAt(tender, "method_label");
    // The placeholder text for an unknown method would only fill the line, so it is dropped like
    // an empty one.
    if (!method.isEmpty() && method != u"Belum diketahui"_s)
        meta.append(method);
    if (!trimmedAt(tender, "assigned_name").isEmpty())
        meta.append(u"PIC "_s + trimmedAt(tender, "assigned_name"));
    const QString opportunity = trimmedAt(tender, "opportunity");
    // This chip stands for the "rencana" phase, whatever deadline the tender carries. Every other
    // phase, a missing one included, replaces it with the countdown.
    std::pair<QString, QString> chip{u"Belum dibuka"_s, u"info"_s};
    if (core::memberText(tender, "phase", QString()) != u"rencana"_s)
        chip = deadlineCountdown(trimmedAt(tender, "deadline_at"),
                                 intOf(core::memberOf(tender, "days_left")), now);
    const QString title = trimmedAt(tender, "title");
    // An empty opportunity stays empty text here, but its tone is still filled in, as "ink3". The
    // place and meta lists are joined last, so absent parts leave no stray separators.
    return {{u"id"_s, idText(core::memberOf(tender, "id"))},
            {u"title"_s, title.isEmpty() ? u"Tanpa judul"_s : title},
            {u"score"_s, QString::number(std::llround(score.value_or(0)))},
            {u"scoreTone"_s, scoreTone(level, score)},
            {u"scoreLabel"_s, scoreLabel(level, score)},
            {u"badges"_s, badges},
            {u"opportunity"_s, opportunity.isEmpty() ? QString() : opportunityLabel(opportunity)},
            {u"opportunityTone"_s, opportunityTone(opportunity)},
            {u"agency"_s, place.join(u" · "_s)},
            {u"meta"_s, meta.join(u" · "_s)},
            {u"chip"_s, chip.first},
            {u"chipTone"_s, chip.second}};
}

} // namespace velto::insights

namespace velto::insights {

const QStringList &tenderStatusKeys()
{
    // Built on the first call and kept for the rest of the program, which is why a reference can
    // be returned.
    static const QStringList keys{u"baru"_s, u"dipantau"_s, u"ikut"_s, u"lewat"_s};
    return keys;
}

QString tenderStatusLabel(const QString &key)
{
    if (key == u"baru"_s)
        return u"Baru"_s;
    if (key == u"dipantau"_s)
        return u"Dipantau"_s;
    if (key == u"ikut"_s)
        return u"Ikut"_s;
    if (key == u"lewat"_s)
        return u"Lewat"_s;
    return center::fmt::statusLabel(key);
}

QString tenderStatusTone(const QString &key)
{
    if (key == u"baru"_s)
        return u"info"_s;
    if (key == u"dipantau"_s)
        return u"warn"_s;
    if (key == u"ikut"_s)
        return u"ok"_s;
    // "lewat" lands here on purpose of the palette: it shares the grey of unknown keys.
    return u"muted"_s;
}

QString phaseLabel(const QString &key)
{
    static const QHash<QString, QString> labels{
        {u"rencana"_s, u"Rencana"_s},   {u"tender"_s, u"Tender"_s},
        {u"evaluasi"_s, u"Evaluasi"_s}, {u"pemenang"_s, u"Pemenang"_s},
        {u"selesai"_s, u"Selesai"_s},   {u"batal"_s, u"Batal"_s}};
    // The lookup is exact, so case and surrounding blanks matter; candidateMeta trims the phase
    // before asking.
    return labels.value(key, u"—"_s);
}

QString phaseTone(const QString &key)
{
    if (key == u"rencana"_s)
        return u"info"_s;
    if (key == u"tender"_s)
        return u"ok"_s;
    if (key == u"evaluasi"_s || key == u"pemenang"_s)
        return u"warn"_s;
    if (key == u"batal"_s)
        return u"bad"_s;
    // "selesai" has a label of its own but takes the same grey as an unknown phase.
    return u"muted"_s;
}

QString methodClassLabel(const QString &key)
{
    // "lainnya" is a known class labelled "Belum diketahui", distinct from the dash for a key
    // missing here. tenderTile filters out that same wording, so the two texts must stay equal.
    static const QHash<QString, QString> labels{
        {u"tender"_s, u"Tender"_s},
        {u"seleksi"_s, u"Seleksi"_s},
        {u"tender_cepat"_s, u"Tender Cepat"_s},
        {u"pengadaan_langsung"_s, u"Pengadaan Langsung"_s},
        {u"penunjukan_langsung"_s, u"Penunjukan Langsung"_s},
        {u"e_purchasing"_s, u"E-Purchasing/Katalog"_s},
        {u"swakelola"_s, u"Swakelola"_s},
        {u"kontes_sayembara"_s, u"Kontes/Sayembara"_s},
        {u"dikecualikan"_s, u"Dikecualikan"_s},
        {u"lainnya"_s, u"Belum diketahui"_s}};
    return labels.value(key, u"—"_s);
}

// scoreLabel spells out the same names itself; a change of wording has to be made in both places.
QString scoreLevelLabel(const QString &level)
{
    if (level == u"tinggi"_s)
        return u"Cocok tinggi"_s;
    if (level == u"sedang"_s)
        return u"Cocok sedang"_s;
    if (level == u"rendah"_s)
        return u"Cocok rendah"_s;
    return u"Skor"_s;
}

// Expects the short kind, not a full source key: "spse" reads "SPSE", but "spse:abc" would read
// "Manual".
QString sourceKindLabel(const QString &kind)
{
    return kind == u"sirup"_s ? u"SiRUP"_s : kind == u"spse"_s ? u"SPSE"_s : u"Manual"_s;
}

QString sourceKindTone(const QString &kind)
{
    return kind == u"sirup"_s ? u"info"_s : kind == u"spse"_s ? u"ok"_s : u"muted"_s;
}

QString recommendationLabel(const QString &key)
{
    if (key == u"go"_s)
        return u"GO — ikuti"_s;
    if (key == u"no_go"_s)
        return u"NO-GO — lewati"_s;
    if (key == u"pertimbangkan"_s)
        return u"Pertimbangkan"_s;
    return u"—"_s;
}

QString recommendationTone(const QString &key)
{
    // An unknown or empty key is coloured like "pertimbangkan" and also gets its balance icon,
    // though its label is a dash.
    return key == u"go"_s ? u"ok"_s : key == u"no_go"_s ? u"bad"_s : u"warn"_s;
}

QString recommendationIcon(const QString &key)
{
    return key == u"go"_s ? u"thumb_up"_s : key == u"no_go"_s ? u"thumb_down"_s : u"balance"_s;
}

QVariantMap neededDocStyle(const QString &status)
{
    if (status == u"ada"_s)
        return {{u"icon"_s, u"check_circle"_s}, {u"tone"_s, u"ok"_s}, {u"label"_s, u"Ada"_s}};
    if (status == u"tidak_ditemukan"_s)
        return {
            {u"icon"_s, u"cancel"_s}, {u"tone"_s, u"bad"_s}, {u"label"_s, u"Tidak ditemukan"_s}};
    // Any status other than the two above asks for a check, so an unknown value is not shown as a
    // document that was found.
    return {{u"icon"_s, u"help"_s}, {u"tone"_s, u"warn"_s}, {u"label"_s, u"Perlu dicek"_s}};
}

QString originIdentity(const Json &tender)
{
    const QString key = textAt(tender, "source_key");
    const QString ext = textAt(tender, "external_id");
    if (key == u"sirup"_s)
        return u"sirup:"_s + ext;
    // What follows "spse:" in the key is not carried over and appears only if the external id
    // holds it: key "spse:abc" with id "abc:456" gives "spse:abc:456".
    if (key.startsWith(u"spse:"_s))
        return u"spse:"_s + ext;
    return key + u':' + ext;
}

QString candidateMeta(const Json &candidate)
{
    // These two parts are present in every line, as "Manual" and a dash if nothing is known. The
    // parts below are added only when they have a value.
    QStringList parts{sourceKindLabel(textAt(candidate, "source_kind")),
                      phaseLabel(trimmedAt(candidate, "phase"))};
    if (const QString rup = trimmedAt(candidate, "kode_rup"); !rup.isEmpty())
        parts.append(u"RUP "_s + rup);
    if (const QString code = trimmedAt(candidate, "kode_tender"); !code.isEmpty())
        parts.append(u"kode "_s + code);
    // A value of zero or less is treated as unknown and left out, as is the confidence below.
    if (const std::optional<double> value = numOf(core::memberOf(candidate, "value"));
        value && *value > 0)
        parts.append(center::fmt::compactIdr(*value));
    const Json match = center::CenterApi::map(core::memberOf(candidate, "match"));
    // The confidence is a fraction and is shown as a percentage: 0.874 gives "kemiripan 87%".
    if (const std::optional<double> c = numOf(core::memberOf(match, "confidence")); c && *c > 0)
        parts.append(u"kemiripan %1%"_s.arg(std::llround(*c * 100)));
    return parts.join(u" · "_s);
}

bool isWebAddress(const QString &link)
{
    // StrictMode makes QUrl reject malformed input, where its default mode would try to repair it
    // into some other address.
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == u"http"_s || scheme == u"https"_s;
}

} // namespace velto::insights
