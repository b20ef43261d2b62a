#pragma once

#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <vector>

namespace velto::core {

// The one way a typed query finds people: case and accents folded, every query word needed as a
// substring of the name or another field, exact names first.

// text lower-cased, then á, è, ñ and the other accented Latin vowels, ç and ñ folded to their
// base letter; other characters stay as they are.
[[nodiscard]] QString foldText(const QString &text);
// The first 6 distinct words of the folded text; words are runs of letters and digits.
[[nodiscard]] QStringList searchTokens(const QString &text);
// Whether every word of query occurs in one of fields (a query without words matches anyone).
[[nodiscard]] bool matchesPeople(const QString &query,
                                 const std::vector<std::optional<QString>> &fields);
// 0: the name is the query word for word; 1: the name begins with the first query word; 2: a
// later word of the name does; 3: anything else, or a query without words.
[[nodiscard]] int peopleRank(const QString &query, const QString &name);

// The items that match query, best first (rank, then folded name); without query words, all
// items in their order. nameOf(item) gives the name; fieldsOf(item) the other texts matched.
template <typename T, typename NameOf, typename FieldsOf>
[[nodiscard]] std::vector<T> searchPeopleList(const std::vector<T> &items, const QString &query,
                                              NameOf nameOf, FieldsOf fieldsOf)
{
    const bool hasWords = !searchTokens(query).isEmpty();
    struct Kept
    {
        const T *item;
        int rank;
        QString folded;
    };
    std::vector<Kept> kept;
    for (const T &item : items) {
        const QString name = nameOf(item);
        std::vector<std::optional<QString>> fields{name};
        for (const auto &field : fieldsOf(item))
            fields.emplace_back(field);
        if (!matchesPeople(query, fields))
            continue;
        kept.push_back(
            {&item, hasWords ? peopleRank(query, name) : 0, hasWords ? foldText(name) : QString()});
    }
    if (hasWords) {
        std::stable_sort(kept.begin(), kept.end(), [](const Kept &a, const Kept &b) {
            if (a.rank != b.rank)
                return a.rank < b.rank;
            return a.folded < b.folded;
        });
    }
    std::vector<T> result;
    result.reserve(kept.size());
    for (const Kept &entry : kept)
        result.push_back(*entry.item);
    return result;
}

} // namespace velto::core
