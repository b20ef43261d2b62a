/*
 * Drives the PDF viewer: the view sets the inputs, calls reload(), and reads phase, strip and path
 * as changed() fires. The phase is derived from the stored failure and the stored PDF, so there is
 * no separate state to keep in step. Each load takes a new sequence number, and a result is kept
 * only if its number is still the latest. The object owns the file it shows and deletes it on
 * reload and on destruction.
 */
#include "features/center/letters/letter_pdf_state.h"

#include "core/async.h"
#include "core/format/formatters.h"
#include "core/platform/app_files.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/letters/letters_common.h"
#include "widgets/velto_one_app_state.h"

#include <QFile>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace velto::center::letters {

LetterPdfState::LetterPdfState(QObject *parent) : LetterPdfState(CenterApi::instance(), parent) {}

LetterPdfState::LetterPdfState(CenterApi &api, QObject *parent) : QObject(parent), m_api(api) {}

// Covers only the file already stored; a download still running sees its QPointer go null and
// deletes its own file.
LetterPdfState::~LetterPdfState()
{
    if (m_pdf)
        QFile::remove(m_pdf->path);
}

// Like the other setters, only stores the value and notifies; a new input reaches the server with
// the next reload().
void LetterPdfState::setLetterId(const QString &id)
{
    m_id = id;
    Q_EMIT changed();
}

void LetterPdfState::setTitle(const QString &title)
{
    m_title = title;
    Q_EMIT changed();
}

void LetterPdfState::setPreview(bool preview)
{
    m_preview = preview;
    Q_EMIT changed();
}

void LetterPdfState::setVersion(int version)
{
    m_version = version;
    Q_EMIT changed();
}

void LetterPdfState::setExpectedSha256(const QString &sha)
{
    m_expected = sha;
    Q_EMIT changed();
}

void LetterPdfState::setBase(const QString &base)
{
    m_base = base;
    Q_EMIT changed();
}

QString LetterPdfState::subtitle() const
{
    if (m_preview)
        return u"Pratinjau draf · belum final"_s;
    return m_version > 0 ? u"Versi "_s + QString::number(m_version) : u"Versi terkini"_s;
}

// A failure wins over a stored PDF. With neither, also before the first load, the phase reads as
// loading.
QString LetterPdfState::phase() const
{
    if (!m_failure.isEmpty())
        return u"error"_s;
    return m_pdf ? u"ready"_s : u"loading"_s;
}

QVariantMap LetterPdfState::strip() const
{
    if (!m_pdf || m_preview)
        return {{u"show"_s, false}};
    const QString expected = m_expected.trimmed();
    QString outcome = u"unchecked"_s;
    // The comparison is exact and our hash is lower-case hex, so an expected hash in upper case
    // counts as a mismatch.
    if (!expected.isEmpty())
        outcome = expected == m_pdf->sha256 ? u"match"_s : u"mismatch"_s;
    return {{u"show"_s, true},
            {u"outcome"_s, outcome},
            {u"text"_s, outcome == u"mismatch"_s ? u"Hash tidak cocok dengan catatan server!"_s
                                                 : u"SHA-256 "_s + shortHash(m_pdf->sha256, 12)},
            {u"size"_s, core::formatBytes(static_cast<double>(m_pdf->size))},
            {u"sha256"_s, m_pdf->sha256}};
}

void LetterPdfState::reload()
{
    core::detach(load(), lcLetters(), "letter PDF");
}

QCoro::Task<> LetterPdfState::load()
{
    QPointer<LetterPdfState> self(this);
    // If a second reload starts while the first is downloading, the member moves from 1 to 2, and
    // the first, still holding 1, drops its outcome.
    const quint64 sequence = ++m_sequence;
    if (m_pdf)
        QFile::remove(m_pdf->path);
    m_pdf.reset();
    m_failure.clear();
    Q_EMIT changed();
    PdfRequest request{m_base, m_preview, {}};
    if (m_version > 0)
        request.version = m_version;
    try {
        LetterPdf pdf = co_await fetchLetterPdf(m_api, m_id, request);
        // The null test comes first because the viewer may be gone, and then m_sequence cannot be
        // read. The late file belongs to nobody else, so it is deleted here.
        if (!self || sequence != m_sequence) {
            QFile::remove(pdf.path);
            co_return;
        }
        m_pdf = std::move(pdf);
    } catch (...) {
        // A late failure must not replace the state of a newer load.
        if (!self || sequence != m_sequence)
            co_return;
        m_failure = failureMap(std::current_exception());
    }
    Q_EMIT changed();
}

void LetterPdfState::share()
{
    if (!m_pdf)
        return;
    // The file's folder is shown; the toast says why when it cannot be.
    auto run = [](QString path, QString subject) -> QCoro::Task<> {
        const core::AppFiles::Told told =
            co_await core::AppFiles::shareFileTold(path, u"application/pdf"_s, subject);
        if (!told.note.isEmpty())
            core::VeltoOneAppState::instance().showToast(told.note, told.failed());
    };
    // The lambda captures nothing and takes copies as parameters, which live in the coroutine
    // frame; captures would dangle once share() returns, and the viewer may close meanwhile.
    core::detach(run(m_pdf->path, m_title), lcLetters(), "share letter PDF");
}

} // namespace velto::center::letters
