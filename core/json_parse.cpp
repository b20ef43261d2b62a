#include "core/json_parse.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace velto::core {
namespace {

// Builds the value as the library's own parser does, and stops the parse as soon as an array or
// object opens one level too deep, before anything of it is built. The parser itself keeps its
// nesting in a list, not on the stack, so only the value would ever recurse.
class DepthLimitedBuilder
{
public:
    using Builder = nlohmann::detail::json_sax_dom_parser<Json>;
    explicit DepthLimitedBuilder(Json &result) : m_builder(result, false) {}

    bool null() { return m_builder.null(); }
    bool boolean(bool value) { return m_builder.boolean(value); }
    bool number_integer(Json::number_integer_t value) { return m_builder.number_integer(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return m_builder.number_unsigned(value); }
    bool number_float(Json::number_float_t value, const Json::string_t &text)
    {
        return m_builder.number_float(value, text);
    }
    bool string(Json::string_t &value) { return m_builder.string(value); }
    bool binary(Json::binary_t &value) { return m_builder.binary(value); }
    bool start_object(std::size_t size) { return deeper() && m_builder.start_object(size); }
    bool key(Json::string_t &value) { return m_builder.key(value); }
    bool end_object()
    {
        --m_depth;
        return m_builder.end_object();
    }
    bool start_array(std::size_t size) { return deeper() && m_builder.start_array(size); }
    bool end_array()
    {
        --m_depth;
        return m_builder.end_array();
    }
    template <typename Exception>
    bool parse_error(std::size_t position, const std::string &token, const Exception &error)
    {
        return m_builder.parse_error(position, token, error);
    }

    [[nodiscard]] bool tooDeep() const { return m_tooDeep; }

private:
    bool deeper()
    {
        if (++m_depth <= kMaxJsonDepth)
            return true;
        m_tooDeep = true;
        return false;
    }

    Builder m_builder;
    int m_depth = 0;
    bool m_tooDeep = false;
};

} // namespace

Json parseJson(QByteArrayView bytes, bool *tooDeep)
{
    Json result;
    DepthLimitedBuilder builder(result);
    const char *begin = bytes.data();
    const char *end = begin + bytes.size();
    const bool parsed = Json::sax_parse(begin, end, &builder);
    if (tooDeep)
        *tooDeep = builder.tooDeep();
    if (!parsed)
        return Json(Json::value_t::discarded);
    return result;
}

Json parseJsonText(const QString &text)
{
    return parseJson(text.toUtf8());
}

Json parseJsonOrThrow(QByteArrayView bytes)
{
    Json result = parseJson(bytes);
    if (result.is_discarded())
        throw std::runtime_error("not JSON, or nested too deeply");
    return result;
}

} // namespace velto::core
