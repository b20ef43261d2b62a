#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <vector>

namespace velto::core {

// Opens addresses outside the program (the system's browser for web addresses).
class Launcher
{
public:
    virtual ~Launcher() = default;
    // Opens address in the program the system has for it; false when nothing could open it.
    virtual bool openUrl(const QUrl &address) = 0;
    // Starts the program's own installer as a process that outlives this one; false when it
    // could not be started. Only Windows builds have an installer: elsewhere this is false.
    virtual bool startInstaller(const QString &path, const QStringList &arguments) = 0;

    static Launcher &instance();
    // Replaces the process launcher (tests); nullptr restores the system's.
    static void setInstance(Launcher *launcher);
};

// The system's launcher (QDesktopServices).
class DesktopLauncher final : public Launcher
{
public:
    bool openUrl(const QUrl &address) override;
    bool startInstaller(const QString &path, const QStringList &arguments) override;
};

// Test double: records every address and answers what the test sets; onOpen, when set, stands
// in for the program that would open the address.
class FakeLauncher final : public Launcher
{
public:
    bool openUrl(const QUrl &address) override;
    bool startInstaller(const QString &path, const QStringList &arguments) override;

    std::vector<QUrl> opened;
    // The installers started, with their arguments.
    std::vector<std::pair<QString, QStringList>> installers;
    bool result = true;
    std::function<void(const QUrl &)> onOpen;
};

// Whether the desktop would run code on opening the file rather than show it: a launcher
// (".desktop"), a script, a program or an installer, known by its name, its content or its
// execute permission.
[[nodiscard]] bool isRunnableFile(const QString &path);

enum class OpenedAs { File, Folder, Failed };
// Opens a downloaded file in the program the desktop has for its type. A runnable file is never
// started from here: its folder opens instead, with the file in it, and the user decides.
OpenedAs openDownloadedFile(const QString &path);
// What the user is told when openDownloadedFile showed a runnable file's folder instead of it.
[[nodiscard]] QString shownInFolderText(const QString &fileName);

} // namespace velto::core
