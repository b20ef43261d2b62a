/*
 * Collects errors from Qt's message log, QML warnings, failed detached tasks and direct calls, and
 * uploads them as JSON in batches. All sources end in report(), which limits repeats, appends an
 * entry to the in-memory queue and starts the flush timer. flush() sends the front of the queue
 * through upload(); on failure parkQueue() moves the queue to the preferences, from where
 * loadMeta() fetches it at the next install(). Queue, counters and timer have no lock, so the
 * static hooks pass reports from other threads to the reporter's own thread.
 */
#include "core/errors/error_reporter.h"

#include "core/api/api_exception.h"
#include "core/api/redirect_guard.h"
#include "core/api/send_request.h"
#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/errors/app_platform.h"
#include "core/json_parse.h"
#include "core/json_text.h"
#include "core/prefs.h"
#include "core/thread_value.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlError>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>

#include <QCoroNetworkReply>
#include <nlohmann/json.hpp>

#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

Q_LOGGING_CATEGORY(lcErrors, "velto.errors")

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

#ifndef VELTO_BUILD_NUMBER
// Fallback when the build defines no number: version "1.4.0" is then reported as "1.4.0+0".
#define VELTO_BUILD_NUMBER "0"
#endif

namespace velto::core {
namespace {

const QString kQueueKey = u"telemetry_queue_v1"_s;
constexpr int kMaxPerSignature = 3;
constexpr int kMaxPerProcess = 60;
constexpr qsizetype kMaxDescription = 1000;
constexpr qsizetype kMaxStack = 6000;
constexpr qsizetype kSignatureDescription = 120;
constexpr std::size_t kBatchSize = 20;
constexpr std::size_t kStoredMax = 30;
constexpr auto kFlushDebounce = 3s;
constexpr auto kNextBatchDelay = 2s;
constexpr auto kStoredFlushDelay = 8s;
constexpr auto kReceiveTimeout = 15s;

// Where the program's own QML code lives; frames outside it are Qt's or a library's.
constexpr auto kAppFrameMarker = u"/qt/qml/Velto/";

// Not owned: setInstance() points it at a reporter held elsewhere, and that reporter's destructor
// clears it so instance() never returns a dead object.
ErrorReporter *g_errorReporterInstance = nullptr;
QtMessageHandler g_previousHandler = nullptr;
// Whether this thread is inside the message handler already (a report that itself logs).
ThreadValue<bool> &inHandler()
{
    static ThreadValue<bool> value;
    return value;
}

// The kinds that also trigger the usage error callback in report(); other kinds are queued without
// it.
bool isCrashKind(const QString &kind)
{
    return kind == u"build"_s || kind == QStringView(ErrorReporter::kFrameworkKind) ||
           kind == u"platform"_s || kind == u"zone"_s;
}

// Stored entries: the JSON array under the key, objects only; anything else counts as empty.
std::vector<Json> readStored(Prefs &prefs)
{
    std::vector<Json> entries;
    const auto text = prefs.text(kQueueKey);
    if (!text || text->isEmpty())
        return entries;
    const QByteArray bytes = text->toUtf8();
    const Json parsed = parseJson(bytes);
    if (!parsed.is_array())
        return entries;
    for (const Json &element : parsed) {
        if (element.is_object())
            entries.push_back(element);
    }
    return entries;
}

void printDefault(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QByteArray line = qFormatLogMessage(type, context, message).toLocal8Bit();
    // Written and flushed at once, so that the line is out even when the program aborts right
    // after a fatal message.
    std::fprintf(stderr, "%s\n", line.constData());
    std::fflush(stderr);
}

} // namespace

ErrorInfo ErrorInfo::of(const std::exception &error)
{
    // std::exception is polymorphic, so typeid yields the type actually thrown and not the base
    // class.
    const char *mangled = typeid(error).name();
    int status = 0;
    char *demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    QString typeName = QString::fromUtf8(status == 0 && demangled ? demangled : mangled);
    // The demangler allocates its result with malloc, hence free() and not delete; after a failed
    // demangling the pointer is null and free() does nothing.
    std::free(demangled);
    QString description;
    if (const auto *api = dynamic_cast<const ApiException *>(&error))
        description = api->message();
    else
        description = QString::fromUtf8(error.what());
    return {typeName, description};
}

ErrorInfo ErrorInfo::of(const std::exception_ptr &error)
{
    // Rethrowing is the way to reach the object behind an exception_ptr. A null pointer, or a
    // thrown value not derived from std::exception such as an int, falls through to "unknown".
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return of(e);
    } catch (...) {
    }
    return {u"unknown"_s, QString()};
}

ErrorReporter::ErrorReporter(QString baseUrl, VovOda *api, QObject *parent)
    : QObject(parent), m_baseUrl(baseUrl.isEmpty() ? VovOda::defaultBaseUrl() : std::move(baseUrl)),
      m_api(api), m_flushTimer(Clock::instance().createTimer())
{
    connect(m_flushTimer.get(), &ClockTimer::timeout, this,
            [this] { detach(flush(), lcErrors(), "error upload"); });
}

ErrorReporter::~ErrorReporter()
{
    if (g_errorReporterInstance == this)
        g_errorReporterInstance = nullptr;
}

ErrorReporter &ErrorReporter::instance()
{
    // A reporter given to setInstance() takes precedence; without one, the process-wide reporter
    // is built on first use.
    if (g_errorReporterInstance)
        return *g_errorReporterInstance;
    static ErrorReporter reporter;
    return reporter;
}

void ErrorReporter::setInstance(ErrorReporter *reporter)
{
    g_errorReporterInstance = reporter;
}

void ErrorReporter::install()
{
    if (m_installed)
        return;
    m_installed = true;
    // The hooks reach whichever reporter instance() is; installed once per process.
    static const bool hooked = [] {
        // Must run once per process: a second installation would return messageHandler itself as
        // the previous handler, and forwarding to it would recurse without end.
        g_previousHandler = qInstallMessageHandler(&ErrorReporter::messageHandler);
        return true;
    }();
    Q_UNUSED(hooked);
    detachedFailureHook() = &ErrorReporter::detachedFailure;
    loadMeta();
}

void ErrorReporter::attachEngine(QQmlEngine &engine)
{
    // The engine warns from inside the binding it is evaluating (a binding loop, say). Reading
    // the route and the usage state there re-enters the property system in the middle of that
    // binding's notification, which crashed the program; the warnings are read on the next turn.
    connect(&engine, &QQmlEngine::warnings, this, [this](const QList<QQmlError> &errors) {
        QMetaObject::invokeMethod(
            this, [this, errors] { onQmlWarnings(errors); }, Qt::QueuedConnection);
    });
}

void ErrorReporter::loadMeta()
{
    try {
        const QString name = QCoreApplication::applicationVersion();
        if (!name.isEmpty())
            m_appVersion = name + u'+' + QString::fromLatin1(VELTO_BUILD_NUMBER);
    } catch (...) {
    }
    try {
        Prefs &prefs = Prefs::instance();
        const auto text = prefs.text(kQueueKey);
        if (!text || text->isEmpty())
            return;
        std::vector<Json> stored = readStored(prefs);
        // Removed from the store as the entries move to memory. Left there, they would be merged
        // with themselves by a later parkQueue() and sent twice.
        prefs.remove(kQueueKey);
        if (stored.size() > kStoredMax)
            stored.resize(kStoredMax);
        // Placed in front, so entries from the previous run go out before anything reported since
        // the start.
        m_queue.insert(m_queue.begin(), stored.begin(), stored.end());
        if (!m_queue.empty())
            scheduleFlush(kStoredFlushDelay);
    } catch (const std::exception &e) {
        qCWarning(lcErrors) << "stored error queue unreadable:" << e.what();
    }
}

void ErrorReporter::report(const ErrorInfo &error, const QString &stack, const QString &kind)
{
    report(error, stack, kind, Json::object());
}

void ErrorReporter::report(const std::exception &error, const QString &stack, const QString &kind)
{
    report(ErrorInfo::of(error), stack, kind, Json::object());
}

void ErrorReporter::report(const ErrorInfo &error, const QString &stack, const QString &kind,
                           const Json &context)
{
    // Nothing thrown while building a report leaves this method, because it is called from error
    // paths that could not handle a second failure.
    try {
        // Called ahead of the limits below, so repeats that are not queued still count as usage
        // errors.
        if (isCrashKind(kind) && m_onUsageError)
            m_onUsageError();

        const QString description = error.description.left(kMaxDescription);
        const QString stackText = stack.left(kMaxStack);
        // Two errors count as the same when kind, type, the first 120 characters of the
        // description and the first application frame agree. The frame has lost its line number,
        // so the same message from two lines of one file shares a signature.
        const QString signature = kind + u'|' + error.typeName + u'|' +
                                  description.left(kSignatureDescription) + u'|' +
                                  firstAppFrame(stackText);
        // Counts dropped repeats as well: the first three occurrences are queued, the second and
        // third with "repeat" 2 and 3, and the fourth is dropped. The total rises for queued
        // entries alone, and at 60 the process queues no more.
        const int count = ++m_signatureCounts[signature];
        if (count > kMaxPerSignature || m_totalCount >= kMaxPerProcess)
            return;
        ++m_totalCount;

        Json fields = context.is_object() ? context : Json::object();
        fields["nav"] = utf8(m_observer.describe());
        if (count > 1)
            fields["repeat"] = count;

        Json entry = Json::object();
        entry["kind"] = utf8(kind);
        entry["fatal"] = false;
        entry["message"] = utf8(error.typeName + u": "_s + description);
        entry["stack"] = utf8(stackText);
        entry["route"] = utf8(currentRoute());
        entry["occurredAt"] = utf8(Clock::instance().now().toUTC().toString(Qt::ISODateWithMs));
        entry["appVersion"] = utf8(m_appVersion);
        entry["platform"] = utf8(AppPlatform::id());
        entry["osVersion"] = utf8(AppPlatform::osVersion());
        entry["device"] = utf8(deviceInfo());
        entry["context"] = std::move(fields);

        m_queue.push_back(entry);
        if (m_onEntry)
            m_onEntry(entry);
        scheduleFlush(kFlushDebounce);
    } catch (const std::exception &e) {
        qCWarning(lcErrors) << "report dropped:" << e.what();
    } catch (...) {
        qCWarning(lcErrors) << "report dropped";
    }
}

QString ErrorReporter::currentRoute() const
{
    if (!m_routeProvider)
        return {};
    // A failing route provider costs the report its route, not the whole entry.
    try {
        return m_routeProvider();
    } catch (...) {
        return {};
    }
}

void ErrorReporter::scheduleFlush(std::chrono::milliseconds delay)
{
    // One timer serves all delays, so the latest call wins: a report arriving during the 8 s wait
    // for stored entries moves the flush to 3 s after that report.
    m_flushTimer->start(delay);
}

QCoro::Task<> ErrorReporter::flush()
{
    // One upload at a time. A call made meanwhile returns at once without waiting for it; what it
    // would have sent is picked up when the running flush ends, by the next batch or by parking.
    if (m_flushing || m_queue.empty())
        co_return;
    m_flushing = true;
    QPointer<ErrorReporter> self(this);

    // 45 queued entries leave as 20, 20 and 5, with 2 s between one answer and the next batch.
    const std::size_t count = std::min(kBatchSize, m_queue.size());
    Json batch = Json::array();
    // Copied, not moved: the entries stay queued until the answer is known, so that a failed
    // upload can still park them.
    for (std::size_t i = 0; i < count; ++i)
        batch.push_back(m_queue[i]);
    Json body = Json::object();
    body["errors"] = std::move(batch);

    bool done = false;
    try {
        done = co_await upload(body);
    } catch (...) {
        done = false;
    }
    // The reporter may have been destroyed during the upload; from here on no member may be
    // touched without this check.
    if (!self)
        co_return;
    if (done) {
        // Reports made during the upload were appended at the back, so the first entries are still
        // exactly the ones sent.
        m_queue.erase(m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(count));
        if (!m_queue.empty())
            scheduleFlush(kNextBatchDelay);
    } else {
        // Parks the whole queue, including reports that arrived while the upload was running.
        parkQueue();
    }
    m_flushing = false;
}

// Parks the queue in the store after a failed upload. What an earlier failure of this run parked
// is still there (it comes back only at the next start), so the two are merged, oldest first,
// and the newest 30 kept; replacing the stored array would lose the earlier entries.
void ErrorReporter::parkQueue()
{
    try {
        Prefs &prefs = Prefs::instance();
        std::vector<Json> all = readStored(prefs);
        all.insert(all.end(), m_queue.begin(), m_queue.end());
        Json stored = Json::array();
        // With 25 stored and 10 queued there are 35, so copying starts at index 5 and the five
        // oldest are dropped.
        const std::size_t first = all.size() > kStoredMax ? all.size() - kStoredMax : 0;
        for (std::size_t i = first; i < all.size(); ++i)
            stored.push_back(std::move(all[i]));
        prefs.setText(kQueueKey, QString::fromStdString(stored.dump()));
        // Cleared after the store call has returned; if serialising or storing throws, the entries
        // are still in memory.
        m_queue.clear();
    } catch (const std::exception &e) {
        // Kept in memory: the next report's flush tries again.
        qCWarning(lcErrors) << "error queue not stored:" << e.what();
    }
}

// The result says whether the batch is finished with, not whether the server accepted it: true
// makes flush() discard the entries, false makes it park them.
QCoro::Task<bool> ErrorReporter::upload(const Json &body)
{
    const QString address = m_baseUrl + u"/telemetry/errors"_s;
    QNetworkRequest request{QUrl(address)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setTransferTimeout(static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(kReceiveTimeout).count()));
    VovOda &api = m_api ? *m_api : VovOda::instance();
    // The sign-in headers go along when the client recognises the address as its own; a reporter
    // built with a foreign base URL sends without them.
    if (api.isOwnAddress(address)) {
        const auto headers = api.authHeaders();
        for (auto it = headers.begin(); it != headers.end(); ++it)
            request.setRawHeader(it.key().toLatin1(), it.value().toUtf8());
    }
    api::askBeforeRedirect(request);
    // Invalid UTF-8 is replaced instead of throwing, so one bad byte in a message cannot hold back
    // the whole batch.
    const std::string text = body.dump(-1, ' ', false, Json::error_handler_t::replace);
    const api::OwnedReply reply = api::ownReply(
        api::sendRequest(api.network(), request, "POST",
                         QByteArray(text.data(), static_cast<qsizetype>(text.size()))));
    // Neither the token nor the reports follow a redirect to another origin.
    QPointer<VovOda> client(&api);
    // The check runs while the request is under way, when the client may already be gone; it then
    // answers false for any target.
    api::guardRedirects(
        *reply, [client](const QUrl &target) { return client && client->isOwnAddress(target); });
    // After this point the coroutine uses locals alone, as the reporter may not have survived the
    // wait.
    co_await reply.get();
    // A refused redirect is an answer like a 4xx: the batch is not sent again.
    if (api::refusedRedirect(*reply).isValid())
        co_return true;
    if (api::transportFailed(*reply))
        co_return false;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // 200 and 404 both finish the batch, since sending the same body again would not change a 4xx;
    // 503 or a missing status keeps it for later.
    co_return status.isValid() && status.toInt() > 0 && status.toInt() < 500;
}

// Applied by the automatic sources (QML warnings, log messages, detached tasks) before they call
// report(); direct callers of report() are not filtered.
bool ErrorReporter::isIgnorable(const ErrorInfo &error)
{
    // Compared by suffix because demangled type names carry their namespace in front.
    if (error.typeName.endsWith(u"RequestCancelled"_s))
        return true;
    // Matches texts such as "QML QQuickImage: Error transferring", with any word characters before
    // "Image".
    static const QRegularExpression imageFailure(u"^QML \\w*Image: Error transferring"_s);
    if (imageFailure.match(error.description).hasMatch())
        return true;
    static constexpr std::array<const char16_t *, 3> kTransient{
        u"Connection closed", u"Remote host closed the connection", u"Connection reset by peer"};
    return std::any_of(kTransient.begin(), kTransient.end(), [&](const char16_t *marker) {
        return error.description.contains(QStringView(marker), Qt::CaseInsensitive);
    });
}

// Gives the signature a frame that stays the same when lines shift: "#0
// qrc:/qt/qml/Velto/Main.qml:12:5" becomes "qrc:/qt/qml/Velto/Main.qml". A stack without an
// application frame gives an empty string.
QString ErrorReporter::firstAppFrame(const QString &stack)
{
    static const QRegularExpression frameNumber(u"^\\s*#\\d+\\s*"_s);
    static const QRegularExpression location(u":\\d+(:\\d+)?\\)?\\s*$"_s);
    const QStringList lines = stack.split(u'\n');
    for (const QString &line : lines) {
        if (!line.contains(QStringView(kAppFrameMarker)))
            continue;
        QString frame = line;
        frame.remove(frameNumber);
        frame.remove(location);
        return frame;
    }
    return {};
}

void ErrorReporter::onQmlWarnings(const QList<QQmlError> &errors)
{
    for (const QQmlError &error : errors) {
        const ErrorInfo info{u"QQmlError"_s, error.description()};
        if (isIgnorable(info))
            continue;
        Json context = Json::object();
        context["library"] = "qml";
        QString stack;
        if (error.url().isValid()) {
            // Same url:line:column shape that firstAppFrame() strips, so a warning gets its file
            // into the signature although QML supplies no stack.
            stack = error.url().toString() + u':' + QString::number(error.line()) + u':' +
                    QString::number(error.column());
            context["during"] = utf8(stack);
        }
        report(info, stack, u"build"_s, context);
    }
}

void ErrorReporter::messageHandler(QtMsgType type, const QMessageLogContext &context,
                                   const QString &message)
{
    // Forwarded before any filtering, so installing the reporter takes no message away from the
    // normal log.
    if (g_previousHandler)
        g_previousHandler(type, context, message);
    else
        printDefault(type, context, message);

    // Warnings are not reported, and this is also why the failure paths above log with qCWarning:
    // a dropped report cannot produce another one.
    if (type != QtCriticalMsg && type != QtFatalMsg)
        return;
    // The QML engine's own messages arrive through attachEngine() already.
    const QLatin1StringView file(context.file ? context.file : "");
    if (file.startsWith("qrc:"_L1) || file.startsWith("file:"_L1) || file.endsWith(".qml"_L1))
        return;
    // A critical message logged while this thread is already reporting one has been printed above
    // and stops here; otherwise the two would call each other endlessly.
    if (inHandler().get())
        return;
    inHandler().set(true);
    const ErrorInfo info{type == QtFatalMsg ? u"QtFatalMsg"_s : u"QtCriticalMsg"_s, message};
    const QString category = QString::fromLatin1(context.category ? context.category : "default");
    if (!isIgnorable(info)) {
        ErrorReporter &reporter = instance();
        auto send = [info, category, &reporter] {
            Json fields = Json::object();
            fields["library"] = category.toStdString();
            reporter.report(info, QString(), QString::fromUtf16(kFrameworkKind), fields);
        };
        // report() changes the queue and starts a timer, both bound to the reporter's thread, so
        // other threads queue the call. Qt discards the queued call if the reporter is destroyed
        // first.
        if (QThread::currentThread() == reporter.thread())
            send();
        else
            QMetaObject::invokeMethod(&reporter, send, Qt::QueuedConnection);
    }
    // Has to be reached on each path after the mark is set, or this thread would report no further
    // messages.
    inHandler().set(false);
}

void ErrorReporter::detachedFailure(std::exception_ptr error, const char * /*what*/)
{
    // Reduced to two strings right here, so the exception object itself does not have to travel to
    // the reporter's thread.
    const ErrorInfo info = ErrorInfo::of(error);
    if (isIgnorable(info))
        return;
    ErrorReporter &reporter = instance();
    if (QThread::currentThread() == reporter.thread())
        reporter.report(info, QString(), u"platform"_s);
    else
        QMetaObject::invokeMethod(
            &reporter, [info, &reporter] { reporter.report(info, QString(), u"platform"_s); },
            Qt::QueuedConnection);
}

} // namespace velto::core

#include "moc_error_reporter.cpp"
