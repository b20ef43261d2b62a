#include "features/assessment/assessment_api.h"

#include "core/api/auth_image_provider.h"
#include "core/api/vov_oda.h"
#include "core/clock.h"
#include "core/json_text.h"

#include <QDateTime>
#include <QHash>

#include <cmath>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::assessment {

namespace {

AssessmentApi *g_assessmentOverride = nullptr;

const Json &asmMember(const Json &map, const char *key)
{
    static const Json none;
    if (!map.is_object())
        return none;
    const auto it = map.find(key);
    return it == map.end() ? none : *it;
}

// Text as sent (numbers in their text form); none for null or an empty text.
std::optional<QString> asmText(const Json &value)
{
    QString text;
    if (value.is_string())
        text = QString::fromStdString(value.get<std::string>());
    else if (value.is_number_integer())
        text = QString::number(value.get<qint64>());
    else if (value.is_number())
        text = QString::number(value.get<double>());
    else if (value.is_boolean())
        text = value.get<bool>() ? u"true"_s : u"false"_s;
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

QString asmString(const Json &value)
{
    return asmText(value).value_or(QString());
}

std::optional<double> asmNumber(const Json &value)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_string()) {
        bool ok = false;
        const double parsed = QString::fromStdString(value.get<std::string>()).toDouble(&ok);
        if (ok)
            return parsed;
    }
    return std::nullopt;
}

} // namespace

AsmBadge AsmBadge::fromJson(const Json &value)
{
    AsmBadge badge;
    badge.id = asmString(asmMember(value, "id"));
    badge.track = asmString(asmMember(value, "track"));
    badge.trackName = asmText(asmMember(value, "trackName")).value_or(badge.track);
    badge.level = asmString(asmMember(value, "level"));
    badge.levelLabel = asmText(asmMember(value, "levelLabel")).value_or(asmLevelLabel(badge.level));
    badge.title = asmText(asmMember(value, "title"))
                      .value_or(badge.track + u" · "_s + asmLevelLabel(badge.level));
    badge.tier = static_cast<qint64>(std::trunc(asmNumber(asmMember(value, "tier")).value_or(1)));
    badge.tierLabel = asmText(asmMember(value, "tierLabel")).value_or(asmTierLabel(badge.tier));
    // An address sent empty means no picture; only a missing one takes the badge's own address.
    const Json &icon = asmMember(value, "iconUrl");
    if (icon.is_string())
        badge.iconUrl = QString::fromStdString(icon.get<std::string>());
    else if (!badge.id.isEmpty())
        badge.iconUrl = u"/v1/assessment/badge-icons/"_s + badge.id + u".svg"_s;
    badge.earnedAt = asmText(asmMember(value, "earnedAt"));
    badge.score = asmNumber(asmMember(value, "score"));
    const Json &seen = asmMember(value, "seen");
    badge.seen = !(seen.is_boolean() && !seen.get<bool>());
    return badge;
}

std::optional<QString> AsmBadge::iconAbsUrl() const
{
    if (iconUrl.isEmpty())
        return std::nullopt;
    return asmAbsoluteUrl(iconUrl);
}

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
        {u"seen"_s, seen}};
}

QList<AsmBadge> AsmBadge::list(const Json &value)
{
    QList<AsmBadge> badges;
    if (!value.is_array())
        return badges;
    for (const Json &entry : value) {
        if (!entry.is_object())
            continue;
        AsmBadge badge = fromJson(entry);
        if (!badge.id.isEmpty())
            badges.append(std::move(badge));
    }
    return badges;
}

CertSummary CertSummary::fromJson(const Json &value)
{
    CertSummary cert;
    cert.code = asmString(asmMember(value, "code"));
    cert.track = asmString(asmMember(value, "track"));
    cert.level = asmString(asmMember(value, "level"));
    cert.issuedAt = asmText(asmMember(value, "issuedAt"));
    cert.validUntil = asmText(asmMember(value, "validUntil"));
    const Json &revoked = asmMember(value, "revoked");
    cert.revoked = revoked.is_boolean() && revoked.get<bool>();
    if (cert.validUntil) {
        const QDateTime until = QDateTime::fromString(*cert.validUntil, Qt::ISODateWithMs);
        cert.expired = until.isValid() && until < core::Clock::instance().now();
    }
    return cert;
}

QString fmtScore(std::optional<double> score)
{
    if (!score)
        return u"—"_s;
    if (*score == std::floor(*score))
        return QString::number(static_cast<qint64>(*score));
    return QString::number(*score, 'f', 1);
}

QString asmLevelLabel(const QString &level)
{
    static const QHash<QString, QString> labels{{u"dasar"_s, u"Dasar"_s},
                                                {u"terampil"_s, u"Terampil"_s},
                                                {u"mahir"_s, u"Mahir"_s},
                                                {u"ahli"_s, u"Ahli"_s}};
    return labels.value(level, level);
}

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

QString asmAbsoluteUrl(const QString &address)
{
    if (address.startsWith(u"http://"_s) || address.startsWith(u"https://"_s))
        return address;
    QString origin = core::VovOda::defaultBaseUrl();
    while (origin.endsWith(u'/'))
        origin.chop(1);
    if (origin.endsWith(u"/v1"_s))
        origin.chop(3);
    if (address.startsWith(u"/v1/"_s))
        return origin + address;
    return origin + u"/v1"_s + (address.startsWith(u'/') ? address : u'/' + address);
}

AssessmentApi::AssessmentApi(core::VovOda &api) : m_api(api) {}

AssessmentApi &AssessmentApi::instance()
{
    if (g_assessmentOverride)
        return *g_assessmentOverride;
    static AssessmentApi process(core::VovOda::instance());
    return process;
}

void AssessmentApi::setInstance(AssessmentApi *api)
{
    g_assessmentOverride = api;
}

QCoro::Task<QList<AsmBadge>> AssessmentApi::badges()
{
    const Json answer = co_await m_api.get(u"/assessment/badges"_s);
    co_return AsmBadge::list(asmMember(answer, "badges"));
}

QCoro::Task<QList<CertSummary>> AssessmentApi::certificates()
{
    const Json answer = co_await m_api.get(u"/assessment/certificates"_s);
    QList<CertSummary> certificates;
    const Json &list = asmMember(answer, "certificates");
    if (list.is_array())
        for (const Json &entry : list)
            if (entry.is_object())
                if (CertSummary cert = CertSummary::fromJson(entry); !cert.code.isEmpty())
                    certificates.append(std::move(cert));
    co_return certificates;
}

QCoro::Task<> AssessmentApi::badgesSeen(QStringList ids)
{
    if (ids.isEmpty())
        co_return;
    Json list = Json::array();
    for (const QString &id : ids)
        list.push_back(core::utf8(id));
    Json body = Json::object();
    body["ids"] = std::move(list);
    QString path = u"/assessment/badges/seen"_s;
    co_await m_api.post(std::move(path), std::move(body));
}

} // namespace velto::assessment
