/*
 * Holds one activity as the JSON record the back-end sent, plus its comments, and derives the
 * page's Indonesian texts, figures and chart points from them whenever a getter is called. Setting
 * the id drops the old data without fetching, so load() has to follow. Requests run as detached
 * coroutines that hold a QPointer to this object and test it after the wait, since the page may be
 * gone by then. A successful reply updates the record or the comments and emits changed(), which
 * makes bindings read the getters again. Most edits go through act(), which swaps in the record
 * the action returns.
 */
#include "features/activity/activity_detail_state.h"

#include "core/async.h"
#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "core/json_variant.h"
#include "features/activity/activity_api.h"
#include "features/activity/activity_display.h"
#include "features/activity/activity_models.h"
#include "widgets/velto_one_app_state.h"

#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::activity {
namespace {

Q_LOGGING_CATEGORY(lcDetail, "velto.activity")

QString dtText(const core::Json &map, const char *key, const QString &fallback = {})
{
    // A non-object gives the fallback, so callers can pass a nested value without testing it
    // first.
    if (!map.is_object())
        return fallback;
    const auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return fallback;
    // Text is taken as it is and other values in their JSON form, so the number 142 becomes "142".
    // An empty string counts as missing and gives the fallback.
    const QString t = it->is_string() ? QString::fromStdString(it->get<std::string>())
                                      : QString::fromStdString(it->dump());
    return t.isEmpty() ? fallback : t;
}

void dtToast(const QString &text, bool bad)
{
    core::VeltoOneAppState::instance().showToast(text, bad);
}

QString dtOneDecimal(double value)
{
    // The Indonesian locale writes a decimal comma and the digit is kept even when it is zero: 5
    // becomes "5,0".
    return QLocale(u"id_ID"_s).toString(roundDecimals(value, 1), 'f', 1);
}

// [x ÷ divisor, y] of every element that is a list of two numbers.
QVariantList dtChart(const core::Json &series, double divisor)
{
    QVariantList out;
    if (!series.is_array())
        return out;
    // Elements of another shape are skipped rather than ending the series. The pair is wrapped in
    // a QVariant because appending a bare QVariantList would pick the overload that joins lists
    // and flatten the pairs into one run of numbers.
    for (const auto &p : series)
        if (p.is_array() && p.size() >= 2 && p[0].is_number() && p[1].is_number())
            out.append(QVariant(QVariantList{p[0].get<double>() / divisor, p[1].get<double>()}));
    return out;
}

} // namespace

ActivityDetailState::ActivityDetailState(QObject *parent) : QObject(parent) {}

void ActivityDetailState::setActivityId(const QString &id)
{
    // Setting the same id again keeps the loaded record and emits nothing.
    if (id == m_id)
        return;
    m_id = id;
    // Record and comments are emptied before the signals, so a binding that reads on
    // activityIdChanged() can't show the old activity under the new id.
    m_activity.reset();
    m_comments.clear();
    Q_EMIT activityIdChanged();
    Q_EMIT changed();
}

QString ActivityDetailState::text(const char *key) const
{
    return m_activity ? dtText(*m_activity, key) : QString();
}

// True just for a JSON true. A missing key, null, 1 or the text "true" all read as false, as does
// a record not loaded yet.
bool ActivityDetailState::flag(const char *key) const
{
    if (!m_activity)
        return false;
    const auto it = m_activity->find(key);
    return it != m_activity->end() && it->is_boolean() && it->get<bool>();
}

// Tells a value that is present from one that is missing or null, whatever its type; figures()
// uses it to leave out rows that have no data.
bool ActivityDetailState::has(const char *key) const
{
    if (!m_activity)
        return false;
    const auto it = m_activity->find(key);
    return it != m_activity->end() && !it->is_null();
}

// Gives 0 before the record is loaded; a missing key reaches numberOf as a JSON null.
double ActivityDetailState::number(const char *key) const
{
    return m_activity ? numberOf(m_activity->value(key, core::Json())) : 0.0;
}

bool ActivityDetailState::isMine() const
{
    return flag("mine");
}

QString ActivityDetailState::sportKey() const
{
    return activity::sportKey(sportOf(text("sport")));
}

QString ActivityDetailState::sportLabel() const
{
    // The general word stands in until the record is there. After that sportOf decides, even for
    // an empty or unknown sport.
    return m_activity ? activity::sportLabel(sportOf(text("sport"))) : u"Aktivitas"_s;
}

QString ActivityDetailState::owner() const
{
    // The viewer's own activity reads "Anda" whatever name the record has; otherwise the owner's
    // name, or a general word when it is missing or empty.
    if (isMine())
        return u"Anda"_s;
    const QString name =
        m_activity ? dtText(ActivityApi::obj(m_activity->value("owner", core::Json())), "name")
                   : QString();
    return name.isEmpty() ? u"Rekan VELTO"_s : name;
}

QString ActivityDetailState::initials() const
{
    // Reads the name again instead of calling owner(), which would give the initials of "Anda" on
    // the viewer's own activity.
    const QString name =
        m_activity ? dtText(ActivityApi::obj(m_activity->value("owner", core::Json())), "name")
                   : QString();
    return initialsOf(name.isEmpty() ? u"Rekan"_s : name);
}

QString ActivityDetailState::picture() const
{
    return m_activity
               ? dtText(ActivityApi::obj(m_activity->value("owner", core::Json())), "picture")
               : QString();
}

QString ActivityDetailState::when() const
{
    return core::formatDate(text("startedAt"), true);
}

QString ActivityDetailState::visibility() const
{
    return text("visibility");
}

QString ActivityDetailState::visibilityGlyph() const
{
    return visibilityIcon(visibility());
}

QString ActivityDetailState::visibilityText() const
{
    return visibilityLabel(visibility());
}

QString ActivityDetailState::rawTitle() const
{
    return text("title");
}

QString ActivityDetailState::title() const
{
    // An untitled activity is headed by its sport, while rawTitle() stays empty so the two cases
    // can be told apart.
    const QString t = rawTitle();
    return t.isEmpty() ? sportLabel() : t;
}

QString ActivityDetailState::description() const
{
    return text("description");
}

QVariantList ActivityDetailState::figures() const
{
    QVariantList out;
    if (!m_activity)
        return out;
    const auto add = [&out](const QString &label, const QString &value) {
        out.append(QVariantMap{{u"label"_s, label}, {u"value"_s, value}});
    };
    // Keeps a missing or non-numeric value apart from a real 0 by handing the formatters nullopt.
    // It dereferences m_activity, which the check at the top has already secured.
    const auto optional = [this](const char *key) -> std::optional<double> {
        const auto it = m_activity->find(key);
        if (it == m_activity->end() || !it->is_number())
            return std::nullopt;
        return it->get<double>();
    };
    const bool ride = sportOf(text("sport")) == Sport::Ride;
    add(u"Jarak"_s, fmtKmUnit(number("distanceM")));
    add(u"Waktu bergerak"_s, fmtClock(optional("movingS")));
    add(u"Waktu total"_s, fmtClock(optional("elapsedS")));
    // Rides are shown by speed and the other sports by pace. Average speed or pace has a row even
    // without data, while maximum speed needs a value.
    if (ride) {
        add(u"Kecepatan rata-rata"_s, fmtSpeed(optional("avgSpeed")) + u" km/j"_s);
        if (has("maxSpeed"))
            add(u"Kecepatan maks"_s, fmtSpeed(optional("maxSpeed")) + u" km/j"_s);
    } else {
        add(u"Pace rata-rata"_s, fmtPace(optional("paceSPerKm")) + u" /km"_s);
    }
    if (has("elevGain"))
        add(u"Tanjakan"_s, fmtInt(optional("elevGain")) + u" m"_s);
    if (has("calories"))
        add(u"Kalori (perkiraan)"_s, fmtInt(optional("calories")) + u" kkal"_s);
    // Heart rates go through text(), so the number appears as the record writes it, without the
    // formatting fmtInt gives the counts.
    if (has("avgHr"))
        add(u"Detak rata-rata"_s, text("avgHr") + u" bpm"_s);
    if (has("maxHr"))
        add(u"Detak maks"_s, text("maxHr") + u" bpm"_s);
    if (has("steps"))
        add(u"Langkah"_s, fmtInt(optional("steps")));
    return out;
}

QString ActivityDetailState::sourceLine() const
{
    QStringList parts;
    const QString source = text("source");
    if (source == u"gps"_s)
        parts << u"Direkam di Velto Duz"_s;
    else if (source == u"import"_s)
        parts << u"Diimpor dari berkas"_s;
    else if (source == u"health"_s)
        parts << u"Health Connect"_s;
    else if (source == u"manual"_s)
        parts << u"Catatan manual"_s;
    // A recording made with the source "gps" leaves its app name out, as the first part already
    // names the app. An unknown source adds no phrase of its own, but its app and device are still
    // listed.
    if (const QString app = text("sourceApp"); !app.isEmpty() && source != u"gps"_s)
        parts << app;
    if (const QString device = text("device"); !device.isEmpty())
        parts << device;
    if (text("distanceSource") == u"matched"_s)
        parts << u"jarak dicocokkan ke jalan"_s;
    return parts.join(u" · "_s);
}

QVariantList ActivityDetailState::splits() const
{
    QVariantList out;
    if (!m_activity)
        return out;
    const bool ride = sportOf(text("sport")) == Sport::Ride;
    const bool mine = isMine();
    for (const auto &s : ActivityApi::rows(m_activity->value("splits", core::Json()))) {
        const double distance = numberOf(s.value("distanceM", core::Json()));
        const double moving = numberOf(s.value("movingS", core::Json()));
        // A split of 999 m or more counts as a full kilometre and shows its number, which
        // tolerates a length just under 1000. A shorter one, such as the rest at the end, shows
        // its length: 420 m becomes "0,4".
        const QString label =
            distance >= 999 ? u"Km "_s + dtText(s, "km") : dtOneDecimal(distance / 1000);
        QString rate;
        if (ride) {
            // Metres per second times 3.6 gives km/h: 1000 m in 150 s is 24, shown as "24,0 km/j".
            // Without moving time the division is skipped and a dash takes the figure's place.
            const double speed = moving > 0 ? distance / moving * 3.6 : 0;
            rate = (moving > 0 && speed > 0 ? dtOneDecimal(speed) : u"—"_s) + u" km/j"_s;
        } else {
            const auto pace = s.find("paceSPerKm");
            rate = fmtPace(pace != s.end() && pace->is_number() ? std::optional(pace->get<double>())
                                                                : std::nullopt) +
                   u" /km"_s;
        }
        QString elevation;
        if (const auto d = s.find("elevDeltaM"); d != s.end() && d->is_number()) {
            // A rise of 12.6 becomes "+13 m" and a fall of 3.2 rounds to 3 with the locale's own
            // minus sign. A split without a numeric change leaves the text empty.
            const double value = d->get<double>();
            // The sign is decided before rounding: -0.4 shows as 0 without a "+".
            const long long rounded = std::llround(value);
            elevation = (value >= 0 ? u"+"_s : QString()) +
                        QLocale(u"id_ID"_s).toString(rounded == 0 ? 0LL : rounded) + u" m  "_s;
        }
        QString heart;
        // Heart rate per split is filled in just on the viewer's own activity; for others the text
        // stays empty even when the record carries it.
        if (mine)
            if (const auto hr = s.find("avgHr"); hr != s.end() && !hr->is_null())
                heart = u"♥ "_s + dtText(s, "avgHr");
        out.append(QVariantMap{{u"label"_s, label},
                               {u"rate"_s, rate},
                               {u"elevation"_s, elevation},
                               {u"heart"_s, heart}});
    }
    return out;
}

QVariantList ActivityDetailState::elevation() const
{
    // Dividing x by 1000 turns a point [1500, 32] into [1.5, 32]; the height is left as it is.
    return m_activity ? dtChart(m_activity->value("elevProfile", core::Json()), 1000)
                      : QVariantList();
}

QVariantList ActivityDetailState::heart() const
{
    // Dividing x by 60 turns a point [90, 142] into [1.5, 142]; the heart rate is left as it is.
    return m_activity ? dtChart(m_activity->value("hrSeries", core::Json()), 60) : QVariantList();
}

QVariant ActivityDetailState::route() const
{
    if (!m_activity)
        return QVariantList();
    return core::toVariant(m_activity->value("route", core::Json::array()));
}

bool ActivityDetailState::hasRoute() const
{
    // Asks the parser instead of testing for the key, so a route that yields no segment counts as
    // none.
    return m_activity && !parseSegments(m_activity->value("route", core::Json())).isEmpty();
}

// Gives one unbroken line for a map that takes a single list of pairs: the segments are not
// joined, since that would draw a line across the gaps between them.
QVariantList ActivityDetailState::mapRoute() const
{
    QVariantList pairs;
    if (!m_activity)
        return pairs;
    const Route segments = parseSegments(m_activity->value("route", core::Json()));
    // The most points win; among equals the earliest, so a short detour never stands in.
    const RouteSegment *longest = nullptr;
    // The pointer refers into the local list, so that list has to stay alive and unchanged until
    // the points are copied. With segments of 40, 120 and 120 points the second is taken.
    for (const RouteSegment &segment : segments) {
        if (!longest || segment.size() > longest->size())
            longest = &segment;
    }
    if (!longest)
        return pairs;
    pairs.reserve(longest->size());
    for (const QPointF &p : *longest)
        pairs.append(QVariant(QVariantList{p.x(), p.y()}));
    return pairs;
}

bool ActivityDetailState::canRecompute() const
{
    // Needs at least two recorded points that have not been purged. Before loading, the count is 0
    // and the answer is no.
    return number("pointCount") > 1 && !flag("pointsPurged");
}

bool ActivityDetailState::isKudoed() const
{
    return flag("kudoed");
}

QString ActivityDetailState::kudosText() const
{
    return u"👏 "_s + fmtInt(number("kudos")) + u" kudos"_s;
}

QVariantList ActivityDetailState::comments() const
{
    QVariantList out;
    for (const auto &c : m_comments) {
        const core::Json person = ActivityApi::obj(c.value("person", core::Json()));
        const QString name = dtText(person, "name");
        // Deleting is offered just when the back-end sent a JSON true for this comment; a missing
        // or differently typed value means no.
        const auto canDelete = c.find("canDelete");
        out.append(QVariantMap{{u"id"_s, dtText(c, "id")},
                               {u"name"_s, name.isEmpty() ? u"Rekan"_s : name},
                               {u"initials"_s, initialsOf(name.isEmpty() ? u"R"_s : name)},
                               {u"picture"_s, dtText(person, "picture")},
                               {u"body"_s, dtText(c, "body")},
                               {u"canDelete"_s, canDelete != c.end() && canDelete->is_boolean() &&
                                                    canDelete->get<bool>()}});
    }
    return out;
}

void ActivityDetailState::load(bool first)
{
    // The lambda captures nothing and takes its state as parameters, because those are copied into
    // the coroutine's frame. Captures would live in the lambda object, which is gone once load()
    // returns while the coroutine is still waiting.
    auto run = [](QPointer<ActivityDetailState> self, QString id, bool first) -> QCoro::Task<> {
        // Both requests run at once.
        auto record = ActivityApi::instance().get(id);
        auto comments = ActivityApi::instance().comments(id);
        try {
            core::Json a = co_await std::move(record);
            std::vector<core::Json> c = co_await std::move(comments);
            // A reply for an id that has since been replaced is dropped, and so is its error
            // below. Both answers are in before either is stored, so a failure leaves the old
            // record and comments in place.
            if (!self || self->m_id != id)
                co_return;
            self->m_activity = std::move(a);
            self->m_comments = std::move(c);
            self->m_error.clear();
            Q_EMIT self->changed();
            // Comes after the record is stored, because isMine() reads it. The share request goes
            // out just on a first load that was opened for sharing, and for the viewer's own
            // activity.
            if (first && self->m_openShare && self->isMine())
                Q_EMIT self->shareWanted();
        } catch (const std::exception &e) {
            if (!self || self->m_id != id)
                co_return;
            self->m_error = core::friendlyError(e);
            Q_EMIT self->changed();
        }
    };
    core::detach(run(this, m_id, first), lcDetail(), "load an activity");
}

// Shared path of the edits: runs the action, shows a failure as a toast, then shows the success
// text unless it is empty. The action returns the full new record, or nullopt to keep the present
// one.
void ActivityDetailState::act(const char *what,
                              std::function<QCoro::Task<std::optional<core::Json>>()> action,
                              QString success)
{
    auto run = [](QPointer<ActivityDetailState> self,
                  std::function<QCoro::Task<std::optional<core::Json>>()> action,
                  QString success) -> QCoro::Task<> {
        std::optional<core::Json> record;
        try {
            // The action is itself a coroutine that reads its captures after waiting. They stay
            // valid because the std::function holding them is a parameter of this coroutine and
            // lives in its frame until the end.
            auto acting = action();
            record = co_await std::move(acting);
        } catch (const std::exception &e) {
            if (self)
                dtToast(core::friendlyError(e), true);
            co_return;
        }
        if (!self)
            co_return;
        if (!success.isEmpty())
            dtToast(success, false);
        // An empty object or another JSON type does not replace the record, so a reply without
        // content can't blank the page. In that case changed() isn't emitted either.
        if (record && record->is_object() && !record->empty()) {
            self->m_activity = std::move(*record);
            Q_EMIT self->changed();
        }
    };
    core::detach(run(this, std::move(action), std::move(success)), lcDetail(), what);
}

void ActivityDetailState::kudos()
{
    if (!m_activity)
        return;
    // The direction comes from the loaded record, which is why nothing is sent without one. It is
    // fixed before the request, so a later change of the record can't turn giving into taking
    // back.
    const bool give = !isKudoed();
    auto run = [](QPointer<ActivityDetailState> self, QString id, bool give) -> QCoro::Task<> {
        try {
            auto sending = ActivityApi::instance().kudos(id, give);
            const core::Json reply = co_await std::move(sending);
            // The record is tested again because setActivityId() may have emptied it during the
            // wait, and writing through an empty optional is undefined.
            if (!self || !self->m_activity)
                co_return;
            // The reply is merged key by key, so fields it doesn't mention keep their values. The
            // shown count and state thus change when the answer comes, not at the tap.
            if (reply.is_object())
                for (auto it = reply.begin(); it != reply.end(); ++it)
                    (*self->m_activity)[it.key()] = it.value();
            Q_EMIT self->changed();
        } catch (const std::exception &e) {
            if (self)
                dtToast(core::friendlyError(e), true);
        }
    };
    core::detach(run(this, m_id, give), lcDetail(), "give kudos");
}

// The list isn't kept here: it goes out with kudosListed(), headed by the number of rows, such as
// "3 kudos". A failure is logged without a toast and emits nothing.
void ActivityDetailState::listKudos()
{
    auto run = [](QPointer<ActivityDetailState> self, QString id) -> QCoro::Task<> {
        std::vector<core::Json> rows;
        try {
            auto loading = ActivityApi::instance().kudosList(id);
            rows = co_await std::move(loading);
        } catch (const std::exception &e) {
            qCWarning(lcDetail) << "the kudos list failed:" << e.what();
            co_return;
        }
        if (!self)
            co_return;
        QVariantList out;
        for (const auto &row : rows)
            out.append(
                QVariantMap{{u"name"_s, dtText(ActivityApi::obj(row.value("person", core::Json())),
                                               "name", u"Rekan"_s)},
                            {u"when"_s, core::relativeTime(dtText(row, "at"))}});
        Q_EMIT self->kudosListed(QString::number(out.size()) + u" kudos"_s, out);
    };
    core::detach(run(this, m_id), lcDetail(), "list kudos");
}

void ActivityDetailState::send(const QString &text)
{
    const QString body = text.trimmed();
    // Blank text is ignored, and so is a second call while one comment is on its way, which keeps
    // a double tap from posting twice.
    if (body.isEmpty() || m_sending)
        return;
    m_sending = true;
    Q_EMIT changed();
    auto run = [](QPointer<ActivityDetailState> self, QString id, QString body) -> QCoro::Task<> {
        QString failure;
        core::Json comment;
        try {
            auto sending = ActivityApi::instance().comment(id, body);
            comment = co_await std::move(sending);
        } catch (const std::exception &e) {
            // The error is carried out of the handler as text so that success and failure both
            // pass the line that clears m_sending; otherwise one failure would block further
            // comments.
            failure = core::friendlyError(e);
        }
        if (!self)
            co_return;
        self->m_sending = false;
        if (failure.isEmpty()) {
            // The back-end's own version of the comment is appended, so its id and delete
            // permission are those the server gave. sent() follows a success and is not emitted on
            // failure.
            self->m_comments.push_back(std::move(comment));
            Q_EMIT self->sent();
        } else {
            dtToast(failure, true);
        }
        Q_EMIT self->changed();
    };
    core::detach(run(this, m_id, body), lcDetail(), "send a comment");
}

void ActivityDetailState::deleteComment(const QString &commentId)
{
    auto run = [](QPointer<ActivityDetailState> self, QString id,
                  QString commentId) -> QCoro::Task<> {
        try {
            auto removing = ActivityApi::instance().deleteComment(id, commentId);
            co_await std::move(removing);
        } catch (const std::exception &e) {
            if (self)
                dtToast(core::friendlyError(e), true);
            co_return;
        }
        if (!self)
            co_return;
        // Removed here after the server has agreed, so a failed request leaves the comment
        // visible. Ids are compared in the text form comments() hands out, so a numeric id 7
        // matches "7".
        std::erase_if(self->m_comments,
                      [&commentId](const core::Json &c) { return dtText(c, "id") == commentId; });
        Q_EMIT self->changed();
    };
    core::detach(run(this, m_id, commentId), lcDetail(), "delete a comment");
}

// Sends the three fields together, changed or not, so the caller has to pass the present values of
// those it wants kept. An emptied title goes out as empty text.
void ActivityDetailState::edit(const QString &title, const QString &description,
                               const QString &sport)
{
    core::Json changes = core::Json::object();
    changes["title"] = title.trimmed().toStdString();
    changes["description"] = description.trimmed().toStdString();
    // Passing through sportOf and back means the back-end receives a key the app knows, not the
    // caller's raw text.
    changes["sport"] = activity::sportKey(sportOf(sport)).toStdString();
    const QString id = m_id;
    act(
        "edit an activity",
        [id, changes]() -> QCoro::Task<std::optional<core::Json>> {
            auto updating = ActivityApi::instance().update(id, changes);
            co_return co_await std::move(updating);
        },
        u"Tersimpan"_s);
}

void ActivityDetailState::setVisibility(const QString &value)
{
    const QString id = m_id;
    // Going public without an existing public address takes the share call instead of a plain
    // update. This is decided from the record as it is now, before the request starts.
    const bool share = value == u"public"_s && text("publicUrl").isEmpty();
    act("change the visibility",
        [id, value, share]() -> QCoro::Task<std::optional<core::Json>> {
            if (share) {
                auto sharing = ActivityApi::instance().share(id);
                const core::Json reply = co_await std::move(sharing);
                // The share reply wraps the record in "activity". It is unpacked here because
                // act() stores what it gets as the whole record.
                co_return ActivityApi::obj(ActivityApi::obj(reply).value("activity", core::Json()));
            }
            core::Json changes = core::Json::object();
            changes["visibility"] = value.toStdString();
            auto updating = ActivityApi::instance().update(id, changes);
            co_return co_await std::move(updating);
        },
        {});
}

void ActivityDetailState::saveRoute(const QString &name)
{
    const QString id = m_id;
    const QString trimmed = name.trimmed();
    act(
        "save a route",
        [id, trimmed]() -> QCoro::Task<std::optional<core::Json>> {
            auto saving = ActivityApi::instance().saveRoute(trimmed, id);
            co_await std::move(saving);
            // Saving a favourite route doesn't alter the activity, so nullopt leaves the record
            // alone and just the toast appears.
            co_return std::nullopt;
        },
        u"Rute favorit disimpan"_s);
}

void ActivityDetailState::recompute()
{
    const QString id = m_id;
    act(
        "recompute an activity",
        [id]() -> QCoro::Task<std::optional<core::Json>> {
            auto computing = ActivityApi::instance().recompute(id);
            co_return co_await std::move(computing);
        },
        u"Dihitung ulang"_s);
}

// Runs outside act() because a success has to emit deleted(), and there is no new record to store.
// The signal comes last, so nothing touches this object after a listener has reacted to it.
void ActivityDetailState::remove()
{
    auto run = [](QPointer<ActivityDetailState> self, QString id) -> QCoro::Task<> {
        try {
            auto removing = ActivityApi::instance().remove(id);
            co_await std::move(removing);
        } catch (const std::exception &e) {
            if (self)
                dtToast(core::friendlyError(e), true);
            co_return;
        }
        if (!self)
            co_return;
        dtToast(u"Aktivitas dihapus"_s, false);
        Q_EMIT self->deleted();
    };
    core::detach(run(this, m_id), lcDetail(), "delete an activity");
}

// Static and independent of the record. The list's order is the order of the choices, and its keys
// come from the same sportKey that edit() uses for the sport it sends.
QVariantList ActivityDetailState::sportChoices()
{
    QVariantList out;
    for (const Sport sport : {Sport::Run, Sport::Walk, Sport::Hike, Sport::Ride, Sport::Swim,
                              Sport::Workout, Sport::Other})
        out.append(QVariantMap{{u"key"_s, activity::sportKey(sport)},
                               {u"label"_s, activity::sportLabel(sport)}});
    return out;
}

} // namespace velto::activity

#include "moc_activity_detail_state.cpp"
