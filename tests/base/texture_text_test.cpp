// Pictures into textures, the font texture, text and the fixed GL state.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "tests/base/base_fixture.h"

namespace {

using basetest::BaseTest;
using basetest::kPictures;
using basetest::kTitle;

// A marker for table slots that loading has not written, so a failed load can be seen to leave the
// caller's table alone.
constexpr GLuint kUntouched = 77;

class TextureTableTest : public BaseTest {
protected:
    void SetUp() override {
        BaseTest::SetUp();
        // Refilled on every SetUp, including the ones the table-driven tests make for each row.
        table.fill(kUntouched);
    }
    std::array<GLuint, 3> table{};
};

TEST_F(TextureTableTest, LoadsEveryPictureIntoItsOwnName) {
    // A 5-pixel RGB row is 15 bytes, not a multiple of 4, so the upload only comes out right with
    // an unpack alignment of 1.
    fake::WriteBmp(kPictures[1], 5, 3);  // 3 x 5 is not a multiple of 4

    ASSERT_TRUE(LoadTextureTable(kPictures, table.data()));

    // A single glGenTextures call names all three textures.
    EXPECT_EQ(fake::TexturesGenerated(), 3);
    ASSERT_EQ(fake::Uploads().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NE(table[i], kUntouched);
        EXPECT_EQ(fake::Uploads()[i].texture, table[i]);
        EXPECT_EQ(fake::Uploads()[i].unpackAlignment, 1) << "rows are packed without gaps";
    }
    EXPECT_EQ(fake::Uploads()[1].width, 5);
    EXPECT_EQ(fake::Uploads()[1].height, 3);
    // Alignment 1 holds only during the uploads. After them the default of 4 is restored, as the
    // last log entry shows.
    EXPECT_EQ(fake::UnpackAlignment(), 4) << "the default is back for everything else";

    const auto& log = fake::GlLog();
    // The first picture, 4 by 4 here, is bound, given linear filters both ways, and uploaded as
    // 3-component RGB.
    const std::vector<std::string> first = {
        "glBindTexture(GL_TEXTURE_2D," + std::to_string(table[0]) + ")",
        "glTexParameteri(GL_TEXTURE_2D,GL_TEXTURE_MAG_FILTER,GL_LINEAR)",
        "glTexParameteri(GL_TEXTURE_2D,GL_TEXTURE_MIN_FILTER,GL_LINEAR)",
        "glTexImage2D(GL_TEXTURE_2D,0,3,4,4,0,GL_RGB,GL_UNSIGNED_BYTE)",
    };
    // Covers the seven entries read below: the generate call, the alignment call and the first
    // picture's four calls, with the restore as the last entry.
    ASSERT_GE(log.size(), 3 + first.size());
    EXPECT_EQ(log[0], "glGenTextures(3)");
    EXPECT_EQ(log[1], "glPixelStorei(GL_UNPACK_ALIGNMENT,1)");
    EXPECT_EQ(std::vector<std::string>(log.begin() + 2, log.begin() + 6), first);
    EXPECT_EQ(log.back(), "glPixelStorei(GL_UNPACK_ALIGNMENT,4)");
}

TEST_F(TextureTableTest, AllOrNothing) {
    struct Row {
        const char* name;
        size_t missing;
    };
    const Row rows[] = {{"first missing", 0}, {"middle missing", 1}, {"last missing", 2}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        // Deletes the picture file through the C library, so the loader finds it missing.
        std::remove(kPictures[r.missing]);
        // Files after the missing one are broken: the reader's box would
        // show that they were opened.
        for (size_t i = r.missing + 1; i < kPictures.size(); ++i) fake::WriteFile(kPictures[i], "");

        EXPECT_FALSE(LoadTextureTable(kPictures, table.data()));

        // No texture names are generated and nothing is uploaded unless every file is there.
        EXPECT_EQ(fake::TexturesGenerated(), 0);
        EXPECT_TRUE(fake::Uploads().empty());
        EXPECT_EQ(table, (std::array<GLuint, 3>{kUntouched, kUntouched, kUntouched}));
        EXPECT_TRUE(fake::Boxes().empty()) << "a missing file shows no reader box";
    }
}

// Whatever the reader hands out, GL sees no picture it cannot take, and a
// failed upload leaves no texture behind.
TEST_F(TextureTableTest, APictureTheContextCannotTakeLoadsNothing) {
    struct Row {
        const char* name;
        int width, height;  // of the second picture
        GLenum uploadError;
        GLenum earlierError;  // pending before the loading starts
        bool loaded;
    };
    // 2048 loads while 2049 fails in either direction, so 2048 is the largest side the fake
    // context takes. The last row checks that an error already pending is not blamed on the
    // upload.
    const Row rows[] = {
        {"as wide as the context takes", 2048, 3, GL_NO_ERROR, GL_NO_ERROR, true},
        {"wider than the context takes", 2049, 3, GL_NO_ERROR, GL_NO_ERROR, false},
        {"taller than the context takes", 3, 2049, GL_NO_ERROR, GL_NO_ERROR, false},
        {"upload out of memory", 5, 3, GL_OUT_OF_MEMORY, GL_NO_ERROR, false},
        {"upload refused", 5, 3, GL_INVALID_VALUE, GL_NO_ERROR, false},
        {"an earlier error is not the upload's", 5, 3, GL_NO_ERROR, GL_INVALID_ENUM, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        fake::WriteBmp(kPictures[1], r.width, r.height);
        if (r.uploadError != GL_NO_ERROR) fake::FailNextUploads(r.uploadError);
        // The earlier error is pending before any loading call. In the last row the load must
        // still succeed.
        fake::SetPendingGlError(r.earlierError);

        EXPECT_EQ(LoadTextureTable(kPictures, table.data()), r.loaded);

        EXPECT_EQ(fake::UnpackAlignment(), 4);
        EXPECT_TRUE(fake::Boxes().empty()) << "the caller tells the user";
        if (r.loaded) {
            EXPECT_EQ(fake::TexturesAlive(), 3);
            EXPECT_EQ(fake::Uploads().size(), 3u);
            continue;
        }
        // On failure every generated texture is deleted again, not just left unfilled.
        EXPECT_EQ(fake::TexturesAlive(), 0);
        EXPECT_EQ(table, (std::array<GLuint, 3>{kUntouched, kUntouched, kUntouched}));
        // A picture too large was turned away before glTexImage2D, so no upload above 2048 on
        // either side ever reached GL.
        for (const fake::Upload& upload : fake::Uploads()) {
            EXPECT_LE(upload.width, 2048);
            EXPECT_LE(upload.height, 2048);
        }
        // Reads the pending error so that the next row starts with only its own earlierError.
        glGetError();  // the failure's own error, read by nobody else
    }
}

// A picture GL cannot take ends the start like a broken file, without the
// reader's box.
TEST_F(BaseTest, AFailedUploadEndsTheStartWithTheLoadingBoxes) {
    fake::FailNextUploads(GL_OUT_OF_MEMORY);

    EXPECT_FALSE(OpenGlWindow(kTitle, 640, 480, 16, false));

    std::vector<std::string> texts;
    for (const fake::Box& box : fake::Boxes()) texts.push_back(box.caption + ": " + box.text);
    // The loading box comes first and then the initialization box, with no reader box in between.
    EXPECT_EQ(texts,
              (std::vector<std::string>{"ERROR: Loading Textures failed.",
                                        "ERROR: Initialization Failed."}));
    EXPECT_EQ(fake::TexturesAlive(), 0);
    EXPECT_EQ(fontTexture.name, 0u) << "no font after a failed load";
    EXPECT_FALSE(fake::WindowExists());
}

TEST_F(TextureTableTest, BrokenPictureShowsTheReaderBoxThenEndsTheStart) {
    struct Row {
        const char* bytes;
        std::string readerText;
    };
    const Row rows[] = {
        {"", std::string("Failed to open DIB file ") + kPictures[2] + ".\n"},
        {"BAD header", "Unknown DIB file format."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.readerText);
        // Resets the fake and the window state by hand instead of calling SetUp, so each row opens
        // the window from scratch.
        fake::Reset();
        ResetGlWindowState();
        fake::WriteFile(kPictures[2], r.bytes);

        EXPECT_FALSE(OpenGlWindow(kTitle, 640, 480, 16, false));

        const auto& boxes = fake::Boxes();
        ASSERT_EQ(boxes.size(), 3u);
        // The empty file fails to open, and the malformed header is rejected as an unknown format.
        // Each gives the reader's own text.
        EXPECT_EQ(boxes[0].text, r.readerText);
        EXPECT_EQ(boxes[0].caption, "Error");
        EXPECT_EQ(boxes[0].type, MB_OK);
        EXPECT_TRUE(boxes[0].owned) << "the reader's box belongs to the focus window";
        EXPECT_EQ(boxes[1].text, "Loading Textures failed.");
        EXPECT_EQ(boxes[1].caption, "ERROR");
        EXPECT_EQ(boxes[1].type, MB_OK | MB_ICONWARNING);
        EXPECT_EQ(boxes[2].text, "Initialization Failed.");
        EXPECT_EQ(fake::TexturesGenerated(), 0);
        // The font is made only after the pictures load, so a broken picture stops the start
        // before CreateFontA.
        EXPECT_EQ(fake::CallCount("CreateFontA"), 0) << "no font after a failed load";
        EXPECT_EQ(fontTexture.name, 0u);
    }
}

TEST_F(BaseTest, InitGlStateSetsTheFixedStateAfterTexturesAndFont) {
    ASSERT_TRUE(OpenGlWindow(kTitle, 640, 480, 16, false));

    EXPECT_TRUE(fake::GlEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(fake::GlEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(fake::GlEnabled(GL_BLEND));
    EXPECT_FALSE(fake::GlEnabled(GL_ALPHA_TEST));
    EXPECT_FALSE(fake::GlEnabled(GL_LIGHTING));
    EXPECT_EQ(fake::DepthFunc(), static_cast<GLenum>(GL_LEQUAL));
    EXPECT_EQ(fake::ShadeModel(), static_cast<GLenum>(GL_SMOOTH));
    EXPECT_EQ(fake::ClearColor(), (std::array<float, 4>{0, 0, 0, 0.5f}));
    EXPECT_EQ(fake::ClearDepth(), 1.0);
    EXPECT_EQ(fake::HintMode(GL_PERSPECTIVE_CORRECTION_HINT), static_cast<GLenum>(GL_NICEST));
    EXPECT_EQ(fake::UnpackAlignment(), 4);
    EXPECT_EQ(fake::CurrentColor(), (std::array<float, 4>{1, 1, 1, 1}));
    // Three picture textures plus the single font texture.
    EXPECT_EQ(fake::TexturesAlive(), 3 + 1) << "the pictures and the font";
    for (size_t i = 0; i < kPictures.size(); ++i) EXPECT_NE(TextureTable[i], 0u);

    const std::vector<std::string> state = {
        "glEnable(GL_TEXTURE_2D)",
        "glShadeModel(GL_SMOOTH)",
        "glClearColor(0,0,0,0.5)",
        "glClearDepth(1)",
        "glEnable(GL_DEPTH_TEST)",
        "glDepthFunc(GL_LEQUAL)",
        "glHint(GL_PERSPECTIVE_CORRECTION_HINT,GL_NICEST)",
    };
    const auto& log = fake::GlLog();
    ASSERT_GE(log.size(), state.size());
    // The fixed state comes as the last seven GL calls, after the texture and font uploads.
    EXPECT_EQ(std::vector<std::string>(log.end() - static_cast<long>(state.size()), log.end()),
              state);
}

TEST_F(BaseTest, TheFontTextureHoldsEveryCodesGlyphOfABoldFixedFace) {
    ASSERT_TRUE(OpenGlWindow(kTitle, 640, 480, 16, false));
    const fake::FontRequest& font = fake::LastFont();
    // A negative height asks CreateFont for a character height of 20 pixels rather than a cell
    // height.
    EXPECT_EQ(font.height, -20);
    EXPECT_EQ(font.width, 0);
    EXPECT_EQ(font.weight, FW_BOLD);
    EXPECT_EQ(font.italic, 0u);
    EXPECT_EQ(font.underline, 0u);
    EXPECT_EQ(font.strikeOut, 0u);
    EXPECT_EQ(font.charSet, ANSI_CHARSET);
    EXPECT_EQ(font.outputPrecision, OUT_TT_PRECIS);
    EXPECT_EQ(font.clipPrecision, CLIP_DEFAULT_PRECIS);
    EXPECT_EQ(font.quality, ANTIALIASED_QUALITY);
    EXPECT_EQ(font.face, "Courier New");

    ASSERT_NE(fontTexture.name, 0u);
    // The font texture is the only GL_ALPHA upload, so it is found by its format.
    const auto upload = std::find_if(fake::Uploads().begin(),
                                     fake::Uploads().end(),
                                     [](const fake::Upload& u) { return u.format == GL_ALPHA; });
    ASSERT_NE(upload, fake::Uploads().end());
    EXPECT_EQ(upload->texture, fontTexture.name);
    EXPECT_EQ(upload->width, fontTexture.width);
    EXPECT_EQ(upload->height, fontTexture.height);
    // The fake font: 8 by 1 glyphs advancing 12 pixels, code 0 blank.
    for (int code = 1; code < kGlyphCodes; ++code) {
        SCOPED_TRACE(code);
        const AtlasGlyph& glyph = fontTexture.glyphs[static_cast<size_t>(code)];
        EXPECT_EQ(glyph.width, fake::kFakeGlyphWidth);
        EXPECT_EQ(glyph.height, 1);
        EXPECT_EQ(glyph.advance, fake::kFakeGlyphAdvance);
        EXPECT_LE(glyph.left + glyph.width, fontTexture.width);
        EXPECT_LE(glyph.bottom + glyph.height, fontTexture.height);
    }
    EXPECT_EQ(fontTexture.glyphs[0].width, 0);
    EXPECT_EQ(fontTexture.glyphs[0].advance, fake::kFakeGlyphAdvance);

    // Deleting the font frees only its texture and zeroes its name, leaving the three pictures
    // alive.
    DeleteFontLists();
    EXPECT_EQ(fake::TexturesAlive(), 3);
    EXPECT_EQ(fontTexture.name, 0u);
}

class PrintTextTest : public BaseTest {
protected:
    void SetUp() override {
        BaseTest::SetUp();
        ASSERT_TRUE(OpenGlWindow(kTitle, 640, 480, 16, false));
        // Swaps once so that the frame record starts empty before any test text.
        SwapBuffers(glWindow.deviceContext);  // start a clean frame record
    }
    const std::vector<fake::Text>& Texts() { return fake::CurrentFrame().texts; }
};

TEST_F(PrintTextTest, FormatsByPrintfRules) {
    struct Row {
        std::string drawn;
        std::string expected;
    };
    const auto draw = [this](auto&&... args) {
        SwapBuffers(glWindow.deviceContext);
        glRasterPos2d(500, 100);
        PrintText(args...);
        return Texts().empty() ? std::string("<none>") : Texts()[0].text;
    };
    const Row rows[] = {
        {draw("%2i", 5), " 5"},
        {draw("%2i", 12), "12"},
        {draw("Player %i: %s", 2, "Dead"), "Player 2: Dead"},
        {draw("Press SPACE to return to Menu"), "Press SPACE to return to Menu"},
        {draw("100%%"), "100%"},
    };
    for (const Row& r : rows) EXPECT_EQ(r.drawn, r.expected);
}

TEST_F(PrintTextTest, DrawsAtTheRasterPositionAndLeavesTheStateWithTexturingOn) {
    // Texturing is turned off and picture 1 bound before printing. After printing, texturing is on
    // and picture 1 is still bound.
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, TextureTable[1]);
    glRasterPos2d(510, 60);
    PrintText("Lives: %i", 3);
    // Printing starts at the raster position the previous text moved to, so the fake joins both
    // into one text.
    PrintText("!");  // continues the line

    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].text, "Lives: 3!");
    EXPECT_EQ(Texts()[0].x, 510);
    EXPECT_EQ(Texts()[0].y, 60);
    EXPECT_TRUE(fake::GlEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(fake::GlEnabled(GL_ALPHA_TEST));
    EXPECT_EQ(fake::BoundTexture(), TextureTable[1]);
    EXPECT_EQ(fake::MatrixMode(), static_cast<GLenum>(GL_MODELVIEW));
    // Ortho from 0 to 640 across and 480 down to 0: view y grows downward.
    EXPECT_EQ(fake::Ortho(), (std::array<double, 6>{0, 640, 480, 0, -1, 1}));
    EXPECT_EQ(fake::CurrentColor(), (std::array<float, 4>{1, 1, 1, 1}));
    std::array<GLfloat, 4> raster{};
    glGetFloatv(GL_CURRENT_RASTER_POSITION, raster.data());
    // "Lives: 3!" has nine characters, each advancing the raster position by one glyph advance.
    EXPECT_EQ(raster[0], 510 + 9 * fake::kFakeGlyphAdvance) << "moved on by nine glyphs";
    // The raster position is in window coordinates with y upward, so view y 60 lands at 480 - 60 =
    // 420.
    EXPECT_EQ(raster[1], 480 - 60);
}

// glBitmap draws nothing and moves nothing while the raster position is
// invalid.
TEST_F(PrintTextTest, AnInvalidRasterPositionDrawsNothingAndStaysPut) {
    // x 700 lies beyond the ortho's 640, so the raster position is invalid.
    glRasterPos2d(700, 20);  // right of the view
    PrintText("hidden");
    EXPECT_TRUE(Texts().empty());
    EXPECT_TRUE(fake::GlEnabled(GL_TEXTURE_2D));
    std::array<GLfloat, 4> raster{};
    glGetFloatv(GL_CURRENT_RASTER_POSITION, raster.data());
    EXPECT_EQ(raster[0], 700);
}

// Stretched to 1000 by 700, the text starts at the stretched raster position
// (765.625, 481.25) rounded down to a pixel, as glBitmap places a bitmap, and
// the glyphs keep their size and spacing in pixels: the second one follows
// 12 window pixels on, so both read as one text.
TEST_F(PrintTextTest, GlyphsKeepTheirPixelSizeInAStretchedWindow) {
    // Stretches the 640 by 480 view to 1000 by 700. Then 490 × 1000 / 640 = 765.625 and (480 -
    // 150) × 700 / 480 = 481.25.
    ResizeView(1000, 700);
    glRasterPos2d(490, 150);
    PrintText("Hi");
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].text, "Hi");
    // Texts are recorded in view units, so the floored window x of 765 maps back to 765 × 640 /
    // 1000 = 489.6, not the requested 490.
    EXPECT_DOUBLE_EQ(Texts()[0].x, 765 * 640.0 / 1000);
    EXPECT_DOUBLE_EQ(Texts()[0].y, 480 - 481 * 480.0 / 700);
}

TEST_F(PrintTextTest, LongTextIsCutAt255Characters) {
    const std::string longText(1000, 'x');
    glRasterPos2d(0, 20);
    // The formatted text is 1005 characters long. Only the first 255 are kept, so the tail never
    // appears.
    PrintText("%s-tail", longText.c_str());
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].text, std::string(255, 'x'));
    EXPECT_TRUE(fake::GlEnabled(GL_TEXTURE_2D));
}

TEST_F(PrintTextTest, CharactersOutsideTheFontDrawNothing) {
    glRasterPos2d(0, 20);
    PrintText(
        "a\x7f\x80\xff\x1f"
        "b");
    ASSERT_EQ(Texts().size(), 1u);
    // Only 'a', 0x7f and 'b' are drawn. Bytes 0x80, 0xff and 0x1f show nothing.
    EXPECT_EQ(Texts()[0].text,
              "a\x7f"
              "b");
}

}  // namespace
