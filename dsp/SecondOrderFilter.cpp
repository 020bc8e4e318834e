/*
 * Stores one band's settings for each channel and turns changes into designs. A setter keeps the
 * previous value beside the new one, then calls the subclass's calcCoefficients(), which asks
 * takePending() which channels to redo. Switching a channel on or off designs nothing and clears
 * the filter state instead.
 */
#include "dsp/SecondOrderFilter.h"

#include <utility>

SecondOrderFilter::SecondOrderFilter(int type, float sampleRate, int channels, int order)
    : m_fSampleRate(sampleRate),
      m_fRadPerHz(2 * m_fPi / sampleRate),
      m_nChannels(channels),
      m_nType(type),
      m_nOrder(order),
      m_bandwidth(channels),
      m_omega(channels),
      m_gainDb(channels),
      m_on(channels),
      m_designed(channels),
      m_prevBandwidth(channels),
      m_prevOmega(channels),
      m_prevGainDb(channels),
      m_a(channels, 3),
      m_b(channels, 3) {
    m_omega.fill(20 * m_fRadPerHz);
    for (int channel = 0; channel < channels; ++channel)
        report(channel, Biquad<float>{});
}

void SecondOrderFilter::setFrequency(int channel, float hz) {
    if (!isChannel(channel))
        return;
    const float nyquist = 0.5f * m_fSampleRate;
    // At 44.1 kHz, 30 kHz becomes 22049 Hz. The corner has to stay below half the sample rate,
    // where the tan(omega / 2) of the designs has its pole.
    if (hz >= nyquist)
        hz = nyquist - 1;
    m_prevOmega[channel] = std::exchange(m_omega[channel], hz * m_fRadPerHz);
    calcCoefficients();
}

void SecondOrderFilter::setGain(int channel, float gainDb) {
    if (isChannel(channel))
        m_prevGainDb[channel] = std::exchange(m_gainDb[channel], gainDb);
    calcCoefficients();
}

void SecondOrderFilter::setBandwidth(int channel, float octaves) {
    if (isChannel(channel))
        m_prevBandwidth[channel] = std::exchange(m_bandwidth[channel], octaves);
    calcCoefficients();
}

void SecondOrderFilter::setOn(int channel, float on) {
    if (!isChannel(channel))
        return;
    m_on[channel] = std::abs(on) >= 1;
    reset();
}

void SecondOrderFilter::getCoefficients(int channel, float a[3], float b[3]) const {
    if (!isChannel(channel))
        return;
    std::copy_n(m_a[channel], 3, a);
    std::copy_n(m_b[channel], 3, b);
}

bool SecondOrderFilter::takePending(int channel) {
    // The exchange stands first because || stops at the first true operand, and m_designed must be
    // set at every call.
    return !std::exchange(m_designed[channel], 1) || m_omega[channel] != m_prevOmega[channel] ||
           m_gainDb[channel] != m_prevGainDb[channel] || m_bandwidth[channel] != m_prevBandwidth[channel];
}
