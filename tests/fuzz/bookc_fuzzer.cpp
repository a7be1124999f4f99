// libFuzzer target: the book compiler's reader in process. The input is a book folder's
// files, separated by lines "%%%%": the paragraph file text/a.mw, then variables.txt, then
// book.facts. A first byte that is odd reads it as a full book (missing files and entries
// reported) rather than as a fixture. Whatever the bytes, the reader and the chunk layout
// end with tables or with messages, never a crash.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "tools/bookc/chunks.h"
#include "tools/bookc/source.h"
#include "tests/fuzz/scratch_folder.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 200000) return 0;
    bookc::Options options;
    options.fixture = (data[0] & 1) == 0;
    std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);

    const fs::path folder = fuzz::ScratchFolder();
    std::error_code ignored;
    fs::create_directories(folder / "text", ignored);
    const fs::path files[] = {folder / "text" / "a.mw", folder / "variables.txt", folder / "book.facts"};
    for (const fs::path& file : files) {
        const size_t end = input.find("\n%%%%\n");
        const std::string_view part = input.substr(0, end);
        std::ofstream(file, std::ios::binary).write(part.data(), static_cast<std::streamsize>(part.size()));
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 6);
    }

    auto book = std::make_unique<bookc::Book>();
    bookc::Diagnostics diagnostics;
    if (bookc::ReadBook(folder, options, *book, diagnostics)) {
        auto layout = std::make_unique<bookc::ChunkLayout>();
        bookc::LayOutChunks(*book, *layout, diagnostics);
    }
    (void)diagnostics.Text();
    return 0;
}
