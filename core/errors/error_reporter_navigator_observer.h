#pragma once

#include <QString>
#include <QStringList>

namespace velto::core {

// The recent navigation stack as route names, attached to every error report ("nav").
class ErrorReporterNavigatorObserver final
{
public:
    // A route was pushed; the list keeps the newest 30 names.
    void didPush(const QString &routeName);
    // The top route was popped or removed.
    void didPop();
    void didRemove() { didPop(); }
    // The top route was replaced by another.
    void didReplace(const QString &newRouteName);

    // The last four names joined with " > ", prefixed by "… > " when there are more.
    [[nodiscard]] QString describe() const;
    [[nodiscard]] const QStringList &names() const { return m_names; }

private:
    QStringList m_names;
};

} // namespace velto::core
