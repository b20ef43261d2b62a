#pragma once

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

namespace velto::center {

class CenterApi;

// The activity tracker's page: the tabs the user's tracker rights open, in order.
// Not final: QML derives from the types it creates.
class TrackerScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // [{key, label}] of "Saya", "Tim", "Domain" and "Pengingat", each only with its right.
    Q_PROPERTY(QVariantList tabs READ tabs CONSTANT)
    // All four tabs: the bar scrolls from the leading edge; fewer share its width.
    Q_PROPERTY(bool scrolls READ scrolls CONSTANT)
    // The restricted-access panel shown without any tab.
    Q_PROPERTY(QVariantMap forbidden READ forbidden CONSTANT)

public:
    explicit TrackerScreenState(QObject *parent = nullptr);
    explicit TrackerScreenState(const CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] QVariantList tabs() const { return m_tabs; }
    [[nodiscard]] bool scrolls() const { return m_tabs.size() >= 4; }
    [[nodiscard]] static QVariantMap forbidden();

private:
    QVariantList m_tabs;
};

} // namespace velto::center
