// Files of the web reader: kept in the browser's storage (localStorage, through
// mirewood.js), one entry a file. An open file is held in memory; ReplaceFile writes the
// whole entry at once, which the storage does atomically, so a closed tab or a crash keeps
// either the old contents or the new. A file is held by one tab at a time (a lease the
// holder renews), so a second tab of the book cannot open the state file.
#include <emscripten.h>

#include <cstdio>
#include <cstring>

#include "platform/device.h"
#include "platform/platform.h"
#include "platform/web/web_device.h"

namespace plat {
namespace {

constexpr int32_t MaxOpenFiles = 4;
constexpr int32_t MaxFileBytes = 64 * 1024;  // the state file is 6844 bytes

struct OpenFile {
    bool inUse = false;
    uint32_t generation = 0;
    FileState state = FileState::Missing;
    char name[device::MaxNarrowFileName] = {};
    int32_t size = 0;
    int32_t position = 0;
    uint8_t bytes[MaxFileBytes] = {};
};

OpenFile Files[MaxOpenFiles];

// The entry's bytes into out: their count, -1 when there is no entry, -2 when the entry is
// not a file of ours or larger than capacity.
EM_JS(int32_t, JsReadWhole, (const char* name, uint8_t* out, int32_t capacity), {
    const bytes = MirewoodWeb.readFile(UTF8ToString(name));
    if (bytes === null) return -1;
    if (bytes === undefined || bytes.length > capacity) return -2;
    HEAPU8.set(bytes, out);
    return bytes.length;
});
EM_JS(int32_t, JsWriteWhole, (const char* name, const uint8_t* bytes, int32_t size), {
    return MirewoodWeb.writeFile(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size)) ? 1 : 0;
});
EM_JS(int32_t, JsStillWritten, (const char* name), { return MirewoodWeb.stillWritten(UTF8ToString(name)) ? 1 : 0; });
EM_JS(int32_t, JsTakeLock, (const char* name), { return MirewoodWeb.takeLock(UTF8ToString(name)) ? 1 : 0; });
EM_JS(void, JsDropLock, (const char* name), { MirewoodWeb.dropLock(UTF8ToString(name)); });

FileId MakeFileId(int32_t slot, uint32_t generation) {
    return static_cast<FileId>(((generation & 0xFFFFFF) << 4) | static_cast<uint32_t>(slot + 1));
}

OpenFile* FindFile(FileId file) {
    const int32_t slot = (file & 0xF) - 1;
    if (file <= 0 || slot < 0 || slot >= MaxOpenFiles) return nullptr;
    OpenFile& f = Files[slot];
    if (!f.inUse || MakeFileId(slot, f.generation) != file) return nullptr;
    return &f;
}

}  // namespace

FileId OpenExclusive(const char16_t* name, FileState& state) {
    char storageName[device::MaxNarrowFileName];
    if (!device::NarrowFileName(name, storageName)) return 0;
    int32_t slot = -1;
    for (int32_t i = 0; i < MaxOpenFiles; ++i) {
        if (Files[i].inUse && std::strcmp(Files[i].name, storageName) == 0) return 0;  // held here
        if (!Files[i].inUse && slot < 0) slot = i;
    }
    if (slot < 0 || JsTakeLock(storageName) == 0) return 0;
    OpenFile& f = Files[slot];
    const int32_t size = JsReadWhole(storageName, f.bytes, MaxFileBytes);
    f.state = size >= 0 ? FileState::Regular : size == -1 ? FileState::Missing : FileState::NotOurs;
    if (f.state == FileState::NotOurs)
        std::fprintf(stderr, "mirewood: the browser's entry %s is not a file of the reader: it is left alone\n",
                     storageName);
    f.inUse = true;
    f.generation = (f.generation + 1) & 0xFFFFFF;
    std::memcpy(f.name, storageName, sizeof f.name);
    f.size = size > 0 ? size : 0;
    f.position = 0;
    state = f.state;
    return MakeFileId(slot, f.generation);
}

int32_t ReadFile(FileId file, void* buffer, int32_t size) {
    OpenFile* f = FindFile(file);
    if (f == nullptr || f->state != FileState::Regular || buffer == nullptr || size <= 0) return 0;
    const int32_t n = size < f->size - f->position ? size : f->size - f->position;
    std::memcpy(buffer, f->bytes + f->position, static_cast<size_t>(n));
    f->position += n;
    return n;
}

bool ReplaceFile(FileId file, const void* data, int32_t size) {
    OpenFile* f = FindFile(file);
    if (f == nullptr || size < 0 || size > MaxFileBytes || (data == nullptr && size > 0)) return false;
    if (f->state == FileState::NotOurs || f->state == FileState::Unreadable) return false;
    // The old contents beyond size stay, as the desktop's replacement keeps a longer tail.
    const int32_t total = size > f->size ? size : f->size;
    static uint8_t next[MaxFileBytes];
    std::memcpy(next, data, static_cast<size_t>(size));
    std::memcpy(next + size, f->bytes + size, static_cast<size_t>(total - size));
    if (JsWriteWhole(f->name, next, total) == 0) {
        std::fprintf(stderr, "mirewood: cannot save %s in the browser's storage (full or refused); it keeps what it held before\n",
                     f->name);
        return false;
    }
    std::memcpy(f->bytes, next, static_cast<size_t>(total));
    f->size = total;
    f->state = FileState::Regular;
    return true;
}

bool FileStillNamed(FileId file) {
    OpenFile* f = FindFile(file);
    return f != nullptr && JsStillWritten(f->name) != 0;
}

bool CloseFile(FileId file) {
    OpenFile* f = FindFile(file);
    if (f == nullptr) return false;
    JsDropLock(f->name);
    f->inUse = false;
    return true;
}

const char* device::UserDataFolder() { return web::DataFolder; }

}  // namespace plat
