/*
 * Runs an equalizer's window, in which a plot with draggable band handles and a response curve
 * mirrors the knobs and number displays. Stored values reach the plot through setParameter, and
 * idle redraws the curve when its store entry has changed. A drag takes the way back: valueChanged
 * reads the plot and sends normalized values to the effect. The tags and the plot must exist
 * before the base builds its controls, because its first sweep of values already uses them.
 */
#include "editor/ZelEditor.h"

#include "controls/Geometry.h"
#include "platform/system/Text.h"
#include "platform/vst/AudioEffectX.h"

namespace {

// Band numbers are handed to the plot as they are, so both numberings must agree.
static_assert(int{kNumBands} == kNumPlotBands && int{kBandLow} == kHandleLow && int{kBandHigh} == kHandleHigh);

constexpr CRect kPlotView{25, 47, 330, 153};
constexpr int kLowHandleMaxX = 231;  // 2000 Hz
constexpr int kHighHandleMinX = 136; // 200 Hz
constexpr int kPlotBackgroundId = 1001;
constexpr int kResponseCurve = 0;
constexpr CColor kCurveColor{216, 216, 216};

/// What follows "Knob" and "Dsp" in the names of a parameter's two controls; empty for a switch.
std::string nameOf(ParameterRole role) {
    // Indexed by band number: band 1 with kFrequency gives "Mid1Freq", and so the controls
    // "KnobMid1Freq" and "DspMid1Freq".
    constexpr const char* kBandNames[kNumBands] = {"Low", "Mid1", "Mid2", "Mid3", "High"};
    switch (role.kind) {
        case ParameterKind::kOutputGain:
            return "OutGain";
        case ParameterKind::kFrequency:
            return kBandNames[role.band] + std::string("Freq");
        case ParameterKind::kGain:
            return kBandNames[role.band] + std::string("Gain");
        case ParameterKind::kBandwidth:
            return kBandNames[role.band] + std::string("Q");
        default:
            return "";
    }
}

std::string withUnit(float value, ParameterKind kind) {
    if (kind == ParameterKind::kFrequency)
        return sys::formatFixed(value, 2, 0) + " Hz";
    if (kind == ParameterKind::kBandwidth)
        return sys::formatFixed(value, 2, 2) + " oct";
    return sys::formatFixed(value, 2, 1) + " dB";
}

} // namespace

ZelEditor::ZelEditor(AudioEffectX* effect, COpcodesBasis* opcodes, const UIResourceSet* resources)
    : CEditorBasis(effect, opcodes, resources) {
    m_nVstParameters = kNumControlsVST;
    m_szShortName = "Vantor2";
    AEffGUIEditor::setKnobMode(kLinearMode);
    // Tags are positions in the control table, which a new load may change, so createControls
    // looks them up again.
    findTags();
    sys::initNativeControls();
}

ZelEditor::~ZelEditor() {
    // Called here because the base's destructor can no longer reach this override.
    ZelEditor::close();
}

void ZelEditor::close() {
    CEditorBasis::close();
    if (!isOpen()) // the host may have opened it again meanwhile
        m_pPlot = nullptr;
}

bool ZelEditor::createControls() {
    // Before the base gives the controls their first values, which already need the units and the cut modes.
    findTags();
    // setParameter uses m_pPlot without a null test, so the plot must stand before the base sweeps
    // the values.
    createPlot();
    const bool created = CEditorBasis::createControls();
    setAboutCaptions({0, 265, 312, 278}, {0, 282, 312, 295}, kBlackCColor, 1, 0);
    setKnobMode(kLinearMode);
    return created;
}

void ZelEditor::findTags() {
    m_nPlotTag = findControlIndex("TFPlot");
    m_nResetTag = findControlIndex("ResetBut");
    for (int parameter = 0; parameter < kNumControlsVST; ++parameter) {
        const std::string name = nameOf(roleOf(parameter));
        // A switch gets -1, for which controlAt answers null.
        m_nKnobTags[parameter] = name.empty() ? -1 : findControlIndex(("Knob" + name).c_str());
        m_nDisplayTags[parameter] = name.empty() ? -1 : findControlIndex(("Dsp" + name).c_str());
    }
}

/// The handles find their places when the base sweeps setParameter over the store.
void ZelEditor::createPlot() {
    const ControlRecord* place = findControlRecord("TFPlot");
    const CRect area = place ? CRect::fromSize(place->x, place->y, place->width, place->height) : CRect{};
    m_pPlot = makeShared<CEditPlot>(kPlotView, this, m_nPlotTag, 1, area, kLowHandleMaxX, kHighHandleMinX,
                                    m_bitmaps.getBitmap(kPlotBackgroundId), kPlotView.topLeft());
    m_pPlot->initCurve(kResponseCurve, kNumResponsePoints, -20, 20, kCurveColor);
    showResponse();

    CEditPlot::ParameterTags tags{};
    auto* tag = tags.begin();
    // Tags follow one another by band as frequency, gain and bandwidth; a band without a bandwidth
    // takes two places, not three.
    for (const BandParameters& band : kBandParameters) {
        *tag++ = m_nKnobTags[band.frequency];
        *tag++ = m_nKnobTags[band.gain];
        if (band.bandwidth != kNoParameter)
            *tag++ = m_nKnobTags[band.bandwidth];
    }
    m_pPlot->setParameterTags(tags);

    getFrame()->addView(m_pPlot);
    // The plot takes the slot of its record, so the record's type must be one for which the
    // factory makes nothing, or the base would overwrite it.
    if (place)
        m_ppControls.at(m_nPlotTag) = m_pPlot;
}

void ZelEditor::showResponse() {
    m_pOpcodes->getDataAndClear(kResponseEntry, m_response.data(), sizeof m_response, 0);
    m_pPlot->setCurveValues(kResponseCurve, m_response.data(), kNumResponsePoints);
    m_pPlot->setCurveLineStyle(kResponseCurve, kLineSolid);
}

void ZelEditor::idle() {
    // While the editor is closed there is no plot to draw into.
    if (!isLive())
        return;
    if (m_pOpcodes->isChanged(kResponseEntry))
        showResponse();
    CEditorBasis::idle();
}

void ZelEditor::setParameter(long index, float value) {
    // A refused value must not go on, since the code below touches the plot directly.
    if (!admitParameter(index))
        return;
    CEditorBasis::setParameter(index, value);

    const auto [kind, band] = roleOf(index);
    const float plain = m_pOpcodes->getValue(static_cast<int>(index));
    // The plot takes gains as normalized values, but frequencies and bandwidths in their own
    // units.
    switch (kind) {
        case ParameterKind::kOutputGain:
            return m_pPlot->setOutputGain(value);
        case ParameterKind::kOn:
            return value == 1 ? m_pPlot->showBand(band) : m_pPlot->hideBand(band);
        case ParameterKind::kFrequency:
            return m_pPlot->setBandFrequency(band, plain);
        case ParameterKind::kGain:
            return m_pPlot->setBandGain(band, value);
        case ParameterKind::kBandwidth:
            return m_pPlot->setBandwidth(band, plain);
        case ParameterKind::kCutMode:
            return showCutMode(band, value == 1);
        case ParameterKind::kNone:
            return;
    }
}

void ZelEditor::showCutMode(int band, bool cut) {
    const int gain = kBandParameters[band].gain;
    band == kBandLow ? m_pPlot->setLowCut(cut) : m_pPlot->setHighCut(cut);
    // The plot ignores a band's gain while it is a cut, and a program brings the gain before the mode.
    m_pPlot->setBandGain(band, m_pOpcodes->getNormalized(gain));

    CControl* knob = controlAt(m_nKnobTags[gain]);
    if (!knob)
        return;
    knob->setMouseEnabled(!cut);
    if (CControl* display = controlAt(m_nDisplayTags[gain])) {
        // The text changes between "---" and a number while the value stays the same, so the
        // redraw has to be asked for.
        display->setDirty();
        display->setMouseEnabled(!cut);
    }
}

bool ZelEditor::isCut(int band) const {
    return m_pOpcodes->getValue(kBandParameters[band].cutMode) == 1;
}

void ZelEditor::getDisplayString(float value, char* text, long tag) {
    const auto* found = std::ranges::find(m_nDisplayTags, tag);
    // Switches hold -1 in the table, so a negative tag would match one of them. The place where a
    // tag is found is the parameter's number.
    if (tag < 0 || found == m_nDisplayTags.end())
        return CEditorBasis::getDisplayString(value, text, tag);
    const auto [kind, band] = roleOf(static_cast<long>(found - m_nDisplayTags.begin()));
    sys::copyText({text, kMaxTextSize}, kind == ParameterKind::kGain && isCut(band) ? "---" : withUnit(value, kind));
}

void ZelEditor::valueChanged(CControl* control) {
    if (!control || !getEffect() || control->getTag() < 0 || control == m_pAboutBox)
        return;
    // A missing reset button has the tag -1, which cannot match here because negative tags have
    // already returned.
    if (control->getTag() == m_nResetTag)
        resetParameters();
    else if (control == m_pPlot)
        sendDraggedValues();
    else
        CEditorBasis::valueChanged(control);
}

void ZelEditor::sendDraggedValues() {
    int handle = kNoHandle;
    float frequencyHz = 0, gainDb = 0, octaves = 0;
    m_pPlot->getDraggedValues(&handle, &frequencyHz, &gainDb, &octaves);
    const int band = bandOfHandle(handle);
    if (band == kNoHandle)
        return;

    // The plot spans more than the outer bands' ranges.
    const auto send = [this](int parameter, float plain) {
        getEffect()->setParameterAutomated(parameter, clampToUnit(m_pOpcodes->normalize(parameter, plain)));
    };
    const BandParameters& parameters = kBandParameters[band];
    // A band's main handle moves frequency and gain together; its other handle sets the bandwidth
    // alone.
    if (isBandHandle(handle)) {
        send(parameters.frequency, frequencyHz);
        // A cut keeps its stored gain, which shows again once the mode is switched off.
        if (!isCut(band))
            send(parameters.gain, gainDb);
    } else {
        send(parameters.bandwidth, octaves);
    }
}

void ZelEditor::resetParameters() {
    for (int parameter = 0; parameter < m_nVstParameters; ++parameter) {
        // Each parameter gets its own begin and end, so that the host sees each change as a
        // complete edit.
        getEffect()->beginEdit(parameter);
        getEffect()->setParameterAutomated(parameter, m_pOpcodes->getDefaultNormalized(parameter));
        getEffect()->endEdit(parameter);
    }
}
