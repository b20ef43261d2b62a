#pragma once

namespace velto::core {
class VovOda;
}

namespace velto::absensi {

// The main-API client the attendance screens talk through: the process client, or the one a
// test installs.
[[nodiscard]] core::VovOda &absensiApi();
// Replaces the client (tests); nullptr restores the process client.
void setAbsensiApi(core::VovOda *api);

} // namespace velto::absensi
