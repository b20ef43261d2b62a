// A program that queues offline clock-ins and replays them, to be killed at any moment by
// attendance_crash_test. Each trial writes "ack <id>" once an entry is sealed on disk and "done"
// after the replay.
#include "core/api/vov_oda.h"
#include "core/platform/secure_store.h"
#include "core/prefs.h"
#include "features/absensi/attendance_queue.h"
#include "tests/support/await.h"
#include "tests/support/file_secure_store.h"
#include "tests/support/kill_trials.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

int runTrial(const QString &dir, const QString &base, const QString &trial, int adds)
{
    int argc = 1;
    char name[] = "attendance_crash_child";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    velto::core::Prefs prefs(dir + u"/prefs.sqlite"_s);
    velto::core::Prefs::setInstance(&prefs);
    velto::test::FileSecureStore secure(dir);
    velto::core::SecureStore::setInstance(&secure);
    velto::core::VovOda api(base);
    velto::test::await(api.saveTokens(u"akses"_s, u"segar"_s));

    velto::absensi::AttendanceQueue queue(dir + u"/attq"_s, &api);
    velto::test::await(queue.ensureLoaded());
    const QString sub = u"u"_s + trial;
    for (int i = 0; i < adds; ++i) {
        velto::absensi::OfflineClockEntry entry;
        entry.id = u"c"_s + trial + u'_' + QString::number(i);
        entry.sub = sub;
        // Captured now, so that no load takes it for a day-old delivered entry and purges it.
        entry.capturedMs = QDateTime::currentMSecsSinceEpoch() + i;
        entry.lat = -6.2;
        entry.lng = 106.8;
        entry.photo = QString(2000, u'x');
        velto::test::await(queue.add(entry));
        std::printf("ack %s\n", entry.id.toUtf8().constData());
        std::fflush(stdout);
    }
    // Entries of earlier trials that a kill left pending go out as well.
    for (const QString &other : QDir(dir + u"/attq"_s).entryList({u"*.bin"_s}, QDir::Files)) {
        const QString id = other.chopped(4);
        if (const auto *held = queue.find(id); held && held->sub != sub)
            velto::test::await(queue.sync(held->sub, true));
    }
    velto::test::await(queue.sync(sub, true));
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
