// The page outline: the display list and the page's controls read as a document (titles,
// paragraphs, buttons, answer boxes), as the web reader mirrors it for screen readers.
#include <string>
#include <vector>

#include "page/outline.h"
#include "page_harness.h"

namespace {

// One outline entry flattened for comparison: text items carry control id 0 and buttons and answer
// boxes carry their own, and the defaulted equality lets EXPECT_EQ compare whole lists and print
// the difference.
struct Item {
    page::OutlineKind kind;
    int16_t controlId;
    std::u16string text;
    bool operator==(const Item&) const = default;
};

// Rebuilds the outline, then copies each item's slice of the shared PageOutline.text buffer, taken
// from its start and length, into a string of its own.
std::vector<Item> Outline() {
    page::BuildOutline();
    std::vector<Item> out;
    for (int16_t i = 0; i < page::PageOutline.count; ++i) {
        const page::OutlineItem& item = page::PageOutline.items[i];
        out.push_back({item.kind, item.controlId, std::u16string(page::PageOutline.text + item.start, item.length)});
    }
    return out;
}

class OutlineTest : public pagetest::PageTest {};

using page::OutlineKind;

// Runs of blanks inside a title or paragraph become one space, as do a tab and the space-quote
// join. Bold changes split nothing. A line break ends a paragraph, and two blank lines end one
// without making an empty item. Trailing blanks and the leading blanks of "  centred" are dropped,
// and alignment does not split text.
TEST_F(OutlineTest, TitlesAndParagraphsEndAtBreaksWithBlanksRunTogether) {
    StartPage();
    page::AppendTitle("The  Horn at Midnight");
    page::AppendWords("The rushlight ");
    page::BoldOn();
    page::AppendWords("gutters ");
    page::BoldOff();
    page::AppendWords(" \x93now\x94.");  // curly quotes reach the outline as their characters
    page::AppendLineBreak();
    page::AppendWords("Then you");
    page::AppendTab();
    page::AppendWords("hear it ");
    page::AppendBlankLine();
    page::AppendBlankLine();
    page::SetAlignment(1);
    page::AppendWords("  centred");
    EXPECT_EQ(Outline(), (std::vector<Item>{
                             {OutlineKind::Title, 0, u"The Horn at Midnight"},
                             {OutlineKind::Paragraph, 0, u"The rushlight gutters \u201Cnow\u201D."},
                             {OutlineKind::Paragraph, 0, u"Then you hear it"},
                             {OutlineKind::Paragraph, 0, u"centred"},
                         }));
}

// Each control is its own item, and text either side becomes separate paragraphs. Buttons take ids
// 5000, 5001 in the order added and the answer box takes 4000. The caption's double space
// collapses, and the caption-less button added with true is read as "Picture".
TEST_F(OutlineTest, ControlsAreItemsOfTheirOwnWithTheirIds) {
    StartPage();
    page::AppendWords("Choose:");
    AddButton(60, 16);
    const char16_t caption[] = u"Kneel  beside him";
    // The copy includes the terminating null, and the length leaves it out: std::size gives 18 and
    // the caption has 17 characters.
    std::copy(std::begin(caption), std::end(caption), page::ButtonTable[0].caption);
    page::ButtonTable[0].captionLength = static_cast<int16_t>(std::size(caption) - 1);
    page::AppendWords("or answer");
    AddEditBox(62, 19);
    AddButton(32, 32, true);
    page::ButtonTable[1].captionLength = 0;
    EXPECT_EQ(Outline(), (std::vector<Item>{
                             {OutlineKind::Paragraph, 0, u"Choose:"},
                             {OutlineKind::Button, 5000, u"Kneel beside him"},
                             {OutlineKind::Paragraph, 0, u"or answer"},
                             {OutlineKind::AnswerBox, 4000, u""},
                             {OutlineKind::Button, 5001, u"Picture"},
                         }));
}

// Blank lines and breaks alone produce no items at all, not empty paragraphs.
TEST_F(OutlineTest, AnEmptyPageHasNoItems) {
    StartPage();
    page::AppendBlankLine();
    page::AppendLineBreak();
    EXPECT_TRUE(Outline().empty());
}

}  // namespace
