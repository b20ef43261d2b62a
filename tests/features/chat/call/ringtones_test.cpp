#include "features/chat/call/ringtone_picker_state.h"
#include "features/chat/call/ringtones.h"

#include "core/platform/file_picker.h"
#include "core/prefs.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::chat::RingtoneError;
using velto::chat::RingtonePickerState;
using velto::chat::Ringtones;

namespace {

class RingtonesTest : public velto::test::EnvTest
{
protected:
    // A file of size bytes named name in its own folder of the device side.
    QString deviceFile(const QString &folder, const QString &name, qint64 size = 16)
    {
        QDir().mkpath(device.filePath(folder));
        const QString path = device.filePath(folder + u"/"_s + name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("ID3");
        file.resize(size);
        return path;
    }

    QTemporaryDir device;
    QTemporaryDir support;
};

TEST_F(RingtonesTest, ConversationChoiceOverridesTheDefaultUntilRemoved)
{
    EXPECT_EQ(Ringtones::resolve(u"k1"_s), u"velto_classic"_s);
    Ringtones::setUserDefault(u"velto_soft"_s);
    Ringtones::setForContact(u"k1"_s, u"silent"_s);
    EXPECT_EQ(Ringtones::resolve(u"k1"_s), u"silent"_s);
    EXPECT_EQ(Ringtones::resolve(u"k2"_s), u"velto_soft"_s);
    EXPECT_EQ(Ringtones::resolve(QString()), u"velto_soft"_s);
    Ringtones::setForContact(u"k1"_s, std::nullopt);
    EXPECT_EQ(Ringtones::forContact(u"k1"_s), std::nullopt);
    EXPECT_EQ(Ringtones::resolve(u"k1"_s), u"velto_soft"_s);

    EXPECT_EQ(Ringtones::label(u"file"_s, u"lagu.mp3"_s), u"Berkas: lagu.mp3"_s);
    EXPECT_EQ(Ringtones::label(u"file"_s), u"Berkas dari perangkat"_s);
    EXPECT_EQ(Ringtones::label(u"tak-dikenal"_s), u"Klasik VELTO"_s);
}

// The copy's extension comes from the file's own name, and only in a plain form; a dot in a
// folder name or an odd ending never reaches the name of the copy.
TEST_F(RingtonesTest, CopyTakesItsExtensionFromTheBaseName)
{
    const std::vector<std::tuple<QString, QString, QString>> cases{
        {u"musik"_s, u"Lagu.MP3"_s, u"mp3"_s},     {u"musik"_s, u"nada.flac"_s, u"flac"_s},
        {u"album.v2"_s, u"nada"_s, u"mp3"_s},      // the dot is in the folder only
        {u"musik"_s, u"nada.panjang"_s, u"mp3"_s}, // longer than five
        {u"musik"_s, u"nada.m 4a"_s, u"mp3"_s},    // not plain letters and digits
        {u"musik"_s, u"nada.tar.ogg"_s, u"ogg"_s}, // the last dot counts
    };
    for (const auto &[folder, name, extension] : cases) {
        SCOPED_TRACE(name.toStdString());
        env.clock.advance(1ms);
        EXPECT_EQ(Ringtones::adoptDeviceFile(deviceFile(folder, name), support.path()), name);
        const auto copy = Ringtones::customFile();
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->name, name);
        EXPECT_EQ(QFileInfo(copy->path).absolutePath(), support.filePath(u"ringtones"_s));
        EXPECT_EQ(QFileInfo(copy->path).suffix(), extension);
    }
    // One copy stays: each new one replaced the one before.
    EXPECT_EQ(QDir(support.filePath(u"ringtones"_s)).entryList(QDir::Files).size(), 1);
}

TEST_F(RingtonesTest, EightMegabytesAtMostAndOnlyOurOwnCopyIsDeleted)
{
    EXPECT_NO_THROW(Ringtones::adoptDeviceFile(
        deviceFile(u"a"_s, u"pas.mp3"_s, Ringtones::kMaxFileBytes), support.path()));
    try {
        Ringtones::adoptDeviceFile(deviceFile(u"a"_s, u"besar.mp3"_s, Ringtones::kMaxFileBytes + 1),
                                   support.path());
        ADD_FAILURE() << "a file over 8 MB was taken";
    } catch (const RingtoneError &e) {
        EXPECT_EQ(e.message(), u"Berkas nada dering maksimal 8 MB."_s);
    }
    EXPECT_EQ(Ringtones::customFile()->name, u"pas.mp3"_s);

    // A stored path that points outside the ringtone folder is left alone.
    const QString elsewhere = deviceFile(u"b"_s, u"milik-pengguna.mp3"_s);
    velto::core::Prefs::instance().setText(u"ringtone.file"_s, elsewhere);
    env.clock.advance(1ms);
    Ringtones::adoptDeviceFile(deviceFile(u"a"_s, u"baru.mp3"_s), support.path());
    EXPECT_TRUE(QFile::exists(elsewhere));
    EXPECT_EQ(Ringtones::customFile()->name, u"baru.mp3"_s);
}

// The sheet for one conversation: following the default until a tone is chosen, a picked device
// file becoming the choice, and a refused file told to the user.
TEST_F(RingtonesTest, PickerForOneConversation)
{
    velto::core::FakeFilePicker files;
    velto::core::FilePicker::setInstance(&files);
    const std::shared_ptr<void> restore(
        nullptr, [](void *) { velto::core::FilePicker::setInstance(nullptr); });
    RingtonePickerState picker;
    picker.setProperty("conversationId", u"k1"_s);
    picker.setProperty("contactName", u"Ayu"_s);
    std::vector<QString> toasts;
    QObject::connect(&picker, &RingtonePickerState::toast, &picker,
                     [&toasts](const QString &text) { toasts.push_back(text); });
    const auto selected = [&picker] {
        QStringList keys;
        for (const QVariant &row : picker.options()) {
            const QVariantMap map = row.toMap();
            if (map.value(u"selected"_s).toBool())
                keys << map.value(u"label"_s).toString();
        }
        return keys;
    };
    EXPECT_EQ(picker.title(), u"Nada dering untuk Ayu"_s);
    EXPECT_EQ(selected(), QStringList{u"Ikuti nada default"_s});
    picker.choose(u"velto_bright"_s);
    EXPECT_EQ(selected(), QStringList{u"Ceria"_s});
    EXPECT_EQ(Ringtones::userDefault(), u"velto_classic"_s); // the default stays

    files.answers = {{deviceFile(u"a"_s, u"besar.mp3"_s, Ringtones::kMaxFileBytes + 1)},
                     {deviceFile(u"a"_s, u"lagu.ogg"_s)}};
    picker.pickFile();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.empty(); }));
    EXPECT_EQ(toasts, std::vector<QString>{u"Berkas nada dering maksimal 8 MB."_s});
    EXPECT_EQ(selected(), QStringList{u"Ceria"_s});
    picker.pickFile();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Ringtones::forContact(u"k1"_s) == u"file"_s; }));
    EXPECT_EQ(selected(), QStringList{u"Berkas: lagu.ogg"_s});
    // No line of the phone's settings or lock screen on the desktop.
    for (const QVariant &row : picker.options()) {
        const QString subtitle = row.toMap().value(u"subtitle"_s).toString();
        EXPECT_FALSE(subtitle.contains(u"Android"_s) || subtitle.contains(u"ponsel"_s))
            << subtitle.toStdString();
    }

    picker.choose(QString());
    EXPECT_EQ(Ringtones::forContact(u"k1"_s), std::nullopt);
}

} // namespace
