#pragma once

#include "platform/kit/CTooltipSupport.h"
#include "platform/kit/CViewContainer.h"

/// What a frame needs of its editor.
class VSTGUIEditorInterface {
public:
    /// The user's gesture on the control with this tag.
    virtual void beginEdit(long tag) = 0;
    virtual void endEdit(long tag) = 0;
    /// Called after every move of a drag.
    virtual void doIdleStuff() = 0;
    virtual int getKnobMode() const = 0;
    /// Whether a text that the user is typing has lost its meaning since the last call.
    virtual bool takeEntryCancellation() { return false; }

protected:
    ~VSTGUIEditorInterface() = default;
};

/// The root of the views: owns the window and its back buffer, and routes its events.
///
/// An event can lead to the host, and the host may idle or close the editor before it returns. The frame therefore
/// keeps itself and the view concerned alive until the event is over.
class CFrame final : public CViewContainer, public sys::WindowListener {
public:
    /// Null when the system makes no window in `parentWindow`.
    static SharedPointer<CFrame> create(const CRect& size, void* parentWindow, VSTGUIEditorInterface* editor);
    /// Ends the drag, the typing and every open edit, releases the views and forgets the editor.
    void close();

    CFrame* getFrame() override { return this; }
    VSTGUIEditorInterface* getEditor() const { return m_pEditor; }
    sys::Window& getSystemWindow() const { return *m_pWindow; }
    int getKnobMode() const { return m_pEditor ? m_pEditor->getKnobMode() : kCircularMode; }

    void setSize(int width, int height);
    void setTooltipSupport(std::unique_ptr<CTooltipSupport> support) { m_pTooltips = std::move(support); }
    /// Shows `view` over all others and gives it all clicks; null ends that. Refused while another is modal.
    bool setModalView(CView* view);
    CView* getModalView() const { return m_pModalView; }
    void setFocusView(CView* view);

    /// An end that matches no open edit is dropped.
    void beginEdit(long tag);
    void endEdit(long tag);

    /// Takes waiting events and repaints. May be re-entered.
    void idle();
    /// Repaints what is dirty, and nothing else.
    void redraw();

    /// Turns the wheel wherever the pointer is.
    bool onWheel(float distance, long buttons) override;
    /// Offers the command to the frame's own mouse-enabled children, not to those inside containers.
    int onCommand(CDrawContext* context, void* window, std::uint32_t message, std::uintptr_t wParam,
                  std::intptr_t lParam) override;

    const sys::Image& getBackBuffer() const override { return m_backBuffer; }
    void onPointerDown(CPoint where, long buttons) override;
    void onPointerMoved(CPoint where, long buttons) override;
    void onPointerUp(CPoint where, long buttons) override;
    void onPointerLeft() override;
    void onCaptureLost() override;
    bool onPointerWheel(CPoint where, float distance, long buttons) override;
    bool onKey(const sys::KeyEvent& event) override;
    void onFocusLost() override;
    void onNativeCommand(void* window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    class EventScope;

    explicit CFrame(VSTGUIEditorInterface* editor) : CViewContainer({}), m_pEditor(editor) {}

    void onViewLeaving(CView* view) override;
    SharedPointer<CView> mouseTarget(CPoint where, long buttons) const;
    void hover(CView* view);
    void dismissTooltip();
    void endDrag(long modifiers = kInterrupted);
    void cancelStaleEntry();

    VSTGUIEditorInterface* m_pEditor;
    sys::Image m_backBuffer;
    std::unique_ptr<sys::Canvas> m_pCanvas;
    std::shared_ptr<sys::Window> m_pWindow;
    std::unique_ptr<CTooltipSupport> m_pTooltips;
    SharedPointer<CView> m_pModalView, m_pFocusView, m_pDragView;
    long m_nDragButton = 0; ///< From the press until its release or the loss of the capture.
    CPoint m_pointer;
    std::vector<long> m_openEdits;
    int m_nOpenEvents = 0;
};
