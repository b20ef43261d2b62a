#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

class QQmlEngine;
class QJSEngine;

namespace velto::insights {

// The compliance and tender words, colours and tiles as the views reach them.
class InsightsUi final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static InsightsUi &instance();
    static InsightsUi *create(QQmlEngine *, QJSEngine *);

    // A palette name ("ok", "brown", "accent", ...) as the colour in force.
    Q_INVOKABLE static QColor color(const QString &name);
    // The tile of one compliance item: {id, icon, tone, title, subtitle, meta, chip, chipTone,
    // badge, badgeTone}.
    Q_INVOKABLE static QVariantMap complianceTile(const QVariant &item, bool showStatus);
    // The tile of one tender record, its time left counted from now (see tenderTile).
    Q_INVOKABLE static QVariantMap tenderTile(const QVariant &tender);
    // A day as "d MMM yyyy".
    Q_INVOKABLE static QString fmtDay(const QString &day);
    // "999+" from a thousand on, else the count; "" for none.
    Q_INVOKABLE static QString countText(const QVariant &count);
    // The history of a record: [{title, line, note}].
    Q_INVOKABLE static QVariantList timeline(const QVariant &events);

private:
    using QObject::QObject;
};

} // namespace velto::insights
