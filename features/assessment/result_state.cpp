/*
 * Shows the outcome of one attempt: verdict, scores per unit, badge, certificate, recommendations
 * and the answer review. The result comes either from a hand-over left by another page or from the
 * server, and both ways store it in m_view and then run the badge celebration. The getters derive
 * their maps from m_view at each read and return empty ones while it is unset. The celebration
 * goes out as a signal, and its closing comes back through a call that may report the badge as
 * seen.
 */
#include "features/assessment/result_state.h"
#include "core/format/join_present.h"

#include "core/api/api_exception.h"
#include "core/api/auth_image_provider.h"
#include "core/api_path.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/format/formatters.h"
#include "core/theme/motion.h"
#include "core/ui/external_links.h"
#include "features/assessment/asm_celebration.h"
#include "features/assessment/asm_handover.h"
#include "features/assessment/asm_load.h"
#include "features/assessment/asm_log.h"
#include "features/assessment/asm_style.h"
#include "features/assessment/assessment_api.h"

#include <QDateTime>
#include <QPointer>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::assessment {

namespace {

// The number of review items shown until the user asks for all of them.
constexpr int kReviewFirst = 8;

// A voided attempt is answered first, so its score never leads to congratulations or advice to
// retry. The unit threshold is mentioned only when unitMin is above zero; otherwise that part is
// left out and the sentence still closes properly.
QString verdictOf(const AttemptSummary &attempt, const AsmResult &r)
{
    if (attempt.voided())
        return u"Attempt ini dibatalkan oleh peninjau."_s;
    if (r.passed)
        return u"Selamat! Anda memenuhi nilai lulus "_s + fmtScore(r.passScore) +
               (r.unitMin > 0 ? u" dan ambang setiap unit"_s : QString()) + u"."_s;
    return u"Nilai lulus "_s + fmtScore(r.passScore) +
           (r.unitMin > 0 ? u" dengan setiap unit minimal "_s + fmtScore(r.unitMin) : QString()) +
           u". Pelajari rekomendasi di bawah lalu coba lagi."_s;
}

} // namespace

ResultState::ResultState(QObject *parent) : QObject(parent) {}

// A result handed over for this attempt id is shown without a request, and m_load is not touched.
// Only when there is none does the page ask the server. The attempt id must therefore be set
// before this call.
void ResultState::load()
{
    if (std::optional<ResultView> handed = takeResult(m_attemptId)) {
        m_view = std::move(handed);
        Q_EMIT changed();
        core::detach(onLoaded(), lcAssessment(), "result celebration");
        return;
    }
    reload();
}

// Goes to the server without looking for a hand-over. The view already shown stays in place until
// a new one arrives, since m_view is assigned only on success.
void ResultState::reload()
{
    const int generation = m_load.begin();
    Q_EMIT changed();
    core::detach(core::settleLoad(
                     this, m_load, generation, AssessmentApi::instance().result(m_attemptId),
                     [this](ResultView view) {
                         m_view = std::move(view);
                         core::detach(onLoaded(), lcAssessment(), "result celebration");
                     },
                     asmLoadFailure),
                 lcAssessment(), "result load");
}

QCoro::Task<> ResultState::onLoaded()
{
    // Runs after each stored result, so it has to filter: no badge, or one celebration already
    // started by this object, ends it here.
    if (m_celebrated || !m_view || !m_view->result.badge)
        co_return;
    const AsmBadge badge = *m_view->result.badge;
    // A badge is celebrated when it is new, upgraded or not yet seen; one of the three is enough.
    if (!badge.isNew && !badge.upgraded && badge.seen)
        co_return;
    // Set before the pause and not after it, so that a reload during the 900 milliseconds can't
    // start a second celebration.
    m_celebrated = true;
    // The page can be destroyed during the sleep, hence the guarded pointer and the test after it.
    // The badge was copied above, so a view replaced meanwhile doesn't matter to the entries sent.
    // With reduced motion there is no pause.
    QPointer<ResultState> self(this);
    if (!core::Motion::reduced())
        co_await core::Clock::instance().sleep(std::chrono::milliseconds(900));
    if (!self)
        co_return;
    Q_EMIT celebrate(celebrateAsmBadges({badge}), true);
}

// Emits report as false; passed back to celebrationClosed(), that value makes it return without
// telling the server.
void ResultState::celebrateAgain()
{
    if (m_view && m_view->result.badge)
        Q_EMIT celebrate(celebrateAsmBadges({*m_view->result.badge}), false);
}

void ResultState::celebrationClosed(bool report)
{
    if (!report || !m_view || !m_view->result.badge)
        return;
    // The lambda captures nothing and takes the id by value. The closure is gone once this method
    // returns, while the coroutine may still be waiting, so a capture would dangle; parameters
    // live in the coroutine's own frame. A failed report is swallowed, without a message to the
    // user.
    auto send = [](QString id) -> QCoro::Task<> {
        try {
            QStringList ids{id};
            co_await AssessmentApi::instance().badgesSeen(std::move(ids));
        } catch (...) {
        }
    };
    core::detach(send(m_view->result.badge->id), lcAssessment(), "result badge seen");
}

// The record is handed over before the location is returned, so it is in place by the time the
// caller navigates. Without a certificate the location is empty.
QString ResultState::openCertificate()
{
    if (!m_view || !m_view->result.certificate)
        return {};
    handCertificate(*m_view->result.certificate);
    return u"/assessment/certificate/"_s + core::pathSegment(m_view->result.certificate->code);
}

void ResultState::openReference(const QString &url)
{
    (void)core::openExternal(url);
}

// Markdown marks are dropped character by character wherever they stand, without parsing: "**Apa**
// `x`?" becomes "Apa x?".
QString ResultState::plainStem(const QString &stem)
{
    QString out = stem;
    for (const QChar c : {u'*', u'_', u'`', u'#', u'>'})
        out.remove(c);
    return out;
}

QVariantMap ResultState::view() const
{
    if (!m_view)
        return {};
    const AttemptSummary &a = m_view->attempt;
    const AsmResult &r = m_view->result;
    QStringList notes;
    if (a.autoSubmitted)
        notes.append(u"Dikumpulkan otomatis"_s);
    if (r.integrityFlagged)
        notes.append(u"Ditandai untuk ditinjau ("_s + QString::number(r.integrityCounted) +
                     u" catatan integritas)"_s);
    // Voided outranks passed, here as in the status text below, so an attempt that reached the
    // pass score still shows as cancelled. The "passed" entry keeps the raw flag.
    const QString status = a.voided() ? u"voided"_s : (r.passed ? u"passed"_s : u"failed"_s);
    QVariantMap view{
        {u"title"_s, a.title},
        {u"subtitle"_s, core::joinPresent({a.modeLabel, r.levelLabel})},
        {u"score"_s, r.score},
        {u"passScore"_s, r.passScore},
        {u"passed"_s, r.passed},
        {u"status"_s, status},
        {u"statusText"_s, a.voided() ? u"Dibatalkan"_s
                          : r.passed ? u"Lulus"_s
                                     : u"Belum lulus"_s},
        {u"tier"_s, r.tier.value_or(0)},
        {u"tierLabel"_s, r.tierLabel.value_or(QString())},
        {u"verdict"_s, verdictOf(a, r)},
        {u"note"_s, notes.join(u" · "_s)},
        {u"noteFlagged"_s, r.integrityFlagged},
        {u"blueprintId"_s, a.blueprintId},
        {u"retryLocation"_s, a.blueprintId.isEmpty()
                                 ? QString()
                                 : u"/assessment/test/"_s + core::pathSegment(a.blueprintId)}};
    if (r.badge) {
        const AsmBadge &b = *r.badge;
        QVariantMap badge = b.toVariant();
        // An upgrade is tested before newness, so a badge carrying both flags is captioned as an
        // upgrade.
        badge.insert(u"caption"_s, b.upgraded ? u"Lencana naik tier"_s
                                   : b.isNew  ? u"Lencana baru"_s
                                              : u"Lencana"_s);
        view.insert(u"badge"_s, badge);
    }
    if (r.certificate) {
        const CertSummary &c = *r.certificate;
        view.insert(u"certificate"_s,
                    QVariantMap{{u"heading"_s, c.trackName + u" · "_s + c.levelLabel},
                                {u"line"_s, c.code + u" · berlaku s.d. "_s +
                                                core::formatDate(c.validUntil.value_or(QString()))},
                                {u"location"_s,
                                 u"/assessment/certificate/"_s + core::pathSegment(c.code)}});
    }
    // Every unit gets the same marker, the unit minimum. A minimum that applies is above zero, so
    // -1.0 can't be mistaken for one.
    QVariantList units;
    for (const UnitScore &u : r.units)
        units.append(QVariantMap{{u"title"_s, u.title},
                                 {u"score"_s, u.score},
                                 {u"passed"_s, u.competent},
                                 {u"count"_s, u.items},
                                 {u"marker"_s, r.unitMin > 0 ? r.unitMin : -1.0}});
    view.insert(u"units"_s, units);
    QVariantList recs;
    for (const Recommendation &m : r.recommendations) {
        QStringList sub;
        if (!m.reason.isEmpty())
            sub.append(m.reason);
        // Whole scores are printed without decimals, others with one: 62 gives "62" and 62.5 gives
        // "62.5".
        const bool whole = m.score == std::floor(m.score);
        sub.append(u"Skor "_s + QString::number(m.score, 'f', whole ? 0 : 1));
        recs.append(
            QVariantMap{{u"title"_s, m.title},
                        {u"subtitle"_s, sub.join(u" · "_s)},
                        {u"location"_s, u"/assessment/materi/"_s + core::pathSegment(m.unitId())}});
    }
    view.insert(u"recommendations"_s, recs);
    // A missing review is treated like an empty one: hasReview turns false, and the line below is
    // still built, with zeros. Only fully correct items are counted, so partial ones don't raise
    // the number.
    const QList<ReviewItem> items = r.review.value_or(QList<ReviewItem>());
    const auto correct =
        std::count_if(items.cbegin(), items.cend(), [](const ReviewItem &i) { return i.correct; });
    view.insert(u"hasReview"_s, !items.isEmpty());
    view.insert(u"reviewLine"_s, QString::number(correct) + u" dari "_s +
                                     QString::number(items.size()) +
                                     u" soal benar · hanya tersedia di mode latihan"_s);
    return view;
}

QVariantList ResultState::review() const
{
    QVariantList out;
    if (!m_view || !m_view->result.review)
        return out;
    // Sorting works on a copy, so m_view keeps the order it was loaded with. Items with equal
    // positions stay in that order.
    QList<ReviewItem> items = *m_view->result.review;
    std::stable_sort(items.begin(), items.end(),
                     [](const ReviewItem &a, const ReviewItem &b) { return a.pos < b.pos; });
    // The size is cast to int because std::min needs both arguments of one type. A list shorter
    // than the limit is shown whole.
    const int shown = m_showAll ? static_cast<int>(items.size())
                                : std::min(kReviewFirst, static_cast<int>(items.size()));
    for (int i = 0; i < shown; ++i) {
        const ReviewItem &it = items[i];
        // Partial means not correct but with a score above zero. The score is a fraction here: 0.5
        // is shown as 50%.
        const QString status = it.correct ? u"ok"_s : (it.score > 0 ? u"partial"_s : u"bad"_s);
        // The number is the place in the sorted list and not pos itself, so positions 3, 7 and 9
        // read as 1, 2 and 3.
        QString header = u"Soal "_s + QString::number(i + 1);
        if (status == u"partial")
            header +=
                u" · sebagian benar ("_s + QString::number(std::lround(it.score * 100)) + u"%)"_s;
        // The title carries the reference: without it neither the article nor the link is passed
        // on.
        QString ref = it.refTitle.value_or(QString());
        if (it.refTitle && it.refPasal)
            ref += u" · "_s + *it.refPasal;
        out.append(
            QVariantMap{{u"status"_s, status},
                        {u"statusLabel"_s, status == u"ok"        ? u"Benar"_s
                                           : status == u"partial" ? u"Sebagian benar"_s
                                                                  : u"Salah"_s},
                        {u"header"_s, header},
                        {u"stem"_s, plainStem(it.stem)},
                        {u"explanation"_s, it.explanation.value_or(QString())},
                        {u"reference"_s, ref},
                        {u"refUrl"_s, it.refTitle ? it.refUrl.value_or(QString()) : QString()},
                        {u"expandable"_s, it.explanation.has_value() || it.refTitle.has_value()}});
    }
    return out;
}

// The label appears only while something is held back: 8 items give an empty text, 9 give
// "Tampilkan semua (9)".
QString ResultState::reviewMore() const
{
    if (m_showAll || !m_view || !m_view->result.review)
        return {};
    const auto total = m_view->result.review->size();
    if (total <= kReviewFirst)
        return {};
    return u"Tampilkan semua ("_s + QString::number(total) + u")"_s;
}

// The choice outlasts a reload, which leaves m_showAll alone. The signal makes both the list and
// the button text be read again.
void ResultState::showAllReview()
{
    m_showAll = true;
    Q_EMIT changed();
}

} // namespace velto::assessment

#include "moc_result_state.cpp"
