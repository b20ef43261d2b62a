#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

namespace velto::core {

// Picture-in-picture. The desktop window has none: active follows the native side's "onChanged"
// on "velto/pip", which no desktop runner sends, so it stays false; setAuto does nothing, so that
// call and meeting screens can call it unconditionally.
class Pip final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)
public:
    static Pip &instance();

    [[nodiscard]] bool active() const { return m_active; }
    // Lets the system enter picture-in-picture by itself while media is on screen.
    QCoro::Task<> setAuto(bool enabled);

Q_SIGNALS:
    void activeChanged();

private:
    Pip();
    bool m_active = false;
};

// A foreground service that keeps calls alive in the background. None exists on the desktop:
// start answers false, so callers take the path without one.
class Fgs final
{
public:
    Fgs() = delete;
    static QCoro::Task<bool> start(QString title, QString text,
                                   QStringList types = {QStringLiteral("microphone")});
    static QCoro::Task<> stop();
};

} // namespace velto::core
