#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace velto::core {

// The one owner of everything that holds a signed-in user's data. Every process-wide store of
// per-user data registers a reset here; the sign-in controller resets the scope at sign-out, at
// the end of a session and before a different user signs in, so nothing of one user is readable
// or sent in the next user's name.
class SessionScope final
{
public:
    using Reset = std::function<void()>;

    static SessionScope &instance();

    // Registers a reset under a name (for diagnostics); resets run in the order registered.
    void add(const QString &name, Reset reset);
    // Runs every reset; a reset that throws is logged and the others still run.
    void reset();

    [[nodiscard]] int size() const { return static_cast<int>(m_resets.size()); }

private:
    std::vector<std::pair<QString, Reset>> m_resets;
};

} // namespace velto::core
