#pragma once

#include "core/json.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>
#include <utility>
#include <vector>

// Answers are held as JSON values, so the records need the whole type.
#include <nlohmann/json.hpp>

namespace velto::assessment {

// The records the assessment service's answers are read into. Every reader takes any JSON value
// and never fails: a missing or mistyped key gives the field's default.

// value is an object whose member key is non-empty text.
[[nodiscard]] bool hasKeyText(const core::Json &value, const char *key);

// A record that may be absent: read only from an object carrying the record's key
// (Record::kKey, its id) as non-empty text, none otherwise.
template <typename Record>
[[nodiscard]] std::optional<Record> optRecord(const core::Json &value)
{
    if (!hasKeyText(value, Record::kKey))
        return std::nullopt;
    return Record::fromJson(value);
}

// One answer option, or one side of a matching pair.
struct AsmOption
{
    QString id;
    QString text;

    // The object elements of a list with a non-empty id, in list order.
    [[nodiscard]] static QList<AsmOption> list(const core::Json &value);
};

// One question of an attempt.
struct AsmItem
{
    qint64 pos = 0;
    QString unitTitle;
    QString type = QStringLiteral("single");
    // "single", "multi", "order" or "match": the answer's shape and its editor.
    QString mode = QStringLiteral("single");
    QString stem;
    std::optional<QString> context;
    QList<AsmOption> options;
    QList<AsmOption> left;
    QList<AsmOption> right;
    // The saved answer in the shape normalizeAnswer gives; null for none.
    core::Json answer;
    bool flagged = false;

    [[nodiscard]] static AsmItem fromJson(const core::Json &value);
    // The answer shape the runner, the editors and the saves use: a text for "single", a list of
    // texts for "multi" and "order", an object of texts for "match"; null for none.
    [[nodiscard]] static core::Json normalizeAnswer(const QString &mode, const core::Json &value);
    // What the person is asked to do ("Pilih satu jawaban", ...).
    [[nodiscard]] QString instruction() const;
    // The kind of question as a label ("Pilihan ganda", "Studi kasus", ...).
    [[nodiscard]] QString typeLabel() const;
};

// One attempt as lists and banners show it.
struct AttemptSummary
{
    QString id;
    QString blueprintId;
    QString title = QStringLiteral("Asesmen");
    QString track;
    QString modeLabel;
    QString status = QStringLiteral("submitted");
    std::optional<QString> startedAt;
    std::optional<QString> deadlineAt;
    std::optional<QString> submittedAt;
    std::optional<QString> tierLabel;
    std::optional<double> score;
    std::optional<bool> passed;
    std::optional<qint64> tier;
    bool flagged = false;
    bool autoSubmitted = false;

    [[nodiscard]] bool active() const { return status == u"active"; }
    [[nodiscard]] bool voided() const { return status == u"voided"; }

    static constexpr const char *kKey = "id";
    [[nodiscard]] static AttemptSummary fromJson(const core::Json &value);
};

// The integrity policy of a running attempt: "ignore", "warn" or "flag".
struct IntegrityState
{
    QString policy = QStringLiteral("ignore");
    [[nodiscard]] static IntegrityState fromJson(const core::Json &value);
};

// A running attempt as starting or reading it returns it.
struct AttemptView
{
    AttemptSummary attempt;
    std::optional<QString> serverNow;
    qint64 remainingSec = 0;
    qint64 durationMin = 0;
    IntegrityState integrity;
    // Sorted by position.
    QList<AsmItem> items;

    [[nodiscard]] bool timed() const { return durationMin > 0; }
    [[nodiscard]] static AttemptView fromJson(const core::Json &value);
};

// The reply of a single or batch save: the seconds left on the attempt's clock.
struct SaveResult
{
    std::optional<qint64> remainingSec;
    [[nodiscard]] static SaveResult fromJson(const core::Json &value);
};

// One integrity observation of the runner: "app_background" or "app_resume" at a server time.
struct IntegrityEvent
{
    QString kind;
    QString at;
    [[nodiscard]] core::Json toJson() const;
};

// A competency badge.
struct AsmBadge
{
    QString id;
    QString track;
    QString trackName;
    QString level;
    QString levelLabel;
    QString title;
    qint64 tier = 1;
    QString tierLabel;
    // The picture's address as sent (a path or a full address); empty draws the medal.
    QString iconUrl;
    std::optional<QString> earnedAt;
    std::optional<double> score;
    bool seen = true;
    // Earned by the attempt of the result it comes with.
    bool isNew = false;
    // The attempt raised the badge's tier.
    bool upgraded = false;

    // The picture's absolute address; none without an address.
    [[nodiscard]] std::optional<QString> iconAbsUrl() const;
    // What the badge views read: the fields above, the image source of the picture (through the
    // image provider, which adds the token only for the program's own origins) and the score text.
    [[nodiscard]] QVariantMap toVariant() const;

    static constexpr const char *kKey = "id";
    [[nodiscard]] static AsmBadge fromJson(const core::Json &value);
    // The badges of a list that have an id.
    [[nodiscard]] static QList<AsmBadge> list(const core::Json &value);
};

// A competency certificate.
struct CertSummary
{
    QString code;
    QString name;
    QString track;
    QString trackName;
    QString level;
    QString levelLabel;
    QString modeLabel;
    QString tierLabel;
    QString verifyUrl;
    QString pdfPath;
    std::optional<double> score;
    std::optional<qint64> tier;
    std::optional<QString> issuedAt;
    std::optional<QString> validUntil;
    bool revoked = false;
    // validUntil parses and lies before the clock's now.
    bool expired = false;

    [[nodiscard]] bool valid() const { return !revoked && !expired; }
    static constexpr const char *kKey = "code";
    [[nodiscard]] static CertSummary fromJson(const core::Json &value);
};

// One unit's score in a result.
struct UnitScore
{
    QString title;
    double score = 0;
    bool competent = false;
    qint64 items = 0;
};

// Learning material suggested after a result.
struct Recommendation
{
    QString unit;
    QString title;
    QString reason;
    QString materiPath;
    double score = 0;
    // The unit the material path names ("…/units/<id>"), else unit.
    [[nodiscard]] QString unitId() const;
};

// One reviewed question of a result.
struct ReviewItem
{
    qint64 pos = 0;
    QString stem;
    bool correct = false;
    // A fraction from 0 to 1.
    double score = 0;
    std::optional<QString> explanation;
    std::optional<QString> refTitle;
    std::optional<QString> refPasal;
    std::optional<QString> refUrl;
    [[nodiscard]] static ReviewItem fromJson(const core::Json &value);
};

// The scored outcome of an attempt.
struct AsmResult
{
    double score = 0;
    double passScore = 70;
    double unitMin = 0;
    bool passed = false;
    QString levelLabel;
    std::optional<qint64> tier;
    std::optional<QString> tierLabel;
    QList<UnitScore> units;
    QList<Recommendation> recommendations;
    qint64 integrityCounted = 0;
    bool integrityFlagged = false;
    std::optional<AsmBadge> badge;
    std::optional<CertSummary> certificate;
    // None: no review offered, as opposed to an empty review.
    std::optional<QList<ReviewItem>> review;
    [[nodiscard]] static AsmResult fromJson(const core::Json &value);
};

// The reply of submitting an attempt or reading its result.
struct ResultView
{
    AttemptSummary attempt;
    AsmResult result;
    [[nodiscard]] static ResultView fromJson(const core::Json &value);
};

// The reply of an integrity report.
struct IntegrityResponse
{
    std::optional<QString> warning;
    bool autoSubmitted = false;
    std::optional<ResultView> result;
    [[nodiscard]] static IntegrityResponse fromJson(const core::Json &value);
};

// A unit covered by a blueprint.
struct BlueprintUnit
{
    QString title;
    qint64 count = 0;
};

// How many attempts a user has of a blueprint.
struct AttemptQuota
{
    qint64 used = 0;
    // 0: no limit.
    qint64 limit = 0;
    std::optional<qint64> remaining;
    std::optional<QString> nextAvailableAt;
    std::optional<QString> reason;
    bool canStart = true;
    // The server's remaining count, else limit − used kept within 0..limit.
    [[nodiscard]] qint64 left() const;
    [[nodiscard]] static AttemptQuota fromJson(const core::Json &value);
};

// The user's best attempt at a blueprint.
struct BestScore
{
    double score = 0;
    bool passed = false;
    std::optional<qint64> tier;
    [[nodiscard]] static std::optional<BestScore> opt(const core::Json &value);
};

// One test a user can take.
struct BlueprintCard
{
    QString id;
    QString title = QStringLiteral("Asesmen");
    QString track;
    QString trackName;
    QString level;
    QString levelLabel;
    QString mode = QStringLiteral("practice");
    QString modeLabel;
    qint64 itemCount = 0;
    qint64 durationMin = 0;
    double passScore = 70;
    double unitMin = 0;
    QList<BlueprintUnit> units;
    AttemptQuota attempts;
    std::optional<BestScore> best;
    QString integrityPolicy = QStringLiteral("ignore");
    QStringList rules;

    [[nodiscard]] bool practice() const { return mode == u"practice"; }
    [[nodiscard]] static BlueprintCard fromJson(const core::Json &value);
};

// A learning unit in a list.
struct UnitBrief
{
    QString id;
    QString track;
    QString title;
    QString summary;
    QStringList competencies;
    std::optional<QString> level;
    std::optional<qint64> estimasiMenit;
    bool read = false;
    qint64 itemCount = 0;
    [[nodiscard]] static UnitBrief fromJson(const core::Json &value);
};

// One reference of a learning unit.
struct UnitReference
{
    QString title;
    std::optional<QString> url;
    std::optional<QString> note;
    [[nodiscard]] static UnitReference fromJson(const core::Json &value);
};

// A learning unit as its reader shows it.
struct UnitDetail : UnitBrief
{
    QString trackName;
    // Only references with a title.
    QList<UnitReference> references;
    std::optional<QString> readAt;
    [[nodiscard]] static UnitDetail fromJson(const core::Json &value);
};

// The reply of reading a unit: the unit, its Markdown body and its neighbours.
struct UnitPage
{
    UnitDetail unit;
    QString markdown;
    std::optional<QString> prev;
    std::optional<QString> next;
    [[nodiscard]] static UnitPage fromJson(const core::Json &value);
};

// One track of the curriculum.
struct AsmTrack
{
    QString id;
    QString name;
    QString description;
    QStringList levels;
    QList<UnitBrief> units;
    QList<BlueprintCard> blueprints;
    qint64 read = 0;
    qint64 total = 0;
    // read / total within 0..1; 0 without units.
    [[nodiscard]] double progress() const;
    [[nodiscard]] static AsmTrack fromJson(const core::Json &value);
};

// The curriculum: its tracks and every unit.
struct Curriculum
{
    QString version;
    QList<AsmTrack> tracks;
    QList<UnitBrief> units;
    [[nodiscard]] static Curriculum fromJson(const core::Json &value);
};

// One axis of the competency radar: a unit and the user's score in it, none without one.
struct RadarUnit
{
    QString title;
    std::optional<double> score;
};

// The competency radar of one track.
struct RadarTrack
{
    QString track;
    QString trackName;
    QList<RadarUnit> units;
    [[nodiscard]] bool hasScores() const;
    [[nodiscard]] static RadarTrack fromJson(const core::Json &value);
};

// The hub's counters.
struct HubStats
{
    qint64 attempts = 0;
    qint64 passed = 0;
    qint64 materiRead = 0;
    qint64 materiTotal = 0;
    std::optional<double> best;
    [[nodiscard]] static HubStats fromJson(const core::Json &value);
};

// The assessment hub: tracks with their tests, badges, certificates, recent attempts and the
// running attempt.
struct AssessmentHub
{
    // Level id to label, in the order first seen.
    std::vector<std::pair<QString, QString>> levels;
    QList<AsmTrack> tracks;
    QList<AsmBadge> badges;
    QList<RadarTrack> radar;
    QList<AttemptSummary> history;
    std::optional<AttemptSummary> active;
    QList<CertSummary> certificates;
    HubStats stats;
    [[nodiscard]] static AssessmentHub fromJson(const core::Json &value);
};

// Whether an answer value counts as given: a non-empty text, list or object, or any other
// non-null value.
[[nodiscard]] bool answerFilled(const core::Json &value);

// A mode's label ("practice" → "Latihan"); any other mode is its own label.
[[nodiscard]] QString asmModeLabel(const QString &mode);
// A level's label ("dasar" → "Dasar"); any other level is its own label.
[[nodiscard]] QString asmLevelLabel(const QString &level);
// A given label unchanged; else "Perunggu", "Perak", "Emas", "Platinum" for tiers 1 to 4, "Tier n"
// for any other, the empty text without a tier.
[[nodiscard]] QString asmTierLabel(std::optional<qint64> tier, const QString &label = {});
// "—" for no score, else the score with one decimal unless it is whole ("87", "87.5").
[[nodiscard]] QString fmtScore(std::optional<double> score);
// "Tanpa batas" below 1, "45 menit", "1 jam", "1 jam 30 menit".
[[nodiscard]] QString fmtMinutes(qint64 minutes);
// "04:59" under an hour, "1:00:00" from an hour on; a negative count is 0.
[[nodiscard]] QString fmtCountdown(qint64 seconds);
// An address made absolute: full addresses unchanged, "/v1/…" on the main API's origin, any other
// path under the main API.
[[nodiscard]] QString asmAbsoluteUrl(const QString &address);

} // namespace velto::assessment
