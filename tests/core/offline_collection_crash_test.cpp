// Kills a program with SIGKILL at random points while it edits and syncs an offline collection,
// reopens what it left on disk, and checks that no change it reported as stored was lost: each
// is either on the server or still held locally as a pending change.
#include "core/prefs.h"
#include "tests/support/fake_backend.h"
#include "tests/support/kill_trials.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRandomGenerator>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace {

using velto::test::KillLane;

constexpr int kLanes = 4;
constexpr int kTrialsPerLane = 50;

// Edits and syncs the notes collection of one preferences file against one server.
class NotesLane final : public KillLane
{
public:
    NotesLane(int index, quint32 seed) : KillLane(index, seed)
    {
        m_backend.listen();
        serve();
    }

private:
    QStringList trialArguments(int trial) override
    {
        return {dataPath(u"prefs.sqlite"_s), m_backend.baseUrl(),
                QString::number(index()) + u'_' + QString::number(trial),
                QString::number(1 + random().bounded(3))};
    }
    void acknowledged(const QList<QByteArray> &words) override
    {
        if (words.size() != 2)
            return;
        const std::string id = words[0].toStdString();
        m_acked[id] = std::max(m_acked[id], words[1].toInt());
    }
    void serve()
    {
        const auto onWrite = [this](const RecordedRequest &r, Responder out) {
            if (!requestArrived(out))
                return;
            const Json body = r.json();
            m_server[body["id"].get<std::string>()] = body;
            out.json(200, {{"note", body}});
            answered();
        };
        m_backend.onPrefix("PUT", u"/notes/"_s, onWrite);
        m_backend.on("GET", u"/notes"_s, [this](const RecordedRequest &, Responder out) {
            if (!requestArrived(out))
                return;
            Json list = Json::array();
            for (const auto &[id, record] : m_server)
                list.push_back(record);
            out.json(200, {{"notes", list}, {"serverTime", std::to_string(++m_serverTime)}});
            answered();
        });
    }
    // Every change reported as stored is on the server or pending in the reopened copy.
    void check() override
    {
        velto::core::Prefs prefs(dataPath(u"prefs.sqlite"_s));
        const auto text = prefs.text(u"cache:store:notes"_s);
        Json local;
        if (text) {
            local = Json::parse(text->toStdString(), nullptr, false);
            if (local.is_discarded()) {
                fail(u"torn copy in trial %1"_s.arg(trials()));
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
            fail(u"lane %1 trial %2: %3 v%4 lost"_s.arg(index())
                     .arg(trials())
                     .arg(QString::fromStdString(id))
                     .arg(version));
        }
    }

    velto::test::FakeBackend m_backend;
    std::map<std::string, Json> m_server;
    std::map<std::string, int> m_acked;
    int m_serverTime = 0;
};

TEST(OfflineCollectionCrash, NoStoredChangeIsLostWhenKilledAtRandomPoints)
{
    const QString child = QCoreApplication::applicationDirPath() + u"/offline_crash_child"_s;
    ASSERT_TRUE(QFileInfo::exists(child));
    const quint32 seed = QRandomGenerator::global()->generate();
    std::vector<std::unique_ptr<KillLane>> lanes;
    for (int i = 0; i < kLanes; ++i) {
        lanes.push_back(std::make_unique<NotesLane>(i, seed + static_cast<quint32>(i)));
        lanes.back()->launch(child);
    }
    const int killed = velto::test::runKillTrials(lanes, kTrialsPerLane);
    for (const auto &lane : lanes)
        EXPECT_EQ(lane->failures(), QStringList()) << "seed " << seed;
    // A good share of the trials end in a kill, the rest run to their end: how many depends on
    // how busy the machine is (half of them, give or take, on a quiet one).
    EXPECT_GT(killed, kLanes * kTrialsPerLane / 4) << "seed " << seed;
}

} // namespace
