// Reads the paragraph map with the book's variables and sound names, and writes the markup
// of its pieces (docs/book/writers-guide.md, "From the map to markup").
#include "tools/bookmap/map.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace bookmap {

// Finds the first and last characters that are not a space, tab or carriage return and keeps the
// span between them, so " a b\r" gives "a b". An input made only of these characters gives "".
std::string Trim(const std::string& s) {
    const auto begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return "";
    return s.substr(begin, s.find_last_not_of(" \t\r") - begin + 1);
}

// Each separator found cuts off one trimmed part, and whatever follows the last one is pushed as a
// final part. So the result is never empty: Split("", "|") gives {""}, and Split("a / b/", "/")
// gives {"a", "b", ""}.
std::vector<std::string> Split(const std::string& s, const std::string& separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = s.find(separator, start)) != std::string::npos; start = at + separator.size())
        parts.push_back(Trim(s.substr(start, at - start)));
    parts.push_back(Trim(s.substr(start)));
    return parts;
}

// Only a lone "-" is dropped. "- x" keeps its "-" as a word.
std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.size() == 1 && words[0] == "-") words.clear();
    return words;
}

namespace {

// Name characters are lower-case letters, digits and '_'. An upper-case letter or any other sign
// ends a name in a guard.
bool IsName(char c) { return std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_'; }

// Accepts an optional leading '-' followed by at least one digit, so "", "-" and "+3" are
// rejected. On false, out is left as it was, which Load relies on to keep a field's default of 0.
bool ParseInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size()) return false;
    for (size_t k = i; k < s.size(); ++k)
        if (!std::isdigit(static_cast<unsigned char>(s[k]))) return false;
    out = std::stoi(s);
    return true;
}

// A recursive reader of guards: operands joined left to right by & and |.
class TestReader {
public:
    // s_ is a reference to text, so text has to outlive the reader. ParseTest builds and uses the
    // reader within one expression.
    explicit TestReader(const std::string& text) : s_(text) {}

    // The whole string must be used up. After a complete sequence, any leftover character is
    // reported: for "a)", the ')' is unexpected. Any recorded failure turns the result into null
    // and a message with the guard appended.
    std::shared_ptr<Test> Read(std::string& error) {
        std::unique_ptr<Test> t = Sequence();
        if (t && at_ != s_.size()) Fail("unexpected " + s_.substr(at_, 1));
        if (!error_.empty()) {
            error = error_ + " in guard " + s_;
            return nullptr;
        }
        return std::shared_ptr<Test>(std::move(t));
    }

private:
    // There is no precedence between & and |; operators are joined strictly left to right. "a|b&c"
    // becomes And(Or(a, b), c). A ')' or any other non-operator character ends the loop, and the
    // caller checks it.
    std::unique_ptr<Test> Sequence() {
        std::unique_ptr<Test> left = Operand();
        while (left && at_ < s_.size() && (s_[at_] == '&' || s_[at_] == '|')) {
            auto joined = std::make_unique<Test>();
            joined->kind = s_[at_++] == '&' ? Test::And : Test::Or;
            joined->left = std::move(left);
            joined->right = Operand();
            if (!joined->right) return nullptr;
            left = std::move(joined);
        }
        return left;
    }

    // '!' binds to a single operand, so "!a&b" is And(Not(a), b). A bare name keeps the default
    // kind Held. A name followed by =, > or < becomes a Compare, whose number may only be unsigned
    // digits, so "v<-1" fails.
    std::unique_ptr<Test> Operand() {
        if (at_ >= s_.size()) return Fail("a test is missing");
        if (s_[at_] == '!') {
            ++at_;
            auto t = std::make_unique<Test>();
            t->kind = Test::Not;
            t->left = Operand();
            return t->left ? std::move(t) : nullptr;
        }
        if (s_[at_] == '(') {
            ++at_;
            std::unique_ptr<Test> inner = Sequence();
            if (!inner) return nullptr;
            if (at_ >= s_.size() || s_[at_] != ')') return Fail("a parenthesis is not closed");
            ++at_;
            return inner;
        }
        const size_t start = at_;
        while (at_ < s_.size() && IsName(s_[at_])) ++at_;
        // Reached when the character at at_ is neither a name character, '!' nor '('. The end of
        // the string was already ruled out above, so substr yields exactly that one character.
        if (at_ == start) return Fail("unexpected " + s_.substr(at_, 1));
        auto t = std::make_unique<Test>();
        t->variable = s_.substr(start, at_ - start);
        if (at_ < s_.size() && (s_[at_] == '=' || s_[at_] == '>' || s_[at_] == '<')) {
            t->kind = Test::Compare;
            t->op = s_[at_++];
            const size_t digits = at_;
            while (at_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[at_]))) ++at_;
            if (at_ == digits) return Fail("a comparison needs a number");
            t->value = std::stoi(s_.substr(digits, at_ - digits));
        }
        return t;
    }

    // Returns null so that callers can write "return Fail(...)". Only the first message is kept,
    // because later failures follow from it as the null propagates upward.
    std::unique_ptr<Test> Fail(const std::string& message) {
        if (error_.empty()) error_ = message;
        return nullptr;
    }

    const std::string& s_;
    size_t at_ = 0;
    std::string error_;
};

// Adds the names a test uses to out.
void TestNames(const Test& t, std::vector<std::string>& out) {
    // Only Held and Compare nodes carry a name. Duplicates are kept, and each one is checked
    // again.
    if (t.kind == Test::Held || t.kind == Test::Compare) out.push_back(t.variable);
    if (t.left) TestNames(*t.left, out);
    if (t.right) TestNames(*t.right, out);
}

// A condition as an operand of & or | or !: a joined pair gets parentheses of its own.
std::string Operand(const Test& t) {
    // Only a joined pair is wrapped here. For example, And(a, b) used as an operand becomes "((X
    // %a) & (X %b))".
    const std::string c = Condition(t);
    return t.kind == Test::And || t.kind == Test::Or ? "(" + c + ")" : c;
}

// rfind takes the last colon, so an argument may itself contain colons, as in chance's "20:...".
// As a trace, "take(key)?door:5" yields targets {5}, arg "key", action "take", chain If and test
// Held(door). Targets must lie between 2 and 713.
bool ReadExit(const std::string& token, Exit& exit, std::string& error) {
    const auto colon = token.rfind(':');
    if (colon == std::string::npos) {
        error = "exit without targets: " + token;
        return false;
    }
    std::string head = token.substr(0, colon);
    for (const std::string& t : Split(token.substr(colon + 1), "/")) {
        int n = 0;
        if (!ParseInt(t, n) || n < 2 || n > 713) {
            error = "bad target in exit " + token;
            return false;
        }
        exit.targets.push_back(n);
    }
    // The guard follows the first "?" after the argument's parentheses.
    size_t open = head.find('('), close = std::string::npos;
    // Parentheses count as the argument only when they come before any '?'. In "next?(a|b):3" they
    // stay part of the guard.
    if (open != std::string::npos && (head.find('?') == std::string::npos || open < head.find('?'))) {
        close = head.find(')', open);
        if (close == std::string::npos) {
            error = "unclosed argument in exit " + token;
            return false;
        }
        exit.arg = head.substr(open + 1, close - open - 1);
    }
    const size_t question = head.find('?', close == std::string::npos ? 0 : close);
    // The action ends at whichever comes first of '(' and '?'. When neither appears, both are
    // npos, and the min with head.size() keeps the whole head: "next:3" gives "next".
    exit.action = head.substr(0, std::min(open == std::string::npos || (question != std::string::npos && question < open) ? question : open, head.size()));
    if (question == std::string::npos) return true;
    std::string guard = head.substr(question + 1);
    // An Else exit keeps "else" as its guard text but has no test. A leading '~' marks an ElseIf,
    // and the '~' is stripped before parsing.
    if (guard == "else") {
        exit.chain = Exit::Else;
        exit.guard = guard;
        return true;
    }
    exit.chain = Exit::If;
    if (!guard.empty() && guard[0] == '~') {
        exit.chain = Exit::ElseIf;
        guard.erase(0, 1);
    }
    exit.guard = guard;
    exit.test = ParseTest(guard, error);
    return exit.test != nullptr;
}

// A "?v" token only records v as tested and makes no change. Otherwise the guard after the first
// '?' is cut off and parsed first. So "gold=3?key" gives guard "key", op '=', variable "gold" and
// value "3".
bool ReadChange(const std::string& token, Paragraph& p, std::string& error) {
    std::string body = token;
    if (body[0] == '?') {
        p.tested.push_back(body.substr(1));
        return true;
    }
    Change c;
    if (const auto q = body.find('?'); q != std::string::npos) {
        c.guard = body.substr(q + 1);
        body.erase(q);
        c.test = ParseTest(c.guard, error);
        if (!c.test) return false;
    }
    if (body[0] == '+' || body[0] == '-') {
        c.op = body[0];
        c.variable = body.substr(1);
    } else if (body[0] == '*') {
        c.op = '*';
        c.value = body.substr(1);
    } else if (const auto op = body.find_first_of("=^"); op != std::string::npos) {
        c.op = body[op];
        c.variable = body.substr(0, op);
        c.value = body.substr(op + 1);
    } else if (const auto low = body.rfind('_'); low != std::string::npos && low + 1 < body.size() && std::isdigit(static_cast<unsigned char>(body[low + 1]))) {
        c.op = '_';
        c.variable = body.substr(0, low);
        c.value = body.substr(low + 1);
    } else {
        error = "unknown change " + token;
        return false;
    }
    p.changes.push_back(c);
    return true;
}

// Checks that every name a paragraph uses is a variable, and that sounds are known.
void CheckNames(const Book& book, const Paragraph& p, const std::string& where, std::vector<std::string>& errors) {
    // The guard names of a '*' change are still collected, because TestNames runs before the
    // continue; its slot is not treated as a variable. For set and add, the right-hand side counts
    // as a name only when it starts with a lower-case letter: "gold=3" yields gold, while
    // "gold=coins" yields both.
    std::vector<std::string> names;
    for (const Exit& e : p.exits) {
        if (e.test) TestNames(*e.test, names);
        if (e.action == "take" || e.action == "drop") names.push_back(e.arg);
        if (e.action == "set" || e.action == "add") {
            const auto op = e.arg.find_first_of("=+-");
            names.push_back(e.arg.substr(0, op));
            if (op != std::string::npos && !e.arg.empty() && std::islower(static_cast<unsigned char>(e.arg[op + 1]))) names.push_back(e.arg.substr(op + 1));
        }
    }
    for (const Change& c : p.changes) {
        if (c.test) TestNames(*c.test, names);
        if (c.op == '*') continue;
        names.push_back(c.variable);
        if (!c.value.empty() && std::islower(static_cast<unsigned char>(c.value[0]))) names.push_back(c.value);
    }
    names.insert(names.end(), p.tested.begin(), p.tested.end());
    for (const std::string& pic : p.pictures)
        if (pic[0] == '%') names.push_back(pic.substr(1));
    for (const std::string& n : names)
        if (!book.FindVariable(n)) errors.push_back(where + ": error: unknown variable " + n);
    // book.sounds is empty when book.facts was absent, so every sound on the line is reported
    // then.
    for (const std::string& s : p.sounds)
        if (!book.sounds.count(s)) errors.push_back(where + ": error: unknown sound " + s);
}

// A value written in a change or an exit's argument: a number, or %variable.
std::string Value(const std::string& v) {
    // "3" and "-2" stay as written, and "gold" becomes "%gold".
    int n = 0;
    return ParseInt(v, n) ? v : "%" + v;
}

std::string Quoted(const std::string& caption) { return "\"" + caption + "\""; }

}  // namespace

// Returns null when no paragraph has that number. Otherwise the pointer is into the map's own
// element.
const Paragraph* Book::Find(int number) const {
    const auto it = paragraphs.find(number);
    return it == paragraphs.end() ? nullptr : &it->second;
}

const Variable* Book::FindVariable(const std::string& name) const {
    const auto it = variables.find(name);
    return it == variables.end() ? nullptr : &it->second;
}

std::shared_ptr<Test> ParseTest(const std::string& text, std::string& error) { return TestReader(text).Read(error); }

// '>' is written " x " and '<' is written " y ", so v>2 becomes "(%v x 2)". A negated pair gets
// its own parentheses: !(a&b) becomes "!((X %a) & (X %b))".
std::string Condition(const Test& t) {
    switch (t.kind) {
    case Test::Held:
        return "(X %" + t.variable + ")";
    case Test::Compare:
        return "(%" + t.variable + (t.op == '=' ? " = " : t.op == '>' ? " x " : " y ") + std::to_string(t.value) + ")";
    case Test::Not:
        return "!" + (t.left->kind == Test::Held || t.left->kind == Test::Compare ? Condition(*t.left) : "(" + Condition(*t.left) + ")");
    case Test::And:
    case Test::Or:
        return Operand(*t.left) + (t.kind == Test::And ? " & " : " | ") + Operand(*t.right);
    }
    return "";
}

// Variables and facts are read before the map, because CheckNames needs both for each map line.
// The result compares against the error count on entry, so it is true only when this call added no
// error, even if errors already held some.
bool Load(const std::string& mapFile, const std::string& bookDir, Book& book, std::vector<std::string>& errors) {
    const size_t before = errors.size();
    {
        std::ifstream in(bookDir + "/variables.txt");
        if (!in) errors.push_back(bookDir + "/variables.txt: error: cannot be read");
        for (std::string line; std::getline(in, line);) {
            const std::string t = Trim(line);
            if (t.empty() || t[0] == '#') continue;
            const auto f = Split(t, "|");
            // Lines with fewer than four fields are skipped without a message. Field 0 is the
            // number, 1 the name and 3 the kind.
            if (f.size() < 4) continue;
            Variable v;
            ParseInt(f[0], v.number);
            v.name = f[1];
            v.kind = f[3];
            if (v.kind == "number" && f.size() > 4) {
                const auto dots = f[4].find("..");
                if (dots != std::string::npos) {
                    ParseInt(f[4].substr(0, dots), v.low);
                    ParseInt(f[4].substr(dots + 2), v.high);
                }
            } else if ((v.kind == "text" || v.kind == "picture") && f.size() > 6) {
                // A text or picture variable ranges over its ';' list in field 6: "a;b;c" gives
                // high 2, and low stays 0.
                v.high = static_cast<int>(Split(f[6], ";").size()) - 1;
            }
            book.variables[v.name] = v;
        }
    }
    {
        // A test book may leave its facts out: it then names no sounds.
        std::ifstream in(bookDir + "/book.facts");
        for (std::string line; std::getline(in, line);) {
            const auto w = Words(line);
            int n = 0;
            // A missing facts file is not an error. Only lines of exactly "sound <integer> <name>"
            // are kept.
            if (w.size() == 3 && w[0] == "sound" && ParseInt(w[1], n)) book.sounds[w[2]] = n;
        }
    }
    std::ifstream in(mapFile);
    if (!in) errors.push_back(mapFile + ": error: cannot be read");
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        const std::string t = Trim(line);
        if (t.empty() || t[0] == '#') continue;
        const std::string where = mapFile + ":" + std::to_string(lineNumber);
        // The separator includes its spaces, so a '|' inside a guard, written without spaces, does
        // not cut a field. Split trims each field as well.
        const auto f = Split(line, " | ");
        if (f.size() != 9) {
            errors.push_back(where + ": error: a map line has nine fields");
            continue;
        }
        Paragraph p;
        p.line = lineNumber;
        // Paragraphs may be numbered from 1, while exit targets start at 2.
        if (!ParseInt(f[0], p.number) || p.number < 1 || p.number > 713) {
            errors.push_back(where + ": error: bad paragraph number " + f[0]);
            continue;
        }
        p.chapter = f[1];
        p.title = f[2];
        p.synopsis = f[3];
        std::string error;
        // A bad exit or change is reported and skipped, and the paragraph is still stored. error
        // is cleared so the next message does not carry the old one.
        for (const std::string& token : Words(f[4])) {
            Exit e;
            if (ReadExit(token, e, error)) p.exits.push_back(e);
            else errors.push_back(where + ": error: " + error), error.clear();
        }
        for (const std::string& token : Words(f[5]))
            if (!ReadChange(token, p, error)) errors.push_back(where + ": error: " + error), error.clear();
        p.pictures = Words(f[6]);
        p.sounds = Words(f[7]);
        p.end = f[8];
        CheckNames(book, p, where, errors);
        // A repeated number is reported, and the later line replaces the earlier one.
        if (book.paragraphs.count(p.number)) errors.push_back(where + ": error: paragraph " + f[0] + " is mapped twice");
        book.paragraphs[p.number] = std::move(p);
    }
    return errors.size() == before;
}

// As a trace, the changes "+a?k +b?k gold^5" give "<O (X %k)>{<N %a><N %b>}<O (%gold y 5)>{<R
// %gold 5>}". Consecutive changes under the same guard share one block. A '^' or '_' change closes
// the open block and opens its own, guarded by its bound.
std::string EntryMarkup(const Paragraph& p) {
    std::string out, openGuard;
    auto close = [&] {
        if (!openGuard.empty()) out += "}";
        openGuard.clear();
    };
    for (const Change& c : p.changes) {
        std::string change, guard = c.test ? Condition(*c.test) : "";
        switch (c.op) {
        case '+': change = "<N %" + c.variable + ">"; break;
        case '-': change = "<Q %" + c.variable + ">"; break;
        case '*': change = "<s *" + c.value + ">"; break;
        case '=': change = "<R %" + c.variable + " " + Value(c.value) + ">"; break;
        default: {
            // Raise to at least n: when below n. Lower to at most n: when above n.
            change = "<R %" + c.variable + " " + c.value + ">";
            const std::string bound = "(%" + c.variable + (c.op == '^' ? " y " : " x ") + c.value + ")";
            guard = c.test ? Operand(*c.test) + " & " + bound : bound;
        }
        }
        if (guard != openGuard || c.op == '^' || c.op == '_') close();
        if (!guard.empty() && openGuard.empty()) {
            out += "<O " + guard + ">{";
            openGuard = guard;
        }
        out += change;
    }
    close();
    return out;
}

std::string ExitMarkup(const Exit& e, const std::string& caption) {
    // targets[0] exists, because ReadExit succeeds only after pushing at least one parsed target.
    const std::string to = "@" + std::to_string(e.targets[0]);
    if (e.action == "choice") return "<M " + Quoted(caption) + " " + to + ">";
    if (e.action == "story") return "<m " + Quoted(caption) + " " + to + ">";
    if (e.action == "aside") return "<g " + Quoted(caption) + " " + to + ">";
    if (e.action == "next") return "<n " + to + ">";
    if (e.action == "prev") return "<p " + to + ">";
    if (e.action == "take") return "<N %" + e.arg + " " + Quoted(caption) + " " + to + ">";
    if (e.action == "drop") return "<Q %" + e.arg + " " + Quoted(caption) + " " + to + ">";
    if (e.action == "set") {
        const auto eq = e.arg.find('=');
        return "<R %" + e.arg.substr(0, eq) + " " + Value(e.arg.substr(eq + 1)) + " " + Quoted(caption) + " " + to + ">";
    }
    if (e.action == "add") {
        const auto op = e.arg.find_first_of("+-");
        // "gold-coins" gives the amount "-%coins", and "gold+4" gives "4".
        std::string amount = Value(e.arg.substr(op + 1));
        if (e.arg[op] == '-') amount = "-" + amount;
        return "<r %" + e.arg.substr(0, op) + " " + amount + " " + Quoted(caption) + " " + to + ">";
    }
    // For arg "20:50,30" with targets 4/5/6, the output is <L "cap" (50) @4 (30) @5 @6>. The last
    // target is appended once more as the remaining case, and any prefix other than "20" gives <d.
    if (e.action == "chance") {
        const auto colon = e.arg.find(':');
        const bool twenty = e.arg.substr(0, colon) == "20";
        std::string out = std::string("<") + (twenty ? "L " : "d ") + Quoted(caption);
        const auto chances = Split(e.arg.substr(colon + 1), ",");
        for (size_t i = 0; i < chances.size(); ++i) out += " (" + chances[i] + ") @" + std::to_string(e.targets[i]);
        return out + " @" + std::to_string(e.targets.back()) + ">";
    }
    if (e.action == "answer") {
        std::string out = "<S";
        const auto answers = Split(e.arg, ",");
        for (size_t i = 0; i < answers.size(); ++i) {
            std::string a = answers[i];
            // '_' becomes a space and letters are lowered: "Open_Sesame" becomes "(open sesame)".
            for (char& c : a) c = c == '_' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            out += " (" + a + ") @" + std::to_string(e.targets[i]);
        }
        return out + " @" + std::to_string(e.targets.back()) + ">";
    }
    if (e.action == "restore") return "<u *" + e.arg + " " + Quoted(caption) + " " + to + ">{ " + caption + ".<P>}";
    return "";
}

std::string GuardedExitMarkup(const Exit& e, const std::string& caption) {
    const std::string inner = ExitMarkup(e, caption);
    switch (e.chain) {
    case Exit::Plain: return inner;
    // test is present for If and ElseIf whenever ReadExit returned true.
    case Exit::If: return "<O " + Condition(*e.test) + ">{" + inner + "}";
    case Exit::ElseIf: return "<o " + Condition(*e.test) + ">{" + inner + "}";
    case Exit::Else: return "<E>{" + inner + "}";
    }
    return inner;
}

std::string ExitsMarkup(const Paragraph& p, const std::function<std::string(const Exit&)>& caption) {
    std::string out;
    Exit::Chain last = Exit::Plain;
    for (const Exit& e : p.exits) {
        if (e.chain == Exit::Else && last == Exit::Else) {
            // Two Else exits in a row yield "<E>{A B}\n": the second is written into the first
            // one's block instead of a block of its own.
            out.erase(out.size() - 2);  // "}\n": the block goes on
            out += " " + ExitMarkup(e, caption(e)) + "}\n";
        } else {
            out += GuardedExitMarkup(e, caption(e)) + "\n";
        }
        last = e.chain;
    }
    return out;
}

// As a trace, the exits choice, If a, ElseIf b, Else c, Else d and next give 1 for the plain
// choice plus 2 for the chain's largest block (c and d share a block), so 3. Each new If or Plain
// exit adds the largest block of the chain before it, and the return adds the chain still open.
int MostHotwords(const Paragraph& p) {
    // A chain shows one block: its largest. Exits in a row with "else" share one block.
    int total = 0, chainMost = 0, block = 0;
    Exit::Chain last = Exit::Plain;
    for (const Exit& e : p.exits) {
        const int here = e.action == "next" || e.action == "prev" ? 0 : 1;
        if (e.chain == Exit::Else && last == Exit::Else) {
            block += here;
        } else if (e.chain == Exit::ElseIf || e.chain == Exit::Else) {
            chainMost = std::max(chainMost, block);
            block = here;
        } else {
            total += std::max(chainMost, block);
            chainMost = 0;
            block = e.chain == Exit::If ? here : 0;
            if (e.chain == Exit::Plain) total += here;
        }
        last = e.chain;
    }
    return total + std::max(chainMost, block);
}

}  // namespace bookmap
