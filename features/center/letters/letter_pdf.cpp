/*
 * Plans, downloads and stores a letter's PDF, and keeps the private folder it is shown from. The
 * fetch coroutine takes its plan from pdfDownloadFor, moves the downloaded file into
 * LetterPdfFolder, has it checked, and only then hashes and measures it. Errors at any of these
 * steps leave as exceptions, so a returned LetterPdf names a file that passed the check.
 */
#include "features/center/letters/letter_pdf.h"

#include "core/api_path.h"
#include "core/app_paths.h"
#include "core/clock.h"
#include "core/file_digest.h"
#include "core/pdf/pdf_check.h"
#include "core/session_scope.h"
#include "features/center/core/center_api.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <memory>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::center::letters {

// Takes the time as an argument, so the result depends on its inputs alone. Id 42 with version 3
// at 1700000000000 gives /letters/42/pdf, surat-42-v3-1700000000000.pdf and version query 3.
PdfDownload pdfDownloadFor(const QString &id, const PdfRequest &request, qint64 nowMs)
{
    PdfDownload out;
    const QString segment = core::pathSegment(id);
    out.path = request.base + u'/' + segment + (request.preview ? u"/preview.pdf"_s : u"/pdf"_s);
    QString tag;
    if (request.preview)
        tag = u"pratinjau"_s;
    else if (request.version)
        tag = u"v"_s + QString::number(*request.version);
    else
        tag = u"vterkini"_s;
    out.fileName = u"surat-%1-%2-%3.pdf"_s.arg(id, tag).arg(nowMs);
    // Zero and negative versions add no query, so the server picks the rendering, although the
    // file name still carries the number, such as v0.
    if (request.version && *request.version > 0)
        out.versionQuery = *request.version;
    return out;
}

QCoro::Task<LetterPdf> fetchLetterPdf(CenterApi &api, QString id, PdfRequest request)
{
    const PdfDownload plan =
        pdfDownloadFor(id, request, core::Clock::instance().now().toMSecsSinceEpoch());
    CenterQuery query;
    if (plan.versionQuery > 0)
        query.emplace_back(u"version"_s, core::Json(plan.versionQuery));
    const QString downloaded = co_await api.download(plan.path, plan.fileName, query);
    // Into the letters' own folder, which is emptied when the viewer closes; the download's
    // one-off folder goes with it.
    const QString target = QDir(LetterPdfFolder::path()).filePath(QFileInfo(downloaded).fileName());
    // QFile::rename does not overwrite, so a leftover file of the same name has to go first.
    QFile::remove(target);
    if (!QFile::rename(downloaded, target))
        throw std::runtime_error("cannot move the letter PDF");
    // Removes only an empty directory, so it must follow the move; its result is ignored.
    QDir().rmdir(QFileInfo(downloaded).absolutePath());
    // Every screen that shows or measures the letter loads it after this: only a file the
    // checker passed gets that far.
    co_await core::pdf::requireSafePdf(target);
    LetterPdf pdf;
    pdf.path = target;
    pdf.sha256 = sha256OfPath(target);
    pdf.size = QFileInfo(target).size();
    co_return pdf;
}

QString sha256OfPath(const QString &path)
{
    return core::sha256OfFile(path);
}

QString LetterPdfFolder::path()
{
    const QString dir = QDir(core::AppPaths::privateTempDir()).filePath(u"letters"_s);
    const QByteArray native = QFile::encodeName(dir);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        throw std::runtime_error("cannot create the letters folder");
    struct stat st
    {};
    // lstat does not follow links, so a symbolic link under this name fails the directory test
    // instead of leading the PDFs elsewhere.
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        throw std::runtime_error("the letters folder is not ours");
    // A folder that already existed keeps its old mode through mkdir, so it is tightened here.
    if ((st.st_mode & 0777) != 0700 && ::chmod(native.constData(), 0700) != 0)
        throw std::runtime_error("cannot make the letters folder private");
    return dir;
}

// Goes through path(), so a missing folder is created and then found empty. Subfolders are left
// alone.
void LetterPdfFolder::clear()
{
    try {
        QDir dir(path());
        for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
            dir.remove(name);
    } catch (const std::exception &) {
        // Nothing to empty.
    }
}

void LetterPdfFolder::install()
{
    static bool installed = false;
    if (installed)
        return;
    // Set before the hooks are added, so a call made before the application object exists leaves
    // the exit hook out for good.
    installed = true;
    core::SessionScope::instance().add(u"letter PDFs"_s, [] { clear(); });
    if (auto *app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, [] { clear(); });
}

} // namespace velto::center::letters
