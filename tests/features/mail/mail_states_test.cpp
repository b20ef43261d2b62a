/*
 * Drives the states behind the mail screens the way a screen would: it calls a method, waits until
 * a property settles, and then looks at properties, signals and the recorded requests. Answers
 * arrive through the event loop, so a check right after a call sees the state before the answer,
 * and the ASSERT_EVENTUALLY checks see the one after it. Scripting a route again changes the
 * answer for later requests. The states also affect each other through the MailEvents singleton
 * and MailApi's availability flag, so the order in which a case builds and destroys them matters.
 */
#include "features/mail/mail_accounts_state.h"
#include "features/mail/mail_events.h"
#include "features/mail/mail_inbox_state.h"
#include "features/mail/mail_list_model.h"
#include "features/mail/mail_message_state.h"
#include "features/mail/mail_reply_state.h"
#include "features/mail/mail_triage_state.h"
#include "tests/features/mail/mail_fixture.h"
#include "tests/support/manual_clock.h"
#include "tests/support/wait.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace velto::mail {
namespace {

// n messages "m<first>".."m<first+n-1>" as a page of total.
Json pageOf(int first, int n, int total, int accounts = 1)
{
    // The total is independent of n, so a page can promise more than it holds: pageOf(30, 2, 31)
    // carries m30 and m31 of 31. With n at 0 the page is empty.
    Json messages = Json::array();
    for (int i = first; i < first + n; ++i)
        messages.push_back({{"id", "m" + std::to_string(i)}, {"subject", "S" + std::to_string(i)}});
    // Zero accounts stands for a user without a mailbox, which the states treat differently from a
    // mailbox without mails.
    Json list = Json::array();
    for (int a = 0; a < accounts; ++a)
        list.push_back({{"id", "acc-" + std::to_string(a + 1)},
                        {"email", "box" + std::to_string(a + 1) + "@x.id"}});
    return {{"messages", messages}, {"total", total}, {"accounts", list}};
}

class MailStatesTest : public test::MailTest
{};

TEST_F(MailStatesTest, InboxFilterArgumentAndMailboxLine)
{
    // The category key is translated to the filter name the server is asked with. Known filters
    // pass through, and unknown or empty ones become "all".
    EXPECT_EQ(inboxFilterOf(u"perlu_dibalas"_s), u"needs_reply"_s);
    EXPECT_EQ(inboxFilterOf(u"tender"_s), u"tender"_s);
    EXPECT_EQ(inboxFilterOf(u"bogus"_s), u"all"_s);
    EXPECT_EQ(inboxFilterOf({}), u"all"_s);

    // Two mailboxes, so the line speaks of all of them and the picker is offered.
    backend.onJson("GET", u"/mail/inbox"_s, 200, pageOf(1, 2, 2, 2));
    MailInboxState inbox;
    inbox.start(u"all"_s, {});
    ASSERT_EVENTUALLY_EQ(inbox.view(), u"list"_s);
    EXPECT_EQ(inbox.bar().value(u"line"_s).toString(), u"Semua kotak surat (2)"_s);
    EXPECT_TRUE(inbox.bar().value(u"picker"_s).toBool());
    inbox.chooseMailbox(u"acc-2"_s);
    // The line changes at once, before the new page has arrived.
    EXPECT_EQ(inbox.bar().value(u"line"_s).toString(), u"box2@x.id"_s);
    ASSERT_EVENTUALLY_EQ(requestsTo(u"/mail/inbox"_s).size(), 2);
    EXPECT_EQ(requestsTo(u"/mail/inbox"_s).at(1).query.queryItemValue(u"account"_s), u"acc-2"_s);
}

TEST_F(MailStatesTest, ALateFirstPageOfAnOldFilterIsDropped)
{
    // The answers come in the reverse order of the requests: the first filter's page is held back
    // for 300 ms, any other is sent at once.
    backend.on("GET", u"/mail/inbox"_s, [](const RecordedRequest &req, Responder r) {
        if (req.query.queryItemValue(u"filter"_s) == u"all"_s)
            r.after(std::chrono::milliseconds(300),
                    [](Responder late) { late.json(200, pageOf(1, 3, 3)); });
        else
            r.json(200, pageOf(100, 1, 1));
    });
    MailInboxState inbox;
    inbox.start({}, {});
    // Changes the filter while the first page is still under way.
    inbox.setFilter(u"tagihan"_s);
    ASSERT_EVENTUALLY_EQ(inbox.model()->size(), 1);
    // The old answer arrives after the new one and changes nothing.
    QTest::qWait(450);
    // The 450 ms outlast the delay of 300 ms, so the late page has come in by now. Without the
    // wait this would pass before there was anything to drop.
    EXPECT_EQ(inbox.model()->size(), 1);
    EXPECT_EQ(inbox.model()->messages().front().id, u"m100"_s);
    EXPECT_EQ(inbox.footer(), u"1 email"_s);
}

TEST_F(MailStatesTest, PagingAppendsOnlyNewIdsAndEndsWithTheCount)
{
    backend.on("GET", u"/mail/inbox"_s, [](const RecordedRequest &req, Responder r) {
        const int offset = req.query.queryItemValue(u"offset"_s).toInt();
        // The second page repeats the last mail of the first.
        r.json(200, offset == 0 ? pageOf(1, 30, 31) : pageOf(30, 2, 31));
    });
    MailInboxState inbox;
    inbox.start({}, {});
    // 30 of 31 are shown, so there is more to fetch.
    ASSERT_EVENTUALLY_EQ(inbox.model()->size(), 30);
    EXPECT_TRUE(inbox.hasMore());
    inbox.more();
    inbox.more(); // while one runs, nothing more
    // The second page brings m30 and m31. The first of them is already shown, so 30 and 2 make 31
    // and not 32.
    ASSERT_EVENTUALLY_EQ(inbox.model()->size(), 31);
    EXPECT_FALSE(inbox.hasMore());
    EXPECT_EQ(inbox.footer(), u"31 email"_s);
    // The first page and one more: the second call of more() sent nothing.
    EXPECT_EQ(requestsTo(u"/mail/inbox"_s).size(), 2);
    // The offset is the number of mails fetched so far.
    EXPECT_EQ(requestsTo(u"/mail/inbox"_s).at(1).query.queryItemValue(u"offset"_s), u"30"_s);
}

// Opening a mail beside the list builds the mail's page with an inbox of its own: that inbox
// carries on the one the user left (filter, search, every page shown, the scrolled places), and
// only a first page is asked again, quietly, so that the opened mail's tile turns read.
TEST_F(MailStatesTest, AMailOpenedBesideTheListKeepsTheListAsItStood)
{
    // A hand-over goes stale with time, so the clock stands still until the test moves it.
    velto::test::ScopedManualClock time;
    backend.on("GET", u"/mail/inbox"_s, [](const RecordedRequest &req, Responder r) {
        const int offset = req.query.queryItemValue(u"offset"_s).toInt();
        r.json(200, offset == 0 ? pageOf(1, 30, 40, 2) : pageOf(31, 10, 40, 2));
    });
    {
        // This inbox is gone before the next one starts, so what it hands over must not depend on
        // its lifetime.
        MailInboxState left;
        left.start(u"spam"_s, {});
        ASSERT_EVENTUALLY_EQ(left.model()->size(), 30);
        left.more();
        ASSERT_EVENTUALLY_EQ(left.model()->size(), 40);
        // The places are that of the list and that of the row of chips; they come back below as
        // listY and chipX.
        left.handOver(1200, 310);
    }
    // Counted before the new inbox starts, so that any request of its own would show.
    const qsizetype asked = requestsTo(u"/mail/inbox"_s).size();
    MailInboxState taken;
    // An empty filter is what lets the new inbox take over the one left behind.
    taken.start({}, {});
    EXPECT_EQ(taken.filter(), u"spam"_s);
    EXPECT_EQ(taken.view(), u"list"_s) << "no skeleton in between";
    EXPECT_EQ(taken.model()->size(), 40);
    EXPECT_EQ(taken.bar().value(u"line"_s).toString(), u"Semua kotak surat (2)"_s);
    // Taking the places also clears them, so a view that asks again does not jump back after the
    // user has scrolled.
    const QVariantMap restore = taken.takeRestore();
    EXPECT_EQ(restore.value(u"listY"_s).toDouble(), 1200);
    EXPECT_EQ(restore.value(u"chipX"_s).toDouble(), 310);
    EXPECT_TRUE(taken.takeRestore().isEmpty()) << "restored once";
    QTest::qWait(50);
    // 40 mails are more than a first page, and asking again for the first one would lose the rest.
    EXPECT_EQ(requestsTo(u"/mail/inbox"_s).size(), asked) << "the pages shown stay";

    // Taken once only; an inbox given its own filter, or one started long after, starts anew.
    taken.handOver(0, 0);
    MailInboxState own;
    // A filter of its own makes this inbox ignore the hand-over, and also uses it up: the next
    // inbox starts with "all".
    own.start(u"tender"_s, {});
    EXPECT_EQ(own.filter(), u"tender"_s);
    MailInboxState again;
    again.start({}, {});
    EXPECT_EQ(again.filter(), u"all"_s);
    taken.handOver(0, 0);
    // Three seconds are enough to make the hand-over stale, so the last inbox starts with an empty
    // filter and a skeleton.
    time.clock.advance(std::chrono::seconds(3));
    MailInboxState late;
    late.start({}, {});
    EXPECT_EQ(late.filter(), u"all"_s);
    EXPECT_EQ(late.view(), u"skeleton"_s);

    // A mail beside the list marked as spam closes its page for the bare inbox: the list is asked
    // for its places and handed over, and the inbox that takes it asks for the list again even
    // with more than a page shown, so the marked mail leaves it.
    QSignalSpy wanted(&taken, &MailInboxState::handOverWanted);
    // The request goes out through the shared events, and the inbox passes it on to its view,
    // because the view knows the scrolled places. The test then answers in the view's stead.
    Q_EMIT MailEvents::instance().listHandOver();
    EXPECT_EQ(wanted.count(), 1);
    // The third argument demands a new request from whoever takes the list, whatever number of
    // mails is shown.
    taken.handOver(0, 0, true);
    const auto spamAsked = [&] {
        // Counts just the requests for spam, because the other inboxes still alive here ask with
        // other filters.
        qsizetype n = 0;
        for (const RecordedRequest &r : requestsTo(u"/mail/inbox"_s))
            n += r.query.queryItemValue(u"filter"_s) == u"spam"_s;
        return n;
    };
    // Lets requests already under way be recorded before the count is taken.
    QTest::qWait(50);
    const qsizetype before = spamAsked();
    MailInboxState after;
    after.start({}, {});
    EXPECT_EQ(after.filter(), u"spam"_s);
    ASSERT_EVENTUALLY_EQ(spamAsked(), before + 1);
    // The repeated request is quiet: the old list stays in view until the answer replaces it.
    EXPECT_EQ(after.view(), u"list"_s);
}

TEST_F(MailStatesTest, SearchWaitsForAPauseAndEmptyStatesSayWhy)
{
    // The pause after typing is measured on this clock, so its bound can be checked to the
    // millisecond.
    velto::test::ScopedManualClock time;
    // No mails but one mailbox, so the view is "empty" and not the invitation to connect.
    backend.onJson("GET", u"/mail/inbox"_s, 200, pageOf(0, 0, 0));
    MailInboxState inbox;
    inbox.start(u"needs_reply"_s, {});
    ASSERT_EVENTUALLY_EQ(inbox.view(), u"empty"_s);
    // The message uses the filter's label, not its key needs_reply.
    EXPECT_EQ(inbox.panel().value(u"message"_s).toString(),
              u"Tidak ada email kategori \"Perlu dibalas\"."_s);
    inbox.openSearch();
    // Each keystroke comes 100 ms after the last and starts the pause anew. The final text is
    // empty again, which equals the search already shown.
    for (const QString &typed : {u"t"_s, u"ta"_s, u"tag"_s, u"ta"_s, u"t"_s, QString()}) {
        inbox.typeSearch(typed);
        time.clock.advance(std::chrono::milliseconds(100));
    }
    // Longer than the pause, so a search still waiting would be sent now.
    time.clock.advance(std::chrono::milliseconds(500));
    QCoreApplication::processEvents();
    EXPECT_EQ(requestsTo(u"/mail/inbox"_s).size(), 1) << "typing and deleting sends nothing";
    inbox.typeSearch(u" tagihan "_s);
    // One millisecond short of the pause of 400 ms; the step after it completes the pause and
    // sends the search.
    time.clock.advance(std::chrono::milliseconds(399));
    EXPECT_EQ(requestsTo(u"/mail/inbox"_s).size(), 1);
    time.clock.advance(std::chrono::milliseconds(1));
    ASSERT_EVENTUALLY_EQ(requestsTo(u"/mail/inbox"_s).size(), 2);
    EXPECT_EQ(requestsTo(u"/mail/inbox"_s).at(1).query.queryItemValue(u"q"_s), u"tagihan"_s);
    // Waits for the title, because the view was "empty" before the search as well and would tell
    // nothing.
    ASSERT_EVENTUALLY_EQ(inbox.panel().value(u"title"_s).toString(), u"Tidak ada hasil"_s);
    EXPECT_EQ(inbox.panel().value(u"message"_s).toString(),
              u"Tidak ada email yang cocok dengan \"tagihan\"."_s);
    // Closing asks at once: the clock is not moved here, and the request carries no search.
    inbox.closeSearch();
    ASSERT_EVENTUALLY_EQ(requestsTo(u"/mail/inbox"_s).size(), 3);
    EXPECT_FALSE(requestsTo(u"/mail/inbox"_s).at(2).query.hasQueryItem(u"q"_s));
}

TEST_F(MailStatesTest, ForbiddenInboxIsDisabledAndNoMailboxAsksToConnect)
{
    // A refusal turns the whole screen off: the server's words become the message, and the search
    // and the chips go.
    backend.onJson("GET", u"/mail/inbox"_s, 403, Json{{"error", "Khusus karyawan internal."}});
    MailInboxState inbox;
    inbox.start({}, {});
    ASSERT_EVENTUALLY_EQ(inbox.view(), u"disabled"_s);
    EXPECT_EQ(inbox.panel().value(u"title"_s).toString(), u"Vedovav Adoru belum tersedia"_s);
    EXPECT_EQ(inbox.panel().value(u"message"_s).toString(), u"Khusus karyawan internal."_s);
    EXPECT_FALSE(inbox.bar().value(u"search"_s).toBool());
    EXPECT_TRUE(inbox.chips().isEmpty());

    // A success with no mailbox at all. The same state must find its way out of the disabled view
    // and ask the user to connect one.
    backend.onJson("GET", u"/mail/inbox"_s, 200, pageOf(0, 0, 0, 0));
    inbox.load(false);
    ASSERT_EVENTUALLY_EQ(inbox.view(), u"connect"_s);
    EXPECT_EQ(inbox.panel().value(u"action"_s).toString(), u"Hubungkan email"_s);
    EXPECT_FALSE(inbox.bar().value(u"more"_s).toBool());
    EXPECT_TRUE(inbox.chips().isEmpty());
}

TEST_F(MailStatesTest, MarkingTwoRemovesThemAtOnceAndReloads)
{
    backend.onJson("GET", u"/mail/inbox"_s, 200, pageOf(1, 3, 3));
    // The delayed answer leaves time to see that marking is under way.
    backend.on("POST", u"/mail/spam"_s, [](const RecordedRequest &, Responder r) {
        r.after(std::chrono::milliseconds(100), [](Responder later) {
            later.json(200, Json{{"updated", 2}});
        });
    });
    MailInboxState inbox;
    QStringList toasts;
    QObject::connect(&inbox, &MailInboxState::toast, [&](const QString &t, bool) { toasts << t; });
    inbox.start({}, {});
    ASSERT_EVENTUALLY_EQ(inbox.model()->size(), 3);
    // The first toggle starts a selection; without one, a tap would not select.
    inbox.toggle(u"m1"_s);
    inbox.tap(u"m3"_s); // while a selection exists a tap selects
    EXPECT_EQ(inbox.selectedCount(), 2);
    // Set before the marking, so the reload after it sees a list in which just m2 is left.
    backend.onJson("GET", u"/mail/inbox"_s, 200, pageOf(2, 1, 1));
    inbox.markSelected();
    EXPECT_TRUE(inbox.marking());
    ASSERT_EVENTUALLY_EQ(toasts, QStringList{u"2 email ditandai spam"_s});
    // The selected ids go out together, in the order of the list.
    EXPECT_EQ(requestsTo(u"/mail/spam"_s).at(0).json()["ids"], Json::parse(R"(["m1","m3"])"));
    EXPECT_EQ(inbox.selectedCount(), 0);
    // m1 and m3 are already gone when the toast appears, without waiting for the reload.
    EXPECT_EQ(inbox.model()->size(), 1);
    EXPECT_FALSE(inbox.marking());
    // The second request is the reload that follows the removal.
    ASSERT_EVENTUALLY_EQ(requestsTo(u"/mail/inbox"_s).size(), 2);

    // In the spam filter the selection goes back to the inbox; a failure keeps it.
    backend.onJson("POST", u"/mail/messages/m2/spam"_s, 500, Json{{"error", "Server sibuk"}});
    inbox.setFilter(u"spam"_s);
    ASSERT_EVENTUALLY_EQ(inbox.model()->size(), 1);
    EXPECT_TRUE(inbox.bar().value(u"spamFilter"_s).toBool());
    // One selected mail takes the route with the id in its path, as the scripted failure above
    // expects.
    inbox.toggle(u"m2"_s);
    inbox.markSelected();
    ASSERT_EVENTUALLY_EQ(toasts.size(), 2);
    EXPECT_EQ(toasts.last(), u"Server sibuk"_s);
    // Under the spam filter the same command sends false, which brings the mail back to the inbox.
    EXPECT_EQ(requestsTo(u"/mail/messages/m2/spam"_s).at(0).body, QByteArray(R"({"spam":false})"));
    // The selection survives the failure, so the user can try again without choosing anew.
    EXPECT_EQ(inbox.selectedCount(), 1);
}

// The split view: a reply sent from the message beside the list updates its tile while the
// message stays shown.
TEST_F(MailStatesTest, AnAnsweredMailBesideTheListChangesItsTileAtOnce)
{
    Json page = pageOf(1, 2, 2);
    page["messages"][0]["needsReply"] = true;
    backend.onJson("GET", u"/mail/inbox"_s, 200, page);
    MailInboxState inbox;
    inbox.start({}, {});
    ASSERT_EVENTUALLY_EQ(inbox.model()->size(), 2);
    // Reads the tile from the model at each call, so the later checks see what a view would see.
    const auto tags = [&inbox] {
        QStringList out;
        const QModelIndex first = inbox.model()->index(0, 0);
        const QVariantMap tile = inbox.model()->data(first, MailListModel::TileRole).toMap();
        for (const QVariant &tag : tile.value(u"tags"_s).toList())
            out << tag.toMap().value(u"label"_s).toString();
        return out;
    };
    EXPECT_TRUE(tags().contains(u"Perlu dibalas"_s)) << tags().join(u',').toStdString();

    // The mail still says that it needs a reply. The answered mark has to win, or the tile would
    // show the old tag.
    page["messages"][0]["answered"] = true;
    backend.onJson("GET", u"/mail/inbox"_s, 200, page);
    backend.onJson("GET", u"/mail/messages/m1"_s, 200,
                   Json{{"message", page["messages"][0]}, {"thread", Json::array()}});
    // Nothing here connects this state to the inbox; the change has to reach the list through what
    // the two share.
    MailMessageState shown;
    shown.setMessageId(u"m1"_s);
    // Reports that the reply was closed after sending, while the message itself stays open.
    shown.replyClosed(true);
    ASSERT_EVENTUALLY_TRUE(tags().contains(u"Sudah dibalas"_s));
    EXPECT_FALSE(tags().contains(u"Perlu dibalas"_s));
}

TEST_F(MailStatesTest, RefreshSyncsTheShownMailboxesAndTellsWhatCame)
{
    backend.onJson("GET", u"/mail/inbox"_s, 200, pageOf(1, 1, 1, 2));
    backend.onJson("POST", u"/mail/accounts/acc-1/sync"_s, 200, Json{{"inserted", 2}});
    // One of the two mailboxes fails, which must not hide what the other one brought.
    backend.onJson("POST", u"/mail/accounts/acc-2/sync"_s, 500, Json{{"error", "x"}});
    MailInboxState inbox;
    QStringList toasts;
    QObject::connect(&inbox, &MailInboxState::toast, [&](const QString &t, bool) { toasts << t; });
    inbox.start({}, {});
    ASSERT_EVENTUALLY_EQ(inbox.view(), u"list"_s);
    inbox.refresh();
    // The number is that of the mailbox that succeeded; the failure adds nothing and shows no
    // toast of its own.
    ASSERT_EVENTUALLY_EQ(toasts, QStringList{u"2 email baru"_s});
    EXPECT_EQ(requestsTo(u"/mail/accounts/acc-2/sync"_s).size(), 1);
    // The start asks once, and the refresh adds two more requests.
    ASSERT_EVENTUALLY_EQ(requestsTo(u"/mail/inbox"_s).size(), 3);
}

class MessageStateTest : public test::MailTest
{
protected:
    // Scripts the answer for m1. Calling it again changes what the next load of the same mail
    // sees.
    void serve(const char *message, const char *thread = "[]")
    {
        backend.onJson("GET", u"/mail/messages/m1"_s, 200,
                       Json{{"message", Json::parse(message)}, {"thread", Json::parse(thread)}});
    }
};

// The rows of a mail's text as "kind: text".
QStringList textRows(MailMessageState &state)
{
    // A row's kind lies in the first user role and its text in the next; a toggle row has no text,
    // so it reads "toggle: ".
    QStringList rows;
    MailTextRows *model = state.textRows();
    for (int i = 0; i < model->rowCount(); ++i) {
        const QModelIndex at = model->index(i);
        rows << model->data(at, Qt::UserRole).toString() + u": "_s +
                    model->data(at, Qt::UserRole + 1).toString();
    }
    return rows;
}

TEST_F(MessageStateTest, FoldsTheQuoteAndBuildsItsSections)
{
    serve(R"({"id": "m1", "threadKey": "t1", "subject": "Rapat", "needsReply": true,
              "category": "undangan", "folder": "Sent", "text": "Ya\n\nOn Mon, A wrote:\n> lama",
              "hasAttachments": true, "to": [{"address": "a@x.id", "name": "A"}]})",
          R"([{"id": "m0"}, {"id": "m-1"}])");
    MailMessageState state;
    state.setMessageId(u"m1"_s);
    // The case reads the mail's map once it is loaded and uses that copy below; toggling the quote
    // is checked through the rows.
    ASSERT_EVENTUALLY_EQ(state.view(), u"message"_s);
    const QVariantMap mail = state.mail();
    // The quote starts folded: the row that opens it is there, the quoted text is not.
    EXPECT_EQ(textRows(state), (QStringList{u"text: Ya"_s, u"toggle: "_s}));
    state.toggleQuote();
    EXPECT_EQ(textRows(state),
              (QStringList{u"text: Ya"_s, u"toggle: "_s, u"quote: On Mon, A wrote:\n> lama"_s}));
    state.toggleQuote();
    EXPECT_EQ(textRows(state).size(), 2);
    EXPECT_FALSE(mail.value(u"spamShown"_s).toBool()) << "a sent mail offers no spam button";
    // The mail itself and the two others of its thread make three.
    EXPECT_EQ(mail.value(u"summaryHeader"_s).toString(), u"Utas · 3 email"_s);
    EXPECT_EQ(mail.value(u"summaryTitle"_s).toString(), u"Ringkas seluruh utas"_s);
    // The mail says that it has attachments but lists none, so the header stands without a number.
    EXPECT_EQ(mail.value(u"attachments"_s).toMap().value(u"header"_s).toString(), u"Lampiran"_s);
    QStringList pills;
    for (const QVariant &p : mail.value(u"pills"_s).toList())
        pills << p.toMap().value(u"text"_s).toString();
    // The need for a reply comes first, then the category and then the folder.
    EXPECT_EQ(pills, (QStringList{u"Perlu dibalas"_s, u"Undangan"_s, u"Terkirim"_s}));
    // For a sent mail the lines under the sender name the recipients.
    EXPECT_EQ(mail.value(u"sender"_s).toMap().value(u"lines"_s).toStringList(),
              QStringList{u"Kepada: A <a@x.id>"_s});
    EXPECT_EQ(state.thread().size(), 2);

    // An empty summary is shown as a sentence, so the user is not left with a blank box.
    backend.onJson("GET", u"/mail/threads/summary"_s, 200, Json{{"summary", ""}});
    state.summarize();
    ASSERT_EVENTUALLY_EQ(state.summary().value(u"text"_s).toString(),
                         u"Tidak ada yang perlu diringkas."_s);
}

TEST_F(MessageStateTest, OnlyQuotedOrNoTextAndCopyTakesTheNewText)
{
    serve(R"({"id": "m1", "text": "x\nFrom: A\nSent: Senin\n\nlama"})");
    MailMessageState state;
    state.setMessageId(u"m1"_s);
    ASSERT_EVENTUALLY_EQ(state.view(), u"message"_s);
    // value(0) gives an empty string while there is no row, so the check fails or waits and does
    // not run out of bounds.
    EXPECT_EQ(textRows(state).value(0), u"text: x"_s);
    serve(R"({"id": "m1", "text": "\nOn x wrote:\n> y"})");
    state.load();
    // The whole text was quoted, so a note takes the place of the new text and points to the
    // quote.
    ASSERT_EVENTUALLY_EQ(textRows(state).value(0),
                         u"text: (Tidak ada teks baru — lihat kutipan di bawah.)"_s);
    serve(R"({"id": "m1", "text": "  "})");
    state.load();
    // Text of blanks counts as none: one row of its own kind, and no toggle since there is no
    // quote to open.
    ASSERT_EVENTUALLY_EQ(textRows(state),
                         QStringList{u"empty: (Email ini tidak memiliki isi teks.)"_s});
}

TEST_F(MessageStateTest, MarkingSpamClosesUnmarkingReloads)
{
    // With an empty thread key the mail belongs to no thread, so no summary is offered.
    serve(R"({"id": "m1", "threadKey": ""})");
    backend.onJson("POST", u"/mail/messages/m1/spam"_s, 200, Json{{"updated", 1}});
    MailMessageState state;
    QStringList toasts;
    int closes = 0;
    QObject::connect(&state, &MailMessageState::toast,
                     [&](const QString &t, bool) { toasts << t; });
    QObject::connect(&state, &MailMessageState::closeRequested, [&] { ++closes; });
    state.setMessageId(u"m1"_s);
    ASSERT_EVENTUALLY_EQ(state.view(), u"message"_s);
    EXPECT_FALSE(state.mail().value(u"summaryShown"_s).toBool());
    state.toggleSpam();
    // Marking closes the message, since the mail leaves the list it was opened from.
    ASSERT_EVENTUALLY_EQ(closes, 1);
    EXPECT_EQ(toasts.last(), u"Ditandai spam & dipindah ke folder Spam"_s);
    // Remembered so that the closing can tell the list to refresh.
    EXPECT_TRUE(state.changedFlag());

    // The mail now lies in the spam folder, so the same toggle works in the other direction.
    serve(R"({"id": "m1", "folder": "Spam"})");
    state.load();
    ASSERT_EVENTUALLY_TRUE(state.mail().value(u"junk"_s).toBool());
    // Taken before the toggle, so that exactly one more load can be checked after it.
    const int loads = int(requestsTo(u"/mail/messages/m1"_s).size());
    state.toggleSpam();
    ASSERT_EVENTUALLY_EQ(toasts.last(), u"Dikembalikan ke Kotak Masuk"_s);
    ASSERT_EVENTUALLY_EQ(int(requestsTo(u"/mail/messages/m1"_s).size()), loads + 1);
    // Still the one from the marking: bringing a mail back keeps it open and reloads it.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(requestsTo(u"/mail/messages/m1/spam"_s).last().body, QByteArray(R"({"spam":false})"));
}

TEST_F(MessageStateTest, ClosingHandsBackWhetherTheMailChanged)
{
    std::vector<bool> results;
    // The events object outlives the test and the lambda refers to a local list, so the connection
    // is cut by hand below.
    const auto c = QObject::connect(&MailEvents::instance(), &MailEvents::messageClosed,
                                    [&](bool changed) { results.push_back(changed); });
    {
        // The result is sent when the state is destroyed; the scopes put the two endings in a
        // known order.
        MailMessageState untouched;
    }
    {
        MailMessageState answered;
        // A sent reply counts as a change, even without any other action on the mail.
        answered.replyClosed(true);
    }
    QObject::disconnect(c);
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

TEST(MailReplyRules, InstructionsAndChecks)
{
    // The trimmed words of the user come first, then one line for each chosen instruction.
    EXPECT_EQ(replyInstructions(u"  konfirmasi  "_s, {3, 0}),
              u"konfirmasi\nGunakan nada formal dan bahasa baku.\nMinta informasi atau dokumen "
              u"tambahan yang diperlukan sebelum kami bisa menindaklanjuti."_s);
    EXPECT_EQ(replyInstructions({}, {}), QString());
    // Everything is wrong here, and the empty body is reported first. After it come the missing
    // recipient, the invalid addresses and the subject.
    EXPECT_EQ(replyCheck({}, {}, {}, u" "_s), u"Isi email kosong."_s);
    EXPECT_EQ(replyCheck({}, {}, u"S"_s, u"B"_s), u"Isi minimal satu penerima."_s);
    // The bad addresses of both fields are named in one message, those of the first field first,
    // so they can be corrected together.
    EXPECT_EQ(replyCheck({u"a@b"_s}, {u"c@d."_s, u"e@f.g."_s}, u"S"_s, u"B"_s),
              u"Alamat tidak valid: a@b, c@d."_s);
    EXPECT_EQ(replyCheck({u"a@b.co"_s}, {}, u"  "_s, u"B"_s), u"Subjek wajib diisi."_s);
    EXPECT_FALSE(replyCheck({u"a@b.co"_s}, {}, u"S"_s, u"B"_s));
}

class ReplyStateTest : public test::MailTest
{
protected:
    // Puts a mail with a single recipient into the reply and scripts a complete draft and a
    // successful sending. Cases that need other answers script the route again.
    ReplyStateTest()
    {
        reply.setMessage(MailMessage::fromJson(Json::parse(
            R"({"id": "m1", "subject": "Anggaran", "from": {"address": "agus@x.id", "name": "Agus"},
                "to": [{"address": "dewi@x.id"}]})")));
        backend.onJson("POST", u"/mail/messages/m1/draft"_s, 200,
                       Json::parse(R"({"draft": {"accountId": "acc-1", "replyToId": "m1",
                           "to": ["Agus@x.id"], "subject": "Re: Anggaran", "body": "Isi",
                           "attachmentFileIds": ["f1", "f2"], "notes": "Cek angka"}})"));
        backend.onJson("POST", u"/mail/send"_s, 200,
                       Json::parse(R"({"approvalId": "apv-1", "approval": {"title": "Kirim"}})"));
    }
    // Brings the reply to the approval card. An ASSERT in a helper leaves just the helper, so a
    // case that uses it goes on and fails at its own checks.
    void toApproval()
    {
        reply.makeDraft();
        ASSERT_EVENTUALLY_EQ(reply.stage(), u"edit"_s);
        reply.send();
        ASSERT_EVENTUALLY_EQ(reply.stage(), u"approval"_s);
    }

    // A member of the derived fixture: built after the base has set the client and destroyed
    // before the base takes it away.
    MailReplyState reply;
};

TEST_F(ReplyStateTest, DraftEditSubmitApproveSent)
{
    EXPECT_FALSE(reply.hasCc());
    // There is nobody else to answer, so the switch has no effect: the request below still says
    // false.
    reply.setProperty("replyAll", true);
    reply.makeDraft();
    // The stage changes within the call, before any answer.
    EXPECT_EQ(reply.stage(), u"drafting"_s);
    ASSERT_EVENTUALLY_EQ(reply.stage(), u"edit"_s);
    EXPECT_EQ(requestsTo(u"/mail/messages/m1/draft"_s).at(0).body,
              QByteArray(R"({"instructions":"","replyAll":false,"useKnowledge":true})"));
    EXPECT_EQ(reply.property("to").toString(), u"Agus@x.id"_s);
    EXPECT_EQ(reply.draftInfo().value(u"notes"_s).toString(), u"Perlu dicek: Cek angka"_s);
    // The number comes from the two file ids of the draft.
    EXPECT_EQ(reply.draftInfo().value(u"attachments"_s).toString(),
              u"2 lampiran dari Velto AI ikut dikirim."_s);
    // The edits test what is tidied on sending: the subject is trimmed, the addresses are put in
    // lower case and doubles are dropped, while the body keeps its blanks and line end.
    reply.setProperty("subject", u"  Re: Anggaran (revisi) "_s);
    reply.setProperty("body", u"Isi  \n"_s);
    reply.setProperty("cc", u"Lina@x.id; lina@x.id"_s);
    reply.send();
    ASSERT_EVENTUALLY_EQ(reply.stage(), u"approval"_s);
    const Json sent = requestsTo(u"/mail/send"_s).at(0).json()["draft"];
    // The account, the reply id and the files come from the server's draft and must survive the
    // editing, although no field shows them.
    EXPECT_EQ(sent.dump(), R"({"accountId":"acc-1","replyToId":"m1","to":["agus@x.id"],)"
                           R"x("cc":["lina@x.id"],"subject":"Re: Anggaran (revisi)",)x"
                           R"("body":"Isi  \n","attachmentFileIds":["f1","f2"]})");

    QString asked;
    // Approving only raises a question at first, because a sent mail cannot be called back.
    QObject::connect(&reply, &MailReplyState::askApprove, [&](const QString &t) { asked = t; });
    reply.decide(u"approve"_s);
    // The question names the recipients of both fields and the edited subject, so the user sees
    // what really goes out.
    EXPECT_EQ(asked, u"Email \"Re: Anggaran (revisi)\" akan dikirim ke agus@x.id, lina@x.id. Email "
                     u"yang sudah terkirim tidak bisa ditarik kembali."_s);
    EXPECT_TRUE(requestsTo(u"/ai/approvals/apv-1"_s).isEmpty()) << "nothing before the answer";
    // The mail was sent but the copy was not stored; this must count as sent and still be told.
    backend.on("POST", u"/ai/approvals/apv-1"_s, [](const RecordedRequest &, Responder r) {
        r.json(200, Json::parse(R"({"status": "executed", "result": {"savedToSent": false}})"));
    });
    reply.confirmApprove(true);
    // The card shows the work at once, before the answer.
    EXPECT_EQ(reply.approval().value(u"status"_s).toString(), u"working"_s);
    ASSERT_EVENTUALLY_EQ(reply.stage(), u"sent"_s);
    EXPECT_EQ(reply.sent().value(u"to"_s).toString(), u"Ke agus@x.id"_s);
    EXPECT_EQ(reply.sent().value(u"saved"_s).toString(),
              u"Terkirim, tetapi salinan tidak tersimpan di folder Terkirim."_s);
    // True after a sending, so whoever opened the reply knows that the mail was answered.
    EXPECT_TRUE(reply.closeResult());
}

TEST_F(ReplyStateTest, ChecksAndThePlaceholderQuestionHoldTheDraft)
{
    reply.makeDraft();
    ASSERT_EVENTUALLY_EQ(reply.stage(), u"edit"_s);
    // Both the recipient and the body are missing; the body is the one reported.
    reply.setProperty("to", QString());
    reply.setProperty("body", u" "_s);
    reply.send();
    // No wait is needed, since the check is made before anything is sent.
    EXPECT_EQ(reply.errorText(), u"Isi email kosong."_s);
    reply.setProperty("to", u"agus@x.id"_s);
    // The bracketed ellipsis marks a place the draft left open for the user to fill.
    reply.setProperty("body", u"Kami hadir pada [ … ] pukul 10."_s);
    int asked = 0;
    QObject::connect(&reply, &MailReplyState::askPlaceholder, [&] { ++asked; });
    reply.send();
    EXPECT_EQ(asked, 1);
    // Declining keeps the draft in the editor and sends nothing; agreeing takes the held sending
    // up again.
    reply.continueSend(false);
    EXPECT_EQ(reply.stage(), u"edit"_s);
    EXPECT_TRUE(requestsTo(u"/mail/send"_s).isEmpty());
    reply.continueSend(true);
    ASSERT_EVENTUALLY_EQ(reply.stage(), u"approval"_s);
}

TEST_F(ReplyStateTest, EveryDecisionOutcomeLeavesTheCardDecided)
{
    struct Case
    {
        const char *name;
        int status;
        QByteArray body;
        const char16_t *cardStatus;
        const char16_t *note;
    };
    // With status 200 the word in the body decides, and any word other than the known ones counts
    // as a failure. An approval has expired when the status is 410 or the code says so, even with
    // 409. A cut-off body warns the user to look before sending again, as the mail may already be
    // out.
    const Case cases[] = {
        {"rejected", 200, R"({"status": "rejected"})", u"rejected",
         u"Email tidak dikirim. Anda masih bisa menyunting draf lalu mengirim ulang."},
        {"failedWithError", 200, R"({"status": "failed", "result": {"error": "SMTP 550"}})",
         u"failed", u"Gagal mengirim: SMTP 550"},
        {"otherStatus", 200, R"({"status": "queued"})", u"failed",
         u"Email gagal dikirim. Coba lagi."},
        {"expired", 410, R"({"error": "Persetujuan kedaluwarsa"})", u"expired",
         u"Persetujuan kedaluwarsa"},
        {"expiredCode", 409, R"({"error": "Habis", "code": "expired"})", u"expired", u"Habis"},
        {"serverError", 500, R"({"error": "Gangguan"})", u"failed", u"Gangguan"},
        {"undecodable", 200, "{\"status\": \"exec", u"failed",
         u"Status pengiriman tidak terbaca dari server. Periksa folder Terkirim sebelum mengirim "
         u"ulang."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves the decided card of the pass before; in the first pass there is none yet.
        reply.backToEdit();
        toApproval();
        // The row is copied into the handler, which stays registered after the pass ends.
        backend.on("POST", u"/ai/approvals/apv-1"_s, [c](const RecordedRequest &, Responder r) {
            r.text(c.status, c.body, "application/json");
        });
        // Rejecting sends at once, without the question that approving asks.
        reply.decide(u"reject"_s);
        ASSERT_EVENTUALLY_EQ(reply.approval().value(u"status"_s).toString(),
                             QString::fromUtf16(c.cardStatus));
        EXPECT_EQ(reply.approval().value(u"note"_s).toString(), QString::fromUtf16(c.note));
        // Whatever the outcome, the draft can be edited again, and since no row counts as sent,
        // closing reports false.
        EXPECT_TRUE(reply.approval().value(u"editAgain"_s).toBool());
        EXPECT_FALSE(reply.closeResult());
    }
}

// An approval that runs out while it waits offers no decision any more: its card turns to
// "Kedaluwarsa" when its time passes, and editing again stays open so the draft is not lost.
TEST_F(ReplyStateTest, AnApprovalPastItsTimeLeadsBackToEditing)
{
    // Built before the state below, so that the state's wait for the expiry runs on this clock.
    velto::test::ScopedManualClock time;
    MailReplyState timed;
    timed.setMessage(MailMessage::fromJson(
        Json::parse(R"({"id": "m1", "subject": "Anggaran", "to": [{"address": "dewi@x.id"}]})")));
    backend.onJson("POST", u"/mail/send"_s, 200, Json::parse(R"({"approvalId": "apv-2",
        "approval": {"title": "Kirim", "expiresAt": "2026-03-02T08:10:00Z"}})"));
    timed.makeDraft();
    ASSERT_EVENTUALLY_EQ(timed.stage(), u"edit"_s);
    timed.send();
    ASSERT_EVENTUALLY_EQ(timed.stage(), u"approval"_s);
    // While it is live the card offers the decision and not the way back to the editor.
    EXPECT_TRUE(timed.approval().value(u"actionable"_s).toBool());
    EXPECT_FALSE(timed.approval().value(u"editAgain"_s).toBool());
    timed.backToEdit();
    EXPECT_EQ(timed.stage(), u"approval"_s) << "a live approval is decided, not dropped";

    // Set up late, so that it counts just what the passing of time causes.
    QSignalSpy changes(&timed, &MailReplyState::changed);
    time.clock.advance(std::chrono::minutes(11));
    // The card must announce the expiry without any action of the user. How often it signals is
    // left open.
    EXPECT_GE(changes.count(), 1);
    EXPECT_EQ(timed.approval().value(u"statusText"_s).toString(), u"Kedaluwarsa"_s);
    EXPECT_FALSE(timed.approval().value(u"actionable"_s).toBool());
    EXPECT_TRUE(timed.approval().value(u"editAgain"_s).toBool());
    // A decision that comes after the expiry is dropped before it reaches the server.
    timed.decide(u"approve"_s);
    EXPECT_TRUE(requestsTo(u"/ai/approvals/apv-2"_s).isEmpty());
    timed.backToEdit();
    EXPECT_EQ(timed.stage(), u"edit"_s);
    // The draft survived the expired approval, so the user goes on from the same text.
    EXPECT_EQ(timed.property("subject").toString(), u"Re: Anggaran"_s);
}

class AccountsStateTest : public test::MailTest
{};

TEST_F(AccountsStateTest, CardStatesInOneTable)
{
    struct Case
    {
        const char *json;
        const char16_t *state;
        const char16_t *title;
        const char16_t *email;
    };
    // The first matching state wins: a refused login hides the error text, then comes a status
    // that is not active, then a failed sync, and otherwise the mailbox is connected. The address
    // gets a line of its own just when the title is a different label.
    const Case cases[] = {
        {R"({"status": "auth_failed", "lastError": "x", "email": "a@x.id"})", u"Login ditolak",
         u"a@x.id", u""},
        {R"({"status": "paused", "email": "a@x.id", "label": "a@x.id"})", u"Tidak aktif", u"a@x.id",
         u""},
        {R"({"lastError": "Timeout", "email": "a@x.id", "label": "Kantor"})", u"Gagal sinkron",
         u"Kantor", u"a@x.id"},
        {R"({"email": "a@x.id", "kind": "shared"})", u"Terhubung", u"a@x.id", u""},
    };
    for (const Case &c : cases) {
        const QVariantMap card = accountCard(MailAccount::fromJson(Json::parse(c.json)), false);
        EXPECT_EQ(card.value(u"state"_s).toString(), QString::fromUtf16(c.state)) << c.json;
        EXPECT_EQ(card.value(u"title"_s).toString(), QString::fromUtf16(c.title)) << c.json;
        EXPECT_EQ(card.value(u"email"_s).toString(), QString::fromUtf16(c.email)) << c.json;
    }
    EXPECT_EQ(accountCard(MailAccount::fromJson(Json::parse(R"({"kind": "shared"})")), false)
                  .value(u"kind"_s),
              u"Kotak bersama"_s);
    // A time that cannot be read leaves the word with nothing after it, and the raw text is not
    // shown.
    EXPECT_EQ(accountCard(MailAccount::fromJson(Json::parse(R"({"lastOkAt": "kemarin"})")), false)
                  .value(u"synced"_s),
              u"Sinkron "_s);
}

TEST_F(AccountsStateTest, ConnectOpensAfterAFailedLoadButNotWhenForbidden)
{
    backend.onJson("GET", u"/mail/accounts"_s, 500, Json{{"error", "Server sibuk"}});
    MailAccountsState failed;
    QSignalSpy opened(&failed, &MailAccountsState::openConnect);
    // True asks for the connect sheet along with the list, as when the screen is opened just to
    // add a mailbox.
    failed.start(true);
    ASSERT_EVENTUALLY_EQ(failed.view(), u"error"_s);
    // A server error does not prevent adding a mailbox, so the sheet opens once all the same.
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(failed.canAdd());

    backend.onJson("GET", u"/mail/accounts"_s, 403, Json{{"error", "Tidak boleh"}});
    MailAccountsState forbidden;
    QSignalSpy never(&forbidden, &MailAccountsState::openConnect);
    forbidden.start(true);
    ASSERT_EVENTUALLY_EQ(forbidden.view(), u"unavailable"_s);
    // After a refusal adding would be refused as well, so the sheet stays closed and the button is
    // off.
    EXPECT_EQ(never.size(), 0);
    EXPECT_FALSE(forbidden.canAdd());
}

TEST_F(AccountsStateTest, SyncToastsAndTheClosingResult)
{
    // The second mailbox does not say that it is owned, which counts as not owned.
    backend.onJson("GET", u"/mail/accounts"_s, 200,
                   Json::parse(R"({"accounts": [{"id": "a1", "email": "a@x.id", "owned": true},
                                                {"id": "a2", "email": "b@x.id"}]})"));
    int answer = 0;
    backend.on("POST", u"/mail/accounts/a1/sync"_s, [&](const RecordedRequest &, Responder r) {
        // The three syncs take these in turn. A number given as text counts as none, so "3" gives
        // no new mails, and throttled wins over the 9 that stands beside it.
        const Json bodies[] = {Json::parse(R"({"inserted": "3"})"),
                               Json::parse(R"({"inserted": 9, "throttled": true})"),
                               Json::parse(R"({"inserted": 2})")};
        r.json(200, bodies[answer++ % 3]);
    });
    std::vector<bool> results;
    // The result comes when the accounts state is destroyed, so it is collected outside the scope
    // of that state.
    const auto c = QObject::connect(&MailEvents::instance(), &MailEvents::accountsClosed,
                                    [&](bool changed) { results.push_back(changed); });
    {
        MailAccountsState accounts;
        QStringList toasts;
        QObject::connect(&accounts, &MailAccountsState::toast,
                         [&](const QString &t, bool) { toasts << t; });
        accounts.start(false);
        ASSERT_EVENTUALLY_EQ(accounts.view(), u"list"_s);
        QString asked;
        QObject::connect(&accounts, &MailAccountsState::askDisconnect,
                         [&](const QString &, const QString &t) { asked = t; });
        accounts.disconnectAccount(u"a2"_s);
        EXPECT_TRUE(asked.isEmpty()) << "a mailbox the user does not own cannot be disconnected";
        accounts.disconnectAccount(u"a1"_s);
        // Disconnecting just asks here; the test gives no consent and scripts no such route.
        EXPECT_TRUE(asked.startsWith(u"a@x.id tidak lagi disinkronkan ke Velto Duz."_s));
        for (int i = 0; i < 3; ++i) {
            accounts.sync(u"a1"_s);
            // Both the toast and the end of the sync are awaited, so that each pass starts with an
            // idle mailbox.
            ASSERT_EVENTUALLY_EQ(toasts.size(), i + 1);
            ASSERT_EVENTUALLY_TRUE(!accounts.cards().at(0).toMap().value(u"syncing"_s).toBool());
        }
        EXPECT_EQ(toasts, (QStringList{u"Kotak surat sudah terbaru"_s,
                                       u"Baru saja disinkronkan. Coba lagi sebentar lagi."_s,
                                       u"2 email baru diterima"_s}));
    }
    {
        MailAccountsState untouched;
    }
    QObject::disconnect(c);
    // The state that received new mails reports a change, the untouched one does not.
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
}

TEST_F(AccountsStateTest, ConnectSheetChecksLocallyTellsARefusalAndForgetsThePassword)
{
    MailConnectState sheet;
    // The server's defaults give the hint its domains and fill the host in advance.
    sheet.setDefaults({{u"domains"_s, QVariantList{u"demo.invalid"_s, u"velto.id"_s}},
                       {u"imapHost"_s, u"imap.x.id"_s}});
    EXPECT_EQ(sheet.hint(), u"Gunakan email kantor (@demo.invalid, @velto.id)."_s);
    EXPECT_EQ(sheet.property("imapHost").toString(), u"imap.x.id"_s);
    // The password is filled in, so it is the address alone that stops the sheet.
    for (const QString &bad : {u"a@b"_s, u"a@@b.c"_s, u"a b@c.d"_s}) {
        sheet.setProperty("email", bad);
        sheet.setProperty("password", u"x"_s);
        sheet.submit();
        EXPECT_EQ(sheet.errorText(), u"Isi alamat email dan kata sandi yang valid."_s);
    }
    sheet.setProperty("email", u" a@x.id "_s);
    sheet.setProperty("password", QString());
    sheet.submit();
    EXPECT_EQ(sheet.testState(), u"failed"_s);
    // Neither the bad addresses nor the missing password caused a request.
    EXPECT_TRUE(backend.requests().isEmpty());

    backend.onJson("POST", u"/mail/accounts"_s, 422, Json{{"error", "kata sandi salah"}});
    // Blanks are a password like any other: they pass the check and are sent unchanged.
    sheet.setProperty("password", u"   "_s);
    // The host is still filled in from the defaults, but the closed server section keeps it out of
    // the body.
    sheet.setProperty("advanced", false);
    sheet.submit();
    EXPECT_EQ(sheet.testState(), u"testing"_s);
    ASSERT_EVENTUALLY_EQ(sheet.testState(), u"failed"_s);
    EXPECT_EQ(sheet.errorText(), u"Login ditolak server: kata sandi salah"_s);
    EXPECT_EQ(requestsTo(u"/mail/accounts"_s).at(0).body,
              QByteArray(R"({"email":"a@x.id","password":"   "})"))
        << "hosts go only while the server section is open";
    EXPECT_EQ(sheet.passwordText(), u"   "_s) << "the fields keep what was typed";

    backend.onJson("POST", u"/mail/accounts"_s, 200,
                   Json::parse(R"({"account": {"id": "a9", "email": "a@x.id"}})"));
    // Sends the same fields again; the failure before has not emptied them.
    sheet.submit();
    ASSERT_EVENTUALLY_EQ(sheet.testState(), u"ok"_s);
    // After a success the password is no longer needed and is not kept in the sheet.
    EXPECT_TRUE(sheet.passwordText().isEmpty());
    EXPECT_EQ(sheet.okLines().value(0), u"a@x.id"_s);
}

class TriageStateTest : public test::MailTest
{};

TEST_F(TriageStateTest, CleanupCountsTheTickedKindsAndClosesAfterItsRun)
{
    // One route serves both steps: a dry run answers with counts, the real run with what was done.
    backend.on("POST", u"/mail/cleanup"_s, [](const RecordedRequest &req, Responder r) {
        if (req.json().value("dryRun", false))
            r.json(200, Json::parse(R"({"counts": {"spam": 2, "phishing": 1, "promo": "4"}})"));
        else
            r.json(200, Json::parse(R"({"moved": 2, "marked": null})"));
    });
    MailCleanupState cleanup;
    // Before the first count the button and the titles show that counting is still to come, not a
    // zero.
    EXPECT_EQ(cleanup.button().value(u"label"_s).toString(), u"Menghitung…"_s);
    EXPECT_EQ(cleanup.kinds().at(0).toMap().value(u"title"_s).toString(), u"Phishing · …"_s);
    cleanup.preview();
    // Spam 2 and phishing 1 make 3; the 4 of promo is text and counts as none.
    ASSERT_EVENTUALLY_EQ(cleanup.total(), 3);
    EXPECT_EQ(cleanup.button().value(u"label"_s).toString(), u"Bersihkan 3 email"_s);
    cleanup.toggleKind(u"spam"_s);
    // The total drops from 3 to 1 at once, from the counts already known, and a new count is asked
    // as well.
    EXPECT_EQ(cleanup.total(), 1) << "an unticked kind counts nothing, also in the last count";
    ASSERT_EVENTUALLY_EQ(requestsTo(u"/mail/cleanup"_s).size(), 2);
    // The kinds left go out in their fixed order; newsletter is among them although the answer has
    // no count for it.
    EXPECT_EQ(
        requestsTo(u"/mail/cleanup"_s).last().body,
        QByteArray(
            R"({"kinds":["phishing","promo","newsletter"],"olderThanDays":7,"dryRun":true})"));
    cleanup.toggleKind(u"phishing"_s);
    // Just promo and newsletter are left and both count as none, so there is nothing to run.
    ASSERT_EVENTUALLY_EQ(cleanup.total(), 0);
    EXPECT_EQ(cleanup.button().value(u"label"_s).toString(), u"Tidak ada yang perlu dibersihkan"_s);
    EXPECT_FALSE(cleanup.button().value(u"enabled"_s).toBool());
    cleanup.toggleKind(u"spam"_s);
    // Ticking a kind and changing the age both ask for a new count; spam alone gives the 2.
    cleanup.setDays(30);
    ASSERT_EVENTUALLY_EQ(cleanup.total(), 2);
    QStringList toasts;
    std::vector<bool> finished;
    QObject::connect(&cleanup, &MailCleanupState::toast,
                     [&](const QString &t, bool) { toasts << t; });
    QObject::connect(&cleanup, &MailCleanupState::finished,
                     [&](bool changed) { finished.push_back(changed); });
    cleanup.run();
    ASSERT_EVENTUALLY_EQ(finished, std::vector<bool>{true});
    // The null for marked reads as 0, and the 2 moved mails are enough to report a change.
    EXPECT_EQ(toasts, QStringList{u"2 dipindah ke Spam · 0 ditandai dibaca"_s});
}

TEST_F(TriageStateTest, RulesReplaceCategoryRulesWholeAndAddLowerCase)
{
    // Two rules for one category, one for a mailbox the user does not have, and one for a sender:
    // each meets a different branch below.
    backend.onJson("GET", u"/mail/triage/rules"_s, 200, Json::parse(R"({"rules": [
        {"accountId": "", "match": "category", "value": "promo", "action": "mark_read"},
        {"accountId": "", "match": "category", "value": "promo", "action": "move_spam"},
        {"accountId": "acc-x", "match": "category", "value": "spam", "action": "move_spam"},
        {"accountId": "acc-1", "match": "sender", "value": "a@b.id", "action": "mark_read"}]})"));
    // Gives back what it was sent, so the stored list equals the request.
    backend.on("PUT", u"/mail/triage/rules"_s,
               [](const RecordedRequest &req, Responder r) { r.json(200, req.json()); });
    MailRulesState rules;
    // A shared mailbox with an empty label, so the intro mentions shared boxes and the rule's line
    // has to fall back to the address.
    rules.setAccounts({QVariantMap{{u"id"_s, u"acc-1"_s},
                                   {u"email"_s, u"a@x.id"_s},
                                   {u"label"_s, QString()},
                                   {u"kind"_s, u"shared"_s}}});
    EXPECT_TRUE(rules.intro().endsWith(u"pribadi Anda; kotak bersama tidak terpengaruh."_s));
    rules.load();
    ASSERT_EVENTUALLY_TRUE(rules.loaded());
    // Of the two rules for the category the first one is shown; a category without a rule has an
    // empty action.
    EXPECT_EQ(rules.categories().at(2).toMap().value(u"action"_s), u"mark_read"_s);
    EXPECT_EQ(rules.categories().at(0).toMap().value(u"action"_s), QString());
    const QVariantList others = rules.others();
    // The category rule bound to one mailbox is listed here, since the category rows stand for
    // rules without a mailbox. Its mailbox is unknown and is named in general words.
    ASSERT_EQ(others.size(), 2);
    EXPECT_EQ(others.at(0).toMap().value(u"title"_s), u"spam"_s);
    EXPECT_EQ(others.at(0).toMap().value(u"subtitle"_s), u"Pindah ke Spam · kotak surat lain"_s);
    EXPECT_EQ(others.at(1).toMap().value(u"subtitle"_s), u"Tandai dibaca · a@x.id"_s);

    rules.setCategory(u"promo"_s, u"move_spam"_s);
    ASSERT_EVENTUALLY_TRUE(!rules.saving());
    // Both old rules of the category go and one new rule is put at the end: 4 less 2 plus 1 makes
    // 3.
    ASSERT_EQ(rules.rules()->size(), 3u);
    EXPECT_EQ(rules.rules()->back(),
              (MailTriageRule{{}, u"category"_s, u"promo"_s, u"move_spam"_s}));
    rules.setProperty("value", u"  Promo@Toko.ID "_s);
    rules.setProperty("match", u"sender"_s);
    rules.add();
    // The field empties within the call, so a second press does not add the rule twice.
    EXPECT_TRUE(rules.property("value").toString().isEmpty());
    ASSERT_EVENTUALLY_EQ(rules.rules()->size(), 4u);
    // Stored trimmed and in lower case.
    EXPECT_EQ(rules.rules()->back().value, u"promo@toko.id"_s);
    const int saves = int(requestsTo(u"/mail/triage/rules"_s).size());
    rules.add();
    EXPECT_EQ(int(requestsTo(u"/mail/triage/rules"_s).size()), saves)
        << "an empty field sends nothing";

    backend.onJson("PUT", u"/mail/triage/rules"_s, 422, Json{{"error", "Tidak valid"}});
    // The removal is refused by the server, so the rule must still be there afterwards.
    rules.remove(0);
    ASSERT_EVENTUALLY_EQ(rules.errorText(), u"Tidak valid"_s);
    EXPECT_EQ(rules.rules()->size(), 4u) << "a failed save keeps the list before the change";
}

TEST_F(TriageStateTest, HomeCardHidesUntilAProbeAndOn404)
{
    backend.onJson("GET", u"/mail/inbox"_s, 200, pageOf(1, 1, 3));
    MailHomeState card;
    // Hidden until a probe has shown that there is a mail feature to offer.
    EXPECT_FALSE(card.shown());
    EXPECT_EQ(card.subtitle(), u"Kotak masuk dengan pemilahan Velto AI"_s);
    card.probe();
    ASSERT_EVENTUALLY_TRUE(card.shown());
    // The number is the total of the answer; the probe asks for a single mail to keep the request
    // small.
    EXPECT_EQ(card.subtitle(), u"3 email perlu dibalas"_s);
    EXPECT_EQ(requestsTo(u"/mail/inbox"_s).at(0).query.toString(),
              u"filter=needs_reply&limit=1&offset=0"_s);

    backend.onJson("GET", u"/mail/inbox"_s, 500, Json{{"error", "x"}});
    card.probe();
    ASSERT_EVENTUALLY_EQ(requestsTo(u"/mail/inbox"_s).size(), 2);
    // The request is recorded before its answer is handled, so the wait gives the failure time to
    // take effect.
    QTest::qWait(50);
    EXPECT_TRUE(card.shown()) << "a server error keeps the card as it was";

    // The user has no mailbox yet, so the card stays and invites to connect one, and opening it
    // leads straight to that sheet.
    backend.onJson("GET", u"/mail/inbox"_s, 200, pageOf(0, 0, 0, 0));
    QString opened;
    QObject::connect(&card, &MailHomeState::openLocation, [&](const QString &l) { opened = l; });
    card.probe();
    ASSERT_EVENTUALLY_EQ(card.subtitle(), u"Hubungkan email VELTO Anda"_s);
    card.open();
    EXPECT_EQ(opened, u"/mail/accounts?connect=1"_s);

    backend.onJson("GET", u"/mail/inbox"_s, 404, Json{{"error", "x"}});
    // The closing of the accounts screen makes the card probe again by itself; here the answer is
    // 404 and the card goes.
    Q_EMIT MailEvents::instance().accountsClosed(false); // back from the screen it opened
    ASSERT_EVENTUALLY_TRUE(!card.shown());

    backend.onJson("GET", u"/mail/inbox"_s, 403, Json{{"error", "x"}, {"code", "no_mail"}});
    MailHomeState later;
    later.probe();
    // The refusal sets the shared flag, so it holds for any state built later, not just for this
    // card.
    ASSERT_EVENTUALLY_EQ(MailApi::available(), MailAvailability::Unavailable);
    const int probes = int(requestsTo(u"/mail/inbox"_s).size());
    MailHomeState gone;
    // The flag is looked at before asking, so this card stays hidden and sends nothing.
    gone.probe();
    EXPECT_FALSE(gone.shown());
    EXPECT_EQ(int(requestsTo(u"/mail/inbox"_s).size()), probes) << "no probe without mail";
}

} // namespace
} // namespace velto::mail
