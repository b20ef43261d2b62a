#include "features/personal/personal_files.h"

#include "core/async.h"
#include "core/format/friendly_error.h"
#include "core/platform/app_files.h"
#include "core/platform/file_picker.h"
#include "core/platform/launcher.h"
#include "features/people/contact_actions.h"
#include "features/personal/personal_api.h"
#include "features/personal/personal_log.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>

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
    core::FilePicker &picker = core::FilePicker::instance();
    try {
        if (source == u"file"_s) {
            core::FilePickRequest request;
            request.filters.push_back(
                {u"PDF / gambar"_s,
                 {u"pdf"_s, u"jpg"_s, u"jpeg"_s, u"png"_s, u"webp"_s, u"heic"_s}});
            const QStringList paths = co_await picker.pickFiles(std::move(request));
            if (paths.isEmpty())
                co_return std::nullopt;
            co_return PickedFile{paths.first(), core::AppFiles::basename(paths.first())};
        }
        core::ImagePickRequest request;
        request.source =
            source == u"camera"_s ? core::ImageSource::Camera : core::ImageSource::Gallery;
        request.maxWidth = 2400;
        request.quality = 88;
        const std::optional<QString> path = co_await picker.pickImage(request);
        if (!path)
            co_return std::nullopt;
        co_return PickedFile{*path, core::AppFiles::basename(*path)};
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

QCoro::Task<> PersonalFiles::fetch(QString id, QString name, QString mime, bool hr)
{
    const QPointer<PersonalFiles> self(this);
    try {
        const QString path = co_await PersonalApi::instance().downloadDocument(id, name, hr);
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
    if (!self)
        co_return;
    m_exporting = false;
    Q_EMIT changed();
}

void PersonalFiles::offer(const QString &path, const QString &mime)
{
    // A new offer replaces one left open: the earlier file is not needed any more.
    if (!m_path.isEmpty() && m_path != path)
        QFile::remove(m_path);
    m_path = path;
    m_mime = mime;
    qCInfo(lcPersonal) << "file ready" << QFileInfo(path).fileName();
    Q_EMIT offerReady(QFileInfo(path).fileName());
}

void PersonalFiles::open()
{
    if (m_path.isEmpty())
        return;
    // The name came from the server: a launcher or script is shown in its folder, never started.
    const core::OpenedAs opened = core::openDownloadedFile(m_path);
    if (opened == core::OpenedAs::Failed)
        people::PeopleShell::instance().showToast(
            u"Tidak ada aplikasi untuk membuka berkas ini. Gunakan Bagikan."_s, true);
    else if (opened == core::OpenedAs::Folder)
        people::PeopleShell::instance().showToast(
            core::shownInFolderText(QFileInfo(m_path).fileName()));
    m_path.clear();
}

void PersonalFiles::share()
{
    if (m_path.isEmpty())
        return;
    // The desktop has no share sheet: the file's folder opens, from where it is saved or sent.
    core::Launcher::instance().openUrl(QUrl::fromLocalFile(QFileInfo(m_path).absolutePath()));
    m_path.clear();
}

void PersonalFiles::dismiss()
{
    if (m_path.isEmpty())
        return;
    QFile::remove(m_path);
    m_path.clear();
}

} // namespace velto::personal
