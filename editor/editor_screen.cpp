/*
 * Draws each editor frame. DrawScene clears the frame and resets the matrix, then draws the grid
 * cell by cell, with the cursor's picture in place of the plain one on the cursor's cell, then the
 * panel picture and the side panel's text. All panel text starts at x 490 and is placed by raster
 * position before each print. The prompt lines appear only while loadPrompt or savePrompt is set,
 * and both prompts use the same positions.
 */
#include "editor/editor_screen.h"

#include <GL/gl.h>

#include "base/frame_record.h"
#include "base/picture_quad.h"
#include "base/print_text.h"
#include "editor/editor_state.h"
#include "manifest/pictures.h"
#include "mapfile/map_file.h"

namespace editor {

namespace {

constexpr double kPanelTextX = 490.0;

void PrintAt(double y, const char* text) {
    glRasterPos2d(kPanelTextX, y);
    PrintText("%s", text);
}

void DrawPromptLines(const char* heading) {
    PrintAt(240, heading);
    PrintAt(270, "1: Map1");
    PrintAt(290, "2: Map2");
    PrintAt(310, "3: Map3");
    PrintAt(330, "4: Map4");
    PrintAt(350, "5: Map5");
    PrintAt(380, "0: Abort");
}

}  // namespace

EditorTexture CellTexture(int code, bool cursorHere) {
    switch (code) {
        case Wall: return cursorHere ? CursorWallTexture : WallTexture;
        case Item: return cursorHere ? CursorItemTexture : ItemTexture;
        case Snake1: return cursorHere ? CursorSnake1Texture : Snake1Texture;
        case Snake2: return cursorHere ? CursorSnake2Texture : Snake2Texture;
        default: return cursorHere ? CursorEmptyTexture : EmptyTexture;
    }
}

bool DrawScene() {
    ClearFrame();
    glLoadIdentity();
    DrawEditorGrid();
    DrawEditorPanel();
    return true;
}

void DrawEditorGrid() {
    for (int y = 0; y < kMapSize; ++y) {
        for (int x = 0; x < kMapSize; ++x) {
            // Only one cell gets a cursor picture; at start-up that is (1, 1), the first cell
            // inside the outer ring.
            const bool cursorHere = x == cursorX && y == cursorY;
            DrawCell(CellTexture(editorGrid.at(x, y), cursorHere), x, y);
        }
    }
    // The panel picture's left edge is slanted: 483 at the bottom, 480 at the top.
    DrawQuad(PanelTexture, {{{483, 70}, {637, 70}, {637, 20}, {480, 20}}});
}

void DrawEditorPanel() {
    glRasterPos2d(kPanelTextX, 100);
    // Shown one-based: the cursor's lowest cell, 1, prints as 2, and its highest, 58, prints as
    // 59.
    PrintText("X-Pos = %2i", cursorX + 1);
    glRasterPos2d(kPanelTextX, 120);
    PrintText("Y-Pos = %2i", cursorY + 1);
    PrintAt(160, "(N)ew");
    PrintAt(180, "(L)oad");
    PrintAt(200, "(S)ave");
    PrintAt(465, "(H)elp");
    // The two prompts share the lines from 240 to 380; OpenOrAbortPrompt never opens both, so they
    // never overprint.
    if (loadPrompt) {
        DrawPromptLines("Load map:");
    }
    if (savePrompt) {
        DrawPromptLines("Save as:");
    }
}

}  // namespace editor
