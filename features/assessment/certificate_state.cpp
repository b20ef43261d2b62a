/*
 * Keeps one certificate for its page, turns it into display values and fetches its PDF on demand.
 * load() takes a certificate handed over by another page or falls back to retry(), which looks it
 * up by code; both fill m_cert, which the view, the link methods and the PDF actions depend on.
 * The three PDF actions share run(), which awaits pdf() and then views, shares or opens the file.
 * The page can be destroyed during such an await, so these coroutines work on copies and check a
 * QPointer before touching members again.
 */
#include "features/assessment/certificate_state.h"

#include "core/api/api_exception.h"
#include "core/async.h"
#include "core/format/formatters.h"
#include "core/platform/app_files.h"
#include "core/ui/external_links.h"
#include "features/assessment/asm_handover.h"
#include "features/assessment/asm_log.h"
#include "features/assessment/asm_style.h"
#include "features/assessment/assessment_api.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace velto::assessment {

namespace {

// The certificate among the user's, by its exact code.
QCoro::Task<CertSummary> lookUp(QString code)
{
    const QList<CertSummary> all = co_await AssessmentApi::instance().certificates();
    for (const CertSummary &c : all)
        if (c.code == code)
            co_return c;
    // A code missing from a successful answer leaves as an ApiException too, so the caller handles
    // it in the same way as a failed request.
    throw core::ApiException(404, u"Sertifikat "_s + code + u" tidak ditemukan."_s);
}

QVariantMap row(const QString &label, const QString &value, bool spaced = false)
{
    return {{u"label"_s, label}, {u"value"_s, value}, {u"spaced"_s, spaced}};
}

} // namespace

CertificateState::CertificateState(QObject *parent) : QObject(parent) {}

void CertificateState::load()
{
    // With a handed-over certificate no request is made and m_load stays untouched; changed() is
    // all the bindings need.
    if (std::optional<CertSummary> handed = takeCertificate(m_code)) {
        m_cert = std::move(handed);
        Q_EMIT changed();
        return;
    }
    retry();
}

void CertificateState::retry()
{
    const int generation = m_load.begin();
    // Emitted right after begin(), so bindings read the state of the new load at once. m_cert is
    // not cleared, so a certificate already on view stays there in the meantime.
    Q_EMIT changed();
    core::detach(core::settleLoad(
                     this, m_load, generation, lookUp(m_code),
                     [this](CertSummary c) { m_cert = std::move(c); }, asmLoadFailure),
                 lcAssessment(), "certificate load");
}

QVariantMap CertificateState::view() const
{
    if (!m_cert)
        return {};
    const CertSummary &c = *m_cert;
    // Revoked outranks expired, here and in the tone below: a certificate that is both shows
    // "Dicabut" with the tone "bad".
    const QString status = c.revoked ? u"Dicabut"_s : c.expired ? u"Kedaluwarsa"_s : u"Berlaku"_s;
    const QString tone = c.revoked ? u"bad"_s : c.expired ? u"warn"_s : u"ok"_s;
    const QString score = fmtScore(c.score);
    const QString until = core::formatDate(c.validUntil.value_or(QString()));
    QString label = u"Sertifikat Kompetensi Kearsipan "_s + c.trackName + u", level "_s +
                    c.levelLabel + u", atas nama "_s + c.name + u", skor "_s + score;
    if (c.revoked)
        label += u", dicabut"_s;
    // The order here is the order of the list handed to the page. The status row has an empty
    // value because its text and tone travel separately as "status" and "tone"; only the number is
    // marked as spaced.
    const QVariantList rows{row(u"Status"_s, QString()),
                            row(u"Nomor"_s, c.code, true),
                            row(u"Pemegang"_s, c.name),
                            row(u"Track"_s, c.trackName),
                            row(u"Level"_s, c.levelLabel),
                            row(u"Jenis asesmen"_s, c.modeLabel),
                            row(u"Skor"_s, score),
                            row(u"Terbit"_s, core::formatDate(c.issuedAt.value_or(QString()))),
                            row(u"Berlaku s.d."_s, until)};
    return {{u"code"_s, c.code},
            {u"name"_s, c.name.isEmpty() ? u"—"_s : c.name},
            {u"trackLine"_s, c.trackName + u" · Level "_s + c.levelLabel},
            {u"modeLabel"_s, c.modeLabel},
            {u"score"_s, score},
            {u"tier"_s, c.tier.value_or(0)},
            {u"tierLabel"_s, c.tierLabel},
            {u"tierFace"_s, c.tierLabel.isEmpty() || !c.tier ? u"—"_s : c.tierLabel},
            {u"tierColor"_s, AsmStyle::tierColor(static_cast<int>(c.tier.value_or(0)))},
            {u"until"_s, until},
            {u"revoked"_s, c.revoked},
            {u"status"_s, status},
            {u"tone"_s, tone},
            {u"label"_s, label},
            {u"rows"_s, rows},
            {u"verifyUrl"_s, c.verifyUrl},
            {u"qrLabel"_s, u"QR verifikasi sertifikat "_s + c.code}};
}

void CertificateState::viewPdf()
{
    core::detach(run(Action::View), lcAssessment(), "certificate view");
}

void CertificateState::share()
{
    core::detach(run(Action::Share), lcAssessment(), "certificate share");
}

void CertificateState::openElsewhere()
{
    core::detach(run(Action::Open), lcAssessment(), "certificate open");
}

void CertificateState::copyLink()
{
    if (!m_cert)
        return;
    QGuiApplication::clipboard()->setText(m_cert->verifyUrl);
    Q_EMIT toast(u"Tautan verifikasi disalin"_s, false);
}

void CertificateState::openLink()
{
    // The result is dropped on purpose, so a link that does not open raises no toast from here.
    if (m_cert)
        (void)core::openExternal(m_cert->verifyUrl);
}

QCoro::Task<QString> CertificateState::pdf()
{
    // The remembered path counts only while the file still exists, since a file in a temporary
    // location can be removed between two actions. If it is gone, the download runs again.
    if (!m_path.isEmpty() && core::AppFiles::existsSync(m_path))
        co_return m_path;
    const QPointer<CertificateState> self(this);
    m_busy = true;
    m_progress = 0;
    Q_EMIT changed();
    QString path;
    QString failure;
    try {
        // m_cert must be set here, which run() checks before calling. The copy belongs to the
        // request, whatever happens to the member while the download is running.
        CertSummary cert = *m_cert;
        // Captures the QPointer and not this, because progress may still be reported after the
        // page is destroyed; such reports are ignored.
        auto onProgress = [self](double fraction) {
            if (!self)
                return;
            self->m_progress = fraction;
            Q_EMIT self->changed();
        };
        path = co_await AssessmentApi::instance().certificatePdf(std::move(cert), onProgress);
    } catch (const core::ApiException &e) {
        // The text is only stored here; the toast has to wait for the check below that the object
        // still exists.
        failure = e.message();
    } catch (...) {
        failure = u"Terjadi kesalahan. Coba lagi."_s;
    }
    // The page is gone, so no member may be touched; the path is still returned, because run() can
    // share or open the file without the page.
    if (!self)
        co_return path;
    if (!path.isEmpty())
        m_path = path;
    // The busy state is cleared before the toast goes out, so a handler that starts another action
    // is not turned away by run().
    m_busy = false;
    m_progress = 0;
    if (!failure.isEmpty())
        Q_EMIT toast(failure, true);
    Q_EMIT changed();
    co_return path;
}

QCoro::Task<> CertificateState::run(Action action)
{
    // A second action during a download is dropped, not queued: tapping share while the PDF for
    // viewing is loading does nothing. A revoked certificate gets no PDF action at all. m_busy
    // falls when pdf() ends, so it does not cover the sharing or opening that follows.
    if (!m_cert || m_busy || m_cert->revoked)
        co_return;
    const QPointer<CertificateState> self(this);
    // Copied before the await, as the texts below are built after it, when this object may no
    // longer exist.
    const CertSummary cert = *m_cert;
    const QString path = co_await pdf();
    // pdf() has already reported the failure, so there is nothing to add here.
    if (path.isEmpty())
        co_return;
    // Sharing and opening go ahead even if the page has closed meanwhile; only the signals need a
    // living object, which is why each case checks self before it emits.
    switch (action) {
    case Action::View:
        if (self)
            Q_EMIT previewReady(path, u"Sertifikat "_s + cert.code);
        break;
    case Action::Share: {
        QStringList paths{path};
        QStringList mimes{u"application/pdf"_s};
        QString subject = u"Sertifikat "_s + cert.trackName + u" · "_s + cert.levelLabel;
        QString text = u"Sertifikat Kompetensi Kearsipan VELTO — "_s + cert.name +
                       u"\nVerifikasi: "_s + cert.verifyUrl;
        // The folder with the PDF is the answer; where it cannot be shown the text and the
        // verification link are copied, and the toast says why.
        const core::AppFiles::Told told = co_await core::AppFiles::shareTold(
            std::move(paths), std::move(mimes), std::move(subject), std::move(text));
        if (self && !told.note.isEmpty())
            Q_EMIT self->toast(told.note, told.failed());
        break;
    }
    case Action::Open: {
        QString file = path;
        QString name = core::AppFiles::basename(path);
        QString mime = u"application/pdf"_s;
        const bool opened =
            co_await core::AppFiles::open(std::move(file), std::move(name), std::move(mime));
        if (!opened && self)
            Q_EMIT toast(u"Tidak ada aplikasi untuk membuka PDF."_s, true);
        break;
    }
    }
}

} // namespace velto::assessment

#include "moc_certificate_state.cpp"
