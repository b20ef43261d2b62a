#include "core/platform/meet_chime.h"

#include "core/app_paths.h"
#include "core/platform/chime_player.h"
#include "tests/support/await.h"
#include "tests/support/read_file.h"
#include "tests/support/test_env.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::core::ChimePlayer;
using velto::core::MeetChime;
using velto::test::await;

namespace {

quint32 le32(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

quint16 le16(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

TEST(MeetChimeSound, HeaderAndLengthsAreThoseOfMono16BitPcm)
{
    const QByteArray wav = MeetChime::wavBytes();
    ASSERT_EQ(wav.size(), 44 + 2 * 8820);
    EXPECT_EQ(wav.mid(0, 4), "RIFF");
    EXPECT_EQ(le32(wav, 4), 36u + 17640u);
    EXPECT_EQ(wav.mid(8, 4), "WAVE");
    EXPECT_EQ(wav.mid(12, 4), "fmt ");
    EXPECT_EQ(le32(wav, 16), 16u);
    EXPECT_EQ(le16(wav, 20), 1u);
    EXPECT_EQ(le16(wav, 22), 1u);
    EXPECT_EQ(le32(wav, 24), 22050u);
    EXPECT_EQ(le32(wav, 28), 44100u);
    EXPECT_EQ(le16(wav, 32), 2u);
    EXPECT_EQ(le16(wav, 34), 16u);
    EXPECT_EQ(wav.mid(36, 4), "data");
    EXPECT_EQ(le32(wav, 40), 17640u);
    // Both tones start from silence: the first sample of each is 0.
    EXPECT_EQ(le16(wav, 44), 0u);
    EXPECT_EQ(le16(wav, 44 + 2 * 3528), 0u);
    EXPECT_NE(le16(wav, 44 + 2 * 3528 - 2), 0u) << "the first tone lasts 3528 samples";
    EXPECT_EQ(MeetChime::tone(880, 0.16).size(), 3528u);
    EXPECT_EQ(MeetChime::tone(1320, 0.24).size(), 5292u);
}

TEST(MeetChimeSound, EnvelopeRisesOverTenMillisecondsThenOnlyDecays)
{
    // At a quarter of the sample rate the sine is +1 or -1 on every odd sample, so a sample is the
    // envelope itself: still rising at 219, at full level from 221 on.
    const double seconds = 0.2;
    const std::vector<qint16> samples = MeetChime::tone(22050.0 / 4, seconds);
    const auto decayed = [&](int i) {
        return 0.5 * 32767 * std::exp(-4.0 * (double(i) / 22050) / seconds);
    };
    EXPECT_EQ(samples.at(0), 0);
    EXPECT_EQ(samples.at(219), -std::lround(decayed(219) * 219 / 220.5));
    EXPECT_EQ(samples.at(221), std::lround(decayed(221)));
    EXPECT_EQ(samples.at(1001), std::lround(decayed(1001)));
}

class MeetChimeTest : public velto::test::EnvTest
{
protected:
    MeetChimeTest()
    {
        MeetChime::resetForTest();
        ChimePlayer::setInstance(&player);
    }
    ~MeetChimeTest() override
    {
        ChimePlayer::setInstance(nullptr);
        MeetChime::resetForTest();
    }

    velto::core::FakeChimePlayer player;
};

TEST_F(MeetChimeTest, TwoChimesWriteThePrivateFileOnceAndPlayItTwiceFromTheStart)
{
    await(MeetChime::play());
    await(MeetChime::play());
    ASSERT_EQ(player.played.size(), 2u);
    const QString path = player.played.at(0).path;
    EXPECT_EQ(player.played.at(1).path, path);
    EXPECT_DOUBLE_EQ(player.played.at(0).volume, 0.7);
    EXPECT_TRUE(path.endsWith(u"/velto_meet_chime.wav"_s)) << path.toStdString();
    const QFileInfo folder(QFileInfo(path).absolutePath());
    EXPECT_TRUE(
        folder.absoluteFilePath().startsWith(velto::core::AppPaths::privateTempDir() + u'/'));
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_FALSE(folder.permissions() & others);
    EXPECT_EQ(QByteArray::fromStdString(velto::test::readAll(path.toStdString())),
              MeetChime::wavBytes());
    EXPECT_EQ(player.alerts, 0);

    // Another run's file: a new, unguessable folder each process, never a fixed shared name.
    MeetChime::resetForTest();
    await(MeetChime::play());
    EXPECT_NE(player.played.back().path, path);
}

TEST_F(MeetChimeTest, APlayerThatCannotPlayGivesTheAlertSoundAndNoError)
{
    player.refuse = true;
    EXPECT_NO_THROW(await(MeetChime::play()));
    EXPECT_EQ(player.alerts, 1);

    // Started, then failed: the alert stands in as well.
    player.refuse = false;
    await(MeetChime::play());
    player.failLater();
    EXPECT_EQ(player.alerts, 2);
}

TEST_F(MeetChimeTest, SystemPlayerWithoutSoundHardwareReturnsAtOnce)
{
    ChimePlayer::setInstance(nullptr);
    // No sound server in the test environment: the play either starts or falls back, but returns.
    EXPECT_NO_THROW(await(MeetChime::play()));
    EXPECT_FALSE(MeetChime::writtenPath().isEmpty());
}

} // namespace
