#pragma once

#include "core/json.h"

#include <memory>

namespace velto::absensi {

// A JSON value or none, held by value while the JSON type stays incomplete in headers (as
// std::optional<Json> would need it complete).
class OptionalJson final
{
public:
    OptionalJson();
    OptionalJson(const core::Json &value); // NOLINT: converts like std::optional does
    OptionalJson(const OptionalJson &other);
    OptionalJson(OptionalJson &&other) noexcept;
    OptionalJson &operator=(const OptionalJson &other);
    OptionalJson &operator=(OptionalJson &&other) noexcept;
    ~OptionalJson();

    [[nodiscard]] bool has_value() const { return m_value != nullptr; }
    explicit operator bool() const { return has_value(); }
    [[nodiscard]] const core::Json &operator*() const { return *m_value; }
    [[nodiscard]] core::Json &operator*() { return *m_value; }
    [[nodiscard]] const core::Json *operator->() const { return m_value.get(); }
    [[nodiscard]] core::Json *operator->() { return m_value.get(); }
    void reset();

private:
    std::unique_ptr<core::Json> m_value;
};

} // namespace velto::absensi
