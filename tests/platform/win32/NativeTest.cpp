/*
 * Drives the Windows side of the plug-in's window through a stage that supplies the frame and the
 * host's window. The tests ask Windows itself, by window class, control id, messages and focus,
 * whether native alerts, buttons and key routing did what was asked. Resource counts are taken
 * before and after a button's life to show that nothing stays behind.
 */
#include "platform/kit/CKnob.h"
#include "tests/support/Pointer.h"
#include "tests/support/Stage.h"
#include "tests/support/System.h"

#include <windows.h>

namespace {

using Windows = test::Stage;

TEST_F(Windows, AMessageBoxIsARealOne) {
    sys::showNativeAlert("Text", "Caption");
    EXPECT_EQ(test::takeAlerts(), test::Strings{"Caption: Text"});
}

TEST_F(Windows, TheClassGoesWithTheLastWindow) {
    WNDCLASSW info;
    EXPECT_TRUE(GetClassInfoW(GetModuleHandleW(nullptr), L"VantorFrame", &info));
    // GetClassInfoW succeeds only while the class is registered, so the answer must flip once
    // closeFrame has run.
    closeFrame();
    EXPECT_FALSE(GetClassInfoW(GetModuleHandleW(nullptr), L"VantorFrame", &info));
}

TEST_F(Windows, AButtonIsARealOneAndTakesItsTooltipAndFontsAlong) {
    sys::initNativeControls();
    const auto create = [&] {
        auto button = frame->getSystemWindow().createButton(
            {{5, 5, 80, 25}, sys::ButtonOptions::Kind::kCheckBox, 9, "On", "Tip"});
        button->setFont("Tahoma", 13, 0);
        // The later size must win: the LOGFONTW read back below has a height of 12, not 13.
        button->setFont("Tahoma", 12, 0);
        button->setChecked(true);
        button->setEnabled(false);
        return button;
    };
    create(); // the system fills its caches
    const test::ResourceUse before = test::measureResources();

    auto button = create();
    const HWND native = GetDlgItem(static_cast<HWND>(frame->getSystemWindow().getHandle()), 9);
    EXPECT_EQ(GetWindowLongW(native, GWL_STYLE) & (BS_TYPEMASK | WS_DISABLED), BS_CHECKBOX | WS_DISABLED);
    EXPECT_EQ(SendMessageW(native, BM_GETCHECK, 0, 0), BST_CHECKED);
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(native, WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_STREQ(font.lfFaceName, L"Tahoma");
    EXPECT_EQ(font.lfHeight, 12);
    EXPECT_EQ(test::measureResources().windows, before.windows + 2);
    EXPECT_GT(test::measureResources().handles, before.handles);

    button.reset();
    EXPECT_EQ(test::measureResources().windows, before.windows);
    EXPECT_EQ(test::measureResources().handles, before.handles);
}

TEST_F(Windows, KeysReachTheHostWhateverWasDoneToAButton) {
    using namespace test;
    const auto button =
        frame->getSystemWindow().createButton({{5, 5, 85, 25}, sys::ButtonOptions::Kind::kPush, 9, "Reset", ""});
    add<CKnob>({100, 100, 150, 150}, this, 7, nullptr, nullptr);
    const auto keysHeardByHost = [&](const std::string& gesture) {
        std::vector<std::pair<UINT, WPARAM>> keys;
        playInput(gesture, [&] {
            // Without TranslateMessage no WM_CHAR is posted, so one key press yields just the down
            // and up pair that pressOf builds.
            for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); DispatchMessageW(&message)) {
                if (message.hwnd == window->handle() && message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST)
                    keys.emplace_back(message.message, message.wParam);
            }
        });
        return keys;
    };
    const auto pressOf = [](WPARAM key) {
        return std::vector<std::pair<UINT, WPARAM>>{{WM_KEYDOWN, key}, {WM_KEYUP, key}};
    };

    // The drag starts on the button at (40, 15) and ends outside it at (200, 15), so the mouse is
    // released elsewhere before the key arrives.
    EXPECT_EQ(keysHeardByHost(dragFrom({40, 15}, {200, 15}) + "key space"), pressOf(VK_SPACE));
    EXPECT_EQ(GetFocus(), frame->getSystemWindow().getHandle());
    EXPECT_EQ(keysHeardByHost(moveTo({40, 15}) + "mousedown 1 key space mouseup 1"), pressOf(VK_SPACE));
    // (125, 125) is the middle of the knob; the later click on the button must not hand Up back to
    // it.
    EXPECT_EQ(keysHeardByHost(clickAt({125, 125}) + clickAt({40, 15}) + "key Up"), pressOf(VK_UP)) << "not the knob";
    button->dropFocus();
    EXPECT_EQ(keysHeardByHost("key space"), pressOf(VK_SPACE));
}

} // namespace
