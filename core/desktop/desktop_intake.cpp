#include "core/desktop/desktop_intake.h"

#include "core/clock.h"
#include "core/desktop/crash_log.h"
#include "core/logging.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMetaMethod>
#include <QRegularExpression>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

constexpr std::array kActions = {u"share", u"open", u"chat", u"drive",
                                 u"pdf",   u"ocr",  u"ai",   u"photo"};
// Longer names than these are no file the program opens; they are dropped before any look-up.
constexpr qsizetype kMaxPathLength = 4096;
constexpr qsizetype kMaxNameLength = 255;

const QRegularExpression &linkPattern()
{
    static const QRegularExpression re(u"^[a-zA-Z][a-zA-Z0-9+.-]+:"_s);
    return re;
}

const QRegularExpression &rootedPattern()
{
    static const QRegularExpression re(uR"(^([a-zA-Z]:[\\/]|\\\\))"_s);
    return re;
}

const QRegularExpression &drivePattern()
{
    static const QRegularExpression re(uR"(^[a-zA-Z]:[\\/])"_s);
    return re;
}

// Names that Windows maps to devices in every folder, with or without an extension.
bool isDeviceName(QString segment)
{
    static const QRegularExpression re(
        u"^(con|prn|aux|nul|com[0-9]|lpt[0-9]|conin\\$|conout\\$)$"_s,
        QRegularExpression::CaseInsensitiveOption);
    const qsizetype dot = segment.indexOf(u'.');
    if (dot >= 0)
        segment.truncate(dot);
    while (segment.endsWith(u' '))
        segment.chop(1);
    return re.match(segment).hasMatch();
}

bool isPseudoFileTree(const QString &path)
{
    for (const auto &prefix : {u"/dev"_s, u"/proc"_s, u"/sys"_s}) {
        if (path == prefix || path.startsWith(prefix + u'/'))
            return true;
    }
    return false;
}

// Whether a path from outside may be looked up at all: no parent segments, no device names or
// device namespaces, no control characters or undecodable text, no overlong names.
bool isPlausiblePath(const QString &path)
{
    if (path.isEmpty() || path.size() > kMaxPathLength || !path.isValidUtf16())
        return false;
    for (const QChar c : path) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QChar::ReplacementCharacter)
            return false;
    }
    if (path.startsWith(uR"(\\.\)"_s) || path.startsWith(uR"(\\?\)"_s) ||
        path.startsWith(u"//./"_s) || path.startsWith(u"//?/"_s) || isPseudoFileTree(path))
        return false;
    static const QRegularExpression separators(uR"([\\/])"_s);
    const QStringList segments = path.split(separators, Qt::SkipEmptyParts);
    for (const QString &segment : segments) {
        if (segment == u".."_s || segment.size() > kMaxNameLength || isDeviceName(segment))
            return false;
    }
    return QDir::isAbsolutePath(path);
}

// The full path of an existing regular file (links followed) that an argument names, or
// nothing.
std::optional<QString> resolveFile(const QString &arg, const std::optional<QString> &cwd)
{
    QString path = arg;
    const bool rooted = rootedPattern().match(arg).hasMatch() || arg.startsWith(u'/');
    if (!rooted && cwd && !cwd->isEmpty())
        path = *cwd + QDir::separator() + arg;
    if (!isPlausiblePath(path))
        return std::nullopt;
    const QFileInfo info(path);
    if (!info.isFile())
        return std::nullopt;
    // A link may lead into a device tree that the name itself did not show.
    const QString target = info.canonicalFilePath();
    if (target.isEmpty() || isPseudoFileTree(target))
        return std::nullopt;
    return path;
}

} // namespace

QString DesktopFiles::toString() const
{
    return u"DesktopFiles(%1, [%2])"_s.arg(action, paths.join(u", "_s));
}

DesktopIntake::DesktopIntake(QObject *parent) : QObject(parent) {}

DesktopIntake::~DesktopIntake() = default;

DesktopIntake &DesktopIntake::instance()
{
    static DesktopIntake intake;
    return intake;
}

DesktopIntake::Parsed DesktopIntake::parseArgs(const QStringList &args,
                                               const std::optional<QString> &cwd)
{
    Parsed parsed{u"share"_s, {}, {}};
    for (const QString &raw : args) {
        const QString arg = raw.trimmed();
        if (arg.isEmpty())
            continue;
        if (arg.startsWith(u"--action="_s)) {
            const QString value = arg.mid(9).toLower();
            if (std::find(kActions.begin(), kActions.end(), value) != kActions.end())
                parsed.action = value;
            continue;
        }
        if (arg.startsWith(u"--"_s))
            continue;
        // "Open with" hands files over as file addresses; only those of this machine are files,
        // and they pass the same checks as plain paths.
        if (arg.startsWith(u"file:"_s, Qt::CaseInsensitive)) {
            const QUrl url(arg, QUrl::StrictMode);
            const auto path = url.isValid() && url.isLocalFile() && url.host().isEmpty()
                                  ? resolveFile(url.toLocalFile(), std::nullopt)
                                  : std::nullopt;
            if (path && !parsed.paths.contains(*path))
                parsed.paths.append(*path);
            continue;
        }
        // A file that exists is a file, even when its name reads like a link ("memo:1.txt").
        const auto path = resolveFile(arg, cwd);
        if (!path && linkPattern().match(arg).hasMatch() && !drivePattern().match(arg).hasMatch()) {
            const QUrl link(arg, QUrl::StrictMode);
            if (link.isValid())
                parsed.links.push_back(link);
            continue;
        }
        if (path && !parsed.paths.contains(*path))
            parsed.paths.append(*path);
    }
    return parsed;
}

void DesktopIntake::receive(const QStringList &args, const std::optional<QString> &cwd,
                            bool forwarded)
{
    Parsed parsed = parseArgs(args, cwd);
    if (!args.isEmpty()) {
        CrashLog::instance().write(u"intake"_s, {{u"action"_s, parsed.action},
                                                 {u"files"_s, int(parsed.paths.size())},
                                                 {u"links"_s, int(parsed.links.size())},
                                                 {u"forwarded"_s, forwarded}});
    }
    if (forwarded) {
        for (const QUrl &link : parsed.links)
            addLink(link);
    }
    if (parsed.paths.isEmpty())
        return;
    if (m_pending && m_pending->action == parsed.action) {
        for (const QString &path : std::as_const(parsed.paths)) {
            if (!m_pending->paths.contains(path))
                m_pending->paths.append(path);
        }
    } else {
        flushPending();
        m_pending = DesktopFiles{parsed.action, std::move(parsed.paths)};
    }
    restartTimer();
}

void DesktopIntake::start(const QStringList &args)
{
    receive(args, QDir::currentPath(), false);
}

std::vector<DesktopFiles> DesktopIntake::takeBacklog()
{
    return std::exchange(m_backlog, {});
}

namespace {
DesktopIntake::ShareListener &intakeShareListener()
{
    static DesktopIntake::ShareListener listener;
    return listener;
}
} // namespace

void DesktopIntake::setShareListener(ShareListener listener)
{
    intakeShareListener() = std::move(listener);
}

std::unique_ptr<QObject> DesktopIntake::listenForShares(std::function<QSet<QString>()> featureKeys)
{
    if (!intakeShareListener())
        return nullptr;
    return intakeShareListener()(std::move(featureKeys));
}

void DesktopIntake::addLink(const QUrl &link)
{
    Q_EMIT linkReceived(link);
}

void DesktopIntake::restartTimer()
{
    if (!m_timer) {
        m_timer = Clock::instance().createTimer();
        connect(m_timer.get(), &ClockTimer::timeout, this, &DesktopIntake::flushPending);
    }
    m_timer->stop();
    m_timer->start(kCoalesce);
}

void DesktopIntake::flushPending()
{
    if (m_timer)
        m_timer->stop();
    if (auto batch = std::exchange(m_pending, std::nullopt))
        emitBatch(std::move(*batch));
}

void DesktopIntake::emitBatch(DesktopFiles batch)
{
    const bool listener = isSignalConnected(QMetaMethod::fromSignal(&DesktopIntake::filesReceived));
    CrashLog::instance().write(u"intake"_s, {{u"emit"_s, batch.action},
                                             {u"files"_s, int(batch.paths.size())},
                                             {u"listener"_s, listener}});
    qCDebug(lcDesktop) << "[intake]" << batch.action << batch.paths.size() << "files";
    if (!listener) {
        // Nobody may ever take them (the share intake is not up yet, or never comes up): keep
        // the newest, so that launches repeated meanwhile cannot grow memory without bound.
        if (m_backlog.size() >= kMaxBacklog) {
            qCWarning(lcDesktop) << "[intake] backlog full, oldest batch dropped:"
                                 << m_backlog.front().action << m_backlog.front().paths.size()
                                 << "files";
            m_backlog.erase(m_backlog.begin());
        }
        m_backlog.push_back(std::move(batch));
    } else
        Q_EMIT filesReceived(batch);
}

} // namespace velto::core

#include "moc_desktop_intake.cpp"
