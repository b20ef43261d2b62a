/*
 * Turns the AI service's usage figures, refusals and job states into what the user sees. Usage is
 * parsed once into UsageToday, whose share feeds usageLevel(). A failed request goes through
 * aiErrorMessage(), which prefers the text aiLimitMessage() builds and falls back to the error's
 * own. Answer depths are compared by rank, not by their place in the table.
 */
#include "features/ai/ai_limits.h"

#include "core/api/api_exception.h"
#include "features/ai/ai_json.h"
#include "features/ai/ai_models.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::ai {

using core::Json;
using json::at;

namespace {

std::optional<double> number(const Json &value)
{
    // A number sent as a string, such as "50", counts as absent here.
    if (!value.is_number())
        return std::nullopt;
    return value.get<double>();
}

int depthRank(const QString &id)
{
    if (id == u"light"_s)
        return 0;
    if (id == u"standard"_s)
        return 1;
    if (id == u"deep"_s)
        return 2;
    return -1;
}

} // namespace

// The first entry must stay the automatic one, because depthLabel() falls back to it for an
// unknown id.
const std::array<AiDepth, 4> aiDepths{{
    {u"auto", u"Otomatis", u"Velto AI memilih sesuai permintaan"},
    {u"light", u"Ringan", u"Cepat & hemat kredit"},
    {u"standard", u"Standar", u"Seimbang untuk dokumen & analisis"},
    {u"deep", u"Mendalam", u"Riset & dokumen panjang, lebih lama"},
}};

UsageToday UsageToday::parse(const Json &usage)
{
    const Json &today = at(usage, "today");
    UsageToday out;
    out.used = number(at(today, "used")).value_or(0);
    const auto limit = number(at(today, "limit"));
    // A limit of zero or less is dropped and means no limit, which also keeps share() from
    // dividing by zero.
    if (limit && *limit > 0)
        out.limit = limit;
    out.remaining = number(at(today, "remaining"));
    // A remainder sent by the server wins; otherwise it is derived, so 12 used of 50 leaves 38.
    if (!out.remaining && out.limit)
        out.remaining = *out.limit - out.used;
    return out;
}

double UsageToday::share() const
{
    return limit ? std::clamp(used / *limit, 0.0, 1.0) : 0.0;
}

QString UsageToday::text() const
{
    if (!limit)
        return numberText(used) + u" kredit hari ini"_s;
    return u"Sisa %1 dari %2 kredit hari ini"_s.arg(numberText(remaining.value_or(0)),
                                                    numberText(*limit));
}

UsageLevel usageLevel(double share)
{
    // The higher threshold is tested first. With a limit of 50, the warning starts at 40 credits
    // used and exhaustion at 50.
    if (share >= 1)
        return UsageLevel::Exhausted;
    if (share >= 0.8)
        return UsageLevel::Warning;
    return UsageLevel::Normal;
}

QString numberText(double value)
{
    if (value == std::trunc(value))
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'f', 1);
}

std::optional<QString> aiLimitMessage(const std::optional<QString> &code, const Json *body,
                                      const QString &message)
{
    if (!code ||
        (*code != u"quota_exceeded"_s && *code != u"rate_limited"_s && *code != u"ai_blocked"_s))
        return std::nullopt;
    // Without a body the lookups below run on an empty object and find nothing. The reference
    // keeps the temporary alive to the end of the function.
    const Json &map = body ? *body : Json::object();
    QString server = message;
    if (server.isEmpty())
        server = json::text(at(map, "message")).value_or(QString());
    if (server.isEmpty())
        server = json::text(at(map, "error")).value_or(QString());
    server = server.trimmed();
    // A server text that already mentions the admin, a WIB time or seconds is specific enough to
    // show as it is. The match is case-sensitive; other texts are replaced below, except for a
    // blocked account.
    if (!server.isEmpty() &&
        (server.contains(u"admin"_s) || server.contains(u"WIB"_s) || server.contains(u"detik"_s)))
        return server;
    const QString admin =
        json::str(at(map, "adminScreen")).value_or(u"VELTO ID → Admin → Penggunaan Velto AI"_s);
    auto numberOf = [&](const char *key) {
        const auto n = number(at(map, key));
        return n ? numberText(*n) : QString();
    };
    if (*code == u"quota_exceeded"_s) {
        // Any period other than "month", including a missing one, reads as daily.
        const QString period =
            json::text(at(map, "period")) == u"month"_s ? u"bulanan"_s : u"harian"_s;
        const QString used = numberOf("used");
        const QString limit = numberOf("limit");
        QString text = u"Kuota %1 Velto AI Anda sudah habis"_s.arg(period);
        // The figures appear only when both are known, since one alone would leave the sentence
        // incomplete.
        if (!used.isEmpty() && !limit.isEmpty())
            text += u" (terpakai %1 dari %2 kredit)"_s.arg(used, limit);
        text += u'.';
        if (const auto reset = json::str(at(map, "resetAtLabel")))
            text += u" Kuota terisi ulang %1."_s.arg(*reset);
        text += u" Butuh lebih? Minta admin menaikkan batas Anda di %1."_s.arg(admin);
        return text;
    }
    if (*code == u"rate_limited"_s) {
        const QString limit = numberOf("limit");
        const QString retry = numberOf("retryAfter");
        QString text = u"Terlalu banyak permintaan ke Velto AI"_s;
        if (!limit.isEmpty())
            text += u": batasnya %1 permintaan per menit"_s.arg(limit);
        text += u'.';
        text += retry.isEmpty() ? u" Tunggu sebentar lalu coba lagi."_s
                                : u" Coba lagi dalam %1 detik."_s.arg(retry);
        text += u" Batas laju diatur admin di %1."_s.arg(admin);
        return text;
    }
    // Only "ai_blocked" gets this far, and here any non-blank server text is preferred to the
    // built-in one.
    if (!server.isEmpty())
        return server;
    return u"Akses Velto AI untuk akun Anda sedang dinonaktifkan admin. Hubungi admin VELTO ID "
           u"untuk membukanya."_s;
}

QString aiErrorMessage(const core::ApiException &error)
{
    return aiLimitMessage(error.code(), error.body(), error.message()).value_or(error.message());
}

QString depthLabel(const QString &id)
{
    for (const AiDepth &depth : aiDepths) {
        if (id == QStringView(depth.id))
            return QString::fromUtf16(depth.label);
    }
    return QString::fromUtf16(aiDepths[0].label);
}

bool depthAllowed(const QString &depth, const std::optional<QString> &maxDepth)
{
    if (depth == u"auto"_s || !maxDepth)
        return true;
    const int cap = depthRank(*maxDepth);
    const int wanted = depthRank(depth);
    // An id without a rank, on either side, sets no bound. Under "standard" (1), "light" (0)
    // passes and "deep" (2) does not.
    return cap < 0 || wanted < 0 || wanted <= cap;
}

JobTone jobTone(const AiJob &job)
{
    // The first test that holds decides the tone; a job that meets none of them is neutral.
    if (job.succeeded())
        return JobTone::Ok;
    if (job.failed())
        return JobTone::Bad;
    if (job.active())
        return JobTone::Info;
    return JobTone::Neutral;
}

} // namespace velto::ai
