#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUrl>

#include <optional>

namespace velto::core {

// Takes the links that reach the program from outside (the program's own scheme, the service's
// web links) and hands game-room invites to the queue of outside opens; every other link is
// left to its own handler. The same invite arriving through two channels at once opens once.
class AppLinkIntake final : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kRepeatMs = 3000;

    explicit AppLinkIntake(QObject *parent = nullptr);
    static AppLinkIntake &instance();

    // Listens to the links the system and later launches hand over, and takes the launch link;
    // once.
    void start();
    // Whether the link was an invite (and so was taken).
    bool handle(const QUrl &uri);
    // The location of the invite a link carries, or nothing.
    [[nodiscard]] static std::optional<QString> routeFor(const QUrl &uri);

private:
    bool m_started = false;
    std::optional<QString> m_lastRoute;
    QDateTime m_lastAt;
};

// Opens text in the program when it is an invite link (true); false leaves it to the browser.
bool openInAppLink(const QString &text);

} // namespace velto::core
