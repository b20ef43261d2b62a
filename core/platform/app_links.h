#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace velto::core {

// Links of the program's own scheme "veltoone": the one that launched the program (from the
// launch arguments) and those the system hands to the running program.
class AppLinks final : public QObject
{
    Q_OBJECT
public:
    static AppLinks &instance();

    // Takes the launch link from the program's arguments (argv, the program first): the first
    // argument that is a valid link of the scheme "veltoone".
    void setLaunchArguments(const QStringList &arguments);
    // The link that launched the program, if any.
    [[nodiscard]] std::optional<QUrl> initialLink() const { return m_initial; }
    // Hands a link that the system delivered to the running program to the listeners.
    void deliver(const QUrl &link);

Q_SIGNALS:
    void linkReceived(const QUrl &link);

private:
    std::optional<QUrl> m_initial;
};

} // namespace velto::core
