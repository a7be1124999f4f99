// Arrivals at watched paragraphs: the ledger and the checks of what must be reached.
#include "tools/mwtool/arrivals.h"

#include <algorithm>
#include <cstdlib>

namespace mwtool {
namespace {

// Always yields at least one item and keeps empty pieces: "1,,2" gives "1", "", "2", and "" gives
// one empty item.
std::vector<std::string> SplitList(const std::string& text, char separator) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1) out.push_back(text.substr(start, at - start));
    out.push_back(text.substr(start));
    return out;
}

// Appends to out without clearing it. An empty item, as from a trailing comma, fails, and so does
// any trailing text; strtol skips leading white space, so " 5" passes but "5 " does not.
bool ParseNumbers(const std::string& text, long low, long high, std::vector<int>& out) {
    for (const std::string& item : SplitList(text, ',')) {
        char* end = nullptr;
        const long n = std::strtol(item.c_str(), &end, 10);
        if (item.empty() || *end != 0 || n < low || n > high) return false;
        out.push_back(static_cast<int>(n));
    }
    return true;
}

}  // namespace

int VariableNamed(const SourceBook& book, const std::string& name) {
    for (size_t v = 0; v < book.book.variables.size(); ++v)
        if (book.book.variables[v].shortName == name) return static_cast<int>(v);
    return -1;
}

std::string ParseRequirement(const SourceBook& book, const std::string& text, ArrivalOptions::Requirement& out) {
    out.text = text;
    // The '=' is looked for only after the ':', so the variable's name is what stands between
    // them: "705,706:road=1,2" gives paragraphs {705, 706}, name "road", values {1, 2}.
    const auto colon = text.find(':'), equals = text.find('=', colon == std::string::npos ? 0 : colon);
    if (colon == std::string::npos || equals == std::string::npos || !ParseNumbers(text.substr(0, colon), 2, book::ParagraphCount, out.paragraphs) ||
        !ParseNumbers(text.substr(equals + 1), -32768, 32767, out.values))
        return "a requirement is P,..:V=x,.. (" + text + ")";
    // On an error return, paragraphs and values may already be partly filled.
    out.variable = VariableNamed(book, text.substr(colon + 1, equals - colon - 1));
    if (out.variable < 0) return "unknown variable in " + text;
    return "";
}

// Only ledger and required paragraphs are watched; notYet lists add none. The book and options are
// held by reference and must outlive this object.
Arrivals::Arrivals(const SourceBook& book, const ArrivalOptions& options) : b_(book), o_(options) {
    watched_.insert(o_.ledger.begin(), o_.ledger.end());
    for (const ArrivalOptions::Requirement& r : o_.require) watched_.insert(r.paragraphs.begin(), r.paragraphs.end());
}

// Each variable takes two bytes at 2*v. A number is signed 16 bits, low byte first: bytes 0x34,
// 0x12 give 4660, and 0xFF, 0xFF give -1. A text choice with no texts gives 1 when its first byte
// is nonzero, else 0; any other kind gives its second byte, 0..255.
int Arrivals::ValueOf(const ReadingState& s, int v) const {
    const uint8_t* bytes = &s.variables[2 * v];
    const bookc::Variable& var = b_.book.variables[static_cast<size_t>(v)];
    if (var.kind == book::NumberValue) return static_cast<int16_t>(bytes[0] | bytes[1] << 8);
    if (var.kind == book::TextChoice && var.texts.empty()) return static_cast<int8_t>(bytes[0]) != 0;
    return bytes[1];
}

void Arrivals::Add(Seen& seen, const std::vector<int>& values) {
    // Sized on the first state only, one set per variable; count counts every state, while the
    // sets keep each distinct value once.
    if (seen.values.empty()) seen.values.resize(values.size());
    ++seen.count;
    for (size_t v = 0; v < values.size(); ++v) seen.values[v].insert(values[v]);
}

void Arrivals::Arrive(int paragraph, const ReadingState& state) {
    // Every variable is read, so each Seen holds VariableCount sets. Arrive does not test Watches
    // itself.
    std::vector<int> values(book::VariableCount);
    for (int v = 0; v < book::VariableCount; ++v) values[static_cast<size_t>(v)] = ValueOf(state, v);
    Add(seen_[paragraph], values);
    // With ledgerBy, the state is also noted under the pair (paragraph, its value of ledgerBy),
    // giving each value its own block.
    if (o_.ledgerBy >= 0) Add(seenBy_[{paragraph, values[static_cast<size_t>(o_.ledgerBy)]}], values);
}

// True when any one of the requirement's paragraphs was arrived at with this value of its
// variable.
bool Arrivals::Reached(const ArrivalOptions::Requirement& r, int value) const {
    for (int paragraph : r.paragraphs)
        if (const auto it = seen_.find(paragraph); it != seen_.end() && it->second.values[static_cast<size_t>(r.variable)].count(value) != 0) return true;
    return false;
}

// Matches a notYet entry only with the same paragraphs in the same order and the same variable,
// and only if it lists this value; the written text is not compared.
bool Arrivals::NotYet(const ArrivalOptions::Requirement& r, int value) const {
    for (const ArrivalOptions::Requirement& n : o_.notYet)
        if (n.paragraphs == r.paragraphs && n.variable == r.variable && std::count(n.values.begin(), n.values.end(), value) != 0) return true;
    return false;
}

// For each ending and required value: reached and listed as not yet is an error, not reached and
// listed is a warning, not reached and unlisted is an error (for endings, only with allEndings);
// reached and unlisted says nothing.
void Arrivals::Check(const std::set<int>& reached, const std::string& qualifier, Findings& findings) const {
    const std::string stale = ", but is listed as not reached yet: take it off the list";
    for (const ParagraphModel& p : b_.paragraphs) {
        // Endings without text are left out of every check.
        if (!p.ending || p.text.empty()) continue;
        const std::string ending = "ending " + std::to_string(p.number);
        const bool notYet = o_.notYetEndings.count(p.number) != 0;
        if (reached.count(p.number) != 0 && notYet) findings.Error(p.source->header, ending + " is reached" + stale);
        if (reached.count(p.number) == 0 && notYet) findings.Warning(p.source->header, ending + " is not reached yet " + qualifier);
        if (reached.count(p.number) == 0 && !notYet && o_.allEndings) findings.Error(p.source->header, ending + " is never reached " + qualifier);
    }
    for (const ArrivalOptions::Requirement& r : o_.require) {
        // front() is safe for requirements from ParseRequirement, whose paragraph list fails when
        // empty; a paragraph without a model gives a default Location.
        const ParagraphModel* p = b_.Find(r.paragraphs.front());
        const bookc::Location at = p != nullptr ? p->source->header : bookc::Location{};
        const std::string& name = b_.book.variables[static_cast<size_t>(r.variable)].shortName;
        for (int value : r.values) {
            const std::string what = "required " + r.text + ": " + name + " " + std::to_string(value);
            const bool reachedHere = Reached(r, value), notYet = NotYet(r, value);
            if (reachedHere && notYet) findings.Error(at, what + " arrives" + stale);
            if (!reachedHere && notYet) findings.Warning(at, what + " does not arrive yet " + qualifier);
            if (!reachedHere && !notYet) findings.Error(at, what + " never arrives " + qualifier);
        }
    }
}

void Arrivals::PrintLedger(std::FILE* out, const char* units, const std::function<bool(int, int)>& matters) const {
    // Paragraphs print in ledger order; seenBy_ is ordered by (paragraph, value), so the blocks of
    // one paragraph come in ascending value order.
    for (int paragraph : o_.ledger) {
        const auto it = seen_.find(paragraph);
        if (it == seen_.end()) {
            std::fprintf(out, "ledger: %d: nothing arrives\n", paragraph);
            continue;
        }
        std::fprintf(out, "ledger: %d: %ld %s\n", paragraph, it->second.count, units);
        if (o_.ledgerBy < 0) {
            PrintSeen(out, "  ", paragraph, it->second, matters);
            continue;
        }
        for (const auto& [key, seen] : seenBy_) {
            if (key.first != paragraph) continue;
            std::fprintf(out, "  %s %s: %ld %s\n", b_.book.variables[static_cast<size_t>(o_.ledgerBy)].shortName.c_str(), Describe(o_.ledgerBy, {key.second}).c_str(),
                         seen.count, units);
            PrintSeen(out, "    ", paragraph, seen, matters);
        }
    }
}

void Arrivals::PrintSeen(std::FILE* out, const char* indent, int paragraph, const Seen& seen, const std::function<bool(int, int)>& matters) const {
    for (int v = 0; v < book::VariableCount; ++v) {
        const std::set<int>& values = seen.values[static_cast<size_t>(v)];
        // With no ledgerVariables, only variables that took more than one value are listed;
        // otherwise only the named ones, even when they never varied.
        const bool listed = o_.ledgerVariables.empty() ? values.size() > 1 : std::count(o_.ledgerVariables.begin(), o_.ledgerVariables.end(), v) != 0;
        // The ledgerBy variable is skipped, as its value already heads the block.
        if (v == o_.ledgerBy || !matters(paragraph, v) || !listed) continue;
        std::fprintf(out, "%s%-14s %s\n", indent, b_.book.variables[static_cast<size_t>(v)].shortName.c_str(), Describe(v, values).c_str());
    }
}

// Describes a set of values: "held, not held", "2..5, 7", "1 the Old Road, 3 the water".
std::string Arrivals::Describe(int v, const std::set<int>& values) const {
    const bookc::Variable& var = b_.book.variables[static_cast<size_t>(v)];
    std::string out;
    auto add = [&](const std::string& text) { out += (out.empty() ? "" : ", ") + text; };
    if (var.kind == book::TextChoice && var.texts.empty()) {
        // "held" is added before "not held" whatever order the set holds them in.
        if (values.count(1)) add("held");
        if (values.count(0)) add("not held");
        return out;
    }
    if (var.kind == book::TextChoice) {
        // An index gets its text only when it lies inside texts; any other index shows the number
        // alone.
        for (int x : values) add(std::to_string(x) + (x >= 0 && x < static_cast<int>(var.texts.size()) ? " " + var.texts[static_cast<size_t>(x)] : ""));
        return out;
    }
    for (auto at = values.begin(); at != values.end();) {
        const int first = *at;
        int last = first;
        // Runs of consecutive values are folded: {2, 3, 4, 5, 7} gives "2..5" then "7".
        for (++at; at != values.end() && *at == last + 1; ++at) last = *at;
        add(last == first ? std::to_string(first) : std::to_string(first) + ".." + std::to_string(last));
    }
    return out;
}

}  // namespace mwtool
