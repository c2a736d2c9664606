// The state in which a round is over: SPACE restarts it or, once a player has
// no lives left or the level is complete, returns to the menu; ESC returns
// to the menu at once.
#pragma once

namespace game {

// The logic of a frame in which roundOver is set.
void RoundOverFrame();
// The outcome's texts over the playfield, drawn by DrawScene.
void DrawOutcomeText();

}  // namespace game
