#pragma once
// Pages chosen by tabs along the bottom edge.
#include "Controls.h"

#include <string>

class TPageControl;

// One page: the controls it holds show while its tab is chosen.
class TTabSheet : public TWinControl {
public:
    // Added after the control's last page.
    TTabSheet(TPageControl* pageControl, const std::string& caption);
};

class TPageControl : public TWinControl {
public:
    explicit TPageControl(TWinControl* parent);

    int PageCount() const;
    TTabSheet* Pages(int index) const;
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);

    // Each page's area: 4 pixels in from the left, top and right.
    static constexpr int PageWidth = 407;
    static constexpr int PageHeight = 314;
};
