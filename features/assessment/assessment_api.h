#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace velto::core {
class VovOda;
}

namespace velto::assessment {

// A competency badge earned in an assessment.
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

    // The picture's absolute address; none without an address.
    [[nodiscard]] std::optional<QString> iconAbsUrl() const;
    // What the badge views read: the fields above, the image source of the picture (through the
    // image provider, which adds the token only for the program's own origins) and the score text.
    [[nodiscard]] QVariantMap toVariant() const;

    [[nodiscard]] static AsmBadge fromJson(const core::Json &value);
    // The badges of a list that have an id.
    [[nodiscard]] static QList<AsmBadge> list(const core::Json &value);
};

// A certificate of a passed assessment.
struct CertSummary
{
    QString code;
    QString track;
    QString level;
    std::optional<QString> issuedAt;
    std::optional<QString> validUntil;
    bool revoked = false;
    // validUntil parses and lies before the clock's now.
    bool expired = false;

    [[nodiscard]] static CertSummary fromJson(const core::Json &value);
};

// "—" for no score, else the score with one decimal unless it is whole ("87", "87.5").
[[nodiscard]] QString fmtScore(std::optional<double> score);
// A level's label ("dasar" → "Dasar"); any other level is its own label.
[[nodiscard]] QString asmLevelLabel(const QString &level);
// A given label unchanged; else "Perunggu", "Perak", "Emas", "Platinum" for tiers 1 to 4, "Tier n"
// for any other, the empty text without a tier.
[[nodiscard]] QString asmTierLabel(std::optional<qint64> tier, const QString &label = {});
// An address made absolute: full addresses unchanged, "/v1/…" on the main API's origin, any other
// path under the main API.
[[nodiscard]] QString asmAbsoluteUrl(const QString &address);

// What other features use of the assessment service: the user's competency badges and
// certificates, and telling the server which badges were shown.
class AssessmentApi
{
public:
    explicit AssessmentApi(core::VovOda &api);

    // The process facade over the process client; setInstance replaces it (tests), nullptr
    // restores it.
    static AssessmentApi &instance();
    static void setInstance(AssessmentApi *api);

    QCoro::Task<QList<AsmBadge>> badges();
    QCoro::Task<QList<CertSummary>> certificates();
    // Sends nothing for an empty list.
    QCoro::Task<> badgesSeen(QStringList ids);

private:
    core::VovOda &m_api;
};

} // namespace velto::assessment
