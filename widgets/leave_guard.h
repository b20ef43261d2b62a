#pragma once

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>

class QQuickItem;

namespace velto::core {

class SafeGoRouter;

// Keeps a page with unsaved work from being left unasked: while active, every way out of the
// page (its own back arrow through tryLeave, and the router's ways: Escape, Alt+Left, the
// mouse's back button, the sidebar, any go or pop that would take the page away) is held and
// asked() is emitted; the page shows its question and answers with proceed() or cancel().
class LeaveGuard : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The page holds work that leaving would lose.
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
    // A way out is held until the question is answered.
    Q_PROPERTY(bool pending READ isPending NOTIFY pendingChanged)
    // The page's question (its dialog): closed when another navigation makes it void, so that
    // no answer stands over another page with nothing left to let go.
    Q_PROPERTY(QObject *question READ question WRITE setQuestion NOTIFY questionChanged)
public:
    explicit LeaveGuard(QObject *parent = nullptr);
    ~LeaveGuard() override;

    [[nodiscard]] bool isActive() const { return m_active; }
    void setActive(bool active);
    [[nodiscard]] bool isPending() const { return m_routerHeld || static_cast<bool>(m_ownHeld); }
    [[nodiscard]] QObject *question() const { return m_question; }
    void setQuestion(QObject *question);

    // The page's own way out: runs leave at once when nothing would be lost, else holds it and
    // asks.
    Q_INVOKABLE void tryLeave(const QJSValue &leave);
    // The same for a way out the program takes (Escape on a page of an inner page stack).
    void tryLeave(std::function<void()> leave);
    // The guard that holds work in item or below it, or null when nothing there would be lost.
    [[nodiscard]] static LeaveGuard *holdingIn(const QQuickItem *item);
    // The person lets the work go: the held way out runs, and the guard stays quiet until the
    // page has new work. A way out is held only until another navigation runs; then pending
    // turns false (the page closes its question) and proceed() does nothing.
    Q_INVOKABLE void proceed();
    // The person stays: the held way out is dropped.
    Q_INVOKABLE void cancel();
    // The page leaves by its own answer (saved, done): no way out asks until it has new work.
    Q_INVOKABLE void release();

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void activeChanged();
    void pendingChanged();
    void questionChanged();
    // A way out was taken while active: show the question.
    void asked();

private:
    // Finds the router page this guard's page stands in and guards it there; retried on the
    // next turn of the event loop while the page is not yet placed.
    void arm();
    void disarm();
    void routerAsks();
    void routerMoved();

    bool m_active = false;
    bool m_complete = false;
    bool m_released = false;
    bool m_routerHeld = false;
    int m_tries = 0;
    // The page's own way out, held while the question is asked.
    std::function<void()> m_ownHeld;
    QPointer<SafeGoRouter> m_router;
    QPointer<QObject> m_question;
};

} // namespace velto::core
