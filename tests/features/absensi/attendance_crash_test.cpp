// Kills a program with SIGKILL at random points while it seals offline clock-ins and replays
// them, then reads what it left on disk: every clock-in it reported as stored is still there (or
// was delivered and is kept as done), and every sealed file opens: a torn write never passes for
// an entry.
#include "core/json.h"
#include "features/absensi/attendance_vault.h"
#include "features/absensi/offline_clock_entry.h"
#include "tests/support/fake_backend.h"
#include "tests/support/kill_trials.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <set>

using namespace Qt::Literals::StringLiterals;
using velto::absensi::AttendanceVault;
using velto::absensi::OfflineClockEntry;
using velto::core::Json;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace {

using velto::test::KillAt;
using velto::test::KillLane;

constexpr int kLanes = 4;
constexpr int kTrialsPerLane = 50;

// Seals and replays clock-ins in one data folder against one server.
class ClockInLane final : public KillLane
{
public:
    ClockInLane(int index, quint32 seed) : KillLane(index, seed)
    {
        m_backend.listen();
        m_backend.on("POST", u"/absensi/clock"_s, [this](const RecordedRequest &r, Responder out) {
            if (!requestArrived(out))
                return;
            m_delivered.insert(r.json()["capture_id"].get<std::string>());
            out.json(200, {{"message", "ok"}});
            answered();
        });
    }

private:
    QStringList trialArguments(int trial) override
    {
        return {dataDir(), m_backend.baseUrl(),
                QString::number(index()) + u'x' + QString::number(trial),
                QString::number(1 + random().bounded(3))};
    }
    // The 1st–3rd acknowledgement or request: a kill before any entry is sealed finds nothing.
    int chooseKillAfter(KillAt) override { return static_cast<int>(random().bounded(3)) + 1; }
    void acknowledged(const QList<QByteArray> &words) override
    {
        if (words.size() == 1)
            m_acked.insert(words[0].toStdString());
    }
    // Every sealed file opens under the device key; every acknowledged clock-in is among them.
    void check() override
    {
        QFile keyFile(dataPath(u"secret_attq_key_v1"_s));
        if (!keyFile.open(QIODevice::ReadOnly)) {
            if (!m_acked.empty())
                fail(u"lane %1: no key after acknowledged entries"_s.arg(index()));
            return;
        }
        const QByteArray key = QByteArray::fromBase64(keyFile.readAll());
        std::set<std::string> held;
        const QDir folder(dataPath(u"attq"_s));
        for (const QFileInfo &info : folder.entryInfoList({u"*.bin"_s}, QDir::Files)) {
            QFile file(info.absoluteFilePath());
            if (!file.open(QIODevice::ReadOnly)) {
                fail(u"unreadable file "_s + info.fileName());
                continue;
            }
            try {
                const QByteArray plain = AttendanceVault::openWith(key, file.readAll());
                const OfflineClockEntry entry =
                    OfflineClockEntry::fromJson(Json::parse(plain.constBegin(), plain.constEnd()));
                held.insert(entry.id.toStdString());
                if (entry.state == u"done"_s && !m_delivered.contains(entry.id.toStdString()))
                    fail(u"done but never delivered: "_s + entry.id);
            } catch (const std::exception &e) {
                fail(u"lane %1 trial %2: torn %3 (%4)"_s.arg(index()).arg(trials()).arg(
                    info.fileName(), QString::fromUtf8(e.what())));
            }
        }
        for (const std::string &id : m_acked) {
            if (!held.contains(id))
                fail(u"lane %1 trial %2: %3 lost"_s.arg(index()).arg(trials()).arg(
                    QString::fromStdString(id)));
        }
    }

    velto::test::FakeBackend m_backend;
    std::set<std::string> m_acked;
    std::set<std::string> m_delivered;
};

TEST(AttendanceCrash, NoSealedClockInIsLostOrTornWhenKilledAtRandomPoints)
{
    const QString child = QCoreApplication::applicationDirPath() + u"/attendance_crash_child"_s;
    ASSERT_TRUE(QFileInfo::exists(child));
    const quint32 seed = QRandomGenerator::global()->generate();
    std::vector<std::unique_ptr<KillLane>> lanes;
    for (int i = 0; i < kLanes; ++i) {
        lanes.push_back(std::make_unique<ClockInLane>(i, seed + static_cast<quint32>(i)));
        lanes.back()->launch(child);
    }
    const int killed = velto::test::runKillTrials(lanes, kTrialsPerLane);
    for (const auto &lane : lanes) {
        EXPECT_TRUE(lane->failures().isEmpty())
            << lane->failures().size() << " failures, seed " << seed << ": "
            << lane->failures().mid(0, 5).join(u"; "_s).toStdString();
    }
    EXPECT_GT(killed, kLanes * kTrialsPerLane / 3) << "seed " << seed;
}

} // namespace
