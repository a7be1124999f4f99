// mapcheck: every written paragraph against its line of the paragraph map
// (docs/book/map.txt): its exits with their guards, its changes on entry (present and
// absolute), its pictures and sounds, the variables its text tests, and picture variables
// set before they are shown. Called by mwtool's main.
#pragma once

#include <set>

#include "tools/bookmap/map.h"
#include "tools/mwtool/book_model.h"
#include "tools/mwtool/findings.h"

namespace mwtool {

// Checks every paragraph with text. The paragraphs in notYet are known to disagree still:
// their findings are warnings, and an error says when one of them agrees.
void MapCheck(const SourceBook& book, const bookmap::Book& map, const std::set<int>& notYet, Findings& findings);

}  // namespace mwtool
