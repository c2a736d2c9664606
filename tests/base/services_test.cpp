// WAV playback by mode.
#include "base/sound.h"
#include "tests/base/base_fixture.h"

namespace {

using basetest::BaseTest;

// The fake records each sound's path and flags. Given a sync length of 300, it advances its clock
// by that much for the blocking sound only, which the final check relies on.
TEST_F(BaseTest, PlayWavPassesThePathAndOnlyTheModeFlag) {
    fake::SetSyncSoundLengthMs(300);
    PlayWav("Data/sounds/menu/menu.wav", WavMode::Async);
    PlayWav("Data/sounds/menu/buzzer.wav", WavMode::Blocking);
    ASSERT_EQ(fake::Sounds().size(), 2u);
    EXPECT_EQ(fake::Sounds()[0].path, "Data/sounds/menu/menu.wav");
    EXPECT_EQ(fake::Sounds()[0].flags, SND_ASYNC);
    EXPECT_EQ(fake::Sounds()[1].path, "Data/sounds/menu/buzzer.wav");
    EXPECT_EQ(fake::Sounds()[1].flags, SND_SYNC);
    EXPECT_EQ(fake::ClockMs(), 300) << "a blocking sound holds the program until it ends";
}

}  // namespace
