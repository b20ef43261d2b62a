#pragma once

#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>

#include <chrono>

class QQmlEngine;
class QJSEngine;

namespace velto::core {

class AppSettings;

// The reduced-motion rule: animated parts of the UI (page transitions, entrance and fade-in
// effects, shimmer) ask it and show their end state at once when motion is reduced.
class Motion final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Animations are left out: the user's setting, else the platform's wish.
    Q_PROPERTY(bool reduced READ isReduced NOTIFY reducedChanged)

public:
    static Motion &instance();
    static Motion *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] static bool reduced();
    // Zero when motion is reduced, else duration.
    [[nodiscard]] static std::chrono::milliseconds
    of(std::chrono::milliseconds duration = std::chrono::milliseconds(200));
    // The QML form of of(), in milliseconds.
    Q_INVOKABLE [[nodiscard]] int duration(int ms = 200) const;

    [[nodiscard]] bool isReduced() const { return reduced(); }
    // Follows the reduce-motion setting of settings (the process settings at creation; tests
    // that install other settings call it again).
    void follow(AppSettings &settings);

Q_SIGNALS:
    void reducedChanged();

private:
    Motion();
    QMetaObject::Connection m_connection;
};

} // namespace velto::core
