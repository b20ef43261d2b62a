#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

namespace velto::core {

class AuthController;
class FeaturesController;

// The counts shown on the navigation's badges, by badge key ("work", "chat", "notifications").
class NavBadges final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantMap counts READ counts NOTIFY countsChanged)
public:
    static NavBadges &instance();
    static NavBadges *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] QVariantMap counts() const { return m_counts; }
    // The count under key, 0 without one.
    Q_INVOKABLE [[nodiscard]] int count(const QString &key) const;
    // Publishes a new map only when the count for key changes.
    Q_INVOKABLE void set(const QString &key, int count);
    // Forgets every count (the session's end).
    void clear();

Q_SIGNALS:
    void countsChanged();

private:
    NavBadges() = default;
    QVariantMap m_counts;
};

// The feature keys the signed-in user may see: the registry's entries for the account and its
// feature set, recomputed when either changes; empty without an account.
class VisibleFeatures final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList keys READ keys NOTIFY keysChanged)
public:
    static VisibleFeatures &instance();
    static VisibleFeatures *create(QQmlEngine *, QJSEngine *);

    // Follows the account of auth and the feature set of features.
    void attach(AuthController &auth, FeaturesController &features);
    // Sets the keys directly (tests and previews).
    void setKeys(const QStringList &keys);

    [[nodiscard]] QStringList keys() const { return m_keys; }
    // Whether key is among the visible features.
    Q_INVOKABLE [[nodiscard]] bool enabled(const QString &key) const { return m_set.contains(key); }

Q_SIGNALS:
    void keysChanged();

private:
    VisibleFeatures() = default;
    void recompute();

    AuthController *m_auth = nullptr;
    FeaturesController *m_features = nullptr;
    QStringList m_keys;
    QSet<QString> m_set;
};

// Whether the desktop frame's sidebar is present around the shell: the shell then hides its
// bottom bar and split views count the sidebar's width. The frame sets it.
class SidebarScope final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool present READ present WRITE setPresent NOTIFY presentChanged)
public:
    static SidebarScope &instance();
    static SidebarScope *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] bool present() const { return m_present; }
    void setPresent(bool present);

Q_SIGNALS:
    void presentChanged();

private:
    SidebarScope() = default;
    bool m_present = false;
};

} // namespace velto::core
