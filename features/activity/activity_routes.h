#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

namespace velto::activity {

// The page a location under "/activity" opens and what it hands that page.
struct ActivityRouteMatch
{
    // "home", "record", "import", "settings", "challenge" or "detail".
    QString screen;
    QString id;         // the challenge's or the activity's id
    QString tab;        // home and import: the tab to open ("" when absent)
    QString sport;      // record: the sport key to preselect
    QString section;    // settings: the section to show first
    QStringList files;  // import: every "file" value, in order
    bool share = false; // detail: true only for share=1

    friend bool operator==(const ActivityRouteMatch &, const ActivityRouteMatch &) = default;
};

// The sport pages' part of the router: which page a location opens. The fixed pages come before
// an activity's id, so "/activity/record" never opens an activity named "record".
[[nodiscard]] std::optional<ActivityRouteMatch> matchActivityRoute(const QUrl &location);

// matchActivityRoute() for the route group's view.
class ActivityRoute final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static ActivityRoute &instance();
    static ActivityRoute *create(QQmlEngine *, QJSEngine *);

    // {"screen", "id", "tab", "sport", "section", "files", "share"}; "screen" is "" for a
    // location no sport page has.
    Q_INVOKABLE static QVariantMap match(const QString &location);

private:
    ActivityRoute() = default;
};

// Registers the sport pages with the router and wires the recorder's process-wide parts.
void install();

} // namespace velto::activity
