/*
 * Makes test signals, sends them through a processor in place and measures the result. A Stereo
 * owns both channels and lends out raw pointers; inBlocks works on its own copy and returns it,
 * and gainDb turns a recorded impulse response into the gain at one frequency.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <vector>

namespace test {

/// A stereo signal, and the array of channel pointers that processors take.
struct Stereo {
    explicit Stereo(int frames, float level = 0) : left(frames, level), right(frames, level) {}

    int frames() const { return static_cast<int>(left.size()); }
    // The pointers hold until a channel is resized or the signal goes.
    std::array<float*, 2> at(int frame = 0) { return {left.data() + frame, right.data() + frame}; }
    bool isFinite() const {
        const auto finite = [](float x) { return std::isfinite(x); };
        return std::ranges::all_of(left, finite) && std::ranges::all_of(right, finite);
    }
    bool operator==(const Stereo&) const = default;

    std::vector<float> left, right;
};

// The same seed gives the same signal; left is drawn first and right continues the sequence, so
// they differ.
inline Stereo noise(int frames, unsigned seed = 1) {
    std::minstd_rand random(seed);
    std::uniform_real_distribution<float> sample(-0.5f, 0.5f);
    Stereo signal(frames);
    for (auto* channel : {&signal.left, &signal.right})
        std::ranges::generate(*channel, [&] { return sample(random); });
    return signal;
}

/// Falls by about 3 dB per octave, like music.
inline Stereo pinkNoise(int frames) {
    Stereo signal = noise(frames);
    for (auto* channel : {&signal.left, &signal.right}) {
        float low = 0, middle = 0, high = 0;
        for (float& x : *channel) {
            // At a steady input the three smoothers settle at 50, 7.5 and 2.5 times x, so the 0.1
            // below brings the sum to 6.
            low = 0.998f * low + 0.1f * x;
            middle = 0.96f * middle + 0.3f * x;
            high = 0.6f * high + x;
            x = 0.1f * (low + middle + high);
        }
    }
    return signal;
}

inline Stereo impulse(int frames) {
    Stereo signal(frames);
    signal.left[0] = signal.right[0] = 1;
    return signal;
}

/// Sends `signal` in place through `process(channels, frames)`, in blocks of `blockSize`.
template <typename Process>
Stereo inBlocks(Stereo signal, int blockSize, Process process) {
    // The last block may be shorter: 100 frames in blocks of 64 make 64 and 36.
    for (int frame = 0; frame < signal.frames(); frame += blockSize)
        process(signal.at(frame).data(), std::min(blockSize, signal.frames() - frame));
    return signal;
}

/// The gain at one frequency, from the audio that an impulse produced.
inline double gainDb(const std::vector<float>& impulseResponse, double hz, double sampleRate) {
    const std::complex<double> turn = std::polar(1.0, -2 * std::numbers::pi * hz / sampleRate);
    std::complex<double> sum, phase = 1;
    for (const double sample : impulseResponse) {
        sum += sample * phase;
        phase *= turn;
    }
    // Silence gives minus infinity, a lone 1 gives 0 dB.
    return 20 * std::log10(std::abs(sum));
}

} // namespace test
