// Arrivals: what readings bring to chosen paragraphs. play and explore note the value of
// every variable in each story state that arrives at a watched paragraph; from that they
// print the arrival ledger (a writers' aid: which roads, companions, lantern states, hours
// and proofs can arrive at a meeting point) and check what must be reached: every ending,
// and paragraphs that must be reached with each of some values of a variable.
#pragma once

#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/mwtool/book_model.h"
#include "tools/mwtool/findings.h"
#include "tools/mwtool/reader.h"

namespace mwtool {

struct ArrivalOptions {
    bool allEndings = false;  // every ending with text must be reached
    // One of the paragraphs must be reached with each of the values of the variable.
    struct Requirement {
        std::vector<int> paragraphs;
        int variable = 0;
        std::vector<int> values;
        std::string text;  // as written: "705,706,707:road=1,2,3"
    };
    std::vector<Requirement> require;
    // What is known not to be reached yet: ending numbers, and requirements whose values
    // are not reached yet. Each is a warning while it is not reached, and an error once it
    // is, so that the list is kept to what is still missing.
    std::set<int> notYetEndings;
    std::vector<Requirement> notYet;
    std::vector<int> ledger;           // the paragraphs whose arrivals are printed
    std::vector<int> ledgerVariables;  // the variables to list (none: every one that varies)
    int ledgerBy = -1;                 // a variable whose values each get a block of their own
};

// Reads "P,..:V=x,.." into a requirement; returns an error text or "".
std::string ParseRequirement(const SourceBook& book, const std::string& text, ArrivalOptions::Requirement& out);

// Returns the variable with this short name, or -1.
int VariableNamed(const SourceBook& book, const std::string& name);

class Arrivals {
public:
    Arrivals(const SourceBook& book, const ArrivalOptions& options);

    bool Watches(int paragraph) const { return watched_.count(paragraph) != 0; }
    // Notes a story state at a watched paragraph.
    void Arrive(int paragraph, const ReadingState& state);
    // A variable's value in a state: a number, a list's index, or 1 for a held item.
    int ValueOf(const ReadingState& state, int variable) const;

    // Adds an error for every ending not in reached (with allEndings) and every required
    // value that no state brought, a warning instead for what is known not to be reached
    // yet, and an error for what is listed so but was reached; qualifier ends the messages
    // ("in 300 readings").
    void Check(const std::set<int>& reached, const std::string& qualifier, Findings& findings) const;
    // Prints the ledger, one block per paragraph; a variable is listed when matters says so
    // and it is asked for (or, when none are, varies). units names what arrives ("readings", "reading states").
    void PrintLedger(std::FILE* out, const char* units, const std::function<bool(int paragraph, int variable)>& matters) const;

private:
    bool Reached(const ArrivalOptions::Requirement& r, int value) const;
    bool NotYet(const ArrivalOptions::Requirement& r, int value) const;
    std::string Describe(int variable, const std::set<int>& values) const;

    struct Seen {
        long count = 0;
        std::vector<std::set<int>> values;
    };
    static void Add(Seen& seen, const std::vector<int>& values);
    void PrintSeen(std::FILE* out, const char* indent, int paragraph, const Seen& seen, const std::function<bool(int, int)>& matters) const;
    const SourceBook& b_;
    const ArrivalOptions& o_;
    std::set<int> watched_;
    std::map<int, Seen> seen_;
    std::map<std::pair<int, int>, Seen> seenBy_;  // paragraph and value of ledgerBy
};

}  // namespace mwtool
