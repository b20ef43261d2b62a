#pragma once

#include "core/json.h"
#include "features/center/core/center_labels.h"
#include "features/center/form/form_field.h"
#include "features/center/form/form_page_state.h"

#include <QColor>
#include <QCoroTask>
#include <QDateTime>
#include <QStringList>
#include <QVariantMap>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace velto::center {
class CenterApi;
}

// What the CRM screens share: the client types and activity kinds, the readers of client,
// contact and activity rows, the guard that notices when the CRM is closed to the account, the
// client picker and the client form.
namespace velto::center::crm {

// A member of a row in its text form; empty when missing.
[[nodiscard]] QString str(const core::Json &row, const char *key);
// The non-empty parts joined by " · ".
[[nodiscard]] QString joined(const QStringList &parts);

// The client types and the activity kinds in the order lists and chips show them; the kinds'
// chip labels are shorter ("WA").
[[nodiscard]] const Options &clientTypes();
[[nodiscard]] const Options &activityKinds();
[[nodiscard]] const Options &activityChips();

// A type outside the table reads as itself, drawn as "lainnya".
[[nodiscard]] QString clientTypeLabel(const QString &type);
[[nodiscard]] QString clientTypeIcon(const QString &type);
[[nodiscard]] QColor clientTypeColor(const QString &type);
// A kind outside the table reads with blanks for "_", drawn as a note.
[[nodiscard]] QString activityLabel(const QString &kind);
[[nodiscard]] QString activityIcon(const QString &kind);
[[nodiscard]] QColor activityColor(const QString &kind);

// "3 mnt lalu", "2 jam lalu", "5 hari lalu"; "baru saja" and a "d MMM" day as they are; empty
// for an empty or unreadable time.
[[nodiscard]] QString ago(const QString &time);
// The non-blank elements of a list in their text form (untrimmed); empty for anything else.
[[nodiscard]] QStringList tagsOf(const core::Json &value);
// Digits only, a leading "0" read as "62" and a leading "8" given "62"; may be empty.
[[nodiscard]] QString waNumber(const QString &raw);
// The public click-to-chat address for a normalised number.
[[nodiscard]] QString waLink(const QString &number);
// The address with "https://" in front unless it already has an http(s) scheme.
[[nodiscard]] QString webUrl(const QString &address);

// The failure says that the CRM is for internal accounts only.
[[nodiscard]] bool isInternalOnly(const std::exception_ptr &error);
// Awaits a CRM request; an internal-only refusal marks the CRM closed for this account (the hub
// and the letter forms read it) and calls onBlocked. The failure is always thrown on.
QCoro::Task<core::Json> guard(QCoro::Task<core::Json> request,
                              std::function<void()> onBlocked = {});
QCoro::Task<CenterPage> guardPage(QCoro::Task<CenterPage> request,
                                  std::function<void()> onBlocked = {});
QCoro::Task<std::vector<core::Json>> guardList(QCoro::Task<std::vector<core::Json>> request,
                                               std::function<void()> onBlocked = {});
// Whether a CRM request was refused as internal-only during this user's session.
[[nodiscard]] bool blocked();

// "Pilih klien" over the first 30 matching clients; allowClear offers "Kosongkan".
[[nodiscard]] PickItem clientItem(const core::Json &row);
[[nodiscard]] std::shared_ptr<const PickerSpec> clientPicker(CenterApi &api, bool allowClear);

// The client form: a new client without a row, else that client edited. The result is the
// server's answer as an object.
[[nodiscard]] FormPageState::Spec clientFormSpec(CenterApi &api, const core::Json &client);
[[nodiscard]] core::Json clientFormInitial(const core::Json &client);
[[nodiscard]] core::Json clientBody(const core::Json &values);
// The tag field's text as a list: split at ",", trimmed, empty and repeated ones dropped.
[[nodiscard]] QStringList splitTags(const QString &text);

// The contact form and the body of a contact made primary.
[[nodiscard]] FormPageState::Spec contactFormSpec(CenterApi &api, const QString &clientId,
                                                  const core::Json &contact);
[[nodiscard]] core::Json contactFormBody(const core::Json &values);
[[nodiscard]] core::Json contactBody(const core::Json &contact);

// What a card or tile shows, for the views.
[[nodiscard]] QVariantMap clientCard(const core::Json &client);
[[nodiscard]] QVariantMap contactCard(const core::Json &contact, bool showClient);
[[nodiscard]] QVariantMap activityTile(const core::Json &activity, bool showClient);

// The body of a logged activity: the kind and the trimmed note, the time in UTC and the contact
// only when chosen.
[[nodiscard]] core::Json activityBody(const QString &kind, const QString &note,
                                      const std::optional<QDateTime> &when,
                                      const QString &contactId);

} // namespace velto::center::crm
