/*
 * Opens a system text entry over the field while the user types, and stores the result when the
 * entry closes. takeFocus creates the entry, onKeyDown feeds it, and looseFocus closes it and
 * commits. m_pEntry being null means that nobody is typing, which makes repeated calls harmless.
 */
#include "platform/kit/CTextEdit.h"

#include "platform/kit/CFrame.h"

CTextEdit::CTextEdit(const CRect& size, CControlListener* listener, long tag, const char* text, CBitmap* background,
                     long style)
    : ViewClass(size, listener, tag, background, style) {
    setText(text ? text : "");
}

CTextEdit::CTextEdit(const CTextEdit& other)
    : ViewClass(other),
      m_text(other.m_text),
      m_pTextConvert(other.m_pTextConvert),
      m_pTextConvertUserData(other.m_pTextConvertUserData) {}

void CTextEdit::setText(std::string_view text) {
    text = text.substr(0, kMaxTextSize - 1);
    if (text == m_text)
        return;
    m_text = text;
    setDirty();
}

void CTextEdit::setTextEditConvert(TextConverter converter, void* userData) {
    m_pTextConvert = converter;
    m_pTextConvertUserData = userData;
}

CMouseEventResult CTextEdit::onMouseDown(CPoint /*where*/, long buttons) {
    if (!(buttons & kLButton) || !getFrame())
        return kMouseEventNotHandled;
    getFrame()->setFocusView(this);
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

bool CTextEdit::onKeyDown(const sys::KeyEvent& event) {
    if (!m_pEntry)
        return false;
    // Enter commits through looseFocus. Escape destroys the entry first, so a later loss of focus
    // finds nothing to commit.
    if (event.key == sys::Key::kEnter)
        looseFocus();
    else if (event.key == sys::Key::kEscape)
        m_pEntry.reset();
    else
        m_pEntry->sendKey(event);
    return true;
}

void CTextEdit::takeFocus() {
    if (m_pEntry || !getFrame())
        return;
    m_pEntry = getFrame()->getSystemWindow().createTextEntry(m_size, m_text, m_font);
    // Read back from the entry instead of copied from m_text, so that a change made by the entry
    // itself does not count as typing.
    m_openedWith = m_pEntry->getText();
}

void CTextEdit::looseFocus() {
    if (!m_pEntry)
        return;
    // The entry is detached before the edit reaches the listener, so a nested looseFocus returns
    // at once.
    std::string typed = std::exchange(m_pEntry, nullptr)->getText().substr(0, kMaxTextSize - 1);
    if (typed == m_openedWith)
        return;

    char converted[kMaxTextSize] = {};
    if (m_pTextConvert)
        m_pTextConvert(typed.data(), converted, m_pTextConvertUserData);
    editAtOnce([&] { setText(m_pTextConvert ? converted : typed); });
}
