/*
 * The game's entry point; it returns GameMain's exit code.
 */
#include "game/game_main.h"

int main() { return game::GameMain(); }
