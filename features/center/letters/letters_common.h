#pragma once

#include "core/json.h"

#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The letters' shared vocabulary: labels and colour roles of the letter, confidentiality, signer
// and disposition statuses, hash shortening, verification addresses and the texts a letter list
// and the detail read from a letter record.
namespace velto::center::letters {

Q_DECLARE_LOGGING_CATEGORY(lcLetters)

// A colour role of the palette by name ("muted", "warn", "ok", "info", "ink3", "bad", "teal",
// "violet", "brown", "faint", "text", "urgent"); LettersUi.tone() turns it into a colour.
struct Labelled
{
    QString label;
    QString tone;
};

[[nodiscard]] Labelled letterStatus(const QString &key);
[[nodiscard]] Labelled confidentiality(const QString &key);
// The confidentiality keys in the order forms offer them.
[[nodiscard]] QStringList confidentialityKeys();
[[nodiscard]] QString directionLabel(const QString &direction);
[[nodiscard]] QString signerStatusTone(const QString &status);
[[nodiscard]] Labelled dispositionStatus(const QString &key);
// The icon font's name of an attachment's icon.
[[nodiscard]] QString attachmentIcon(const QString &name, const QString &contentType);

// The text whole when it has at most 2 x n characters, else its first n characters, "…" and its
// last 6.
[[nodiscard]] QString shortHash(const QString &text, int n);
// Hash shortening of the detail's audit trail and version rows: whole up to 12 characters, else
// the first 6, "…" and the last 6.
[[nodiscard]] QString shortHash6(const QString &text);
// The public address that verifies a letter: the Center web address, "/verify/" and the code as
// one encoded path segment.
[[nodiscard]] QString verificationUrlFor(const QString &code);
// What sharing a verification sends: the headline, the code and the address on three lines.
// subject: none gives the generic headline; url: empty gives verificationUrlFor(code).
[[nodiscard]] QString verificationShareText(const QString &code,
                                            const std::optional<QString> &subject,
                                            const QString &url);

// The letter's number line of a card: its number, else (incoming) its reference, else
// "Belum bernomor"; then " · " and the counterparty when there is one.
[[nodiscard]] QString cardNumberLine(const core::Json &letter);
// A field's text (Center's s()): empty or fallback when absent, null or not an object.
[[nodiscard]] QString textOf(const core::Json &record, const char *key,
                             const QString &fallback = {});
// The non-empty parts joined by separator.
[[nodiscard]] QString joinNonEmpty(const QStringList &parts, const QString &separator);
// The integer value of a field (absent or not a number: 0).
[[nodiscard]] qint64 intOf(const core::Json &record, const char *key);
// The label of an audit trail action.
[[nodiscard]] QString auditActionLabel(const QString &action);
// The label of a PDF version's reason.
[[nodiscard]] QString versionReason(const QString &reason);

} // namespace velto::center::letters
