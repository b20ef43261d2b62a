// The device key of the offline clock-ins in a real Secret Service (a private session bus with an
// unlocked gnome-keyring, started by the test's wrapper script): made once, kept there, and
// found again by a new queue as after a restart.
#include "core/api/vov_oda.h"
#include "core/platform/secure_store.h"
#include "features/absensi/attendance_queue.h"
#include "tests/support/await.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::test::await;

TEST(AttendanceKeychain, TheDeviceKeyLivesInTheCredentialStore)
{
    velto::core::KeychainSecureStore store(u"Velto Duz test"_s);
    velto::core::SecureStore::setInstance(&store);
    QTemporaryDir dir;
    velto::core::VovOda api(u"http://127.0.0.1:9/v1"_s);
    {
        velto::absensi::AttendanceQueue queue(dir.filePath(u"attq"_s), &api);
        velto::absensi::OfflineClockEntry entry;
        entry.id = u"cap1"_s;
        entry.sub = u"u1"_s;
        entry.capturedMs = 1'765'000'000'000LL;
        entry.lat = -6.2;
        entry.lng = 106.8;
        await(queue.add(entry));
    }
    const auto key = await(store.read(u"attq_key_v1"_s));
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->size(), 44);
    velto::absensi::AttendanceQueue reopened(dir.filePath(u"attq"_s), &api);
    await(reopened.ensureLoaded());
    ASSERT_NE(reopened.find(u"cap1"_s), nullptr);
    EXPECT_EQ(await(store.read(u"attq_key_v1"_s)), key);
    await(store.remove(u"attq_key_v1"_s));
    velto::core::SecureStore::setInstance(nullptr);
}
