// The paragraph map of a book (docs/book/map.txt) read into a model, with the book's
// variables and sound names, and the markup each piece of a map line becomes, as the
// writers' guide spells it. Shared by the skeleton writer, mwtool's page and prose checks
// and their tests.
#pragma once

#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bookmap {

// A test over the variables, as a map guard writes it (v, !v, v=n, v>n, v<n, joined with &
// and |, read left to right, with parentheses).
struct Test {
    enum Kind { Held, Compare, Not, And, Or } kind = Held;
    std::string variable;  // Held, Compare
    char op = '=';         // Compare: '=', '>' or '<'
    int value = 0;         // Compare
    std::unique_ptr<Test> left, right;  // Not uses left only
};

// One exit of a map line: action[(arg)][?guard]:t1[/t2...].
struct Exit {
    std::string action;  // choice story aside next prev take drop set add chance answer restore
    std::string arg;     // what stands between the parentheses
    enum Chain { Plain, If, ElseIf, Else } chain = Plain;
    std::string guard;   // the guard as written, without "~"; "else" for Else
    std::shared_ptr<Test> test;  // If and ElseIf
    std::vector<int> targets;
};

// One change of the variables column: +v -v v=x v^n v_n *k, perhaps with ?guard.
struct Change {
    char op = '=';          // '+', '-', '=', '^', '_', '*'
    std::string variable;   // empty for '*'
    std::string value;      // '=', '^', '_': a number or a variable; '*': the slot
    std::string guard;      // as written
    std::shared_ptr<Test> test;
};

struct Paragraph {
    int number = 0;
    int line = 0;  // in the map file
    std::string chapter, title, synopsis;
    std::vector<Exit> exits;
    std::vector<Change> changes;
    std::vector<std::string> tested;    // the ?v of the variables column
    std::vector<std::string> pictures;  // numbers, or %v
    std::vector<std::string> sounds;
    std::string end;                    // "-", "end:bad", "end:good", "end:best"

    // A story paragraph: its chapter is a number (0 for paragraph 2).
    bool Story() const { return !chapter.empty() && std::isdigit(static_cast<unsigned char>(chapter[0])); }
    bool Ending() const { return end != "-"; }
};

struct Variable {
    int number = 0;
    std::string name, kind;  // kind: item, text, number, picture
    int low = 0, high = 0;   // the values it can take (a list: 0 to its length - 1)
};

struct Book {
    std::map<int, Paragraph> paragraphs;
    std::map<std::string, Variable> variables;
    std::map<std::string, int> sounds;  // name -> number

    const Paragraph* Find(int number) const;
    const Variable* FindVariable(const std::string& name) const;
};

// The field helpers of the book's text files. Trim drops spaces, tabs and carriage returns
// at both ends; Split cuts at every separator and trims each part; Words splits at white space
// and gives no words for a lone "-", which marks an empty column of the map.
std::string Trim(const std::string& s);
std::vector<std::string> Split(const std::string& s, const std::string& separator);
std::vector<std::string> Words(const std::string& s);

// Reads the map, the variables and the facts; errors receives "file:line: error: message"
// lines.
// False when anything could not be read or understood.
bool Load(const std::string& mapFile, const std::string& bookDir, Book& book, std::vector<std::string>& errors);

// Parses a guard (without "~"); null and a message when it is malformed.
std::shared_ptr<Test> ParseTest(const std::string& text, std::string& error);

// The markup condition of a test, fully parenthesised, as <O ...> takes it:
// "(X %a) & ((%b x 2) | !(X %c))".
std::string Condition(const Test& test);

// The markup of the changes made on entry (absolute, in map order, one block for a run of
// changes under the same guard).
std::string EntryMarkup(const Paragraph& p);

// The markup of one exit, with its caption where the command takes one, without its guard.
std::string ExitMarkup(const Exit& exit, const std::string& caption);

// The markup of an exit wrapped in its guard: <O c>{...}, <o c>{...} or <E>{...}. Exits in a
// row with "else" belong in one <E> block: see ExitsMarkup.
std::string GuardedExitMarkup(const Exit& exit, const std::string& caption);

// The most hotwords a page of the paragraph can show when every guard holds: exits outside
// chains, plus the largest block of each chain (exits in a row with "else" share one
// block). Arrows are not hotwords.
int MostHotwords(const Paragraph& p);

// The markup of every exit of the paragraph in map order, one to a line, each with its
// guard, the exits in a row with "else" in one block; caption gives each exit's caption.
std::string ExitsMarkup(const Paragraph& p, const std::function<std::string(const Exit&)>& caption);

}  // namespace bookmap
