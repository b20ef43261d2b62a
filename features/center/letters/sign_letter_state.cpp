/*
 * Prepares and sends one electronic signature: setting the record starts load(), which fetches the
 * PDF and the signature profile, works out the size of the signer's page and then lists the
 * stamps. The choices made on screen collect in members that signature() and stamp() turn into
 * maps for the view, refreshed through changed(). runSign() checks those choices, freezes them in
 * a SignChoice and leaves the sending to a ReauthSheetState, then reports succeeded() or failed().
 * The base should be set before the record, since setBase() starts no load of its own.
 */
#include "features/center/letters/sign_letter_state.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/json_variant.h"
#include "core/platform/app_files.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_session.h"
#include "features/center/letters/letter_signing.h"
#include "features/center/letters/letters_common.h"
#include "features/center/letters/open_pdf.h"
#include "features/center/letters/reauth_sheet_state.h"

#include <QCoroSignal>
#include <QFile>
#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::center::letters {

namespace {

// An unset profile, a record that is not an object and a missing key all read as false, so callers
// may ask before the profile has arrived.
bool flag(const std::optional<core::Json> &record, const char *key)
{
    return record && record->is_object() && record->value(key, false) == true;
}

} // namespace

SignLetterState::SignLetterState(QObject *parent) : SignLetterState(CenterApi::instance(), parent)
{}

SignLetterState::SignLetterState(CenterApi &api, QObject *parent)
    : QObject(parent), m_api(api), m_imageKey(core::Clock::instance().now().toMSecsSinceEpoch())
{}

SignLetterState::~SignLetterState()
{
    release();
}

QVariantMap SignLetterState::letter() const
{
    return core::toVariant(m_letter).toMap();
}

void SignLetterState::setLetter(const QVariantMap &letter)
{
    setLetterRecord(core::fromVariant(QVariant(letter)));
}

void SignLetterState::setLetterRecord(core::Json letter)
{
    m_letter = std::move(letter);
    Q_EMIT changed();
    reload();
}

void SignLetterState::setBase(const QString &base)
{
    m_base = base;
    Q_EMIT changed();
}

QString SignLetterState::title() const
{
    return isLetter() ? u"Tanda tangani surat"_s : u"Tanda tangani dokumen"_s;
}

QString SignLetterState::subtitle() const
{
    return textOf(m_letter, "letter_number", textOf(m_letter, "subject"));
}

QString SignLetterState::phase() const
{
    // A failure wins over everything else. A reload empties m_pdf but keeps the old profile, so
    // the PDF, the profile and m_loading are all tested before the screen counts as ready.
    if (!m_failure.isEmpty())
        return u"error"_s;
    return m_pdf && m_profile && !m_loading ? u"ready"_s : u"loading"_s;
}

// Compares the downloaded file's hash with the one in the record. A record without a hash also
// passes, so runSign() goes on; hash() shows that case as unchecked.
bool SignLetterState::hashOk() const
{
    if (!m_pdf)
        return false;
    const auto expected = fmt::nn(m_letter.value("current_pdf_sha256", core::Json()));
    return !expected || m_pdf->sha256 == *expected;
}

QVariantMap SignLetterState::hash() const
{
    if (!m_pdf)
        return {};
    const auto expected = fmt::nn(m_letter.value("current_pdf_sha256", core::Json()));
    const QString line = u"SHA-256 "_s + shortHash(m_pdf->sha256, 14) + u" · v"_s +
                         textOf(m_letter, "current_version", u"1"_s);
    if (!expected) {
        // Without the server's hash nothing was compared: said so, not shown as verified.
        return {{u"state"_s, u"unchecked"_s},
                {u"title"_s, u"Hash belum dibandingkan"_s},
                {u"line"_s, line},
                {u"note"_s, u"Server tidak mencatat hash dokumen ini."_s},
                {u"sha256"_s, m_pdf->sha256}};
    }
    if (hashOk())
        return {{u"state"_s, u"ok"_s},
                {u"title"_s, u"Integritas dokumen terverifikasi"_s},
                {u"line"_s, line},
                {u"note"_s, QString()},
                {u"sha256"_s, m_pdf->sha256}};
    return {
        {u"state"_s, u"mismatch"_s},
        {u"title"_s, u"Dokumen tidak cocok"_s},
        {u"line"_s, line},
        {u"note"_s,
         u"Hash yang dihitung di perangkat berbeda dengan catatan server. Muat ulang sebelum menandatangani."_s},
        {u"sha256"_s, m_pdf->sha256}};
}

QVariantMap SignLetterState::signature() const
{
    const bool hasPin = flag(m_profile, "has_pin");
    return {
        {u"hasSignature"_s, flag(m_profile, "has_signature")},
        {u"savedUrl"_s, m_api.fileUrl(u"/api/v1"_s + signatureProfilePath(m_base) + u"/image?t="_s +
                                      QString::number(m_imageKey))},
        {u"useSaved"_s, m_useSaved},
        {u"hasDrawing"_s, m_drawing.has_value()},
        {u"drawingUrl"_s,
         m_drawing ? u"data:image/png;base64,"_s + QString::fromLatin1(m_drawing->toBase64())
                   : QString()},
        {u"saveAsDefault"_s, m_saveAsDefault},
        {u"consent"_s, m_consent},
        {u"footnote"_s,
         u"Konfirmasi dengan "_s + (hasPin ? u"PIN tanda tangan"_s : u"password akun"_s) +
             u". Waktu, alamat IP, perangkat, dan hash dokumen sebelum & sesudah dicatat di jejak audit."_s},
    };
}

QString SignLetterState::me() const
{
    const auto session = m_api.session();
    return session ? session->id() : QString();
}

// Finds the placement box of the session's user. The first signer with that user_id decides: if
// that row has no placement object the result is empty, and later rows are not looked at.
std::optional<core::Json> SignLetterState::signerBox() const
{
    for (const core::Json &signer : CenterApi::rows(m_letter.value("signers", core::Json())))
        if (textOf(signer, "user_id") == me()) {
            const auto placement = signer.find("placement");
            if (placement != signer.end() && placement->is_object())
                return *placement;
            return std::nullopt;
        }
    return std::nullopt;
}

QVariantMap SignLetterState::stamp() const
{
    // The section needs a letter, a non-empty stamp list and a box for this signer, as a stamp's
    // first position is reckoned from that box.
    const bool show = isLetter() && m_stamps && !m_stamps->empty() && signerBox();
    if (!show)
        return {{u"show"_s, false}};
    const QString chosen = m_stamp ? textOf(*m_stamp, "id") : QString();
    QVariantList tiles;
    for (const core::Json &s : *m_stamps) {
        const QString unit = textOf(s, "owner_unit");
        QString line = stamps::shapeLabel(textOf(s, "shape")) + u" · "_s +
                       QString::number(stamps::num(s.value("width_mm", core::Json()), 40), 'f', 0) +
                       u" mm · versi "_s + textOf(s, "current_version");
        if (!unit.isEmpty())
            line += u" · "_s + unit;
        tiles.append(QVariantMap{{u"id"_s, textOf(s, "id")},
                                 {u"name"_s, textOf(s, "name")},
                                 {u"line"_s, line},
                                 {u"thumb"_s, stamps::stampPreviewUrl(m_api, textOf(s, "id"))},
                                 {u"selected"_s, m_stamp && textOf(s, "id") == chosen}});
    }
    QString placementLabel;
    if (m_stamp && m_placement) {
        const double stampW = stamps::num(m_stamp->value("width_mm", core::Json()), 40);
        // w is a percentage of the page width: w = 20 on a page 210 mm wide is 42 mm, and for a
        // stamp 40 mm wide 42 / 40 is shown as 105%.
        const long percent = std::lround(m_placement->w / 100 * m_pageMm.width() / stampW * 100);
        placementLabel = u"Atur posisi cap · hal %1, %2%, %3°"_s.arg(m_placement->page)
                             .arg(percent)
                             .arg(QString::number(m_placement->rotation, 'f', 0));
    }
    return {
        {u"show"_s, true},
        {u"tiles"_s, tiles},
        {u"selected"_s, chosen},
        {u"confirmed"_s, m_stampConfirmed},
        {u"placementLabel"_s, placementLabel},
        {u"confirmText"_s,
         m_stamp
             ? u"Saya berwenang membubuhkan cap \"%1\" pada surat ini dan memahami pemakaiannya dicatat."_s
                   .arg(textOf(*m_stamp, "name"))
             : QString()}};
}

void SignLetterState::setPreviewShown(bool shown)
{
    m_previewShown = shown;
    Q_EMIT changed();
}

void SignLetterState::reload()
{
    core::detach(load(), lcLetters(), "sign: load");
}

QCoro::Task<> SignLetterState::load()
{
    QPointer<SignLetterState> self(this);
    m_failure.clear();
    // Emptying m_pdf first keeps runSign() from signing the previous file while the new one loads.
    m_pdf.reset();
    m_loading = true;
    Q_EMIT changed();
    try {
        if (!m_api.session())
            (void)co_await m_api.loadSession();
        // QCoro tasks start when called, so the profile request is already under way while the PDF
        // is awaited.
        auto pdfTask = fetchLetterPdf(m_api, textOf(m_letter, "id"), PdfRequest{m_base, false, {}});
        auto profileTask = loadSignatureProfile(m_api, m_base);
        LetterPdf pdf = co_await std::move(pdfTask);
        core::Json profile = co_await std::move(profileTask);
        if (!self)
            co_return;
        m_pdf = std::move(pdf);
        m_profile = std::move(profile);
        // A drawing made before a reload stays the choice; otherwise a saved signature is chosen
        // if there is one. The save-as-default tick is set anew on each load: on when nothing is
        // saved yet, off otherwise.
        m_useSaved = flag(m_profile, "has_signature") && !m_drawing;
        m_saveAsDefault = !flag(m_profile, "has_signature");
        // A new t value changes savedUrl, so a view that caches images by URL fetches the
        // signature again after a reload.
        m_imageKey = core::Clock::instance().now().toMSecsSinceEpoch();
        // The stamp's default place is reckoned on the page the signer signs.
        if (const auto box = signerBox()) {
            // The box counts pages from 1 and pageMm() from 0: page 1 is read as index 0.
            const int page = static_cast<int>(stamps::num(box->value("page", core::Json()), 1));
            QString path = m_pdf->path;
            // If the PDF can't be opened here, this A4 size in millimetres stays in use and the
            // load still succeeds.
            QSizeF pageMm(210, 297);
            try {
                const PdfPages pages = co_await openPdf(std::move(path));
                pageMm = pages.pageMm(page - 1);
            } catch (const std::exception &) {
            }
            if (!self)
                co_return;
            m_pageMm = pageMm;
        }
    } catch (...) {
        if (!self)
            co_return;
        m_failure = failureMap(std::current_exception());
    }
    m_loading = false;
    Q_EMIT changed();
    // Stamps are asked for once, after the screen is ready. loadStamps() sets a list even when the
    // request fails, an empty one, so a later reload does not ask again.
    if (!m_stamps && isLetter() && m_failure.isEmpty())
        co_await loadStamps();
}

QCoro::Task<> SignLetterState::loadStamps()
{
    QPointer<SignLetterState> self(this);
    std::vector<core::Json> rows;
    try {
        rows = co_await stamps::loadUsableStamps(m_api);
    } catch (...) {
        // Without the list the section stays hidden; signing goes on without a stamp.
    }
    if (!self)
        co_return;
    m_stamps = std::move(rows);
    Q_EMIT changed();
}

void SignLetterState::setDrawing(const QByteArray &png)
{
    if (png.isEmpty())
        return;
    m_drawing = png;
    m_useSaved = false;
    Q_EMIT changed();
}

void SignLetterState::chooseSaved(bool saved)
{
    // A side that has nothing to offer can't be chosen; the earlier choice then stays.
    if (saved && !flag(m_profile, "has_signature"))
        return;
    if (!saved && !m_drawing)
        return;
    m_useSaved = saved;
    Q_EMIT changed();
}

void SignLetterState::setSaveAsDefault(bool on)
{
    m_saveAsDefault = on;
    Q_EMIT changed();
}

void SignLetterState::setConsent(bool on)
{
    m_consent = on;
    Q_EMIT changed();
}

void SignLetterState::chooseStamp(const QString &id)
{
    // Any choice, even the same stamp again, drops the position and the confirmation, so a
    // confirmation never carries over to another stamp. An empty or unknown id ends with no stamp.
    m_stamp.reset();
    m_placement.reset();
    m_stampConfirmed = false;
    if (!id.isEmpty() && m_stamps) {
        for (const core::Json &s : *m_stamps)
            if (textOf(s, "id") == id)
                m_stamp = s;
    }
    if (m_stamp) {
        // load() settles m_pageMm before it asks for the stamps, so the page size is known here. A
        // later reload does not work the position out again.
        if (const auto box = signerBox())
            m_placement = stamps::defaultPlacement(
                *box, stamps::num(m_stamp->value("width_mm", core::Json()), 40),
                stamps::num(m_stamp->value("height_mm", core::Json()), 40),
                stamps::num(m_stamp->value("default_rotation", core::Json())), m_pageMm);
    }
    Q_EMIT changed();
}

void SignLetterState::setStampConfirmed(bool on)
{
    m_stampConfirmed = on;
    Q_EMIT changed();
}

QVariantMap SignLetterState::placementArgs() const
{
    // The map is empty unless a stamp, its position, the signer's box and the PDF are all there.
    const auto box = signerBox();
    if (!m_stamp || !m_placement || !box || !m_pdf)
        return {};
    return {{u"pdfPath"_s, m_pdf->path},
            {u"signerBox"_s, core::toVariant(*box)},
            {u"stamp"_s, core::toVariant(*m_stamp)},
            {u"stampUrl"_s, stamps::stampPreviewUrl(m_api, textOf(*m_stamp, "id"))},
            {u"initial"_s, core::toVariant(m_placement->toJson())}};
}

void SignLetterState::setPlacement(const QVariantMap &placement)
{
    // An empty map keeps the current position. A new position leaves the confirmation as it is.
    if (placement.isEmpty() || !m_stamp)
        return;
    m_placement = stamps::Placement::fromJson(core::fromVariant(QVariant(placement)));
    Q_EMIT changed();
}

void SignLetterState::sign()
{
    core::detach(runSign(), lcLetters(), "sign");
}

QCoro::Task<> SignLetterState::runSign()
{
    // m_signing turns away a second tap until the sheet has closed. The checks below stop at the
    // first that fails, each with its own toast, before any secret is asked for.
    if (!m_pdf || !m_profile || m_signing)
        co_return;
    if (!hashOk()) {
        Q_EMIT toast(u"Hash dokumen tidak cocok dengan catatan server. Muat ulang dokumen."_s,
                     true);
        co_return;
    }
    if (!m_useSaved && !m_drawing) {
        Q_EMIT toast(u"Buat tanda tangan terlebih dahulu"_s, true);
        co_return;
    }
    if (!m_consent) {
        Q_EMIT haptic(u"heavy"_s);
        Q_EMIT toast(u"Centang persetujuan sebelum menandatangani"_s, true);
        co_return;
    }
    // A locked profile is turned away here, so no sheet is opened for it.
    if (profileLocked(*m_profile, core::Clock::instance().now())) {
        Q_EMIT toast(
            u"Konfirmasi dikunci sementara karena terlalu banyak percobaan gagal. Coba lagi nanti."_s,
            true);
        co_return;
    }
    if (m_stamp && !m_stampConfirmed) {
        Q_EMIT toast(u"Centang konfirmasi pembubuhan cap terlebih dahulu"_s, true);
        co_return;
    }
    QPointer<SignLetterState> self(this);
    m_signing = true;
    std::optional<QString> png;
    if (!m_useSaved)
        png = co_await writeTempPng(*m_drawing);
    m_lastPng = png;
    if (!self)
        co_return;
    // The choices are copied now, so what is changed on screen while the sheet is open does not
    // reach the request.
    SignChoice choice;
    choice.sha256 = m_pdf->sha256;
    choice.useSaved = m_useSaved;
    choice.saveAsDefault = m_saveAsDefault;
    choice.stampFields = stamps::fields(m_stamp, m_stampConfirmed, m_placement);
    // The action keeps copies and a reference to the API instead of this, as its request may still
    // be running after the screen is gone.
    CenterApi &api = m_api;
    const QString base = m_base;
    const QString id = textOf(m_letter, "id");
    auto *sheet = new ReauthSheetState(
        flag(m_profile, "has_pin"), u"Konfirmasi tanda tangan"_s, std::nullopt,
        [&api, base, id, choice, png](std::optional<QString> pin, std::optional<QString> password)
            -> QCoro::Task<std::optional<QString>> {
            // Each try starts from a fresh copy, so a wrong PIN does not stay beside a password
            // sent next.
            SignChoice withSecret = choice;
            withSecret.pin = std::move(pin);
            withSecret.password = std::move(password);
            co_return co_await sendSign(api, base, id, withSecret, png);
        });
    // Closing the screen dismisses the sheet, so the drawing's file is removed all the same.
    connect(this, &QObject::destroyed, sheet, &ReauthSheetState::dismiss);
    Q_EMIT reauthRequested(sheet);
    // If a listener closed the sheet inside reauthRequested(), closed() has already passed, and
    // waiting for it would never end.
    if (!sheet->isClosed())
        co_await qCoro(sheet, &ReauthSheetState::closed);
    // The drawing's file lives for this one confirmation only.
    if (png)
        core::detach(core::AppFiles::remove(*png), lcLetters(), "remove signature file");
    const bool ok = sheet->ok();
    const std::exception_ptr error = sheet->raised();
    // The sheet has no parent, so it is deleted here, and later rather than at once: this code may
    // be running inside its closed() signal.
    sheet->deleteLater();
    if (!self)
        co_return;
    m_signing = false;
    if (ok) {
        Q_EMIT haptic(u"heavy"_s);
        Q_EMIT succeeded(
            m_stamp
                ? u"Tanda tangan elektronik dan cap "_s + textOf(*m_stamp, "name") +
                      u" telah dibubuhkan dan tercatat di jejak audit beserta hash dokumen."_s
                : u"Tanda tangan elektronik Anda telah dibubuhkan dan tercatat di jejak audit beserta hash dokumen."_s);
        co_return;
    }
    // Neither ok nor an error means the sheet was dismissed: the screen stays open and no message
    // is sent.
    if (!error)
        co_return;
    // DOCUMENT_CHANGED gives failed(text, true, false); ALREADY_SIGNED and LETTER_NOT_SIGNABLE
    // give failed(text, false, true). Other codes leave both flags false.
    const QString code = errorCode(error);
    Q_EMIT failed(signErrorText(error), code == u"DOCUMENT_CHANGED"_s,
                  code == u"ALREADY_SIGNED"_s || code == u"LETTER_NOT_SIGNABLE"_s);
}

void SignLetterState::release()
{
    // m_pdf stays set, so after an explicit release() the destructor tries the removal again;
    // QFile::remove() then just returns false for the missing file.
    if (m_pdf)
        QFile::remove(m_pdf->path);
}

} // namespace velto::center::letters
