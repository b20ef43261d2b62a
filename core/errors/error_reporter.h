#pragma once

#include "core/errors/error_reporter_navigator_observer.h"
#include "core/json.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

class QQmlEngine;
class QQmlError;

namespace velto::core {

class ClockTimer;
class VovOda;

// What a report says about the failure itself: the error's type name and its text form.
struct ErrorInfo
{
    QString typeName;
    QString description;

    // The type name (demangled) and what() of a C++ exception.
    [[nodiscard]] static ErrorInfo of(const std::exception &error);
    // The same for a captured exception; "unknown" for one that is not a std::exception.
    [[nodiscard]] static ErrorInfo of(const std::exception_ptr &error);
};

// Collects every unexpected failure of the program (QML engine errors, failures that escaped a
// detached coroutine, critical messages of Qt, failures other code reports), adds context,
// limits repeats and uploads the entries in batches to "/telemetry/errors". Entries that cannot be
// sent wait in the preference store for the next start.
class ErrorReporter final : public QObject
{
    Q_OBJECT
public:
    using RouteProvider = std::function<QString()>;
    using UsageErrorHook = std::function<void()>;
    using EntryListener = std::function<void(const Json &)>;

    // A reporter that uploads to baseUrl ("https://host/v1") with the access token of api;
    // an empty baseUrl means the main API's address, a null api the process client.
    explicit ErrorReporter(QString baseUrl = {}, VovOda *api = nullptr, QObject *parent = nullptr);
    ~ErrorReporter() override;

    static ErrorReporter &instance();
    // Replaces the process reporter (tests); nullptr restores the default one.
    static void setInstance(ErrorReporter *reporter);

    // Once per process: reports QML engine errors of attachEngine(), critical and fatal Qt
    // messages and failures that escape detached tasks; then loads the app version and the
    // queue stored by an earlier run (flushed 8 s later).
    void install();
    // Reports the errors that engine raises while it builds and runs QML views.
    void attachEngine(QQmlEngine &engine);

    // Takes one failure. Never throws. context: a JSON object of extra facts (or null).
    void report(const ErrorInfo &error, const QString &stack, const QString &kind);
    void report(const ErrorInfo &error, const QString &stack, const QString &kind,
                const Json &context);
    void report(const std::exception &error, const QString &stack, const QString &kind);

    // Uploads the queue in batches of 20; completes when the attempt is over. Never throws.
    QCoro::Task<> flush();

    // Connection points filled in by their owners after construction.
    void setRouteProvider(RouteProvider provider) { m_routeProvider = std::move(provider); }
    void setOnUsageError(UsageErrorHook hook) { m_onUsageError = std::move(hook); }
    void setOnEntry(EntryListener listener) { m_onEntry = std::move(listener); }
    [[nodiscard]] ErrorReporterNavigatorObserver &navigatorObserver() { return m_observer; }

    [[nodiscard]] const QString &appVersion() const { return m_appVersion; }
    // The entries waiting for upload, oldest first.
    [[nodiscard]] const std::vector<Json> &queue() const { return m_queue; }

    // Whether a hook (QML engine, Qt message, detached task) leaves this failure out: a
    // cancelled request or a transient network failure (image load, connection closed or reset).
    [[nodiscard]] static bool isIgnorable(const ErrorInfo &error);
    // The first line of stack that points into the program's own QML code, without frame number
    // and line/column suffix; empty when there is none.
    [[nodiscard]] static QString firstAppFrame(const QString &stack);

    // The word that names the UI framework as a kind of its own.
    static constexpr char16_t kFrameworkKind[] = u"qt";

private:
    void loadMeta();
    void scheduleFlush(std::chrono::milliseconds delay);
    void onQmlWarnings(const QList<QQmlError> &errors);
    void parkQueue();
    QCoro::Task<bool> upload(const Json &body);
    [[nodiscard]] QString currentRoute() const;

    static void messageHandler(QtMsgType type, const QMessageLogContext &context,
                               const QString &message);
    static void detachedFailure(std::exception_ptr error, const char *what);

    QString m_baseUrl;
    VovOda *m_api;
    std::vector<Json> m_queue;
    QHash<QString, int> m_signatureCounts;
    int m_totalCount = 0;
    std::unique_ptr<ClockTimer> m_flushTimer;
    bool m_flushing = false;
    bool m_installed = false;
    QString m_appVersion;
    RouteProvider m_routeProvider;
    UsageErrorHook m_onUsageError;
    EntryListener m_onEntry;
    ErrorReporterNavigatorObserver m_observer;
};

} // namespace velto::core
