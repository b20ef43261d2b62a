// Sending the letter: every server step is remembered, so that a retry goes on where the last
// attempt stopped and never makes a second letter, a second upload or a second finalisation.
#include "core/api_path.h"
#include "core/async.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_session.h"
#include "features/sign/sign_pdf_state.h"

#include <QCoroSignal>
#include <QLoggingCategory>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace velto::sign {

// Checks that a letter is ready to go out, then drives it through the server: create, upload the
// PDF, set the signers, finalise, and ask for the user's own signature when it is due. submit()
// runs the checks and detaches send(), a coroutine that holds the whole sequence. m_letter,
// m_uploaded, m_signersSet and m_finalized are the memory between attempts: each is set only once
// its step has answered, and a step already marked is skipped. Each answer replaces m_letter, so
// later steps and the failure path see the newest copy.
Q_DECLARE_LOGGING_CATEGORY(lcSign)

using core::Json;

namespace {

// An answer of another kind becomes an empty object, so whatever m_letter holds can be read as an
// object.
Json signAnswerMap(const Json &answer)
{
    return answer.is_object() ? answer : Json::object();
}

// The two statuses that make send() rebuild the PDF and try again. Any other error ends the
// attempt, since a rewritten file would not cure it.
bool signRefusedFile(const center::CenterError &error)
{
    return error.status() == 400 || error.status() == 422;
}

} // namespace

// Empty before a letter was created, and also when the answer carried no id.
QString SignPdfState::letterId() const
{
    return m_letter ? core::memberText(*m_letter, "id", {}) : QString();
}

void SignPdfState::submit()
{
    // QCoro runs a task up to its first real wait at once, so send() has set m_busy before
    // submit() returns and a second tap stops here.
    if (m_busy)
        return;
    if (!canCreate()) {
        Q_EMIT toast(u"Akun Center Anda belum punya izin membuat/mengubah surat "
                     u"(operational:letter:create/edit)."_s,
                     true);
        return;
    }
    if (m_signers.empty()) {
        Q_EMIT toast(u"Tambahkan minimal satu penanda tangan"_s, true);
        return;
    }
    if (!placementsDone()) {
        Q_EMIT toast(u"Atur posisi tanda tangan semua penanda tangan"_s, true);
        return;
    }
    if (m_numbered && m_typeId.isEmpty()) {
        Q_EMIT toast(u"Pilih jenis surat untuk penomoran"_s, true);
        return;
    }
    core::detach(send(), lcSign(), "sign send");
}

QCoro::Task<> SignPdfState::send()
{
    // The object can be destroyed while a request is awaited. self turns null then, so it is
    // checked after each wait before a member is touched.
    QPointer<SignPdfState> self(this);
    m_busy = true;
    setStatus(u"Membuat draf…"_s);
    try {
        if (!m_letter) {
            SignLetterDraft draft;
            draft.subject = m_subject;
            draft.baseName = m_source.baseName();
            draft.sourceName = m_source.name;
            draft.date = m_date;
            draft.numbered = m_numbered;
            draft.typeId = m_typeId;
            draft.confidentiality = m_confidentiality;
            draft.signingMode = m_signingMode;
            const Json body = signCreateBody(draft);
            const Json created = co_await api().post(u"/letters"_s, body);
            if (!self)
                co_return;
            m_letter = signAnswerMap(created);
        }
        // Letter ids come from the server: one encoded segment, never a path of their own.
        const QString base = u"/letters/"_s + core::pathSegment(letterId());
        if (!m_uploaded) {
            setStatus(u"Mengunggah PDF…"_s);
            std::optional<Json> uploaded;
            // C++ forbids co_await inside a catch handler, so the refusal is only noted there and
            // the rebuilding happens after it.
            bool recompose = false;
            try {
                std::vector<std::pair<QString, QString>> files;
                files.emplace_back(u"file"_s, m_path);
                uploaded = co_await api().upload(base + u"/source-pdf"_s, std::move(files));
            } catch (const center::CenterError &error) {
                if (!signRefusedFile(error))
                    throw;
                recompose = true;
            }
            if (!self)
                co_return;
            if (recompose) {
                setStatus(u"Menyusun ulang PDF agar kompatibel…"_s);
                std::vector<editor::PageRef> pages;
                for (int i = 0; i < m_doc->pageCount(); ++i)
                    pages.emplace_back(m_doc, i);
                const editor::StatusCallback quiet;
                const QByteArray bytes =
                    co_await editor::composePdfAsync(pages, false, true, quiet, m_cancel);
                if (!self)
                    co_return;
                const QString name = editor::safeFileName(m_source.baseName()) + u".pdf"_s;
                const QString written = co_await editor::writeTempPdfAsync(bytes, name);
                if (!self)
                    co_return;
                // The rebuilt file replaces the refused one for good: if the next upload fails
                // too, a retry starts with this file.
                m_path = written;
                std::vector<std::pair<QString, QString>> files;
                files.emplace_back(u"file"_s, m_path);
                // A refusal here is not caught locally. It reaches the outer handler with
                // m_uploaded still false, so the next attempt uploads again into the same letter.
                uploaded = co_await api().upload(base + u"/source-pdf"_s, std::move(files));
                if (!self)
                    co_return;
            }
            m_letter = signAnswerMap(*uploaded);
            m_uploaded = true;
        }
        if (!m_signersSet) {
            setStatus(u"Mengatur penanda tangan & posisi…"_s);
            const Json body = signSignersBody(m_signingMode, m_signers);
            const Json answer = co_await api().put(base + u"/signers"_s, body);
            if (!self)
                co_return;
            m_letter = signAnswerMap(answer);
            m_signersSet = true;
        }
        // A finalised letter stays finalised: a retry after a later failure only reads it.
        if (!m_finalized) {
            setStatus(u"Finalisasi (versi PDF + SHA-256)…"_s);
            const Json answer = co_await api().post(base + u"/finalize"_s, Json::object());
            if (!self)
                co_return;
            m_letter = signAnswerMap(answer);
            m_finalized = true;
        } else {
            setStatus(u"Membaca surat…"_s);
            const Json answer = co_await api().obj(base);
            if (!self)
                co_return;
            m_letter = signAnswerMap(answer);
        }
        m_busy = false;
        Q_EMIT changed();
        bool signedNow = false;
        if (canSignNow(*m_letter, m_session ? m_session->id() : QString())) {
            Q_EMIT signingRequested(core::toVariant(*m_letter).toMap());
            // The wait starts only after the emit above has returned, so signingAnswered must come
            // later and not from inside a directly connected slot.
            signedNow = co_await qCoro(this, &SignPdfState::signingAnswered);
            if (!self)
                co_return;
        }
        // Read again, because the signing may have changed the letter since it was finalised.
        const Json letter = co_await api().obj(base);
        if (!self)
            co_return;
        m_letter = signAnswerMap(letter);
        Q_EMIT finished(core::toVariant(*m_letter).toMap(), m_source.toVariant(), signedNow);
    } catch (...) {
        if (!self)
            co_return;
        m_busy = false;
        Q_EMIT changed();
        const QString id = letterId();
        // The flag tells whether a letter exists. If the upload fails after the creation it is
        // true and the path leads to that letter; if the creation itself fails it is false and the
        // path has no id to point to.
        Q_EMIT failed(
            submitFailureText(center::errorText(std::current_exception()), m_letter.has_value()),
            m_letter.has_value(), u"/center/letters/"_s + core::pathSegment(id));
    }
}

} // namespace velto::sign
