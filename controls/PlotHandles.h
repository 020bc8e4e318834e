#pragma once

/// The points of the response plot. A band's number is that of its handle.
enum PlotHandle : int {
    kNoHandle = -1,
    kHandleLow,
    kHandleMid1,
    kHandleMid2,
    kHandleMid3,
    kHandleHigh,
    kHandleMid1Lower,
    kHandleMid1Upper,
    kHandleMid2Lower,
    kHandleMid2Upper,
    kHandleMid3Lower,
    kHandleMid3Upper,
    kNumPlotHandles,
};

inline constexpr int kNumPlotBands = kHandleHigh + 1;

constexpr bool isBandHandle(int handle) {
    return handle >= kHandleLow && handle <= kHandleHigh;
}

constexpr bool isMidBand(int band) {
    return band >= kHandleMid1 && band <= kHandleMid3;
}

/// The bandwidth handles of a mid band.
constexpr int lowerHandleOf(int band) {
    return kHandleMid1Lower + 2 * (band - kHandleMid1);
}

constexpr int upperHandleOf(int band) {
    return lowerHandleOf(band) + 1;
}

/// The band that a handle of either kind belongs to, or kNoHandle.
constexpr int bandOfHandle(int handle) {
    if (handle >= kHandleMid1Lower && handle < kNumPlotHandles)
        return kHandleMid1 + (handle - kHandleMid1Lower) / 2;
    return isBandHandle(handle) ? handle : kNoHandle;
}
