#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/system/Graphics.h"
#include "tests/support/System.h"

namespace test {

/// Where the tests put their window on the screen.
inline constexpr sys::Point kWindowOrigin{100, 100};

/// An xdotool command that takes the pointer to a point of the window.
inline std::string moveTo(sys::Point where) {
    return " mousemove " + std::to_string(kWindowOrigin.x + where.x) + ' ' + std::to_string(kWindowOrigin.y + where.y) +
           " sleep 0.03 ";
}

inline std::string clickAt(sys::Point where) {
    return moveTo(where) + "mousedown 1 sleep 0.03 mouseup 1 sleep 0.03 ";
}

inline std::string dragFrom(sys::Point from, sys::Point to) {
    return moveTo(from) + "mousedown 1" + moveTo({(from.x + to.x) / 2, (from.y + to.y) / 2}) + moveTo(to) +
           "mouseup 1 ";
}

/// Works the display's real pointer and keyboard through xdotool, and calls `turn` until their events have arrived.
inline void playInput(const std::string& commands, const std::function<void()>& turn) {
    using namespace std::chrono_literals;
    std::filesystem::remove("input.done");
    std::ofstream("input.sh", std::ios::binary) << "xdotool " << commands << " && touch input.done\n";
    startShellScript("input.sh");

    const auto deadline = std::chrono::steady_clock::now() + 60s;
    for (int turnsLeft = 20; turnsLeft > 0; turnsLeft -= std::filesystem::exists("input.done")) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("xdotool did not finish");
        turn();
        std::this_thread::sleep_for(5ms);
    }
}

} // namespace test
