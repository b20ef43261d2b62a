#pragma once

#include "core/json.h"
#include "features/center/form/form_page_state.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <exception>
#include <functional>

namespace velto::insights {

class InsightsApi;

// A page that reads the user's rights first and then shows its form to a user who holds the
// right, or the restricted note to anyone else. The pages differ only in where the right is read
// and in the form they build.
// Not final: QML derives from the types it creates.
class RightsFormState : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    // "loading", "error", "form" or "restricted".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // The form, once the rights allow it.
    Q_PROPERTY(velto::center::FormPageState *form READ form NOTIFY changed)

public:
    // Reads the user's rights ("can" map) from the server.
    using RightsReader = std::function<QCoro::Task<core::Json>(InsightsApi &)>;
    // Builds the form once the right holds, with the rights read.
    using FormMaker =
        std::function<center::FormPageState *(InsightsApi &, const core::Json &can, QObject *)>;

    // right: the key of the rights map that must be true for the form to show.
    RightsFormState(InsightsApi &api, RightsReader readRights, QString right, FormMaker makeForm,
                    QObject *parent = nullptr);
    ~RightsFormState() override;

    [[nodiscard]] QString phase() const;
    [[nodiscard]] QVariantMap failure() const;
    [[nodiscard]] center::FormPageState *form() const { return m_form; }

    Q_INVOKABLE void load();

Q_SIGNALS:
    void changed();
    // The record was saved: the page closes with it.
    void created();

private:
    QCoro::Task<> loadTask();

    InsightsApi &m_api;
    RightsReader m_readRights;
    QString m_right;
    FormMaker m_makeForm;
    bool m_loaded = false;
    bool m_allowed = false;
    std::exception_ptr m_error;
    QPointer<center::FormPageState> m_form;
};

} // namespace velto::insights
