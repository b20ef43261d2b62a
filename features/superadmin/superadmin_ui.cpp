/*
 * Turns the maps a superadmin console gets from the server into the texts, rows and tones its QML
 * shows, and turns the user's edits back into request bodies. Apart from the revision counter the
 * object holds no data of its own: most methods work on their arguments alone, while
 * featureOffView, homeWidgets and isAdmin read the shared auth and features controllers. A flag
 * list runs through flagPasses, flagSections and flagRows. An edit starts in editorStart, takes
 * its dates through pickRange and combine, and leaves through saveBody. Server values are loosely
 * typed, so the helpers at the top settle missing, null and numeric forms before anything else
 * relies on them.
 */
#include "features/superadmin/superadmin_ui.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/auth/auth_controller.h"
#include "core/features/feature_registry.h"
#include "core/features/features_controller.h"
#include "core/format/dates.h"
#include "core/json_variant.h"
#include "core/platform/home_widget_sync.h"
#include "core/qml_singleton.h"
#include "features/auth/whatsapp.h"
#include "features/home/feature_tiles.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <QUrlQuery>

#include <cmath>

Q_LOGGING_CATEGORY(lcSuperadminUi, "velto.superadmin.ui")

using namespace Qt::Literals::StringLiterals;

namespace velto::superadmin {

namespace {

// Anything but "beta" and "off", an empty state included, reads as active. This agrees with
// stateOf, which takes a missing state for "on".
QString stateName(const QString &state)
{
    if (state == u"beta")
        return u"Beta"_s;
    if (state == u"off")
        return u"Nonaktif"_s;
    return u"Aktif"_s;
}

// Missing values, text that is no number, NaN and infinity all become 0. Callers cast the result
// to an integer, and casting a NaN or an infinity is undefined in C++.
double numberOf(const QVariant &value)
{
    bool ok = false;
    const double n = value.toDouble(&ok);
    return ok && std::isfinite(n) ? n : 0.0;
}

// Accepts a QVariantList as well as a QStringList, which matters because toggledIn stores a
// QStringList where the server's data holds a QVariantList. A value that is no list gives an empty
// result.
QStringList textList(const QVariant &value)
{
    QStringList texts;
    for (const QVariant &item : value.toList())
        texts.append(item.toString());
    return texts;
}

// A value handed over from QML as a date: a QDateTime, or nothing.
std::optional<QDateTime> dateOf(const QVariant &value)
{
    // A JavaScript null can arrive as a valid variant that holds null, so both tests are needed to
    // treat it as "no date".
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    const QDateTime when = value.toDateTime();
    if (!when.isValid())
        return std::nullopt;
    return when;
}

// The date must be present: it is dereferenced without a test, so saveBody checks first. The Z in
// the format is only a literal, which is why the conversion to UTC has to come before it. 07:00 on
// 10 January at UTC+7 becomes "2025-01-10T00:00:00.000Z".
QString isoUtc(const std::optional<QDateTime> &when)
{
    return when->toUTC().toString(u"yyyy-MM-ddTHH:mm:ss.zzz'Z'"_s);
}

// The members of a server map in the server's order, which the record every converted map
// carries along keeps (the map itself sorts its keys); the record itself is no member.
QStringList membersOf(const QVariantMap &map)
{
    QStringList keys;
    const core::Json record = core::fromVariant(QVariant(map));
    // A map whose record is not an object yields no members.
    if (record.is_object())
        for (const auto &[key, member] : record.items())
            keys.append(QString::fromStdString(key));
    return keys;
}

// A user id or role id as the server sends it (text or number), as text.
QString idText(const QVariant &value)
{
    // JSON numbers can arrive as doubles, and going through an integer keeps decimals and
    // exponents out of the id: 42.0 becomes "42". Below 1e15 a double holds each whole number
    // exactly and the cast fits a qint64. Fractions and larger values take the variant's own text.
    if (value.typeId() == QMetaType::Double) {
        const double n = value.toDouble();
        if (std::floor(n) == n && std::abs(n) < 1e15)
            return QString::number(static_cast<qint64>(n));
    }
    return value.toString();
}

} // namespace

// Both sources feed the same signal because what a user may see depends on the feature set and on
// who is signed in. The revision rises before the signal goes out, so a handler that reads it sees
// the new value.
SuperadminUi::SuperadminUi()
{
    connect(&core::FeaturesController::instance(), &core::FeaturesController::featureSetChanged,
            this, [this] {
                ++m_revision;
                Q_EMIT featuresChanged();
            });
    connect(&core::AuthController::instance(), &core::AuthController::stateChanged, this, [this] {
        ++m_revision;
        Q_EMIT featuresChanged();
    });
}

SuperadminUi &SuperadminUi::instance()
{
    // Created on first use and never deleted here, so no destructor runs during static teardown,
    // when the controllers it is connected to may already be gone.
    static SuperadminUi *ui = new SuperadminUi;
    return *ui;
}

SuperadminUi *SuperadminUi::create(QQmlEngine *, QJSEngine *)
{
    return core::qmlSingleton<SuperadminUi>();
}

bool SuperadminUi::isAdmin()
{
    // Nobody signed in means no account to read, which counts as not an admin.
    const auto &me = core::AuthController::instance().me();
    return me && me->user.admin;
}

// Makes a tab index out of the query text, always within 0 and kTabs - 1. " 2 " gives 2 if there
// are that many tabs. Empty text, "abc", "-1" and a number too large for an int give 0, while a
// readable number past the end gives the last tab.
int SuperadminUi::tabOf(const QString &value)
{
    bool ok = false;
    const int tab = value.trimmed().toInt(&ok);
    if (!ok || tab < 0)
        return 0;
    return std::min(tab, kTabs - 1);
}

// Sorts a location into the page that should show it, together with that page's parameters. The
// page stays "" when nothing matches, so callers must treat an empty page as "not one of ours" and
// may read the other keys only for the page they belong to.
QVariantMap SuperadminUi::placeOf(const QString &location)
{
    const QUrl url(location);
    const QString path = url.path();
    const QUrlQuery query(url);
    QVariantMap place{{u"page"_s, QString()}};
    if (path == u"/feature-off") {
        place[u"page"_s] = u"off"_s;
        place[u"key"_s] = query.queryItemValue(u"key"_s, QUrl::FullyDecoded);
        // Kept apart from the value because an absent "from" and an empty one both read as an
        // empty string.
        place[u"hasFrom"_s] = query.hasQueryItem(u"from"_s);
        place[u"from"_s] = query.queryItemValue(u"from"_s, QUrl::FullyDecoded);
        return place;
    }
    if (path == u"/widgets/android") {
        place[u"page"_s] = u"widgets"_s;
        return place;
    }
    const QString under = u"/superadmin"_s;
    if (path == under || path == under + u'/') {
        place[u"page"_s] = u"console"_s;
        place[u"tab"_s] = tabOf(query.queryItemValue(u"tab"_s, QUrl::FullyDecoded));
        return place;
    }
    // Child pages: one segment after "preview/" or "roles/"; anything longer is no page.
    const QString rest = url.path(QUrl::FullyEncoded).mid(under.size());
    for (const auto &[prefix, page, key] : {std::tuple{u"/preview/"_s, u"preview"_s, u"sub"_s},
                                            std::tuple{u"/roles/"_s, u"role"_s, u"id"_s}}) {
        if (!rest.startsWith(prefix))
            continue;
        const QString segment = rest.mid(prefix.size());
        // The segment is still percent-encoded at this point, so an encoded slash inside an id
        // does not count as a separator. "/superadmin/preview/a%2Fb" has the segment "a%2Fb" and
        // gives the sub "a/b". Decoding before this test would turn such an id into two segments
        // and reject it.
        if (segment.isEmpty() || segment.contains(u'/'))
            return place;
        place[u"page"_s] = page;
        place[key] = QUrl::fromPercentEncoding(segment.toUtf8());
        return place;
    }
    return place;
}

// Describes who a beta reaches, for flagDetail and auditDesc. {internal: true, roles: [x, y]}
// gives "internal, 2 peran". Lists that are empty or missing add nothing, and a value that is no
// map gives an empty text.
QString SuperadminUi::audienceSummary(const QVariant &audience)
{
    if (audience.typeId() != QMetaType::QVariantMap)
        return {};
    const QVariantMap a = audience.toMap();
    // "all" outweighs every other entry, but only as a real boolean: a 1 or the text "true" is not
    // accepted, since toBool alone would take both. The same strictness applies to the two flags
    // below.
    if (a.value(u"all"_s).toBool() && a.value(u"all"_s).typeId() == QMetaType::Bool)
        return u"semua pengguna"_s;
    QStringList parts;
    const auto isTrue = [&a](const QString &key) {
        return a.value(key).typeId() == QMetaType::Bool && a.value(key).toBool();
    };
    if (isTrue(u"internal"_s))
        parts.append(u"internal"_s);
    if (isTrue(u"projectStaff"_s))
        parts.append(u"karyawan projek"_s);
    for (const auto &[key, word] :
         {std::pair{u"roles"_s, u" peran"_s}, std::pair{u"users"_s, u" orang"_s},
          std::pair{u"projects"_s, u" projek"_s}}) {
        const QVariant list = a.value(key);
        if (list.typeId() == QMetaType::QVariantList && !list.toList().isEmpty())
            parts.append(QString::number(list.toList().size()) + word);
    }
    return parts.join(u", "_s);
}

// A flag without a state counts as on. Filters, details and the editor go through here so that
// they agree on that default.
QString SuperadminUi::stateOf(const QVariantMap &flag)
{
    const QString state = flag.value(u"state"_s).toString();
    return state.isEmpty() ? u"on"_s : state;
}

// Decides whether a flag stays in the list. "restricted" keeps whatever is not on, "beta" and
// "off" keep exactly that state, and any other filter lets all states through. The words must
// already be lower case, because only the flag's own text is lowered here.
bool SuperadminUi::flagPasses(const QVariantMap &flag, const QStringList &words,
                              const QString &filter)
{
    const QString state = stateOf(flag);
    if (filter == u"restricted" && state == u"on")
        return false;
    if ((filter == u"beta" || filter == u"off") && state != filter)
        return false;
    if (words.isEmpty())
        return true;
    // Joined with blanks so that a search word, which contains no blank itself, cannot match
    // across the end of one field and the start of the next.
    const QString haystack =
        QStringList{flag.value(u"label"_s).toString(), flag.value(u"key"_s).toString(),
                    flag.value(u"description"_s).toString(),
                    flag.value(u"categoryLabel"_s).toString()}
            .join(u' ')
            .toLower();
    // Every word has to occur, in any order and in any of the fields.
    for (const QString &word : words) {
        if (!haystack.contains(word))
            return false;
    }
    return true;
}

// Filters the flags and groups them by category, with categories in the order of their first
// passing flag. The search is split into lower-case words, so " Slip  GAJI " looks for "slip" and
// "gaji". Blank text gives no words and therefore filters nothing.
QVariantList SuperadminUi::flagSections(const QVariantList &flags, const QString &search,
                                        const QString &filter)
{
    static const QRegularExpression blanks(u"\\s+"_s);
    const QStringList words = search.toLower().split(blanks, Qt::SkipEmptyParts);
    QStringList order;
    QHash<QString, QVariantList> groups;
    for (const QVariant &item : flags) {
        const QVariantMap flag = item.toMap();
        if (!flagPasses(flag, words, filter))
            continue;
        const QString category = flag.value(u"categoryLabel"_s).toString();
        // Has to be tested before the append below, which creates the group and would make the
        // category look already seen.
        if (!groups.contains(category))
            order.append(category);
        groups[category].append(flag);
    }
    QVariantList sections;
    int index = 0;
    for (const QString &category : order) {
        QVariantList rows;
        for (const QVariant &item : groups.value(category)) {
            QVariantMap flag = item.toMap();
            // Numbers the flags in display order across all sections, not by their place in the
            // input. Categories A, B, A give section A with 0 and 1, then section B with 2.
            flag[u"index"_s] = index++;
            rows.append(flag);
        }
        sections.append(QVariantMap{{u"title"_s, category}, {u"flags"_s, rows}});
    }
    return sections;
}

// Flattens the sections into one list, for a view that draws headers and rounded ends from the
// rows themselves. Each row carries its section's title and whether it opens or closes the
// section; a lone flag is both first and last.
QVariantList SuperadminUi::flagRows(const QVariantList &flags, const QString &search,
                                    const QString &filter)
{
    QVariantList rows;
    for (const QVariant &item : flagSections(flags, search, filter)) {
        const QVariantMap section = item.toMap();
        const QVariantList members = section.value(u"flags"_s).toList();
        for (qsizetype i = 0; i < members.size(); ++i) {
            QVariantMap flag = members.at(i).toMap();
            flag[u"section"_s] = section.value(u"title"_s);
            flag[u"first"_s] = i == 0;
            flag[u"last"_s] = i == members.size() - 1;
            rows.append(flag);
        }
    }
    return rows;
}

QVariantMap SuperadminUi::flagCounts(const QVariantList &flags)
{
    int beta = 0;
    int off = 0;
    for (const QVariant &item : flags) {
        // Reads the raw state without the "on" default, which makes no difference here because
        // only beta and off are counted. The total covers every flag, whatever its state.
        const QString state = item.toMap().value(u"state"_s).toString();
        beta += state == u"beta";
        off += state == u"off";
    }
    return {{u"total"_s, flags.size()}, {u"beta"_s, beta}, {u"off"_s, off}};
}

// Builds the line under a flag's name. State on, effective off, 12 active and 40 eligible gives
// "12 org aktif 14 hr · 40 berhak · terjadwal: kini Nonaktif".
QString SuperadminUi::flagDetail(const QVariantMap &flag)
{
    const QString state = stateOf(flag);
    const QString effectiveText = flag.value(u"effective"_s).toString();
    // Without an effective state the stored one stands in, so the scheduled note at the end
    // appears only when the server really reports a difference.
    const QString effective = effectiveText.isEmpty() ? state : effectiveText;
    const QVariantMap impact = flag.value(u"impact"_s).toMap();
    const auto active = static_cast<qint64>(numberOf(impact.value(u"active"_s)));
    const auto eligible = static_cast<qint64>(numberOf(impact.value(u"eligible"_s)));
    QStringList parts;
    parts.append(active > 0 ? QString::number(active) + u" org aktif 14 hr"_s
                            : u"belum dipakai 14 hr"_s);
    if (eligible > 0)
        parts.append(QString::number(eligible) + u" berhak"_s);
    if (state == u"beta") {
        // The audience sits in the nested "flag" record, the stored settings, and not beside the
        // state.
        const QString summary = audienceSummary(flag.value(u"flag"_s).toMap().value(u"audience"_s));
        if (!summary.isEmpty())
            parts.append(summary);
    }
    if (state != effective)
        parts.append(u"terjadwal: kini "_s + stateName(effective));
    return parts.join(u" · "_s);
}

QString SuperadminUi::flagMessage(const QVariantMap &flag)
{
    return flag.value(u"flag"_s).toMap().value(u"message"_s).toString();
}

QString SuperadminUi::featureGlyph(const QString &key)
{
    // The lookup gives null for a key the registry does not know, which then gets the generic
    // icon.
    const core::AppFeature *feature = core::FeatureRegistry::byKey(key);
    return feature ? home::featureGlyph(*feature) : u"extension"_s;
}

QString SuperadminUi::offConfirmText(const QVariantMap &flag)
{
    const auto n =
        static_cast<qint64>(numberOf(flag.value(u"impact"_s).toMap().value(u"active"_s)));
    QString text;
    // The usage sentence is left out when nobody used the feature or the figure is missing; the
    // consequences are always told.
    if (n >= 1)
        text = QString::number(n) + u" orang memakai fitur ini dalam 14 hari terakhir. "_s;
    return text + u"Menu, ubin Beranda, pencarian & tautan ke fitur ini disembunyikan untuk "
                  u"semua orang; API menolak dengan \"fitur tidak aktif\"."_s;
}

// The body of the one-tap switch. It carries confirm from the start, so the confirmation that
// saveFlag would otherwise report through confirmRequired is already given; ask the user before
// sending it. Audience, schedule and message are not part of the body.
QVariantMap SuperadminUi::quickBody(bool on)
{
    return {{u"state"_s, on ? u"on"_s : u"off"_s},
            {u"confirm"_s, true},
            {u"reason"_s, on ? u"Diaktifkan dari panel"_s : u"Dinonaktifkan dari panel"_s}};
}

// The editor's first values, taken from the stored settings. Times are turned into local time for
// the pickers, and saveBody turns them back to UTC. A time that is missing or unreadable becomes
// an invalid variant, which dateOf later reads as no date.
QVariantMap SuperadminUi::editorStart(const QVariantMap &flag)
{
    const QVariantMap stored = flag.value(u"flag"_s).toMap();
    const QVariant audience = stored.value(u"audience"_s);
    const auto when = [&stored](const QString &key) -> QVariant {
        const auto parsed = core::Dates::parseIso(stored.value(key).toString());
        return parsed ? QVariant(parsed->toLocalTime()) : QVariant();
    };
    return {{u"state"_s, stateOf(flag)},
            {u"audience"_s,
             audience.typeId() == QMetaType::QVariantMap ? audience.toMap() : QVariantMap()},
            {u"start"_s, when(u"startsAt"_s)},
            {u"end"_s, when(u"endsAt"_s)},
            {u"message"_s, stored.value(u"message"_s).toString()}};
}

// Sends only what the chosen state can use: the audience goes along for beta alone, and "on" drops
// schedule and message even if the editor still holds them. The keys themselves are always
// present.
QVariantMap SuperadminUi::saveBody(const QString &state, const QVariantMap &audience,
                                   const QVariant &start, const QVariant &end,
                                   const QString &message, const QString &reason)
{
    const bool on = state == u"on";
    const auto startAt = dateOf(start);
    const auto endAt = dateOf(end);
    return {{u"state"_s, state},
            {u"audience"_s, state == u"beta" ? audience : QVariantMap()},
            {u"startsAt"_s, on || !startAt ? QVariant::fromValue(nullptr) : isoUtc(startAt)},
            {u"endsAt"_s, on || !endAt ? QVariant::fromValue(nullptr) : isoUtc(endAt)},
            {u"message"_s, on ? QString() : message.trimmed()},
            {u"reason"_s, reason.trimmed()}};
}

// Adds the value to the named list, or takes out every copy if it is there already. A missing list
// starts empty, so toggling "a" creates ["a"] and toggling it again leaves an empty list. The
// result is a new map; the caller has to store it.
QVariantMap SuperadminUi::toggledIn(const QVariantMap &audience, const QString &name,
                                    const QString &value)
{
    QStringList list = textList(audience.value(name));
    if (list.contains(value))
        list.removeAll(value);
    else
        list.append(value);
    QVariantMap next = audience;
    next[name] = list;
    return next;
}

// Groups the role choices by their group, in order of first appearance as in flagSections, and
// passes on only the label and token of each. Roles without a group gather under an empty title.
QVariantList SuperadminUi::roleGroups(const QVariant &options)
{
    QStringList order;
    QHash<QString, QVariantList> groups;
    for (const QVariant &item : options.toMap().value(u"roles"_s).toList()) {
        const QVariantMap role = item.toMap();
        const QString group = role.value(u"group"_s).toString();
        if (!groups.contains(group))
            order.append(group);
        groups[group].append(QVariantMap{{u"label"_s, role.value(u"label"_s).toString()},
                                         {u"token"_s, role.value(u"token"_s).toString()}});
    }
    QVariantList result;
    for (const QString &group : order)
        result.append(QVariantMap{{u"group"_s, group}, {u"roles"_s, groups.value(group)}});
    return result;
}

QStringList SuperadminUi::projectsOf(const QVariant &options)
{
    // Offers at most the first 40 projects, in the server's order.
    return textList(options.toMap().value(u"projects"_s)).mid(0, 40);
}

QString SuperadminUi::scheduleText(const QVariant &when, const QString &fallback)
{
    const auto date = dateOf(when);
    return date ? core::Dates::formatLocal(*date, u"d MMM yyyy HH:mm"_s) : fallback;
}

// Gives the date picker its limits and starting point: from the day it was 24 hours ago to 365
// days ahead. Days travel as ISO text, the form combine reads back.
QVariantMap SuperadminUi::pickRange(const QVariant &current)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate first = now.addSecs(-24 * 3600).date();
    const QDate last = now.addDays(365).date();
    const auto date = dateOf(current);
    QDate open = date ? date->toLocalTime().date() : now.date();
    // A stored date can lie outside the range, for example a start last month, and then opens on
    // the nearest allowed day. The time of day is still taken from the stored date.
    open = std::clamp(open, first, last);
    const QDateTime time = date ? date->toLocalTime() : now;
    return {{u"first"_s, first.toString(Qt::ISODate)},
            {u"last"_s, last.toString(Qt::ISODate)},
            {u"open"_s, open.toString(Qt::ISODate)},
            {u"time"_s, time.time().toString(u"HH:mm"_s)}};
}

// Joins the picked day and time as local time. The day must be ISO text such as "2025-01-10";
// unreadable text makes an invalid date-time, which dateOf treats as none.
QDateTime SuperadminUi::combine(const QString &day, int hour, int minute)
{
    return QDateTime(QDate::fromString(day, Qt::ISODate), QTime(hour, minute, 0));
}

// One side of an audit entry. A side that is no map, such as null, shows a dash, and a beta side
// adds its audience: "Beta (internal, 2 peran)".
QString SuperadminUi::auditDesc(const QVariant &side)
{
    if (side.typeId() != QMetaType::QVariantMap)
        return u"—"_s;
    const QVariantMap map = side.toMap();
    const QString state = map.value(u"state"_s).toString();
    const QString name = stateName(state);
    if (state == u"beta")
        return name + u" ("_s + audienceSummary(map.value(u"audience"_s)) + u')';
    return name;
}

QString SuperadminUi::auditChange(const QVariantMap &entry)
{
    return auditDesc(entry.value(u"before"_s)) + u" → "_s + auditDesc(entry.value(u"after"_s));
}

// Tells who made the change, from where and why. An entry without an actor's name is credited to
// "Admin", any source other than "app" reads as VELTO ID, and an empty reason is left out.
QString SuperadminUi::auditFoot(const QVariantMap &entry)
{
    const QString actor = entry.value(u"actor"_s).toMap().value(u"name"_s).toString();
    QString line = (actor.isEmpty() ? u"Admin"_s : actor) + u" · "_s +
                   (entry.value(u"source"_s).toString() == u"app" ? u"aplikasi"_s : u"VELTO ID"_s);
    const QString reason = entry.value(u"reason"_s).toString();
    if (!reason.isEmpty())
        line += u" · "_s + reason;
    return line;
}

// The first letters of the first two words: "budi santoso putra" gives "BS" and "budi" gives "B".
// Empty or blank names give "?".
QString SuperadminUi::initials(const QVariant &name)
{
    static const QRegularExpression blanks(u"\\s+"_s);
    const QStringList pieces = name.toString().trimmed().split(blanks, Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return u"?"_s;
    QString letters = pieces.at(0).left(1);
    if (pieces.size() >= 2)
        letters += pieces.at(1).left(1);
    return letters.toUpper();
}

// The order of the tests decides the pill. A switched-off feature says so even if it is also
// listed as a feature, and beta is looked at only for features the user actually gets. A hub that
// is not listed follows its contents instead of counting as not entitled.
QVariantMap SuperadminUi::previewPill(const QVariantMap &flag, const QVariantMap &preview)
{
    const QString key = flag.value(u"key"_s).toString();
    if (preview.value(u"off"_s).toMap().contains(key))
        return {{u"text"_s, u"Dimatikan"_s}, {u"tone"_s, u"bad"_s}};
    if (textList(preview.value(u"features"_s)).contains(key)) {
        if (textList(preview.value(u"beta"_s)).contains(key))
            return {{u"text"_s, u"Beta"_s}, {u"tone"_s, u"info"_s}};
        return {{u"text"_s, u"Tampil"_s}, {u"tone"_s, u"ok"_s}};
    }
    if (flag.value(u"hub"_s).toBool())
        return {{u"text"_s, u"Ikut isi"_s}, {u"tone"_s, u"neutral"_s}};
    return {{u"text"_s, u"Tidak berhak"_s}, {u"tone"_s, u"neutral"_s}};
}

// Names the previewed user's kind, project if any, and tier. Internal wins when both internal and
// projectStaff are set.
QString SuperadminUi::previewKind(const QVariantMap &preview)
{
    const QVariantMap subject = preview.value(u"subject"_s).toMap();
    QStringList parts{subject.value(u"internal"_s).toBool()       ? u"Internal VELTO"_s
                      : subject.value(u"projectStaff"_s).toBool() ? u"Karyawan projek"_s
                                                                  : u"Pengguna"_s};
    const QVariant project = subject.value(u"project"_s);
    if (project.isValid() && !project.isNull())
        parts.append(project.toString());
    parts.append(u"tingkat "_s + subject.value(u"tier"_s).toString());
    return parts.join(u" · "_s);
}

QString SuperadminUi::previewCounts(const QVariantMap &preview)
{
    const QStringList keys = textList(preview.value(u"features"_s));
    // Counted through a set, so a key the server lists twice counts once.
    const qsizetype distinct = QSet<QString>(keys.begin(), keys.end()).size();
    const QVariant permissions = preview.value(u"subject"_s).toMap().value(u"permissions"_s);
    return QString::number(distinct) + u" fitur tampil · "_s +
           QString::number(membersOf(preview.value(u"off"_s).toMap()).size()) +
           u" dimatikan saklar · "_s + QString::number(static_cast<qint64>(numberOf(permissions))) +
           u" izin Center"_s;
}

QString SuperadminUi::userLine(const QVariantMap &user)
{
    return user.value(u"email"_s).toString() + u" · "_s +
           (user.value(u"internal"_s).toBool() ? u"internal"_s : u"projek"_s);
}

QString SuperadminUi::previewLocation(const QString &sub)
{
    // placeOf accepts a single segment after "preview/", so the id goes through core::pathSegment
    // before it joins the path.
    return u"/superadmin/preview/"_s + core::pathSegment(sub);
}

// Puts a permission into one scope, the first that fits: approval, then finance, then hr, then
// other. "hris:payroll:approve" is approval, "hris:payroll:read" finance, "hris:leave:read" hr.
// Testing "hris:" any earlier would swallow the finance permissions. The id is lowered first
// because all patterns are in lower case.
QString SuperadminUi::scopeOf(const QString &permissionId)
{
    static const QRegularExpression finance(
        u"^hris:(finance|payroll|reimbursement|subscription|bonus|tax|compensation)"_s);
    const QString id = permissionId.toLower();
    if (id.contains(u":approve") || id.contains(u":sign") || id.contains(u"mark_paid") ||
        id.contains(u"approval"))
        return u"approval"_s;
    if (finance.match(id).hasMatch())
        return u"finance"_s;
    if (id.startsWith(u"hris:"))
        return u"hr"_s;
    return u"other"_s;
}

// Sorts permissions into the four scopes in a fixed order and leaves out the empty ones. A
// described permission shows its description with the id beneath; otherwise the id itself is the
// title.
QVariantList SuperadminUi::scopeGroups(const QVariantList &permissionIds,
                                       const QVariantMap &descriptions)
{
    struct Scope
    {
        QString key, label, glyph;
    };
    // The keys must be exactly the values scopeOf returns. A scope returned there but missing here
    // would make its permissions vanish from the screen without a trace.
    static const std::array<Scope, 4> scopes{{{u"hr"_s, u"SDM (HR)"_s, u"badge"_s},
                                              {u"finance"_s, u"Keuangan"_s, u"payments"_s},
                                              {u"approval"_s, u"Persetujuan"_s, u"verified"_s},
                                              {u"other"_s, u"Lainnya"_s, u"category"_s}}};
    QVariantList groups;
    for (const Scope &scope : scopes) {
        QVariantList rows;
        for (const QVariant &item : permissionIds) {
            const QString id = idText(item);
            if (scopeOf(id) != scope.key)
                continue;
            const QString description = descriptions.value(id).toString();
            rows.append(description.isEmpty()
                            ? QVariantMap{{u"title"_s, id}, {u"subtitle"_s, QString()}}
                            : QVariantMap{{u"title"_s, description}, {u"subtitle"_s, id}});
        }
        if (rows.isEmpty())
            continue;
        groups.append(QVariantMap{{u"scope"_s, scope.key},
                                  {u"label"_s, scope.label},
                                  {u"glyph"_s, scope.glyph},
                                  {u"count"_s, rows.size()},
                                  {u"expanded"_s, scope.key != u"other"},
                                  {u"rows"_s, rows}});
    }
    return groups;
}

// Looks for the search as one piece of text, unlike flagPasses with its separate words: "admin
// pusat" must appear just so. Letter case is ignored, and blanks at the ends of the search count.
bool SuperadminUi::rolePasses(const QVariantMap &role, const QString &search)
{
    if (search.isEmpty())
        return true;
    const QString text = role.value(u"name"_s).toString() + u' ' +
                         role.value(u"slug"_s).toString() + u' ' +
                         role.value(u"description"_s).toString();
    return text.toLower().contains(search.toLower());
}

// Lists the modules in which the member holds this role, in the server's order. Entries that are
// no map or have no role id are passed over.
QStringList SuperadminUi::modulesWithRole(const QVariantMap &member, const QString &roleId)
{
    QStringList modules;
    const QVariant roles = member.value(u"module_roles"_s);
    if (roles.typeId() != QMetaType::QVariantMap)
        return modules;
    const QVariantMap map = roles.toMap();
    for (const QString &module : membersOf(map)) {
        const QVariant entry = map.value(module);
        if (entry.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariant held = entry.toMap().value(u"role_id"_s);
        // A role id may come as a number or as text, and idText makes 7.0 and "7" equal. The
        // roleId passed in must have that same form.
        if (held.isValid() && !held.isNull() && idText(held) == roleId)
            modules.append(module);
    }
    return modules;
}

// Prefers the full name, then the email, then the fallback.
QString SuperadminUi::memberName(const QVariantMap &member, const QString &fallback)
{
    const QVariantMap user = member.value(u"user"_s).toMap();
    const QString name = user.value(u"full_name"_s).toString();
    if (!name.isEmpty())
        return name;
    const QString email = user.value(u"email"_s).toString();
    return email.isEmpty() ? fallback : email;
}

QString SuperadminUi::memberLine(const QVariantMap &member, const QString &roleId)
{
    QString line = member.value(u"user"_s).toMap().value(u"email"_s).toString();
    const QStringList modules = modulesWithRole(member, roleId);
    if (!modules.isEmpty())
        line += u" · modul "_s + modules.join(u", "_s);
    return line;
}

QString SuperadminUi::centerWebUrl(const QString &path)
{
    QString base = core::FeatureRegistry::centerWebUrl();
    // Removes every trailing slash, since the path is expected to bring its own leading one; a
    // base ending in "//" and the path "/a" still meet in a single slash.
    while (base.endsWith(u'/'))
        base.chop(1);
    return base + path;
}

// Maps the gateway's status to a card. Only the three spellings below are known; anything else, an
// empty status included, shows as disconnected.
QVariantMap SuperadminUi::waStatusView(const QString &status)
{
    const auto view = [](const QString &tone, const QString &glyph, const QString &title,
                         const QString &subtitle) {
        return QVariantMap{
            {u"tone"_s, tone}, {u"glyph"_s, glyph}, {u"title"_s, title}, {u"subtitle"_s, subtitle}};
    };
    if (status == u"connected")
        return view(u"ok"_s, u"check_circle"_s, u"Tersambung"_s,
                    u"Siap menerima kode verifikasi dari pengguna."_s);
    if (status == u"qr")
        return view(u"warn"_s, u"qr_code_2"_s, u"Menunggu pindai QR"_s,
                    u"Pindai QR di bawah dari WhatsApp nomor VELTO."_s);
    if (status == u"connecting")
        return view(u"info"_s, u"sync"_s, u"Menghubungkan…"_s,
                    u"QR akan muncul dalam beberapa detik."_s);
    return view(u"bad"_s, u"link_off"_s, u"Terputus"_s,
                u"Verifikasi WhatsApp tidak berjalan sampai nomor VELTO dipasangkan lagi."_s);
}

// Extracts the picture from an image data address. Text with another beginning, without the base64
// marker or with no bytes in it gives nothing.
std::optional<QByteArray> SuperadminUi::qrBytes(const QString &text)
{
    static const auto marker = u"base64,"_s;
    if (!text.startsWith(u"data:image/"))
        return std::nullopt;
    const qsizetype at = text.indexOf(marker);
    if (at < 0)
        return std::nullopt;
    const QByteArray data = text.mid(at + marker.size()).toLatin1();
    // With this option a single illegal character fails the whole decoding; the default would skip
    // it and return altered bytes.
    const auto decoded =
        QByteArray::fromBase64Encoding(data, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return std::nullopt;
    return decoded.decoded;
}

QString SuperadminUi::qrSource(const QString &text)
{
    const auto bytes = qrBytes(text);
    if (!bytes)
        return {};
    // The address is rebuilt from the decoded bytes alone: nothing of the server's text but the
    // picture reaches the image loader, which finds the format from the bytes themselves.
    return u"data:image/png;base64,"_s + QString::fromLatin1(bytes->toBase64());
}

// Rounds down to whole minutes, hours or days: 59 minutes stay minutes, 60 become "1 jam lalu",
// 1439 are "23 jam lalu" and 1440 "1 hari lalu". A time in the future gives a negative count and
// reads as just now, and unreadable text gives a dash.
QString SuperadminUi::ago(const QString &text)
{
    const auto when = core::Dates::parseIso(text);
    if (!when)
        return u"—"_s;
    const qint64 minutes = when->toLocalTime().secsTo(QDateTime::currentDateTime()) / 60;
    if (minutes < 1)
        return u"baru saja"_s;
    if (minutes < 60)
        return QString::number(minutes) + u" menit lalu"_s;
    if (minutes >= 1440)
        return QString::number(minutes / 1440) + u" hari lalu"_s;
    return QString::number(minutes / 60) + u" jam lalu"_s;
}

// Accepts real numbers only. numberOf alone would also turn the text "5" or a true into a count.
// Fractions are cut off, so 3.9 gives 3.
int SuperadminUi::counter(const QVariant &value)
{
    const int type = value.typeId();
    if (type != QMetaType::Double && type != QMetaType::Int && type != QMetaType::LongLong)
        return 0;
    return static_cast<int>(numberOf(value));
}

QString SuperadminUi::formatWaNumber(const QString &number)
{
    return auth::formatWaNumber(number);
}

QString SuperadminUi::verifySubtitle(const QVariantMap &state)
{
    static const auto host = u"wa.me"_s;
    const QString number = state.value(u"verify"_s).toMap().value(u"number"_s).toString();
    if (number.isEmpty())
        return u"Pasangkan nomor VELTO agar tautan "_s + host + u" di Profil mengarah ke sana."_s;
    // Compared as plain text, so the number counts as coming from the connected session only if
    // both are written the same way.
    if (number == state.value(u"phone"_s).toString())
        return u"Tujuan tautan "_s + host + u" di Profil · diambil dari sesi tersambung"_s;
    return u"Tujuan tautan "_s + host +
           u" di Profil · diatur admin VELTO ID (berbeda dari sesi tersambung)"_s;
}

// Fills the page shown in place of a switched-off feature. An unknown key still gets a page, with
// a generic name and icon.
QVariantMap SuperadminUi::featureOffView(const QString &key, const QVariant &from) const
{
    (void)m_revision;
    const core::FeatureSet &set = core::FeaturesController::instance().featureSet();
    const core::AppFeature *feature = core::FeatureRegistry::byKey(key);
    const QString name = feature ? feature->label : u"Fitur ini"_s;
    const QString target = from.isValid() && !from.isNull() ? from.toString() : QString();
    // The page offers the way back only if the flags really came from the server, the feature is
    // not off in them and there is somewhere to return to. Otherwise the button leads to Beranda.
    const bool backOn = set.fromServer && !set.isOff(key) && !target.isEmpty();
    const QString message = set.offMessage(key).value_or(QString());
    QString text;
    // Being back on outranks the admin's message, which would contradict the title; the standard
    // text is used only when there is no message.
    if (backOn)
        text = u"Fitur ini baru saja dinyalakan kembali."_s;
    else if (!message.isEmpty())
        text = message;
    else
        text = u"Fitur ini sedang dinonaktifkan oleh admin VELTO. Data Anda tetap aman dan akan "
               u"tersedia lagi saat fitur dinyalakan."_s;
    return {{u"glyph"_s, feature ? home::featureGlyph(*feature) : u"toggle_off"_s},
            {u"title"_s, name + (backOn ? u" sudah aktif lagi"_s : u" sedang tidak aktif"_s)},
            {u"text"_s, text},
            {u"backOn"_s, backOn},
            {u"button"_s, backOn ? u"Buka lagi"_s : u"Ke Beranda"_s},
            {u"buttonGlyph"_s, backOn ? u"arrow_forward"_s : u"home"_s},
            {u"target"_s, backOn ? target : u"/"_s}};
}

// Starts the refresh and returns at once without a result. The screens learn of a new feature set
// through the featureSetChanged connection made in the constructor.
void SuperadminUi::refreshFeatures(bool fresh)
{
    core::detach(core::FeaturesController::instance().refresh(fresh), lcSuperadminUi(),
                 "features refresh");
}

QVariantList SuperadminUi::homeWidgets() const
{
    (void)m_revision;
    const auto &me = core::AuthController::instance().me();
    // Null when nobody is signed in. It points into the controller's own account, so it must not
    // outlive this call.
    const core::Me *account = me ? &*me : nullptr;
    QSet<QString> visible;
    for (const core::AppFeature &feature : core::FeatureRegistry::visibleFor(
             account, core::FeaturesController::instance().featureSet()))
        visible.insert(feature.key);
    const bool staff = account && (account->user.internal || account->user.admin);
    QVariantList rows;
    // The phone's own catalogue and rule, so that the list is the one the launcher offers.
    for (const core::AndroidHomeWidget &entry : core::AndroidHomeWidget::all()) {
        // Both the visible features and the staff status go into the widget's own rule; staff
        // means internal or admin.
        if (!entry.availableFor(visible, staff))
            continue;
        // The desktop has no home screen to place a widget on, so none is ever placed.
        rows.append(QVariantMap{{u"className"_s, entry.className},
                                {u"title"_s, entry.title},
                                {u"description"_s, entry.description},
                                {u"size"_s, entry.sizeLabel},
                                {u"placed"_s, false}});
    }
    return rows;
}

// Returns the tone's position in the list, so the order is a contract with whoever reads the
// number: "bad" is 3, and reordering would recolour the pills. An unknown name is not found,
// giving -1, and is raised to 0, neutral.
int SuperadminUi::pillTone(const QString &name)
{
    static const QStringList tones{u"neutral"_s, u"ok"_s,   u"warn"_s,
                                   u"bad"_s,     u"info"_s, u"kraft"_s};
    return static_cast<int>(std::max<qsizetype>(0, tones.indexOf(name)));
}

QString SuperadminUi::pinRefusedText(const QString &title)
{
    return u"Peluncur ini tidak mendukung pasang otomatis. Tahan layar utama → Widget → Velto "
           u"Duz → \""_s +
           title + u"\"."_s;
}

} // namespace velto::superadmin
