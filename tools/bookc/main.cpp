// bookc, the book compiler: reads a book folder and writes the C++ unit that defines the
// book's tables. Run by the build through add_book (cmake/Book.cmake).
//
//   bookc [--fixture] --out <file.cpp> <book folder>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "tools/bookc/chunks.h"
#include "tools/bookc/generate.h"
#include "tools/bookc/source.h"

namespace fs = std::filesystem;

namespace {

int Usage() {
    std::cerr << "usage: bookc [--fixture] --out <file.cpp> <book folder>\n";
    return 2;
}

// Writes text to a temporary file beside path and renames it into place, so that a
// failed run never leaves a partial unit behind. The temporary file is made anew under a
// name of its own (never following a link, never reusing what a killed run left).
bool WriteAtomically(const fs::path& path, const std::string& text) {
    std::string temporary = path.string() + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        std::cerr << path.string() << ": error: cannot write the tables: " << std::strerror(errno) << '\n';
        return false;
    }
    bool written = fchmod(fd, 0644) == 0;
    for (size_t done = 0; written && done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        written = n > 0;
        if (written) done += static_cast<size_t>(n);
    }
    const int error = written ? 0 : errno;
    written = close(fd) == 0 && written;
    std::error_code renamed;
    if (written) fs::rename(temporary, path, renamed);
    if (!written || renamed) {
        std::cerr << path.string() << ": error: cannot write the tables: "
                  << (renamed ? renamed.message() : std::strerror(error != 0 ? error : EIO)) << '\n';
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bookc::Options options;
    fs::path out;
    fs::path folder;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--fixture") {
            options.fixture = true;
        } else if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (!arg.starts_with("-") && folder.empty()) {
            folder = arg;
        } else {
            return Usage();
        }
    }
    if (out.empty() || folder.empty()) return Usage();

    // A failed run removes an older unit too, so a build never links stale tables.
    std::error_code ignored;
    fs::remove(out, ignored);

    std::error_code notFolder;
    if (!fs::is_directory(folder, notFolder)) {
        std::cerr << folder.string() << ": error: not a book folder\n";
        return 1;
    }
    auto book = std::make_unique<bookc::Book>();
    bookc::Diagnostics diagnostics;
    bool read = bookc::ReadBook(folder, options, *book, diagnostics);
    auto layout = std::make_unique<bookc::ChunkLayout>();
    if (read) bookc::LayOutChunks(*book, *layout, diagnostics);
    if (diagnostics.Count() > 0) {
        std::cerr << diagnostics.Text();
        return 1;
    }
    return WriteAtomically(out, bookc::GenerateTables(*book, *layout, folder.string())) ? 0 : 1;
}
