/*
 * Drives the sheet that links an e-mail address or WhatsApp number, in one of two modes. In form
 * mode request() obtains a challenge for the typed destination and verify() sends the code back
 * with it. In WhatsApp mode, which lasts while m_waNumber is set, a panel runs its own start, poll
 * and cancel calls through ProfileApi. Both routes end in verified(), and m_busy keeps
 * requestTask() and verifyTask() from overlapping.
 */
#include "features/profile/otp_link_sheet_state.h"

#include "core/async.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "features/auth/wa_verify_panel_state.h"
#include "features/auth/whatsapp.h"
#include "features/profile/profile_api.h"
#include "features/profile/profile_log.h"

#include <QPointer>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::profile {

OtpLinkSheetState::OtpLinkSheetState(ProfileApi &api, QString kind, QString currentValue,
                                     const QString &verifyNumber, QObject *parent)
    : QObject(parent), m_api(api), m_kind(std::move(kind)), m_current(std::move(currentValue))
{
    if (!verifyNumber.isEmpty()) {
        // Also kept as the destination, so changeNumber() returns to a form that already holds the
        // number.
        m_destination = verifyNumber;
        setWaNumber(verifyNumber);
    }
}

OtpLinkSheetState::~OtpLinkSheetState() = default;

QString OtpLinkSheetState::title() const
{
    if (!m_waNumber.isEmpty())
        return u"Verifikasi nomor WhatsApp"_s;
    return isEmailKind() ? u"Tautkan email"_s : u"Tautkan nomor WhatsApp"_s;
}

QString OtpLinkSheetState::explanation() const
{
    if (!m_waNumber.isEmpty())
        return u"Kirim kode berikut ke WhatsApp VELTO dari nomor %1. Nomor terverifikasi begitu "
               u"kode kami terima."_s.arg(m_waNumber);
    if (isEmailKind())
        return m_current.isEmpty()
                   ? u"Kami kirim kode 6 digit untuk memastikan email ini milik Anda."_s
                   : u"Saat ini: %1. Kode verifikasi dikirim ke email baru."_s.arg(m_current);
    return m_current.isEmpty()
               ? u"Anda akan mengirim kode ke WhatsApp VELTO dari nomor ini untuk membuktikan "
                 u"nomor ini milik Anda."_s
               : u"Saat ini: %1. Kirim kode ke WhatsApp VELTO dari nomor baru untuk "
                 u"menggantinya."_s.arg(m_current);
}

void OtpLinkSheetState::setDestination(const QString &text)
{
    // While a challenge is open the destination stays as it was, because the code belongs to that
    // address; changeDestination() lifts the lock.
    if (m_destination == text || hasChallenge())
        return;
    m_destination = text;
    Q_EMIT changed();
}

void OtpLinkSheetState::setCode(const QString &text)
{
    if (m_code == text)
        return;
    m_code = text;
    Q_EMIT changed();
}

bool OtpLinkSheetState::isWaNumber(const QString &text)
{
    qsizetype digits = 0;
    // Only ASCII digits count; spaces, plus signs and dashes are skipped. So "0812-3456-789" gives
    // 11 and passes, while "+62 812 345" gives 8 and fails.
    for (const QChar c : text)
        digits += c.isDigit() && c.unicode() < 128 ? 1 : 0;
    return digits >= 9;
}

bool OtpLinkSheetState::isEmail(const QString &text)
{
    static const QRegularExpression pattern(u"^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"_s);
    return pattern.match(text).hasMatch();
}

void OtpLinkSheetState::request()
{
    if (m_busy)
        return;
    const QString destination = m_destination.trimmed();
    const bool valid = isEmailKind() ? isEmail(destination) : isWaNumber(destination);
    if (!valid) {
        m_error = isEmailKind() ? u"Email tidak valid."_s : u"Nomor WhatsApp tidak valid."_s;
        Q_EMIT changed();
        return;
    }
    core::detach(requestTask(destination), lcProfile(), "link code request");
}

QCoro::Task<> OtpLinkSheetState::requestTask(QString destination)
{
    m_busy = true;
    m_error.clear();
    Q_EMIT changed();
    // The sheet can be destroyed while the answer is awaited; the pointer then turns null and the
    // coroutine ends without touching a member.
    QPointer<OtpLinkSheetState> self(this);
    try {
        const core::Json answer = co_await m_api.requestLinkCode(destination);
        if (!self)
            co_return;
        // Once this holds a value, hasChallenge() is true: the code field shows and the
        // destination is locked. When the request fails it keeps its former value.
        m_challengeId = core::memberText(answer, "challengeId");
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_error = core::friendlyError(e);
    }
    m_busy = false;
    Q_EMIT changed();
}

void OtpLinkSheetState::verify()
{
    if (m_busy)
        return;
    const QString code = m_code.trimmed();
    if (code.size() < 6) {
        m_error = u"Masukkan 6 digit kode."_s;
        Q_EMIT changed();
        return;
    }
    core::detach(verifyTask(m_challengeId.value_or(QString()), code), lcProfile(),
                 "link code verify");
}

QCoro::Task<> OtpLinkSheetState::verifyTask(QString challengeId, QString code)
{
    m_busy = true;
    m_error.clear();
    Q_EMIT changed();
    QPointer<OtpLinkSheetState> self(this);
    try {
        co_await m_api.verifyLinkCode(challengeId, code);
        if (!self)
            co_return;
        // Busy is cleared before verified() because a listener may close the sheet; after that
        // signal the coroutine returns without reading a member.
        m_busy = false;
        Q_EMIT changed();
        Q_EMIT verified();
        co_return;
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_error = core::friendlyError(e);
    }
    m_busy = false;
    Q_EMIT changed();
}

void OtpLinkSheetState::startWa()
{
    const QString number = m_destination.trimmed();
    if (!isWaNumber(number)) {
        m_error = u"Nomor WhatsApp tidak valid."_s;
        Q_EMIT changed();
        return;
    }
    m_error.clear();
    // Sent exactly as typed after trimming: the server reads the number itself.
    setWaNumber(number);
}

void OtpLinkSheetState::changeDestination()
{
    if (m_busy)
        return;
    // Dropping the id unlocks the destination, and the code goes with the challenge it was meant
    // for. The destination text stays, ready to be sent again.
    m_challengeId.reset();
    m_code.clear();
    Q_EMIT changed();
}

void OtpLinkSheetState::changeNumber()
{
    setWaNumber(QString());
}

void OtpLinkSheetState::setWaNumber(const QString &number)
{
    // Leaving WhatsApp mode drops the panel, which cancels its running challenge.
    if (m_panel)
        m_panel->deleteLater();
    m_panel = nullptr;
    m_waNumber = number;
    if (!number.isEmpty()) {
        QPointer<OtpLinkSheetState> self(this);
        ProfileApi *api = &m_api;
        auth::WaVerifyFunctions functions;
        // The request functions carry the API pointer and, here, a copy of the number, but not the
        // sheet; the ProfileApi must outlive the panel.
        functions.start = [api, number]() { return api->startWaVerify(number); };
        functions.poll = [api](QString id, QString token) {
            return api->pollWaVerify(std::move(id), std::move(token));
        };
        functions.cancel = [api](QString id, QString token) {
            return api->cancelWaVerify(std::move(id), std::move(token));
        };
        functions.launcher = [](QString link) { return auth::launchWhatsApp(std::move(link)); };
        functions.onVerified = [self](const core::Json &) {
            if (self)
                Q_EMIT self->verified();
        };
        m_panel = new auth::WaVerifyPanelState(std::move(functions), false, this);
    }
    Q_EMIT changed();
}

} // namespace velto::profile

#include "moc_otp_link_sheet_state.cpp"
