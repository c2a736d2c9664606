// The record of one frame's drawing. While a frame is open, the drawing calls
// (ClearFrame, DrawQuad, DrawPicture, DrawCell, PrintText) add to the record
// instead of reaching GL, so that the main loop can leave a frame that shows
// nothing new undrawn and draw the others in batches (frame_draw.h).
#pragma once

#include <GL/gl.h>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "base/picture_quad.h"

struct CellItem {
    GLuint texture;
    int column;
    int row;
    bool operator==(const CellItem&) const = default;
};

struct PictureItem {
    GLuint texture;
    std::array<Corner, 4> corners;
    bool operator==(const PictureItem&) const = default;
};

// A text as glBitmap would draw it: the raster position in window
// coordinates (x, y, depth, w), the raster colour, and the characters that
// have a glyph (codes 32 to 127).
struct TextItem {
    std::array<GLfloat, 4> position;
    std::array<GLfloat, 4> colour;
    std::string text;
    bool operator==(const TextItem&) const = default;
};

enum class FrameStep : unsigned char { Clear, Cells, Picture, Texts };

// One step of a frame in drawing order: a clear, a run of cells, one picture
// or a run of texts, naming its items by their place in the record's lists.
struct FrameItem {
    FrameStep step;
    std::size_t first;
    std::size_t count;
    bool operator==(const FrameItem&) const = default;
};

struct FrameRecord {
    std::vector<FrameItem> steps;
    std::vector<CellItem> cells;
    std::vector<PictureItem> pictures;
    std::vector<TextItem> texts;
    bool operator==(const FrameRecord&) const = default;
};

// The frame recorded last (complete once CloseFrameRecord has run).
extern FrameRecord frameRecord;

// Starts an empty record; drawing calls go into it until CloseFrameRecord.
void OpenFrameRecord();
void CloseFrameRecord();
bool FrameRecordOpen();

// The colour and depth buffers cleared: recorded while a frame is open,
// otherwise done at once.
void ClearFrame();

void RecordCell(const CellItem& cell);
void RecordPicture(const PictureItem& picture);
void RecordText(TextItem text);

// Whether the recorded frame must be drawn: it differs from the frame on
// screen, or a redraw is due.
bool FrameNeedsDrawing();
// The recorded frame has been drawn and swapped to the screen.
void MarkFrameShown();
// The next frame is drawn whatever it shows: the screen lost the picture
// (exposed, resized, restored, or a new window).
void RequestRedraw();

// Back to the start state (between whole-program runs in one test process).
void ResetFrameRecords();
