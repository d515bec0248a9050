// The window's client area over the extent of its controls: scroll bars
// when the client is smaller than the extent, the controls moved by
// scrolling, never resized or rearranged.
#pragma once

#include <windows.h>

class ScrolledClient
{
public:
    ScrolledClient(HWND window, SIZE extent) : window_(window), extent_(extent) { }

    // After the client area changed size.
    void Update();
    // WM_HSCROLL (SB_HORZ) or WM_VSCROLL (SB_VERT) with its request.
    void Scroll(int bar, WPARAM request);

private:
    HWND window_;
    SIZE extent_;
    POINT scrolled_ {0, 0};
};
