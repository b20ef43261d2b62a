#pragma once

#include <QObject>

namespace velto::core {

// How the program is used: sessions, screens and flow steps for the usage statistics. This
// build holds the session's error mark, which the error reporter sets for crash-like failures.
class UsageTracker final : public QObject
{
    Q_OBJECT
public:
    static UsageTracker &instance();

    // Marks the current usage session as errored, once per session.
    void markErrored();
    [[nodiscard]] bool isErrored() const { return m_errored; }
    // A new session starts with the mark clear.
    void startSession();

Q_SIGNALS:
    // The current session was marked errored for the first time; its record is due now.
    void sessionErrored();

private:
    bool m_errored = false;
};

} // namespace velto::core
