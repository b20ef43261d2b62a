/*
 * Turns camera detections and typed text into openCode() signals, and a picked PDF into
 * openFile(). detected() and typed() both parse their text and meet in open(), where m_busy lets
 * one result through at a time. The flag stays set until resultClosed() is called, so whoever
 * shows the result must report its closing or no further code opens. The PDF path neither reads
 * nor sets the flag.
 */
#include "features/center/letters/letter_verify_screen_state.h"

#include "core/async.h"
#include "core/platform/file_picker.h"
#include "features/center/core/center_session.h"
#include "features/center/letters/letter_verify.h"
#include "features/center/letters/letters_common.h"

#include <QPointer>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::center::letters {

LetterVerifyScreenState::LetterVerifyScreenState(QObject *parent) : QObject(parent) {}

QString LetterVerifyScreenState::serviceNote()
{
    // Just the host of the web address is shown, without scheme or path.
    return u"Verifikasi memakai layanan publik "_s + QUrl(centerWebUrl()).host();
}

void LetterVerifyScreenState::detected(const QStringList &codes)
{
    for (const QString &text : codes) {
        if (text.isEmpty())
            continue;
        // The first text that parses ends the loop. For an empty text, a foreign one and a code,
        // the first is skipped, the second gives a toast and the third opens.
        if (const auto code = parseVerificationCode(text)) {
            open(*code);
            return;
        }
        Q_EMIT toast(u"QR ini bukan kode verifikasi dokumen VELTO"_s, true);
    }
}

void LetterVerifyScreenState::typed(const QString &text)
{
    if (text.trimmed().isEmpty())
        return;
    if (const auto code = parseVerificationCode(text))
        open(*code);
    else
        Q_EMIT toast(u"Format kode tidak valid"_s, true);
}

void LetterVerifyScreenState::open(const QString &code)
{
    // A burst of detections of one code before the camera stops opens one result.
    if (m_busy)
        return;
    // Set before openCode() is emitted, so a detection that arrives while its handlers run is
    // already dropped.
    m_busy = true;
    Q_EMIT changed();
    Q_EMIT openCode(code);
}

void LetterVerifyScreenState::resultClosed()
{
    if (!m_busy)
        return;
    m_busy = false;
    Q_EMIT changed();
}

void LetterVerifyScreenState::toggleTorch()
{
    // Only the flag flips here; switching the lamp is left to whoever reads torch.
    m_torch = !m_torch;
    Q_EMIT changed();
}

void LetterVerifyScreenState::pickPdf()
{
    core::detach(pick(), lcLetters(), "verification file pick");
}

QCoro::Task<> LetterVerifyScreenState::pick()
{
    QPointer<LetterVerifyScreenState> self(this);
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
    if (self && !paths.isEmpty())
        Q_EMIT self->openFile(paths.first());
}

} // namespace velto::center::letters

#include "moc_letter_verify_screen_state.cpp"
