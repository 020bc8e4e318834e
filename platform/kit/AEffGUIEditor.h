#pragma once

#include "platform/kit/CFrame.h"
#include "platform/vst/AEffEditor.h"

/// An editor whose window is a frame of the kit.
class AEffGUIEditor : public AEffEditor, public VSTGUIEditorInterface {
public:
    using AEffEditor::AEffEditor;

    bool getRect(ERect** rect) override;
    /// Creates an empty frame of the editor's size.
    bool open(void* parentWindow) override;
    void close() override;
    bool isOpen() const override { return m_pFrame != nullptr; }
    void idle() override;
    bool onWheel(float distance) override;
    bool setKnobMode(int mode) override;

    /// Tells the editor of a parameter's new, normalised value.
    virtual void setParameter(long /*index*/, float /*value*/) {}

    CFrame* getFrame() const { return m_pFrame; }
    int getKnobMode() const override { return m_nKnobMode; }
    /// Gives the host a turn, at most every 100 ms.
    void doIdleStuff() override;

protected:
    void setEditorSize(int width, int height);

private:
    ERect m_rect{};
    SharedPointer<CFrame> m_pFrame;
    int m_nKnobMode = kCircularMode;
    std::uint32_t m_nLastHostIdle = 0;
};
