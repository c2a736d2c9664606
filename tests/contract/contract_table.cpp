/*
 * Holds the contract's case tables, each a function-local static vector built on the first call
 * and then shared by reference, so every runner walks the same cases in the same order. Two
 * filters cut a recorded session down to what a case compares: KeyLines keeps the key,
 * system-command and close lines, and OpeningLines keeps everything through the first focus line.
 */
#include "tests/contract/contract_table.h"

#include <algorithm>
#include <string_view>

namespace contract {
namespace {

// Brace-built in KeyStep's field order, down flag first, so Down('A') is {true, 65}.
constexpr KeyStep Down(int vk) { return {true, vk}; }
constexpr KeyStep Up(int vk) { return {false, vk}; }

}  // namespace

const std::vector<OpeningCase>& OpeningCases() {
    // Initialised once on first use; later calls return the same vector.
    static const std::vector<OpeningCase> cases = {
        {"Windowed",
         false,
         {"outer 640 480", "activate 1 0", "size 640 480", "shown 0", "focus window"}},
        {"Fullscreen",
         true,
         {"mode 0", "outer 640 480", "activate 1 0", "size 640 480", "shown 0", "focus window"}},
    };
    return cases;
}

const std::vector<ModeCase>& ModeCases() {
    static const std::vector<ModeCase> cases = {
        {"Offered", true, {"mode 0", "desktop 0"}},
        {"NotOffered", false, {"mode -2", "desktop 0"}},
    };
    return cases;
}

const std::vector<KeyCase>& KeyCases() {
    // In AltLetter the release of Alt itself reports alt=0. In ReleasedWhileAltIsDown a key
    // pressed before Alt still comes up as keyup, but with alt=1. AltF4Closes has no release steps
    // because its expected lines already end in close.
    static const std::vector<KeyCase> cases = {
        {"Letter", {Down('A'), Up('A')}, {"keydown 65 alt=0", "keyup 65 alt=0", "close"}},
        {"Digit", {Down('1'), Up('1')}, {"keydown 49 alt=0", "keyup 49 alt=0", "close"}},
        {"KeypadDigit",
         {Down(VK_NUMPAD0 + 1), Up(VK_NUMPAD0 + 1)},
         {"keydown 97 alt=0", "keyup 97 alt=0", "close"}},
        {"Arrow", {Down(VK_RIGHT), Up(VK_RIGHT)}, {"keydown 39 alt=0", "keyup 39 alt=0", "close"}},
        {"F1", {Down(VK_F1), Up(VK_F1)}, {"keydown 112 alt=0", "keyup 112 alt=0", "close"}},
        {"F10",
         {Down(VK_F10), Up(VK_F10)},
         {"syskeydown 121 alt=0", "syskeyup 121 alt=0", "close"}},
        {"AltLetter",
         {Down(VK_MENU), Down('A'), Up('A'), Up(VK_MENU)},
         {"syskeydown 18 alt=1",
          "syskeydown 65 alt=1",
          "syskeyup 65 alt=1",
          "syskeyup 18 alt=0",
          "close"}},
        {"ReleasedWhileAltIsDown",
         {Down('D'), Down(VK_MENU), Up('D'), Up(VK_MENU)},
         {"keydown 68 alt=0",
          "syskeydown 18 alt=1",
          "keyup 68 alt=1",
          "syskeyup 18 alt=0",
          "close"}},
        {"AltF4Closes",
         {Down(VK_MENU), Down(VK_F4)},
         {"syskeydown 18 alt=1", "syskeydown 115 alt=1", "syscommand 61536", "close"}},
    };
    return cases;
}

const std::vector<BoxCase>& BoxCases() {
    static const std::vector<BoxCase> cases = {
        {"OkByDefault", MB_OK, true, {"answer 1"}},
        {"YesByDefault", MB_YESNO | MB_ICONWARNING, true, {"answer 6"}},
        {"NoByTheOtherButton", MB_YESNO | MB_ICONWARNING, false, {"answer 7"}},
    };
    return cases;
}

const std::vector<PictureCase>& PictureCases() {
    static const std::vector<PictureCase> cases = {
        {"Valid", PictureFile::Valid5By3, false, {"picture 5 3"}},
        {"Missing", PictureFile::Missing, true, {"picture none"}},
        {"Empty", PictureFile::Empty, true, {"picture none"}},
        {"NotBmp", PictureFile::NotBmp, true, {"picture none"}},
        {"WiderThanAnyTexture", PictureFile::WiderThanAnyTexture, true, {"picture none"}},
    };
    return cases;
}

const std::vector<GlyphCase>& GlyphCases() {
    using enum GlyphMatrix;
    using enum GlyphBuffer;
    // BeyondTheAnsiCodes uses 256, one past the last single-byte code; every other case asks for
    // 'A'.
    static const std::vector<GlyphCase> cases = {
        {"BitmapSize", 'A', GGO_BITMAP, Identity, Query, {"glyph size"}},
        {"BitmapCopied", 'A', GGO_BITMAP, Identity, Exact, {"glyph copied"}},
        {"BufferTooShort", 'A', GGO_BITMAP, Identity, Short, {"glyph error"}},
        {"MetricsAsTheBitmaps", 'A', GGO_METRICS, Identity, Query, {"glyph metrics"}},
        {"NoMatrix", 'A', GGO_BITMAP, Null, Query, {"glyph error"}},
        {"OnlyTheIdentityMatrix", 'A', GGO_BITMAP, Scaled, Query, {"glyph error"}},
        {"BeyondTheAnsiCodes", 256, GGO_BITMAP, Identity, Query, {"glyph error"}},
    };
    return cases;
}

const std::vector<WaitCase>& WaitCases() {
    // The 200 ms timeout lets TimesOut finish quickly. The 20000 ms of the other two cases leaves
    // a wide margin, so "woke early" is easy to tell apart from a full wait.
    static const std::vector<WaitCase> cases = {
        {"TimesOut", WaitInput::Nothing, 200, {"wait timeout", "waited the timeout"}},
        {"KeyEndsIt",
         WaitInput::KeyPress,
         20000,
         {"wait message", "woke early", "keydown 65 alt=0"}},
        {"MessageAlreadyWaiting",
         WaitInput::QuitPosted,
         20000,
         {"wait message", "woke early", "quit"}},
    };
    return cases;
}

Lines KeyLines(const Lines& all) {
    Lines keys;
    for (const std::string& line : all) {
        // find gives npos when there is no space, and substr then keeps the whole line, so a bare
        // "close" still matches; "keydown 65 alt=0" yields "keydown".
        const std::string_view word = std::string_view(line).substr(0, line.find(' '));
        if (word == "keydown" || word == "keyup" || word == "syskeydown" || word == "syskeyup" ||
            word == "syscommand" || word == "close") {
            keys.push_back(line);
        }
    }
    return keys;
}

Lines OpeningLines(const Lines& all) {
    auto focus = std::find_if(
        all.begin(), all.end(), [](const std::string& line) { return line.starts_with("focus"); });
    // With no focus line the whole list is returned; otherwise lines up to and including the first
    // one starting with "focus" are kept and the rest dropped.
    return Lines(all.begin(), focus == all.end() ? focus : focus + 1);
}

}  // namespace contract
