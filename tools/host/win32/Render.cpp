/*
 * Turns rendering away on Windows: it reports none and throws if asked.
 */
#include <stdexcept>

#include "tools/host/Commands.h"

bool host::canRender() {
    return false;
}

void host::render(const Options& /*options*/) {
    throw std::runtime_error("render needs libsndfile, which only the Linux build has");
}
