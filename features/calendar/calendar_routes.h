#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

namespace velto::calendar {

// What the calendar's pages read of their location.
class CalendarRoute final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static CalendarRoute &instance();
    static CalendarRoute *create(QQmlEngine *, QJSEngine *);

    // The decoded value of a query key of an in-app location ("" when absent).
    Q_INVOKABLE static QString query(const QString &location, const QString &key);
    // Whether the location's query has the key at all.
    Q_INVOKABLE static bool has(const QString &location, const QString &key);
    // The page a location under "/calendar" opens: "calendar", "subscribe" or "holidays"; ""
    // for any other path (its query is never looked at).
    Q_INVOKABLE static QString page(const QString &location);

private:
    CalendarRoute() = default;
};

// Registers the calendar's pages with the router. Effective once.
void install();

} // namespace velto::calendar
