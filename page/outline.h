// The page as a document: its title, paragraphs, buttons and answer boxes in reading order,
// made from the display list and the control tables, for a device that mirrors the page
// into a form that screen readers read (the web reader). Built on demand after a paint.
#pragma once

#include <cstdint>

#include "page/controls.h"
#include "page/display_list.h"

namespace page {

enum class OutlineKind : uint8_t { Title, Paragraph, Button, AnswerBox };

struct OutlineItem {
    OutlineKind kind;
    int16_t controlId;  // Button, AnswerBox: the control's id (5000 + n, 4000 + n); else 0
    int32_t start;      // the item's text in PageOutline.text; a button's caption, an answer box's nothing
    int32_t length;
};

inline constexpr int OutlineCapacity = DisplayListCapacity;
inline constexpr int OutlineTextSize = PageBufferSize + ButtonCapacity * CaptionSize;

struct PageOutlineRecord {
    OutlineItem items[OutlineCapacity];
    int16_t count;
    char16_t text[OutlineTextSize];
    int32_t textLength;
};

extern PageOutlineRecord PageOutline;

// Fills PageOutline from the page being shown: a Title item for each title, a Paragraph for
// the text between breaks, blank lines, titles and controls (blanks and tabs run together
// into one blank, none at either end), a Button (its caption; "Picture" for a picture
// button) and an AnswerBox for each control. Pictures and formatting leave no item.
void BuildOutline();

}  // namespace page
