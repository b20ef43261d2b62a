/*
 * Prepares a signed-in client, a recording store in the test environment's folder, a scripted
 * transcription backend and a fake recorder, and installs them in the shared instances the
 * recorder code uses. A test then calls seed() for a stored recording and, if it needs the real
 * pages, load() for the QML view. Because these instances outlive a test, the destructor puts them
 * back, and it also fails the test if the view gave a warning.
 */
#pragma once

#include "core/platform/recorder.h"
#include "core/theme/fonts.h"
#include "core/theme/velto_palette.h"
#include "features/recorder/recorder_api.h"
#include "features/recorder/recorder_engine.h"
#include "features/recorder/recorder_runner.h"
#include "features/recorder/recording_detail_screen.h"
#include "tests/core/api/api_fixture.h"
#include "tests/features/recorder/recorder_fixture.h"
#include "tests/support/qml_smoke.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <memory>

namespace velto::recorder::test {

using velto::test::QmlSmoke;

// The recording's audio file on disk, as a finished capture leaves it.
inline ::testing::AssertionResult writeAudio(const Recording &recording)
{
    QFile audio(RecorderStore::instance().audioPath(recording));
    if (!audio.open(QIODevice::WriteOnly))
        return ::testing::AssertionFailure() << "cannot write " << audio.fileName().toStdString();
    audio.write("m4a-bytes");
    return ::testing::AssertionSuccess();
}

// The recorder's pages on a fresh store: each loads without a QML warning and shows its texts.
class RecorderViewTest : public ::velto::test::ApiTest
{
protected:
    RecorderViewTest()
    {
        allowSlowAnswers();
        signIn();
        RecorderStore::instance().setRootForTests(env.path(QStringLiteral("recordings")));
        RecorderApi::useClient(client.get());
        auto scripted = std::make_unique<ScriptedGateway>();
        // Taken before the move, which leaves scripted empty. The runner owns the gateway from the
        // next line on, so this pointer must not be used after useBackend(nullptr) in the
        // destructor.
        gateway = scripted.get();
        TranscriptionRunner::instance().useBackend(std::move(scripted));
        core::Recorder::setFactory([] { return std::make_unique<core::FakeRecorder>(); });
        RecorderEngine::instance().resetForTests();
    }
    ~RecorderViewTest() override
    {
        // The warnings must be read before the view is destroyed, and the view must go before the
        // engine, client and store are reset, or its bindings could react to the reset. Tests that
        // never called load() have no view.
        if (qml) {
            EXPECT_TRUE(qml->noWarnings()) << qml->messages().join(QLatin1Char('\n')).toStdString();
        }
        qml.reset();
        core::VeltoColors::use(false);
        RecorderEngine::instance().resetForTests();
        core::Recorder::setFactory({});
        TranscriptionRunner::instance().useBackend(nullptr);
        RecorderApi::useClient(nullptr);
        RecorderStore::instance().setRootForTests({});
    }

    bool load(const QString &location)
    {
        if (!qml)
            qml = std::make_unique<QmlSmoke>();
        // Pictures for a look show the program's own faces and icons.
        if (qEnvironmentVariableIsSet("VELTO_SHOT_DIR"))
            (void)core::loadBundledFonts();
        QmlSmoke::Options options;
        // VELTO_SHOT_WIDTH and VELTO_SHOT_DARK show the pages narrow or dark for a look.
        const int width = qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH");
        // An unset, non-numeric or negative width falls back to 1000, since the conversion gives 0
        // for text it cannot read.
        options.windowSize = QSize(width > 0 ? width : 1000, 900);
        // Only the presence of the variable counts, so VELTO_SHOT_DARK=0 shows the dark colours
        // too.
        core::VeltoColors::use(qEnvironmentVariableIsSet("VELTO_SHOT_DARK"));
        options.initialProperties = {
            {QStringLiteral("route"), QVariantMap{{QStringLiteral("location"), location}}}};
        return qml->load(QUrl(QStringLiteral("qrc:/qt/qml/Velto/Recorder/RecorderRoutes.qml")),
                         options);
    }

    RecordingPtr seed()
    {
        // The id is fixed because the tests put it in the route they load. The store and the test
        // hold the same object, which lets a test read the page's edits through the returned
        // pointer.
        auto r = std::make_shared<Recording>(
            QStringLiteral("rec_1700000000000"), QStringLiteral("Rapat anggaran"), env.clock.now(),
            QStringLiteral("audio.m4a"), QStringLiteral("audio/mp4"));
        r->status = QStringLiteral("done");
        r->segments = {{0, 900, QStringLiteral("Halo semua"), QStringLiteral("S1")},
                       {1000, 1900, QStringLiteral("Mulai"), QStringLiteral("S2")}};
        r->speakers = {
            Speaker::fromJson(core::Json::parse(R"({"id":"S1","label":"Pembicara 1"})")),
            Speaker::fromJson(core::Json::parse(R"({"id":"S2","label":"Pembicara 2"})"))};
        r->transcriptSource = QStringLiteral("server");
        RecorderStore::instance().save(r);
        return r;
    }

    // Made by the first load: the tests of the page's state show no view.
    // With VELTO_SHOT_DIR set, the window's picture as name.png there.
    void picture(const QString &name)
    {
        const QString dir = qEnvironmentVariable("VELTO_SHOT_DIR");
        if (!dir.isEmpty() && qml && qml->window())
            qml->window()->grabWindow().save(dir + QLatin1Char('/') + name +
                                             QStringLiteral(".png"));
    }

    std::unique_ptr<QmlSmoke> qml;
    ScriptedGateway *gateway = nullptr;
};

} // namespace velto::recorder::test
