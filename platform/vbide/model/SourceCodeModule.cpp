/*
 * Serves a code module from a ModuleText. Every read goes through the text's Scan() result, and
 * every edit first passes CheckEditable. CheckEditable refuses the whole module when a read-only
 * reason was given, and otherwise any procedure in the touched lines whose scan carries a refusal.
 * Members are handed out as SourceMember objects kept per name and kind and made on first use;
 * each keeps only its original name and kind and finds its scan entry again on every call. Bad
 * line ranges raise error 9, a missing procedure 35, and bad arguments or a vanished member 5.
 */
#include "platform/vbide/model/SourceCodeModule.h"

#include "platform/vbide/VBProject.h"
#include "platform/vbide/model/FileMessage.h"
#include "platform/vbide/source/Text.h"

namespace vbide {

namespace {

constexpr const char* kSource = "VBIDE";

[[noreturn]] void RaiseRange() {
    vb::Raise(9, kSource);
}

} // namespace

// --- the member collection and the code pane -----------------------------------

class SourceCodeModule::MemberList final : public vbide::Members {
public:
    // Holds no list of its own: Count and Item read the current scan each time, so they follow
    // edits.
    explicit MemberList(SourceCodeModule& module) : module_(module) {}
    std::int32_t Count() override {
        return static_cast<std::int32_t>(module_.Text().Scan().members.size());
    }
    Member& Item(std::int32_t index) override {
        const auto& members = module_.Text().Scan().members;
        if (index < 1 || index > static_cast<std::int32_t>(members.size())) RaiseRange();
        // MemberFor returns the same object for the same name and kind, so repeated Item calls
        // give one member.
        return module_.MemberFor(members[index - 1]);
    }
    vbide::CodeModule& Parent() override { return module_; }

private:
    SourceCodeModule& module_;
};

class SourceCodeModule::Pane final : public vbide::CodePane {
public:
    explicit Pane(SourceCodeModule& module) : module_(module) {}
    vbide::CodeModule& CodeModule() override { return module_; }

private:
    SourceCodeModule& module_;
};

// --- the code module -----------------------------------------------------------

SourceCodeModule::SourceCodeModule(VBComponent& parent, ModuleText text, bool standardModule,
                                   std::optional<vb::String> readOnlyReason)
    : parent_(parent), text_(std::move(text)), standardModule_(standardModule),
      readOnlyReason_(std::move(readOnlyReason)), memberList_(std::make_unique<MemberList>(*this)),
      pane_(std::make_unique<Pane>(*this)) {}

SourceCodeModule::~SourceCodeModule() = default;

vbide::Members& SourceCodeModule::Members() {
    return *memberList_;
}
vbide::CodePane& SourceCodeModule::CodePane() {
    return *pane_;
}

std::int32_t SourceCodeModule::CountOfLines() {
    return text_.CountOfLines();
}

std::int32_t SourceCodeModule::CountOfDeclarationLines() {
    return text_.Scan().declarationLines;
}

vb::String SourceCodeModule::Lines(std::int32_t startLine, std::int32_t count) {
    if (count < 0) vb::Raise(5, kSource);
    // A count of 0 returns empty before startLine is checked, so any start is accepted then.
    if (count == 0) return {};
    const int total = text_.CountOfLines();
    if (startLine < 1 || startLine > total) RaiseRange();
    int last = static_cast<int>(std::min<long long>(total, 0LL + startLine + count - 1));
    std::size_t size = 0;
    // Two extra bytes per line cover the CR LF between lines, one pair more than needed.
    for (int line = startLine; line <= last; ++line)
        size += text_.Line(line).size() + 2;
    vb::String out;
    out.reserve(size);
    for (int line = startLine; line <= last; ++line) {
        if (line > startLine) out += "\r\n";
        out += text_.Line(line);
    }
    return out;
}

const ScannedProc& SourceCodeModule::FindProc(const vb::String& name, vbext_ProcKind kind) {
    const ScannedProc* proc = text_.Scan().FindProc(name, kind);
    // Raises error 35 when no procedure has that name and kind.
    if (!proc) vb::Raise(35, kSource);
    return *proc;
}

std::int32_t SourceCodeModule::ProcStartLine(const vb::String& procName, vbext_ProcKind procKind) {
    return FindProc(procName, procKind).start;
}

std::int32_t SourceCodeModule::ProcBodyLine(const vb::String& procName, vbext_ProcKind procKind) {
    return FindProc(procName, procKind).body;
}

std::int32_t SourceCodeModule::ProcCountLines(const vb::String& procName, vbext_ProcKind procKind) {
    const ScannedProc& proc = FindProc(procName, procKind);
    return proc.end - proc.start + 1;
}

bool SourceCodeModule::HasProc(const vb::String& procName, vbext_ProcKind procKind) {
    return text_.Scan().FindProc(procName, procKind) != nullptr;
}

vb::String SourceCodeModule::ProcOfLine(std::int32_t line, vbext_ProcKind& procKind) {
    if (line < 1 || line > text_.CountOfLines()) RaiseRange();
    const ScannedProc* proc = text_.Scan().ProcAtLine(line);
    // A line outside every procedure gives an empty name and vbext_pk_Proc.
    procKind = proc ? proc->kind : vbext_pk_Proc;
    return proc ? proc->name : vb::String();
}

void SourceCodeModule::CheckEditable() const {
    if (readOnlyReason_) vb::Raise(kErrModuleRefused, kSource, *readOnlyReason_);
}

void SourceCodeModule::CheckEditable(int first, int last) const {
    CheckEditable();
    // With no refusals in the text, the procedures need not be looked up.
    if (text_.KnownRefusals() == 0) return;
    // The message names the component's first file and the refused body line as that file numbers
    // it.
    for (const ScannedProc* p : text_.Scan().ProcsAtLines(first, last))
        if (!p->refusal.empty())
            vb::Raise(kErrProcedureRefused, kSource,
                      AboutFile(p->refusal, parent_.FileNames(1), text_.FileLine(p->body)));
}

// Any line of the new text that parses as an attribute line raises error 5 before anything
// changes.
std::vector<vb::String> SourceCodeModule::SplitChecked(const vb::String& text) const {
    auto lines = SplitCodeText(text);
    for (const auto& line : lines)
        if (ParseAttributeLine(line))
            vb::Raise(5, kSource, "An attribute line cannot be added as code: " + line);
    return lines;
}

void SourceCodeModule::DeleteLines(std::int32_t startLine, std::int32_t count) {
    if (count < 0) vb::Raise(5, kSource);
    if (count == 0) return;
    // A 7-line module takes start 5 with count 3 (5 + 3 - 1 = 7) but not count 4; the sum is taken
    // in long long so it cannot wrap.
    if (startLine < 1 || 0LL + startLine + count - 1 > text_.CountOfLines()) RaiseRange();
    // The check comes before Delete, so a refused range leaves the text untouched.
    CheckEditable(startLine, startLine + count - 1);
    text_.Delete(startLine, count);
}

void SourceCodeModule::InsertLines(std::int32_t line, const vb::String& text) {
    if (line < 1) RaiseRange();
    // A line past the end appends: with 10 lines, 50 becomes 11.
    line = std::min(line, text_.CountOfLines() + 1);
    // Lines go in before `line`: into the procedure that holds the line
    // above it, unless that one ends there.
    CheckEditable(line, line - 1);
    // The check above runs first, so even an empty text raises where inserting is refused.
    if (text.empty()) return; // nothing to insert: not even an empty line
    auto lines = SplitChecked(text);
    text_.Insert(line, std::move(lines));
}

void SourceCodeModule::ReplaceLine(std::int32_t line, const vb::String& text) {
    if (line < 1 || line > text_.CountOfLines()) RaiseRange();
    CheckEditable(line, line);
    auto lines = SplitChecked(text);
    // Delete runs before Insert, so a text with line breaks replaces one line by several.
    text_.Delete(line, 1);
    text_.Insert(line, std::move(lines));
}

// A hash bucket may hold other names; a member matches only with the same kind and a name equal
// ignoring case.
SourceMember& SourceCodeModule::MemberFor(const ScannedMember& scanned) {
    std::size_t hash = NameHash(scanned.name);
    auto [from, to] = memberByHash_.equal_range(hash);
    for (auto it = from; it != to; ++it)
        if (it->second->Kind() == scanned.type &&
            text::EqualsNoCase(it->second->OriginalName(), scanned.name))
            return *it->second;
    // members_ owns each member and nothing is ever removed, so the references handed out stay
    // valid; memberByHash_ only points into it.
    members_.push_back(std::make_unique<SourceMember>(*this, scanned.name, scanned.type));
    memberByHash_.emplace(hash, members_.back().get());
    return *members_.back();
}

int SourceCodeModule::Resolve(const SourceMember& member) const {
    return text_.Scan().FindMember(member.OriginalName(), member.Kind());
}

// --- members -------------------------------------------------------------------

const ScannedMember& SourceMember::Current(int* index) const {
    // Resolve gives a negative index once the member's original name and kind no longer appear in
    // the scan.
    int i = module_.Resolve(*this);
    if (i < 0) vb::Raise(5, kSource, "The member '" + name_ + "' is no longer in the module");
    if (index) *index = i;
    return module_.Text().Scan().members[i];
}

vb::String SourceMember::Name() {
    return Current().name;
}
vbext_Scope SourceMember::Scope() {
    return Current().scope;
}
std::int32_t SourceMember::CodeLocation() {
    return module_.Text().Scan().LineOf(Current());
}
vbide::Members& SourceMember::Parent() {
    return module_.Members();
}

MemberAttributes SourceMember::Attributes(MemberAttribute which, bool write) {
    int index;
    const ScannedMember& member = Current(&index);
    // Whether the attribute fits this kind of member and module is checked before any editability
    // check.
    CheckAttributeApplies(which, type_, module_.StandardModule());
    if (write) {
        module_.CheckEditable();
        // A write checks the body line of every procedure the member spans, so a refusal in any
        // one of them blocks the write.
        for (int k : member.procs) {
            const ScannedProc& p = module_.Text().Scan().Proc(k);
            module_.CheckEditable(p.body, p.body);
        }
    }
    // The attributes object works on the module text for the member at its current scan index.
    return MemberAttributes(module_.Text(), member, index);
}

// Every getter reads with write false, and every setter passes the write checks first.
bool SourceMember::Flag(MemberAttribute which) {
    return Attributes(which, false).Flag(which);
}
void SourceMember::SetFlag(MemberAttribute which, bool value) {
    Attributes(which, true).SetFlag(which, value);
}

bool SourceMember::Bindable() {
    return Flag(MemberAttribute::Bindable);
}
void SourceMember::SetBindable(bool v) {
    SetFlag(MemberAttribute::Bindable, v);
}
bool SourceMember::Browsable() {
    return Flag(MemberAttribute::Browsable);
}
void SourceMember::SetBrowsable(bool v) {
    SetFlag(MemberAttribute::Browsable, v);
}
bool SourceMember::DefaultBind() {
    return Flag(MemberAttribute::DefaultBind);
}
void SourceMember::SetDefaultBind(bool v) {
    SetFlag(MemberAttribute::DefaultBind, v);
}
bool SourceMember::DisplayBind() {
    return Flag(MemberAttribute::DisplayBind);
}
void SourceMember::SetDisplayBind(bool v) {
    SetFlag(MemberAttribute::DisplayBind, v);
}
bool SourceMember::Hidden() {
    return Flag(MemberAttribute::Hidden);
}
void SourceMember::SetHidden(bool v) {
    SetFlag(MemberAttribute::Hidden, v);
}
bool SourceMember::RequestEdit() {
    return Flag(MemberAttribute::RequestEdit);
}
void SourceMember::SetRequestEdit(bool v) {
    SetFlag(MemberAttribute::RequestEdit, v);
}
bool SourceMember::UIDefault() {
    return Flag(MemberAttribute::UIDefault);
}
void SourceMember::SetUIDefault(bool v) {
    SetFlag(MemberAttribute::UIDefault, v);
}

// The valued attributes follow the same path: a read with no checks, and a write after the module
// and procedure checks.
vb::String SourceMember::Category() {
    return Attributes(MemberAttribute::Category, false).Category();
}
void SourceMember::SetCategory(const vb::String& v) {
    Attributes(MemberAttribute::Category, true).SetCategory(v);
}
vb::String SourceMember::Description() {
    return Attributes(MemberAttribute::Description, false).Description();
}
void SourceMember::SetDescription(const vb::String& v) {
    Attributes(MemberAttribute::Description, true).SetDescription(v);
}
std::int32_t SourceMember::HelpContextID() {
    return Attributes(MemberAttribute::HelpContextID, false).HelpContextID();
}
void SourceMember::SetHelpContextID(std::int32_t v) {
    Attributes(MemberAttribute::HelpContextID, true).SetHelpContextID(v);
}
vb::String SourceMember::PropertyPage() {
    return Attributes(MemberAttribute::PropertyPage, false).PropertyPage();
}
void SourceMember::SetPropertyPage(const vb::String& v) {
    Attributes(MemberAttribute::PropertyPage, true).SetPropertyPage(v);
}
std::int32_t SourceMember::StandardMethod() {
    return Attributes(MemberAttribute::StandardMethod, false).StandardMethod();
}
void SourceMember::SetStandardMethod(std::int32_t v) {
    Attributes(MemberAttribute::StandardMethod, true).SetStandardMethod(v);
}

} // namespace vbide
