#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

namespace velto::usage {

// The usage screens' texts: durations, feature names, day labels, and the tracker's switch.
class UsageUi final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Full statistics are on (the tracker's choice).
    Q_PROPERTY(bool enabled READ isEnabled NOTIFY enabledChanged)

public:
    static UsageUi &instance();
    static UsageUi *create(QQmlEngine *, QJSEngine *);

    // Milliseconds (integer, real or nothing) as "0 m", "< 1 m", "59 m", "1 j 15 m".
    Q_INVOKABLE [[nodiscard]] static QString formatScreenTime(const QVariant &value);
    // A feature key's display name ("Lainnya" for none).
    Q_INVOKABLE [[nodiscard]] static QString usageLabel(const QVariant &key);
    // The two-letter weekday of a day text ("Sen"), empty when it does not read.
    Q_INVOKABLE [[nodiscard]] static QString dayShort(const QString &day);
    // "Sen, 28 Des", or the day as given when it does not read.
    Q_INVOKABLE [[nodiscard]] static QString dayLabel(const QVariant &day);
    // A fraction as an Indonesian percentage ("98,5%"), "—" for nothing.
    Q_INVOKABLE [[nodiscard]] static QString percent(const QVariant &fraction);
    // A funnel's flow and step as shown ("Gabung meeting", "Masuk ruang"), else the key itself.
    // The flows of the overview's "funnels" map, in the server's order.
    Q_INVOKABLE [[nodiscard]] static QStringList flowsOf(const QVariant &funnels);
    Q_INVOKABLE [[nodiscard]] static QString flowName(const QString &flow);
    Q_INVOKABLE [[nodiscard]] static QString stepName(const QString &step);

    // Which usage page a location shows: {page: "time" | "stats" | "user" | "", sub, days}; the
    // per-user page reads its days from the query, 30 when absent or not a number.
    Q_INVOKABLE [[nodiscard]] static QVariantMap placeOf(const QString &location);

    [[nodiscard]] bool isEnabled() const;
    Q_INVOKABLE void setEnabled(bool enabled);

Q_SIGNALS:
    void enabledChanged();

private:
    UsageUi();
};

} // namespace velto::usage
