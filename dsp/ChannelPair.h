#pragma once

#include <cmath>

#include "dsp/standardLib/CBuffer.h"
#include "dsp/standardLib/CBuffer2D.h"

// One vector register. Only the first two lanes carry audio; the others stay zero.
using FloatLanes = float __attribute__((vector_size(16)));
using DoubleLanes = double __attribute__((vector_size(16)));

inline FloatLanes makeLanes(float first, float second) {
    return FloatLanes{first, second};
}

inline DoubleLanes makeLanes(double first, double second) {
    return DoubleLanes{first, second};
}

inline DoubleLanes widen(FloatLanes lanes) {
    return DoubleLanes{lanes[0], lanes[1]};
}

inline FloatLanes narrow(DoubleLanes lanes) {
    return FloatLanes{static_cast<float>(lanes[0]), static_cast<float>(lanes[1])};
}

/// Clears the whole state of a channel in which a NaN or an infinity got caught, which would otherwise stay for good.
template <typename... Lanes>
void clearUnlessFinite(Lanes&... state) {
    for (const int lane : {0, 1}) {
        if (!(std::isfinite(state[lane]) && ...))
            ((state[lane] = 0), ...);
    }
}

/// Two channels that a filter runs side by side, in the lanes of one vector.
///
/// A recursion waits for its own previous result, not for the arithmetic units, so the second channel comes almost
/// free. Each lane computes exactly what scalar code would. A channel without a partner fills both lanes.
struct ChannelPair {
    int first, second;

    /// Element `offset` of each channel's `stride` elements.
    template <typename T>
    auto load(const standardLib::CBuffer<T>& buffer, int stride = 1, int offset = 0) const {
        return makeLanes(buffer[first * stride + offset], buffer[second * stride + offset]);
    }

    template <typename T>
    auto load(const standardLib::CBuffer2D<T>& buffer, int column) const {
        return makeLanes(buffer[first][column], buffer[second][column]);
    }

    template <typename Lanes, typename T>
    void store(Lanes lanes, standardLib::CBuffer<T>& buffer, int stride = 1, int offset = 0) const {
        buffer[first * stride + offset] = lanes[0];
        buffer[second * stride + offset] = lanes[1];
    }

    /// Sends every frame through `step`, which maps input lanes to output lanes. Works in place.
    template <typename Step>
    void run(float** in, float** out, int frames, Step step) const {
        const float *inFirst = in[first], *inSecond = in[second];
        float *outFirst = out[first], *outSecond = out[second];
        for (int frame = 0; frame < frames; ++frame) {
            const FloatLanes y = step(makeLanes(inFirst[frame], inSecond[frame]));
            outFirst[frame] = y[0];
            outSecond[frame] = y[1];
        }
    }
};
