/*
 * Keeps a capped list of route names and renders its tail as a short text.
 */
#include "core/errors/error_reporter_navigator_observer.h"

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {
constexpr qsizetype kMaxNames = 30;
constexpr qsizetype kDescribed = 4;
} // namespace

void ErrorReporterNavigatorObserver::didPush(const QString &routeName)
{
    m_names.append(routeName);
    if (m_names.size() > kMaxNames)
        m_names.removeFirst();
}

void ErrorReporterNavigatorObserver::didPop()
{
    if (!m_names.isEmpty())
        m_names.removeLast();
}

void ErrorReporterNavigatorObserver::didReplace(const QString &newRouteName)
{
    // On an empty list the pop does nothing, so the new name is still added.
    didPop();
    m_names.append(newRouteName);
}

QString ErrorReporterNavigatorObserver::describe() const
{
    // With a, b, c, d, e this gives "… > b > c > d > e".
    if (m_names.size() > kDescribed)
        return u"… > "_s + m_names.mid(m_names.size() - kDescribed).join(u" > "_s);
    return m_names.join(u" > "_s);
}

} // namespace velto::core
