/*
 * Pins the byte format of the method codec against hand-written bytes. A parameterized suite
 * checks each value in both directions, a second test covers method calls and reply envelopes, and
 * a third feeds the decoders malformed input that they must refuse with an empty result. The byte
 * helpers at the top build the expected messages.
 */
#include "channel/method_codec.h"

#include <gtest/gtest.h>

#include <string>

using namespace velto::runner;

namespace {

// Takes ints so that hex numbers and character literals mix freely in one list; each is cut to its
// low 8 bits.
Bytes bytes(std::initializer_list<int> list)
{
    Bytes out;
    for (int b : list)
        out.push_back(static_cast<uint8_t>(b));
    return out;
}

Bytes concat(Bytes a, const Bytes &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One case: the name becomes the test's suffix, so it must be unique and made of characters
// GoogleTest accepts.
struct Vector
{
    const char *name;
    Value value;
    Bytes encoded;
};

class CodecVectors : public ::testing::TestWithParam<Vector>
{};

TEST_P(CodecVectors, EncodesAndDecodesByteExact)
{
    const Vector &v = GetParam();
    EXPECT_EQ(encodeValue(v.value), v.encoded);
    // Decodes the expected bytes, not the encoder's output, so a mistake shared by both directions
    // cannot cancel out.
    const auto decoded = decodeValue(v.encoded.data(), v.encoded.size());
    ASSERT_TRUE(decoded.has_value());
    EXPECT_TRUE(*decoded == v.value);
}

// 300 does not fit a one-byte length and 70000 does not fit a 16-bit one, so the two strings reach
// the longer length forms.
const std::string k300(300, 'x');
const std::string k70000(70000, 'y');

// Numbers are little-endian. String lengths count UTF-8 bytes, so "hé" has length 3. Longer
// lengths carry a marker: 0xfe then 2c 01 for 300, 0xff then 70 11 01 00 for 70000. In
// listWithAlignedFloat the float's tag is byte 5, so two padding bytes bring the data to offset 8.
// The map keeps the order written here; sorted keys would put "args" before "cwd".
INSTANTIATE_TEST_SUITE_P(
    Encodings, CodecVectors,
    ::testing::Values(
        Vector{"null", Value(), bytes({0x00})}, Vector{"true", Value(true), bytes({0x01})},
        Vector{"false", Value(false), bytes({0x02})},
        Vector{"int32", Value(5), bytes({0x03, 0x05, 0x00, 0x00, 0x00})},
        Vector{"int32Negative", Value(-2), bytes({0x03, 0xfe, 0xff, 0xff, 0xff})},
        Vector{"int64", Value(int64_t{0x100000000}),
               bytes({0x04, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00})},
        Vector{"int64Negative", Value(int64_t{-0x80000001LL}),
               bytes({0x04, 0xff, 0xff, 0xff, 0x7f, 0xff, 0xff, 0xff, 0xff})},
        // The float is aligned to 8 bytes from the start of the message.
        Vector{"float64", Value(1.0),
               bytes({0x06, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xf0, 0x3f})},
        Vector{"string", Value("hé"), bytes({0x07, 0x03, 'h', 0xc3, 0xa9})},
        Vector{"emptyString", Value(""), bytes({0x07, 0x00})},
        Vector{"string300", Value(k300),
               concat(bytes({0x07, 0xfe, 0x2c, 0x01}), Bytes(k300.begin(), k300.end()))},
        Vector{"string70000", Value(k70000),
               concat(bytes({0x07, 0xff, 0x70, 0x11, 0x01, 0x00}),
                      Bytes(k70000.begin(), k70000.end()))},
        Vector{"list", Value(ValueList{Value(1), Value("a")}),
               bytes({0x0c, 0x02, 0x03, 0x01, 0x00, 0x00, 0x00, 0x07, 0x01, 'a'})},
        Vector{"listWithAlignedFloat", Value(ValueList{Value("x"), Value(1.5)}),
               bytes({0x0c, 0x02, 0x07, 0x01, 'x', 0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                      0x00, 0xf8, 0x3f})},
        Vector{"map",
               Value(ValueMap{{Value("cwd"), Value("/d")}, {Value("args"), Value(ValueList{})}}),
               bytes({0x0d, 0x02, 0x07, 0x03, 'c', 'w', 'd', 0x07, 0x02, '/', 'd', 0x07, 0x04, 'a',
                      'r', 'g', 's', 0x0c, 0x00})}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MethodCodec, MethodCallAndEnvelopes)
{
    // A call is two values back to back with no wrapper: the name as a string of 0x0b = 11 bytes,
    // then the arguments, here a single null byte.
    const Bytes call = encodeMethodCall({"takePending", Value()});
    EXPECT_EQ(call, concat(bytes({0x07, 0x0b}),
                           concat(Bytes{'t', 'a', 'k', 'e', 'P', 'e', 'n', 'd', 'i', 'n', 'g'},
                                  bytes({0x00}))));
    const auto decoded = decodeMethodCall(call.data(), call.size());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->method, "takePending");
    EXPECT_TRUE(decoded->arguments.isNull());

    EXPECT_EQ(encodeSuccessEnvelope(Value(true)), bytes({0x00, 0x01}));
    // After the leading 0x01 come code, message and details, each an ordinary encoded value; a
    // success has 0x00 and one value.
    const Bytes error = encodeErrorEnvelope("bad", Value("why"), Value());
    EXPECT_EQ(error, bytes({0x01, 0x07, 0x03, 'b', 'a', 'd', 0x07, 0x03, 'w', 'h', 'y', 0x00}));
    const auto reply = decodeReply(error.data(), error.size());
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->kind, Reply::Kind::Error);
    EXPECT_EQ(reply->code, "bad");

    // An empty reply is a valid answer of its own kind, not a decoding failure.
    const auto notImplemented = decodeReply(nullptr, 0);
    ASSERT_TRUE(notImplemented);
    EXPECT_EQ(notImplemented->kind, Reply::Kind::NotImplemented);
}

TEST(MethodCodec, RefusesMalformedInput)
{
    Bytes nested;
    // One hundred one-element lists around a null are well formed in every other way, so only a
    // depth limit can refuse them.
    for (int i = 0; i < 100; ++i) {
        nested.push_back(0x0c);
        nested.push_back(0x01);
    }
    nested.push_back(0x00);
    // Each entry breaks one rule. The list claims 0x7fffffff elements with one byte left, and
    // trailingByte holds a complete null followed by a byte that nothing consumes.
    const std::vector<std::pair<const char *, Bytes>> cases = {
        {"empty", {}},
        {"truncatedInt32", bytes({0x03, 0x01, 0x00})},
        {"unknownType", bytes({0x05, 0x00})},
        {"stringLongerThanBuffer", bytes({0x07, 0x05, 'a'})},
        {"listCountBeyondBuffer", bytes({0xc, 0xff, 0xff, 0xff, 0xff, 0x7f, 0x00})},
        {"mapMissingValue", bytes({0x0d, 0x01, 0x07, 0x01, 'k'})},
        {"trailingByte", bytes({0x00, 0x00})},
        {"floatPaddingMissing", bytes({0x06, 0x00, 0x00})},
        {"nestedTooDeep", nested},
    };
    for (const auto &[name, data] : cases)
        EXPECT_FALSE(decodeValue(data.data(), data.size())) << name;

    // Both values are well formed, the int32 1 and a null, but a method name has to be a string.
    const Bytes notAString = bytes({0x03, 0x01, 0x00, 0x00, 0x00, 0x00});
    EXPECT_FALSE(decodeMethodCall(notAString.data(), notAString.size()));
    EXPECT_FALSE(decodeValue(nullptr, 3));
    // An envelope starts with 0x00 or 0x01, so 0x02 is refused although a valid null follows.
    const Bytes badEnvelope = bytes({0x02, 0x00});
    EXPECT_FALSE(decodeReply(badEnvelope.data(), badEnvelope.size()));
}

} // namespace
