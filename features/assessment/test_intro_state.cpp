/*
 * Fetches one test by its id, turns it into the texts and maps the page binds to, and starts an
 * attempt when the button is pressed. load() fills m_card, from which card(), the button
 * properties and canStart() are derived on each read, so a change of state needs just changed().
 * start() runs runStart(), which hands a new attempt over and asks for the runner page, or passes
 * a refusal to offerResume() or explainLimit(). After such a refusal m_starting stays set until
 * dialogClosed() is called, which keeps the button disabled behind the dialog.
 */
#include "features/assessment/test_intro_state.h"

#include "core/api/api_exception.h"
#include "core/api_path.h"
#include "core/async.h"
#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "features/assessment/asm_handover.h"
#include "features/assessment/asm_load.h"
#include "features/assessment/asm_log.h"
#include "features/assessment/assessment_api.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace velto::assessment {

namespace {

// An unlisted mode gets the general icon, so the view has an icon name for any value the server
// sends.
QString modeGlyph(const QString &mode)
{
    if (mode == u"practice")
        return u"edit_note"_s;
    if (mode == u"internal")
        return u"checklist"_s;
    if (mode == u"proctored")
        return u"verified_user"_s;
    if (mode == u"recruitment")
        return u"person_search"_s;
    return u"assignment"_s;
}

// Picks icon, tone and text by policy. A policy other than "flag" and "warn" falls through to the
// last map; that includes "ignore", under which the runner logs no events.
QVariantMap integrityOf(const QString &policy)
{
    if (policy == u"flag")
        return {{u"glyph"_s, u"shield"_s},
                {u"tone"_s, u"bad"_s},
                {u"text"_s, u"Tes ini diawasi. Keluar dari aplikasi, berpindah aplikasi, atau "
                            u"aktivitas mencurigakan dicatat. Setelah beberapa pelanggaran hasil "
                            u"ditandai untuk ditinjau, dan bila berlanjut tes dikumpulkan "
                            u"otomatis."_s}};
    if (policy == u"warn")
        return {{u"glyph"_s, u"visibility"_s},
                {u"tone"_s, u"warn"_s},
                {u"text"_s, u"Aktivitas meninggalkan aplikasi selama tes dicatat dan Anda akan "
                            u"menerima peringatan. Tetaplah di layar tes hingga selesai."_s}};
    return {{u"glyph"_s, u"self_improvement"_s},
            {u"tone"_s, u"ok"_s},
            {u"text"_s, u"Mode latihan: tidak ada pengawasan. Gunakan untuk belajar — pembahasan "
                        u"tersedia setelah selesai."_s}};
}

} // namespace

TestIntroState::TestIntroState(QObject *parent) : QObject(parent) {}

QString TestIntroState::pageTitle() const
{
    return m_card ? m_card->modeLabel : u"Tes"_s;
}

void TestIntroState::setAgreed(bool agreed)
{
    // An unchanged value emits nothing, so a checkbox bound both ways does not cause a needless
    // refresh.
    if (agreed == m_agreed)
        return;
    m_agreed = agreed;
    Q_EMIT changed();
}

void TestIntroState::load()
{
    // begin() comes before the signal, because errorText() reads the slot and the view should see
    // its new state. m_card is left as it is, so a card loaded earlier stays on show while a retry
    // runs.
    const int generation = m_load.begin();
    Q_EMIT changed();
    core::detach(core::settleLoad(
                     this, m_load, generation, AssessmentApi::instance().blueprint(m_blueprintId),
                     [this](BlueprintCard card) { m_card = std::move(card); }, asmLoadFailure),
                 lcAssessment(), "intro load");
}

void TestIntroState::retry()
{
    load();
}

// Builds four sentences from the card's own figures. With 40 items and a duration of 0 the first
// one reads "Tes berisi 40 soal."; from one minute up the time limit is added before the full
// stop.
QStringList TestIntroState::defaultRules(const BlueprintCard &card)
{
    QString first = u"Tes berisi "_s + QString::number(card.itemCount) + u" soal"_s;
    if (card.durationMin >= 1)
        first += u" dengan batas waktu "_s + fmtMinutes(card.durationMin);
    first += u'.';
    return {first,
            u"Jawaban tersimpan otomatis setiap kali Anda memilih. Anda dapat menandai soal untuk "
            u"ditinjau ulang."_s,
            u"Waktu tetap berjalan walau aplikasi ditutup. Saat waktu habis, jawaban dikumpulkan "
            u"otomatis."_s,
            u"Nilai lulus "_s + fmtScore(card.passScore) + u"."_s};
}

QVariantMap TestIntroState::card() const
{
    // Until the first load succeeds the view gets an empty map.
    if (!m_card)
        return {};
    const BlueprintCard &c = *m_card;
    const AttemptQuota &q = c.attempts;
    // A duration of 0 and a limit of 0 both mean unbounded and show as "∞". The limit is tested
    // before left() is used, so an unlimited test does not show a remaining count.
    const QVariantList facts{
        QVariantMap{{u"value"_s, QString::number(c.itemCount)}, {u"caption"_s, u"soal"_s}},
        QVariantMap{{u"value"_s, c.durationMin > 0 ? QString::number(c.durationMin) : u"∞"_s},
                    {u"caption"_s, u"menit"_s}},
        QVariantMap{{u"value"_s, u"≥ "_s + fmtScore(c.passScore)},
                    {u"caption"_s, u"nilai lulus"_s}},
        QVariantMap{{u"value"_s, q.limit == 0 ? u"∞"_s : QString::number(q.left())},
                    {u"caption"_s, u"sisa coba"_s}}};
    // Stays empty while an attempt may start. Otherwise it holds the server's reason or the
    // general sentence, followed by the next available date when one is known.
    QString notice;
    if (!q.canStart) {
        notice = q.reason.value_or(u"Kesempatan untuk tes ini sedang tidak tersedia."_s);
        if (q.nextAvailableAt)
            notice += u" Tersedia lagi "_s + core::formatDate(*q.nextAvailableAt, true) + u"."_s;
    }
    // Stays an empty map without an earlier score. A score without a tier is given tier 0.
    QVariantMap best;
    if (c.best)
        best = {{u"passed"_s, c.best->passed},
                {u"text"_s, u"Skor terbaik Anda "_s + fmtScore(c.best->score) +
                                (c.best->passed ? u" · lulus"_s : QString())},
                {u"tier"_s, c.best->tier.value_or(0)}};
    // A unit with a count below 1 is still listed, with an empty count text.
    QVariantList units;
    for (const BlueprintUnit &u : c.units)
        units.append(QVariantMap{
            {u"title"_s, u.title},
            {u"count"_s, u.count >= 1 ? QString::number(u.count) + u" soal"_s : QString()}});
    // Optional texts are passed as empty strings rather than left out, so the view can read each
    // key without a check. The test's own rules win over defaultRules() as a whole; the two lists
    // are not mixed.
    return {{u"title"_s, c.title},
            {u"mode"_s, c.mode},
            {u"modeGlyph"_s, modeGlyph(c.mode)},
            {u"heading"_s, (c.trackName + u" · "_s + c.levelLabel).toUpper()},
            {u"facts"_s, facts},
            {u"notice"_s, notice},
            {u"best"_s, best},
            {u"rules"_s, c.rules.isEmpty() ? defaultRules(c) : c.rules},
            {u"integrity"_s, integrityOf(c.integrityPolicy)},
            {u"units"_s, units},
            {u"unitMinLine"_s, c.unitMin > 0 ? u"Setiap unit minimal "_s + fmtScore(c.unitMin) +
                                                   u" untuk dinyatakan kompeten."_s
                                             : QString()},
            {u"practice"_s, c.practice()}};
}

QString TestIntroState::buttonLabel() const
{
    // The order of the tests matters: starting wins over a refused quota, and that wins over
    // practice. Since m_starting also covers an open refusal dialog, the "Menyiapkan soal…" label
    // stays until the dialog is closed.
    if (m_starting)
        return u"Menyiapkan soal…"_s;
    if (m_card && !m_card->attempts.canStart)
        return u"Belum tersedia"_s;
    if (m_card && m_card->practice())
        return u"Mulai latihan"_s;
    return u"Mulai tes"_s;
}

QString TestIntroState::buttonGlyph() const
{
    // The starting test mirrors buttonLabel(), so the lock does not appear beside the "Menyiapkan
    // soal…" label.
    if (!m_starting && m_card && !m_card->attempts.canStart)
        return u"lock_clock"_s;
    return u"play_arrow"_s;
}

bool TestIntroState::canStart() const
{
    // Practice needs no honesty statement; other modes need m_agreed. Without a card the result is
    // false, so nothing starts before the load is done.
    return m_card && m_card->attempts.canStart && (m_card->practice() || m_agreed) && !m_starting;
}

void TestIntroState::start()
{
    // Checked again here because a second tap may arrive before the view has disabled the button.
    // runStart() sets m_starting before its first wait, which closes that gap.
    if (!canStart())
        return;
    core::detach(runStart(), lcAssessment(), "intro start");
}

void TestIntroState::dialogClosed()
{
    // Counterpart of the dialog branch in runStart(). Without this call the button would stay
    // disabled after a refusal.
    m_starting = false;
    Q_EMIT changed();
}

QCoro::Task<> TestIntroState::runStart()
{
    // The page may be destroyed while the request runs, so self is tested after the wait, in the
    // handlers too, before a member is touched.
    QPointer<TestIntroState> self(this);
    m_starting = true;
    Q_EMIT changed();
    // Records that a refusal dialog takes over, in which case the reset at the end is left to
    // dialogClosed().
    bool dialog = false;
    try {
        QString id = m_blueprintId;
        AttemptView view = co_await AssessmentApi::instance().start(std::move(id));
        if (!self)
            co_return;
        // The id is read before the view is moved away. The attempt is handed over before the
        // signal, so that the runner's start() can take it instead of fetching it again.
        const QString location = u"/assessment/attempt/"_s + core::pathSegment(view.attempt.id);
        handAttempt(std::move(view));
        Q_EMIT openAttempt(location);
    } catch (const core::ApiException &e) {
        if (!self)
            co_return;
        const QString code = e.code().value_or(QString());
        // Either the code or the status is enough, and this test comes first: a 403 with code
        // "active_attempt" offers to resume, while a bare 403 explains the limit. The follow-up is
        // detached because C++ allows no co_await inside a catch handler.
        if (code == u"active_attempt" || e.status() == 409) {
            dialog = true;
            core::detach(offerResume(e.message()), lcAssessment(), "intro resume");
        } else if (code == u"attempt_limit" || e.status() == 403) {
            dialog = true;
            core::detach(explainLimit(e.message()), lcAssessment(), "intro limit");
        } else {
            Q_EMIT toast(core::friendlyError(e.message()), true);
        }
    } catch (...) {
        if (!self)
            co_return;
        Q_EMIT toast(u"Terjadi kesalahan. Coba lagi."_s, true);
    }
    if (!dialog) {
        m_starting = false;
        Q_EMIT changed();
    }
}

QCoro::Task<> TestIntroState::offerResume(QString message)
{
    QPointer<TestIntroState> self(this);
    std::optional<AttemptSummary> running;
    try {
        // A failed lookup is treated like finding no running attempt: the dialog still opens, with
        // the server's message and an empty location. It has to open, as m_starting is waiting for
        // dialogClosed().
        running = co_await AssessmentApi::instance().active();
    } catch (...) {
    }
    if (!self)
        co_return;
    if (!running) {
        Q_EMIT askResume(message, QString());
        co_return;
    }
    Q_EMIT askResume(u"Anda masih mengerjakan \""_s + running->title + u"\" ("_s +
                         running->modeLabel +
                         u"). Selesaikan atau kumpulkan tes itu terlebih dahulu sebelum memulai "
                         u"tes baru."_s,
                     u"/assessment/attempt/"_s + core::pathSegment(running->id));
}

QCoro::Task<> TestIntroState::explainLimit(QString message)
{
    QPointer<TestIntroState> self(this);
    try {
        QString id = m_blueprintId;
        // The card is fetched afresh so that the quota, the notice and the button match the
        // refusal just received. If that fails, the old card stays and its date is used.
        BlueprintCard card = co_await AssessmentApi::instance().blueprint(std::move(id));
        if (!self)
            co_return;
        m_card = std::move(card);
        Q_EMIT changed();
    } catch (...) {
    }
    if (!self)
        co_return;
    // The date is added only when the card has one; otherwise the dialog shows the server's
    // message alone.
    QString text = message;
    if (m_card && m_card->attempts.nextAvailableAt)
        text += u"\n\nAnda dapat mencoba lagi mulai "_s +
                core::formatDate(*m_card->attempts.nextAvailableAt, true) + u"."_s;
    Q_EMIT showLimit(text);
}

} // namespace velto::assessment

#include "moc_test_intro_state.cpp"
