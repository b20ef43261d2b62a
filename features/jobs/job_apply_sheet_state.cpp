/*
 * Holds the choices made for one application and carries them through picking a file and sending.
 * setSavedCv, chooseSaved and takePicked settle the CV source in m_useSaved; send turns it into a
 * JobApplyInput, checks that and hands it to JobsApi. Picking and sending are coroutines guarded
 * by m_picking and m_busy, so a second request returns at once while one is open. After its wait
 * each tests a QPointer before touching a member, because the object may have been destroyed
 * meanwhile.
 */
#include "features/jobs/job_apply_sheet_state.h"

#include "core/format/friendly_error.h"
#include "core/platform/app_files.h"
#include "core/platform/file_picker.h"
#include "features/careers/careers_shell.h"
#include "features/jobs/jobs_api.h"
#include "features/jobs/jobs_models.h"

#include <QFileInfo>
#include <QPointer>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace velto::jobs {

JobApplySheetState::JobApplySheetState(QObject *parent) : QObject(parent) {}

void JobApplySheetState::setSlug(const QString &slug)
{
    if (slug == m_slug)
        return;
    m_slug = slug;
    Q_EMIT changed();
}

QString JobApplySheetState::savedTitle() const
{
    return m_savedName.isEmpty() ? u"Pakai CV di Data Pribadi"_s
                                 : u"Pakai CV di Data Pribadi ("_s + m_savedName + u')';
}

QString JobApplySheetState::uploadTitle() const
{
    return hasPicked() ? u"PDF dipilih"_s : u"Unggah PDF"_s;
}

QString JobApplySheetState::uploadSubtitle() const
{
    return hasPicked() ? m_pickedName : u"Maksimal 10 MB"_s;
}

void JobApplySheetState::setConsent(bool consent)
{
    if (consent == m_consent)
        return;
    m_consent = consent;
    Q_EMIT changed();
}

// Overrides the current choice: an available CV is selected even after a PDF was picked, and the
// picked file stays stored so that chooseUpload can return to it.
void JobApplySheetState::setSavedCv(bool available, const QString &name)
{
    m_savedAvailable = available;
    m_savedName = name.trimmed();
    m_useSaved = available;
    Q_EMIT changed();
}

// Returns false when refused, so the caller knows the old entries are still there. The slug and
// the saved CV's data survive a reset.
bool JobApplySheetState::reset()
{
    if (m_busy)
        return false;
    m_pickedPath.clear();
    m_pickedName.clear();
    m_waError.clear();
    m_consent = false;
    m_useSaved = m_savedAvailable;
    Q_EMIT changed();
    return true;
}

void JobApplySheetState::numberEdited(const QString &number)
{
    if (m_waError.isEmpty())
        return;
    m_waError = waError(number).value_or(QString());
    Q_EMIT changed();
}

void JobApplySheetState::chooseSaved()
{
    if (!m_savedAvailable)
        return;
    m_useSaved = true;
    Q_EMIT changed();
}

void JobApplySheetState::chooseUpload()
{
    if (!hasPicked()) {
        pickCv();
        return;
    }
    m_useSaved = false;
    Q_EMIT changed();
}

void JobApplySheetState::pickCv()
{
    if (m_picking)
        return;
    runPick();
}

QCoro::Task<> JobApplySheetState::runPick()
{
    const QPointer<JobApplySheetState> self(this);
    m_picking = true;
    core::FilePickRequest request;
    request.filters = {{u"PDF"_s, {u"pdf"_s}}};
    QStringList paths;
    try {
        paths = co_await core::FilePicker::instance().pickFiles(request);
    } catch (const std::exception &error) {
        if (self)
            careers::CareersShell::instance().showToast(core::friendlyError(error), true);
    }
    if (!self)
        co_return;
    // Reached after a failed or cancelled pick too, since the catch block falls through. If the
    // flag stayed set, pickCv would ignore every later request.
    m_picking = false;
    if (paths.isEmpty())
        co_return;
    takePicked(paths.first(), QFileInfo(paths.first()).size());
}

void JobApplySheetState::takePicked(const QString &path, qint64 size)
{
    // A file of exactly kMaxCvBytes passes. A larger one leaves the earlier pick and the current
    // choice as they were.
    if (size > kMaxCvBytes) {
        careers::CareersShell::instance().showToast(u"CV maksimal 10 MB"_s, true);
        return;
    }
    m_pickedPath = path;
    m_pickedName = core::AppFiles::basename(path);
    m_useSaved = false;
    Q_EMIT changed();
}

void JobApplySheetState::submit(const QString &number, const QString &domisili,
                                const QString &pengalaman, const QString &catatan)
{
    if (m_busy)
        return;
    send(number, domisili, pengalaman, catatan);
}

// The texts are taken by value because the coroutine can outlive the references given to submit.
QCoro::Task<> JobApplySheetState::send(QString number, QString domisili, QString pengalaman,
                                       QString catatan)
{
    JobApplyInput input;
    input.wa = number;
    input.domisili = domisili;
    input.pengalaman = pengalaman;
    input.catatan = catatan;
    input.useSavedCv = m_useSaved;
    if (!m_useSaved && hasPicked())
        input.cvPath = m_pickedPath;
    if (hasPicked())
        input.cvName = m_pickedName;
    const std::optional<QString> problem = input.validate();
    // Assigned for a valid number too, which clears an old error under the field.
    m_waError = waError(number).value_or(QString());
    Q_EMIT changed();
    const careers::CareersShell &shell = careers::CareersShell::instance();
    if (problem) {
        shell.showToast(*problem, true);
        co_return;
    }
    if (!m_consent) {
        shell.showToast(u"Centang persetujuan pengiriman data"_s, true);
        co_return;
    }
    const QPointer<JobApplySheetState> self(this);
    // The task runs from the call up to its first wait, so this is set before submit returns and a
    // second tap is refused.
    m_busy = true;
    Q_EMIT changed();
    const QString slug = m_slug;
    try {
        const ApplyResult result = co_await JobsApi::instance().apply(slug, input);
        if (!self)
            co_return;
        // Cleared before done is emitted; otherwise a handler that calls reset() would be refused.
        m_busy = false;
        Q_EMIT changed();
        Q_EMIT done(result.duplicate, result.kode);
        co_return;
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        shell.showToast(core::friendlyError(error), true);
    }
    m_busy = false;
    Q_EMIT changed();
}

} // namespace velto::jobs
