#include "core/platform/phone_services.h"

#include "core/platform/native_channel.h"

#include <QCoroTask>
#include <QSignalSpy>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Fgs;
using velto::core::Json;
using velto::core::NativeChannels;
using velto::core::Pip;

// The desktop has no foreground service: callers learn it from the answer and go on without.
TEST(PhoneServices, ForegroundServiceNeverStarts)
{
    EXPECT_FALSE(QCoro::waitFor(Fgs::start(u"Velto Meet"_s, u"Meeting sedang berlangsung."_s)));
    EXPECT_FALSE(QCoro::waitFor(
        Fgs::start(u"Panggilan"_s, u"Video"_s, QStringList{u"camera"_s, u"microphone"_s})));
    QCoro::waitFor(Fgs::stop());
}

// Picture-in-picture follows what a native side reports on "velto/pip": only the boolean true turns
// it on. Asking for it by itself changes nothing.
TEST(PhoneServices, PictureInPictureFollowsOnlyTheNativeSidesOnChanged)
{
    Pip &pip = Pip::instance();
    EXPECT_FALSE(pip.active());
    QCoro::waitFor(pip.setAuto(true));
    EXPECT_FALSE(pip.active());

    QSignalSpy changed(&pip, &Pip::activeChanged);
    struct Row
    {
        const char *method;
        Json argument;
        bool active;
    };
    const Row rows[] = {
        {"onChanged", true, true},      {"onChanged", true, true},
        {"somethingElse", false, true}, {"onChanged", "false", false},
        {"onChanged", true, true},      {"onChanged", 1, false},
        {"onChanged", true, true},      {"onChanged", nullptr, false},
    };
    int expectedSignals = 0;
    bool previous = false;
    for (const Row &row : rows) {
        NativeChannels::callApp(u"velto/pip"_s, QString::fromLatin1(row.method), row.argument);
        EXPECT_EQ(pip.active(), row.active) << row.method << " " << row.argument.dump();
        expectedSignals += row.active != previous ? 1 : 0;
        previous = row.active;
    }
    EXPECT_EQ(changed.size(), expectedSignals);

    EXPECT_THROW(NativeChannels::callApp(u"velto/nothing"_s, u"onChanged"_s, true),
                 velto::core::MissingPluginError);
}
