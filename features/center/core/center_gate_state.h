#pragma once

#include <QCoroTask>
#include <QObject>
#include <QVariantMap>
#include <QtQmlIntegration>

namespace velto::center {

class CenterApi;

// Holds a Center page back until the user's Center session is loaded: the cached session opens
// the page at once; otherwise the session is loaded, and a failure shows its panel with a retry.
// Not final: QML derives from the types it creates.
class CenterGateState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The session is there: the page shows.
    Q_PROPERTY(bool ready READ isReady NOTIFY changed)
    // The failure panel, empty while loading or ready: {kind, title, message, button, retry}.
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // The last load failed: the panel shows.
    Q_PROPERTY(bool failed READ isFailed NOTIFY changed)

public:
    explicit CenterGateState(QObject *parent = nullptr);
    CenterGateState(CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] bool isReady() const { return m_ready; }
    [[nodiscard]] QVariantMap failure() const { return m_failure; }
    [[nodiscard]] bool isFailed() const { return !m_failure.isEmpty(); }
    // Loads again after a failure; the failure stays shown meanwhile.
    Q_INVOKABLE void retry();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> load();

    CenterApi &m_api;
    bool m_ready = false;
    bool m_loading = false;
    QVariantMap m_failure;
};

// The failure panel of a caught failure, as the views read it.
[[nodiscard]] QVariantMap failureMap(const std::exception_ptr &error);

} // namespace velto::center
