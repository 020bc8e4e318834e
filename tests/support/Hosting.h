#pragma once

#include <set>
#include <utility>

#include "store/ZelOpcodes.h"
#include "tests/support/Audio.h"
#include "tests/support/Pointer.h"
#include "tools/host/HostedPlugin.h"

namespace test {

inline Stereo run(const host::HostedPlugin& plugin, const Stereo& signal, int blockSize = 256) {
    return inBlocks(signal, blockSize, [&](float** io, int frames) { plugin.process(io, io, frames); });
}

/// What the present settings make of some noise, from cleared filters.
inline Stereo sound(const host::HostedPlugin& plugin) {
    plugin.dispatch(effMainsChanged, 0, 1);
    return run(plugin, noise(1024));
}

inline std::string display(const host::HostedPlugin& plugin, int index) {
    return plugin.text(effGetParamDisplay, index);
}

/// Records what a plug-in tells its host of the user's edits.
class EditLog {
public:
    explicit EditLog(host::HostedPlugin& plugin) {
        plugin.onHostCall = [this](int opcode, int index, float value) {
            if (opcode == audioMasterAutomate)
                values.push_back(value);
            const std::string number = std::to_string(index);
            if (opcode == audioMasterBeginEdit || opcode == audioMasterEndEdit) {
                m_text += opcode == audioMasterBeginEdit ? " (" + number : ' ' + number + ')';
                m_automated.clear();
            } else if (opcode == audioMasterAutomate && m_automated.insert(index).second) {
                m_text += " =" + number;
            }
            idleCalls += opcode == audioMasterIdle;
        };
    }

    /// Since the last call. "(7 =7 7)" is an edit of parameter 7, inside which it was automated once or more.
    std::string take() {
        m_automated.clear();
        return std::exchange(m_text, {}).erase(0, 1);
    }

    std::vector<float> values; ///< All that were automated.
    int idleCalls = 0;

private:
    std::string m_text;
    std::set<int> m_automated;
};

/// An editor, open in a window of its own.
struct OpenEditor {
    explicit OpenEditor(const host::HostedPlugin& hosted, sys::Point where = kWindowOrigin)
        : plugin(hosted), window(plugin.createEditorWindow(where)) {
        if (!plugin.dispatch(effEditOpen, 0, 0, window->handle()))
            throw std::runtime_error("the editor does not open");
    }
    ~OpenEditor() { plugin.dispatch(effEditClose); }

    void idle() const {
        window->pump();
        plugin.dispatch(effEditIdle);
    }

    /// The screen, once the curve has caught up and the window has come to rest.
    sys::Image look() const {
        sys::Image seen;
        for (int unchanged = 0, turn = 0; unchanged < 4 && turn < 500; ++turn) {
            run(plugin, Stereo(1));
            idle();
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
            const sys::Image before = std::exchange(seen, window->capture());
            unchanged = before.pixels == seen.pixels ? unchanged + 1 : 0;
        }
        return seen;
    }

    const host::HostedPlugin& plugin;
    const std::unique_ptr<host::TopWindow> window;
};

} // namespace test
