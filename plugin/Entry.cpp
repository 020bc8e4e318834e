// The library's two exports.

#include "plugin/ZelPlugIn.h"

extern "C" AEffect* VSTPluginMain(audioMasterCallback audioMaster) try {
    if (!audioMaster || audioMaster(nullptr, audioMasterVersion, 0, 0, nullptr, 0) == 0)
        return nullptr;
    return createEffectInstance(audioMaster).release()->getAeffect(); // the host's close opcode deletes it
} catch (...) {
    return nullptr;
}

/// The name that older hosts look for.
extern "C" AEffect* MAIN(audioMasterCallback audioMaster) {
    return VSTPluginMain(audioMaster);
}
