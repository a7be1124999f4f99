// prose: the mechanical part of the book's style sheet, as warnings: banned openings and
// words, "!" and "?" in narration, paragraphs that open alike, too many paragraphs opening
// with "You", captions too long, and each paragraph's length against the target of its kind,
// the kind read from the paragraph map. Called by mwtool's main.
#pragma once

#include <string>

#include "tools/bookmap/map.h"
#include "tools/mwtool/book_model.h"
#include "tools/mwtool/findings.h"

namespace mwtool {

// The kinds of paragraph and their lengths in stored words (as stats counts them).
struct LengthTarget {
    const char* kind;
    int low, high;
};

// Returns the target for a map line: its kind and length; kind is null for the pages of the
// menu, which have no target.
LengthTarget TargetFor(const bookmap::Book& map, const bookmap::Paragraph& line);

void Prose(const SourceBook& book, const bookmap::Book& map, Findings& findings);

}  // namespace mwtool
