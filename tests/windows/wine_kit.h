// Running the Windows programs under Wine beside their Linux builds, for the
// real-window kit (xkit.h): the programs of both systems, started the same
// way on an X server; the message-box text that Wine draws, read back through
// Windows (wine_tools/box_text.cpp); and the Wine processes ended between
// tests, so each test's programs meet only its own X server.
// Header only.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "stage.h"
#include "xkit.h"

namespace wine {

using xkit::Millis;
using xkit::Program;
using xkit::Rgb;
using xkit::Screenshot;
using xkit::XServer;

enum class System { Linux, Windows };

inline const char* NameOf(System system) { return system == System::Linux ? "Linux" : "Windows"; }

// The Wine prefix that the tests share (made once per run by the wine_prefix
// test), without Wine's own debug output and without the .NET and HTML
// engines that a prefix would otherwise offer to download.
inline std::vector<std::string> WineEnv() {
    return {"WINEPREFIX=" WINE_PREFIX,
            "WINEARCH=win64",
            "WINEDEBUG=-all",
            "WINEDLLOVERRIDES=mscoree,mshtml="};
}

// One of the two programs on both systems.
struct Programs {
    std::string linuxProgram;    // the Linux build
    std::string windowsProgram;  // the .exe
    std::string title;
};

inline Programs Game() { return {TREVLA_GAME, TREVLA_GAME_EXE, "Trevla - SnAkE"}; }
inline Programs Editor() { return {TREVLA_EDIT, TREVLA_EDIT_EXE, "Trevla_edit - SnAkE"}; }

// Starts the program of `system` on the server in `dir`.
inline Program Start(XServer& x, System system, const Programs& programs, const std::string& dir) {
    if (system == System::Linux) return Program(x, programs.linuxProgram, {}, dir);
    return Program(x, WINE64, {programs.windowsProgram}, dir, WineEnv());
}

// Ends every Wine process of the prefix (wineserver -k) and waits until the
// server has gone, so the next test starts afresh on its own X server.
inline void StopWine() {
    for (const char* option : {"-k", "-w"}) {
        Program server(WINESERVER, {option}, "/", WineEnv());
        server.WaitExit(Millis(30000));
    }
}

// Every test starts and ends without Wine processes.
class WineTest : public ::testing::Test {
protected:
    void SetUp() override { StopWine(); }
    void TearDown() override { StopWine(); }
};

// The text of the message box with that caption on the server, as Windows
// holds it (line breaks as \n); nothing when no such box shows in time.
inline std::optional<std::string> BoxText(XServer& x, const std::string& caption) {
    Program reader(x, WINE64, {WINE_BOX_TEXT, caption}, "/", WineEnv());
    if (!reader.WaitForLine("", Millis(20000))) return std::nullopt;
    const auto code = reader.WaitExit(Millis(20000));
    if (!code || *code != 0 || reader.Lines().empty()) return std::nullopt;
    return reader.Lines().front();
}

// The data tree of the zip, programs included, copied to a fresh folder.
struct TreeCopy : xkit::TempDir {
    TreeCopy() : TempDir("trevla-wine") {
        if (!Path().empty()) {
            std::filesystem::copy(DATA_TREE, Path(), std::filesystem::copy_options::recursive);
        }
    }
};

// The client area of the window with that title: its X window, which holds
// the client area alone when nothing decorates it.
inline std::optional<xkit::Geometry> ClientArea(XServer& x, const std::string& title) {
    const XWindowId window = x.FindWindow(title, Millis(20000));
    if (window == 0) return std::nullopt;
    return x.WindowGeometry(window);
}

// The first screen of a program once it has settled: two looks half a second
// apart agree and show more than black. The client area only.
inline std::optional<Screenshot> SettledClientArea(XServer& x, const std::string& title) {
    std::optional<Screenshot> last;
    const auto end = std::chrono::steady_clock::now() + Millis(30000);
    while (std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(Millis(500));
        const auto area = ClientArea(x, title);
        if (!area || area->width <= 0) continue;
        Screenshot now = xkit::Crop(x.Grab(), area->x, area->y, area->width, area->height);
        const bool drawn = std::any_of(now.pixels.begin(), now.pixels.end(), [](Rgb c) {
            return !(c == Rgb{0, 0, 0});
        });
        if (drawn && last && last->pixels == now.pixels && last->width == now.width) return now;
        last = std::move(now);
    }
    return std::nullopt;
}

}  // namespace wine
