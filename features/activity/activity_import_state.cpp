/*
 * Brings activities in from files and from a form filled in by hand. ActivityImportState reads and
 * parses files on the worker pool into a list of pending items, then importAll() walks that list:
 * a track without times is saved as a route, anything else becomes a draft sent through the
 * outbox. An item's status is its memory of success; without one it can be tried again.
 * ActivityManualState turns text fields into a draft and creates it directly at the server. Both
 * refer to sports by their index in one shared list, so its order ties the pickers to the setters.
 */
#include "features/activity/activity_import_state.h"

#include "core/api/api_exception.h"
#include "core/api_path.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "core/platform/app_files.h"
#include "core/platform/file_picker.h"
#include "core/work_pool.h"
#include "features/activity/activity_api.h"
#include "features/activity/activity_display.h"
#include "features/activity/activity_outbox.h"
#include "widgets/velto_one_app_state.h"

#include <algorithm>

#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>
#include <QUrl>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::activity {
namespace {

Q_LOGGING_CATEGORY(lcImport, "velto.activity")

const QList<Sport> kImportSports{Sport::Run,  Sport::Walk,    Sport::Hike, Sport::Ride,
                                 Sport::Swim, Sport::Workout, Sport::Other};

// Builds the summary line from whatever the file holds, leaving out missing parts. A track of 812
// points reads "812 titik", while 0 or 1 point cannot form a line and reads "tanpa rute GPS".
QString impInfo(const ParsedActivity &p)
{
    QStringList parts{p.format.toUpper()};
    if (const auto start = p.start())
        parts << QLocale(u"id_ID"_s).toString(start->toLocalTime(), u"ddd, d MMM yyyy · HH:mm"_s);
    parts << (p.points.size() < 2 ? u"tanpa rute GPS"_s
                                  : QString::number(p.points.size()) + u" titik"_s);
    // Heart rate can sit in the separate series or on the points themselves; either is enough.
    bool heart = !p.hr.isEmpty();
    for (const ActPt &pt : p.points)
        heart = heart || pt.hr.has_value();
    if (heart)
        parts << u"detak jantung"_s;
    if (!p.device.isEmpty())
        parts << p.device;
    return parts.join(u" · "_s);
}

// Tells a drawn route from a recorded activity: at least two points, all with time 0. One non-zero
// time makes it an activity, and a file with fewer than two points is never a route.
bool impTimeless(const ParsedActivity &p)
{
    if (p.points.size() < 2)
        return false;
    for (const ActPt &pt : p.points)
        if (pt.t != 0)
            return false;
    return true;
}

// Gives the record's id as text, turning a number such as 42 into "42". A record that is no
// object, or has a missing or null id, gives an empty string.
QString impId(const core::Json &record)
{
    const auto it = record.is_object() ? record.find("id") : record.end();
    if (!record.is_object() || it == record.end() || it->is_null())
        return {};
    return it->is_string() ? QString::fromStdString(it->get<std::string>())
                           : QString::fromStdString(it->dump());
}

} // namespace

ActivityImportState::ActivityImportState(QObject *parent) : QObject(parent) {}

QStringList ActivityImportState::sportLabels()
{
    QStringList out;
    for (const Sport s : kImportSports)
        out << sportLabel(s);
    return out;
}

QVariantList ActivityImportState::items() const
{
    QVariantList out;
    for (const Pending &p : m_items) {
        // A status is "queued", "route" or the id of the created activity. Only an id can be
        // opened, so the two words give an empty viewId.
        const bool viewable = p.status && *p.status != u"queued"_s && *p.status != u"route"_s;
        // The sport is given as its position in kImportSports, the same index setSport() takes
        // back. A sport outside that list gives -1.
        out.append(QVariantMap{{u"name"_s, p.name},
                               {u"error"_s, p.error},
                               {u"info"_s, p.info},
                               {u"sport"_s, static_cast<int>(kImportSports.indexOf(p.sport))},
                               {u"message"_s, p.message},
                               {u"ok"_s, p.status.has_value()},
                               {u"done"_s, p.status.has_value()},
                               {u"viewId"_s, viewable ? *p.status : QString()}});
    }
    return out;
}

int ActivityImportState::importable() const
{
    int n = 0;
    // Counts what importAll() would still take up: files that parsed and have no status, including
    // those whose last import failed.
    for (const Pending &p : m_items)
        n += p.parsed && !p.status ? 1 : 0;
    return n;
}

// Never throws for an unreadable file: the reason goes into the item, so one bad file does not
// stop a batch. It also runs on worker threads through readItem() and therefore uses nothing of
// the state object.
ActivityImportState::Pending ActivityImportState::parsedItem(const QString &name,
                                                             const QByteArray &bytes)
{
    Pending item;
    item.name = name;
    try {
        item.parsed = parseActivityFile(bytes, name);
        item.clientId = fileClientId(bytes);
        // A file that names no sport starts as a run; the user can change it until the import
        // succeeds.
        item.sport = item.parsed->sport.value_or(Sport::Run);
        item.info = impInfo(*item.parsed);
    } catch (const ActivityFileException &e) {
        // The failure may come after parsing, while the id or the summary is made. Dropping the
        // result keeps an item with an error from counting as importable.
        item.parsed.reset();
        item.error = e.message();
    } catch (const std::out_of_range &e) {
        // The readers' own texts for a file cut short are written for the user.
        item.parsed.reset();
        item.error = u"Berkas tidak dapat dibaca ("_s + QString::fromUtf8(e.what()) + u")"_s;
    } catch (const std::exception &e) {
        // Anything else is no text for a person; the log keeps it.
        qCWarning(lcImport) << "reading" << name << "failed:" << e.what();
        item.parsed.reset();
        item.error = u"Berkas tidak dapat dibaca (kesalahan tak terduga)"_s;
    }
    return item;
}

namespace {

// The name a handed-in file is listed and saved under: its last path part, without a query.
QString shownName(const QString &path)
{
    // The query is cut first, since it may contain slashes itself: "/a/run.gpx?from=/b/c" gives
    // "run.gpx" and not "c". Without any slash the index is -1, and mid(0) keeps the whole name.
    const qsizetype query = path.indexOf(u'?');
    const QString bare = query < 0 ? path : path.left(query);
    const qsizetype slash = std::max(bare.lastIndexOf(u'/'), bare.lastIndexOf(u'\\'));
    return bare.mid(slash + 1);
}

} // namespace

ActivityImportState::Pending ActivityImportState::readItem(const QString &path)
{
    QByteArray bytes;
    try {
        bytes = core::AppFiles::readAtMost(path, kMaxFileBytes);
    } catch (const core::FileTooLargeError &) {
        Pending item;
        item.name = shownName(path);
        // The limit is written out in this text, so it has to change together with kMaxFileBytes.
        item.error = u"Berkas terlalu besar (lebih dari 64 MB)."_s;
        return item;
    } catch (const std::exception &e) {
        qCWarning(lcImport) << "reading" << path << "failed:" << e.what();
        Pending item;
        item.name = shownName(path);
        item.error =
            u"Berkas tidak dapat dibuka. Periksa apakah berkas masih ada dan boleh dibaca."_s;
        return item;
    }
    return parsedItem(shownName(path), bytes);
}

// Parses on the calling thread and takes the name as given, unlike readItem(), which shortens a
// path.
void ActivityImportState::add(const QString &name, const QByteArray &bytes)
{
    m_items.push_back(parsedItem(name, bytes));
}

void ActivityImportState::loadPaths(const QStringList &paths)
{
    readAll(paths);
}

void ActivityImportState::pick()
{
    if (m_importing)
        return;
    auto run = [](QPointer<ActivityImportState> self) -> QCoro::Task<> {
        core::FilePickRequest request;
        request.multiple = true;
        auto picking = core::FilePicker::instance().pickFiles(request);
        const QStringList paths = co_await std::move(picking);
        // An empty selection, such as a cancelled dialog, leaves the list untouched and does not
        // count as reading.
        if (self && !paths.isEmpty())
            self->readAll(paths);
    };
    core::detach(run(this), lcImport(), "pick activity files");
}

void ActivityImportState::readAll(QStringList paths)
{
    // A counter and not a flag, because batches can overlap: with two running it goes from 2 to 1
    // when the first ends, and reading is over only at 0.
    m_reading += 1;
    Q_EMIT changed();
    auto run = [](QPointer<ActivityImportState> self, QStringList paths) -> QCoro::Task<> {
        // Read and parsed on the program's worker pool, one file after another in their order: a
        // long or hostile track must not hold the window.
        for (const QString &path : paths) {
            // The path is copied into the job, and readItem() needs no object, so the worker can
            // finish even if this state is destroyed meanwhile. The item is appended only after
            // control returns here.
            auto reading = core::runInWorkPool([path] { return readItem(path); });
            Pending item = co_await std::move(reading);
            if (!self)
                co_return;
            self->m_items.push_back(std::move(item));
            Q_EMIT self->changed();
        }
        if (!self)
            co_return;
        self->m_reading -= 1;
        Q_EMIT self->changed();
    };
    core::detach(run(this, std::move(paths)), lcImport(), "read activity files");
}

void ActivityImportState::setSport(int row, int sportIndex)
{
    if (row < 0 || row >= static_cast<int>(m_items.size()) || sportIndex < 0 ||
        sportIndex >= kImportSports.size())
        return;
    Pending &item = m_items[static_cast<size_t>(row)];
    // A finished item was already sent with its sport, so a change would only make the list
    // disagree with what was saved.
    if (item.status)
        return;
    item.sport = kImportSports[sportIndex];
    Q_EMIT changed();
}

void ActivityImportState::importAll()
{
    if (m_importing)
        return;
    m_importing = true;
    Q_EMIT changed();
    auto run = [](QPointer<ActivityImportState> self) -> QCoro::Task<> {
        // The size is read anew on each pass, so files appended while an import runs are taken up
        // by the same run.
        for (size_t i = 0; self && i < self->m_items.size(); ++i) {
            // Works on a copy, since a reference into m_items could break when a batch being read
            // appends during one of the waits below.
            Pending item = self->m_items[i];
            // Skips files that could not be parsed and items already done. Calling importAll()
            // again therefore retries only the failures.
            if (!item.parsed || item.status)
                continue;
            // Stays empty if anything below throws. The item then keeps its parsed data and shows
            // the message, ready for another try.
            std::optional<QString> status;
            QString message;
            try {
                if (impTimeless(*item.parsed)) {
                    // A long track's forms are built on the worker pool: the window keeps
                    // drawing while tens of megabytes of points are turned into a request.
                    auto building = core::runInWorkPool([points = item.parsed->points] {
                        // Longitude comes first in each pair: a point at latitude -6.2 and
                        // longitude 106.8 becomes [106.8, -6.2].
                        core::Json geometry = core::Json::array();
                        for (const ActPt &pt : points)
                            geometry.push_back(core::Json::array({pt.lng, pt.lat}));
                        return geometry;
                    });
                    core::Json geometry = co_await std::move(building);
                    const QString name =
                        item.parsed->title.isEmpty() ? item.name : item.parsed->title;
                    auto saving = ActivityApi::instance().saveRoute(name, std::nullopt, geometry,
                                                                    sportKey(item.sport));
                    co_await std::move(saving);
                    status = u"route"_s;
                    message = u"Disimpan sebagai rute favorit"_s;
                } else {
                    // The job owns copies of the parsed file, id and sport, so it does not depend
                    // on the item or on this object while it runs.
                    auto drafting = core::runInWorkPool(
                        [parsed = *item.parsed, id = item.clientId, sport = item.sport] {
                            return draftFromParsed(parsed, id, sport);
                        });
                    ActivityDraft draft = co_await std::move(drafting);
                    auto sending = ActivityOutbox::instance().send(std::move(draft));
                    const std::optional<core::Json> record = co_await std::move(sending);
                    // No record means the draft was kept on the device. That counts as done here,
                    // because sending it later is the outbox's work and a second import would only
                    // repeat it.
                    if (!record) {
                        status = u"queued"_s;
                        message = u"Tersimpan di perangkat, diunggah saat online"_s;
                    } else {
                        const QString id = impId(*record);
                        // A record without an id still needs a status, or the item would be
                        // imported again. "queued" serves as one that items() does not offer to
                        // open.
                        status = id.isEmpty() ? u"queued"_s : id;
                        message = u"Diimpor"_s;
                    }
                }
            } catch (const core::ApiException &e) {
                message = e.message();
            } catch (const std::exception &e) {
                message = core::friendlyError(e);
            }
            if (!self)
                co_return;
            // Found again by index after the waits. Items are only appended meanwhile, so i still
            // means the same file even if the storage has moved.
            Pending &target = self->m_items[i];
            target.status = status;
            target.message = message;
            // Done with: its points live on in the draft's file, not twice in memory.
            if (status)
                target.parsed.reset();
            Q_EMIT self->changed();
        }
        if (!self)
            co_return;
        self->m_importing = false;
        Q_EMIT self->changed();
    };
    core::detach(run(this), lcImport(), "import activity files");
}

// Starts the form one hour back, so an activity just finished needs little correction. The client
// id is made once per form, from the clock's milliseconds times 1000, and so stays the same when a
// failed save is repeated.
ActivityManualState::ActivityManualState(QObject *parent)
    : QObject(parent), m_start(core::Clock::instance().now().toLocalTime().addSecs(-3600))
{
    m_clientId =
        u"manual_"_s + QString::number(core::Clock::instance().now().toMSecsSinceEpoch() * 1000);
}

void ActivityManualState::setSport(int sport)
{
    // Forces the index into the list of seven: -1 becomes 0, and 7 or more becomes 6. draft()
    // indexes the list without a check of its own and relies on this.
    m_sport = std::clamp(sport, 0, static_cast<int>(kImportSports.size()) - 1);
    Q_EMIT changed();
}

void ActivityManualState::setStart(const QDateTime &start)
{
    m_start = start;
    Q_EMIT changed();
}

QString ActivityManualState::startText() const
{
    return core::formatDate(m_start.toUTC().toString(Qt::ISODate), true);
}

QVariantList ActivityManualState::sports()
{
    QVariantList out;
    for (const Sport s : kImportSports)
        out.append(QVariantMap{
            {u"key"_s, sportKey(s)}, {u"label"_s, sportLabel(s)}, {u"icon"_s, sportGlyph(s)}});
    return out;
}

// An unreadable day changes nothing. A negative hour or minute means only the day was picked and
// keeps the present time without its seconds: 07:45:30 becomes 07:45:00 on the new day.
void ActivityManualState::pickStart(const QString &day, int hour, int minute)
{
    const QDate date = QDate::fromString(day, Qt::ISODate);
    if (!date.isValid())
        return;
    const QTime time = hour >= 0 && minute >= 0
                           ? QTime(hour, minute)
                           : QTime(m_start.time().hour(), m_start.time().minute());
    setStart(QDateTime(date, time, Qt::LocalTime));
}

std::optional<ActivityDraft> ActivityManualState::draft(const QString &title, const QString &hours,
                                                        const QString &minutes,
                                                        const QString &distanceKm,
                                                        const QString &calories,
                                                        const QString &avgHr) const
{
    // Blank or unreadable text counts as 0, so either field may stay empty: "1" and "30" give 5400
    // seconds, and "" and "45" give 2700. A total under a minute gives no draft, which save()
    // reports to the user.
    const qint64 secs = hours.trimmed().toLongLong() * 3600 + minutes.trimmed().toLongLong() * 60;
    if (secs < 60)
        return std::nullopt;
    ActivityDraft d;
    d.clientId = m_clientId;
    d.sport = kImportSports[m_sport];
    d.title = title.trimmed();
    d.source = u"manual"_s;
    d.startedAt = m_start.toUTC();
    // The form asks for one duration, so moving and elapsed time are the same.
    d.movingS = secs;
    d.elapsedS = secs;
    bool ok = false;
    // Accepts a decimal comma as well as a point: "5,25" becomes 5.25 km and is stored as 5250 m.
    // The text is copied first because replace() works in place.
    const double km = QString(distanceKm).replace(u',', u'.').trimmed().toDouble(&ok);
    if (ok)
        d.distanceM = km * 1000;
    // Each conversion sets ok anew. An empty or unreadable optional field is thus left unset
    // instead of being sent as 0.
    const double kcal = calories.trimmed().toDouble(&ok);
    if (ok)
        d.calories = kcal;
    // Takes whole numbers only; "142.5" does not convert and leaves the heart rate unset.
    const int hr = avgHr.trimmed().toInt(&ok);
    if (ok)
        d.avgHr = hr;
    return d;
}

void ActivityManualState::save(const QString &title, const QString &hours, const QString &minutes,
                               const QString &distanceKm, const QString &calories,
                               const QString &avgHr)
{
    // Stops a second tap from creating the activity twice while the first request is running.
    if (m_saving)
        return;
    const auto made = draft(title, hours, minutes, distanceKm, calories, avgHr);
    if (!made) {
        core::VeltoOneAppState::instance().showToast(u"Isi durasi minimal 1 menit."_s, true);
        return;
    }
    m_saving = true;
    Q_EMIT changed();
    // The request body is built before the coroutine starts, so later edits in the form do not
    // reach a running request. It goes straight to the API and not through the outbox, so a
    // failure is shown and nothing is queued.
    auto run = [](QPointer<ActivityManualState> self, core::Json body) -> QCoro::Task<> {
        QString failure;
        QString location;
        try {
            auto creating = ActivityApi::instance().create(body);
            const core::Json record = co_await std::move(creating);
            location = u"/activity/"_s + core::pathSegment(impId(ActivityApi::obj(record)));
        } catch (const std::exception &e) {
            failure = core::friendlyError(e);
        }
        if (!self)
            co_return;
        // Cleared on both outcomes before anything is announced. After a failure the form can be
        // saved again; after a success saved() carries the path of the new activity.
        self->m_saving = false;
        Q_EMIT self->changed();
        if (!failure.isEmpty())
            core::VeltoOneAppState::instance().showToast(failure, true);
        else
            Q_EMIT self->saved(location);
    };
    core::detach(run(this, made->toJson()), lcImport(), "save a manual activity");
}

} // namespace velto::activity

#include "moc_activity_import_state.cpp"
