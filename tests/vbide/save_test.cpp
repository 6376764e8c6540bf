/*
 * Tests what saving a session does to the files on disk. Each test opens a project or group in a
 * TempFolder through Environment and edits modules through CodeModule and Member. It then calls
 * SaveChanges and compares the folder's bytes, modes, links and the returned failures with what it
 * expects. Many tests change the files behind the session's back, before or during the save
 * through the SetWhileSavingForTests hook, to show that a save writes only the file it read and
 * otherwise leaves the folder as it finds it. SaveInAnotherProcess forks a process that leaves a
 * half-written SaveTemporary behind, for the tests of leftover temporaries.
 */
#include "TestSupport.h"
#include "platform/vbide/model/Environment.h"
#include "platform/vbide/model/FileIO.h"
#include "platform/vbide/model/SaveTemporary.h"

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vbide;
using vbide_test::ErrorOf;
using vbide_test::ReadFile;
using vbide_test::ReplaceProcedure;
using vbide_test::TempFolder;
using vbide_test::WriteFile;

namespace fs = std::filesystem;

namespace {

// Maps each regular file under dir, at any depth, to its bytes and last write time, so comparing
// two snapshots catches changed, added or removed files as well as rewritten ones.
std::map<fs::path, std::pair<std::string, fs::file_time_type>> Snapshot(const fs::path& dir) {
    std::map<fs::path, std::pair<std::string, fs::file_time_type>> files;
    for (auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) files[e.path()] = {ReadFile(e.path()), e.last_write_time()};
    return files;
}

// Searches the projects in order and returns the first component with this name, so in a group a
// name two projects share gives the first project's; throws when none matches.
VBComponent& Component(Environment& vbe, const vb::String& name) {
    for (auto& project : vbe.Projects())
        for (auto& c : project->Components())
            if (c->Name() == name) return *c;
    throw std::runtime_error("no component " + name);
}

// Members are indexed from 1; the first member with the name wins, and a missing one throws.
Member& MemberNamed(CodeModule& m, const vb::String& name) {
    for (int i = 1; i <= m.Members().Count(); ++i)
        if (m.Members().Item(i).Name() == name) return m.Members().Item(i);
    throw std::runtime_error("no member " + name);
}

// The identity edit: given to ReplaceProcedure, it deletes a procedure and inserts its own text
// again.
vb::String Same(const vb::String& code) {
    return code;
}

// Replaces only the first occurrence; a missing from records a non-fatal failure and leaves the
// text unchanged, so the later comparison shows the difference.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

} // namespace

TEST(Saving, NothingChangedMeansEveryFileStaysAsItWas) {
    TempFolder dir(true);
    auto before = Snapshot(dir.Dir());
    Environment vbe;
    vbe.Open(dir / "Shop.vbg");
    // Reading everything changes nothing; an edit that is undone leaves the
    // bytes as they were.
    for (auto& project : vbe.Projects())
        for (auto& c : project->Components())
            if (auto* m = c->Module()) {
                for (int i = 1; i <= m->Members().Count(); ++i)
                    m->Members().Item(i).Name();
                m->InsertLines(1, "' temporary");
                m->DeleteLines(1, 1);
            }
    // The undone edit still marks the session as changed, although the text is back as it was.
    EXPECT_TRUE(vbe.HasUnsavedChanges());
    EXPECT_TRUE(vbe.SaveChanges().empty());
    EXPECT_FALSE(vbe.HasUnsavedChanges());
    // Write times are part of the snapshot, so a file rewritten with the same bytes would normally
    // show up here too.
    EXPECT_EQ(Snapshot(dir.Dir()), before);
}

TEST(Saving, RewritingEveryProcedureWithItsOwnCodeLeavesTheFilesAsTheyWere) {
    TempFolder dir(true);
    auto before = Snapshot(dir.Dir());
    Environment vbe;
    vbe.Open(dir / "Shop.vbg");
    for (const char* name : {"frmMain", "modUtil", "CItem", "ucGauge"}) {
        CodeModule& m = Component(vbe, name).CodeModule();
        for (int i = 1; i <= m.Members().Count(); ++i) {
            Member& member = m.Members().Item(i);
            if (member.Type() == vbext_mt_Method) ReplaceProcedure(m, member, vbext_pk_Proc, Same);
            if (member.Type() != vbext_mt_Property) continue;
            // ProcStartLine raises error 35 for an accessor kind the property lacks, so that kind
            // is skipped before ReplaceProcedure runs; the catch accepts only 35.
            for (auto kind : {vbext_pk_Let, vbext_pk_Set, vbext_pk_Get})
                try {
                    m.ProcStartLine(member.Name(), kind);
                    ReplaceProcedure(m, member, kind, Same);
                } catch (const vb::Error& e) {
                    EXPECT_EQ(e.number(), 35);
                }
        }
    }
    ASSERT_TRUE(vbe.SaveChanges().empty());
    // Only bytes are compared, since rewritten files get new times; a file that did not exist
    // before compares against the empty string before[path] inserts.
    for (auto& [path, content] : Snapshot(dir.Dir()))
        EXPECT_EQ(content.first, before[path].first) << path;
}

TEST(Saving, ReplacingOneProcedureChangesOnlyItsLines) {
    TempFolder dir(true);
    std::string original = dir.Read("CItem.cls");
    Environment vbe;
    vbe.Open(dir / "Shop.vbp");
    CodeModule& m = Component(vbe, "CItem").CodeModule();
    // The procedure text holds the Get line but not the attribute lines after it in the file, so
    // the comment inserted after "As Long" lands after VB_MemberFlags = "14" on disk.
    ReplaceProcedure(m, MemberNamed(m, "Quantity"), vbext_pk_Get, [](const vb::String& code) {
        return Replaced(code, "As Long\r\n", "As Long\r\n    ' checked\r\n");
    });
    ASSERT_TRUE(vbe.SaveChanges().empty());
    EXPECT_EQ(dir.Read("CItem.cls"), Replaced(original, "VB_MemberFlags = \"14\"\r\n",
                                              "VB_MemberFlags = \"14\"\r\n    ' checked\r\n"));
}

TEST(Saving, ChangedAttributesStayInTheirPlacesAndNewOnesFollowTheDeclaration) {
    TempFolder dir(true);
    std::string expected = dir.Read("CItem.cls");
    Environment vbe;
    vbe.Open(dir / "Shop.vbp");
    CodeModule& m = Component(vbe, "CItem").CodeModule();

    MemberNamed(m, "Quantity").SetHelpContextID(7);
    MemberNamed(m, "Quantity").SetHidden(true);
    MemberNamed(m, "Quantity").SetDescription("");
    MemberNamed(m, "Quantity").SetPropertyPage("Page");
    MemberNamed(m, "Reset").SetDescription("Clears \"it\".");
    MemberNamed(m, "Name").SetDescription("The name.");
    MemberNamed(m, "NewEnum").SetHidden(false);
    MemberNamed(m, "Tag").SetStandardMethod(0);
    MemberNamed(m, "Owner").SetBrowsable(false);
    // Setting Owner's standard method to the value it already has adds nothing; Owner's only
    // change is its new flags line.
    MemberNamed(m, "Owner")
        .SetStandardMethod(MemberNamed(m, "Owner").StandardMethod()); // unchanged
    ASSERT_TRUE(vbe.SaveChanges().empty());

    // An empty description removes the attribute line instead of writing an empty value.
    expected = Replaced(expected, "Attribute Quantity.VB_Description = \"How many.\"\r\n", "");
    // Existing attributes change in place: the help ID, the property page as the first field of
    // VB_Invoke_Property, and Quantity's flags, whose "14" becomes "54" with Hidden set.
    expected = Replaced(expected, "VB_HelpID = 2010", "VB_HelpID = 7");
    expected =
        Replaced(expected, "VB_Invoke_Property = \";Data\"", "VB_Invoke_Property = \"Page;Data\"");
    expected =
        Replaced(expected, "Quantity.VB_MemberFlags = \"14\"", "Quantity.VB_MemberFlags = \"54\"");
    // Reset had no attributes, so its new description goes right after the declaration, with the
    // quotes of Clears "it". doubled.
    expected = Replaced(
        expected, "Friend Sub Reset()\r\n",
        "Friend Sub Reset()\r\nAttribute Reset.VB_Description = \"Clears \"\"it\"\".\"\r\n");
    // Name already has a flags line; its new description is placed just before it.
    expected =
        Replaced(expected, "Attribute Name.VB_MemberFlags",
                 "Attribute Name.VB_Description = \"The name.\"\r\nAttribute Name.VB_MemberFlags");
    // Clearing Hidden on NewEnum drops its whole flags line.
    expected = Replaced(expected, "Attribute NewEnum.VB_MemberFlags = \"40\"\r\n", "");
    expected = Replaced(expected, "Tag.VB_VarDescription = \"Free for the caller.\"\r\n",
                        "Tag.VB_VarDescription = \"Free for the caller.\"\r\n"
                        "Attribute Tag.VB_VarUserMemId = 0\r\n");
    expected = Replaced(
        expected, "Public Property Get Owner() As Object\r\n",
        "Public Property Get Owner() As Object\r\nAttribute Owner.VB_MemberFlags = \"400\"\r\n");
    EXPECT_EQ(dir.Read("CItem.cls"), expected);

    // A fresh session reads the doubled quotes back unescaped and the flags line as Browsable
    // false, with no load issues.
    Environment again;
    again.Open(dir / "Shop.vbp");
    CodeModule& reread = Component(again, "CItem").CodeModule();
    EXPECT_EQ(MemberNamed(reread, "Reset").Description(), "Clears \"it\".");
    EXPECT_FALSE(MemberNamed(reread, "Owner").Browsable());
    EXPECT_TRUE(again.LoadIssues().empty());
}

TEST(Saving, AModuleOutsideTheProjectsFolderIsWrittenLikeAnyOther) {
    TempFolder dir;
    dir.Write("Shared/Util.bas", "Attribute VB_Name = \"Util\"\r\nSub A()\r\nEnd Sub\r\n");
    ::chmod((dir / "Shared" / "Util.bas").c_str(), 0640);
    // The project lists the module with a backslash path that leaves the project's own folder.
    dir.Write("App/App.vbp", "Type=Exe\r\nModule=Util; ..\\Shared\\Util.bas\r\n");
    Environment vbe;
    vbe.Open(dir / "App" / "App.vbp");
    vbe.VBProjects().Item(1).VBComponents().Item(1).CodeModule().InsertLines(1, "' shared");
    ASSERT_TRUE(vbe.SaveChanges().empty());
    EXPECT_EQ(dir.Read("Shared/Util.bas"),
              "Attribute VB_Name = \"Util\"\r\n' shared\r\nSub A()\r\nEnd Sub\r\n");
    struct stat st {};
    ::stat((dir / "Shared" / "Util.bas").c_str(), &st);
    // The save keeps the module's permission bits, 0640 here.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// The save writes the file it read, as it was read, or nothing: whatever
// stands at the path now is left exactly as it is.
TEST(Saving, AFileChangedOrReplacedSinceItWasReadIsNotWritten) {
    const std::string changed = "Changed by another program since it was opened";
    // tamper runs after the session has opened and edited the module; reason is the start of the
    // single failure message expected.
    struct Case {
        const char* what;
        std::function<void(const TempFolder&)> tamper;
        std::string reason;
    } cases[] = {
        {"made read-only", [](const TempFolder& d) { ::chmod((d / "modUtil.bas").c_str(), 0444); },
         "Read-only"},
        {"edited",
         [](const TempFolder& d) { d.Write("modUtil.bas", d.Read("modUtil.bas") + "'\r\n"); },
         changed},
        {"a link to another file with the same bytes",
         [](const TempFolder& d) {
             // The bytes are equal, but the path now leads through a symbolic link to another
             // file, and the save still counts it as changed.
             d.Write("elsewhere/modUtil.bas", d.Read("modUtil.bas"));
             fs::remove(d / "modUtil.bas");
             fs::create_symlink(d / "elsewhere" / "modUtil.bas", d / "modUtil.bas");
         },
         changed},
        {"another file with the same bytes",
         [](const TempFolder& d) {
             // A rename puts a new file with equal bytes at the path; this is refused too, so the
             // check knows the file and not only its contents.
             d.Write("copy.bas", d.Read("modUtil.bas"));
             fs::rename(d / "copy.bas", d / "modUtil.bas");
         },
         changed},
        {"a folder",
         [](const TempFolder& d) {
             fs::remove(d / "modUtil.bas");
             fs::create_directory(d / "modUtil.bas");
         },
         changed},
        {"removed", [](const TempFolder& d) { fs::remove(d / "modUtil.bas"); },
         "Cannot be read (No such file or directory)"},
    };
    for (const auto& c : cases) {
        TempFolder dir(true);
        Environment vbe;
        vbe.Open(dir / "Shop.vbp");
        Component(vbe, "modUtil").CodeModule().InsertLines(1, "' mine");
        c.tamper(dir);
        // Taken after tampering, so the comparison below shows that the save touched nothing, the
        // tampered file included.
        auto before = Snapshot(dir.Dir());
        auto failures = vbe.SaveChanges();
        ASSERT_EQ(failures.size(), 1u) << c.what;
        EXPECT_EQ(failures[0].message,
                  c.reason + ", so not saved: '" + (dir / "modUtil.bas").string() + "'")
            << c.what;
        EXPECT_EQ(Snapshot(dir.Dir()), before) << c.what;
        // The refused change stays pending in the session.
        EXPECT_TRUE(vbe.HasUnsavedChanges()) << c.what;
    }
}

// Another program takes no lock: what it writes into the file while the
// save writes its temporary is found by the last look before the rename,
// and the save is refused as if it had come first; so is a new file it
// renames over the module's name once that look has read the file. The file
// keeps what the other program wrote, the session keeps its own change, and
// no temporary is left behind.
TEST(Saving, WhatAnotherProgramWritesWhileTheSaveWritesIsKept) {
    // Writes the other program's version to a new file and renames it over the module, so the path
    // names a new file with other bytes.
    const auto renamedOver = [](const fs::path& f) {
        WriteFile(f.string() + ".new", ReadFile(f) + "' theirs\r\n");
        fs::rename(f.string() + ".new", f);
    };
    const struct Case {
        const char* what;
        SaveStep step; // when the other program writes
        std::function<void(const fs::path&)> write;
    } cases[] = {
        {"a line added in place", SaveStep::TemporaryWritten,
         [](const fs::path& f) { WriteFile(f, ReadFile(f) + "' theirs\r\n"); }},
        {"as many bytes, its time as before", // as a write within the clock's one tick looks
         SaveStep::TemporaryWritten,
         [](const fs::path& f) {
             struct stat st {};
             ::stat(f.c_str(), &st);
             std::string bytes = ReadFile(f);
             // Flips the last byte between 'x' and 'y', so the size stays the same while the bytes
             // differ.
             bytes.back() = bytes.back() == 'x' ? 'y' : 'x';
             WriteFile(f, bytes);
             // Restores the times read before the write, so size and modification time both match
             // and only the bytes show the change.
             const timespec times[2] = {st.st_atim, st.st_mtim};
             ::utimensat(AT_FDCWD, f.c_str(), times, 0);
         }},
        {"replaced by a new file", SaveStep::TemporaryWritten, renamedOver},
        {"replaced by a new file after the last read", SaveStep::ContentsChecked, renamedOver},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir(true);
        Environment vbe;
        vbe.Open(dir / "Shop.vbp");
        CodeModule& m = Component(vbe, "modUtil").CodeModule();
        m.InsertLines(1, "' mine");
        int writes = 0;
        std::string theirs;
        // The hook is called at the save's steps with the module's path; it acts only at the
        // case's step and records what it left there.
        SetWhileSavingForTests([&](SaveStep step, const fs::path& file) {
            if (step != c.step) return;
            c.write(file);
            theirs = ReadFile(file);
            ++writes;
        });
        auto failures = vbe.SaveChanges();
        // Cleared at once, since the hook captures this iteration's locals by reference and a
        // later save must not call it.
        SetWhileSavingForTests({});
        // The step was reached exactly once, so the refusal below follows the other program's
        // write.
        ASSERT_EQ(writes, 1);
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0].message,
                  "Changed by another program since it was opened, so not saved: '" +
                      (dir / "modUtil.bas").string() + "'");
        // written tells a refused save from one that wrote and still reported a problem, as in the
        // hard-link test below.
        EXPECT_FALSE(failures[0].written);
        EXPECT_EQ(dir.Read("modUtil.bas"), theirs);
        EXPECT_TRUE(vbe.HasUnsavedChanges());
        EXPECT_EQ(m.Lines(1, 1), "' mine");
        for (auto& e : fs::directory_iterator(dir.Dir())) // no temporary left behind
            EXPECT_EQ(e.path().filename().string().find(".corvane-save-"), std::string::npos)
                << e.path();
    }
}

// What the save would refuse cannot be changed in the first place, so no
// one is told that a change was made which then never reaches the file.
TEST(Saving, AModuleTheSaveWouldRefuseCannotBeEdited) {
    TempFolder dir(true);
    ::chmod((dir / "modUtil.bas").c_str(), 0444);
    Environment vbe;
    vbe.Open(dir / "Shop.vbp");
    CodeModule& m = Component(vbe, "modUtil").CodeModule();
    // The module was read-only before the session opened it, so the edit itself fails with error
    // 70 and "so not changed" instead of "so not saved".
    try {
        m.InsertLines(1, "' mine");
        ADD_FAILURE() << "edited";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 70);
        EXPECT_EQ(e.err().Description,
                  "Read-only, so not changed: '" + (dir / "modUtil.bas").string() + "'");
    }
    // Attribute changes through Member are refused the same way.
    EXPECT_EQ(ErrorOf([&] { MemberNamed(m, "Main").SetDescription("x"); }), 70);
    EXPECT_FALSE(vbe.HasUnsavedChanges());
    EXPECT_TRUE(vbe.SaveChanges().empty());
}

// Two projects of a group that list one module file each have their copy;
// the file is written for the first, and the second is either already
// saved by that or refused with the name of the project that wrote it. A
// file under two names of one file (a hard link) is one file the same way,
// and its names stay one file.
TEST(Saving, AModuleTwoProjectsShareIsWrittenOnceOrRefusedNamingTheOther) {
    // betaListing is how Beta.vbp lists the module, and betaFile is where it lies: the same file
    // spelt with other capitals, or a hard link in lib.
    const struct Case {
        const char* what;
        const char* betaListing;
        const char* betaFile;
    } cases[] = {
        {"one path spelt otherwise", "MODUTIL.BAS", "modUtil.bas"},
        {"two names of one file", "lib\\Util.bas", "lib/Util.bas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir(true);
        fs::create_directory(dir / "lib");
        if (fs::path(c.betaFile) != "modUtil.bas") // only names the projects list
            fs::create_hard_link(dir / "modUtil.bas", dir / c.betaFile);
        dir.Write("Alpha.vbp", "Type=Exe\r\nName=\"Alpha\"\r\nModule=modUtil; modUtil.bas\r\n");
        dir.Write("Beta.vbp", std::string("Type=Exe\r\nName=\"Beta\"\r\nModule=modUtil; ") +
                                  c.betaListing + "\r\n");
        dir.Write("Both.vbg", "VBGROUP 5.0\r\nProject=Alpha.vbp\r\nProject=Beta.vbp\r\n");
        const std::string original = dir.Read("modUtil.bas");
        Environment vbe;
        vbe.Open(dir / "Both.vbg");
        // Each project has its own copy of the module: 1 is Alpha and 2 is Beta, in the group's
        // order.
        auto copy = [&](int project) -> CodeModule& {
            return vbe.VBProjects().Item(project).VBComponents().Item(1).CodeModule();
        };
        // Compares device and inode; in the first case both paths are the same, so it is always
        // true there.
        auto oneFile = [&] {
            struct stat a {};
            struct stat b {};
            ::stat((dir / "modUtil.bas").c_str(), &a);
            ::stat((dir / c.betaFile).c_str(), &b);
            return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
        };

        copy(1).InsertLines(1, "' same");
        // With equal edits the second copy is already saved by the first's write, so the file gets
        // one "' same" line and no failure.
        copy(2).InsertLines(1, "' same");
        ASSERT_TRUE(vbe.SaveChanges().empty());
        EXPECT_FALSE(vbe.HasUnsavedChanges());
        // Replaced changes only the first line end, which puts "' same" right after the Attribute
        // VB_Name line.
        const std::string same = Replaced(original, "\r\n", "\r\n' same\r\n");
        EXPECT_EQ(dir.Read(c.betaFile), same);
        EXPECT_TRUE(oneFile());

        copy(1).InsertLines(1, "' alpha");
        copy(2).InsertLines(1, "' beta");
        auto failures = vbe.SaveChanges();
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0].message,
                  "Saved with other changes from the project 'Alpha' of this session, so not "
                  "saved: '" +
                      (dir / c.betaFile).string() + "'");
        EXPECT_EQ(dir.Read(c.betaFile), Replaced(same, "\r\n", "\r\n' alpha\r\n"));
        // Both names still share one file, so lib/Util.bas shows Alpha's line too.
        EXPECT_TRUE(oneFile());
        // Beta's refused change is kept, so its project stays dirty.
        EXPECT_TRUE(copy(2).Parent().IsDirty());
        for (auto& e : fs::directory_iterator(dir / "lib")) // no temporary name left behind
            EXPECT_EQ(e.path().filename(), "Util.bas");
    }
}

// A name of the file that the session never met (a hard link made
// elsewhere) cannot be found to link again, and writing into the file in
// place would leave it half written were the save killed: the module is
// saved, that name keeps the old contents, and the user is told so.
TEST(Saving, ANameOfTheFileTheSessionNeverMetKeepsTheOldContentsAndTheUserIsTold) {
    TempFolder dir(true);
    fs::create_directory(dir / "lib");
    // Made before the session opens, and Shop.vbp lists only modUtil.bas, so the session never
    // meets this name.
    fs::create_hard_link(dir / "modUtil.bas", dir / "lib" / "Util.bas");
    const std::string original = dir.Read("modUtil.bas");
    Environment vbe;
    vbe.Open(dir / "Shop.vbp");
    CodeModule& m = Component(vbe, "modUtil").CodeModule();
    m.InsertLines(1, "' mine");
    auto failures = vbe.SaveChanges();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].message,
              "Saved, but its other names (hard links) keep the old contents and no longer share "
              "one file with it: '" +
                  (dir / "modUtil.bas").string() + "'");
    // Reported, yet written: the session counts the change as saved.
    EXPECT_TRUE(failures[0].written);
    EXPECT_FALSE(vbe.HasUnsavedChanges());
    EXPECT_EQ(dir.Read("modUtil.bas"), Replaced(original, "\r\n", "\r\n' mine\r\n"));
    // The new contents went to a new file under modUtil.bas, and lib/Util.bas still names the old
    // one.
    EXPECT_EQ(dir.Read("lib/Util.bas"), original);
    // Parted now: the next save has nothing to tell.
    m.InsertLines(1, "' again");
    EXPECT_TRUE(vbe.SaveChanges().empty());
}

TEST(Saving, AWrittenFileKeepsItsModeAndAnyLinkToIt) {
    TempFolder dir(true);
    fs::create_directory(dir / "real");
    fs::rename(dir / "modUtil.bas", dir / "real" / "modUtil.bas");
    // modUtil.bas is now a relative symbolic link into real/, and the file it leads to has mode
    // 0640.
    fs::create_symlink("real/modUtil.bas", dir / "modUtil.bas");
    ::chmod((dir / "real" / "modUtil.bas").c_str(), 0640);
    Environment vbe;
    vbe.Open(dir / "Shop.vbp");
    Component(vbe, "modUtil").CodeModule().InsertLines(1, "' first");
    ASSERT_TRUE(vbe.SaveChanges().empty());
    // The save writes to the link's target instead of replacing the link with a file.
    EXPECT_TRUE(fs::is_symlink(dir / "modUtil.bas"));
    struct stat st {};
    ::stat((dir / "real" / "modUtil.bas").c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // rfind from position 0 matches only at the start, so this checks what the file begins with.
    EXPECT_EQ(
        dir.Read("real/modUtil.bas").rfind("Attribute VB_Name = \"modUtil\"\r\n' first\r\n", 0),
        0u);
    for (auto& e : fs::directory_iterator(dir / "real")) // no temporary file left behind
        EXPECT_EQ(e.path().filename(), "modUtil.bas");
}

TEST(Saving, EachFileKeepsItsOwnLineEnds) {
    struct Case {
        std::string before;
        int line; // where "' x" goes
        std::string after;
    } cases[] = {
        // LF only, no final line end: the new line takes LF, the end stays open.
        {"Attribute VB_Name = \"M\"\nSub A()\nEnd Sub", 2,
         "Attribute VB_Name = \"M\"\nSub A()\n' x\nEnd Sub"},
        {"Attribute VB_Name = \"M\"\nSub A()\nEnd Sub", 3,
         "Attribute VB_Name = \"M\"\nSub A()\nEnd Sub\n' x"},
        // Mixed: untouched lines keep theirs, trailing blanks stay.
        {"Attribute VB_Name = \"M\"\r\nSub A()  \r\nEnd Sub\n\r\n", 2,
         "Attribute VB_Name = \"M\"\r\nSub A()  \r\n' x\r\nEnd Sub\n\r\n"},
        {"Attribute VB_Name = \"M\"\r\nOption Explicit\r\n", 2,
         "Attribute VB_Name = \"M\"\r\nOption Explicit\r\n' x\r\n"},
        {"Attribute VB_Name = \"M\"\r\nOption Explicit\r\nPublic V\r\n"
         "Attribute V.VB_VarUserMemId = 0",
         3,
         "Attribute VB_Name = \"M\"\r\nOption Explicit\r\nPublic V\r\n"
         "Attribute V.VB_VarUserMemId = 0\r\n' x"},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        dir.Write("M.bas", c.before);
        dir.Write("P.vbp", "Type=Exe\nModule=M; M.bas\n");
        Environment vbe;
        vbe.Open(dir / "P.vbp");
        CodeModule& m = vbe.VBProjects().Item(1).VBComponents().Item(1).CodeModule();
        // Lines count from after Attribute VB_Name: in the first case Sub A() is 1 and End Sub is
        // 2, so 2 inserts before End Sub and 3 appends after it.
        m.InsertLines(c.line, "' x");
        ASSERT_TRUE(vbe.SaveChanges().empty());
        EXPECT_EQ(dir.Read("M.bas"), c.after) << c.before;
    }
}

TEST(Saving, AlternativeDeclarationsUnderConditionalCompilationAreEditable) {
    const std::string before =
        "Attribute VB_Name = \"Native\"\r\nOption Explicit\r\n\r\n"
        "#If VBA7 Then\r\nPublic Function Handle(ByVal Owner As LongPtr) As LongPtr\r\n"
        "#Else\r\nPublic Function Handle(ByVal Owner As Long) As Long\r\n"
        "Attribute Handle.VB_Description = \"The handle.\"\r\n#End If\r\n"
        "#If DEBUG Then\r\n    Debug.Print Owner\r\n#End If\r\nEnd Function\r\n";
    TempFolder dir;
    dir.Write("Native.bas", before);
    dir.Write("P.vbp", "Type=Exe\r\nModule=Native; Native.bas\r\n");
    Environment vbe;
    vbe.Open(dir / "P.vbp");
    EXPECT_TRUE(vbe.LoadIssues().empty());
    CodeModule& m = vbe.VBProjects().Item(1).VBComponents().Item(1).CodeModule();
    // Both alternative declarations make one member, and the attribute in the #Else branch gives
    // its description.
    ASSERT_EQ(m.Members().Count(), 1);
    Member& handle = m.Members().Item(1);
    EXPECT_EQ(handle.Description(), "The handle.");
    // Attribute lines are not counted: 1 is Option Explicit, 2 the blank line where the procedure
    // starts, 3 #If VBA7 Then, 4 the first declaration, which is its body line.
    EXPECT_EQ(m.CountOfDeclarationLines(), 1);
    EXPECT_EQ(m.ProcStartLine("Handle", vbext_pk_Proc), 2);
    EXPECT_EQ(m.ProcBodyLine("Handle", vbext_pk_Proc), 4);

    // Read and written back through the model: every byte stays.
    ReplaceProcedure(m, handle, vbext_pk_Proc, Same);
    ASSERT_TRUE(vbe.SaveChanges().empty());
    EXPECT_EQ(dir.Read("Native.bas"), before);

    // A line after the whole declaration keeps the attribute where it was.
    ReplaceProcedure(m, handle, vbext_pk_Proc, [](const vb::String& code) {
        // The comment goes after the #End If that closes both declarations; the attribute stays
        // under the second declaration.
        return Replaced(code, "#End If\r\n#If DEBUG", "#End If\r\n    ' checked\r\n#If DEBUG");
    });
    ASSERT_TRUE(vbe.SaveChanges().empty());
    EXPECT_EQ(dir.Read("Native.bas"),
              Replaced(before, "#End If\r\n#If DEBUG", "#End If\r\n    ' checked\r\n#If DEBUG"));
}

namespace {

// A save in another process that has made its temporary beside `file` and
// written part of it, until it is killed. Gives the temporary's path.
class SaveInAnotherProcess {
public:
    // The child makes a SaveTemporary beside file, writes "partial" into it, sends its path and a
    // newline, then waits. It ends by _exit, which runs no destructors, so the child never removes
    // the temporary itself.
    explicit SaveInAnotherProcess(const fs::path& file) {
        int report[2], hold[2];
        if (::pipe(report) != 0 || ::pipe(hold) != 0) throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            SaveTemporary temp(file);
            const std::string line = temp.Path() + "\n";
            if (::write(temp.Descriptor(), "partial", 7) != 7 ||
                ::write(report[1], line.data(), line.size()) != ssize_t(line.size()))
                ::_exit(1);
            char c;
            while (::read(hold[0], &c, 1) != 0) { // until the parent goes
            }
            ::_exit(0);
        }
        ::close(report[1]);
        ::close(hold[0]);
        hold_ = hold[1];
        char c;
        // Temporary() stays empty when no path arrives; the test asserts against that.
        while (::read(report[0], &c, 1) == 1 && c != '\n')
            temporary_ += c;
        ::close(report[0]);
    }
    ~SaveInAnotherProcess() {
        Kill();
        ::close(hold_);
    }
    const fs::path& Temporary() const { return temporary_; }
    // Reaps the child so its process is gone before the test looks, and sets pid_ to 0 so a later
    // call does nothing.
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

private:
    pid_t pid_ = 0;
    int hold_ = -1;
    fs::path temporary_;
};

} // namespace

// A save killed between writing its temporary and renaming it leaves the
// temporary behind; the next save of that module removes it, and only it:
// not one that a save in another process is still writing, not those of
// other modules, not files that merely look alike.
TEST(Saving, ASaveRemovesTheTemporariesKilledSavesOfItsModuleLeft) {
    TempFolder dir(true);
    // One temporary of modUtil.bas stays with a live process; the other, and CItem.cls's, are left
    // by killed ones.
    SaveInAnotherProcess running(dir / "modUtil.bas");
    SaveInAnotherProcess killed(dir / "modUtil.bas");
    SaveInAnotherProcess otherModule(dir / "CItem.cls");
    ASSERT_FALSE(running.Temporary().empty());
    ASSERT_FALSE(killed.Temporary().empty());
    killed.Kill();
    otherModule.Kill();
    // Names near a temporary's: an extension after it, no leading dot, a '-' in the random part,
    // one character short; each must survive the save.
    const std::vector<std::string> lookAlikes = {".modUtil.bas.orig",
                                                 ".modUtil.bas.backup",
                                                 ".modUtil.bas.corvane-save-Ab3d9Z.txt",
                                                 "modUtil.bas.corvane-save-Ab3d9Z",
                                                 ".modUtil.bas.corvane-save-Ab-d9Z",
                                                 ".modUtil.bas.corvane-save-Ab3d9"};
    for (const std::string& name : lookAlikes)
        dir.Write(name, "mine");
    dir.Write("mine.txt", "mine");
    // Has a temporary's shape but is a second name of mine.txt, and the save leaves it too.
    ASSERT_EQ(
        ::link((dir / "mine.txt").c_str(), (dir / ".modUtil.bas.corvane-save-Linked").c_str()), 0);

    Environment vbe;
    vbe.Open(dir / "Shop.vbp");
    CodeModule& m = Component(vbe, "modUtil").CodeModule();
    m.InsertLines(1, "' first");
    ASSERT_TRUE(vbe.SaveChanges().empty());
    EXPECT_FALSE(fs::exists(killed.Temporary()));
    // The live process's temporary keeps its partial bytes, and the other module's leftover is not
    // this save's to remove.
    EXPECT_EQ(ReadFile(running.Temporary()), "partial");
    EXPECT_TRUE(fs::exists(otherModule.Temporary()));
    for (const std::string& name : lookAlikes)
        EXPECT_EQ(dir.Read(name), "mine") << name;
    EXPECT_TRUE(fs::exists(dir / ".modUtil.bas.corvane-save-Linked"));

    // Once that process is killed, the next save removes its temporary, and the module holds both
    // edits, the newest on top.
    running.Kill();
    m.InsertLines(1, "' second");
    ASSERT_TRUE(vbe.SaveChanges().empty());
    EXPECT_FALSE(fs::exists(running.Temporary()));
    EXPECT_EQ(dir.Read("modUtil.bas")
                  .rfind("Attribute VB_Name = \"modUtil\"\r\n' second\r\n' "
                         "first\r\n",
                         0),
              0u);
}
