// The contract's steps on the SDL implementation, one case kind per run,
// printing the lines the case sees (see contract_table.h) on standard output:
//   opening windowed|fullscreen   opens the window and closes it again
//   mode                          the display-mode change and back
//   keys                          opens the window, prints "ready" after the
//                                 first frame, pumps until the quit message
//   box ok|yesno                  one box
//   pictures PATH...              opens the window, prints "ready", loads
//                                 each picture
//   glyphs                        opens the window, prints "ready", selects
//                                 the programs' font and runs each glyph case
//   wait nothing|key|quit MS      opens the window, takes the messages of
//                                 its opening, posts the quit message for
//                                 "quit", prints "ready", waits up to MS for
//                                 a message and takes it
//   refresh                       opens the window, prints its refresh rate
// Exit codes: 0 done, 2 bad arguments, 5 the window could not be opened.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/contract/contract_steps.h"
#include "tests/contract/contract_table.h"

namespace {

void Print(const std::string& line) { std::printf("%s\n", line.c_str()); }

int Opening(bool fullscreen) {
    if (!contract::OpenWindow(fullscreen, Print)) return 5;
    contract::CloseWindow(fullscreen);
    return 0;
}

int Keys() {
    if (!contract::OpenWindow(false, Print)) return 5;
    contract::PumpUntilQuit([] { Print("ready"); });
    contract::CloseWindow(false);
    return 0;
}

int Pictures(int count, char** paths) {
    if (!contract::OpenWindow(false, Print)) return 5;
    Print("ready");
    for (int i = 0; i < count; ++i) contract::LoadPicture(paths[i], Print);
    contract::CloseWindow(false);
    return 0;
}

int Glyphs() {
    if (!contract::OpenWindow(false, Print)) return 5;
    Print("ready");
    contract::SelectProgramFont();
    for (const contract::GlyphCase& c : contract::GlyphCases()) contract::ReadGlyph(c, Print);
    contract::CloseWindow(false);
    return 0;
}

// Quiet time that ends the taking of the opening's messages.
constexpr DWORD kSettleMs = 300;

int Wait(const std::string& input, DWORD timeoutMs) {
    if (!contract::OpenWindow(false, Print)) return 5;
    contract::Settle(kSettleMs);
    if (input == "quit") PostQuitMessage(0);
    Print("ready");
    contract::WaitForMessage(timeoutMs, Print);
    contract::CloseWindow(false);
    return 0;
}

int Refresh() {
    if (!contract::OpenWindow(false, Print)) return 5;
    contract::ReadRefreshRate(Print);
    contract::CloseWindow(false);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::string kind = argc > 1 ? argv[1] : "";
    const std::string argument = argc > 2 ? argv[2] : "";
    if (kind == "opening" && (argument == "windowed" || argument == "fullscreen")) {
        return Opening(argument == "fullscreen");
    }
    if (kind == "mode") {
        contract::ChangeMode(Print);
        return 0;
    }
    if (kind == "keys") return Keys();
    if (kind == "box" && (argument == "ok" || argument == "yesno")) {
        contract::AskBox(argument == "ok" ? MB_OK : MB_YESNO | MB_ICONWARNING, Print);
        return 0;
    }
    if (kind == "pictures") return Pictures(argc - 2, argv + 2);
    if (kind == "glyphs") return Glyphs();
    if (kind == "wait" && (argument == "nothing" || argument == "key" || argument == "quit") &&
        argc > 3) {
        return Wait(argument, static_cast<DWORD>(std::strtoul(argv[3], nullptr, 10)));
    }
    if (kind == "refresh") return Refresh();
    return 2;
}
