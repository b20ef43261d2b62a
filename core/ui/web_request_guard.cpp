/*
 * Loads a guard function from a shared library at run time and applies it to a web profile
 * together with one origin. The profile and the origin may be set in either order: each setter
 * clears m_active and calls install(), which does nothing until both are usable. m_active turns
 * true only when the function was found and itself returned true.
 */
#include "core/ui/web_request_guard.h"

#include "core/app_paths.h"

#include <QFileInfo>
#include <QLibrary>
#include <QList>
#include <QLoggingCategory>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

Q_LOGGING_CATEGORY(lcWebGuard, "velto.webguard")

using GuardProfile = bool (*)(QObject *, const QList<QUrl> *);

// The guard part's entry, loaded once from beside the application's code (data/ in the program,
// ../data from the tests' code library); null when it is not there.
GuardProfile guardEntry()
{
    // The search runs once, and a failed one is kept too: a library put in place later is not
    // found until the next start.
    static const GuardProfile entry = []() -> GuardProfile {
        const QString folder = AppPaths::codeFolder();
        for (const QString &candidate :
             {folder + u"/libvelto_web_guard.so"_s, folder + u"/../data/libvelto_web_guard.so"_s}) {
            if (!QFileInfo::exists(candidate))
                continue;
            QLibrary library(QFileInfo(candidate).canonicalFilePath());
            // The entry stays valid after library goes out of scope, because destroying a QLibrary
            // does not unload it.
            if (const auto found =
                    reinterpret_cast<GuardProfile>(library.resolve("velto_guard_web_profile")))
                return found;
            qCWarning(lcWebGuard) << "web guard cannot be loaded:" << library.errorString();
        }
        qCWarning(lcWebGuard) << "no web guard beside" << folder;
        return nullptr;
    }();
    return entry;
}

} // namespace

WebRequestGuard::WebRequestGuard(QObject *parent) : QObject(parent) {}

void WebRequestGuard::setProfile(QObject *profile)
{
    if (m_profile == profile)
        return;
    m_profile = profile;
    // Cleared first because install() returns early on a null profile or an origin without a host,
    // which would leave the former result standing.
    m_active = false;
    install();
    Q_EMIT changed();
}

void WebRequestGuard::setOrigin(const QUrl &origin)
{
    if (m_origin == origin)
        return;
    m_origin = origin;
    m_active = false;
    install();
    Q_EMIT changed();
}

void WebRequestGuard::install()
{
    if (!m_profile || !m_origin.isValid() || m_origin.host().isEmpty())
        return;
    const GuardProfile entry = guardEntry();
    const QList<QUrl> origins{m_origin};
    m_active = entry && entry(m_profile, &origins);
    if (!m_active)
        qCWarning(lcWebGuard) << "web view left unguarded: it shows nothing";
}

} // namespace velto::core

#include "moc_web_request_guard.cpp"
