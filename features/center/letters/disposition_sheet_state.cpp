/*
 * Holds the follow-up of one disposition while its sheet is open and sends it as a PATCH.
 * setDisposition() seeds the status, setStatus() changes it, and save() starts the send()
 * coroutine, which works from the record and status of that moment. The outcome leaves through
 * toast() and, on success, saved().
 */
#include "features/center/letters/disposition_sheet_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/json_variant.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_session.h"
#include "features/center/letters/letter_cards.h"
#include "features/center/letters/letters_common.h"

#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::center::letters {

DispositionSheetState::DispositionSheetState(QObject *parent)
    : DispositionSheetState(CenterApi::instance(), parent)
{}

DispositionSheetState::DispositionSheetState(CenterApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{}

void DispositionSheetState::setDisposition(const QVariantMap &disposition)
{
    m_disposition = disposition;
    // A new record replaces a status chosen earlier.
    m_status = cards::followUpStart(disposition.value(u"status"_s).toString());
    Q_EMIT changed();
}

QString DispositionSheetState::instruction() const
{
    return m_disposition.value(u"instruction"_s).toString();
}

void DispositionSheetState::setStatus(const QString &status)
{
    if (status == m_status)
        return;
    m_status = status;
    Q_EMIT changed();
}

QString DispositionSheetState::initialNote() const
{
    return m_disposition.value(u"response_note"_s).toString();
}

QVariantList DispositionSheetState::options()
{
    QVariantList out;
    for (const QString &key : {u"pending"_s, u"read"_s, u"in_progress"_s, u"done"_s})
        out.append(QVariantMap{{u"value"_s, key}, {u"label"_s, dispositionStatus(key).label}});
    return out;
}

void DispositionSheetState::save(const QString &note)
{
    // The guard against a second request sits here; send() itself does not check.
    if (m_saving)
        return;
    core::detach(send(note), lcLetters(), "disposition follow-up");
}

QCoro::Task<bool> DispositionSheetState::send(QString note)
{
    // The sheet can be destroyed while the request waits, so members are touched afterwards only
    // if self still holds. The note is taken by value because the caller's string may be gone by
    // then.
    QPointer<DispositionSheetState> self(this);
    m_saving = true;
    Q_EMIT changed();
    // Both ids enter the path as one encoded segment each.
    const QString path = u"/letters/"_s + core::pathSegment(m_letterId) + u"/dispositions/"_s +
                         core::pathSegment(core::variantText(m_disposition, u"id"_s));
    // Built before the wait, so a status changed meanwhile does not alter the request.
    const core::Json body = cards::followUpBody(m_status, note);
    QString failure;
    try {
        (void)co_await m_api.patch(path, body);
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    if (!self)
        co_return failure.isEmpty();
    // Cleared before the outcome is announced, so handlers find the sheet ready; after a failure
    // the status is still there for another try.
    m_saving = false;
    Q_EMIT changed();
    if (!failure.isEmpty()) {
        Q_EMIT toast(failure, true);
        co_return false;
    }
    Q_EMIT toast(u"Disposisi diperbarui"_s, false);
    Q_EMIT saved();
    co_return true;
}

} // namespace velto::center::letters
