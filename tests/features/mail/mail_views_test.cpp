#include "core/theme/velto_palette.h"
#include "features/mail/mail_api.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/demo_data.h"
#include "tests/support/qml_smoke.h"
#include "tools/demo_backend/demo_mail.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using velto::test::QmlSmoke;

namespace velto::mail {
namespace {

// The mail pages over the demo back-end's mailboxes: each loads without a QML warning and shows
// what a person looks for first.
class MailViewsTest : public velto::test::ApiTest
{
protected:
    MailViewsTest()
    {
        signIn();
        allowSlowAnswers();
        core::VeltoColors::use(qEnvironmentVariableIntValue("VELTO_SHOT_DARK") == 1);
        demo::installDemoMail(backend, velto::test::demoDataDir());
        MailApi::setClient(client.get());
        MailApi::setAvailable(MailAvailability::Unset);
    }
    ~MailViewsTest() override
    {
        EXPECT_TRUE(qml.noWarnings()) << qml.messages().join(u'\n').toStdString();
        MailApi::setClient(nullptr);
        MailApi::setAvailable(MailAvailability::Unset);
        core::VeltoColors::use(false);
    }

    bool load(const QString &view, const QVariantMap &properties, int height = 900)
    {
        QSize size(1000, height);
        if (const int width = qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH"); width > 0)
            size.setWidth(width);
        return qml.load(QUrl(u"qrc:/qt/qml/Velto/Mail/"_s + view), {size, properties});
    }
    bool shows(const QString &objectName)
    {
        return qml.waitFor([&] {
            QQuickItem *item = qml.item(objectName);
            return item && item->isVisible();
        });
    }
    QObject *state(const QString &objectName) { return qml.find(objectName); }

    QmlSmoke qml;
};

TEST_F(MailViewsTest, InboxListsTheMergedMailboxes)
{
    ASSERT_TRUE(
        load(u"MailInboxPage.qml"_s, {{u"route"_s, QVariantMap{{u"args"_s, QVariantMap()}}}}));
    ASSERT_TRUE(shows(u"mailTile_m-312"_s));
    EXPECT_EQ(qml.text(u"mailboxLine"_s), u"Semua kotak surat (2)"_s);
    ASSERT_TRUE(shows(u"mailFilter_needs_reply"_s));
    qml.keepScreenshot(u"mail-inbox"_s);
    QObject *inbox = state(u"mailInboxState"_s);
    ASSERT_TRUE(inbox);
    QMetaObject::invokeMethod(inbox, "setFilter", Q_ARG(QString, u"spam"_s));
    ASSERT_TRUE(shows(u"mailTile_m-350"_s));
    QMetaObject::invokeMethod(inbox, "toggle", Q_ARG(QString, u"m-350"_s));
    ASSERT_TRUE(shows(u"markSelected"_s));
    qml.keepScreenshot(u"mail-inbox-selection"_s);
}

TEST_F(MailViewsTest, CleanupAndRulesSheetsFromTheMenu)
{
    ASSERT_TRUE(load(u"MailInboxScreen.qml"_s, {}));
    ASSERT_TRUE(shows(u"mailTile_m-312"_s));
    QObject *cleanup = qml.find(u"mailCleanupSheet"_s);
    ASSERT_TRUE(cleanup);
    QMetaObject::invokeMethod(cleanup, "openFor", Q_ARG(QString, QString()));
    ASSERT_TRUE(qml.waitFor([&] { return qml.text(u"cleanupRun"_s).startsWith(u"Bersihkan "_s); }));
    qml.keepScreenshot(u"mail-cleanup"_s);
    QMetaObject::invokeMethod(cleanup, "close");
    QObject *rules = qml.find(u"mailRulesSheet"_s);
    ASSERT_TRUE(rules);
    QObject *inbox = state(u"mailInboxState"_s);
    QVariantList accounts;
    QMetaObject::invokeMethod(inbox, "accountList", Q_RETURN_ARG(QVariantList, accounts));
    QMetaObject::invokeMethod(rules, "openFor", Q_ARG(QVariant, QVariant(accounts)));
    ASSERT_TRUE(shows(u"ruleCategory_phishing"_s));
    ASSERT_TRUE(shows(u"rule_promo@tokoalat.demo.invalid"_s));
    EXPECT_TRUE(qml.text(u"rulesIntro"_s).endsWith(u"kotak bersama tidak terpengaruh."_s));
    qml.keepScreenshot(u"mail-rules"_s);
}

TEST_F(MailViewsTest, MessageFoldsItsQuoteAndRepliesWithTheAi)
{
    ASSERT_TRUE(load(u"MailMessageScreen.qml"_s, {{u"messageId"_s, u"m-312"_s}}, 1100));
    ASSERT_TRUE(shows(u"mailQuoteToggle"_s));
    EXPECT_EQ(qml.text(u"mailQuoteToggle"_s), u"Tampilkan kutipan sebelumnya"_s);
    EXPECT_TRUE(shows(u"mailGist"_s));
    EXPECT_FALSE(qml.item(u"mailQuote"_s)->isVisible());
    qml.keepScreenshot(u"mail-message"_s);
    QObject *message = state(u"mailMessageState"_s);
    QMetaObject::invokeMethod(message, "toggleQuote");
    ASSERT_TRUE(shows(u"mailQuote"_s));
    EXPECT_EQ(qml.text(u"mailQuoteToggle"_s), u"Sembunyikan kutipan"_s);

    QObject *sheet = qml.find(u"mailReplySheet"_s);
    ASSERT_TRUE(sheet);
    QMetaObject::invokeMethod(sheet, "openFor", Q_ARG(QVariant, QVariant::fromValue(message)));
    ASSERT_TRUE(shows(u"replyMakeDraft"_s));
    EXPECT_EQ(qml.text(u"replyTitle"_s), u"Balas dengan AI"_s);
    qml.keepScreenshot(u"mail-reply-compose"_s);

    // The send question carries the send icon and confirms in the success colour.
    QObject *approve = qml.find(u"approveDialog"_s);
    ASSERT_TRUE(approve);
    approve->setProperty("message", u"Email \"Re: Revisi\" akan dikirim ke a@x.invalid."_s);
    QMetaObject::invokeMethod(approve, "open");
    ASSERT_TRUE(qml.waitFor([&] { return approve->property("opened").toBool(); }));
    QQuickItem *glyph =
        QmlSmoke::findItem(approve->property("header").value<QQuickItem *>(), u"confirmGlyph"_s);
    ASSERT_TRUE(glyph);
    EXPECT_TRUE(glyph->isVisible());
    EXPECT_EQ(glyph->property("glyph").toString(), u"send"_s);
    EXPECT_EQ(glyph->property("tone").value<QColor>(), core::VeltoColors::ok());
    QQuickItem *ok =
        QmlSmoke::findItem(approve->property("footer").value<QQuickItem *>(), u"confirmOk"_s);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->property("text").toString(), u"Ya, kirim"_s);
    EXPECT_EQ(ok->property("background").value<QQuickItem *>()->property("color").value<QColor>(),
              core::VeltoColors::ok());
    qml.keepScreenshot(u"mail-reply-send-question"_s);
    QMetaObject::invokeMethod(approve, "close");
}

// A draft being edited asks before Escape or the close button drops it.
TEST_F(MailViewsTest, AnEditedReplyDraftAsksBeforeItIsDropped)
{
    ASSERT_TRUE(load(u"MailMessageScreen.qml"_s, {{u"messageId"_s, u"m-312"_s}}, 1100));
    ASSERT_TRUE(shows(u"mailGist"_s));
    QObject *message = state(u"mailMessageState"_s);
    QObject *sheet = qml.find(u"mailReplySheet"_s);
    ASSERT_TRUE(sheet);
    QMetaObject::invokeMethod(sheet, "openFor", Q_ARG(QVariant, QVariant::fromValue(message)));
    ASSERT_TRUE(shows(u"replyMakeDraft"_s));
    QMetaObject::invokeMethod(qml.item(u"replyMakeDraft"_s), "clicked");
    ASSERT_TRUE(qml.waitFor([&] { return sheet->property("holdsDraft").toBool(); },
                            std::chrono::seconds(10)));
    ASSERT_TRUE(shows(u"replyBody"_s));
    QObject *discard = qml.find(u"replyDiscardDialog"_s);
    ASSERT_TRUE(discard);

    qml.item(u"replyBody"_s)->forceActiveFocus();
    QTest::keyClick(qml.window(), Qt::Key_Escape);
    ASSERT_TRUE(qml.waitFor([&] { return discard->property("opened").toBool(); }));
    EXPECT_TRUE(sheet->property("opened").toBool());
    QMetaObject::invokeMethod(discard, "close");
    ASSERT_TRUE(qml.waitFor([&] { return !discard->property("visible").toBool(); }));
    EXPECT_TRUE(sheet->property("visible").toBool());

    QMetaObject::invokeMethod(qml.item(u"replyClose"_s), "clicked");
    ASSERT_TRUE(qml.waitFor([&] { return discard->property("opened").toBool(); }));
    QQuickItem *ok =
        QmlSmoke::findItem(discard->property("footer").value<QQuickItem *>(), u"confirmOk"_s);
    ASSERT_TRUE(ok);
    QMetaObject::invokeMethod(ok, "clicked");
    EXPECT_TRUE(qml.waitFor([&] { return !sheet->property("visible").toBool(); }));
}

TEST_F(MailViewsTest, PhishingShowsItsWarningAndTheSenderChecks)
{
    ASSERT_TRUE(load(u"MailMessageScreen.qml"_s, {{u"messageId"_s, u"m-350"_s}}));
    ASSERT_TRUE(shows(u"mailTriageBanner"_s));
    EXPECT_EQ(qml.text(u"mailAuthLine"_s),
              u"Verifikasi pengirim: SPF gagal · DKIM tidak ada · DMARC gagal"_s);
    qml.keepScreenshot(u"mail-phishing"_s);
}

TEST_F(MailViewsTest, AccountsOpenTheConnectSheetWhenAsked)
{
    ASSERT_TRUE(load(u"MailAccountsScreen.qml"_s,
                     {{u"route"_s, QVariantMap{{u"args"_s, QVariantMap{{u"connect"_s, true}}}}}}));
    ASSERT_TRUE(shows(u"mailAccount_acc-1"_s));
    ASSERT_TRUE(shows(u"connectSubmit"_s));
    EXPECT_EQ(qml.text(u"connectSubmit"_s), u"Uji & hubungkan"_s);
    qml.keepScreenshot(u"mail-connect"_s);
}

// Pressed with the fields empty, the sheet refuses locally and says why under the form: the
// failure box shows and its line changes in the same step.
TEST_F(MailViewsTest, ConnectWithEmptyFieldsShowsTheLocalError)
{
    ASSERT_TRUE(load(u"MailAccountsScreen.qml"_s,
                     {{u"route"_s, QVariantMap{{u"args"_s, QVariantMap{{u"connect"_s, true}}}}}}));
    ASSERT_TRUE(shows(u"connectSubmit"_s));
    // The sheet slides in: the button is pressed once it stands inside the window.
    ASSERT_TRUE(qml.waitFor([&] { return qml.click(qml.item(u"connectSubmit"_s)); }));
    ASSERT_TRUE(shows(u"connectResult"_s));
    EXPECT_EQ(qml.text(u"connectResultTitle"_s), u"Belum bisa terhubung"_s);
    EXPECT_EQ(qml.text(u"connectResultLine"_s), u"Isi alamat email dan kata sandi yang valid."_s);
    EXPECT_EQ(qml.text(u"connectSubmit"_s), u"Uji & hubungkan"_s);
    QObject *sheet = state(u"mailConnectState"_s);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->property("testState").toString(), u"failed"_s);
    qml.keepScreenshot(u"mail-connect-invalid"_s);
}

TEST_F(MailViewsTest, HomeCardCountsTheMailsWaiting)
{
    ASSERT_TRUE(load(u"MailHomeEntry.qml"_s, {}, 120));
    ASSERT_TRUE(qml.waitFor(
        [&] { return qml.text(u"mailHomeSubtitle"_s).endsWith(u" email perlu dibalas"_s); }));
    EXPECT_TRUE(shows(u"mailHomeEntry"_s));
    qml.keepScreenshot(u"mail-home-card"_s);
}

} // namespace
} // namespace velto::mail
