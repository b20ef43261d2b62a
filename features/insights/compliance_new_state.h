#pragma once

#include "features/center/form/form_page_state.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <exception>

namespace velto::insights {

class InsightsApi;

// The page of a new compliance item: the rights are read first, then the item form for a
// manager, or the restricted note for anyone else.
// Not final: QML derives from the types it creates.
class ComplianceNewState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "loading", "error", "form" or "restricted".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // The form, once the rights allow it.
    Q_PROPERTY(velto::center::FormPageState *form READ form NOTIFY changed)

public:
    explicit ComplianceNewState(QObject *parent = nullptr);
    ComplianceNewState(InsightsApi &api, QObject *parent = nullptr);
    ~ComplianceNewState() override;

    [[nodiscard]] QString phase() const;
    [[nodiscard]] QVariantMap failure() const;
    [[nodiscard]] center::FormPageState *form() const { return m_form; }

    Q_INVOKABLE void load();

Q_SIGNALS:
    void changed();
    // The item was saved: the page closes with it.
    void created();

private:
    QCoro::Task<> loadTask();

    InsightsApi &m_api;
    bool m_loaded = false;
    bool m_manage = false;
    std::exception_ptr m_error;
    QPointer<center::FormPageState> m_form;
};

} // namespace velto::insights
