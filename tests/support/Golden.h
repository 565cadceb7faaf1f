// Whole-text comparisons with expected files kept in the source tree.
//
// Expected files keep plain line feeds, and placeholders such as @LIBPATH@ stand for the
// texts that differ from build to build (fixture paths). With DREVIK_UPDATE_EXPECTED set to a
// non-empty value, every comparison first rewrites its expected file from the actual text
// (the placeholders' values turned back into the placeholders), so that
//   DREVIK_UPDATE_EXPECTED=1 ctest --preset default; git diff tests
// shows and keeps a change of output.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace drevik::test {

// How the actual text stores its line feeds: generated files on disk hold CR LF.
enum class LineEnds { Lf, CrLf };

// Placeholder and the value it stands for, e.g. {"@LIBPATH@", fixture path}.
using Placeholders = std::vector<std::pair<std::string, std::string>>;

// Compares the actual text with the expected file (a path below the source tree, or an
// absolute one), its placeholders replaced and its line feeds stored as lineEnds says.
//   EXPECT_TRUE(MatchesGolden("tests/area/expected/File.java", text, {{"@LIBPATH@", lib}}, LineEnds::CrLf));
::testing::AssertionResult MatchesGolden(const std::filesystem::path& expectedFile, std::string_view actual,
                                         const Placeholders& placeholders = {},
                                         LineEnds lineEnds = LineEnds::Lf);

}  // namespace drevik::test
