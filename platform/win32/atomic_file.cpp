// WriteFileAtomically on Windows' own file calls: a temporary file beside the
// target, written and flushed to disk (FlushFileBuffers), then moved over the
// target in one step (MoveFileExA, replacing and writing through), so readers
// see the old contents or the new, never a mix, and a failure before the move
// leaves the old file alone. Errors are told as the errno values that the
// C library's strerror words, as on every other system.
#include "platform/atomic_file.h"

#include "platform/platform.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <utility>
#include <vector>

AtomicWriteFault atomicWriteFault = nullptr;

namespace {

int Fault(std::size_t step) {
    return atomicWriteFault != nullptr ? atomicWriteFault(static_cast<int>(step)) : 0;
}

// The errno value of a Windows error code, for the reason in the save box.
int ErrnoOf(DWORD code) {
    static constexpr std::array<std::pair<DWORD, int>, 16> kErrors{{
        {ERROR_FILE_NOT_FOUND, ENOENT},
        {ERROR_PATH_NOT_FOUND, ENOENT},
        {ERROR_BAD_NETPATH, ENOENT},
        {ERROR_ACCESS_DENIED, EACCES},
        {ERROR_SHARING_VIOLATION, EACCES},
        {ERROR_LOCK_VIOLATION, EACCES},
        {ERROR_WRITE_PROTECT, EACCES},
        {ERROR_DISK_FULL, ENOSPC},
        {ERROR_HANDLE_DISK_FULL, ENOSPC},
        {ERROR_FILE_EXISTS, EEXIST},
        {ERROR_ALREADY_EXISTS, EEXIST},
        {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
        {ERROR_OUTOFMEMORY, ENOMEM},
        {ERROR_INVALID_NAME, EINVAL},
        {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
        {ERROR_TOO_MANY_OPEN_FILES, EMFILE},
    }};
    for (const auto& [windows, posix] : kErrors) {
        if (windows == code) return posix;
    }
    return EIO;
}

int LastErrno() { return ErrnoOf(GetLastError()); }

// Closes a file handle on every path out.
struct Handle {
    HANDLE handle = INVALID_HANDLE_VALUE;
    Handle() = default;
    explicit Handle(HANDLE h) : handle(h) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { Close(); }
    bool Ok() const { return handle != INVALID_HANDLE_VALUE; }
    // The result of CloseHandle, TRUE when there was nothing to close.
    BOOL Close() {
        const BOOL closed = Ok() ? CloseHandle(handle) : TRUE;
        handle = INVALID_HANDLE_VALUE;
        return closed;
    }
};

// The file as it is: a missing one is simply new; an existing one must be a
// file on disk that this process may write to (not a folder, not read-only,
// not a device), and is then named by its final path, behind any links.
bool CheckTarget(std::string& target, bool& exists, int& error) {
    exists = false;
    const DWORD attributes = GetFileAttributesA(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD code = GetLastError();
        error = code == ERROR_FILE_NOT_FOUND ? 0 : ErrnoOf(code);
        return error == 0;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        error = EISDIR;
        return false;
    }
    Handle file(CreateFileA(target.c_str(),
                            GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr,
                            OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL,
                            nullptr));
    if (!file.Ok()) {
        error = LastErrno();
        return false;
    }
    if (GetFileType(file.handle) != FILE_TYPE_DISK) {
        error = EINVAL;  // a device: replacing it would be no save
        return false;
    }
    std::array<char, MAX_PATH * 4> finalPath{};
    const DWORD length = GetFinalPathNameByHandleA(
        file.handle, finalPath.data(), static_cast<DWORD>(finalPath.size()), FILE_NAME_NORMALIZED);
    if (length > 0 && length < finalPath.size()) target.assign(finalPath.data(), length);
    exists = true;
    error = 0;
    return true;
}

// "dir/.name.XXXXXX" beside the target, made new (never an existing file).
bool CreateTemp(const std::string& target, std::string& tempPath, Handle& temp, int& error) {
    const std::size_t slash = target.find_last_of("/\\");
    const std::string dir = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    std::uint64_t seed = static_cast<std::uint64_t>(now.QuadPart) ^ GetCurrentProcessId();
    constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix;
        for (int i = 0; i < 6; ++i) {
            seed = seed * 6364136223846793005u + 1442695040888963407u;
            suffix += kLetters[(seed >> 33) % (sizeof kLetters - 1)];
        }
        tempPath = dir + "." + name + "." + suffix;
        temp.handle = CreateFileA(tempPath.c_str(),
                                  GENERIC_WRITE,
                                  0,
                                  nullptr,
                                  CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL,
                                  nullptr);
        if (temp.Ok()) return true;
        const DWORD code = GetLastError();
        if (code != ERROR_FILE_EXISTS && code != ERROR_ALREADY_EXISTS) {
            error = ErrnoOf(code);
            return false;
        }
    }
    error = EEXIST;
    return false;
}

// The errno value of a failed write, 0 once every byte is out.
int WriteAll(HANDLE file, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk =
            static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr)) return LastErrno();
        if (written == 0) return EIO;
        done += written;
    }
    return 0;
}

// The old file's access list goes to the new one where the system lets this
// process set it, as a rename would otherwise give the folder's defaults.
void TakeOverAccess(const std::string& target, const std::string& tempPath) {
    DWORD size = 0;
    GetFileSecurityA(target.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &size);
    if (size == 0) return;
    std::vector<unsigned char> descriptor(size);
    if (GetFileSecurityA(
            target.c_str(), DACL_SECURITY_INFORMATION, descriptor.data(), size, &size)) {
        SetFileSecurityA(tempPath.c_str(), DACL_SECURITY_INFORMATION, descriptor.data());
    }
}

// Writes, flush to disk and close; the errno value of the first step that
// failed, or 0. The file is closed in every case.
int FillTemp(Handle& temp, std::span<const std::string> chunks) {
    int error = 0;
    for (std::size_t k = 0; k < chunks.size() && error == 0; ++k) {
        error = Fault(k + 1);
        if (error == 0) error = WriteAll(temp.handle, chunks[k]);
    }
    if (error == 0) error = Fault(chunks.size() + 1);
    if (error == 0 && !FlushFileBuffers(temp.handle)) error = LastErrno();
    if (!temp.Close() && error == 0) error = LastErrno();
    return error;
}

}  // namespace

bool WriteFileAtomically(const char* path, std::span<const std::string> chunks, int& error) {
    if (path == nullptr || *path == '\0') {
        error = ENOENT;
        return false;
    }
    // 1. The file itself, behind any links, and whether it is there.
    std::string target = path;
    bool exists = false;
    std::string tempPath;
    Handle temp;
    if (!CheckTarget(target, exists, error) || !CreateTemp(target, tempPath, temp, error)) {
        return false;
    }
    // 2. The new contents in full, on disk, under the temporary name.
    error = FillTemp(temp, chunks);
    if (error == 0 && exists) TakeOverAccess(target, tempPath);
    // 3. In place of the old file, in one step.
    if (error == 0) error = Fault(chunks.size() + 2);
    if (error == 0 &&
        !MoveFileExA(
            tempPath.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = LastErrno();
    }
    if (error != 0) {
        DeleteFileA(tempPath.c_str());
        return false;
    }
    return true;
}
