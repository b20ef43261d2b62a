#include "features/activity/activity_draft.h"

#include <nlohmann/json.hpp>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::activity {

namespace {

std::string utcText(const QDateTime &time)
{
    return time.toUTC().toString(Qt::ISODateWithMs).toStdString();
}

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
    const auto value = doubleOf(json, key);
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    const auto it = json.find(key);
    return it->is_number_float() ? static_cast<qint64>(std::trunc(*value)) : it->get<qint64>();
}

std::optional<QDateTime> timeOf(const core::Json &json, const char *key)
{
    const QDateTime time = QDateTime::fromString(textOf(json, key), Qt::ISODateWithMs);
    return time.isValid() ? std::optional(time) : std::nullopt;
}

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
    if (visibility) {
        json["visibility"] = visibility->toStdString();
    }
    return json;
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
    if (const auto it = json.find("visibility"); it != json.end() && it->is_string()) {
        draft.visibility = QString::fromStdString(it->get<std::string>());
    }
    return draft;
}

} // namespace velto::activity
