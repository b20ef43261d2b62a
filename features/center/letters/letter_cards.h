#pragma once

#include "core/json.h"
#include "features/center/form/form_page_state.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace velto::center {
class CenterApi;
}

// What the letter detail's dispositions and attachments cards draw, and the requests they send.
namespace velto::center::letters::cards {

// Who looks at the dispositions card: the user's id, the Center API's right to dispose, and the
// same right as the user's session grants it.
struct DisposeRights
{
    QString me;
    bool apiDispose = false;
    bool sessionDispose = false;
};

// The dispositions card: {show, title, canCreate, rows: [{id, initials, route, mine, status,
// statusLabel, statusTone, instruction, note, meta, openable, record}]}. No rows and no right to
// dispose: show is false.
[[nodiscard]] QVariantMap dispositionsCard(const core::Json &letter, const DisposeRights &rights);
// The status the follow-up sheet starts with: a pending or empty one moves on to "read".
[[nodiscard]] QString followUpStart(const QString &status);
// The follow-up's PATCH body: the status and the trimmed note, null when blank.
[[nodiscard]] core::Json followUpBody(const QString &status, const QString &note);
// The create form's body: the picked ids in pick order, then the form's instruction and day.
[[nodiscard]] core::Json dispositionBody(const QStringList &userIds, const core::Json &form);
// The create form: instruction and due day, its subtitle the picked names; the submit runs post.
[[nodiscard]] FormPageState::Spec dispositionForm(const QStringList &names,
                                                  FormPageState::Submit post);

// The attachments card: {title, canAdd, rows: [{id, fileName, icon, subtitle, record}]}.
[[nodiscard]] QVariantMap attachmentsCard(const core::Json &letter, bool canEdit);
// The options sheet of one attachment ({id, label, subtitle, icon, danger}); deleting is offered
// only on a draft to a user who may edit.
[[nodiscard]] QVariantList attachmentMenu(const core::Json &attachment, const QString &status,
                                          bool canEdit);
// The name a downloaded attachment is saved under.
[[nodiscard]] QString attachmentFileName(const core::Json &attachment);
// The toast after n uploads.
[[nodiscard]] QString uploadedText(int count);
// The file types the picker offers for attachments.
[[nodiscard]] QStringList attachmentExtensions();

} // namespace velto::center::letters::cards
