#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace velto::assessment {

// Registers the assessment pages under "/assessment" with the router.
void install();

// Which assessment page a location under "/assessment" opens.
class AsmRoutes final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static AsmRoutes &instance();
    static AsmRoutes *create(QQmlEngine *, QJSEngine *);

    // {"screen": "hub" | "history" | "materi" | "test" | "attempt" | "result" | "certificate" |
    // "unknown", "param": the path parameter percent-decoded, "track": the query's track}.
    Q_INVOKABLE static QVariantMap target(const QString &location);

private:
    using QObject::QObject;
};

} // namespace velto::assessment
