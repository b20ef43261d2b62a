// A program that edits an offline collection and syncs it, to be killed at any moment by
// offline_collection_crash_test. Each trial writes "ack <id> <version>" after each change is
// stored and "done" after the sync.
#include "core/api/vov_oda.h"
#include "core/offline_collection.h"
#include "core/platform/secure_store.h"
#include "core/prefs.h"
#include "tests/support/await.h"
#include "tests/support/kill_trials.h"

#include <QCoreApplication>

#include <nlohmann/json.hpp>

#include <cstdio>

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

int main()
{
    return velto::test::serveTrials(4, [](const QStringList &words) {
        return runTrial(words[0], words[1], words[2], words[3].toInt());
    });
}
