// prose: style warnings over the text a reader reads (outside commands), with the kind of
// each paragraph read from the map (docs/tools.md, "prose").
#include "tools/mwtool/prose.h"

#include <cctype>
#include <map>

namespace mwtool {
namespace {

constexpr size_t MostCaptionCharacters = 24;
constexpr int MostYouPercent = 15;
constexpr size_t OpeningWords = 3;
constexpr int HubWays = 4;

// The words of prose with their offsets in the paragraph's text: the text outside commands,
// after the title.
struct ProseWord {
    std::string text;
    size_t offset;
};

std::vector<ProseWord> ProseWords(const std::string& text) {
    std::vector<ProseWord> words;
    bool inCommand = false;
    // The title is the map's, not prose.
    const size_t title = text.find("<J>");
    for (size_t i = title == std::string::npos ? 0 : title; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '<') inCommand = true;
        const bool letter = !inCommand && c != ' ' && c != '{' && c != '}' && c != '>';
        if (letter && (words.empty() || words.back().offset + words.back().text.size() != i)) words.push_back({"", i});
        if (letter) words.back().text += c;
        if (c == '>') inCommand = false;
    }
    return words;
}

std::string Folded(const std::string& word) {
    std::string out;
    for (char c : word)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '\'') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The ways on a map line offers, an if/else chain counting once.
int WaysOn(const bookmap::Paragraph& line) {
    int ways = 0;
    for (const bookmap::Exit& e : line.exits) ways += e.chain == bookmap::Exit::Plain || e.chain == bookmap::Exit::If;
    return ways;
}

// A prose character: what can stand in a word the reader shows (not a blank, and not the
// end of a command or of a block).
bool ProseCharacter(char c) { return c != ' ' && c != '>' && c != '{' && c != '}'; }

// The reader drops a blank that directly follows a command or a block's closing brace, so
// text glued to the left of one and going on after a blank runs into the next word:
// "jump.}" then "It's" shows "jump.It's", "The <B>i<D> button" shows "The ibutton". <a>
// keeps the blank. Only the commands that sit inside a line are looked at (bold, plain, a
// value, a picture in the line) and the block's "}".
void DroppedBlanks(const ParagraphModel& p, const std::string& name, Findings& findings) {
    const std::string& t = p.text;
    const size_t title = t.find("<J>");  // a title keeps its own blanks
    for (size_t i = title == std::string::npos ? 1 : title + 1; i < t.size(); ++i) {
        size_t end = std::string::npos;  // the last character of the brace or command at i
        if (t[i] == '}') end = i;
        if (t[i] == '<' && i + 1 < t.size() && std::string("BDlv").find(t[i + 1]) != std::string::npos &&
            (i + 2 >= t.size() || t[i + 2] == '>' || t[i + 2] == ' '))
            end = t.find('>', i);
        if (end == std::string::npos || end + 2 >= t.size()) continue;
        // A value or an inline picture shows something itself; bold and plain, and a block,
        // only join when what stands before them is text.
        const bool shows = t[i] == '<' && (t[i + 1] == 'l' || t[i + 1] == 'v');
        if ((shows || ProseCharacter(t[i - 1])) && t[end + 1] == ' ' && ProseCharacter(t[end + 2]) && t[end + 2] != '<')
            findings.Warning(p.At(end + 1), name + ": the blank after \"" + t.substr(i, end + 1 - i) +
                                                "\" is dropped and the words run together; write <a> for it");
    }
}

}  // namespace

LengthTarget TargetFor(const bookmap::Book& map, const bookmap::Paragraph& line) {
    if (line.chapter == "desc") return {"description page", 20, 50};
    if (!line.Story()) return {nullptr, 0, 0};
    if (line.end == "end:bad") return {"bad ending", 130, 170};
    if (line.Ending()) return {"good or best ending", 260, 450};
    bool arrows = false, draw = false;
    for (const bookmap::Exit& e : line.exits) {
        arrows = arrows || e.action == "next" || e.action == "prev";
        draw = draw || e.action == "chance" || e.action == "answer";
    }
    if (arrows) return {"page read with the arrows", 250, 300};
    const bookmap::Paragraph* before = map.Find(line.number == 180 ? 2 : line.number - 1);
    const bool opener = before == nullptr || before->chapter != line.chapter;
    if (opener || WaysOn(line) >= HubWays) return {"chapter opener or hub", 300, 360};
    if (draw) return {"set piece", 300, 360};
    if (line.exits.size() == 1) return {"one-way result page", 110, 150};
    return {"ordinary scene", 200, 240};
}

void Prose(const SourceBook& book, const bookmap::Book& map, Findings& findings) {
    std::map<std::string, int> openings;  // first words -> the first paragraph opening so
    int story = 0, you = 0;
    for (const ParagraphModel& p : book.paragraphs) {
        const bookmap::Paragraph* line = map.Find(p.number);
        if (p.text.empty() || line == nullptr || line->chapter == "role") continue;
        const std::string name = "paragraph " + std::to_string(p.number);
        const std::vector<ProseWord> words = ProseWords(p.text);

        for (size_t i = 0; i < words.size(); ++i) {
            const std::string w = Folded(words[i].text);
            if (w == "suddenly") findings.Warning(p.At(words[i].offset), name + ": \"Suddenly\": let the event be sudden instead");
            if (w == "you" && i + 2 < words.size() && Folded(words[i + 1].text) == "find" && Folded(words[i + 2].text) == "yourself")
                findings.Warning(p.At(words[i].offset), name + ": \"You find yourself\": say where you are");
        }
        // "!" and "?" belong to what people say, not to the narration.
        bool quoted = false;
        for (const ProseWord& w : words)
            for (size_t k = 0; k < w.text.size(); ++k) {
                const unsigned char c = static_cast<unsigned char>(w.text[k]);
                if (c == '"') quoted = !quoted;
                if (c == 0x93) quoted = true;   // a left double quote in Windows-1252
                if (c == 0x94) quoted = false;  // a right one
                if ((c == '!' || c == '?') && !quoted)
                    findings.Warning(p.At(w.offset + k), name + ": \"" + std::string(1, static_cast<char>(c)) + "\" in the narration, outside what someone says");
            }

        if (!words.empty() && line->Story()) {
            ++story;
            if (Folded(words[0].text) == "you") ++you;
        }
        if (words.size() >= OpeningWords) {
            std::string opening;
            for (size_t i = 0; i < OpeningWords; ++i) opening += (i ? " " : "") + Folded(words[i].text);
            const auto [first, added] = openings.emplace(opening, p.number);
            if (!added) findings.Warning(p.At(words[0].offset), name + " opens as paragraph " + std::to_string(first->second) + " does: \"" + opening + "\"");
        }

        DroppedBlanks(p, name, findings);

        for (const Command& c : p.commands)
            if (c.captionForm == CaptionForm::Quoted && c.caption.size() > MostCaptionCharacters)
                findings.Warning(p.At(c.captionOffset), name + ": the caption \"" + c.caption + "\" has " + std::to_string(c.caption.size()) + " characters; keep captions to " +
                                                            std::to_string(MostCaptionCharacters));

        const LengthTarget target = TargetFor(map, *line);
        const int stored = static_cast<int>(p.source->words.size());
        if (target.kind != nullptr && (stored < target.low || stored > target.high))
            findings.Warning(p.source->header, name + " has " + std::to_string(stored) + " words; a " + target.kind + " has " + std::to_string(target.low) + " to " +
                                                   std::to_string(target.high));
    }
    if (story > 0 && you * 100 > story * MostYouPercent)
        findings.Warning({}, std::to_string(you) + " of " + std::to_string(story) + " story paragraphs open with \"You\" (" + std::to_string(you * 100 / story) +
                                 "%); keep it to " + std::to_string(MostYouPercent) + "%");
}

}  // namespace mwtool
