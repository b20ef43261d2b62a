#pragma once

#include <QObject>
#include <QtQmlIntegration>

#include <memory>

class QQmlEngine;
class QJSEngine;

namespace velto::core {

class RouterRules;
class SafeGoRouter;

// The application root's state: builds the one router when the root is mounted and holds what
// the root's views read (the router, whether someone is signed in).
class VeltoOneAppState final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(velto::core::SafeGoRouter *router READ router NOTIFY mounted)
    Q_PROPERTY(bool signedIn READ isSignedIn NOTIFY signedInChanged)
public:
    static VeltoOneAppState &instance();
    static VeltoOneAppState *create(QQmlEngine *, QJSEngine *);
    ~VeltoOneAppState() override;

    // Builds and wires the router; called once, right before the root is shown.
    void mount();
    [[nodiscard]] SafeGoRouter *router() const;
    [[nodiscard]] RouterRules *rules() const { return m_rules.get(); }
    [[nodiscard]] bool isSignedIn() const { return m_signedIn; }

Q_SIGNALS:
    void mounted();
    void signedInChanged();

private:
    VeltoOneAppState();

    std::unique_ptr<RouterRules> m_rules;
    bool m_signedIn = false;
};

} // namespace velto::core
