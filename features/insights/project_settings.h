#pragma once

#include "core/json.h"
#include "features/center/form/form_field.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <vector>

namespace velto::center {
class FormPageState;
}

namespace velto::insights {

class InsightsApi;

// The attendance projects whose name holds query (any case), in their order, as picker rows.
[[nodiscard]] std::vector<center::PickItem> hadiroItems(const std::vector<core::Json> &projects,
                                                        const QString &query);
// The settings body of the form's values: only the keys the user's rights open, empty values as
// null so that the server empties them.
[[nodiscard]] core::Json projectSettingsBody(const core::Json &values, bool editSettings,
                                             bool manageBudget);

// Loads a project's dashboard settings (and, for a user who may link it, the attendance
// projects) and makes the settings form, with the fields the rights in can open. Fails when the
// settings cannot be read; the attendance projects may fail, and the link is then typed.
QCoro::Task<center::FormPageState *> projectSettingsForm(InsightsApi &api, QString projectId,
                                                         core::Json can, QObject *parent);

} // namespace velto::insights
