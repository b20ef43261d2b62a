#include "core/json_variant.h"

#include <QVariantList>
#include <QVariantMap>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::core::toVariant;

namespace {

// QML tells whole numbers from fractions by the variant's type, and null from an empty text.
TEST(JsonVariant, KeepsNumberKindsNullAndNesting)
{
    const QVariant value = toVariant(Json::parse(
        R"({"i":12,"big":9007199254740993,"f":12.0,"s":"x","b":false,"n":null,"l":[1,{"k":"v"}]})"));
    const QVariantMap map = value.toMap();
    // A whole number stays an integer (signed or not, as the parser read it), never a double.
    EXPECT_TRUE(map[u"i"_s].typeId() == QMetaType::LongLong ||
                map[u"i"_s].typeId() == QMetaType::ULongLong);
    EXPECT_EQ(map[u"i"_s].toLongLong(), 12);
    // Past 2^53 no double holds it: QML gets its digits, which C++ still reads whole.
    EXPECT_EQ(map[u"big"_s], u"9007199254740993"_s);
    EXPECT_EQ(map[u"big"_s].toLongLong(), 9007199254740993LL);
    EXPECT_EQ(map[u"f"_s].typeId(), QMetaType::Double);
    EXPECT_EQ(map[u"s"_s], u"x"_s);
    EXPECT_EQ(map[u"b"_s].typeId(), QMetaType::Bool);
    EXPECT_TRUE(map.contains(u"n"_s));
    EXPECT_FALSE(map[u"n"_s].isValid());
    const QVariantList list = map[u"l"_s].toList();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[1].toMap()[u"k"_s], u"v"_s);
}

} // namespace
