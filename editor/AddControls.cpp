// Single stock controls, built from bitmap ids. A bitmap that the table lacks counts as one of no size.

#include "controls/CAboutBox.h"
#include "editor/CEditorBasis.h"
#include "platform/kit/Buttons.h"
#include "platform/kit/CKnob.h"
#include "platform/kit/CSlider.h"
#include "platform/kit/CTextEdit.h"

namespace {

CRect rectAt(int x, int y, int width, int height) {
    return CRect::fromSize(x, y, width, height).ordered();
}

// Both slider builders pass through here, so their sliders answer the mouse alike. The result is
// already the base pointer that the caller's ControlPointer takes.
SharedPointer<CControl> grabbedByItsHandle(const SharedPointer<CSlider>& slider) {
    slider->setDrawTransparentHandle(true);
    slider->setFreeClick(false);
    return slider;
}

// Returns the concrete type, because the callers still have to set its converter.
template <typename Display, typename... Arguments>
SharedPointer<Display> makeSmallText(Arguments... arguments) {
    SharedPointer<Display> display = makeShared<Display>(arguments...);
    display->setFont(kNormalFontVerySmall);
    return display;
}

} // namespace

void CEditorBasis::addOnOffButton(ControlPointer& control, CPoint where, long tag, int bitmapId) {
    addOnOffButton(control, where.x, where.y, tag, bitmapId);
}

void CEditorBasis::addOnOffButton(ControlPointer& control, int x, int y, long tag, int bitmapId) {
    CBitmap* bitmap = m_bitmaps.getBitmap(bitmapId);
    // The bitmap holds two states one above the other, so the button takes half its height: 40 x
    // 60 gives a button of 40 x 30.
    control = makeShared<COnOffButton>(rectAt(x, y, sizeOf(bitmap).x, sizeOf(bitmap).y / 2), this, tag, bitmap);
    getFrame()->addView(control);
}

void CEditorBasis::addKickButton(ControlPointer& control, CPoint where, long tag, int bitmapId) {
    addKickButton(control, where.x, where.y, tag, bitmapId);
}

void CEditorBasis::addKickButton(ControlPointer& control, int x, int y, long tag, int bitmapId) {
    CBitmap* bitmap = m_bitmaps.getBitmap(bitmapId);
    // Needed twice, as the button's height and as the height of one image within the bitmap.
    const int height = sizeOf(bitmap).y / 2;
    control = makeShared<CKickButton>(rectAt(x, y, sizeOf(bitmap).x, height), this, tag, height, bitmap);
    getFrame()->addView(control);
}

void CEditorBasis::addKnob(ControlPointer& control, const CRect& rect, long tag, int handleId) {
    // The knob's own corner is the offset into the default bitmap, so a knob at 30, 50 shows that
    // bitmap from 30, 50 on.
    control =
        makeShared<CKnob>(rect, this, tag, m_bitmaps.getDefaultBitmap(), m_bitmaps.getBitmap(handleId), rect.topLeft());
    getFrame()->addView(control);
}

void CEditorBasis::addKnob(ControlPointer& control, int x, int y, int width, int height, long tag, int handleId,
                           int backgroundId) {
    CBitmap* background = backgroundId == -1 ? m_bitmaps.getDefaultBitmap() : m_bitmaps.getBitmap(backgroundId);
    // A background larger than the knob in both directions is read from x, y, like a picture of
    // the whole surface. One of the knob's own size, say 40 x 40 for both, is read from 0, 0.
    const bool showsPartOfIt = width < sizeOf(background).x && height < sizeOf(background).y;
    control = makeShared<CKnob>(rectAt(x, y, width, height), this, tag, background, m_bitmaps.getBitmap(handleId),
                                showsPartOfIt ? CPoint{x, y} : CPoint{});
    getFrame()->addView(control);
}

void CEditorBasis::addAnimKnob(ControlPointer& control, const CRect& rect, long tag, CBitmap* strip, CPoint offset,
                               bool attach) {
    // Cleared first, so that a refusal leaves the caller with null and not with an earlier
    // control. The height test also protects the division below.
    control = nullptr;
    if (!strip || rect.height() <= 0)
        return;
    // The number of images follows from the heights: a strip of 1600 and a rectangle of 50 give
    // 32. A remainder is dropped.
    control = makeShared<CAnimKnob>(rect, this, tag, strip->getHeight() / rect.height(), rect.height(), strip, offset);
    control->setTransparency(m_bTransparent);
    if (attach)
        getFrame()->addView(control);
}

void CEditorBasis::addVerticalSlider(ControlPointer& control, int x, int y, long tag, int handleId, int backgroundId,
                                     bool attach) {
    CBitmap *handle = m_bitmaps.getBitmap(handleId), *track = m_bitmaps.getBitmap(backgroundId);
    // As wide as the handle and as tall as the track. With a handle 30 high and a track of 200 at
    // y = 40, the rectangle ends at 240 and the handle's top travels from 40 to 210.
    const CRect rect = rectAt(x, y, sizeOf(handle).x, sizeOf(track).y);
    control = grabbedByItsHandle(makeShared<CVerticalSlider>(rect, this, tag, y, rect.bottom - sizeOf(handle).y, handle,
                                                             track, CPoint{}, kBottom));
    if (attach)
        getFrame()->addView(control);
}

void CEditorBasis::addHorizontalSlider(ControlPointer& control, int x, int y, long tag, int handleId, int backgroundId,
                                       bool attach) {
    CBitmap *handle = m_bitmaps.getBitmap(handleId), *track = m_bitmaps.getBitmap(backgroundId);
    // Here the track gives the width and the handle the height. The handle's left edge travels
    // from x to the right edge less the handle's width.
    const CRect rect = rectAt(x, y, sizeOf(track).x, sizeOf(handle).y);
    control = grabbedByItsHandle(makeShared<CHorizontalSlider>(rect, this, tag, x, rect.right - sizeOf(handle).x,
                                                               handle, track, CPoint{}, kLeft));
    if (attach)
        getFrame()->addView(control);
}

void CEditorBasis::addParamDisplay(ControlPointer& control, const CRect& rect, CParamDisplay::Converter converter) {
    const auto display = makeSmallText<CParamDisplay>(rect);
    display->setStringConvert(converter);
    control = display;
    getFrame()->addView(control);
}

void CEditorBasis::addParamDisplay(ControlPointer& control, const CRect& rect, long tag, bool attach) {
    const auto display = makeSmallText<CParamDisplay>(rect);
    control = display;
    display->setTag(tag);
    // The callback casts its void pointer back to CControl, so it is given control.get() and not
    // the derived pointer. It finds the editor through the frame, so a display outside a frame
    // gets no text from it.
    display->setStringConvert(displayStringCallback, control.get());
    if (attach)
        getFrame()->addView(control);
}

void CEditorBasis::addTextEdit(ControlPointer& control, const CRect& rect, long tag) {
    const auto field = makeSmallText<CTextEdit>(rect, this, tag);
    control = field;
    // The void pointer has to be a CControl here too, for the same cast.
    field->setTextEditConvert(convertTextCallback, control.get());
    getFrame()->addView(control);
}

void CEditorBasis::addAboutBox(const CRect& rect, CBitmap* bitmap, const CRect& caption1, const CRect& caption2,
                               CColor color, int option) {
    m_pAboutBox =
        makeShared<CAboutBox>(rect, this, 0, bitmap, CRect{0, 0, sizeOf(bitmap).x, sizeOf(bitmap).y}, CPoint{});
    getFrame()->addView(m_pAboutBox);
    setAboutCaptions(caption1, caption2, color, option, 0);
}

void CEditorBasis::addAboutBox(const CRect& rect, int bitmapId, const CRect& caption1, const CRect& caption2,
                               CColor color, int option) {
    addAboutBox(rect, m_bitmaps.getBitmap(bitmapId), caption1, caption2, color, option);
}
