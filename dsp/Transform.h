#pragma once

/// Maps x0..x1 onto y0..y1 and back, linearly or with a logarithmic y, in single precision.
/// Values outside the ranges are extrapolated. The ends must differ, and a logarithmic y must be positive.
class Transform {
public:
    Transform(float x0, float x1, float y0, float y1, bool log);

    float forward(const float& x) const { return m_bLog ? forwardLog(x) : forwardLinear(x); }
    float inverse(const float& y) const { return m_bLog ? inverseLog(y) : inverseLinear(y); }
    void setRange(float x0, float x1, float y0, float y1);

private:
    float forwardLinear(float x) const;
    float forwardLog(float x) const;
    float inverseLinear(float y) const;
    float inverseLog(float y) const;
    void setRangeLinear(float x0, float x1, float y0, float y1);
    void setRangeLog(float x0, float x1, float y0, float y1);

    bool m_bLog;
    float m_fX0 = 0;
    float m_fY0 = 0; ///< Like the slope, in decades when logarithmic.
    float m_fSlope = 1;
};
