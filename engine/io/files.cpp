/*
 * Reads, writes, moves and removes whole files through POSIX calls, reporting failure by the
 * return value and an optional message. The text functions are thin layers over the byte ones. A
 * write runs in a fixed order: create a temporary file, fill it, fsync, close, rename over the
 * destination, then sync the folder. A failure before the rename leaves the destination as it was.
 * MoveAside looks for a free name and leaves the renaming to MoveFile.
 */
#include "engine/io/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#include "engine/base/clock.h"

namespace eng {
namespace {

// Takes the errno value as an argument, because a close or unlink done in between may overwrite
// errno itself.
void SetError(std::string* error, const std::string& what, const std::string& path, int err) {
    if (error) {
        *error = what + " " + path + ": " + std::strerror(err);
    }
}

// A write may accept fewer bytes than offered, so the loop steps past those taken and offers the
// rest: if 60 of 100 go through, the next call gets 40. A call interrupted by a signal is simply
// repeated.
bool WriteFully(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// "/data/save" gives "/data", "/save" gives "/" and a bare "save" gives ".", so the result can be
// opened as a folder in each case.
std::string ParentFolder(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Makes the rename itself durable; failure here is not fatal (the data is in place).
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Creates a temporary file beside `path` under a name nobody else uses.
// O_EXCL with O_CREAT refuses any existing name, a symbolic link included,
// so the data never goes through a file or link someone else put there.
int CreateTemporary(const std::string& path, std::string* temp) {
    // Starts at a random value and is atomic, so threads creating files at the same time draw
    // different numbers.
    static std::atomic<uint64_t> counter{std::random_device{}()};
    static const char* kDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
    for (int attempt = 0; attempt < 100; ++attempt) {
        uint64_t n = counter.fetch_add(0x9e3779b97f4a7c15ull) ^ (static_cast<uint64_t>(::getpid()) << 32);
        std::string suffix;
        for (int i = 0; i < 8; ++i, n /= 36) suffix += kDigits[n % 36];
        *temp = path + ".tmp-" + suffix;
        const int fd = ::open(temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // Only a taken name is worth another try; other errors, such as a missing folder, would
        // not go away with a new name.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateDirectories(const std::string& path, std::string* error) {
    if (DirectoryExists(path)) return true;
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // The folder's presence decides, not `ec`: another process may have created it meanwhile,
    // which is success too.
    if (DirectoryExists(path)) return true;
    if (error) {
        *error = "cannot create folder " + path + ": " + (ec ? ec.message() : std::string("not a folder"));
    }
    return false;
}

std::optional<std::vector<uint8_t>> ReadAllBytes(const std::string& path, std::string* error, size_t maxBytes,
                                                 ReadFault* fault) {
    ReadFault ignored = ReadFault::None;
    // Points at a local when the caller doesn't ask, so the code below can set the fault without
    // checking. Io is the starting value, and the paths with a more exact reason replace it.
    if (!fault) fault = &ignored;
    *fault = ReadFault::Io;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) *fault = ReadFault::Missing;
        SetError(error, "cannot open", path, errno);
        return std::nullopt;
    }
    struct stat st {};
    // Examines the open descriptor rather than the path, so the checks apply to the very file that
    // is read, even if the path is renamed over meanwhile.
    if (::fstat(fd, &st) != 0) {
        // Saved before close, which may change errno.
        const int err = errno;
        ::close(fd);
        SetError(error, "cannot read", path, err);
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        *fault = ReadFault::NotAFile;
        if (error) *error = "cannot read " + path + ": not a regular file";
        return std::nullopt;
    }
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        *fault = ReadFault::TooLarge;
        if (error) {
            *error = "cannot read " + path + ": " + std::to_string(st.st_size) + " bytes is more than the limit of " +
                std::to_string(maxBytes);
        }
        return std::nullopt;
    }
    std::vector<uint8_t> data;
    // The reported size only saves reallocations; reading goes on until read returns 0.
    data.reserve(static_cast<size_t>(st.st_size));
    uint8_t buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            SetError(error, "cannot read", path, err);
            return std::nullopt;
        }
        if (n == 0) break;
        // The file can grow after the size check, so the limit is tested again before each block
        // is added. A file of exactly maxBytes passes.
        if (data.size() + static_cast<size_t>(n) > maxBytes) {
            ::close(fd);
            *fault = ReadFault::TooLarge;
            if (error)
                *error = "cannot read " + path + ": more than the limit of " + std::to_string(maxBytes) + " bytes";
            return std::nullopt;
        }
        data.insert(data.end(), buffer, buffer + n);
    }
    ::close(fd);
    *fault = ReadFault::None;
    return data;
}

std::optional<std::string> ReadAllText(const std::string& path, std::string* error, size_t maxBytes) {
    auto bytes = ReadAllBytes(path, error, maxBytes);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool WriteAllBytes(const std::string& path, std::span<const uint8_t> data, std::string* error) {
    std::string temp;
    const int fd = CreateTemporary(path, &temp);
    if (fd < 0) {
        SetError(error, "cannot create", temp, errno);
        return false;
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // pointing at incomplete content.
    if (!WriteFully(fd, data.data(), data.size()) || ::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        SetError(error, "cannot write", temp, err);
        return false;
    }
    // Some file systems report a failed write only at close, so an error here also drops the
    // temporary file.
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        SetError(error, "cannot write", temp, err);
        return false;
    }
    // If the destination is a symbolic link, rename replaces the link itself and leaves its target
    // alone.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        SetError(error, "cannot replace", path, err);
        return false;
    }
    SyncFolder(ParentFolder(path));
    return true;
}

bool WriteAllText(const std::string& path, std::string_view text, std::string* error) {
    return WriteAllBytes(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error);
}

bool MoveFile(const std::string& from, const std::string& to, std::string* error) {
    struct stat st {};
    // Uses lstat, so even a link whose target is gone counts as an existing destination.
    if (::lstat(to.c_str(), &st) == 0) {
        if (error) *error = "cannot move " + from + " to " + to + ": the destination exists";
        return false;
    }
    if (::rename(from.c_str(), to.c_str()) != 0) {
        SetError(error, "cannot move " + from + " to", to, errno);
        return false;
    }
    return true;
}

std::optional<std::string> MoveAside(const std::string& path, std::string* error) {
    const LocalDateTime t = Clock().Now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    const std::string base = path + "." + stamp + ".bad";
    struct stat st {};
    for (int n = 1; n <= 100; ++n) {
        // The first try is the plain name, as in "save.20240131-090500.bad"; the second adds ".2",
        // and so on up to ".100".
        const std::string aside = n == 1 ? base : base + "." + std::to_string(n);
        if (::lstat(aside.c_str(), &st) == 0) continue;
        // A failed move ends the search, with MoveFile's message left in `error`.
        if (MoveFile(path, aside, error)) return aside;
        return std::nullopt;
    }
    if (error) *error = "cannot move " + path + " aside: every name for it is taken";
    return std::nullopt;
}

// A file that is already missing counts as a failure.
bool RemoveFile(const std::string& path, std::string* error) {
    if (::unlink(path.c_str()) != 0) {
        SetError(error, "cannot remove", path, errno);
        return false;
    }
    return true;
}

}  // namespace eng
