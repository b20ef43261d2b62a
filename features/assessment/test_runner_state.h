#pragma once

#include "core/json.h"
#include "features/assessment/asm_models.h"

#include <QCoroTask>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace velto::core {
class ClockTimer;
class ApiException;
} // namespace velto::core

namespace velto::assessment {

class AssessmentApi;

// The test runner: one attempt worked through question by question, with a countdown anchored on
// the server's remaining time (counted on the monotonic clock), every answer and flag saved soon
// after it is given (debounced per question, with a 12-second batch flush behind it), integrity
// events when the program leaves the foreground, submission by the person or by the clock, and
// one hand-over to the result.
class TestRunnerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The attempt, from the route; set before start().
    Q_PROPERTY(QString attemptId READ attemptId WRITE setAttemptId NOTIFY attemptChanged)
    // An attempt is shown.
    Q_PROPERTY(bool loaded READ loaded NOTIFY attemptChanged)
    // The load failed: its text (empty otherwise).
    Q_PROPERTY(QString errorText READ errorText NOTIFY attemptChanged)
    // "Memuat tes…", else "Soal 3 dari 20".
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // The save label: 0 idle, 1 saving, 2 saved, 3 offline; its text and icon.
    Q_PROPERTY(int saveState READ saveState NOTIFY changed)
    Q_PROPERTY(QString saveText READ saveText NOTIFY changed)
    // The attempt counts down and submits by itself.
    Q_PROPERTY(bool timed READ timed NOTIFY attemptChanged)
    // Seconds left (may be zero or negative) and the countdown text.
    Q_PROPERTY(int remaining READ remaining NOTIFY ticked)
    Q_PROPERTY(QString countdown READ countdown NOTIFY ticked)
    // The question on screen and the number of questions.
    Q_PROPERTY(int index READ index NOTIFY changed)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY attemptChanged)
    Q_PROPERTY(int answeredCount READ answeredCount NOTIFY changed)
    Q_PROPERTY(int flaggedCount READ flaggedCount NOTIFY changed)
    // What the question on screen shows and its editor reads (see itemView).
    Q_PROPERTY(QVariantMap item READ item NOTIFY changed)
    // The integrity warning of the server, empty when none or closed.
    Q_PROPERTY(QString warning READ warning NOTIFY changed)
    Q_PROPERTY(bool submitting READ submitting NOTIFY changed)
    // Handed over or left: nothing more is saved, and the page may close.
    Q_PROPERTY(bool closed READ closed NOTIFY changed)
public:
    enum class SaveState { Idle, Saving, Saved, Offline };

    explicit TestRunnerState(QObject *parent = nullptr);
    ~TestRunnerState() override;

    [[nodiscard]] QString attemptId() const { return m_attemptId; }
    void setAttemptId(const QString &id);
    [[nodiscard]] bool loaded() const { return m_view.has_value(); }
    [[nodiscard]] QString errorText() const { return m_error; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] int saveState() const { return static_cast<int>(m_saveState); }
    [[nodiscard]] QString saveText() const;
    [[nodiscard]] bool timed() const { return m_view && m_view->timed(); }
    [[nodiscard]] int remaining() const;
    [[nodiscard]] QString countdown() const { return fmtCountdown(remaining()); }
    [[nodiscard]] int index() const { return m_index; }
    [[nodiscard]] int itemCount() const;
    [[nodiscard]] int answeredCount() const;
    [[nodiscard]] int flaggedCount() const { return static_cast<int>(m_flagged.size()); }
    [[nodiscard]] QVariantMap item() const;
    [[nodiscard]] QString warning() const { return m_warning.value_or(QString()); }
    [[nodiscard]] bool submitting() const { return m_submitting; }
    [[nodiscard]] bool closed() const { return m_closed; }

    // Opens the runner: the handed-over attempt or a fetch, the 1-second tick and the 12-second
    // flush.
    Q_INVOKABLE void start();
    // The error panel's retry.
    Q_INVOKABLE void retry();

    // The person picks an option of the question on screen: the single answer, or a toggle of
    // one id in a multiple choice kept in option order.
    Q_INVOKABLE void pickOption(const QString &optionId);
    // Ordering: moves the card at from to to; saves the order shown unchanged.
    Q_INVOKABLE void moveOrder(int from, int to);
    Q_INVOKABLE void saveOrder();
    // Matching: the right items for one left item, with the current partner and where another
    // left item uses one; choosePair with an empty right id lets the pair go.
    Q_INVOKABLE QVariantList pairChoices(const QString &leftId) const;
    Q_INVOKABLE void choosePair(const QString &leftId, const QString &rightId);
    // "Kosongkan jawaban".
    Q_INVOKABLE void clearAnswer();
    // "Tandai" / "Ditandai" on the question on screen.
    Q_INVOKABLE void toggleFlag();
    Q_INVOKABLE void goTo(int index);
    Q_INVOKABLE void dismissWarning();

    // The navigator's cells: number, answered, flagged, current and the spoken label.
    Q_INVOKABLE QVariantList cells() const;
    // The submit dialog's figures: answered of total, unanswered, flagged and the note.
    Q_INVOKABLE QVariantMap submitFigures() const;
    // The leave dialog's text.
    Q_INVOKABLE QString leaveText() const;

    // "Kumpulkan" confirmed.
    Q_INVOKABLE void submit();
    // "Keluar" confirmed: the last changes are sent, then the runner closes and leaveReady asks
    // the page to go.
    Q_INVOKABLE void leave();

    // The program's lifecycle: hidden or suspended is the background, active a return.
    void applicationStateChanged(Qt::ApplicationState state);

Q_SIGNALS:
    void changed();
    void attemptChanged();
    void ticked();
    void toast(const QString &text, bool bad);
    // Hand-over to the result at this location (the result, when known, waits in the handover).
    void resultReady(const QString &location);
    // Leaving was confirmed and the last changes went out: the page may close.
    void leaveReady();

private:
    struct Pending
    {
        core::Json answer;
        bool flagged = false;
        qint64 seq = 0;
    };

    QCoro::Task<> load();
    void apply(const AttemptView &view);
    void syncRemaining(std::optional<qint64> seconds);
    void syncServerTime(const std::optional<QString> &serverNow);
    [[nodiscard]] QString serverNowIso() const;
    void tick();
    void setAnswer(qint64 pos, core::Json value);
    void queueSave(qint64 pos, int delayMs);
    void startDebounce(qint64 pos, int delayMs);
    QCoro::Task<> savePos(qint64 pos);
    QCoro::Task<bool> flushBatch();
    [[nodiscard]] static bool isClosed(const core::ApiException &e);
    void logEvent(const QString &kind);
    QCoro::Task<> flushEvents();
    QCoro::Task<> resync();
    QCoro::Task<> runSubmit(bool automatic);
    QCoro::Task<> runLeave();
    void goResult(std::optional<ResultView> result, const QString &message);
    void stopTimers();
    [[nodiscard]] QList<struct BatchAnswer> batchOf() const;
    void setSaveState(SaveState state);
    [[nodiscard]] const AsmItem *current() const;
    [[nodiscard]] core::Json answerOf(qint64 pos) const;
    [[nodiscard]] QStringList orderOf(const AsmItem &item) const;

    AssessmentApi &m_api;
    QString m_attemptId;
    std::optional<AttemptView> m_view;
    QString m_error;
    std::map<qint64, core::Json> m_answers;
    QSet<qint64> m_flagged;
    int m_index = 0;
    qint64 m_remainingAtSync = 0;
    qint64 m_syncedAtMs = 0;
    qint64 m_serverOffsetMs = 0;
    std::unique_ptr<core::ClockTimer> m_ticker;
    std::unique_ptr<core::ClockTimer> m_flushTimer;
    std::optional<qint64> m_lastAutoSubmitMs;
    // Insertion-ordered: the order questions entered the queue.
    std::vector<std::pair<qint64, Pending>> m_pending;
    std::map<qint64, std::unique_ptr<core::ClockTimer>> m_debounce;
    QSet<qint64> m_saving;
    bool m_flushing = false;
    // The change of each question that the batch on its way carries: a single save of the same
    // change would send it twice.
    QHash<qint64, qint64> m_batchSeq;
    qint64 m_seq = 0;
    SaveState m_saveState = SaveState::Idle;
    QList<IntegrityEvent> m_events;
    bool m_sendingEvents = false;
    bool m_backgrounded = false;
    std::optional<QString> m_warning;
    bool m_submitting = false;
    bool m_closed = false;
    bool m_started = false;
};

} // namespace velto::assessment
