/*
 * Parses one directive tag into its name and an ordered list of parameters with lower-cased names,
 * and sets an error code for a tag that lacks a chevron or closes no quote. Parameter looks values
 * up in that list in order.
 */
#include "templates/CTag.h"

#include "platform/vb/Strings.h"
#include "runtime/client/ErrorBlock.h"
#include "util/MXString.h"

using corvane::Procedure;

namespace {
const char msModule[] = "CTag";
}

void CTag::Tag(const vb::String& sTag) {
    Procedure proc(msModule, "Tag [Let]");
    proc.Run([&] {
        meError = teNone;
        msName.clear();
        maParameters.clear();

        const vb::String sText =
            MXString::FullTrim(MXString::StringReplace(sTag, "\r\n", " ") + " ");
        if (!MXString::StringStarts(sText, "<")) {
            meError = teNoOpenChevron;
            return;
        }
        if (!MXString::StringEnds(sText, ">")) {
            meError = teNoCloseChevron;
            return;
        }

        // The chevrons are dropped and a blank is appended, so the name and the last unquoted
        // value also end at a blank: "<If a=1>" gives "If a=1 ", name "If", value "1".
        const vb::String sInner = sText.substr(1, sText.size() - 2) + " ";
        const std::size_t nameEnd = sInner.find(' ');
        msName = sInner.substr(0, nameEnd);
        std::size_t pos = nameEnd + 1;

        // Stops once only the appended blank is left.
        while (pos + 1 < sInner.size()) {
            const std::size_t equals = sInner.find('=', pos);
            if (equals == vb::String::npos) return;
            const vb::String sName = vb::LCase(vb::Trim(sInner.substr(pos, equals - pos)));
            // A blank in the name means text without "=" came first, so parsing stops and keeps
            // the parameters read so far.
            if (sName.find(' ') != vb::String::npos) return;

            const char quote = sInner[equals + 1];
            vb::String sValue;
            if (quote != '\'' && quote != '"') {
                const std::size_t blank = sInner.find(' ', equals + 1);
                sValue = sInner.substr(equals + 1, blank - equals - 1);
                pos = blank + 1;
            } else {
                // A quote closes only when a blank follows it, so a='it's x' gives the value "it's
                // x".
                const std::size_t close = sInner.find(vb::String(1, quote) + " ", equals + 2);
                if (close == vb::String::npos) {
                    meError = teUnclosedQuote;
                    return;
                }
                sValue = sInner.substr(equals + 2, close - equals - 2);
                pos = close + 2;
            }
            maParameters.emplace_back(sName, sValue);
        }
    });
}

vb::String CTag::Parameter(const vb::String& sName) const {
    vb::String result;
    Procedure proc(msModule, "Parameter [Get]");
    proc.Run([&] {
        for (const auto& [sKey, sValue] : maParameters) {
            if (sKey == sName) {
                result = sValue;
                return;
            }
        }
    });
    return result;
}
