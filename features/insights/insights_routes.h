#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQmlIntegration>

class QQmlEngine;
class QJSEngine;

namespace velto::insights {

// Gives the router the compliance, tender and project dashboard pages. Call once at start-up.
void install();

// Which Insights page a location opens, and the locations the pages push.
class InsightsLinks final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static InsightsLinks &instance();
    static InsightsLinks *create(QQmlEngine *, QJSEngine *);

    // {screen, id, tab, week, gate}: screen is one of "compliance", "complianceScan",
    // "complianceNew", "complianceItem", "tenders", "tenderNew", "tenderSources",
    // "tenderSettings", "tender", "projects", "project" or "unknown".
    Q_INVOKABLE static QVariantMap target(const QString &location);
    Q_INVOKABLE static QString complianceItem(const QString &id);
    Q_INVOKABLE static QString tender(const QString &id);
    Q_INVOKABLE static QString project(const QString &id, const QString &week = {});

private:
    using QObject::QObject;
};

} // namespace velto::insights
