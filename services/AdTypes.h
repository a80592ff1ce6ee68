#pragma once

namespace game {

/// Banner and MREC positions as the mediation network numbers them.
enum class MaxAdPosition {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

/// Banner and MREC positions as the AdMob network numbers them.
enum class AdmobAdPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6,
};

/// Banner width: `Half` makes the banner 320 wide.
enum class BannerWidth {
    Full = 0,
    Half = 1,
};

}  // namespace game
