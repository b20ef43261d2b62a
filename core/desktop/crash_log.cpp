/*
 * Appends tagged JSON lines to a log file and rotates that file by size. install picks and creates
 * the folder, opens the sink, writes a first line and then subscribes to the error reporter, so
 * reports pass through the same write as direct calls. A non-null m_sink is the one sign that the
 * log is open, and both write overloads check it before anything else. m_size follows the bytes in
 * the current file; once it passes kMaxBytes, write gives up the sink and queues a rotation that
 * opens a new one.
 */
#include "core/desktop/crash_log.h"

#include "core/app_paths.h"
#include "core/clock.h"
#include "core/errors/app_platform.h"
#include "core/errors/error_reporter.h"
#include "core/logging.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <nlohmann/json.hpp>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

// Not owned. While it is null, instance falls back to its own static log.
CrashLog *g_crashLogInstance = nullptr;
const QString kFileName = u"app.log"_s;
constexpr QFileDevice::Permissions kPrivateFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kPrivateFolder = kPrivateFile | QFileDevice::ExeOwner;

// Converts by stored type, calling itself for the items of lists and maps, so nested values keep
// their structure. Signed and unsigned integers take separate branches because a large unsigned
// value would not fit the signed one.
Json toJson(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return nullptr;
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return value.toLongLong();
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
        return value.toULongLong();
    case QMetaType::Double:
    case QMetaType::Float: {
        // JSON has no NaN or infinity; their text form keeps what was meant.
        const double number = value.toDouble();
        if (std::isfinite(number))
            return number;
        // For example, infinity is written as the string "inf".
        return QString::number(number).toStdString();
    }
    case QMetaType::QString:
        return value.toString().toStdString();
    case QMetaType::QDateTime:
        return value.toDateTime().toString(Qt::ISODateWithMs).toStdString();
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        Json list = Json::array();
        for (const QVariant &item : value.toList())
            list.push_back(toJson(item));
        return list;
    }
    case QMetaType::QVariantMap: {
        Json map = Json::object();
        const QVariantMap source = value.toMap();
        for (auto it = source.begin(); it != source.end(); ++it)
            map[it.key().toStdString()] = toJson(it.value());
        return map;
    }
    default:
        break;
    }
    // Types without a branch above use their text form. If that is empty, the type name is
    // written, so the field still shows what kind of value was there.
    const QString text = value.toString();
    return (text.isEmpty() ? QString::fromLatin1(value.typeName()) : text).toStdString();
}

} // namespace

CrashLog::CrashLog(QObject *parent) : QObject(parent) {}

CrashLog::~CrashLog()
{
    // Only the log that is the current replacement clears the pointer; destroying another one
    // leaves the replacement in place.
    if (g_crashLogInstance == this)
        g_crashLogInstance = nullptr;
}

CrashLog &CrashLog::instance()
{
    if (g_crashLogInstance)
        return *g_crashLogInstance;
    static CrashLog log;
    return log;
}

void CrashLog::setInstance(CrashLog *log)
{
    g_crashLogInstance = log;
}

QString CrashLog::logsFolder()
{
    // Windows keeps the log under the local application-data folder; elsewhere the program's
    // data folder holds it, beside the runner's own crash log.
    const QString base = qEnvironmentVariable("LOCALAPPDATA");
    // The variable is honoured on every platform when it is set; the #ifdef below only chooses the
    // fallback.
    if (!base.isEmpty())
        return QDir(base).filePath(u"Velto Duz/logs"_s);
#ifdef Q_OS_WIN
    // Without the variable Windows gives no place of its own for the log: none for this process.
    return {};
#else
    try {
        return QDir(AppPaths::dataDir()).filePath(u"logs"_s);
    } catch (const std::exception &) {
        return {};
    }
#endif
}

// m_folder must be set first: with an empty folder the result would be relative to the working
// directory.
QString CrashLog::logPath() const
{
    return QDir(m_folder).filePath(kFileName);
}

void CrashLog::install(ErrorReporter *reporter)
{
    // An attempt that failed leaves m_sink null, so a later call starts over.
    if (m_sink)
        return;
    try {
        m_folder = logsFolder();
        if (m_folder.isEmpty())
            return;
        if (!QDir().mkpath(m_folder))
            return;
        // The log holds routes, errors and paths of this user: for this user's eyes only.
        QFile::setPermissions(m_folder, kPrivateFolder);
        const QFileInfo current(logPath());
        if (current.exists()) {
            // The file is appended to, so counting goes on from its present size: with 1,000,000
            // bytes already there, 48,576 more fit before the limit of 1,048,576 is reached.
            m_size = current.size();
            if (m_size > kMaxBytes)
                rotate();
        }
        openSink();
        if (!m_sink)
            return;
        write(u"start"_s, {{u"pid"_s, QCoreApplication::applicationPid()},
                           {u"exe"_s, QCoreApplication::applicationFilePath()},
                           {u"os"_s, AppPlatform::osVersion()}});
        ErrorReporter &source = reporter ? *reporter : ErrorReporter::instance();
        // Subscribed last, when the sink is open and the "start" line is already written.
        source.setOnEntry([this](const Json &entry) { write(u"error"_s, entry); });
    } catch (const std::exception &e) {
        qCWarning(lcDesktop) << "crash log not installed:" << e.what();
    }
}

void CrashLog::openSink()
{
    auto file = std::make_shared<QFile>(logPath());
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append, kPrivateFile)) {
        qCWarning(lcDesktop) << "app.log cannot be opened";
        return;
    }
    // A file left by an earlier version may be readable by others.
    file->setPermissions(kPrivateFile);
    // Assigned only after a successful open, which keeps the rule that a non-null m_sink is an
    // open file.
    m_sink = std::move(file);
}

void CrashLog::write(const QString &tag, const Json &fields)
{
    if (!m_sink)
        return;
    try {
        const QString time =
            Clock::instance().now().toLocalTime().toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_s);
        // The size is counted on the UTF-8 bytes, not on characters, to match what lands in the
        // file.
        QByteArray line = (time + u" ["_s + tag + u"] "_s).toUtf8();
        // Indent -1 gives compact output, and JSON escapes line breaks inside strings, so one
        // event stays on one line. The replace handler substitutes invalid UTF-8 instead of
        // throwing, which would lose the whole line.
        line +=
            QByteArray::fromStdString(fields.dump(-1, ' ', false, Json::error_handler_t::replace));
        line += '\n';
        m_size += line.size();
        m_sink->write(line);
        // Written through: the line must be on disk if the process dies right after.
        m_sink->flush();
        // The line that crosses the limit still goes to the old file: at 1,048,500 bytes a line of
        // 100 makes 1,048,600, and the rotation follows it.
        if (m_size <= kMaxBytes)
            return;
        // Lines written until the new file is open are dropped rather than queued.
        std::shared_ptr<QFile> old = std::move(m_sink);
        m_sink.reset();
        // With m_sink empty, further writes return early, so no second rotation can be queued
        // meanwhile. The lambda shares ownership of the old file and closes it before rotate
        // renames it, as Windows refuses to rename a file held open like this. If openSink then
        // fails, the log stays closed until install is called again.
        QMetaObject::invokeMethod(
            this,
            [this, old] {
                old->close();
                try {
                    rotate();
                    openSink();
                } catch (const std::exception &e) {
                    qCWarning(lcDesktop) << "rotation failed:" << e.what();
                }
            },
            Qt::QueuedConnection);
    } catch (const std::exception &e) {
        qCWarning(lcDesktop) << "line dropped:" << e.what();
    }
}

// Builds a JSON object and passes it to the other overload; if a key is given twice, the later
// value wins.
void CrashLog::write(const QString &tag, std::initializer_list<std::pair<QString, QVariant>> fields)
{
    if (!m_sink)
        return;
    Json map = Json::object();
    for (const auto &[key, value] : fields)
        map[key.toStdString()] = toJson(value);
    write(tag, map);
}

void CrashLog::flush()
{
    if (m_sink)
        m_sink->flush();
}

void CrashLog::rotate()
{
    const QString path = logPath();
    // Goes from the oldest down so that no file is overwritten before it has moved: ".2" becomes
    // ".3", then ".1" becomes ".2", and the current file becomes ".1" below. The former ".3" is
    // lost.
    for (int n = 2; n >= 1; --n) {
        const QString from = path + u'.' + QString::number(n);
        const QString to = path + u'.' + QString::number(n + 1);
        if (QFile::exists(from)) {
            // QFile::rename does not replace an existing target, so the target is removed first.
            QFile::remove(to);
            QFile::rename(from, to);
        }
    }
    const QString first = path + u".1"_s;
    QFile::remove(first);
    QFile::rename(path, first);
    m_size = 0;
}

} // namespace velto::core

#include "moc_crash_log.cpp"
