// Kills a program recording a vehicle trip with SIGKILL at random points (while it records,
// seals its buffer, uploads a batch or sends the buffer of an ended trip), lets the next start
// bring the trip back, and checks that every fix reported as sealed reaches the server and that
// none is sent again once its delivery was settled.
#include "tests/support/fake_backend.h"
#include "tests/support/kill_trials.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::KillAt;
using velto::test::KillLane;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace velto::mobility {
namespace {

constexpr int kLanes = 4;
constexpr int kTrialsPerLane = 110;

class TripLane final : public KillLane
{
public:
    TripLane(int index, quint32 seed) : KillLane(index, seed) {}
    // Starts the program once more without killing it: it brings back what the last trial left
    // and sends it. Then every sealed fix must be at the server.
    void recoverAndCheck(const QString &childPath)
    {
        m_final = true;
        newServer();
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(childPath, {});
        child.write((QStringList{dataDir(), m_server->backend.baseUrl(), u"final"_s,
                                 QString::number(startOf(kTrialsPerLane)), u"0"_s, u"0"_s}
                         .join(u' ') +
                     u'\n')
                        .toUtf8());
        child.closeWriteChannel();
        // The fake server answers on this thread's event loop.
        while (child.state() != QProcess::NotRunning)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        for (const auto &[trip, fixes] : m_acked) {
            for (const qint64 t : fixes) {
                if (!m_seen.contains(t)) {
                    fail(u"lane %1: fix %2 of %3 was sealed and never reached the server"_s
                             .arg(index())
                             .arg(t)
                             .arg(QString::fromStdString(trip)));
                    ++m_lost;
                }
            }
        }
    }

    [[nodiscard]] int sealed() const
    {
        int n = 0;
        for (const auto &[trip, fixes] : m_acked)
            n += int(fixes.size());
        return n;
    }
    [[nodiscard]] int lost() const { return m_lost; }
    [[nodiscard]] int sentTwice() const { return m_twice; }
    [[nodiscard]] int resentUnsettled() const { return m_resentUnsettled; }

private:
    // The server of one trial: each trial's process talks to a server of its own, so that a
    // request is told apart by the process that sent it, whenever it is handled.
    struct TrialServer
    {
        test::FakeBackend backend;
        // The trial was checked: its process is gone and reads no answer.
        bool over = false;
    };

    void newServer()
    {
        // The server before is kept for what the killed process had sent before it died.
        m_previous = std::move(m_server);
        m_server = std::make_unique<TrialServer>();
        m_server->backend.listen();
        TrialServer *server = m_server.get();
        m_server->backend.onPrefix(
            "POST", u"/mobility/trips/"_s, [this, server](const RecordedRequest &r, Responder out) {
                if (server->over) {
                    // Sent by a killed process and read only after its trial was checked: the
                    // server has it, the program never learnt so and may send it again.
                    m_unsettled.merge(received(r.json()));
                    out.json(200, {{"ok", true}});
                    return;
                }
                if (!m_final && !requestArrived(out))
                    return;
                // A request without fixes (a pause report) leaves the last batch as it was.
                if (std::set<qint64> batch = received(r.json()); !batch.empty())
                    m_lastAnswered = std::move(batch);
                out.json(200, {{"ok", true}});
                if (!m_final)
                    answered();
            });
    }

    // Trials are hours apart, so that no two fixes of the lane share a time.
    static qint64 startOf(int trial) { return 1'800'000'000'000LL + trial * 10'000'000LL; }

    QStringList trialArguments(int trial) override
    {
        m_killedBefore = killed();
        m_lastAnswered.clear();
        newServer();
        return {dataDir(),
                m_server->backend.baseUrl(),
                QString::number(trial),
                QString::number(startOf(trial)),
                QString::number(10 + random().bounded(110)),
                random().bounded(4) == 0 ? u"1"_s : u"0"_s};
    }
    int chooseKillAfter(KillAt at) override
    {
        // Fixes are reported a few at a time, so kills spread over the whole recording; a trial
        // sends one to four batches.
        return at == KillAt::AfterAcks ? static_cast<int>(random().bounded(80))
                                       : 1 + static_cast<int>(random().bounded(4));
    }
    void acknowledged(const QList<QByteArray> &words) override
    {
        if (words.size() == 2)
            m_acked[words[0].toStdString()].insert(words[1].toLongLong());
    }

    // Records the fixes of one request; returns them.
    std::set<qint64> received(const Json &body)
    {
        const Json points = body.value("points", Json::array());
        std::set<qint64> batch;
        if (!points.is_array())
            return batch;
        for (const Json &p : points) {
            const qint64 t = p.value("t", qint64(0));
            batch.insert(t);
            if (m_seen.insert(t).second)
                continue;
            // Only the last batch a killed program had answered may come again (it was
            // delivered, but the program died before it could strike it from its buffer), and
            // a batch that reached the server only after the program was gone.
            if (m_unsettled.contains(t)) {
                ++m_resentUnsettled;
            } else {
                ++m_twice;
                fail(
                    u"lane %1 trial %2: fix %3 was sent twice"_s.arg(index()).arg(trials()).arg(t));
            }
        }
        return batch;
    }

    void check() override
    {
        m_server->over = true;
        if (killed() > m_killedBefore)
            m_unsettled.insert(m_lastAnswered.begin(), m_lastAnswered.end());
    }

    std::unique_ptr<TrialServer> m_server;
    std::unique_ptr<TrialServer> m_previous;
    std::map<std::string, std::set<qint64>> m_acked;
    std::set<qint64> m_seen;
    std::set<qint64> m_lastAnswered;
    std::set<qint64> m_unsettled;
    int m_killedBefore = 0;
    int m_lost = 0;
    int m_twice = 0;
    int m_resentUnsettled = 0;
    bool m_final = false;
};

TEST(TripTrackerKill, NoSealedFixIsLostOrSentTwiceWhenKilledAtRandomPoints)
{
    const QString child = QCoreApplication::applicationDirPath() + u"/trip_kill_child"_s;
    ASSERT_TRUE(QFileInfo::exists(child));
    const quint32 seed = QRandomGenerator::global()->generate();
    std::vector<std::unique_ptr<KillLane>> lanes;
    for (int i = 0; i < kLanes; ++i) {
        lanes.push_back(std::make_unique<TripLane>(i, seed + static_cast<quint32>(i)));
        lanes.back()->launch(child);
    }
    const int killed = test::runKillTrials(lanes, kTrialsPerLane);
    int sealed = 0, lost = 0, twice = 0, unsettled = 0;
    for (const auto &owned : lanes) {
        auto &lane = static_cast<TripLane &>(*owned);
        lane.recoverAndCheck(child);
        EXPECT_EQ(lane.failures(), QStringList()) << "seed " << seed;
        sealed += lane.sealed();
        lost += lane.lost();
        twice += lane.sentTwice();
        unsettled += lane.resentUnsettled();
    }
    EXPECT_GE(killed, 200) << "seed " << seed;
    EXPECT_GT(sealed, 0);
    std::printf("%d of %d trials killed; %d fixes sealed, %d lost, %d sent twice, %d of the last "
                "batch answered before a kill sent again\n",
                killed, kLanes * kTrialsPerLane, sealed, lost, twice, unsettled);
}

} // namespace
} // namespace velto::mobility
