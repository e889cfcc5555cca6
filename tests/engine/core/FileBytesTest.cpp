// Whole files read through the C library: every byte as it is, across the
// reader's buffer, and nothing for what is not a readable file.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/FileBytes.h"
#include "support/TempFolder.h"

namespace {

// Every byte value, NUL, CR and LF among them, repeated to `size`.
std::string AllByteValues(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 256) % 256);
    return bytes;
}

class FileBytesRead : public testing::TestWithParam<size_t> {};

TEST_P(FileBytesRead, ComeBackExactly) {
    const testing_support::TempFolder dir;
    const std::string bytes = AllByteValues(GetParam());
    dir.Write("data.bin", bytes);
    const std::optional<std::string> read = engine::ReadFileBytes(dir / "data.bin");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->size(), bytes.size());
    EXPECT_TRUE(*read == bytes) << "the bytes differ";
}

// Empty, one byte, the reader's buffer exactly, and past two buffers.
INSTANTIATE_TEST_SUITE_P(Sizes, FileBytesRead, testing::Values(0, 1, 65536, 2 * 65536 + 7),
                         [](const testing::TestParamInfo<size_t>& info) {
                             return "Bytes" + std::to_string(info.param);
                         });

TEST(FileBytesRefused, AMissingFileOrAFolderGivesNothing) {
    const testing_support::TempFolder dir;
    EXPECT_FALSE(engine::ReadFileBytes(dir / "missing.json").has_value());
    EXPECT_FALSE(engine::ReadFileBytes(dir.path()).has_value()) << "a folder opens but cannot be read";
}

}  // namespace
