#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// The text rules of the mail screens: cleaning a mail's body and folding its quoted history, the
// short time labels, address fields and the small word tables.
namespace velto::mail {

// A mail's body cleaned: its new text and the quoted history that follows it (each with runs of
// blank lines kept to one and trimmed). Runs in time linear in the text's length.
struct MailText
{
    QString fresh;
    QString quoted;
};
[[nodiscard]] MailText sanitizeMailText(const std::optional<QString> &text);

// A text cut into pieces of at most pieceChars characters, for a view that lays out only the
// pieces it shows: at the last line break of the bound's last fifth (dropped: the pieces stack),
// else after the last space there, else at the bound, never between the halves of a surrogate
// pair. An empty text gives no piece.
[[nodiscard]] QStringList mailPieces(const QString &text, qsizetype pieceChars = 2000);

// "08.05" for today, "Kemarin", the weekday for two to six days ago and for the future, "d MMM"
// within the year and "d MMM yy" before it; empty for a missing or unreadable date.
[[nodiscard]] QString mailTimeLabel(const std::optional<QString> &date);
[[nodiscard]] QString mailTimeLabel(const std::optional<QString> &date, const QDateTime &now);

// The addresses of a To or Cc field: split at commas, semicolons and blanks, lower-cased, each
// once in the order first typed.
[[nodiscard]] QStringList mailAddressList(const QString &text);
// One "@", a dot after it that is neither first nor last, no blank, quote, <, >, comma or
// semicolon.
[[nodiscard]] bool isMailAddress(const QString &address);
// Whether a draft body still holds a gap the AI left ("[…]", "[...]", "[ .. ]").
[[nodiscard]] bool hasDraftPlaceholder(const QString &body);
// The icon of an attachment by its name and content type.
[[nodiscard]] QString attachmentIcon(const QString &name, const QString &contentType);
// The word of a sender check's result: "lulus", "gagal", "gagal lunak", "tidak ada", "-" or the
// server's own word.
[[nodiscard]] QString authWord(const core::Json &value);
// A server time written as "date time" read as UTC ("2026-01-02T03:04:05Z"); a text with a "T" as
// it is.
[[nodiscard]] std::optional<QString> mailIso(const std::optional<QString> &text);

} // namespace velto::mail
