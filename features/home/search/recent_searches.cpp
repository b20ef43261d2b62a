/*
 * Each change to the recent searches reads the stored list, edits it in memory and writes it back
 * whole. No copy is held between calls, so the stored text is the only state.
 */
#include "features/home/search/recent_searches.h"

#include "core/json_parse.h"
#include "core/json_text.h"
#include "core/prefs.h"
#include "core/session_scope.h"

#include <nlohmann/json.hpp>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace velto::home::search {

namespace {

const QString &recentKey()
{
    static const QString key = QString::fromUtf16(RecentSearches::kKey);
    return key;
}

// Returns the list even when the write fails; the caller then shows entries that the next load()
// will not find. dump() sits inside the try because it throws on text that is not valid UTF-8.
QStringList recentWrite(const QStringList &list)
{
    core::Json array = core::Json::array();
    for (const QString &entry : list)
        array.push_back(core::utf8(entry));
    try {
        core::Prefs::instance().setText(recentKey(), QString::fromStdString(array.dump()));
    } catch (const std::exception &) {
        // The list stays on screen for this visit only.
    }
    return list;
}

QStringList recentWithout(QStringList list, const QString &q)
{
    list.removeIf([&](const QString &entry) { return entry.compare(q, Qt::CaseInsensitive) == 0; });
    return list;
}

} // namespace

QStringList RecentSearches::load()
{
    try {
        const auto stored = core::Prefs::instance().text(recentKey());
        const core::Json value = core::parseJsonOrThrow(stored.value_or(u"[]"_s).toUtf8());
        if (!value.is_array())
            return {};
        QStringList list;
        for (const auto &entry : value)
            list.append(core::textOf(entry));
        return list;
    } catch (const std::exception &) {
        return {};
    }
}

QStringList RecentSearches::add(const QString &q)
{
    const QString query = q.trimmed();
    if (query.size() < 2)
        return load();
    // The old entry goes before the new one is put in front, so the latest spelling wins: adding "
    // GAJI " to ["Cuti", "gaji"] gives ["GAJI", "Cuti"].
    QStringList list = recentWithout(load(), query);
    list.prepend(query);
    // An eleventh entry pushes out the oldest one.
    return recentWrite(list.mid(0, kLimit));
}

QStringList RecentSearches::remove(const QString &q)
{
    return recentWrite(recentWithout(load(), q.trimmed()));
}

void RecentSearches::clear()
{
    try {
        core::Prefs::instance().remove(recentKey());
    } catch (const std::exception &) {
        // Nothing else to do: the next load reads what is left.
    }
}

void RecentSearches::registerWithSession()
{
    // The static initialiser runs once, so repeated calls add no second handler.
    static const bool registered = [] {
        core::SessionScope::instance().add(u"search_recent"_s, [] { RecentSearches::clear(); });
        return true;
    }();
    (void)registered;
}

} // namespace velto::home::search
