/*
 * Turns raw usage values into the Indonesian texts of the usage pages, and a router location into
 * the page it stands for. The formatters are static and keep no state besides constant name
 * tables; input they cannot read gets a fallback text, not an error. The on/off switch is not
 * stored here but read from and written to the usage tracker, whose change signal is passed on so
 * that QML also follows changes made elsewhere.
 */
#include "features/usage/usage_ui.h"

#include "core/features/feature_registry.h"
#include "core/json_variant.h"
#include "core/qml_singleton.h"
#include "core/usage/usage_tracker.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QUrl>
#include <QUrlQuery>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::usage {

namespace {

// Just the first ten characters are read, with no time zone shift: "2026-12-28T23:30:00Z" stays 28
// December on a device in any zone. Without a valid date the caller picks its own fallback.
std::optional<QDate> dayOf(const QString &text)
{
    // "2026-12-28" or a full time stamp whose date part is the day.
    QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace

UsageUi::UsageUi()
{
    connect(&core::UsageTracker::instance(), &core::UsageTracker::enabledChanged, this,
            &UsageUi::enabledChanged);
}

UsageUi &UsageUi::instance()
{
    // Held by a plain pointer, so no static destructor runs for it at exit, when objects it is
    // connected to may already be gone.
    static UsageUi *ui = new UsageUi;
    return *ui;
}

UsageUi *UsageUi::create(QQmlEngine *, QJSEngine *)
{
    return core::qmlSingleton<UsageUi>();
}

QString UsageUi::formatScreenTime(const QVariant &value)
{
    // A real number of milliseconds is truncated before it is rounded to minutes.
    const qint64 ms =
        value.isValid() && !value.isNull() ? static_cast<qint64>(value.toDouble()) : 0;
    // Negative values end here too, as does 0.9, which was cut to 0.
    if (ms <= 0)
        return u"0 m"_s;
    // The unit is chosen after rounding: 29,999 ms gives 0 minutes and "< 1 m", 30,000 ms gives "1
    // m", and 3,599,000 ms rounds up to 60 minutes and shows "1 j 0 m", not "60 m".
    const qint64 minutes = std::llround(static_cast<double>(ms) / 60000.0);
    if (minutes < 1)
        return u"< 1 m"_s;
    if (minutes < 60)
        return QString::number(minutes) + u" m"_s;
    return QString::number(minutes / 60) + u" j "_s + QString::number(minutes % 60) + u" m"_s;
}

// Tries the sources in order: the fixed names, the registered features, a path as it stands, and
// last the key itself with spaces for underscores, so an unregistered "team_report" shows as "team
// report". A fixed name therefore wins over a feature with the same key.
QString UsageUi::usageLabel(const QVariant &key)
{
    const QString text = key.isValid() && !key.isNull() ? key.toString() : QString();
    if (text.isEmpty())
        return u"Lainnya"_s;
    static const QHash<QString, QString> fixed{
        {u"home"_s, u"Beranda"_s},
        {u"work"_s, u"Kerja"_s},
        {u"profile"_s, u"Profil"_s},
        {u"login"_s, u"Login"_s},
        {u"screen_time"_s, u"Waktu layar"_s},
        {u"usage_stats"_s, u"Statistik Aplikasi"_s},
        {u"lainnya"_s, u"Lainnya"_s},
    };
    if (const auto found = fixed.constFind(text); found != fixed.cend())
        return *found;
    if (const core::AppFeature *feature = core::FeatureRegistry::byKey(text))
        return feature->label;
    if (text.startsWith(u'/'))
        return text;
    return QString(text).replace(u'_', u' ');
}

QString UsageUi::dayShort(const QString &day)
{
    const std::optional<QDate> date = dayOf(day);
    if (!date)
        return {};
    // The locale is fixed, whatever the device uses. The short name is cut to two characters, so a
    // Monday, "Sen", comes out as "Se".
    return QLocale(QLocale::Indonesian, QLocale::Indonesia).toString(*date, u"ddd"_s).left(2);
}

QString UsageUi::dayLabel(const QVariant &day)
{
    const QString text = day.toString();
    const std::optional<QDate> date = dayOf(text);
    if (!date)
        return text;
    return QLocale(QLocale::Indonesian, QLocale::Indonesia).toString(*date, u"ddd, d MMM"_s);
}

QString UsageUi::percent(const QVariant &fraction)
{
    if (!fraction.isValid() || fraction.isNull())
        return u"—"_s;
    bool ok = false;
    const double value = fraction.toDouble(&ok);
    // Text that is no number, NaN and infinity get the same dash as a missing value.
    if (!ok || !std::isfinite(value))
        return u"—"_s;
    const QLocale locale(QLocale::Indonesian, QLocale::Indonesia);
    return locale.toString(value * 100.0, 'f', 1) + locale.percent();
}

QStringList UsageUi::flowsOf(const QVariant &funnels)
{
    // A map sorts its keys; the record it carries keeps the server's order of the flows.
    QStringList flows;
    const core::Json record = core::fromVariant(funnels);
    // Input that is not an object, such as a missing record, gives an empty list.
    if (record.is_object())
        for (const auto &[flow, steps] : record.items())
            flows.append(QString::fromStdString(flow));
    return flows;
}

QString UsageUi::flowName(const QString &flow)
{
    static const QHash<QString, QString> names{
        {u"login"_s, u"Login"_s}, {u"absen"_s, u"Absen"_s}, {u"meet_join"_s, u"Gabung meeting"_s}};
    return names.value(flow, flow);
}

QString UsageUi::stepName(const QString &step)
{
    static const QHash<QString, QString> names{{u"open"_s, u"Buka"_s},
                                               {u"start"_s, u"Mulai"_s},
                                               {u"submit"_s, u"Kirim"_s},
                                               {u"success"_s, u"Berhasil"_s},
                                               {u"joined"_s, u"Masuk ruang"_s}};
    return names.value(step, step);
}

QVariantMap UsageUi::placeOf(const QString &location)
{
    const QUrl url(location);
    // Split while still encoded: a sub may hold an encoded "/".
    const QStringList segments = url.path(QUrl::FullyEncoded).split(u'/', Qt::SkipEmptyParts);
    // These values stand for "no usage page"; the branches below overwrite what the location
    // gives, so an unknown path keeps page empty.
    QVariantMap place{{u"page"_s, QString()}, {u"sub"_s, QString()}, {u"days"_s, 30}};
    if (segments == QStringList{u"screen-time"_s}) {
        place[u"page"_s] = u"time"_s;
    } else if (segments == QStringList{u"usage-stats"_s}) {
        place[u"page"_s] = u"stats"_s;
    } else if (segments.size() == 3 && segments.at(0) == u"usage-stats" &&
               segments.at(1) == u"users") {
        place[u"page"_s] = u"user"_s;
        // Decoded after the split: "/usage-stats/users/a%2Fb" has three segments and gives the sub
        // "a/b".
        place[u"sub"_s] = QUrl::fromPercentEncoding(segments.at(2).toUtf8());
        // A number is passed on as it stands, 0 or below included; UsageScreenState::setDays()
        // ignores those.
        bool ok = false;
        const int days = QUrlQuery(url).queryItemValue(u"days"_s).toInt(&ok);
        if (ok)
            place[u"days"_s] = days;
    }
    return place;
}

bool UsageUi::isEnabled() const
{
    return core::UsageTracker::instance().isEnabled();
}

void UsageUi::setEnabled(bool enabled)
{
    // Nothing is emitted here; the tracker's own signal, connected in the constructor, tells QML.
    core::UsageTracker::instance().setEnabled(enabled);
}

} // namespace velto::usage
