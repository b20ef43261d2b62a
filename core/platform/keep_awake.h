#pragma once

namespace velto::core {

// Keeps the screen from blanking and the session from idling while something long runs that the
// user watches without touching the machine (a call). Requests never fail; where the desktop
// offers no such service they do nothing.
class KeepAwake
{
public:
    virtual ~KeepAwake() = default;
    // Turns the inhibition on or off; repeated requests in the same direction do nothing.
    virtual void setOn(bool on) = 0;

    static KeepAwake &instance();
    // Replaces the process service (tests); nullptr restores the system's.
    static void setInstance(KeepAwake *keepAwake);
};

// Test double that remembers the state asked for.
class FakeKeepAwake final : public KeepAwake
{
public:
    void setOn(bool on) override { m_on = on; }
    [[nodiscard]] bool isOn() const { return m_on; }

private:
    bool m_on = false;
};

} // namespace velto::core
