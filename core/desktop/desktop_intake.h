#pragma once

#include <QObject>
#include <QUrl>

namespace velto::core {

// Work that later launches of the program hand over through the runner. For now its links: a
// second start with a link argument (the browser's sign-in callback) puts the link on
// linkReceived; the first launch's links are not put there.
class DesktopIntake final : public QObject
{
    Q_OBJECT
public:
    static DesktopIntake &instance();

    // Hands over a link of a forwarded launch to the listeners.
    void addLink(const QUrl &link);

Q_SIGNALS:
    void linkReceived(const QUrl &link);
};

} // namespace velto::core
