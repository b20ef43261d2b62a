#include "core/pdf/pdf_check.h"

#include "core/app_paths.h"
#include "core/pdf/pdf_render.h"
#include "core/pdf/pdf_spares.h"
#include "core/session_scope.h"

#include <QCoroProcess>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QProcess>

#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace velto::core::pdf {
namespace {

Q_LOGGING_CATEGORY(lcPdfCheck, "velto.pdf")

// The check's time on the clock: starting, the page-tree walk, loading and the first page; a
// checker still at work past it is killed, and the file refused. Its memory and processor bounds
// are the child's own (core/pdf/pdf_spares.h).
constexpr int kCheckMillis = 4000;

// The exit codes of data/velto-pdf-check.
constexpr int kExitOk = 0;
constexpr int kExitPassword = 3;

struct PdfFileKey
{
    QString path;
    qint64 size = 0;
    qint64 changed = 0;
    friend bool operator==(const PdfFileKey &, const PdfFileKey &) = default;
};

size_t qHash(const PdfFileKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.path, key.size, key.changed);
}

std::optional<PdfFileKey> pdfFileKey(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty() || !info.isFile())
        return std::nullopt;
    return PdfFileKey{canonical, info.size(), info.lastModified().toMSecsSinceEpoch()};
}

QHash<PdfFileKey, PdfCheck> &pdfVerdicts()
{
    static QHash<PdfFileKey, PdfCheck> *made = [] {
        auto *cache = new QHash<PdfFileKey, PdfCheck>;
        // The paths name the user's files.
        SessionScope::instance().add(u"pdf checks"_s, [cache] { cache->clear(); });
        return cache;
    }();
    return *made;
}

PdfCheck pdfRefused(QString reason)
{
    return {PdfVerdict::Refused, 0, {}, std::move(reason)};
}

// "<pages> <width> <height> ...": a page count that is no number is no pass.
PdfCheck passedCheck(const QString &answer)
{
    const QStringList fields = answer.split(u' ', Qt::SkipEmptyParts);
    bool counted = false;
    const int pages = fields.isEmpty() ? 0 : fields.first().toInt(&counted);
    if (!counted || pages <= 0)
        return pdfRefused(u"checker failed"_s);
    PdfCheck check{PdfVerdict::Passed, pages, {}, {}};
    if (fields.size() == 1 + 2 * pages) {
        check.pageSizes.reserve(pages);
        for (int page = 0; page < pages; ++page) {
            const QSizeF size(fields[1 + 2 * page].toDouble(), fields[2 + 2 * page].toDouble());
            check.pageSizes.push_back(size.width() > 0 && size.height() > 0 ? size : QSizeF());
        }
    }
    return check;
}

// Runs the checker once; nothing is kept.
QCoro::Task<PdfCheck> runPdfChecker(QString path, QString password)
{
    std::unique_ptr<QProcess> process(startPdfChild(nullptr, PdfChildMode::Check, path, password));
    if (!process)
        co_return pdfRefused(u"no checker"_s);
    if (process->state() != QProcess::Running &&
        !co_await qCoro(*process).waitForStarted(kCheckMillis))
        co_return pdfRefused(u"checker did not start"_s);
    process->closeWriteChannel();
    if (!co_await qCoro(*process).waitForFinished(kCheckMillis)) {
        process->kill();
        (void)co_await qCoro(*process).waitForFinished(1000);
        co_return pdfRefused(u"time limit"_s);
    }
    const QString line = QString::fromUtf8(process->readAllStandardOutput()).trimmed();
    if (process->exitStatus() != QProcess::NormalExit)
        co_return pdfRefused(u"checker died"_s);
    if (process->exitCode() == kExitPassword)
        co_return PdfCheck{PdfVerdict::NeedsPassword, 0, {}, line};
    if (process->exitCode() == kExitOk && line.startsWith(u"ok "_s))
        co_return passedCheck(line.mid(3));
    co_return pdfRefused(line.isEmpty() ? u"checker failed"_s : line);
}

} // namespace

QString pdfRefusedText()
{
    return u"PDF tidak dapat dibuka."_s;
}

PdfRefusedError::PdfRefusedError() : std::runtime_error("PDF tidak dapat dibuka.") {}

QString checkerProgram()
{
    // data/app.so in the program, lib/libvelto_code.so beside data/ in the build tree.
    const QString folder = AppPaths::codeFolder();
    for (const QString &candidate :
         {folder + u"/velto-pdf-check"_s, folder + u"/../data/velto-pdf-check"_s}) {
        const QFileInfo info(candidate);
        if (info.isFile() && info.isExecutable())
            return info.canonicalFilePath();
    }
    qCWarning(lcPdfCheck) << "no PDF checker beside" << folder;
    return {};
}

QCoro::Task<PdfCheck> checkPdf(QString path, QString password)
{
    const auto key = pdfFileKey(path);
    if (!key)
        co_return pdfRefused(u"no such file"_s);
    if (const auto it = pdfVerdicts().constFind(*key); it != pdfVerdicts().constEnd()) {
        // A locked file that passed once with its password: the library checks the password.
        if (it->verdict != PdfVerdict::NeedsPassword || password.isEmpty()) {
            if (it->verdict == PdfVerdict::Passed)
                warmPdfRenderers(key->path, password);
            co_return *it;
        }
    }
    QElapsedTimer timer;
    timer.start();
    // The check takes the spare child standing by, if any; then the file's pages, asked for as
    // soon as it passed, get their children, which start and load it meanwhile.
    QCoro::Task<PdfCheck> checking = runPdfChecker(key->path, password);
    warmPdfRenderers(key->path, password);
    const PdfCheck check = co_await std::move(checking);
    if (check.verdict != PdfVerdict::Passed)
        stopPdfRenderersOf(key->path);
    qCInfo(lcPdfCheck) << "checked in" << timer.elapsed() << "ms:" << check.pageCount << "pages"
                       << check.reason;
    if (check.reason != u"checker did not start"_s && check.reason != u"no checker"_s) {
        // A wrong password leaves the verdict of the lock as it was.
        if (!(check.verdict == PdfVerdict::NeedsPassword && !password.isEmpty()))
            pdfVerdicts().insert(*key, check);
    }
    co_return check;
}

QCoro::Task<> requireSafePdf(QString path, QString password)
{
    const PdfCheck check = co_await checkPdf(std::move(path), std::move(password));
    if (check.verdict == PdfVerdict::Refused)
        throw PdfRefusedError();
}

bool passedBefore(const QString &path)
{
    const auto key = pdfFileKey(path);
    if (!key)
        return false;
    const auto it = pdfVerdicts().constFind(*key);
    return it != pdfVerdicts().constEnd() && it->verdict != PdfVerdict::Refused;
}

void forgetPdfChecks()
{
    pdfVerdicts().clear();
}

} // namespace velto::core::pdf
