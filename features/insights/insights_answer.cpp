/*
 * Parses reply bytes into an object; blankness is tested before parsing, since empty input is not
 * valid JSON and would count as a failure.
 */
#include "features/insights/insights_answer.h"

#include "core/json_parse.h"

#include <nlohmann/json.hpp>

namespace velto::insights {

std::optional<core::Json> readLongAnswer(QByteArrayView bytes)
{
    if (bytes.trimmed().isEmpty())
        return core::Json::object();
    core::Json decoded = core::parseJson(bytes);
    if (decoded.is_discarded())
        return std::nullopt;
    if (!decoded.is_object())
        return core::Json::object();
    return decoded;
}

} // namespace velto::insights
