/*
 * Ties a plug-in editor to a frame: open builds one of the size that setEditorSize stored, so the
 * size has to be set first.
 */
#include "platform/kit/AEffGUIEditor.h"

#include <cmath>

#include "platform/system/Clock.h"
#include "platform/vst/AudioEffectX.h"

bool AEffGUIEditor::getRect(ERect** rect) {
    *rect = &m_rect;
    return true;
}

void AEffGUIEditor::setEditorSize(int width, int height) {
    m_rect = {0, 0, static_cast<std::int16_t>(height), static_cast<std::int16_t>(width)};
}

bool AEffGUIEditor::open(void* parentWindow) {
    m_pFrame = CFrame::create({0, 0, m_rect.right, m_rect.bottom}, parentWindow, this);
    return isOpen();
}

void AEffGUIEditor::close() {
    // The member is emptied first, so isOpen is already false while the frame winds up, and the
    // local reference keeps the frame alive meanwhile.
    if (const SharedPointer<CFrame> frame = std::exchange(m_pFrame, nullptr))
        frame->close();
}

void AEffGUIEditor::idle() {
    if (m_pFrame)
        m_pFrame->idle();
}

bool AEffGUIEditor::onWheel(float distance) {
    return m_pFrame && std::isfinite(distance) && m_pFrame->onWheel(distance, 0);
}

bool AEffGUIEditor::setKnobMode(int mode) {
    m_nKnobMode = mode;
    return true;
}

void AEffGUIEditor::doIdleStuff() {
    constexpr std::uint32_t kHostIdleIntervalMs = 100;
    const std::uint32_t now = sys::tickCount();
    // Unsigned subtraction survives a wrap of the tick count: from 0xFFFFFFF0 to 0x54 is still 100
    // ms.
    if (!getEffect() || now - m_nLastHostIdle < kHostIdleIntervalMs)
        return;
    m_nLastHostIdle = now;
    getEffect()->masterIdle();
}
