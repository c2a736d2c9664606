// Message boxes where no box can be shown: the text on standard error and
// the default answer, so a program without a screen never hangs.

#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Both display variables are cleared before each test, so the platform layer finds no screen and
// writes the box to standard error.
class MessageBoxWithoutDisplay : public testing::Test {
protected:
    void SetUp() override {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
    }
};

// One box kind and the button it should answer with.
struct BoxCase {
    UINT type;
    int answer;
};

TEST_F(MessageBoxWithoutDisplay, AnswersWithTheDefaultButton) {
    // Every OK box answers IDOK and every yes/no box answers IDYES, whatever icon is added.
    const BoxCase cases[] = {
        {MB_OK, IDOK},
        {MB_OK | MB_ICONWARNING, IDOK},
        {MB_OK | MB_ICONERROR, IDOK},
        {MB_OK | MB_ICONINFORMATION, IDOK},
        {MB_YESNO | MB_ICONWARNING, IDYES},
        {MB_YESNO, IDYES},
    };
    for (const BoxCase& box : cases) {
        // Standard error is captured for each box on its own, so each expected text is the whole
        // output of one call.
        testing::internal::CaptureStderr();
        const int answer = MessageBoxA(
            nullptr, "Would You Like To Run In Fullscreen Mode?", "Start FullScreen?", box.type);
        const std::string shown = testing::internal::GetCapturedStderr();
        EXPECT_EQ(answer, box.answer) << box.type;
        // The shown text is the caption, a colon and a space, the message, and one newline.
        EXPECT_EQ(shown, "Start FullScreen?: Would You Like To Run In Fullscreen Mode?\n")
            << box.type;
    }
}

TEST_F(MessageBoxWithoutDisplay, MultiLineTextsKeepTheirLines) {
    // Each "\r\n" and each lone "\r" become "\n". A message that already ends in a newline gets no
    // second one, and an empty message still prints its caption line.
    const std::pair<const char*, const char*> cases[] = {
        {"KEY : FUNCTION\r\n\nSPACE   switch\r\nESC   quit",
         "Help: KEY : FUNCTION\n\nSPACE   switch\nESC   quit\n"},
        {"Failed to open DIB file a.bmp.\n", "Help: Failed to open DIB file a.bmp.\n"},
        {"lone\rreturn", "Help: lone\nreturn\n"},
        {"", "Help: \n"},
    };
    for (const auto& [text, shown] : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(MessageBoxA(nullptr, text, "Help", MB_OK), IDOK);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), shown);
    }
}

}  // namespace
