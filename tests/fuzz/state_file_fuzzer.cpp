// libFuzzer target: any bytes as the state file. Loading applies them by the file's rules,
// a story move and the end save a whole record over them (a longer file keeping its tail),
// and loading that again and ending without a change leaves the very same bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "book/state_file.h"
#include "book/tables.h"
#include "book/variables.h"
#include "platform/headless/headless.h"
#include "shell/startup.h"
#include "tests/fuzz/scratch_folder.h"

namespace {

constexpr size_t MaxFile = 3 * book::ReadingStateSize;

std::string StatePath() { return fuzz::ScratchFolder() + "/QRN5The_Mirewood_Vow.dat"; }

std::string Contents() {
    std::ifstream in(StatePath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > MaxFile) return 0;
    headless::SetDataFolder(fuzz::ScratchFolder().c_str());
    // An empty input stands for no file at all: a first start.
    std::remove(StatePath().c_str());
    if (size > 0) std::ofstream(StatePath(), std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    book::ResetStoryVariables();
    book::ClearSnapshotFlags();

    const int16_t paragraph = book::LoadReadingState(shell::ClassName);
    Check(paragraph >= 1 && paragraph <= book::ParagraphCount);
    Check(book::SoundOn() == (size == 0 ? 1 : size > 2 ? static_cast<int8_t>(data[2]) : 0));
    // The story moves as a reading would: a variable, a snapshot flag, the sound setting.
    const uint8_t move = size > 0 ? data[size - 1] : 0;
    book::SetVariableValue(move % book::VariableCount, move);
    book::SnapshotSlot[move % book::SlotCount].saved = static_cast<int8_t>(move & 1);
    book::SetSoundOn(static_cast<int8_t>(move >> 7));
    const int16_t moved = static_cast<int16_t>(1 + move % book::ParagraphCount);
    book::KeepReadingState(moved);
    book::SaveReadingState(moved);
    Check(book::StateFile == 0);

    const std::string saved = Contents();
    const bool complete = size >= static_cast<size_t>(book::ReadingStateSize);
    Check(saved.size() == (complete ? size : static_cast<size_t>(book::ReadingStateSize)));
    if (complete) Check(std::memcmp(saved.data() + book::ReadingStateSize, data + book::ReadingStateSize, size - book::ReadingStateSize) == 0);
    Check(static_cast<int16_t>(static_cast<uint8_t>(saved[0]) | static_cast<uint8_t>(saved[1]) << 8) == moved);
    Check(saved[book::VersionOffset] == static_cast<char>(book::StateVersion) && saved[book::VersionOffset + 1] == 0);

    // What was saved comes back, and an end without a change leaves the bytes as they are.
    book::ResetStoryVariables();
    book::ClearSnapshotFlags();
    Check(book::LoadReadingState(shell::ClassName) == moved);
    Check(book::SlotSaved(move % book::SlotCount) == ((move & 1) != 0));
    book::SaveReadingState(moved);
    Check(Contents() == saved);
    return 0;
}
