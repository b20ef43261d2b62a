#pragma once

#include "core/json.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <utility>

class QFile;

namespace velto::core {

class ErrorReporter;

// The program's own diagnostic log: one tagged JSON line per event in "app.log" in the logs
// folder, with three older generations ".1" to ".3" kept when it grows past 1 MiB. It records
// each start, every error report and the events of the desktop services. Nothing here throws.
class CrashLog final : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kMaxBytes = 1024 * 1024;

    explicit CrashLog(QObject *parent = nullptr);
    ~CrashLog() override;

    static CrashLog &instance();
    // Replaces the process log (tests); nullptr restores the default one.
    static void setInstance(CrashLog *log);

    // "logs" in "Velto Duz" in the folder named by LOCALAPPDATA; on Windows empty without it,
    // elsewhere "logs" in the program's data folder (empty when that cannot be resolved).
    [[nodiscard]] static QString logsFolder();

    // Opens "app.log" (rotating first when it is over 1 MiB), writes the "start" line and writes
    // every entry that reporter (default: the process reporter) accepts. Does nothing while the
    // log is open.
    void install(ErrorReporter *reporter = nullptr);
    // Appends one line "<local time> [tag] <fields as JSON>"; dropped while the log is not open
    // (before install, during a rotation).
    void write(const QString &tag, const Json &fields);
    // The same with values of any kind; a value JSON cannot hold is written as its text form.
    void write(const QString &tag, std::initializer_list<std::pair<QString, QVariant>> fields);
    // Hands what was written to the operating system.
    void flush();

    [[nodiscard]] bool isOpen() const { return m_sink != nullptr; }
    [[nodiscard]] qint64 runningSize() const { return m_size; }

private:
    void rotate();
    void openSink();
    [[nodiscard]] QString logPath() const;

    QString m_folder;
    std::shared_ptr<QFile> m_sink;
    qint64 m_size = 0;
};

} // namespace velto::core
