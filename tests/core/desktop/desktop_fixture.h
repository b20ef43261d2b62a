#pragma once

#include "core/desktop/crash_log.h"
#include "core/errors/error_reporter.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>

namespace velto::test {

// A test world for the desktop services: a crash log in the test's folder (read back line by
// line) and a few real files to open.
class DesktopFixture : public EnvTest
{
protected:
    DesktopFixture()
    {
        qputenv("LOCALAPPDATA", env.dir.path().toUtf8());
        core::CrashLog::setInstance(&log);
        log.install(&reporter);
        files = QDir(env.path(QStringLiteral("files")));
        files.mkpath(QStringLiteral("."));
    }
    ~DesktopFixture() override
    {
        core::CrashLog::setInstance(nullptr);
        qunsetenv("LOCALAPPDATA");
    }

    // Creates a file under files/ and returns its full path.
    QString makeFile(const QString &name)
    {
        const QString path = files.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("x");
        return path;
    }

    // The JSON parts of the log lines with the tag, in order.
    [[nodiscard]] QStringList logLines(const QString &tag)
    {
        log.flush();
        QFile file(env.path(QStringLiteral("Velto Duz/logs/app.log")));
        QStringList found;
        if (!file.open(QIODevice::ReadOnly))
            return found;
        const QString marker = QStringLiteral(" [") + tag + QStringLiteral("] ");
        for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
            if (const qsizetype at = line.indexOf(marker); at >= 0)
                found.append(line.mid(at + marker.size()));
        }
        return found;
    }

    core::ErrorReporter reporter{QStringLiteral("http://127.0.0.1:9/v1")};
    core::CrashLog log;
    QDir files;
};

} // namespace velto::test
