/*
 * Keeps one ID card page in step with the server. load() starts a coroutine that fills m_bundle,
 * and the texts and banners are computed from that bundle whenever a view reads them. Each
 * successful load arms m_refresh for the next quiet one when the card has a QR, and starts a
 * separate photo download if the photo's URL changed. The flip animation drives m_back, which
 * selects the hint and the screen brightness. Both coroutines can outlive the object, so they hold
 * a QPointer to it and test it after waiting.
 */
#include "features/idcard/idcard_screen_state.h"

#include "core/api/vov_oda.h"
#include "core/clock.h"
#include "core/features/features_controller.h"
#include "core/format/friendly_error.h"
#include "features/idcard/idcard_api.h"
#include "features/idcard/idcard_photo.h"
#include "features/idcard/idcard_shell.h"

#include <QPointer>
#include <QRegularExpression>

#include <algorithm>
#include <chrono>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace velto::idcard {
namespace {

// Seconds before a failed quiet reload is tried again; shorter than the 30 seconds
// scheduleRefresh() allows at least.
constexpr int kRetrySeconds = 20;

// A banner without an action still carries both action keys, as empty strings, so every banner has
// the same shape.
QVariantMap idBanner(const QString &glyph, const QString &role, const QString &text,
                     const QString &action = {}, const QString &actionLabel = {})
{
    return {{u"glyph"_s, glyph},
            {u"role"_s, role},
            {u"text"_s, text},
            {u"action"_s, action},
            {u"actionLabel"_s, actionLabel}};
}

} // namespace

IdCardScreenState::IdCardScreenState(QObject *parent)
    : QObject(parent), m_refresh(core::Clock::instance().createTimer()),
      m_tick(core::Clock::instance().createTimer())
{
    // The timer's reload is quiet, so a failure leaves the card on screen.
    connect(m_refresh.get(), &core::ClockTimer::timeout, this, [this] { load(true); });
    // Only the back's hint holds a countdown; the front's text is fixed and needs no redraw.
    connect(m_tick.get(), &core::ClockTimer::timeout, this, [this] {
        if (m_back)
            Q_EMIT hintChanged();
    });
    m_tick->start(1s, true);
}

IdCardScreenState::~IdCardScreenState()
{
    // Hands the brightness back even when the page did not call leave() itself; after an earlier
    // call this does nothing.
    leave();
}

void IdCardScreenState::setSub(const QString &sub)
{
    if (m_sub == sub)
        return;
    // Only stores the person. runLoad() reads m_sub when it starts, so load() has to be called
    // after this.
    m_sub = sub;
    Q_EMIT subChanged();
}

void IdCardScreenState::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    Q_EMIT subChanged();
}

QString IdCardScreenState::title() const
{
    if (isOwn())
        return u"Kartu Identitas"_s;
    // Without a name, trimming drops the space left at the end of "ID Card ".
    return (u"ID Card "_s + m_name).trimmed();
}

bool IdCardScreenState::scanAction() const
{
    return isOwn() && core::FeaturesController::instance().has(u"idcard_scan"_s) &&
           IdCardShell::instance().hasCamera();
}

QVariantList IdCardScreenState::banners() const
{
    QVariantList out;
    if (!m_bundle)
        return out;
    const IdCardData &card = m_bundle->card;
    if (!card.active)
        out << idBanner(
            u"block"_s, u"danger"_s,
            u"Status karyawan tidak aktif. Kartu tidak dapat diverifikasi dan tidak bisa "
            "dicetak."_s);
    // The warnings below ask for something only the card's owner can add, so another person's card
    // stops at the status banner.
    if (!isOwn())
        return out;
    if (card.missing.contains(u"photo"_s))
        out << idBanner(
            u"add_a_photo"_s, u"warning"_s,
            u"Kartu belum ada fotonya. Tambahkan foto profil yang jelas (wajah menghadap "
            "depan)."_s,
            u"photo"_s, u"Tambah foto"_s);
    // One banner covers both gaps, and the position comes first: with position and code missing
    // the text names only "Jabatan".
    const bool noPosition = card.missing.contains(u"position"_s);
    if (noPosition || card.missing.contains(u"code"_s))
        out << idBanner(u"badge"_s, u"info"_s,
                        (noPosition ? u"Jabatan"_s : u"Kode karyawan"_s) +
                            u" belum tercatat di VELTO ID. Lengkapi Data Pribadi atau minta HR "
                            "memperbarui data kerja."_s,
                        u"personal"_s, u"Buka Data Pribadi"_s);
    return out;
}

QString IdCardScreenState::countdown(const QDateTime &expiresAt, const QDateTime &now)
{
    // The count ends a minute before the expiry: 150 seconds ahead leaves 90, shown as "1:30", and
    // exactly 60 ahead shows "0:00". Closer than that, or past the expiry, the text has no number.
    const qint64 left = now.secsTo(expiresAt) - 60;
    if (left < 0)
        return u"QR berganti otomatis · layar dibuat terang agar mudah dipindai"_s;
    return u"QR berganti otomatis dalam "_s + QString::number(left / 60) + u':' +
           QString::number(left % 60).rightJustified(2, u'0') + u" · layar dibuat terang"_s;
}

QString IdCardScreenState::hint() const
{
    if (!m_back)
        return u"Ketuk kartu untuk melihat QR verifikasi"_s;
    // Also covers a back shown before any card has loaded.
    if (!m_bundle || !m_bundle->qr)
        return u"QR tidak tersedia untuk status tidak aktif"_s;
    return countdown(m_bundle->qr->expiresAt, core::Clock::instance().now());
}

QString IdCardScreenState::exportNote() const
{
    const QString until =
        idValidityLabel(m_bundle ? m_bundle->card.validUntil : std::optional<QString>());
    if (isOwn())
        return u"Gambar & PDF memakai kode QR kartu cetak Anda yang berlaku sampai "_s + until +
               u"."_s;
    return u"Setiap PDF cetak mendapat kode QR sendiri sampai "_s + until +
           u". Kartu lama tetap berlaku; cabut kartu tertentu di daftar \"Kartu cetak\"."_s;
}

std::optional<IdFaceInput> IdCardScreenState::faceInput(IdSide side) const
{
    if (!m_bundle)
        return std::nullopt;
    // The photo arrives after the card, so m_photo can still be a null image here; fetchPhoto()
    // bumps the face revision once it is in.
    return IdFaceInput{m_bundle->card, side, m_bundle->qr, m_photo, 0, true, std::nullopt};
}

void IdCardScreenState::load(bool quiet)
{
    // The task is not kept: a QCoro task starts at once and runs on by itself, and runLoad()
    // catches its own failures.
    runLoad(quiet);
}

QCoro::Task<> IdCardScreenState::runLoad(bool quiet)
{
    QPointer<IdCardScreenState> self(this);
    // m_loading starts out true, so the first load has nothing to announce; a quiet load leaves
    // the flag alone.
    if (!quiet && !m_loading) {
        m_loading = true;
        Q_EMIT cardChanged();
    }
    // No sub in the request stands for the own card.
    const std::optional<QString> sub = isOwn() ? std::nullopt : std::optional<QString>(m_sub);
    try {
        IdCardBundle bundle = co_await IdCardApi::instance().load(sub);
        // The object may have been destroyed during the wait; no member may be touched before this
        // test.
        if (!self)
            co_return;
        m_bundle = std::move(bundle);
        m_error.clear();
        m_loading = false;
        Q_EMIT cardChanged();
        ++m_faceRevision;
        Q_EMIT faceChanged();
        Q_EMIT hintChanged();
        scheduleRefresh();
        const QString url = m_bundle->card.photoUrl.value_or(QString());
        // Quiet reloads return the same card again and again; the photo is downloaded only when
        // its URL differs. A card that lost its photo gives an empty URL, which makes fetchPhoto()
        // clear the image.
        if (url != m_photoUrl)
            fetchPhoto(url);
    } catch (...) {
        if (!self)
            co_return;
        // A failed quiet reload stays silent while a card is shown; with no card the error is all
        // the page has to show.
        if (!(quiet && m_bundle))
            m_error = core::friendlyError(std::current_exception());
        m_loading = false;
        Q_EMIT cardChanged();
        // No new bundle means no new refresh time, so the retry is armed here to keep the chain of
        // reloads going.
        if (quiet)
            startRefresh(kRetrySeconds);
    }
}

QCoro::Task<> IdCardScreenState::fetchPhoto(QString url)
{
    QPointer<IdCardScreenState> self(this);
    // Set before the wait, for two reasons: a reload meanwhile does not start the same download
    // again, and the test below can tell whether this download is still the wanted one.
    m_photoUrl = url;
    QImage photo;
    if (!url.isEmpty())
        photo = co_await loadIdPhoto(core::VovOda::instance(), url);
    // If a second URL was set while the first was loading, the first image is dropped whichever
    // finishes last.
    if (!self || m_photoUrl != url)
        co_return;
    m_photo = std::move(photo);
    ++m_faceRevision;
    Q_EMIT faceChanged();
}

void IdCardScreenState::scheduleRefresh()
{
    // Stopped first, so a card that came back without a QR leaves no old timer running.
    m_refresh->stop();
    if (!m_bundle || !m_bundle->qr)
        return;
    // Bounds the server's value: 5 becomes 30 seconds, 3600 becomes 600.
    startRefresh(std::clamp(m_bundle->qr->refreshInSec, 30, 600));
}

void IdCardScreenState::startRefresh(int seconds)
{
    m_refresh->start(std::chrono::seconds(seconds));
}

void IdCardScreenState::flipMoved(qreal value)
{
    // Called for each step of the animation: 0.49 is still the front, 0.5 already the back.
    // Signals and the platform call happen only when the side or brightness changes.
    const bool back = value >= 0.5;
    if (back != m_back) {
        m_back = back;
        Q_EMIT backChanged();
        Q_EMIT hintChanged();
    }
    if (back != m_bright)
        setBright(back);
}

void IdCardScreenState::setBright(bool bright)
{
    m_bright = bright;
    IdCardShell::setBrightness(bright ? 1.0 : -1.0);
}

void IdCardScreenState::leave()
{
    if (m_left)
        return;
    // Makes leaving a one-time step, since both the page and the destructor call it.
    m_left = true;
    if (m_refresh)
        m_refresh->stop();
    if (m_tick)
        m_tick->stop();
    setBright(false);
}

void IdCardScreenState::openPersonalData()
{
    IdCardShell::instance().push(u"/personal-data"_s);
}

void IdCardScreenState::openScanner()
{
    IdCardShell::instance().push(u"/idcard/scan"_s);
}

qreal IdCardScreenState::cardWidth(qreal w, qreal h)
{
    // Keeps 200 pixels of the page's height for what surrounds the card, then takes the narrower
    // of the width that height allows and the page's width less 48. A page 360 wide allows at most
    // 312; one 200 wide would allow 152 and gets the minimum of 200.
    const qreal height = std::clamp(h - 200, 240.0, 2000.0);
    const qreal a = height * kCardWidth / kCardHeight;
    const qreal b = std::min(w - 48, 380.0);
    return std::clamp(std::min(a, b), 200.0, 380.0);
}

QColor IdCardScreenState::sealTone(bool dark)
{
    return QColor::fromRgba(dark ? 0xFFB094DD : 0xFF6A4A9A);
}

QString IdCardScreenState::slug(const QString &name)
{
    // Each run of other characters becomes a single "-", so one removal at each end is enough:
    // "Budi S. Pratama!" gives "budi-s-pratama-", then "budi-s-pratama". Accented letters count as
    // other characters, and a name with no a-z or digit gives an empty string.
    static const QRegularExpression others(u"[^a-z0-9]+"_s);
    QString out = name.toLower().replace(others, u"-"_s);
    if (out.startsWith(u'-'))
        out.remove(0, 1);
    if (out.endsWith(u'-'))
        out.chop(1);
    return out;
}

void IdCardScreenState::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void IdCardScreenState::raisePrinted()
{
    // A counter rather than a flag, so two exports in a row both change the property.
    ++m_printedVersion;
    Q_EMIT printedVersionChanged();
}

} // namespace velto::idcard

#include "moc_idcard_screen_state.cpp"
