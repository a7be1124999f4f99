// Files in the reader's data folder (the device names it). A file is kept for this program
// alone by an exclusive advisory lock (flock) on a lock file beside it, held while the file
// is open. The file itself is only ever read when it is a regular file, and only ever
// replaced whole: a temporary file beside it, flushed, renamed over it, the folder flushed.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/device.h"
#include "platform/platform.h"

namespace plat {
namespace {

constexpr int32_t MaxOpenFiles = 4;
constexpr int32_t MaxPath = 1024;
constexpr char LockSuffix[] = ".lock";
constexpr char TemporarySuffix[] = ".tmp";
constexpr int32_t CopyChunk = 4096;

struct OpenFile {
    int lock = -1;    // the held lock file; -1 when the slot is free
    int folder = -1;  // the data folder, for the *at calls and flushing it
    int fd = -1;      // the file, for reading; -1 when it is not Regular
    FileState state = FileState::Missing;
    uint32_t generation = 0;
    char name[device::MaxNarrowFileName] = {};
    char path[MaxPath] = {};  // for messages
};

OpenFile Files[MaxOpenFiles];

// The name with a suffix, into out (MaxPath bytes); false when it does not fit.
bool WithSuffix(const char* name, const char* suffix, char* out) {
    const int written = std::snprintf(out, MaxPath, "%s%s", name, suffix);
    return written > 0 && written < MaxPath;
}

const char* ProgramName() { return program_invocation_short_name; }

const char* KindOf(mode_t mode) {
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

FileId MakeFileId(int32_t slot, uint32_t generation) {
    return static_cast<FileId>(((generation & 0xFFFFFF) << 4) | static_cast<uint32_t>(slot + 1));
}

OpenFile* FindFile(FileId file) {
    const int32_t slot = (file & 0xF) - 1;
    if (file <= 0 || slot < 0 || slot >= MaxOpenFiles) return nullptr;
    OpenFile& f = Files[slot];
    if (f.lock < 0 || MakeFileId(slot, f.generation) != file) return nullptr;
    return &f;
}

// Takes the lock file beside the file: created when missing, and only ever a regular file
// (a link is not followed, a FIFO or device is not opened). Returns its descriptor, or -1.
int TakeLock(int folder, const char* name, const char* folderPath) {
    char lockName[MaxPath];
    if (!WithSuffix(name, LockSuffix, lockName)) return -1;
    struct stat info;
    if (fstatat(folder, lockName, &info, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(info.st_mode)) {
        std::fprintf(stderr, "%s: %s/%s is %s, not a regular file: it is left alone\n", ProgramName(), folderPath,
                     lockName, KindOf(info.st_mode));
        return -1;
    }
    int fd = openat(folder, lockName, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    // In a folder that cannot be written to, a lock file that is there still locks: the
    // reader reads, and its saves fail with a message.
    if (fd < 0 && (errno == EROFS || errno == EACCES)) fd = openat(folder, lockName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        std::fprintf(stderr, "%s: cannot open %s/%s: %s\n", ProgramName(), folderPath, lockName, std::strerror(errno));
        return -1;
    }
    // The lock belongs to this open, so a second open fails even in this same process.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Opens the file for reading when it is a regular file; sets f.fd and f.state.
void OpenForReading(OpenFile& f) {
    f.fd = -1;
    struct stat there;
    if (fstatat(f.folder, f.name, &there, AT_SYMLINK_NOFOLLOW) != 0) {
        f.state = errno == ENOENT ? FileState::Missing : FileState::Unreadable;
    } else if (!S_ISREG(there.st_mode)) {
        f.state = FileState::NotOurs;
        std::fprintf(stderr, "%s: %s is %s, not a regular file: it is left alone and nothing is kept in it\n",
                     ProgramName(), f.path, KindOf(there.st_mode));
        return;
    } else {
        // Checked again on the open descriptor: something else may have taken its place.
        const int fd = openat(f.folder, f.name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat info;
        if (fd >= 0 && fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_ino == there.st_ino &&
            info.st_dev == there.st_dev) {
            f.fd = fd;
            f.state = FileState::Regular;
            return;
        }
        if (fd >= 0) close(fd);
        f.state = fd < 0 && errno == ELOOP ? FileState::NotOurs : FileState::Unreadable;
    }
    if (f.state == FileState::Unreadable) {
        std::fprintf(stderr, "%s: cannot read %s: %s: it is left alone and nothing is kept in it\n", ProgramName(),
                     f.path, std::strerror(errno));
    }
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Copies the bytes of from beyond offset to the end of to.
bool CopyTail(int from, off_t offset, int to) {
    char chunk[CopyChunk];
    for (;;) {
        const ssize_t n = pread(from, chunk, sizeof chunk, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (!WriteAll(to, chunk, static_cast<size_t>(n))) return false;
        offset += n;
    }
}

}  // namespace

FileId OpenExclusive(const char16_t* name, FileState& state) {
    state = FileState::Missing;
    const char* folderPath = device::Current().dataFolder();
    char narrow[device::MaxNarrowFileName];
    if (folderPath == nullptr || !device::NarrowFileName(name, narrow)) return 0;
    int32_t slot = 0;
    while (slot < MaxOpenFiles && Files[slot].lock >= 0) ++slot;
    if (slot == MaxOpenFiles) return 0;
    OpenFile& f = Files[slot];
    const int written = std::snprintf(f.path, MaxPath, "%s/%s", folderPath, narrow);
    if (written <= 0 || written >= MaxPath) return 0;
    const int folder = open(folderPath, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return 0;
    const int lock = TakeLock(folder, narrow, folderPath);
    if (lock < 0) {
        close(folder);
        return 0;
    }
    f.lock = lock;
    f.folder = folder;
    std::memcpy(f.name, narrow, sizeof narrow);
    OpenForReading(f);
    f.generation = (f.generation + 1) & 0xFFFFFF;
    state = f.state;
    return MakeFileId(slot, f.generation);
}

int32_t ReadFile(FileId file, void* buffer, int32_t size) {
    OpenFile* f = FindFile(file);
    if (f == nullptr || f->fd < 0 || buffer == nullptr || size <= 0) return 0;
    int32_t done = 0;
    while (done < size) {
        const ssize_t n = read(f->fd, static_cast<char*>(buffer) + done, static_cast<size_t>(size - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<int32_t>(n);
    }
    return done;
}

bool ReplaceFile(FileId file, const void* data, int32_t size) {
    OpenFile* f = FindFile(file);
    if (f == nullptr || size < 0 || (data == nullptr && size > 0)) return false;
    if (f->state == FileState::NotOurs || f->state == FileState::Unreadable) return false;
    char temporary[MaxPath];
    if (!WithSuffix(f->name, TemporarySuffix, temporary)) return false;
    mode_t mode = 0600;
    struct stat old;
    if (f->fd >= 0 && fstat(f->fd, &old) == 0) mode = old.st_mode & 07777;

    // A temporary file left by a run that was killed is ours to remove: the lock is held.
    // Removing a link removes the link, never what it points to.
    unlinkat(f->folder, temporary, 0);
    const int fd = openat(f->folder, temporary, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    const bool done = fd >= 0 && fchmod(fd, mode) == 0 && WriteAll(fd, static_cast<const char*>(data), static_cast<size_t>(size)) &&
                (f->fd < 0 || CopyTail(f->fd, size, fd)) && fsync(fd) == 0 &&
                renameat(f->folder, temporary, f->folder, f->name) == 0;
    const int error = errno;
    if (!done) {
        if (fd >= 0) {
            close(fd);
            unlinkat(f->folder, temporary, 0);
        }
        std::fprintf(stderr, "%s: cannot save %s: %s; it keeps what it held before\n", ProgramName(), f->path,
                     std::strerror(error));
        return false;
    }
    // The rename itself is on the disk only once the folder is.
    fsync(f->folder);
    if (f->fd >= 0) close(f->fd);
    lseek(fd, 0, SEEK_SET);
    f->fd = fd;
    f->state = FileState::Regular;
    return true;
}

bool FileStillNamed(FileId file) {
    OpenFile* f = FindFile(file);
    struct stat open, named;
    return f != nullptr && f->fd >= 0 && fstat(f->fd, &open) == 0 &&
           fstatat(f->folder, f->name, &named, AT_SYMLINK_NOFOLLOW) == 0 && open.st_ino == named.st_ino &&
           open.st_dev == named.st_dev;
}

bool CloseFile(FileId file) {
    OpenFile* f = FindFile(file);
    if (f == nullptr) return false;
    bool closed = true;
    if (f->fd >= 0) closed = close(f->fd) == 0;
    close(f->folder);
    closed = close(f->lock) == 0 && closed;  // closing releases the lock
    f->fd = -1;
    f->lock = -1;
    return closed;
}

const char* device::UserDataFolder() {
    static char folder[MaxPath];
    if (folder[0] != 0) return folder;
    char path[MaxPath];
    const char* state = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    int written = 0;
    // What failed is said once on standard error, with the folder and the system's reason.
    static bool told = false;
    const auto fail = [](const char* what, const char* where, int error) -> const char* {
        if (!told) std::fprintf(stderr, "%s: %s%s: %s\n", program_invocation_short_name, what, where, std::strerror(error));
        told = true;
        return nullptr;
    };
    if (state != nullptr && state[0] == '/') {
        written = std::snprintf(path, MaxPath, "%s/mirewood", state);
    } else if (home != nullptr && home[0] == '/') {
        written = std::snprintf(path, MaxPath, "%s/.local/state/mirewood", home);
    } else {
        return fail("no folder for the reading state: neither XDG_STATE_HOME nor HOME names one", "", ENOENT);
    }
    if (written <= 0 || written >= MaxPath) return fail("the state folder's path is too long", "", ENAMETOOLONG);
    // Creates each missing folder on the way; only the last one is the reader's own.
    for (char* p = path + 1; *p != 0; ++p) {
        if (*p != '/') continue;
        *p = 0;
        mkdir(path, 0700);
        *p = '/';
    }
    if (mkdir(path, 0700) != 0 && errno != EEXIST) return fail("cannot make the state folder ", path, errno);
    struct stat info;
    if (stat(path, &info) != 0) return fail("cannot make the state folder ", path, errno);
    if (!S_ISDIR(info.st_mode)) return fail("cannot use the state folder ", path, ENOTDIR);
    std::memcpy(folder, path, static_cast<size_t>(written) + 1);
    return folder;
}

}  // namespace plat
