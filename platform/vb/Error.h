#pragma once
// A raised VB error: the value the language's Err object holds, carried as a
// C++ exception. Strings are Windows-1252 bytes, as everywhere in the system.

#include <cstdint>
#include <exception>
#include <string>

namespace vb {

using String = std::string;

// What VB's Err object holds at the moment an error is raised.
struct ErrObject {
    std::int32_t Number = 0;
    String Source;
    String Description;
    String HelpFile;
    std::int32_t HelpContext = 0;
    std::int32_t Erl = 0;          // line number of the failing statement, 0 when unknown
    std::int32_t LastDllError = 0; // the thread's last system error code when raised

    void Clear() { *this = ErrObject{}; }
};

class Error : public std::exception {
public:
    explicit Error(ErrObject err) : err_(std::move(err)) {}

    const ErrObject& err() const noexcept { return err_; }
    ErrObject& err() noexcept { return err_; }
    std::int32_t number() const noexcept { return err_.Number; }
    const char* what() const noexcept override { return err_.Description.c_str(); }

private:
    ErrObject err_;
};

// Raises error `number`. An empty description takes VB's standard text for
// the number; an empty source takes App.EXEName. LastDllError is the
// thread's last system error code.
[[noreturn]] void Raise(std::int32_t number, String source = {}, String description = {});

// VB's standard English text for an error number ("Application-defined or
// object-defined error" for numbers VB does not know).
String ErrorText(std::int32_t number);

} // namespace vb
