/*
 * Matches competency badges with their certificates, builds the rows that show them and answers
 * whether the assessment feature is on. asmBadgeRow asks certFor once, and that result decides the
 * label's ending, the certificate flag and the route, so the three agree. The feature answer comes
 * from a process-wide override if one is set, otherwise from the feature set.
 */
#include "features/engagement/engage_asm.h"

#include "core/features/features_controller.h"
#include "core/format/formatters.h"
#include "features/engagement/engage_json.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::engage {

using assessment::AsmBadge;
using assessment::CertSummary;

std::optional<CertSummary> certFor(const AsmBadge &badge, const QList<CertSummary> &certificates)
{
    QList<CertSummary> own;
    for (const CertSummary &cert : certificates)
        if (cert.track == badge.track && cert.level == badge.level && !cert.revoked)
            own.append(cert);
    if (own.isEmpty())
        return std::nullopt;
    // Dates are compared as text, which follows time only while they share a sortable form such as
    // ISO 8601; a missing date sorts last in its group. A valid certificate from 2022 comes before
    // an expired one from 2024.
    std::stable_sort(own.begin(), own.end(), [](const CertSummary &a, const CertSummary &b) {
        if (a.expired != b.expired)
            return !a.expired;
        return a.issuedAt.value_or(QString()) > b.issuedAt.value_or(QString());
    });
    return own.first();
}

QVariantMap asmBadgeRow(const AsmBadge &badge, bool isNew, const QList<CertSummary> &certificates)
{
    QStringList details;
    if (badge.earnedAt)
        details.append(u"Diraih "_s + core::formatDate(*badge.earnedAt));
    if (badge.score)
        details.append(u"skor "_s + assessment::fmtScore(badge.score));
    const std::optional<CertSummary> cert = certFor(badge, certificates);
    QString label = u"Lencana asesmen "_s + badge.title + u", "_s + badge.trackName +
                    u" tingkat "_s + badge.levelLabel + u", "_s + badge.tierLabel;
    if (!details.isEmpty())
        label += u", "_s + details.join(u" · "_s);
    if (isNew)
        label += u", baru"_s;
    label += cert ? u". Buka sertifikat"_s : u". Buka asesmen"_s;

    // The inserts follow toVariant because insert replaces an existing key, so the values set here
    // win.
    QVariantMap row = badge.toVariant();
    row.insert(u"isNew"_s, isNew);
    row.insert(u"details"_s, details.join(u" · "_s));
    row.insert(u"accessibleLabel"_s, label);
    row.insert(u"hasCertificate"_s, cert.has_value());
    row.insert(u"route"_s,
               cert ? u"/assessment/certificate/"_s + uriComponent(cert->code) : u"/assessment"_s);
    return row;
}

namespace {
std::optional<bool> g_assessmentFlagOverride;
} // namespace

bool assessmentEnabled()
{
    // The test is on the optional, not on its value: an override of false also counts.
    if (g_assessmentFlagOverride)
        return *g_assessmentFlagOverride;
    return core::FeaturesController::instance().has(u"assessment"_s);
}

void setAssessmentEnabledOverride(std::optional<bool> enabled)
{
    g_assessmentFlagOverride = enabled;
}

} // namespace velto::engage
