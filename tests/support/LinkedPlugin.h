#pragma once

#include "plugin/ZelPlugIn.h"
#include "tests/support/Hosting.h"

namespace test {

/// An instance that is linked into the test, so that the test can reach behind the host's interface.
template <typename Plugin = ZelPlugIn>
struct LinkedPlugin : host::HostedPlugin {
    LinkedPlugin()
        : HostedPlugin([](audioMasterCallback audioMaster) {
              auto instance = std::make_unique<Plugin>(audioMaster);
              instance->setupInstance();
              return instance.release()->getAeffect();
          }) {}

    Plugin& object() const { return static_cast<Plugin&>(*static_cast<AudioEffect*>(effect().object)); }
};

} // namespace test
