#include "core/pdf/pdf_check.h"

#include "core/app_paths.h"
#include "core/pdf/pdf_render.h"
#include "core/pdf/pdf_spares.h"
#include "core/session_scope.h"

#include <QCoroProcess>
#include <QCoroSignal>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QProcess>
#include <QTimer>

#include <chrono>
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

// A child whose verdict is in ends by itself in a moment; it is reaped then, never waited for.
void letChildEnd(std::unique_ptr<QProcess> process)
{
    QProcess *child = process.release();
    if (child->state() == QProcess::NotRunning) {
        child->deleteLater();
        return;
    }
    QObject::connect(child, &QProcess::finished, child, &QObject::deleteLater);
    child->kill();
}

// Runs the checker once; nothing is kept. Its one line is its verdict, taken as soon as it is
// whole: the child's own end (the libraries let go of, the process torn down) is not waited for.
QCoro::Task<PdfCheck> runPdfChecker(QString path, QString password)
{
    std::unique_ptr<QProcess> process(startPdfChild(nullptr, PdfChildMode::Check, path, password));
    if (!process)
        co_return pdfRefused(u"no checker"_s);
    if (process->state() != QProcess::Running &&
        !co_await qCoro(*process).waitForStarted(kCheckMillis))
        co_return pdfRefused(u"checker did not start"_s);
    process->closeWriteChannel();
    QElapsedTimer clock;
    clock.start();
    // Woken by what the child says and by its end, one event-loop turn later.
    QTimer woken;
    woken.setSingleShot(true);
    const auto wake = [&woken] { woken.start(0); };
    QObject::connect(process.get(), &QProcess::readyReadStandardOutput, &woken, wake);
    QObject::connect(process.get(), &QProcess::finished, &woken, wake);
    QByteArray said;
    for (;;) {
        said += process->readAllStandardOutput();
        if (said.contains('\n') || process->state() == QProcess::NotRunning)
            break;
        const qint64 left = kCheckMillis - clock.elapsed();
        if (left <= 0) {
            letChildEnd(std::move(process));
            co_return pdfRefused(u"time limit"_s);
        }
        (void)co_await qCoro(&woken, &QTimer::timeout, std::chrono::milliseconds(left));
    }
    said += process->readAllStandardOutput();
    const qsizetype end = said.indexOf('\n');
    const QString line = QString::fromUtf8(end < 0 ? said : said.left(end)).trimmed();
    // A child that ended without a whole line died on the file.
    const bool whole = end >= 0;
    letChildEnd(std::move(process));
    if (!whole)
        co_return pdfRefused(u"checker died"_s);
    if (line == u"password"_s)
        co_return PdfCheck{PdfVerdict::NeedsPassword, 0, {}, line};
    if (line.startsWith(u"ok "_s))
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
