#pragma once

#include "core/desktop/crash_log.h"
#include "core/errors/error_reporter.h"
#include "runner/desktop_host.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>

#include <vector>

namespace velto::test {

// The runner's end of the channel with its real launch queue, answering on the spot.
class TestEndpoint final : public velto::runner::ChannelEndpoint
{
public:
    void connect(VeltoMessageFn onMessage, VeltoPostFn, void *appContext) override
    {
        host.openChannel(onMessage, appContext);
    }
    void disconnect() override { host.closeChannel(); }
    velto::runner::Bytes invoke(const uint8_t *call, size_t size) override
    {
        return host.handleChannelCall(call, size);
    }
    void attachWindow(const VeltoWindowOps &) override { events.push_back(0); }
    void windowEvent(int event) override { events.push_back(event); }

    int broughtToFront = 0;
    velto::runner::DesktopHost host{[this] { ++broughtToFront; }};
    std::vector<int> events;
};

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
