/*
 * Fills a parameter store directly in code, so that it can be used without a plug-in around it.
 * The constructor adds the output gain, the bands' entries and the response block, then applies
 * the caller's plain values.
 */
#pragma once

#include <initializer_list>

#include "dsp/Coeff2Transfkt.h"
#include "store/ZelOpcodes.h"

namespace test {

struct Setting {
    ParameterIndex index;
    float plain;
};

/// The equaliser's store with the product's ranges, filled without the UI description.
class EqualiserStore : public ZelOpcodes {
public:
    EqualiserStore(std::initializer_list<Setting> settings = {}) {
        add(kOutputGain, 0, -20, 20);
        for (const BandParameters& band : kBandParameters) {
            add(band.on, 0, 0, 1);
            // The low band runs from 20 to 2000 Hz, the high band from 200 to 20000, the others
            // from 20 to 20000.
            add(band.frequency, 1000, band.on == kHighOn ? 200 : 20, band.on == kLowOn ? 2000 : 20000);
            add(band.gain, 0, -20, 20);
            add(band.bandwidth, 0.5f, 0.05f, 5);
            add(band.cutMode, 0, 0, 1);
        }
        add(kResponseEntry, 0, 0, 1, sizeof(ResponseBlock));
        set(settings);
    }

    void set(std::initializer_list<Setting> settings) {
        for (const Setting& setting : settings)
            setValue(setting.index, setting.plain);
    }

    void switchAllBandsOn() {
        set({{kOutputGain, -2}, {kLowFrequency, 90}, {kMid1Frequency, 300}, {kMid2Frequency, 1800}});
        set({{kMid3Frequency, 9000}, {kHighFrequency, 7000}, {kMid2Bandwidth, 2}});
        set({{kLowGain, 4}, {kMid1Gain, -9}, {kMid2Gain, 3}, {kMid3Gain, 12}, {kHighGain, -5}});
        // Cut modes are left as they were.
        for (const BandParameters& band : kBandParameters)
            setValue(band.on, 1);
    }

private:
    // The step is 0, so plain values are stored without rounding.
    void add(int index, float value, float min, float max, int size = ParameterRecord::kFloatSize) {
        addParameter(index, value, min, max, 0, "", "", "", kStyleAutomatable, 1, size);
    }
};

} // namespace test
