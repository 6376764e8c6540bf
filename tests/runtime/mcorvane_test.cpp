/*
 * Covers helper functions the handler uses. EnsurePath trims a folder path, adds a trailing slash,
 * creates missing levels and raises error 75 when it cannot. The file also tests padding,
 * control-character replacement, enumeration names and NonNegativeOr.
 */
#include "runtime/MCorvane.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace corvane;

namespace {

bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Returns the number EnsurePath raised, or 0 when it raised nothing.
int RaisedNumber(vb::String path) {
    try {
        EnsurePath(path);
    } catch (const vb::Error& e) {
        return e.number();
    }
    return 0;
}

TEST(EnsurePath, TrimsAppendsTheSlashAndCreatesMissingLevels) {
    // Blanks trim to an empty path, which becomes the root "/".
    vb::String root = "  ";
    EnsurePath(root);
    EXPECT_EQ(root, "/");

    testing_support::TempDir dir;
    vb::String path = "  " + dir.path() + "/a/b  ";
    EnsurePath(path);
    EXPECT_EQ(path, dir.path() + "/a/b/");
    EXPECT_TRUE(IsFolder(dir.path() + "/a/b"));

    vb::String existing = dir.path() + "/";
    EnsurePath(existing);
    EXPECT_EQ(existing, dir.path() + "/");
}

TEST(EnsurePath, RaisesForPathsItCannotMake) {
    testing_support::TempDir dir;
    std::FILE* f = std::fopen(dir.file("file").c_str(), "w");
    std::fclose(f);
    const struct {
        vb::String path;
        int number;
    } cases[] = {
        {"relative/folder", 75},
        {"ab", 75},
        {dir.file("file"), 75},          // a file is in the way
        {dir.file("file") + "/sub", 75}, // ... of the parent
    };
    // Relative paths and paths through an existing file all raise 75, whether the file is the
    // target itself or its parent.
    for (const auto& c : cases)
        EXPECT_EQ(RaisedNumber(c.path), c.number) << c.path;
}

TEST(Padding, PadsToTheWidthAndLeavesLongerTextsAlone) {
    EXPECT_EQ(PadLeft("(3)", 8), "     (3)");
    EXPECT_EQ(PadRight("Erl", 17), "Erl              ");
    const vb::String longer(45, 'x');
    EXPECT_EQ(PadRight(longer, 40), longer);
    EXPECT_EQ(PadLeft(longer, 40), longer);
}

// Code 9 is replaced while 31 is kept. The found flag is only ever set, so a later clean text
// leaves it true.
TEST(ReplaceControlChars, ReplacesCodesUpTo30AndNever31) {
    vb::String text = "a\tb\x1F"
                      "c";
    bool found = false;
    ReplaceControlChars(text, '\x7F', found);
    EXPECT_EQ(text, "a\x7F"
                    "b\x1F"
                    "c");
    EXPECT_TRUE(found);

    vb::String plain = "abc";
    ReplaceControlChars(plain, '\x7F', found);
    EXPECT_TRUE(found) << "the flag is never cleared";
}

TEST(EnumerationNames, NamesKnownValuesAndMarksOthersUnknown) {
    EXPECT_EQ(BoundaryName(1), "cvnBoundaryNone");
    EXPECT_EQ(BoundaryName(4), "cvnBoundaryActiveX");
    // Values outside the enumeration come back as the number followed by " (Unknown)".
    EXPECT_EQ(BoundaryName(5), "5 (Unknown)");
    EXPECT_EQ(SeverityName(3), "cvnSeverityFatal");
    EXPECT_EQ(SeverityName(0), "0 (Unknown)");
}

TEST(NonNegativeOr, FallsBackOnlyForNegatives) {
    EXPECT_EQ(NonNegativeOr(0, 7), 0);
    EXPECT_EQ(NonNegativeOr(-1, 7), 7);
}

} // namespace
