#pragma once

#include "core/json.h"
#include "features/center/core/center_api.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <functional>
#include <optional>

namespace velto::center {
class FormPageState;
} // namespace velto::center

namespace velto::center::wa {

// What the tabs of the WhatsApp console share: one load that a reload starts again (an answer of
// an earlier load is dropped), its placeholder and failure for the list view, whether the user
// is a manager, the toasts and the forms the tab opens.
class WaTabState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the WhatsApp tabs")
    // "skeleton" while the first load runs, "error" after a failed one, "empty" for an empty
    // answer, "" when the content shows.
    Q_PROPERTY(QString placeholder READ placeholder NOTIFY changed)
    // The failure panel's content after a failed load.
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // The user holds the console's manage permission.
    Q_PROPERTY(bool manager READ isManager CONSTANT)

public:
    ~WaTabState() override;

    [[nodiscard]] QString placeholder() const;
    [[nodiscard]] QVariantMap failure() const { return m_failure; }
    [[nodiscard]] bool isManager() const { return m_manager; }

    // Loads the tab's content again (pull-to-refresh, retry, after a change).
    Q_INVOKABLE void reload();

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);
    void formRequested(velto::center::FormPageState *form);

protected:
    WaTabState(CenterApi &api, QObject *parent);

    // The tab's answer; throws the failure. Runs again on every reload.
    virtual QCoro::Task<core::Json> fetch() = 0;
    // Takes a successful answer of the latest load.
    virtual void apply(core::Json answer) = 0;
    [[nodiscard]] virtual bool isEmpty() const { return false; }

    // Runs a server action with its toasts; then, when it succeeded and the tab is still there,
    // calls after.
    void act(std::function<QCoro::Task<>()> action, std::optional<QString> success,
             std::function<void()> after);
    // Opens a form; the tab reloads when it closes saved.
    void openForm(FormPageState *form);
    // A toast only while the tab is there (for callbacks that outlive it).
    [[nodiscard]] std::function<void(const QString &, bool)> toastFn();

    CenterApi &m_api;

private:
    QCoro::Task<> load();
    QCoro::Task<> runAct(std::function<QCoro::Task<>()> action, std::optional<QString> success,
                         std::function<void()> after);

    bool m_manager;
    bool m_loaded = false;
    QVariantMap m_failure;
    quint64 m_generation = 0;
    QPointer<FormPageState> m_form;
};

} // namespace velto::center::wa
