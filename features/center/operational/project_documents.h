#pragma once

#include "core/json.h"
#include "features/center/form/form_field.h"

#include <QString>
#include <QVariantMap>

#include <optional>
#include <utility>
#include <vector>

namespace velto::center::operational {

// The largest local file a project document may be uploaded from: 50 MB.
inline constexpr qint64 kMaxDocumentBytes = 52'428'800;

// The ten document types in the order of the chips, the groups and the select: (key, label).
[[nodiscard]] const std::vector<std::pair<QString, QString>> &documentTypes();
// The document's type key: its doc_type, "lainnya" when missing or empty.
[[nodiscard]] QString docTypeKey(const core::Json &doc);
// The group key a type key falls into: itself when it is one of the ten, else "lainnya".
[[nodiscard]] QString docGroupKey(const QString &typeKey);
[[nodiscard]] QString docTypeLabel(const QString &key);
// The icon of a type's group header (the folder for any other key).
[[nodiscard]] QString docTypeIcon(const QString &key);
// The row's icon and its colour key: a palette tone name (CenterUi.tone).
[[nodiscard]] std::pair<QString, QString> docGlyph(const core::Json &doc);
// The proposed type of a file by its name.
[[nodiscard]] QString guessDocType(const QString &name, bool isImage);
// The proposed title of a file: without its extension, "_" and "-" runs as one space, at most
// 200 characters.
[[nodiscard]] QString titleFromName(const QString &name);
// The address a typed link is saved as: "https://" in front when it names no scheme; nothing
// when it is not an http or https address with a host.
[[nodiscard]] std::optional<QString> normaliseLink(const QString &typed);
// Clipboard text offered as the link: the trimmed text when it is one http(s) address.
[[nodiscard]] QString clipboardLink(const QString &clipboard);
// The question asked before a document is deleted.
[[nodiscard]] QString deleteDocumentMessage(const core::Json &doc);
// What a row shows: id, title, source, badge, badgeTone, subtitle, meta, icon, tone, thumb
// (the stored picture, "" for none).
[[nodiscard]] QVariantMap documentRow(const core::Json &doc);
// The name a downloaded document is saved under.
[[nodiscard]] QString documentFileName(const core::Json &doc);
// The add form's fields; with link the address field.
[[nodiscard]] std::vector<FF> documentFields(bool link);
// The edit form's fields.
[[nodiscard]] std::vector<FF> documentEditFields();

} // namespace velto::center::operational
