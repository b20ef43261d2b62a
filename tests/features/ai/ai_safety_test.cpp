// What the AI workspace does with addresses and requests from outside: files, links, launch
// parameters and dictation.
#include "core/platform/launcher.h"
#include "core/platform/speech_recognizer_scripted.h"
#include "features/ai/ai_dictation.h"
#include "features/ai/ai_screen_state.h"
#include "tests/features/ai/ai_fixture.h"

#include <nlohmann/json.hpp>

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::ai::AiScreenState;
using velto::test::Responder;

namespace {

// Runs the AI screen state against two local back-ends, a recording launcher and a scripted
// recognizer, so a test can see what leaves the program and what starts by itself. The constructor
// installs these as process-wide instances, so each test creates its AiScreenState only
// afterwards. Requests to the fixture's own backend stand for the service, while those to the
// second server stand for a foreign host.
class AiSafetyTest : public velto::ai::test::AiFixture
{
protected:
    AiSafetyTest()
    {
        AiScreenState::useClient(client.get());
        velto::core::Launcher::setInstance(&launcher);
        velto::core::SpeechRecognizer::setShared(&recognizer);
        other.listen();
    }
    ~AiSafetyTest() override
    {
        // The shared pointers lead to members of this fixture, so they are cleared here, while
        // those members still exist; otherwise the next test would start with dangling ones.
        velto::core::SpeechRecognizer::setShared(nullptr);
        velto::core::Launcher::setInstance(nullptr);
        AiScreenState::useClient(nullptr);
    }

    static QVariantMap file(const QString &url, const QString &name)
    {
        return {{u"url"_s, url}, {u"name"_s, name}, {u"driveFileId"_s, QString()}};
    }

    velto::test::FakeBackend other;
    velto::core::FakeLauncher launcher;
    velto::core::ScriptedSpeechRecognizer recognizer;
};

TEST_F(AiSafetyTest, AFileElsewhereGetsNoTokenAndTwoFilesOfOneNameStayApart)
{
    // Starting from "unset" tells a request without a token from one that never arrived: an
    // untouched variable would fail both comparisons below.
    QByteArray ownAuth = "unset", foreignAuth = "unset";
    backend.on("GET", u"/ai/files/f1"_s, [&](const auto &req, Responder r) {
        ownAuth = req.header("authorization");
        r.bytes(200, "milik kita", "application/pdf");
    });
    other.on("GET", u"/laporan.pdf"_s, [&](const auto &req, Responder r) {
        foreignAuth = req.header("authorization");
        r.bytes(200, "milik orang lain", "application/pdf");
    });
    AiScreenState state;
    state.openFile(file(backend.baseUrl() + u"/ai/files/f1"_s, u"laporan.pdf"_s));
    // Waiting for the first file before asking for the second fixes the order, so opened[0] is the
    // own file and opened[1] the foreign one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return launcher.opened.size() == 1; }, 5000));
    state.openFile(file(other.baseUrl() + u"/laporan.pdf"_s, u"laporan.pdf"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return launcher.opened.size() == 2; }, 5000));
    EXPECT_EQ(ownAuth, "Bearer akses-1");
    EXPECT_EQ(foreignAuth, QByteArray());
    // The second file is its own copy, not the first one opened again under the shared name.
    EXPECT_NE(launcher.opened[0], launcher.opened[1]);
}

TEST_F(AiSafetyTest, OnlyWebLinksLeaveAndTheEditorOnlyOverHttps)
{
    AiScreenState state;
    QSignalSpy toasts(&state, &AiScreenState::toast);
    struct Case
    {
        QString address;
        bool edit;
        bool opens;
    };
    // The same http scheme passes as a plain link but is refused for the editor, which shows that
    // the two paths apply different rules.
    const std::vector<Case> cases = {
        {u"https://contoh.id/a"_s, false, true},
        {u"http://contoh.id/a"_s, false, true},
        {u"javascript:alert(1)"_s, false, false},
        {u"file:///etc/passwd"_s, false, false},
        {u"https://kantor.id/edit?doc=1"_s, true, true},
        {u"http://kantor.id/edit?doc=1"_s, true, false},
    };
    for (const Case &c : cases) {
        // Both records grow over the whole test, so they are emptied for each case to let the
        // counts below speak of one address.
        launcher.opened.clear();
        toasts.clear();
        if (c.edit)
            state.editFile({{u"officeOpenUrl"_s, c.address}});
        else
            state.openLink(c.address);
        EXPECT_EQ(launcher.opened.size(), c.opens ? 1u : 0u) << c.address.toStdString();
        if (!c.opens) {
            // Stops the test if no toast came, since at(0) on an empty spy would be out of range.
            ASSERT_EQ(toasts.size(), 1) << c.address.toStdString();
            EXPECT_EQ(toasts.at(0).at(0).toString(), u"Tautan ini tidak dapat dibuka."_s);
        }
    }
}

TEST_F(AiSafetyTest, ALinksPromptAndVoiceWaitForThePerson)
{
    int asked = 0;
    backend.on("POST", u"/ai/chat/stream"_s, [&](const auto &, Responder r) {
        ++asked;
        r.json(500, {{"error", "tidak boleh"}});
    });
    AiScreenState state;
    state.open({{u"prompt"_s, QString(3000, u'a')}, {u"voice"_s, true}});
    // Gives the event loop time to deliver a request sent by mistake; checked at once, the count
    // could be 0 merely because nothing had run yet.
    QTest::qWait(200);
    EXPECT_EQ(asked, 0);
    // The prompt is kept for the person to send, but cut: of 3000 characters 2000 remain.
    EXPECT_EQ(state.composerText().size(), 2000);
    EXPECT_EQ(recognizer.listenCalls(), 0);
    EXPECT_FALSE(state.dictation()->isListening());
}

} // namespace
