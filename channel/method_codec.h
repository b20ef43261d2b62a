#pragma once

// The method codec of the desktop channel "velto/desktop": values, method calls and reply
// envelopes in the channel's own binary format, the same bytes on every platform. Plain C++ so
// that both platform layers of the runner and the application share it.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace velto::runner {

class Value;
using ValueList = std::vector<Value>;
// Keys of a map are values too; the channel only ever uses string keys, kept in insertion order.
using ValueMap = std::vector<std::pair<Value, Value>>;

// One value the channel carries: null, bool, integer, float64, string, list or map.
class Value
{
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : m_data(b) {}
    Value(int32_t i) : m_data(int64_t{i}) {}
    Value(int64_t i) : m_data(i) {}
    Value(double d) : m_data(d) {}
    Value(const char *s) : m_data(std::string(s)) {}
    Value(std::string s) : m_data(std::move(s)) {}
    Value(ValueList l) : m_data(std::make_shared<ValueList>(std::move(l))) {}
    Value(ValueMap m) : m_data(std::make_shared<ValueMap>(std::move(m))) {}

    [[nodiscard]] bool isNull() const { return std::holds_alternative<std::monostate>(m_data); }
    [[nodiscard]] const bool *asBool() const { return std::get_if<bool>(&m_data); }
    [[nodiscard]] const int64_t *asInt() const { return std::get_if<int64_t>(&m_data); }
    [[nodiscard]] const double *asDouble() const { return std::get_if<double>(&m_data); }
    [[nodiscard]] const std::string *asString() const { return std::get_if<std::string>(&m_data); }
    [[nodiscard]] const ValueList *asList() const;
    [[nodiscard]] const ValueMap *asMap() const;
    // The value under a string key of a map, or null when absent or not a map.
    [[nodiscard]] const Value *find(const std::string &key) const;

    friend bool operator==(const Value &a, const Value &b);

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, std::shared_ptr<ValueList>,
                 std::shared_ptr<ValueMap>>
        m_data;
};

using Bytes = std::vector<uint8_t>;

// Appends the encoding of a value. An integer that fits 32 bits is written as int32, else int64.
void encodeValue(Bytes &out, const Value &value);
[[nodiscard]] Bytes encodeValue(const Value &value);
// Decodes exactly one value filling the whole buffer; nullopt for malformed or trailing bytes.
[[nodiscard]] std::optional<Value> decodeValue(const uint8_t *data, size_t size);

struct MethodCall
{
    std::string method;
    Value arguments;
};

[[nodiscard]] Bytes encodeMethodCall(const MethodCall &call);
// nullopt when the bytes are not a method name followed by one value.
[[nodiscard]] std::optional<MethodCall> decodeMethodCall(const uint8_t *data, size_t size);

// Reply envelopes: success carries one value; an error carries a code, a message and details; a
// method that is not implemented answers with the empty envelope.
[[nodiscard]] Bytes encodeSuccessEnvelope(const Value &result);
[[nodiscard]] Bytes encodeErrorEnvelope(const std::string &code, const Value &message,
                                        const Value &details);

struct Reply
{
    enum class Kind { Success, Error, NotImplemented };
    Kind kind = Kind::NotImplemented;
    Value result;     // Success
    std::string code; // Error
    Value message;    // Error
    Value details;    // Error
};

[[nodiscard]] std::optional<Reply> decodeReply(const uint8_t *data, size_t size);

} // namespace velto::runner
