#pragma once

#include "platform/system/Graphics.h"
#include "platform/system/Input.h"

// All coordinates in the kit are frame pixels, those of views inside containers too.
using CPoint = sys::Point;
using CRect = sys::Rect;
using CColor = sys::Color;
using CFont = sys::Font;
using CHoriTxtAlign = sys::Alignment;
using enum sys::InputBits;

inline constexpr CColor kBlackCColor{0, 0, 0};
inline constexpr CColor kGreyCColor{127, 127, 127};
inline constexpr CColor kWhiteCColor{255, 255, 255};
inline constexpr CColor kGreenCColor{0, 255, 0};

inline constexpr CFont kNormalFont{"Arial", 12};
inline constexpr CFont kNormalFontVerySmall{"Arial", 9};

/// The direction of a slider or a meter. A side names where the minimum lies.
enum ControlStyle : long { kHorizontal = 1, kVertical = 2, kLeft = 8, kRight = 16, kTop = 32, kBottom = 64 };

/// How knobs follow a drag: around their centre, or up and down. Alt chooses the other way.
enum KnobMode : int { kCircularMode = 0, kLinearMode = 2 };
