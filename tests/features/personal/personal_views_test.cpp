#include "core/theme/velto_palette.h"
#include "features/personal/personal_hr_state.h"
#include "tests/features/personal/personal_fixture.h"
#include "tests/support/demo_data.h"
#include "tests/support/qml_smoke.h"
#include "tools/demo_backend/demo_personal.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QVariant>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <memory>
#include <string_view>

using namespace Qt::Literals::StringLiterals;
using velto::test::QmlSmoke;

namespace velto::personal::test {
namespace {

// The employee's and HR's personal-data screens over the demo back-end's world: what the test
// sees is what a person meets in the demo. Pictures of each screen land in VELTO_SCREENSHOT_DIR.
class PersonalViewsTest : public PersonalTest
{
protected:
    PersonalViewsTest()
    {
        allowSlowAnswers();
        core::VeltoColors::use(qEnvironmentVariableIntValue("VELTO_SHOT_DARK") == 1);
        demo::installDemoPersonal(backend, velto::test::demoDataDir());
    }
    ~PersonalViewsTest() override
    {
        EXPECT_TRUE(qml.noWarnings()) << qml.messages().join(u'\n').toStdString();
        core::VeltoColors::use(false);
    }

    bool load(const QString &view, const QVariantMap &properties)
    {
        QSize size(1000, 1100);
        if (const int width = qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH"); width > 0)
            size.setWidth(width);
        return qml.load(QUrl(u"qrc:/qt/qml/Velto/Personal/"_s + view), {size, properties});
    }
    // Some item of this name is on screen (rows repeat their names).
    bool shows(const QString &objectName)
    {
        return qml.waitFor(
            [&] { return qml.window() && anyVisible(qml.window()->contentItem(), objectName); });
    }
    static bool anyVisible(QQuickItem *from, const QString &objectName)
    {
        if (!from->isVisible())
            return false;
        if (from->objectName() == objectName)
            return true;
        for (QQuickItem *child : from->childItems()) {
            if (anyVisible(child, objectName))
                return true;
        }
        return false;
    }
    // A property of a screen's state object: found beside the named item, since pages pushed
    // onto a stack are not children of the loaded root.
    QVariant state(const QString &stateName, const char *property, const QString &near = {})
    {
        if (near.isEmpty())
            return qml.property(stateName, property);
        for (QQuickItem *at = qml.item(near); at; at = at->parentItem()) {
            if (QObject *found = at->findChild<QObject *>(stateName))
                return found->property(property);
        }
        return {};
    }

    QmlSmoke qml;
};

// Before consent the notice and its button; once accepted the three tabs, the data with masked
// values and the change form of a section; the route's tab value opens "Dokumen".
TEST_F(PersonalViewsTest, EmployeeScreenGoesFromTheNoticeToTheDataAndTheChangeForm)
{
    ASSERT_TRUE(load(u"PersonalDataScreen.qml"_s, {{u"route"_s, QVariantMap{{u"args"_s, {}}}}}));
    ASSERT_TRUE(shows(u"consentAccept"_s));
    qml.keepScreenshot(u"personal-consent"_s);
    EXPECT_FALSE(qml.item(u"personalTabs"_s)->isVisible());

    QMetaObject::invokeMethod(qml.find(u"personalDataState"_s), "accept");
    ASSERT_TRUE(shows(u"personalTabs"_s));
    ASSERT_TRUE(shows(u"revealButton"_s));
    qml.keepScreenshot(u"personal-data"_s);
    EXPECT_FALSE(qml.item(u"consentAccept"_s)->isVisible());

    // A section's "Perbarui" opens the change form filled with that section.
    QObject *dataTab = qml.item(u"personalDataTab"_s);
    ASSERT_NE(dataTab, nullptr);
    QMetaObject::invokeMethod(dataTab, "updateRequested", Q_ARG(int, 0));
    ASSERT_TRUE(shows(u"changeSubmit"_s));
    qml.keepScreenshot(u"personal-change"_s);
    // Nothing changed yet: nothing to send.
    EXPECT_EQ(qml.text(u"changeSubmit"_s), u"Simpan"_s);
    EXPECT_FALSE(qml.item(u"changeSubmit"_s)->isEnabled());
}

// The notice's check row is ticked and unticked by pressing it, and the button follows it.
TEST_F(PersonalViewsTest, ConsentCheckRowTogglesTheAcceptButton)
{
    ASSERT_TRUE(load(u"PersonalDataScreen.qml"_s, {{u"route"_s, QVariantMap{{u"args"_s, {}}}}}));
    ASSERT_TRUE(shows(u"consentAgree"_s));
    QQuickItem *agree = qml.item(u"consentAgree"_s);
    QQuickItem *accept = qml.item(u"consentAccept"_s);
    ASSERT_TRUE(agree && accept);
    EXPECT_FALSE(accept->isEnabled());
    ASSERT_TRUE(qml.click(agree));
    ASSERT_TRUE(qml.waitFor([&] { return agree->property("checked").toBool(); }));
    EXPECT_TRUE(accept->isEnabled());
    qml.keepScreenshot(u"personal-consent-agreed"_s);
    ASSERT_TRUE(qml.click(agree));
    ASSERT_TRUE(qml.waitFor([&] { return !agree->property("checked").toBool(); }));
    EXPECT_FALSE(accept->isEnabled());
}

// An address is typed in a field of its own that wraps: what is typed there is a change, and a
// change HR verifies asks for the evidence.
TEST_F(PersonalViewsTest, AnAddressIsTypedInAWrappingFieldAndCountsAsAChange)
{
    const PersonalMe before = QCoro::waitFor(api.me());
    QCoro::waitFor(api.consent(before.consentVersion));
    ASSERT_TRUE(load(u"PersonalDataScreen.qml"_s, {{u"route"_s, QVariantMap{{u"args"_s, {}}}}}));
    ASSERT_TRUE(shows(u"personalTabs"_s));
    QMetaObject::invokeMethod(qml.item(u"personalDataTab"_s), "updateRequested", Q_ARG(int, 1));
    ASSERT_TRUE(shows(u"address_alamat_ktp"_s));
    QQuickItem *address = qml.item(u"address_alamat_ktp"_s);
    EXPECT_EQ(qml.property(u"personalUpdateState"_s, "changeCount").toInt(), 0);

    address->forceActiveFocus();
    ASSERT_TRUE(qml.waitFor([&] { return address->hasActiveFocus(); }));
    for (const char key : std::string_view(" Blok C"))
        QTest::keyClick(address->window(), key);
    EXPECT_TRUE(qml.waitFor(
        [&] { return qml.property(u"personalUpdateState"_s, "changeCount").toInt() == 1; }));
    EXPECT_TRUE(address->property("text").toString().contains(u" Blok C"_s));
    EXPECT_TRUE(shows(u"evidenceCard"_s));
}

TEST_F(PersonalViewsTest, DocumentTabFromTheRouteShowsTheUploadButton)
{
    // The notice was accepted before.
    const PersonalMe before = QCoro::waitFor(api.me());
    QCoro::waitFor(api.consent(before.consentVersion));
    ASSERT_TRUE(load(u"PersonalDataScreen.qml"_s,
                     {{u"route"_s, QVariantMap{{u"args"_s, QVariantMap{{u"tab"_s, 1}}}}}}));
    ASSERT_TRUE(shows(u"uploadDocument"_s));
    qml.keepScreenshot(u"personal-documents"_s);
}

// HR's console: the queue with its first request, whose review shows the decision; a person
// from the people tab; the audit tab; the export asks for a reason first.
TEST_F(PersonalViewsTest, HrConsoleOpensAReviewAndAPerson)
{
    ASSERT_TRUE(load(u"PersonalHrScreen.qml"_s, {{u"route"_s, QVariantMap()}}));
    ASSERT_TRUE(shows(u"hrTabs"_s));
    ASSERT_TRUE(
        qml.waitFor([&] { return !state(u"personalHrState"_s, "queue").toList().isEmpty(); }));
    qml.keepScreenshot(u"personal-hr-queue"_s);

    QMetaObject::invokeMethod(qml.item(u"payrollExport"_s), "clicked");
    ASSERT_TRUE(qml.waitFor([&] { return qml.property(u"reasonDialog"_s, "opened").toBool(); }));
    EXPECT_FALSE(qml.item(u"reasonConfirm"_s)->property("enabled").toBool());
    QMetaObject::invokeMethod(qml.find(u"reasonDialog"_s), "close");
    ASSERT_TRUE(qml.waitFor([&] { return !qml.property(u"reasonDialog"_s, "opened").toBool(); }));

    const QVariantMap first = state(u"personalHrState"_s, "queue").toList().first().toMap();
    QMetaObject::invokeMethod(qml.item(u"hrQueueTab"_s), "requestOpened",
                              Q_ARG(QString, first.value(u"id"_s).toString()));
    ASSERT_TRUE(shows(u"reviewApprove"_s));
    ASSERT_TRUE(qml.waitFor(
        [&] { return state(u"personalReviewState"_s, "loaded", u"reviewApprove"_s).toBool(); }));
    qml.keepScreenshot(u"personal-hr-review"_s);
    EXPECT_EQ(state(u"personalReviewState"_s, "title", u"reviewApprove"_s).toString(),
              first.value(u"title"_s).toString());
}

// A review left by its back arrow changes nothing in the console; a rejection asks for a reason
// of at least 5 characters once trimmed, at most 300, sends it trimmed, and the console's queue
// and counts load again.
TEST_F(PersonalViewsTest, RejectionWithAReasonReloadsTheConsolesQueueAndCounts)
{
    const auto count = [&](const QString &path) {
        return std::count_if(backend.requests().begin(), backend.requests().end(),
                             [&](const auto &r) { return r.method == "GET" && r.path == path; });
    };
    ASSERT_TRUE(load(u"PersonalHrScreen.qml"_s, {{u"route"_s, QVariantMap()}}));
    ASSERT_TRUE(qml.waitFor([&] {
        return !state(u"personalHrState"_s, "queue").toList().isEmpty() &&
               state(u"personalHrState"_s, "hasSummary").toBool();
    }));
    // "Antrean (<waiting>)": one less once the request is decided.
    const QString label = qml.property(u"hrTabs_0"_s, "text").toString();
    const int waiting = label.section(u'(', 1).chopped(1).toInt();
    ASSERT_GT(waiting, 0) << label.toStdString();
    const QString id =
        state(u"personalHrState"_s, "queue").toList().first().toMap().value(u"id"_s).toString();
    const auto openReview = [&] {
        QMetaObject::invokeMethod(qml.item(u"hrQueueTab"_s), "requestOpened", Q_ARG(QString, id));
        return qml.waitFor(
            [&] { return state(u"personalReviewState"_s, "loaded", u"reviewReject"_s).toBool(); });
    };
    ASSERT_TRUE(openReview());
    const auto queueLoads = count(u"/personal/hr/queue"_s);
    const auto summaryLoads = count(u"/personal/hr/summary"_s);
    QMetaObject::invokeMethod(qml.item(u"reviewBar"_s), "back");
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"reviewReject"_s) == nullptr; }));
    EXPECT_EQ(count(u"/personal/hr/queue"_s), queueLoads);
    EXPECT_EQ(count(u"/personal/hr/summary"_s), summaryLoads);

    ASSERT_TRUE(openReview());
    // The dialog of the review on screen (a page popped a moment ago may still be going).
    QObject *dialog = nullptr;
    for (QQuickItem *at = qml.item(u"reviewReject"_s); at && !dialog; at = at->parentItem())
        dialog = at->findChild<QObject *>(u"rejectReason"_s);
    ASSERT_NE(dialog, nullptr);
    // Pressed as its click: the page's bottom bar lies past the test window's lower edge.
    QMetaObject::invokeMethod(qml.item(u"reviewReject"_s), "clicked");
    ASSERT_TRUE(qml.waitFor([&] { return dialog->property("opened").toBool(); }));
    EXPECT_EQ(dialog->property("title").toString(), u"Tolak pengajuan"_s);
    const auto part = [&](const char *where, const QString &name) {
        auto *holder = dialog->property(where).value<QQuickItem *>();
        return holder ? holder->findChild<QQuickItem *>(name) : nullptr;
    };
    QQuickItem *confirm = part("footer", u"reasonConfirm"_s);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->property("text").toString(), u"Tolak"_s);
    QQuickItem *field = part("contentItem", u"reasonField"_s);
    ASSERT_NE(field, nullptr);
    // Pasted past the limit, the text is cut at 300.
    field->setProperty("text", QString(305, u'x'));
    EXPECT_EQ(field->property("text").toString().size(), 300);
    EXPECT_TRUE(confirm->isEnabled());
    field->setProperty("text", QString());
    EXPECT_FALSE(confirm->isEnabled());
    // Typed: four letters, or five spaces and one letter, are too short; the fifth letter is not.
    for (const char key : std::string_view("     a"))
        QTest::keyClick(qml.window(), key);
    EXPECT_EQ(field->property("text").toString(), u"     a"_s);
    EXPECT_FALSE(confirm->isEnabled());
    for (const char key : std::string_view("bcd"))
        QTest::keyClick(qml.window(), key);
    EXPECT_FALSE(confirm->isEnabled());
    QTest::keyClick(qml.window(), 'e');
    EXPECT_TRUE(confirm->isEnabled());
    ASSERT_TRUE(qml.click(confirm));

    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"reviewReject"_s) == nullptr; }));
    const auto sent = std::find_if(backend.requests().begin(), backend.requests().end(),
                                   [&](const auto &r) { return r.path.endsWith(u"/reject"_s); });
    ASSERT_NE(sent, backend.requests().end());
    EXPECT_EQ(sent->json().value("reason", ""), "abcde");
    EXPECT_TRUE(qml.waitFor([&] {
        return count(u"/personal/hr/queue"_s) > queueLoads &&
               count(u"/personal/hr/summary"_s) > summaryLoads &&
               qml.property(u"hrTabs_0"_s, "text").toString() ==
                   u"Antrean (%1)"_s.arg(waiting - 1) &&
               state(u"personalHrState"_s, "queue").toList().size() == waiting - 1;
    }));
}

// The export by hand: the button opens the reason dialog, a typed reason enables "Lanjut", and
// pressing it asks the server for the file with that reason and offers what came back.
TEST_F(PersonalViewsTest, PayrollExportAsksForAReasonAndOffersTheFile)
{
    ASSERT_TRUE(load(u"PersonalHrScreen.qml"_s, {{u"route"_s, QVariantMap()}}));
    ASSERT_TRUE(shows(u"payrollExport"_s));
    ASSERT_TRUE(qml.waitFor([&] { return qml.click(qml.item(u"payrollExport"_s)); }));
    ASSERT_TRUE(qml.waitFor([&] { return qml.property(u"reasonDialog"_s, "opened").toBool(); }));
    QQuickItem *confirm = qml.item(u"reasonConfirm"_s);
    ASSERT_NE(confirm, nullptr);
    EXPECT_FALSE(confirm->isEnabled());
    qml.keepScreenshot(u"personal-hr-export-reason"_s);

    for (const char key : std::string_view("payroll Oktober"))
        QTest::keyClick(qml.window(), key);
    ASSERT_TRUE(qml.waitFor([&] { return confirm->isEnabled(); }));
    ASSERT_TRUE(qml.click(confirm));
    ASSERT_TRUE(qml.waitFor([&] {
        for (const auto &request : backend.requests()) {
            if (request.path == u"/personal/hr/export.csv"_s)
                return request.query.queryItemValue(u"reason"_s, QUrl::FullyDecoded)
                           .replace(u'+', u' ') == u"payroll Oktober"_s;
        }
        return false;
    }));
    ASSERT_TRUE(shows(u"sheetRow_Buka"_s));
    EXPECT_FALSE(qml.property(u"reasonDialog"_s, "opened").toBool());
    qml.keepScreenshot(u"personal-hr-export-offer"_s);
}

TEST_F(PersonalViewsTest, HrPeopleAndAuditTabsLoadTheirRows)
{
    ASSERT_TRUE(load(u"PersonalHrScreen.qml"_s, {{u"route"_s, QVariantMap()}}));
    ASSERT_TRUE(shows(u"hrTabs"_s));
    // A tab is pressed, and its page slides into the view.
    const auto inView = [&](const QString &name) {
        QQuickItem *page = qml.item(name);
        return page != nullptr && qAbs(page->mapToScene({0, 0}).x()) < 1;
    };
    ASSERT_TRUE(qml.click(qml.item(u"hrTabs_1"_s)));
    ASSERT_TRUE(qml.waitFor([&] { return inView(u"hrPeopleTab"_s); }));
    EXPECT_EQ(qml.root()->property("tab").toInt(), 1);
    ASSERT_TRUE(shows(u"hrPeopleSearch"_s));
    ASSERT_TRUE(
        qml.waitFor([&] { return !state(u"personalHrState"_s, "people").toList().isEmpty(); }));
    qml.keepScreenshot(u"personal-hr-people"_s);

    const QVariantMap person = state(u"personalHrState"_s, "people").toList().first().toMap();
    QMetaObject::invokeMethod(qml.item(u"hrPeopleTab"_s), "personOpened",
                              Q_ARG(QString, person.value(u"sub"_s).toString()),
                              Q_ARG(QString, person.value(u"name"_s).toString()));
    ASSERT_TRUE(qml.waitFor([&] {
        return state(u"personalHrPersonState"_s, "loaded", u"personalHrPersonTabs"_s).toBool();
    }));
    qml.keepScreenshot(u"personal-hr-person"_s);
    QMetaObject::invokeMethod(qml.item(u"personalHrPersonScreen"_s), "closed");
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"personalHrPersonScreen"_s) == nullptr; }));

    qml.root()->setProperty("tab", 2);
    ASSERT_TRUE(
        qml.waitFor([&] { return !state(u"personalHrState"_s, "audit").toList().isEmpty(); }));
    EXPECT_TRUE(qml.waitFor([&] { return inView(u"hrAuditTab"_s); }));
    EXPECT_EQ(qml.property(u"hrTabs"_s, "currentIndex").toInt(), 2);
}

// A person closed unchanged reloads nothing in the console; once a document was archived there,
// the people list loads again, so the person's row shows the data as it now is.
TEST_F(PersonalViewsTest, APersonChangedInTheirPageReloadsThePeopleList)
{
    const auto peopleLoads = [&] {
        return std::count_if(backend.requests().begin(), backend.requests().end(),
                             [](const auto &r) { return r.path == u"/personal/hr/people"_s; });
    };
    ASSERT_TRUE(load(u"PersonalHrScreen.qml"_s, {{u"route"_s, QVariantMap()}}));
    qml.root()->setProperty("tab", 1);
    ASSERT_TRUE(
        qml.waitFor([&] { return !state(u"personalHrState"_s, "people").toList().isEmpty(); }));
    const QVariantMap row = state(u"personalHrState"_s, "people").toList().first().toMap();
    // The person's page and its state, found from its tabs.
    const auto open = [&]() -> PersonalHrPersonState * {
        QMetaObject::invokeMethod(qml.item(u"hrPeopleTab"_s), "personOpened",
                                  Q_ARG(QString, row.value(u"sub"_s).toString()),
                                  Q_ARG(QString, row.value(u"name"_s).toString()));
        PersonalHrPersonState *person = nullptr;
        qml.waitFor([&] {
            for (QQuickItem *at = qml.item(u"personalHrPersonTabs"_s); at && !person;
                 at = at->parentItem())
                person = at->findChild<PersonalHrPersonState *>();
            return person && person->isLoaded();
        });
        return person;
    };
    const auto close = [&] {
        QMetaObject::invokeMethod(qml.item(u"personalHrPersonScreen"_s), "closed");
        return qml.waitFor([&] { return qml.item(u"personalHrPersonScreen"_s) == nullptr; });
    };
    ASSERT_NE(open(), nullptr);
    const auto before = peopleLoads();
    ASSERT_TRUE(close());
    EXPECT_EQ(peopleLoads(), before);

    PersonalHrPersonState *person = open();
    ASSERT_NE(person, nullptr);
    QString document;
    for (const QVariant &doc : person->documents())
        if (!doc.toMap().value(u"archived"_s).toBool())
            document = doc.toMap().value(u"id"_s).toString();
    ASSERT_FALSE(document.isEmpty());
    person->archive(document, u"salah unggah"_s);
    ASSERT_TRUE(qml.waitFor([&] { return person->isEdited() && !person->isLoading(); }));
    ASSERT_TRUE(close());
    EXPECT_TRUE(qml.waitFor([&] { return peopleLoads() == before + 1; }));
}

// At a desk: Return on a request of the queue opens its review; on a person's page Tab reaches a
// document's version and Return opens it.
TEST_F(PersonalViewsTest, ReturnOpensAQueuedRequestAndTabReachesADocumentsVersion)
{
    ASSERT_TRUE(load(u"PersonalHrScreen.qml"_s, {{u"route"_s, QVariantMap()}}));
    ASSERT_TRUE(shows(u"hrQueueRow_0"_s));
    qml.item(u"hrQueueRow_0"_s)->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(qml.window(), Qt::Key_Return);
    ASSERT_TRUE(shows(u"reviewReject"_s));
    QMetaObject::invokeMethod(qml.item(u"reviewBar"_s), "back");
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"reviewReject"_s) == nullptr; }));

    qml.root()->setProperty("tab", 1);
    ASSERT_TRUE(
        qml.waitFor([&] { return !state(u"personalHrState"_s, "people").toList().isEmpty(); }));
    const QVariantMap row = state(u"personalHrState"_s, "people").toList().first().toMap();
    QMetaObject::invokeMethod(qml.item(u"hrPeopleTab"_s), "personOpened",
                              Q_ARG(QString, row.value(u"sub"_s).toString()),
                              Q_ARG(QString, row.value(u"name"_s).toString()));
    ASSERT_TRUE(qml.waitFor([&] {
        return state(u"personalHrPersonState"_s, "loaded", u"personalHrPersonTabs"_s).toBool();
    }));
    qml.item(u"personalHrPersonScreen"_s)->setProperty("tab", 1);
    ASSERT_TRUE(shows(u"hrVersionRow"_s));
    // Tab from the person's page: from wherever the review left the keyboard the way would
    // first pass every row of the list beneath.
    qml.item(u"personalHrPersonScreen"_s)->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(qml.waitFor([&] {
        const QQuickItem *focused = qml.window()->activeFocusItem();
        if (focused && focused->objectName() == u"hrVersionRow"_s)
            return true;
        QTest::keyClick(qml.window(), Qt::Key_Tab);
        return false;
    }));
    QTest::keyClick(qml.window(), Qt::Key_Return);
    EXPECT_TRUE(qml.waitFor([&] {
        return std::any_of(backend.requests().begin(), backend.requests().end(), [](const auto &r) {
            return r.path.startsWith(u"/personal/hr/documents/"_s) &&
                   r.path.endsWith(u"/content"_s);
        });
    }));
}

// Without a connection the queue shows the offline panel; its retry loads the queue again.
TEST_F(PersonalViewsTest, OfflineQueueShowsTheOfflinePanelAndItsRetryLoadsAgain)
{
    const auto answer = backend.handlerFor("GET", u"/personal/hr/queue"_s);
    backend.on("GET", u"/personal/hr/queue"_s,
               [](const auto &, velto::test::Responder r) { r.drop(); });
    ASSERT_TRUE(load(u"PersonalHrScreen.qml"_s, {{u"route"_s, QVariantMap()}}));
    ASSERT_TRUE(shows(u"hrQueueError"_s));
    EXPECT_EQ(qml.property(u"hrQueueError"_s, "title").toString(), u"Anda sedang offline"_s);
    qml.keepScreenshot(u"personal-hr-offline"_s);
    backend.on("GET", u"/personal/hr/queue"_s, answer);
    QMetaObject::invokeMethod(qml.item(u"hrQueueError"_s), "retry");
    EXPECT_TRUE(
        qml.waitFor([&] { return !state(u"personalHrState"_s, "queue").toList().isEmpty(); }));
    EXPECT_TRUE(qml.waitFor([&] { return !qml.item(u"hrQueueError"_s)->isVisible(); }));
}

// A person's history: only an approved or applied entry carries "Tandai dibatalkan", and an entry
// without it keeps no room for it.
TEST_F(PersonalViewsTest, OnlyCancellableHistoryEntriesHoldTheCancelAction)
{
    // Ayu Lestari, as the console's people list names her.
    QString sub;
    {
        PersonalHrState hr;
        hr.show(1);
        ASSERT_TRUE(qml.waitFor([&] {
            for (const QVariant &row : hr.people())
                if (row.toMap().value(u"name"_s) == u"Ayu Lestari"_s)
                    sub = row.toMap().value(u"sub"_s).toString();
            return !sub.isEmpty();
        }));
    }
    ASSERT_TRUE(load(u"PersonalHrPersonScreen.qml"_s,
                     {{u"sub"_s, sub}, {u"personName"_s, u"Ayu Lestari"_s}}));
    ASSERT_TRUE(
        qml.waitFor([&] { return qml.property(u"personalHrPersonState"_s, "loaded").toBool(); }));
    const QVariantList history = qml.property(u"personalHrPersonState"_s, "history").toList();
    ASSERT_FALSE(history.isEmpty());
    qml.root()->setProperty("tab", 2);
    QList<QQuickItem *> slots;
    ASSERT_TRUE(qml.waitFor([&] {
        slots.clear();
        // Made by a repeater, the tiles are items of the list, not children of the screen.
        const std::function<void(QQuickItem *)> collect = [&](QQuickItem *at) {
            if (at->objectName() == u"historyAction"_s)
                slots.append(at);
            for (QQuickItem *child : at->childItems())
                collect(child);
        };
        collect(qobject_cast<QQuickItem *>(qml.root()));
        return slots.size() == history.size();
    }));
    int cancellable = 0;
    for (qsizetype i = 0; i < history.size(); ++i) {
        const bool can = history[i].toMap().value(u"cancellable"_s).toBool();
        cancellable += can ? 1 : 0;
        EXPECT_EQ(slots[i]->isVisible(), can) << i;
    }
    EXPECT_GT(cancellable, 0);
    EXPECT_LT(cancellable, history.size());
    qml.keepScreenshot(u"personal-hr-person-history"_s);
}

// The server's refusal for someone who is not HR is the queue's error, in the server's words.
TEST_F(PersonalViewsTest, RefusedQueueShowsTheServersMessage)
{
    backend.onJson("GET", u"/personal/hr/queue"_s, 403,
                   {{"error", "Hanya HR yang dapat membuka data pribadi karyawan."}});
    ASSERT_TRUE(load(u"PersonalHrScreen.qml"_s, {{u"route"_s, QVariantMap()}}));
    ASSERT_TRUE(shows(u"hrQueueError"_s));
    qml.keepScreenshot(u"personal-hr-refused"_s);
    EXPECT_EQ(state(u"personalHrState"_s, "queueFailure").toMap().value(u"message"_s).toString(),
              u"Hanya HR yang dapat membuka data pribadi karyawan."_s);
}

} // namespace
} // namespace velto::personal::test
