#pragma once

#include <array>

#include "controls/CPolygonFx.h"
#include "controls/PlotHandles.h"
#include "platform/kit/CControl.h"

struct PlotCurve {
    bool enabled = false;
    int lineStyle = kLineSolid;
    std::vector<CPoint> points;
    CColor color = kGreenCColor;
    float minValue = 0, maxValue = 0; ///< Drawn at the plot's bottom and top edges.
};

/// The response curve, and the handles with which the user shapes it: 20 Hz to 20 kHz across, -20 to +20 dB up.
///
/// The plot touches no parameter. It reports every move of a drag; its listener reads getDraggedValues, sets the
/// parameters and hands their stored values back through the band setters. A curve or a band that does not exist is
/// ignored.
class CEditPlot final : public ViewClass<CEditPlot, CControl> {
public:
    static constexpr std::string_view kClassName = "CEditPlot";

    /// The tags of the controls that a drag stands for: frequency and gain of each band from low to high, and after
    /// those of a mid band its bandwidth.
    using ParameterTags = std::array<long, 13>;

    CEditPlot(const CRect& size, CControlListener* listener, long tag, int numCurves, const CRect& plotRect,
              int lowHandleMaxX, int highHandleMinX, CBitmap* background, CPoint backgroundOffset);

    void initCurve(int curve, int numPoints, float minValue, float maxValue, CColor color);
    void setCurveLineStyle(int curve, int lineStyle);
    /// Spreads at least two values over the plot's width. The curve ends at the first NaN.
    void setCurveValues(int curve, const float* values, int count);

    // Gains are normalised. The handles ride on the output gain, like the curve.
    /// Leaves the bandwidth handles where they are.
    void setBand(int band, float frequencyHz, float gain);
    void setBandFrequency(int band, float frequencyHz);
    /// A band in cut mode keeps the gain that it had, and its handle sits at the output gain.
    void setBandGain(int band, float gain);
    /// `band` is a mid band or one of its bandwidth handles.
    void setBandwidth(int band, float octaves);
    void showBand(int band) { setBandVisible(band, true); }
    void hideBand(int band) { setBandVisible(band, false); }
    void setOutputGain(float gain);
    void setLowCut(bool cut) { setCut(kHandleLow, cut); }
    void setHighCut(bool cut) { setCut(kHandleHigh, cut); }

    void setParameterTags(const ParameterTags& tags) { m_editTags = tags; }
    /// Writes nothing when the last press hit no handle, and no bandwidth for the outer bands.
    void getDraggedValues(int* handle, float* frequencyHz, float* gainDb, float* bandwidthOctaves) const;
    const CPolygonFx& getHandles() const { return m_handles; }

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint where, long buttons) override;
    CMouseEventResult onMouseMoved(CPoint where, long buttons) override;
    CMouseEventResult onMouseUp(CPoint where, long buttons) override;

private:
    /// Normalised along the plot's axes.
    struct Band {
        float frequency = 0, gain = 0.5f, bandwidth = 0;
        bool cut = false;
    };

    bool isCurve(int curve) const { return curve >= 0 && curve < std::ssize(m_curves); }
    float gainOffset() const { return m_fOutputGain - 0.5f; }
    float bandHeight(int band) const;
    void placeBandwidthHandles(int band);
    void setBandVisible(int band, bool visible);
    void setCut(int band, bool cut);
    std::span<const long> tagsOf(int handle) const;
    void dragBand(int band, CPoint where, bool fine);
    void dragBandwidth(int handle, int x);

    std::vector<PlotCurve> m_curves;
    const CRect m_plotRect;
    CPolygonFx m_handles;
    std::array<Band, kNumPlotBands> m_bands;
    float m_fOutputGain = 0.5f;
    ParameterTags m_editTags{};

    int m_nDraggedHandle = kNoHandle; ///< Of the last press.
    long m_nDragButton = 0;           ///< 0 between drags.
    CPoint m_lastPoint;
    /// Where the drag has taken a band handle. The handle itself is put back on the parameters' steps after every
    /// move, and a fine move is smaller than a step.
    float m_fDragX = 0, m_fDragY = 0;
};
