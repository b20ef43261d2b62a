#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

namespace velto::jobs {

// The job board's routing rule as the views read it.
class JobsUi final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static JobsUi &instance();
    static JobsUi *create(QQmlEngine *, QJSEngine *);

    // The slug of a "/jobs/<slug>" location, or empty for the list itself.
    Q_INVOKABLE [[nodiscard]] static QString slugOf(const QString &location);

private:
    JobsUi() = default;
};

} // namespace velto::jobs
