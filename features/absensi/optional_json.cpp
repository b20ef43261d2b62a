/*
 * Defines the special members here, where the JSON type is complete, because the unique_ptr behind
 * them needs that to copy or delete its value.
 */
#include "features/absensi/optional_json.h"

#include <nlohmann/json.hpp>

namespace velto::absensi {

OptionalJson::OptionalJson() = default;

OptionalJson::OptionalJson(const core::Json &value) : m_value(std::make_unique<core::Json>(value))
{}

OptionalJson::OptionalJson(const OptionalJson &other)
    : m_value(other.m_value ? std::make_unique<core::Json>(*other.m_value) : nullptr)
{}

OptionalJson::OptionalJson(OptionalJson &&other) noexcept = default;

OptionalJson &OptionalJson::operator=(const OptionalJson &other)
{
    // A copy gets its own JSON value, so later changes to either side don't show in the other.
    if (this != &other)
        m_value = other.m_value ? std::make_unique<core::Json>(*other.m_value) : nullptr;
    return *this;
}

OptionalJson &OptionalJson::operator=(OptionalJson &&other) noexcept = default;

OptionalJson::~OptionalJson() = default;

void OptionalJson::reset()
{
    m_value.reset();
}

} // namespace velto::absensi
