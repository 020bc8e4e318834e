// The editor's life cycle, and the roads of a value.

#include "editor/CEditorBasis.h"

#include "editor/IEditorKeyHandler.h"
#include "platform/system/Alert.h"
#include "platform/system/Text.h"
#include "platform/system/Thread.h"
#include "platform/vst/AudioEffectX.h"
#include "uidesc/XmlParser.h"

namespace {

/// The editor whose frame holds the control.
CEditorBasis* editorOf(CControl* control) {
    // The cast is unchecked and relies on the frame's editor being a CEditorBasis. A control that
    // is null or in no frame gives null.
    const CFrame* frame = control ? control->getFrame() : nullptr;
    return frame ? static_cast<CEditorBasis*>(frame->getEditor()) : nullptr;
}

} // namespace

CEditorBasis::CEditorBasis(AudioEffectX* effect, COpcodesBasis* opcodes, const UIResourceSet* resources)
    : AEffGUIEditor(effect),
      m_pOpcodes(opcodes),
      m_bHasResources(resources != nullptr),
      m_uiResources(resources ? *resources : UIResourceSet{}),
      m_deferred(opcodes ? opcodes->m_nNumParameters : 0) {}

CEditorBasis::~CEditorBasis() {
    // Virtual dispatch ends at this class during destruction, so a subclass's close would not run
    // from here. The qualified name says so.
    CEditorBasis::close();
}

int CEditorBasis::preloadUIDescription() {
    // Both ends of the range are included. Results are ignored, so one resource that fails does
    // not stop the others, and the main one comes last with its contents.
    for (int id = m_uiResources.firstResourceId; id <= m_uiResources.lastResourceId; ++id)
        tryLoad(id, 0);
    tryLoad(m_uiResources.mainResourceId, kLoadBitmaps | kLoadControls | kLoadParameters | kLoadParameterValues);
    m_bitmaps.releaseBitmaps();
    return 0;
}

bool CEditorBasis::open(void* parentWindow) {
    // A loop, because the host can open the editor again while close is running.
    while (isOpen())
        close();
    if (!tryLoad(m_uiResources.mainResourceId, m_bBitmapsLoaded ? kLoadControls : kLoadBitmaps | kLoadControls))
        return false;
    // Remembered only if close will keep them; otherwise the next open has to load the bitmaps
    // again.
    m_bBitmapsLoaded = m_bKeepBitmaps;
    if (!AEffGUIEditor::open(parentWindow)) {
        // Drops the controls and bitmaps that tryLoad has already set up, although no window came
        // of it.
        close();
        return false;
    }
    // From here on this thread is the editor's own. Parameter changes from other threads are also
    // flagged for idle.
    m_guiThread = sys::currentThreadId();
    getFrame()->setTransparency(m_bTransparent);
    createControls();
    getFrame()->redraw();
    return true;
}

void CEditorBasis::close() {
    if (isOpen() && !isGuiThread()) { // take the editor away from its thread
        m_guiThread = 0;
        getFrame()->getSystemWindow().disconnect();
        cancelEntry(); // only that thread could read it
    }
    const SharedPointer<CFrame> frame = getFrame(); // its window goes last, after the native controls in it
    m_bControlsCreated = false;
    AEffGUIEditor::close(); // may still report the end of a gesture, for which the records are needed
    if (isOpen())           // and the host has answered that by opening the editor again
        return;
    releaseControls();
    m_guiThread = 0;
    if (!m_bKeepBitmaps)
        m_bitmaps.releaseBitmaps();
}

void CEditorBasis::releaseControls() {
    m_bControlsCreated = false;
    // The views leave the frame before the references to them are dropped. After the base class
    // has closed there may be no frame left.
    if (const SharedPointer<CFrame> frame = getFrame())
        frame->removeAll();
    std::ranges::fill(m_ppControls, nullptr);
    m_pContainers.clear();
    m_pAboutBox = nullptr;
}

void CEditorBasis::idle() {
    // The thread is tested first, so a call from another thread does not use up the request.
    if (isGuiThread() && std::exchange(m_bReloadRequested, false))
        tryLoad(m_uiResources.mainResourceId, kLoadBitmaps | kLoadControls | kLoadParameters);
    if (!isLive())
        return;
    {
        const ScopedRaise displayLock(m_pOpcodes->m_nDisplayLock);
        showDeferredParameters();
        refreshMeters();
        AEffGUIEditor::idle();
    }
    // Set after the scope above has ended, so this call's hold on the display lock is gone by the
    // time the request can be seen.
    m_pOpcodes->m_bDisplayRequest = true;
}

void CEditorBasis::showDeferredParameters() {
    for (int index = 0; index < std::ssize(m_deferred); ++index) {
        // The flag is cleared before the value is read. A change that arrives in between sets it
        // again and is shown next time, whereas the other order could lose it. Several changes
        // between two calls show as one, with the latest value.
        if (m_deferred[index].exchange(false))
            setParameter(index, m_pOpcodes->getNormalized(index));
    }
}

void CEditorBasis::refreshMeters() {
    for (int index = 0; isRecord(index); ++index) {
        const ControlRecord& record = m_pControlRecords[index];
        CControl* control = controlAt(index);
        const int parameter = record.parameterIndex;
        if (!record.idleUpdate || !control || !m_pOpcodes->isChanged(parameter))
            continue;
        // Reading clears the changed mark, so the control rests until the next change. An
        // automatable parameter whose record is not normalized is passed over, and its mark stays.
        if (record.normalized)
            control->setValue(m_pOpcodes->getNormalizedAndClear(parameter));
        else if (m_pOpcodes->getStyle(parameter) != kStyleAutomatable)
            control->setValue(m_pOpcodes->getValueAndClear(parameter));
    }
}

bool CEditorBasis::onKeyDown(VstKeyCode& key) {
    // An effect receives the editor's keys by also implementing IEditorKeyHandler. Without that
    // interface, or without an effect, the key is reported as unused.
    auto* handler = dynamic_cast<IEditorKeyHandler*>(getEffect());
    return handler && handler->onEditorKeyDown(key);
}

bool CEditorBasis::onWheel(float distance) {
    return isLive() && AEffGUIEditor::onWheel(distance);
}

bool CEditorBasis::isGuiThread() const {
    return m_guiThread == sys::currentThreadId();
}

// The flag is set even if the editor is not live, so changes made while it is closed wait for a
// later idle.
bool CEditorBasis::admitParameter(long index) {
    if (!isGuiThread() && index >= 0 && index < std::ssize(m_deferred))
        m_deferred[index] = true;
    return isLive();
}

int CEditorBasis::boundParameter(long index) const {
    const int parameter = isRecord(index) ? m_pControlRecords[index].parameterIndex : -1;
    // Only a parameter with tracks is shifted. With an offset of 16, a record for parameter 5
    // gives 21 if it has tracks and 5 if not. A negative result means that nothing is bound.
    return parameter >= 0 && m_pOpcodes->getTrackCount(parameter) > 0 ? parameter + m_nParameterOffset : parameter;
}

void CEditorBasis::setParameter(long index, float value) {
    if (!admitParameter(index) || index < 0)
        return;
    const auto parameter = static_cast<int>(index);
    // Runs through all records, since several controls can show one parameter, as the buttons of a
    // group do.
    for (int position = 0; isRecord(position); ++position) {
        const ControlRecord& record = m_pControlRecords[position];
        CControl* control = controlAt(position);
        if (!control || boundParameter(position) != parameter)
            continue;
        // A group button lights up when the stored value equals its position: with 2 stored, only
        // position 2 gets 1. This reads the store and not `value`, so the store must be updated
        // before the call.
        if (record.groupPosition >= 0)
            control->setValue(m_pOpcodes->getValue(parameter) == static_cast<float>(record.groupPosition) ? 1 : 0);
        else
            control->setValue(record.normalized ? value : m_pOpcodes->denormalize(parameter, value));
        control->setDirty();
    }
}

void CEditorBasis::setParameterOffset(int offset) {
    // Must be set before the loop, because setParameter finds its controls through boundParameter,
    // which adds the offset.
    m_nParameterOffset = offset;
    for (const ControlRecord& record : m_pControlRecords) {
        if (m_pOpcodes->getTrackCount(record.parameterIndex) > 0)
            setParameter(record.parameterIndex + offset, m_pOpcodes->getNormalized(record.parameterIndex + offset));
    }
}

void CEditorBasis::valueChanged(CControl* control) {
    // An about box that was added by hand carries the tag 0, but is not that record's control.
    const int parameter = control && control != m_pAboutBox && getEffect() ? boundParameter(control->getTag()) : -1;
    if (parameter < 0)
        return;

    // A control's tag is the index of its record. A parameter that is not negative proves that the
    // index exists.
    const ControlRecord& record = m_pControlRecords[control->getTag()];
    float value = control->getValue();
    // The button's own value is ignored: pressing the one at position 2 sends 2, normalized.
    if (record.groupPosition >= 0)
        value = m_pOpcodes->normalize(parameter, static_cast<float>(record.groupPosition));
    else if (!record.normalized)
        value = m_pOpcodes->normalize(parameter, value);

    // Only parameters below m_nVstParameters are reported to the host as automation; the rest go
    // straight to the effect. While the count is 0, nothing is automated, and the box below says
    // so.
    if (parameter < m_nVstParameters)
        getEffect()->setParameterAutomated(parameter, value);
    else
        getEffect()->setParameter(parameter, value);
    sys::assertBox(
        m_nVstParameters != 0,
        "m_nVstParameters not set. \n Please set m_nVstParameters = kNumControlsVST in Editor\n or call 20 ;)",
        "Warning!");
}

void CEditorBasis::beginEdit(long tag) {
    // The same limit as in valueChanged, so gestures are announced just for the parameters that
    // are automated there.
    if (const int parameter = boundParameter(tag); parameter >= 0 && parameter < m_nVstParameters)
        getEffect()->beginEdit(parameter);
}

void CEditorBasis::endEdit(long tag) {
    if (const int parameter = boundParameter(tag); parameter >= 0 && parameter < m_nVstParameters)
        getEffect()->endEdit(parameter);
}

int CEditorBasis::getControlParameter(int controlIndex) const {
    return isRecord(controlIndex) && controlIndex < m_nVstParameters ? m_pControlRecords[controlIndex].parameterIndex
                                                                     : -1;
}

void CEditorBasis::beginEditControl(int controlIndex) {
    if (const int parameter = getControlParameter(controlIndex); parameter >= 0)
        getEffect()->beginEdit(parameter);
}

void CEditorBasis::endEditControl(int controlIndex) {
    if (const int parameter = getControlParameter(controlIndex); parameter >= 0)
        getEffect()->endEdit(parameter);
}

CControl* CEditorBasis::findControl(const char* name) const {
    const ControlRecord* record = findControlRecord(name);
    // The record's position in the array is the index that controlAt takes.
    return record ? controlAt(static_cast<long>(record - m_pControlRecords.data())) : nullptr;
}

const ControlRecord* CEditorBasis::findControlRecord(const char* name) const {
    // The first match wins, whatever its case. The result points into m_pControlRecords and must
    // not be kept once the records are rebuilt.
    const auto found = std::ranges::find_if(
        m_pControlRecords, [name](const ControlRecord& record) { return sys::equalsIgnoreCase(record.name, name); });
    return found != m_pControlRecords.end() ? &*found : nullptr;
}

int CEditorBasis::findControlIndex(const char* name) const {
    const ControlRecord* record = findControlRecord(name);
    // This is the index stored in the record, whereas findControl goes by the record's position.
    return record ? record->controlIndex : -1;
}

void CEditorBasis::hideControl(int index) {
    // The control leaves the frame but stays in m_ppControls, so showControl can bring it back by
    // the same index.
    if (CControl* control = controlAt(index))
        getFrame()->removeView(control);
}

void CEditorBasis::showControl(int index) {
    if (CControl* control = controlAt(index))
        getFrame()->addView(control);
}

void CEditorBasis::getDisplayString(float value, char* text, long /*tag*/) {
    // The caller's buffer must have room for kMaxTextSize characters; the size is stated here and
    // cannot be checked.
    sys::copyText({text, kMaxTextSize}, sys::formatFixed(value, 0, 1));
}

void CEditorBasis::convertText(const char* input, char* output, long /*tag*/) {
    sys::copyText({output, kMaxTextSize}, input);
}

void CEditorBasis::displayStringCallback(float value, char* text, void* control) {
    // The pointer is the control that was registered along with the callback. If no editor is
    // found, the text stays as it was.
    if (CEditorBasis* editor = editorOf(static_cast<CControl*>(control)))
        editor->getDisplayString(value, text, static_cast<CControl*>(control)->getTag());
}

void CEditorBasis::convertTextCallback(char* input, char* output, void* control) {
    if (CEditorBasis* editor = editorOf(static_cast<CControl*>(control)))
        editor->convertText(input, output, static_cast<CControl*>(control)->getTag());
}

CColor CEditorBasis::parseColor(const char* text, CColor defaultColor) {
    // Starting from the default lets any component that parseInts does not overwrite keep its
    // default value.
    int components[] = {defaultColor.red, defaultColor.green, defaultColor.blue, defaultColor.alpha};
    sys::parseInts(text, components);
    // Keeps the low eight bits and does not clamp: 300 becomes 44 and -1 becomes 255.
    const auto lowByte = [&](int i) { return static_cast<std::uint8_t>(components[i]); };
    return {lowByte(0), lowByte(1), lowByte(2), lowByte(3)};
}

CPoint CEditorBasis::sizeOf(const CBitmap* bitmap) {
    // Accepts null, so the builders can pass on what getBitmap returns without a test.
    return bitmap ? CPoint{bitmap->getWidth(), bitmap->getHeight()} : CPoint{};
}
