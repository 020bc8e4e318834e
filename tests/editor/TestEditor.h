/*
 * Lets a test run an editor on a description of its own, with the test fixture playing the
 * plug-in. create builds the editor and loads the text, open builds the controls in the fixture's
 * window, and openWith does both. Edits travel from the editor through the effect into onHostCall,
 * which writes them to a log that told() empties, while setParameter stores a value and passes it
 * back to the editor.
 */
#pragma once

#include <gtest/gtest.h>

#include "editor/CEditorBasis.h"
#include "platform/system/Text.h"
#include "platform/vst/AudioEffectX.h"
#include "tests/support/Alerts.h"
#include "tests/support/Gestures.h"
#include "tools/host/HostSystem.h"

namespace test {

/// An editor with a description of the test's own, and with its options laid open.
template <typename Editor>
struct TestEditor : Editor {
    // The text is set after the base class is built, so loading it has to wait for the later call
    // to preloadUIDescription.
    TestEditor(AudioEffectX* effect, COpcodesBasis* store, const UIResourceSet& resources, std::string text)
        : Editor(effect, store, &resources), description(std::move(text)) {}

    // Ignores the data it is given, so the content of the resource does not matter.
    void decipher(std::string_view, std::string& out) override { out = description; }

    using Editor::addAboutBox, Editor::addAnimKnob, Editor::addHorizontalSlider, Editor::addKickButton, Editor::addKnob;
    using Editor::addOnOffButton, Editor::addParamDisplay, Editor::addTextEdit, Editor::addVerticalSlider;
    using Editor::m_bitmaps, Editor::m_bKeepBitmaps, Editor::m_bReloadRequested, Editor::m_bUsePeakMeter;
    using Editor::m_nVstParameters, Editor::m_pAboutBox, Editor::setControlTable, Editor::createControls;

    std::string description;
};

/// Stands in for the plug-in: stores what the editor sends, and hands it back.
template <typename Editor = CEditorBasis>
class EditorFixture : public testing::Test, public AudioEffectX {
protected:
    EditorFixture() : AudioEffectX(onHostCall, 0, 0) {}
    // The editor has to go first: m_told is declared after it and would otherwise be destroyed
    // before it, though closing may still report to the host.
    ~EditorFixture() override { editor.reset(); }

    /// Parameters: 0 Gain, 1 Choice, 2 to 4 Track, 5 Level. The first five are automated.
    static std::string describe(const std::string& controls) {
        // The tests refer to the images by number in this order, from 1001 for Back to 1004 for
        // Field.
        return R"(<parameters>
            <p name="Gain" min="-20" max="20" step="0.5" default="10" style="automatable"/>
            <p name="Choice" max="2" step="1" default="1" style="automatable"/>
            <p name="Track" step="0.01" nTracks="3" style="automatable"/>
            <p name="Level" step="0" style="external"/></parameters>
            <resources><png name="Back"/><png name="Strip"/><png name="Handle"/><png name="Field"/></resources>
            <template background="Back">)" +
               controls + "</template>";
    }

    void create(const std::string& description, int resourceId = 2001) {
        editor = std::make_unique<TestEditor<Editor>>(
            this, &store, UIResourceSet{resourceId, resourceId, resourceId, ""}, description);
        // Five of the six stored parameters belong to the host; Level is external.
        editor->m_nVstParameters = 5;
        editor->setKnobMode(kLinearMode);
        editor->preloadUIDescription();
    }

    bool open() { return editor->open(window->handle()); }

    void openWith(const std::string& controls) {
        create(describe(controls));
        // A failed ASSERT leaves just this function, and the calling test goes on.
        ASSERT_TRUE(open());
    }

    CFrame* frame() const { return editor->getFrame(); }
    CControl* control(const char* name) const { return editor->findControl(name); }

    void setParameter(int index, float value) override {
        store.setNormalized(index, value);
        // Passes on the value as the store returns it, not the one that came in.
        editor->setParameter(index, store.getNormalized(index));
    }

    /// What the host was told since the last call: "(0 0=0.75 0)" is an edit of parameter 0.
    std::string told() { return std::exchange(m_told, {}).erase(0, 1); }

    COpcodesBasis store{6};
    std::unique_ptr<host::TopWindow> window = host::TopWindow::create("Test", CRect::fromSize(100, 100, 361, 470));
    std::unique_ptr<TestEditor<Editor>> editor;

private:
    static std::intptr_t onHostCall(AEffect* effect, int opcode, int index, std::intptr_t, void*, float value) {
        // The object pointer holds the address of the AudioEffect base. The fixture has two bases,
        // so the cast must go through that type to reach the right address.
        std::string& log = static_cast<EditorFixture*>(static_cast<AudioEffect*>(effect->object))->m_told;
        if (opcode == audioMasterAutomate)
            log += ' ' + std::to_string(index) + '=' + sys::formatFixed(value, 0, 2);
        else if (opcode != audioMasterIdle)
            log += opcode == audioMasterBeginEdit ? " (" + std::to_string(index) : ' ' + std::to_string(index) + ')';
        return 0;
    }

    std::string m_told;
};

} // namespace test
