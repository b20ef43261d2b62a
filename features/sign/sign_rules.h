#pragma once

#include "core/json.h"

#include <nlohmann/json.hpp>

#include <QColor>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

// The rules of sending a PDF for electronic signature: signers and their boxes, the requests'
// bodies and the texts the flow and its result show.
namespace velto::sign {

// Where a signer's signature goes: 1-based page, box in percent of the page (top-left origin).
struct SignPlacement
{
    int page = 1;
    double x = 0;
    double y = 0;
    double w = 34;
    double h = 9;

    friend bool operator==(const SignPlacement &, const SignPlacement &) = default;
    [[nodiscard]] QVariantMap toVariant() const;
    [[nodiscard]] static std::optional<SignPlacement> fromVariant(const QVariant &value);
    // Keys in the order page, x, y, w, h; the four numbers rounded to two decimals.
    [[nodiscard]] core::Json toJson() const;
};

struct SignSigner
{
    QString userId;
    QString name;
    QString roleLabel = QStringLiteral("Penanda tangan");
    std::optional<SignPlacement> placement;
};

inline constexpr int kMaxSigners = 10;

// The colour of the signer at list position i.
[[nodiscard]] QColor signerColor(int index);
// The box a signer at list position i gets on the last page until it is placed.
[[nodiscard]] SignPlacement defaultPlacement(int index, int pageCount);
// A box proposed by a drag: size clamped to 8..100 x 3..60 first, then the corner into the page.
[[nodiscard]] SignPlacement clampPlacement(const SignPlacement &proposal);
// The active signer's box centred on a tap at (x, y) percent of page; its size kept.
[[nodiscard]] SignPlacement placeAtTap(const std::optional<SignPlacement> &current, int page,
                                       double x, double y);
// Moves a signer as the list reports a drag (to counted before the removal).
void moveSigner(std::vector<SignSigner> &signers, int from, int to);
// The first word of a name.
[[nodiscard]] QString firstWord(const QString &name);

// The letter's details as the flow holds them.
struct SignLetterDraft
{
    QString subject;
    QString baseName; // the source's base name: the subject when that is blank
    QString sourceName;
    QString date; // "YYYY-MM-DD"
    bool numbered = false;
    QString typeId;
    QString confidentiality = QStringLiteral("biasa");
    QString signingMode = QStringLiteral("sequential");

    [[nodiscard]] QString effectiveSubject() const;
};
// POST "/letters".
[[nodiscard]] core::Json signCreateBody(const SignLetterDraft &draft);
// PUT "/letters/<id>/signers".
[[nodiscard]] core::Json signSignersBody(const QString &signingMode,
                                         const std::vector<SignSigner> &signers);
// The letter types the picker offers: active ones that apply to outgoing letters.
[[nodiscard]] std::vector<core::Json> outgoingLetterTypes(const std::vector<core::Json> &types);
// "<code> · <name>" of a letter type.
[[nodiscard]] QString letterTypeLabel(const core::Json &type);
// Whether the finalized letter lets the user sign now.
[[nodiscard]] bool canSignNow(const core::Json &letter, const QString &userId);

// The step bar's accessible label of step (0-based) while current is shown.
[[nodiscard]] QString stepAccessibleLabel(int step, int current);
// The review's notice; verifyAddress is the Center web app's host followed by "/verify".
[[nodiscard]] QString reviewNotice(bool iSign, const QString &verifyAddress);
// The failure dialog's text.
[[nodiscard]] QString submitFailureText(const QString &error, bool letterHeld);

// The result screen's title for a letter.
[[nodiscard]] QString signResultTitle(const core::Json &letter);
// The line about the next signers is shown.
[[nodiscard]] bool signResultShowsNext(const core::Json &letter, bool signedNow);
// A signer entry's subtitle: status label, signing time in local time, code.
[[nodiscard]] QString signerEntryLine(const core::Json &entry);
// A signer status' label.
[[nodiscard]] QString signerStatusLabel(const QString &status);
// The saved and shared file's name.
[[nodiscard]] QString signResultFileName(const QString &baseName);
// The verification address of a letter: its own, else the public one of its code.
[[nodiscard]] QString signResultUrl(const core::Json &letter);

} // namespace velto::sign
