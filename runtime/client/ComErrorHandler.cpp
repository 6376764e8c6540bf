/*
 * Implements the adapter that turns IErrorHandler calls into calls on one build's _CErrorHandler
 * interface. Each member brings its arguments into the form the slot takes: texts are copied to
 * non-const locals, ByRef numbers are passed by the address of the parameter's own copy, and
 * omitted optional Longs become null pointers. It then calls the slot through p_ and hands the
 * HRESULT to com::Check before returning any value the slot wrote. The four Long-returning members
 * share LongOf. CreateErrorHandler makes the COM object, and the file's explicit instantiations
 * supply the code for the four builds that the header declares extern.
 */
#include "runtime/client/ComErrorHandler.h"

#include "platform/com/Activation.h"

namespace corvane {

namespace {
// An optional argument as the interface takes it: null when left out.
struct Optional {
    std::int32_t value;
    std::int32_t* pointer;
    // Example: a given 5 leaves value 5 and pointer at value; an empty OptionalLong leaves value 0
    // and pointer null, which the slot sees as the argument left out.
    explicit Optional(OptionalLong v) : value(v.value_or(0)), pointer(v ? &value : nullptr) {}
    // pointer aims at this object's own value, so a copy would point into the source; each
    // Optional therefore stays a local that outlives the slot call it feeds.
    Optional(const Optional&) = delete;
};
} // namespace

// Answers from the pointer stored by SetErrorClient, not from the library; null until a client is
// set. The adapter does not own it.
template <class I> IErrorClient* ComErrorHandler<I>::ErrorClient() {
    return client_;
}

template <class I> void ComErrorHandler<I>::SetErrorClient(IErrorClient* client) {
    com::Ptr<ErrorClientObject<Build>> object;
    // With a null client the object stays empty and a null reaches set_ErrorClient, so the library
    // is left with no client.
    if (client) object = com::Make<ErrorClientObject<Build>>(*client);
    com::Check(p_->set_ErrorClient(object.get()));
    // Stored only after the call and its check, so if com::Check leaves by an exception the
    // previously stored client stays.
    client_ = client;
}

template <class I> void ComErrorHandler<I>::Initialize() {
    com::Check(p_->Initialize());
}

// The interface takes texts by reference (the library never changes them);
// callers' texts are passed as copies.
template <class I>
std::int16_t ComErrorHandler<I>::HandleError(vb::ErrObject& ErrObject, const vb::String& Module,
                                             const vb::String& Procedure, const vb::String& Context,
                                             CorvaneBoundaryType Boundary,
                                             CorvaneSeverityType Severity, CorvaneRetryType Retry) {
    vb::String module = Module, procedure = Procedure, context = Context;
    std::int16_t result = 0;
    // ErrObject and the three texts go by address, as their VB declarations are ByRef; Boundary,
    // Severity and Retry go by value to match ByVal. The slot writes the decision into result,
    // which stays 0 if it writes nothing.
    com::Check(p_->HandleError(&ErrObject, &module, &procedure, &context, Boundary, Severity, Retry,
                               &result));
    return result;
}

template <class I> void ComErrorHandler<I>::PropagateError(CorvaneBoundaryType Boundary) {
    // The VB parameter has no ByVal, so the slot takes an address; it is the address of this
    // function's copy, and any change the library makes never reaches the caller.
    com::Check(p_->PropagateError(&Boundary));
}

template <class I> void ComErrorHandler<I>::ForcePropagateError() {
    com::Check(p_->ForcePropagateError());
}

template <class I>
void ComErrorHandler<I>::ThrowError(std::int32_t Number, const vb::String& Source,
                                    const vb::String& Description) {
    vb::String source = Source, description = Description;
    // Number, source and description are all local copies, so whatever the library writes into
    // them is discarded.
    com::Check(p_->ThrowError(&Number, &source, &description));
}

template <class I>
void ComErrorHandler<I>::HandleAPIError(vb::ErrObject& ErrObject, CorvaneAPIReturnType ReturnType,
                                        std::int32_t ReturnValue) {
    // ReturnType goes by address because its VB parameter is ByRef; ReturnValue is declared ByVal
    // and goes by value.
    com::Check(p_->HandleAPIError(&ErrObject, &ReturnType, ReturnValue));
}

template <class I>
void ComErrorHandler<I>::CacheAPIError(vb::ErrObject& ErrObject, CorvaneAPIReturnType ReturnType,
                                       std::int32_t ReturnValue) {
    com::Check(p_->CacheAPIError(&ErrObject, &ReturnType, ReturnValue));
}

template <class I>
void ComErrorHandler<I>::CheckLastAPIError(std::int32_t E1, OptionalLong E2, OptionalLong E3,
                                           OptionalLong E4, OptionalLong E5) {
    // ExpectedError1 is always passed. For example, CheckLastAPIError(5, 120) sends the addresses
    // of 5 and 120 and three null pointers.
    Optional e2(E2), e3(E3), e4(E4), e5(E5);
    com::Check(p_->CheckLastAPIError(&E1, e2.pointer, e3.pointer, e4.pointer, e5.pointer));
}

template <class I>
void ComErrorHandler<I>::CheckAPIReturnValue(std::int32_t E1, OptionalLong E2, OptionalLong E3,
                                             OptionalLong E4, OptionalLong E5) {
    Optional e2(E2), e3(E3), e4(E4), e5(E5);
    com::Check(p_->CheckAPIReturnValue(&E1, e2.pointer, e3.pointer, e4.pointer, e5.pointer));
}

template <class I> void ComErrorHandler<I>::CacheInlineError(vb::ErrObject& ErrObject) {
    com::Check(p_->CacheInlineError(&ErrObject));
}

template <class I>
void ComErrorHandler<I>::CheckInlineError(std::int32_t E1, OptionalLong E2, OptionalLong E3,
                                          OptionalLong E4, OptionalLong E5) {
    Optional e2(E2), e3(E3), e4(E4), e5(E5);
    com::Check(p_->CheckInlineError(&E1, e2.pointer, e3.pointer, e4.pointer, e5.pointer));
}

namespace {
// Calls the interface member F through the raw pointer and returns the Long it wrote into result,
// which starts at 0.
template <class I, class F> std::int32_t LongOf(const com::Ptr<I>& p, F member) {
    std::int32_t result = 0;
    com::Check((p.get()->*member)(&result));
    return result;
}
} // namespace

template <class I> std::int32_t ComErrorHandler<I>::InlineError() {
    return LongOf(p_, &I::InlineError);
}
template <class I> std::int32_t ComErrorHandler<I>::LastAPIError() {
    return LongOf(p_, &I::LastAPIError);
}
template <class I> std::int32_t ComErrorHandler<I>::LastExceptionCode() {
    return LongOf(p_, &I::LastExceptionCode);
}
template <class I> std::int32_t ComErrorHandler<I>::APIReturnValue() {
    return LongOf(p_, &I::APIReturnValue);
}

// The pointers travel as the address of a Long, as a filter receives them.
template <class I>
std::int32_t ComErrorHandler<I>::HandleException(win::EXCEPTION_POINTERS* ExceptionInfo) {
    std::int32_t result = 0;
    // A null ExceptionInfo reaches the slot as null, the same argument ExceptionMethod sends on
    // the late-bound path.
    com::Check(p_->HandleException(reinterpret_cast<std::int32_t*>(ExceptionInfo), &result));
    return result;
}

template <class I> void ComErrorHandler<I>::LogString(const vb::String& Log) {
    vb::String log = Log;
    com::Check(p_->LogString(&log));
}

template <class I> void ComErrorHandler<I>::LogData(const std::vector<com::Variant>& Item) {
    // The slot takes the list as a const reference, so unlike the text parameters it needs no
    // copy.
    com::Check(p_->LogData(Item));
}

template <class I>
void ComErrorHandler<I>::TraceEnter(const vb::String& Module, const vb::String& Procedure) {
    vb::String module = Module, procedure = Procedure;
    com::Check(p_->TraceEnter(&module, &procedure));
}

template <class I>
void ComErrorHandler<I>::TraceExit(const vb::String& Module, const vb::String& Procedure) {
    vb::String module = Module, procedure = Procedure;
    com::Check(p_->TraceExit(&module, &procedure));
}

template <class I> void ComErrorHandler<I>::TraceString(const vb::String& Trace) {
    vb::String trace = Trace;
    com::Check(p_->TraceString(&trace));
}

template <class I> vb::String ComErrorHandler<I>::CustomCaption(std::int16_t Index) {
    vb::String caption;
    // Index is ByRef in the VB declaration, so its address goes in; it is the parameter's own
    // copy.
    com::Check(p_->get_CustomCaption(&Index, &caption));
    return caption;
}
template <class I>
void ComErrorHandler<I>::SetCustomCaption(std::int16_t Index, const vb::String& value) {
    // The let takes the text as a const reference (ByVal String), so value is passed straight
    // through without the copy the ByRef methods need.
    com::Check(p_->let_CustomCaption(&Index, value));
}
template <class I> vb::String ComErrorHandler<I>::CustomToolTip(std::int16_t Index) {
    vb::String tip;
    com::Check(p_->get_CustomToolTip(&Index, &tip));
    return tip;
}
template <class I>
void ComErrorHandler<I>::SetCustomToolTip(std::int16_t Index, const vb::String& value) {
    com::Check(p_->let_CustomToolTip(&Index, value));
}
template <class I> bool ComErrorHandler<I>::UseMessageBox() {
    bool value = false;
    com::Check(p_->get_UseMessageBox(&value));
    return value;
}
template <class I> void ComErrorHandler<I>::SetUseMessageBox(bool value) {
    // Written out by hand rather than through CORVANE_STORED_PROPERTIES because this let takes a
    // bool pointer (ByRef value As Boolean).
    com::Check(p_->let_UseMessageBox(&value));
}

template <class I>
std::unique_ptr<ComErrorHandler<I>> CreateErrorHandler(std::string_view progIdOrClsid) {
    // An empty argument falls back to the ProgID of I's build.
    if (progIdOrClsid.empty()) progIdOrClsid = I::Build::kProgId;
    return std::make_unique<ComErrorHandler<I>>(com::CreateInstance<I>(progIdOrClsid));
}

// Together with the extern template declarations in the header, these are the only places the
// adapter's members are compiled. CreateErrorHandler is defined only in this file, so it links
// only for the four interfaces instantiated below.
template class ComErrorHandler<CorvaneA::_CErrorHandler>;
template class ComErrorHandler<Corvane::_CErrorHandler>;
template class ComErrorHandler<Corvane5A::_CErrorHandler>;
template class ComErrorHandler<Corvane5::_CErrorHandler>;
template std::unique_ptr<ComErrorHandler<CorvaneA::_CErrorHandler>>
    CreateErrorHandler<CorvaneA::_CErrorHandler>(std::string_view);
template std::unique_ptr<ComErrorHandler<Corvane::_CErrorHandler>>
    CreateErrorHandler<Corvane::_CErrorHandler>(std::string_view);
template std::unique_ptr<ComErrorHandler<Corvane5A::_CErrorHandler>>
    CreateErrorHandler<Corvane5A::_CErrorHandler>(std::string_view);
template std::unique_ptr<ComErrorHandler<Corvane5::_CErrorHandler>>
    CreateErrorHandler<Corvane5::_CErrorHandler>(std::string_view);

} // namespace corvane
