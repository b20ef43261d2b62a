#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace velto::core {

// Launch at sign-in: one entry that starts the program when the user signs in to the system.
class Autostart
{
public:
    virtual ~Autostart() = default;

    // Describes the entry (its name, the program and its arguments) without switching it on or
    // off; false when the values cannot form a safe entry (then nothing else works).
    virtual bool setup(const QString &name, const QString &executable,
                       const QStringList &arguments) = 0;
    // Whether the entry as set up is present; false when the query fails.
    [[nodiscard]] virtual bool isEnabled() = 0;
    virtual bool enable() = 0;
    virtual bool disable() = 0;

    static Autostart &instance();
    // Replaces the process facility (tests); nullptr restores the system's.
    static void setInstance(Autostart *autostart);
    // The system's facility: an XDG autostart entry on Linux, the "Run" key on Windows.
    [[nodiscard]] static std::unique_ptr<Autostart> createSystem();
};

// Test double: keeps the entry in memory; with fail set every operation fails.
class FakeAutostart final : public Autostart
{
public:
    bool setup(const QString &name, const QString &executable,
               const QStringList &arguments) override;
    [[nodiscard]] bool isEnabled() override;
    bool enable() override;
    bool disable() override;

    QString name;
    QString executable;
    QStringList arguments;
    bool enabled = false;
    bool fail = false;
};

} // namespace velto::core
