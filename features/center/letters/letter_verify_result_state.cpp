/*
 * Looks a letter up by code or by PDF, compares a file with it, and keeps the service's last
 * answers as raw JSON from which the getters build the screen's maps on each read. load() runs
 * runLoad(), which asks about the code or passes the file to runCheck(); compare() and pickPdf()
 * end in runCheck() too. These coroutines run detached, so after a wait they test a QPointer, for
 * an object that is gone, and a sequence number, for a newer run, before they touch any member.
 * One changed() signal serves all properties.
 */
#include "features/center/letters/letter_verify_result_state.h"

#include "core/async.h"
#include "core/platform/file_picker.h"
#include "features/center/letters/letter_pdf.h"
#include "features/center/letters/letter_verify.h"
#include "features/center/letters/letters_common.h"
#include "features/center/letters/letters_ui.h"
#include "features/center/letters/public_verify_api.h"

#include <QPointer>

#include <nlohmann/json.hpp>

#include <exception>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::center::letters {

namespace {

// The sentence of a failure, as the user reads it.
QString failureOf(const std::exception_ptr &failure)
{
    // Rethrowing is the way to get at the type inside an exception_ptr; the handlers are tried in
    // order, so a VerifyError gives its own message first.
    try {
        std::rethrow_exception(failure);
    } catch (const VerifyError &error) {
        return error.message();
    } catch (const std::exception &error) {
        QString text = QString::fromUtf8(error.what());
        // Cuts the first "Exception: " (11 characters) out of the text: "Exception: timeout" is
        // shown as "timeout".
        const qsizetype at = text.indexOf(u"Exception: "_s);
        if (at >= 0)
            text.remove(at, 11);
        return text;
    } catch (...) {
        return u"Permintaan gagal"_s;
    }
}

} // namespace

LetterVerifyResultState::LetterVerifyResultState(QObject *parent) : QObject(parent) {}

LetterVerifyResultState::~LetterVerifyResultState() = default;

void LetterVerifyResultState::setCode(const QString &code)
{
    // An equal value emits nothing. A new one only stores the code; the lookup waits for load().
    if (m_code == code)
        return;
    m_code = code;
    Q_EMIT changed();
}

void LetterVerifyResultState::setFilePath(const QString &path)
{
    if (m_filePath == path)
        return;
    m_filePath = path;
    Q_EMIT changed();
}

QVariantMap LetterVerifyResultState::verification() const
{
    return m_verification ? verificationView(*m_verification) : QVariantMap();
}

bool LetterVerifyResultState::isValid() const
{
    return m_verification && flagOf(*m_verification, "valid", false);
}

QVariantMap LetterVerifyResultState::check() const
{
    return m_check ? checkView(*m_check, m_localHash) : QVariantMap();
}

bool LetterVerifyResultState::notFound() const
{
    // m_loading starts as true, so the note can't show before the first load has ended.
    return !m_loading && !m_verification && !m_check && m_error.isEmpty() && !m_checking;
}

void LetterVerifyResultState::load()
{
    core::detach(runLoad(), lcLetters(), "verification load");
}

QCoro::Task<> LetterVerifyResultState::runLoad()
{
    QPointer<LetterVerifyResultState> self(this);
    // A reload makes the earlier run stale: the first holds 1, m_loadSeq is now 2, and the first
    // returns without clearing the m_loading that the second still needs.
    const int seq = ++m_loadSeq;
    m_loading = true;
    m_error.clear();
    Q_EMIT changed();
    // The code wins when both are set. With neither, the load ends at once and the screen falls to
    // notFound, unless an earlier answer is held.
    if (!m_code.isEmpty()) {
        try {
            Json answer = co_await PublicVerifyApi::verify(m_code);
            if (!self || seq != m_loadSeq)
                co_return;
            // Replaced only on success: after a failed reload the earlier answer stays, next to
            // m_error.
            m_verification = std::move(answer);
        } catch (...) {
            if (!self || seq != m_loadSeq)
                co_return;
            m_error = failureOf(std::current_exception());
        }
    } else if (!m_filePath.isEmpty()) {
        // runCheck() catches its own failures and reports them by toast, so m_error stays empty on
        // this path.
        co_await runCheck(m_filePath, true);
        if (!self || seq != m_loadSeq)
            co_return;
    }
    m_loading = false;
    Q_EMIT changed();
}

void LetterVerifyResultState::compare(const QString &path)
{
    if (m_checking || path.isEmpty())
        return;
    core::detach(runCheck(path, false), lcLetters(), "verification compare");
}

// path is taken by value because the coroutine's frame then owns a copy; a reference could dangle
// after the first suspension.
QCoro::Task<> LetterVerifyResultState::runCheck(QString path, bool anyFile)
{
    QPointer<LetterVerifyResultState> self(this);
    const int seq = ++m_checkSeq;
    m_checking = true;
    // The old answer and hash go before the new file is read, so one file's result is never shown
    // with another's hash.
    m_check.reset();
    m_localHash.clear();
    Q_EMIT changed();
    try {
        try {
            m_localHash = sha256OfPath(path);
        } catch (const std::runtime_error &) {
            // Turned into a VerifyError so that the outer handler shows this sentence and not the
            // system's text.
            throw VerifyError(u"Berkas tidak dapat dibaca."_s);
        }
        Q_EMIT changed();
        QString code;
        if (m_verification)
            code = textOf(*m_verification, "verification_code");
        // The code in the verified answer comes first; m_code stands in when no answer is held or
        // it has no code.
        if (code.isEmpty())
            code = m_code;
        // One task per branch: a conditional around two task temporaries inside co_await
        // is miscompiled by g++ 12.
        Json answer;
        if (anyFile)
            answer = co_await PublicVerifyApi::checkAny(path);
        else
            answer = co_await PublicVerifyApi::check(code, path);
        if (!self || seq != m_checkSeq)
            co_return;
        const auto inner = answer.find("verification");
        // inner points into answer, so this copy has to be made before answer is moved below.
        if (anyFile && inner != answer.end() && inner->is_object())
            m_verification = *inner;
        m_check = std::move(answer);
    } catch (...) {
        if (!self || seq != m_checkSeq)
            co_return;
        Q_EMIT toast(failureOf(std::current_exception()), true);
    }
    // Reached after success and failure alike; a superseded run returns earlier and leaves the
    // flag to the newer one.
    m_checking = false;
    Q_EMIT changed();
}

void LetterVerifyResultState::pickPdf()
{
    if (m_checking)
        return;
    core::detach(pickAndCompare(), lcLetters(), "verification pick");
}

QCoro::Task<> LetterVerifyResultState::pickAndCompare()
{
    QPointer<LetterVerifyResultState> self(this);
    core::FilePickRequest request;
    request.filters.push_back(core::FileFilter{u"PDF"_s, {u"pdf"_s}});
    QStringList paths;
    try {
        paths = co_await core::FilePicker::instance().pickFiles(request);
    } catch (const core::PickerUnavailableError &error) {
        if (self)
            Q_EMIT self->toast(error.message(), true);
        co_return;
    }
    if (!self || paths.isEmpty())
        co_return;
    co_await runCheck(paths.first(), false);
}

void LetterVerifyResultState::share()
{
    // isValid() is true only while an answer is held, which makes the dereference below legal.
    if (isValid())
        LettersUi::shareVerification(textOf(*m_verification, "verification_code"), QVariant(),
                                     QString());
}

} // namespace velto::center::letters

#include "moc_letter_verify_result_state.cpp"
