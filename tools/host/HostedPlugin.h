#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/vst/AEffect.h"
#include "tools/host/HostSystem.h"

namespace host {

using Entry = AEffect* (*)(audioMasterCallback);

/// One instance, driven through its AEffect record like any host does.
class HostedPlugin {
public:
    /// Loads the product's library.
    HostedPlugin();
    /// For an entry that is linked in, or whose library the caller keeps loaded.
    explicit HostedPlugin(Entry entry);
    ~HostedPlugin();
    HostedPlugin(const HostedPlugin&) = delete;
    HostedPlugin& operator=(const HostedPlugin&) = delete;

    AEffect& effect() const { return *m_pEffect; }
    std::intptr_t dispatch(int opcode, int index = 0, std::intptr_t value = 0, void* ptr = nullptr,
                           float opt = 0) const {
        return m_pEffect->dispatcher(m_pEffect, opcode, index, value, ptr, opt);
    }
    /// The answer to an opcode that writes a text, in the ANSI code page.
    std::string text(int opcode, int index = 0) const;
    /// Sets a parameter from its plain value in words. False when the plug-in refuses them.
    bool type(int index, std::string text) const { return dispatch(effString2Parameter, index, 0, text.data()) != 0; }

    void set(int index, float value) const { m_pEffect->setParameter(m_pEffect, index, value); }
    float get(int index) const { return m_pEffect->getParameter(m_pEffect, index); }
    void setProgram(int program) const { dispatch(effSetProgram, 0, program); }
    std::vector<char> getChunk(bool isPreset) const;
    void setChunk(std::vector<char> chunk, bool isPreset) const {
        dispatch(effSetChunk, isPreset, std::ssize(chunk), chunk.data());
    }

    /// Suspends, configures and resumes.
    void start(float sampleRate, int blockSize, int channels = 2) const;
    void process(float** inputs, float** outputs, int frames) const {
        m_pEffect->processReplacing(m_pEffect, inputs, outputs, frames);
    }

    /// A window of the editor's size, whose inside begins at `where` on the screen.
    std::unique_ptr<TopWindow> createEditorWindow(sys::Point where) const;

    /// Hears the plug-in's calls to the host. An idle call is answered with an editor idle besides.
    std::function<void(int opcode, int index, float value)> onHostCall;

private:
    void instantiate(Entry entry);
    static std::intptr_t callback(AEffect* effect, int opcode, int index, std::intptr_t value, void* ptr, float opt);

    std::unique_ptr<Library> m_pLibrary;
    AEffect* m_pEffect = nullptr;
};

} // namespace host
