#pragma once
// Where classes are registered: the keys under HKEY_CLASSES_ROOT that a
// server writes when it registers and that activation reads.
//
//   CLSID\{clsid}                    (default) = ProgID
//   CLSID\{clsid}\InprocServer32     (default) = library path, ThreadingModel = Apartment
//   CLSID\{clsid}\ProgID             (default) = ProgID
//   CLSID\{clsid}\TypeLib            (default) = {libid}
//   <ProgID>                         (default) = ProgID
//   <ProgID>\CLSID                   (default) = {clsid}

#include "platform/com/TypeInfo.h"

#include <string>

namespace com::registry {

// Each returns 0 or the registry's error code, naming the key in `failedKey`.
long WriteClass(const ClassInfo& c, const GUID& libid, const std::string& libraryPath,
                std::string& failedKey);
// Removes both key trees; keys already missing are no failure.
long DeleteClass(const ClassInfo& c, std::string& failedKey);

// Lookups: 0, ERROR_FILE_NOT_FOUND when the class or ProgID is not
// registered, or the registry's error code when the lookup itself failed.
long LibraryOfClass(const CLSID& clsid, std::string& libraryPath);
long ClassOfProgId(std::string_view progId, CLSID& clsid);

} // namespace com::registry
