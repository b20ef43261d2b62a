// Records that cross QML and come back: JavaScript holds every number as a double, and the one
// conversion back restores what the record held.
#include "core/json_variant.h"
#include "tests/support/through_qml.h"

#include <QVariantMap>

#include <limits>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::fromVariant;
using velto::core::Json;
using velto::core::toVariant;
using velto::core::variantText;
using velto::test::throughQml;

namespace {

TEST(JsonVariantThroughQml, IntegersComeBackAsIntegersAndFractionsAsFractions)
{
    const Json record = Json::parse(R"({"id":501,"salary_min":5000000,"quota":3,"version":1,
        "rate":2.5,"neg":-40,"zero":0,"signers":[{"user_id":7,"order":1}],"name":"Budi",
        "ok":true,"none":null,"limit":9007199254740992})");
    const QVariant handed = throughQml(toVariant(record));
    // The engine really hands doubles back: without the conversion's care these are 501.0.
    ASSERT_EQ(handed.toMap().value(u"id"_s).typeId(), QMetaType::Double);
    const Json back = fromVariant(handed);
    // Member order is the map's (QML maps sort their keys); values and kinds are the record's.
    EXPECT_EQ(nlohmann::json::parse(back.dump()), nlohmann::json::parse(record.dump()));
    EXPECT_TRUE(back["id"].is_number_integer());
    EXPECT_TRUE(back["signers"][0]["user_id"].is_number_integer());
    EXPECT_TRUE(back["rate"].is_number_float());
    // Strings a person or a path reads: "501", never "501.0".
    EXPECT_EQ(back["id"].dump(), "501");
    EXPECT_EQ(back["salary_min"].dump(), "5000000");
}

TEST(JsonVariantThroughQml, AJavaScriptValueHandedToAVariantParameterKeepsItsShape)
{
    // An invokable's QVariant parameter receives JavaScript objects and arrays as QJSValue.
    QJSEngine engine;
    const auto handed = [&engine](const char *script) {
        return QVariant::fromValue(engine.evaluate(QString::fromLatin1(script)));
    };
    EXPECT_EQ(fromVariant(handed("['a', 'b']")).dump(), R"(["a","b"])");
    EXPECT_EQ(fromVariant(handed("({id: 501, tags: [7, 2.5], none: null})")).dump(),
              R"({"id":501,"none":null,"tags":[7,2.5]})");
    EXPECT_EQ(fromVariant(handed("[]")).dump(), "[]");
}

TEST(JsonVariantThroughQml, ANumberBeyondExactDoublesOrNotFiniteStaysADouble)
{
    const Json back = fromVariant(QVariantMap{{u"huge"_s, 1e20},
                                              {u"past"_s, 9007199254740994.0},
                                              {u"inf"_s, std::numeric_limits<double>::infinity()}});
    EXPECT_TRUE(back["huge"].is_number_float());
    EXPECT_TRUE(back["past"].is_number_float());
    EXPECT_TRUE(back["inf"].is_number_float());
}

TEST(JsonVariantThroughQml, TheRecordsModelKeepsItsRealsReal)
{
    // A price the server sends as a real stays one where the model says so, even when whole;
    // the model's integers and keys it does not know follow the plain rule.
    const Json model = Json::parse(R"({"id":9,"price":12.5,"items":[{"qty":1,"weight":0.5}]})");
    const QVariant handed = throughQml(
        QVariantMap{{u"id"_s, 9},
                    {u"price"_s, 12.0},
                    {u"extra"_s, 4.0},
                    {u"items"_s, QVariantList{QVariantMap{{u"qty"_s, 2.0}, {u"weight"_s, 1.0}},
                                              QVariantMap{{u"qty"_s, 3.0}, {u"weight"_s, 2}}}}});
    const Json back = fromVariant(handed, model);
    EXPECT_TRUE(back["id"].is_number_integer());
    EXPECT_TRUE(back["price"].is_number_float());
    EXPECT_TRUE(back["extra"].is_number_integer());
    for (const Json &item : back["items"]) {
        EXPECT_TRUE(item["qty"].is_number_integer());
        EXPECT_TRUE(item["weight"].is_number_float());
    }
}

TEST(JsonVariantThroughQml, AValueQmlHandsBackReadsAsItsDigits)
{
    const QVariantMap handed =
        throughQml(toVariant(Json::parse(R"({"id":1000000,"small":501,"text":"A-1","f":2.5})")))
            .toMap();
    // QVariant prints a whole double as "1e+06".
    ASSERT_EQ(handed.value(u"id"_s).toString(), u"1e+06"_s);
    EXPECT_EQ(variantText(handed.value(u"id"_s)), u"1000000"_s);
    EXPECT_EQ(variantText(handed.value(u"small"_s)), u"501"_s);
    EXPECT_EQ(variantText(handed.value(u"text"_s)), u"A-1"_s);
    EXPECT_EQ(variantText(handed.value(u"f"_s)), u"2.5"_s);
    EXPECT_EQ(variantText(QVariant()), QString());
}

TEST(JsonVariantThroughQml, ARecordComesBackAsTheServersRecordWithWhatQmlChanged)
{
    // An id beyond 2^53 has no exact double; a whole real and the member order are the server's.
    const Json record = Json::parse(R"({"id":9007199254740993,"title":"Operator","salary":5000000,
        "rate":12.0,"version":1,"signers":[{"user_id":9007199254740995,"order":1}],"tags":[]})");
    const auto handed = [&](const char *script) {
        QJSEngine engine;
        engine.globalObject().setProperty(u"record"_s, engine.toScriptValue(toVariant(record)));
        const QJSValue result = engine.evaluate(QString::fromLatin1(script));
        EXPECT_FALSE(result.isError()) << result.toString().toStdString();
        return fromVariant(result.toVariant());
    };
    // Unchanged, copied or taken apart as screens do: exactly the server's text.
    EXPECT_EQ(handed("record").dump(), record.dump());
    EXPECT_EQ(handed("Object.assign({}, record)").dump(), record.dump());
    EXPECT_EQ(handed("record.signers[0]").dump(), record["signers"][0].dump());
    EXPECT_EQ(handed("[record, record]").dump(), Json::array({record, record}).dump());
    // What QML changed or added is taken as QML holds it; the rest stays the record's.
    Json edited = record;
    edited["salary"] = 6500000;
    edited["rate"] = 13.0;
    edited["note"] = "baru";
    EXPECT_EQ(handed("var r = Object.assign({}, record); r.salary = 6500000; r.rate = 13;"
                     " r.note = 'baru'; r")
                  .dump(),
              edited.dump());
    // A copy through text loses the carried record but never sends its member.
    EXPECT_FALSE(handed("JSON.parse(JSON.stringify(record))").contains("__record"));
}

TEST(JsonVariantThroughQml, AnIdBeyondExactDoublesLeavesQmlWholeAlsoOutsideItsRecord)
{
    const Json record = Json::parse(R"({"id":9007199254740993,"owner":{"id":9007199254740995},
        "edge":9007199254740992,"low":-9007199254740993,"count":3})");
    QJSEngine engine;
    engine.globalObject().setProperty(u"record"_s, engine.toScriptValue(toVariant(record)));
    const auto bare = [&engine](const char *script) {
        const QJSValue result = engine.evaluate(QString::fromLatin1(script));
        EXPECT_FALSE(result.isError()) << result.toString().toStdString();
        return result.toVariant();
    };
    // As an invokable's argument, a property or a text: the server's digits, never a neighbour.
    EXPECT_EQ(bare("record.id").toString(), u"9007199254740993"_s);
    EXPECT_EQ(bare("record.owner.id").toString(), u"9007199254740995"_s);
    EXPECT_EQ(bare("'' + record.low").toString(), u"-9007199254740993"_s);
    EXPECT_EQ(variantText(bare("record.id")), u"9007199254740993"_s);
    // What a double holds exactly stays a number QML can count with.
    EXPECT_EQ(bare("record.edge + 0").typeId(), QMetaType::Double);
    EXPECT_EQ(bare("record.count * 2").toInt(), 6);
    // Back in its record it is the server's integer; handed on alone it keeps its digits.
    EXPECT_EQ(fromVariant(bare("Object.assign({}, record)")).dump(), record.dump());
    EXPECT_EQ(variantText(bare("record").toMap(), u"id"_s), u"9007199254740993"_s);
    EXPECT_EQ(fromVariant(bare("({ref: record.id})")).dump(), R"({"ref":"9007199254740993"})");
}

TEST(JsonVariantThroughQml, OnlyRecordsCarryTheirSource)
{
    // An empty object stays empty for QML ("Object.keys(x).length === 0"), values stay bare.
    EXPECT_TRUE(toVariant(Json::object()).toMap().isEmpty());
    EXPECT_EQ(toVariant(Json::parse("[1,2]")), QVariant(QVariantList{qint64(1), qint64(2)}));
    // Two conversions of equal records are equal maps (states compare what they hand out).
    const Json record = Json::parse(R"({"id":5,"a":{"b":1}})");
    EXPECT_EQ(toVariant(record), toVariant(Json::parse(R"({"id":5,"a":{"b":1}})")));
    EXPECT_NE(toVariant(record), toVariant(Json::parse(R"({"id":6,"a":{"b":1}})")));
}

} // namespace
