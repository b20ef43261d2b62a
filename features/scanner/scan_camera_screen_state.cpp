/*
 * Turns camera frames and gallery files into a list of scanned pages. A shutter press only raises
 * m_wantShot; the next frame becomes the photo, which is encoded in the background, written to a
 * file and handed to addPhoto(), where gallery files arrive too. There the mode decides whether
 * the photo becomes a page, is split in two or waits as a card's front. Once a capture or import
 * has added a page, the camera is released and finished() is emitted; takePages() then hands the
 * pages over.
 */
#include "features/scanner/scan_camera_screen_state.h"

#include "core/async.h"
#include "core/media/media_part.h"
#include "core/platform/camera_feed.h"
#include "core/platform/file_picker.h"
#include "core/prefs.h"
#include "features/pdf_tools/pdf_background.h"
#include "features/scanner/scan_modes.h"
#include "features/scanner/scan_pipeline.h"

#include <QBuffer>
#include <QDateTime>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::scanner {

namespace {

Q_LOGGING_CATEGORY(lcScanCamera, "velto.scanner.camera")

const QString kScanCameraFailed = u"Gagal mengambil foto. Coba lagi."_s;

// A failed write throws, so shotRun() ends in its catch and shows the toast instead of storing an
// incomplete file.
QByteArray scanCameraJpeg(const QImage &image)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(92);
    if (!writer.write(image.convertToFormat(QImage::Format_RGB888)))
        throw std::runtime_error("Foto tidak dapat disimpan.");
    return out;
}

} // namespace

ScanCameraScreenState::ScanCameraScreenState(QObject *parent) : QObject(parent)
{
    m_quick = core::Prefs::instance().boolean(u"scan_quick_mode"_s).value_or(false);
    // This computer gives no frame stream that corner tracking could follow: no quick mode.
    m_gate.quick = false;
    m_hint = modeHint();
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this,
                &ScanCameraScreenState::applicationState);
}

ScanCameraScreenState::~ScanCameraScreenState() = default;

void ScanCameraScreenState::setReturnPages(bool on)
{
    if (on == m_returnPages)
        return;
    m_returnPages = on;
    Q_EMIT changed();
}

QString ScanCameraScreenState::title() const
{
    return m_returnPages ? u"Tambah halaman"_s : u"Scan Dokumen"_s;
}

bool ScanCameraScreenState::ready() const
{
    // A feed that has not delivered a frame yet is not ready, since capture() relies on the next
    // frame to be the photo.
    return m_feed && m_hasFrame && m_error.isEmpty();
}

QUrl ScanCameraScreenState::lastImage() const
{
    return m_captured.empty() ? QUrl() : QUrl::fromLocalFile(m_captured.back()->path);
}

QVariantList ScanCameraScreenState::modes() const
{
    QVariantList out;
    for (ScanMode mode : {ScanMode::document, ScanMode::idCard, ScanMode::book, ScanMode::qr})
        out << QVariantMap{{u"label"_s, scanModeLabel(mode)}, {u"mode"_s, int(mode)}};
    return out;
}

void ScanCameraScreenState::startIn(int mode)
{
    // Numbers out of range are clamped first: a negative one becomes mode 0, one too large becomes
    // qr, and qr then turns into document.
    const auto chosen = ScanMode(std::clamp(mode, 0, int(ScanMode::qr)));
    m_mode = chosen == ScanMode::qr ? ScanMode::document : chosen;
    m_front.reset();
    refreshHint();
}

QString ScanCameraScreenState::modeHint() const
{
    if (m_mode == ScanMode::idCard)
        return m_front ? u"Balik kartu — foto sisi BELAKANG"_s : u"Foto sisi DEPAN kartu"_s;
    if (m_mode == ScanMode::book)
        return u"Foto dua halaman buku sekaligus lalu tekan tombol"_s;
    return u"Arahkan ke dokumen lalu tekan tombol"_s;
}

// The hint is stored, not computed on reading, because addPhoto() replaces it with a progress text
// while pages are built. This puts the mode's own hint back, and its changed() also announces
// whatever the caller has just altered, such as the mode, the waiting front or the new pages.
void ScanCameraScreenState::refreshHint()
{
    m_hint = modeHint();
    Q_EMIT changed();
}

void ScanCameraScreenState::attach(QObject *videoOutput)
{
    // Only the first output is taken; a later call neither replaces it nor restarts the camera.
    if (!videoOutput || m_output)
        return;
    m_output = videoOutput;
    start();
}

void ScanCameraScreenState::start()
{
    m_released = false;
    // An existing feed is started again, not rebuilt, so the connections made in useFeed() are
    // kept and not doubled. A new one needs both the media part's cameraFeed and the view's
    // output.
    if (m_feed) {
        m_feed->start();
        feedChanged();
        return;
    }
    const core::media::Part *media = core::media::part();
    if (!media || !media->cameraFeed || !m_output) {
        m_error = cameraError();
        Q_EMIT changed();
        return;
    }
    useFeed(media->cameraFeed(m_output, qEnvironmentVariable("VELTO_SCAN_CLIP")));
}

void ScanCameraScreenState::useFeed(std::unique_ptr<core::CameraFeed> feed)
{
    m_feed = std::move(feed);
    m_hasFrame = false;
    if (!m_feed) {
        m_error = cameraError();
        Q_EMIT changed();
        return;
    }
    // Frames are converted only to learn that the picture runs and for the photo itself.
    m_feed->wantsFrame = [this] { return !m_released && (!m_hasFrame || m_wantShot); };
    // Connected before start(), so that a change or frame sent while the feed starts is not lost.
    connect(m_feed.get(), &core::CameraFeed::changed, this, &ScanCameraScreenState::feedChanged);
    connect(m_feed.get(), &core::CameraFeed::frame, this, &ScanCameraScreenState::frame);
    m_feed->start();
    feedChanged();
}

QString ScanCameraScreenState::cameraError() const
{
    // Having no feed counts as noCamera, whereas a feed with an empty code means there is no
    // error.
    const QString code = m_feed ? m_feed->errorCode() : u"noCamera"_s;
    if (code.isEmpty())
        return {};
    if (code.contains(u"AccessDenied"_s, Qt::CaseInsensitive) ||
        code.contains(u"permission"_s, Qt::CaseInsensitive))
        return u"Izin kamera ditolak. Izinkan kamera untuk Velto Duz di pengaturan, atau impor "
               u"dari galeri."_s;
    if (code == u"noCamera"_s || code == u"genericError"_s)
        return u"Kamera tidak bisa dibuka. Tutup aplikasi lain yang memakai kamera, atau impor "
               u"dari galeri."_s;
    return u"Kamera tidak tersedia. Impor foto dari galeri."_s;
}

void ScanCameraScreenState::feedChanged()
{
    const QString error = cameraError();
    if (error != m_error) {
        m_error = error;
        // A new error also forgets the running picture, so after a recovery ready() stays false
        // until a fresh frame arrives.
        if (!m_error.isEmpty())
            m_hasFrame = false;
    }
    Q_EMIT changed();
}

void ScanCameraScreenState::release()
{
    // The feed is stopped but kept for start() to reuse. With m_hasFrame cleared, wantsFrame asks
    // for a first frame again after the restart, and ready() waits for it.
    m_released = true;
    m_wantShot = false;
    m_hasFrame = false;
    if (m_feed)
        m_feed->stop();
    Q_EMIT changed();
}

void ScanCameraScreenState::setCovered(bool covered)
{
    m_covered = covered;
    if (covered)
        release();
    else
        resume();
}

void ScanCameraScreenState::resume()
{
    // An application that becomes active while another screen covers this one must leave the
    // camera off; setCovered(false) brings it back later. Checking m_released keeps a running feed
    // from being started again.
    if (m_released && (m_feed || m_output) && !m_covered)
        start();
}

void ScanCameraScreenState::applicationState(Qt::ApplicationState state)
{
    // A window merely without focus keeps its picture; a hidden or suspended one lets the camera
    // go for other programs.
    if (state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended)
        release();
    else if (state == Qt::ApplicationActive)
        resume();
}

void ScanCameraScreenState::frame(const QImage &image)
{
    // A frame arriving after release() would set m_hasFrame again and make a stopped camera look
    // ready.
    if (m_released || image.isNull())
        return;
    if (!m_hasFrame) {
        m_hasFrame = true;
        Q_EMIT changed();
    }
    if (m_wantShot) {
        // Cleared before the shot runs, so one press takes one photo and not one for each frame
        // that follows.
        m_wantShot = false;
        core::detach(shotRun(image), lcScanCamera(), "scan capture");
    }
}

QCoro::Task<> ScanCameraScreenState::shotRun(QImage image)
{
    // The screen can be destroyed during any co_await, so self is checked before members are used
    // again. The image is held by value because the coroutine outlives the reference that frame()
    // was given.
    QPointer<ScanCameraScreenState> self(this);
    bool added = false;
    try {
        auto encode = [image] { return scanCameraJpeg(image); };
        QByteArray jpeg = co_await pdf_tools::runInBackground(std::move(encode));
        const QString prefix = u"foto-"_s;
        const QString suffix = u".jpg"_s;
        const QString path = co_await scanOutputPath(prefix, suffix);
        co_await writeScanFile(path, jpeg);
        if (!self)
            co_return;
        const std::optional<Quad> none;
        added = co_await addPhoto(path, none);
    } catch (const std::exception &e) {
        qCWarning(lcScanCamera) << "capture failed:" << e.what();
        if (self)
            Q_EMIT toast(kScanCameraFailed, true);
    }
    // Success and failure both come through here, because m_busy has to be lowered either way;
    // left up, it would block the shutter and the gallery.
    if (!self)
        co_return;
    m_stabilizer.reset();
    m_busy = false;
    Q_EMIT changed();
    if (added)
        finish();
}

void ScanCameraScreenState::capture()
{
    if (!ready() || m_busy)
        return;
    // Raised at the press, although the photo comes only with the next frame, so that a second
    // press in between is ignored. shotRun() lowers it.
    m_busy = true;
    m_wantShot = true;
    // No live outline exists here: the capture is recorded without one.
    m_gate.captured(std::nullopt, QDateTime::currentDateTime());
    Q_EMIT changed();
}

void ScanCameraScreenState::gallery()
{
    if (!m_busy)
        core::detach(galleryRun(), lcScanCamera(), "scan gallery");
}

QCoro::Task<> ScanCameraScreenState::galleryRun()
{
    QPointer<ScanCameraScreenState> self(this);
    core::ImagePickRequest request;
    request.quality = 95;
    QStringList paths;
    try {
        paths = co_await core::FilePicker::instance().pickImages(request, 100);
    } catch (const std::exception &e) {
        qCWarning(lcScanCamera) << "gallery failed:" << e.what();
        if (self)
            Q_EMIT self->toast(kScanCameraFailed, true);
        co_return;
    }
    if (self && !paths.isEmpty())
        co_await importPhotos(paths);
}

QCoro::Task<> ScanCameraScreenState::importPhotos(QStringList paths)
{
    QPointer<ScanCameraScreenState> self(this);
    m_busy = true;
    Q_EMIT changed();
    bool added = false, failed = false;
    // Photos are added one after another because addPhoto() pairs card sides through m_front. In
    // idCard mode, with no front waiting, four files are read as front, back, front, back and give
    // two sheets.
    for (const QString &path : std::as_const(paths)) {
        try {
            const std::optional<Quad> none;
            const bool one = co_await addPhoto(path, none);
            added = added || one;
        } catch (const std::exception &e) {
            // One photo that cannot be taken must not cost the others.
            qCWarning(lcScanCamera) << "import failed:" << e.what();
            failed = true;
        }
        if (!self)
            co_return;
    }
    m_busy = false;
    Q_EMIT changed();
    if (failed)
        Q_EMIT toast(kScanCameraFailed, true);
    if (added)
        finish();
}

QCoro::Task<bool> ScanCameraScreenState::addPhoto(QString file, std::optional<Quad> quad)
{
    QPointer<ScanCameraScreenState> self(this);
    const QString path = co_await importScanPhoto(file);
    const std::optional<Quad> found = co_await detectOnPhoto(path);
    if (!self)
        co_return false;
    // Corners found on the photo itself win over the outline passed in, and the inset quad serves
    // when there is neither. Both callers here pass none.
    const Quad corners = found ? *found : quad.value_or(Quad::inset());
    auto page = std::make_unique<ScanPage>(path, ScanPageOptions{corners, ScanFilter::magic});
    if (m_mode == ScanMode::book) {
        m_hint = u"Membagi halaman buku…"_s;
        Q_EMIT changed();
        auto halves = co_await splitBookPage(page.get());
        if (!self)
            co_return false;
        for (auto &half : halves)
            m_captured.push_back(std::move(half));
        refreshHint();
        co_return true;
    }
    if (m_mode == ScanMode::idCard && !m_front) {
        m_front = std::move(page);
        refreshHint();
        Q_EMIT toast(u"Sisi depan tersimpan. Balik kartu lalu foto sisi belakang."_s, false);
        // False means that no page exists yet, so the callers do not finish and the screen stays
        // open for the back.
        co_return false;
    }
    if (m_mode == ScanMode::idCard) {
        m_hint = u"Menyusun kartu…"_s;
        Q_EMIT changed();
        // The front stays the screen's until the sheet exists: a mode change meanwhile drops it.
        std::shared_ptr<ScanPage> front(std::move(m_front));
        std::shared_ptr<ScanPage> back(std::move(page));
        // Both sides are owned by the coroutine, so the raw pointers stay valid during the wait
        // even if the screen is destroyed meanwhile.
        auto sheet = co_await composeIdPage(front.get(), back.get());
        if (!self)
            co_return false;
        m_captured.push_back(std::move(sheet));
        refreshHint();
        co_return true;
    }
    m_captured.push_back(std::move(page));
    Q_EMIT changed();
    co_return true;
}

void ScanCameraScreenState::setMode(int mode)
{
    // qr is not stored as the mode, so the current mode and a waiting front outlast the request
    // for the code scanner. Any other chip, even that of the current mode, drops the front.
    if (mode == int(ScanMode::qr)) {
        Q_EMIT qrRequested();
        return;
    }
    if (mode < 0 || mode > int(ScanMode::qr))
        return;
    m_mode = ScanMode(mode);
    m_front.reset();
    m_gate.quick = false;
    m_gate.reset();
    refreshHint();
}

void ScanCameraScreenState::finish()
{
    // Without pages nothing is emitted and the camera keeps running. Otherwise the camera is
    // stopped first, before listeners of finished() act.
    if (m_captured.empty())
        return;
    release();
    Q_EMIT finished();
}

std::vector<std::unique_ptr<ScanPage>> ScanCameraScreenState::takePages()
{
    auto out = std::move(m_captured);
    // A moved-from vector has no promised content, so it is emptied before changed() makes the
    // view read pageCount and lastImage again. A second call returns an empty list.
    m_captured.clear();
    Q_EMIT changed();
    return out;
}

} // namespace velto::scanner
