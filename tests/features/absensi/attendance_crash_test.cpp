// Kills a program with SIGKILL at random points while it seals offline clock-ins and replays
// them, then reads what it left on disk: every clock-in it reported as stored is still there (or
// was delivered and is kept as done), and every sealed file opens: a torn write never passes for
// an entry.
#include "core/json.h"
#include "features/absensi/attendance_vault.h"
#include "features/absensi/offline_clock_entry.h"
#include "tests/support/fake_backend.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <csignal>
#include <set>

using namespace Qt::Literals::StringLiterals;
using velto::absensi::AttendanceVault;
using velto::absensi::OfflineClockEntry;
using velto::core::Json;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace {

constexpr int kLanes = 4;
constexpr int kTrialsPerLane = 50;

enum class KillAt {
    AfterAcks,   // after it reported k sealed entries (while it seals the next)
    OnRequest,   // when the server receives its n-th clock-in, before answering
    AfterAnswer, // right after the server answered its n-th clock-in (while it seals "done")
    Never,
};

// One data folder, one server, one trial after another.
class Lane final
{
public:
    Lane(int index, const QString &childPath, quint32 seed) : m_index(index), m_random(seed)
    {
        m_backend.listen();
        m_backend.on("POST", u"/absensi/clock"_s, [this](const RecordedRequest &r, Responder out) {
            ++m_requests;
            if (m_kill == KillAt::OnRequest && m_requests == m_killAfter) {
                killNow();
                out.drop();
                return;
            }
            m_delivered.insert(r.json()["capture_id"].get<std::string>());
            out.json(200, {{"message", "ok"}});
            if (m_kill == KillAt::AfterAnswer && m_requests == m_killAfter)
                killNow();
        });
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] { readOutput(); });
        m_process.start(childPath, {});
    }
    ~Lane()
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished(5000);
    }

    void start(std::function<void()> done)
    {
        m_done = std::move(done);
        m_kill = static_cast<KillAt>(m_random.bounded(4));
        m_killAfter = static_cast<int>(m_random.bounded(3)) + 1;
        m_requests = 0;
        m_acks = 0;
        m_pid = 0;
        m_killPending = false;
        const int adds = 1 + static_cast<int>(m_random.bounded(3));
        m_process.write(QStringList{m_dir.path(), m_backend.baseUrl(),
                                    QString::number(m_index) + u'x' + QString::number(m_trial++),
                                    QString::number(adds)}
                            .join(u' ')
                            .toUtf8() +
                        '\n');
    }

    [[nodiscard]] const QStringList &failures() const { return m_failures; }
    [[nodiscard]] int trials() const { return m_trial; }
    [[nodiscard]] int killed() const { return m_killed; }

private:
    void readOutput()
    {
        m_buffer += m_process.readAllStandardOutput();
        qsizetype end = 0;
        while ((end = m_buffer.indexOf('\n')) >= 0) {
            const QByteArray line = m_buffer.left(end);
            m_buffer.remove(0, end + 1);
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() == 2 && parts[0] == "ack") {
                m_acked.insert(parts[1].toStdString());
                if (m_kill == KillAt::AfterAcks && ++m_acks == m_killAfter)
                    killNow();
            } else if (parts.size() == 2 && parts[0] == "pid") {
                m_pid = parts[1].toInt();
                if (m_killPending)
                    killNow();
            } else if (parts.size() == 2 && parts[0] == "exit") {
                m_pid = 0;
                check();
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(), [this] { m_done(); }, Qt::QueuedConnection);
            }
        }
    }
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
    // Every sealed file opens under the device key; every acknowledged clock-in is among them.
    void check()
    {
        QFile keyFile(m_dir.filePath(u"secret_attq_key_v1"_s));
        if (!keyFile.open(QIODevice::ReadOnly)) {
            if (!m_acked.empty())
                m_failures.append(u"lane %1: no key after acknowledged entries"_s.arg(m_index));
            return;
        }
        const QByteArray key = QByteArray::fromBase64(keyFile.readAll());
        std::set<std::string> held;
        const QDir folder(m_dir.filePath(u"attq"_s));
        for (const QFileInfo &info : folder.entryInfoList({u"*.bin"_s}, QDir::Files)) {
            QFile file(info.absoluteFilePath());
            if (!file.open(QIODevice::ReadOnly)) {
                m_failures.append(u"unreadable file "_s + info.fileName());
                continue;
            }
            try {
                const QByteArray plain = AttendanceVault::openWith(key, file.readAll());
                const OfflineClockEntry entry =
                    OfflineClockEntry::fromJson(Json::parse(plain.constBegin(), plain.constEnd()));
                held.insert(entry.id.toStdString());
                if (entry.state == u"done"_s && !m_delivered.contains(entry.id.toStdString()))
                    m_failures.append(u"done but never delivered: "_s + entry.id);
            } catch (const std::exception &e) {
                m_failures.append(u"lane %1 trial %2: torn %3 (%4)"_s.arg(m_index).arg(m_trial).arg(
                    info.fileName(), QString::fromUtf8(e.what())));
            }
        }
        for (const std::string &id : m_acked) {
            if (!held.contains(id))
                m_failures.append(u"lane %1 trial %2: %3 lost"_s.arg(m_index).arg(m_trial).arg(
                    QString::fromStdString(id)));
        }
    }

    int m_index;
    QRandomGenerator m_random;
    QTemporaryDir m_dir;
    velto::test::FakeBackend m_backend;
    QProcess m_process;
    int m_pid = 0;
    bool m_killPending = false;
    std::function<void()> m_done;
    std::set<std::string> m_acked;
    std::set<std::string> m_delivered;
    QByteArray m_buffer;
    QStringList m_failures;
    KillAt m_kill = KillAt::Never;
    int m_killAfter = 0;
    int m_requests = 0;
    int m_acks = 0;
    int m_trial = 0;
    int m_killed = 0;
};

TEST(AttendanceCrash, NoSealedClockInIsLostOrTornWhenKilledAtRandomPoints)
{
    const QString child = QCoreApplication::applicationDirPath() + u"/attendance_crash_child"_s;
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
        EXPECT_TRUE(lane->failures().isEmpty())
            << lane->failures().size() << " failures, seed " << seed << ": "
            << lane->failures().mid(0, 5).join(u"; "_s).toStdString();
        killed += lane->killed();
    }
    EXPECT_GT(killed, kLanes * kTrialsPerLane / 3) << "seed " << seed;
}

} // namespace
