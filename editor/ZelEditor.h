#pragma once

#include <array>

#include "controls/CEditPlot.h"
#include "dsp/Coeff2Transfkt.h"
#include "editor/CEditorBasis.h"
#include "store/ZelOpcodes.h"

/// The equaliser's editor: adds the response plot, the reset button, the units and the cut modes to the controls of
/// the description. It finds those controls by name, and does without one that is missing.
class ZelEditor : public CEditorBasis {
public:
    ZelEditor(AudioEffectX* effect, COpcodesBasis* opcodes, const UIResourceSet* resources);
    ~ZelEditor() override;

    void close() override;
    void idle() override;
    void setParameter(long index, float value) override;
    void getDisplayString(float value, char* text, long tag) override;
    void valueChanged(CControl* control) override;

    /// Sends every parameter's default to the effect, each as an edit of its own.
    void resetParameters();

protected:
    bool createControls() override;

private:
    void findTags();
    void createPlot();
    void showResponse();
    void showCutMode(int band, bool cut);
    void sendDraggedValues();
    bool isCut(int band) const;

    SharedPointer<CEditPlot> m_pPlot;
    ResponseBlock m_response{};

    // -1 for a control that the description lacks.
    int m_nPlotTag = -1;
    int m_nResetTag = -1;
    std::array<int, kNumControlsVST> m_nKnobTags{}, m_nDisplayTags{}; ///< By parameter.
};
