#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

namespace velto::mobility {

// The one vehicle trip recorded on this device. Its state lives in the preference store under
// "mobility.active.v1" so that it survives a restart; other recorders (the sport recorder) read
// whether a trip is in progress, and every recorder of positions asks the same permission check.
class TripTracker final : public QObject
{
    Q_OBJECT

public:
    static constexpr auto kActiveKey = u"mobility.active.v1";

    static TripTracker &instance();

    // The id of the trip recorded on this device, or none when nothing records. Read from the
    // stored state each time, so a trip started before a restart still counts.
    [[nodiscard]] std::optional<QString> id() const;

    // Whether the position may be read: none, or the Indonesian text telling the user what to
    // fix. A refused permission is asked for once.
    static QCoro::Task<std::optional<QString>> ensurePermissions();

Q_SIGNALS:
    void changed();

private:
    TripTracker() = default;
};

} // namespace velto::mobility
