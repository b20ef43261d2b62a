#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace velto::core {
class ClockTimer;
class SafeGoRouter;
class VovOda;
} // namespace velto::core

namespace velto::ai {

class AiApi;
class AiConversation;
class AiDictation;
class AiHistory;
class AiMentions;
class AiMessageModel;

// The AI workspace page: the conversation with its messages, the composer, the usage meter and
// the pending approvals. The turn logic lives in AiConversation; this object is its face to QML.
class AiScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velto::ai::AiMessageModel *messages READ messages CONSTANT)
    // An answer is being written or an approval decided: the composer shows the stop action.
    Q_PROPERTY(bool busy READ isBusy NOTIFY stateChanged)
    // A stored thread is loading.
    Q_PROPERTY(bool loading READ isLoading NOTIFY stateChanged)
    // Why the thread could not be loaded, while nothing is shown.
    Q_PROPERTY(QString loadError READ loadError NOTIFY stateChanged)
    // No message yet: the page shows its welcome and suggestions.
    Q_PROPERTY(bool empty READ isEmpty NOTIFY stateChanged)
    // The composer's text.
    Q_PROPERTY(QString composerText READ composerText WRITE setComposerText NOTIFY composerChanged)
    // The composer holds something to send.
    Q_PROPERTY(bool hasText READ hasText NOTIFY composerChanged)
    // Today's credits: "Sisa 38 dari 50 kredit hari ini"; empty before the usage is known.
    Q_PROPERTY(QString usageText READ usageText NOTIFY stateChanged)
    // The share of today's credits used (0..1) and how full that is (0 normal, 1 warning,
    // 2 exhausted).
    Q_PROPERTY(double usageShare READ usageShare NOTIFY stateChanged)
    Q_PROPERTY(int usageLevel READ usageLevel NOTIFY stateChanged)
    // The number of approvals waiting for the user.
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY stateChanged)
    // The pending approvals as card rows.
    Q_PROPERTY(QVariantList pendingApprovals READ pendingApprovals NOTIFY stateChanged)
    // The answer depth chosen, and its label.
    Q_PROPERTY(QString depth READ depth NOTIFY optionsChanged)
    Q_PROPERTY(QString depthLabel READ depthLabel NOTIFY optionsChanged)
    // The depths as menu rows: {id, label, description, allowed}.
    Q_PROPERTY(QVariantList depths READ depths NOTIFY optionsChanged)
    // Web research: offered when a web connector is available, and on.
    Q_PROPERTY(bool webAvailable READ webAvailable NOTIFY optionsChanged)
    Q_PROPERTY(bool webOn READ webOn NOTIFY optionsChanged)
    // "Kerjakan di latar": offered to users who may run background jobs, and on.
    Q_PROPERTY(bool canBackground READ canBackground NOTIFY optionsChanged)
    Q_PROPERTY(bool background READ background NOTIFY optionsChanged)
    // Dark palette (answer text colours).
    Q_PROPERTY(bool dark READ isDark WRITE setDark NOTIFY darkChanged)
    // The document mentions, the history sheet and dictation of the page.
    Q_PROPERTY(velto::ai::AiMentions *mentions READ mentions CONSTANT)
    Q_PROPERTY(velto::ai::AiHistory *history READ history CONSTANT)
    Q_PROPERTY(velto::ai::AiDictation *dictation READ dictation CONSTANT)
    // The answer modes offered ({id, label, icon}; none when only "auto" is left) and the one
    // chosen.
    Q_PROPERTY(QVariantList modes READ modes NOTIFY optionsChanged)
    Q_PROPERTY(QString mode READ mode NOTIFY optionsChanged)
    // The AI profile has arrived: the answer options show.
    Q_PROPERTY(bool profileKnown READ profileKnown NOTIFY optionsChanged)
    // The user's tier is known and not a field employee's: the depth can be chosen.
    Q_PROPERTY(bool depthEnabled READ depthEnabled NOTIFY optionsChanged)
    // The welcome's sentence and the questions it suggests, by the user's tier; whether it offers
    // the shortcut tiles (a known profile that is not a field employee's).
    Q_PROPERTY(QString welcomeText READ welcomeText NOTIFY optionsChanged)
    Q_PROPERTY(QStringList suggestions READ suggestions NOTIFY optionsChanged)
    Q_PROPERTY(bool shortcuts READ shortcuts NOTIFY optionsChanged)
    Q_PROPERTY(bool canDocs READ canDocs NOTIFY optionsChanged)
    // The overflow menu's entries: {value, icon, label}.
    Q_PROPERTY(QVariantList menu READ menu NOTIFY optionsChanged)
    // The header's second line: "sedang mengetik…" while answering, else the profile's label
    // and the remaining credits.
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY stateChanged)
    // The picture of the header's app badge, on the company's sign-in host (an image source
    // through the API client's network access).
    Q_PROPERTY(QString badgeSource READ badgeSource CONSTANT)
    // The badge's colour ("#RRGGBB"), under its picture and while it loads.
    Q_PROPERTY(QString badgeColor READ badgeColor CONSTANT)

public:
    explicit AiScreenState(QObject *parent = nullptr);
    ~AiScreenState() override;

    // The client screens made by QML use (tests); nullptr restores the process one.
    static void useClient(core::VovOda *client);
    // The router the page's menu pushes on (tests); nullptr restores the program's.
    static void useRouter(core::SafeGoRouter *router);

    [[nodiscard]] AiMessageModel *messages() const { return m_model.get(); }
    [[nodiscard]] AiConversation &conversation() const { return *m_conversation; }
    [[nodiscard]] bool isBusy() const;
    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] QString loadError() const;
    [[nodiscard]] bool isEmpty() const;
    [[nodiscard]] const QString &composerText() const { return m_composer; }
    void setComposerText(const QString &text);
    [[nodiscard]] bool hasText() const { return !m_composer.trimmed().isEmpty(); }
    [[nodiscard]] QString usageText() const;
    [[nodiscard]] double usageShare() const;
    [[nodiscard]] int usageLevel() const;
    [[nodiscard]] int pendingCount() const;
    [[nodiscard]] QVariantList pendingApprovals() const;
    [[nodiscard]] QString depth() const;
    [[nodiscard]] QString depthLabel() const;
    [[nodiscard]] QVariantList depths() const;
    [[nodiscard]] bool webAvailable() const;
    [[nodiscard]] bool webOn() const;
    [[nodiscard]] bool canBackground() const;
    [[nodiscard]] bool background() const;
    [[nodiscard]] bool isDark() const { return m_dark; }
    void setDark(bool dark);
    [[nodiscard]] AiMentions *mentions() const { return m_mentions.get(); }
    [[nodiscard]] AiHistory *history() const { return m_history.get(); }
    [[nodiscard]] AiDictation *dictation() const { return m_dictation.get(); }
    [[nodiscard]] QVariantList modes() const;
    [[nodiscard]] QString mode() const;
    [[nodiscard]] bool depthEnabled() const;
    [[nodiscard]] bool profileKnown() const;
    [[nodiscard]] QVariantList menu() const;
    [[nodiscard]] QString welcomeText() const;
    [[nodiscard]] QStringList suggestions() const;
    [[nodiscard]] bool shortcuts() const;
    [[nodiscard]] bool canDocs() const;
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] static QString badgeSource();
    [[nodiscard]] static QString badgeColor() { return QStringLiteral("#c1356f"); }

    // Opens the page for the route's arguments {thread, prompt, voice, briefing}. A prompt from
    // a link is put into the composer for the user to send, never sent by itself.
    Q_INVOKABLE void open(const QVariantMap &args);
    // Sends the composer's text.
    Q_INVOKABLE void send();
    // Sends a suggestion as it stands.
    Q_INVOKABLE void ask(const QString &text);
    Q_INVOKABLE void stop();
    Q_INVOKABLE void newThread();
    Q_INVOKABLE void openThread(const QString &id);
    Q_INVOKABLE void retryLoad();
    Q_INVOKABLE void setDepth(const QString &id);
    Q_INVOKABLE void setWeb(bool on);
    Q_INVOKABLE void setBackground(bool on);
    Q_INVOKABLE void setMode(const QString &id);
    // A tap on the web chip: in "Riset web" it only explains that the web is always searched.
    Q_INVOKABLE void toggleWeb();
    // Opens the page of an overflow-menu entry.
    Q_INVOKABLE void openMenu(const QString &value);
    // Opens a background job's detail page.
    Q_INVOKABLE void openJob(const QString &jobId);
    // A job card saw its job finish: the thread is loaded again unless a turn runs.
    Q_INVOKABLE void jobFinished();
    // Decides an approval of the answer in row.
    Q_INVOKABLE void decide(int row, const QString &approvalId, const QString &decision);
    // Decides an approval of the pending sheet; closePending drops the decided ones.
    Q_INVOKABLE void decidePending(const QString &approvalId, const QString &decision);
    Q_INVOKABLE void closePending();
    // Opens a source chip: the drive viewer, the browser or the excerpt sheet.
    Q_INVOKABLE void openSource(const QVariantMap &source);
    // Opens a produced file: a drive copy in the drive viewer, else a downloaded copy with the
    // system's program.
    Q_INVOKABLE void openFile(const QVariantMap &file);
    // The file menu: a downloaded copy with the system's program, its folder to share, and the
    // office editor's page (https only) in the browser.
    Q_INVOKABLE void openFileWith(const QVariantMap &file);
    Q_INVOKABLE void shareFile(const QVariantMap &file);
    Q_INVOKABLE void editFile(const QVariantMap &file);
    // Opens a link of an answer or a sheet; only web addresses leave the program.
    Q_INVOKABLE void openLink(const QString &address);
    // Puts text on the clipboard and says so.
    Q_INVOKABLE void copy(const QString &text, const QString &confirmation);

Q_SIGNALS:
    void stateChanged();
    void optionsChanged();
    void composerChanged();
    void darkChanged();
    void toast(const QString &text, bool bad);
    void scrollToEnd(bool force, bool jump);
    // The excerpt sheet of a source: {name, kind, kindLabel, snippet, url, openable}.
    void sourceSheetRequested(const QVariantMap &source);
    // A drive file to show full-screen: {id, name, mime, office}.
    void driveFileRequested(const QVariantMap &file);

private:
    void returnMemory();

    AiApi *m_api = nullptr;
    std::unique_ptr<AiConversation> m_conversation;
    std::unique_ptr<AiMessageModel> m_model;
    std::unique_ptr<AiMentions> m_mentions;
    std::unique_ptr<AiHistory> m_history;
    std::unique_ptr<AiDictation> m_dictation;
    QString m_composer;
    bool m_dark = false;
    bool m_opened = false;
    bool m_briefing = false;
    // A turn ran: once it has ended and its answer has joined the view, what the answer's
    // streaming freed goes back to the system (see returnMemory).
    bool m_turnRan = false;
    std::unique_ptr<core::ClockTimer> m_release;
    // Waits for the usage or connectors page pushed from the menu to close.
    QMetaObject::Connection m_menuReturn;
};

} // namespace velto::ai
