#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace velto::forms {

// Registers the forms pages under "/forms" with the router.
void install();

// Which forms page a location under "/forms" opens, and the locations the module builds.
class FormsRoutes final : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(FormsLinks)
    QML_SINGLETON
public:
    static FormsRoutes &instance();
    static FormsRoutes *create(QQmlEngine *, QJSEngine *);

    // {"screen": "home" | "new" | "fill" | "edit" | "responses" | "unknown", "param": the slug
    // or id percent-decoded}; children are matched in that order.
    Q_INVOKABLE static QVariantMap target(const QString &location);
    // "/forms/fill/<slug>", "/forms/<id>/edit", "/forms/<id>/responses", each value one segment.
    Q_INVOKABLE static QString fillLocation(const QString &slug);
    Q_INVOKABLE static QString editLocation(const QString &id);
    Q_INVOKABLE static QString responsesLocation(const QString &id);

private:
    using QObject::QObject;
};

} // namespace velto::forms
