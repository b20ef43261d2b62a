/*
 * Presents a finalised letter as display text and runs the download, Drive save and sharing of its
 * PDF. start() stores the letter and begins load(), which fills in the path and hash; until a path
 * is there, saveToDrive() and sharePdf() do nothing. The letter's texts are worked out from the
 * stored JSON at each read, so a single changed() refreshes them together. The coroutines run
 * detached and the object may be destroyed while one waits, so each holds a QPointer and checks it
 * before touching members again.
 */
#include "features/sign/sign_result_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "core/platform/app_files.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_session.h"
#include "features/center/letters/letter_pdf.h"
#include "features/center/letters/letters_common.h"
#include "features/editor/editor_drive.h"
#include "features/sign/sign_rules.h"

#include <QCoroSignal>
#include <QFile>
#include <QLoggingCategory>
#include <QPointer>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::sign {

Q_DECLARE_LOGGING_CATEGORY(lcSign)

using core::Json;

SignResultState::SignResultState(QObject *parent) : QObject(parent) {}

center::CenterApi &SignResultState::api() const
{
    // A client set through useApi() wins; otherwise the shared instance serves.
    return m_api ? *m_api : center::CenterApi::instance();
}

QString SignResultState::title() const
{
    return signResultTitle(m_letter);
}

QString SignResultState::code() const
{
    return core::memberText(m_letter, "verification_code", {});
}

QString SignResultState::url() const
{
    return signResultUrl(m_letter);
}

QString SignResultState::status() const
{
    return core::memberText(m_letter, "status", {});
}

QString SignResultState::subject() const
{
    return core::memberText(m_letter, "subject", {});
}

QString SignResultState::number() const
{
    // Trimmed, so a number made only of blanks reads as empty.
    return core::memberText(m_letter, "letter_number", {}).trimmed();
}

QString SignResultState::letterRoute() const
{
    return u"/center/letters/"_s + core::pathSegment(core::memberText(m_letter, "id", {}));
}

QVariantList SignResultState::signers() const
{
    QVariantList rows;
    const Json &list = core::memberOf(m_letter, "signers");
    // A letter without a signer array gives an empty list, and entries that aren't objects are
    // skipped below, so the rows can be fewer than the entries.
    if (!list.is_array())
        return rows;
    for (const Json &entry : list) {
        if (!entry.is_object())
            continue;
        rows << QVariantMap{{u"name"_s, core::memberText(entry, "signer_name", {})},
                            {u"line"_s, signerEntryLine(entry)},
                            {u"status"_s, core::memberText(entry, "status", {})}};
    }
    return rows;
}

bool SignResultState::showsNext() const
{
    return signResultShowsNext(m_letter, m_signedNow);
}

QString SignResultState::fileName() const
{
    return signResultFileName(m_source ? m_source->baseName() : QString());
}

QString SignResultState::hashLine() const
{
    // Empty until load() has stored a hash.
    return m_sha256.isEmpty() ? QString()
                              : u"SHA-256 "_s + center::letters::shortHash(m_sha256, 12);
}

QString SignResultState::verifyAddress()
{
    // Only the host is kept: the scheme, port and path of the web URL don't show.
    return QUrl(center::centerWebUrl()).host() + u"/verify"_s;
}

void SignResultState::start(const QVariantMap &letter, const QVariantMap &source, bool signedNow)
{
    m_letter = core::fromVariant(letter);
    // Anything but an object is replaced by an empty one, so the getters have an object to read
    // from.
    if (!m_letter.is_object())
        m_letter = Json::object();
    m_source = editor::EditorSource::fromVariant(source);
    m_signedNow = signedNow;
    // Emitted before the download begins, so the letter's texts show without waiting for the PDF.
    Q_EMIT changed();
    core::detach(load(), lcSign(), "sign result pdf");
}

void SignResultState::retry()
{
    // load() sets a failure but doesn't clear one, so the old panel has to go here before the new
    // attempt.
    m_failure.clear();
    Q_EMIT changed();
    core::detach(load(), lcSign(), "sign result pdf");
}

QCoro::Task<> SignResultState::load()
{
    QPointer<SignResultState> self(this);
    try {
        const QString id = core::memberText(m_letter, "id", {});
        const center::letters::LetterPdf pdf = co_await center::letters::fetchLetterPdf(api(), id);
        // The screen may have closed during the download; from here on members may be touched only
        // if the object still lives.
        if (!self)
            co_return;
        m_pdfPath = pdf.path;
        m_sha256 = pdf.sha256;
        Q_EMIT changed();
    } catch (...) {
        if (!self)
            co_return;
        m_failure = center::failureMap(std::current_exception());
        Q_EMIT changed();
    }
}

void SignResultState::saveToDrive()
{
    if (!m_pdfPath.isEmpty())
        core::detach(save(), lcSign(), "sign result save");
}

void SignResultState::answerFolder(const QString &folderId)
{
    // Doesn't save anything itself: it only passes the view's choice on as a signal.
    Q_EMIT folderAnswered(folderId);
}

QCoro::Task<> SignResultState::save()
{
    QPointer<SignResultState> self(this);
    // Copied into the coroutine before the wait, so the save goes on with the same file, name and
    // source even if this object changes or goes away.
    const QString path = m_pdfPath;
    const QString name = fileName();
    const std::optional<editor::EditorSource> source = m_source;
    const editor::FolderAsk ask = editor::folderAskOf(this);
    try {
        const auto stored = co_await editor::saveToDrive(path, name, source, ask);
        // A result that tests false without an exception ends quietly, with no toast.
        if (self && stored)
            Q_EMIT toast(u"Tersimpan di VelDrive: "_s + name, false);
    } catch (...) {
        if (self)
            Q_EMIT toast(editor::saveToDriveError(std::current_exception()), true);
    }
}

void SignResultState::sharePdf()
{
    if (!m_pdfPath.isEmpty())
        core::detach(share(), lcSign(), "sign result share");
}

QCoro::Task<> SignResultState::share()
{
    QPointer<SignResultState> self(this);
    try {
        const QString target = co_await core::AppFiles::tempPath(editor::safeFileName(fileName()));
        if (!self)
            co_return;
        // QFile::copy refuses to overwrite, so a copy left by an earlier share under the same name
        // would make the next one fail.
        QFile::remove(target);
        // The throw lands in the handler below, which turns it into a toast.
        if (!QFile::copy(m_pdfPath, target))
            throw std::runtime_error("Berkas tidak dapat disalin.");
        // Read before the next wait, as the object may be gone after it.
        const QString about = subject();
        const QStringList paths{target};
        const QStringList mimes{u"application/pdf"_s};
        const core::AppFiles::Told told = co_await core::AppFiles::shareTold(paths, mimes, about);
        if (self && !told.note.isEmpty())
            Q_EMIT self->toast(told.note, told.failed());
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(editor::editorError(e), true);
    }
}

} // namespace velto::sign
