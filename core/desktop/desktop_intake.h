#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velto::core {

class ClockTimer;

// One batch of files handed to the program: what to do with them and their full paths (existing
// regular files, no duplicates, in arrival order).
struct DesktopFiles
{
    QString action;
    QStringList paths;

    // "DesktopFiles(<action>, [<path>, <path>])", for logs.
    [[nodiscard]] QString toString() const;
    friend bool operator==(const DesktopFiles &, const DesktopFiles &) = default;
};

// Turns launch command lines into work: files opened with the program or dropped on it (grouped
// into batches while they arrive in quick succession), the action asked for them, and the links
// that later launches hand over. Batches emitted while nobody listens wait in a backlog.
class DesktopIntake final : public QObject
{
    Q_OBJECT
public:
    // Launches that carry files within this span of each other form one batch.
    static constexpr std::chrono::milliseconds kCoalesce{900};
    // Batches kept for a listener that has not come yet; older ones are dropped beyond this.
    static constexpr std::size_t kMaxBacklog = 32;

    struct Parsed
    {
        QString action;
        std::vector<QUrl> links;
        QStringList paths;
    };

    explicit DesktopIntake(QObject *parent = nullptr);
    ~DesktopIntake() override;

    static DesktopIntake &instance();

    // Reads one launch's arguments; relative paths are looked up in cwd. Paths that are hostile
    // (parent segments, device names, overlong or undecodable names) or do not name an existing
    // regular file are left out.
    [[nodiscard]] static Parsed parseArgs(const QStringList &args,
                                          const std::optional<QString> &cwd);

    // Takes one launch: forwarded ones come from a later start of the program (their links go to
    // linkReceived), the others are the first launch or a drop.
    void receive(const QStringList &args, const std::optional<QString> &cwd,
                 bool forwarded = false);
    // The first launch: its arguments with the process's working directory.
    void start(const QStringList &args);

    // The batches emitted while nobody listened to filesReceived, in order; empties the backlog.
    [[nodiscard]] std::vector<DesktopFiles> takeBacklog();

    // How the share intake starts listening for batches with the user's feature keys; the
    // object it answers is the subscription (deleting it stops the intake).
    using ShareListener =
        std::function<std::unique_ptr<QObject>(std::function<QSet<QString>()> featureKeys)>;
    static void setShareListener(ShareListener listener);
    // Starts the share intake, when one is installed; null otherwise.
    [[nodiscard]] static std::unique_ptr<QObject>
    listenForShares(std::function<QSet<QString>()> featureKeys);

    // Hands over a link of a forwarded launch to the listeners.
    void addLink(const QUrl &link);

Q_SIGNALS:
    // A batch of files is ready.
    void filesReceived(const velto::core::DesktopFiles &files);
    void linkReceived(const QUrl &link);

private:
    void restartTimer();
    void flushPending();
    void emitBatch(DesktopFiles batch);

    std::optional<DesktopFiles> m_pending;
    std::unique_ptr<ClockTimer> m_timer;
    std::vector<DesktopFiles> m_backlog;
};

} // namespace velto::core
