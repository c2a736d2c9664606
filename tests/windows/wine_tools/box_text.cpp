// wine_box_text CAPTION: prints the text of the message box with that
// caption that is on screen now, waiting up to 10 seconds for one; exit code
// 1 when none shows. A test's X side finds a box by its caption but cannot
// read what Wine draws in it; this program asks Windows. Line breaks in the
// text are printed as \n and \r, so a box is one line.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

struct Search {
    const char* caption;
    HWND box = nullptr;
};

// A message box is a visible top-level dialog (class #32770).
BOOL CALLBACK Consider(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    char className[64] = "";
    char caption[256] = "";
    GetClassNameA(window, className, sizeof className);
    GetWindowTextA(window, caption, sizeof caption);
    if (IsWindowVisible(window) && std::string(className) == "#32770" &&
        std::string(caption) == search->caption) {
        search->box = window;
        return FALSE;
    }
    return TRUE;
}

// The box's text control has the id 0xFFFF, as Windows gives it.
std::string BoxText(HWND box) {
    HWND text = GetDlgItem(box, 0xFFFF);
    if (text == nullptr) return {};
    std::string buffer(static_cast<std::size_t>(GetWindowTextLengthA(text)) + 1, '\0');
    buffer.resize(static_cast<std::size_t>(
        GetWindowTextA(text, buffer.data(), static_cast<int>(buffer.size()))));
    return buffer;
}

std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: wine_box_text CAPTION\n");
        return 2;
    }
    Search search{argv[1]};
    for (int tries = 0; tries < 100 && search.box == nullptr; ++tries) {
        EnumWindows(Consider, reinterpret_cast<LPARAM>(&search));
        if (search.box == nullptr) Sleep(100);
    }
    if (search.box == nullptr) return 1;
    // No CR before the line's end, which text mode would add.
    _setmode(_fileno(stdout), _O_BINARY);
    std::printf("%s\n", Escaped(BoxText(search.box)).c_str());
    return 0;
}
