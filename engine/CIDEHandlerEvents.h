#pragma once
// The events of the project model. A subscriber (the main window, a test)
// implements the ones it wants and subscribes with CIDEHandler::Subscribe;
// the model calls every subscriber synchronously, in the order they
// subscribed, inside the call that raises the event. Nothing a handler does
// with the arguments reaches the model.
//
// The comment before each event gives its number.

#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <cstdint>

class CProcSettings;

class CIDEHandlerEvents {
public:
    virtual ~CIDEHandlerEvents() = default;

    // 1-3: a run over the members of the components being loaded. Percent
    // is steps / total * 100 rounded half to even; it is not capped, so a
    // display shows only values from 0 to 100.
    virtual void ProgressStart() {}
    virtual void ProgressEnd() {}
    virtual void Progress(std::int16_t /*Percent*/, const vb::String& /*Caption*/) {}

    // 4: one project (name and project type code, as the environment gives
    // them now).
    virtual void EnumProjectsProc(std::int32_t /*hProject*/, const vb::String& /*sTitle*/,
                                  std::int32_t /*nType*/) {}

    // 5-7: the module list of one project.
    virtual void EnumComponentsExBOF() {}
    virtual void EnumComponentsExEOF() {}
    virtual void EnumComponentsExProc(std::int32_t /*hComponent*/, std::int32_t /*nComponentType*/,
                                      const vb::String& /*sTitle*/, std::int32_t /*lInstancing*/,
                                      bool /*bReadOnly*/, vb::Date /*dModified*/,
                                      const vb::String& /*sFileName*/) {}

    // 8 is declared and never raised; 9 and 10: the components of one
    // project in the project tree.
    virtual void EnumComponentsBOF(std::int32_t /*hProject*/) {}
    virtual void EnumComponentsEOF(std::int32_t /*hProject*/) {}
    virtual void EnumComponentsProc(std::int32_t /*hProject*/, std::int32_t /*hComponent*/,
                                    const vb::String& /*sTitle*/, std::int32_t /*nType*/) {}

    // 11-14: the procedure list of one component. After the error event no
    // end event follows. The settings handed over are the procedure's own
    // pending settings, to read, never to change.
    virtual void EnumProceduresError(std::int32_t /*hComponent*/,
                                     const vb::String& /*sErrorContext*/, std::int32_t /*lError*/,
                                     const vb::String& /*sErrorDesc*/,
                                     const vb::String& /*sErrorSource*/) {}
    virtual void EnumProceduresBOF() {}
    virtual void EnumProceduresEOF() {}
    virtual void EnumProceduresProc(std::int32_t /*hProcedure*/, bool /*bDirty*/,
                                    const vb::String& /*sPROCEDURE*/,
                                    const vb::String& /*sProcType*/, std::int32_t /*nScope*/,
                                    const CProcSettings& /*oProcSettings*/) {}
};
