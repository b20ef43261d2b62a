#include "features/meet/sfu/lk_engine.h"
#include "features/meet/sfu/sfu_engine.h"

// The room client library's one entry point: everything else in it stays hidden.
extern "C" __attribute__((visibility("default"))) velto::meet::sfu::Engine *
velto_sfu_create_engine(int abi, const velto::core::SfuRoomOptions *options,
                        const velto::meet::sfu::EngineConfig *config)
{
    if (abi != velto::meet::sfu::kEngineAbi || !options || !config)
        return nullptr;
    return new velto::meet::sfu::LkEngine(*options, *config);
}
