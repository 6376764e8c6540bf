// Each build of the runtime library as a COM server: registration,
// creation, type library, every member by name, and slot order.

#include "ServerFixture.h"
#include "platform/com/ErrObject.h"
#include "platform/exceptions/Exceptions.h"
#include "platform/registry/Registry.h"
#include "runtime/client/ComCorvane.h"
#include "runtime/client/ComCorvaneA.h"

namespace servertest {
namespace {

using com::Variant;

// Opens the key under HKEY_CLASSES_ROOT for reading only. Any nonzero status counts as absent, and
// a key that opened is closed again.
bool ClassKeyExists(const std::string& key) {
    win::HKEY h = 0;
    if (win::RegOpenKeyEx(win::HKEY_CLASSES_ROOT, key.c_str(), 0, win::KEY_READ, &h) != 0)
        return false;
    win::RegCloseKey(h);
    return true;
}

// For each build: its registry keys exist, a created object and its type library describe that
// build, the library unloads once the object is released, and after unregistering, creation fails
// with error 429. Registration is restored for later tests because SetUp registers again.
TEST_F(ServerTest, EachBuildRegistersDescribesItselfAndUnregisters) {
    for (const auto& b : kBuilds) {
        const std::string classKey = "CLSID\\" + b.clsid.ToString();
        EXPECT_TRUE(ClassKeyExists(classKey + "\\InprocServer32")) << b.name;
        EXPECT_TRUE(ClassKeyExists(std::string(b.progId) + "\\CLSID")) << b.name;

        com::Object handler = com::CreateObject(b.progId);
        EXPECT_EQ(com::TypeName(handler), "CErrorHandler");
        const com::InterfaceInfo* info = nullptr;
        com::Check(handler->GetTypeInfo(&info));
        // The type library is reached through the interface's type info rather than loaded from a
        // file.
        const com::TypeLib& lib = *info->Library();
        EXPECT_EQ(lib.name, b.name);
        EXPECT_EQ(lib.description, b.description);
        EXPECT_EQ(lib.helpFile, "Corvane.chm");
        const com::ClassInfo& c = *lib.FindClass(b.clsid);
        EXPECT_TRUE(c.help.starts_with("The CErrorHandler Class provides the main interface"));
        EXPECT_EQ(c.events->Name(), "__CErrorHandler");
        for (const char* e : {"CorvaneBoundaryType", "CorvaneSeverityType", "CorvaneAPIReturnType",
                              "CorvaneRetryType"})
            EXPECT_TRUE(lib.FindEnum(e)) << b.name << " " << e;
        // The fourth constant of CorvaneAPIReturnType, at index 3, must be cvbAPIVoid with the
        // value 4.
        EXPECT_EQ(lib.FindEnum("CorvaneAPIReturnType")->constants[3],
                  (std::pair<std::string, std::int32_t>{"cvbAPIVoid", 4}));
        // The alias must be present exactly for the builds that name an earlier class.
        const bool hasAlias = !lib.aliases.empty() && lib.aliases[0].name == "CErrorHandler___v0";
        EXPECT_EQ(hasAlias, b.earlierClassName != nullptr) << b.name;
        for (const auto& m : info->Members())
            EXPECT_FALSE(m.help.empty()) << b.name << "." << m.name;

        // Releasing the last reference and freeing unused libraries must unload this build's
        // library.
        handler.reset();
        com::CoFreeUnusedLibraries();
        EXPECT_FALSE(Loaded(b.library)) << b.name;

        // Passing true unregisters, as the checks after it show: both the class key and the ProgID
        // key are gone.
        ASSERT_EQ(RegisterServer(b.library, true), com::S_OK) << b.name;
        EXPECT_FALSE(ClassKeyExists(classKey)) << b.name;
        EXPECT_FALSE(ClassKeyExists(b.progId)) << b.name;
        EXPECT_EQ(RaisedBy([&] { com::CreateObject(b.progId); }).Number, 429) << b.name;
    }
}

// Every listed member, called by name on each build; the settings read back
// what was stored, the methods do what the library promises.
TEST_F(ServerTest, LateBoundCallersReachEveryMemberByName) {
    // Each value is stored by name and then read back equal. The values carry explicit widths:
    // int16 for RetryInterval and RetryLimit, int32 for BaseErrorNumber. With BaseErrorNumber set
    // to 512, the later checks expect PropagateError and ForcePropagateError to raise 512 and
    // ThrowError to raise 513.
    struct Setting {
        const char* name;
        Variant value;
    } settings[] = {
        {"DebugMode", true},
        {"AllowRetry", false},
        {"CustomFrameCaption", "Frame"},
        {"ShowCustom", true},
        {"AllowRemarks", true},
        {"AutoRetry", true},
        {"RetryInterval", std::int16_t{7}},
        {"RetryLimit", std::int16_t{5}},
        {"ComponentName", "ServerTest"},
        {"LogFile", "ServerTest.log"},
        {"TraceFile", "ServerTest.trc"},
        {"DefaultErrorDescription", "Description"},
        {"DefaultErrorSuggestion", "Suggestion"},
        {"DefaultErrorNotes", "Notes"},
        {"Trace", false},
        {"TraceProcedures", false},
        {"TraceIndent", ".."},
        {"TraceEnterPrefix", ">"},
        {"TraceExitPrefix", "<"},
        {"BaseErrorNumber", std::int32_t{512}},
        {"UseMessageBox", true},
        {"Silent", true},
    };
    for (const auto& b : kBuilds) {
        SCOPED_TRACE(b.name);
        com::Object h = com::CreateObject(b.progId);
        for (const auto& s : settings) {
            h.Let(s.name, s.value);
            EXPECT_EQ(h.Get(s.name), s.value) << s.name;
        }
        for (const char* path : {"LogPath", "TracePath"}) {
            h.Let(path, folder_.string());
            EXPECT_EQ(h.Get(path).ToString(), folder_.string()) << path; // stored until Initialize
        }
        // CustomCaption and CustomToolTip are indexed. A put passes the index first and then the
        // value, and Get reads index 2 back.
        h.Invoke(h.IdOf("CustomCaption"), com::DISPATCH_PROPERTYPUT,
                 std::array<Variant, 2>{std::int16_t{2}, "Two"});
        h.Invoke(h.IdOf("CustomToolTip"), com::DISPATCH_PROPERTYPUT,
                 std::array<Variant, 2>{std::int16_t{2}, "Tip"});
        EXPECT_EQ(h.Get("CustomCaption", std::int16_t{2}).ToString(), "Two");
        EXPECT_EQ(h.Get("CustomToolTip", std::int16_t{2}).ToString(), "Tip");
        h.Let("AutoRetry", false); // a silent automatic retry would wait RetryInterval
        // Setting ErrorClient to an empty object reads back as Nothing.
        h.Set("ErrorClient", com::Object());
        EXPECT_TRUE(h.Get("ErrorClient").ToObject().IsNothing());

        h.Call("Initialize");
        vb::ErrObject failed{5, "Src", "Failed", {}, 0, 12, 0};
        EXPECT_EQ(h.Call("HandleError", com::ErrObjectFor(failed), "MTest", "Run", "",
                         cvnBoundaryNone, cvnSeverityNormal, cvnRetryLine)
                      .ToInteger(),
                  0); // silent, retries used up: nothing decided
        // Neither propagation call returns normally; both raise the BaseErrorNumber value.
        EXPECT_EQ(RaisedBy([&] { h.Call("PropagateError", cvnBoundaryNone); }).Number, 512);
        EXPECT_EQ(RaisedBy([&] { h.Call("ForcePropagateError"); }).Number, 512);
        vb::ErrObject thrown = RaisedBy([&] { h.Call("ThrowError", 1000, "Mine", "Thrown"); });
        EXPECT_EQ(thrown.Number, 513);
        EXPECT_EQ(thrown.Description, "Throwing Error");

        vb::ErrObject api{};
        // After CacheAPIError stores 234, APIReturnValue reads back 234 and LastAPIError reads 0.
        // CheckAPIReturnValue with only the value 2 raises error 1.
        h.Call("HandleAPIError", com::ErrObjectFor(api), cvnAPIBool, 1);
        h.Call("CacheAPIError", com::ErrObjectFor(api), cvnAPILong, 234);
        h.Call("CheckAPIReturnValue", 2, 234);
        h.Call("CheckLastAPIError", 0);
        EXPECT_EQ(h.Call("APIReturnValue").ToLong(), 234);
        EXPECT_EQ(h.Call("LastAPIError").ToLong(), 0);
        EXPECT_EQ(RaisedBy([&] { h.Call("CheckAPIReturnValue", 2); }).Number, 1);

        vb::ErrObject inlineErr{53, "Corvane", "File not found", {}, 0, 120, 0};
        // The cached inline error reads back as 53, and CheckInlineError with 53 among its
        // arguments returns normally.
        h.Call("CacheInlineError", com::ErrObjectFor(inlineErr));
        EXPECT_EQ(h.Call("InlineError").ToLong(), 53);
        h.Call("CheckInlineError", 76, 53);
        // No exception has been handled yet, so the kept exception code is 0.
        EXPECT_EQ(h.Call("LastExceptionCode").ToLong(), 0);
        // Outside an exception filter there is no exception to hand over.
        EXPECT_EQ(RaisedBy([&] { h.Call("HandleException", 0); }).Number, 5);

        h.Call("TraceEnter", "MTest", "Run");
        h.Call("TraceExit", "MTest", "Run");
        h.Call("TraceString", "traced");
        h.Call("LogString", "logged by name");
        h.Call("LogData", std::int32_t{42}, "text");
        // The log holds the LogString text, the HandleError description line and the LogData text.
        // It is then deleted so the next build, which uses the same component name, starts a fresh
        // file.
        const std::string log = Log();
        EXPECT_NE(log.find("logged by name"), std::string::npos);
        EXPECT_NE(log.find("Err.Description  = Failed"), std::string::npos);
        EXPECT_NE(log.find("text"), std::string::npos);
        std::filesystem::remove(folder_ / "ServerTest.log");
    }
}

// Late binding inside an exception filter: HandleException takes the
// exception being filtered and raises it named, with the build's own name.
TEST_F(ServerTest, HandleExceptionByNameRaisesTheFilteredException) {
    // Static so that the captureless filter lambda can reach it. It points at each build's handler
    // in turn and is reset to null after the loop.
    static com::Object* handler = nullptr;
    auto filter = [](win::EXCEPTION_POINTERS*) -> std::int32_t {
        return handler->Call("HandleException", 0).ToLong();
    };
    win::ScopedExceptionFilter installed;
    installed.Install(filter);
    for (const auto& b : kBuilds) {
        com::Object h = NewHandler(b);
        handler = &h;
        // The access violation passes through the filter into HandleException. That raises 32008
        // with the build's name as Source and the exception's name as Description, while
        // LastExceptionCode keeps the raw code.
        vb::ErrObject err =
            RaisedBy([] { win::RaiseException(win::EXCEPTION_ACCESS_VIOLATION, 0, 0, nullptr); });
        EXPECT_EQ(err.Number, 32008) << b.name;
        EXPECT_EQ(err.Source, b.name);
        EXPECT_EQ(err.Description, "EXCEPTION_ACCESS_VIOLATION");
        EXPECT_EQ(static_cast<std::uint32_t>(h.Call("LastExceptionCode").ToLong()),
                  win::EXCEPTION_ACCESS_VIOLATION);
    }
    handler = nullptr;
}

// Raises a division by zero for a filter that hands it to a new handler of
// interface I, all early-bound; returns the code the handler kept.
template <class I> std::int32_t ExceptionCodeEarlyBound(const std::filesystem::path& folder) {
    // All calls go through I's own slots, and each HRESULT is checked.
    com::Ptr<I> h = com::CreateInstance<I>(I::Build::kCErrorHandler);
    com::Check(h->let_Silent(true));
    com::Check(h->let_ComponentName("EarlyBound"));
    com::Check(h->let_LogPath(folder.string()));
    com::Check(h->Initialize());
    // Each instantiation of the template has its own static, so the captureless filter reaches the
    // handler made by this call.
    static I* current = nullptr;
    current = h.get();
    win::ScopedExceptionFilter filter;
    filter.Install([](win::EXCEPTION_POINTERS* p) -> std::int32_t {
        std::int32_t result = 0;
        // The interface takes this parameter as an int32 pointer, so the exception pointers are
        // passed through a cast.
        com::Check(current->HandleException(reinterpret_cast<std::int32_t*>(p), &result));
        return result;
    });
    EXPECT_EQ(RaisedBy([] {
                  win::RaiseException(win::EXCEPTION_INT_DIVIDE_BY_ZERO, 0, 0, nullptr);
              }).Number,
              32008);
    std::int32_t code = 0;
    // Read after RaisedBy returns, that is, after the filter has run HandleException.
    com::Check(h->LastExceptionCode(&code));
    return code;
}

// A client compiled against a build finds each member at that build's slot.
TEST_F(ServerTest, EarlyBoundClientsFindLastExceptionCodeAtTheirBuildsSlot) {
    // The slot right after IDispatch::Invoke, where the interface's own members begin.
    const int firstSlot = com::detail::SlotOf(&com::IDispatch::Invoke) + 1;
    const auto& a = corvane::CorvaneA::_CErrorHandler::Info().Members();
    // In CorvaneA, LastExceptionCode is the member at index 19, so it sits at firstSlot + 19.
    EXPECT_EQ(a[19].name, "LastExceptionCode"); // the twentieth after IDispatch
    EXPECT_EQ(a[19].slot, firstSlot + 19);
    const auto& plain = corvane::Corvane::_CErrorHandler::Info().Members();
    // Keeps the index of the AllowRetry get. LastExceptionCode must follow it directly: if the get
    // is at index 30, LastExceptionCode is at index 31 in slot firstSlot + 31.
    std::size_t allowRetryGet = 0;
    for (std::size_t i = 0; i < plain.size(); ++i)
        if (plain[i].name == "AllowRetry" && plain[i].kind == com::MemberKind::Get)
            allowRetryGet = i;
    EXPECT_EQ(plain[allowRetryGet - 1].name, "AllowRetry"); // its let comes first
    EXPECT_EQ(plain[allowRetryGet + 1].name, "LastExceptionCode");
    EXPECT_EQ(plain[allowRetryGet + 1].slot, firstSlot + int(allowRetryGet) + 1);

    // Through its own slots each library records the exception and gives
    // its code back.
    EXPECT_EQ(ExceptionCodeEarlyBound<corvane::CorvaneA::_CErrorHandler>(folder_),
              std::int32_t(win::EXCEPTION_INT_DIVIDE_BY_ZERO));
    // Through both interfaces' slots, the handler keeps the divide-by-zero code and returns it.
    EXPECT_EQ(ExceptionCodeEarlyBound<corvane::Corvane::_CErrorHandler>(folder_),
              std::int32_t(win::EXCEPTION_INT_DIVIDE_BY_ZERO));
}

} // namespace
} // namespace servertest
