/*
 * Small helpers that turn members of JSON rows into text, numbers and colours, replacing what is
 * missing with a plain default so that callers need no checks.
 */
#include "features/center/marketing/record_readers.h"
#include "core/format/join_present.h"

#include "core/json_text.h"
#include "core/theme/velto_palette.h"
#include "features/center/core/center_format.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::center::marketing {

QString recordText(const Json &row, const char *key)
{
    return fmt::s(core::memberOf(row, key));
}

double recordAmount(const Json &row, const char *key)
{
    return fmt::number(core::memberOf(row, key)).value_or(0);
}

Json textOrNull(const Json &value)
{
    const std::optional<QString> text = fmt::nn(value);
    return text ? Json(core::utf8(*text)) : Json();
}

QString joinedParts(const QStringList &parts)
{
    return core::joinPresent(parts);
}

// fromRgba() keeps the alpha byte, so both colours must carry it: 0xFF112233 is opaque, while
// 0x00112233 would be fully transparent.
QColor twoTone(QRgb light, QRgb dark)
{
    return core::VeltoColors::pick(QColor::fromRgba(light), QColor::fromRgba(dark));
}

} // namespace velto::center::marketing
