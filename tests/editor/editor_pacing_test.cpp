// The editor on the paced loop: it has no timed event, so between frames it
// waits out a refresh, and a key ends that wait at once.
#include "tests/editor/editor_fixture.h"

namespace editor_test {
namespace {

TEST_F(EditorTest, IdleFramesWaitARefreshAndAKeyEndsTheWait) {
    fake::PushFrames(3);
    Press(VK_RIGHT);
    int cursorAfterKey = 0;
    fake::RunAtEveryWait([&] {
        if (fake::Waits().size() == 3) cursorAfterKey = cursorX;  // after the fourth frame
    });
    Run();
    const std::vector<fake::Wait>& waits = fake::Waits();
    ASSERT_EQ(waits.size(), 5u) << "one wait after every frame";
    for (const fake::Wait& wait : waits) EXPECT_EQ(wait.timeoutMs, 17u);
    EXPECT_FALSE(waits[0].byMessage);
    EXPECT_FALSE(waits[1].byMessage);
    EXPECT_TRUE(waits[2].byMessage) << "the key-down ends the wait";
    EXPECT_DOUBLE_EQ(waits[2].clockMs, 34);
    EXPECT_DOUBLE_EQ(fake::ClockMs(), 34) << "the key acted without waiting";
    EXPECT_EQ(cursorAfterKey, 2) << "the frame after the key moved the cursor";
}

}  // namespace
}  // namespace editor_test
