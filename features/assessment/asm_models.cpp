/*
 * Turns assessment JSON into value records and formats their scores, times, labels and addresses
 * for display. The helpers at the top read one value each and settle what null, wrongly typed or
 * textual input becomes, so the fromJson methods contain no error paths and fill gaps with
 * defaults. Larger records are assembled from smaller ones: a hub holds tracks, and a track holds
 * units and blueprint cards. Inside a record, fields that serve as fallbacks for others are read
 * first, so the order of assignments matters. The free functions at the end supply those fallback
 * labels and the texts to show.
 */
#include "features/assessment/asm_models.h"

#include "core/api/auth_image_provider.h"
#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/clock.h"
#include "core/json_text.h"

#include <QDateTime>
#include <QHash>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::assessment {

namespace {

// The result is a reference that the callers use only while they parse; copy the value to keep it
// longer.
const Json &at(const Json &map, const char *key)
{
    return core::memberOf(map, key);
}

// The text rule: the value's text form; the fallback only when absent or null.
QString str(const Json &value, const QString &fallback = {})
{
    return value.is_null() ? fallback : core::textOf(value);
}

// Unlike str(), this treats an empty text as absent. Use it where "nothing there" must be told
// apart, and str() where an empty text from the sender should stand and not trigger the fallback.
std::optional<QString> jopt(const Json &value)
{
    if (value.is_null())
        return std::nullopt;
    QString text = core::textOf(value);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// Reads a whole number from a number or a text. Fractions are cut towards zero, so 12.9 gives 12
// and -12.9 gives -12. A text is trimmed and must then be an integer in full: " 12 " gives 12,
// while "12.5" gives nothing.
std::optional<qint64> jintOpt(const Json &value)
{
    if (value.is_number_integer())
        return value.get<qint64>();
    if (value.is_number()) {
        const double d = value.get<double>();
        if (std::isnan(d))
            return std::nullopt;
        // A number beyond the integer range would make the conversion undefined.
        constexpr double kTop = 9223372036854775807.0;
        // As a double, kTop rounds up to 2^63, one more than qint64 can hold, so equality must be
        // caught here as well. The lower bound -2^63 is itself the smallest qint64, so clamping at
        // equality changes nothing there.
        if (d >= kTop)
            return std::numeric_limits<qint64>::max();
        if (d <= -kTop)
            return std::numeric_limits<qint64>::min();
        return static_cast<qint64>(std::trunc(d));
    }
    if (value.is_null())
        return std::nullopt;
    bool ok = false;
    const qint64 parsed = core::textOf(value).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(parsed) : std::nullopt;
}

qint64 jint(const Json &value, qint64 fallback = 0)
{
    return jintOpt(value).value_or(fallback);
}

// A JSON number is taken as it is; only a number written as text has to pass the parse and the
// finite check. Callers add value_or() where a missing score should count as a fixed number.
std::optional<double> jdoubleOpt(const Json &value)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_null())
        return std::nullopt;
    bool ok = false;
    const double parsed = core::textOf(value).trimmed().toDouble(&ok);
    // A text may spell "nan" or "inf", which no JSON number can be and no score means.
    return ok && std::isfinite(parsed) ? std::optional<double>(parsed) : std::nullopt;
}

// Only a real JSON true counts. The number 1 and the text "true" both give false.
bool jbool(const Json &value)
{
    return value.is_boolean() && value.get<bool>();
}

// The mirror of jbool(): only a real JSON false gives false. It reads "seen" and "canStart", so
// leaving those keys out neither marks a badge as unseen nor blocks a start.
bool trueUnlessFalse(const Json &value)
{
    return !(value.is_boolean() && !value.get<bool>());
}

// Gives the parsers an object to read from whatever came in. The empty object is static because a
// reference to it is returned and must outlive the call.
const Json &objectOr(const Json &value)
{
    static const Json empty = Json::object();
    return value.is_object() ? value : empty;
}

// The pointers refer into the given JSON, so it must stay alive and unchanged while they are used.
// Anything but an array gives an empty list, which lets callers loop without checking; entries
// that are not objects are skipped.
std::vector<const Json *> maps(const Json &value)
{
    std::vector<const Json *> out;
    if (value.is_array())
        for (const Json &entry : value)
            if (entry.is_object())
                out.push_back(&entry);
    return out;
}

// Nulls are dropped but empty texts are not filtered, and the order is kept, which answers of mode
// "order" depend on.
QStringList strs(const Json &value)
{
    QStringList out;
    if (value.is_array())
        for (const Json &entry : value)
            if (!entry.is_null())
                out.append(core::textOf(entry));
    return out;
}

// The text form of the key "unit" (titles that fall back to the unit id).
QString unitText(const Json &map)
{
    return str(at(map, "unit"));
}

// The environment variable is read on each call, and a blank value counts as unset. The caller
// appends a path that starts with a slash, so the value should end without one.
QString verifyBase()
{
    const QString value = qEnvironmentVariable("VELTO_VERIFY_BASE").trimmed();
    return value.isEmpty() ? u"https://verify.veltoduz.internal"_s : value;
}

// The type decides how an item is labelled, the mode which shape its answer has. Types such as
// "truefalse" and "case" are answered with one choice and so map to "single".
QString defaultMode(const QString &type)
{
    if (type == u"multi" || type == u"order" || type == u"match")
        return type;
    return u"single"_s;
}

} // namespace

// False for a value that is not an object, and also when the key holds null or an empty text.
bool hasKeyText(const Json &value, const char *key)
{
    return value.is_object() && jopt(at(value, key)).has_value();
}

// An option without an id is dropped, as an answer could not name it. One with an empty text is
// kept.
QList<AsmOption> AsmOption::list(const Json &value)
{
    QList<AsmOption> out;
    for (const Json *entry : maps(value)) {
        AsmOption option{str(at(*entry, "id")), str(at(*entry, "text"))};
        if (!option.id.isEmpty())
            out.append(std::move(option));
    }
    return out;
}

AsmItem AsmItem::fromJson(const Json &value)
{
    AsmItem item;
    item.pos = jint(at(value, "pos"));
    item.unitTitle = str(at(value, "unitTitle"), unitText(value));
    item.type = str(at(value, "type"), u"single"_s);
    // The type must be known before this line, since it gives the default mode, and the mode
    // before the answer is normalised further down.
    item.mode = str(at(value, "mode"), defaultMode(item.type));
    item.stem = str(at(value, "stem"));
    item.context = jopt(at(value, "context"));
    item.options = AsmOption::list(at(value, "options"));
    // A true/false item may arrive without options; this pair gives it two to choose from. Options
    // that were sent are left alone.
    if (item.type == u"truefalse" && item.options.isEmpty())
        item.options = {{u"true"_s, u"Benar"_s}, {u"false"_s, u"Salah"_s}};
    const Json &pairs = objectOr(at(value, "pairs"));
    item.left = AsmOption::list(at(pairs, "left"));
    item.right = AsmOption::list(at(pairs, "right"));
    item.answer = normalizeAnswer(item.mode, at(value, "answer"));
    item.flagged = jbool(at(value, "flagged"));
    return item;
}

// Brings an answer into the one shape its mode uses and turns an empty one into null, so that
// "unanswered" has a single form. For "multi", ["a", null, "b"] becomes ["a", "b"]; for "match",
// {"a": "x", "b": null} becomes {"a": "x"}. A list or object of the wrong kind gives null.
Json AsmItem::normalizeAnswer(const QString &mode, const Json &value)
{
    if (value.is_null())
        return nullptr;
    if (mode == u"single") {
        const QString text = core::textOf(value);
        return text.isEmpty() ? Json() : Json(core::utf8(text));
    }
    if (mode == u"multi" || mode == u"order") {
        if (!value.is_array())
            return nullptr;
        Json list = Json::array();
        for (const QString &id : strs(value))
            list.push_back(core::utf8(id));
        return list.empty() ? Json() : list;
    }
    if (mode == u"match") {
        if (!value.is_object())
            return nullptr;
        Json map = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it.value().is_null())
                continue;
            const QString right = core::textOf(it.value());
            if (!right.isEmpty())
                map[it.key()] = core::utf8(right);
        }
        return map.empty() ? Json() : map;
    }
    // A mode not handled above keeps its answer untouched.
    return value;
}

// The mode is tested first because it fixes what the user has to do. The type matters only for the
// single-choice modes that remain, to word true/false differently.
QString AsmItem::instruction() const
{
    if (mode == u"multi")
        return u"Pilih semua yang benar"_s;
    if (mode == u"order")
        return u"Urutkan dari yang pertama hingga terakhir"_s;
    if (mode == u"match")
        return u"Pasangkan setiap butir di kiri dengan pasangannya"_s;
    return type == u"truefalse" ? u"Tentukan benar atau salah"_s : u"Pilih satu jawaban"_s;
}

QString AsmItem::typeLabel() const
{
    static const QHash<QString, QString> labels{
        {u"single"_s, u"Pilihan ganda"_s},    {u"multi"_s, u"Pilihan ganda kompleks"_s},
        {u"truefalse"_s, u"Benar / Salah"_s}, {u"case"_s, u"Studi kasus"_s},
        {u"order"_s, u"Mengurutkan"_s},       {u"match"_s, u"Menjodohkan"_s}};
    // A type missing from the table is shown under its own key.
    return labels.value(type, type);
}

AttemptSummary AttemptSummary::fromJson(const Json &input)
{
    const Json &value = objectOr(input);
    AttemptSummary s;
    s.id = str(at(value, "id"));
    s.blueprintId = str(at(value, "blueprintId"));
    s.title = str(at(value, "title"), u"Asesmen"_s);
    s.track = str(at(value, "track"));
    // Three steps: the label sent, else the table's label for the mode, else that for "practice"
    // when the mode is missing too.
    s.modeLabel = str(at(value, "modeLabel"), asmModeLabel(str(at(value, "mode"), u"practice"_s)));
    s.status = str(at(value, "status"), u"submitted"_s);
    s.startedAt = jopt(at(value, "startedAt"));
    s.deadlineAt = jopt(at(value, "deadlineAt"));
    s.submittedAt = jopt(at(value, "submittedAt"));
    s.tierLabel = jopt(at(value, "tierLabel"));
    s.score = jdoubleOpt(at(value, "score"));
    // Set only from a real boolean. Otherwise the member keeps its initial value, and no verdict
    // is read out of a missing or odd one.
    if (const Json &passed = at(value, "passed"); passed.is_boolean())
        s.passed = passed.get<bool>();
    s.tier = jintOpt(at(value, "tier"));
    s.flagged = jbool(at(value, "flagged"));
    s.autoSubmitted = jbool(at(value, "autoSubmitted"));
    return s;
}

IntegrityState IntegrityState::fromJson(const Json &value)
{
    return {str(at(value, "policy"), u"ignore"_s)};
}

// The clock, duration and integrity values sit inside the "attempt" object next to the summary
// fields, while the items are its siblings. A missing "attempt" still gives a summary filled with
// defaults.
AttemptView AttemptView::fromJson(const Json &value)
{
    AttemptView view;
    const Json &attempt = objectOr(at(value, "attempt"));
    view.attempt = AttemptSummary::fromJson(attempt);
    view.serverNow = jopt(at(attempt, "serverNow"));
    view.remainingSec = jint(at(attempt, "remainingSec"));
    view.durationMin = jint(at(attempt, "durationMin"));
    view.integrity = IntegrityState::fromJson(objectOr(at(attempt, "integrity")));
    for (const Json *item : maps(at(value, "items")))
        view.items.append(AsmItem::fromJson(*item));
    // The sort is stable so that items with equal positions stay in the order received. An item
    // without a position reads as 0 and comes before those numbered from 1.
    std::stable_sort(view.items.begin(), view.items.end(),
                     [](const AsmItem &a, const AsmItem &b) { return a.pos < b.pos; });
    return view;
}

// The time stays optional, so a reply without it can be told from one that says zero seconds are
// left.
SaveResult SaveResult::fromJson(const Json &value)
{
    return {jintOpt(at(value, "remainingSec"))};
}

Json IntegrityEvent::toJson() const
{
    Json out = Json::object();
    out["kind"] = core::utf8(kind);
    // Inside this method "at" is the event's own member, which hides the helper function at() used
    // elsewhere.
    out["at"] = core::utf8(at);
    return out;
}

AsmBadge AsmBadge::fromJson(const Json &input)
{
    const Json &value = objectOr(input);
    AsmBadge badge;
    badge.id = str(at(value, "id"));
    badge.track = str(at(value, "track"));
    badge.trackName = str(at(value, "trackName"), badge.track);
    badge.level = str(at(value, "level"));
    badge.levelLabel = str(at(value, "levelLabel"), asmLevelLabel(badge.level));
    // Track "net" with level "dasar" gives "net · Dasar".
    badge.title = str(at(value, "title"), badge.track + u" · "_s + asmLevelLabel(badge.level));
    badge.tier = jint(at(value, "tier"), 1);
    badge.tierLabel = str(at(value, "tierLabel"), asmTierLabel(badge.tier));
    // Absent or null means the address is built from the id, so "b1" gives
    // /v1/assessment/badge-icons/b1.svg. An empty text that was sent is kept and tells
    // iconAbsUrl() that there is no picture.
    const Json &icon = at(value, "iconUrl");
    if (!icon.is_null())
        badge.iconUrl = str(icon);
    else if (!badge.id.isEmpty())
        badge.iconUrl = u"/v1/assessment/badge-icons/"_s + badge.id + u".svg"_s;
    badge.earnedAt = jopt(at(value, "earnedAt"));
    badge.score = jdoubleOpt(at(value, "score"));
    badge.seen = trueUnlessFalse(at(value, "seen"));
    badge.isNew = jbool(at(value, "isNew"));
    badge.upgraded = jbool(at(value, "upgraded"));
    return badge;
}

std::optional<QString> AsmBadge::iconAbsUrl() const
{
    if (iconUrl.isEmpty())
        return std::nullopt;
    return asmAbsoluteUrl(iconUrl);
}

// Flattens the badge for QML, which gets plain values in place of optionals. hasScore is passed
// separately because scoreText is a dash when there is no score. The icon address is made absolute
// first and then handed to the image provider; without an icon the source is empty.
QVariantMap AsmBadge::toVariant() const
{
    const QString icon = iconAbsUrl().value_or(QString());
    return {
        {u"id"_s, id},
        {u"track"_s, track},
        {u"trackName"_s, trackName},
        {u"level"_s, level},
        {u"levelLabel"_s, levelLabel},
        {u"title"_s, title},
        {u"tier"_s, tier},
        {u"tierLabel"_s, tierLabel},
        {u"iconSource"_s, icon.isEmpty() ? QString() : core::AuthImageProvider::sourceFor(icon)},
        {u"earnedAt"_s, earnedAt.value_or(QString())},
        {u"hasScore"_s, score.has_value()},
        {u"scoreText"_s, fmtScore(score)},
        {u"seen"_s, seen},
        {u"isNew"_s, isNew},
        {u"upgraded"_s, upgraded}};
}

// fromJson() accepts nearly anything, so the id is checked here: an entry without one is left out
// of the list.
QList<AsmBadge> AsmBadge::list(const Json &value)
{
    QList<AsmBadge> badges;
    for (const Json *entry : maps(value)) {
        AsmBadge badge = fromJson(*entry);
        if (!badge.id.isEmpty())
            badges.append(std::move(badge));
    }
    return badges;
}

CertSummary CertSummary::fromJson(const Json &input)
{
    const Json &value = objectOr(input);
    CertSummary cert;
    cert.code = str(at(value, "code"));
    cert.name = str(at(value, "name"));
    cert.track = str(at(value, "track"));
    cert.trackName = str(at(value, "trackName"), cert.track);
    cert.level = str(at(value, "level"));
    cert.levelLabel = str(at(value, "levelLabel"), asmLevelLabel(cert.level));
    cert.modeLabel = str(at(value, "modeLabel"), asmModeLabel(str(at(value, "mode"))));
    cert.score = jdoubleOpt(at(value, "score"));
    cert.tier = jintOpt(at(value, "tier"));
    cert.tierLabel = str(at(value, "tierLabel"), asmTierLabel(cert.tier));
    // The code is one segment of the verification address whatever it holds.
    cert.verifyUrl = str(at(value, "verifyUrl"),
                         verifyBase() + u"/v/sertifikat/"_s + core::pathSegment(cert.code));
    // The path is relative to the service, unlike the verification address. The code is passed
    // through pathSegment() here for the same reason.
    cert.pdfPath = str(at(value, "pdfPath"), u"/v1/assessment/certificates/"_s +
                                                 core::pathSegment(cert.code) + u"/pdf"_s);
    cert.issuedAt = jopt(at(value, "issuedAt"));
    cert.validUntil = jopt(at(value, "validUntil"));
    cert.revoked = jbool(at(value, "revoked"));
    // Expiry is worked out once, at parsing, against the application's clock; a record kept for
    // long does not update itself. A date that cannot be read leaves the certificate not expired.
    if (cert.validUntil) {
        const QDateTime until = QDateTime::fromString(*cert.validUntil, Qt::ISODateWithMs);
        cert.expired = until.isValid() && until < core::Clock::instance().now();
    }
    return cert;
}

// Takes the id from the last segment of a path that contains "/units/", and otherwise falls back
// to the unit field. Splitting comes before decoding, so an encoded slash stays inside the id:
// "/x/units/a%2Fb" gives "a/b". Skipping empty parts makes a trailing slash harmless.
QString Recommendation::unitId() const
{
    const QStringList segments = materiPath.split(u'/', Qt::SkipEmptyParts);
    if (!segments.isEmpty() && materiPath.contains(u"/units/"_s))
        return QUrl::fromPercentEncoding(segments.last().toUtf8());
    return unit;
}

ReviewItem ReviewItem::fromJson(const Json &input)
{
    const Json &value = objectOr(input);
    ReviewItem item;
    item.pos = jint(at(value, "pos"));
    item.stem = str(at(value, "stem"));
    item.correct = jbool(at(value, "correct"));
    // Without a score of its own, the item counts 1 when correct and 0 when not, so "correct" has
    // to be read before this line. A partial score such as 0.5 is kept.
    item.score = jdoubleOpt(at(value, "score")).value_or(item.correct ? 1 : 0);
    item.explanation = jopt(at(value, "explanation"));
    const Json &ref = objectOr(at(value, "reference"));
    item.refTitle = jopt(at(ref, "title"));
    item.refPasal = jopt(at(ref, "pasal"));
    item.refUrl = jopt(at(ref, "url"));
    return item;
}

AsmResult AsmResult::fromJson(const Json &input)
{
    const Json &value = objectOr(input);
    AsmResult r;
    r.score = jdoubleOpt(at(value, "score")).value_or(0);
    // BlueprintCard::fromJson uses the same fallback of 70; change both together, or a card and
    // its result will show different pass marks.
    r.passScore = jdoubleOpt(at(value, "passScore")).value_or(70);
    r.unitMin = jdoubleOpt(at(value, "unitMin")).value_or(0);
    r.passed = jbool(at(value, "passed"));
    r.levelLabel = str(at(value, "levelLabel"), asmLevelLabel(str(at(value, "level"))));
    r.tier = jintOpt(at(value, "tier"));
    r.tierLabel = jopt(at(value, "tierLabel"));
    // Values in these braces are matched by position, so their order must follow the members of
    // the record.
    for (const Json *u : maps(at(value, "units")))
        r.units.append({str(at(*u, "title"), unitText(*u)), jdoubleOpt(at(*u, "score")).value_or(0),
                        jbool(at(*u, "competent")), jint(at(*u, "items"))});
    for (const Json *m : maps(at(value, "recommendations")))
        r.recommendations.append({str(at(*m, "unit")), str(at(*m, "title"), unitText(*m)),
                                  str(at(*m, "reason")), str(at(*m, "materiPath")),
                                  jdoubleOpt(at(*m, "score")).value_or(0)});
    const Json &integrity = objectOr(at(value, "integrity"));
    r.integrityCounted = jint(at(integrity, "counted"));
    r.integrityFlagged = jbool(at(integrity, "flagged"));
    r.badge = optRecord<AsmBadge>(at(value, "badge"));
    r.certificate = optRecord<CertSummary>(at(value, "certificate"));
    // Filled only when an array was sent, even an empty one; in other cases the member keeps its
    // initial value.
    if (const Json &review = at(value, "review"); review.is_array()) {
        QList<ReviewItem> items;
        for (const Json *item : maps(review))
            items.append(ReviewItem::fromJson(*item));
        r.review = std::move(items);
    }
    return r;
}

ResultView ResultView::fromJson(const Json &value)
{
    return {AttemptSummary::fromJson(at(value, "attempt")),
            AsmResult::fromJson(at(value, "result"))};
}

IntegrityResponse IntegrityResponse::fromJson(const Json &value)
{
    IntegrityResponse r;
    r.warning = jopt(at(value, "warning"));
    r.autoSubmitted = jbool(at(value, "autoSubmitted"));
    // The check is needed because ResultView::fromJson would build a complete result of default
    // values from nothing.
    if (const Json &result = at(value, "result"); result.is_object())
        r.result = ResultView::fromJson(result);
    return r;
}

// A remaining count that was sent wins and is returned unchanged. Otherwise it is limit minus
// used, held between 0 and the limit: limit 3 with 5 used gives 0. The inner max keeps the upper
// bound from falling below 0, since std::clamp is undefined when its bounds are reversed.
qint64 AttemptQuota::left() const
{
    if (remaining)
        return *remaining;
    return std::clamp<qint64>(limit - used, 0, std::max<qint64>(limit, 0));
}

AttemptQuota AttemptQuota::fromJson(const Json &input)
{
    const Json &value = objectOr(input);
    AttemptQuota q;
    q.used = jint(at(value, "used"));
    q.limit = jint(at(value, "limit"));
    q.remaining = jintOpt(at(value, "remaining"));
    q.nextAvailableAt = jopt(at(value, "nextAvailableAt"));
    q.reason = jopt(at(value, "reason"));
    q.canStart = trueUnlessFalse(at(value, "canStart"));
    return q;
}

// Only a missing object means there is no best result. An object without a score still counts,
// with score 0.
std::optional<BestScore> BestScore::opt(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    return BestScore{jdoubleOpt(at(value, "score")).value_or(0), jbool(at(value, "passed")),
                     jintOpt(at(value, "tier"))};
}

BlueprintCard BlueprintCard::fromJson(const Json &input)
{
    const Json &value = objectOr(input);
    BlueprintCard b;
    b.id = str(at(value, "id"));
    b.title = str(at(value, "title"), u"Asesmen"_s);
    b.track = str(at(value, "track"));
    b.trackName = str(at(value, "trackName"), b.track);
    b.level = str(at(value, "level"));
    b.levelLabel = str(at(value, "levelLabel"), asmLevelLabel(b.level));
    // The mode key comes before its label, which is looked up from it; a card with neither is
    // shown as "Latihan".
    b.mode = str(at(value, "mode"), u"practice"_s);
    b.modeLabel = str(at(value, "modeLabel"), asmModeLabel(b.mode));
    b.itemCount = jint(at(value, "itemCount"));
    b.durationMin = jint(at(value, "durationMin"));
    b.passScore = jdoubleOpt(at(value, "passScore")).value_or(70);
    b.unitMin = jdoubleOpt(at(value, "unitMin")).value_or(0);
    // Here the title falls back to the key "id", not to "unit" as in the results and the radar.
    for (const Json *u : maps(at(value, "units")))
        b.units.append({str(at(*u, "title"), str(at(*u, "id"))), jint(at(*u, "count"))});
    b.attempts = AttemptQuota::fromJson(at(value, "attempts"));
    b.best = BestScore::opt(at(value, "best"));
    b.integrityPolicy = str(at(value, "integrityPolicy"), u"ignore"_s);
    b.rules = strs(at(value, "rules"));
    return b;
}

UnitBrief UnitBrief::fromJson(const Json &input)
{
    const Json &value = objectOr(input);
    UnitBrief u;
    u.id = str(at(value, "id"));
    u.track = str(at(value, "track"));
    u.title = str(at(value, "title"), u.id);
    u.summary = str(at(value, "summary"));
    u.competencies = strs(at(value, "competencies"));
    u.level = jopt(at(value, "level"));
    u.estimasiMenit = jintOpt(at(value, "estimasiMenit"));
    u.read = jbool(at(value, "read"));
    u.itemCount = jint(at(value, "itemCount"));
    return u;
}

UnitReference UnitReference::fromJson(const Json &input)
{
    const Json &value = objectOr(input);
    UnitReference r;
    r.title = str(at(value, "title"));
    r.url = jopt(at(value, "url"));
    // An absent or null note falls back to the article; an empty one stays empty.
    const Json &note = at(value, "note");
    // jopt() turns an empty note into no note, and "pasal" is not tried in that case.
    r.note = note.is_null() ? jopt(at(value, "pasal")) : jopt(note);
    return r;
}

UnitDetail UnitDetail::fromJson(const Json &input)
{
    const Json &value = objectOr(input);
    UnitDetail d;
    // Fills the inherited part in one assignment, which would overwrite inherited fields set
    // earlier. It has to precede the track name, whose fallback is the inherited track.
    static_cast<UnitBrief &>(d) = UnitBrief::fromJson(value);
    d.trackName = str(at(value, "trackName"), d.track);
    for (const Json *r : maps(at(value, "references")))
        if (UnitReference ref = UnitReference::fromJson(*r); !ref.title.isEmpty())
            d.references.append(std::move(ref));
    d.readAt = jopt(at(value, "readAt"));
    return d;
}

// prev and next are optional, and an empty text counts as none.
UnitPage UnitPage::fromJson(const Json &value)
{
    return {UnitDetail::fromJson(at(value, "unit")), str(at(value, "markdown")),
            jopt(at(value, "prev")), jopt(at(value, "next"))};
}

// Tracks and units are taken over even without an id, whereas AssessmentHub::fromJson drops tracks
// that lack one.
Curriculum Curriculum::fromJson(const Json &value)
{
    Curriculum c;
    c.version = str(at(value, "version"));
    for (const Json *t : maps(at(value, "tracks")))
        c.tracks.append(AsmTrack::fromJson(*t));
    for (const Json *u : maps(at(value, "units")))
        c.units.append(UnitBrief::fromJson(*u));
    return c;
}

// A score of 0 counts as a score. A track without units has none.
bool RadarTrack::hasScores() const
{
    return std::any_of(units.cbegin(), units.cend(),
                       [](const RadarUnit &u) { return u.score.has_value(); });
}

RadarTrack RadarTrack::fromJson(const Json &input)
{
    const Json &value = objectOr(input);
    RadarTrack r;
    r.track = str(at(value, "track"));
    r.trackName = str(at(value, "trackName"), r.track);
    for (const Json *u : maps(at(value, "units")))
        r.units.append({str(at(*u, "title"), unitText(*u)), jdoubleOpt(at(*u, "score"))});
    return r;
}

// The share of units read, from 0 to 1. The zero check avoids a division by zero for an empty
// track, and the clamp covers counts that disagree: 7 read of 5 gives 1.
double AsmTrack::progress() const
{
    if (total == 0)
        return 0;
    return std::clamp(static_cast<double>(read) / static_cast<double>(total), 0.0, 1.0);
}

AsmTrack AsmTrack::fromJson(const Json &input)
{
    const Json &value = objectOr(input);
    AsmTrack t;
    t.id = str(at(value, "id"));
    t.name = str(at(value, "name"), t.id);
    t.description = str(at(value, "description"));
    t.levels = strs(at(value, "levels"));
    for (const Json *u : maps(at(value, "units")))
        t.units.append(UnitBrief::fromJson(*u));
    for (const Json *b : maps(at(value, "blueprints")))
        t.blueprints.append(BlueprintCard::fromJson(*b));
    // Used only where the progress object lacks a count, each of the two on its own. With no
    // progress sent, four units of which one is read give 1 of 4. The units must already be parsed
    // here.
    const auto readCount =
        std::count_if(t.units.cbegin(), t.units.cend(), [](const UnitBrief &u) { return u.read; });
    const Json &progress = objectOr(at(value, "progress"));
    t.read = jint(at(progress, "read"), readCount);
    t.total = jint(at(progress, "total"), t.units.size());
    return t;
}

HubStats HubStats::fromJson(const Json &input)
{
    const Json &value = objectOr(input);
    return {jint(at(value, "attempts")), jint(at(value, "passed")), jint(at(value, "materiRead")),
            jint(at(value, "materiTotal")), jdoubleOpt(at(value, "best"))};
}

AssessmentHub AssessmentHub::fromJson(const Json &value)
{
    AssessmentHub hub;
    for (const Json *level : maps(at(value, "levels"))) {
        const QString id = str(at(*level, "id"));
        const QString label = str(at(*level, "label"), asmLevelLabel(id));
        // Levels are kept as a list to preserve their order. A repeated id replaces the earlier
        // label in place and does not add a second entry.
        const auto same = std::find_if(hub.levels.begin(), hub.levels.end(),
                                       [&](const auto &entry) { return entry.first == id; });
        if (same != hub.levels.end())
            same->second = label;
        else
            hub.levels.emplace_back(id, label);
    }
    for (const Json *t : maps(at(value, "tracks")))
        if (AsmTrack track = AsmTrack::fromJson(*t); !track.id.isEmpty())
            hub.tracks.append(std::move(track));
    hub.badges = AsmBadge::list(at(value, "badges"));
    for (const Json *r : maps(at(value, "radar")))
        hub.radar.append(RadarTrack::fromJson(*r));
    for (const Json *h : maps(at(value, "history")))
        hub.history.append(AttemptSummary::fromJson(*h));
    // Stays apart from the history, as there may be no active attempt.
    hub.active = optRecord<AttemptSummary>(at(value, "active"));
    for (const Json *c : maps(at(value, "certificates")))
        if (CertSummary cert = CertSummary::fromJson(*c); !cert.code.isEmpty())
            hub.certificates.append(std::move(cert));
    hub.stats = HubStats::fromJson(at(value, "stats"));
    return hub;
}

// Null, an empty text, an empty list and an empty object count as unanswered. Any other value is
// an answer, including the number 0 and false.
bool answerFilled(const Json &value)
{
    if (value.is_null())
        return false;
    if (value.is_string())
        return !value.get<std::string>().empty();
    if (value.is_array() || value.is_object())
        return !value.empty();
    return true;
}

// An unknown key is returned as its own label, so a new mode still shows something and an empty
// key gives an empty label.
QString asmModeLabel(const QString &mode)
{
    static const QHash<QString, QString> labels{{u"practice"_s, u"Latihan"_s},
                                                {u"internal"_s, u"Asesmen Internal"_s},
                                                {u"proctored"_s, u"Sertifikasi Terawasi"_s},
                                                {u"recruitment"_s, u"Asesmen Rekrutmen"_s}};
    return labels.value(mode, mode);
}

QString asmLevelLabel(const QString &level)
{
    static const QHash<QString, QString> labels{{u"dasar"_s, u"Dasar"_s},
                                                {u"terampil"_s, u"Terampil"_s},
                                                {u"mahir"_s, u"Mahir"_s},
                                                {u"ahli"_s, u"Ahli"_s}};
    return labels.value(level, level);
}

// A given label wins, then the tier's name. No tier gives an empty text, and a tier outside 1 to 4
// is shown by number, such as "Tier 5".
QString asmTierLabel(std::optional<qint64> tier, const QString &label)
{
    if (!label.isEmpty())
        return label;
    if (!tier)
        return {};
    switch (*tier) {
    case 1:
        return u"Perunggu"_s;
    case 2:
        return u"Perak"_s;
    case 3:
        return u"Emas"_s;
    case 4:
        return u"Platinum"_s;
    default:
        return u"Tier "_s + QString::number(*tier);
    }
}

// Whole scores lose their decimals and others are rounded to one: 80.0 gives "80", 72.46 gives
// "72.5". The test runs before rounding, so 99.96 gives "100.0".
QString fmtScore(std::optional<double> score)
{
    if (!score)
        return u"—"_s;
    if (*score == std::floor(*score))
        return QString::number(static_cast<qint64>(*score));
    return QString::number(*score, 'f', 1);
}

// Anything below one minute reads as unlimited, which includes a duration that was missing and
// parsed as 0. 45 gives "45 menit", 120 gives "2 jam" and 90 gives "1 jam 30 menit".
QString fmtMinutes(qint64 minutes)
{
    if (minutes < 1)
        return u"Tanpa batas"_s;
    if (minutes < 60)
        return QString::number(minutes) + u" menit"_s;
    const qint64 hours = minutes / 60;
    const qint64 rest = minutes % 60;
    if (rest == 0)
        return QString::number(hours) + u" jam"_s;
    return QString::number(hours) + u" jam "_s + QString::number(rest) + u" menit"_s;
}

// Negative time is shown as zero, so an overrun does not count on below it. Hours appear only when
// needed and are not padded: 65 gives "01:05", 3725 gives "1:02:05".
QString fmtCountdown(qint64 seconds)
{
    const qint64 s = std::max<qint64>(seconds, 0);
    const qint64 hours = s / 3600;
    const qint64 minutes = (s % 3600) / 60;
    const qint64 secs = s % 60;
    const auto two = [](qint64 n) { return QString::number(n).rightJustified(2, u'0'); };
    if (hours == 0)
        return two(minutes) + u':' + two(secs);
    return QString::number(hours) + u':' + two(minutes) + u':' + two(secs);
}

QString asmAbsoluteUrl(const QString &address)
{
    if (address.startsWith(u"http://"_s) || address.startsWith(u"https://"_s))
        return address;
    QString origin = core::VovOda::defaultBaseUrl();
    // Trailing slashes go first, because a base ending in "/v1/" would not match the "/v1" test
    // below. Removing that suffix leaves the bare origin, so the version is not doubled when it is
    // added again.
    while (origin.endsWith(u'/'))
        origin.chop(1);
    if (origin.endsWith(u"/v1"_s))
        origin.chop(3);
    // "/v1/a", "/a" and "a" all end up as the origin followed by "/v1/a".
    if (address.startsWith(u"/v1/"_s))
        return origin + address;
    return origin + u"/v1"_s + (address.startsWith(u'/') ? address : u'/' + address);
}

} // namespace velto::assessment
