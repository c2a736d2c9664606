// The contract's table against the fake platform, in-process (the same table
// runs against the SDL layer in contract_window_test.cpp).
#include <gtest/gtest.h>

#include "tests/contract/contract_steps.h"
#include "tests/contract/contract_table.h"
#include "tests/fake/fake_platform.h"

namespace {

using contract::Lines;

// Every case of a test runs in one TEST, so SetUp is called again at the top of each loop turn to
// reset the fake and the collected lines.
class FakeContract : public ::testing::Test {
protected:
    void SetUp() override {
        fake::Reset();
        lines.clear();
    }

    // The returned Log appends to lines and captures this, so it must not be used after the
    // fixture is gone.
    contract::Log Record() {
        return [this](const std::string& line) { lines.push_back(line); };
    }

    Lines lines;
};

// Only the lines that OpeningLines keeps are compared. The window is closed with the same
// fullscreen flag it was opened with, so a fullscreen case also restores the display mode.
TEST_F(FakeContract, Openings) {
    for (const contract::OpeningCase& c : contract::OpeningCases()) {
        SCOPED_TRACE(c.name);
        SetUp();
        ASSERT_TRUE(contract::OpenWindow(c.fullscreen, Record()));
        EXPECT_EQ(contract::OpeningLines(lines), c.lines);
        contract::CloseWindow(c.fullscreen);
    }
}

// When the screen offers no such mode, the fake fails the next ChangeDisplaySettingsA call, which
// is the mode entry. The return to the desktop that follows runs normally.
TEST_F(FakeContract, ModeChanges) {
    for (const contract::ModeCase& c : contract::ModeCases()) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (!c.screenOffersMode) fake::FailNext(fake::Op::ChangeDisplaySettingsA);
        contract::ChangeMode(Record());
        EXPECT_EQ(lines, c.lines);
    }
}

// The fake's key script in place of real keys; its end closes the window as
// a close signal does.
TEST_F(FakeContract, KeyMessages) {
    // All key steps are queued before the pump starts. PumpUntilQuit gets no first-frame callback
    // here. KeyLines picks the key lines out of everything the procedure logged.
    for (const contract::KeyCase& c : contract::KeyCases()) {
        SCOPED_TRACE(c.name);
        SetUp();
        ASSERT_TRUE(contract::OpenWindow(false, Record()));
        for (const contract::KeyStep& step : c.steps) {
            if (step.down) {
                fake::PushKeyDown(step.vk);
            } else {
                fake::PushKeyUp(step.vk);
            }
        }
        contract::PumpUntilQuit(nullptr);
        EXPECT_EQ(contract::KeyLines(lines), c.lines);
        contract::CloseWindow(false);
    }
}

// The fake answers a box with its default button unless told otherwise.
TEST_F(FakeContract, BoxAnswers) {
    // When the case is not answered by default, the fake answers the box with IDNO. Exactly one
    // box must have been shown, with the contract's caption and the case's type.
    for (const contract::BoxCase& c : contract::BoxCases()) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (!c.byDefault) fake::AnswerNextBox(IDNO);
        contract::AskBox(c.type, Record());
        EXPECT_EQ(lines, c.lines);
        ASSERT_EQ(fake::Boxes().size(), 1u);
        EXPECT_EQ(fake::Boxes()[0].caption, contract::kBoxCaption);
        EXPECT_EQ(fake::Boxes()[0].type, c.type);
    }
}

// Each case writes its file under data/, named after the case. A missing file writes nothing, and
// the wide picture is 8193 pixels by 1. Lines are cleared after opening, so only the loading lines
// are compared.
TEST_F(FakeContract, PictureLoading) {
    fake::EnterTempDir();
    for (const contract::PictureCase& c : contract::PictureCases()) {
        SCOPED_TRACE(c.name);
        SetUp();
        const std::string path = std::string("data/") + c.name + ".bmp";
        switch (c.file) {
            case contract::PictureFile::Valid5By3: fake::WriteBmp(path, 5, 3); break;
            case contract::PictureFile::Missing: break;
            case contract::PictureFile::Empty: fake::WriteFile(path, ""); break;
            case contract::PictureFile::NotBmp: fake::WriteFile(path, "BAD header"); break;
            case contract::PictureFile::WiderThanAnyTexture: fake::WriteBmp(path, 8193, 1); break;
        }
        ASSERT_TRUE(contract::OpenWindow(false, Record()));
        lines.clear();
        contract::LoadPicture(path.c_str(), Record());
        EXPECT_EQ(lines, c.lines);
        ASSERT_EQ(fake::Boxes().size(), c.errorBox ? 1u : 0u);
        if (c.errorBox) {
            EXPECT_EQ(fake::Boxes()[0].caption, "Error");
            EXPECT_TRUE(fake::Boxes()[0].owned) << "the reader's box belongs to the focus window";
        }
        contract::CloseWindow(false);
    }
}

// One window and one selected font serve all glyph cases. SetUp is not called between cases, and
// only the lines are cleared.
TEST_F(FakeContract, GlyphOutlines) {
    ASSERT_TRUE(contract::OpenWindow(false, Record()));
    contract::SelectProgramFont();
    for (const contract::GlyphCase& c : contract::GlyphCases()) {
        SCOPED_TRACE(c.name);
        lines.clear();
        contract::ReadGlyph(c, Record());
        EXPECT_EQ(lines, c.lines);
    }
    contract::CloseWindow(false);
}

// The fake's opening leaves no message behind, so nothing needs settling;
// time passes in a wait only in front of frames.
TEST_F(FakeContract, Waits) {
    // The input is queued before the wait begins. For a posted quit, PostQuitMessage is called
    // directly on the fake.
    for (const contract::WaitCase& c : contract::WaitCases()) {
        SCOPED_TRACE(c.name);
        SetUp();
        ASSERT_TRUE(contract::OpenWindow(false, Record()));
        lines.clear();
        switch (c.input) {
            case contract::WaitInput::Nothing: fake::PushFrames(1); break;
            case contract::WaitInput::KeyPress: fake::PushKeyDown('A'); break;
            case contract::WaitInput::QuitPosted: PostQuitMessage(0); break;
        }
        contract::WaitForMessage(c.timeoutMs, Record());
        EXPECT_EQ(lines, c.lines);
        contract::CloseWindow(false);
    }
}

// The refresh line must match kRefreshLine exactly.
TEST_F(FakeContract, RefreshRate) {
    ASSERT_TRUE(contract::OpenWindow(false, Record()));
    lines.clear();
    contract::ReadRefreshRate(Record());
    EXPECT_EQ(lines, Lines{contract::kRefreshLine});
    contract::CloseWindow(false);
}

}  // namespace
