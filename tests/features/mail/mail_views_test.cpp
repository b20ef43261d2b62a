#include "core/theme/velto_palette.h"
#include "features/mail/mail_api.h"
#include "tests/core/api/api_fixture.h"
#include "tests/features/chat/window_gap.h"
#include "tests/support/demo_data.h"
#include "tests/support/qml_smoke.h"
#include "tools/demo_backend/demo_mail.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <cstdio>
#include <string>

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
    // Without a finger or a right button: the menu key on a focused tile selects it.
    QQuickItem *tile = qml.item(u"mailTile_m-350"_s);
    tile->forceActiveFocus();
    ASSERT_TRUE(tile->hasActiveFocus());
    QTest::keyClick(qml.window(), Qt::Key_Menu);
    ASSERT_TRUE(shows(u"markSelected"_s));
    EXPECT_EQ(inbox->property("selectedCount").toInt(), 1);
    qml.keepScreenshot(u"mail-inbox-selection"_s);
    QTest::keyClick(qml.window(), Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(inbox->property("selectedCount").toInt(), 0);
    // Return and Enter press a focused tile as Space does (while selecting, a press toggles).
    QTest::keyClick(qml.window(), Qt::Key_Menu);
    QTest::keyClick(qml.window(), Qt::Key_Return);
    EXPECT_EQ(inbox->property("selectedCount").toInt(), 0);
    QTest::keyClick(qml.window(), Qt::Key_Menu);
    QTest::keyClick(qml.window(), Qt::Key_Enter);
    EXPECT_EQ(inbox->property("selectedCount").toInt(), 0);
}

// The items below an item, in the visual tree, of one name (whole) or whose name starts so.
QList<QQuickItem *> itemsNamed(QQuickItem *from, const QString &prefix, bool whole = true)
{
    QList<QQuickItem *> found;
    if (whole ? from->objectName() == prefix : from->objectName().startsWith(prefix))
        found << from;
    for (QQuickItem *child : from->childItems())
        found << itemsNamed(child, prefix, whole);
    return found;
}

// On a narrow page the chips scroll: one chosen at the far end stays where it was picked, and an
// empty panel stands alone under the chips, without a list's closing line.
TEST_F(MailViewsTest, AChosenChipStaysInSightAndAnEmptyPanelStandsAlone)
{
    ASSERT_TRUE(
        qml.load(QUrl(u"qrc:/qt/qml/Velto/Mail/MailInboxScreen.qml"_s), {QSize(420, 900), {}}));
    ASSERT_TRUE(shows(u"mailTile_m-312"_s));
    QQuickItem *row = qml.item(u"chipRowList"_s);
    ASSERT_NE(row, nullptr);
    const auto inSight = [&](QQuickItem *chip) {
        const double left = chip->mapToItem(row, QPointF(0, 0)).x();
        return chip->isVisible() && left >= 0 && left + chip->width() <= row->width();
    };
    // Along to the far end, as the row's arrow does it; the chip then nearest that end is one
    // that was out of sight at the start.
    QMetaObject::invokeMethod(qml.item(u"mailFilterChips"_s), "scrollBy", Q_ARG(double, 5000));
    QTest::qWait(50);
    QQuickItem *far = nullptr;
    for (QQuickItem *chip : itemsNamed(row, u"mailFilter_"_s, false)) {
        if (inSight(chip) &&
            chip->mapToItem(row->property("contentItem").value<QQuickItem *>(), QPointF(0, 0)).x() >
                row->width() &&
            (!far || chip->x() > far->x()))
            far = chip;
    }
    ASSERT_NE(far, nullptr) << "the chips fit: nothing to scroll";
    const QString key = far->objectName().mid(11);
    ASSERT_TRUE(qml.click(far));
    QObject *inbox = state(u"mailInboxState"_s);
    ASSERT_TRUE(qml.waitFor([&] { return inbox->property("filter").toString() == key; }));
    QTest::qWait(100);
    far = qml.item(u"mailFilter_"_s + key);
    ASSERT_NE(far, nullptr);
    EXPECT_TRUE(inSight(far));
    EXPECT_TRUE(far->property("chosen").toBool());

    // A filter without mails: its panel, and no "0 email" line of an empty list.
    backend.onJson("GET", u"/mail/inbox"_s, 200,
                   core::Json{{"messages", core::Json::array()},
                              {"total", 0},
                              {"accounts", {{{"id", "a1"}, {"email", "dewi@demo.invalid"}}}}});
    QMetaObject::invokeMethod(inbox, "setFilter", Q_ARG(QString, u"tender"_s));
    ASSERT_TRUE(qml.waitFor([&] { return inbox->property("view").toString() == u"empty"_s; }));
    ASSERT_TRUE(shows(u"mailPanel"_s));
    QQuickItem *footer = qml.item(u"mailFooter"_s);
    EXPECT_TRUE(footer == nullptr || !footer->isVisible());
    qml.keepScreenshot(u"mail-inbox-empty-filter"_s);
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
    EXPECT_EQ(qml.item(u"mailQuoteToggle"_s)->property("text").toString(),
              u"Tampilkan kutipan sebelumnya"_s);
    EXPECT_TRUE(shows(u"mailGist"_s));
    EXPECT_EQ(qml.item(u"mailQuote"_s), nullptr);
    qml.keepScreenshot(u"mail-message"_s);
    QObject *message = state(u"mailMessageState"_s);
    QMetaObject::invokeMethod(message, "toggleQuote");
    ASSERT_TRUE(shows(u"mailQuote"_s));
    EXPECT_EQ(qml.item(u"mailQuoteToggle"_s)->property("text").toString(),
              u"Sembunyikan kutipan"_s);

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

// Any outside sender can mail a text of any length: the message page opens it and scrolls
// through it to its end while the window keeps answering, and the text is there to its last word.
TEST_F(MailViewsTest, ALongMailNeverHoldsTheWindow)
{
    struct Case
    {
        const char *name;
        std::string line;
        int count;
    };
    const Case cases[] = {
        {"1 MB of short lines", "Baris surat yang cukup panjang untuk dibaca.\n", 23'000},
        {"7.8 MB in one paragraph", "kata ", 1'560'000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string text;
        text.reserve(c.line.size() * size_t(c.count) + 8);
        for (int i = 0; i < c.count; ++i)
            text += c.line;
        text += "AKHIR";
        backend.onJson(
            "GET", u"/mail/messages/m-big"_s, 200,
            core::Json{
                {"message", {{"id", "m-big"}, {"subject", "Panjang"}, {"text", std::move(text)}}},
                {"thread", core::Json::array()}});
        velto::test::WindowGap::resetPeak();
        const velto::test::WindowGap gap;
        QmlSmoke page;
        ASSERT_TRUE(page.load(QUrl(u"qrc:/qt/qml/Velto/Mail/MailMessageScreen.qml"_s),
                              {QSize(1000, 900), {{u"messageId"_s, u"m-big"_s}}}));
        ASSERT_TRUE(page.waitFor([&] {
            QQuickItem *item = page.item(u"mailText"_s);
            return item && item->isVisible();
        }));
        auto *list = page.item(u"mailMessageScroller"_s);
        ASSERT_NE(list, nullptr);
        for (int step = 0; step < 10; ++step) {
            list->setProperty("contentY", list->property("contentY").toDouble() + 5000);
            QTest::qWait(20);
        }
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        ASSERT_TRUE(page.waitFor([&] { return list->property("atYEnd").toBool(); }));
        QTest::qWait(100);
        const qint64 longest = gap.longestMs();
        const qint64 peak = velto::test::WindowGap::peakMiB();
        std::printf("%s: longest gap %lld ms, peak %lld MiB\n", c.name,
                    static_cast<long long>(longest), static_cast<long long>(peak));
        EXPECT_LT(longest, velto::test::gapBoundMs(100));
        EXPECT_LT(peak, gap.peakBoundMiB(300));
        bool last = false;
        for (QQuickItem *piece : itemsNamed(list, u"mailText"_s))
            last = last || piece->property("text").toString().endsWith(u"AKHIR"_s);
        EXPECT_TRUE(last);
        EXPECT_TRUE(page.noWarnings()) << page.messages().join(u'\n').toStdString();
    }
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

    // Escape asks wherever the keyboard is: in the draft, or still on the page under the sheet
    // (a press on something that takes no keyboard leaves it there).
    for (QQuickItem *keyboard : {qml.item(u"replyBody"_s), qml.item(u"mailMessageScreen"_s)}) {
        ASSERT_TRUE(keyboard);
        keyboard->forceActiveFocus();
        QTest::keyClick(qml.window(), Qt::Key_Escape);
        ASSERT_TRUE(qml.waitFor([&] { return discard->property("opened").toBool(); }))
            << keyboard->objectName().toStdString();
        EXPECT_TRUE(sheet->property("opened").toBool());
        QMetaObject::invokeMethod(discard, "close");
        ASSERT_TRUE(qml.waitFor([&] { return !discard->property("visible").toBool(); }));
        EXPECT_TRUE(sheet->property("visible").toBool());
    }

    // The page stops showing (another page over it): the sheet and its question go with it, and
    // the draft comes back with the page.
    QQuickItem *screen = qml.item(u"mailMessageScreen"_s);
    QMetaObject::invokeMethod(qml.item(u"replyClose"_s), "clicked");
    ASSERT_TRUE(qml.waitFor([&] { return discard->property("opened").toBool(); }));
    screen->setVisible(false);
    EXPECT_TRUE(qml.waitFor([&] {
        return !sheet->property("visible").toBool() && !discard->property("visible").toBool();
    }));
    screen->setVisible(true);
    ASSERT_TRUE(qml.waitFor([&] { return sheet->property("opened").toBool(); }));
    EXPECT_TRUE(sheet->property("holdsDraft").toBool());
    EXPECT_FALSE(discard->property("visible").toBool());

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

// The test connects the mailbox on the server in the same call: a sheet closed after it without
// "Selesai" still lists the new mailbox and tells the inbox that the mailboxes changed.
TEST_F(MailViewsTest, ASheetClosedAfterAConnectionStillListsTheMailbox)
{
    ASSERT_TRUE(load(u"MailAccountsScreen.qml"_s,
                     {{u"route"_s, QVariantMap{{u"args"_s, QVariantMap{{u"connect"_s, true}}}}}}));
    ASSERT_TRUE(shows(u"connectSubmit"_s));
    QObject *sheet = state(u"mailConnectState"_s);
    ASSERT_TRUE(sheet);
    QFile world(velto::test::demoDataDir() + u"/mail_world.json"_s);
    ASSERT_TRUE(world.open(QIODevice::ReadOnly));
    const QString password = QString::fromStdString(
        core::Json::parse(world.readAll().toStdString()).value("password", std::string()));
    sheet->setProperty("email", u"dewi.proyek@demo.invalid"_s);
    sheet->setProperty("password", password);
    QMetaObject::invokeMethod(sheet, "submit");
    ASSERT_TRUE(qml.waitFor([&] { return sheet->property("testState").toString() == u"ok"_s; }));
    const auto loads = [&] {
        qsizetype n = 0;
        for (const auto &r : backend.requests())
            n += r.method == "GET" && r.path == u"/mail/accounts"_s;
        return n;
    };
    const qsizetype before = loads();
    QMetaObject::invokeMethod(qml.find(u"mailConnectSheet"_s), "close");
    ASSERT_TRUE(qml.waitFor([&] { return loads() > before; }));
    EXPECT_TRUE(state(u"mailAccountsState"_s)->property("changedFlag").toBool());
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
