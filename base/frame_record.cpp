/*
 * Builds the current frame's record and decides whether it must be drawn by comparing it in full
 * with a copy of the last shown record. Drawing calls reach this record only between
 * OpenFrameRecord and CloseFrameRecord. Outside that window ClearFrame goes straight to GL.
 */
#include "base/frame_record.h"

#include <utility>

FrameRecord frameRecord;

namespace {

// What the screen shows, as recorded when it was drawn.
FrameRecord shownRecord;
bool recordOpen = false;
// This starts true so the first frame is drawn even when its record equals the empty shown one.
bool redrawDue = true;

// Cells and texts that follow each other form one step, drawn as a batch.
void AddToSteps(FrameStep step, std::size_t index) {
    std::vector<FrameItem>& steps = frameRecord.steps;
    const bool joins = step == FrameStep::Cells || step == FrameStep::Texts;
    // Cell, cell, text, cell gives three steps: Cells from 0 with count 2, Texts from 0 with count
    // 1, and Cells from 2 with count 1. Clears and pictures always start a new step.
    if (joins && !steps.empty() && steps.back().step == step) {
        ++steps.back().count;
        return;
    }
    steps.push_back(FrameItem{step, index, 1});
}

}  // namespace

void OpenFrameRecord() {
    frameRecord.steps.clear();
    frameRecord.cells.clear();
    frameRecord.pictures.clear();
    frameRecord.texts.clear();
    recordOpen = true;
}

void CloseFrameRecord() { recordOpen = false; }

bool FrameRecordOpen() { return recordOpen; }

void ClearFrame() {
    if (!recordOpen) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    AddToSteps(FrameStep::Clear, 0);
}

void RecordCell(const CellItem& cell) {
    // The index is taken before the push, so it is the new cell's place in the list.
    AddToSteps(FrameStep::Cells, frameRecord.cells.size());
    frameRecord.cells.push_back(cell);
}

void RecordPicture(const PictureItem& picture) {
    AddToSteps(FrameStep::Picture, frameRecord.pictures.size());
    frameRecord.pictures.push_back(picture);
}

void RecordText(TextItem text) {
    AddToSteps(FrameStep::Texts, frameRecord.texts.size());
    frameRecord.texts.push_back(std::move(text));
}

// The whole record is compared, steps and item lists alike, so any changed position, texture,
// colour or text counts.
bool FrameNeedsDrawing() { return redrawDue || frameRecord != shownRecord; }

void MarkFrameShown() {
    shownRecord = frameRecord;
    redrawDue = false;
}

void RequestRedraw() { redrawDue = true; }

void ResetFrameRecords() {
    frameRecord = FrameRecord{};
    shownRecord = FrameRecord{};
    recordOpen = false;
    redrawDue = true;
}
