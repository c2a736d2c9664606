// The program's pictures as GL textures, loaded all or nothing from its list
// of BMP files.
#pragma once

#include <GL/gl.h>

#include <array>
#include <span>

constexpr int kMaxTextures = 31;

// Texture names of the running program, by the index of its picture list.
extern std::array<GLuint, kMaxTextures> TextureTable;

// The picture list that InitGlState loads; each program sets it once, before
// its first OpenGlWindow.
void UseTextureList(std::span<const char* const> files);
// The list last passed to UseTextureList.
std::span<const char* const> UsedTextureList();

// Every file of the list into a new texture name, written to table only when
// all of them were loaded; otherwise table keeps what it held.
bool LoadTextureTable(std::span<const char* const> files, GLuint* table);
