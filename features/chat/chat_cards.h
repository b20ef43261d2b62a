#pragma once

#include "core/json.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringView>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace velto::chat {

class ChatMessage;
class ChatUser;

// What the small cards inside a bubble show, worked out from the message alone so that the
// view only draws: shared documents and assets, colleagues, story replies, call records, file
// suggestions, video attachments and the composer's suggestion rows.

// The card of a message of kind "ref", "employee", "story_reply" or "call"; empty for the rest.
// myId is the signed-in chat user; group says whether the conversation is a group.
[[nodiscard]] QVariantMap chatCardFor(const ChatMessage &message, const QString &myId, bool group);
// The first six of the metadata's "recommendedFiles", as rows {name, line, url}.
[[nodiscard]] QVariantList chatRecommendedFiles(const core::Json &metadata);
// The colour of the first "#rrggbb" in a text (digits past the sixth ignored); white without one.
[[nodiscard]] QColor chatHexColour(QStringView text);
// The colours a story background names, in order; the default green without any.
[[nodiscard]] QList<QColor> chatStoryColours(QStringView text);
// What a video attachment card says to a screen reader.
[[nodiscard]] QString chatVideoCardLabel(const QString &name, std::optional<double> progress);
// The metadata of a colleague shared as a contact card: "id" and "name", and "position" and
// "department" when the user record holds them.
[[nodiscard]] core::Json contactCardMetadata(const ChatUser &user);
// The second line of one composer suggestion.
[[nodiscard]] QString chatSuggestionLine(const core::Json &item);

} // namespace velto::chat
