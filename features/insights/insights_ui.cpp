/*
 * Turns raw JSON records into flat maps and strings that QML views can show directly, with
 * Indonesian labels, icon names and tone names already chosen. Tile and timeline methods convert
 * the incoming QVariant to Json, read its members through the shared text helpers, and replace
 * blank values with fallbacks. The methods are static and keep no state, so the singleton serves
 * only as the object QML calls them on. Tones leave here as names; color() turns such a name into
 * a QColor.
 */
#include "features/insights/insights_ui.h"

#include "core/json_text.h"
#include "core/json_variant.h"
#include "core/qml_singleton.h"
#include "features/center/core/center_format.h"
#include "features/insights/compliance_vocab.h"
#include "features/insights/insights_api.h"
#include "features/insights/tender_records.h"

#include <QDateTime>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::insights {

namespace {} // namespace

InsightsUi &InsightsUi::instance()
{
    static InsightsUi object;
    return object;
}

InsightsUi *InsightsUi::create(QQmlEngine *, QJSEngine *)
{
    return core::qmlSingleton<InsightsUi>();
}

QColor InsightsUi::color(const QString &name)
{
    return paletteColor(name);
}

// The namespace must be spelled out in the call below: inside the class the member name hides the
// free function, which takes a Json and the current time.
QVariantMap InsightsUi::tenderTile(const QVariant &tender)
{
    return velto::insights::tenderTile(core::fromVariant(tender), QDateTime::currentDateTime());
}

QVariantMap InsightsUi::complianceTile(const QVariant &value, bool showStatus)
{
    const Json item = core::fromVariant(value);
    const QString kind = textAt(item, "kind");
    const QString status = textAt(item, "status");
    const QString category = textAt(item, "category");
    const QString kindLabel = trimmedAt(item, "kind_label").isEmpty() ? complianceKindLabel(kind)
                                                                      : textAt(item, "kind_label");
    QString subtitle = kindLabel;
    // The first party that is not blank wins, in this order, and the rest are dropped: with a
    // blank client_name and holder "A", the subtitle ends in " · A" even if project_name is set.
    for (const char *key : {"client_name", "holder", "project_name"}) {
        const QString party = trimmedAt(item, key);
        if (!party.isEmpty()) {
            subtitle += u" · "_s + party;
            break;
        }
    }
    QString meta = u"Jatuh tempo "_s + center::fmt::fmtDay(trimmedAt(item, "due_date"));
    if (!trimmedAt(item, "reference_number").isEmpty())
        meta += u" · "_s + textAt(item, "reference_number");
    // Only active and review items show the days-left chip. The chip tone is filled in regardless,
    // so a view should test the chip text, not the tone.
    const bool open = status == u"active"_s || status == u"review"_s;
    const std::optional<qint64> days = intOf(core::memberOf(item, "days_left"));
    QString badge;
    QString badgeTone;
    // The status badge takes precedence. Without it, an item gets the AI badge only while it is in
    // review and its method is llm.
    if (showStatus) {
        badge = complianceStatusLabel(status);
        badgeTone = complianceStatusTone(status);
    } else if (textAt(item, "method") == u"llm"_s && status == u"review"_s) {
        badge = u"AI"_s;
        badgeTone = u"rose"_s;
    }
    return {{u"id"_s, idText(core::memberOf(item, "id"))},
            {u"icon"_s, complianceKindIcon(kind)},
            {u"tone"_s, complianceCategoryTone(category)},
            {u"title"_s, trimmedAt(item, "title").isEmpty() ? kindLabel : textAt(item, "title")},
            {u"subtitle"_s, subtitle},
            {u"meta"_s, meta},
            {u"chip"_s, open ? daysLeftLabel(days) : QString()},
            {u"chipTone"_s, daysLeftTone(days)},
            {u"badge"_s, badge},
            {u"badgeTone"_s, badgeTone}};
}

QString InsightsUi::fmtDay(const QString &day)
{
    return center::fmt::fmtDay(day);
}

QString InsightsUi::countText(const QVariant &count)
{
    // A count that isn't an integer is treated as 0 and gives an empty text, as negatives do; 999
    // prints as "999" and 1000 as "999+".
    const qint64 n = intOf(core::fromVariant(count)).value_or(0);
    if (n <= 0)
        return {};
    return n >= 1000 ? u"999+"_s : QString::number(n);
}

QVariantList InsightsUi::timeline(const QVariant &value)
{
    QVariantList out;
    for (const Json &event : center::CenterApi::rows(core::fromVariant(value))) {
        const QString actor = trimmedAt(event, "actor_name");
        const QString when = center::fmt::fmtDateTime(trimmedAt(event, "created_at"));
        // Detail stands in only when note is null; a note that is an empty string still wins and
        // shows nothing.
        Json note = core::memberOf(event, "note");
        if (note.is_null())
            note = core::memberOf(event, "detail");
        QString noteText;
        // An object is flattened into one line, skipping null and blank values: a = "x", b = null,
        // c = "y" becomes "a: x · c: y".
        if (note.is_object()) {
            QStringList parts;
            for (auto it = note.begin(); it != note.end(); ++it) {
                const QString v = it->is_null() ? QString() : core::textOf(*it);
                if (!v.trimmed().isEmpty())
                    parts.append(QString::fromStdString(it.key()) + u": "_s + v);
            }
            noteText = parts.join(u" · "_s);
        } else if (!note.is_null()) {
            noteText = core::textOf(note).trimmed().isEmpty() ? QString() : core::textOf(note);
        }
        out.append(
            QVariantMap{{u"title"_s, eventLabel(textAt(event, "action"))},
                        {u"line"_s, (actor.isEmpty() ? u"Sistem"_s : actor) + u" · "_s + when},
                        {u"note"_s, noteText}});
    }
    return out;
}

} // namespace velto::insights

#include "moc_insights_ui.cpp"
