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

// The import screen reads a "file" value only when the program itself handed that path over:
// files opened with the program at launch and files sent through its share intake. Any other
// location (a tapped notification, a link in a message) names paths that are never read.
void grantImportFiles(const QStringList &paths);
// The paths of files that were handed over, in order; every other one is left out.
[[nodiscard]] QStringList grantedImportFiles(const QStringList &paths);
// Forgets every handed-over path (tests).
void resetImportGrants();

// matchActivityRoute() for the route group's view; the import screen's files are the granted
// ones only.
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
