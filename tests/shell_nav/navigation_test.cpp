// Commands and navigation through the reader's own window: the start sequence and its timer,
// the menu and command-bar commands, the back button and the arrows, the command bar's
// button states, "Start at the Beginning", taps and Returns on page controls, and moves to
// paragraphs that do not exist.
#include <string>
#include <vector>

#include "book/state_file.h"
#include "book/tables.h"
#include "book/variables.h"
#include "page/controls.h"
#include "page/line_fit.h"
#include "page/scrolling.h"
#include "shell/main_window.h"
#include "shell/navigation.h"
#include "tests/shell_nav/nav_harness.h"

namespace navtest {
namespace {

constexpr intptr_t Shown = plat::ButtonEnabled;
constexpr intptr_t Hidden = plat::ButtonHidden;

const std::string PresentsText = "<W1><P><V1100><P><W1>Presents<U><W0>";
const std::string TitleText = "<W1><V1864><U><B>The Mirewood Vow<D><U><W0>";
const std::string FirstText = "<H>The Edge of the Mire<J>The path ends at the water. [Wade in][Look back][Far shore]";

// The back button, the arrows and their placeholders as the command bar shows them.
struct Bar {
    bool back, next, previous;
};

class NavigationTest : public NavTest {
protected:
    // Each flag checks up to two buttons: for {false, true, true} it expects Back Hidden,
    // BackBlank Shown, NextArrow Shown, PreviousArrow Shown and PreviousBlank Hidden. A
    // placeholder is always in the state opposite to the button it pairs with, and the next arrow
    // has no placeholder.
    void ExpectBar(const Bar& bar) {
        EXPECT_EQ(ButtonState(Back), bar.back ? Shown : Hidden);
        EXPECT_EQ(ButtonState(BackBlank), bar.back ? Hidden : Shown);
        EXPECT_EQ(ButtonState(NextArrow), bar.next ? Shown : Hidden);
        EXPECT_EQ(ButtonState(PreviousArrow), bar.previous ? Shown : Hidden);
        EXPECT_EQ(ButtonState(PreviousBlank), bar.previous ? Hidden : Shown);
    }
    // Reads the shell's globals directly. The story paragraph is where Back lands, with InStory
    // true again, as the tests below show; a page visited aside changes only the current paragraph
    // and InStory.
    void ExpectAt(int16_t current, int16_t story, bool inStory) {
        EXPECT_EQ(shell::CurrentParagraph, current);
        EXPECT_EQ(shell::StoryParagraph, story);
        EXPECT_EQ(shell::InStory, inStory);
    }
    // This is the expected whole text of the third page of the start sequence. Its one bracketed
    // choice becomes page button 0, whose control id the first test checks as Guide.
    std::string DetailsText() const {
        return "<W1><B>The Mirewood Vow<U> 1.0<D><U><W0> author: Edwin Talloway<U> contact: tales@example.org<U>"
               " support: help@example.org<U>copyright: Edwin Talloway<U> <U>[INSTRUCTIONS]";
    }
};

// ---------------------------------------------------------------------------------------
// The start sequence
// ---------------------------------------------------------------------------------------

TEST_F(NavigationTest, AFreshStartShowsPresentsThenTheTitleThenTheBookDetailsTwoSecondsApart) {
    // The sequence begins on the Presents page with the back button and both arrows off.
    OpenFresh();
    EXPECT_EQ(PageText(), PresentsText);
    EXPECT_TRUE(Drawn(u"Presents"));
    ExpectBar({false, false, false});

    // Waiting 1999 ms and then 1 ms pins the step at exactly 2000 ms: one millisecond short still
    // shows Presents, and the next one shows the title.
    Wait(1999);
    EXPECT_EQ(PageText(), PresentsText) << "two seconds, not less";
    Wait(1);
    EXPECT_EQ(PageText(), TitleText);
    EXPECT_TRUE(Drawn(u"The Mirewood Vow"));
    ExpectBar({false, false, false});

    // Another 2000 ms, 4000 ms after opening in all, brings the details page. Only this page arms
    // the next and previous arrows.
    Wait(2000);
    EXPECT_EQ(PageText(), DetailsText());
    EXPECT_TRUE(Drawn(u" author: Edwin Talloway"));
    ExpectBar({false, true, true});
    // The page's single button has the same control id as the Guide command, so tapping it is the
    // same as choosing the guide.
    ASSERT_EQ(page::ButtonCount, 1);
    EXPECT_TRUE(plat::IsWindowVisible(page::ButtonHandles[0]));
    EXPECT_EQ(plat::GetControlId(page::ButtonHandles[0]), Guide);

    // No step follows the details page: a minute later it is unchanged, and the reader stands on
    // paragraph 2 inside the story.
    Wait(60000);
    EXPECT_EQ(PageText(), DetailsText()) << "the details page waits for the reader";
    ExpectAt(2, 2, true);
}

TEST_F(NavigationTest, TheBookDetailsPageLeadsOnByItsArrowsAndInstructions) {
    OpenFresh();
    // 2000 ms for Presents plus 2000 ms for the title reach the details page.
    Wait(4000);
    // The up arrow re-enters the timed part of the sequence. The title page shows again with the
    // bar off, and the details page returns after another 2000 ms.
    Command(PreviousArrow);
    EXPECT_EQ(PageText(), TitleText) << "the up arrow shows the title page again";
    ExpectBar({false, false, false});
    Wait(2000);
    EXPECT_EQ(PageText(), DetailsText()) << "and the details page two seconds later";

    // The guide is a built-in page shown aside. The paragraph stays 2 but InStory turns false, so
    // only the back button shows.
    TapButton(0);  // "INSTRUCTIONS"
    EXPECT_EQ(PageText().rfind("The buttons below the Horizontal line", 0), 0u) << PageText();
    ExpectAt(2, 2, false);
    ExpectBar({true, false, false});

    // Back leaves the sequence for good: it shows paragraph 2's own text, not the details page it
    // came from.
    Command(Back);
    EXPECT_EQ(PageText(), FirstText);
    ExpectAt(2, 2, true);
    ExpectBar({false, false, false});
}

TEST_F(NavigationTest, TheDownArrowOfTheBookDetailsPageEntersTheStory) {
    OpenFresh();
    Wait(4000);
    // The down arrow skips straight to paragraph 2's text inside the story, with all arrows off
    // there.
    Command(NextArrow);
    EXPECT_EQ(PageText(), FirstText);
    ExpectAt(2, 2, true);
    ExpectBar({false, false, false});
}

TEST_F(NavigationTest, AMenuParagraphChosenDuringTheSequenceEndsItAndShowsAtOnce) {
    // A wait of 0 ms stays on Presents and a wait of 2000 ms reaches the title. Both cases must
    // end the sequence.
    for (const uint32_t wait : {0u, 2000u}) {  // on the "Presents" page and on the title page
        SCOPED_TRACE(wait);
        OpenFresh();
        Wait(wait);
        Command(Objective);
        // Objective is paragraph 4, shown aside. The story position stays at 2, so Back later
        // returns there.
        ExpectAt(4, 2, false);
        EXPECT_EQ(PageText(), "<H>Objective<J>Cross the mire and keep your vow.") << "the page chosen, not the sequence's next";
        ExpectBar({true, false, false});
        // Ten seconds spans several 2000 ms steps. A sequence timer still running would replace
        // paragraph 4 here.
        Wait(10000);
        EXPECT_EQ(shell::CurrentParagraph, 4) << "the sequence's timer must not take the page away";
        // Back enters the story at paragraph 2. The next pass of the loop calls OpenFresh again,
        // so each wait starts from a new sequence.
        Command(Back);
        EXPECT_EQ(PageText(), FirstText);
        ExpectAt(2, 2, true);
    }
}

TEST_F(NavigationTest, ATapOrAKeySkipsTheTimedPagesOfTheSequenceToTheBookDetails) {
    struct Case {
        const char* what;
        uint32_t wait;
        uint32_t key;  // 0: a tap on the page
    };
    // Both waits end before the 4000 ms details page, so each case skips from a timed page.
    const Case cases[] = {
        {"a tap on Presents", 0, 0},
        {"a key on Presents", 0, plat::KeySpace},
        {"a key on the title page", 2000, plat::KeyReturn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenFresh();
        Wait(c.wait);
        if (c.key != 0) {
            PressKey(c.key);
        } else {
            // A tap at client point (120, 150). Pumping lets the queued tap be handled before the
            // page is checked.
            headless::Tap(120, 150);
            headless::PumpMessages();
        }
        EXPECT_EQ(PageText(), DetailsText());
        ExpectBar({false, true, true});
        // Skipping must also drop the pending timer, or the details page could be replaced later.
        Wait(10000);
        EXPECT_EQ(PageText(), DetailsText()) << "the page stays: the timer went with the skipped pages";
    }
    // Once the details page shows, keys are the page's again: Space does not skip anything.
    PressKey(plat::KeySpace);
    EXPECT_EQ(PageText(), DetailsText());
    // After the skips and the Space, the reader is on paragraph 2 inside the story, as after the
    // timed sequence.
    ExpectAt(2, 2, true);
}

TEST_F(NavigationTest, ABuiltInPageChosenDuringTheSequenceEndsItAndStays) {
    OpenFresh();
    // About is chosen at time 0, on the Presents page.
    Command(About);
    // The whole About text is kept and compared after the wait, so any timed change of page would
    // show.
    const std::string support = PageText();
    EXPECT_NE(support.find("A 2.9.4; B 203"), std::string::npos) << support;
    Wait(10000);
    EXPECT_EQ(PageText(), support) << "the sequence's timer must not take the page away";
    // A built-in page keeps the current paragraph at 2, unlike a menu paragraph. Only InStory
    // marks it as aside.
    ExpectAt(2, 2, false);
}

// ---------------------------------------------------------------------------------------
// Menu commands, the back button, the arrows
// ---------------------------------------------------------------------------------------

TEST_F(NavigationTest, MenuParagraphsAreVisitedAsideAndTheBackButtonReturnsToTheStory) {
    struct Case {
        int32_t command;
        int16_t paragraph;
        const char* shows;
    };
    // Every case starts from the story page that the previous case's Back restored. A Back that
    // failed would shift every later case.
    const Case cases[] = {
        {Information, 6, "You have the following items"},  // the fallback page: 6 has no text
        {Restart, 3, "Choose where to begin again."},
        {Objective, 4, "Cross the mire and keep your vow."},
        {Hints, 7, "The idea of an ta"},                    // the fallback page: 7 has no text
        {Credits, 5, "Written by Edwin Talloway."},
    };
    // WadingParagraph arms both arrows, as the bar check after each Back shows.
    Open(WadingParagraph);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Command(c.command);
        // A menu paragraph changes only the current paragraph; the story paragraph stays
        // WadingParagraph.
        ExpectAt(c.paragraph, WadingParagraph, false);
        EXPECT_NE(PageText().find(c.shows), std::string::npos) << PageText();
        ExpectBar({true, false, false});
        Command(Back);
        ExpectAt(WadingParagraph, WadingParagraph, true);
        // Returning to the story re-arms both of the story page's arrows.
        ExpectBar({false, true, true});
    }
}

TEST_F(NavigationTest, BuiltInPagesOfTheMenuAndTheCommandBarAreAsideToo) {
    struct Case {
        int32_t command;
        const char* shows;
    };
    const Case cases[] = {
        {Sounds, "[Sound]"},
        {About, "A 2.9.4"},
        {Guide, "The buttons below"},
    };
    Open(WadingParagraph);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Command(c.command);
        EXPECT_NE(PageText().find(c.shows), std::string::npos) << PageText();
        // SpecialPage stays at NoSpecialPage while a built-in page shows. The paragraph fields are
        // unchanged, and InStory is false.
        EXPECT_EQ(shell::SpecialPage, shell::NoSpecialPage);
        ExpectAt(WadingParagraph, WadingParagraph, false);
        ExpectBar({true, false, false});
        Command(Back);
        ExpectAt(WadingParagraph, WadingParagraph, true);
        // Back draws WadingParagraph's own text again, not just its position.
        EXPECT_NE(PageText().find("Cold water to the knee."), std::string::npos);
    }
}

TEST_F(NavigationTest, HotwordsOnAMenuParagraphKeepTheReaderAside) {
    Open(WadingParagraph);
    // Restart shows paragraph 3 aside. Its first button follows on to paragraph 31.
    Command(Restart);
    TapButton(0);  // "Old notes", a follow hotword
    // A follow hotword from an aside page stays aside. Back then skips both 3 and 31 and returns
    // to the story.
    ExpectAt(31, WadingParagraph, false);
    Command(Back);
    ExpectAt(WadingParagraph, WadingParagraph, true);
}

TEST_F(NavigationTest, AStoryPageArmsItsArrowsAndTheyFollowTheirTargets) {
    // On WadingParagraph the next arrow leads to 21 and the previous arrow to 2.
    Open(WadingParagraph);
    ExpectBar({false, true, true});
    Command(NextArrow);
    ExpectAt(21, 21, true);
    // Paragraph 21 arms neither arrow.
    ExpectBar({false, false, false});
    // Arrow commands sent while the arrows are off must leave paragraph 21.
    Command(NextArrow);
    Command(PreviousArrow);
    ExpectAt(21, 21, true);  // arrows that are off do nothing

    // WadingParagraph is reopened so that the previous arrow is tested from a page that arms it.
    Open(WadingParagraph);
    Command(PreviousArrow);
    ExpectAt(2, 2, true);
}

TEST_F(NavigationTest, TheCommandBarHearsTheFiveStatesInOrderAfterEveryRebuild) {
    Open(FirstParagraph);
    // Collects each set-button-state message the bar receives, as (button id, state) pairs in
    // arrival order.
    std::vector<std::pair<uintptr_t, intptr_t>> sent;
    // Both variables are static because the lambda below has no captures. That lets it convert to
    // a plain window procedure, which can reach the log and the previous procedure only through
    // statics.
    static std::vector<std::pair<uintptr_t, intptr_t>>* log = nullptr;
    static plat::WindowProc bar = nullptr;
    log = &sent;
    // Subclasses the bar after Open, so only the rebuild caused by the tap is logged. Each message
    // is still forwarded to the previous procedure, so the bar keeps working.
    bar = plat::SetWindowProc(shell::MenuBar, [](plat::WindowId w, uint32_t m, uintptr_t wp, intptr_t lp) -> intptr_t {
        if (m == plat::MsgSetButtonState) log->push_back({wp, lp});
        return plat::CallWindowProc(bar, w, m, wp, lp);
    });
    TapButton(0);  // "Wade in": a story page with both arrows
    // Vector equality checks both count and order, so exactly these five messages must arrive,
    // with Back first.
    const std::vector<std::pair<uintptr_t, intptr_t>> expected = {
        {Back, Hidden}, {BackBlank, Shown}, {NextArrow, Shown}, {PreviousArrow, Shown}, {PreviousBlank, Hidden}};
    EXPECT_EQ(sent, expected);
}

TEST_F(NavigationTest, BlankButtonsTheCheckBoxAndUnknownCommandsDoNothing) {
    Open(WadingParagraph);
    // Back is included because it is hidden on a story page, so its command must be ignored. The
    // plain numbers are treated as unknown commands, as the test's name says.
    for (int32_t id : {BackBlank, PreviousBlank, Spacer, SoundBox, Back, 517, 999, 3999}) {
        SCOPED_TRACE(id);
        Command(id);
        ExpectAt(WadingParagraph, WadingParagraph, true);
        // None of these ids may request a rebuild or raise a message box.
        EXPECT_FALSE(shell::RebuildNeeded);
        EXPECT_TRUE(headless::MessageBoxes().empty());
    }
}

// ---------------------------------------------------------------------------------------
// Start at the Beginning
// ---------------------------------------------------------------------------------------

class StartAgainTest : public NavigationTest {
protected:
    // Builds a reading with state to clear: held byte 0 is 1, variables 2 and 4 are changed, and
    // slot 0 holds a snapshot. Objective then puts the reader aside, so Start at the Beginning is
    // tried from a page outside the story.
    void SetUp() override {
        NavigationTest::SetUp();
        Open(BoldParagraph);  // leaves bold on at its end
        // These values are checked again after No, to prove the question alone changes nothing.
        book::SetHeld(0, 1);
        book::SetVariableValue(2, 300);
        book::SetVariableValue(4, 2);
        book::SaveSnapshot(0, BoldParagraph);
        Command(Objective);
    }
};

TEST_F(StartAgainTest, NoChangesNothing) {
    // The answer is queued before the command because the question is asked inside the command.
    headless::QueueAnswer(plat::AnswerNo);
    Command(StartAgain);
    ASSERT_EQ(headless::MessageBoxes().size(), 1u);
    const headless::MessageBoxRecord& box = headless::MessageBoxes()[0];
    EXPECT_EQ(box.text, u"Do you really want to start again?");
    EXPECT_EQ(box.caption, u"Beginning of Book");
    EXPECT_EQ(box.buttons, plat::BoxYesNo);
    EXPECT_EQ(box.owner, window);
    // After No, the reader is still aside on Objective, and the held byte, the variable and the
    // snapshot slot remain.
    ExpectAt(4, BoldParagraph, false);
    EXPECT_EQ(book::HeldByte(0), 1);
    EXPECT_EQ(book::VariableValue(2), 300);
    EXPECT_TRUE(book::SlotSaved(0));
}

TEST_F(StartAgainTest, YesClearsTheStoryAndShowsParagraphTwoInsideTheStory) {
    // Checked first, so that the last expectation shows Yes turning bold off, rather than bold
    // never having been on.
    EXPECT_TRUE(page::LayoutBold) << "paragraph 25 leaves bold on";
    headless::QueueAnswer(plat::AnswerYes);
    Command(StartAgain);
    // Both state entries of every variable are cleared, not only the two set in SetUp.
    for (int v = 0; v < book::VariableCount; ++v) {
        EXPECT_EQ(book::StoryVariableTable[v].state[0], 0) << v;
        EXPECT_EQ(book::StoryVariableTable[v].state[1], 0) << v;
    }
    // Every snapshot slot is empty afterwards, including slot 0 saved in SetUp.
    for (int slot = 0; slot < book::SlotCount; ++slot) EXPECT_FALSE(book::SlotSaved(slot)) << slot;
    // Yes lands on paragraph 2 inside the story and shows its text directly, without the start
    // sequence.
    ExpectAt(2, 2, true);
    EXPECT_EQ(PageText(), FirstText) << "no start sequence";
    ExpectBar({false, false, false});
    EXPECT_FALSE(page::LayoutBold) << "the next paint starts plain";
}

// ---------------------------------------------------------------------------------------
// Taps and Returns on the page
// ---------------------------------------------------------------------------------------

TEST_F(NavigationTest, ATapThatLeadsOnGivesALivePageAndOneThatDoesNotDropsTheRest) {
    // A tap that leads on leaves ChoiceTaken false, so the new page's buttons respond at once.
    Open(FirstParagraph);
    TapButton(0);  // "Wade in"
    ExpectAt(WadingParagraph, WadingParagraph, true);
    EXPECT_FALSE(shell::ChoiceTaken);
    TapButton(0);  // "On", on the new page
    ExpectAt(21, 21, true);

    Open(FirstParagraph);
    // This id is in the page-button range but has no hotword. It sets ChoiceTaken without moving
    // the reader.
    Command(5099);  // a page button of no hotword
    EXPECT_TRUE(shell::ChoiceTaken);
    EXPECT_EQ(PageText(), FirstText);
    // With ChoiceTaken set, even "Wade in" is ignored until a rebuild.
    TapButton(0);
    ExpectAt(FirstParagraph, FirstParagraph, true);  // dropped until the page is rebuilt
    EXPECT_TRUE(headless::MessageBoxes().empty());
}

TEST_F(NavigationTest, AnAsideHotwordKeepsTheStoryPosition) {
    Open(FirstParagraph);
    // A g hotword goes to paragraph 30 aside; the story position stays FirstParagraph.
    TapButton(1);  // "Look back", a g hotword
    ExpectAt(30, FirstParagraph, false);
    TapButton(0);  // "Further", a follow hotword: still aside
    ExpectAt(31, FirstParagraph, false);
}

TEST_F(NavigationTest, MovesOutsideTheBookAreReportedAndChangeNothing) {
    Open(FirstParagraph);
    // A target outside the book raises one message box naming the number and changes neither the
    // position nor the page.
    TapButton(2);  // "Far shore", whose target is 714
    ASSERT_EQ(headless::MessageBoxes().size(), 1u);
    EXPECT_EQ(headless::MessageBoxes()[0].text, u"Paragraph 714 does not exist");
    ExpectAt(FirstParagraph, FirstParagraph, true);
    EXPECT_EQ(PageText(), FirstText);

    // The cases are zero, a negative number, the out-of-book target shown above, and the largest
    // int16_t value.
    for (int16_t paragraph : {int16_t{0}, int16_t{-1}, int16_t{714}, int16_t{32767}}) {
        SCOPED_TRACE(paragraph);
        headless::ClearMessageBoxes();
        // Called directly with shell::Story, so the range check is reached without any page
        // button.
        shell::GoToParagraph(paragraph, shell::Story);
        ASSERT_EQ(headless::MessageBoxes().size(), 1u);
        // The message is ASCII, so copying each char into a u16string gives the same text as the
        // box.
        const std::string message = "Paragraph " + std::to_string(paragraph) + " does not exist";
        EXPECT_EQ(headless::MessageBoxes()[0].text, std::u16string(message.begin(), message.end()));
        ExpectAt(FirstParagraph, FirstParagraph, true);
        // A refused move must not request a rebuild either.
        EXPECT_FALSE(shell::RebuildNeeded);
    }
}

TEST_F(NavigationTest, ReturnInAnEditBoxActsOnItsAnswer) {
    struct Case {
        std::u16string typed;
        uint32_t key;
        int16_t paragraph;
    };
    // The answer is matched regardless of case: "MIREWOOD" and "mirewood" both lead to 22. Any
    // other text, including an empty box, leads to 23.
    const Case cases[] = {
        {u"MIREWOOD", plat::KeyReturn, 22},
        {u"mirewood", plat::KeyReturn, 22},
        {u"ferry", plat::KeyReturn, 23},
        {u"", plat::KeyReturn, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed.begin(), c.typed.end()));
        // Reopened for each case, because the answer leaves the page and its box.
        Open(FerryParagraph);
        ASSERT_EQ(page::EditBoxCount, 1);
        // The page's single edit box has the focus on opening, so the typed text lands in it.
        EXPECT_EQ(plat::GetFocus(), page::EditBoxHandles[0]);
        headless::TypeText(c.typed.c_str());
        PressKey(c.key);
        ExpectAt(c.paragraph, c.paragraph, true);
        // TypedAnswer keeps the text as typed, not case-folded, even though the match ignores
        // case.
        EXPECT_EQ(shell::TypedAnswer, std::string(c.typed.begin(), c.typed.end()));
        EXPECT_EQ(page::EditBoxCount, 0) << "the box went with its page";
    }
}

TEST_F(NavigationTest, TheTypedAnswerIsReadAsFarAsTheBoxAcceptsAndNeverPast199Characters) {
    struct Case {
        const char* what;
        int16_t maxChars;
        std::u16string text;
        std::string answer;
    };
    // Worked cases: a limit of 3 reads "mir" from "mirewood"; 250 characters with a limit of 500
    // read only 199; é and € come back as single bytes.
    const Case cases[] = {
        {"the box's own limit", 8, u"mirewood", "mirewood"},
        {"text past the limit is not read", 3, u"mirewood", "mir"},
        {"a limit past the answer's room", 500, std::u16string(250, u'x'), std::string(199, 'x')},
        {"Windows-1252 characters come back as their bytes", 8, u"caf\u00e9 \u20ac", "caf\xe9 \x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(FerryParagraph);
        // With ChoiceTaken set before the confirm, the answer is read but no move follows, so
        // TypedAnswer can be checked on the same page.
        shell::ChoiceTaken = true;  // keep the page, to read the answer alone
        // Changing maxChars after the box exists shows that the read uses the table's limit at the
        // moment of confirming.
        page::EditBoxTable[0].maxChars = c.maxChars;
        plat::SetWindowText(page::EditBoxHandles[0], c.text.c_str());
        // Sends the first edit box's id with the confirming notification, without any key press.
        Command(page::FirstEditBoxId, plat::EditConfirmNotification);
        EXPECT_EQ(shell::TypedAnswer, c.answer);
        ExpectAt(FerryParagraph, FerryParagraph, true);  // a second entry on the page is dropped
    }
}

TEST_F(NavigationTest, EditBoxCommandsOtherThanConfirmingOrOfNoBoxDoNothing) {
    Open(FerryParagraph);
    plat::SetWindowText(page::EditBoxHandles[0], u"mirewood");
    // Three near misses: notification 0 on the real box, the id one past the only box, and an id
    // with no box. The final real confirm reaches 22, proving the text was there all along.
    Command(page::FirstEditBoxId, 0);
    Command(page::FirstEditBoxId + 1, plat::EditConfirmNotification);
    Command(4999, plat::EditConfirmNotification);
    ExpectAt(FerryParagraph, FerryParagraph, true);
    EXPECT_FALSE(shell::ChoiceTaken);
    Command(page::FirstEditBoxId, plat::EditConfirmNotification);
    ExpectAt(22, 22, true);
}

// ---------------------------------------------------------------------------------------
// Reading by keyboard
// ---------------------------------------------------------------------------------------

TEST_F(NavigationTest, TheScrollKeysScrollAndTakeNoChoiceAfterAPressSlidOffAButton) {
    Open(CausewayParagraph);
    const plat::Rect r = plat::GetWindowRect(page::ButtonHandles[0]);
    // Presses button 0's centre, then slides 60 and 80 pixels past its bottom-right corner and
    // lets go there. The press must not count as a choice.
    headless::PointerDown((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    headless::PointerMove(r.right + 60, r.bottom + 80);
    headless::PointerUp(r.right + 60, r.bottom + 80);
    headless::PumpMessages();
    // The page must be taller than the window, or the scroll steps would have no room.
    ASSERT_GT(page::ScrollMax, page::PageSize);
    struct Step {
        uint32_t key;
        bool shift;
        int32_t position;  // -1: the end of the range
    };
    // Down moves 16 pixels, Space a page down, and Shift+Space a page back up to 0.
    const Step steps[] = {{plat::KeyEnd, false, -1}, {plat::KeyHome, false, 0},  {plat::KeyDown, false, 16},
                          {plat::KeyUp, false, 0},   {plat::KeySpace, false, page::PageSize},
                          {plat::KeySpace, true, 0}};
    // The last position puts the content's end at the window's bottom. With a ScrollMax of 499 and
    // a PageSize of 242 it is 258.
    const int32_t end = page::ScrollMax - page::PageSize + 1;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key);
        // Shift is held only around the one key press, so later steps see it released.
        if (s.shift) headless::KeyDown(plat::KeyShift);
        PressKey(s.key);
        if (s.shift) headless::KeyUp(plat::KeyShift);
        EXPECT_EQ(ScrollPosition(), s.position < 0 ? end : s.position);
    }
    // After all the keys the reader is still on CausewayParagraph, so the slid press took no
    // choice.
    ExpectAt(CausewayParagraph, CausewayParagraph, true);
}

TEST_F(NavigationTest, TabMovesTheFocusOverTheChoicesAndOnlyThenSpaceOrReturnTakesOne) {
    for (const uint32_t take : {plat::KeySpace, plat::KeyReturn}) {
        SCOPED_TRACE(take);
        Open(CausewayParagraph);
        // Tab focuses the choice buttons in order and wraps from the last to the first.
        PressKey(plat::KeyTab);
        EXPECT_EQ(plat::GetFocus(), page::ButtonHandles[0]);
        PressKey(plat::KeyTab);
        EXPECT_EQ(plat::GetFocus(), page::ButtonHandles[1]);
        PressKey(plat::KeyTab);
        EXPECT_EQ(plat::GetFocus(), page::ButtonHandles[0]) << "round from the last to the first";
        headless::KeyDown(plat::KeyShift);
        PressKey(plat::KeyTab);
        headless::KeyUp(plat::KeyShift);
        EXPECT_EQ(plat::GetFocus(), page::ButtonHandles[1]) << "Shift+Tab goes back";
        // Down scrolls 16 pixels but leaves the focus on button 1.
        PressKey(plat::KeyDown);
        EXPECT_EQ(ScrollPosition(), 16) << "the scroll keys still scroll";
        EXPECT_EQ(plat::GetFocus(), page::ButtonHandles[1]);
        // Only a focused button is taken: button 1 leads to FirstParagraph, for both Space and
        // Return.
        PressKey(take);
        ExpectAt(FirstParagraph, FirstParagraph, true);
    }
    // Scrolled out of sight, let go with Escape or by a press on the page, a focused choice
    // is safe from Space.
    for (const uint32_t away : {uint32_t{plat::KeyPageDown}, uint32_t{plat::KeyEscape}, uint32_t{0}}) {
        SCOPED_TRACE(away);
        Open(CausewayParagraph);
        PressKey(plat::KeyTab);
        if (away != 0) {
            PressKey(away);
        } else {
            headless::Tap(120, 200);  // on the prose
            headless::PumpMessages();
        }
        // Each way of leaving moves the focus off button 0, so the Space that follows takes no
        // choice.
        EXPECT_NE(plat::GetFocus(), page::ButtonHandles[0]);
        PressKey(plat::KeySpace);
        ExpectAt(CausewayParagraph, CausewayParagraph, true);
    }
}

TEST_F(NavigationTest, TabInAnEditBoxMovesOnAndTakesNoAnswer) {
    // The edit box is the page's only control, so Tab keeps the focus there and takes no answer.
    // Return then confirms "mirewood" and leads to 22.
    Open(FerryParagraph);
    headless::TypeText(u"mirewood");
    PressKey(plat::KeyTab);
    ExpectAt(FerryParagraph, FerryParagraph, true);
    EXPECT_EQ(plat::GetFocus(), page::EditBoxHandles[0]) << "the only control of the page";
    PressKey(plat::KeyReturn);
    ExpectAt(22, 22, true);
}

TEST_F(NavigationTest, BackspaceAndAltWithTheArrowsAreTheCommandBarsArrows) {
    struct Case {
        const char* what;
        bool aside;  // on the Objective page, visited from the story paragraph
        uint32_t key;
        bool alt;
        int16_t paragraph;
    };
    // While aside, Backspace and Alt+Left act as the back button. In the story, Backspace does
    // nothing and the Alt keys act as the arrows, with WadingParagraph's arrow targets.
    const Case cases[] = {
        {"Backspace goes back", true, plat::KeyBack, false, WadingParagraph},
        {"Alt+Left goes back while the back arrow shows", true, plat::KeyLeft, true, WadingParagraph},
        {"Backspace in the story does nothing", false, plat::KeyBack, false, WadingParagraph},
        {"Alt+Left is the up arrow in the story", false, plat::KeyLeft, true, FirstParagraph},
        {"Alt+Up is the up arrow", false, plat::KeyUp, true, FirstParagraph},
        {"Alt+Right is the down arrow", false, plat::KeyRight, true, FerryParagraph},
        {"Alt+Down is the down arrow", false, plat::KeyDown, true, FerryParagraph},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(WadingParagraph);
        // Objective shows the back button, which these keys then use.
        if (c.aside) Command(Objective);
        // Alt is held only around the one key press, so later cases start without it.
        if (c.alt) headless::KeyDown(plat::KeyAlt);
        PressKey(c.key);
        if (c.alt) headless::KeyUp(plat::KeyAlt);
        ExpectAt(c.paragraph, c.paragraph, true);
    }
}

TEST_F(NavigationTest, F10OrAltMOpensTheMenuWhoseItemsTakeTheirKeys) {
    Open(WadingParagraph);
    // F10 opens the menu, and typing "o" picks the item whose accelerator is O.
    PressKey(plat::KeyF10);
    headless::TypeText(u"o");  // "&Objective"
    headless::PumpMessages();
    ExpectAt(4, WadingParagraph, false);

    Open(WadingParagraph);
    headless::KeyDown(plat::KeyAlt);
    // The key code for M is computed as an offset from KeyA, which relies on the letter keys
    // having consecutive codes.
    PressKey(plat::KeyA + ('M' - 'A'));
    headless::KeyUp(plat::KeyAlt);
    PressKey(plat::KeyDown);  // from "Start at the Beginning" to "Information"
    PressKey(plat::KeyReturn);
    ExpectAt(6, WadingParagraph, false);

    OpenFresh();  // during the opening the menu opens too, and its item ends the opening
    PressKey(plat::KeyF10);
    headless::TypeText(u"o");
    headless::PumpMessages();
    // During the opening the story position is already FirstParagraph, and the chosen Objective
    // page replaces the sequence at once.
    ExpectAt(4, FirstParagraph, false);
    EXPECT_EQ(PageText(), "<H>Objective<J>Cross the mire and keep your vow.");
}

}  // namespace
}  // namespace navtest
