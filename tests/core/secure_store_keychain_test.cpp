// The credential-store implementation against a real Secret Service: a private session bus with
// an unlocked gnome-keyring, started by the test's wrapper script.
#include "core/platform/secure_store.h"

#include "tests/support/await.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::KeychainSecureStore;
using velto::test::await;

TEST(KeychainSecureStore, WritesReadsAndRemovesRealEntries)
{
    KeychainSecureStore store(u"Velto Duz test"_s);
    EXPECT_EQ(await(store.read(u"one_refresh"_s)), std::nullopt);

    await(store.write(u"one_refresh"_s, u"segar ü 🙂"_s));
    await(store.write(u"one_access"_s, u"akses"_s));
    EXPECT_EQ(await(store.read(u"one_refresh"_s)), u"segar ü 🙂"_s);

    await(store.write(u"one_refresh"_s, u"baru"_s));
    EXPECT_EQ(await(store.read(u"one_refresh"_s)), u"baru"_s);

    await(store.remove(u"one_refresh"_s));
    await(store.remove(u"one_refresh"_s)); // removing an absent key succeeds
    EXPECT_EQ(await(store.read(u"one_refresh"_s)), std::nullopt);

    await(store.removeAll());
    EXPECT_EQ(await(store.read(u"one_access"_s)), std::nullopt);
}
