/*
 * Decides how a downloaded file may be opened and passes the request to a replaceable Launcher.
 * isRunnableFile judges the file by name, permission and content; openDownloadedFile uses that
 * verdict to open either the file or its folder, always through Launcher::instance(), so a test's
 * launcher sees the same calls as the desktop's. The result tells the caller which of the two
 * happened.
 */
#include "core/platform/launcher.h"

#include <QProcess>

#include <QFileInfo>
#include <QMimeDatabase>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

// Borrowed: the object has to stay alive until setInstance is called with another one or with
// nullptr.
Launcher *g_launcherOverride = nullptr;

// Names the desktops of either platform run, start or install rather than show.
constexpr std::array kRunnableSuffixes{
    u"desktop", u"sh",      u"bash",     u"zsh", u"csh", u"ksh",        u"fish", u"run",
    u"bin",     u"command", u"py",       u"pyw", u"pl",  u"rb",         u"php",  u"lua",
    u"tcl",     u"jar",     u"appimage", u"deb", u"rpm", u"flatpakref", u"snap", u"exe",
    u"msi",     u"bat",     u"cmd",      u"com", u"scr", u"pif",        u"ps1",  u"vbs",
    u"vbe",     u"js",      u"jse",      u"wsf", u"wsh", u"hta",        u"lnk",  u"url",
    u"reg",     u"cpl",     u"msc",      u"apk", u"dll", u"so",         u"elf",  u"out"};

// Content types that run: programs, libraries and scripts of every kind (the shared MIME
// database files scripts under the executable type), launchers and installers.
constexpr std::array kRunnableTypes{u"application/x-executable",
                                    u"application/x-sharedlib",
                                    u"application/x-shellscript",
                                    u"application/x-desktop",
                                    u"application/x-ms-dos-executable",
                                    u"application/x-msdownload",
                                    u"application/x-msi",
                                    u"application/vnd.microsoft.portable-executable",
                                    u"application/x-java-archive",
                                    u"application/vnd.appimage",
                                    u"application/x-deb",
                                    u"application/x-rpm",
                                    u"application/vnd.debian.binary-package",
                                    u"application/x-ms-shortcut"};

} // namespace

// Runs three tests, and one hit is enough: the suffix, then the execute permission, then the
// content type. The last one may have to read the file, so it comes after the cheap ones.
bool isRunnableFile(const QString &path)
{
    const QFileInfo info(path);
    // Only the part after the last dot counts, in lower case: "invoice.pdf.EXE" gives "exe" and is
    // caught here. A name without a dot gives an empty suffix and is left to the later tests.
    const QString suffix = info.suffix().toLower();
    for (const char16_t *runnable : kRunnableSuffixes) {
        if (suffix == QStringView(runnable))
            return true;
    }
    // isFile is needed because folders usually carry the execute bit too, where it means
    // permission to enter.
    if (info.isFile() && info.isExecutable())
        return true;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
    for (const char16_t *runnable : kRunnableTypes) {
        // inherits also follows parent types, so a type that is not listed still counts when one
        // of its ancestors is.
        if (type.inherits(QString::fromUtf16(runnable)))
            return true;
    }
    return false;
}

OpenedAs openDownloadedFile(const QString &path)
{
    const QFileInfo info(path);
    if (isRunnableFile(path)) {
        // For "/tmp/a/run.sh" absolutePath gives "/tmp/a", so the launcher never receives the
        // runnable file itself. Failed means in both branches that the launcher returned false.
        return Launcher::instance().openUrl(QUrl::fromLocalFile(info.absolutePath()))
                   ? OpenedAs::Folder
                   : OpenedAs::Failed;
    }
    return Launcher::instance().openUrl(QUrl::fromLocalFile(info.absoluteFilePath()))
               ? OpenedAs::File
               : OpenedAs::Failed;
}

QString shownInFolderText(const QString &fileName)
{
    return fileName + u" dapat menjalankan program, jadi tidak dibuka: berkas ditampilkan di "
                      u"foldernya."_s;
}

Launcher &Launcher::instance()
{
    static DesktopLauncher desktop;
    return g_launcherOverride ? *g_launcherOverride : desktop;
}

void Launcher::setInstance(Launcher *launcher)
{
    g_launcherOverride = launcher;
}

bool DesktopLauncher::startInstaller(const QString &path, const QStringList &arguments)
{
#ifdef Q_OS_WIN
    // True says that the process was started, not that the installation succeeded.
    return QProcess::startDetached(path, arguments);
#else
    // The installer is a Windows program; no other system has one to run.
    Q_UNUSED(path);
    Q_UNUSED(arguments);
    return false;
#endif
}

bool FakeLauncher::startInstaller(const QString &path, const QStringList &arguments)
{
    // Recorded before the answer, so an attempt is listed even when result is false.
    installers.emplace_back(path, arguments);
    return result;
}

bool FakeLauncher::openUrl(const QUrl &address)
{
    opened.push_back(address);
    // A refused open reaches no program, so onOpen runs only when result is true. The address is
    // already in opened by then.
    if (result && onOpen)
        onOpen(address);
    return result;
}

} // namespace velto::core
