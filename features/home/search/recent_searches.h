#pragma once

#include <QString>
#include <QStringList>

namespace velto::home::search {

// The user's last searches, newest first (at most 10), kept under "search_recent_v1" as a JSON
// list of texts and forgotten when the session ends. Storage failures are silent.
class RecentSearches final
{
public:
    RecentSearches() = delete;

    static constexpr int kLimit = 10;
    static constexpr char16_t kKey[] = u"search_recent_v1";

    // The stored list; empty when missing or unreadable.
    [[nodiscard]] static QStringList load();
    // Puts q (trimmed) first, dropping other entries equal to it ignoring case; a query shorter
    // than 2 characters changes nothing. Returns the list as it now stands.
    static QStringList add(const QString &q);
    // Removes every entry equal to q (trimmed) ignoring case.
    static QStringList remove(const QString &q);
    static void clear();
    // Registers the end of a session (which clears the list) with the session scope; once.
    static void registerWithSession();
};

} // namespace velto::home::search
