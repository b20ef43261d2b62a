// The one parser of outside JSON refuses values nested deeper than the limit, before building
// them, and the conversions of what it lets through hold at any depth.
#include "core/api/sse_parser.h"
#include "core/json_parse.h"
#include "core/json_variant.h"

#include <QVariantList>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::core::kMaxJsonDepth;
using velto::core::parseJson;

namespace {

QByteArray arrays(int depth)
{
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

QByteArray objects(int depth)
{
    QByteArray out;
    for (int i = 0; i < depth; ++i)
        out += "{\"a\":";
    out += "1";
    out += QByteArray(depth, '}');
    return out;
}

// | input                                   | depth    | result     |
// | arrays, objects, or both mixed          | 1..256   | parsed     |
// | the same one level deeper               | 257      | refused    |
// | arrays 300,000 deep (a 600 KB frame)    | 300,000  | refused    |
// | brackets inside strings                 | 1        | parsed     |
// | broken, trailing text, empty, bad UTF-8 | -        | refused    |
TEST(JsonParse, RefusesValuesNestedDeeperThanTheLimit)
{
    struct Case
    {
        const char *name;
        QByteArray text;
        bool parsed;
        bool tooDeep;
    };
    QByteArray mixed;
    for (int i = 0; i < kMaxJsonDepth / 2; ++i)
        mixed += "[{\"k\":";
    mixed += "null";
    for (int i = 0; i < kMaxJsonDepth / 2; ++i)
        mixed += "}]";
    const std::vector<Case> cases{
        {"one", "[1]", true, false},
        {"arrays_at_limit", arrays(kMaxJsonDepth), true, false},
        {"objects_at_limit", objects(kMaxJsonDepth), true, false},
        {"mixed_at_limit", mixed, true, false},
        {"arrays_over", arrays(kMaxJsonDepth + 1), false, true},
        {"objects_over", objects(kMaxJsonDepth + 1), false, true},
        {"mixed_over", "[" + mixed + "]", false, true},
        {"huge", arrays(300'000), false, true},
        {"brackets_in_strings", "{\"a\":\"" + arrays(1000) + "\"}", true, false},
        {"scalar", "12", true, false},
        {"broken", "{\"a\":", false, false},
        {"trailing", "[1] x", false, false},
        {"empty", "", false, false},
        {"bad_utf8", "[\"\xff\"]", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bool tooDeep = !c.tooDeep;
        const Json value = parseJson(c.text, &tooDeep);
        EXPECT_EQ(!value.is_discarded(), c.parsed);
        EXPECT_EQ(tooDeep, c.tooDeep);
        if (c.parsed) {
            // What passes can be copied, dumped and handed to QML without running out of stack.
            const Json copy = value;
            EXPECT_FALSE(copy.dump().empty());
            (void)velto::core::toVariant(copy);
        }
        if (c.parsed)
            EXPECT_NO_THROW((void)velto::core::parseJsonOrThrow(c.text));
        else
            EXPECT_THROW((void)velto::core::parseJsonOrThrow(c.text), std::runtime_error);
    }
    // Stream events are read through the same parser.
    velto::core::SseEvent deep;
    deep.data = QString::fromLatin1(arrays(kMaxJsonDepth + 1));
    EXPECT_TRUE(deep.json().is_discarded());
    velto::core::SseEvent plain;
    plain.data = u"{\"a\":1}"_s;
    EXPECT_EQ(plain.json(), (Json{{"a", 1}}));
}

// A value built in code may nest deeper than any parsed one; its conversion for QML stops at the
// limit instead of overflowing the stack (it used to recurse to the bottom).
TEST(JsonParse, ConversionForQmlHoldsAtAnyDepth)
{
    Json deep = 1;
    for (int i = 0; i < 200'000; ++i) {
        Json outer = Json::array();
        outer.push_back(std::move(deep));
        deep = std::move(outer);
    }
    QVariant converted = velto::core::toVariant(deep);
    int depth = 0;
    while (converted.typeId() == QMetaType::QVariantList) {
        converted = converted.toList().value(0);
        ++depth;
    }
    EXPECT_EQ(depth, kMaxJsonDepth);
    EXPECT_FALSE(converted.isValid());
}

} // namespace
