// Loading whole projects and the progress events raised while components
// load.

#include "engine/CIDEHandler.h"
#include "platform/vb/Number.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/VBProject.h"
#include "runtime/client/ErrorBlock.h"

using corvane::Procedure;
using namespace model;

namespace {

const char msModule[] = "CIDEHandler";

} // namespace

// One run over the members of every component of the project not loaded
// yet; a project without components has no run.
void CIDEHandler::ForceLoadProjectComponents(std::int32_t hProject) {
    Procedure proc(msModule, "ForceLoadProjectComponents");
    proc.Run([&] {
        mlProgressTotal = 0;
        mlProgressCount = 0;
        const ProjectEntry& p = Project(hProject);
        if (p.firstComponent < 1) return;
        std::int32_t lTotal = 0;
        for (std::int32_t h = p.firstComponent; h <= p.lastComponent; ++h) {
            const ComponentEntry& c = Component(h);
            if (c.loaded || c.loadFailed || Excluded(h)) continue;
            lTotal += c.component->CodeModule().Members().Count();
        }
        ProgressRun(lTotal, [&] {
            for (std::int32_t h = p.firstComponent; h <= p.lastComponent; ++h) {
                if (!Excluded(h)) LoadComponent(h);
            }
        });
    });
}

void CIDEHandler::ForceLoadGroupComponents() {
    Procedure proc(msModule, "ForceLoadGroupComponents");
    proc.Run([&] {
        for (std::int32_t h = 1; h < static_cast<std::int32_t>(matComponents.size()); ++h) {
            if (!Excluded(h)) LoadComponent(h);
        }
    });
}

// The only way a run starts and ends, so that an end is raised only after
// its start, and also when the body fails.
void CIDEHandler::ProgressRun(std::int32_t lTotal, const std::function<void()>& body) {
    mlProgressTotal = lTotal;
    mlProgressCount = 0;
    ProgressStart();
    try {
        body();
    } catch (...) {
        ProgressEnd();
        throw;
    }
    ProgressEnd();
}

void CIDEHandler::ProgressStart() {
    Procedure proc(msModule, "ProgressStart");
    proc.Run([&] { RaiseEvent([](CIDEHandlerEvents& e) { e.ProgressStart(); }); });
}

void CIDEHandler::ProgressEnd() {
    Procedure proc(msModule, "ProgressEnd");
    proc.Run([&] {
        RaiseEvent([](CIDEHandlerEvents& e) { e.ProgressEnd(); });
        mlProgressTotal = 0;
    });
}

void CIDEHandler::Progress(const vb::String& sCaption) {
    Procedure proc(msModule, "Progress");
    proc.Run([&] {
        if (mlProgressTotal <= 0) return;
        ++mlProgressCount;
        const std::int16_t iPercent =
            vb::CInt(static_cast<double>(mlProgressCount) / mlProgressTotal * 100.0);
        RaiseEvent([&](CIDEHandlerEvents& e) { e.Progress(iPercent, sCaption); });
    });
}
