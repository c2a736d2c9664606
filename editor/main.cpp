/*
 * The editor's entry point; its exit code comes from EditorMain.
 */
#include "editor/editor_main.h"

int main() { return editor::EditorMain(); }
