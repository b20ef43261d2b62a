// A program that downloads the installer as the program does after a start (resume what an
// earlier run left, else start the job), then checks it; update_kill_test kills it at any
// moment. Each trial writes "ack <bytes>" as pieces arrive and "ack verify <result>" at the end.
// The updater holds its job as a JSON value, so the full JSON type comes first.
#include <nlohmann/json.hpp>

#include "core/app_paths.h"
#include "core/update/windows_updater.h"
#include "tests/support/await.h"
#include "tests/support/kill_trials.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::core::WindowsUpdater;

namespace {

constexpr qint64 kBuild = 121;

std::string statusOf(const Json &state)
{
    return state.value("status", std::string());
}

int runTrial(const QString &dir, const QString &address, const QString &sha, qint64 size)
{
    int argc = 1;
    char name[] = "update_kill_child";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    velto::core::AppPaths::setDataDir(dir);
    WindowsUpdater updater(dir + u"/updates"_s);
    QObject::connect(&updater, &WindowsUpdater::jobChanged, [&updater] {
        std::printf("ack %lld\n", static_cast<long long>(updater.state().value("bytes", 0LL)));
        std::fflush(stdout);
    });

    // As at a start: an unfinished download goes on from its part file; without one (or after
    // a failure) the offer is taken again, which keeps whatever was downloaded of this build.
    if (statusOf(updater.state()) != "successful") {
        updater.resume();
        if (!updater.isDownloading())
            updater.enqueue(kBuild, sha, size, address, u"1.1.0"_s);
    }
    QElapsedTimer waited;
    waited.start();
    while (updater.isDownloading() && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const std::string status = statusOf(updater.state());
    if (status != "successful") {
        std::printf("ack ended %s\n", status.c_str());
        std::fflush(stdout);
        return 1;
    }
    const QString result = velto::test::await(updater.verify());
    std::printf("ack verify %s\n", result.toUtf8().constData());
    std::fflush(stdout);
    return 0;
}

} // namespace

int main()
{
    return velto::test::serveTrials(4, [](const QStringList &words) {
        return runTrial(words[0], words[1], words[2], words[3].toLongLong());
    });
}
