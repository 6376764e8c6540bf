/*
 * Places and remembers top-level windows and controls in twips through the forms geometry helpers,
 * and stores positions through MXRegistry. Every public function runs inside a Placement block,
 * which marks failures as cosmetic. Rect is converted to forms::TwipsRect and back so that the
 * work-area and container clamps in forms can act on it. Place uses outer geometry for forms and
 * plain geometry for controls.
 */
#include "util/ui/MXForm.h"

#include "platform/forms/Geometry.h"
#include "platform/forms/Placement.h"
#include "platform/forms/Screen.h"
#include "runtime/client/ErrorBlock.h"
#include "util/MXRegistry.h"

#include <QWidget>
#include <algorithm>

namespace MXForm {
namespace {

const char* const msModule = "MXForm";

// Placement failures are cosmetic: logged, never shown.
class Placement : public corvane::Procedure {
public:
    explicit Placement(const char* name)
        : Procedure(msModule, name, cvnBoundaryNone, cvnSeverityCosmetic) {}
};

// Null counts as no form, so Center with a null parent takes the screen branch.
bool IsForm(const QWidget* w) {
    return w && w->isWindow();
}

Rect Geometry(const QWidget* w) {
    return {forms::Left(w), forms::Top(w), forms::Width(w), forms::Height(w)};
}

// A form by its outer geometry, a control by its own.
void Place(QWidget* w, const Rect& r) {
    if (IsForm(w)) {
        forms::Move(w, r.Left, r.Top);
        forms::SetOuterSize(w, r.Width, r.Height);
    } else {
        forms::Move(w, r.Left, r.Top, r.Width, r.Height);
    }
}

forms::TwipsRect Twips(const Rect& r) {
    return {r.Left, r.Top, r.Width, r.Height};
}
Rect FromTwips(const forms::TwipsRect& r) {
    return {r.left, r.top, r.width, r.height};
}

// Keeps the rectangle on the work area; with `shrink` no larger than it.
void KeepOnWorkArea(Rect& r, bool shrink) {
    forms::TwipsRect t = Twips(r);
    forms::KeepOnWorkArea(t, shrink);
    r = FromTwips(t);
}

enum WindowState : std::int32_t { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };

std::int32_t State(const QWidget* form) {
    if (form->isMinimized()) return vbMinimized;
    if (form->isMaximized()) return vbMaximized;
    return vbNormal;
}

} // namespace

std::int32_t MaskNegative(std::int32_t a, std::int32_t b) {
    std::int32_t result = 0;
    Placement proc("MaskNegative");
    // MaskNegative(-120, 0) gives 0; MaskNegative(450, 0) gives 450.
    proc.Run([&] { result = std::max(a, b); });
    return result;
}

void Center(QWidget* form, QWidget* parent) {
    Placement proc("Center");
    proc.Run([&] {
        Rect r = Geometry(form);
        if (IsForm(parent)) {
            const Rect p = Geometry(parent);
            // For example, a 6000 by 4000 parent at 1000,1000 and a 3000 by 2000 form give
            // 2500,2000.
            r.Left = p.Left + (p.Width - r.Width) / 2;
            r.Top = p.Top + (p.Height - r.Height) / 2;
        } else {
            r.Left = (forms::ScreenWidth() - r.Width) / 2;
            // Integer arithmetic: a 9000-twip screen and a 3000-twip form give (6000 * 35) / 100 =
            // 2100 above it.
            r.Top = ((forms::ScreenHeight() - r.Height) * 35) / 100;
        }
        // A window larger than the free space would start off the screen.
        KeepOnWorkArea(r, false);
        // Only the position changes; the form keeps its size even though the work-area clamp is
        // not asked to shrink it.
        forms::Move(form, r.Left, r.Top);
    });
}

void SavePosition(QWidget* form, win::HKEY hKey, bool WithSize) {
    Placement proc("SavePosition");
    proc.Run([&] {
        if (IsForm(form)) {
            // A window is read as minimised first, then maximised, and otherwise normal.
            const std::int32_t state = State(form);
            MXRegistry::SetRegLong(hKey, "State", state);
            if (state == vbMinimized) return;
        }
        const Rect r = Geometry(form);
        MXRegistry::SetRegLong(hKey, "Left", r.Left);
        MXRegistry::SetRegLong(hKey, "Top", r.Top);
        if (WithSize) {
            MXRegistry::SetRegLong(hKey, "Width", r.Width);
            MXRegistry::SetRegLong(hKey, "Height", r.Height);
        }
    });
}

void RestorePosition(QWidget* form, win::HKEY hKey, bool WithSize) {
    Placement proc("RestorePosition");
    proc.Run([&] {
        Rect r = Geometry(form);
        // Each missing value falls back to the window's current one, so a first run leaves the
        // window where it is.
        r.Left = MXRegistry::GetRegLong(hKey, "Left", r.Left);
        r.Top = MXRegistry::GetRegLong(hKey, "Top", r.Top);
        if (WithSize) {
            r.Width = MXRegistry::GetRegLong(hKey, "Width", r.Width);
            r.Height = MXRegistry::GetRegLong(hKey, "Height", r.Height);
        }
        // A size stored at another resolution or font size may exceed the
        // screen: the window shrinks to the work area and lies on it, its
        // title bar included.
        if (IsForm(form)) KeepOnWorkArea(r, true);
        // Place moves and sizes in one call, so the window never shows at the stored position with
        // its old size.
        Place(form, r);
    });
}

void NormalizePosition(Rect& rect, std::int32_t containerWidth, std::int32_t containerHeight) {
    Placement proc("NormalizePosition");
    proc.Run([&] {
        forms::TwipsRect r = Twips(rect);
        // Pulls the right and bottom edges in first, then the left and top, so an oversized
        // rectangle starts at 0.
        forms::KeepInside(r, containerWidth, containerHeight);
        rect = FromTwips(r);
    });
}

void FitToScreen(QWidget* form) {
    Placement proc("FitToScreen");
    proc.Run([&] {
        const forms::TwipsRect area = forms::WorkArea();
        // Place uses the outer geometry for a form, so the frame and title bar fill the work area
        // rather than spill past it.
        Place(form, {area.left, area.top, area.width, area.height});
    });
}

} // namespace MXForm
