/*
 * Picks a file for upload and fetches personal documents or the payroll CSV into local files for
 * the user to open or share. Both fetches run as detached coroutines: they await a path from
 * PersonalApi and pass it to offer(), which stores it in m_offer and emits offerReady. open(),
 * share() and dismiss() then act on that single current offer, so they belong after the signal.
 */
#include "features/personal/personal_files.h"

#include "core/async.h"
#include "core/format/friendly_error.h"
#include "core/platform/file_picker.h"
#include "features/people/contact_actions.h"
#include "features/personal/personal_api.h"
#include "features/personal/personal_log.h"

#include <QFile>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace velto::personal {

namespace {
void toastFailure(const std::exception &e)
{
    people::PeopleShell::instance().showToast(core::friendlyError(e), true);
}
} // namespace

QCoro::Task<std::optional<PickedFile>> pickUploadFile(QString source)
{
    try {
        // Named locals: GCC 12 mishandles temporaries built inside a co_await expression.
        QString label = u"PDF / gambar"_s;
        QStringList extensions{u"pdf"_s, u"jpg"_s, u"jpeg"_s, u"png"_s, u"webp"_s, u"heic"_s};
        // The picker's own std::nullopt passes through unchanged, so the caller gets the same
        // empty result for a cancelled pick as for a failure; only the failure shows a toast.
        std::optional<PickedFile> picked =
            co_await core::pickOneFile(source, std::move(label), std::move(extensions), 2400, 88);
        co_return picked;
    } catch (const core::PickerUnavailableError &e) {
        people::PeopleShell::instance().showToast(e.message(), true);
    } catch (const std::exception &e) {
        toastFailure(e);
    }
    co_return std::nullopt;
}

PersonalFiles::PersonalFiles(QObject *parent) : QObject(parent) {}

void PersonalFiles::download(const QString &id, const QString &name, const QString &mime, bool hr)
{
    core::detach(fetch(id, name, mime, hr), lcPersonal(), "document download");
}

void PersonalFiles::exportPayroll(const QString &reason)
{
    // Two exports at once would race for the same offer: the second waits for the first.
    if (m_exporting || reason.trimmed().isEmpty())
        return;
    m_exporting = true;
    Q_EMIT changed();
    core::detach(runExport(reason.trimmed()), lcPersonal(), "payroll export");
}

// The parameters are taken by value because the coroutine outlives the call: references to the
// caller's strings could dangle after the first co_await.
QCoro::Task<> PersonalFiles::fetch(QString id, QString name, QString mime, bool hr)
{
    const QPointer<PersonalFiles> self(this);
    try {
        const QString path = co_await PersonalApi::instance().downloadDocument(id, name, hr);
        // The object may be destroyed while the download runs. Nobody is then left to offer the
        // file, so it is deleted here instead of staying on disk.
        if (!self) {
            QFile::remove(path);
            co_return;
        }
        offer(path, mime);
    } catch (const std::exception &e) {
        if (self)
            toastFailure(e);
    }
}

QCoro::Task<> PersonalFiles::runExport(QString reason)
{
    const QPointer<PersonalFiles> self(this);
    try {
        const QString path = co_await PersonalApi::instance().exportPayroll(reason);
        if (!self) {
            QFile::remove(path);
            co_return;
        }
        offer(path, u"text/csv"_s);
    } catch (const std::exception &e) {
        if (self)
            toastFailure(e);
    }
    // Success and failure both arrive here, so a failed export also clears m_exporting and the
    // next one can start.
    if (!self)
        co_return;
    m_exporting = false;
    Q_EMIT changed();
}

void PersonalFiles::offer(const QString &path, const QString &mime)
{
    // A new offer replaces one left open: the earlier file is not needed any more.
    m_offer.offer(path, mime);
    qCInfo(lcPersonal) << "file ready" << m_offer.title();
    Q_EMIT offerReady(m_offer.title());
}

void PersonalFiles::open()
{
    // The name came from the server: a launcher or script is shown in its folder, never started.
    if (const std::optional<core::OfferToast> told = m_offer.open())
        people::PeopleShell::instance().showToast(told->text, told->bad);
}

void PersonalFiles::share()
{
    m_offer.share();
}

void PersonalFiles::dismiss()
{
    m_offer.dismiss();
}

} // namespace velto::personal
