/*
 * Keeps the program's start at sign-in as one value under the user's registry Run key. setup()
 * checks its input and builds the command line that the other methods compare, write or remove;
 * until it has succeeded they return false and leave the registry alone.
 */
#include "core/platform/autostart.h"

#include <QDir>
#include <QSettings>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

// The value of the user's "Run" key that starts the program at sign-in.
class RunKeyAutostart final : public Autostart
{
public:
    bool setup(const QString &name, const QString &executable,
               const QStringList &arguments) override
    {
        // Cleared first, so a refused setup also disables a command accepted earlier.
        m_ready = false;
        // QSettings takes slashes of both kinds as group separators, so such a name would end up
        // in a subkey. A quote inside the path would end its quoting early.
        if (name.trimmed().isEmpty() || name.contains(u'\\') || name.contains(u'/') ||
            executable.isEmpty() || executable.contains(u'"'))
            return false;
        // The program path is quoted: unquoted, a path with spaces could start another program
        // found at one of its prefixes.
        QStringList command{u'"' + QDir::toNativeSeparators(executable) + u'"'};
        for (const QString &arg : arguments) {
            if (arg.contains(u'"'))
                return false;
            command.append(arg.contains(u' ') ? u'"' + arg + u'"' : arg);
        }
        m_name = name;
        m_command = command.join(u' ');
        m_ready = true;
        return true;
    }

    [[nodiscard]] bool isEnabled() override
    {
        if (!m_ready)
            return false;
        const QSettings run(runKey(), QSettings::NativeFormat);
        // A value holding another command, such as an older program path, counts as not enabled;
        // enable() overwrites it.
        return run.status() == QSettings::NoError && run.value(m_name).toString() == m_command;
    }

    bool enable() override
    {
        if (!m_ready)
            return false;
        QSettings run(runKey(), QSettings::NativeFormat);
        run.setValue(m_name, m_command);
        run.sync();
        return run.status() == QSettings::NoError;
    }

    bool disable() override
    {
        if (!m_ready)
            return false;
        QSettings run(runKey(), QSettings::NativeFormat);
        run.remove(m_name);
        run.sync();
        return run.status() == QSettings::NoError;
    }

private:
    static QString runKey()
    {
        return uR"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run)"_s;
    }

    bool m_ready = false;
    QString m_name;
    QString m_command;
};

} // namespace

std::unique_ptr<Autostart> Autostart::createSystem()
{
    return std::make_unique<RunKeyAutostart>();
}

} // namespace velto::core
