/*
 * Keeps the children of a window shifted by scrolled_, the distance scrolled away on each axis,
 * and the scroll bars in step with it. Update runs after a size change: it limits the offset to
 * what still lies outside the client, then sets range, page and position. Scroll reads those
 * values back, works out a new position and moves the children by the difference.
 */
#include "ScrolledClient.h"

#include <algorithm>

namespace {

// One click on a scroll arrow.
constexpr int kLine_px = 8;

void MoveChildren(HWND window, int dx, int dy)
{
    ScrollWindowEx(window, dx, dy, nullptr, nullptr, nullptr, nullptr,
                   SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
}

} // namespace

void ScrolledClient::Update()
{
    RECT client {};
    GetClientRect(window_, &client);
    // Scrolled back where the window has grown past what was scrolled away.
    const LONG dx = scrolled_.x - std::min(scrolled_.x, std::max(0L, extent_.cx - client.right));
    // With an extent of 500, a client of 450 and 100 scrolled away, only 50 may stay, so dy is 50
    // and the children move down by 50.
    const LONG dy = scrolled_.y - std::min(scrolled_.y, std::max(0L, extent_.cy - client.bottom));
    if (dx != 0 || dy != 0) {
        scrolled_.x -= dx;
        scrolled_.y -= dy;
        MoveChildren(window_, dx, dy);
    }
    SCROLLINFO info {};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // The range is inclusive, so 500 pixels run from 0 to 499.
    info.nMax = extent_.cx - 1;
    info.nPage = static_cast<UINT>(client.right);
    info.nPos = scrolled_.x;
    SetScrollInfo(window_, SB_HORZ, &info, TRUE);
    info.nMax = extent_.cy - 1;
    info.nPage = static_cast<UINT>(client.bottom);
    info.nPos = scrolled_.y;
    SetScrollInfo(window_, SB_VERT, &info, TRUE);
}

void ScrolledClient::Scroll(int bar, WPARAM request)
{
    SCROLLINFO info {};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(window_, bar, &info);
    int position = info.nPos;
    switch (LOWORD(request)) {
    case SB_LINEUP:
        position -= kLine_px;
        break;
    case SB_LINEDOWN:
        position += kLine_px;
        break;
    case SB_PAGEUP:
        position -= static_cast<int>(info.nPage);
        break;
    case SB_PAGEDOWN:
        position += static_cast<int>(info.nPage);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // nTrackPos has 32 bits; the request's high word carries only 16.
        position = info.nTrackPos;
        break;
    default:
        break;
    }
    position = std::clamp(position, 0, std::max(0, info.nMax + 1 - static_cast<int>(info.nPage)));
    LONG &current = bar == SB_HORZ ? scrolled_.x : scrolled_.y;
    const int delta = current - position;
    if (delta == 0)
        return;
    current = position;
    MoveChildren(window_, bar == SB_HORZ ? delta : 0, bar == SB_VERT ? delta : 0);
    SetScrollPos(window_, bar, position, TRUE);
}
