// mapcheck: each written paragraph's markup, as the book compiler reads it, compared with the
// markup its map line asks for (docs/book/writers-guide.md, "From the map to markup").
#include "tools/mwtool/mapcheck.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>

namespace mwtool {
namespace {

// What a way on does, whatever its caption: the letter and its arguments.
struct Signature {
    // The command's letter as Command::Letter() gives it; Expected may turn a 'chance' exit into
    // 'd' instead of 'L' when its percentage is exactly 100.
    char letter = 0;
    // An index into the book's variables, or -1 when the way on has none. Variable() also gives -1
    // for a name the book lacks.
    int variable = -1;
    // 'n' when value is a number, '%' when value is a variable index, '-' when value is a variable
    // index that is subtracted (Expected reads "add(gold-silver)" this way); 0 when there is no
    // value.
    char valueForm = 0;
    int value = 0;
    int slot = -1;
    // Written shifts the command's stored targets by one, so both sides hold the map's paragraph
    // numbers.
    std::vector<int> targets;  // paragraph numbers
    int elseTarget = -1;
    std::vector<int> chances;
    std::vector<std::string> answers;

    // Defaulted equality compares every field. Written and Expected must therefore fill exactly
    // the same fields for a letter, leaving the rest at -1, 0 or empty, or two equal ways on will
    // differ.
    bool operator==(const Signature&) const = default;
};

// Where a command stands: outside any block, or in the block of an O, o or E.
struct Context {
    char letter = 0;        // 0, 'O', 'o', 'E'
    std::string condition;  // stored form without blanks
    std::string shown;      // as the writer writes it
    // The shown text is left out of equality, so a condition written with other blanks still
    // matches: only the stored form, with variable numbers, is compared.
    bool operator==(const Context& other) const { return letter == other.letter && condition == other.condition; }
};

// Removes only the space character; tabs and other whitespace stay.
std::string WithoutBlanks(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != ' ') out += c;
    return out;
}

// Lowercases and turns underscores into blanks, so a map answer "Old_Mill" and a written "old
// mill" compare equal.
std::string Lower(std::string s) {
    for (char& c : s) c = c == '_' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Holds the book, the map, the not-yet list and the output findings. Run walks the book's
// paragraphs and sends each one through the five checks in Paragraph.
class Checker {
public:
    // The constructor fills mirrors_ and setByMap_ from every map line before Run starts, because
    // PicturesSetBeforeShown reads both for every paragraph.
    Checker(const SourceBook& book, const bookmap::Book& map, const std::set<int>& notYet, Findings& findings)
        : b_(book), m_(map), notYet_(notYet), out_(findings) {
        // Picture variables the map copies from another variable: they mirror it, and a page
        // must copy them before it shows them.
        for (const auto& [n, p] : m_.paragraphs) {
            for (const bookmap::Change& c : p.changes) {
                // A change "v=w" counts as a mirror only when v is a picture variable and w names
                // a variable the map knows; a number leaves no mirror. A later change of the same
                // v replaces an earlier one.
                if (c.op == '=' && Kind(c.variable) == book::PictureChoice && m_.FindVariable(c.value)) mirrors_[c.variable] = c.value;
                // Every change counts as a setting, whatever its operator.
                setByMap_.insert(c.variable);
            }
            // A set or add argument reads like "lamp=3" or "gold-2"; the name is everything before
            // the first '=', '+' or '-', so these give "lamp" and "gold".
            for (const bookmap::Exit& e : p.exits)
                if (e.action == "set" || e.action == "add") setByMap_.insert(e.arg.substr(0, e.arg.find_first_of("=+-")));
        }
    }

    // f_ points at out_ except while Paragraph runs, so the missing-line error below always keeps
    // its severity.
    void Run() {
        for (const ParagraphModel& p : b_.paragraphs) {
            if (p.text.empty()) continue;
            const bookmap::Paragraph* line = m_.Find(p.number);
            if (line == nullptr) {
                f_->Error(p.source->header, "paragraph " + std::to_string(p.number) + " has no line in the map");
                continue;
            }
            // A paragraph known to disagree still: its findings are warnings, and an error
            // once it agrees, so that the list keeps to what is still to mend.
            Findings here;
            // The checks write through f_. Aiming it at a local list lets Run grade each finding
            // before it reaches out_.
            f_ = &here;
            Paragraph(p, *line);
            f_ = &out_;
            const bool notYet = notYet_.count(p.number) != 0;
            // Place and message are kept; only the severity can change, so an error in a listed
            // paragraph arrives as a warning.
            for (const Finding& f : here.List()) out_.Add(notYet ? Severity::Warning : f.severity, f.where, f.message);
            if (notYet && here.List().empty())
                out_.Error(p.source->header, "paragraph " + std::to_string(p.number) + " agrees with the map now, but is listed as not yet: take it off the list");
        }
    }

private:
    // A linear search by short name. When two variables share a name, the first one wins; an
    // unknown name gives -1.
    int Variable(const std::string& name) const {
        for (size_t v = 0; v < b_.book.variables.size(); ++v)
            if (b_.book.variables[v].shortName == name) return static_cast<int>(v);
        return -1;
    }

    // Gives -1 for an unknown name, so such a name never counts as a PictureChoice.
    int Kind(const std::string& name) const {
        const int v = Variable(name);
        return v < 0 ? -1 : b_.book.variables[static_cast<size_t>(v)].kind;
    }

    // A map condition in the stored form: names replaced by numbers, without blanks.
    std::string Stored(const std::string& condition) const {
        std::string out;
        for (size_t i = 0; i < condition.size(); ++i) {
            if (condition[i] != '%') {
                if (condition[i] != ' ') out += condition[i];
                continue;
            }
            // A name runs over letters, digits and underscores; it stops at the first other
            // character.
            size_t end = i + 1;
            while (end < condition.size() && (std::isalnum(static_cast<unsigned char>(condition[end])) || condition[end] == '_')) ++end;
            out += "%" + std::to_string(Variable(condition.substr(i + 1, end - i - 1)));
            // Setting i to end - 1 makes the loop's ++i land on the first character after the
            // name.
            i = end - 1;
        }
        return out;
    }

    // A stored condition with the variables' names: "(X %lamp)".
    std::string Named(const std::string& stored) const {
        std::string out;
        for (size_t i = 0; i < stored.size(); ++i) {
            if (stored[i] == '%' && i + 1 < stored.size() && std::isdigit(static_cast<unsigned char>(stored[i + 1]))) {
                const int v = std::atoi(stored.c_str() + i + 1);
                out += "%" + (v < static_cast<int>(b_.book.variables.size()) ? b_.book.variables[static_cast<size_t>(v)].shortName : std::to_string(v));
                while (i + 1 < stored.size() && std::isdigit(static_cast<unsigned char>(stored[i + 1]))) ++i;
            } else {
                out += stored[i];
            }
        }
        const auto begin = out.find_first_not_of(' ');
        return begin == std::string::npos ? "" : out.substr(begin);
    }

    // Lists the targets and then the else target. When there are none, as for <u>, it names the
    // slot instead.
    static std::string Targets(const Signature& s) {
        std::string out;
        for (int t : s.targets) out += (out.empty() ? "" : ", ") + std::to_string(t);
        if (s.elseTarget >= 0) out += (out.empty() ? "" : ", ") + std::to_string(s.elseTarget);
        return out.empty() ? "slot " + std::to_string(s.slot) : out;
    }

    // A command's block index leads to the command that opens the block; that command's letter and
    // condition make the context. An E block gets empty conditions, to equal the {'E', "", ""}
    // that Exits builds.
    Context ContextOf(const ParagraphModel& p, const Command& c) const {
        if (c.block < 0) return {};
        const Command& k = p.commands[static_cast<size_t>(p.blocks[static_cast<size_t>(c.block)].command)];
        return {k.Letter(), k.Letter() == 'E' ? "" : WithoutBlanks(k.condition), k.Letter() == 'E' ? "" : Named(k.condition)};
    }

    // Gives the phrase for the error messages, such as "under <O (X%lamp)>".
    static std::string Describe(const Context& c) {
        if (c.letter == 0) return "outside any condition";
        return c.letter == 'E' ? "in an <E> block" : std::string("under <") + c.letter + " " + c.shown + ">";
    }

    // Puts a written command in the map's terms. Only the fields Expected fills for the same
    // letter are set, so that leftover fields of the command cannot spoil equality.
    Signature Written(const Command& c) const {
        Signature s;
        s.letter = c.Letter();
        if (s.letter == 'n' || s.letter == 'p') {
            // For <n> and <p>, the target is the command's number plus one, the same shift as for
            // targets.
            s.targets = {c.number + 1};
            return s;
        }
        if (s.letter == 'u') {
            s.slot = c.slot;
            return s;
        }
        // Only N, Q, R and r keep their variable, and only R and r keep a value form and a value.
        s.variable = std::string("NQRr").find(s.letter) != std::string::npos ? c.variable : -1;
        if (s.letter == 'R' || s.letter == 'r') {
            s.valueForm = c.valueForm;
            s.value = c.value;
        }
        // Targets {40, 41} become {41, 42}.
        for (int t : c.targets) s.targets.push_back(t + 1);
        s.elseTarget = c.elseTarget < 0 ? -1 : c.elseTarget + 1;
        s.chances = c.chances;
        for (const std::string& a : c.answers) s.answers.push_back(Lower(a));
        return s;
    }

    // The signature the map's exit asks for; false when its argument cannot be read.
    bool Expected(const bookmap::Exit& e, Signature& s) const {
        static const std::map<std::string, char> letters = {{"choice", 'M'}, {"story", 'm'}, {"aside", 'g'}, {"next", 'n'}, {"prev", 'p'}, {"take", 'N'},
                                                            {"drop", 'Q'},   {"set", 'R'},   {"add", 'r'},   {"chance", 'L'}, {"answer", 'S'}, {"restore", 'u'}};
        const auto it = letters.find(e.action);
        if (it == letters.end()) return false;
        s.letter = it->second;
        s.targets = e.targets;
        if (e.action == "take" || e.action == "drop") s.variable = Variable(e.arg);
        if (e.action == "restore") {
            // A restore exit is matched by its slot alone, as Written does for <u>, so its targets
            // are cleared.
            s.slot = std::atoi(e.arg.c_str());
            s.targets.clear();
        }
        if (e.action == "set" || e.action == "add") {
            // Set needs "="; add takes '+' or '-'. With neither, the argument cannot be read and
            // false is returned.
            const auto op = e.arg.find_first_of(e.action == "set" ? "=" : "+-");
            if (op == std::string::npos) return false;
            s.variable = Variable(e.arg.substr(0, op));
            const std::string amount = e.arg.substr(op + 1);
            const bool negative = e.arg[op] == '-';
            // "add(gold-2)" gives valueForm 'n' and value -2. "add(gold-silver)" gives '-' with
            // silver's index. "set(lamp=torch)" gives '%' with torch's index.
            if (!amount.empty() && std::isalpha(static_cast<unsigned char>(amount[0]))) {
                s.valueForm = negative ? '-' : '%';
                s.value = Variable(amount);
            } else {
                s.valueForm = 'n';
                s.value = (negative ? -1 : 1) * std::atoi(amount.c_str());
            }
        }
        if (e.action == "chance" || e.action == "answer") {
            // For chance and answer, the last target is the fallback and moves to elseTarget, as
            // Written keeps it apart.
            s.elseTarget = s.targets.back();
            s.targets.pop_back();
        }
        if (e.action == "chance") {
            // The argument reads "percent:c1,c2,...". With no colon, substr(0, npos) and colon + 1
            // == 0 both take the whole argument.
            const auto colon = e.arg.find(':');
            if (e.arg.substr(0, colon) == "100") s.letter = 'd';
            std::istringstream in(e.arg.substr(colon + 1));
            for (std::string c; std::getline(in, c, ',');) s.chances.push_back(std::atoi(c.c_str()));
        }
        if (e.action == "answer") {
            std::istringstream in(e.arg);
            // Answers are comma-separated and lowercased like the written ones, so "Old_Mill"
            // matches "old mill".
            for (std::string a; std::getline(in, a, ',');) s.answers.push_back(Lower(a));
        }
        return true;
    }

    // Rebuilds the exit in the map's syntax for messages: a plain choice to 12 or 13 reads
    // "choice:12/13", and an else-if guard g adds "?~g" before the colon.
    static std::string ExitText(const bookmap::Exit& e) {
        std::string out = e.action + (e.arg.empty() ? "" : "(" + e.arg + ")");
        if (e.chain != bookmap::Exit::Plain) out += "?" + std::string(e.chain == bookmap::Exit::ElseIf ? "~" : "") + e.guard;
        out += ":";
        for (size_t i = 0; i < e.targets.size(); ++i) out += (i ? "/" : "") + std::to_string(e.targets[i]);
        return out;
    }

    // The five checks are independent; each one writes its own findings to f_, and their order
    // sets only the order of the findings.
    void Paragraph(const ParagraphModel& p, const bookmap::Paragraph& line) {
        const std::string name = "paragraph " + std::to_string(p.number);
        Exits(p, line, name);
        EntryChanges(p, line, name);
        Media(p, line, name);
        Tested(p, line, name);
        PicturesSetBeforeShown(p, name);
    }

    // Matches the map's exits to the written ways on, greedily. Each command is claimed at most
    // once through used. Each exit claims the first equal command in the right context; failing
    // that, the first equal command in another context, reported as misplaced; otherwise it is
    // reported missing. Unclaimed ways on are reported last.
    void Exits(const ParagraphModel& p, const bookmap::Paragraph& line, const std::string& name) {
        // The menu's pages (3 to 7) decide for themselves which of their buttons to show.
        const bool guarded = line.chapter != "role";
        std::vector<bool> used(p.commands.size());
        // Hotwords and the n, p and u commands are ways on; all other commands are left to
        // EntryChanges.
        auto isExit = [](const Command& c) { return c.hotword || c.Letter() == 'n' || c.Letter() == 'p' || c.Letter() == 'u'; };
        for (const bookmap::Exit& e : line.exits) {
            Signature want;
            if (!Expected(e, want)) continue;
            Context context;
            // A Plain exit leaves the context empty (letter 0), so it must be written outside any
            // block.
            if (e.chain == bookmap::Exit::If || e.chain == bookmap::Exit::ElseIf) {
                const std::string condition = bookmap::Condition(*e.test);
                context = {e.chain == bookmap::Exit::If ? 'O' : 'o', Stored(condition), condition};
            }
            if (e.chain == bookmap::Exit::Else) context = {'E', "", ""};
            int match = -1, sameWay = -1;
            // The loop stops only on a full match, so a rightly placed command later on beats an
            // earlier misplaced one.
            for (size_t i = 0; i < p.commands.size() && match < 0; ++i) {
                const Command& c = p.commands[i];
                if (used[i] || !isExit(c) || !(Written(c) == want)) continue;
                // With guarded false, an equal command matches whatever block it stands in.
                if (!guarded || ContextOf(p, c) == context) match = static_cast<int>(i);
                else if (sameWay < 0) sameWay = static_cast<int>(i);
            }
            if (match >= 0) {
                used[static_cast<size_t>(match)] = true;
            } else if (sameWay >= 0) {
                // The misplaced command is claimed, so it is not reported again below as an extra
                // way on.
                used[static_cast<size_t>(sameWay)] = true;
                const Command& c = p.commands[static_cast<size_t>(sameWay)];
                f_->Error(p.At(c.offset), name + ": the map's exit " + ExitText(e) + " is written " + Describe(ContextOf(p, c)) + "; the map wants it " + Describe(context));
            } else {
                f_->Error(p.source->header, name + ": the map's exit " + ExitText(e) + " is not on the page (" + bookmap::GuardedExitMarkup(e, "...") + ")");
            }
        }
        // Whatever way on no exit claimed is not in the map.
        for (size_t i = 0; i < p.commands.size(); ++i)
            if (!used[i] && isExit(p.commands[i]))
                f_->Error(p.At(p.commands[i].offset), name + ": this way on (<" + std::string(1, p.commands[i].Letter()) + "> to " + Targets(Written(p.commands[i])) +
                                                           ") is not one of the map's exits");
    }

    // One change on entry that the map asks for: the command it needs, the block it must stand in,
    // and the map's own text.
    struct Change {
        Signature what;
        Context where;
        std::string text;  // as the map writes it
    };

    // Builds the wanted changes from the map line, then claims one written non-hotword command for
    // each. Unlike Exits, a command in the wrong block gets no misplaced message: it is simply
    // missing.
    void EntryChanges(const ParagraphModel& p, const bookmap::Paragraph& line, const std::string& name) {
        std::vector<Change> wanted;
        for (const bookmap::Change& c : line.changes) {
            Change w;
            // "+lamp" for '+', "-lamp" for '-', "*3" for '*', "lamp=3" for any other operator,
            // then "?guard" when there is one.
            w.text = (c.op == '+' || c.op == '-' ? std::string(1, c.op) + c.variable : c.op == '*' ? "*" + c.value : c.variable + c.op + c.value) + (c.guard.empty() ? "" : "?" + c.guard);
            // '=', '^' and '_' all become an absolute <R>; '^' and '_' differ only in the bound
            // added to the guard.
            w.what.letter = c.op == '+' ? 'N' : c.op == '-' ? 'Q' : c.op == '*' ? 's' : 'R';
            if (c.op == '*') w.what.slot = std::atoi(c.value.c_str());
            else w.what.variable = Variable(c.variable);
            if (w.what.letter == 'R') {
                // The value counts as a variable when the book knows the name, otherwise as a
                // number; so "torch" gives '%' when torch is a variable.
                const int source = Variable(c.value);
                w.what.valueForm = source >= 0 ? '%' : 'n';
                w.what.value = source >= 0 ? source : std::atoi(c.value.c_str());
            }
            std::string guard = c.test ? bookmap::Condition(*c.test) : "";
            if (c.op == '^' || c.op == '_') {
                const std::string bound = "(%" + c.variable + (c.op == '^' ? " y " : " x ") + c.value + ")";
                // A compound And or Or test T is put in parentheses, so the bound joins the whole
                // test: "(T) & (%lamp y 3)".
                guard = guard.empty() ? bound : (c.test->kind == bookmap::Test::And || c.test->kind == bookmap::Test::Or ? "(" + guard + ")" : guard) + " & " + bound;
            }
            // A guarded change must sit in an <O> block with that condition; an unguarded one must
            // stand outside every block.
            if (!guard.empty()) w.where = {'O', Stored(guard), guard};
            wanted.push_back(w);
        }
        std::vector<bool> used(p.commands.size());
        for (const Change& w : wanted) {
            int match = -1;
            for (size_t i = 0; i < p.commands.size() && match < 0; ++i) {
                const Command& c = p.commands[i];
                if (used[i] || c.hotword || c.Letter() != w.what.letter) continue;
                Signature s;
                s.letter = c.Letter();
                if (s.letter == 's') s.slot = c.slot;
                else s.variable = c.variable;
                // Only the fields w.what carries are copied, so the defaulted equality compares
                // like with like.
                if (s.letter == 'R') s.valueForm = c.valueForm, s.value = c.value;
                if (s.letter == 'N' || s.letter == 'Q') s.valueForm = 0;
                if (s == w.what && ContextOf(p, c) == w.where) match = static_cast<int>(i);
            }
            if (match >= 0) used[static_cast<size_t>(match)] = true;
            else f_->Error(p.source->header, name + ": the change on entry " + w.text + " is not on the page as the map asks (" + Markup(w) + ")");
        }
        for (size_t i = 0; i < p.commands.size(); ++i) {
            const Command& c = p.commands[i];
            if (c.hotword) continue;
            // The map's changes never ask for <r>, so every non-hotword <r> is reported, whatever
            // the map says.
            if (c.Letter() == 'r') f_->Error(p.At(c.offset), name + ": a relative change on entry runs again every time the page is rebuilt; put it on the button that leads away");
            else if (!used[i] && std::string("NQRs").find(c.Letter()) != std::string::npos)
                f_->Error(p.At(c.offset), name + ": the change on entry <" + c.text + "> is not in the map");
        }
    }

    // Builds the markup the map asks for, to show in the error. A change of lamp from torch under
    // guard G gives "<O G>{<R %lamp %torch>}".
    std::string Markup(const Change& w) const {
        std::string inner;
        const std::string var = w.what.variable >= 0 ? "%" + b_.book.variables[static_cast<size_t>(w.what.variable)].shortName : "";
        if (w.what.letter == 's') inner = "<s *" + std::to_string(w.what.slot) + ">";
        else if (w.what.letter == 'R')
            inner = "<R " + var + " " + (w.what.valueForm == '%' ? "%" + b_.book.variables[static_cast<size_t>(w.what.value)].shortName : std::to_string(w.what.value)) + ">";
        else inner = std::string("<") + w.what.letter + " " + var + ">";
        return w.where.letter == 0 ? inner : "<O " + w.where.shown + ">{" + inner + "}";
    }

    void Media(const ParagraphModel& p, const bookmap::Paragraph& line, const std::string& name) {
        // Pictures are compared by name: numbered ones as decimals such as "12", picture variables
        // as "%name", so the map must write them the same way.
        std::multiset<std::string> wantPictures(line.pictures.begin(), line.pictures.end()), havePictures;
        std::vector<int> wantSounds, haveSounds;
        for (const std::string& s : line.sounds)
            if (const auto it = m_.sounds.find(s); it != m_.sounds.end()) wantSounds.push_back(it->second);
        for (const Command& c : p.commands) {
            if ((c.Letter() == 'V' || c.Letter() == 'v') && c.hasNumber) havePictures.insert(std::to_string(c.number));
            // A picture variable is shown by <l %v>, and by a button whose caption is its picture.
            for (int v : {c.Letter() == 'l' ? c.variable : -1, c.hotword && c.captionForm == CaptionForm::Variable ? c.captionNumber : -1})
                if (v >= 0 && b_.book.variables[static_cast<size_t>(v)].kind == book::PictureChoice)
                    havePictures.insert("%" + b_.book.variables[static_cast<size_t>(v)].shortName);
            if (c.Letter() == 'A' && c.hasNumber) haveSounds.push_back(c.number);
        }
        // count only asks whether a name occurs, so how often a picture appears is not compared.
        for (const std::string& pic : wantPictures)
            if (havePictures.count(pic) == 0) f_->Error(p.source->header, name + ": the map's picture " + pic + " is not shown");
        for (const std::string& pic : havePictures)
            if (wantPictures.count(pic) == 0) f_->Error(p.source->header, name + ": picture " + pic + " is shown, but the map does not give it");
        // Sounds are compared as ordered lists: written {3, 5} against wanted {5, 3} is a finding.
        if (haveSounds != wantSounds) {
            auto list = [](const std::vector<int>& v) {
                std::string out;
                for (int n : v) out += (out.empty() ? "" : " ") + std::to_string(n);
                return out.empty() ? std::string("none") : out;
            };
            f_->Error(p.source->header, name + ": the sounds played are " + list(haveSounds) + "; the map's are " + list(wantSounds) + ", in that order");
        }
    }

    // Every variable the map says the text shows or tests is used by the markup. A description
    // page is about its own variable: naming it there says whose page it is, not what it tests.
    void Tested(const ParagraphModel& p, const bookmap::Paragraph& line, const std::string& name) {
        // Collects every variable index the markup mentions.
        std::set<int> used;
        if (line.chapter == "desc")
            for (size_t v = 0; v < b_.book.variables.size(); ++v)
                if (b_.book.variables[v].descriptionParagraph == p.number) used.insert(static_cast<int>(v));
        for (const Command& c : p.commands) {
            // A command's variable, its caption variable and a variable used as its value all
            // count.
            for (int v : {c.variable, c.captionForm == CaptionForm::Variable ? c.captionNumber : -1, c.valueForm == '%' || c.valueForm == '-' ? c.value : -1})
                if (v >= 0) used.insert(v);
            const std::string& s = c.condition;
            for (size_t i = 0; i + 1 < s.size(); ++i)
                if (s[i] == '%' && std::isdigit(static_cast<unsigned char>(s[i + 1]))) used.insert(std::atoi(s.c_str() + i + 1));
        }
        for (const std::string& v : line.tested)
            if (used.count(Variable(v)) == 0) f_->Error(p.source->header, name + ": the map says the text shows or tests " + v + ", but nothing on the page uses it");
    }

    // A picture variable is set on the page before it is shown there, and one that mirrors
    // another variable is copied from it first.
    void PicturesSetBeforeShown(const ParagraphModel& p, const std::string& name) {
        std::set<int> set;
        for (size_t i = 0; i < p.commands.size(); ++i) {
            const Command& c = p.commands[i];
            if (c.variable < 0 || b_.book.variables[static_cast<size_t>(c.variable)].kind != book::PictureChoice) continue;
            // An <R> on a hotword does not count as setting the variable.
            if (c.Letter() == 'R' && !c.hotword) set.insert(c.variable);
            if (c.Letter() != 'l' || set.count(c.variable) != 0) continue;
            const std::string& shown = b_.book.variables[static_cast<size_t>(c.variable)].shortName;
            bool setLater = false;
            for (size_t k = i + 1; k < p.commands.size(); ++k)
                setLater = setLater || (p.commands[k].Letter() == 'R' && !p.commands[k].hotword && p.commands[k].variable == c.variable);
            if (setLater) f_->Error(p.At(c.offset), name + ": " + shown + " is shown before the page sets it");
            else if (setByMap_.count(shown) == 0) f_->Error(p.At(c.offset), name + ": " + shown + " is shown, but no line of the map ever sets it: it always shows its first picture");
            else if (const auto m = mirrors_.find(shown); m != mirrors_.end())
                f_->Error(p.At(c.offset), name + ": " + shown + " mirrors " + m->second + " and is shown without copying it first (<R %" + shown + " %" + m->second + ">)");
        }
    }

    const SourceBook& b_;
    const bookmap::Book& m_;
    const std::set<int>& notYet_;
    Findings& out_;
    Findings* f_ = &out_;
    // Built by the constructor: picture variable name to the name of the variable it mirrors.
    std::map<std::string, std::string> mirrors_;  // picture variable -> the variable it mirrors
    std::set<std::string> setByMap_;              // the variables some map line changes
};

}  // namespace

// A fresh Checker each call, so mirrors_ and setByMap_ are rebuilt from the map every time.
void MapCheck(const SourceBook& book, const bookmap::Book& map, const std::set<int>& notYet, Findings& findings) {
    Checker(book, map, notYet, findings).Run();
}

}  // namespace mwtool
