#include "tests/support/test_env.h"

#include "core/app_paths.h"
#include "core/clock.h"

namespace velto::test {

TestEnv::TestEnv()
{
    core::AppPaths::setDataDir(dir.path());
    prefs = std::make_unique<core::Prefs>(dir.filePath(QStringLiteral("prefs.sqlite")));
    core::Prefs::setInstance(prefs.get());
    core::SecureStore::setInstance(&secure);
    core::Clock::setInstance(&clock);
}

TestEnv::~TestEnv()
{
    core::Clock::setInstance(nullptr);
    core::SecureStore::setInstance(nullptr);
    core::Prefs::setInstance(nullptr);
    core::AppPaths::setDataDir({});
}

} // namespace velto::test
