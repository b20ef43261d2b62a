#include "features/absensi/absensi_api.h"

#include "core/api/vov_oda.h"

namespace velto::absensi {

namespace {
core::VovOda *g_api = nullptr;
}

core::VovOda &absensiApi()
{
    return g_api ? *g_api : core::VovOda::instance();
}

void setAbsensiApi(core::VovOda *api)
{
    g_api = api;
}

} // namespace velto::absensi
