#pragma once

// The trip screens' views over the demo back-end's trips, signed in with the demo's Center
// rights; each view must load without a QML warning. Pictures land in VELTO_SCREENSHOT_DIR,
// dark with VELTO_SHOT_DARK=1 and VELTO_SHOT_WIDTH wide.
#include "core/theme/fonts.h"
#include "core/theme/velto_palette.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_nav.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/demo_data.h"
#include "tests/support/qml_smoke.h"
#include "tools/demo_backend/demo_travel.h"

#include <QQuickItem>
#include <QSize>

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>

namespace velto::test {

class TravelViewFixture : public ApiTest
{
protected:
    TravelViewFixture() : center(*client)
    {
        using namespace Qt::Literals::StringLiterals;
        allowSlowAnswers();
        (void)core::loadBundledFonts();
        signIn();
        core::VeltoColors::use(qEnvironmentVariableIntValue("VELTO_SHOT_DARK") == 1);
        velto::center::CenterApi::setInstance(&this->center);
        velto::center::setNavigator([](const QString &) { return true; });
        backend.onJson("GET", u"/center/api/v1/auth/me"_s, 200, demoData(u"center_auth_me.json"_s));
        env.clock.shiftWallClock(
            std::chrono::milliseconds(env.clock.now().msecsTo(QDateTime::currentDateTimeUtc())));
        demo::installDemoTravel(backend);
    }
    ~TravelViewFixture() override
    {
        if (qml) {
            EXPECT_TRUE(qml->noWarnings()) << qml->messages().join(u'\n').toStdString();
        }
        qml.reset();
        velto::center::setNavigator({});
        core::VeltoColors::use(false);
        velto::center::CenterApi::setInstance(nullptr);
    }

    // The window's size: `height` high and 1000 wide unless VELTO_SHOT_WIDTH says otherwise.
    [[nodiscard]] static QSize windowSize(int height)
    {
        QSize size(1000, height);
        if (const int width = qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH"); width > 0)
            size.setWidth(width);
        return size;
    }

    [[nodiscard]] bool shows(const QString &name)
    {
        return qml->waitFor([&] {
            QQuickItem *found = qml->item(name);
            return found && found->isVisible();
        });
    }

    velto::center::CenterApi center;
    std::unique_ptr<QmlSmoke> qml;
};

} // namespace velto::test
