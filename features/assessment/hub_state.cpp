/*
 * Loads the assessment hub and shapes it, piece by piece, into the maps and lists that QML shows.
 * m_hub holds the last loaded hub, and the getters return empty or neutral values until it is set.
 * m_selected names the track whose card, tests and radar are shown; onLoaded() corrects it after
 * each load and starts the celebration of unseen badges, which celebrationClosed() later reports
 * as seen. HistoryState loads the whole list of attempts separately and builds its rows with
 * HubState::rowOf(), so both pages show an attempt alike.
 */
#include "features/assessment/hub_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/format/formatters.h"
#include "features/assessment/asm_celebration.h"
#include "features/assessment/asm_handover.h"
#include "features/assessment/asm_log.h"
#include "features/assessment/assessment_api.h"

#include <QDateTime>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::assessment {

namespace {

// Shared by history() and historyMore(), so that the cut and the hint that more exists agree.
constexpr int kHistoryShown = 5;

int rankOf(const QStringList &order, const QString &key)
{
    // A key that is not in the list ranks after all known ones: in a list of four, the third entry
    // gives 2 and an unknown key gives 4.
    const auto at = order.indexOf(key);
    return at < 0 ? static_cast<int>(order.size()) : static_cast<int>(at);
}

QString materiOf(const QString &track)
{
    if (track.isEmpty())
        return u"/assessment/materi"_s;
    // The id is one encoded query value: it can never add a parameter.
    return u"/assessment/materi?track="_s + QString::fromUtf8(QUrl::toPercentEncoding(track));
}

} // namespace

HubState::HubState(QObject *parent) : QObject(parent) {}

void HubState::setInitialTrack(const QString &track)
{
    // Counts only before the first hub arrives; after that it would overwrite the user's choice.
    // The id is not checked here, since the tracks are not known yet; onLoaded() does that.
    if (m_hub)
        return;
    m_selected = track;
    Q_EMIT changed();
}

void HubState::load()
{
    const int generation = m_load.begin();
    Q_EMIT changed();
    core::detach(core::settleLoad(
                     this, m_load, generation, AssessmentApi::instance().hub(),
                     [this](AssessmentHub hub) {
                         m_hub = std::move(hub);
                         onLoaded();
                     },
                     asmLoadFailure),
                 lcAssessment(), "hub load");
}

void HubState::onLoaded()
{
    // A selection that the new hub still contains survives a reload. An empty or unknown one falls
    // back to the first track, or to an empty id when there are no tracks.
    const auto known = std::any_of(m_hub->tracks.cbegin(), m_hub->tracks.cend(),
                                   [&](const AsmTrack &t) { return t.id == m_selected; });
    if (m_selected.isEmpty() || !known)
        m_selected = m_hub->tracks.isEmpty() ? QString() : m_hub->tracks.first().id;
    QList<AsmBadge> unseen;
    for (const AsmBadge &b : m_hub->badges)
        if (!b.seen)
            unseen.append(b);
    // The flag is set only once there is something to celebrate, so a first load without unseen
    // badges leaves the celebration open for a later one. After it has run, further reloads stay
    // quiet.
    if (m_celebrationDone || unseen.isEmpty())
        return;
    m_celebrationDone = true;
    // The ids are remembered apart from the hub, because a reload may replace m_hub before the
    // celebration is closed, and the report must name the badges that were celebrated.
    m_celebrated.clear();
    for (const AsmBadge &b : unseen)
        m_celebrated.append(b.id);
    // After the frame that shows the loaded hub, and only while the page lives.
    const QVariantList entries = celebrateAsmBadges(unseen);
    QTimer::singleShot(0, this, [this, entries] { Q_EMIT celebrate(entries, true); });
}

void HubState::replayBadge(int index)
{
    // The index comes from outside, so negative and too large values are ignored.
    if (!m_hub || index < 0 || index >= m_hub->badges.size())
        return;
    // Sends false where the first celebration sends true, and leaves m_celebrated alone: a replay
    // adds nothing to the report.
    Q_EMIT celebrate(celebrateAsmBadges({m_hub->badges[index]}), false);
}

void HubState::celebrationClosed(bool report)
{
    if (!report || m_celebrated.isEmpty())
        return;
    // The ids come in as a parameter and not as a capture. A parameter lives in the coroutine
    // frame, while a capture would live in this local lambda object, which is destroyed when the
    // function returns, possibly with the request still running.
    auto send = [](QStringList ids) -> QCoro::Task<> {
        try {
            co_await AssessmentApi::instance().badgesSeen(std::move(ids));
        } catch (...) {
            // The server keeps them unseen: the next hub celebrates them again.
        }
    };
    // The exchange empties the list before the request has finished, so closing a second time
    // sends nothing. A failed report is therefore not repeated from this list.
    core::detach(send(std::exchange(m_celebrated, {})), lcAssessment(), "hub badges seen");
}

void HubState::selectTrack(const QString &id)
{
    if (id == m_selected)
        return;
    // The id is not compared with the tracks; with an unknown one shownTrack() falls back to the
    // first track.
    m_selected = id;
    Q_EMIT changed();
}

const AsmTrack *HubState::shownTrack() const
{
    // A result other than null means that m_hub is set, which trackCard() and radar() rely on when
    // they read it without a check of their own. The pointer leads into m_hub, so it must not be
    // kept across a load.
    if (!m_hub || m_hub->tracks.isEmpty())
        return nullptr;
    for (const AsmTrack &t : m_hub->tracks)
        if (t.id == m_selected)
            return &t;
    return &m_hub->tracks.first();
}

QVariantMap HubState::hero() const
{
    if (!m_hub)
        return {};
    const HubStats &s = m_hub->stats;
    // Only certificates that pass valid() are counted, whereas the badge figure below is the size
    // of the whole list.
    const auto valid = std::count_if(m_hub->certificates.cbegin(), m_hub->certificates.cend(),
                                     [](const CertSummary &c) { return c.valid(); });
    // The figures go out as finished text, except the fraction: 3 of 12 units gives "3/12" and
    // 0.25. A total of 0 gives the fraction 0.0 instead of a division by zero.
    return {{u"best"_s, fmtScore(s.best)},
            {u"bestCaption"_s, s.best ? u"skor terbaik"_s : u"belum ada skor"_s},
            {u"attempts"_s, QString::number(s.attempts)},
            {u"passed"_s, QString::number(s.passed)},
            {u"badges"_s, QString::number(m_hub->badges.size())},
            {u"certificates"_s, QString::number(valid)},
            {u"read"_s, QString::number(s.materiRead) + u"/"_s + QString::number(s.materiTotal)},
            {u"readFraction"_s, s.materiTotal > 0 ? static_cast<double>(s.materiRead) /
                                                        static_cast<double>(s.materiTotal)
                                                  : 0.0}};
}

QVariantMap HubState::active() const
{
    if (!m_hub || !m_hub->active)
        return {};
    const AttemptSummary &a = *m_hub->active;
    QString deadline;
    // A deadline that does not parse as an ISO date leaves the line empty, so the page shows no
    // half-finished sentence.
    if (a.deadlineAt && QDateTime::fromString(*a.deadlineAt, Qt::ISODateWithMs).isValid())
        deadline = u"Batas waktu "_s + core::formatDate(*a.deadlineAt, true) +
                   u" · waktu tetap berjalan"_s;
    return {{u"title"_s, a.title},
            {u"deadline"_s, deadline},
            {u"location"_s, u"/assessment/attempt/"_s + core::pathSegment(a.id)}};
}

QVariantList HubState::tracks() const
{
    QVariantList out;
    if (m_hub)
        for (const AsmTrack &t : m_hub->tracks)
            out.append(QVariantMap{{u"id"_s, t.id},
                                   {u"name"_s, t.name},
                                   {u"label"_s, u"Track "_s + t.id + u": "_s + t.name}});
    return out;
}

QVariantMap HubState::trackCard() const
{
    const AsmTrack *t = shownTrack();
    if (!t)
        return {};
    QStringList levels;
    // The hub's own name for a level comes first; if it is missing or empty, asmLevelLabel()
    // supplies one. Each level thus gives one entry, in the order of the track.
    for (const QString &level : t->levels) {
        QString label;
        for (const auto &[id, text] : m_hub->levels)
            if (id == level && !text.isEmpty()) {
                label = text;
                break;
            }
        levels.append(label.isEmpty() ? asmLevelLabel(level) : label);
    }
    return {{u"id"_s, t->id},
            {u"name"_s, t->name},
            {u"units"_s, QString::number(t->total) + u" unit materi"_s},
            {u"description"_s, t->description},
            {u"levels"_s, levels},
            {u"progressLine"_s,
             QString::number(t->read) + u"/"_s + QString::number(t->total) + u" dibaca"_s},
            {u"progress"_s, t->progress()},
            {u"location"_s, materiOf(t->id)}};
}

QList<BlueprintCard> HubState::sortedBlueprints(QList<BlueprintCard> blueprints)
{
    static const QStringList levels{u"dasar"_s, u"terampil"_s, u"mahir"_s, u"ahli"_s};
    static const QStringList modes{u"practice"_s, u"internal"_s, u"proctored"_s, u"recruitment"_s};
    // Level decides first and mode second. "terampil/practice", "dasar/proctored" and
    // "dasar/internal" come out as "dasar/internal", "dasar/proctored", "terampil/practice". The
    // sort is stable, so cards with equal ranks, unknown ones included, keep the order they came
    // in. The list is a copy, so the hub itself is not reordered.
    std::stable_sort(blueprints.begin(), blueprints.end(),
                     [](const BlueprintCard &a, const BlueprintCard &b) {
                         const int la = rankOf(levels, a.level);
                         const int lb = rankOf(levels, b.level);
                         if (la != lb)
                             return la < lb;
                         return rankOf(modes, a.mode) < rankOf(modes, b.mode);
                     });
    return blueprints;
}

QVariantList HubState::tests() const
{
    QVariantList out;
    if (const AsmTrack *t = shownTrack())
        for (const BlueprintCard &card : sortedBlueprints(t->blueprints))
            out.append(tileOf(card));
    return out;
}

QVariantMap HubState::radar() const
{
    const AsmTrack *t = shownTrack();
    if (!t)
        return {};
    for (const RadarTrack &r : m_hub->radar) {
        if (r.track != t->id)
            continue;
        // The first entry for the track decides: without units the result is an empty map, the
        // same as when the track has no entry.
        if (r.units.isEmpty())
            return {};
        QVariantList units;
        // A unit without a score gets a null value, which keeps it apart from a real score of 0.
        // For "passed" it does count as 0, so it fails the fixed mark of 70, while a score of
        // exactly 70 passes.
        for (const RadarUnit &u : r.units)
            units.append(QVariantMap{{u"title"_s, u.title},
                                     {u"score"_s, u.score ? QVariant(*u.score) : QVariant()},
                                     {u"scoreText"_s, fmtScore(u.score)},
                                     {u"passed"_s, u.score.value_or(0) >= 70}});
        return {{u"hasScores"_s, r.hasScores()},
                {u"caption"_s, u"Skor terbaik per unit · "_s + r.trackName},
                {u"units"_s, units}};
    }
    return {};
}

QVariantList HubState::badges() const
{
    QVariantList out;
    if (m_hub)
        for (const AsmBadge &b : m_hub->badges)
            out.append(b.toVariant());
    return out;
}

QVariantList HubState::certificates() const
{
    QVariantList out;
    if (!m_hub)
        return out;
    for (const CertSummary &c : m_hub->certificates) {
        // Revoked is tested before expired, in the same order as on the certificate's own page, so
        // both show the same status.
        const QString status = c.revoked   ? u"Dicabut"_s
                               : c.expired ? u"Kedaluwarsa"_s
                                           : u"Berlaku"_s;
        const QString tone = c.revoked ? u"bad"_s : c.expired ? u"warn"_s : u"ok"_s;
        out.append(QVariantMap{{u"title"_s, c.trackName + u" · "_s + c.levelLabel},
                               {u"line"_s, c.code + u" · berlaku s.d. "_s +
                                               core::formatDate(c.validUntil.value_or(QString()))},
                               {u"status"_s, status},
                               {u"tone"_s, tone},
                               {u"tier"_s, c.tier.value_or(0)},
                               {u"tierLabel"_s, c.tierLabel}});
    }
    return out;
}

QString HubState::openCertificate(int index)
{
    // The index refers to the list from certificates(), which adds one entry per certificate
    // without skipping, so positions match.
    if (!m_hub || index < 0 || index >= m_hub->certificates.size())
        return {};
    const CertSummary &c = m_hub->certificates[index];
    // Must happen before the caller goes to the returned location: CertificateState::load() first
    // asks for a handed-over certificate and requests the list only without one.
    handCertificate(c);
    return u"/assessment/certificate/"_s + core::pathSegment(c.code);
}

QVariantList HubState::history() const
{
    QVariantList out;
    // Takes the first entries as the service ordered them; with fewer than the limit, mid() simply
    // returns what there is.
    if (m_hub)
        for (const AttemptSummary &a : m_hub->history.mid(0, kHistoryShown))
            out.append(rowOf(a));
    return out;
}

bool HubState::historyMore() const
{
    // Strictly more: five attempts give false, as all of them are shown, and six give true.
    return m_hub && m_hub->history.size() > kHistoryShown;
}

QString HubState::materiLocation() const
{
    // Uses the selection itself and not shownTrack(), so it works before the hub is loaded, with
    // the initial track or without any.
    return materiOf(m_selected);
}

QVariantMap HubState::tileOf(const BlueprintCard &c)
{
    const AttemptQuota &q = c.attempts;
    QString quota;
    // A missing date and one that does not parse both end as an invalid QDateTime, so one
    // isValid() check below covers the two.
    const QDateTime next = q.nextAvailableAt
                               ? QDateTime::fromString(*q.nextAvailableAt, Qt::ISODateWithMs)
                               : QDateTime();
    // A limit of 0 means no limit. Otherwise the remaining attempts are shown, such as "Sisa 2
    // dari 3 percobaan", unless starting is blocked and a valid date is known; then that date is
    // shown. The last branch may dereference nextAvailableAt because a valid date can only come
    // from a value that is set.
    if (q.limit == 0)
        quota = u"Percobaan tanpa batas"_s;
    else if (q.canStart || !next.isValid())
        quota = u"Sisa "_s + QString::number(q.left()) + u" dari "_s + QString::number(q.limit) +
                u" percobaan"_s;
    else
        quota = u"Tersedia lagi "_s + core::formatDate(*q.nextAvailableAt);
    // Without a best attempt, the best score is empty, "bestPassed" is false and the tier is 0;
    // "hasBest" tells this apart from a real result.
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
    // The order matters: voided outranks active, and both outrank the verdict. An attempt that is
    // neither and has no verdict counts as "failed". The label below is derived from this key, so
    // the two cannot disagree.
    const QString status = a.voided()                 ? u"voided"_s
                           : a.active()               ? u"active"_s
                           : a.passed.value_or(false) ? u"passed"_s
                                                      : u"failed"_s;
    const QString label = status == u"voided"   ? u"Dibatalkan"_s
                          : status == u"active" ? u"Berlangsung"_s
                          : status == u"passed" ? u"Lulus"_s
                                                : u"Belum lulus"_s;
    // Dated by submission, or by the start while there is none; with neither, formatDate() gets an
    // empty text.
    QString meta = a.modeLabel + u" · "_s +
                   core::formatDate(a.submittedAt.value_or(a.startedAt.value_or(QString())));
    if (a.autoSubmitted)
        meta += u" · otomatis"_s;
    const QString segment = core::pathSegment(a.id);
    // An active attempt shows "…" in place of a score and leads back to the running attempt;
    // others lead to their result. The tier label stays empty without a tier, even if the attempt
    // carries a label text.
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

HistoryState::HistoryState(QObject *parent) : QObject(parent) {}

void HistoryState::load()
{
    const int generation = m_load.begin();
    Q_EMIT changed();
    core::detach(core::settleLoad(
                     this, m_load, generation, AssessmentApi::instance().history(),
                     [this](QList<AttemptSummary> attempts) {
                         // The rows are built in full before they replace m_rows, and only these
                         // finished maps are kept, not the attempts. Unlike the hub's short list,
                         // nothing is cut off here.
                         QVariantList rows;
                         for (const AttemptSummary &a : attempts)
                             rows.append(HubState::rowOf(a));
                         m_rows = std::move(rows);
                     },
                     asmLoadFailure),
                 lcAssessment(), "history load");
}

} // namespace velto::assessment

#include "moc_hub_state.cpp"
