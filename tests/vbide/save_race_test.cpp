#include "TestSupport.h"
#include "platform/vbide/model/Environment.h"

#include <array>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

using namespace vbide;
using vbide_test::ReadFile;
using vbide_test::TempFolder;

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// A pipe whose ends are closed on every way out.
struct Pipe {
    int ends[2] = {-1, -1};
    Pipe() {
        if (::pipe(ends) != 0) throw std::runtime_error("pipe");
    }
    ~Pipe() {
        Close(0);
        Close(1);
    }
    void Close(int end) {
        if (ends[end] >= 0) ::close(std::exchange(ends[end], -1));
    }
};

// However loaded the machine, a round of two small saves ends long before;
// only a save that never ends meets it.
constexpr auto kRoundLimit = std::chrono::seconds(60);

// What `fd` gives up to the character `stop` or its end, whichever comes
// first; nothing once `deadline` has passed.
std::optional<std::string> ReadUntil(int fd, Clock::time_point deadline, char stop = '\0') {
    std::string text;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return std::nullopt;
        char c;
        const ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return text;
        if (stop != '\0' && c == stop) return text;
        text += c;
    }
}

// An add-in session in a process of its own: it opens the project and
// inserts its line at once, reports "opened", saves when the go pipe
// closes, and reports "saved" or what it was told (and whether its change
// was then taken for saved).
class SessionInAnotherProcess {
public:
    SessionInAnotherProcess(const fs::path& project, const std::string& line, Pipe& go) {
        Pipe result;
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("fork");
        if (pid_ == 0) {
            go.Close(1);
            result.Close(0);
            std::string report;
            try {
                Environment vbe;
                vbe.Open(project);
                vbe.VBProjects().Item(1).VBComponents().Item(1).CodeModule().InsertLines(2, line);
                char c;
                if (::write(result.ends[1], "opened\n", 7) != 7) ::_exit(1);
                while (::read(go.ends[0], &c, 1) != 0) { // until the go pipe closes
                }
                const auto failures = vbe.SaveChanges();
                report = failures.empty() ? "saved" : failures.front().message;
                if (failures.size() > 1) report += " (and more)";
                if (!failures.empty() && !vbe.HasUnsavedChanges()) report += " (marked saved)";
            } catch (const std::exception& e) {
                report = std::string("failed: ") + e.what();
            }
            const bool sent =
                ::write(result.ends[1], report.data(), report.size()) == ssize_t(report.size());
            ::_exit(sent ? 0 : 1);
        }
        result_ = std::exchange(result.ends[0], -1);
    }
    ~SessionInAnotherProcess() {
        ::close(result_);
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }

    // "opened" once it has opened the project and made its change.
    std::optional<std::string> Opened(Clock::time_point deadline) {
        return ReadUntil(result_, deadline, '\n');
    }
    // What it reports after its save; nothing when it did not finish.
    std::optional<std::string> Report(Clock::time_point deadline) {
        return ReadUntil(result_, deadline);
    }

private:
    pid_t pid_ = -1;
    int result_ = -1;
};

std::string Module() {
    // Large enough that writing it takes a while, as a real module's does.
    std::string text = "Attribute VB_Name = \"modShared\"\r\nOption Explicit\r\n";
    for (int i = 0; i < 400; ++i)
        text += "\r\nPublic Sub Step" + std::to_string(i) + "()\r\n    Debug.Print " +
                std::to_string(i) + "\r\nEnd Sub\r\n";
    return text;
}

// The module with `line` where the sessions insert it: after the
// declarations' first line.
std::string WithLine(const std::string& module, const std::string& line) {
    const size_t at = module.find("Option Explicit\r\n") + 17;
    return module.substr(0, at) + line + "\r\n" + module.substr(at);
}

} // namespace

// Two sessions of the program saving one module at the same moment, each
// with its own change: one save wins, the other is told and keeps its
// change, and the file holds the winner's. Many rounds, since the moments
// at which the two meet differ from round to round.
// Opens each project in a process of its own; once both are open, each adds
// its line to the module and saves at the same moment. Returns what each
// save reported, or nothing when a session did not open or finish in time.
std::optional<std::array<std::string, 2>> SaveAtOnce(const fs::path (&projects)[2],
                                                     const std::string (&lines)[2]) {
    const auto deadline = Clock::now() + kRoundLimit;
    Pipe go;
    std::optional<SessionInAnotherProcess> sessions[2];
    for (int i = 0; i < 2; ++i)
        sessions[i].emplace(projects[i], lines[i], go);
    go.Close(0);
    for (auto& s : sessions) {
        if (s->Opened(deadline) != "opened") {
            ADD_FAILURE() << "a session did not open in time";
            return std::nullopt;
        }
    }
    go.Close(1);
    std::array<std::string, 2> reports;
    for (int i = 0; i < 2; ++i) {
        auto report = sessions[i]->Report(deadline);
        if (!report) {
            ADD_FAILURE() << "a save did not finish in time";
            return std::nullopt;
        }
        reports[i] = *report;
    }
    return reports;
}

TEST(SavingRace, OfTwoProcessesSavingOneModuleAtOnceOneWinsAndTheOtherIsTold) {
    const std::string module = Module();
    const std::string lines[2] = {"' from session A", "' from session B"};
    constexpr int kRounds = 48;
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempFolder dir;
        dir.Write("modShared.bas", module);
        dir.Write("Shared.vbp", "Type=Exe\r\nModule=modShared; modShared.bas\r\n");
        const fs::path projects[2] = {dir / "Shared.vbp", dir / "Shared.vbp"};
        const auto reports = SaveAtOnce(projects, lines);
        ASSERT_TRUE(reports);

        const bool won[2] = {(*reports)[0] == "saved", (*reports)[1] == "saved"};
        ASSERT_NE(won[0], won[1]) << "exactly one save wins; the sessions reported '"
                                  << (*reports)[0] << "' and '" << (*reports)[1] << "'";
        const int winner = won[0] ? 0 : 1;
        EXPECT_EQ((*reports)[1 - winner],
                  "Changed by another program since it was opened, so not saved: '" +
                      (dir / "modShared.bas").string() + "'");
        const std::string saved = dir.Read("modShared.bas");
        EXPECT_TRUE(saved == WithLine(module, lines[winner]))
            << "the file does not hold what the winner saved; it begins\n"
            << saved.substr(0, 120);
        for (auto& e : fs::directory_iterator(dir.Dir())) // no temporary left behind
            EXPECT_TRUE(e.path().filename() == "modShared.bas" ||
                        e.path().filename() == "Shared.vbp")
                << e.path();
        if (HasFatalFailure() || HasNonfatalFailure()) break;
    }
}

// Two sessions saving one module at the same moment through two names of
// one file (hard links), each knowing only its own name. The names cannot
// stay one file without writing into it in place, which a killed save would
// leave half written; so each name ends with its own session's change, and
// the session whose save parts the names is told so. No change is lost or
// taken for saved under a name that does not hold it.
TEST(SavingRace, TwoProcessesSavingThroughTwoNamesOfOneFileKeepBothChangesAndTellTheParting) {
    const std::string module = Module();
    const std::string lines[2] = {"' from session A", "' from session B"};
    constexpr int kRounds = 16;
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempFolder dir;
        const fs::path files[2] = {dir / "a" / "modShared.bas", dir / "b" / "Shared.bas"};
        dir.Write("a/modShared.bas", module);
        fs::create_directory(dir / "b");
        fs::create_hard_link(files[0], files[1]);
        dir.Write("a/A.vbp", "Type=Exe\r\nModule=modShared; modShared.bas\r\n");
        dir.Write("b/B.vbp", "Type=Exe\r\nModule=modShared; Shared.bas\r\n");
        const fs::path projects[2] = {dir / "a" / "A.vbp", dir / "b" / "B.vbp"};
        const auto reports = SaveAtOnce(projects, lines);
        ASSERT_TRUE(reports);

        auto told = [&](int i) {
            return (*reports)[i] ==
                   "Saved, but its other names (hard links) keep the old contents and no longer "
                   "share one file with it: '" +
                       files[i].string() + "' (marked saved)";
        };
        EXPECT_TRUE((told(0) && (*reports)[1] == "saved") || (told(1) && (*reports)[0] == "saved"))
            << "one save parts the names and says so, the other finds its name alone; the "
               "sessions reported '"
            << (*reports)[0] << "' and '" << (*reports)[1] << "'";
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(ReadFile(files[i]) == WithLine(module, lines[i]))
                << files[i] << " does not hold its session's change";
        if (HasFatalFailure() || HasNonfatalFailure()) break;
    }
}
