/*
 * Keeps the launch link for whoever asks and signals the links that arrive later; setting the
 * launch link emits nothing, so listeners must read initialLink() themselves.
 */
#include "core/platform/app_links.h"

using namespace Qt::Literals::StringLiterals;

namespace velto::core {

AppLinks &AppLinks::instance()
{
    static AppLinks links;
    return links;
}

void AppLinks::setLaunchArguments(const QStringList &arguments)
{
    // Cleared first, so a call that finds no link leaves none from an earlier call.
    m_initial.reset();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QUrl link(arguments[i].trimmed(), QUrl::StrictMode);
        if (link.isValid() && link.scheme() == u"veltoone"_s) {
            m_initial = link;
            return;
        }
    }
}

void AppLinks::deliver(const QUrl &link)
{
    Q_EMIT linkReceived(link);
}

} // namespace velto::core

#include "moc_app_links.cpp"
