/*
 * Manages a desktop entry that starts the program at login. setup checks and escapes the name and
 * command and derives the file name; the other methods return false until it has succeeded. enable
 * writes the whole entry anew, isEnabled looks for the exact Exec line that enable would write,
 * and disable removes the file. All three ask filePath for the location on each call, so they
 * follow the current environment.
 */
#include "core/platform/autostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>

#include <algorithm>

Q_LOGGING_CATEGORY(lcAutostart, "velto.platform", QtInfoMsg)

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

// The entry is a text file with one key per line, so a line break inside a value would begin a new
// key. Text with unpaired surrogates is refused as well, because it has no UTF-8 form.
bool hasControlCharacters(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    }
    return !text.isValidUtf16();
}

// One argument of an Exec key: quoted when it holds any reserved character, with the characters
// that stay special inside quotes escaped, and "%" doubled so that no field code appears.
QString execArgument(QString arg)
{
    // Done first and for unquoted arguments too, as "%" is not in the reserved set: 50% becomes
    // 50%% without quotes.
    arg.replace(u'%', u"%%"_s);
    static const QString reserved = u" \t\"'\\><~|&;$*?#()`"_s;
    // An empty argument needs quotes, or it would vanish between the spaces of the joined command.
    const bool quote = arg.isEmpty() || std::any_of(arg.begin(), arg.end(),
                                                    [](QChar c) { return reserved.contains(c); });
    if (!quote)
        return arg;
    QString quoted;
    for (const QChar c : std::as_const(arg)) {
        // The argument a$b c comes out as "a\$b c" with its quotes. One backslash becomes two here
        // and four in the file, because setup doubles them again.
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    return u'"' + quoted + u'"';
}

// An XDG autostart entry: "<name as a file name>.desktop" in "autostart" of the user's
// configuration folder, replaced atomically.
class XdgAutostart final : public Autostart
{
public:
    bool setup(const QString &name, const QString &executable,
               const QStringList &arguments) override
    {
        // Cleared first, so a failed setup also disables what an earlier successful one had
        // prepared.
        m_ready = false;
        if (name.trimmed().isEmpty() || hasControlCharacters(name) ||
            !QDir::isAbsolutePath(executable) || hasControlCharacters(executable)) {
            return false;
        }
        QStringList exec{execArgument(executable)};
        for (const QString &arg : arguments) {
            if (hasControlCharacters(arg))
                return false;
            exec.append(execArgument(arg));
        }
        // The string escape of desktop entry values comes on top of the quoting rule.
        m_exec = exec.join(u' ').replace(u'\\', u"\\\\"_s);
        // The name is not a command line, so it gets the string escape but no quoting.
        m_name = QString(name).replace(u'\\', u"\\\\"_s);
        QString fileName;
        // Everything but ASCII letters and digits becomes a dash: "My App 2" gives
        // "my-app-2.desktop". No slash or dot from the name can reach the path, but "A B" and
        // "A-B" share one file.
        for (const QChar c : name.toLower()) {
            fileName += (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ? c : u'-';
        }
        m_fileName = fileName + u".desktop"_s;
        m_ready = true;
        return true;
    }

    [[nodiscard]] bool isEnabled() override
    {
        if (!m_ready)
            return false;
        const QString path = filePath();
        // enable creates a regular file, so a link in its place counts as not enabled and is not
        // read.
        if (path.isEmpty() || QFileInfo(path).isSymLink())
            return false;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        // Present only when it still starts this program (it may have moved since).
        const QByteArray expected = "Exec=" + m_exec.toUtf8();
        // The whole line has to match, so a changed path or argument reads as disabled until
        // enable rewrites the entry.
        for (const QByteArray &line : file.readAll().split('\n')) {
            if (line == expected)
                return true;
        }
        return false;
    }

    bool enable() override
    {
        const QString path = filePath();
        // The folder has to exist beforehand, since QSaveFile does not create it; mkpath also
        // succeeds when it is already there.
        if (!m_ready || path.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath()))
            return false;
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        // Both values go into one arg call. With two chained calls, a name containing "%2" would
        // have the command inserted into it.
        const QString entry =
            u"[Desktop Entry]\nType=Application\nName=%1\nExec=%2\n"
            u"Terminal=false\nX-GNOME-Autostart-enabled=true\n"_s.arg(m_name, m_exec);
        // The result is not checked here because commit fails after a write error and then leaves
        // the old entry in place.
        file.write(entry.toUtf8());
        if (!file.commit()) {
            qCWarning(lcAutostart) << "[autostart] cannot write the entry";
            return false;
        }
        return true;
    }

    bool disable() override
    {
        const QString path = filePath();
        if (!m_ready || path.isEmpty())
            return false;
        const QFileInfo info(path);
        // exists follows links and is false for a dangling one, hence the second test. An entry
        // that is already gone counts as success.
        if (!info.exists() && !info.isSymLink())
            return true;
        return QFile::remove(path);
    }

private:
    [[nodiscard]] QString filePath() const
    {
        QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
        // An unset or relative XDG_CONFIG_HOME falls back to ".config" under HOME. If HOME is not
        // absolute either, the empty result makes the callers return false.
        if (!QDir::isAbsolutePath(base)) {
            const QString home = qEnvironmentVariable("HOME");
            if (!QDir::isAbsolutePath(home))
                return {};
            base = home + u"/.config"_s;
        }
        return base + u"/autostart/"_s + m_fileName;
    }

    bool m_ready = false;
    QString m_name;
    QString m_exec;
    QString m_fileName;
};

} // namespace

std::unique_ptr<Autostart> Autostart::createSystem()
{
    return std::make_unique<XdgAutostart>();
}

} // namespace velto::core
