/*
 * Turns the JSON record of a document into what the screens show, and decides whether a given user
 * has to sign it. The list and the detail screen share needsMySignature(), so both apply the same
 * rule: an own signer entry whose turn it is. The functions keep no state and leave the record as
 * it is. Missing fields get fallbacks instead of errors.
 */
#include "features/center/letters/my_documents.h"

#include "core/format/formatters.h"
#include "features/center/core/center_format.h"
#include "features/center/letters/letters_common.h"

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::center::letters {

namespace {

// The turn's colour of the letters, as a tone name of the palette.
constexpr auto kTurnTone = u"urgent";

// Returns copies, which lets docSigners() sort them without touching the record. A record that is
// no object, or whose "signers" is missing or no array, gives an empty list; entries that are no
// objects are dropped.
std::vector<Json> signersOfDoc(const Json &doc)
{
    std::vector<Json> out;
    const auto it = doc.is_object() ? doc.find("signers") : doc.end();
    if (doc.is_object() && it != doc.end() && it->is_array())
        for (const Json &s : *it)
            if (s.is_object())
                out.push_back(s);
    return out;
}

// Both conditions must hold: a signer flagged can_sign_now but already "signed" has no turn. A
// missing status counts as pending, a missing flag as not allowed.
bool turnOf(const Json &signer)
{
    return flagOf(signer, "can_sign_now", false) &&
           textOf(signer, "status", u"pending"_s) == u"pending"_s;
}

} // namespace

bool needsMySignature(const Json &doc, const QString &me)
{
    // Without this check an unknown user could match a signer whose user_id reads as empty.
    if (me.isEmpty())
        return false;
    const auto signers = signersOfDoc(doc);
    return std::any_of(signers.begin(), signers.end(),
                       [&me](const Json &s) { return textOf(s, "user_id") == me && turnOf(s); });
}

std::pair<std::vector<Json>, std::vector<Json>> splitMyDocuments(const std::vector<Json> &docs,
                                                                 const QString &me)
{
    std::pair<std::vector<Json>, std::vector<Json>> out;
    // Each document lands in exactly one list. Of A, B and C with only B waiting, the first list
    // is {B} and the second {A, C}.
    for (const Json &doc : docs)
        (needsMySignature(doc, me) ? out.first : out.second).push_back(doc);
    return out;
}

QString docTitle(const Json &doc)
{
    return textOf(doc, "subject", textOf(doc, "letter_type_name", u"Dokumen"_s));
}

QString docMeta(const Json &doc)
{
    // An empty day is not formatted but left empty, so joinNonEmpty() drops it along with its
    // separator.
    const QString day = textOf(doc, "letter_date");
    return joinNonEmpty({textOf(doc, "letter_type_name"), textOf(doc, "letter_number"),
                         day.isEmpty() ? QString() : fmt::fmtDay(day)},
                        u" · "_s);
}

QVariantMap docCard(const Json &doc, bool highlight)
{
    // The caller decides on the highlight; it is not checked against the signers here. It replaces
    // both the chip and the tone, so a highlighted card does not show the document's status.
    const QString status = textOf(doc, "status");
    const Labelled label = letterStatus(status);
    return {{u"id"_s, textOf(doc, "id")},
            {u"title"_s, docTitle(doc)},
            {u"meta"_s, docMeta(doc)},
            {u"highlight"_s, highlight},
            {u"chip"_s, highlight ? u"Giliran Anda"_s : label.label},
            {u"tone"_s, highlight ? QString::fromUtf16(kTurnTone) : label.tone}};
}

QVariantList docSigners(const Json &doc, const QString &me)
{
    std::vector<Json> signers = signersOfDoc(doc);
    // A stable sort keeps signers of equal order as the record lists them: A(2), B(1), C(1) become
    // B, C, A.
    std::stable_sort(signers.begin(), signers.end(), [](const Json &a, const Json &b) {
        return intOf(a, "sign_order") < intOf(b, "sign_order");
    });
    QVariantList out;
    for (const Json &s : signers) {
        const QString status = textOf(s, "status", u"pending"_s);
        const bool turn = turnOf(s);
        const bool mine = !me.isEmpty() && textOf(s, "user_id") == me;
        // A status other than the three below is shown as it came.
        QString chip = status;
        if (status == u"pending"_s)
            chip = u"Menunggu"_s;
        else if (status == u"signed"_s)
            chip = u"Sudah TTD"_s;
        else if (status == u"rejected"_s)
            chip = u"Menolak"_s;
        // The time appears only beside a "signed" status, so a signed_at on a rejected signer
        // stays hidden.
        const QString signedAt = textOf(s, "signed_at");
        // The turn is that signer's own, whoever is looking: "Giliran" can stand on another
        // person's row, while " (Anda)" marks the user's. As a turn implies a pending status, it
        // replaces only "Menunggu".
        out << QVariantMap{
            {u"title"_s, textOf(s, "signer_name") + (mine ? u" (Anda)"_s : QString())},
            {u"subtitle"_s,
             joinNonEmpty({textOf(s, "role_label"), status == u"signed"_s && !signedAt.isEmpty()
                                                        ? fmt::fmtDateTime(signedAt)
                                                        : QString()},
                          u" · "_s)},
            {u"icon"_s, status == u"signed"_s     ? u"check_circle"_s
                        : status == u"rejected"_s ? u"cancel"_s
                                                  : u"schedule"_s},
            {u"tone"_s, turn ? QString::fromUtf16(kTurnTone) : signerStatusTone(status)},
            {u"chip"_s, turn ? u"Giliran"_s : chip}};
    }
    return out;
}

} // namespace velto::center::letters
