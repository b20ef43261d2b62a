#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>

namespace velto::core {
class ClockTimer;
}

namespace velto::mobility {

// The destination search of a new trip: places by name, near the user's position when it is
// known. A search waits 400 ms after the last change of the text and needs 3 characters.
class PlaceSearchState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList results READ results NOTIFY changed)
    Q_PROPERTY(bool searching READ searching NOTIFY changed)

public:
    static constexpr int kDebounceMs = 400;

    explicit PlaceSearchState(QObject *parent = nullptr);
    ~PlaceSearchState() override;

    [[nodiscard]] QVariantList results() const { return m_results; }
    [[nodiscard]] bool searching() const { return m_running > 0; }

    // The point to search near; none (no position) sends the search without it.
    Q_INVOKABLE void setNear(double lat, double lng);
    Q_INVOKABLE void clearNear();
    // Every change of the field's text.
    Q_INVOKABLE void search(const QString &text);
    // The sheet closes: no search starts after this.
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void changed();

private:
    void run();

    std::unique_ptr<core::ClockTimer> m_timer;
    QString m_text;
    std::optional<std::pair<double, double>> m_near;
    QVariantList m_results;
    int m_running = 0;
    // Numbers the searches sent: an answer older than the one shown is dropped.
    int m_sent = 0;
    int m_shown = 0;
};

} // namespace velto::mobility
