// A program that edits an offline collection and syncs it, to be killed at any moment by
// offline_collection_crash_test. Each trial writes "ack <id> <version>" after each change is
// stored and "done" after the sync.
#include "core/api/vov_oda.h"
#include "core/offline_collection.h"
#include "core/platform/secure_store.h"
#include "core/prefs.h"
#include "tests/support/await.h"

#include <QCoreApplication>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>

#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace {

// One trial: edits the collection stored at prefsPath and syncs it with the server at base.
int runTrial(const QString &prefsPath, const QString &base, const QString &trial, int puts)
{
    int argc = 1;
    char name[] = "offline_crash_child";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    velto::core::Prefs prefs(prefsPath);
    velto::core::Prefs::setInstance(&prefs);
    velto::core::MemorySecureStore secure;
    velto::core::SecureStore::setInstance(&secure);
    velto::core::VovOda api(base);
    velto::test::await(api.saveTokens(u"akses"_s, u"segar"_s));

    velto::core::OfflineCollection notes({u"notes"_s, u"/notes"_s, u"notes"_s, u"note"_s});
    notes.setApi(&api);
    velto::test::await(notes.ensureLoaded(false));

    const auto held = notes.items();
    for (int i = 0; i < puts; ++i) {
        Json record;
        if (i == 0 && !held.empty()) {
            // Edits the first record again: a newer version of an existing id.
            record = held.front();
            record["v"] = record.value("v", 0) + 1;
        } else {
            record =
                Json{{"id", (u"r"_s + trial + u'_' + QString::number(i)).toStdString()}, {"v", 1}};
        }
        record["updated_at"] = velto::core::nowIso().toStdString();
        notes.put(record);
        std::printf("ack %s %d\n", record["id"].get<std::string>().c_str(), record["v"].get<int>());
        std::fflush(stdout);
    }
    velto::test::await(notes.sync());
    std::printf("done\n");
    std::fflush(stdout);
    return 0;
}

} // namespace

// Reads one trial a line ("<prefs> <base> <trial> <puts>") and forks a process for it, so that
// the libraries are loaded once; this process starts no thread, so forking it is safe. Writes
// "pid <n>" for each trial and "exit <status>" when it has ended.
int main()
{
    char line[4096];
    while (std::fgets(line, sizeof line, stdin)) {
        const QStringList args = QString::fromUtf8(line).trimmed().split(u' ');
        if (args.size() != 4)
            return 2;
        const pid_t pid = ::fork();
        if (pid < 0)
            return 3;
        if (pid == 0)
            std::_Exit(runTrial(args[0], args[1], args[2], args[3].toInt()));
        std::printf("pid %d\n", static_cast<int>(pid));
        std::fflush(stdout);
        int status = 0;
        ::waitpid(pid, &status, 0);
        std::printf("exit %d\n", status);
        std::fflush(stdout);
    }
    return 0;
}
