#include "channel/method_codec.h"

#include <cstring>

namespace velto::runner {
namespace {

enum Type : uint8_t {
    kNull = 0,
    kTrue = 1,
    kFalse = 2,
    kInt32 = 3,
    kInt64 = 4,
    kFloat64 = 6,
    kString = 7,
    kList = 12,
    kMap = 13,
};

// Hostile input could nest lists deep enough to exhaust the stack; real messages nest twice.
constexpr int kMaxDepth = 64;

template <typename T>
void appendLittleEndian(Bytes &out, T value)
{
    for (size_t i = 0; i < sizeof(T); ++i)
        out.push_back(static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i)));
}

void appendSize(Bytes &out, size_t size)
{
    if (size < 254) {
        out.push_back(static_cast<uint8_t>(size));
    } else if (size <= 0xffff) {
        out.push_back(254);
        appendLittleEndian(out, static_cast<uint16_t>(size));
    } else {
        out.push_back(255);
        appendLittleEndian(out, static_cast<uint32_t>(size));
    }
}

void alignTo(Bytes &out, size_t alignment)
{
    while (out.size() % alignment != 0)
        out.push_back(0);
}

// Reads from a buffer whose offsets are counted from the start of the whole message, which is
// what the alignment of float64 values refers to.
class Reader
{
public:
    Reader(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}

    [[nodiscard]] bool atEnd() const { return m_pos == m_size; }
    [[nodiscard]] size_t remaining() const { return m_size - m_pos; }

    bool byte(uint8_t &out)
    {
        if (remaining() < 1)
            return false;
        out = m_data[m_pos++];
        return true;
    }

    template <typename T>
    bool littleEndian(T &out)
    {
        if (remaining() < sizeof(T))
            return false;
        uint64_t v = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            v |= static_cast<uint64_t>(m_data[m_pos + i]) << (8 * i);
        m_pos += sizeof(T);
        out = static_cast<T>(v);
        return true;
    }

    bool size(size_t &out)
    {
        uint8_t first = 0;
        if (!byte(first))
            return false;
        if (first < 254) {
            out = first;
            return true;
        }
        if (first == 254) {
            uint16_t v = 0;
            if (!littleEndian(v))
                return false;
            out = v;
            return true;
        }
        uint32_t v = 0;
        if (!littleEndian(v))
            return false;
        out = v;
        return true;
    }

    bool align(size_t alignment)
    {
        const size_t padding = (alignment - m_pos % alignment) % alignment;
        if (remaining() < padding)
            return false;
        m_pos += padding;
        return true;
    }

    bool bytes(size_t count, std::string &out)
    {
        if (remaining() < count)
            return false;
        out.assign(reinterpret_cast<const char *>(m_data + m_pos), count);
        m_pos += count;
        return true;
    }

    bool value(Value &out, int depth);

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};

bool Reader::value(Value &out, int depth)
{
    if (depth > kMaxDepth)
        return false;
    uint8_t type = 0;
    if (!byte(type))
        return false;
    switch (type) {
    case kNull:
        out = Value();
        return true;
    case kTrue:
        out = Value(true);
        return true;
    case kFalse:
        out = Value(false);
        return true;
    case kInt32: {
        uint32_t v = 0;
        if (!littleEndian(v))
            return false;
        out = Value(static_cast<int32_t>(v));
        return true;
    }
    case kInt64: {
        uint64_t v = 0;
        if (!littleEndian(v))
            return false;
        out = Value(static_cast<int64_t>(v));
        return true;
    }
    case kFloat64: {
        uint64_t bits = 0;
        if (!align(8) || !littleEndian(bits))
            return false;
        double d = 0;
        std::memcpy(&d, &bits, sizeof d);
        out = Value(d);
        return true;
    }
    case kString: {
        size_t n = 0;
        std::string s;
        if (!size(n) || !bytes(n, s))
            return false;
        out = Value(std::move(s));
        return true;
    }
    case kList: {
        size_t n = 0;
        // Every element takes at least one byte: a count beyond the rest is a lie.
        if (!size(n) || n > remaining())
            return false;
        ValueList list;
        list.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            Value element;
            if (!value(element, depth + 1))
                return false;
            list.push_back(std::move(element));
        }
        out = Value(std::move(list));
        return true;
    }
    case kMap: {
        size_t n = 0;
        if (!size(n) || n > remaining() / 2)
            return false;
        ValueMap map;
        map.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            Value key;
            Value element;
            if (!value(key, depth + 1) || !value(element, depth + 1))
                return false;
            map.emplace_back(std::move(key), std::move(element));
        }
        out = Value(std::move(map));
        return true;
    }
    default:
        return false;
    }
}

} // namespace

const ValueList *Value::asList() const
{
    const auto *p = std::get_if<std::shared_ptr<ValueList>>(&m_data);
    return p ? p->get() : nullptr;
}

const ValueMap *Value::asMap() const
{
    const auto *p = std::get_if<std::shared_ptr<ValueMap>>(&m_data);
    return p ? p->get() : nullptr;
}

const Value *Value::find(const std::string &key) const
{
    const ValueMap *map = asMap();
    if (!map)
        return nullptr;
    for (const auto &[k, v] : *map) {
        const std::string *s = k.asString();
        if (s && *s == key)
            return &v;
    }
    return nullptr;
}

bool operator==(const Value &a, const Value &b)
{
    if (a.m_data.index() != b.m_data.index())
        return false;
    if (const ValueList *l = a.asList())
        return *l == *b.asList();
    if (const ValueMap *m = a.asMap())
        return *m == *b.asMap();
    return a.m_data == b.m_data;
}

void encodeValue(Bytes &out, const Value &value)
{
    if (value.isNull()) {
        out.push_back(kNull);
    } else if (const bool *b = value.asBool()) {
        out.push_back(*b ? kTrue : kFalse);
    } else if (const int64_t *i = value.asInt()) {
        if (*i >= INT32_MIN && *i <= INT32_MAX) {
            out.push_back(kInt32);
            appendLittleEndian(out, static_cast<uint32_t>(static_cast<int32_t>(*i)));
        } else {
            out.push_back(kInt64);
            appendLittleEndian(out, static_cast<uint64_t>(*i));
        }
    } else if (const double *d = value.asDouble()) {
        out.push_back(kFloat64);
        alignTo(out, 8);
        uint64_t bits = 0;
        std::memcpy(&bits, d, sizeof bits);
        appendLittleEndian(out, bits);
    } else if (const std::string *s = value.asString()) {
        out.push_back(kString);
        appendSize(out, s->size());
        out.insert(out.end(), s->begin(), s->end());
    } else if (const ValueList *l = value.asList()) {
        out.push_back(kList);
        appendSize(out, l->size());
        for (const Value &element : *l)
            encodeValue(out, element);
    } else if (const ValueMap *m = value.asMap()) {
        out.push_back(kMap);
        appendSize(out, m->size());
        for (const auto &[k, v] : *m) {
            encodeValue(out, k);
            encodeValue(out, v);
        }
    }
}

Bytes encodeValue(const Value &value)
{
    Bytes out;
    encodeValue(out, value);
    return out;
}

std::optional<Value> decodeValue(const uint8_t *data, size_t size)
{
    if (!data && size != 0)
        return std::nullopt;
    Reader reader(data, size);
    Value value;
    if (!reader.value(value, 0) || !reader.atEnd())
        return std::nullopt;
    return value;
}

Bytes encodeMethodCall(const MethodCall &call)
{
    Bytes out;
    encodeValue(out, Value(call.method));
    encodeValue(out, call.arguments);
    return out;
}

std::optional<MethodCall> decodeMethodCall(const uint8_t *data, size_t size)
{
    if (!data)
        return std::nullopt;
    Reader reader(data, size);
    Value method;
    MethodCall call;
    if (!reader.value(method, 0) || !method.asString() || !reader.value(call.arguments, 0) ||
        !reader.atEnd())
        return std::nullopt;
    call.method = *method.asString();
    return call;
}

Bytes encodeSuccessEnvelope(const Value &result)
{
    Bytes out{0};
    encodeValue(out, result);
    return out;
}

Bytes encodeErrorEnvelope(const std::string &code, const Value &message, const Value &details)
{
    Bytes out{1};
    encodeValue(out, Value(code));
    encodeValue(out, message);
    encodeValue(out, details);
    return out;
}

std::optional<Reply> decodeReply(const uint8_t *data, size_t size)
{
    Reply reply;
    if (size == 0)
        return reply;
    if (!data)
        return std::nullopt;
    Reader reader(data, size);
    uint8_t kind = 0;
    if (!reader.byte(kind))
        return std::nullopt;
    if (kind == 0) {
        reply.kind = Reply::Kind::Success;
        if (!reader.value(reply.result, 0) || !reader.atEnd())
            return std::nullopt;
        return reply;
    }
    if (kind != 1)
        return std::nullopt;
    reply.kind = Reply::Kind::Error;
    Value code;
    if (!reader.value(code, 0) || !code.asString() || !reader.value(reply.message, 0) ||
        !reader.value(reply.details, 0))
        return std::nullopt;
    reply.code = *code.asString();
    // An error envelope may end with one more value (a trace of where it failed); the runner
    // reads past it and keeps nothing of it.
    Value stack;
    if (!reader.atEnd() && !reader.value(stack, 0))
        return std::nullopt;
    if (!reader.atEnd())
        return std::nullopt;
    return reply;
}

} // namespace velto::runner
