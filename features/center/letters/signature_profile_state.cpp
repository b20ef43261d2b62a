/*
 * Keeps one document family's signing profile as JSON and answers the view's properties from it,
 * reading missing or wrongly typed flags as false. Changing the base or the active flag just drops
 * the profile; reload has to be called to get the next one. Saving an image or a PIN sends a PUT
 * and on success loads the profile again instead of patching it here. One busy flag covers both,
 * so neither starts while the other runs. Their coroutines check a QPointer after waiting, because
 * the object may be gone by then.
 */
#include "features/center/letters/signature_profile_state.h"

#include "core/async.h"
#include "core/clock.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_session.h"
#include "features/center/letters/letter_signing.h"
#include "features/center/letters/letters_common.h"
#include "features/center/letters/reauth_sheet_state.h"

#include <QCoroSignal>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::center::letters {

namespace {

bool sixDigits(const QString &text)
{
    if (text.size() != 6)
        return false;
    // Compared with the ASCII range, because QChar::isDigit would also accept the digits of other
    // scripts.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

SignatureProfileState::SignatureProfileState(QObject *parent)
    : SignatureProfileState(CenterApi::instance(), parent)
{}

// The stamp starts at the current time, so that the image address differs from one used by an
// earlier instance and an old cached picture is not shown.
SignatureProfileState::SignatureProfileState(CenterApi &api, QObject *parent)
    : QObject(parent), m_api(api), m_stamp(core::Clock::instance().now().toMSecsSinceEpoch())
{}

void SignatureProfileState::setBase(const QString &base)
{
    if (base == m_base)
        return;
    m_base = base;
    // No profile means not loaded, which hides the old family's data until the next load.
    m_profile.reset();
    Q_EMIT changed();
}

void SignatureProfileState::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    m_profile.reset();
    Q_EMIT changed();
}

bool SignatureProfileState::forLetters() const
{
    return m_base == u"/letters"_s;
}

bool SignatureProfileState::flag(const char *key) const
{
    // The checks run from left to right and each protects the next: reading a missing key from a
    // const JSON object is undefined, and get<bool> throws on another type. The string "true" or
    // the number 1 therefore counts as false.
    return m_profile && m_profile->is_object() && m_profile->contains(key) &&
           (*m_profile)[key].is_boolean() && (*m_profile)[key].get<bool>();
}

bool SignatureProfileState::hasSignature() const
{
    return flag("has_signature");
}

bool SignatureProfileState::hasPin() const
{
    return flag("has_pin");
}

QString SignatureProfileState::lockText() const
{
    if (!m_profile || !profileLocked(*m_profile, core::Clock::instance().now()))
        return {};
    return u"Terkunci s/d "_s + fmt::fmtDateTime(textOf(*m_profile, "locked_until"));
}

QString SignatureProfileState::hashLine() const
{
    const QString sha = m_profile ? textOf(*m_profile, "signature_sha256").trimmed() : QString();
    return sha.isEmpty() ? QString() : u"SHA-256 "_s + shortHash(sha, 10);
}

QString SignatureProfileState::imagePath() const
{
    if (!hasSignature())
        return {};
    // The address carries the API prefix itself, while the paths given to m_api in this class go
    // without it.
    return u"/api/v1"_s + signatureProfilePath(m_base) + u"/image?t="_s + QString::number(m_stamp);
}

QString SignatureProfileState::pinEntryError(const QString &text)
{
    return sixDigits(text) ? QString() : u"PIN harus 6 digit"_s;
}

void SignatureProfileState::reload()
{
    core::detach(load(), lcLetters(), "signature profile");
}

QCoro::Task<> SignatureProfileState::load()
{
    if (!m_active) {
        // Without the right to sign the screen works on an empty profile.
        m_profile = Json::object();
        // A failure from an earlier active load would otherwise stay visible beside the empty
        // profile.
        m_load.failure.clear();
        Q_EMIT changed();
        co_return;
    }
    const int generation = m_load.begin();
    Q_EMIT changed();
    // A failed reload keeps what was shown.
    auto request = loadSignatureProfile(m_api, m_base);
    const auto apply = [this](Json profile) { m_profile = std::move(profile); };
    co_await core::settleLoad(this, m_load, generation, std::move(request), apply, failureMap);
}

void SignatureProfileState::saveSignature(const QByteArray &png)
{
    if (png.isEmpty() || m_busy)
        return;
    core::detach(runSave(png), lcLetters(), "save signature");
}

// The bytes are taken by value: the coroutine keeps its own copy, while a reference could dangle
// after the first suspension.
QCoro::Task<> SignatureProfileState::runSave(QByteArray png)
{
    QPointer<SignatureProfileState> self(this);
    m_busy = true;
    Q_EMIT changed();
    const QString path = signatureProfilePath(m_base) + u"/image"_s;
    Json body = {{"signature_data_url", "data:image/png;base64," + png.toBase64().toStdString()}};
    bool ok = false;
    try {
        (void)co_await m_api.put(path, std::move(body));
        ok = true;
    } catch (...) {
        // The request may fail after the object was destroyed, so even the error toast needs the
        // check.
        if (self)
            Q_EMIT toast(errorText(std::current_exception()), true);
    }
    if (!self)
        co_return;
    m_busy = false;
    Q_EMIT changed();
    if (!ok)
        co_return;
    Q_EMIT toast(forLetters() ? u"Tanda tangan default disimpan"_s : u"Tanda tangan disimpan"_s,
                 false);
    // Strictly growing, even when the clock stands still or goes back: stamp 1000 with the clock
    // at 900 gives 1001. It is renewed before the load, whose change signal makes the view read
    // the new address.
    m_stamp = std::max(m_stamp + 1, core::Clock::instance().now().toMSecsSinceEpoch());
    co_await load();
}

void SignatureProfileState::setPin(const QString &first, const QString &second)
{
    // A loaded profile is required because runSetPin decides from it between a first PIN and a
    // change; without one an existing PIN would look like none. The second entry needs no digit
    // check, as it must equal the first.
    if (m_busy || !m_profile || !sixDigits(first))
        return;
    if (first != second) {
        Q_EMIT haptic(u"heavy"_s);
        Q_EMIT toast(u"PIN tidak sama. Coba lagi."_s, true);
        return;
    }
    core::detach(runSetPin(first), lcLetters(), "set signing pin");
}

QCoro::Task<> SignatureProfileState::runSetPin(QString pin)
{
    QPointer<SignatureProfileState> self(this);
    const QString path = signatureProfilePath(m_base) + u"/pin"_s;
    // Set or change by the profile as last loaded, not fetched again.
    const bool change = hasPin();
    m_busy = true;
    Q_EMIT changed();
    bool ok = false;
    if (change) {
        // Busy stays set for as long as the sheet is open. changePin shows its own toasts, so this
        // branch adds none, and a cancelled change ends without a reload.
        ok = co_await changePin(path, pin);
    } else {
        Json body = {{"pin", pin.toStdString()}};
        try {
            (void)co_await m_api.put(path, std::move(body));
            ok = true;
        } catch (...) {
            if (self)
                Q_EMIT toast(errorText(std::current_exception()), true);
        }
        if (self && ok)
            Q_EMIT toast(forLetters() ? u"PIN tanda tangan dibuat"_s : u"PIN dibuat"_s, false);
    }
    if (!self)
        co_return;
    m_busy = false;
    Q_EMIT changed();
    if (ok)
        co_await load();
}

QCoro::Task<bool> SignatureProfileState::changePin(QString path, QString pin)
{
    QPointer<SignatureProfileState> self(this);
    // The callback captures the API and copies of its texts, not this object, so it can still
    // finish when the state is destroyed during the request.
    CenterApi &api = m_api;
    auto *sheet = new ReauthSheetState(
        true, u"Konfirmasi PIN lama"_s, u"Masukkan PIN lama atau kata sandi akun"_s,
        [&api, path, pin](std::optional<QString> current,
                          std::optional<QString> password) -> QCoro::Task<std::optional<QString>> {
            Json body = {{"pin", pin.toStdString()}};
            // The old PIN takes precedence; the password is sent when no PIN was given.
            if (current)
                body["current_pin"] = current->toStdString();
            else if (password)
                body["current_password"] = password->toStdString();
            try {
                (void)co_await api.put(path, std::move(body));
            } catch (const CenterError &e) {
                // Wrong credentials come back as text for the sheet, other errors are rethrown and
                // picked up through raised() below. An empty result means success.
                if (e.code() == u"REAUTH_FAILED"_s)
                    co_return u"PIN lama atau kata sandi salah"_s;
                throw;
            }
            co_return std::nullopt;
        });
    // The sheet is dismissed with this object but is not made its child: a child would be deleted
    // at once, while the coroutine still reads from it.
    connect(this, &QObject::destroyed, sheet, &ReauthSheetState::dismiss);
    Q_EMIT reauthRequested(sheet);
    // A receiver of reauthRequested may close the sheet right away. Waiting for closed after it
    // was emitted would never resume.
    if (!sheet->isClosed())
        co_await qCoro(sheet, &ReauthSheetState::closed);
    const bool ok = sheet->ok();
    const std::exception_ptr error = sheet->raised();
    // Released before the check on self, so that the sheet is also freed when this object no
    // longer exists. Its result was copied out above.
    sheet->deleteLater();
    if (!self)
        co_return false;
    // Neither ok nor an error means the sheet was left without a change, and no toast appears.
    if (ok)
        Q_EMIT toast(forLetters() ? u"PIN tanda tangan diganti"_s : u"PIN diganti"_s, false);
    else if (error)
        Q_EMIT toast(signErrorText(error), true);
    co_return ok;
}

} // namespace velto::center::letters

#include "moc_signature_profile_state.cpp"
