#include "features/assessment/hub_state.h"

#include "core/api/api_exception.h"
#include "core/api_path.h"
#include "core/async.h"
#include "core/format/formatters.h"
#include "features/assessment/asm_log.h"
#include "features/assessment/assessment_api.h"

#include <QDateTime>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace velto::assessment {

HubState::HubState(QObject *parent) : QObject(parent) {}

void HubState::load()
{
    core::detach(fetch(), lcAssessment(), "hub load");
}

QCoro::Task<> HubState::fetch()
{
    QPointer<HubState> self(this);
    try {
        AssessmentHub hub = co_await AssessmentApi::instance().hub();
        if (!self)
            co_return;
        m_hub = std::move(hub);
        m_error.clear();
    } catch (const core::ApiException &e) {
        if (!self)
            co_return;
        m_error = e.message();
    } catch (...) {
        if (!self)
            co_return;
        m_error = u"Terjadi kesalahan. Coba lagi."_s;
    }
    Q_EMIT changed();
}

QVariantMap HubState::active() const
{
    if (!m_hub || !m_hub->active)
        return {};
    const AttemptSummary &a = *m_hub->active;
    return {{u"title"_s, a.title},
            {u"subtitle"_s, a.modeLabel},
            {u"location"_s, u"/assessment/attempt/"_s + core::pathSegment(a.id)}};
}

QVariantMap HubState::tileOf(const BlueprintCard &c)
{
    const AttemptQuota &q = c.attempts;
    QString quota;
    const QDateTime next = q.nextAvailableAt
                               ? QDateTime::fromString(*q.nextAvailableAt, Qt::ISODateWithMs)
                               : QDateTime();
    if (q.limit == 0)
        quota = u"Percobaan tanpa batas"_s;
    else if (q.canStart || !next.isValid())
        quota = u"Sisa "_s + QString::number(q.left()) + u" dari "_s + QString::number(q.limit) +
                u" percobaan"_s;
    else
        quota = u"Tersedia lagi "_s + core::formatDate(*q.nextAvailableAt);
    return {{u"id"_s, c.id},
            {u"mode"_s, c.mode},
            {u"modeLabel"_s, c.modeLabel.toUpper()},
            {u"title"_s, c.title},
            {u"level"_s, c.levelLabel},
            {u"items"_s, QString::number(c.itemCount) + u" soal"_s},
            {u"duration"_s, fmtMinutes(c.durationMin)},
            {u"pass"_s, u"Lulus ≥ "_s + fmtScore(c.passScore)},
            {u"quota"_s, quota},
            {u"canStart"_s, q.canStart},
            {u"hasBest"_s, c.best.has_value()},
            {u"best"_s, c.best ? fmtScore(c.best->score) : QString()},
            {u"bestPassed"_s, c.best && c.best->passed},
            {u"bestTier"_s, c.best ? c.best->tier.value_or(0) : 0},
            {u"location"_s, u"/assessment/test/"_s + core::pathSegment(c.id)}};
}

QVariantMap HubState::rowOf(const AttemptSummary &a)
{
    const QString status = a.voided()                 ? u"voided"_s
                           : a.active()               ? u"active"_s
                           : a.passed.value_or(false) ? u"passed"_s
                                                      : u"failed"_s;
    const QString label = status == u"voided"   ? u"Dibatalkan"_s
                          : status == u"active" ? u"Berlangsung"_s
                          : status == u"passed" ? u"Lulus"_s
                                                : u"Belum lulus"_s;
    QString meta = a.modeLabel + u" · "_s +
                   core::formatDate(a.submittedAt.value_or(a.startedAt.value_or(QString())));
    if (a.autoSubmitted)
        meta += u" · otomatis"_s;
    const QString segment = core::pathSegment(a.id);
    return {{u"score"_s, a.active() ? u"…"_s : fmtScore(a.score)},
            {u"title"_s, a.title},
            {u"meta"_s, meta},
            {u"status"_s, status},
            {u"statusLabel"_s, label},
            {u"tier"_s, a.tier.value_or(0)},
            {u"tierLabel"_s,
             a.tier ? asmTierLabel(a.tier, a.tierLabel.value_or(QString())) : QString()},
            {u"flagged"_s, a.flagged},
            {u"location"_s, a.active() ? u"/assessment/attempt/"_s + segment
                                       : u"/assessment/result/"_s + segment}};
}

QVariantList HubState::tests() const
{
    QVariantList out;
    if (m_hub)
        for (const AsmTrack &track : m_hub->tracks)
            for (const BlueprintCard &card : track.blueprints)
                out.append(tileOf(card));
    return out;
}

QVariantList HubState::history() const
{
    QVariantList out;
    if (m_hub)
        for (const AttemptSummary &a : m_hub->history)
            out.append(rowOf(a));
    return out;
}

HistoryState::HistoryState(QObject *parent) : QObject(parent) {}

void HistoryState::load()
{
    core::detach(fetch(), lcAssessment(), "history load");
}

QCoro::Task<> HistoryState::fetch()
{
    QPointer<HistoryState> self(this);
    try {
        const QList<AttemptSummary> attempts = co_await AssessmentApi::instance().history();
        if (!self)
            co_return;
        QVariantList rows;
        for (const AttemptSummary &a : attempts)
            rows.append(HubState::rowOf(a));
        m_rows = std::move(rows);
        m_error.clear();
    } catch (const core::ApiException &e) {
        if (!self)
            co_return;
        m_error = e.message();
    } catch (...) {
        if (!self)
            co_return;
        m_error = u"Terjadi kesalahan. Coba lagi."_s;
    }
    Q_EMIT changed();
}

} // namespace velto::assessment

#include "moc_hub_state.cpp"
