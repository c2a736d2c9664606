// Checks that the fake's scripting and recording work as its interface
// promises, so that failures in other tests point at the code under test and
// not at the fake. What it shares with the SDL layer is held to it by
// tests/contract.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/fake/fake_platform.h"

namespace {

// Each message RecordingProc receives, with its word parameter, in order; a global, so the fixture
// clears it before every test.
std::vector<std::pair<UINT, WPARAM>> procCalls;

// Logs every message it is given; for WM_SIZE it adds a second entry under message 0xFFFF carrying
// the long parameter, so one pair type can also hold the size. WM_CLOSE posts the quit code 7 that
// the script test expects back from WM_QUIT.
LRESULT RecordingProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    procCalls.emplace_back(message, wParam);
    if (message == WM_SIZE) procCalls.emplace_back(0xFFFF, static_cast<WPARAM>(lParam));
    if (message == WM_CLOSE) PostQuitMessage(7);
    return 0;
}

// DispatchMessageA reaches RecordingProc through this class, as the procCalls check in the script
// test shows, so tests that dispatch messages register it first.
void RegisterRecordingClass() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = "OpenGL";
    ASSERT_NE(RegisterClassA(&wc), 0);
}

class FakeTest : public ::testing::Test {
protected:
    // Reset clears the fake's script, logs, failures and clock between tests; procCalls lives
    // outside the fake and is cleared by hand.
    void SetUp() override {
        fake::Reset();
        procCalls.clear();
    }
};

// Traced: the first peek takes the key-down; the frames entry makes the next two peeks find
// nothing (FramesRun 2); the third peek runs the call and the clock entry on its way to the
// key-up, so called and the 250 ms clock both change inside that one peek.
TEST_F(FakeTest, ScriptRunsInOrderAndEndsInOneCloseThenQuit) {
    RegisterRecordingClass();
    bool called = false;
    fake::PushKeyDown(VK_LEFT);
    fake::PushFrames(2);
    fake::PushCall([&] { called = true; });
    fake::PushClockMs(250);
    fake::PushKeyUp(VK_LEFT);

    MSG msg{};
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_KEYDOWN);
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>(VK_LEFT));
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(fake::FramesRun(), 2);
    EXPECT_FALSE(called);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_TRUE(called);
    EXPECT_EQ(fake::ClockMs(), 250);
    EXPECT_EQ(msg.message, WM_KEYUP);
    EXPECT_TRUE(fake::ScriptEmpty());

    // With the script spent, one WM_CLOSE comes; dispatching it runs RecordingProc, which posts
    // quit 7, and then the queue stays empty. procCalls holding only that close shows that peeking
    // alone runs no window procedure.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_CLOSE);
    DispatchMessageA(&msg);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    ASSERT_EQ(procCalls.size(), 1u);
    EXPECT_EQ(procCalls[0].first, WM_CLOSE);
}

// A death test runs outside the fixture, so the block calls Reset itself; 20000 peeks pass the
// 10000-call limit after the final close, and the abort message must contain the expected words.
TEST(FakeDeathTest, EndlessPumpAbortsAfterTheFinalClose) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            fake::Reset();
            MSG msg{};
            for (int i = 0; i < 20000; ++i) PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
        },
        "still asks for messages");
}

// Count 1 fails only the first registration; the second succeeds, and the third fails because the
// class is now registered.
TEST_F(FakeTest, ScriptedFailuresBoxAnswersAndLogs) {
    fake::FailNext(fake::Op::RegisterClassA);
    WNDCLASSA wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = "OpenGL";
    EXPECT_EQ(RegisterClassA(&wc), 0);
    EXPECT_NE(RegisterClassA(&wc), 0);
    EXPECT_EQ(RegisterClassA(&wc), 0) << "a registered class cannot be registered again";

    // Count -1 fails every change to a mode, but the null restore is not that operation and
    // succeeds.
    fake::FailNext(fake::Op::ChangeDisplaySettingsA, -1);
    DEVMODEA mode{};
    EXPECT_NE(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
    EXPECT_NE(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(ChangeDisplaySettingsA(nullptr, 0), DISP_CHANGE_SUCCESSFUL);

    // The one scripted answer goes to the first box; the second Yes/No box falls back to IDYES and
    // the plain box to IDOK.
    fake::AnswerNextBox(IDNO);
    EXPECT_EQ(MessageBoxA(nullptr, "q", "c", MB_YESNO | MB_ICONWARNING), IDNO);
    EXPECT_EQ(MessageBoxA(nullptr, "q", "c", MB_YESNO), IDYES);
    EXPECT_EQ(MessageBoxA(nullptr, "i", "c", MB_ICONINFORMATION), IDOK);
    ASSERT_EQ(fake::Boxes().size(), 3u);
    EXPECT_EQ(fake::Boxes()[0].answer, IDNO);
    EXPECT_FALSE(fake::Boxes()[0].owned);

    // The cursor counter starts at 0 after Reset: hiding takes it to -1, showing back to 0.
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(ShowCursor(TRUE), 0);
    // The two failed mode changes are logged under the plain name and the restore under its own
    // "(null)" name.
    EXPECT_EQ(fake::CallCount("ChangeDisplaySettingsA"), 2);
    EXPECT_EQ(fake::CallCount("ChangeDisplaySettingsA(null)"), 1);
    EXPECT_EQ(fake::CallCount("ShowCursor(0)"), 1);
    EXPECT_EQ(fake::CallLog().front(), "RegisterClassA");
}

// At 1 MHz, 1000.4 ms reads as 1000400 counts. timeGetTime uses whole milliseconds: 0xFFFFFF00 +
// 1000 is 2^32 + 744, so the expected value wraps to 744.
TEST_F(FakeTest, ClockAndSounds) {
    fake::SetSyncSoundLengthMs(500);
    fake::SetClockMs(1000.4);
    LARGE_INTEGER f{}, c{};
    ASSERT_TRUE(QueryPerformanceFrequency(&f));
    QueryPerformanceCounter(&c);
    EXPECT_EQ(f.QuadPart, 1000000);
    EXPECT_EQ(c.QuadPart, 1000400);
    fake::SetTimeGetTimeBase(0xFFFFFF00u);
    EXPECT_EQ(timeGetTime(), static_cast<DWORD>(0xFFFFFF00u + 1000u));
    // The asynchronous sound leaves the clock alone; the synchronous one adds its 500 ms (1000.4
    // to 1500.4), yet its record keeps the clock of the call's start, 1000.4.
    PlaySoundA("a.wav", nullptr, SND_ASYNC);
    PlaySoundA("b.wav", nullptr, SND_SYNC);
    EXPECT_DOUBLE_EQ(fake::ClockMs(), 1500.4);
    ASSERT_EQ(fake::Sounds().size(), 2u);
    EXPECT_DOUBLE_EQ(fake::Sounds()[1].clockMs, 1000.4);
    fake::FailNext(fake::Op::QueryPerformanceFrequency);
    EXPECT_FALSE(QueryPerformanceFrequency(&f));
}

// The view of the programs: 640 by 480 units, y downward, on a 640 by 480
// viewport.
void SetView() {
    // glOrtho with bottom 480 and top 0 makes y grow downward.
    glViewport(0, 0, 640, 480);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 640, 480, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// An alpha texture with the fake glyphs of 'H' (texels 0 to 7) and 'i'
// (texels 8 to 15) in its one row.
GLuint TwoGlyphTexture() {
    // Each texel is 255 where the character's bit is set, high bit first, so the row matches the
    // fake font's 8 by 1 glyphs side by side.
    std::array<unsigned char, 16> row{};
    for (int i = 0; i < 8; ++i) {
        row[static_cast<size_t>(i)] = (('H' >> (7 - i)) & 1) != 0 ? 255 : 0;
        row[static_cast<size_t>(8 + i)] = (('i' >> (7 - i)) & 1) != 0 ? 255 : 0;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // An alpha texture is what makes the recorder read the quads drawn with it as glyphs rather
    // than quads.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, 16, 1, 0, GL_ALPHA, GL_UNSIGNED_BYTE, row.data());
    return texture;
}

// Glyph `index` of TwoGlyphTexture with its lower-left corner at window
// pixel (x, y), drawn in window coordinates.
void GlyphQuad(int index, float x, float y) {
    // Each glyph is half the texture: index 0 spans s 0 to 0.5, index 1 spans 0.5 to 1.
    const float s0 = static_cast<float>(index) / 2, s1 = s0 + 0.5f;
    // The glyph is drawn under a y-up window projection and the view's projection is restored
    // afterwards; the recorder must map through whichever projection is current, and the final
    // Ortho check sees the popped one.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, 640, 0, 480, -1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(s0, 0);
    glVertex3f(x, y, 0);
    glTexCoord2f(s1, 0);
    glVertex3f(x + 8, y, 0);
    glTexCoord2f(s1, 1);
    glVertex3f(x + 8, y + 1, 0);
    glTexCoord2f(s0, 1);
    glVertex3f(x, y + 1, 0);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

TEST_F(FakeTest, RecordsQuadsAndTextsPerFrame) {
    SetView();
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, tex);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex3f(0, 8, 0);
    glTexCoord2f(1, 0);
    glVertex3f(8, 8, 0);
    glTexCoord2f(1, 1);
    glVertex3f(8, 0, 0);
    glTexCoord2f(0, 1);
    glVertex3f(0, 0, 0);
    glEnd();
    // Two quads more from a vertex array: s, t, x, y, z per vertex.
    const std::array<GLfloat, 40> array = {0,  0, 8, 16, 0,  1, 0, 16, 16, 0,  1, 1, 16, 8,
                                           0,  0, 1, 8,  8,  0, 0, 0,  16, 16, 0, 1, 0,  24,
                                           16, 0, 1, 1,  24, 8, 0, 0,  1,  16, 8, 0};
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    // Stride 5 floats: texture coordinates start at element 0 and positions at element 2; 8
    // vertices make two quads, three quads in all with the first.
    glTexCoordPointer(2, GL_FLOAT, 5 * sizeof(GLfloat), &array[0]);
    glVertexPointer(3, GL_FLOAT, 5 * sizeof(GLfloat), &array[2]);
    glDrawArrays(GL_QUADS, 0, 8);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);

    glBindTexture(GL_TEXTURE_2D, TwoGlyphTexture());
    // Window (10, 460) is view (10, 20); the next glyph at x 22 sits where the first's 12-pixel
    // advance ends and so continues it as "Hi", while (100, 400) starts a new text at view y 80.
    GlyphQuad(0, 10, 460);
    GlyphQuad(1, 10 + fake::kFakeGlyphAdvance, 460);  // continues "H"
    GlyphQuad(0, 100, 400);                           // elsewhere: a text of its own

    const fake::Frame& f = fake::CurrentFrame();
    ASSERT_EQ(f.quads.size(), 3u) << "glyph quads are texts, not quads";
    EXPECT_EQ(f.quads[0].texture, tex);
    EXPECT_TRUE(f.quads[0].textured);
    EXPECT_EQ(f.quads[0].v[1].x, 8);
    EXPECT_EQ(f.quads[0].v[1].y, 8);
    EXPECT_EQ(f.quads[0].v[2].t, 1);
    EXPECT_EQ(f.quads[2].v[0].x, 16);
    EXPECT_EQ(f.quads[2].v[2].y, 8);
    EXPECT_EQ(f.quads[2].v[2].s, 1);
    ASSERT_EQ(f.texts.size(), 2u);
    EXPECT_EQ(f.texts[0].text, "Hi");
    EXPECT_EQ(f.texts[0].x, 10);
    EXPECT_EQ(f.texts[0].y, 20) << "window y 460 is 20 units from the top";
    EXPECT_EQ(f.texts[1].text, "H");
    EXPECT_EQ(f.texts[1].y, 80);

    // Any nonzero handle serves; the swap moves the current frame into LastFrame and starts an
    // empty one.
    SwapBuffers(reinterpret_cast<HDC>(std::uintptr_t{1}));
    EXPECT_TRUE(fake::CurrentFrame().quads.empty());
    EXPECT_EQ(fake::LastFrame().texts.size(), 2u);
    EXPECT_EQ(fake::SwapCount(), 1);
    EXPECT_EQ(fake::Ortho(), (std::array<double, 6>{0, 640, 480, 0, -1, 1})) << "popped";
}

TEST_F(FakeTest, RasterPositionInWindowCoordinatesMovedByBitmaps) {
    SetView();
    const std::array<GLfloat, 4> red{1, 0, 0, 1}, white{1, 1, 1, 1};
    glColor4fv(red.data());
    // View (490, 150) lands at window y 480 - 150 = 330; z 0 is the middle of the near-far range
    // -1 to 1, hence depth 0.5. The raster colour is the red current at this call, not the white
    // set after it.
    glRasterPos2d(490, 150);
    glColor4fv(white.data());
    std::array<GLfloat, 4> position{}, colour{};
    GLboolean valid = GL_FALSE;
    glGetFloatv(GL_CURRENT_RASTER_POSITION, position.data());
    glGetFloatv(GL_CURRENT_RASTER_COLOR, colour.data());
    glGetBooleanv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
    EXPECT_EQ(position, (std::array<GLfloat, 4>{490, 330, 0.5f, 1}));
    EXPECT_EQ(colour, (std::array<GLfloat, 4>{1, 0, 0, 1})) << "the colour when it was set";
    EXPECT_TRUE(valid);

    // An empty bitmap draws nothing but still moves the raster position by (24, -2): 490 + 24 =
    // 514 and 330 - 2 = 328.
    glBitmap(0, 0, 0, 0, 24, -2, nullptr);
    glGetFloatv(GL_CURRENT_RASTER_POSITION, position.data());
    EXPECT_EQ(position[0], 514);
    EXPECT_EQ(position[1], 328);

    // x 700 lies beyond the view's 640 units, so the position becomes invalid.
    glRasterPos2d(700, 10);  // right of the view
    glGetBooleanv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
    EXPECT_FALSE(valid);
}

TEST_F(FakeTest, TheFakeFontHoldsEachCodeInItsGlyph) {
    // eM11 and eM22 are 1 (fraction 0, value 1) and the others 0.
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    const HDC dc = reinterpret_cast<HDC>(std::uintptr_t{1});
    GLYPHMETRICS metrics{};
    // With no buffer the call returns the size needed: one 8-pixel row padded to 4 bytes, as
    // GGO_BITMAP rows are.
    EXPECT_EQ(GetGlyphOutlineA(dc, 'A', GGO_BITMAP, &metrics, 0, nullptr, &identity), 4u);
    std::array<unsigned char, 4> row{};
    EXPECT_EQ(GetGlyphOutlineA(dc, 'A', GGO_BITMAP, &metrics, 4, row.data(), &identity), 4u);
    EXPECT_EQ(row, (std::array<unsigned char, 4>{'A', 0, 0, 0}));
    EXPECT_EQ(metrics.gmBlackBoxX, 8u);
    EXPECT_EQ(metrics.gmBlackBoxY, 1u);
    // The glyph's top is one pixel above the baseline, its height being 1.
    EXPECT_EQ(metrics.gmptGlyphOrigin.x, 0);
    EXPECT_EQ(metrics.gmptGlyphOrigin.y, 1);
    EXPECT_EQ(metrics.gmCellIncX, fake::kFakeGlyphAdvance);
    // Code 0 is blank, so it needs no bytes; a null matrix is refused outright.
    EXPECT_EQ(GetGlyphOutlineA(dc, 0, GGO_BITMAP, &metrics, 0, nullptr, &identity), 0u);
    EXPECT_EQ(GetGlyphOutlineA(dc, 'A', GGO_BITMAP, &metrics, 0, nullptr, nullptr), GDI_ERROR);
}

// The staged pictures are real BMP files that the real reader takes.
TEST_F(FakeTest, StagedPicturesAreReadByTheBmpReader) {
    // Relative paths then resolve inside a fresh directory, away from other tests' files.
    fake::EnterTempDir();
    fake::StagePictures({"data/a.bmp"});
    // A 5-pixel row is 15 bytes, padded to 16 because BMP rows are multiples of 4 bytes; the
    // reader must drop the padding.
    fake::WriteBmp("data/odd.bmp", 5, 3);  // rows padded to 16 bytes

    for (const auto& [path, width, height] :
         {std::tuple{"data/a.bmp", 4, 4}, std::tuple{"data/odd.bmp", 5, 3}}) {
        SCOPED_TRACE(path);
        AUX_RGBImageRec* image = auxDIBImageLoadA(path);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->sizeX, width);
        EXPECT_EQ(image->sizeY, height);
        // The reader's pixels are packed 3 bytes each with no row padding, and every byte of the
        // written grey is 0x80.
        const std::vector<unsigned char> pixels(image->data, image->data + width * height * 3);
        EXPECT_EQ(pixels, std::vector<unsigned char>(pixels.size(), 0x80));
        std::free(image->data);
        std::free(image);
    }
    // Loads that succeed show no box.
    EXPECT_TRUE(fake::Boxes().empty());
}

}  // namespace
