// Every picture of the manifest is in the tree, decodes through the project's
// own BMP decoder, has power-of-two sides and is no placeholder.
#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <tuple>
#include <vector>

#include "manifest/pictures.h"
#include "platform/dib/dib_decode.h"
#include "tree_fixture.h"

namespace {

using manifest::kPictureFiles;
using manifest::PictureFile;

// Indexes editor::kEditorTextureFiles directly with the enum value, so every entry passed in must
// lie within that table.
std::string EditorPicture(editor::EditorTexture entry) {
    return editor::kEditorTextureFiles[entry];
}

// Clearing the lowest set bit with n & (n - 1) leaves zero only when n has a single bit: 8 & 7 is
// 0, while 12 & 11 is 8. Zero and negative sides fail the n > 0 test first.
bool PowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

DibImage Decode(const fs::path& path) {
    DibImage image;
    // A failed decode is a non-fatal expectation naming the path; the caller still gets whatever
    // image the decoder left behind.
    EXPECT_EQ(DecodeDibFile(path.string().c_str(), image), DibError::None) << path;
    return image;
}

// Mean colour of a picture.
std::array<double, 3> Mean(const DibImage& image) {
    std::array<double, 3> sum{};
    // The bytes run red, green, blue in turn, so byte i adds to channel i % 3.
    for (std::size_t i = 0; i < image.rgb.size(); ++i) sum[i % 3] += image.rgb[i];
    // The pixel count is the byte count over three; a picture with no pixels would divide by zero
    // here.
    const double n = static_cast<double>(image.rgb.size() / 3);
    return {sum[0] / n, sum[1] / n, sum[2] / n};
}

}  // namespace

TEST_F(TreeTest, EveryPictureIsPaintedAndDecodesWithPowerOfTwoSides) {
    const fs::path root = Generate("tree");
    for (const PictureFile& picture : kPictureFiles) {
        SCOPED_TRACE(picture.path);
        ASSERT_TRUE(fs::is_regular_file(root / picture.path));
        const DibImage image = Decode(root / picture.path);
        EXPECT_TRUE(PowerOfTwo(image.width) && PowerOfTwo(image.height))
            << image.width << " by " << image.height;
        // Rows are uploaded without padding at an unpack alignment of 4.
        EXPECT_EQ(image.width * 3 % 4, 0);
        std::set<std::tuple<int, int, int>> colours;
        // The bound i + 2 < size keeps every read of a triple inside the buffer even if the byte
        // count is not a multiple of three.
        for (std::size_t i = 0; i + 2 < image.rgb.size(); i += 3)
            colours.emplace(image.rgb[i], image.rgb[i + 1], image.rgb[i + 2]);
        // Two or more distinct colours rule out a picture painted in one flat colour.
        EXPECT_GE(colours.size(), 2u) << "a flat placeholder";
    }
}

TEST_F(TreeTest, PlayfieldCellsAreDrawnAtTheirOwnSizeAndStayDistinct) {
    // The playfield draws each cell 8 by 8; the two snakes, walls, items and
    // the editor's empty cell must be told apart by colour at a glance.
    const fs::path root = Generate("tree");
    const std::vector<std::string> cells{EditorPicture(editor::WallTexture),
                                         EditorPicture(editor::ItemTexture),
                                         EditorPicture(editor::Snake1Texture),
                                         EditorPicture(editor::Snake2Texture),
                                         EditorPicture(editor::EmptyTexture)};
    std::vector<std::array<double, 3>> means;
    for (const std::string& path : cells) {
        const DibImage image = Decode(root / path);
        EXPECT_EQ(image.width, 8) << path;
        EXPECT_EQ(image.height, 8) << path;
        means.push_back(Mean(image));
    }
    for (std::size_t a = 0; a < means.size(); ++a)
        for (std::size_t b = a + 1; b < means.size(); ++b) {
            // Distance between mean colours in RGB space: means (200, 0, 0) and (150, 40, 0) are
            // sqrt(2500 + 1600), about 64 apart, just passing the bar of 60.
            const double distance = std::hypot(
                means[a][0] - means[b][0], means[a][1] - means[b][1], means[a][2] - means[b][2]);
            EXPECT_GT(distance, 60.0) << cells[a] << " against " << cells[b];
        }
}

TEST_F(TreeTest, EachCursorPictureDiffersFromItsCellAndShowsItsContent) {
    const fs::path root = Generate("tree");
    using namespace editor;
    const std::vector<std::pair<EditorTexture, EditorTexture>> pairs{
        {CursorEmptyTexture, EmptyTexture},
        {CursorWallTexture, WallTexture},
        {CursorItemTexture, ItemTexture},
        {CursorSnake1Texture, Snake1Texture},
        {CursorSnake2Texture, Snake2Texture},
    };
    std::set<std::vector<unsigned char>> cursors;
    for (const auto& [cursorEntry, cellEntry] : pairs) {
        const std::string cursor = EditorPicture(cursorEntry);
        const std::string cell = EditorPicture(cellEntry);
        const DibImage c = Decode(root / cursor);
        const DibImage plain = Decode(root / cell);
        ASSERT_EQ(c.rgb.size(), plain.rgb.size()) << cursor;
        EXPECT_NE(c.rgb, plain.rgb) << cursor;
        // The centre pixel still shows the cell under the cursor.
        const std::size_t centre = (4 * 8 + 3) * 3;
        // The offset (4 * 8 + 3) * 3 = 105 is the first byte of the pixel at x 3, y 4 in an 8-wide
        // picture; its three bytes must match the plain cell's.
        EXPECT_TRUE(std::equal(
            c.rgb.begin() + centre, c.rgb.begin() + centre + 3, plain.rgb.begin() + centre))
            << cursor;
        cursors.insert(c.rgb);
    }
    // Equal cursor pixel arrays collapse in the set, so its size matches the pair count only when
    // all five cursors differ.
    EXPECT_EQ(cursors.size(), pairs.size());
}

TEST_F(TreeTest, MenuPreviewsOfOneKindAreAllDifferent) {
    // A selected and an unselected button, or two maps or speeds, that look
    // alike would leave the player guessing.
    const fs::path root = Generate("tree");
    using namespace manifest;
    const std::vector<std::set<Painter>> kinds{
        {ButtonOn, ButtonOff},
        {MapPreview},
        {SpeedPreview},
        {OnePlayerPreview, TwoPlayerPreview},
    };
    for (const std::set<Painter>& kind : kinds) {
        std::set<std::string> contents;
        std::size_t count = 0;
        for (const PictureFile& picture : kPictureFiles) {
            // A picture belongs to this kind when its painter is in the kind's set; byte-identical
            // files collapse in contents.
            if (!kind.contains(picture.painter)) continue;
            contents.insert(ReadFile(root / picture.path));
            ++count;
        }
        // A kind with fewer than two files would pass the next check without comparing anything.
        EXPECT_GE(count, 2u);
        // The message names only the set's smallest painter, as the kind's label.
        EXPECT_EQ(contents.size(), count) << "painter " << *kind.begin();
    }
}
