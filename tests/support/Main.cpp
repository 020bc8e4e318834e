/*
 * Gathers alerts raised while a test runs, from the program's own handler and from native message
 * boxes alike, and fails a test that leaves one untaken.
 */
#include <gtest/gtest.h>

#include <utility>

#include "platform/system/Alert.h"
#include "tests/support/Alerts.h"
#include "tests/support/System.h"

namespace {

test::Strings alerts;

class AlertCheck : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo& /*test*/) override { EXPECT_EQ(test::takeAlerts(), test::Strings{}); }
};

} // namespace

test::Strings test::takeAlerts() {
    // Taking empties the list, so a test that expects an alert has to take it before it ends.
    return std::exchange(alerts, {});
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const auto record = [](const char* text, const char* caption) {
        alerts.push_back(std::string(caption) + ": " + text);
    };
    sys::setAlertHandler(record);
    test::catchNativeAlerts(record);
    testing::UnitTest::GetInstance()->listeners().Append(new AlertCheck);
    return RUN_ALL_TESTS();
}
