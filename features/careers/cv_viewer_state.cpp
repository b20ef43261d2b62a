/*
 * Downloads an applicant's CV, has the PDF checked, and offers the local file to the page, to
 * another program or for sharing. load() starts the coroutine fetch(), which publishes its
 * progress through the single changed() signal. openOutside() and share() work on the resulting
 * path and do nothing until there is one.
 */
#include "features/careers/cv_viewer_state.h"

#include "core/async.h"
#include "core/format/friendly_error.h"
#include "core/pdf/pdf_check.h"
#include "core/platform/app_files.h"
#include "features/careers/careers_api.h"
#include "features/careers/careers_log.h"
#include "features/careers/careers_shell.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

#include <exception>

namespace velto::careers {

CvViewerState::CvViewerState(QObject *parent) : QObject(parent) {}

void CvViewerState::setApplicantId(const QString &id)
{
    m_id = id;
    Q_EMIT changed();
}

void CvViewerState::setName(const QString &name)
{
    m_name = name;
    Q_EMIT changed();
}

void CvViewerState::load()
{
    // QCoro tasks start running at once, so fetch() has set the flag before load() returns and a
    // second call meanwhile starts no second download.
    if (m_loading)
        return;
    fetch();
}

QCoro::Task<> CvViewerState::fetch()
{
    // The viewer may be destroyed while a download or check is suspended. After each resumption
    // this pointer is tested before any member is touched.
    const QPointer<CvViewerState> self(this);
    m_loading = true;
    m_error.clear();
    Q_EMIT changed();
    const QString id = m_id;
    const QString name = m_name;
    try {
        const QString path = co_await CareersAdminApi::instance().downloadCv(id, name);
        if (!self)
            co_return;
        co_await core::pdf::requireSafePdf(path);
        if (!self)
            co_return;
        // Assigned after the check has returned without throwing, so a refused file does not
        // become the path that the page and the actions use.
        m_path = path;
    } catch (const core::pdf::PdfRefusedError &) {
        if (!self)
            co_return;
        m_error = core::pdf::pdfRefusedText();
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        m_error = core::friendlyError(error);
    }
    m_loading = false;
    Q_EMIT changed();
}

void CvViewerState::openOutside()
{
    if (!m_path.isEmpty())
        core::detach(core::AppFiles::open(m_path, {}, u"application/pdf"_s), lcCareers(),
                     "cv open");
}

void CvViewerState::share()
{
    if (m_path.isEmpty())
        return;
    // The file's folder is shown; the toast says why when it cannot be.
    auto run = [](QString path, QString subject) -> QCoro::Task<> {
        const core::AppFiles::Told told =
            co_await core::AppFiles::shareFileTold(path, u"application/pdf"_s, subject);
        if (!told.note.isEmpty())
            CareersShell::instance().showToast(told.note, told.failed());
    };
    // The lambda takes its values as parameters, which are copied into the coroutine frame.
    // Captures would live in the lambda object, which is gone once share() returns.
    core::detach(run(m_path, u"CV "_s + m_name), lcCareers(), "cv share");
}

} // namespace velto::careers
