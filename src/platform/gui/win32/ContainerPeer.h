#pragma once
// A window that holds controls: the forms, the panels and the pages. It
// paints its background, then its windowless controls in their order (a
// later one over an earlier one), and hands each child window's
// notifications and colour requests to that child's peer. The mouse over a
// windowless control goes to it: a left press captures the mouse for it, and
// the pointer's crossing of its edge is told to it, also while a button is
// held.
#include "Win32Peer.h"

class ContainerPeer : public TControlPeer {
public:
    using TControlPeer::TControlPeer;
    ~ContainerPeer() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A windowless control goes: nothing may point at it any more.
    void Forget(TControlPeer* peer);
    // The windowless control that takes the mouse at a point of the client
    // area (device pixels), or null.
    TControlPeer* WindowlessAt(POINT device) const;

protected:
    // Fills the client area with the control's colour.
    virtual void PaintBackground(HDC dc, const RECT& client, double ratio);

private:
    void Paint();
    bool RouteMouse(UINT message, WPARAM wParam, LPARAM lParam);
    void Hover(TControlPeer* peer);

    TControlPeer* hover_ = nullptr;
    TControlPeer* captured_ = nullptr;
    bool tracking_ = false;
};

// The peer of a windowless control's container, when it is one.
ContainerPeer* ContainerPeerOf(HWND window);
