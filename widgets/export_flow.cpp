/*
 * Runs an export as a small state machine. start() opens the format choice, choose() launches the
 * download() coroutine, and share(), open(), dismiss() or a failed download lead through finish()
 * back to Idle. The public steps test the phase first, so a call out of turn is ignored. The share
 * handler and the clean-up registration are shared by the whole process, not held per flow.
 */
#include "widgets/export_flow.h"

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/app_paths.h"
#include "core/async.h"
#include "core/platform/launcher.h"
#include "core/random.h"
#include "core/session_scope.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QUrl>

#include <stdexcept>
#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

Q_LOGGING_CATEGORY(lcExport, "velto.export", QtInfoMsg)

namespace velto::core {
namespace {

constexpr qsizetype kMaxBaseLength = 60;
constexpr int kRandomBytes = 16;

// Every exported or downloaded copy of the user's files (letters, reports, attachments) goes at
// sign-out, and before another user signs in: the folders stay on disk otherwise.
void removeExports()
{
    try {
        QDir temp(AppPaths::privateTempDir());
        // Only folders whose name starts with "export-" are taken, hidden ones included; other
        // entries of the temporary folder stay.
        for (const QString &name :
             temp.entryList({u"export-*"_s}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
            QDir(temp.filePath(name)).removeRecursively();
    } catch (const std::exception &e) {
        qCWarning(lcExport) << "exports not removed:" << e.what();
    }
}

void registerExports()
{
    // A local static is initialised once, so the handler is added a single time although
    // exportTargetPath() comes here for each export.
    static const bool registered = [] {
        SessionScope::instance().add(u"exports"_s, &removeExports);
        return true;
    }();
    static_cast<void>(registered);
}

ExportFlow::ShareHandler &shareHandler()
{
    static ExportFlow::ShareHandler handler;
    return handler;
}

QString trimBlanks(const QString &text)
{
    // Strips plain spaces only, unlike QString::trimmed(), which takes other whitespace too.
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == u' ')
        ++start;
    while (end > start && text.at(end - 1) == u' ')
        --end;
    return text.mid(start, end - start);
}

} // namespace

void ExportFlow::removeExportsWithTheSession()
{
    registerExports();
}

ExportFlow::ExportFlow(VovOda &api, QObject *parent) : QObject(parent), m_api(&api) {}

QVariantList ExportFlow::formats()
{
    return {
        QVariantMap{{u"key"_s, u"xlsx"_s},
                    {u"title"_s, u"Excel (.xlsx)"_s},
                    {u"subtitle"_s, u"Ringkasan & data per lembar, siap dibuka di Excel"_s},
                    {u"tone"_s, u"ok"_s}},
        QVariantMap{{u"key"_s, u"csv"_s},
                    {u"title"_s, u"CSV"_s},
                    {u"subtitle"_s, u"Teks dipisah koma untuk diolah aplikasi lain"_s},
                    {u"tone"_s, u"info"_s}},
    };
}

QString ExportFlow::exportFileName(const QString &baseName, const QString &key)
{
    // A run of these characters becomes one space, and trimming comes after that. "Q1/2026?" turns
    // into "Q1 2026 ", then "Q1 2026", and a name made up of such characters alone ends up empty
    // and falls back to "Ekspor".
    static const QRegularExpression unsafe(u"[\\\\/:*?\"<>|\\r\\n\\t]+"_s);
    QString name = trimBlanks(QString(baseName).replace(unsafe, u" "_s));
    if (name.isEmpty())
        name = u"Ekspor"_s;
    else if (name.size() > kMaxBaseLength)
        name = name.left(kMaxBaseLength);
    // The length limit applies before the extension is added, so a shortened name with "xlsx" has
    // 60 + 5 = 65 characters.
    return name + u'.' + key;
}

QString ExportFlow::exportMimeType(const QString &key)
{
    if (key == u"xlsx"_s)
        return u"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"_s;
    if (key == u"csv"_s)
        return u"text/csv"_s;
    // choose() relies on this empty result to turn down a key it does not know.
    return {};
}

QString ExportFlow::exportTargetPath(const QString &fileName)
{
    // The folder's name carries 128 random bits, so no other program can guess or plant it, and
    // mkdir() refuses an existing name (a link included) instead of reusing it; the file keeps
    // its clean name for the program that opens it.
    registerExports();
    const QString random =
        QString::fromLatin1(Random::instance().secureBytes(kRandomBytes).toHex());
    const QString dir = AppPaths::privateTempFile(u"export"_s, random, {});
    if (::mkdir(QFile::encodeName(dir).constData(), 0700) != 0)
        throw std::runtime_error("cannot create the export folder");
    return QDir(dir).filePath(fileName);
}

void ExportFlow::setShareHandler(ShareHandler handler)
{
    shareHandler() = std::move(handler);
}

void ExportFlow::start(const QString &baseName, AddressFor addressFor, const QString &sheetTitle)
{
    if (m_phase != Phase::Idle)
        return;
    m_baseName = baseName;
    m_addressFor = std::move(addressFor);
    m_sheetTitle = sheetTitle;
    // The last export's results are cleared before the phase changes, because phaseChanged also
    // tells QML to read sheetTitle and fileName again.
    m_fileName.clear();
    m_filePath.clear();
    m_mimeType.clear();
    setPhase(Phase::Choosing);
}

void ExportFlow::choose(const QString &key)
{
    if (m_phase != Phase::Choosing || exportMimeType(key).isEmpty())
        return;
    // The phase moves on before the coroutine starts, so a second tap on a row fails the test
    // above and cannot start a second download.
    setPhase(Phase::Downloading);
    detach(download(key), lcExport(), "export");
}

void ExportFlow::dismiss()
{
    // While downloading, a dismissal is ignored: the flow then ends through download() itself.
    if (m_phase == Phase::Choosing || m_phase == Phase::Ready)
        finish();
}

void ExportFlow::share()
{
    if (m_phase != Phase::Ready)
        return;
    // Copied before finish(), whose signals may lead a listener to start a new flow and so clear
    // these members. After finish() only the local copies are used.
    const QString path = m_filePath;
    const QString mime = m_mimeType;
    const QString subject = m_fileName;
    finish();
    if (const auto &handler = shareHandler())
        handler(path, mime, subject);
    else
        Launcher::instance().openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

void ExportFlow::open()
{
    if (m_phase != Phase::Ready)
        return;
    const QString path = m_filePath;
    finish();
    // Whether a program was found is not reported.
    Launcher::instance().openUrl(QUrl::fromLocalFile(path));
}

// The key is taken by value so that it lives in the coroutine's frame; a reference could dangle
// once the coroutine is suspended and choose() has returned.
QCoro::Task<> ExportFlow::download(QString key)
{
    const QPointer<ExportFlow> self(this);
    m_fileName = exportFileName(m_baseName, key);
    m_mimeType = exportMimeType(key);
    Q_EMIT toast(u"Menyiapkan file…"_s, false);

    QString failure;
    try {
        // A folder that cannot be created throws here and ends in the std::exception branch below,
        // with the general message.
        m_filePath = exportTargetPath(m_fileName);
        co_await m_api->download(m_addressFor(key), m_filePath);
    } catch (const ApiException &e) {
        failure = e.message();
    } catch (const std::exception &e) {
        qCWarning(lcExport) << "export failed:" << e.what();
        failure = u"Ekspor gagal. Coba lagi."_s;
    }
    // The owner may have destroyed the flow during the wait. Until this test the code after the
    // wait touches only locals, and no member may be used before it.
    if (!self)
        co_return;
    if (!failure.isEmpty()) {
        Q_EMIT toast(failure, true);
        finish();
        co_return;
    }
    setPhase(Phase::Ready);
}

void ExportFlow::setPhase(Phase phase)
{
    if (m_phase == phase)
        return;
    m_phase = phase;
    Q_EMIT phaseChanged();
}

void ExportFlow::finish()
{
    // Idle is set before finished() goes out, so a listener can call start() straight from its
    // handler.
    setPhase(Phase::Idle);
    Q_EMIT finished();
}

} // namespace velto::core

#include "moc_export_flow.cpp"
