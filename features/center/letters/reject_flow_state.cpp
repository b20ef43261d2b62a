/*
 * Runs a refusal as one coroutine: it loads the signature profile, opens a ReauthSheetState whose
 * action calls sendReject, waits for the sheet to close and reports through toast() and done().
 * proceed() drops calls while m_running is set, and run() clears that flag before it emits done().
 * If the flow object dies midway, its signals stay unsent and an open sheet is dismissed.
 */
#include "features/center/letters/reject_flow_state.h"

#include "core/async.h"
#include "core/json_variant.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_session.h"
#include "features/center/letters/letter_signing.h"
#include "features/center/letters/letters_common.h"
#include "features/center/letters/reauth_sheet_state.h"

#include <QCoroSignal>
#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::center::letters {

RejectFlowState::RejectFlowState(QObject *parent) : RejectFlowState(CenterApi::instance(), parent)
{}

RejectFlowState::RejectFlowState(CenterApi &api, QObject *parent) : QObject(parent), m_api(api) {}

QString RejectFlowState::helperFor(const QString &base)
{
    return base == u"/letters"_s
               ? u"Surat akan kembali ke draf dan pembuat surat mendapat notifikasi."_s
               : u"Pengirim dokumen mendapat notifikasi beserta alasan Anda."_s;
}

void RejectFlowState::proceed(const QVariantMap &letter, const QString &base, const QString &reason)
{
    if (m_running || reason.trimmed().isEmpty())
        return;
    core::detach(run(core::variantText(letter, u"id"_s), base, reason.trimmed()), lcLetters(),
                 "reject");
}

// The strings are taken by value because the coroutine frame must keep them across its waits,
// after proceed() and its temporaries are gone.
QCoro::Task<bool> RejectFlowState::run(QString id, QString base, QString reason)
{
    QPointer<RejectFlowState> self(this);
    m_running = true;
    core::Json profile;
    try {
        profile = co_await loadSignatureProfile(m_api, base);
    } catch (...) {
        if (self) {
            m_running = false;
            Q_EMIT toast(errorText(std::current_exception()), true);
            Q_EMIT done(false);
        }
        co_return false;
    }
    if (!self)
        co_return false;
    // The action captures copies and this reference, not the flow, so a request under way can
    // finish after the flow is gone.
    CenterApi &api = m_api;
    auto *sheet = new ReauthSheetState(
        flagOf(profile, "has_pin", false), u"Konfirmasi penolakan"_s, std::nullopt,
        [&api, base, id, reason](std::optional<QString> pin, std::optional<QString> password)
            -> QCoro::Task<std::optional<QString>> {
            co_return co_await sendReject(api, base, id, reason, pin, password);
        });
    connect(this, &QObject::destroyed, sheet, &ReauthSheetState::dismiss);
    Q_EMIT reauthRequested(sheet);
    // A listener may close the sheet inside reauthRequested(); closed() would then already have
    // been sent, and waiting for it would never end.
    if (!sheet->isClosed())
        co_await qCoro(sheet, &ReauthSheetState::closed);
    const bool ok = sheet->ok();
    const std::exception_ptr error = sheet->raised();
    sheet->deleteLater();
    if (!self)
        co_return false;
    m_running = false;
    // A dismissed sheet has neither ok nor an error: no toast is shown, yet done(false) still
    // follows.
    if (ok)
        Q_EMIT toast(u"Tanda tangan ditolak"_s, false);
    else if (error)
        Q_EMIT toast(signErrorText(error), true);
    Q_EMIT done(ok);
    co_return ok;
}

} // namespace velto::center::letters
