#pragma once

#include "features/insights/rights_form_state.h"

#include <QtQmlIntegration>

namespace velto::insights {

class InsightsApi;

// The page of a new compliance item: the form for a user who manages compliance items.
// Not final: QML derives from the types it creates.
class ComplianceNewState : public velto::insights::RightsFormState
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ComplianceNewState(QObject *parent = nullptr);
    ComplianceNewState(InsightsApi &api, QObject *parent = nullptr);
};

} // namespace velto::insights
