#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <functional>
#include <memory>
#include <optional>

namespace velto::center {

class CenterApi;
class FormPageState;

// What every tab of the activity tracker shares: one answer loaded from the server, the skeleton
// until it is there, the error view when it failed, and the fresh start after a change.
class TrackerTabState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The tracker's tabs derive from it")
    // "loading" (the skeleton), "failed" (the error view with retry) or "ready".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)

public:
    ~TrackerTabState() override;

    [[nodiscard]] QString phase() const;
    [[nodiscard]] QVariantMap failure() const { return m_failure; }

    // Pull-to-refresh and retry: loads again; what is shown stays until the answer replaces it.
    Q_INVOKABLE void reload();
    // Starts over from the skeleton: an answer still on its way is dropped.
    virtual void restart();
    // Completes when the load begun now has ended (for the tests).
    QCoro::Task<> load();

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);
    void formRequested(velto::center::FormPageState *form);

protected:
    explicit TrackerTabState(CenterApi &api, QObject *parent);

    // The requests of one load. It reads the state's fields before its first suspension only.
    virtual QCoro::Task<core::Json> fetch() = 0;
    // The answer of the last load, if any.
    [[nodiscard]] const core::Json *data() const { return m_data.get(); }
    // Runs a change with runAction; on success the tab starts over while it is still there.
    void runChange(std::function<QCoro::Task<>()> change, std::optional<QString> success);
    // Shows a form; its save starts the tab over.
    void openForm(FormPageState *form);

    CenterApi &m_api;

private:
    std::unique_ptr<core::Json> m_data;
    QVariantMap m_failure;
    quint64 m_sequence = 0;
    QPointer<FormPageState> m_form;
};

} // namespace velto::center
