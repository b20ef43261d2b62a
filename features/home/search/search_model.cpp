/*
 * Turns search answers from the server, and the notes, reminders and features held on the device,
 * into the same kind of hit. On the device side, searchTerms() splits the query, and the resulting
 * words drive the matching, the snippets and the highlight ranges. Server hits bring their own
 * ranges through parseRanges(). Ranges of either kind can go to highlightHtml(), which cuts the
 * raw text at those offsets. The functions keep no state between calls apart from constant tables
 * and patterns.
 */
#include "features/home/search/search_model.h"

#include "core/api_path.h"
#include "core/features/feature_registry.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "core/router/route_table.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::home::search {

namespace {

const QRegularExpression &searchSpaceRuns()
{
    static const QRegularExpression spaces(u"\\s+"_s);
    return spaces;
}

std::optional<QString> searchOptionalText(const core::Json &map, const char *key)
{
    return core::memberText(map, key);
}

// Applies to notes and reminders separately, so a device search gives at most 16 hits.
constexpr int kLocalLimit = 8;
constexpr int kSnippetBefore = 40;
constexpr int kSnippetThreshold = 50;
constexpr int kSnippetLength = 140;

// The comparison is case-sensitive, so callers pass a lower-cased haystack along with the
// lower-cased terms. With no terms it is true for any text, which is why a blank query in
// localGroups() takes the first notes and reminders as they come.
bool searchContainsAll(const QString &haystack, const QStringList &terms)
{
    return std::all_of(terms.begin(), terms.end(),
                       [&](const QString &term) { return haystack.contains(term); });
}

QString searchJoinedLabels(const core::Json &note)
{
    const core::Json &labels = core::memberOf(note, "labels");
    QStringList parts;
    if (labels.is_array())
        for (const auto &label : labels)
            parts.append(core::textOf(label));
    return parts.join(u' ');
}

} // namespace

// The pointer leads into a static table and stays valid for the life of the program; callers must
// handle null for a type that is not listed.
const TypeMeta *typeMeta(const QString &type)
{
    static const std::vector<std::pair<QString, TypeMeta>> table = {
        {u"features"_s, {u"Fitur"_s, u"apps"_s, QColor(0xFFC2330D), QColor(0xFFFF7A52)}},
        {u"people"_s, {u"Karyawan"_s, u"person"_s, QColor(0xFFE23C12), QColor(0xFFFF6A3D)}},
        {u"chat"_s, {u"Pesan"_s, u"chat_bubble_outline"_s, QColor(0xFF1B744C), QColor(0xFF4CB884)}},
        {u"files"_s, {u"File"_s, u"insert_drive_file"_s, QColor(0xFF85602F), QColor(0xFFD6AE7B)}},
        {u"knowledge"_s,
         {u"Pustaka"_s, u"local_library"_s, QColor(0xFF85602F), QColor(0xFFE6C597)}},
        {u"projects"_s, {u"Projek"_s, u"work_outline"_s, QColor(0xFF0F7480), QColor(0xFF4DB8C2)}},
        {u"clients"_s, {u"Klien"_s, u"business"_s, QColor(0xFF6A4A9A), QColor(0xFFB094DD)}},
        {u"contacts"_s, {u"Kontak"_s, u"contact_phone"_s, QColor(0xFF6A4A9A), QColor(0xFFB094DD)}},
        {u"assets"_s, {u"Aset"_s, u"inventory_2"_s, QColor(0xFF0F7480), QColor(0xFF4DB8C2)}},
        {u"letters"_s, {u"Surat"_s, u"description"_s, QColor(0xFF85602F), QColor(0xFFE6C597)}},
        {u"tasks"_s, {u"Tugas"_s, u"task_alt"_s, QColor(0xFF0F7480), QColor(0xFF4DB8C2)}},
        {u"meetings"_s, {u"Meeting"_s, u"videocam"_s, QColor(0xFF2F5A9E), QColor(0xFF7FA6E6)}},
        {u"notes"_s, {u"Catatan"_s, u"sticky_note_2"_s, QColor(0xFFB2365F), QColor(0xFFEA82A3)}},
        {u"reminders"_s, {u"Pengingat"_s, u"alarm"_s, QColor(0xFFB2365F), QColor(0xFFEA82A3)}},
        {u"emails"_s, {u"Email"_s, u"mail_outline"_s, QColor(0xFF2F5A9E), QColor(0xFF7FA6E6)}},
    };
    for (const auto &[key, meta] : table)
        if (key == type)
            return &meta;
    return nullptr;
}

// Neither order nor bounds are checked here; highlightHtml() limits the ranges to the text and
// skips those it cannot use.
HitRanges parseRanges(const core::Json &value)
{
    HitRanges ranges;
    if (!value.is_array())
        return ranges;
    for (const auto &element : value) {
        // An element of another shape is passed over, but a pair with a non-number throws, which
        // also ends the parseHit() and parseGroups() calls around it.
        if (!element.is_array() || element.size() != 2)
            continue;
        if (!element[0].is_number() || !element[1].is_number())
            throw std::runtime_error("highlight range is not numeric");
        // Truncation, as the server may send fractions.
        ranges.push_back({static_cast<int>(element[0].get<double>()),
                          static_cast<int>(element[1].get<double>())});
    }
    return ranges;
}

SearchHit parseHit(const core::Json &value)
{
    SearchHit hit;
    hit.type = core::memberText(value, "type", QString());
    hit.title = core::memberText(value, "title", QString());
    hit.subtitle = searchOptionalText(value, "subtitle");
    hit.snippet = searchOptionalText(value, "snippet");
    hit.titleHl = parseRanges(core::memberOf(value, "titleHl"));
    hit.snippetHl = parseRanges(core::memberOf(value, "snippetHl"));
    hit.route = searchOptionalText(value, "route");
    const core::Json &meta = core::memberOf(value, "meta");
    if (meta.is_object()) {
        hit.meta = core::toVariant(meta).toMap();
        const core::Json &file = core::memberOf(meta, "file");
        // A "file" that is not an object leaves fileId empty, though its value is still part of
        // hit.meta.
        if (file.is_object())
            hit.fileId = core::memberText(file, "id", QString());
    }
    return hit;
}

std::vector<SearchGroupView> parseGroups(const core::Json &answer)
{
    std::vector<SearchGroupView> groups;
    const core::Json &list = core::memberOf(answer, "groups");
    // A null "groups" counts as an answer without results, whereas any other value that is not a
    // list is an error.
    if (list.is_null())
        return groups;
    if (!list.is_array())
        throw std::runtime_error("search groups are not a list");
    for (const auto &entry : list) {
        if (!entry.is_object())
            continue;
        SearchGroupView group;
        group.type = core::memberText(entry, "type", QString());
        group.label = core::memberText(entry, "label", QString());
        group.status = core::memberText(entry, "status", u"ok"_s);
        const core::Json &items = core::memberOf(entry, "items");
        if (items.is_array())
            for (const auto &item : items)
                if (item.is_object())
                    group.items.push_back(parseHit(item));
        // A group without items is kept, unlike in localGroups(), so the caller can still see a
        // status such as "timeout".
        groups.push_back(std::move(group));
    }
    return groups;
}

// "Rapat  rapat Tim" gives ["rapat", "tim"]. Pieces are never empty and hold no white space.
QStringList searchTerms(const QString &text)
{
    QStringList terms;
    for (const QString &piece : text.toLower().split(searchSpaceRuns(), Qt::SkipEmptyParts))
        if (!terms.contains(piece))
            terms.append(piece);
    return terms;
}

HitRanges highlightRanges(const QString &text, const QStringList &terms)
{
    const QString lower = text.toLower();
    HitRanges found;
    for (const QString &term : terms) {
        // An empty term would be found at the same position forever, as from would not advance.
        if (term.isEmpty())
            continue;
        qsizetype from = 0;
        while (true) {
            const qsizetype at = lower.indexOf(term, from);
            if (at < 0)
                break;
            found.push_back({static_cast<int>(at), static_cast<int>(at + term.size())});
            // The search goes on after the match, so one term never overlaps itself: "ana" in
            // "banana" is found at 1 to 4 only.
            from = at + term.size();
        }
    }
    // The ranges were collected term by term. Merging looks only at the last merged range, so they
    // must first be in order of start.
    std::stable_sort(found.begin(), found.end(),
                     [](const HitRange &a, const HitRange &b) { return a.start < b.start; });
    HitRanges merged;
    for (const HitRange &range : found) {
        // Overlapping and touching ranges become one: in "rapat", the terms "rap" (0 to 3) and
        // "pat" (2 to 5) give 0 to 5. The max keeps the longer end when one range lies inside
        // another.
        if (merged.empty() || range.start > merged.back().end)
            merged.push_back(range);
        else
            merged.back().end = std::max(merged.back().end, range.end);
    }
    return merged;
}

QString searchSnippet(const QString &text, const QStringList &terms)
{
    // White space is folded before any position is taken. Offsets into the original text therefore
    // do not fit the snippet, and highlights have to be computed on the returned string, as
    // localGroups() does.
    const QString flat = QString(text).replace(searchSpaceRuns(), u" "_s).trimmed();
    if (flat.isEmpty())
        return {};
    const QString lower = flat.toLower();
    // Becomes the earliest match of any term, whatever the order of the terms; -1 means no match
    // and leaves the snippet at the start of the text.
    qsizetype first = -1;
    for (const QString &term : terms) {
        const qsizetype at = lower.indexOf(term);
        if (at >= 0 && (first < 0 || at < first))
            first = at;
    }
    // A match at 45 keeps the start at 0, so a short lead-in is not cut. A match at 60 in a text
    // of 300 starts at 20 and ends at 160, with an ellipsis on both sides; the ellipses come on
    // top of the 140 characters.
    const qsizetype start = first > kSnippetThreshold ? first - kSnippetBefore : 0;
    const qsizetype end = std::min<qsizetype>(start + kSnippetLength, flat.size());
    QString snippet = flat.mid(start, end - start);
    if (start > 0)
        snippet.prepend(QChar(0x2026));
    if (end < flat.size())
        snippet.append(QChar(0x2026));
    return snippet;
}

std::vector<SearchGroupView> localGroups(const std::vector<core::Json> &notes,
                                         const std::vector<core::Json> &reminders,
                                         const QString &query)
{
    const QStringList terms = searchTerms(query);
    std::vector<SearchGroupView> groups;

    SearchGroupView noteGroup{u"notes"_s, u"Catatan (di perangkat)"_s, u"ok"_s, {}};
    for (const core::Json &note : notes) {
        if (static_cast<int>(noteGroup.items.size()) >= kLocalLimit)
            break;
        const QString title = core::memberText(note, "title", QString());
        const QString body = core::memberText(note, "body", QString());
        // The terms may be spread over title, body and labels. The spaces between the parts stop a
        // term from matching across a join, since terms hold no white space.
        const QString haystack = (title + u' ' + body + u' ' + searchJoinedLabels(note)).toLower();
        if (!searchContainsAll(haystack, terms))
            continue;
        SearchHit hit;
        hit.type = u"notes"_s;
        hit.title = title;
        // A blank title is replaced by the first body line with content: the body "\nBeli susu"
        // gives "Beli susu". "Catatan" remains when the body is blank too.
        if (hit.title.trimmed().isEmpty()) {
            hit.title = u"Catatan"_s;
            for (const QString &line : body.split(u'\n'))
                if (!line.trimmed().isEmpty()) {
                    hit.title = line;
                    break;
                }
        }
        hit.snippet = searchSnippet(body, terms);
        // Computed after the title is settled, so the ranges fit the replacement title as well.
        hit.titleHl = highlightRanges(hit.title, terms);
        hit.snippetHl = highlightRanges(*hit.snippet, terms);
        hit.route = core::apiPath({u"notes"_s, core::memberText(note, "id", QString())});
        noteGroup.items.push_back(std::move(hit));
    }

    SearchGroupView reminderGroup{u"reminders"_s, u"Pengingat (di perangkat)"_s, u"ok"_s, {}};
    for (const core::Json &reminder : reminders) {
        if (static_cast<int>(reminderGroup.items.size()) >= kLocalLimit)
            break;
        const QString title = core::memberText(reminder, "title", QString());
        const QString note = core::memberText(reminder, "note", QString());
        const QString category = core::memberText(reminder, "category", QString());
        // The category takes part in the match but is not copied to the hit, so a reminder found
        // by its category alone has nothing highlighted.
        if (!searchContainsAll((title + u' ' + note + u' ' + category).toLower(), terms))
            continue;
        SearchHit hit;
        hit.type = u"reminders"_s;
        hit.title = title;
        if (!note.isEmpty())
            hit.subtitle = note;
        hit.titleHl = highlightRanges(title, terms);
        hit.route = core::RouteTable::location(
            u"/reminders"_s, {{u"id"_s, core::memberText(reminder, "id", QString())}});
        reminderGroup.items.push_back(std::move(hit));
    }

    // Groups without hits are left out, so the result is empty when nothing on the device matches.
    if (!noteGroup.items.empty())
        groups.push_back(std::move(noteGroup));
    if (!reminderGroup.items.empty())
        groups.push_back(std::move(reminderGroup));
    return groups;
}

std::vector<SearchHit> featureHits(const std::vector<core::AppFeature> &features,
                                   const QString &query, int limit)
{
    std::vector<SearchHit> hits;
    const QString q = query.trimmed();
    if (q.isEmpty())
        return hits;
    const QStringList terms = searchTerms(q);
    // A query that is a feature's own name (in any case and spacing) opens that feature: it
    // leads, whatever the usage order puts before it ("Velto AI" is not the receptionist,
    // "Meeting" not the calendar whose text mentions meetings). The rest keep their order.
    static const QRegularExpression spaces(u"\\s+"_s);
    const auto plain = [](const QString &text) {
        return text.toLower().split(spaces, Qt::SkipEmptyParts).join(u' ');
    };
    // Folds case and spacing on both sides of the comparison: "  velto   AI " becomes "velto ai".
    const QString name = plain(q);
    // Two passes with opposite conditions place each feature exactly once and keep the caller's
    // order within both parts. The pointers refer to the caller's vector and are used only during
    // this call.
    std::vector<const core::AppFeature *> ordered;
    ordered.reserve(features.size());
    for (const core::AppFeature &feature : features) {
        if (plain(feature.label) == name)
            ordered.push_back(&feature);
    }
    for (const core::AppFeature &feature : features) {
        if (plain(feature.label) != name)
            ordered.push_back(&feature);
    }
    for (const core::AppFeature *entry : ordered) {
        const core::AppFeature &feature = *entry;
        // Checked before a hit is added, so a limit of 0 or less gives no hits.
        if (static_cast<int>(hits.size()) >= limit)
            break;
        // A feature with exactly the searched name still has to pass this test; the ordering only
        // decides who comes first.
        if (!feature.matches(q))
            continue;
        SearchHit hit;
        hit.type = u"features"_s;
        hit.title = feature.label;
        hit.subtitle = feature.description.isEmpty()
                           ? core::FeatureRegistry::categoryInfo(feature.category).label
                           : feature.description;
        hit.titleHl = highlightRanges(feature.label, terms);
        hit.featureKey = feature.key;
        hits.push_back(std::move(hit));
    }
    return hits;
}

// "/chat/42?focus=7" with the query "a&b" becomes "/chat/42?focus=7&q=a%26b". A route of another
// form comes back unchanged, including "/chat/42" without focus and paths with more than two
// segments.
QString chatSearchRoute(const QString &route, const QString &q)
{
    const QString query = q.trimmed();
    if (query.isEmpty())
        return route;
    const QUrl url(route, QUrl::StrictMode);
    if (!url.isValid())
        return route;
    const QStringList segments = url.path().split(u'/', Qt::SkipEmptyParts);
    QUrlQuery params(url);
    if (segments.size() != 2 || segments.first() != u"chat" || !params.hasQueryItem(u"focus"_s))
        return route;
    // An earlier "q" is dropped first, so the route carries just one.
    params.removeAllQueryItems(u"q"_s);
    // QUrlQuery reads percent sequences in its values, so the query is encoded beforehand;
    // otherwise a typed "%41" would turn into "A".
    params.addQueryItem(u"q"_s, QString::fromUtf8(QUrl::toPercentEncoding(query)));
    QUrl out = url;
    out.setQuery(params);
    return out.toString(QUrl::FullyEncoded);
}

// Expects ranges in ascending order, with offsets into the unescaped text. cursor marks how far
// the text has been written, so each character is written once, inside a highlight or outside.
QString highlightHtml(const QString &text, const HitRanges &ranges, const QColor &ink,
                      const QColor &ground)
{
    const int length = static_cast<int>(text.size());
    const QString open = u"<span style=\"color:%1;background-color:%2;font-weight:800\">"_s.arg(
        ink.name(QColor::HexRgb), ground.name(QColor::HexArgb));
    QString html;
    int cursor = 0;
    for (const HitRange &range : ranges) {
        // On a text of five characters, 3 to 99 is cut to 3 to 5, and a range wholly past the end
        // becomes empty and is skipped.
        const int start = std::clamp(range.start, 0, length);
        const int end = std::clamp(range.end, 0, length);
        // With 0 to 3 and 2 to 5 on "rapat", the second range is dropped whole and "at" stays
        // plain; the merging in highlightRanges() avoids this.
        if (start < cursor || end <= start)
            continue;
        // Each piece is escaped after it is cut. Escaping the whole text first would lengthen it,
        // as one "&" becomes five characters, and shift the offsets.
        html += text.mid(cursor, start - cursor).toHtmlEscaped();
        html += open + text.mid(start, end - start).toHtmlEscaped() + u"</span>"_s;
        cursor = end;
    }
    // Writes what follows the last highlight, or the whole text when no range was used.
    html += text.mid(cursor).toHtmlEscaped();
    // Rich text would fold runs of spaces and line breaks; plain text keeps them.
    return html.replace(u"\n"_s, u"<br>"_s);
}

} // namespace velto::home::search
