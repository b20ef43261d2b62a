// Kills a program with SIGKILL at random points while it edits and syncs an offline collection,
// reopens what it left on disk, and checks that no change it reported as stored was lost: each
// is either on the server or still held locally as a pending change.
#include "core/prefs.h"
#include "tests/support/fake_backend.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <set>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace {

constexpr int kLanes = 4;
constexpr int kTrialsPerLane = 50;

// Where a trial's program is killed.
enum class KillAt {
    AfterAcks,   // after it reported k stored changes
    OnRequest,   // when the server receives its n-th request, before answering
    AfterAnswer, // right after the server answered its n-th request
    Never,       // it runs to its end
};

// One sequence of trials on one data folder and one server.
class Lane final
{
public:
    Lane(int index, const QString &childPath, quint32 seed) : m_index(index), m_random(seed)
    {
        m_backend.listen();
        serve();
        m_prefsPath = m_dir.filePath(u"prefs.sqlite"_s);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] { readOutput(); });
        m_process.start(childPath, {});
    }
    ~Lane()
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished(5000);
    }

    // Starts the next trial; done() is called when it and the check after it are over.
    void start(std::function<void()> done)
    {
        m_done = std::move(done);
        m_kill = static_cast<KillAt>(m_random.bounded(4));
        m_killAfter = static_cast<int>(m_random.bounded(4)) + (m_kill == KillAt::AfterAcks ? 0 : 1);
        m_requests = 0;
        m_acks = 0;
        m_pid = 0;
        m_killPending = false;
        const int puts = 1 + static_cast<int>(m_random.bounded(3));
        m_process.write(QStringList{m_prefsPath, m_backend.baseUrl(),
                                    QString::number(m_index) + u'_' + QString::number(m_trial++),
                                    QString::number(puts)}
                            .join(u' ')
                            .toUtf8() +
                        '\n');
        if (m_kill == KillAt::AfterAcks && m_killAfter == 0)
            killNow();
    }

    [[nodiscard]] const QStringList &failures() const { return m_failures; }
    [[nodiscard]] int trials() const { return m_trial; }
    [[nodiscard]] int killed() const { return m_killed; }

private:
    void serve()
    {
        const auto onWrite = [this](const RecordedRequest &r, Responder out) {
            if (!countRequest(out))
                return;
            const Json body = r.json();
            m_server[body["id"].get<std::string>()] = body;
            out.json(200, {{"note", body}});
            answered();
        };
        m_backend.onPrefix("PUT", u"/notes/"_s, onWrite);
        m_backend.on("GET", u"/notes"_s, [this](const RecordedRequest &, Responder out) {
            if (!countRequest(out))
                return;
            Json list = Json::array();
            for (const auto &[id, record] : m_server)
                list.push_back(record);
            out.json(200, {{"notes", list}, {"serverTime", std::to_string(++m_serverTime)}});
            answered();
        });
    }
    // False when the program was killed on this request (which is then never answered).
    bool countRequest(Responder &out)
    {
        ++m_requests;
        if (m_kill == KillAt::OnRequest && m_requests == m_killAfter) {
            killNow();
            out.drop();
            return false;
        }
        return true;
    }
    void answered()
    {
        if (m_kill == KillAt::AfterAnswer && m_requests == m_killAfter)
            killNow();
    }
    void readOutput()
    {
        m_buffer += m_process.readAllStandardOutput();
        qsizetype end = 0;
        while ((end = m_buffer.indexOf('\n')) >= 0) {
            const QByteArray line = m_buffer.left(end);
            m_buffer.remove(0, end + 1);
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() == 3 && parts[0] == "ack") {
                const std::string id = parts[1].toStdString();
                m_acked[id] = std::max(m_acked[id], parts[2].toInt());
                ++m_acks;
                if (m_kill == KillAt::AfterAcks && m_acks == m_killAfter)
                    killNow();
            } else if (parts.size() == 2 && parts[0] == "pid") {
                m_pid = parts[1].toInt();
                if (m_killPending)
                    killNow();
            } else if (parts.size() == 2 && parts[0] == "exit") {
                finished();
            }
        }
    }
    // SIGKILL now, or as soon as the trial's process id is known.
    void killNow()
    {
        if (m_pid <= 0) {
            m_killPending = true;
            return;
        }
        m_killPending = false;
        if (::kill(static_cast<pid_t>(m_pid), SIGKILL) == 0)
            ++m_killed;
    }
    void finished()
    {
        m_pid = 0;
        check();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [this] { m_done(); }, Qt::QueuedConnection);
    }
    // Every change reported as stored is on the server or pending in the reopened copy.
    void check()
    {
        velto::core::Prefs prefs(m_prefsPath);
        const auto text = prefs.text(u"cache:store:notes"_s);
        Json local;
        if (text) {
            local = Json::parse(text->toStdString(), nullptr, false);
            if (local.is_discarded()) {
                m_failures.append(u"torn copy in trial %1"_s.arg(m_trial));
                return;
            }
        }
        std::map<std::string, int> held;
        std::set<std::string> dirty;
        if (local.is_object()) {
            for (const Json &item : local.value("items", Json::array()))
                held[item["id"].get<std::string>()] = item.value("v", 0);
            for (const Json &id : local.value("dirty", Json::array()))
                dirty.insert(id.get<std::string>());
        }
        for (const auto &[id, version] : m_acked) {
            const auto onServer = m_server.find(id);
            if (onServer != m_server.end() && onServer->second.value("v", 0) >= version)
                continue;
            if (dirty.contains(id) && held.contains(id) && held[id] >= version)
                continue;
            m_failures.append(u"lane %1 trial %2: %3 v%4 lost"_s.arg(m_index)
                                  .arg(m_trial)
                                  .arg(QString::fromStdString(id))
                                  .arg(version));
        }
    }

    int m_index;
    QRandomGenerator m_random;
    QTemporaryDir m_dir;
    QString m_prefsPath;
    velto::test::FakeBackend m_backend;
    QProcess m_process;
    int m_pid = 0;
    bool m_killPending = false;
    std::function<void()> m_done;
    std::map<std::string, Json> m_server;
    std::map<std::string, int> m_acked;
    QByteArray m_buffer;
    QStringList m_failures;
    KillAt m_kill = KillAt::Never;
    int m_killAfter = 0;
    int m_requests = 0;
    int m_acks = 0;
    int m_trial = 0;
    int m_killed = 0;
    int m_serverTime = 0;
};

TEST(OfflineCollectionCrash, NoStoredChangeIsLostWhenKilledAtRandomPoints)
{
    const QString child = QCoreApplication::applicationDirPath() + u"/offline_crash_child"_s;
    ASSERT_TRUE(QFileInfo::exists(child));
    const quint32 seed = QRandomGenerator::global()->generate();
    std::vector<std::unique_ptr<Lane>> lanes;
    QEventLoop loop;
    int running = kLanes;
    for (int i = 0; i < kLanes; ++i) {
        lanes.push_back(std::make_unique<Lane>(i, child, seed + static_cast<quint32>(i)));
        Lane *lane = lanes.back().get();
        auto next = std::make_shared<std::function<void()>>();
        *next = [lane, next, &running, &loop] {
            if (lane->trials() >= kTrialsPerLane) {
                if (--running == 0)
                    loop.quit();
                return;
            }
            lane->start(*next);
        };
        lane->start(*next);
    }
    loop.exec();
    int killed = 0;
    for (const auto &lane : lanes) {
        EXPECT_EQ(lane->failures(), QStringList()) << "seed " << seed;
        killed += lane->killed();
    }
    // Most trials end in a kill; the rest run to their end.
    EXPECT_GT(killed, kLanes * kTrialsPerLane / 2) << "seed " << seed;
}

} // namespace
