/*
 * Tests of opening groups and project files through Environment: which projects and components
 * load and in what order, how malformed, repeated, unreadable or non-project files become load
 * issues with a file, a line and a message, and which requests on a component then fail with which
 * VB error number. Each test builds its own TempFolder; those made with true open Shop.vbg and
 * Shop.vbp without writing them, so that folder already holds them. Every collection is 1-based,
 * and an Item past Count raises error 9. The save tests check that a file the model did not
 * understand is written back byte for byte.
 */
#include "TestSupport.h"
#include "platform/vbide/model/Environment.h"
#include "platform/vbide/model/FileIO.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <tuple>

using namespace vbide;
using vbide_test::ErrorOf;
using vbide_test::ReadFile;
using vbide_test::TempFolder;

namespace fs = std::filesystem;

namespace {

// Finds a component by exact name with a linear scan of the 1-based components of the given
// project. A missing name throws std::runtime_error, not a vb::Error, so a wrong fixture shows up
// as a test exception rather than as one of the error numbers the tests check.
VBComponent& Component(VBE& vbe, int project, const vb::String& name) {
    auto& components = vbe.VBProjects().Item(project).VBComponents();
    for (int i = 1; i <= components.Count(); ++i)
        if (components.Item(i).Name() == name) return components.Item(i);
    throw std::runtime_error("no component " + name);
}

} // namespace

TEST(Projects, AGroupOpensItsProjectsInOrderWithTheirComponents) {
    TempFolder dir(true);
    Environment vbe;
    // Open returns how many projects this call added; the group lists two, so the result is 2.
    EXPECT_EQ(vbe.Open(dir / "Shop.vbg"), 2);
    // gtest evaluates the streamed message only when the check fails, so front() is called only on
    // a list that is not empty.
    EXPECT_TRUE(vbe.LoadIssues().empty()) << vbe.LoadIssues().front().message;

    auto& projects = vbe.VBProjects();
    ASSERT_EQ(projects.Count(), 2);
    EXPECT_EQ(projects.Item(1).Name(), "Shop");
    EXPECT_EQ(projects.Item(1).Type(), vbext_pt_StandardExe);
    // FileName is the path the project was opened from, joined onto the temporary folder.
    EXPECT_EQ(projects.Item(1).FileName(), (dir / "Shop.vbp").string());
    EXPECT_EQ(projects.Item(2).Name(), "ShopLib");
    EXPECT_EQ(projects.Item(2).Type(), vbext_pt_ActiveXDll);

    // The expected components in listing order. A form or user control has its binary companion
    // file as file 2 and a designer ID; the other types have one file and an empty designer.
    struct Row {
        std::string name;
        vbext_ComponentType type;
        std::vector<std::string> files;
        std::string designer;
    } rows[] = {
        {"frmMain", vbext_ct_VBForm, {"frmMain.frm", "frmMain.frx"}, "VB.Form"},
        {"modUtil", vbext_ct_StdModule, {"modUtil.bas"}, ""},
        {"CItem", vbext_ct_ClassModule, {"CItem.cls"}, ""},
        {"ucGauge", vbext_ct_UserControl, {"ucGauge.ctl", "ucGauge.ctx"}, "VB.UserControl"},
        {"Shop", vbext_ct_ResFile, {"Shop.res"}, ""},
        {"ReadMe", vbext_ct_RelatedDocument, {"ReadMe.txt"}, ""},
    };
    auto& components = projects.Item(1).VBComponents();
    ASSERT_EQ(components.Count(), 6);
    for (int i = 1; i <= 6; ++i) {
        const Row& row = rows[i - 1];
        VBComponent& c = components.Item(i);
        EXPECT_EQ(c.Name(), row.name);
        EXPECT_EQ(c.Type(), row.type) << row.name;
        // ASSERT rather than EXPECT, so that the FileNames loop below never asks for more files
        // than the component has.
        ASSERT_EQ(c.FileCount(), static_cast<int>(row.files.size())) << row.name;
        for (size_t f = 0; f < row.files.size(); ++f)
            EXPECT_EQ(c.FileNames(static_cast<std::int16_t>(f + 1)), (dir / row.files[f]).string());
        EXPECT_EQ(c.DesignerID(), row.designer) << row.name;
    }
    // frmMain has two files, so file 3 is out of range, and with six components Item(7) is too;
    // both raise 9.
    EXPECT_EQ(ErrorOf([&] { components.Item(1).FileNames(3); }), 9);
    EXPECT_EQ(ErrorOf([&] { components.Item(7); }), 9);
}

TEST(Projects, OpeningTheSameProjectTwiceAddsItOnce) {
    TempFolder dir(true);
    Environment vbe;
    vbe.Open(dir / "ShopLib" / "ShopLib.vbp");
    // ShopLib is already open from its own project file, so the group adds only Shop and returns
    // 1, and ShopLib keeps index 1.
    EXPECT_EQ(vbe.Open(dir / "Shop.vbg"), 1);
    EXPECT_EQ(vbe.VBProjects().Item(1).Name(), "ShopLib");
}

TEST(Projects, ClassInstancingComesFromTheHeaderAndAttributes) {
    TempFolder dir(true);
    Environment vbe;
    vbe.Open(dir / "Shop.vbg");
    struct Case {
        const char* name;
        Instancing instancing;
    } cases[] = {
        {"CPrivate", Instancing::Private},  {"CNotCreatable", Instancing::PublicNotCreatable},
        {"CSingle", Instancing::SingleUse}, {"CGlobalSingle", Instancing::GlobalSingleUse},
        {"CMulti", Instancing::MultiUse},   {"CGlobalMulti", Instancing::GlobalMultiUse},
    };
    for (const auto& c : cases) {
        // Properties return a variant; Instancing is stored as an int32 holding the enum value.
        auto value = Component(vbe, 2, c.name).Properties().Item("Instancing").Value();
        EXPECT_EQ(std::get<std::int32_t>(value), static_cast<std::int32_t>(c.instancing)) << c.name;
    }
    // A standard module has no Instancing property, so the lookup raises 5.
    EXPECT_EQ(ErrorOf([&] { Component(vbe, 1, "modUtil").Properties().Item("Instancing"); }), 5);
}

TEST(Projects, DesignerControlsListEveryBlockAndEachArrayElement) {
    TempFolder dir(true);
    Environment vbe;
    vbe.Open(dir / "Shop.vbp");
    auto& controls = Component(vbe, 1, "frmMain").VBControls();
    std::vector<std::string> names;
    for (int i = 1; i <= controls.Count(); ++i)
        names.push_back(std::get<vb::String>(controls.Item(i).Properties().Item("Name").Value()));
    EXPECT_EQ(names, (std::vector<std::string>{"fraOrder", "txtQty", "cmdAction", "cmdAction",
                                               "lvwItems", "mnuFile", "mnuFileExit"}));
    // Item(3) is the second cmdAction, the element whose Index is 1.
    EXPECT_EQ(std::get<std::int32_t>(controls.Item(3).Properties().Item("Index").Value()), 1);

    // A module or class has no designer, so VBControls raises 91 for both.
    EXPECT_EQ(ErrorOf([&] { Component(vbe, 1, "modUtil").VBControls(); }), 91);
    EXPECT_EQ(ErrorOf([&] { Component(vbe, 1, "CItem").VBControls(); }), 91);
}

TEST(Projects, ComponentsWithoutUsableCodeFailTheirCodeModuleRequest) {
    TempFolder dir(true);
    dir.Write("Broken.frm",
              "VERSION 5.00\r\nBegin VB.Form Broken\r\n   Begin VB.Label L\r\nEnd\r\n");
    dir.Write("Shop.vbp", dir.Read("Shop.vbp") + "Form=Broken.frm\r\nModule=Gone; Gone.bas\r\n");
    // Settings after a [section] are not components.
    Environment vbe;
    vbe.Open(dir / "Shop.vbp");
    auto& components = vbe.VBProjects().Item(1).VBComponents();
    EXPECT_EQ(components.Count(), 6);

    dir.Write("Other.vbp",
              "Type=Exe\r\nForm=Broken.frm\r\nModule=Gone; Gone.bas\r\nName=\"Other\"\r\n");
    vbe.Open(dir / "Other.vbp");
    auto& other = vbe.VBProjects().Item(2).VBComponents();
    struct Case {
        VBComponent& component;
        int number;
    } cases[] = {
        {Component(vbe, 1, "Shop"), 91},
        {Component(vbe, 1, "ReadMe"), 91},
        {other.Item(1), 5},
        {other.Item(2), 53},
    };
    for (auto& c : cases) {
        try {
            // Each case must throw; ADD_FAILURE runs only when CodeModule returns normally.
            c.component.CodeModule();
            ADD_FAILURE() << c.component.Name();
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number(), c.number) << c.component.Name();
            EXPECT_EQ(e.err().Source, "VBIDE");
            EXPECT_FALSE(e.err().Description.empty());
        }
    }
    // A listed file that is missing still gives a component, named as the project lists it.
    EXPECT_EQ(other.Item(2).Name(), "Gone");
    EXPECT_EQ(ErrorOf([&] { other.Item(1).VBControls(); }), 5);

    // Both failures are load issues with file and line.
    ASSERT_EQ(vbe.LoadIssues().size(), 2u);
    EXPECT_EQ(vbe.LoadIssues()[0].file, dir / "Broken.frm");
    EXPECT_EQ(vbe.LoadIssues()[0].line, 2); // the Begin that never ends
    EXPECT_EQ(vbe.LoadIssues()[1].file, dir / "Other.vbp");
    EXPECT_EQ(vbe.LoadIssues()[1].line, 3);
}

TEST(Projects, MalformedProjectAndGroupFilesLoadWhatTheyCan) {
    TempFolder dir(true);
    dir.Write("Odd.vbp", "Type=Exe\r\nWhatever\r\nModule=modUtil; modUtil.bas\r\nUnknownKey=1\r\n");
    dir.Write("Odd.vbg", "not a group\r\nProject=Missing.vbp\r\nProject=Odd.vbp\r\n");
    Environment vbe;
    EXPECT_EQ(vbe.Open(dir / "Odd.vbg"), 1);
    EXPECT_EQ(vbe.VBProjects().Item(1).Name(), "Odd");
    EXPECT_EQ(vbe.VBProjects().Item(1).VBComponents().Count(), 1);
    std::vector<std::pair<std::string, int>> issues;
    for (const auto& i : vbe.LoadIssues())
        issues.emplace_back(i.file.filename().string(), i.line);
    EXPECT_EQ(issues, (std::vector<std::pair<std::string, int>>{
                          {"Odd.vbg", 1}, {"Odd.vbg", 2}, {"Odd.vbp", 2}}));
    // Opening a file that does not exist adds nothing, returns 0 and appends its issue after the
    // earlier ones.
    EXPECT_EQ(vbe.Open(dir / "Nothing.vbp"), 0);
    EXPECT_EQ(vbe.LoadIssues().back().file, dir / "Nothing.vbp");
}

// A module, a form or any other file given as a project says so, once,
// rather than what its lines are not.
TEST(Projects, AFileThatIsNotAProjectIsReportedAsSuch) {
    TempFolder dir(true);
    dir.Write("Odd.vbg", "VBGROUP 5.0\r\nProject=CItem.cls\r\nProject=Shop.vbp\r\n");
    Environment vbe;
    EXPECT_EQ(vbe.Open(dir / "modUtil.bas"), 0);
    EXPECT_EQ(vbe.Open(dir / "frmMain.frm"), 0);
    EXPECT_EQ(vbe.Open(dir / "Odd.vbg"), 1);
    std::vector<std::tuple<fs::path, int, std::string>> issues;
    for (const auto& i : vbe.LoadIssues())
        issues.emplace_back(i.file, i.line, i.message);
    EXPECT_EQ(issues, (std::vector<std::tuple<fs::path, int, std::string>>{
                          {dir / "modUtil.bas", 0, "not a project file"},
                          {dir / "frmMain.frm", 0, "not a project file"},
                          {dir / "Odd.vbg", 2,
                           "not a project file: '" + (dir / "CItem.cls").string() + "'"}}));
}

// A project file that repeats a listing, however often and in whatever
// spelling, loads the file once and says so once.
TEST(Projects, AFileListedMoreThanOnceIsLoadedAndReportedOnce) {
    TempFolder dir(true);
    std::string project = "Type=Exe\r\nClass=CItem; CItem.cls\r\n";
    for (int i = 0; i < 20'000; ++i)
        project += "Module=modUtil; modUtil.bas\r\n";
    project += "Module=Util; .\\MODUTIL.BAS\r\nModule=Gone; Gone.bas\r\nModule=Gone; gone.bas\r\n"
               "Class=CItem; CItem.cls\r\n";
    dir.Write("Many.vbp", project);
    Environment vbe;
    vbe.Open(dir / "Many.vbp");
    auto& components = vbe.VBProjects().Item(1).VBComponents();
    ASSERT_EQ(components.Count(), 3);
    EXPECT_EQ(components.Item(2).Name(), "modUtil");
    // The first listing gives each file its name and place: modUtil stays modUtil, not Util.
    EXPECT_EQ(components.Item(3).Name(), "Gone");
    std::vector<std::pair<int, std::string>> issues;
    for (const auto& i : vbe.LoadIssues())
        issues.emplace_back(i.line, i.message);
    // The duplicate report comes at the line of the second listing and counts every spelling:
    // 20000 plain listings plus the upper-case one is 20001. The missing file is reported once, at
    // its first listing, ahead of the duplicate summaries.
    EXPECT_EQ(issues, (std::vector<std::pair<int, std::string>>{
                          {20'004, "file not found: 'Gone.bas'"},
                          {4, "'modUtil.bas' is listed 20001 times; it is loaded once"},
                          {20'005, "'Gone.bas' is listed 2 times; it is loaded once"},
                          {20'006, "'CItem.cls' is listed 2 times; it is loaded once"}}));
}

TEST(Projects, PathsInProjectFilesAreWindows1252AndIgnoreCase) {
    // Without true the folder starts empty.
    TempFolder dir;
    dir.Write("sub/gr\xc3\xb6\xc3\x9f"
              "e.bas",
              "Attribute VB_Name = \"M\"\r\n"); // UTF-8 on disk
    // The same path as above, but in Windows-1252 bytes, upper case and with a backslash, and it
    // still matches the file on disk.
    dir.Write("P.vbp", "Type=Exe\r\nModule=M; SUB\\GR\xd6\xdf"
                       "E.BAS\r\n"); // Windows-1252
    Environment vbe;
    vbe.Open(dir / "P.vbp");
    EXPECT_TRUE(vbe.LoadIssues().empty());
    VBComponent& c = vbe.VBProjects().Item(1).VBComponents().Item(1);
    // FileNames gives the case the file has on disk, with forward slashes, in Windows-1252 bytes.
    EXPECT_EQ(c.FileNames(1), dir.Dir().string() + "/sub/gr\xf6\xdf"
                                                   "e.bas");
    // A module holding only its VB_Name attribute has no code lines, since attribute lines are not
    // counted.
    EXPECT_EQ(c.CodeModule().CountOfLines(), 0);
}

TEST(Projects, MalformedComponentFilesLoadWhatTheyCanAndAreNotChanged) {
    std::string huge = "' " + std::string(2'000'000, 'x');
    std::string junk;
    // Every byte is between 1 and 255 and never zero; for example i = 1 gives 37 % 255 + 1 = 38.
    for (int i = 1; i < 4000; ++i)
        junk += static_cast<char>((i * 37) % 255 + 1);
    struct Case {
        const char* what;
        std::string bytes;
        int issueLine; // 0: loads cleanly, or with one issue about the whole file when not editable
        bool editable;
    } cases[] = {
        {"a huge line", "Attribute VB_Name = \"M\"\r\n" + huge + "\r\nSub A()\r\nEnd Sub\r\n", 0,
         true},
        {"binary junk", junk, -1, false},
        {"a procedure without End", "Attribute VB_Name = \"M\"\r\nSub A()\r\n  x = 1\r\n", 2,
         false},
        {"a module attribute among the code",
         "Attribute VB_Name = \"M\"\r\nSub A()\r\nEnd Sub\r\nAttribute VB_Exposed = False\r\n", 4,
         false},
        {"an attribute inside a body",
         "Attribute VB_Name = \"M\"\r\nSub A()\r\n  x = 1\r\nAttribute A.VB_Description = "
         "\"d\"\r\nEnd Sub",
         4, false},
        {"its Attribute VB_Name line below the code",
         "Sub A()\r\nEnd Sub\r\nAttribute VB_Name = \"M\"\r\n", 3, false},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        dir.Write("M.bas", c.bytes);
        dir.Write("P.vbp", "Type=Exe\r\nModule=M; M.bas\r\n");
        Environment vbe;
        vbe.Open(dir / "P.vbp");
        // An issueLine of -1 puts no expectation on the issues or on editability; it only checks
        // that the file is read and saved unchanged.
        if (c.issueLine == 0 && c.editable) {
            EXPECT_TRUE(vbe.LoadIssues().empty()) << c.what;
        } else if (c.issueLine >= 0) {
            ASSERT_FALSE(vbe.LoadIssues().empty()) << c.what;
            EXPECT_EQ(vbe.LoadIssues()[0].line, c.issueLine) << c.what;
        }
        CodeModule& m = vbe.VBProjects().Item(1).VBComponents().Item(1).CodeModule();
        // Reading every line must work even for a file that cannot be edited.
        m.Lines(1, m.CountOfLines());
        // edited is true only when InsertLines raised no error.
        bool edited = ErrorOf([&] { m.InsertLines(1, "' x"); }) == 0;
        if (c.issueLine >= 0) {
            EXPECT_EQ(edited, c.editable) << c.what;
        }
        EXPECT_TRUE(vbe.SaveChanges().empty()) << c.what;
        // Only the added line differs; a file that was not understood is untouched.
        std::string saved = dir.Read("M.bas");
        // The saved file grows exactly when the insert succeeded.
        EXPECT_EQ(saved.size() > c.bytes.size(), edited) << c.what;
        if (!edited) {
            EXPECT_EQ(saved, c.bytes) << c.what;
        }
    }
}

// A project may list any file. One that is not a module VB opens is shown,
// with one load line saying why, and never written to: a file with a header
// that does not begin its attributes with VB_Name, a file without one whose
// code does not read as VB, and a module behind a byte-order mark.
TEST(Projects, AListedFileThatIsNotAModuleIsShownButNotChanged) {
    TempFolder dir(true);
    const std::string notCode = "not a Visual Basic module (this line is not Visual Basic code)";
    const struct {
        const char* file;
        std::string bytes;
        int line;
        std::string why;
    } files[] = {
        {"build.sh", "#!/bin/sh\nSub() { echo \"End Sub\"; }\nexit 0\n", 1, notCode},
        {"data.csv", "Name,Value\r\nSub A(),1\r\nEnd Sub,2\r\n", 1, notCode},
        {"Shop.rc",
         "#include \"resource.h\"\r\nIDD_ABOUT DIALOG 0, 0, 186, 95\r\nBEGIN\r\n"
         "    DEFPUSHBUTTON \"OK\",IDOK,129,7,50,14\r\nEND\r\n",
         1, notCode},
        {"Notes.txt", "' Notes\r\nOption Explicit is required in every module.\r\n", 2, notCode},
        {"NoName.cls",
         "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1\r\nEND\r\n"
         "Attribute VB_Exposed = False\r\nSub A()\r\nEnd Sub\r\n",
         0, "not a Visual Basic module (it does not begin with its 'Attribute VB_Name' line)"},
        {"Marked.bas",
         "\xEF\xBB\xBF"
         "Attribute VB_Name = \"Marked\"\r\nSub A()\r\nEnd Sub\r\n",
         0, "not a Visual Basic module (it begins with a UTF-8 byte-order mark)"},
        {"MarkedGen.bas",
         "\xEF\xBB\xBF"
         "Option Explicit\r\nSub A()\r\nEnd Sub\r\n",
         0, "not a Visual Basic module (it begins with a UTF-8 byte-order mark)"},
    };
    std::string project = "Type=Exe\r\n";
    std::vector<std::tuple<fs::path, int, std::string>> expected;
    for (const auto& f : files) {
        dir.Write(f.file, f.bytes);
        // A .cls file is listed as a Class, anything else as a Module, named by its file stem.
        project += std::string(fs::path(f.file).extension() == ".cls" ? "Class=" : "Module=") +
                   fs::path(f.file).stem().string() + "; " + f.file + "\r\n";
        expected.emplace_back(dir / f.file, f.line, f.why);
    }
    const int refused = static_cast<int>(std::size(files));
    dir.Write("P.vbp", project + "Module=modUtil; modUtil.bas\r\nClass=CItem; CItem.cls\r\n"
                                 "Form=frmMain.frm\r\n");
    Environment vbe;
    vbe.Open(dir / "P.vbp");
    std::vector<std::tuple<fs::path, int, std::string>> issues;
    for (const auto& i : vbe.LoadIssues())
        issues.emplace_back(i.file, i.line, i.message);
    EXPECT_EQ(issues, expected);
    auto& components = vbe.VBProjects().Item(1).VBComponents();
    // The refused files come first, followed by the three fixture modules.
    ASSERT_EQ(components.Count(), refused + 3);
    for (int i = 1; i <= refused; ++i) {
        VBComponent& c = components.Item(i);
        SCOPED_TRACE(c.Name());
        CodeModule& m = c.CodeModule();
        try {
            m.InsertLines(1, "' x");
            ADD_FAILURE() << "edited";
        } catch (const vb::Error& e) {
            // Editing a refused file raises 70, and the message names its file.
            EXPECT_EQ(e.number(), 70);
            EXPECT_EQ(e.err().Description,
                      "Not a Visual Basic module, so not changed: '" + c.FileNames(1) + "'");
        }
    }
    // A refused file still takes its name from the project listing.
    EXPECT_EQ(components.Item(1).Name(), "build");
    // The modules VB saved are edited as always.
    for (int i = refused + 1; i <= refused + 3; ++i)
        components.Item(i).CodeModule().InsertLines(1, "' x");
    EXPECT_TRUE(vbe.SaveChanges().empty());
    for (const auto& f : files)
        EXPECT_EQ(dir.Read(f.file), f.bytes) << f.file;
    // The line inserted into CItem follows a line break, since the class header stays above it.
    EXPECT_NE(dir.Read("CItem.cls").find("\r\n' x\r\n"), std::string::npos);
}

// A module a code generator wrote without any header or attribute line is a
// module like any other: named as the project lists it, edited, and saved
// with nothing but the edit changed, whatever its line ends.
TEST(Projects, AModuleWithoutItsAttributeLinesIsEditedLikeAnyOther) {
    const std::string generated =
        ReadFile(fs::path(VBIDE_FIXTURES) / "Generated" / "modWireFormat.bas");
    std::string unix = generated;
    // The same module with LF line ends only.
    std::erase(unix, '\r');
    // The third input ends without a line break.
    for (const std::string& bytes : {generated, unix, std::string("Sub Main()\r\nEnd Sub")}) {
        TempFolder dir;
        dir.Write("wire_format.bas", bytes);
        dir.Write("P.vbp", "Type=Exe\r\nModule=WireFormat; wire_format.bas\r\n");
        Environment vbe;
        vbe.Open(dir / "P.vbp");
        EXPECT_TRUE(vbe.LoadIssues().empty()) << vbe.LoadIssues().front().message;
        VBComponent& c = vbe.VBProjects().Item(1).VBComponents().Item(1);
        EXPECT_EQ(c.Name(), "WireFormat");
        CodeModule& m = c.CodeModule();
        EXPECT_EQ(m.Lines(1, 1), bytes.substr(0, bytes.find_first_of("\r\n")));
        m.InsertLines(1, "' x");
        EXPECT_TRUE(vbe.SaveChanges().empty());
        // An inserted line takes the file's own line end: LF for the unix copy, CRLF for the other
        // two.
        const std::string newLine = bytes.find("\r\n") != std::string::npos ? "\r\n" : "\n";
        // The new line is placed before the unchanged bytes; for the third input this gives "'
        // x\r\nSub Main()\r\nEnd Sub".
        EXPECT_EQ(dir.Read("wire_format.bas"), "' x" + newLine + bytes);
    }
}

// Files that are not regular files, or too large, are load issues at once:
// opening a FIFO must not wait for a writer, nor a large file fill memory.
TEST(Projects, OnlyRegularFilesOfSensibleSizeAreRead) {
    TempFolder dir;
    // A FIFO would block a plain read until a writer appears.
    ASSERT_EQ(mkfifo((dir / "Pipe.vbp").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((dir / "Pipe.bas").c_str(), 0600), 0);
    // /dev/zero is a device, not a regular file, and never ends.
    dir.Write("P.vbp", "Type=Exe\r\nModule=Pipe; Pipe.bas\r\nModule=Null; /dev/zero\r\n");
    // The file is kMaxProjectFileSize plus the 10 bytes of its first line, so it is over the
    // limit.
    dir.Write("Big.vbp", "Type=Exe\r\n" + std::string(kMaxProjectFileSize, '\''));
    Environment vbe;
    EXPECT_EQ(vbe.Open(dir / "Pipe.vbp"), 0);
    // P.vbp itself loads, and both of its components are kept although their files were refused.
    EXPECT_EQ(vbe.Open(dir / "P.vbp"), 1);
    EXPECT_EQ(vbe.Open(dir / "Big.vbp"), 0);
    std::vector<std::pair<std::string, std::string>> issues;
    for (const auto& i : vbe.LoadIssues())
        issues.emplace_back(i.file.filename().string(), i.message);
    EXPECT_EQ(issues, (std::vector<std::pair<std::string, std::string>>{
                          {"Pipe.vbp", "cannot be read (not a regular file)"},
                          {"Pipe.bas", "not a regular file"},
                          {"zero", "not a regular file"},
                          {"Big.vbp", "cannot be read (larger than 4 MB)"}}));
    auto& components = vbe.VBProjects().Item(1).VBComponents();
    // A component whose file was refused raises 75 when its code module is requested.
    EXPECT_EQ(ErrorOf([&] { components.Item(1).CodeModule(); }), 75);
    EXPECT_EQ(ErrorOf([&] { components.Item(2).CodeModule(); }), 75);
}

// A damaged project file is reported readably: the first hundred problems
// of the file, how many more there were, and no message longer than a line.
TEST(Projects, ManyOrLongProblemsOfOneFileAreCappedAndClipped) {
    TempFolder dir;
    // A project type of a million characters, far longer than any issue message.
    std::string project = "Type=" + std::string(1'000'000, 'X') + "\r\n";
    // Together with the bad type these lines make 251 issues for this file.
    for (int i = 0; i < 250; ++i)
        project += "no key here\r\n";
    dir.Write("Damaged.vbp", project);
    // Fine.vbp has one keyless line, its only issue.
    dir.Write("Fine.vbp", "Whatever\r\nType=Exe\r\n");
    Environment vbe;
    vbe.Open(dir / "Damaged.vbp");
    vbe.Open(dir / "Fine.vbp");
    const auto& issues = vbe.LoadIssues();
    // The first 100 issues of Damaged.vbp, a summary of the rest, and the one issue of Fine.vbp.
    ASSERT_EQ(issues.size(), 102u);
    EXPECT_EQ(issues[0].line, 1);
    // Long messages are cut to kMaxLength, and the last byte is the 0x85 marker that also starts
    // the summary.
    EXPECT_EQ(issues[0].message.size(), LoadIssueList::kMaxLength);
    EXPECT_TRUE(issues[0].message.starts_with("an unknown project type 'XXX"));
    EXPECT_EQ(issues[0].message.back(), '\x85');
    EXPECT_EQ(issues[99].line, 100);
    EXPECT_EQ(issues[100].file, dir / "Damaged.vbp");
    EXPECT_EQ(issues[100].line, 0);
    EXPECT_EQ(issues[100].message, "\x85 and 151 more"); // of 251
    EXPECT_EQ(issues[101].file, dir / "Fine.vbp");       // other files have their own count
    EXPECT_EQ(issues[101].line, 1);
}
