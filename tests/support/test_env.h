#pragma once

#include "core/platform/secure_store.h"
#include "core/prefs.h"
#include "tests/support/await.h" // use velto::test::await, not QCoro::waitFor
#include "tests/support/manual_clock.h"
#include "tests/support/private_runtime.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace velto::test {

// A fresh world for one test: its own data folder with a real preference store, an in-memory
// secure store and a manual clock, all installed as the process instances and removed after, and
// a private temporary folder of its own: test processes running side by side share one clock
// reading, so files named by the time would otherwise meet in the user's one folder.
class TestEnv
{
public:
    TestEnv();
    ~TestEnv();
    TestEnv(const TestEnv &) = delete;
    TestEnv &operator=(const TestEnv &) = delete;

    PrivateRuntimeDir runtime;
    QTemporaryDir dir;
    std::unique_ptr<core::Prefs> prefs;
    core::MemorySecureStore secure;
    ManualClock clock;

    [[nodiscard]] QString path(const QString &name) const { return dir.filePath(name); }

    // The preference store on disk refuses every write, as a full disk or a broken file would,
    // until acceptWrites(): its table is taken away under the open store, and given back empty.
    void refuseWrites();
    void acceptWrites();
};

// GoogleTest fixture holding a TestEnv.
class EnvTest : public ::testing::Test
{
protected:
    TestEnv env;
};

} // namespace velto::test
