// From control records to controls.

#include "controls/CAboutBox.h"
#include "controls/CLogKnob.h"
#include "controls/CNumberEdit.h"
#include "controls/CVstWButton.h"
#include "controls/CVuMeterPH.h"
#include "editor/CEditorBasis.h"
#include "platform/kit/CSlider.h"
#include "platform/kit/CVuMeter.h"
#include "platform/system/Alert.h"
#include "platform/system/CodePage.h"
#include "platform/system/Text.h"

using sys::equalsIgnoreCase;

/// Makes the control of one record.
class CEditorBasis::ControlFactory {
public:
    using Maker = ControlPointer (ControlFactory::*)() const;

    /// Null for a type that the factory does not know.
    static Maker makerOf(const char* type) {
        // Words are matched without regard to case and may share a maker, as "dial" and "knob" do.
        // "User" has no entry, so it gives null just like an unknown word, and createControl tells
        // the two apart.
        constexpr std::pair<const char*, Maker> kMakers[] = {
            {"dial", &ControlFactory::knob},
            {"knob", &ControlFactory::knob},
            {"knob_log", &ControlFactory::logKnob},
            {"AnimKnob", &ControlFactory::animKnob},
            {"AnimKnob_Log", &ControlFactory::animLogKnob},
            {"HorizontalSlider", &ControlFactory::horizontalSlider},
            {"HSlider", &ControlFactory::horizontalSlider},
            {"VerticalSlider", &ControlFactory::verticalSlider},
            {"VSlider", &ControlFactory::verticalSlider},
            {"WinButton", &ControlFactory::button<kWinButton>},
            {"WinKickButton", &ControlFactory::button<kWinKickButton>},
            {"WinCheckBox", &ControlFactory::button<kWinCheckBox>},
            {"WinRadioButton", &ControlFactory::button<kWinRadioButton>},
            {"display", &ControlFactory::display},
            {"edit", &ControlFactory::numberEdit},
            {"textEdit", &ControlFactory::textEdit},
            {"AboutBox", &ControlFactory::aboutBox},
            {"MeterLED", &ControlFactory::meter},
            {"Container", &ControlFactory::container},
        };
        for (const auto& [name, maker] : kMakers) {
            if (equalsIgnoreCase(type, name))
                return maker;
        }
        return nullptr;
    }

    // The whole style text is compared, so a record carries one style at most: a horizontal slider
    // marked "noMouse" cannot be "right" too and gets kLeft.
    bool hasStyle(const char* word) const { return equalsIgnoreCase(record.style, word); }

    CEditorBasis& editor;
    // The entry in m_pControlRecords itself, not a copy: display() and meter() are const, yet
    // change its flags through this reference.
    ControlRecord& record;
    const CRect rect;
    // A negative parameter means that the control has none; the makers test for that before they
    // ask the store.
    const int tag, parameter;
    CBitmap* const background;
    CBitmap* const handle;

private:
    // A knob or a slider without a background of its own shows the part of the editor's that lies under it.
    CBitmap* backdrop() const { return background ? background : editor.getBackgroundBitmap(); }
    // A knob at (100, 50) without its own background shows the editor's bitmap from (100, 50) on;
    // with its own, it starts at (0, 0).
    CPoint backdropOffset() const { return background ? CPoint{} : rect.topLeft(); }

    // Passes null through, which animKnob relies on when there was nothing to build.
    ControlPointer withDefault(ControlPointer control) const {
        if (control && parameter >= 0)
            control->setDefaultValue(editor.m_pOpcodes->getDefaultNormalized(parameter));
        return control;
    }

    // Unlike withDefault, this needs a control that is not null, because it may set the
    // transparency first.
    ControlPointer finishKnob(const ControlPointer& control) const {
        if (background)
            control->setTransparency(editor.m_bTransparent);
        return withDefault(control);
    }

    ControlPointer knob() const {
        return finishKnob(makeShared<CKnob>(rect, &editor, tag, backdrop(), handle, backdropOffset()));
    }

    ControlPointer logKnob() const {
        return finishKnob(makeShared<CLogKnob>(rect, &editor, tag, backdrop(), handle, backdropOffset(), record.base));
    }

    ControlPointer animKnob() const {
        ControlPointer control;
        // Told not to attach, since createControls attaches the result itself and the knob would
        // otherwise be added twice.
        editor.addAnimKnob(control, rect, tag, background, {}, false);
        return withDefault(control);
    }

    ControlPointer animLogKnob() const {
        // Guards the division by the height below, and the reading of the strip's height.
        if (!background || rect.height() <= 0)
            return nullptr;
        // The number of pictures is the strip's height over the control's: a strip 1240 high and a
        // control 40 high give 31.
        return finishKnob(makeShared<CAnimLogKnob>(rect, &editor, tag, background->getHeight() / rect.height(),
                                                   rect.height(), background, CPoint{}, record.base));
    }

    template <typename Slider>
    ControlPointer slider(int minPosition, int maxPosition, long style) const {
        const auto control = makeShared<Slider>(rect, &editor, tag, minPosition, maxPosition, handle, backdrop(),
                                                backdropOffset(), style);
        control->setTransparency(editor.m_bTransparent);
        control->setDrawTransparentHandle(editor.m_bTransparent);
        return withDefault(control);
    }

    ControlPointer horizontalSlider() const {
        // The range is that of the handle's left edge, so the handle's width comes off the right
        // end: a control from 10 to 110 with a handle 20 wide runs from 10 to 90.
        return slider<CHorizontalSlider>(rect.left, rect.right - sizeOf(handle).x, hasStyle("right") ? kRight : kLeft);
    }

    ControlPointer verticalSlider() const {
        return slider<CVerticalSlider>(rect.top, rect.bottom - sizeOf(handle).y, hasStyle("top") ? kTop : kBottom);
    }

    // The button type is a template argument, so that each variant fits the Maker signature of the
    // table. Unlike a knob, a button gets no default value from the store.
    template <WinButtonType type>
    ControlPointer button() const {
        const auto control = makeShared<CVstWButton>(rect, &editor, editor.getFrame(), tag, record.buttonText, type,
                                                     editor.toolTipOf(record).c_str());
        control->setFont("Tahoma", type == kWinRadioButton ? 13 : 12, 0);
        return control;
    }

    bool hasSystemBackColor() const { return equalsIgnoreCase(record.bgColor, "SystemColorBack"); }
    // Uses the same test as styleText, so that this style and the system colour go together.
    long textStyle() const { return hasSystemBackColor() ? 0x8000 : 0; }
    CRect innerRect() const { return {rect.left, rect.top, rect.right - 1, rect.bottom - 1}; }

    void styleText(CParamDisplay* control) const {
        control->setFont(kNormalFontVerySmall);
        control->setFontColor(parseColor(record.fgColor, editor.m_defaultFontColor));
        control->setBackColor(hasSystemBackColor() ? sys::buttonFaceColor()
                                                   : parseColor(record.bgColor, editor.m_defaultBackColor));
        // Compared by address: when the record names the editor's own background, the bitmap is
        // shifted so that the part under the control shows.
        if (background == editor.getBackgroundBitmap())
            control->setBackOffset(rect.topLeft());
    }

    ControlPointer display() const {
        const auto control = makeShared<CParamDisplay>(rect, background, textStyle());
        control->setTag(tag);
        styleText(control);
        // The cast to CControl* comes before the pointer turns into a void*, because a void* leads
        // back safely just to the type it was made from. The callback must therefore cast to
        // CControl* too.
        control->setStringConvert(displayStringCallback, static_cast<CControl*>(control));
        // A display takes the plain value, such as 1000 for 1000 Hz, and not the 0 to 1 that
        // setControlTable presumes for each record.
        record.normalized = false;
        return control;
    }

    ControlPointer numberEdit() const {
        const auto control = makeShared<CNumberEdit>(innerRect(), &editor, tag, nullptr, background, textStyle());
        styleText(control);
        // With 100 steps the increments are 0.01 and 0.001. Without a parameter the field keeps
        // the range it was made with.
        if (parameter >= 0) {
            const float steps = editor.m_pOpcodes->getNumSteps(parameter);
            control->setMin(editor.m_pOpcodes->getRecord(parameter).m_fMin);
            control->setMax(editor.m_pOpcodes->getRecord(parameter).m_fMax);
            control->setIncrements(1 / steps, 0.1f / steps);
        }
        control->setStringConvert(displayStringCallback, static_cast<CControl*>(control));
        return withDefault(control);
    }

    ControlPointer textEdit() const {
        const auto control = makeShared<CTextEdit>(innerRect(), &editor, tag, nullptr, background, textStyle());
        styleText(control);
        control->setTextEditConvert(convertTextCallback, static_cast<CControl*>(control));
        return control;
    }

    ControlPointer aboutBox() const {
        CBitmap* bitmap = background ? background : handle;
        sys::assertBox(bitmap != nullptr, "AboutBox has no Bitmap");
        const CPoint size = sizeOf(editor.getBackgroundBitmap());
        // The tag is -1 although the box has a slot in m_ppControls, so it is tied to no record.
        // The second pointer lets valueChanged recognise the box.
        editor.m_pAboutBox = makeShared<CAboutBox>(rect, &editor, -1, bitmap, CRect{0, 0, size.x, size.y}, CPoint{});
        return editor.m_pAboutBox;
    }

    ControlPointer meter() const {
        sys::assertBox(background != nullptr, "MeterLED has no BackgroundBitmap");
        sys::assertBox(handle != nullptr, "MeterLED has no HandleBitmap");
        const long style = hasStyle("horizontal") ? kHorizontal : kVertical;
        // One step for each pixel of the background along the meter: a vertical one 120 high
        // counts 120.
        const int leds = style == kHorizontal ? sizeOf(background).x : sizeOf(background).y;
        if (leds == 0)
            return nullptr;

        ControlPointer control;
        if (editor.m_bUsePeakMeter)
            control = makeShared<CVuMeterPH>(rect, handle, background, leds, style);
        else
            control = makeShared<CVuMeter>(rect, handle, background, leds, style);
        control->setTransparency(editor.m_bTransparent);
        record.normalized = false;
        record.idleUpdate = true;
        return control;
    }

    ControlPointer container() const {
        const auto view = makeShared<CViewContainer>(rect, background);
        // attachControl finds a container by this entry, so the container's record must come
        // before those of its controls; a control that comes earlier lands on the frame. A
        // negative id is not entered.
        if (record.containerId >= 0)
            editor.m_pContainers[record.containerId] = view;
        editor.getFrame()->addView(view);
        // A container is a view and not a control, so its slot in m_ppControls stays null.
        return nullptr;
    }
};

bool CEditorBasis::createControl(int x, int y, int width, int height, int controlIndex, int parameterIndex,
                                 CBitmap* background, CBitmap* handle) {
    ControlRecord& record = m_pControlRecords[controlIndex];
    // A size of -1 means the bitmap's own, with the background measured before the handle: a width
    // of -1 over a background 64 wide becomes 64, while a width of 30 stays.
    if (const CBitmap* measure = background ? background : handle) {
        width = width == -1 ? measure->getWidth() : width;
        height = height == -1 ? measure->getHeight() : height;
    }
    sys::assertBox(width != -1 || height != -1, "BackgroundBitmap Invalid", record.name);

    const ControlFactory::Maker maker = ControlFactory::makerOf(record.type);
    if (!maker) {
        // "User" returns without a message, while an unknown type is reported first.
        sys::assertBox(equalsIgnoreCase(record.type, "User"), "No standard control found", record.type);
        return false;
    }
    const ControlFactory factory{*this,      record, CRect::fromSize(x, y, width, height), controlIndex, parameterIndex,
                                 background, handle};
    m_ppControls[controlIndex] = (factory.*maker)();
    if (CControl* control = controlAt(controlIndex); control && factory.hasStyle("noMouse"))
        control->setMouseEnabled(false);
    return true;
}

bool CEditorBasis::createControls() {
    constexpr int kToolTipDelayMs = 500;
    CFrame* frame = getFrame();
    const CPoint size = sizeOf(getBackgroundBitmap());
    frame->setBackground(getBackgroundBitmap());
    frame->setSize(size.x, size.y);

    for (int index = 0; isRecord(index); ++index) {
        const ControlRecord& record = m_pControlRecords[index];
        // Records, controls and tags share one index, so a record out of its place would lead
        // values to the wrong control.
        sys::assertBox(record.controlIndex == index, "iControlTag!=i", record.name);
        m_pOpcodes->setControlIndex(record.parameterIndex, index);
        if (createControl(record.x, record.y, record.width, record.height, index, record.parameterIndex,
                          m_bitmaps.getBitmap(record.backgroundId), m_bitmaps.getBitmap(record.handleId)))
            attachControl(index);
        if (CControl* control = controlAt(index); control && record.hasToolTip)
            control->setAttribute(kCViewTooltipAttribute, toolTipOf(record));
    }
    // isLive() answers false until this is set, so it must come before the sweep below.
    m_bControlsCreated = true;
    frame->setTooltipSupport(std::make_unique<CTooltipSupport>(frame->getSystemWindow(), kToolTipDelayMs));

    // The call is virtual, so a product editor's override sees each stored value too, even that of
    // a parameter without a control.
    for (int parameter = 0; parameter < m_pOpcodes->m_nNumParameters; ++parameter)
        setParameter(parameter, m_pOpcodes->getNormalized(parameter));
    return true;
}

/// To its container, or to the frame when there is no such container.
void CEditorBasis::attachControl(int index) {
    const auto container = m_pContainers.find(m_pControlRecords[index].containerId);
    CViewContainer* parent = container != m_pContainers.end() ? container->second.get() : getFrame();
    parent->addView(m_ppControls[index]);
}

std::string CEditorBasis::toolTipOf(const ControlRecord& record) const {
    // The flag of entry 0 decides for the tool tips of all records; the result is UTF-8 either
    // way.
    return m_pOpcodes->getRecord(0).m_bUtf8 ? record.toolTip : sys::ansiToUtf8(record.toolTip);
}
