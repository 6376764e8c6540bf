/*
 * Runs the font dialog from the public settings and copies the choice back into `Font`. Show turns
 * the flags into dialog options and passes the current font (null is allowed) as the starting
 * point. On OK it creates `Font` if there was none and sets each attribute on that same object, so
 * every holder of the shared pointer sees the new font.
 */
#include "util/ui/CXChooseFont.h"

#include "platform/forms/FontDialog.h"
#include "runtime/client/ErrorBlock.h"

#include <cmath>

namespace {

const char* const msModule = "CXChooseFont";
constexpr int kLargestSize = 144;

} // namespace

bool CXChooseFont::Show() {
    bool result = false;
    corvane::Procedure proc(msModule, "Show");
    proc.Run([&] {
        forms::FontDialogOptions options;
        options.fixedPitchOnly = FixedOnly;
        options.scalableOnly = TrueTypeOnly;
        options.effects = Effects;
        options.scriptSelection = !Script;
        if (MinSize > 0 || MaxSize > 0) {
            options.minSize = MinSize;
            // Only a non-zero MinSize can make the upper limit 144: MinSize 8 with MaxSize 4 gives
            // 8 to 144, while MinSize 0 with MaxSize 12 gives 0 to 12.
            options.maxSize = (MinSize != 0 && MaxSize < MinSize) ? kLargestSize : MaxSize;
        }
        const auto chosen =
            forms::ChooseFont(hWnd, Font.get(), options, QStringLiteral("CXChooseFont"));
        // Cancel leaves `result` False and `Font` untouched.
        if (!chosen) return;
        if (!Font) Font = std::make_shared<QFont>();
        Font->setFamily(chosen->family());
        Font->setBold(chosen->bold());
        Font->setItalic(chosen->italic());
        Font->setStrikeOut(chosen->strikeOut());
        Font->setUnderline(chosen->underline());
        Font->setWeight(chosen->weight());
        // The dialog reports sizes in tenths of a point.
        Font->setPointSizeF(std::round(chosen->pointSizeF() * 10) / 10);
        result = true;
    });
    return result;
}
