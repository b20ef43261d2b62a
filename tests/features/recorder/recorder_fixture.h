#pragma once

#include "features/recorder/recorder_store.h"
#include "tests/support/test_env.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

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
