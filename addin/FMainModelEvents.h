/*
 * Connects the project model's callback interface to the main window. Each override passes its
 * arguments unchanged to the FMain member with the same name and an oIDEHandler_ prefix. The class
 * is nested in FMain, so it can call the window's private handlers while the model sees only a
 * CIDEHandlerEvents. The order of the BOF, item and EOF calls comes entirely from the model,
 * because this class keeps no state except the window reference.
 */
#pragma once
// The main window's subscription to the project model's events: each event
// goes to the window's handler of the same name.

#include "addin/FMain.h"
#include "engine/CIDEHandlerEvents.h"

class FMain::ModelEvents final : public CIDEHandlerEvents {
public:
    // Holds a reference, not ownership: the window must outlive this object, because every
    // callback goes through w_.
    explicit ModelEvents(FMain& window) : w_(window) {}

    void ProgressStart() override { w_.oIDEHandler_ProgressStart(); }
    void ProgressEnd() override { w_.oIDEHandler_ProgressEnd(); }
    void Progress(std::int16_t Percent, const vb::String& Caption) override {
        w_.oIDEHandler_Progress(Percent, Caption);
    }
    void EnumProjectsProc(std::int32_t hProject, const vb::String& sTitle,
                          std::int32_t nType) override {
        w_.oIDEHandler_EnumProjectsProc(hProject, sTitle, nType);
    }
    // Each BOF/EOF pair brackets a run of the matching Proc calls; the window's handlers receive
    // them in the same order the model sends them.
    void EnumComponentsExBOF() override { w_.oIDEHandler_EnumComponentsExBOF(); }
    void EnumComponentsExEOF() override { w_.oIDEHandler_EnumComponentsExEOF(); }
    void EnumComponentsExProc(std::int32_t hComponent, std::int32_t nComponentType,
                              const vb::String& sTitle, std::int32_t lInstancing, bool bReadOnly,
                              vb::Date dModified, const vb::String& sFileName) override {
        w_.oIDEHandler_EnumComponentsExProc(hComponent, nComponentType, sTitle, lInstancing,
                                            bReadOnly, dModified, sFileName);
    }
    // Unlike the Ex variant, this end marker carries the project handle and pairs with
    // EnumComponentsProc, which also names its project.
    void EnumComponentsEOF(std::int32_t hProject) override {
        w_.oIDEHandler_EnumComponentsEOF(hProject);
    }
    void EnumComponentsProc(std::int32_t hProject, std::int32_t hComponent,
                            const vb::String& sTitle, std::int32_t nType) override {
        w_.oIDEHandler_EnumComponentsProc(hProject, hComponent, sTitle, nType);
    }
    void EnumProceduresError(std::int32_t hComponent, const vb::String& sErrorContext,
                             std::int32_t lError, const vb::String& sErrorDesc,
                             const vb::String& sErrorSource) override {
        w_.oIDEHandler_EnumProceduresError(hComponent, sErrorContext, lError, sErrorDesc,
                                           sErrorSource);
    }
    void EnumProceduresBOF() override { w_.oIDEHandler_EnumProceduresBOF(); }
    void EnumProceduresEOF() override { w_.oIDEHandler_EnumProceduresEOF(); }
    void EnumProceduresProc(std::int32_t hProcedure, bool bDirty, const vb::String& sPROCEDURE,
                            const vb::String& sProcType, std::int32_t nScope,
                            const CProcSettings& oProcSettings) override {
        w_.oIDEHandler_EnumProceduresProc(hProcedure, bDirty, sPROCEDURE, sProcType, nScope,
                                          oProcSettings);
    }

private:
    // A reference member cannot be reseated, so the compiler deletes this class's copy assignment.
    FMain& w_;
};
