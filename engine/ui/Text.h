#pragma once
// Text: a label. There is no font here: the preferred size (for layout and content size
// fitters) is estimated as 0.5 x font size per character of the longest line and
// 1.2 x font size per line.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft = 0, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
public:
    const std::string& GetText() const { return text; }
    void SetText(std::string t) { text = std::move(t); }
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    float lineSpacing = 1.f;
    bool resizeTextForBestFit = false;

    float PreferredWidth() const;
    float PreferredHeight() const;

    template <class Archive>
    void Fields(Archive& a) {
        Graphic::Fields(a);
        a("text", text)("fontSize", fontSize)("alignment", alignment)("supportRichText", supportRichText)(
            "lineSpacing", lineSpacing)("resizeTextForBestFit", resizeTextForBestFit);
    }

private:
    std::string text;
};

}  // namespace engine
