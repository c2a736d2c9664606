/*
 * Replays a FrameRecord to GL in step order. Runs of cells and texts go to their batch drawers as
 * subspans of the record's lists, and each picture step is drawn at once.
 */
#include "base/frame_draw.h"

#include <span>

#include "base/cell_batch.h"
#include "base/glyph_text.h"
#include "base/picture_quad.h"

void DrawFrameRecord(const FrameRecord& record) {
    for (const FrameItem& item : record.steps) {
        switch (item.step) {
            case FrameStep::Clear: glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); break;
            case FrameStep::Cells:
                DrawCellBatch(std::span(record.cells).subspan(item.first, item.count));
                break;
            case FrameStep::Picture: {
                // Picture steps never join, so first alone names the picture.
                const PictureItem& picture = record.pictures[item.first];
                DrawQuadNow(picture.texture, picture.corners);
                break;
            }
            case FrameStep::Texts:
                DrawTexts(std::span(record.texts).subspan(item.first, item.count));
                break;
        }
    }
}
