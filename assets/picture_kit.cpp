/*
 * Shared drawing helpers for the picture painters: rounded panels with a gradient and a border,
 * the title and label text styles, cells placed on a grid at a whole-number scale, snakes with
 * eyes on the head, coloured text runs laid end to end, and a choice title with arrows. All of
 * them draw through FillShape, BlitScaled and the text calls, in the palette's colours.
 */
#include "assets/picture_kit.h"

#include "assets/cell_pictures.h"
#include "assets/palette.h"

using namespace palette;

void DrawPanel(Image& image,
               float x0,
               float y0,
               float x1,
               float y1,
               float radius,
               Rgb top,
               Rgb bottom,
               Rgb border,
               float borderWidth) {
    FillShape(image, RoundRect(x0, y0, x1, y1, radius), VerticalGradient(y0, y1, top, bottom));
    // The border is filled after the body so it lies on top of the gradient's edge. A width of
    // zero or less leaves the panel without a border.
    if (borderWidth > 0)
        FillShape(image, Outline(RoundRect(x0, y0, x1, y1, radius), borderWidth), Solid(border));
}

TextStyle TitleStyle(int size, float top, float bottom) {
    TextStyle style;
    style.size = size;
    style.fill = VerticalGradient(top, bottom, Mix(kGold, kCream, 0.55f), kAmber);
    // The outline and shadow grow with size. At size 90 the outline is 6 and the shadow offset is
    // 90/24+1 = 4, using integer division.
    style.outline = size / 18.0f + 1.0f;
    style.outlineColour = kInk;
    style.shadowX = size / 24 + 1;
    style.shadowY = size / 24 + 1;
    style.shadowColour = kBlack;
    return style;
}

TextStyle LabelStyle(int size, Rgb colour) {
    TextStyle style;
    style.size = size;
    style.fill = Solid(colour);
    style.outline = size >= 20 ? 1.5f : 1.0f;
    style.outlineColour = kInk;
    return style;
}

void DrawCell(
    Image& image, const Image& cell, int col, int row, int originX, int originY, int cellSize) {
    // The scale is integer division, so a 24-pixel slot draws an 8-pixel cell at 3×. A 20-pixel
    // slot draws it at 2×, filling 16 pixels and leaving the last 4 untouched.
    BlitScaled(
        image, cell, originX + col * cellSize, originY + row * cellSize, cellSize / cell.width);
}

void DrawSnake(Image& image,
               int player,
               const std::vector<std::pair<int, int>>& cells,
               int originX,
               int originY,
               int cellSize) {
    const Image body = PaintSnakeCell(player);
    for (const auto& [col, row] : cells)
        DrawCell(image, body, col, row, originX, originY, cellSize);
    // Cells run from tail to head. With fewer than two cells there is no last step to give a
    // direction, so no eyes are drawn.
    if (cells.size() < 2) return;

    // Eyes on the head, set towards the direction of the last step.
    const auto [hx, hy] = cells.back();
    const auto [px, py] = cells[cells.size() - 2];
    const float dx = static_cast<float>(hx - px);
    const float dy = static_cast<float>(hy - py);
    const float cx = originX + (hx + 0.5f) * cellSize;
    const float cy = originY + (hy + 0.5f) * cellSize;
    const float forward = cellSize * 0.18f;
    const float side = cellSize * 0.24f;
    const float eye = cellSize * 0.17f;
    for (float s : {-1.0f, 1.0f}) {
        // (dx, dy) is the unit step between neighbouring cells and (-dy, dx) is its perpendicular,
        // so s places one eye on each side. At cellSize 24 the eyes sit 4.32 ahead and 5.76 to the
        // side, with radius 4.08.
        const float ex = cx + dx * forward - dy * side * s;
        const float ey = cy + dy * forward + dx * side * s;
        FillShape(image, Circle(ex, ey, eye), Solid(kCream));
        FillShape(
            image, Circle(ex + dx * eye * 0.4f, ey + dy * eye * 0.4f, eye * 0.55f), Solid(kInk));
    }
}

int RunsWidth(const std::vector<TextRun>& runs, int size) {
    int width = 0;
    for (const TextRun& run : runs) width += TextWidth(run.text, size);
    return width;
}

void DrawRuns(Image& image, float x, float baseline, const std::vector<TextRun>& runs, int size) {
    for (const TextRun& run : runs) {
        DrawText(image, x, baseline, run.text, LabelStyle(size, run.colour));
        // Each run starts where the previous one ended, so the total width matches RunsWidth and
        // the caller can centre the whole line.
        x += TextWidth(run.text, size);
    }
}

void DrawChoiceTitle(Image& image, std::string_view title, int value, int last) {
    DrawTextCentred(image, 128, 24, title, TitleStyle(30, 9, 39));
    // An arrow is lit only when a step that way exists, so at value 1 of 5 the left arrow is dim.
    TextStyle arrow = LabelStyle(22, value > 1 ? kGold : kDusk);
    DrawTextCentred(image, 26, 24, "◀", arrow);
    arrow.fill = Solid(value < last ? kGold : kDusk);
    DrawTextCentred(image, 230, 24, "▶", arrow);
}
