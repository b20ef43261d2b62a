#pragma once

namespace velto::core {

// Protection of the window's content from screenshots and screen capture while the app lock
// covers it. Requests never fail.
class SecureScreen
{
public:
    virtual ~SecureScreen() = default;
    // Protects the window's content.
    virtual void acquire() = 0;
    // Lifts the protection.
    virtual void release() = 0;

    static SecureScreen &instance();
    // Replaces the process service (tests); nullptr restores the system's.
    static void setInstance(SecureScreen *screen);
};

// Test double that remembers the last request.
class FakeSecureScreen final : public SecureScreen
{
public:
    void acquire() override
    {
        m_protected = true;
        ++m_requests;
    }
    void release() override
    {
        m_protected = false;
        ++m_requests;
    }
    [[nodiscard]] bool isProtected() const { return m_protected; }
    [[nodiscard]] int requests() const { return m_requests; }

private:
    bool m_protected = false;
    int m_requests = 0;
};

} // namespace velto::core
