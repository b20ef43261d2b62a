#pragma once

#include <QObject>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace velto::chat {

// Knows whether a call screen holds a call and which one, and carries an accept that arrives
// from outside the screen (a call toast's answer button) to the open screen.
class CallCoordinator final : public QObject
{
    Q_OBJECT
    // Whether a call screen holds a call: the chat socket stays open in the background and the
    // app lock does not cover the window meanwhile.
    Q_PROPERTY(bool active READ isActive NOTIFY activeChanged)

public:
    static CallCoordinator &instance();

    [[nodiscard]] bool isActive() const { return m_active; }
    // The server id of the newest call on screen; nothing while an outgoing call has no id yet.
    [[nodiscard]] std::optional<QString> activeId() const;
    // Whether a call screen holds this call (any of them, not only the newest).
    [[nodiscard]] bool holds(const QString &callId) const;

    // A call screen holds the call (absent: an outgoing call without its id yet). Entering with
    // an id after entering without one names that outgoing call.
    void enter(const std::optional<QString> &callId);
    // A call screen released the call (two absent ids are equal); the coordinator stays active
    // while another screen holds a call.
    void leave(const std::optional<QString> &callId);
    // Records an accept from outside the screen; true (and acceptRequested) when the call is on
    // screen.
    bool markAccepted(const QString &callId);
    [[nodiscard]] bool isAccepted(const QString &callId) const
    {
        return m_accepted.contains(callId);
    }

Q_SIGNALS:
    void activeChanged();
    void acceptRequested(const QString &callId);

private:
    void setActive(bool active);

    bool m_active = false;
    std::vector<std::optional<QString>> m_calls; // held calls, oldest first
    QSet<QString> m_accepted;                    // only grows while the process runs
};

} // namespace velto::chat
