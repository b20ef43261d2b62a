#pragma once

#include "features/recorder/recorder_store.h"
#include "features/recorder/recorder_sync.h"
#include "tests/support/test_env.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QCoroSignal>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <nlohmann/json.hpp>

#include <functional>

namespace velto::recorder::test {

// A fresh test world whose recordings live in its own folder.
class StoreTest : public velto::test::EnvTest
{
protected:
    StoreTest()
    {
        root = env.path(QStringLiteral("recordings"));
        RecorderStore::instance().setRootForTests(root);
    }
    ~StoreTest() override { RecorderStore::instance().setRootForTests({}); }

    void writeFile(const QString &relative, const QByteArray &bytes)
    {
        const QString path = QDir::cleanPath(root + QLatin1Char('/') + relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QString root;
};

// The gateway as the sync sees it: each call is noted, and answers or fails as told.
class ScriptedGateway final : public QObject, public TranscribeBackend
{
    Q_OBJECT
public:
    QCoro::Task<core::Json> config() override { co_return core::Json::object(); }
    QCoro::Task<> upload(QString id, AudioSegment segment, QString path, QString mime) override
    {
        calls.push_back(QStringLiteral("upload %1 %2").arg(segment.index).arg(mime));
        lastPath = path;
        (void)id;
        if (holdNext) {
            holdNext = false;
            co_await qCoro(this, &ScriptedGateway::released);
        }
        if (failStatus)
            throw TranscribeError(*failStatus, QStringLiteral("gagal"));
        co_return;
    }
    QCoro::Task<core::Json> finalize(QString, std::optional<int> speakers, int total) override
    {
        calls.push_back(QStringLiteral("finalize %1 %2").arg(total).arg(speakers.value_or(-1)));
        if (failStatus)
            throw TranscribeError(*failStatus, QStringLiteral("gagal"));
        co_return core::Json::object();
    }
    QCoro::Task<core::Json> status(QString) override
    {
        calls.push_back(QStringLiteral("status"));
        if (failStatus)
            throw TranscribeError(*failStatus, QStringLiteral("gagal"));
        co_return answer;
    }
    QCoro::Task<> remove(QString id) override
    {
        calls.push_back(QStringLiteral("remove ") + id);
        if (holdRemove)
            co_await qCoro(this, &ScriptedGateway::released);
        if (failStatus)
            throw TranscribeError(*failStatus, QStringLiteral("gagal"));
        co_return;
    }

    QStringList calls;
    QString lastPath;
    std::optional<int> failStatus;
    core::Json answer = core::Json::object();
    bool holdNext = false;
    // The server's removal waits for released, as an unreachable server keeps it waiting.
    bool holdRemove = false;

Q_SIGNALS:
    void released();
};

// Runs the event loop until condition holds or a generous limit passes; whether it held.
inline bool waitFor(const std::function<bool()> &condition, int limitMs = 5000)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition() && waited.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return condition();
}

// An audio segment with the given members (the rest at their defaults).
inline AudioSegment seg(int index, const QString &file, qint64 offsetMs = 0, qint64 durationMs = 0,
                        qint64 bytes = 0, bool uploaded = false)
{
    AudioSegment out;
    out.index = index;
    out.file = file;
    out.offsetMs = offsetMs;
    out.durationMs = durationMs;
    out.bytes = bytes;
    out.uploaded = uploaded;
    return out;
}

// ADTS frames of a given length at a given sampling frequency index, the payload zero.
inline QByteArray adtsFrames(int count, int length = 20, int rateIndex = 8)
{
    QByteArray out;
    for (int i = 0; i < count; ++i) {
        QByteArray frame(length, '\0');
        frame[0] = char(0xFF);
        frame[1] = char(0xF1);
        frame[2] = char((1 << 6) | (rateIndex << 2));
        frame[3] = char(0x40 | ((length >> 11) & 0x03));
        frame[4] = char((length >> 3) & 0xFF);
        frame[5] = char(((length & 0x07) << 5) | 0x1F);
        frame[6] = char(0xFC);
        out += frame;
    }
    return out;
}

} // namespace velto::recorder::test
