// Drawing BitBtn1, the owner-drawn button that closes the window: the door
// glyph left of the caption, the pair centred, the heavier frame while it is
// the active button.
#pragma once

#include <windows.h>

struct CloseButtonLook
{
    HFONT font;
    HICON door;
    HICON doorDisabled;
    bool active;
};

void DrawCloseButton(const DRAWITEMSTRUCT &item, const CloseButtonLook &look);

// The door glyph from an icon file kept as raw data under name, at the
// glyph's size; nullptr when it cannot be read.
HICON LoadGlyph(HINSTANCE instance, const wchar_t *name);
