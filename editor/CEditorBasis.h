#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <vector>

#include "editor/BitmapTable.h"
#include "editor/UIResourceSet.h"
#include "platform/kit/AEffGUIEditor.h"
#include "platform/kit/CParamDisplay.h"
#include "store/COpcodesBasis.h"
#include "uidesc/Records.h"

class XmlParser;

/// Builds a window from the UI description, and routes values between its controls and the parameters.
///
/// A control's tag is the position of its record. Everything here belongs to the thread that opened the editor, but
/// setParameter and cancelEntry may be called from any thread at any time, and any thread may close.
class CEditorBasis : public AEffGUIEditor, public CControlListener {
public:
    /// Neither the store nor `resources` is taken over. Without `resources` the editor has no description.
    CEditorBasis(AudioEffectX* effect, COpcodesBasis* opcodes, const UIResourceSet* resources);
    ~CEditorBasis() override;

    /// Fills the store with the description's parameters and learns the editor's size. Answers 0.
    virtual int preloadUIDescription();
    /// Closes first when open. Refuses without a description.
    bool open(void* parentWindow) override;
    void close() override;
    void idle() override;
    bool onKeyDown(VstKeyCode& key) override;
    bool onWheel(float distance) override;

    /// Shows a value that the store already holds. From another thread it only notes the parameter, without blocking
    /// or allocating, and the next idle shows what the store holds by then.
    void setParameter(long index, float value) override;
    /// Drops a text that the user is typing, which then reaches no parameter.
    void cancelEntry() { m_bEntryCancelled = true; }
    bool takeEntryCancellation() override { return m_bEntryCancelled.exchange(false); }
    void valueChanged(CControl* control) override;
    /// The host hears of the control's parameter, and of nothing when it has none.
    void beginEdit(long tag) override;
    void endEdit(long tag) override;
    /// Chooses the track of the parameters that have tracks.
    virtual void setParameterOffset(int offset);

    // Names are compared without regard to case.
    CControl* findControl(const char* name) const;
    const ControlRecord* findControlRecord(const char* name) const;
    int findControlIndex(const char* name) const;
    // For controls that lie directly on the frame.
    virtual void hideControl(int index);
    virtual void showControl(int index);

    /// The text of a display or a number field; `text` has room for kMaxTextSize bytes.
    virtual void getDisplayString(float value, char* text, long tag);
    /// Turns what was typed into a text field into its text.
    virtual void convertText(const char* input, char* output, long tag);
    // The converters that lead a control, given as their user data, to the two above.
    static void displayStringCallback(float value, char* text, void* control);
    static void convertTextCallback(char* input, char* output, void* control);
    /// Reads "red,green,blue,alpha". What the text lacks comes from `defaultColor`.
    static CColor parseColor(const char* text, CColor defaultColor);

    // Hooks for product editors.
    virtual void setParameterData(long /*index*/, const void* /*data*/, int /*size*/, int /*flag*/) {}
    virtual void setSampleRate(float /*sampleRate*/) {}
    virtual void setAboutCaptions(const CRect& /*first*/, const CRect& /*second*/, CColor /*color*/, int, int) {}
    /// -1 unless `controlIndex` is below m_nVstParameters.
    virtual int getControlParameter(int controlIndex) const;
    virtual void beginEditControl(int controlIndex);
    virtual void endEditControl(int controlIndex);

protected:
    using ControlPointer = SharedPointer<CControl>;

    // Loading (LoadDescription.cpp).
    /// Deciphers and reads one resource. Throws std::runtime_error when it is missing.
    virtual void loadUIResource(int resourceId, int flags);
    virtual void decipher(std::string_view in, std::string& out);
    /// Applies LoadFlags, and rebuilds the controls when open. A text that cannot be read is reported to the user and
    /// applies nothing.
    void readUIDescription(std::string_view description, int flags);
    virtual void setControlTable(const ControlRecord* records, int count);

    // The factory (ControlFactory.cpp).
    /// Builds a control for each record into the frame, and gives each the store's value.
    virtual bool createControls();
    /// Makes the control of one record, without attaching it. False for "User" and for an unknown type.
    virtual bool createControl(int x, int y, int width, int height, int controlIndex, int parameterIndex,
                               CBitmap* background, CBitmap* handle);

    // Single stock controls, for editors that build some by hand (AddControls.cpp). They need an open editor.
    void addOnOffButton(ControlPointer& control, CPoint where, long tag, int bitmapId);
    void addOnOffButton(ControlPointer& control, int x, int y, long tag, int bitmapId);
    void addKickButton(ControlPointer& control, CPoint where, long tag, int bitmapId);
    void addKickButton(ControlPointer& control, int x, int y, long tag, int bitmapId);
    void addKnob(ControlPointer& control, const CRect& rect, long tag, int handleId);
    /// A `backgroundId` of -1 means the editor's background.
    void addKnob(ControlPointer& control, int x, int y, int width, int height, long tag, int handleId,
                 int backgroundId);
    /// Makes nothing without a strip or without a height.
    void addAnimKnob(ControlPointer& control, const CRect& rect, long tag, CBitmap* strip, CPoint offset, bool attach);
    void addVerticalSlider(ControlPointer& control, int x, int y, long tag, int handleId, int backgroundId,
                           bool attach);
    void addHorizontalSlider(ControlPointer& control, int x, int y, long tag, int handleId, int backgroundId,
                             bool attach);
    void addParamDisplay(ControlPointer& control, const CRect& rect, CParamDisplay::Converter converter);
    void addParamDisplay(ControlPointer& control, const CRect& rect, long tag, bool attach);
    void addTextEdit(ControlPointer& control, const CRect& rect, long tag);
    void addAboutBox(const CRect& rect, CBitmap* bitmap, const CRect& caption1, const CRect& caption2, CColor color,
                     int option);
    void addAboutBox(const CRect& rect, int bitmapId, const CRect& caption1, const CRect& caption2, CColor color,
                     int option);

    /// The first step of every setParameter: whether the value may go into the views now.
    bool admitParameter(long index);
    /// Whether there are controls, and this thread may touch them.
    bool isLive() const { return isGuiThread() && m_bControlsCreated && m_pOpcodes; }
    /// Null when there is no such record, or it has no control.
    CControl* controlAt(long index) const { return isRecord(index) ? m_ppControls[index].get() : nullptr; }
    static CPoint sizeOf(const CBitmap* bitmap);

    COpcodesBasis* const m_pOpcodes;
    BitmapTable m_bitmaps;
    std::vector<ControlPointer> m_ppControls; ///< One for each record; all null while closed.
    ControlPointer m_pAboutBox;

    // Options of a product editor.
    int m_nVstParameters = 0;            ///< Changes of the parameters below it are automated.
    const char* m_szShortName = nullptr; ///< The caption when the description cannot be read.
    CColor m_defaultFontColor = kWhiteCColor;
    CColor m_defaultBackColor = kBlackCColor;
    bool m_bKeepBitmaps = false;     ///< From one opening to the next.
    bool m_bUsePeakMeter = false;    ///< "MeterLED" makes a CVuMeterPH.
    bool m_bReloadRequested = false; ///< The next idle reads the description again.
    bool m_bTransparent = true;
    bool m_bBitmapAlpha = true;

private:
    class ControlFactory;

    bool isGuiThread() const;
    bool isRecord(long index) const { return index >= 0 && index < std::ssize(m_pControlRecords); }
    /// The parameter of the record at `index` on the chosen track, or -1.
    int boundParameter(long index) const;
    CBitmap* getBackgroundBitmap() const { return m_bitmaps.getBitmap(m_nBackgroundId); }
    /// Whether the description was there and could be read.
    bool tryLoad(int resourceId, int flags);
    void releaseControls();
    void showDeferredParameters();
    void refreshMeters();
    void attachControl(int index);
    std::string toolTipOf(const ControlRecord& record) const;

    const bool m_bHasResources;
    const UIResourceSet m_uiResources;
    std::unique_ptr<XmlParser> m_pXmlParser; ///< From the first load on.
    std::vector<ControlRecord> m_pControlRecords;
    /// By id. Ids grow with every load, so they cannot index a table.
    std::map<int, SharedPointer<CViewContainer>> m_pContainers;
    int m_nBackgroundId = 0;
    int m_nParameterOffset = 0;
    bool m_bDescriptionRead = false; ///< By the last load.
    bool m_bBitmapsLoaded = false;
    bool m_bControlsCreated = false;

    // All that other threads touch.
    std::atomic<std::uintptr_t> m_guiThread{0}; ///< 0 while closed.
    std::vector<std::atomic<bool>> m_deferred;  ///< For each store entry: set since the last idle.
    std::atomic<bool> m_bEntryCancelled{false};
};
