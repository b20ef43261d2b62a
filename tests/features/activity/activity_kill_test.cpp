// Kills a recording program with SIGKILL at random points (while it records, writes its chunk
// files, finishes or uploads), brings the recording back as the next start would, and checks
// that no point reported as stored was lost and that no point came back twice.
#include "core/app_paths.h"
#include "core/prefs.h"
#include "features/activity/activity_outbox.h"
#include "features/activity/activity_recorder.h"
#include "features/activity/activity_seal.h"
#include "tests/support/fake_backend.h"
#include "tests/support/file_secure_store.h"
#include "tests/support/kill_trials.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRandomGenerator>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::KillAt;
using velto::test::KillLane;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace velto::activity {
namespace {

// Four lanes of 150 trials make 600 in all. The test at the end wants at least 200 of them killed,
// so lowering either number must leave room for that.
constexpr int kLanes = 4;
constexpr int kTrialsPerLane = 150;

// The counting number a point carries in its longitude; -1 when it carries none.
int seqOf(double lng)
{
    // Undoes the child's 106.0 + seq * 1e-4: a longitude of 106.0123 gives 123. The division
    // seldom lands on a whole number exactly, hence the tolerance of a thousandth of a step. A
    // longitude halfway between two steps gives -1, which matches no index in checkRun.
    const double seq = (lng - 106.0) / 1e-4;
    return std::abs(seq - std::round(seq)) < 1e-3 ? static_cast<int>(std::lround(seq)) : -1;
}

// One lane of trials, with a backend of its own. Successive trials get the same data directory, so
// what a killed child leaves there is the next one's starting point. The lane remembers what the
// child acknowledged and what the server received, and check compares both with what can be
// brought back.
class RecordingLane final : public KillLane
{
public:
    RecordingLane(int index, quint32 seed) : KillLane(index, seed)
    {
        m_backend.listen();
        m_backend.on("POST", u"/activity/activities"_s,
                     [this](const RecordedRequest &r, Responder out) {
                         // On false the upload is neither kept nor answered. It then does not
                         // count as being on the server, and check has to find the recording
                         // elsewhere.
                         if (!requestArrived(out))
                             return;
                         const Json body = r.json();
                         const std::string id = body.value("clientId", "");
                         // Kept before the answer goes out, so an upload whose sender dies waiting
                         // for the reply is still known here. The key is the client's id: sending
                         // the same activity again replaces the entry.
                         m_server[id] = body;
                         out.json(201, {{"activity", {{"id", "a-" + id}}}});
                         answered();
                     });
    }

private:
    QStringList trialArguments(int trial) override
    {
        // Trials are hours apart, so that a recording brought back always lies in the past.
        const qint64 start = 1'800'000'000'000LL + trial * 10'000'000LL;
        // The order must match words[0] to words[5] in the child: directory, server, start,
        // seconds (20 to 119), burst (1 to 4), and "1" to finish or "0" to pause.
        return {dataDir(),
                m_backend.baseUrl(),
                QString::number(start),
                QString::number(20 + random().bounded(100)),
                QString::number(1 + random().bounded(4)),
                random().bounded(2) == 0 ? u"1"_s : u"0"_s};
    }
    int chooseKillAfter(KillAt at) override
    {
        // Acknowledgements come about every 20 points, so kills spread over a whole trial; a
        // finishing trial sends one request, its upload.
        return at == KillAt::AfterAcks ? static_cast<int>(random().bounded(6)) : 1;
    }
    void acknowledged(const QList<QByteArray> &words) override
    {
        // The words are the recording's id and its number of stored points. Taking the maximum
        // means a smaller count arriving later cannot lower what check demands.
        if (words.size() == 2)
            m_acked[words[0].toStdString()] =
                std::max(m_acked[words[0].toStdString()], words[1].toInt());
    }

    // Points must count 0, 1, 2, ... with none missing or repeated.
    void checkRun(const std::string &id, const QList<ActPt> &points, const char *where)
    {
        // If point 40 were lost, index 40 would carry 41 and so would disagree, as would those
        // after it; the first mismatch is therefore enough to report. A repeated point shows up
        // the same way.
        for (qsizetype i = 0; i < points.size(); ++i) {
            if (seqOf(points.at(i).lng) != i) {
                fail(u"lane %1 trial %2: %3 in %4: point %5 is %6"_s.arg(index())
                         .arg(trials())
                         .arg(QString::fromStdString(id), QString::fromLatin1(where))
                         .arg(i)
                         .arg(seqOf(points.at(i).lng)));
                return;
            }
        }
        // More points than acknowledged are fine, since the kill can fall between storing and
        // reporting. An id without acknowledgements gets an entry of 0 here, which stays, so later
        // checks look for that recording too.
        if (points.size() < m_acked[id])
            fail(u"lane %1 trial %2: %3 in %4 has %5 points, %6 were stored"_s.arg(index())
                     .arg(trials())
                     .arg(QString::fromStdString(id), QString::fromLatin1(where))
                     .arg(points.size())
                     .arg(m_acked[id]));
    }

    // Plays the next program start inside the test process. A recording may be in one of three
    // places: the open session, the outbox or the server. The process-wide instances are pointed
    // at this lane's data first and put back at the end, because the lanes share them.
    void check() override
    {
        core::AppPaths::setDataDir(dataDir());
        core::Prefs prefs(dataPath(u"prefs.sqlite"_s));
        core::Prefs::setInstance(&prefs);
        // The child's key of its sealed files, from its own store.
        test::FileSecureStore secure(dataDir());
        core::SecureStore *before = &core::SecureStore::instance();
        core::SecureStore::setInstance(&secure);
        // The lanes have separate key stores, so anything the seal remembers from another lane has
        // to go before this lane's files are read.
        ActivitySeal::forget();
        std::optional<std::string> open;
        {
            // The inner scope ends the recorder and its outbox before the lookups below, which go
            // through a new outbox.
            ActivityOutbox outbox;
            ActivityRecorder recorder(&outbox);
            recorder.recover();
            if (recorder.state() == RecState::Paused) {
                open = recorder.id()->toStdString();
                checkRun(*open, recorder.points(), "the session");
            }
        }
        ActivityOutbox outbox;
        for (const auto &[id, count] : m_acked) {
            // The open session was checked above. With no open session the optional is empty and
            // equals no id, so none is skipped.
            if (id == open)
                continue;
            if (const auto queued = outbox.read(QString::fromStdString(id))) {
                checkRun(id, queued->points, "the outbox");
            } else if (const auto sent = m_server.find(id); sent != m_server.end()) {
                // A body without points gives an empty list, which checkRun reports as soon as one
                // point had been acknowledged.
                QList<ActPt> points;
                for (const Json &p : sent->second.value("points", Json::array()))
                    points.append(*ActPt::fromJson(p));
                checkRun(id, points, "the server");
            } else {
                fail(u"lane %1 trial %2: %3 (%4 points stored) is gone"_s.arg(index())
                         .arg(trials())
                         .arg(QString::fromStdString(id))
                         .arg(count));
            }
        }
        // The instances point at locals of this function, so they must be released before it
        // returns.
        ActivitySeal::forget();
        core::SecureStore::setInstance(before);
        core::Prefs::setInstance(nullptr);
        core::AppPaths::setDataDir({});
    }

    test::FakeBackend m_backend;
    std::map<std::string, Json> m_server;
    // Covers the lane's whole life, so recordings from early trials are looked for again after
    // later ones.
    std::map<std::string, int> m_acked;
};

TEST(ActivityRecorderKill, NoStoredPointIsLostOrRepeatedWhenKilledAtRandomPoints)
{
    const QString child = QCoreApplication::applicationDirPath() + u"/activity_kill_child"_s;
    ASSERT_TRUE(QFileInfo::exists(child));
    // A new seed for each run; lane i uses seed + i. Failures print it because it determines the
    // lanes' random choices.
    const quint32 seed = QRandomGenerator::global()->generate();
    std::vector<std::unique_ptr<KillLane>> lanes;
    for (int i = 0; i < kLanes; ++i) {
        lanes.push_back(std::make_unique<RecordingLane>(i, seed + static_cast<quint32>(i)));
        lanes.back()->launch(child);
    }
    const int killed = test::runKillTrials(lanes, kTrialsPerLane);
    for (const auto &lane : lanes)
        EXPECT_EQ(lane->failures(), QStringList()) << "seed " << seed;
    // Trials that end by themselves say nothing about kills, so too few kills fail the test even
    // when no point was lost.
    EXPECT_GE(killed, 200) << "seed " << seed;
    std::printf("%d of %d trials killed\n", killed, kLanes * kTrialsPerLane);
}

} // namespace
} // namespace velto::activity
