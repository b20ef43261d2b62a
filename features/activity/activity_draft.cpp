/*
 * Turns a draft into JSON and back, in two ways that must agree: through a whole JSON value, and
 * through text with the two long lists handled element by element. The text writer lets toJson()
 * produce the fields before the lists, then appends the lists and the visibility by hand. The text
 * reader feeds parser events to DraftReader, which keeps the record without its list elements;
 * fromJson() then applies its usual rules to that record, and the collected lists are moved into
 * the result. A new field therefore belongs in toJson() before the lists and in fromJson().
 */
#include "features/activity/activity_draft.h"

#include "core/json_parse.h"

#include <nlohmann/json.hpp>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::activity {

namespace {

// Converting to UTC first makes the text independent of the device's zone: 10:00 at +07:00 is
// written as 03:00:00.000Z. timeOf() reads the same format back.
std::string utcText(const QDateTime &time)
{
    return time.toUTC().toString(Qt::ISODateWithMs).toStdString();
}

// A missing key, a null and a value of another type all read as empty, so callers cannot tell them
// apart.
QString textOf(const core::Json &json, const char *key)
{
    const auto it = json.find(key);
    return it != json.end() && it->is_string() ? QString::fromStdString(it->get<std::string>())
                                               : QString();
}

std::optional<double> doubleOf(const core::Json &json, const char *key)
{
    const auto it = json.find(key);
    if (it == json.end() || !it->is_number()) {
        return std::nullopt;
    }
    return it->get<double>();
}

std::optional<qint64> intOf(const core::Json &json, const char *key)
{
    // A figure no activity can have (a damaged file) reads as missing rather than as the
    // arbitrary value an out-of-range conversion gives.
    constexpr double kBound = 9.0e18;
    const auto value = doubleOf(json, key);
    if (!value || !std::isfinite(*value) || std::abs(*value) > kBound) {
        return std::nullopt;
    }
    const auto it = json.find(key);
    return it->is_number_float() ? static_cast<qint64>(std::trunc(*value)) : it->get<qint64>();
}

std::optional<QDateTime> timeOf(const core::Json &json, const char *key)
{
    // A missing key arrives here as empty text, which parses to an invalid time and so to none.
    const QDateTime time = QDateTime::fromString(textOf(json, key), Qt::ISODateWithMs);
    return time.isValid() ? std::optional(time) : std::nullopt;
}

// Reads a draft's text as core::parseJson() would build it, except that each element of the
// top-level "points" and "hr" lists is built alone, turned into its point or sample and dropped:
// a long track never stands whole as JSON values. The rest of the record is built as usual.
class DraftReader
{
public:
    using Builder = nlohmann::detail::json_sax_dom_parser<core::Json>;

    // The false turns exceptions off in the builder: a syntax error makes the parse return false
    // instead of throwing.
    explicit DraftReader(core::Json &head) : m_head(head, false) {}

    bool null()
    {
        return scalar([](Builder &b) { return b.null(); });
    }
    bool boolean(bool value)
    {
        return scalar([value](Builder &b) { return b.boolean(value); });
    }
    bool number_integer(core::Json::number_integer_t value)
    {
        return scalar([value](Builder &b) { return b.number_integer(value); });
    }
    bool number_unsigned(core::Json::number_unsigned_t value)
    {
        return scalar([value](Builder &b) { return b.number_unsigned(value); });
    }
    bool number_float(core::Json::number_float_t value, const core::Json::string_t &text)
    {
        return scalar([&](Builder &b) { return b.number_float(value, text); });
    }
    bool string(core::Json::string_t &value)
    {
        return scalar([&](Builder &b) { return b.string(value); });
    }
    bool binary(core::Json::binary_t &value)
    {
        return scalar([&](Builder &b) { return b.binary(value); });
    }
    bool key(core::Json::string_t &value)
    {
        // Depth 1 is directly inside the record, so a "points" key in some nested object starts no
        // list. The key still goes to the head builder, which is why the head ends up with the key
        // but without the elements.
        if (m_depth == 1) {
            // A key given twice keeps its last value, as in a built record.
            m_list = value == "points" ? List::Points : value == "hr" ? List::Hr : List::None;
            if (m_list == List::Points)
                points.clear();
            if (m_list == List::Hr)
                hr.clear();
        }
        return builder().key(value);
    }
    bool start_object(std::size_t size)
    {
        return open() && (m_inList ? startItem().start_object(size) : builder().start_object(size));
    }
    bool start_array(std::size_t size)
    {
        if (!open())
            return false;
        // open() has already counted this array, so depth 2 means it is the value of the list key
        // itself. The head builder is not told of it.
        if (m_depth == 2 && m_list != List::None && !m_inList) {
            m_inList = true; // the list itself: its elements come one by one
            return true;
        }
        return m_inList ? startItem().start_array(size) : builder().start_array(size);
    }
    bool end_object()
    {
        return close([](Builder &b) { return b.end_object(); });
    }
    bool end_array()
    {
        // The head builder never saw this array start, so its end must not reach it either: it
        // would close the record object instead.
        if (m_inList && m_depth == 2) {
            --m_depth;
            m_inList = false;
            m_list = List::None;
            return true;
        }
        return close([](Builder &b) { return b.end_array(); });
    }
    template <typename Exception>
    bool parse_error(std::size_t position, const std::string &token, const Exception &error)
    {
        return m_head.parse_error(position, token, error);
    }

    QList<ActPt> points;
    QList<HrSample> hr;

private:
    enum class List { None, Points, Hr };

    Builder &builder() { return m_item ? *m_item : m_head; }
    // Counts every container, including those inside list elements. Past the limit the handler
    // returns false, which ends the whole parse.
    bool open() { return ++m_depth <= core::kMaxJsonDepth; }
    Builder &startItem()
    {
        // Created by an element's outermost container and kept until that closes, so containers
        // nested in the element go on building the same value.
        if (!m_item) {
            m_value = core::Json();
            m_item.emplace(m_value, false);
        }
        return *m_item;
    }
    template <typename F>
    bool scalar(F event)
    {
        if (m_inList && m_depth == 2) {
            // A bare value in a list is neither a point nor a sample.
            return true;
        }
        return event(builder());
    }
    template <typename F>
    bool close(F event)
    {
        // The event goes out first, while builder() still names the element that is closing. A
        // point opened at depth 3 brings the depth back to 2, which marks it complete: it is
        // converted and its builder dropped. Elements that do not convert are skipped, as in
        // fromJson().
        const bool ok = event(builder());
        --m_depth;
        if (m_item && m_depth == 2) {
            m_item.reset();
            if (m_list == List::Points) {
                if (const auto point = ActPt::fromJson(m_value))
                    points.append(*point);
            } else if (const auto sample = HrSample::fromJson(m_value)) {
                hr.append(*sample);
            }
        }
        return ok;
    }

    Builder m_head;
    std::optional<Builder> m_item;
    core::Json m_value;
    // Containers open now: 1 in the record, 2 in a list, 3 in an element of it.
    int m_depth = 0;
    List m_list = List::None;
    bool m_inList = false;
};

} // namespace

core::Json ActivityDraft::toJson() const
{
    core::Json json = core::Json::object();
    json["clientId"] = clientId.toStdString();
    json["sport"] = sportKey(sport).toStdString();
    if (!title.isEmpty()) {
        json["title"] = title.toStdString();
    }
    if (!description.isEmpty()) {
        json["description"] = description.toStdString();
    }
    json["source"] = source.toStdString();
    if (!sourceApp.isEmpty()) {
        json["sourceApp"] = sourceApp.toStdString();
    }
    if (!device.isEmpty()) {
        json["device"] = device.toStdString();
    }
    json["startedAt"] = utcText(startedAt);
    if (endedAt) {
        json["endedAt"] = utcText(*endedAt);
    }
    if (movingS) {
        json["movingS"] = *movingS;
    }
    if (elapsedS) {
        json["elapsedS"] = *elapsedS;
    }
    if (distanceM) {
        // Rounded to whole units, halves away from zero: 5012.5 is stored as 5013, so a stored
        // draft does not give the fraction back.
        json["distanceM"] = std::llround(*distanceM);
    }
    if (calories) {
        json["calories"] = std::llround(*calories);
    }
    if (steps) {
        json["steps"] = *steps;
    }
    if (avgHr) {
        json["avgHr"] = *avgHr;
    }
    if (maxHr) {
        json["maxHr"] = *maxHr;
    }
    if (!points.isEmpty()) {
        core::Json list = core::Json::array();
        list.get_ref<core::Json::array_t &>().reserve(static_cast<std::size_t>(points.size()));
        for (const auto &point : points) {
            list.push_back(point.toJson());
        }
        json["points"] = std::move(list);
    }
    if (!hr.isEmpty()) {
        core::Json list = core::Json::array();
        for (const auto &sample : hr) {
            list.push_back(sample.toJson());
        }
        json["hr"] = std::move(list);
    }
    // Stays the last key: toJsonText() writes the visibility by hand after the lists, and a field
    // added below would land before them there.
    if (visibility) {
        json["visibility"] = visibility->toStdString();
    }
    return json;
}

QByteArray ActivityDraft::toJsonText() const
{
    // The fields before the lists, then the lists and the visibility after them in the order
    // toJson() writes them.
    ActivityDraft head = *this;
    // The copy shares its lists with this draft, so clearing them copies no points and leaves the
    // originals alone.
    head.points.clear();
    head.hr.clear();
    head.visibility.reset();
    std::string start = head.toJson().dump();
    // What remains is never a bare brace, since toJson() writes some fields unconditionally; each
    // later part can therefore begin with a comma.
    start.pop_back(); // the closing brace
    QByteArray text;
    // The sizes per element are estimates that spare reallocations; longer text still fits, as the
    // array grows.
    text.reserve(static_cast<qsizetype>(start.size()) + points.size() * 80 + hr.size() * 32 + 64);
    text.append(start.data(), static_cast<qsizetype>(start.size()));
    const auto appendList = [&text](const char *key, const auto &list) {
        if (list.isEmpty())
            return;
        text.append(",\"").append(key).append("\":[");
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (i > 0)
                text.append(',');
            text.append(QByteArray::fromStdString(list[i].toJson().dump()));
        }
        text.append(']');
    };
    appendList("points", points);
    appendList("hr", hr);
    // Dumped through a JSON value so that quotes and other special characters are escaped.
    if (visibility)
        text.append(",\"visibility\":")
            .append(QByteArray::fromStdString(core::Json(visibility->toStdString()).dump()));
    text.append('}');
    return text;
}

std::optional<ActivityDraft> ActivityDraft::fromJsonText(QByteArrayView text)
{
    core::Json head;
    DraftReader reader(head);
    // False on a syntax error and also when the reader itself stops at the depth limit.
    if (!core::Json::sax_parse(text.data(), text.data() + text.size(), &reader))
        return std::nullopt;
    auto draft = fromJson(head);
    if (draft) {
        // The head holds no elements for these keys, so fromJson() left both lists empty.
        draft->points = std::move(reader.points);
        draft->hr = std::move(reader.hr);
    }
    return draft;
}

std::optional<ActivityDraft> ActivityDraft::fromJson(const core::Json &json)
{
    if (!json.is_object()) {
        return std::nullopt;
    }
    const auto started = timeOf(json, "startedAt");
    if (!started) {
        return std::nullopt;
    }
    ActivityDraft draft;
    draft.clientId = textOf(json, "clientId");
    const QString sport = textOf(json, "sport");
    draft.sport = sportOf(sport);
    draft.title = textOf(json, "title");
    draft.description = textOf(json, "description");
    const QString source = textOf(json, "source");
    // Falls back to the struct's own default, so the source is not left empty.
    draft.source = source.isEmpty() ? u"manual"_s : source;
    draft.sourceApp = textOf(json, "sourceApp");
    draft.device = textOf(json, "device");
    draft.startedAt = *started;
    draft.endedAt = timeOf(json, "endedAt");
    draft.movingS = intOf(json, "movingS");
    draft.elapsedS = intOf(json, "elapsedS");
    draft.distanceM = doubleOf(json, "distanceM");
    draft.calories = doubleOf(json, "calories");
    draft.steps = intOf(json, "steps");
    if (const auto avg = intOf(json, "avgHr")) {
        draft.avgHr = static_cast<int>(*avg);
    }
    if (const auto max = intOf(json, "maxHr")) {
        draft.maxHr = static_cast<int>(*max);
    }
    if (const auto it = json.find("points"); it != json.end() && it->is_array()) {
        // One unreadable element costs only itself; the rest keep their order.
        for (const auto &item : *it) {
            if (const auto point = ActPt::fromJson(item)) {
                draft.points.append(*point);
            }
        }
    }
    if (const auto it = json.find("hr"); it != json.end() && it->is_array()) {
        for (const auto &item : *it) {
            if (const auto sample = HrSample::fromJson(item)) {
                draft.hr.append(*sample);
            }
        }
    }
    // Unlike the title, an empty text here counts as set, and toJson() writes it out again; only a
    // missing or non-text value leaves it unset.
    if (const auto it = json.find("visibility"); it != json.end() && it->is_string()) {
        draft.visibility = QString::fromStdString(it->get<std::string>());
    }
    return draft;
}

} // namespace velto::activity
