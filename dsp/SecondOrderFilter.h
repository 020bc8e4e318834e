#pragma once

#include <array>

#include "dsp/ChannelPair.h"

/// H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2). The default passes audio unchanged.
template <typename T>
struct Biquad {
    std::array<T, 3> b{1, 0, 0};
    std::array<T, 3> a{1, 0, 0};
};

/// One band for all channels: its settings and the coefficients that describe it.
///
/// Every setter designs at once, so processing never does. A channel outside the bank is ignored. A subclass's
/// process() runs the channels that are on and leaves the outputs of the others untouched.
///
/// The nearer a pole lies to z = 1 or z = -1, the larger the state that stands for a given signal, up to a million
/// times. Under coefficients that move the pole away, that state would come out as a burst. So a second-order design
/// shrinks the state to fit. It never enlarges it: a state that is too small merely fills up again.
class SecondOrderFilter {
public:
    SecondOrderFilter(int type, float sampleRate, int channels, int order);
    virtual ~SecondOrderFilter() = default;

    /// Clears the processing state of every channel.
    virtual void reset() {}
    /// Designs every channel whose settings changed.
    virtual void calcCoefficients() {}

    /// A frequency at or above half the sample rate is pulled to 1 Hz below it.
    void setFrequency(int channel, float hz);
    void setGain(int channel, float gainDb);
    void setBandwidth(int channel, float octaves);
    /// On from 1.0 upwards. Clears the state of all channels.
    void setOn(int channel, float on);

    void getCoefficients(int channel, float a[3], float b[3]) const;

protected:
    template <typename T>
    using CBuffer = standardLib::CBuffer<T>;
    template <typename T>
    using CBuffer2D = standardLib::CBuffer2D<T>;

    /// Whether the caller has to design the channel: a setting differs from what it was before its setter's last call,
    /// or this is the first time, when the setting may well equal the default.
    bool takePending(int channel);

    /// Sets what getCoefficients reports, in single precision.
    template <typename T>
    void report(int channel, const Biquad<T>& biquad) {
        for (int i = 0; i < 3; ++i) {
            m_a[channel][i] = static_cast<float>(biquad.a[i]);
            m_b[channel][i] = static_cast<float>(biquad.b[i]);
        }
    }

    /// Hands `process` the channels that are on, two at a time.
    template <typename Process>
    void forEachPair(Process process) const {
        for (int first = 0; first < m_nChannels; ++first) {
            if (!m_on[first])
                continue;
            const int second = isChannel(first + 1) && m_on[first + 1] ? first + 1 : first;
            process(ChannelPair{first, second});
            first = second;
        }
    }

    /// The first-order all-pass (c + z^-1) / (1 + c z^-1), from which the first-order shelves and cuts are mixed:
    /// `mix` gets the input and the all-pass's output.
    template <typename Mix>
    static void runAllPass(ChannelPair pair, const CBuffer<float>& coefficient, CBuffer<float>& state, float** in,
                           float** out, int frames, Mix mix) {
        const FloatLanes c = pair.load(coefficient);
        FloatLanes s = pair.load(state);
        pair.run(in, out, frames, [&](FloatLanes x) {
            const FloatLanes t = c * (x - s);
            const FloatLanes allPass = s + t;
            s = x + t;
            return mix(x, allPass);
        });
        clearUnlessFinite(s);
        pair.store(s, state);
    }

    /// The distance from z = -1 within which a pole needs care; a corner of 20 kHz at 44.1 kHz lies just outside.
    /// Further out, shrinking the state for that end's sake would only roughen the bass under a sweep.
    static constexpr float kNearNyquist = 0.25f;

    static constexpr float m_fPi = 3.14159274f;
    const float m_fSampleRate;
    const float m_fRadPerHz;
    const int m_nChannels;
    const int m_nType;
    const int m_nOrder;
    CBuffer<float> m_bandwidth; ///< Octaves.
    CBuffer<float> m_omega;     ///< Radians per sample.
    CBuffer<float> m_gainDb;

private:
    bool isChannel(int channel) const { return channel >= 0 && channel < m_nChannels; }

    CBuffer<int> m_on, m_designed;
    CBuffer<float> m_prevBandwidth, m_prevOmega, m_prevGainDb;
    CBuffer2D<float> m_a, m_b;
};
