// The reading-state record and file: loading it at start-up, keeping it whenever the story
// moves, saving it at the end of the run, and the live sound setting kept in it. The file
// stays locked against a second reader in between. Called by the shell's start-up and
// message loop; the sound command and the sound page read and change SoundOn.
#include "book/state_file.h"

#include <cstring>

#include "book/tables.h"

namespace book {

ReadingStateRecord ReadingState = {};
plat::FileId StateFile = 0;

namespace {

constexpr char16_t Extension[] = u".dat";

// The record last written to the file, or last tried when that write failed.
ReadingStateRecord WrittenState = {};
// The file does not hold WrittenState yet (a new or short file): the next keep writes.
bool WriteDue = false;
bool LastWriteFailed = false;
// False when the file in place is not one the reader may read and replace.
bool Kept = true;

static_assert(VariableStatesOffset + VariableCount * VariableSlotSize == SnapshotStatesOffset);
static_assert(SnapshotStatesOffset + SlotCount * SnapshotBytes == SnapshotSavedOffset);
static_assert(SnapshotSavedOffset + SlotCount + 1 == ReadingStateSize, "one byte of padding ends the record");
static_assert(sizeof SnapshotStates == static_cast<size_t>(SlotCount * SnapshotBytes));

int32_t Read16(int offset) {
    return static_cast<int16_t>(ReadingState.bytes[offset] | ReadingState.bytes[offset + 1] << 8);
}

void Write16(int offset, int32_t value) {
    ReadingState.bytes[offset] = static_cast<uint8_t>(value & 0xFF);
    ReadingState.bytes[offset + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

int32_t Read32(int offset) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | ReadingState.bytes[offset + i];
    return static_cast<int32_t>(value);
}

void Write32(int offset, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) ReadingState.bytes[offset + i] = static_cast<uint8_t>(bits >> (8 * i));
}

uint8_t* VariableState(int v) {
    return ReadingState.bytes + VariableStatesOffset + v * VariableSlotSize + VariableStateInSlot;
}

// Takes the story variables, the snapshot blocks and the saved flags from the record.
void ApplyStory() {
    for (int v = 0; v < VariableCount; ++v) {
        StoryVariableTable[v].state[0] = VariableState(v)[0];
        StoryVariableTable[v].state[1] = VariableState(v)[1];
    }
    std::memcpy(SnapshotStates, ReadingState.bytes + SnapshotStatesOffset, sizeof SnapshotStates);
    for (int s = 0; s < SlotCount; ++s) {
        SnapshotSlot[s].saved = static_cast<int8_t>(ReadingState.bytes[SnapshotSavedOffset + s]);
    }
}

// Puts the story state into the record; the other bytes of each variable slot and the
// padding keep what was read.
void CollectStory(int16_t storyParagraph) {
    Write16(ParagraphOffset, storyParagraph);
    std::memset(ReadingState.bytes + ReservedOffset, 0, VersionOffset - ReservedOffset);
    Write32(VersionOffset, StateVersion);
    for (int v = 0; v < VariableCount; ++v) {
        VariableState(v)[0] = StoryVariableTable[v].state[0];
        VariableState(v)[1] = StoryVariableTable[v].state[1];
    }
    std::memcpy(ReadingState.bytes + SnapshotStatesOffset, SnapshotStates, sizeof SnapshotStates);
    for (int s = 0; s < SlotCount; ++s) {
        ReadingState.bytes[SnapshotSavedOffset + s] = static_cast<uint8_t>(SnapshotSlot[s].saved);
    }
}

}  // namespace

int8_t SoundOn() {
    return static_cast<int8_t>(ReadingState.bytes[SoundOnOffset]);
}

void SetSoundOn(int8_t on) {
    ReadingState.bytes[SoundOnOffset] = static_cast<uint8_t>(on);
}

bool BuildStateFileName(const char16_t* className, char16_t* name) {
    int n = 0;
    for (const char16_t* c = className; c != nullptr && *c != 0; ++c) {
        if (n == StateFileNameSize - 1) return false;
        name[n++] = *c;
    }
    for (const char16_t* c = Extension; *c != 0; ++c) {
        if (n == StateFileNameSize - 1) return false;
        name[n++] = *c;
    }
    name[n] = 0;
    return true;
}

int16_t LoadReadingState(const char16_t* className) {
    char16_t name[StateFileNameSize];
    if (!BuildStateFileName(className, name)) return 0;
    plat::FileState state = plat::FileState::Missing;
    const plat::FileId file = plat::OpenExclusive(name, state);
    if (file == 0) return 0;
    StateFile = file;
    Kept = state == plat::FileState::Missing || state == plat::FileState::Regular;
    WriteDue = true;
    LastWriteFailed = false;

    std::memset(ReadingState.bytes, 0, sizeof ReadingState.bytes);
    if (state != plat::FileState::Regular) {
        // A new file, or none the reader may use: a fresh start with sound.
        SetSoundOn(1);
        return FirstStoryParagraph;
    }
    // A short file applies nothing, but the bytes it has stay in the record (the sound
    // setting among them).
    if (plat::ReadFile(StateFile, ReadingState.bytes, ReadingStateSize) < ReadingStateSize) return FirstStoryParagraph;
    std::memcpy(WrittenState.bytes, ReadingState.bytes, sizeof WrittenState.bytes);
    WriteDue = false;
    if (Read32(VersionOffset) != StateVersion) return FirstStoryParagraph;
    ApplyStory();
    const int32_t paragraph = Read16(ParagraphOffset);
    return paragraph < 1 || paragraph > ParagraphCount ? FirstStoryParagraph : static_cast<int16_t>(paragraph);
}

bool ReadingStateKept() {
    return StateFile != 0 && Kept;
}

void KeepReadingState(int16_t storyParagraph) {
    if (!ReadingStateKept()) return;
    CollectStory(storyParagraph);
    if (!WriteDue && std::memcmp(ReadingState.bytes, WrittenState.bytes, sizeof WrittenState.bytes) == 0) return;
    std::memcpy(WrittenState.bytes, ReadingState.bytes, sizeof WrittenState.bytes);
    WriteDue = false;
    LastWriteFailed = !plat::ReplaceFile(StateFile, ReadingState.bytes, ReadingStateSize);
}

void SaveReadingState(int16_t storyParagraph) {
    if (StateFile == 0) return;
    // A write that failed is tried again, and a file deleted or replaced behind the
    // reader's back is written again even when the story stood still.
    WriteDue = WriteDue || LastWriteFailed || !plat::FileStillNamed(StateFile);
    KeepReadingState(storyParagraph);
    plat::CloseFile(StateFile);
    StateFile = 0;
}

}  // namespace book
