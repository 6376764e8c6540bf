#pragma once
// Status codes returned by every call across an object boundary. Negative
// means failure; the error information of a failure travels beside it in the
// calling thread's error slot (ErrorInfo.h).

#include <cstdint>

namespace com {

using HRESULT = std::int32_t;

constexpr bool SUCCEEDED(HRESULT hr) {
    return hr >= 0;
}
constexpr bool FAILED(HRESULT hr) {
    return hr < 0;
}

constexpr HRESULT MakeStatus(std::uint32_t code) {
    return static_cast<HRESULT>(code);
}

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;

inline constexpr HRESULT E_NOTIMPL = MakeStatus(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = MakeStatus(0x80004002);
inline constexpr HRESULT E_POINTER = MakeStatus(0x80004003);
inline constexpr HRESULT E_FAIL = MakeStatus(0x80004005);
inline constexpr HRESULT E_UNEXPECTED = MakeStatus(0x8000FFFF);
inline constexpr HRESULT E_OUTOFMEMORY = MakeStatus(0x8007000E);
inline constexpr HRESULT E_INVALIDARG = MakeStatus(0x80070057);

inline constexpr HRESULT DISP_E_UNKNOWNINTERFACE = MakeStatus(0x80020001);
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = MakeStatus(0x80020003);
inline constexpr HRESULT DISP_E_PARAMNOTFOUND = MakeStatus(0x80020004);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = MakeStatus(0x80020005);
inline constexpr HRESULT DISP_E_UNKNOWNNAME = MakeStatus(0x80020006);
inline constexpr HRESULT DISP_E_EXCEPTION = MakeStatus(0x80020009);
inline constexpr HRESULT DISP_E_OVERFLOW = MakeStatus(0x8002000A);
inline constexpr HRESULT DISP_E_BADINDEX = MakeStatus(0x8002000B);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = MakeStatus(0x8002000E);
inline constexpr HRESULT DISP_E_PARAMNOTOPTIONAL = MakeStatus(0x8002000F);

inline constexpr HRESULT CLASS_E_NOAGGREGATION = MakeStatus(0x80040110);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = MakeStatus(0x80040111);
inline constexpr HRESULT REGDB_E_READREGDB = MakeStatus(0x80040150);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = MakeStatus(0x80040154);
inline constexpr HRESULT CO_E_CLASSSTRING = MakeStatus(0x800401F3);
inline constexpr HRESULT CO_E_DLLNOTFOUND = MakeStatus(0x800401F8);
inline constexpr HRESULT CO_E_ERRORINDLL = MakeStatus(0x800401F9);
inline constexpr HRESULT SELFREG_E_CLASS = MakeStatus(0x80040201);
inline constexpr HRESULT CONNECT_E_NOCONNECTION = MakeStatus(0x80040200);
inline constexpr HRESULT RPC_E_WRONG_THREAD = MakeStatus(0x8001010E);

// A VB error number raised by a server: small numbers live in the control
// facility (0x800A....), numbers that are already statuses stay as they are.
constexpr HRESULT StatusOfErrorNumber(std::int32_t number) {
    if (number > 0 && number <= 0xFFFF) return MakeStatus(0x800A0000u | std::uint32_t(number));
    if (number < 0) return number;
    return DISP_E_EXCEPTION;
}

} // namespace com
