/*
 * Tells where the mouse is and which control lies under a screen point. The search goes down from
 * the top-level window to the innermost child, then up to the nearest window with a peer. A
 * container is asked last for a windowless control at that spot, which wins over the container
 * itself.
 */
#include "ContainerPeer.h"
#include "platform/gui/Mouse.h"

TPoint GetCursorPos() {
    POINT at{};
    ::GetCursorPos(&at);
    return TPoint{at.x, at.y};
}

TControl* FindDragTarget(const TPoint& position, bool allowDisabled) {
    const POINT screen{position.X, position.Y};
    HWND window = ::WindowFromPoint(screen);
    if (!window) {
        return nullptr;
    }
    // Down from the top-level window: WindowFromPoint passes over disabled
    // windows.
    window = ::GetAncestor(window, GA_ROOT);
    const UINT skip = CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT | (allowDisabled ? 0 : CWP_SKIPDISABLED);
    for (;;) {
        POINT client = screen;
        ::ScreenToClient(window, &client);
        const HWND child = ::ChildWindowFromPointEx(window, client, skip);
        // The window itself comes back when no child lies there, which ends the descent.
        if (!child || child == window) {
            break;
        }
        window = child;
    }
    while (window && !PeerOf(window)) {
        window = ::GetParent(window);
    }
    TControlPeer* peer = PeerOf(window);
    if (!peer) {
        return nullptr;
    }
    if (auto* container = dynamic_cast<ContainerPeer*>(peer)) {
        POINT client = screen;
        ::ScreenToClient(window, &client);
        if (TControlPeer* windowless = container->WindowlessAt(client)) {
            return &windowless->Control();
        }
    }
    return &peer->Control();
}
