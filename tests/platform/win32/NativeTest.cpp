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
    closeFrame();
    EXPECT_FALSE(GetClassInfoW(GetModuleHandleW(nullptr), L"VantorFrame", &info));
}

TEST_F(Windows, AButtonIsARealOneAndTakesItsTooltipAndFontsAlong) {
    sys::initNativeControls();
    const auto create = [&] {
        auto button = frame->getSystemWindow().createButton(
            {{5, 5, 80, 25}, sys::ButtonOptions::Kind::kCheckBox, 9, "On", "Tip"});
        button->setFont("Tahoma", 13, 0);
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

} // namespace
