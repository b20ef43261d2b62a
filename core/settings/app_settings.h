#pragma once

#include <QObject>
#include <QSet>
#include <QStringList>
#include <QtQmlIntegration/qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

namespace velto::core {

// The user-interface preferences local to this installation (theme mode, reduced motion,
// finished tours, dismissed tips), loaded once at start and written back to Prefs on change.
class AppSettings final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Light, dark or following the platform.
    Q_PROPERTY(ThemeMode themeMode READ themeMode NOTIFY themeModeChanged)
    // The user asked for reduced motion.
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY reduceMotionChanged)
    // Identifiers of the one-time tips the user dismissed, in the order dismissed.
    Q_PROPERTY(QStringList tipsSeen READ tipsSeen NOTIFY tipsSeenChanged)

public:
    enum class ThemeMode { System, Light, Dark };
    Q_ENUM(ThemeMode)

    // A fresh set of settings at their defaults (tests; the program uses instance()). Not
    // default-constructible on purpose: Qt 6.4 would then construct a QML singleton of its own
    // instead of calling create().
    explicit AppSettings(QObject *parent);

    static AppSettings &instance();
    // Replaces the process settings (tests); nullptr restores the default.
    static void setInstance(AppSettings *settings);
    static AppSettings *create(QQmlEngine *, QJSEngine *);

    // Reads the stored values; a store failure propagates (the defaults stay in force).
    void init();

    [[nodiscard]] ThemeMode themeMode() const { return m_themeMode; }
    [[nodiscard]] bool reduceMotion() const { return m_reduceMotion; }
    [[nodiscard]] QStringList tipsSeen() const { return m_tipsSeen; }

    // Publishes the mode at once, then stores it. Throws PrefsError.
    void setThemeMode(ThemeMode mode);
    // Stores only a real change. Throws PrefsError.
    void setReduceMotion(bool on);
    // Whether the tour is finished on this installation.
    Q_INVOKABLE [[nodiscard]] bool tourDone(const QString &id) const;
    // Stores the set only when id is new. Throws PrefsError.
    void markTourDone(const QString &id);
    // Records a dismissed tip; a store failure is logged, never thrown.
    Q_INVOKABLE void markTipSeen(const QString &id);
    // Forgets every finished tour and dismissed tip. Throws PrefsError.
    void resetOnboarding();

    [[nodiscard]] static QString modeName(ThemeMode mode);

Q_SIGNALS:
    void themeModeChanged();
    void reduceMotionChanged();
    void tipsSeenChanged();

private:
    ThemeMode m_themeMode = ThemeMode::System;
    bool m_reduceMotion = false;
    QSet<QString> m_toursDone;
    QStringList m_tipsSeen;
};

} // namespace velto::core
