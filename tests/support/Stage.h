#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "platform/kit/CControl.h"
#include "platform/system/Text.h"
#include "tests/support/Alerts.h"
#include "tests/support/Gestures.h"
#include "tools/host/HostSystem.h"

namespace test {

/// A frame in a real window, standing in for its editor and for its controls' listener.
class Stage : public testing::Test, public VSTGUIEditorInterface, public CControlListener {
protected:
    ~Stage() override { closeFrame(); }

    void closeFrame() {
        if (const SharedPointer<CFrame> open = std::exchange(frame, nullptr))
            open->close();
    }

    template <typename View, typename... Arguments>
    SharedPointer<View> add(const CRect& rect, Arguments... arguments) {
        const auto view = makeShared<View>(rect, arguments...);
        frame->addView(view);
        frame->redraw();
        return view;
    }

    /// Stripes of 0xAARRGGBB, one below the other.
    static SharedPointer<CBitmap> stripes(int width, int stripeHeight, const std::vector<std::uint32_t>& colors) {
        sys::Image image(width, stripeHeight * static_cast<int>(colors.size()));
        for (std::size_t i = 0; i < image.pixels.size(); ++i)
            image.pixels[i] = colors[i / width / stripeHeight];
        return makeShared<CBitmap>(image);
    }

    /// What was heard since the last call: "(7 7=0.50 7)" is one edit of tag 7. Of a run of values, the last is kept.
    std::string heard() {
        std::string text;
        for (const std::string& entry : std::exchange(m_log, {}))
            text += (text.empty() ? "" : " ") + entry;
        return text;
    }

    void beginEdit(long tag) override { m_log.push_back('(' + std::to_string(tag)); }
    void endEdit(long tag) override { m_log.push_back(std::to_string(tag) + ')'); }
    void doIdleStuff() override {}
    int getKnobMode() const override { return knobMode; }

    void valueChanged(CControl* control) override {
        if (!m_log.empty() && m_log.back().find('=') != std::string::npos)
            m_log.pop_back();
        m_log.push_back(std::to_string(control->getTag()) + '=' + sys::formatFixed(control->getValue(), 0, 2));
        if (onChange)
            onChange(control);
    }

    std::unique_ptr<host::TopWindow> window = host::TopWindow::create("Test", CRect::fromSize(100, 100, 400, 300));
    SharedPointer<CFrame> frame = CFrame::create({0, 0, 400, 300}, window->handle(), this);
    int knobMode = kLinearMode;
    std::function<void(CControl*)> onChange;

private:
    Strings m_log;
};

} // namespace test
