// Files of the web reader: kept in the browser's storage (localStorage, through
// mirewood.js), one entry a file. An open file is held in memory and every write goes
// through to the storage at once, so what was written survives a reload or a closed tab.
// A file is held by one tab at a time (a lease the holder renews), so a second tab of the
// book cannot open the state file while the first reads.
#include <emscripten.h>

#include <cstring>

#include "platform/device.h"
#include "platform/platform.h"
#include "platform/web/web_device.h"

namespace plat {
namespace {

constexpr int32_t MaxOpenFiles = 4;
constexpr int32_t MaxFileName = 200;
constexpr int32_t MaxFileBytes = 64 * 1024;  // the state file is 6844 bytes

struct OpenFile {
    bool inUse = false;
    uint32_t generation = 0;
    char name[MaxFileName * 3 + 1] = {};
    int32_t size = 0;
    int32_t position = 0;
    uint8_t bytes[MaxFileBytes] = {};
};

OpenFile Files[MaxOpenFiles];

EM_JS(int32_t, JsFileSize, (const char* name), {
    const bytes = MirewoodWeb.readFile(UTF8ToString(name));
    return bytes === null ? -1 : bytes.length;
});
EM_JS(int32_t, JsReadWhole, (const char* name, uint8_t* out, int32_t capacity), {
    const bytes = MirewoodWeb.readFile(UTF8ToString(name));
    if (bytes === null || bytes.length > capacity) return -1;
    HEAPU8.set(bytes, out);
    return bytes.length;
});
EM_JS(int32_t, JsWriteWhole, (const char* name, const uint8_t* bytes, int32_t size), {
    return MirewoodWeb.writeFile(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size)) ? 1 : 0;
});
EM_JS(int32_t, JsTakeLock, (const char* name), { return MirewoodWeb.takeLock(UTF8ToString(name)) ? 1 : 0; });
EM_JS(void, JsDropLock, (const char* name), { MirewoodWeb.dropLock(UTF8ToString(name)); });

// Turns a plain file name into UTF-8; false for a name that is empty, too long, or names a
// folder (a separator, "." or ".."), as on the desktop.
bool StorageName(const char16_t* name, char* out) {
    if (name == nullptr || name[0] == 0) return false;
    int32_t n = 0;
    for (int32_t i = 0; name[i] != 0; ++i) {
        if (i >= MaxFileName) return false;
        const char16_t c = name[i];
        if (c == u'/' || c == u'\\' || c < 0x20) return false;
        if (c < 0x80) {
            out[n++] = static_cast<char>(c);
        } else if (c < 0x800) {
            out[n++] = static_cast<char>(0xC0 | (c >> 6));
            out[n++] = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c >= 0xD800 && c < 0xE000) {
            out[n++] = '_';
        } else {
            out[n++] = static_cast<char>(0xE0 | (c >> 12));
            out[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out[n++] = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    out[n] = 0;
    return std::strcmp(out, ".") != 0 && std::strcmp(out, "..") != 0;
}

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

bool FileExists(const char16_t* name) {
    char storageName[sizeof OpenFile::name];
    return StorageName(name, storageName) && JsFileSize(storageName) >= 0;
}

FileId OpenExclusive(const char16_t* name, bool create) {
    char storageName[sizeof OpenFile::name];
    if (!StorageName(name, storageName)) return 0;
    int32_t slot = -1;
    for (int32_t i = 0; i < MaxOpenFiles; ++i) {
        if (Files[i].inUse && std::strcmp(Files[i].name, storageName) == 0) return 0;  // held here
        if (!Files[i].inUse && slot < 0) slot = i;
    }
    if (slot < 0 || JsTakeLock(storageName) == 0) return 0;
    OpenFile& f = Files[slot];
    int32_t size = JsReadWhole(storageName, f.bytes, MaxFileBytes);
    if (size < 0) {
        // Missing, or larger than a file of the reader can be: a new one only when asked.
        if (!create || JsFileSize(storageName) >= 0 || JsWriteWhole(storageName, f.bytes, 0) == 0) {
            JsDropLock(storageName);
            return 0;
        }
        size = 0;
    }
    f.inUse = true;
    f.generation = (f.generation + 1) & 0xFFFFFF;
    std::memcpy(f.name, storageName, sizeof f.name);
    f.size = size;
    f.position = 0;
    return MakeFileId(slot, f.generation);
}

int32_t ReadFile(FileId file, void* buffer, int32_t size) {
    OpenFile* f = FindFile(file);
    if (f == nullptr || buffer == nullptr || size <= 0) return 0;
    const int32_t n = size < f->size - f->position ? size : f->size - f->position;
    std::memcpy(buffer, f->bytes + f->position, static_cast<size_t>(n));
    f->position += n;
    return n;
}

bool SeekToStart(FileId file) {
    OpenFile* f = FindFile(file);
    if (f == nullptr) return false;
    f->position = 0;
    return true;
}

bool WriteFile(FileId file, const void* buffer, int32_t size) {
    OpenFile* f = FindFile(file);
    if (f == nullptr || size < 0 || (buffer == nullptr && size > 0)) return false;
    if (size > MaxFileBytes - f->position) return false;
    std::memcpy(f->bytes + f->position, buffer, static_cast<size_t>(size));
    f->position += size;
    if (f->position > f->size) f->size = f->position;
    return JsWriteWhole(f->name, f->bytes, f->size) != 0;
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
