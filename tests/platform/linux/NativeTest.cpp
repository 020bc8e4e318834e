/*
 * An alert must reach standard error as one line, its newline a space.
 */
#include <gtest/gtest.h>

#include "platform/system/Alert.h"

TEST(Linux, AMessageBoxIsOneLineOnStandardError) {
    testing::internal::CaptureStderr();
    sys::showNativeAlert("two\nlines", "Caption");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Caption: two lines\n");
}
