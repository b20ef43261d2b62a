#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>

namespace velto::ui {

// How the error view leaves a failed page; installed by the router's owner.
struct ErrorViewNavigation
{
    // Whether the enclosing navigator has a page to go back to.
    std::function<bool()> canGoBack;
    // Asks the navigator to go back (a page may refuse).
    std::function<void()> goBack;
    // Switches the router to a location.
    std::function<void(const QString &)> go;
};

// The state of AppErrorView, shown in place of a part of a screen that failed to build.
class ErrorViewState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The heading of the view.
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    // The explanation below the heading.
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged)

public:
    explicit ErrorViewState(QObject *parent = nullptr);

    [[nodiscard]] const QString &title() const { return m_title; }
    void setTitle(const QString &title);
    [[nodiscard]] const QString &message() const { return m_message; }
    void setMessage(const QString &message);

    // "Coba lagi": builds the failed part again.
    Q_INVOKABLE void retry();
    // "Kembali": back one page when there is one, else home ("/"), else nothing.
    Q_INVOKABLE void back();

    static void setNavigation(ErrorViewNavigation navigation);

Q_SIGNALS:
    void titleChanged();
    void messageChanged();
    // The enclosing boundary should build its content again.
    void retryRequested();

private:
    QString m_title;
    QString m_message;
};

} // namespace velto::ui
