#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::engage {

// The limits of picking a local date and then a time: where the pickers start and which days
// they offer.
struct DateTimeLimits
{
    QDateTime start;
    QDate first;
    QDate last;

    // From the value to start at (invalid: a day from now) and the earliest day (invalid: 1
    // January of the earlier of the start's year and last year).
    [[nodiscard]] static DateTimeLimits of(const QDateTime &initial, const QDate &first,
                                           const QDateTime &now);
};

// The state of the date-then-time picking pair: the limits for the day picker and the start of
// the time picker, and the local date-time the two picks make.
class DateTimePickState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString firstDay READ firstDay NOTIFY changed)
    Q_PROPERTY(QString lastDay READ lastDay NOTIFY changed)
    Q_PROPERTY(QString startDay READ startDay NOTIFY changed)
    Q_PROPERTY(QString startTime READ startTime NOTIFY changed)
public:
    using QObject::QObject;

    [[nodiscard]] QString firstDay() const;
    [[nodiscard]] QString lastDay() const;
    [[nodiscard]] QString startDay() const;
    [[nodiscard]] QString startTime() const;

    // Sets the limits for a pick starting at initial (invalid: none) with first as the earliest
    // day (invalid: none).
    Q_INVOKABLE void begin(const QDateTime &initial, const QDateTime &first);
    // The local date-time of a picked day ("yyyy-MM-dd") and time, seconds zero.
    [[nodiscard]] Q_INVOKABLE QDateTime combine(const QString &day, int hour, int minute) const;

Q_SIGNALS:
    void changed();

private:
    DateTimeLimits m_limits;
};

} // namespace velto::engage
