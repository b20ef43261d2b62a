/*
 * Holds the rules of the signing flow as functions without shared state: where signature boxes
 * sit, in what order people sign, what JSON the server is sent and what the user reads. Boxes are
 * measured in percent of the page, so they don't depend on the size it is drawn at. The draft and
 * the signer list become two separate request bodies, and the later functions read the letter JSON
 * that comes back. Missing text members read as empty, and each reader decides what empty means.
 */
#include "features/sign/sign_rules.h"

#include "core/json_text.h"
#include "features/center/letters/letters_common.h"
#include "features/editor/editor_common.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::sign {

using core::Json;

namespace {

double signRound2(double value)
{
    return std::round(value * 100.0) / 100.0;
}

QString signText(const Json &record, const char *key)
{
    return core::memberText(record, key, {});
}

} // namespace

QVariantMap SignPlacement::toVariant() const
{
    return {{u"page"_s, page}, {u"x"_s, x}, {u"y"_s, y}, {u"w"_s, w}, {u"h"_s, h}};
}

std::optional<SignPlacement> SignPlacement::fromVariant(const QVariant &value)
{
    const QVariantMap map = value.toMap();
    // The page key alone decides whether there is a placement; any other missing key reads as 0. A
    // value that isn't a map gives an empty map, and so no placement.
    if (!map.contains(u"page"_s))
        return std::nullopt;
    return SignPlacement{map.value(u"page"_s).toInt(), map.value(u"x"_s).toDouble(),
                         map.value(u"y"_s).toDouble(), map.value(u"w"_s).toDouble(),
                         map.value(u"h"_s).toDouble()};
}

Json SignPlacement::toJson() const
{
    Json out = Json::object();
    out["page"] = page;
    // Rounding to two decimals happens only here, so 33.3333 is sent as 33.33 while toVariant()
    // keeps the full value.
    out["x"] = signRound2(x);
    out["y"] = signRound2(y);
    out["w"] = signRound2(w);
    out["h"] = signRound2(h);
    return out;
}

QColor signerColor(int index)
{
    static const QRgb colors[] = {0xFFEA4A1F, 0xFF2456A5, 0xFF1F8A5B,
                                  0xFF6B3FA0, 0xFFB7791F, 0xFFC1356F};
    // In C++ the remainder of a negative number is negative, so 6 is added before the second
    // remainder: -1 gives 5, the last colour, and 6 starts again at 0.
    return QColor::fromRgba(colors[((index % 6) + 6) % 6]);
}

SignPlacement defaultPlacement(int index, int pageCount)
{
    // Fills the last page from the bottom in two columns, the right one first: index 0 sits at
    // (60, 76), 1 at (6, 76), 2 at (60, 63). Rows are 13 apart for boxes 9 high, which leaves a
    // gap of 4. From index 12 on, y stays at 8, so later boxes in a column share one spot. A page
    // count of 0 still gives page 1.
    return {std::max(1, pageCount), index % 2 == 0 ? 60.0 : 6.0,
            std::max(76.0 - 13.0 * (index / 2), 8.0), 34, 9};
}

SignPlacement clampPlacement(const SignPlacement &proposal)
{
    SignPlacement out = proposal;
    // The size is settled first because the position's limits depend on it: with w 34, an x of 80
    // becomes 66. As w ends at 100 at most and h at 60, the upper limits below can't turn
    // negative, which std::clamp needs.
    out.w = std::clamp(proposal.w, 8.0, 100.0);
    out.h = std::clamp(proposal.h, 3.0, 60.0);
    out.x = std::clamp(proposal.x, 0.0, 100.0 - out.w);
    out.y = std::clamp(proposal.y, 0.0, 100.0 - out.h);
    return out;
}

SignPlacement placeAtTap(const std::optional<SignPlacement> &current, int page, double x, double y)
{
    // A box already placed keeps its size; a new one starts at 34 by 9. A tap at (50, 50) then
    // gives x 33 and y 45.5, and a tap at x 5 is held at the left edge, 0.
    const double w = current ? current->w : 34;
    const double h = current ? current->h : 9;
    return {page, std::clamp(x - w / 2, 0.0, std::max(0.0, 100.0 - w)),
            std::clamp(y - h / 2, 0.0, std::max(0.0, 100.0 - h)), w, h};
}

void moveSigner(std::vector<SignSigner> &signers, int from, int to)
{
    const int count = static_cast<int>(signers.size());
    if (from < 0 || from >= count)
        return;
    // The target is a gap counted while the signer is still in the list, so taking it out shifts
    // later gaps down by one. Moving 0 to 2 in A, B, C gives B, A, C; a target of 1 changes
    // nothing.
    if (from < to)
        --to;
    to = std::clamp(to, 0, count - 1);
    // Moved out before the erase, which destroys the element left in the list.
    SignSigner moved = std::move(signers[static_cast<size_t>(from)]);
    signers.erase(signers.begin() + from);
    signers.insert(signers.begin() + to, std::move(moved));
}

QString firstWord(const QString &name)
{
    // Empty parts are skipped, so repeated spaces between words don't yield an empty result.
    return name.trimmed().section(u' ', 0, 0, QString::SectionSkipEmpty);
}

QString SignLetterDraft::effectiveSubject() const
{
    const QString trimmed = subject.trimmed();
    return trimmed.isEmpty() ? baseName : trimmed;
}

Json signCreateBody(const SignLetterDraft &draft)
{
    Json body = Json::object();
    // A numbered letter goes out and carries its type; an unnumbered one comes in and has no type,
    // but repeats the letter date as the received date.
    body["direction"] = draft.numbered ? "out" : "in";
    if (draft.numbered)
        body["letter_type_id"] = draft.typeId.toStdString();
    body["letter_date"] = draft.date.toStdString();
    if (!draft.numbered)
        body["received_date"] = draft.date.toStdString();
    body["subject"] = draft.effectiveSubject().toStdString();
    body["confidentiality"] = draft.confidentiality.toStdString();
    body["signing_mode"] = draft.signingMode.toStdString();
    body["summary"] = (u"Ditandatangani dari Velto Duz · "_s + draft.sourceName).toStdString();
    body["body"] = "";
    return body;
}

Json signSignersBody(const QString &signingMode, const std::vector<SignSigner> &signers)
{
    Json list = Json::array();
    const bool parallel = signingMode == u"parallel"_s;
    for (size_t i = 0; i < signers.size(); ++i) {
        Json row = Json::object();
        row["user_id"] = signers[i].userId.toStdString();
        row["role_label"] = signers[i].roleLabel.toStdString();
        // Parallel signers all get order 1; any other mode numbers them 1, 2, 3 by their place in
        // the list, so the list order is the signing order.
        row["sign_order"] = parallel ? 1 : static_cast<int>(i) + 1;
        // Without a placement the key is left out rather than sent as null.
        if (signers[i].placement)
            row["placement"] = signers[i].placement->toJson();
        list.push_back(std::move(row));
    }
    Json body = Json::object();
    body["signing_mode"] = signingMode.toStdString();
    body["signers"] = std::move(list);
    return body;
}

std::vector<Json> outgoingLetterTypes(const std::vector<Json> &types)
{
    std::vector<Json> out;
    for (const Json &type : types) {
        if (!type.is_object())
            continue;
        const auto active = type.find("is_active");
        // Only an explicit false drops a type; a missing or non-boolean flag counts as active.
        if (active != type.end() && active->is_boolean() && !active->get<bool>())
            continue;
        QString applies = signText(type, "applies_to");
        // A type that doesn't say what it applies to counts as outgoing.
        if (applies.isEmpty())
            applies = u"out"_s;
        if (applies == u"both"_s || applies == u"out"_s)
            out.push_back(type);
    }
    return out;
}

QString letterTypeLabel(const Json &type)
{
    return signText(type, "code") + u" · "_s + signText(type, "name");
}

bool canSignNow(const Json &letter, const QString &userId)
{
    const Json &signers = core::memberOf(letter, "signers");
    if (!signers.is_array())
        return false;
    for (const Json &entry : signers) {
        if (!entry.is_object() || signText(entry, "user_id") != userId)
            continue;
        const auto now = entry.find("can_sign_now");
        // The first entry for this user decides, and later ones aren't looked at. A flag that is
        // missing or not a boolean means no.
        return now != entry.end() && now->is_boolean() && now->get<bool>();
    }
    return false;
}

QString stepAccessibleLabel(int step, int current)
{
    static const char16_t *names[] = {u"Rincian", u"Penanda tangan", u"Posisi", u"Kirim"};
    // Steps count from 0 but are read out from 1: step 0 gives "Langkah 1 dari 4: Rincian".
    QString label = u"Langkah "_s + QString::number(step + 1) + u" dari 4: "_s +
                    QString::fromUtf16(names[std::clamp(step, 0, 3)]);
    if (step == current)
        label += u", aktif"_s;
    else if (step < current)
        label += u", selesai"_s;
    return label;
}

QString reviewNotice(bool iSign, const QString &verifyAddress)
{
    return u"Setelah dikirim: PDF diunggah ke Velto Center sebagai draf, posisi tanda tangan "
           u"disimpan, lalu difinalisasi (versi + SHA-256 tercatat di jejak audit). "_s +
           (iSign ? u"Anda langsung diminta menandatangani dengan tanda tangan tersimpan + PIN."_s
                  : u"Penanda tangan menerima notifikasi untuk menandatangani."_s) +
           u" Hasil akhir memuat QR & kode verifikasi yang bisa dicek di "_s + verifyAddress +
           u"."_s;
}

QString submitFailureText(const QString &error, bool letterHeld)
{
    if (!letterHeld)
        return error;
    return error + u"\n\nDraf surat sudah dibuat; ketuk \"Coba lagi\" untuk melanjutkan atau "
                   u"buka di Persuratan."_s;
}

QString signResultTitle(const Json &letter)
{
    // Any status other than "signed", an empty one included, reads as still in progress.
    return signText(letter, "status") == u"signed"_s ? u"Dokumen ditandatangani"_s
                                                     : u"Dokumen dalam proses TTD"_s;
}

bool signResultShowsNext(const Json &letter, bool signedNow)
{
    return !signedNow && signText(letter, "status") != u"signed"_s;
}

QString signerStatusLabel(const QString &status)
{
    if (status == u"pending"_s)
        return u"Menunggu"_s;
    if (status == u"signed"_s)
        return u"Sudah TTD"_s;
    if (status == u"rejected"_s)
        return u"Menolak"_s;
    // An unknown status is shown as received rather than hidden.
    return status;
}

QString signerEntryLine(const Json &entry)
{
    QString line = signerStatusLabel(signText(entry, "status"));
    const QString at = signText(entry, "signed_at").trimmed();
    if (!at.isEmpty()) {
        // Tried with milliseconds first, then without; text that fits neither form is shown as it
        // came. A valid time is converted to the device's time zone.
        QDateTime when = QDateTime::fromString(at, Qt::ISODateWithMs);
        if (!when.isValid())
            when = QDateTime::fromString(at, Qt::ISODate);
        line += u" · "_s + (when.isValid()
                                ? QLocale(QLocale::Indonesian, QLocale::Indonesia)
                                      .toString(when.toLocalTime(), u"ddd, d MMM yyyy · HH:mm"_s)
                                : at);
    }
    return line + u" · kode "_s + signText(entry, "verification_code");
}

QString signResultFileName(const QString &baseName)
{
    // The suffix is added after the cleaning, so the .pdf ending isn't affected by it.
    return editor::safeFileName(baseName) + u" (TTE VELTO).pdf"_s;
}

QString signResultUrl(const Json &letter)
{
    const QString url = signText(letter, "verification_url");
    // The server's own address wins; only without one is it built from the code.
    return url.isEmpty()
               ? center::letters::verificationUrlFor(signText(letter, "verification_code"))
               : url;
}

} // namespace velto::sign
