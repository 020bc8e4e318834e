/*
 * Ties a native button window to a control's value in both directions. setValue pushes a value out
 * to the window through showValue, and a click comes back through onCommand, which toggles the
 * value inside editAtOnce and shows it again. The constructor creates the window, so `frame` must
 * already exist; attaching and removing the view only show and hide it.
 */
#include "controls/CVstWButton.h"

#include <cmath>

#include "platform/kit/CFrame.h"

namespace {

sys::ButtonOptions::Kind kindOf(long type) {
    using enum sys::ButtonOptions::Kind;
    return type == kWinCheckBox ? kCheckBox : type == kWinRadioButton ? kRadio : kPush;
}

} // namespace

// m_bSetState is computed from m_bSetCheck, which therefore has to stay declared before it.
CVstWButton::CVstWButton(const CRect& size, CControlListener* listener, CFrame* frame, long tag, const char* caption,
                         long type, const char* toolTip)
    : ViewClass(size, listener, tag),
      m_bSetCheck(type == kWinCheckBox || type == kWinRadioButton),
      m_bSetState(!m_bSetCheck && type != kWinKickButton),
      m_pButton(frame->getSystemWindow().createButton({size, kindOf(type), tag, caption, toolTip})) {}

void CVstWButton::setValue(float value) {
    m_fValue = value;
    showValue();
    m_pButton->repaint();
    setDirty(false);
}

void CVstWButton::showValue() {
    // Truncated, so 0.5 shows as off and 1 as on.
    const bool on = std::trunc(m_fValue) != 0;
    if (m_bSetState)
        m_pButton->setPushed(on);
    if (m_bSetCheck)
        m_pButton->setChecked(on);
}

bool CVstWButton::isDirty() const {
    return CView::isDirty(); // NOLINT(bugprone-parent-virtual-call): a new value needs no drawing of ours
}

bool CVstWButton::attached(CView* parent) {
    m_pButton->setVisible(true);
    return CControl::attached(parent);
}

bool CVstWButton::removed(CView* parent) {
    m_pButton->setVisible(false);
    return CControl::removed(parent);
}

int CVstWButton::onCommand(CDrawContext* /*context*/, void* /*window*/, std::uint32_t /*message*/,
                           std::uintptr_t wParam, std::intptr_t /*lParam*/) {
    const auto sender = static_cast<std::uint16_t>(wParam), notification = static_cast<std::uint16_t>(wParam >> 16);
    // Returns 1 for another control's command. This button's other notifications return 0 as well,
    // but change nothing.
    if (sender != getTag())
        return 1;
    if (notification == sys::kButtonClicked) {
        m_pButton->dropFocus();
        editAtOnce([this] {
            m_fValue = m_fValue == 0 ? 1 : 0;
            showValue();
        });
    }
    return 0;
}
