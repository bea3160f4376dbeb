/*
 * Gives each listed UI enum a table that pairs its values with the spelling used in content. Each
 * table is a specialization of the EnumNames template chosen by the enum's type, so code that
 * knows the type finds the right table at compile time. The strings are part of the content
 * format: changing one changes what content has to say, even if the enumerator keeps its name. C++
 * requires a specialization to be declared before a use that would instantiate the general
 * template, so include this header ahead of such code.
 */
#pragma once
// Names of the UI's enums in content ("renderMode": "ScreenSpaceOverlay"); numbers read too.
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

template <>
struct EnumNames<RenderMode> {
    // A static constexpr member is implicitly inline, so many source files can include the table
    // without a duplicate definition. The array takes its length from the rows, and the views
    // point at literals that live as long as the program.
    static constexpr std::pair<RenderMode, std::string_view> table[] = {
        {RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
        {RenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"},
        {RenderMode::WorldSpace, "WorldSpace"}};
};

template <>
struct EnumNames<TextAnchor> {
    // Only UpperLeft has a written number in the enum; the rest count up row by row, so MiddleLeft
    // is 3 and LowerRight is 8. Inserting an enumerator would shift the numbers after it, while
    // the names here would stay valid.
    static constexpr std::pair<TextAnchor, std::string_view> table[] = {
        {TextAnchor::UpperLeft, "UpperLeft"},   {TextAnchor::UpperCenter, "UpperCenter"}, {TextAnchor::UpperRight, "UpperRight"},
        {TextAnchor::MiddleLeft, "MiddleLeft"}, {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
        {TextAnchor::LowerLeft, "LowerLeft"},   {TextAnchor::LowerCenter, "LowerCenter"}, {TextAnchor::LowerRight, "LowerRight"}};
};

template <>
struct EnumNames<Image::Type> {
    static constexpr std::pair<Image::Type, std::string_view> table[] = {
        {Image::Type::Simple, "Simple"}, {Image::Type::Sliced, "Sliced"}, {Image::Type::Tiled, "Tiled"}, {Image::Type::Filled, "Filled"}};
};

template <>
struct EnumNames<Image::FillMethod> {
    // Separate from the table of Image::Type although both enums belong to Image: the lookup goes
    // by enum type, so the names need to be unique only within one table.
    static constexpr std::pair<Image::FillMethod, std::string_view> table[] = {
        {Image::FillMethod::Horizontal, "Horizontal"}, {Image::FillMethod::Vertical, "Vertical"},
        {Image::FillMethod::Radial90, "Radial90"},     {Image::FillMethod::Radial180, "Radial180"},
        {Image::FillMethod::Radial360, "Radial360"}};
};

template <>
struct EnumNames<CanvasScaler::ScaleMode> {
    static constexpr std::pair<CanvasScaler::ScaleMode, std::string_view> table[] = {
        {CanvasScaler::ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"},
        {CanvasScaler::ScaleMode::ConstantPhysicalSize, "ConstantPhysicalSize"}};
};

template <>
struct EnumNames<ContentSizeFitter::FitMode> {
    static constexpr std::pair<ContentSizeFitter::FitMode, std::string_view> table[] = {
        {ContentSizeFitter::FitMode::Unconstrained, "Unconstrained"},
        {ContentSizeFitter::FitMode::MinSize, "MinSize"},
        {ContentSizeFitter::FitMode::PreferredSize, "PreferredSize"}};
};

template <>
struct EnumNames<GridLayoutGroup::Constraint> {
    static constexpr std::pair<GridLayoutGroup::Constraint, std::string_view> table[] = {
        {GridLayoutGroup::Constraint::Flexible, "Flexible"},
        {GridLayoutGroup::Constraint::FixedColumnCount, "FixedColumnCount"},
        {GridLayoutGroup::Constraint::FixedRowCount, "FixedRowCount"}};
};

template <>
struct EnumNames<Slider::Direction> {
    // Names for the slider's "direction" field. "RightToLeft" and "TopToBottom" are the two values
    // that Slider treats as reversed.
    static constexpr std::pair<Slider::Direction, std::string_view> table[] = {
        {Slider::Direction::LeftToRight, "LeftToRight"}, {Slider::Direction::RightToLeft, "RightToLeft"},
        {Slider::Direction::BottomToTop, "BottomToTop"}, {Slider::Direction::TopToBottom, "TopToBottom"}};
};

template <>
struct EnumNames<ScrollRect::MovementType> {
    // Names for the "movementType" field of ScrollRect, where "Clamped" stands for the same value
    // as the number 2.
    static constexpr std::pair<ScrollRect::MovementType, std::string_view> table[] = {
        {ScrollRect::MovementType::Unrestricted, "Unrestricted"},
        {ScrollRect::MovementType::Elastic, "Elastic"},
        {ScrollRect::MovementType::Clamped, "Clamped"}};
};

}  // namespace engine
