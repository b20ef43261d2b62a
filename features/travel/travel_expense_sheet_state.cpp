/*
 * Holds the input of an expense form and turns it into server calls. begin() resets the form for a
 * trip, the setters store edits, and save() checks the amount before it starts saveTask(). That
 * coroutine stores the expense, uploads receipts when a reimbursement id came back, refetches the
 * trip and ends with saved(), or with an error text that leaves the input in place. Both
 * coroutines run detached and may outlast the object, so they test a QPointer after a co_await
 * before touching a member.
 */
#include "features/travel/travel_expense_sheet_state.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_session.h"
#include "features/travel/receipt_photos.h"
#include "features/travel/travel_api.h"

#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::travel {

namespace {

Q_LOGGING_CATEGORY(lcExpense, "velto.travel")

constexpr auto kExpenseDayFormat = "yyyy-MM-dd";

// How far back the day picker goes.
constexpr int kPickerDaysBack = 365;

// The clock's time is taken to local time first, because the calendar day depends on the zone:
// 18:30 UTC on 9 June is already 10 June at UTC+7.
QDate expenseToday()
{
    return core::Clock::instance().now().toLocalTime().date();
}

} // namespace

TravelExpenseSheetState::TravelExpenseSheetState(QObject *parent)
    : TravelExpenseSheetState(TravelApi::instance(), parent)
{}

TravelExpenseSheetState::TravelExpenseSheetState(TravelApi &api, QObject *parent)
    : QObject(parent), m_api(api), m_day(expenseToday())
{}

QVariantList TravelExpenseSheetState::categories()
{
    return expenseCategories();
}

void TravelExpenseSheetState::setCategory(const QString &category)
{
    if (category == m_category)
        return;
    m_category = category;
    Q_EMIT changed();
}

void TravelExpenseSheetState::setAmount(const QString &amount)
{
    if (amount == m_amount)
        return;
    m_amount = amount;
    Q_EMIT changed();
}

void TravelExpenseSheetState::setDescription(const QString &description)
{
    if (description == m_description)
        return;
    m_description = description;
    Q_EMIT changed();
}

QString TravelExpenseSheetState::day() const
{
    return m_day.toString(QLatin1String(kExpenseDayFormat));
}

QString TravelExpenseSheetState::dayLabel() const
{
    return QLocale(u"id_ID"_s).toString(m_day, u"dddd, d MMM yyyy"_s);
}

QString TravelExpenseSheetState::firstDay() const
{
    return expenseToday().addDays(-kPickerDaysBack).toString(QLatin1String(kExpenseDayFormat));
}

// The range ends tomorrow, not today, and is computed from the clock on each call, so it moves on
// when the day changes.
QString TravelExpenseSheetState::lastDay() const
{
    return expenseToday().addDays(1).toString(QLatin1String(kExpenseDayFormat));
}

// Switching off leaves m_photos as it is, so switching back on offers the same receipts;
// saveTask() decides whether they are sent.
void TravelExpenseSheetState::setReimburse(bool on)
{
    if (on == m_reimburse)
        return;
    m_reimburse = on;
    Q_EMIT changed();
}

QVariantList TravelExpenseSheetState::photos() const
{
    QVariantList out;
    for (const QString &path : m_photos)
        out.append(QVariantMap{{u"path"_s, path}, {u"name"_s, receiptName(path)}});
    return out;
}

QString TravelExpenseSheetState::saveLabel() const
{
    return m_reimburse ? u"Simpan & ajukan"_s : u"Simpan klaim"_s;
}

// Anything but ASCII digits is dropped, a minus sign included, so the result is never negative:
// "-500" gives 500. No digits, or more than a qint64 can hold, makes toLongLong() fail and yields
// 0, which save() rejects.
qint64 TravelExpenseSheetState::amountOf(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    return ok ? value : 0;
}

// The first ten characters of endDate are taken as its date, so "2025-06-12T00:00:00Z" parses too,
// without a time zone shift. With today at 2025-06-30, an end of 2025-06-12 is returned as is, one
// of 2024-01-10 becomes 2024-06-30, and a missing or later end gives today.
QDate TravelExpenseSheetState::initialDay(const QString &endDate, const QDateTime &now)
{
    const QDateTime local = now.toLocalTime();
    const QDate end = QDate::fromString(endDate.left(10), QLatin1String(kExpenseDayFormat));
    // Any time after the trip's last day, an expense most likely belongs to that day; but never
    // a day the picker does not offer (it goes back a year), which it could not show.
    if (end.isValid() && local.date() > end)
        return std::max(end, local.date().addDays(-kPickerDaysBack));
    return local.date();
}

void TravelExpenseSheetState::begin(const QString &tripId, bool canReimburse,
                                    const QVariantMap &trip)
{
    m_tripId = tripId;
    m_canReimburse = canReimburse;
    m_reimburse = canReimburse;
    m_category = u"konsumsi"_s;
    m_amount.clear();
    m_description.clear();
    m_photos.clear();
    m_error.clear();
    m_saving = false;
    m_day = initialDay(trip.value(u"end_date"_s).toString(), core::Clock::instance().now());
    // One signal after the last assignment, so handlers see the new trip's form complete rather
    // than half reset.
    Q_EMIT changed();
}

void TravelExpenseSheetState::setDay(const QString &day)
{
    const QDate picked = QDate::fromString(day, QLatin1String(kExpenseDayFormat));
    if (!picked.isValid() || picked == m_day)
        return;
    m_day = picked;
    Q_EMIT changed();
}

void TravelExpenseSheetState::pickPhotos(bool camera)
{
    if (m_picking)
        return;
    core::detach(pickTask(camera), lcExpense(), "receipt pick");
}

// m_picking is set before the first suspension and cleared once the result arrives, so
// pickPhotos() ignores further requests in between.
QCoro::Task<> TravelExpenseSheetState::pickTask(bool camera)
{
    QPointer<TravelExpenseSheetState> self(this);
    m_picking = true;
    auto picking = pickReceiptPhotos(camera);
    const QStringList paths = co_await std::move(picking);
    if (!self)
        co_return;
    m_picking = false;
    addPhotos(paths);
}

void TravelExpenseSheetState::addPhotos(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    m_photos.append(paths);
    Q_EMIT changed();
}

// The index counts in the order of photos(), which is that of m_photos; one out of range is
// ignored because removeAt() needs a valid position.
void TravelExpenseSheetState::removePhoto(int index)
{
    if (index < 0 || index >= m_photos.size())
        return;
    m_photos.removeAt(index);
    Q_EMIT changed();
}

void TravelExpenseSheetState::save()
{
    if (m_saving)
        return;
    // Covers an empty field, a typed 0 and a number too large for amountOf(). The error stays
    // until begin() or a save that passes this check clears it.
    if (amountOf(m_amount) == 0) {
        m_error = u"Nominal wajib diisi."_s;
        Q_EMIT changed();
        return;
    }
    core::detach(saveTask(), lcExpense(), "expense save");
}

QCoro::Task<> TravelExpenseSheetState::saveTask()
{
    QPointer<TravelExpenseSheetState> self(this);
    m_saving = true;
    m_error.clear();
    Q_EMIT changed();
    // Copied before the first co_await: members can change while a request runs, and the upload
    // and reload must belong to the expense that was submitted.
    const QString tripId = m_tripId;
    const bool reimburse = m_reimburse;
    // Receipts belong to the reimbursement request: with the switch off none is sent, whatever
    // was picked before.
    const QStringList photos = reimburse ? m_photos : QStringList();
    Json detail;
    bool uploaded = true;
    bool stale = false;
    try {
        auto adding = m_api.addExpense(tripId, amountOf(m_amount), m_category,
                                       m_day.toString(QLatin1String(kExpenseDayFormat)),
                                       center::fmt::nn(Json(core::utf8(m_description))), reimburse);
        const Json reply = co_await std::move(adding);
        if (!self)
            co_return;
        // Receipts attach to the reimbursement id in this reply. Without one the upload is
        // skipped, and the detail taken here goes out with saved().
        const Json expense = center::CenterApi::map(center::CenterApi::map(reply)["expense"]);
        detail = center::CenterApi::map(reply)["detail"];
        const QString rid = center::fmt::s(expense.value("reimbursement_id", Json()));
        if (!rid.isEmpty() && !photos.isEmpty()) {
            try {
                auto uploading = m_api.uploadReceipts(rid, photos);
                co_await std::move(uploading);
            } catch (...) {
                // The expense is already stored, so a failed upload is reported by toast and kept
                // from the outer handler, which would present the whole save as failed. saved()
                // still follows, with the detail from the first reply.
                if (self)
                    Q_EMIT toast(u"Klaim tersimpan, tetapi struk gagal diunggah: "_s +
                                     center::errorText(std::current_exception()),
                                 true);
                uploaded = false;
            }
            if (!self)
                co_return;
            if (uploaded) {
                // The receipts are stored: a failed reload must not call the upload failed; the
                // screen reloads on its own instead.
                try {
                    auto reloading = m_api.get(tripId);
                    Json reloaded = co_await std::move(reloading);
                    detail = std::move(reloaded);
                } catch (const std::exception &e) {
                    qCWarning(lcExpense) << "trip reload after receipts failed:" << e.what();
                    stale = true;
                }
                if (!self)
                    co_return;
            }
        }
    } catch (...) {
        // Reached when storing the expense fails, for instance. Input and photos are kept and
        // m_saving is released, so save() can be called again.
        if (!self)
            co_return;
        m_error = center::errorText(std::current_exception());
        m_saving = false;
        Q_EMIT changed();
        co_return;
    }
    m_saving = false;
    Q_EMIT changed();
    Q_EMIT saved(core::toVariant(detail).toMap(), stale);
}

} // namespace velto::travel
