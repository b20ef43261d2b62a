#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQmlIntegration/qqmlintegration.h>

class QQuickWindow;

namespace velto::core {

// Passes the vertical scrolling of the lists inside target to the bottom bar's scroll rule
// (NavBarController::onScroll). The lists are found when the user presses or turns the wheel
// over target, before the list moves, so pages need not announce them.
class ShellScrollWatch : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The content whose lists are watched (the shell's branches).
    Q_PROPERTY(QQuickItem *target READ target WRITE setTarget NOTIFY targetChanged)

public:
    explicit ShellScrollWatch(QObject *parent = nullptr);
    ~ShellScrollWatch() override;

    [[nodiscard]] QQuickItem *target() const { return m_target; }
    void setTarget(QQuickItem *target);

    // Looks for lists below target now (a press or a wheel turn does the same).
    Q_INVOKABLE void scan();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    void targetChanged();

private:
    Q_INVOKABLE void contentMoved();
    void followWindow();
    void collect(QQuickItem *item, int depth);

    struct Watched
    {
        int depth = 0;
        double lastY = 0;
    };

    QPointer<QQuickItem> m_target;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_windowConnection;
    QHash<QObject *, Watched> m_lists;
};

} // namespace velto::core
