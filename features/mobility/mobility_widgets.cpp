/*
 * Reads loosely typed JSON through tolerant helpers and builds from it the status pills and list
 * rows that the mobility pages show. The row builders chain fieldValue(), fieldText() and
 * fieldNumber(), so a missing member at any depth ends in a default instead of an exception, and
 * each row embeds its pill as a map. PrivacySheetState uses the same helpers on the notice: open()
 * must load it first, since answer() relies on the version and the accepted flag stored then, and
 * both report back through signals.
 */
#include "features/mobility/mobility_widgets.h"

#include "core/async.h"
#include "core/format/formatters.h"
#include "features/center/actions/center_actions.h"
#include "features/center/core/center_session.h"
#include "features/mobility/mobility_api.h"
#include "features/mobility/mobility_logic.h"
#include "features/mobility/trip_tracker.h"
#include "widgets/ui_kit.h"

#include <QHash>
#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::mobility {

namespace {

// Shares its category name with the hub's logger, so one filter rule covers both.
Q_LOGGING_CATEGORY(lcMobilityWidgets, "velto.mobility")

QString joinedParts(const QStringList &parts)
{
    // Empty parts are dropped before joining, so "A", "" and "B" give "A · B" without a doubled
    // separator.
    QStringList kept;
    for (const QString &part : parts) {
        if (!part.isEmpty())
            kept.append(part);
    }
    return kept.join(u" · "_s);
}

} // namespace

QVariantMap StatusPill::toVariant() const
{
    using Tone = core::UiKit::Tone;
    // "neutral" is left out on purpose of the lookup: it and any unknown tone fall to
    // Tone::Neutral through the default below.
    static const QHash<QString, Tone> tones{{u"ok"_s, Tone::Ok},
                                            {u"warn"_s, Tone::Warn},
                                            {u"bad"_s, Tone::Bad},
                                            {u"info"_s, Tone::Info},
                                            {u"kraft"_s, Tone::Kraft}};
    return {{u"label"_s, label},
            {u"tone"_s, tone},
            {u"toneValue"_s, int(tones.value(tone, Tone::Neutral))}};
}

const core::Json &fieldValue(const core::Json &object, const char *key)
{
    // A static null lets the function return a reference in every case and lets calls be nested,
    // since null is not an object and yields null again. A found member is a reference into the
    // given object, which must therefore outlive it.
    static const core::Json none;
    if (!object.is_object())
        return none;
    const auto found = object.find(key);
    return found == object.end() ? none : *found;
}

std::optional<double> fieldNumber(const core::Json &object, const char *key)
{
    const core::Json &value = fieldValue(object, key);
    // Numbers sent as text are not converted: "12" counts as missing.
    if (!value.is_number())
        return std::nullopt;
    return value.get<double>();
}

bool fieldFlag(const core::Json &object, const char *key)
{
    const core::Json &value = fieldValue(object, key);
    return value.is_boolean() && value.get<bool>();
}

QString fieldText(const core::Json &object, const char *key, const QString &fallback)
{
    const core::Json &value = fieldValue(object, key);
    QString text;
    // Integers are handled before other numbers because QString::number(double) keeps six
    // significant digits: 1234567 would come out as 1.23457e+06. Null, arrays and objects leave
    // the text empty and so give the fallback.
    if (value.is_string())
        text = QString::fromStdString(value.get<std::string>());
    else if (value.is_number_integer())
        text = QString::number(value.get<qint64>());
    else if (value.is_number())
        text = QString::number(value.get<double>());
    else if (value.is_boolean())
        text = value.get<bool>() ? u"true"_s : u"false"_s;
    return text.isEmpty() ? fallback : text;
}

StatusPill tripStatusPill(const core::Json &trip)
{
    const QString status = fieldText(trip, "status");
    // A missing, null or empty claimId means unclaimed; any other value, even a number, counts as
    // a claim.
    const core::Json &claim = fieldValue(trip, "claimId");
    const bool claimed =
        !claim.is_null() && !(claim.is_string() && claim.get<std::string>().empty());
    const core::Json &autoPaused = fieldValue(trip, "autoPaused");
    // Tested before the plain "completed" case, which would otherwise hide it. A claim on a trip
    // that is not completed does not change its pill.
    if (claimed && status == u"completed")
        return {u"Diklaim"_s, u"kraft"_s};
    // Must precede the general "active" case, since an automatic pause leaves the status at
    // "active".
    if (status == u"active" && autoPaused.is_boolean() && autoPaused.get<bool>())
        return {u"Jeda otomatis"_s, u"warn"_s};
    if (status == u"active")
        return {u"Berlangsung"_s, u"info"_s};
    if (status == u"paused")
        return {u"Dijeda"_s, u"warn"_s};
    if (status == u"completed")
        return {u"Selesai"_s, u"ok"_s};
    if (status == u"cancelled")
        return {u"Dibatalkan"_s, u"neutral"_s};
    return {status, u"neutral"_s};
}

StatusPill claimStatusPill(const QString &status)
{
    // Plain UTF-16 pointers let the table be constexpr; QString objects are made only for the row
    // that matches.
    struct Row
    {
        const char16_t *status;
        const char16_t *label;
        const char16_t *tone;
    };
    static constexpr Row rows[] = {
        {u"pending_leader", u"Menunggu atasan", u"warn"},
        {u"leader_rejected", u"Ditolak atasan", u"bad"},
        {u"center_error", u"Gagal dikirim", u"bad"},
        {u"submitted", u"Menunggu HR", u"warn"},
        {u"approved", u"Disetujui", u"ok"},
        {u"rejected", u"Ditolak HR", u"bad"},
        {u"paid", u"Dibayar", u"ok"},
        {u"cancelled", u"Dibatalkan", u"neutral"},
    };
    for (const Row &row : rows) {
        if (status == QStringView(row.status))
            return {QString::fromUtf16(row.label), QString::fromUtf16(row.tone)};
    }
    // Unknown status text becomes the label itself, in the neutral tone.
    return {status, u"neutral"_s};
}

QVariantMap tripTileView(const core::Json &trip)
{
    const bool passenger = fieldText(trip, "role") == u"passenger";
    const bool motor = fieldText(fieldValue(trip, "vehicle"), "type") == u"motor";
    // Being a passenger decides the icon before the vehicle does; any type other than "motor", or
    // none, shows a car.
    const QString glyph = passenger ? u"airline_seat_recline_normal"_s
                          : motor   ? u"two_wheeler"_s
                                    : u"directions_car"_s;
    // Only ends with a label are joined, so a trip without a destination shows its start with no
    // dangling arrow, and one without either gives an empty route that joinedParts() drops.
    QStringList ends;
    for (const char *end : {"from", "to"}) {
        const QString label = fieldText(fieldValue(trip, end), "label");
        if (!label.isEmpty())
            ends.append(label);
    }
    const QString route = ends.join(u" → "_s);
    QStringList subtitle{core::formatDate(fieldText(trip, "startedAt"), true), route};
    if (passenger)
        subtitle.append(u"menumpang "_s + fieldText(fieldValue(trip, "user"), "name"));
    const auto total = fieldNumber(fieldValue(trip, "cost"), "total");
    // Passengers see no cost, and a missing or zero total gives an empty string instead of a zero
    // amount.
    const bool costShown = !passenger && total && *total > 0;
    return {{u"id"_s, fieldText(trip, "id")},
            {u"glyph"_s, glyph},
            {u"title"_s, fieldText(trip, "purpose")},
            {u"subtitle"_s, joinedParts(subtitle)},
            {u"distance"_s, km(fieldNumber(trip, "distanceM"))},
            {u"cost"_s, costShown ? rupiah(total) : QString()},
            {u"pill"_s, tripStatusPill(trip).toVariant()}};
}

QVariantMap claimTileView(const core::Json &claim, bool showOwner)
{
    QStringList subtitle;
    if (showOwner)
        subtitle.append(fieldText(fieldValue(claim, "user"), "name"));
    // A missing count reads "0 perjalanan", so this part is never empty.
    subtitle.append(fieldText(claim, "tripCount", u"0"_s) + u" perjalanan"_s);
    subtitle.append(km(fieldNumber(claim, "distanceM")));
    subtitle.append(core::formatDate(fieldText(claim, "createdAt")));
    return {{u"id"_s, fieldText(claim, "id")},
            {u"title"_s, fieldText(claim, "title")},
            {u"subtitle"_s, joinedParts(subtitle)},
            {u"amount"_s, rupiah(fieldNumber(claim, "amount"))},
            {u"pill"_s, claimStatusPill(fieldText(claim, "status")).toVariant()}};
}

QString PrivacySheetState::title() const
{
    return fieldText(m_notice, "title", u"Privasi lokasi"_s);
}

QStringList PrivacySheetState::points() const
{
    QStringList points;
    const core::Json &list = fieldValue(m_notice, "points");
    if (list.is_array()) {
        for (const core::Json &point : list) {
            // Entries that are not strings are skipped, so one odd entry does not lose the rest of
            // the list.
            if (point.is_string())
                points.append(QString::fromStdString(point.get<std::string>()));
        }
    }
    return points;
}

QString PrivacySheetState::versionLine() const
{
    return u"Versi "_s + fieldText(m_notice, "version") +
           u" · dasar: UU No. 27 Tahun 2022 tentang Pelindungan Data Pribadi."_s;
}

void PrivacySheetState::open(bool readOnly)
{
    // Stored before the request, but offersWithdraw depends on m_accepted as well and is announced
    // only by changed() once the reply is in.
    m_readOnly = readOnly;
    // The state goes in as a parameter, which the coroutine frame keeps, and not as a capture,
    // which would end with this function.
    auto run = [](QPointer<PrivacySheetState> self) -> QCoro::Task<> {
        try {
            auto call = MobilityApi::instance().privacy();
            const core::Json reply = co_await std::move(call);
            if (!self)
                co_return;
            const core::Json &notice = fieldValue(reply, "notice");
            // Copied because the reply lives only as long as this coroutine. A reply without a
            // notice leaves an empty object, and title() then uses its default.
            self->m_notice = notice.is_object() ? notice : core::Json::object();
            const core::Json &accepted = fieldValue(reply, "accepted");
            self->m_accepted = accepted.is_boolean() && accepted.get<bool>();
            // Bindings are refreshed before ready(), so a sheet opened on that signal already
            // shows the new notice.
            Q_EMIT self->changed();
            Q_EMIT self->ready();
        } catch (...) {
            // A failure that arrives after the sheet is gone has nobody to tell and is dropped.
            if (!self)
                co_return;
            Q_EMIT self->toast(center::errorText(std::current_exception()), true);
            Q_EMIT self->finished(false);
        }
    };
    core::detach(run(this), lcMobilityWidgets(), "read the privacy notice");
}

void PrivacySheetState::answer(int result)
{
    auto run = [](QPointer<PrivacySheetState> self, int result) -> QCoro::Task<> {
        const auto toast = [self](const QString &text, bool bad) {
            if (self)
                Q_EMIT self->toast(text, bad);
        };
        // Read before the first wait, while the object is certain to exist, and kept so that the
        // choice cannot shift during the request. It is the same condition as offersWithdraw().
        const bool withdrawing = self->m_readOnly && self->m_accepted;
        // A read-only sheet whose notice was not yet accepted still accepts here; only one that
        // offers withdrawal ignores result 1.
        if (result == 1 && !withdrawing) {
            // Copied out so that the action sends the version the user was shown without needing
            // the object later.
            const QString version = fieldText(self->m_notice, "version");
            // Called before the wait: GCC 12 destroys the temporaries of a co_await expression
            // twice.
            auto acting = center::runAction(
                self.data(),
                [version]() -> QCoro::Task<> {
                    auto call = MobilityApi::instance().acceptPrivacy(version);
                    co_await std::move(call);
                },
                u"Persetujuan tersimpan"_s, toast);
            const bool ok = co_await std::move(acting);
            if (self)
                Q_EMIT self->finished(ok);
            co_return;
        }
        // The withdraw button closes the sheet with 0. A dismissal, -1, matches neither branch and
        // changes nothing on the server.
        if (result == 0 && withdrawing) {
            // The recorder is asked at the moment of answering, so a trip started while the sheet
            // was open also blocks the withdrawal.
            if (TripTracker::instance().id()) {
                toast(u"Selesaikan perjalanan aktif sebelum menarik persetujuan."_s, true);
            } else {
                auto acting = center::runAction(
                    self.data(),
                    []() -> QCoro::Task<> {
                        auto call = MobilityApi::instance().withdrawPrivacy();
                        co_await std::move(call);
                    },
                    u"Persetujuan ditarik. Perjalanan baru memerlukan persetujuan lagi."_s, toast);
                co_await std::move(acting);
            }
        }
        // Reached by dismissal, by a blocked withdrawal and by a completed one alike: false says
        // that nothing was accepted, not that something failed.
        if (self)
            Q_EMIT self->finished(false);
    };
    core::detach(run(this, result), lcMobilityWidgets(), "answer the privacy notice");
}

} // namespace velto::mobility

#include "moc_mobility_widgets.cpp"
