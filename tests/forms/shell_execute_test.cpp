// Opening addresses and files with the desktop's opener: what arrives there
// is exactly what was asked for, and requests this layer does not carry
// out open nothing.

#include "forms/QtApp.h"
#include "platform/forms/ShellExecute.h"
#include "platform/vb/Ansi.h"
#include "support/OpenedUrls.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

class ShellExecuteTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the application exists before OpenedUrls and
    // TempDir are constructed.
    QApplication& app = TestApp();
    // Records every URL handed to the desktop opener, so tests can check them without launching
    // anything.
    testing_support::OpenedUrls opened;
    testing_support::TempDir dir;
};

TEST_F(ShellExecuteTest, AddressesAndFilesReachTheOpenerAsGiven) {
    // Characters a command shell would act on stay part of the address.
    const char* const addresses[] = {
        "https://corvane.dev/",
        "https://corvane.dev/find?q=$(reboot);echo&x='1'|more",
        "mailto:support@corvane.dev?subject=Corvane%20Error",
    };
    for (const char* address : addresses) {
        // With the "Open" verb and no parameters or directory, each address returns
        // kShellExecuteDone. The recorded URL equals the address as QUrl parses it, shell
        // characters included.
        EXPECT_EQ(forms::ShellExecute(nullptr, "Open", address, "", "", 1),
                  forms::kShellExecuteDone)
            << address;
        ASSERT_FALSE(opened.urls().empty());
        EXPECT_EQ(opened.urls().back(), QUrl(address)) << address;
    }
    const std::string file = dir.file("notes; $(reboot).txt");
    std::ofstream(file) << "x";
    // An empty verb still opens a local file. The path, passed through vb::FromNativePath, arrives
    // as the file URL of the same file, even though its name contains a semicolon and "$(...)".
    EXPECT_EQ(forms::ShellExecute(nullptr, "", vb::FromNativePath(file), "", "", 1),
              forms::kShellExecuteDone);
    EXPECT_EQ(opened.urls().back(), QUrl::fromLocalFile(QString::fromStdString(file)));
    // Three addresses and one file make four recorded openings.
    EXPECT_EQ(opened.urls().size(), 4u);
}

TEST_F(ShellExecuteTest, RequestsNotCarriedOutOpenNothing) {
    const struct {
        const char* verb;
        std::string file;
        const char* parameters;
        const char* directory;
        std::int32_t expected;
    } cases[] = {
        {"open", dir.file("missing.txt"), "", "", forms::SE_ERR_FNF},
        {"open", "", "", "", forms::SE_ERR_FNF},
        {"print", "https://corvane.dev/", "", "", forms::SE_ERR_NOASSOC},
        {"open", "https://corvane.dev/", "--new-window", "", forms::SE_ERR_NOASSOC},
        {"open", "https://corvane.dev/", "", "/tmp", forms::SE_ERR_NOASSOC},
    };
    // A missing or empty file gives SE_ERR_FNF. A verb other than open, any parameters or a
    // working directory give SE_ERR_NOASSOC. None of these reaches the opener.
    for (const auto& c : cases)
        EXPECT_EQ(forms::ShellExecute(nullptr, c.verb, c.file, c.parameters, c.directory, 1),
                  c.expected)
            << c.verb << " " << c.file << " " << c.parameters;
    EXPECT_TRUE(opened.urls().empty());
}

} // namespace
