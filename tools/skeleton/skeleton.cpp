// skeleton: writes a book source folder from the paragraph map, one stub paragraph per map
// line, so that the map's logic can be compiled, played and explored before the prose
// exists (docs/tools.md). The front paragraphs 2 to 10 are taken from the book's own text
// where they are written.
//
//   skeleton [--map FILE] [--book DIR] --out DIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tools/bookmap/map.h"

namespace {

namespace fs = std::filesystem;

constexpr int LastFrontParagraph = 10;
constexpr size_t CaptionLength = 20;

// Returns the paragraphs 2 to 10 written in the book's text files, each with its header.
std::map<int, std::string> FrontText(const fs::path& textDir) {
    static const std::regex header(R"(^===\s*(\d+)(\s+ending)?\s*$)");
    std::vector<fs::path> files;
    if (fs::is_directory(textDir))
        for (const auto& entry : fs::directory_iterator(textDir))
            if (entry.path().extension() == ".mw") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::map<int, std::string> out;
    for (const fs::path& file : files) {
        std::ifstream in(file);
        int current = 0;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            std::smatch m;
            if (std::regex_match(line, m, header)) current = std::stoi(m[1]);
            if (current >= 2 && current <= LastFrontParagraph) out[current] += line + "\n";
        }
    }
    return out;
}

// Plain text safe in the markup: no command or block characters.
std::string Prose(std::string s) {
    for (char& c : s) {
        if (c == '<' || c == '{') c = '(';
        if (c == '>' || c == '}') c = ')';
    }
    return s;
}

// A short caption for a button leading to the target: its title, cut at a word.
std::string Caption(const bookmap::Book& book, int target) {
    const bookmap::Paragraph* p = book.Find(target);
    std::string title = p ? p->title : "Paragraph " + std::to_string(target);
    std::string out;
    for (char c : title)
        if (c != '"' && c != '<' && c != '>' && c != '{' && c != '}') out += c;
    if (out.size() > CaptionLength) {
        out.resize(CaptionLength);
        if (const auto blank = out.rfind(' '); blank != std::string::npos && blank > CaptionLength / 2) out.resize(blank);
    }
    return out;
}

std::string Stub(const bookmap::Book& book, const bookmap::Paragraph& p) {
    std::string out = "=== " + std::to_string(p.number) + (p.Ending() ? " ending" : "") + "\n";
    out += "<H>" + Prose(p.title) + "<J><F>" + bookmap::EntryMarkup(p);
    for (const std::string& pic : p.pictures) out += pic[0] == '%' ? "<l " + pic + ">" : "<V " + pic + ">";
    for (const std::string& s : p.sounds) out += "<A " + std::to_string(book.sounds.at(s)) + ">";
    out += "\n" + Prose(p.synopsis) + "<P>\n";
    // What the text shows or tests, tested as the text would: held (an item, or a list of
    // one text, which the book holds or not), or set at all.
    for (const std::string& v : p.tested) {
        const bookmap::Variable* var = book.FindVariable(v);
        const bool item = var->kind == "item" || (var->kind == "text" && var->high == 0);
        out += "<O " + std::string(item ? "(X %" + v + ")" : "(%" + v + " x 0)") + ">{" + v + (item ? " held. " : " set. ") + "}";
    }
    if (!p.tested.empty()) out += "<P>\n";
    out += bookmap::ExitsMarkup(p, [&](const bookmap::Exit& e) { return Caption(book, e.targets[0]); });
    return out + "<G>\n";
}

int Usage() {
    std::fprintf(stderr, "usage: skeleton [--map FILE] [--book DIR] --out DIR\n"
                         "  writes a book source folder with one stub paragraph per map line\n"
                         "  --map FILE   the paragraph map (docs/book/map.txt)\n"
                         "  --book DIR   the book source: variables, facts and the written front paragraphs (book/mirewood)\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string mapFile = "docs/book/map.txt", bookDir = "book/mirewood", outDir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") return Usage(), 0;
        if (i + 1 >= argc) return Usage();
        if (arg == "--map") mapFile = argv[++i];
        else if (arg == "--book") bookDir = argv[++i];
        else if (arg == "--out") outDir = argv[++i];
        else return Usage();
    }
    if (outDir.empty()) return Usage();

    bookmap::Book book;
    std::vector<std::string> errors;
    if (!bookmap::Load(mapFile, bookDir, book, errors)) {
        for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        return 1;
    }

    std::error_code ec;
    fs::create_directories(fs::path(outDir) / "text", ec);
    for (const char* file : {"variables.txt", "book.facts"})
        fs::copy_file(fs::path(bookDir) / file, fs::path(outDir) / file, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        std::fprintf(stderr, "skeleton: cannot write %s: %s\n", outDir.c_str(), ec.message().c_str());
        return 1;
    }

    const std::map<int, std::string> front = FrontText(fs::path(bookDir) / "text");
    std::string text = "# Written by skeleton from " + fs::path(mapFile).filename().string() + ": one stub paragraph per map line. Do not edit.\n";
    for (const auto& [number, p] : book.paragraphs) {
        if (number == 1) continue;
        if (const auto it = front.find(number); it != front.end()) text += "\n" + it->second;
        else if (p.chapter == "empty") text += "\n=== " + std::to_string(number) + "\n";
        else text += "\n" + Stub(book, p);
        const int most = bookmap::MostHotwords(p);
        if (most > 14) std::fprintf(stderr, "%s:%d: warning: paragraph %d can show %d hotwords; a page holds at most 14\n", mapFile.c_str(), p.line, number, most);
    }
    const fs::path out = fs::path(outDir) / "text" / "skeleton.mw";
    std::ofstream file(out, std::ios::binary);
    file << text;
    if (!file) {
        std::fprintf(stderr, "skeleton: cannot write %s\n", out.string().c_str());
        return 1;
    }
    return 0;
}
