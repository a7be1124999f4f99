// soundgen: makes the book's sounds. Every sound comes from a recipe of its own (recipes.h)
// and is written as <NAME>.wav into the output folder, the same bytes on every run.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/soundgen/recipes.h"

namespace {

// Exact, case-sensitive match against the recipe names.
bool IsSound(const std::string& name) {
    for (const soundgen::Recipe& r : soundgen::Recipes())
        if (name == r.name) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
        // When --out is the last argument, it falls through to the error branch.
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            out = argv[++i];
        } else if (argv[i][0] != '-') {
            only.emplace_back(argv[i]);
        } else {
            // Any other option empties out, which prints the usage and exits with 2.
            out.clear();
            break;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr,
                     "usage: soundgen --out DIR [NAME...]\n"
                     "  writes DIR/<NAME>.wav for every sound of the book, or only the ones named\n");
        return 2;
    }
    // Every name is checked before anything is written.
    for (const std::string& name : only) {
        if (!IsSound(name)) {
            std::fprintf(stderr, "soundgen: no sound is named %s\n", name.c_str());
            return 2;
        }
    }
    std::error_code error;
    std::filesystem::create_directories(out, error);
    for (const soundgen::Recipe& r : soundgen::Recipes()) {
        bool wanted = only.empty();
        // Files are written in table order, and a name given twice is written once.
        for (const std::string& name : only) wanted = wanted || name == r.name;
        if (!wanted) continue;
        const std::vector<uint8_t> bytes = soundgen::Render(r);
        const std::string path = out + "/" + r.name + ".wav";
        std::ofstream file(path, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // The failed state covers both open and write errors; the first failure stops the run with
        // exit code 1.
        if (!file) {
            std::fprintf(stderr, "%s: cannot write\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
