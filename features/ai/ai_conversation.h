#pragma once

#include "core/json.h"

#include "features/ai/ai_models.h"
#include <nlohmann/json.hpp>

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velto::core {
class CancelToken;
class ClockTimer;
} // namespace velto::core

namespace velto::ai {

class AiApi;
class AiThreads;
struct AiEvent;

// One AI conversation as the workspace shows it: the thread and its messages, and the turn that
// sends a question and folds the streamed answer into the answer message. One turn at a time;
// results that arrive for a stopped turn, another thread or a closed screen change nothing.
class AiConversation final : public QObject
{
    Q_OBJECT
public:
    using MessagePtr = std::shared_ptr<AiMessage>;

    // Streamed text is repainted at most this often.
    static constexpr std::chrono::milliseconds kRenderInterval{45};
    // An answer that stays silent this long fails with the time-out text.
    static constexpr std::chrono::milliseconds kDefaultSilence{300'000};
    static constexpr int kMaxPromptChars = 2000;

    AiConversation(AiApi &api, AiThreads &threads, QObject *parent = nullptr);
    ~AiConversation() override;

    void setSilenceTimeout(std::chrono::milliseconds timeout) { m_silence = timeout; }

    // --- What the screen shows
    [[nodiscard]] const std::vector<MessagePtr> &messages() const { return m_messages; }
    [[nodiscard]] const std::optional<QString> &threadId() const { return m_threadId; }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] const QString &loadError() const { return m_loadError; }
    [[nodiscard]] const std::optional<core::Json> &profile() const { return m_profile; }
    [[nodiscard]] const std::optional<core::Json> &usage() const { return m_usage; }
    [[nodiscard]] bool connectorsLoaded() const { return m_connectorsLoaded; }
    [[nodiscard]] bool webAvailable() const { return m_webAvailable; }

    // --- Answer options
    [[nodiscard]] const QString &mode() const { return m_mode; }
    void setMode(const QString &mode);
    [[nodiscard]] const QString &depthPreference() const { return m_depth; }
    [[nodiscard]] bool webPreference() const { return m_web; }
    // Stores the choice under "ai.depth" / "ai.web".
    void setDepthPreference(const QString &depth);
    void setWebPreference(bool on);
    [[nodiscard]] bool background() const { return m_background; }
    void setBackground(bool on);
    // Documents ({"id", "name", "mime"}) attached to the next question.
    [[nodiscard]] const std::vector<core::Json> &mentions() const { return m_mentions; }
    void setMentions(std::vector<core::Json> mentions);

    [[nodiscard]] std::optional<QString> maxDepth() const;
    [[nodiscard]] QString effectiveDepth() const;
    [[nodiscard]] bool webOn() const;
    [[nodiscard]] bool isKaryawan() const;
    [[nodiscard]] bool canDocs() const;
    [[nodiscard]] bool canBackground() const;
    [[nodiscard]] bool canMentionFiles() const;

    // --- Operations
    // Loads the preferences, profile, usage and connectors; with a thread id, the thread.
    void start(std::optional<QString> threadId);
    // Sends text as a new turn; nothing while a turn runs or for blank text.
    QCoro::Task<> send(QString text);
    // Stops the running turn, keeping what arrived.
    void stop();
    // Switches to another stored thread.
    void openThread(const QString &id);
    // Starts a new, empty conversation.
    void newThread();
    QCoro::Task<> load();
    // Shows the stored messages of a thread (its "messages" list), scrolled to the end.
    void showMessages(const core::Json &stored);
    QCoro::Task<> loadUsage();
    QCoro::Task<> loadConnectors();
    QCoro::Task<> loadProfile();
    void loadPrefs();

    // Runs a stream of events into message as one turn (also for approval continuations).
    // call starts the request with the given sink and token.
    using StreamCall = std::function<QCoro::Task<>(std::function<bool(const AiEvent &)>,
                                                   std::shared_ptr<core::CancelToken>)>;
    // handler may take a failure first (true: handled). Returns whether the turn ended on its
    // own (false after a stop, a time-out or the closed screen, which finish it themselves).
    using FailureHandler = std::function<bool(std::exception_ptr)>;
    QCoro::Task<bool> runTurn(MessagePtr message, StreamCall call, FailureHandler handler);

    // --- Approvals
    // The user's actionable approvals, for the header's badge and the pending sheet.
    [[nodiscard]] const std::vector<AiApproval> &pendingApprovals() const { return m_pending; }
    QCoro::Task<> loadApprovals();
    // Decides an approval shown in an answer; its continuation streams into that answer.
    QCoro::Task<> decide(MessagePtr message, QString approvalId, QString decision);
    // Decides an approval of the pending sheet; the outcome lands in its status and note.
    QCoro::Task<> decidePending(QString approvalId, QString decision);
    // Drops the decided approvals from the pending list (the sheet closed).
    void prunePending();
    // Marks message as starting a new paragraph with its next text piece.
    void breakParagraphBefore(const MessagePtr &message) { m_paragraphBreak = message; }
    // Sets busy for a turn another part runs (approval decisions).
    void setBusy(bool busy);
    // Repaints now (a part changed a message outside a turn).
    void touch() { Q_EMIT messagesChanged(); }

Q_SIGNALS:
    // The message list or a message in it changed: repaint.
    void messagesChanged();
    void stateChanged();
    void optionsChanged();
    // Scroll to the end after the next frame; force ignores the user's own scrolling.
    void scrollToEnd(bool force, bool jump);
    void toast(const QString &text, bool bad);

private:
    struct Turn;
    void apply(const MessagePtr &message, const AiEvent &event);
    void applyDone(const MessagePtr &message, const core::Json &data);
    void finish(const MessagePtr &message);
    void failTurn(const MessagePtr &message, std::exception_ptr failure);
    void endTurn();
    void silenceElapsed();
    QCoro::Task<> runChat(QString text, QStringList fileIds, MessagePtr message);
    QCoro::Task<bool> startJob(QString text, QStringList fileIds, MessagePtr message);
    // Applies the answer of a job start; false when the question is to be answered directly.
    bool jobStarted(const std::optional<core::Json> &result, const std::optional<QString> &failure,
                    const MessagePtr &message);
    void invalidateThreads();

    AiApi &m_api;
    AiThreads &m_threads;
    std::vector<MessagePtr> m_messages;
    std::optional<QString> m_threadId;
    bool m_busy = false;
    bool m_loading = false;
    QString m_loadError;
    std::optional<core::Json> m_profile;
    std::optional<core::Json> m_usage;
    bool m_connectorsLoaded = false;
    bool m_webAvailable = false;
    QString m_mode = QStringLiteral("auto");
    QString m_depth = QStringLiteral("auto");
    bool m_web = false;
    bool m_background = false;
    std::vector<core::Json> m_mentions;
    std::vector<AiApproval> m_pending;

    // The running turn: its token, its answer message, its number.
    std::shared_ptr<core::CancelToken> m_cancel;
    MessagePtr m_turnMessage;
    quint64 m_turn = 0;
    bool m_turnOpen = false;
    MessagePtr m_paragraphBreak;
    std::unique_ptr<core::ClockTimer> m_render;
    std::unique_ptr<core::ClockTimer> m_watchdog;
    std::chrono::milliseconds m_silence = kDefaultSilence;
};

} // namespace velto::ai
