/*
 * Exports an ID card as PNG or PDF, to a folder or the gallery, or as a PDF sealed by the server.
 * chooseExport() starts one of two coroutines. Both fetch a print token with its QR code, get the
 * photo, build the file, save it and hand it to the shell. runSealed() also stops midway until
 * pickSeals() brings the user's choice. They share the busy flag, which turns away a second start,
 * and check a QPointer after waits before using the screen again.
 */
#include "features/idcard/idcard_screen_state.h"

#include "core/api/vov_oda.h"
#include "core/format/friendly_error.h"
#include "core/platform/app_files.h"
#include "features/idcard/idcard_api.h"
#include "features/idcard/idcard_export.h"
#include "features/idcard/idcard_face_kit.h"
#include "features/idcard/idcard_photo.h"
#include "features/idcard/idcard_shell.h"

#include <QCoroSignal>
#include <QDir>
#include <QPointer>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::idcard {
namespace {

// Where an exported file went: the folder the desktop shows, or, when it could not be shown,
// the file's own place, so the user can still find it.
void announceExport(const QString &path, bool shown)
{
    const QString where = QDir::toNativeSeparators(path);
    if (shown)
        IdCardShell::instance().showToast(u"File tersimpan di "_s + where);
    else
        IdCardShell::instance().showToast(
            u"Folder tidak dapat dibuka. File tersimpan di "_s + where, true);
}

const IdQr &requiredQr(const IdCardBundle &bundle)
{
    // The reference points into the bundle, so both callers copy the code. The exception ends up
    // as a toast in their catch blocks.
    if (!bundle.qr)
        throw std::runtime_error("Kode QR kartu cetak tidak tersedia.");
    return *bundle.qr;
}

QVariantMap sealPickerOptions(const IdSealOptions &options)
{
    // The order must stay that of the options, because the picker answers with positions that
    // runSealed() uses as indexes.
    QVariantList stamps;
    for (const IdSealOption &stamp : options.stamps)
        stamps << QVariantMap{{u"label"_s, stamp.name}};
    QVariantList signatures;
    for (const IdSealOption &signature : options.signatures)
        signatures << QVariantMap{{u"label"_s, signature.signerName.value_or(signature.name)},
                                  {u"title"_s, signature.signerTitle.value_or(QString())}};
    return {{u"stamps"_s, stamps},
            {u"signatures"_s, signatures},
            {u"note"_s, u"Dibubuhkan hanya pada PDF kartu cetak ini. "_s + options.note}};
}

} // namespace

void IdCardScreenState::chooseExport(const QString &kind)
{
    // Only the sealed kind has its own flow; an unknown kind does nothing.
    if (kind == u"sealed"_s)
        runSealed();
    else if (kind == u"png"_s || kind == u"gallery"_s || kind == u"pdf"_s)
        runExport(kind);
}

QCoro::Task<QImage> IdCardScreenState::precache(std::optional<QString> photoUrl)
{
    // The logos come from the program's resources; loading them here keeps the painting thread
    // from doing it.
    (void)face::logoImage(true);
    (void)face::logoImage(false);
    if (!photoUrl)
        co_return QImage();
    // The photo already held is reused only for the same address and only if it is not null, so an
    // earlier failed load is tried again.
    if (*photoUrl == m_photoUrl && !m_photo.isNull())
        co_return m_photo;
    const QString url = *photoUrl;
    QImage photo = co_await loadIdPhoto(core::VovOda::instance(), url);
    co_return photo;
}

QCoro::Task<> IdCardScreenState::runExport(QString kind)
{
    // Checked and set without a wait in between, so two quick taps cannot both pass.
    if (m_busy)
        co_return;
    QPointer<IdCardScreenState> self(this);
    setBusy(true);
    const bool own = isOwn();
    // No sub stands for the user's own card.
    const std::optional<QString> sub = own ? std::nullopt : std::optional<QString>(m_sub);
    // Only a PDF of someone else's card asks for a fresh token; images and the user's own card do
    // not.
    const bool fresh = !own && kind == u"pdf"_s;
    bool done = true;
    try {
        const IdCardBundle bundle = co_await IdCardApi::instance().printToken(sub, fresh);
        const IdQr qr = requiredQr(bundle);
        // precache() uses members, so the screen must still exist here.
        if (!self)
            co_return;
        const std::optional<QString> photoUrl = bundle.card.photoUrl;
        const QImage photo = co_await precache(photoUrl);
        if (!self)
            co_return;
        const QString name = bundle.card.name;
        const QString base = u"id-card-"_s + slug(name);
        if (kind == u"pdf"_s) {
            // From here the file is finished even if the screen closes; only the messages and
            // raisePrinted() need it.
            const QByteArray pdf = co_await IdCardExport::printPdfAsync(bundle.card, photo, qr);
            const QString fileName = base + u".pdf"_s;
            const QString path = co_await core::AppFiles::fromBytes(pdf, fileName);
            const QStringList paths{path};
            const QStringList mimes{u"application/pdf"_s};
            const QString subject = u"ID Card "_s + name + u" (siap cetak)"_s;
            const bool shown = co_await IdCardShell::instance().shareFiles(paths, mimes, subject);
            if (self)
                announceExport(path, shown);
        } else {
            const QByteArray png = co_await IdCardExport::pngBothSidesAsync(bundle.card, photo, qr);
            const QString fileName = base + u".png"_s;
            const QString path = co_await core::AppFiles::fromBytes(png, fileName);
            if (kind == u"gallery"_s) {
                const QString album = u"Velto Duz"_s;
                const bool saved = co_await IdCardShell::instance().saveToGallery(path, album);
                // Only the gallery can clear this flag. A folder that could not be opened still
                // counts, since the file was saved.
                done = saved;
                if (self) {
                    if (saved)
                        IdCardShell::instance().showToast(u"ID Card tersimpan di galeri"_s);
                    else
                        IdCardShell::instance().showToast(u"Gagal menyimpan ke galeri"_s, true);
                }
            } else {
                const QStringList paths{path};
                const QStringList mimes{u"image/png"_s};
                const QString subject = u"ID Card "_s + name;
                const bool shown =
                    co_await IdCardShell::instance().shareFiles(paths, mimes, subject);
                if (self)
                    announceExport(path, shown);
            }
        }
        // Only an export that reached its place counts as one.
        if (self && !own && done)
            raisePrinted();
    } catch (...) {
        if (self)
            IdCardShell::instance().showToast(core::friendlyError(std::current_exception()), true);
    }
    // Reached after success and after an exception alike, so the screen does not stay busy.
    if (self)
        setBusy(false);
}

void IdCardScreenState::pickSeals(int stamp, int signature)
{
    // Wakes runSealed(), which waits for this signal. A stamp of -1 cancels; a signature of -1
    // means a stamp alone.
    Q_EMIT sealsChosen({stamp, signature});
}

QCoro::Task<> IdCardScreenState::runSealed()
{
    // The user's own card cannot be sealed here.
    if (m_busy || isOwn())
        co_return;
    QPointer<IdCardScreenState> self(this);
    setBusy(true);
    // Copied now, so the person stays the same even if the screen's sub changes while the picker
    // is open.
    const std::optional<QString> sub(m_sub);
    try {
        const IdSealOptions options = co_await IdCardApi::instance().seals();
        if (!self)
            co_return;
        // A seal needs at least one stamp, so the flow ends before the picker; signatures are
        // optional.
        if (options.stamps.empty()) {
            IdCardShell::instance().showToast(
                u"Anda belum menjadi pemegang cap perusahaan di Velto Center (izin stamp_use + "
                "daftar pemegang cap)."_s,
                true);
            setBusy(false);
            co_return;
        }
        // The screen is not busy while the user is choosing, and a cancelled choice can then
        // simply return.
        setBusy(false);
        // The wait for the answer begins only after this signal returns, so pickSeals() must not
        // be called from within its handler.
        Q_EMIT sealPickerRequested(sealPickerOptions(options));
        const QVariantList choice = co_await qCoro(this, &IdCardScreenState::sealsChosen);
        if (!self)
            co_return;
        // A missing entry reads as -1. With two stamps, 0 and 1 go on, while -1 or 2 ends the
        // export without a message.
        const int stampIndex = choice.value(0, -1).toInt();
        const int signatureIndex = choice.value(1, -1).toInt();
        if (stampIndex < 0 || stampIndex >= int(options.stamps.size()))
            co_return;
        const IdSealOption stamp = options.stamps[size_t(stampIndex)];
        std::optional<IdSealOption> signature;
        // An index out of range here means no signature; it does not cancel.
        if (signatureIndex >= 0 && signatureIndex < int(options.signatures.size()))
            signature = options.signatures[size_t(signatureIndex)];
        setBusy(true);

        // The fresh token is requested only after the choice, so a cancelled picker causes no
        // request for one.
        const IdCardBundle bundle = co_await IdCardApi::instance().printToken(sub, true);
        const IdQr qr = requiredQr(bundle);
        // The server is told which print it seals, so the code must come from the same QR that is
        // painted on this card.
        const std::optional<QString> jti = printJtiOf(qr.url);
        if (!jti)
            throw std::runtime_error("Kode kartu cetak tidak dikenali.");
        if (!self)
            co_return;
        const std::optional<QString> photoUrl = bundle.card.photoUrl;
        const QImage photo = co_await precache(photoUrl);
        if (!self)
            co_return;
        IdSealCaption caption;
        if (signature) {
            caption.name = signature->signerName;
            caption.title = signature->signerTitle.value_or(u"Direksi"_s);
        }
        // The caption is passed even without a signature, with its fields left as they were
        // created; runExport() passes none at all.
        const std::optional<IdSealCaption> seal(caption);
        const QByteArray pdf = co_await IdCardExport::printPdfAsync(bundle.card, photo, qr, seal);
        if (!self)
            co_return;
        IdSealedRequest request;
        request.sub = sub;
        request.jti = *jti;
        // The signature's place is included only if one was chosen, matching the signatureId set
        // below.
        request.overlays = IdCardExport::sealOverlays(signature.has_value());
        request.pdf = pdf;
        request.stampId = stamp.id;
        if (signature)
            request.signatureId = signature->id;
        // The server's answer is the file that gets saved; the PDF built above is only its input.
        const QByteArray sealed = co_await IdCardApi::instance().sealedPdf(request);
        const QString name = bundle.card.name;
        const QString fileName = u"id-card-"_s + slug(name) + u"-bercap.pdf"_s;
        const QString path = co_await core::AppFiles::fromBytes(sealed, fileName);
        const QStringList paths{path};
        const QStringList mimes{u"application/pdf"_s};
        const QString subject = u"ID Card "_s + name + u" (bercap, siap cetak)"_s;
        const bool shown = co_await IdCardShell::instance().shareFiles(paths, mimes, subject);
        // The sealed print counts even if the folder could not be shown, because the file is
        // already saved.
        if (self) {
            announceExport(path, shown);
            raisePrinted();
        }
    } catch (...) {
        if (self)
            IdCardShell::instance().showToast(core::friendlyError(std::current_exception()), true);
    }
    if (self)
        setBusy(false);
}

} // namespace velto::idcard
