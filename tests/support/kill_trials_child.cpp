/*
 * Runs each trial read from standard input in a forked child of its own, one after another.
 */
#include "tests/support/kill_trials.h"

#include <cstdio>
#include <cstdlib>

#include <sys/wait.h>
#include <unistd.h>

namespace velto::test {

int serveTrials(int wordsPerTrial, int (*runTrial)(const QStringList &words))
{
    char line[4096];
    while (std::fgets(line, sizeof line, stdin)) {
        const QStringList words = QString::fromUtf8(line).trimmed().split(u' ');
        if (words.size() != wordsPerTrial)
            return 2;
        const pid_t pid = ::fork();
        if (pid < 0)
            return 3;
        if (pid == 0)
            std::_Exit(runTrial(words));
        std::printf("pid %d\n", static_cast<int>(pid));
        // Flushed before the wait, so a piped reader learns the pid while the trial still runs.
        std::fflush(stdout);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // This is the raw wait status: on Linux, exit code 3 prints 768 and SIGKILL prints 9.
        std::printf("exit %d\n", status);
        std::fflush(stdout);
    }
    return 0;
}

} // namespace velto::test
