// Kills the installer download with SIGKILL at random points (on its request, while pieces
// arrive, after the answer ended, while it is checked) and starts it again in the same data
// folder, as a restart of the program does. After every trial the job file reads whole, a part
// file holds only the installer's own bytes from its start, an installer the job calls verified
// is the served one, and a download that ran to its end always verifies.
#include "tests/support/fake_backend.h"
#include "tests/support/kill_trials.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::KillAt;
using velto::test::KillLane;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace {

constexpr int kLanes = 4;
constexpr int kTrialsPerLane = 60;
constexpr qint64 kPiece = 32 * 1024;
const QString kInstaller = u"/files/VeltoOne-Setup-121.exe"_s;

// One data folder downloading one installer from its own server, which sends the file (or its
// tail from a Range) in pieces a millisecond apart, so that kills fall inside the download.
class DownloadLane final : public KillLane
{
public:
    DownloadLane(int index, quint32 seed) : KillLane(index, seed)
    {
        m_body.resize(12 * kPiece + 777);
        for (char &c : m_body)
            c = static_cast<char>(random().bounded(256));
        m_sha = QCryptographicHash::hash(m_body, QCryptographicHash::Sha256).toHex();
        m_backend.listen();
        m_backend.on("GET", kInstaller, [this](const RecordedRequest &request, Responder out) {
            serve(request, out);
        });
    }

    [[nodiscard]] int resumed() const { return m_resumed; }
    [[nodiscard]] int verified() const { return m_verified; }

private:
    void serve(const RecordedRequest &request, Responder out)
    {
        if (!requestArrived(out))
            return;
        const QByteArray range = request.header("range");
        const QByteArray tag = request.header("if-range");
        qint64 from = 0;
        if (range.startsWith("bytes=") && (tag.isEmpty() || tag == '"' + m_sha + '"'))
            from = range.mid(6, range.indexOf('-') - 6).toLongLong();
        if (from >= m_body.size()) {
            out.bytes(416, {});
            answered();
            return;
        }
        if (from > 0)
            ++m_resumed;
        const qint64 length = m_body.size() - from;
        QByteArray head = from > 0 ? "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes " +
                                         QByteArray::number(from) + '-' +
                                         QByteArray::number(m_body.size() - 1) + '/' +
                                         QByteArray::number(m_body.size()) + "\r\n"
                                   : QByteArray("HTTP/1.1 200 OK\r\n");
        head += "Content-Type: application/octet-stream\r\nContent-Length: " +
                QByteArray::number(length) + "\r\nConnection: close\r\n\r\n";
        out.raw(head);
        sendFrom(out, from, trials());
    }

    // One piece now and the next a millisecond later, until the end of the file.
    void sendFrom(Responder out, qint64 at, int trial)
    {
        if (trial != trials() || !out.isOpen())
            return; // the trial that asked was killed
        const qint64 end = std::min<qint64>(at + kPiece, m_body.size());
        out.raw(m_body.mid(at, end - at));
        if (end == m_body.size()) {
            out.end();
            answered();
            return;
        }
        out.after(std::chrono::milliseconds(1),
                  [this, end, trial](Responder next) { sendFrom(next, end, trial); });
    }

    QStringList trialArguments(int) override
    {
        m_verifiedNow = false;
        return {dataDir(), m_backend.baseUrl() + kInstaller, QString::fromLatin1(m_sha),
                QString::number(m_body.size())};
    }
    // A piece's acknowledgement anywhere in the file, or the first request.
    int chooseKillAfter(KillAt at) override
    {
        return at == KillAt::AfterAcks ? 1 + static_cast<int>(random().bounded(12)) : 1;
    }
    void acknowledged(const QList<QByteArray> &words) override
    {
        if (words.size() == 2 && words[0] == "verify") {
            if (words[1] == "ok")
                m_verifiedNow = true;
            else
                fail(u"lane %1 trial %2: a finished download did not verify (%3)"_s.arg(index())
                         .arg(trials())
                         .arg(QString::fromLatin1(words[1])));
        } else if (words.size() == 2 && words[0] == "ended") {
            fail(
                u"lane %1 trial %2: an unkilled download ended %3"_s.arg(index()).arg(trials()).arg(
                    QString::fromLatin1(words[1])));
        }
    }

    void check() override
    {
        const QString folder = dataPath(u"updates"_s);
        const QString where = u"lane %1 trial %2: "_s.arg(index()).arg(trials());
        Json job = Json::object();
        if (QFile file(folder + u"/state.json"_s); file.open(QIODevice::ReadOnly)) {
            job = Json::parse(file.readAll().toStdString(), nullptr, false);
            if (!job.is_object()) {
                fail(where + u"the job file is torn"_s);
                return;
            }
        }
        if (QFile part(folder + u"/VeltoOne-Setup-121.exe.part"_s);
            part.open(QIODevice::ReadOnly)) {
            const QByteArray held = part.readAll();
            if (held.size() > m_body.size() || held != m_body.left(held.size()))
                fail(where +
                     u"the part file holds %1 bytes that are not the installer's start"_s.arg(
                         held.size()));
        }
        const QString installer = folder + u"/VeltoOne-Setup-121.exe"_s;
        const bool called = job.value("verified", false) == true;
        if (called || m_verifiedNow) {
            QFile file(installer);
            if (!file.open(QIODevice::ReadOnly) ||
                QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex() !=
                    m_sha)
                fail(where + u"an installer passed its check but is not the served file"_s);
        }
        if (m_verifiedNow) {
            // The next trial downloads anew from nothing.
            ++m_verified;
            QDir(folder).removeRecursively();
        }
    }

    velto::test::FakeBackend m_backend;
    QByteArray m_body;
    QByteArray m_sha;
    bool m_verifiedNow = false;
    int m_resumed = 0;
    int m_verified = 0;
};

TEST(UpdateKill, AKilledDownloadResumesAfterARestartAndOnlyTheServedFilePasses)
{
    const QString child = QCoreApplication::applicationDirPath() + u"/update_kill_child"_s;
    ASSERT_TRUE(QFileInfo::exists(child));
    const quint32 seed = QRandomGenerator::global()->generate();
    std::vector<std::unique_ptr<KillLane>> lanes;
    for (int i = 0; i < kLanes; ++i) {
        lanes.push_back(std::make_unique<DownloadLane>(i, seed + static_cast<quint32>(i)));
        lanes.back()->launch(child);
    }
    const int killed = velto::test::runKillTrials(lanes, kTrialsPerLane);
    int resumed = 0;
    int verified = 0;
    for (const auto &lane : lanes) {
        EXPECT_TRUE(lane->failures().isEmpty())
            << lane->failures().size() << " failures, seed " << seed << ": "
            << lane->failures().mid(0, 5).join(u"; "_s).toStdString();
        resumed += static_cast<DownloadLane &>(*lane).resumed();
        verified += static_cast<DownloadLane &>(*lane).verified();
    }
    // The trials did what they are for: many kills, downloads resumed and finished.
    EXPECT_GT(killed, kLanes * kTrialsPerLane / 3) << "seed " << seed;
    EXPECT_GT(resumed, kLanes * 5) << "seed " << seed;
    EXPECT_GT(verified, kLanes * 3) << "seed " << seed;
}

} // namespace
