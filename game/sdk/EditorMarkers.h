#pragma once
// Inspector markers of the settings asset. They shape only how an editor draws a field and
// change nothing in play, so they live as data beside a type's field list: a tool that draws
// the fields can read them, the game never does.
#include <string>
#include <variant>
#include <vector>

namespace Lumbrook {

// Show the field only when another property of the same record is set.
struct DrawIfAttribute {
    std::string comparedPropertyName;
    std::string displayName;
};
struct LabelOverrideAttribute {
    std::string displayName;
};
struct DisableEditing {};
struct PreviewSprite {};

using EditorMarker = std::variant<DrawIfAttribute, LabelOverrideAttribute, DisableEditing, PreviewSprite>;

struct FieldMarker {
    std::string field;  // JSON pointer of the field inside the asset ("/adSettings/AOS_HB_AppID")
    EditorMarker marker;
};

}  // namespace Lumbrook
