#pragma once

#include <QObject>

namespace velto::mail {

// What the mail pages hand back to the page that opened them when they close: whether the
// message or the mailboxes changed, so that the inbox reloads quietly and the home card counts
// again. The router keeps no result of a page, so the pages tell it here.
class MailEvents final : public QObject
{
    Q_OBJECT
public:
    static MailEvents &instance();

Q_SIGNALS:
    // A message page closed; changed: its mail was marked, answered or its thread changed.
    void messageClosed(bool changed);
    // A message page still shown changed its mail (answered it, marked it): an inbox beside it
    // follows at once instead of when the page closes.
    void messageChanged();
    // The mailbox page closed; changed: a mailbox was connected, synced or disconnected.
    void accountsClosed(bool changed);
    // The inbox page closed.
    void inboxClosed();
    // A mail beside the list closes the page in favour of the bare inbox: the list there hands
    // itself over to the inbox that page builds.
    void listHandOver();

private:
    MailEvents() = default;
};

} // namespace velto::mail
