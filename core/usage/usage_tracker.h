#pragma once

#include <QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velto::core {

class ClockTimer;
class SafeGoRouter;
struct MatchList;

// How the program is used, for the usage statistics: sessions (foreground time, screens seen,
// whether an error happened), screens (the route template shown and its feature) and steps of a
// few flows. Records wait in a bounded queue that survives restarts and go out in batches. A
// screen is known only by its route template ("/chat/:id", never the id), so no record names what
// was looked at. One tracker for the process; everything runs on the window's thread.
class UsageTracker final : public QObject
{
    Q_OBJECT
    // Full statistics (true) or essential session data only; the user's choice.
    Q_PROPERTY(bool enabled READ isEnabled NOTIFY enabledChanged)

public:
    // The signed-in user's id ("sub"), or nothing.
    using UserId = std::function<std::optional<QString>()>;
    using SignedIn = std::function<bool()>;

    static constexpr int kMaxQueue = 500;
    static constexpr int kBatchSize = 100;
    static constexpr int kMaxBatches = 5;
    // A screen shown for less than this is neither recorded nor counted.
    static constexpr qint64 kMinScreenMs = 400;
    // Back from the background after this long, a new session starts.
    static constexpr qint64 kSessionIdleMs = 30LL * 60 * 1000;

    static UsageTracker &instance();
    ~UsageTracker() override;

    // Once per process: the stored choice, install id and queue, the app's description and the
    // two-minute send timer.
    QCoro::Task<> install();
    // Follows router's locations; userId and signedIn tell whose screens they are. A later call
    // replaces the earlier router.
    void attachRouter(SafeGoRouter &router, UserId userId, SignedIn signedIn);

    // A step of a flow ("login"/"start"); nothing while statistics are off, and nothing but
    // login steps while signed out.
    Q_INVOKABLE void step(const QString &flow, const QString &step);
    // Marks the current usage session as errored, once per session.
    void markErrored();
    [[nodiscard]] bool isErrored() const { return m_errored; }

    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    // The user's switch; stored, and sent to the server while signed in.
    Q_INVOKABLE void setEnabled(bool enabled);
    QCoro::Task<> applyEnabled(bool enabled);
    // Takes the server's choice for the signed-in user.
    QCoro::Task<> syncPrefs();
    // Sends queued records (at most five batches); a second call while one runs does nothing.
    QCoro::Task<> flush();

    // The feature key of a route template: the fixed table, else the registry's longest route
    // prefix, else the first segment.
    [[nodiscard]] static QString featureFor(const QString &route);
    // The route template of a matched location (a page pushed on top wins), or empty.
    [[nodiscard]] static QString templateOf(const MatchList &matches);

    // The template of the screen being shown, or empty.
    [[nodiscard]] const QString &currentRoute() const { return m_route; }
    [[nodiscard]] const std::optional<QString> &sessionId() const { return m_session; }
    // Records not yet delivered, oldest first.
    [[nodiscard]] const std::vector<QJsonObject> &queue() const { return m_queue; }

    // Back to the state of a fresh process: not installed, no router, no session, screen, queue
    // or flags (every test starts from it).
    void resetForTest();

Q_SIGNALS:
    void enabledChanged();
    // The current session was marked errored for the first time; its record is due now.
    void sessionErrored();

private:
    UsageTracker();

    void loadAppMeta();
    [[nodiscard]] static QString randomId(int length);
    [[nodiscard]] bool signedIn() const;
    void ensureSession();
    void emitSession();
    void closeScreen();
    void onRoute();
    void onLock();
    void onLifecycle(Qt::ApplicationState state);
    void toBackground();
    void toForeground();
    void enqueue(QJsonObject record);
    void persist();
    // Records made for another user are never sent.
    void dropOtherUsers(const QString &own);
    void removeDelivered(const QSet<QString> &ids);
    // Statistics off: only session records stay queued.
    void keepOnlySessions();
    void startScreenWatch();
    [[nodiscard]] qint64 sessionMs() const;
    [[nodiscard]] bool isLocked() const;

    // The tracker's own client: it sends while the API's client may be refreshing, and needs no
    // retries of its own.
    std::vector<QJsonObject> m_queue;
    bool m_installed = false;
    bool m_flushing = false;
    bool m_enabled = true;
    // Counts the user's choices, so that a server answer asked for before one is dropped.
    int m_choices = 0;
    QString m_installId;
    QJsonObject m_appMeta;

    std::optional<QString> m_session;
    QString m_sessionStart;
    // Foreground time of the session: what earlier stretches added, and since when the running
    // one counts (-1: stopped).
    qint64 m_sessionMs = 0;
    qint64 m_sessionSince = -1;
    int m_screens = 0;
    bool m_errored = false;
    std::optional<qint64> m_backgroundAt;
    bool m_foreground = true;

    QString m_route;
    QString m_feature;
    bool m_continued = false;
    qint64 m_screenSince = -1;

    QPointer<SafeGoRouter> m_router;
    UserId m_userId;
    SignedIn m_signedIn;
    bool m_lastSignedIn = false;
    bool m_loginSeen = false;
    std::unique_ptr<ClockTimer> m_timer;
};

} // namespace velto::core
