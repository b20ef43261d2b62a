/*
 * Filters and ranks people by a typed query. foldText removes case and accents, searchTokens cuts
 * the folded text into words, and matchesPeople and peopleRank build on these to decide who is
 * kept and in what order. Query and names must pass through the same folding, or a folded query
 * would miss an accented name.
 */
#include "core/format/people_match.h"

#include <QHash>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

// Holds lower-case letters only, so foldText must lower-case before it looks anything up. Built
// once, on the first call.
const QHash<QChar, QChar> &foldTable()
{
    static const QHash<QChar, QChar> table = [] {
        QHash<QChar, QChar> map;
        const std::pair<QChar, QString> rows[] = {
            {u'a', u"áàâäãåā"_s}, {u'e', u"éèêëē"_s}, {u'i', u"íìîïī"_s}, {u'o', u"óòôöõō"_s},
            {u'u', u"úùûüū"_s},   {u'y', u"ýÿ"_s},    {u'c', u"ç"_s},     {u'n', u"ñ"_s},
        };
        for (const auto &[base, accented] : rows) {
            for (const QChar c : accented)
                map.insert(c, base);
        }
        return map;
    }();
    return table;
}

// Tokens hold only letters and digits, so none can match across this separator: the fields "an"
// and "di" do not answer the query "andi".
const QString kFieldSeparator = u" "_s + QChar(u'\0') + u" "_s;

} // namespace

QString foldText(const QString &text)
{
    QString folded = text.toLower();
    const auto &table = foldTable();
    for (QChar &c : folded) {
        // Every folded letter lies outside ASCII: most characters need no look-up.
        if (c.unicode() < 0x80)
            continue;
        if (const auto it = table.constFind(c); it != table.constEnd())
            c = *it;
    }
    return folded;
}

QStringList searchTokens(const QString &text)
{
    static const QRegularExpression separator(u"[^\\p{L}\\p{Nd}]+"_s,
                                              QRegularExpression::UseUnicodePropertiesOption);
    QStringList tokens;
    for (const QString &piece : foldText(text).split(separator, Qt::SkipEmptyParts)) {
        // Repeats are skipped before the count, so they use up none of the six places.
        if (tokens.contains(piece))
            continue;
        tokens.append(piece);
        if (tokens.size() == 6)
            break;
    }
    return tokens;
}

bool matchesPeople(const QString &query, const std::vector<std::optional<QString>> &fields)
{
    const QStringList tokens = searchTokens(query);
    if (tokens.isEmpty())
        return true;
    QStringList present;
    for (const auto &field : fields) {
        if (field)
            present.append(*field);
    }
    const QString haystack = foldText(present.join(kFieldSeparator));
    // Words may come in any order and from different fields: "budi ana" finds "Ana Budi".
    return std::all_of(tokens.cbegin(), tokens.cend(),
                       [&](const QString &token) { return haystack.contains(token); });
}

int peopleRank(const QString &query, const QString &name)
{
    const QStringList q = searchTokens(query);
    if (q.isEmpty())
        return 3;
    // Names are cut into words like the query, so punctuation does not matter: "Siti-Nur" equals
    // the query "siti nur".
    const QString n = searchTokens(name).join(u' ');
    if (n == q.join(u' '))
        return 0;
    if (n.startsWith(q.first()))
        return 1;
    // The added blanks tie the match to the start of a word: for "ana budi", "bu" gives 2 but "ud"
    // gives 3.
    if ((u' ' + n).contains(u' ' + q.first()))
        return 2;
    return 3;
}

} // namespace velto::core
