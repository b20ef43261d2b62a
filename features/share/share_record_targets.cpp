/*
 * Files a share as a personal document or as an expense on a trip, in two turns. A first coroutine
 * loads the choices and emits rows for the view; the pick comes back through a pick method, which
 * may ask for more input, and a second coroutine then sends the record. The document types of the
 * first turn stay in m_docTypes, so a type can be picked only after they have loaded. A step
 * reports success through a local of its coroutine, because guard turns an exception into a toast
 * and returns nothing.
 */
#include "features/share/share_record_targets.h"

#include "core/async.h"
#include "features/mobility/mobility_api.h"
#include "features/personal/personal_api.h"
#include "features/share/share_target_screen_state.h"

#include <QDateTime>
#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::share {

namespace {

Q_LOGGING_CATEGORY(lcShareRecords, "velto.share")

QString recordText(const core::Json &object, const char *key)
{
    // The member is checked first because operator[] on a const Json object must not be given a
    // missing key.
    if (!object.is_object() || !object.contains(key))
        return {};
    const core::Json &value = object[key];
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    // Integers go before the general number case, which would accept them too: as a double,
    // 12345678 would come out as "1.23457e+07" and no longer work as an id.
    if (value.is_number_integer())
        return QString::number(value.get<qint64>());
    if (value.is_number())
        return QString::number(value.get<double>());
    return {};
}

constexpr std::size_t kExpenseTripLimit = 12;

} // namespace

std::vector<core::Json> expenseTripsOf(const std::vector<core::Json> &trips)
{
    std::vector<core::Json> out;
    for (const core::Json &trip : trips) {
        // The limit counts trips kept, not trips read: if the first 5 of 30 are dropped and the
        // rest qualify, the result is the 6th to the 17th.
        if (out.size() == kExpenseTripLimit)
            break;
        // A claimId that is null or "" leaves the trip open; a number such as 7 reads as "7" and
        // marks it claimed.
        const bool claimed = trip.contains("claimId") && !trip["claimId"].is_null() &&
                             !recordText(trip, "claimId").isEmpty();
        // A missing role or status equals neither word, so such a trip stays in the list.
        if (recordText(trip, "role") == u"passenger" ||
            recordText(trip, "status") == u"cancelled" || claimed)
            continue;
        out.push_back(trip);
    }
    return out;
}

QString tripStartText(const core::Json &trip)
{
    const QString raw = recordText(trip, "startedAt");
    if (raw.isEmpty())
        return u"—"_s;
    QDateTime at = QDateTime::fromString(raw, Qt::ISODateWithMs);
    if (!at.isValid())
        at = QDateTime::fromString(raw, Qt::ISODate);
    if (!at.isValid())
        return raw;
    // A time with an offset is moved to the local zone first: "2025-05-05T01:30:00Z" at UTC+7
    // shows 08:30. The names of days and months are Indonesian whatever the system language.
    return QLocale(u"id_ID"_s).toString(at.toLocalTime(), u"ddd, d MMM yyyy · HH:mm"_s);
}

QCoro::Task<> ShareTargetScreenState::runPersonalTypes()
{
    QPointer<ShareTargetScreenState> self(this);
    std::optional<std::vector<DocType>> types;
    const std::function<QCoro::Task<>()> step = [&]() -> QCoro::Task<> {
        const personal::PersonalMe me = co_await personal::PersonalApi::instance().me();
        std::vector<DocType> found;
        for (const personal::DocTypeInfo &type : me.documents.types)
            found.push_back({type.key, type.label, type.multi});
        types = std::move(found);
    };
    const QString busyLabel = u"Memuat jenis dokumen…"_s;
    co_await guard(step, busyLabel);
    // types is still unset when the request failed or when guard turned the step away as busy; a
    // failure has already had its toast.
    if (!self || !types)
        co_return;
    // Kept in the object because pickPersonalType and runPersonalUpload look up the chosen key
    // here after this coroutine has ended.
    m_docTypes = std::move(*types);
    if (m_docTypes.empty()) {
        Q_EMIT toastRequested(u"Belum ada jenis dokumen yang bisa diunggah."_s, true, {}, {});
        co_return;
    }
    QVariantList rows;
    for (const DocType &type : m_docTypes)
        rows.append(QVariantMap{
            {u"id"_s, type.key}, {u"label"_s, type.label}, {u"icon"_s, u"description"_s}});
    Q_EMIT personalTypesRequested(rows);
}

void ShareTargetScreenState::pickPersonalType(const QString &key)
{
    const auto type = std::find_if(m_docTypes.begin(), m_docTypes.end(),
                                   [&](const DocType &t) { return t.key == key; });
    if (type == m_docTypes.end())
        return;
    // A type marked multi needs a name, so its upload waits for savePersonal; the label
    // "Sertifikat" asks for "Nama sertifikat".
    if (type->multi)
        Q_EMIT personalNameRequested(type->key, u"Nama "_s + type->label.toLower());
    else
        savePersonal(type->key, {});
}

void ShareTargetScreenState::savePersonal(const QString &key, const QString &name)
{
    core::detach(runPersonalUpload(key, name), lcShareRecords(), "share personal upload");
}

QCoro::Task<> ShareTargetScreenState::runPersonalUpload(QString key, QString name)
{
    const auto type = std::find_if(m_docTypes.begin(), m_docTypes.end(),
                                   [&](const DocType &t) { return t.key == key; });
    if (!m_payload || m_payload->files.empty() || type == m_docTypes.end())
        co_return;
    QPointer<ShareTargetScreenState> self(this);
    // The label and the file are copied before the wait, since reloading the types or the share
    // would invalidate the iterator and the payload's list. Of several files, the first is the one
    // uploaded.
    const QString label = type->label;
    const SharedItem first = m_payload->files.front();
    bool saved = false;
    const std::function<QCoro::Task<>()> step = [&]() -> QCoro::Task<> {
        const std::function<void(double)> progress = [self, label](double fraction) {
            if (self)
                self->setStatus(u"Mengunggah "_s + label, fraction);
        };
        co_await personal::PersonalApi::instance().uploadDocument(first.path, key, first.name, name,
                                                                  progress);
        saved = true;
    };
    const QString busyLabel = u"Mengunggah…"_s;
    co_await guard(step, busyLabel);
    if (self && saved)
        Q_EMIT toastRequested(label + u" tersimpan — menunggu verifikasi HR."_s, false, u"Lihat"_s,
                              u"/personal-data?tab=dokumen"_s);
}

QCoro::Task<> ShareTargetScreenState::runTrips()
{
    QPointer<ShareTargetScreenState> self(this);
    std::optional<std::vector<core::Json>> trips;
    const std::function<QCoro::Task<>()> step = [&]() -> QCoro::Task<> {
        const QString anyStatus;
        const std::vector<core::Json> all =
            co_await mobility::MobilityApi::instance().trips(anyStatus);
        trips = expenseTripsOf(all);
    };
    const QString busyLabel = u"Memuat perjalanan…"_s;
    co_await guard(step, busyLabel);
    if (!self || !trips)
        co_return;
    if (trips->empty()) {
        Q_EMIT toastRequested(
            u"Belum ada perjalanan yang bisa ditambah biaya. Mulai vare dari Mobilisasi."_s, true,
            {}, {});
        co_return;
    }
    QVariantList rows;
    for (const core::Json &trip : *trips) {
        const QString purpose = recordText(trip, "purpose");
        rows.append(QVariantMap{{u"id"_s, recordText(trip, "id")},
                                {u"label"_s, purpose.isEmpty() ? u"Perjalanan"_s : purpose},
                                {u"subtitle"_s, tripStartText(trip)},
                                {u"icon"_s, u"route"_s}});
    }
    Q_EMIT tripsRequested(rows);
}

void ShareTargetScreenState::pickTrip(const QString &tripId)
{
    if (!m_payload || tripId.isEmpty())
        return;
    Q_EMIT expenseRequested(tripId,
                            m_payload->files.empty() ? QString() : m_payload->files.front().path);
}

void ShareTargetScreenState::addTripExpense(const QString &tripId, const QString &kind,
                                            double amount, const QString &note,
                                            const QString &photo)
{
    // The cast drops the fraction: 15000.9 is sent as 15000.
    core::detach(runTripExpense(tripId, kind, qint64(amount), note, photo), lcShareRecords(),
                 "share trip expense");
}

// The arguments are taken by value because this coroutine can go on after addTripExpense has
// returned.
QCoro::Task<> ShareTargetScreenState::runTripExpense(QString tripId, QString kind, qint64 amount,
                                                     QString note, QString photo)
{
    QPointer<ShareTargetScreenState> self(this);
    bool added = false;
    const std::function<QCoro::Task<>()> step = [&]() -> QCoro::Task<> {
        co_await mobility::MobilityApi::instance().addExpense(tripId, amount, kind, note, photo);
        added = true;
    };
    const QString busyLabel = u"Menyimpan…"_s;
    co_await guard(step, busyLabel);
    // The id is encoded so that it stays one path segment: "a/b" becomes "a%2Fb".
    if (self && added)
        Q_EMIT toastRequested(u"Struk ditambahkan ke perjalanan"_s, false, u"Buka"_s,
                              u"/mobility/trips/"_s +
                                  QString::fromLatin1(QUrl::toPercentEncoding(tripId)));
}

} // namespace velto::share
