/*
 * Holds the interface preferences in memory and mirrors them to Prefs under four fixed keys.
 * init() fills the fields from the store, and the setters then change the field, signal QML where
 * a property is affected, and write to the store last. Listeners therefore see a new value even
 * when the write after it throws. Tips are stored as JSON text, tours as a sorted string list.
 */
#include "core/settings/app_settings.h"

#include "core/json_parse.h"
#include "core/json_text.h"
#include "core/prefs.h"
#include "core/qml_singleton.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

Q_LOGGING_CATEGORY(lcSettings, "velto.settings")

const QString kThemeModeKey = u"ui_theme_mode"_s;
const QString kReduceMotionKey = u"ui_reduce_motion"_s;
const QString kToursKey = u"ui_tour_done_v1"_s;
const QString kTipsKey = u"ui_tips_seen_v1"_s;

AppSettings *g_appSettingsOverride = nullptr;

// A JSON array's elements in their text form; anything else is no tips at all.
QStringList decodeTips(const QString &text)
{
    try {
        const auto json = parseJsonOrThrow(text.toUtf8());
        if (!json.is_array())
            return {};
        QStringList out;
        for (const auto &element : json) {
            const QString id = textOf(element);
            // Keeps the first of equal entries, so ["a","b","a"] loads as a, b and the order of
            // dismissal survives.
            if (!out.contains(id))
                out.append(id);
        }
        return out;
    } catch (const std::exception &) {
        // Text that does not parse counts as no tips, so init() can still finish.
        return {};
    }
}

QString encodeTips(const QStringList &tips)
{
    auto json = nlohmann::ordered_json::array();
    for (const auto &id : tips)
        json.push_back(id.toStdString());
    return QString::fromStdString(json.dump());
}

} // namespace

AppSettings::AppSettings(QObject *parent) : QObject(parent) {}

AppSettings &AppSettings::instance()
{
    static AppSettings settings(nullptr);
    // The override is a borrowed pointer: whoever installs it must keep it alive until another, or
    // nullptr, takes its place.
    return g_appSettingsOverride ? *g_appSettingsOverride : settings;
}

void AppSettings::setInstance(AppSettings *settings)
{
    g_appSettingsOverride = settings;
}

AppSettings *AppSettings::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingleton<AppSettings>();
}

QString AppSettings::modeName(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::Light:
        return u"light"_s;
    case ThemeMode::Dark:
        return u"dark"_s;
    case ThemeMode::System:
        break;
    }
    return u"system"_s;
}

void AppSettings::init()
{
    auto &prefs = Prefs::instance();
    // Matches the spellings modeName() writes; an absent or unknown text becomes System, so "Dark"
    // with a capital is not dark.
    const QString mode = prefs.text(kThemeModeKey).value_or(QString());
    const ThemeMode themeMode = mode == u"light"_s  ? ThemeMode::Light
                                : mode == u"dark"_s ? ThemeMode::Dark
                                                    : ThemeMode::System;
    if (themeMode != m_themeMode) {
        m_themeMode = themeMode;
        Q_EMIT themeModeChanged();
    }
    const bool reduce = prefs.boolean(kReduceMotionKey).value_or(false);
    if (reduce != m_reduceMotion) {
        m_reduceMotion = reduce;
        Q_EMIT reduceMotionChanged();
    }
    // Stored tours join those already in the set, whereas the stored tips below replace the whole
    // list.
    for (const auto &id : prefs.stringList(kToursKey).value_or(QStringList()))
        m_toursDone.insert(id);
    m_tipsSeen = decodeTips(prefs.text(kTipsKey).value_or(u"[]"_s));
    Q_EMIT tipsSeenChanged();
}

void AppSettings::setThemeMode(ThemeMode mode)
{
    if (mode != m_themeMode) {
        m_themeMode = mode;
        Q_EMIT themeModeChanged();
    }
    // Written even when the mode is unchanged, so calling again after a failed write tries the
    // store once more.
    Prefs::instance().setText(kThemeModeKey, modeName(mode));
}

void AppSettings::setReduceMotion(bool on)
{
    if (on == m_reduceMotion)
        return;
    m_reduceMotion = on;
    Q_EMIT reduceMotionChanged();
    Prefs::instance().setBool(kReduceMotionKey, on);
}

bool AppSettings::tourDone(const QString &id) const
{
    return m_toursDone.contains(id);
}

void AppSettings::markTourDone(const QString &id)
{
    if (m_toursDone.contains(id))
        return;
    m_toursDone.insert(id);
    // QSet iterates in no defined order; sorting makes the same set of tours always store the same
    // list.
    QStringList all(m_toursDone.begin(), m_toursDone.end());
    all.sort();
    Prefs::instance().setStringList(kToursKey, all);
}

void AppSettings::markTipSeen(const QString &id)
{
    if (m_tipsSeen.contains(id))
        return;
    m_tipsSeen.append(id);
    Q_EMIT tipsSeenChanged();
    try {
        // The whole list is rewritten for each new tip. If that fails, the tip still counts as
        // seen until the process ends.
        Prefs::instance().setText(kTipsKey, encodeTips(m_tipsSeen));
    } catch (const std::exception &e) {
        qCWarning(lcSettings) << "storing dismissed tips failed:" << e.what();
    }
}

void AppSettings::resetOnboarding()
{
    m_toursDone.clear();
    m_tipsSeen.clear();
    Q_EMIT tipsSeenChanged();
    auto &prefs = Prefs::instance();
    prefs.remove(kToursKey);
    prefs.remove(kTipsKey);
}

} // namespace velto::core

#include "moc_app_settings.cpp"
