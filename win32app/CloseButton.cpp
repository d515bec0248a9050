/*
 * Paints an owner-drawn push button from the state that comes with each draw request, and makes
 * icons from icon files kept in the program's resources. Both functions use the same glyph size,
 * so an icon from LoadGlyph is drawn without stretching. Nothing is kept between calls: the item
 * and the look decide the whole picture.
 */
#include "CloseButton.h"

#include "AnsiText.h"
#include "FormDescription.h"

#include <cstring>

// Each call repaints the face before the glyph and caption, so nothing of the previous state shows
// through; the focus rectangle comes last, on top.
void DrawCloseButton(const DRAWITEMSTRUCT &item, const CloseButtonLook &look)
{
    const HDC dc = item.hDC;
    RECT frame = item.rcItem;
    const bool enabled = (item.itemState & ODS_DISABLED) == 0;
    const bool pushed = (item.itemState & ODS_SELECTED) != 0;
    // The active button's heavier frame: a black line around the face.
    if (look.active) {
        FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        // Both sides shrink equally, so the centre stays and the caption does not shift when the
        // button becomes active.
        InflateRect(&frame, -1, -1);
    }
    DrawFrameControl(dc, &frame, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));

    const std::wstring caption = WideFromUtf8(Describe(Control::BitBtn1).text);
    const HGDIOBJ previousFont = SelectObject(dc, look.font);
    RECT textSize {0, 0, 0, 0};
    // This only measures. The ampersand marks the access key and adds no width, here as in the
    // drawing below.
    DrawTextW(dc, caption.c_str(), -1, &textSize, DT_CALCRECT | DT_SINGLELINE);
    const int pairWidth =
            kCloseGlyphSize_px + kCloseGlyphSpacing_px + (textSize.right - textSize.left);
    // The glyph and caption of a pushed button move one pixel right and down.
    const int offset = pushed ? 1 : 0;
    const int left = (frame.left + frame.right - pairWidth) / 2 + offset;
    const int glyphTop = (frame.top + frame.bottom - kCloseGlyphSize_px) / 2 + offset;
    DrawIconEx(dc, left, glyphTop, enabled ? look.door : look.doorDisabled, kCloseGlyphSize_px,
               kCloseGlyphSize_px, 0, nullptr, DI_NORMAL);
    RECT textRect {left + kCloseGlyphSize_px + kCloseGlyphSpacing_px, frame.top + offset,
                   frame.right, frame.bottom + offset};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    DrawTextW(dc, caption.c_str(), -1, &textRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    // The device context is the caller's, so it gets its own font back.
    SelectObject(dc, previousFont);
    if ((item.itemState & ODS_FOCUS) != 0) {
        RECT focus = frame;
        // Counted from the face: across a button 75 pixels wide the rectangle runs from 4 to 71,
        // or from 5 to 70 inside the active frame.
        InflateRect(&focus, -4, -4);
        DrawFocusRect(dc, &focus);
    }
}

// Reads the first image of the file only. The icon is made without LR_SHARED, so the caller owns
// it and frees it with DestroyIcon.
HICON LoadGlyph(HINSTANCE instance, const wchar_t *name)
{
    const HRSRC resource = FindResourceW(instance, name, MAKEINTRESOURCEW(10)); // RT_RCDATA
    const HGLOBAL loaded = resource != nullptr ? LoadResource(instance, resource) : nullptr;
    if (loaded == nullptr)
        return nullptr;
    const auto *file = static_cast<const BYTE *>(LockResource(loaded));
    const DWORD fileSize = SizeofResource(instance, resource);
    // An icon file: a 6-byte header, then 16 bytes for each image, whose
    // last 8 give the image's size and its offset in the file.
    constexpr DWORD kHeader = 6;
    constexpr DWORD kEntry = 16;
    if (file == nullptr || fileSize < kHeader + kEntry)
        return nullptr;
    DWORD imageSize = 0;
    DWORD imageOffset = 0;
    // The two fields start at bytes 14 and 18, which are not multiples of 4, so they are copied
    // out instead of being read through a DWORD pointer.
    std::memcpy(&imageSize, file + kHeader + 8, sizeof imageSize);
    std::memcpy(&imageOffset, file + kHeader + 12, sizeof imageOffset);
    // Subtracting cannot wrap around, as adding could: in a file of 1000 bytes, offset 900 and
    // size 0xFFFFFFF0 would add up to 884 and pass, but here the size is compared with 100.
    if (imageOffset > fileSize || imageSize > fileSize - imageOffset)
        return nullptr;
    constexpr DWORD kIconFormatVersion = 0x00030000;
    return CreateIconFromResourceEx(const_cast<BYTE *>(file + imageOffset), imageSize, TRUE,
                                    kIconFormatVersion, kCloseGlyphSize_px, kCloseGlyphSize_px,
                                    LR_DEFAULTCOLOR);
}
